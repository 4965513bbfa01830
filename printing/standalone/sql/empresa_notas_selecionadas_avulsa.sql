 SELECT max(codigo_empresa) codigo_empresa
   FROM vorna_mat.nota_saida
  WHERE sequencial_nota_saida in (select numero from vorna.clausula_in where chave = 0)
