 SELECT /*PRG#6197*/ porta_impressora FROM VORNA_VEN.TIPO_FATURAMENTO 
  WHERE id_tipo_faturamento = :tipo_faturamento 
