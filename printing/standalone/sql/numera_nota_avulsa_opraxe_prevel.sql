--@ como numera_nota_avulsa_pelgar
--@ troca sem a etiqueta do programa: NOTA_SAIDA
UPDATE /*PRG #6418*/ VORNA_MAT.NOTA_SAIDA
--@ por
UPDATE VORNA_MAT.NOTA_SAIDA
--@ fim
--@ troca sem a etiqueta do programa: os títulos
FOR REG IN (SELECT /*PRG #6418*/ R.SEQUENCIAL_TITULO_RECEBER,
--@ por
FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,
--@ fim
--@ troca sem a etiqueta do programa: a sequência
UPDATE /*PRG #6418*/ VORNA_MAT.NOTA_SAIDA_SEQUENCIA
--@ por
UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA
--@ fim
