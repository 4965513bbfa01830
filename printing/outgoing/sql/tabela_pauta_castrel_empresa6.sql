SELECT /*PRG#6811*/ C.tabela_pauta  
  FROM vorna.config_vorna C
