-- What the Pelgar and Orvane invoice forms read beyond the window's own queries and the product columns of
-- zz_pelgar_host.sql: whether the order category's instalments fall due on presentation ("A").

ALTER TABLE VORNA_VEN.CATEGORIA_PEDIDO ADD (VENCIMENTO_NOTA VARCHAR2(1));
