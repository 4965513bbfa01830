// The foot of Pelgar's continuous form, which its standalone invoices and its returns print on: the places of the
// totals, carrier and volumes boxes, and the asterisks that void each box on a sheet that is carried forward.
#pragma once

#include "printing/engine/catalogo.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

inline constexpr engine::LugaresFecho kLugaresFechoPelgar{
    .baseIcms = {42, 8}, .icms = {42, 24}, .baseSubstituicao = {42, 50}, .icmsSubstituicao = {42, 70},
    .produtos = {42, 82}, .frete = {44, 8}, .seguro = {44, 24}, .despesas = {44, 50}, .ipi = {44, 70},
    .total = {44, 82}, .transportadora = {47, 4}, .tipoFrete = {47, 58}, .placa = {47, 60}, .cgc = {47, 75},
    .endereco = {49, 4}, .cidade = {49, 48}, .uf = {49, 71}, .inscricao = {49, 75}, .volumes = {51, 10},
    .especie = {51, 20}, .pesoBruto = {51, 72}, .pesoLiquido = {51, 85}};

namespace caixas_pelgar {
using F = engine::LugaresFecho;
using namespace engine::asteriscos;
inline constexpr engine::Asterisco<F> kCaixas[] = {
    {&F::baseIcms, k6}, {&F::icms, k6}, {&F::baseSubstituicao, k6}, {&F::icmsSubstituicao, k6}, {&F::produtos, k6},
    {&F::frete, k6}, {&F::seguro, k6}, {&F::despesas, k6}, {&F::ipi, k6}, {&F::total, k6},
    {&F::transportadora, k16}, {&F::tipoFrete, k3}, {&F::placa, k8}, {&F::cgc, k3},
    {&F::endereco, k16}, {&F::cidade, k16}, {&F::uf, k3}, {&F::inscricao, k9},
    {&F::volumes, k3}, {&F::especie, k5}, {&F::pesoBruto, k7}, {&F::pesoLiquido, k7},
};
}  // namespace caixas_pelgar

// Every box of the foot, by its number of asterisks.
inline constexpr const auto& kCaixasAnuladasPelgar = caixas_pelgar::kCaixas;

}  // namespace vorna::comum
