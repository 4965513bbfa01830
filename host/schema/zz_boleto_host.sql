-- What the host's slip query reads beyond the receivables: the daily late-payment amount and rate of each receivable,
-- the bank's minimum slip amount, the extra fee it charges below it and the instruction text of each collection
-- kind, and the issuing company's CNPJ. Runs after the schema scripts (file-name order), so it only adds columns.

-- MORA_DIARIA comes with the duplicata layouts' columns (zz_outgoing_host.sql).
ALTER TABLE VORNA_FIN.TITULO_RECEBER ADD (TAXA_MORA NUMBER);

ALTER TABLE VORNA_FIN.ESPECIE_COBRANCA ADD (
  VALOR_MINIMO_BOLETO NUMBER,
  TAXA_ADICIONAL      NUMBER,
  OBSERVACAO          VARCHAR2(100)
);

ALTER TABLE VORNA_FIS.EMPRESA ADD (CNPJ VARCHAR2(18));
