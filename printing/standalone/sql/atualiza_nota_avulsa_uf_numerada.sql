--@ como numera_nota_avulsa_opraxe_prevel
--@ troca UF: um ponto vale por nenhuma
            UF = NVL(:UF, UF), 
--@ por
            UF = NVL(DECODE(:UF, '.', NULL, :UF), UF), 
--@ fim
--@ troca NUMERO_TITULO escrito como no bloco após a impressão
                   DECODE(VORNA.POS(T.NUMERO_TITULO,'-'), 0, TO_CHAR(:nota), TO_CHAR(:nota)||SUBSTR(T.NUMERO_TITULO,VORNA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO
--@ por
                   TO_CHAR(:nota)||DECODE(VORNA.POS(T.NUMERO_TITULO,'-'),0,NULL,SUBSTR(T.NUMERO_TITULO,VORNA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO
--@ fim
