--@ como itens_nota_avulsa_tolvern
--@ troca com NS.TIPO
NS.CODIGO_SITUACAO_TRIBUTARIA,
--@ por
NS.CODIGO_SITUACAO_TRIBUTARIA,
NS.TIPO,
--@ fim
