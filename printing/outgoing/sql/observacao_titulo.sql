select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,
t.observacao2, t.observacao3, t.observacao4
 From Vorna_fin.titulo_receber_observacao t
 Where t.sequencial_titulo_receber =:sequencial_titulo_receber
