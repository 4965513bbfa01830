Select Max(sequencia_nota) + 1 proxima_nota 
  from vorna_mat.nota_saida_sequencia 
 where codigo_empresa = :empresa 
