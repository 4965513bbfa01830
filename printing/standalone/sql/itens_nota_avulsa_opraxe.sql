--@ como itens_nota_avulsa_pelgar
--@ troca sem a etiqueta do programa
SELECT /*PRG #6418*/ NS.CODIGO_PRODUTO,
--@ por
SELECT NS.CODIGO_PRODUTO,
--@ fim
--@ troca com NS.TIPO
L.DESCRICAO NOME_LINHA
--@ por
L.DESCRICAO NOME_LINHA,
NS.TIPO
--@ fim
--@ troca ordenado pelo tipo
ORDER BY NS.SEQUENCIAL_ITEM_NOTA_SERVICO
--@ por
ORDER BY TIPO, SEQUENCIAL_ITEM_NOTA_SERVICO
--@ fim
