SELECT /*PRG#6197*/ C.tabela_pauta  
  FROM vorna.config_vorna C
