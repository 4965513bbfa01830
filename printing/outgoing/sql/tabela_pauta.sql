SELECT /*PRG#7780*/ C.tabela_pauta  
  FROM vorna.config_vorna C
