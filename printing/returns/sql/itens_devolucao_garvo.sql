--@ como itens_devolucao_helvan
--@ troca sem ORDER BY
ORDER BY 11, 1 
--@ por
--@ fim
