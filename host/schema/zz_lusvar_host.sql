-- What the Lusvar invoice forms read beyond the window's own queries: the rural property's phone, the freight's ICMS,
-- the kind of transport of the load, the representative's trade name, the instalment days of a payment condition,
-- the delivery places of the financial schema, the item key and the product's group code.

ALTER TABLE VORNA_COOP.PROPRIEDADE_RURAL ADD (TELEFONE VARCHAR2(100));

ALTER TABLE VORNA_MAT.NOTA_SAIDA ADD (VALOR_ICMS_FRETE NUMBER);

ALTER TABLE VORNA_VEN.ROMANEIO ADD (TIPO_TRANSPORTE VARCHAR2(2));

ALTER TABLE VORNA_FIN.REPRESENTANTE ADD (NOME_FANTASIA VARCHAR2(100));

ALTER TABLE VORNA_VEN.PARCELA_CONDICAO ADD (QUANTIDADE_DIAS NUMBER);

ALTER TABLE VORNA_VEN.ITEM_SAIDA_PRODUTO ADD (ID_ITEM_SAIDA_PRODUTO NUMBER);

ALTER TABLE VORNA_VEN.PRODUTO ADD (CODIGO_GRUPO VARCHAR2(10));

CREATE TABLE VORNA_FIN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA NUMBER,
  ENDERECO                 VARCHAR2(100),
  BAIRRO                   VARCHAR2(100),
  CIDADE                   VARCHAR2(100),
  UF                       VARCHAR2(2)
);
