-- What the Helvan and Garvo standalone forms read beyond the family's columns: the tax situations with their ICMS
-- base reduction, whether the IPI is recovered, each item's own base reduction and whether the order category sells
-- to a public body (the outgoing forms read the order's own column, VORNA_VEN.PEDIDO.VENDA_ORGAO_PUBLICO).

CREATE TABLE VORNA_FIS.SITUACAO_TRIBUTARIA (
  CODIGO_SITUACAO_TRIBUTARIA VARCHAR2(20) NOT NULL,
  DESCRICAO                  VARCHAR2(200),
  REDUCAO_BASE_ICMS          NUMBER,
  CONSTRAINT PK_SITUACAO_TRIBUTARIA PRIMARY KEY (CODIGO_SITUACAO_TRIBUTARIA)
);

ALTER TABLE VORNA.CONFIG_VORNA ADD (RECUPERA_IPI NUMBER);
ALTER TABLE VORNA_MAT.ITEM_NOTA_SERVICO ADD (REDUCAO_BASE_ICMS NUMBER);
ALTER TABLE VORNA_VEN.CATEGORIA_PEDIDO ADD (VENDA_ORGAO_PUBLICO NUMBER);
