SELECT /*PRG#6721*/ C.tabela_pauta  
  FROM vorna.config_vorna C
