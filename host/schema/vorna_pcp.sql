-- Tables of schema VORNA_PCP read and written by the print library and by the host database routines.

CREATE TABLE VORNA_PCP.CONTRATO_NOTA (
  NUMERO_CONTRATO       VARCHAR2(30),
  SEQUENCIAL_NOTA_SAIDA NUMBER
);

