 SELECT /*PRG#6197*/ codigo_empresa
   FROM vorna_mat.nota_saida
  WHERE sequencial_nota_saida = :nota_saida
