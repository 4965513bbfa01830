--@ como itens_nota_avulsa_tolvern
--@ troca sem NS.IPI_VALOR
NS.IPI_VALOR,
--@ por
--@ fim
