BEGIN 
 UPDATE /*PRG #6470*/ vorna_ven.devolucao_cliente 
    SET situacao = 'I' 
  WHERE id_devolucao_cliente = :id_devolucao_cliente; 
 FOR reg IN (SELECT /*PRG #6470*/ l.sequencial_conta_corrente      
               FROM vorna_ven.devolucao_cliente_item_lote l, 
                    vorna_ven.devolucao_cliente_item i,      
                    vorna_ven.devolucao_cliente_nota d       
              WHERE l.Id_Devolucao_Cliente_Item = i.id_devolucao_cliente_item 
                AND i.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota 
                AND d.id_devolucao_cliente      = :id_devolucao_cliente) LOOP 
                                                                              
             UPDATE vorna_ven.conta_corrente_produto                          
                SET documento = :nota                                         
              WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;
                                                                              
 END LOOP;                                                                    
COMMIT;           
END;              
