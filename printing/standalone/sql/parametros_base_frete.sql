 select /*PRG# 4453*/ percentual_base, imprime_frete_nota from vorna_ven.parametros 
  where codigo_empresa = :codigo_empresa 
