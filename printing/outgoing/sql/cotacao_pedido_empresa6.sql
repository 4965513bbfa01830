SELECT /*PRG#6811*/ 'COTACAO ' || m.descricao || ' R$' desc_cotacao, C.valor_taxa_cambio valor_cotacao
  FROM vorna_ven.container_produto CP, vorna_ven.invoice I, vorna_ven.container C,
       vorna_ven.ordem_venda O, vorna_fin.indice m
 WHERE CP.id_container = C.id_container
   AND I.id_invoice = C.id_invoice
   AND i.id_ordem_venda = O.id_ordem_venda
   AND o.codigo_moeda = m.codigo_indice
   AND C.sequencial_pedido = :sequencial_pedido
