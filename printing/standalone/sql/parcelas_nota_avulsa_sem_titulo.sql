--@ como parcelas_nota_avulsa
--@ troca sem T.numero_titulo
T.VALOR VALOR, T.numero_titulo
--@ por
T.VALOR VALOR
--@ fim
