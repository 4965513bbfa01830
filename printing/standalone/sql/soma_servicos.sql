SELECT SUM(I.valor_total) valor_total_servico   FROM VORNA_MAT.ITEM_NOTA_SERVICO I           WHERE I.sequencial_nota_saida = :Sequencial     AND tipo = 'S'
