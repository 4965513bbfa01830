-- Tables of schema VORNA_NFE read and written by the print library and by the host database routines.

CREATE TABLE VORNA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL NUMBER NOT NULL,
  SITUACAO       VARCHAR2(1),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);

