-- Tables of schema VORNA_AGR read and written by the print library and by the host database routines.

CREATE TABLE VORNA_AGR.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER NOT NULL,
  BAIRRO               VARCHAR2(100),
  CEP                  VARCHAR2(9),
  CIDADE               VARCHAR2(100),
  ENDERECO             VARCHAR2(100),
  FONE                 VARCHAR2(100),
  INSCRICAO_ESTADUAL   VARCHAR2(100),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  NOME                 VARCHAR2(100),
  UF                   VARCHAR2(2),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);

