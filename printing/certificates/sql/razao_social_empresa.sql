Select Razao_Social
  from vorna_fis.empresa
 where codigo_empresa = 3
