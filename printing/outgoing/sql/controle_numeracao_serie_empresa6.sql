select /*PRG#6811*/ controla_numeracao_nota, serie from vorna_ven.parametros 
 where codigo_empresa = :empresa 
