--@ como cabecalho_nota_avulsa
--@ troca sem HORA_SAIDA
TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA,
--@ por
--@ fim
--@ troca sem RAZAO_SOCIAL_EMPRESA e SIF
E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,
E.SIF,
--@ por
--@ fim
--@ troca sem as colunas da substituição tributária
VORNA_FIS.BASE_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS_SUBSTITUICAO,
VORNA_FIS.VALOR_ICMS_SUBSTITUICAO(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS_SUBSTITUICAO,
--@ por
--@ fim
--@ troca sem a empresa emitente: a tabela
VORNA_FIN.CIDADE C,
VORNA_FIS.EMPRESA E
--@ por
VORNA_FIN.CIDADE C
--@ fim
--@ troca sem a empresa emitente: a condição
AND NOTA_SAIDA.CODIGO_EMPRESA = E.CODIGO_EMPRESA
--@ por
--@ fim
