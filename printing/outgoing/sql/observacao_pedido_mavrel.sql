 select /*PRG#7592*/ REPLACE(observacao_nota,CHR(13),'') observacao from vorna_ven.pedido 
  where sequencial_pedido = :sequencial 
