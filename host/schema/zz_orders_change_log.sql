-- The change log of the orders' billing type, which the billing-type window's history reads: the database writes
-- it, whoever changes an order. One row per order whose ID_ESPECIE_COBRANCA an update really changes (an update
-- that sets the same value writes none), with the server's time and the user of the connection that changed it.
-- Runs after the schema scripts (file-name order).

CREATE OR REPLACE TRIGGER VORNA_VEN.PEDIDO_ESPECIE_COBRANCA_LOG
AFTER UPDATE OF ID_ESPECIE_COBRANCA ON VORNA_VEN.PEDIDO
FOR EACH ROW
BEGIN
  INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, USUARIO, VALOR_ANTERIOR,
                                   VALOR_ATUAL)
  SELECT 'VORNA_VEN.PEDIDO', 'ID_ESPECIE_COBRANCA', TO_CHAR(:OLD.SEQUENCIAL_PEDIDO), SYSDATE, USER,
         TO_CHAR(:OLD.ID_ESPECIE_COBRANCA), TO_CHAR(:NEW.ID_ESPECIE_COBRANCA)
    FROM DUAL
   WHERE DECODE(:OLD.ID_ESPECIE_COBRANCA, :NEW.ID_ESPECIE_COBRANCA, 0, 1) = 1;
END;
