-- What the Helvan and Garvo return forms read beyond the family's columns: the reverse of each operation, the
-- operation an ICMS group entry applies, the sales order item's billing description, unit and product, and the
-- outgoing item's own unit (CODIGO_UNIDADE_MEDIDA_FATURAM of zz_outgoing_host.sql is another column).

ALTER TABLE VORNA_MAT.NATUREZA_OPERACAO ADD (CODIGO_NATUREZA_REVERSA NUMBER);
ALTER TABLE VORNA_VEN.ITEM_GRUPO_ICMS ADD (CODIGO_NATUREZA_OPERACAO NUMBER);
ALTER TABLE VORNA_VEN.ITEM_PEDIDO ADD (DESCRICAO_FATURAMENTO VARCHAR2(2000), UNIDADE_MEDIDA_FATURAMENTO VARCHAR2(20),
  SEQUENCIAL_PRODUTO_FATURAMENTO NUMBER);
ALTER TABLE VORNA_VEN.ITEM_SAIDA_PRODUTO ADD (CODIGO_UNIDADE_MEDIDA VARCHAR2(20));
