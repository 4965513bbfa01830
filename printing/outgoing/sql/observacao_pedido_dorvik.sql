 select /*PRG#6721*/ REPLACE(observacao_nota,CHR(13),'') observacao from vorna_ven.pedido 
  where sequencial_pedido = :sequencial 
