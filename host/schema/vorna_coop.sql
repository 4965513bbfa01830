-- Tables of schema VORNA_COOP read and written by the print library and by the host database routines.

CREATE TABLE VORNA_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER NOT NULL,
  BAIRRO               VARCHAR2(100),
  CEP                  VARCHAR2(9),
  CIDADE               VARCHAR2(100),
  CNPJ                 VARCHAR2(20),
  ENDERECO             VARCHAR2(100),
  INSCRICAO_ESTADUAL   VARCHAR2(100),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  UF                   VARCHAR2(2),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);

