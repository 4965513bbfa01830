 SELECT /*PRG#6721*/ porta_impressora FROM VORNA_VEN.TIPO_FATURAMENTO 
  WHERE id_tipo_faturamento = :tipo_faturamento 
