--@ como itens_nota_avulsa_pelgar
--@ troca sem a etiqueta do programa
SELECT /*PRG #6418*/ NS.CODIGO_PRODUTO,
--@ por
SELECT NS.CODIGO_PRODUTO,
--@ fim
