Begin 
lock table vorna_mat.nota_saida_sequencia in exclusive mode; 
End; 
