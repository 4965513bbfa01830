// Texts and formats shared by the outgoing-invoice layouts.
#pragma once

#include <array>
#include <string>

#include "platform/db/db.h"
#include "platform/text/text.h"
#include "printing/engine/mascaras.h"

namespace vorna::outgoing {


// The CIF line of the body, followed by the freight in kMascaraValorCurto.
inline constexpr const char* kTextoCif = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ ";

// Font sets of ImpF.

std::string NumeroNotaTexto(double numero);

// The carry-forward labels of the continuous forms, each followed by the carried total in kMascaraTransporte: the
// form an invoice leaves gets the first under its last body line, the next form the second under its header.
inline constexpr const char* kTextoATransportar = "A TRANSPORTAR....           ";
inline constexpr const char* kTextoDeTransporte = "DE TRANSPORTE....           ";

// The operation code as printed: first character of the trimmed code, ".", its characters 2 to 16.
std::string CodigoOperacao(const std::string& codigo);

// A tax number in CNPJ pieces (1-2 "." 3-5 "." 6-8 "/" 9-12 "-" 13-14) or CPF pieces (1-3 "." 4-6 "." 7-9 "-"
// 10-11), cut from the stored text as it is (a shorter text gives shorter pieces).
std::string CnpjOuCpf(bool cnpj, const std::string& numero);
// The client's tax number by kind of person: CNPJ pieces for "J", CPF pieces for any other, the fixed zero CNPJ
// for a foreign client ("E"). Pieces are cut from the stored text as it is.
std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc);
// The same pieces without the foreign substitute: CNPJ pieces for "J", CPF pieces for any other kind.
std::string DocumentoPorPosicao(const std::string& tipoPessoa, const std::string& cgc);
// The client's state registration, "ISENTO" for a foreign client.
std::string InscricaoCliente(const std::string& tipoPessoa, const std::string& inscricao);

// SUFRAMA-valid: the category validates SUFRAMA, the client has a registration and the invoice was issued on or
// before the day the registration is valid to.
bool ValidaSuframa(TQuery& cabecalho);

// "MERCADORIA PRODUZIDA POR <producer> SIF <sif>" for the current row of the invoice grid (Q_Nota_Fiscal), empty
// when that row has no SIF. Companies 2 and 6 print the fixed legal name the installation sets (VORNA_PRODUTOR_EMPRESA_2,
// VORNA_PRODUTOR_EMPRESA_6), any other company its RAZAO_SOCIAL_EMPRESA; with `comEmpresa9` (the forms of the plant
// that knows it) company 9 prints its fixed name too (VORNA_PRODUTOR_EMPRESA_9).
std::string LinhaProdutor(TQuery& grade, bool comEmpresa9 = false);
// The fixed legal names and their defaults (companies 2, 6 and 9; empty for any other).
std::string NomeProdutorFixo(int empresa);

// The fiscal-post code the Lusvar forms print after "CODIGO DO POSTO FISCAL: " (setting VORNA_POSTO_FISCAL_LUSVAR,
// demo default "0417").
std::string PostoFiscalLusvar();
// The Lusvar forms' one instalment line from the current row of an instalment query (NUMERO_TITULO,
// DATA_VENCIMENTO, VALOR): "Titulo : ", the invoice's number as a whole number, "-", the title's part after its
// first "-" (the whole title when it has none), "  VENC : ", the due date, " Valor : ", the value as plain text.
std::string TituloLusvar(double numero, TQuery& parcelas);

// Pelgar's agriculture-ministry registration, printed on its invoice and return forms (setting
// VORNA_PELGAR_REGISTRO, demo default "REG. MAPA Nº MG-04127-1").
std::string RegistroMinisterioPelgar();

// Dorvik's new registration, printed instead of the fiscal price list on its invoices of especie "NS" and category 99:
// "NOVA INSCRIÇÃO ESTADUAL: " and the new state registration (setting VORNA_DORVIK_NOVA_INSCRICAO), "NOVO ENDEREÇO: "
// and the new street address (VORNA_DORVIK_NOVO_ENDERECO), and the district, city, state and postal code line
// (VORNA_DORVIK_NOVA_LOCALIDADE); an unset or empty setting gives the demo installation's value.
std::array<std::string, 3> NovoCadastroDorvik();

// The amount-in-words text of a value as the forms print it: letters a to z in upper case.
std::string ExtensoMaiusculo(TExtenso& extenso, double valor);

}  // namespace vorna::outgoing

namespace vorna::common {

// FormatCnpj / FormatCpf of the text; a text without digits gives an empty box (the empty text) instead of the
// conversion error, so that a run does not stop after some documents were marked.
std::string CnpjOuVazio(const std::string& texto);
std::string CpfOuVazio(const std::string& texto);
// The carrier's tax number by its entity's kind: "." as it stands, the CNPJ mask for a company ("J"), the CPF mask
// for a person ("F"), both with the empty box for a number without digits; any other kind as it stands.
std::string DocumentoTransportadora(const std::string& tipoEntidade, const std::string& cgc);

// The packaging declaration's text: its three fixed sentences and the return point of empty packages with the
// telephone for scheduling (setting VORNA_PELGAR_DEVOLUCAO_EMBALAGEM, demo default of 104 characters), 374
// characters with the default, so that a form's slices of 60 fall where its lines break.
std::string TextoDeclaracaoEmbalagem();
// The packaging declaration of the Pelgar forms (standalone and outgoing invoices, returns): three fixed sentences
// and the installation's return point for empty packages (VORNA_PELGAR_DEVOLUCAO_EMBALAGEM, a line of 104
// characters by default), cut into six slices of 60 characters and a seventh of 40 (the rest is not printed), the
// slices joined by CR LF and one blank, CR LF after the last: one text for one placement.
std::string DeclaracaoEmbalagem();

}  // namespace vorna::common
