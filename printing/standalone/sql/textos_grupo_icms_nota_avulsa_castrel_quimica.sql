--@ como textos_grupo_icms_nota_avulsa
--@ troca só os textos do regime do decreto 49113 que valem para o cliente
AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
--@ por
AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota
AND (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 0
OR (ITEM_GRUPO_ICMS.REGIME_RICMS_DECRETO_49113 = 1 AND CLIENTE.REGIME_RICMS_DECRETO_49113 = 1))
--@ fim
