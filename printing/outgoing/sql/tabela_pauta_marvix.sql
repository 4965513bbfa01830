SELECT /*PRG#7889*/ C.tabela_pauta  
  FROM vorna.config_vorna C
