SELECT ts.base_calculo,
ts.imposto_debitado
FROM vorna_fis.tributacao_saida ts
WHERE ts.sequencial_nota_saida = :sequencial_nota_saida
AND ts.codigo_tipo_imposto = 11
