// Rules of the outgoing-invoice print maps: values that really compute, named by the fields that print them.
// Each reads the invoice through the document and gives the text (or nothing: the place stays empty).
#pragma once

#include <optional>
#include <string>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/documento.h"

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

// How the outgoing invoices print the catalogue's blocks (printing/engine/catalogo.h).
inline constexpr engine::FormatoNota kFormatoNota{.cfop = engine::PorRegra(Cfop),
                                                  .documento = engine::PorRegra(DocumentoDoCliente),
                                                  .inscricao = engine::PorRegra(InscricaoDoCliente),
                                                  .frete = {.dado = engine::PorRegra(CaixaFrete)},
                                                  .mascaraValor = engine::kMascaraValor,
                                                  .mascaraPeso = engine::kMascaraPesoTotal,
                                                  .volumes = engine::SeNaoZero()};

}  // namespace vorna::outgoing
