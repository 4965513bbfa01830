SELECT /*PRG#7926*/ C.tabela_pauta  
  FROM vorna.config_vorna C
