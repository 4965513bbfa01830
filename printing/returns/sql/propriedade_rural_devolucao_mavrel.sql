select /*PRG#7595*/ nvl(endereco,'0') endereco, nvl(bairro,'0') bairro, nvl(cidade,'0') cidade, nvl(cep,'0') cep, nvl(uf,'0') uf, nvl(inscricao_produtor,'0') inscricao_produtor  from vorna_coop.propriedade_rural
where id_propriedade_rural  = :propriedade
