// Rules of the outgoing-invoice print maps: values that really compute, named by the fields that print them.
// Each reads the invoice through the document and gives the text (or nothing: the place stays empty).
#pragma once

#include <optional>
#include <string>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/documento.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::outgoing {

// The client's tax number by kind of person (CNPJ or CPF pieces, the zero CNPJ for a foreign client).
std::optional<std::string> DocumentoDoCliente(engine::Documento& nota, const char*);
// The client's state registration, "ISENTO" for a foreign client.
std::optional<std::string> InscricaoDoCliente(engine::Documento& nota, const char*);
// The operation code: first character of the trimmed code, ".", its characters 2 to 16.
std::optional<std::string> Cfop(engine::Documento& nota, const char*);
// The freight box: "0,00" when the company's parameters (Q_Parametros) do not print freight and the destination's
// freight kind (Q_Frete) is not 1, else the invoice's FRETE in "###,###,##0.00".
std::optional<std::string> CaixaFrete(engine::Documento& nota, const char*);
// The carrier's tax number: "." as it stands, the CNPJ mask for a company (TIPO_PESSOA_TRANSP "J"), the CPF mask
// for a person ("F"); a number without digits gives an empty box; any other kind as it stands.
std::optional<std::string> DocumentoTransportadora(engine::Documento& nota, const char*);
// The client's tax number in CNPJ pieces for TIPO_PESSOA "J", else CPF pieces, cut by position from CGC_CLIENTE as
// it stands ("../-" for an empty number).
std::optional<std::string> DocumentoDoClientePorPosicao(engine::Documento& nota, const char*);
// The carrier's tax number from its entity (the statement named by the field's argument, by SEQUENCIAL_TRANSP):
// CNPJ pieces for TIPO_ENTIDADE "J", else CPF pieces; without a carrier key or an entity row, the CNPJ pieces of the
// header's CGC_TRANSPORTADORA.
std::optional<std::string> DocumentoDaTransportadoraPorEntidade(engine::Documento& nota, const char* consulta);
// The carrier's state registration is printed: not NULL and not "0".
bool InscricaoTransportadora(engine::Documento& nota);
// The item rows show their ICMS rate: the invoice has no valid SUFRAMA exemption.
bool SemIsencaoSuframa(engine::Documento& nota);
// The load's seal line (an item row of TIPO 3) prints on the invoice of the load's lowest loading order only; on
// the others its line stays empty. Any other row prints.
bool LinhaDoLacreImpressa(engine::Documento& nota);
// That, and the row's TOTAL_ITEM above 0.
bool TotalDaLinhaImpresso(engine::Documento& nota);
// A foreign client (TIPO_PESSOA "E").
bool ClienteExterior(engine::Documento& nota);

// How the outgoing invoices print the catalogue's blocks (printing/engine/catalogo.h).
inline constexpr engine::FormatoNota kFormatoNota{.cfop = engine::PorRegra(Cfop),
                                                  .documento = engine::PorRegra(DocumentoDoCliente),
                                                  .inscricao = engine::PorRegra(InscricaoDoCliente),
                                                  .frete = {.dado = engine::PorRegra(CaixaFrete)},
                                                  .mascaraValor = engine::kMascaraValor,
                                                  .mascaraPeso = engine::kMascaraPesoTotal,
                                                  .volumes = engine::SeNaoZero()};

}  // namespace vorna::outgoing
