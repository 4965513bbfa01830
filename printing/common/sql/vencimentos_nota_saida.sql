SELECT tr.Data_Vencimento, max(ROWNUM) num
  FROM VORNA_MAT.nota_saida ns,
       vorna_fin.titulo_receber tr,
       vorna_fin.relacionamento_titulo_receber rtr
 WHERE ns.CODIGO_EMPRESA = :codigo_empresa
   AND ns.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida
   AND ns.SEQUENCIAL_NOTA_SAIDA(+) = rtr.SEQUENCIAL_NOTA_SAIDA
   AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber
 GROUP BY tr.Data_Vencimento
