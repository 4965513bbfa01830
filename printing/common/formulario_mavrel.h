// Mavrel's pre-printed invoice form, which its outgoing, standalone and return invoices print on: the places of the
// foot's boxes (totals, carrier, volumes; the plate in 12 characters per inch) and the asterisks that void them on a
// sheet the invoice leaves, each box at its place but the carrier's name and address, voided a column to the right
// of where they print. A family sets in its copy of the places what it prints its own way (its carrier's tax number,
// the boxes only its form has).
#pragma once

#include "platform/report/rdprint.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

inline constexpr engine::LugaresFecho kLugaresFechoMavrel{
    .baseIcms = {42, 12}, .icms = {42, 44}, .baseSubstituicao = {42, 80}, .icmsSubstituicao = {42, 110},
    .produtos = {42, 138}, .frete = {44, 12}, .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110},
    .total = {44, 138}, .transportadora = {47, 1}, .tipoFrete = {47, 94}, .placa = {47, 102}, .cgc = {47, 128},
    .endereco = {49, 1}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128}, .volumes = {51, 5},
    .especie = {51, 20}, .pesoBruto = {51, 116}, .pesoLiquido = {51, 142}, .fontePlaca = FonteImpressao::Comprimir12};

namespace caixas_mavrel {
using F = engine::LugaresFecho;
using namespace engine::asteriscos;
inline constexpr engine::LugaresFecho kLugares = [] {
  engine::LugaresFecho l = kLugaresFechoMavrel;
  l.transportadora.coluna = 2;
  l.endereco.coluna = 2;
  return l;
}();
inline constexpr engine::Asterisco<F> kCaixas[] = {
    {&F::baseIcms, k6}, {&F::icms, k6}, {&F::baseSubstituicao, k6}, {&F::icmsSubstituicao, k6}, {&F::produtos, k6},
    {&F::frete, k6}, {&F::seguro, k6}, {&F::despesas, k6}, {&F::ipi, k6}, {&F::total, k6},
    {&F::transportadora, k16}, {&F::tipoFrete, k2}, {&F::placa, k8}, {&F::cgc, k8},
    {&F::endereco, k16}, {&F::cidade, k16}, {&F::uf, k3}, {&F::inscricao, k9},
    {&F::volumes, k3}, {&F::especie, k5}, {&F::pesoBruto, k7}, {&F::pesoLiquido, k7},
};
}  // namespace caixas_mavrel

// The foot's boxes voided.
inline constexpr auto kAnuladoMavrel = engine::Anulado(caixas_mavrel::kLugares, caixas_mavrel::kCaixas);

}  // namespace vorna::comum
