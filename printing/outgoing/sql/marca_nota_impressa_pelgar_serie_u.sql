BEGIN
UPDATE /*PRG #6467*/ VORNA_MAT.NOTA_SAIDA 
   SET SITUACAO = 'I',
       SERIE = 'U'
 WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;
FOR reg IN (SELECT l.sequencial_conta_corrente
             FROM vorna_ven.item_pedido_lote l,
                  vorna_ven.item_pedido ip,
                  vorna_ven.item_romaneio i
            WHERE l.sequencial_item_pedido = ip.sequencial_item_pedido
              AND ip.sequencial_pedido = i.sequencial_pedido
              AND i.sequencial_nota_saida = :sequencial_nota_saida
              AND i.tipo_item IN ('GE','EX')) LOOP
UPDATE /*PRG #6467*/ vorna_ven.conta_corrente_produto
   SET documento = :nota_saida
 WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;
END LOOP;
COMMIT;
END;
