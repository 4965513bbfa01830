UPDATE vorna_fin.titulo_receber tr                                 
   SET tr.situacao_duplicata = 'I'                               
 WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber 
   AND tr.situacao_duplicata = 'G'                               
