 SELECT SUM(ns.quantidade_volumes) volumes 
 FROM vorna_mat.nota_saida ns, 
      vorna_ven.devolucao_cliente_nota dcn 
 WHERE dcn.id_devolucao_cliente = :id_devolucao_cliente 
 AND ns.sequencial_nota_saida =  dcn.sequencial_nota_saida 
