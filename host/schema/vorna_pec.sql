-- Tables of schema VORNA_PEC that the print library reads and writes.

CREATE TABLE VORNA_PEC.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER,
  CEP                  VARCHAR2(9),
  ENDERECO             VARCHAR2(100),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  NOME                 VARCHAR2(100),
  NUMERO               VARCHAR2(10)
);

