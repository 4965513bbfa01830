--@ como marca_nota_impressa_pelgar
--@ troca com SERIE = 'U'
   SET SITUACAO = 'I'
--@ por
   SET SITUACAO = 'I',
       SERIE = 'U'
--@ fim
