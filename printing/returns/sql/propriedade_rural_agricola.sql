select /*PRG #6470*/ nome ||'-'|| nvl(endereco,'0') endereco, ' ' bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_estadual,'0') inscricao_produtor  from vorna_agr.propriedade_rural
 where id_propriedade_rural  = :propriedade
