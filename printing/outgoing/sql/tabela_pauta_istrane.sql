SELECT /*PRG#7869*/ C.tabela_pauta  
  FROM vorna.config_vorna C
