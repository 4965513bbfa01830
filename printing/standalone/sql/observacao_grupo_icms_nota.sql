SELECT DISTINCT ig.observacao observacao
  FROM vorna_ven.item_grupo_icms ig,
       vorna_mat.item_nota_servico i,
       vorna_mat.nota_saida n
 WHERE n.sequencial_categoria_pedido = ig.sequencial_categoria_pedido
   AND n.sequencial_nota_saida       = i.sequencial_nota_saida
   AND n.sequencial_nota_saida       = :p_sequencial_nota_saida
