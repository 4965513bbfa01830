--@ como cabecalho_nota_avulsa_lusvar
--@ com as trocas de cabecalho_devolucao_propriedade
--@ troca o CNPJ da propriedade rural, quando ela o tem
DECODE(CLIENTE.UF,'EX','',CLIENTE.CGC) CGC_CLIENTE,
--@ por
DECODE(CLIENTE.UF,'EX','',NVL(:cnpj,CLIENTE.CGC)) CGC_CLIENTE,
--@ fim
