--@ como cabecalho_devolucao_propriedade_istrane
--@ troca a observação da própria devolução
NOTA_ENTRADA.OBSERVACOES,
--@ por
DEVOLUCAO_CLIENTE.OBSERVACAO,
--@ fim
