SELECT DISTINCT CF.Codigo_Classificacao Codigo_Classificacao,
CF.codigo_ncm Classificacao_Fiscal
FROM VORNA_FIS.CLASSIFICACAO_FISCAL CF,
VORNA_VEN.PRODUTO P,
VORNA_MAT.ITEM_NOTA_SERVICO NS
WHERE CF.Id_Classificacao_Fiscal (+) = P.Id_Classificacao_Fiscal
AND P.Codigo_Produto (+) = NS.Codigo_Produto
AND NS.SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA
