-- Tables of schema VORNA_NFE that the print library reads and writes.

CREATE TABLE VORNA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL NUMBER,
  SITUACAO       VARCHAR2(1)
);

