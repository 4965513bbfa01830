-- Tables of schema VORNA_RH read and written by the print library and by the host database routines.

CREATE TABLE VORNA_RH.FUNCIONARIO (
  CODIGO_FUNCIONARIO          NUMBER,
  ALTERAR_PEDIDOS             NUMBER,
  ALTERA_PEDIDO_APROVADO      NUMBER,
  CANCELAR_PEDIDO             NUMBER,
  ID_ENTIDADE                 NUMBER,
  NOME                        VARCHAR2(100),
  PERMITE_LIBERAR_PRECO_VENDA NUMBER,
  USERNAME                    VARCHAR2(100),
  VISUALIZAR_PEDIDOS          NUMBER,
  VISUALIZAR_REGIOES          NUMBER,
  VISUALIZA_PEDIDOS_USUARIO   NUMBER
);

