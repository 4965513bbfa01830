--@ como servicos_nota_avulsa
--@ troca os produtos, com sua classificação fiscal, em lugar dos serviços
0 Codigo_Classificacao,
'' Classificacao_Fiscal
FROM VORNA_MAT.ITEM_NOTA_SERVICO NS
WHERE NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND NS.TIPO = 'S'
--@ por
CF.Codigo_Classificacao,
P.Classificacao_Fiscal
FROM VORNA_MAT.ITEM_NOTA_SERVICO NS,
VORNA_VEN.PRODUTO P,
VORNA_FIS.CLASSIFICACAO_FISCAL CF
WHERE P.Codigo_Produto (+) = NS.Codigo_Produto
AND CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal
AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
AND NS.TIPO = 'P'
--@ fim
