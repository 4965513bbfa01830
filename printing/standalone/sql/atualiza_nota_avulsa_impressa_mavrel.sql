--@ como atualiza_nota_avulsa_impressa
--@ troca a etiqueta do programa
UPDATE VORNA_MAT.NOTA_SAIDA
--@ por
UPDATE /*PRG#7593*/ VORNA_MAT.NOTA_SAIDA
--@ fim
