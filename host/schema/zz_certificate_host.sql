-- What the host's certificate window reads beyond the tables the library itself touches: the certificate texts of a
-- product, the issuing plant's address and establishment of origin, and whether the company prints its own data on
-- certificates. Runs after the schema scripts (file-name order), so it only adds columns.

ALTER TABLE VORNA_VEN.PRODUTO ADD (DESCRICAO_CERTIFICADO VARCHAR2(2000), ESPECIE_VOLUME VARCHAR2(20));

ALTER TABLE VORNA_FIS.EMPRESA ADD (
  CIDADE                 VARCHAR2(100),
  ENDERECO               VARCHAR2(100),
  ESTABELECIMENTO_ORIGEM VARCHAR2(100)
);

ALTER TABLE VORNA_VEN.PARAMETROS ADD (IMPRIME_DADOS_CERTIFICADO NUMBER);
