--@ como cabecalho_devolucao
--@ troca o endereço da propriedade rural
CLIENTE.ENDERECO ||' '|| CLIENTE.NUMERO ENDERECO_CLIENTE,
--@ até
DECODE(CLIENTE.UF,'EX','',CLIENTE.UF) UF_CLIENTE,
--@ por
:endereco ENDERECO_CLIENTE,
:bairro BAIRRO_CLIENTE,
:inscricao_produtor INSCRICAO_ESTADUAL_CLIENTE,
:cidade CIDADE_CLIENTE,
:cep CEP_CLIENTE,
:uf UF_CLIENTE,
--@ fim
