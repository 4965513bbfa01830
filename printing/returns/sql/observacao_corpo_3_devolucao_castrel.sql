--@ como observacao_corpo_2_devolucao_castrel
--@ troca a terceira peça, numerada 3 para ordenar
2 CODIGO_ALMOXARIFADO,
--@ por
3 CODIGO_ALMOXARIFADO,
--@ fim
--@ troca os caracteres 261 a 390
SUBSTR(N.OBSERVACOES_CORPO,131,130) OBSERVACAO,
--@ por
SUBSTR(N.OBSERVACOES_CORPO,261,130) OBSERVACAO,
--@ fim
--@ troca só quando a observação passa de 260 caracteres
AND LENGTH(N.OBSERVACOES_CORPO) > 130
--@ por
AND LENGTH(N.OBSERVACOES_CORPO) > 260
--@ fim
