--@ como itens_devolucao
--@ troca os ramos das peças da observação do corpo das notas, ordenados também pela nota e pela peça
ORDER BY 11, 1
--@ por
UNION ALL
--@ inclui observacao_corpo_devolucao_castrel
UNION ALL
--@ inclui observacao_corpo_2_devolucao_castrel
UNION ALL
--@ inclui observacao_corpo_3_devolucao_castrel
ORDER BY 11, 1, 2, 6
--@ fim
