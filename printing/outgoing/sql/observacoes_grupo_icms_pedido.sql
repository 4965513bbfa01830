--@ como observacoes_grupo_icms_nota
--@ troca o cliente do pedido
   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE
--@ por
   AND CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE
--@ fim
