UPDATE vorna_ven.devolucao_cliente 
   SET situacao = 'I' 
 WHERE id_devolucao_cliente = :id_devolucao_cliente 
