select /*PRG#7592*/ controla_numeracao_nota, serie from vorna_ven.parametros 
 where codigo_empresa = :empresa 
