--@ como observacao_corpo_devolucao_castrel
--@ troca a segunda peça, numerada 2 para ordenar
1 CODIGO_ALMOXARIFADO,
--@ por
2 CODIGO_ALMOXARIFADO,
--@ fim
--@ troca os caracteres 131 a 260
SUBSTR(N.OBSERVACOES_CORPO,1,130) OBSERVACAO,
--@ por
SUBSTR(N.OBSERVACOES_CORPO,131,130) OBSERVACAO,
--@ fim
--@ troca só quando a observação passa de 130 caracteres
AND N.OBSERVACOES_CORPO IS NOT NULL
--@ por
AND N.OBSERVACOES_CORPO IS NOT NULL
AND LENGTH(N.OBSERVACOES_CORPO) > 130
--@ fim
