--@ como produtos_nota_avulsa_wexlin
--@ troca a descrição sem o corte dos espaços à esquerda
LTRIM(NS.DESCRICAO) DESCRICAO,
--@ por
NS.DESCRICAO,
--@ fim
--@ troca o valor unitário sem o caso da unidade 0
(CASE WHEN (NS.CODIGO_UNIDADE_MEDIDA <> '0') THEN NS.VALOR_UNITARIO ELSE 0 END) VALOR_UNITARIO,
--@ por
NS.VALOR_UNITARIO,
--@ fim
--@ troca sem a situação tributária e as unidades
NS.ICMS,
NS.CODIGO_SITUACAO_TRIBUTARIA,
NS.CODIGO_UNIDADE_MEDIDA,
NS.CODIGO_UNIDADE_MEDIDA
--@ por
NS.ICMS
--@ fim
--@ troca os serviços no lugar dos produtos
  AND TIPO = 'P' 
--@ por
  AND TIPO = 'S' 
--@ fim
--@ troca sem a situação tributária e as unidades no ramo dos descontos
0 ICMS,
'' CODIGO_SITUACAO_TRIBUTARIA,
'' CODIGO_UNIDADE_MEDIDA,
'' CODIGO_UNIDADE_MEDIDA
--@ por
0 ICMS
--@ fim
--@ troca os descontos das notas com serviços
AND I.TIPO = 'P' 
--@ por
AND I.TIPO = 'S' 
--@ fim
