--@ como atualiza_devolucao_impressa
--@ troca a etiqueta do programa
 BEGIN  
--@ por
BEGIN  /*PRG#7920*/
--@ fim
