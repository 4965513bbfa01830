--@ como atualiza_devolucao_impressa
--@ troca a etiqueta do programa
  UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE  
--@ por
UPDATE /*PRG#7595*/ VORNA_VEN.DEVOLUCAO_CLIENTE
--@ fim
