// The sheets of the wide pre-printed forms of 66 lines by 166 columns that Castrel, its company 6 and Dorvik print
// both their outgoing invoices and their returns on: the same boxes, so the same continued-sheet foot at the same
// places on both kinds of document.
//
// - kClientesFolhas: the operation and the customer's boxes of the header, per form.
// - kAutorizacaoFolhas: the authorisation text a continued sheet carries on the forms that print it.
// - kATransportarFolhas / kDeTransporteFolhas: the carry labels, the carried-out total at column 28 and the
//   carried-in one at column 10 of the line they fall on.
// - ContinuacaoFolhas(forma): a sheet the document goes on from: every totals, carrier and volumes box filled with
//   asterisks, then "Folha nn / mm - Continua...".
// - kNumeroRodapeFolhas: the number in the foot's stub, expanded, on every sheet.
// A form's own fields on that foot (an authorisation text, the customer and the total) are its own.
#pragma once

#include <array>
#include <cstddef>

#include "platform/report/rdprint.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

enum FormaFolhas : std::size_t { kFolhasCastrel, kFolhasEmpresa6, kFolhasDorvik };

inline constexpr std::array<engine::LugaresCliente, 3> kClientesFolhas{{
    {.natureza = {9, 2}, .cfop = {9, 49}, .nome = {12, 2}, .documento = {12, 104}, .emissao = {12, 148},
     .endereco = {14, 4}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 4},
     .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 106}, .fonteNatureza = FonteImpressao::Comprimir17},
    {.natureza = {9, 5}, .cfop = {9, 50}, .nome = {12, 5}, .documento = {12, 105}, .emissao = {12, 148},
     .endereco = {14, 5}, .bairro = {14, 90}, .cep = {14, 124}, .saida = {14, 148}, .cidade = {16, 5},
     .fone = {16, 66}, .uf = {16, 96}, .inscricao = {16, 106}, .fonteNatureza = FonteImpressao::Comprimir17},
    {.natureza = {14, 2}, .cfop = {14, 49}, .nome = {17, 2}, .documento = {17, 104}, .emissao = {17, 148},
     .endereco = {19, 4}, .bairro = {19, 79}, .cep = {19, 124}, .saida = {19, 148}, .cidade = {21, 4},
     .fone = {21, 66}, .uf = {21, 95}, .inscricao = {21, 106}, .fonteNatureza = FonteImpressao::Comprimir17},
}};

inline constexpr const char* kAutorizacaoFolhas = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

inline constexpr auto kDeTransporteFolhas = DeTransporte({0, 10});
inline constexpr auto kATransportarFolhas = ATransportar({0, 28});

namespace detalhe {

using engine::Lit;
using namespace engine::asteriscos;

//                                                                  Castrel      company 6    Dorvik
inline constexpr engine::CampoFormas<3> kAsteriscos[] = {
    {{.dado = Lit(k6)},                                           {{{39, 12},  {39, 12},  {42, 12}}}},
    {{.dado = Lit(k6)},                                           {{{39, 44},  {39, 44},  {42, 44}}}},
    {{.dado = Lit(k6)},                                           {{{39, 80},  {39, 80},  {42, 80}}}},
    {{.dado = Lit(k6)},                                           {{{39, 110}, {39, 110}, {42, 110}}}},
    {{.dado = Lit(k6)},                                           {{{39, 138}, {39, 138}, {42, 138}}}},
    {{.dado = Lit(k6)},                                           {{{41, 12},  {41, 12},  {44, 12}}}},
    {{.dado = Lit(k6)},                                           {{{41, 44},  {41, 44},  {44, 44}}}},
    {{.dado = Lit(k6)},                                           {{{41, 80},  {41, 80},  {44, 80}}}},
    {{.dado = Lit(k6)},                                           {{{41, 110}, {41, 110}, {44, 110}}}},
    {{.dado = Lit(k6)},                                           {{{41, 138}, {41, 138}, {44, 138}}}},
    {{.dado = Lit(k16)},                                          {{{44, 2},   {44, 4},   {47, 2}}}},
    {{.dado = Lit(k2)},                                           {{{44, 98},  {44, 100}, {47, 98}}}},
    {{.dado = Lit(k8)},                                           {{{44, 102}, {44, 104}, {47, 102}}}},
    {{.dado = Lit(k8)},                                           {{{44, 128}, {44, 128}, {47, 128}}}},
    {{.dado = Lit(k16)},                                          {{{46, 2},   {46, 4},   {49, 2}}}},
    {{.dado = Lit(k16)},                                          {{{46, 82},  {46, 84},  {49, 82}}}},
    {{.dado = Lit(k3)},                                           {{{46, 120}, {46, 122}, {49, 120}}}},
    {{.dado = Lit(k9)},                                           {{{46, 128}, {46, 128}, {49, 128}}}},
    {{.dado = Lit(k3)},                                           {{{48, 12},  {48, 12},  {51, 12}}}},
    {{.dado = Lit(k5)},                                           {{{48, 20},  {48, 22},  {51, 20}}}},
    {{.dado = Lit(k7)},                                           {{{48, 116}, {48, 118}, {51, 116}}}},
    {{.dado = Lit(k7)},                                           {{{48, 142}, {48, 144}, {51, 142}}}},
    {{.dado = engine::Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")},
                                                                  {{{56, 2},   {56, 3},   {52, 2}}}},
};

}  // namespace detalhe

constexpr auto ContinuacaoFolhas(FormaFolhas forma) { return engine::NaForma(detalhe::kAsteriscos, forma); }

inline constexpr engine::CampoFormas<3> kNumeroRodapeFolhas[] = {
    {{.dado = engine::Numero(), .mascara = engine::kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
     {{{62, 144}, {62, 142}, {63, 144}}}},
};

}  // namespace vorna::comum
