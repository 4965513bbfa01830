--@ como itens_nota_avulsa_lusvar
--@ troca com ALIQUOTA_IPI e VALOR_IPI dos itens
I.ICMS ALIQUOTA_ICMS,
--@ por
I.ICMS ALIQUOTA_ICMS,
I.IPI ALIQUOTA_IPI,
I.IPI_VALOR VALOR_IPI,
--@ fim
--@ troca com ALIQUOTA_IPI e VALOR_IPI zero nas observações
0 ALIQUOTA_ICMS,
--@ por
0 ALIQUOTA_ICMS,
0 ALIQUOTA_IPI,
0 VALOR_IPI,
--@ fim
