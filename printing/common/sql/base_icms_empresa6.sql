SELECT *
  FROM(SELECT SUM(base_calculo) base_calculo,
              SUM(t.imposto_debitado) imposto_debitado
         FROM vorna_mat.nota_saida n,
              vorna_fis.tributacao_saida t
        WHERE n.sequencial_nota_saida = t.sequencial_nota_saida
          AND t.codigo_tipo_imposto   = 1
          AND n.codigo_empresa        = 6
          AND n.sequencial_nota_saida = :sequencial_nota_saida
)WHERE imposto_debitado > 0
