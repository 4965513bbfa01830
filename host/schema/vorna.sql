-- Tables of schema VORNA read and written by the print library and by the host database routines.

-- The lists of documents and orders that a workstation hands over (shell/database_helpers.h): each session sees
-- only the rows it wrote, also after it commits, so that workstations printing at once never print each other's.
CREATE GLOBAL TEMPORARY TABLE VORNA.CLAUSULA_IN (
  CARACTER VARCHAR2(4000),
  CHAVE    NUMBER,
  DATA     DATE,
  NUMERO   NUMBER
) ON COMMIT PRESERVE ROWS;

CREATE TABLE VORNA.CONFIG_VORNA (
  CALCULO_FATURAMENTO      VARCHAR2(20),
  CODIGO_COOPERATIVA       NUMBER,
  CONTROLA_FORMULARIO      NUMBER,
  IMPRESSAO_VENCIMENTO_FAT VARCHAR2(20),
  TABELA_PAUTA             NUMBER
);

CREATE TABLE VORNA.PARAMETRO_LOG (
  CHAVE_TABELA   VARCHAR2(20),
  DATA_ALTERACAO DATE,
  NOME_CAMPO     VARCHAR2(60),
  NOME_TABELA    VARCHAR2(60),
  USUARIO        VARCHAR2(100),
  VALOR_ANTERIOR VARCHAR2(20),
  VALOR_ATUAL    VARCHAR2(20)
);

CREATE TABLE VORNA.VORNA_SESSION (
  C_VALUE VARCHAR2(400),
  NAME    VARCHAR2(100),
  N_VALUE NUMBER
);

-- Indexes on the columns the statements look rows up by and join on.
CREATE INDEX VORNA.IX_CLAUSULA_IN_CHAVE_NUMERO ON VORNA.CLAUSULA_IN (CHAVE, NUMERO);
CREATE INDEX VORNA.IX_VORNA_SESSION_NAME ON VORNA.VORNA_SESSION (NAME);
