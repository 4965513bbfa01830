select p.endereco, nvl(p.bairro,'.') bairro, NVL(p.inscricao_estadual,p.inscricao_produtor) inscricao_produtor, 
       nvl(p.cidade,'.') cidade, p.cep, nvl(p.uf,'.') uf, p.cnpj 
  from vorna_coop.propriedade_rural p
 where p.id_propriedade_rural  = :propriedade
