-- Tables of schema VORNA_NFE read and written by the print library and by the host database routines.

CREATE TABLE VORNA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL NUMBER,
  SITUACAO       VARCHAR2(1)
);

