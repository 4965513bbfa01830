SELECT V.OBSERVACAO FROM (
--@ inclui observacoes_grupo_icms_nota_avulsa
) V
