-- What the invoicing window's header reads of an order category for the Rulmet form: whether the ICMS shows on the
-- invoice, whether it is a tripe category (its freight prints in the freight box) and whether its ICMS is computed
-- on the freight. Runs after the schema scripts (file-name order), so it only adds columns.
ALTER TABLE VORNA_VEN.CATEGORIA_PEDIDO ADD (
  DESTACA_ICMS             NUMBER,
  CATEGORIA_SEROSA         NUMBER,
  CALCULA_ICMS_SOBRE_FRETE NUMBER
);
