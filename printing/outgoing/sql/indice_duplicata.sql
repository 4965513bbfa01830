SELECT vorna_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,
       i.descricao
  FROM vorna_fin.titulo_receber t,
       vorna_fin.relacionamento_titulo_receber r,
       vorna_ven.pedido p,
       vorna_mat.nota_saida n,
       vorna_fin.indice i
 WHERE t.sequencial_titulo_receber = :p_sequencial_titulo_receber
   AND r.sequencial_titulo_receber = t.sequencial_titulo_receber
   AND p.sequencial_pedido         = r.sequencial_pedido
   AND n.sequencial_pedido         = p.sequencial_pedido
   AND i.codigo_indice             = t.codigo_indice
