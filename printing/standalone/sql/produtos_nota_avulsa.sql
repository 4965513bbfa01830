--@ como itens_nota_avulsa_tolvern
--@ troca com a coluna constante 'I' TIPO
SELECT NS.CODIGO_PRODUTO,
--@ por
SELECT NS.CODIGO_PRODUTO,
'I' TIPO,
--@ fim
--@ troca só os produtos (NS.TIPO = 'P')
AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
--@ por
AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND NS.TIPO = 'P'
--@ fim
