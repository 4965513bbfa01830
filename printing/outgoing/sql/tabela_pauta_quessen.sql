SELECT /*PRG#8163*/ C.tabela_pauta  
  FROM vorna.config_vorna C
