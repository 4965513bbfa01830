-- Demo inconsistencies of a failed on-line accounting posting (an error holding CTB_ONLINE): what the library's
-- inconsistency window lists once the database routine has recorded them.
INSERT INTO VORNA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 101, 'NF', 1001, 'Conta contábil de receita não cadastrada para a natureza de operação 5101.');
INSERT INTO VORNA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (1, TO_DATE('02/12/2026', 'DD/MM/YYYY'), 102, 'DUP', 1002, 'Centro de custo inválido no lançamento do título 1/1.');
INSERT INTO VORNA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (2, TO_DATE('03/12/2026', 'DD/MM/YYYY'), 201, 'NF', 2001, 'Lançamento sem contrapartida: o lote contábil ficou desbalanceado; revise o plano de contas antes de contabilizar novamente.');
