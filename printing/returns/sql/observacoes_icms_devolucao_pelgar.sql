--@ como produtos_devolucao_pelgar
--@ troca as observações do grupo de ICMS dos itens, uma vez cada, no lugar dos produtos
SELECT /*PRG #6470*/ DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, 
       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, 
       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO VALOR_TOTAL_PRODUTO, 
       PRODUTO.CODIGO_PRODUTO, 
       SUBSTR(PRODUTO.DESCRICAO_FATURAMENTO,1,25) ||'/'|| SUBSTR(LINHA.DESCRICAO,1,20) DESCRICAO_PRODUTO, 
       PRODUTO.CODIGO_UNIDADE_MEDIDA, 
       PRODUTO.ALIQUOTA_IPI, 
       SUBSTR( PRODUTO.OBSERVACAO || DECODE(vorna_ven.pkg_devolucao_cliente_item.numero_lote(DEVOLUCAO_CLIENTE_ITEM.id_devolucao_cliente_item), NULL, NULL, '     Lotes: ' || vorna_ven.pkg_devolucao_cliente_item.numero_lote(DEVOLUCAO_CLIENTE_ITEM.id_devolucao_cliente_item)) ,1,85) OBSERVACAO_PRODUTO, 
       CLASSIFICACAO_FISCAL.CODIGO_CLASSIFICACAO, 
       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, 
       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, 
       NOTA_SAIDA.NOTA_SAIDA, 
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
