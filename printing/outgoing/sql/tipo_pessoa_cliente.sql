select tipo_pessoa from vorna_fin.cliente where codigo_cliente = :codigo_cliente
