Select 1 
  from vorna_ven.pedido p,
       vorna_fin.especie_cobranca e
 where p.sequencial_pedido = :sequencial_pedido 
   and p.id_especie_cobranca = e.id_especie_cobranca
   and e.tipo = 'CO' 
