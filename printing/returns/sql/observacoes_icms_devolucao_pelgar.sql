--@ como produtos_devolucao_pelgar
--@ troca as observações do grupo de ICMS dos itens, uma vez cada, no lugar dos produtos
SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, 
--@ até
       NULL OBSERVACAO 
--@ por
SELECT DISTINCT 0 QUANTIDADE, 
       0 VALOR_UNITARIO, 
       0 VALOR_TOTAL_PRODUTO, 
       NULL CODIGO_PRODUTO, 
       NULL DESCRICAO_PRODUTO, 
       NULL CODIGO_UNIDADE_MEDIDA, 
       0 ALIQUOTA_IPI, 
       NULL OBSERVACAO_PRODUTO, 
       0 CODIGO_CLASSIFICACAO, 
       NULL CODIGO_SITUACAO_TRIBUTARIA, 
       0 ALIQUOTA_ICMS, 
       0 NOTA_SAIDA, 
       ITEM_GRUPO_ICMS.OBSERVACAO 
--@ fim
--@ troca sem a linha do produto: a tabela
       VORNA_MAT.NOTA_SAIDA, 
       VORNA_VEN.LINHA 
--@ por
       VORNA_MAT.NOTA_SAIDA 
--@ fim
--@ troca só as observações que há, no lugar da junção da linha
   AND PRODUTO.SEQUENCIAL_LINHA                         = LINHA.SEQUENCIAL_LINHA 
--@ por
   AND ITEM_GRUPO_ICMS.OBSERVACAO                       IS NOT NULL 
--@ fim
