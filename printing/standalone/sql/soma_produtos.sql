SELECT sum(valor_total) valor_total_produto
FROM VORNA_MAT.ITEM_NOTA_SERVICO
WHERE sequencial_nota_saida = :Sequencial
AND tipo = 'P'
