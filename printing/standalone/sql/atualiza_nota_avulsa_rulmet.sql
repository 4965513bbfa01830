 BEGIN  
 UPDATE /*PRG# 4453*/ VORNA_MAT.NOTA_SAIDA  
        SET SITUACAO = 'I', 
        NOTA_SAIDA = :nota 
  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida; 
  FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,  
                     TO_CHAR(:nota)||DECODE(VORNA.POS(T.NUMERO_TITULO,'-'),0,NULL,SUBSTR(T.NUMERO_TITULO,VORNA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO))) NUMERO_TITULO 
                FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R,                
                     VORNA_FIN.TITULO_RECEBER T                                
               WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER 
                 AND R.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida) LOOP 
              UPDATE VORNA_FIN.TITULO_RECEBER                                   
                 SET NUMERO_TITULO = REG.NUMERO_TITULO                          
               WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER; 
   END LOOP;                           
 UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA 
    SET SEQUENCIA_NOTA = :nota     
  WHERE CODIGO_EMPRESA = :empresa 
    AND NVL(SEQUENCIA_NOTA, 0) < :nota; 
 COMMIT;       
 END;          
