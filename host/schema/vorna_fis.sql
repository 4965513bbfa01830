-- Tables of schema VORNA_FIS read and written by the print library and by the host database routines.

CREATE TABLE VORNA_FIS.CLASSIFICACAO_FISCAL (
  ID_CLASSIFICACAO_FISCAL NUMBER,
  CODIGO_CLASSIFICACAO    VARCHAR2(20),
  CODIGO_NCM              VARCHAR2(20)
);

CREATE TABLE VORNA_FIS.EMPRESA (
  CODIGO_EMPRESA NUMBER,
  RAMO_ATIVIDADE VARCHAR2(20),
  RAZAO_SOCIAL   VARCHAR2(100),
  UF             VARCHAR2(2)
);

-- The accounting inconsistencies of the failed on-line posting, as the library's inconsistency window lists them.
-- A scratch table: PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA fills it from INCONSISTENCIA_PENDENTE and the
-- library empties it with a DELETE without WHERE after every display. Whether each session sees only its own rows
-- (a global temporary table in the host's Oracle database) is that database's DDL; this demo database has one
-- session per file.
CREATE TABLE VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (
  CHAVE          NUMBER,
  CODIGO_EMPRESA NUMBER,
  DATA           DATE,
  DESCRICAO_ERRO VARCHAR2(2000),
  DOCUMENTO      NUMBER,
  ESPECIE        VARCHAR2(20)
);

-- What the host's accounting left behind when a posting failed with CTB_ONLINE.
CREATE TABLE VORNA_FIS.INCONSISTENCIA_PENDENTE (
  CHAVE          NUMBER,
  CODIGO_EMPRESA NUMBER,
  DATA           DATE,
  DESCRICAO_ERRO VARCHAR2(2000),
  DOCUMENTO      NUMBER,
  ESPECIE        VARCHAR2(20)
);

CREATE TABLE VORNA_FIS.TIPO_IMPOSTO (
  CODIGO_TIPO_IMPOSTO NUMBER,
  DESCRICAO           VARCHAR2(2000)
);

CREATE TABLE VORNA_FIS.TRIBUTACAO_SAIDA (
  ALIQUOTA                 NUMBER,
  BASE_CALCULO             NUMBER,
  CODIGO_NATUREZA_OPERACAO NUMBER,
  CODIGO_TIPO_IMPOSTO      NUMBER,
  CODIGO_TIPO_TRIBUTACAO   NUMBER,
  IMPOSTO_DEBITADO         NUMBER,
  OBSERVACOES              VARCHAR2(2000),
  SEQUENCIAL_NOTA_SAIDA    NUMBER
);

