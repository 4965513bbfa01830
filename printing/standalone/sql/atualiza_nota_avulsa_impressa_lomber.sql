--@ como atualiza_nota_avulsa_impressa
--@ troca a etiqueta do programa
 BEGIN  
--@ por
 BEGIN  /*PRG#7919*/
--@ fim
