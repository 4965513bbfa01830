--@ como atualiza_nota_avulsa_impressa
--@ troca com o número da nota
SET SITUACAO = 'I'
--@ por
SET SITUACAO = 'I',
NOTA_SAIDA = :nota
--@ fim
