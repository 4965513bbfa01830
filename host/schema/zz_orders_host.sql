-- What the host's database keeps for the billing-type maintenance window beyond the tables it reads: the companies
-- each database user may work on (VORNA.PERMISSAO_EMPRESA answers from it). Runs after the schema scripts
-- (file-name order), so it only adds tables.

CREATE TABLE VORNA.PERMISSAO_USUARIO_EMPRESA (
  USUARIO        VARCHAR2(100),
  CODIGO_EMPRESA NUMBER
);
