--@ como observacoes_grupo_icms_nota_avulsa
--@ troca a coluna chamada OBSERVACOES_CORPO
SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO
--@ por
SELECT DISTINCT ITEM_GRUPO_ICMS.OBSERVACAO OBSERVACOES_CORPO
--@ fim
--@ troca a nota no parâmetro seq_nota
AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
--@ por
AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :seq_nota
--@ fim
