update VORNA_FIN.TITULO_RECEBER
set NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I'
where SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber
