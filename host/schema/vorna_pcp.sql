-- Tables of schema VORNA_PCP read and written by the print library and by the host database routines.

CREATE TABLE VORNA_PCP.CONTRATO_NOTA (
  NUMERO_CONTRATO       VARCHAR2(30),
  SEQUENCIAL_NOTA_SAIDA NUMBER
);

-- Indexes on the columns the statements look rows up by and join on.
CREATE INDEX VORNA_PCP.IX_CONTRATO_NOTA_SEQUENCIAL_NOTA_SAIDA ON VORNA_PCP.CONTRATO_NOTA (SEQUENCIAL_NOTA_SAIDA);
