--@ como itens_nota_avulsa_tolvern
--@ troca NS.IPI também como ALIQUOTA_IPI e NS.IPI_VALOR só como VALOR_IPI
NS.IPI_VALOR,
--@ por
NS.IPI ALIQUOTA_IPI,
NS.IPI_VALOR VALOR_IPI,
--@ fim
