Select Observacao2 from Vorna_Fin.Titulo_Receber_Observacao 
 where sequencial_titulo_receber = :seq 
