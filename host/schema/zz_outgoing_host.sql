-- What the host's invoicing window reads beyond the tables the library itself touches: its header, item,
-- observation, instalment, freight and count queries, and its write-back blocks. Runs after the schema scripts
-- (file-name order), so it only adds columns and tables.

ALTER TABLE VORNA_MAT.NOTA_SAIDA ADD (SELO_FISCAL VARCHAR2(20));

ALTER TABLE VORNA_FIN.CLIENTE ADD (DATA_VALIDADE_SUFRAMA DATE);

ALTER TABLE VORNA_VEN.ENTIDADE ADD (
  ENDERECO VARCHAR2(100),
  BAIRRO   VARCHAR2(100),
  CEP      VARCHAR2(9),
  CIDADE   VARCHAR2(100),
  FONE     VARCHAR2(100)
);

ALTER TABLE VORNA_VEN.CATEGORIA_PEDIDO ADD (SERIE VARCHAR2(3), ESPECIE VARCHAR2(20));

ALTER TABLE VORNA_FIS.EMPRESA ADD (SIF VARCHAR2(20));

-- Per item: the weight invoiced, its tax situation and rates, and the unit it is billed in when not by weight.
ALTER TABLE VORNA_VEN.ITEM_SAIDA_PRODUTO ADD (
  PESO_LIQUIDO                  NUMBER,
  CODIGO_SITUACAO_TRIBUTARIA    VARCHAR2(3),
  ALIQUOTA_ICMS                 NUMBER,
  ALIQUOTA_IPI                  NUMBER,
  VALOR_IPI                     NUMBER,
  TIPO_UNIDADE_MEDIDA           VARCHAR2(1),
  CODIGO_UNIDADE_MEDIDA_FATURAM VARCHAR2(20)
);

ALTER TABLE VORNA_VEN.PRODUTO ADD (DESCRICAO_EXPORTACAO VARCHAR2(2000));

ALTER TABLE VORNA_VEN.ROMANEIO ADD (NUMERO_LACRE VARCHAR2(20), DISTRIBUIR VARCHAR2(1));

ALTER TABLE VORNA_FIN.REPRESENTANTE ADD (TIPO_COMISSAO NUMBER);

ALTER TABLE VORNA_VEN.PARAMETROS ADD (UTILIZA_SELO_FISCAL NUMBER, OBSERVACAO_LOCAL_ENTREGA VARCHAR2(2000));

ALTER TABLE VORNA_VEN.PEDIDO ADD (SEQUENCIAL_LOCAL_ENTREGA NUMBER);

-- ICMS-group observations are kept per destination state.
ALTER TABLE VORNA_VEN.ITEM_GRUPO_ICMS ADD (UF VARCHAR2(2));

CREATE TABLE VORNA_VEN.LOCAL_ENTREGA (
  SEQUENCIAL_LOCAL_ENTREGA NUMBER,
  NOME                     VARCHAR2(100),
  ENDERECO                 VARCHAR2(100),
  BAIRRO                   VARCHAR2(100),
  CIDADE                   VARCHAR2(100),
  CEP                      VARCHAR2(9),
  UF                       VARCHAR2(2)
);

-- Prices of the price tables (the fiscal price list reads the configured one).
CREATE TABLE VORNA_VEN.ITEM_PRECO (
  SEQUENCIAL_TABELA_PRECO NUMBER,
  SEQUENCIAL_PRODUTO      NUMBER,
  PRECO                   NUMBER
);

-- Freight price per destination state and freight kind ("1" CIF, "2" FOB, "3" none).
CREATE TABLE VORNA_VEN.PRECO_FRETE (
  UF            VARCHAR2(2),
  TIPO_FRETE    VARCHAR2(1),
  FRETE         NUMBER,
  ALIQUOTA_ICMS NUMBER
);

-- The client's current account: one row per document that moved it.
CREATE TABLE VORNA_VEN.CONTA_CORRENTE_ENTIDADE (
  SEQUENCIAL_CONTA_CORRENTE NUMBER,
  SEQUENCIAL_NOTA_SAIDA     NUMBER,
  DOCUMENTO                 VARCHAR2(20),
  VALOR                     NUMBER
);

-- The duplicata layouts: the receivable's late-payment interest per day and its settlement date.
ALTER TABLE VORNA_FIN.TITULO_RECEBER ADD (MORA_DIARIA NUMBER, DATA_BAIXA DATE, ABATIMENTO NUMBER);
