-- Tables of schema VORNA_PEC read and written by the print library and by the host database routines.

CREATE TABLE VORNA_PEC.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER NOT NULL,
  BAIRRO               VARCHAR2(60),
  CEP                  VARCHAR2(9),
  DESCRICAO            VARCHAR2(100),
  ENDERECO             VARCHAR2(100),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  NOME                 VARCHAR2(100),
  NUMERO               VARCHAR2(10),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);

