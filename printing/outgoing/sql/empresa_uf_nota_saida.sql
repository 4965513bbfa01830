 SELECT /*PRG#6197*/ ns.codigo_empresa, e.uf
   FROM vorna_mat.nota_saida ns,
        vorna_fis.empresa e
  WHERE ns.sequencial_nota_saida = :nota_saida
   and  e.codigo_empresa = ns.codigo_empresa
