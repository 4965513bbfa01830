-- What the Pelgar and Orvane invoice forms read beyond the window's own queries: the product's line and its
-- observation (the item rows), and whether the order category's instalments fall due on presentation ("A").

CREATE TABLE VORNA_VEN.LINHA (
  SEQUENCIAL_LINHA NUMBER NOT NULL,
  NOME             VARCHAR2(100),
  CONSTRAINT PK_LINHA PRIMARY KEY (SEQUENCIAL_LINHA)
);

ALTER TABLE VORNA_VEN.PRODUTO ADD (SEQUENCIAL_LINHA NUMBER, OBSERVACAO VARCHAR2(2000));

ALTER TABLE VORNA_VEN.CATEGORIA_PEDIDO ADD (VENCIMENTO_NOTA VARCHAR2(1));
