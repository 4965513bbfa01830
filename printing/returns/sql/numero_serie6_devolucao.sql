        SELECT MAX(nota_entrada)+1 numero_nota 
          FROM ( 
        SELECT MAX(nota_entrada) nota_entrada 
          FROM vorna_mat.nota_entrada 
         WHERE codigo_empresa = :codigo_empresa 
           AND serie = '6' 
           AND especie = 'NF' 
        UNION ALL 
        SELECT MAX(nota_saida) nota_entrada 
          FROM vorna_mat.nota_saida 
         WHERE codigo_empresa = :codigo_empresa 
           AND serie = '6' 
           AND especie = 'NF' ) 
