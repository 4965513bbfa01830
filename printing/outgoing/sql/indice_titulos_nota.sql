SELECT /*PRG #6467*/ vorna_fin.valor_indice( t.codigo_indice, :p_data_base) valor_indice,
       i.descricao
  FROM vorna_fin.titulo_receber t,
       vorna_mat.nota_saida n,
       vorna_ven.pedido p,
       vorna_fin.indice i,
       vorna_fin.relacionamento_titulo_receber r
 WHERE t.sequencial_titulo_receber = r.sequencial_titulo_receber
   AND r.sequencial_pedido         = p.sequencial_pedido
   AND p.sequencial_pedido         = n.sequencial_pedido
   AND t.codigo_indice             = i.codigo_indice
   AND n.sequencial_nota_saida     = :p_sequencial_nota_saida
