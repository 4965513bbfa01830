// What the Brenvale group's invoice forms (Brenvale, Marvix, Lomber) share: the product row of the item area, the
// same fields at each form's columns.
#pragma once

#include <array>
#include <cstddef>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/blocos_fiscais.h"

namespace vorna::outgoing {

// Columns of a product row. classificacao 0: the form has no classification column. quantidadeFaturada: where the
// quantity goes once more when the item is billed in its own unit (in place of the weight).
struct ColunasItem {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, quantidadeFaturada, unitario, total,
      aliquota;
};

class MapaItemGrupo {
 public:
  constexpr explicit MapaItemGrupo(const ColunasItem& c) {
    using namespace engine;
    const auto poe = [this](const Campo& campo) { campos_[n_++] = campo; };
    constexpr Condicao faturado = SeNaoNulo(Item("CODIGO_UNIDADE_MEDIDA_FATURAM"));
    poe({.coluna = c.codigo, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7,
         .ajuste = Ajuste::PadLeftSpaces});
    poe({.coluna = c.descricao, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta});
    poe({.coluna = c.quantidade, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
         .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNaoZero()});
    if (c.classificacao != 0)
      poe({.coluna = c.classificacao, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 5, .ajuste = Ajuste::Corta});
    poe({.coluna = c.situacao, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")});
    poe({.coluna = c.unidade, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta});
    poe({.coluna = c.peso, .dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoItem, .largura = 7,
         .ajuste = Ajuste::PadLeftSpaces, .condicao = SeNulo(Item("CODIGO_UNIDADE_MEDIDA_FATURAM"))});
    poe({.coluna = c.quantidadeFaturada, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7,
         .ajuste = Ajuste::PadLeftSpaces, .condicao = faturado});
    poe({.coluna = c.unitario, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10,
         .ajuste = Ajuste::PadLeftSpaces});
    poe({.coluna = c.total, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
         .ajuste = Ajuste::PadLeftSpaces});
    poe({.coluna = c.aliquota, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem,
         .condicao = SemMarca(kMarcaSuframa)});
  }
  constexpr operator engine::Mapa() const { return {campos_.data(), n_}; }

 private:
  std::array<engine::Campo, 11> campos_{};
  std::size_t n_ = 0;
};

}  // namespace vorna::outgoing
