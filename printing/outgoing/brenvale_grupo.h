// What the Brenvale group's invoice forms (Brenvale, Marvix, Lomber, the continuous forms) share: the product row of
// the item area at each form's columns, and the dispatch of the group's plants.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/blocos_fiscais.h"
#include "vorna/nota_faturada.h"

namespace vorna::outgoing {

// Columns of a product row. classificacao 0: the form has no classification column. quantidadeFaturada: where the
// quantity goes once more when the item is billed in its own unit (in place of the weight).
struct ColunasItem {
  int codigo, descricao, quantidade, classificacao, situacao, unidade, peso, quantidadeFaturada, unitario, total,
      aliquota;
};

// How the numbers of a product row are fitted: the quantity's and the weight's widths and the fitting of every
// number after the code (prices and totals at 10). The sheet forms pad on the left; the continuous forms align.
struct AjusteItem {
  int quantidade = 7;
  int peso = 7;
  engine::Ajuste ajuste = engine::Ajuste::PadLeftSpaces;
};

class MapaItemGrupo {
 public:
  constexpr explicit MapaItemGrupo(const ColunasItem& c, const AjusteItem& a = {}) {
    using namespace engine;
    const auto poe = [this](const Campo& campo) { campos_[n_++] = campo; };
    constexpr Condicao faturado = SeNaoNulo(Item("CODIGO_UNIDADE_MEDIDA_FATURAM"));
    poe({.coluna = c.codigo, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7,
         .ajuste = Ajuste::PadLeftSpaces});
    poe({.coluna = c.descricao, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta});
    poe({.coluna = c.quantidade, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = a.quantidade,
         .ajuste = a.ajuste, .condicao = SeNaoZero()});
    if (c.classificacao != 0)
      poe({.coluna = c.classificacao, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 5, .ajuste = Ajuste::Corta});
    poe({.coluna = c.situacao, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")});
    poe({.coluna = c.unidade, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta});
    poe({.coluna = c.peso, .dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoProduto, .largura = a.peso,
         .ajuste = a.ajuste, .condicao = SeNulo(Item("CODIGO_UNIDADE_MEDIDA_FATURAM"))});
    poe({.coluna = c.quantidadeFaturada, .dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade,
         .largura = a.quantidade, .ajuste = a.ajuste, .condicao = faturado});
    poe({.coluna = c.unitario, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10,
         .ajuste = a.ajuste});
    poe({.coluna = c.total, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = a.ajuste});
    poe({.coluna = c.aliquota, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem,
         .condicao = SemMarca(kMarcaSuframa)});
  }
  constexpr operator engine::Mapa() const { return {campos_.data(), n_}; }

 private:
  std::array<engine::Campo, 11> campos_{};
  std::size_t n_ = 0;
};

// The company of the invoice the host's grid stands on (Q_Nota_Fiscal's current row), and its state when `comUf`;
// codigo -1 when the invoice is not found.
struct EmpresaDaNota {
  double codigo = -1;
  std::string uf;
};
EmpresaDaNota EmpresaDaGrade(TF_Nota_Faturada** form, bool comUf);
// The plants Marvix (company 4) and Lomber (company 5) print the whole selection on their own forms; then the host
// gets the silent end. Any other company returns.
void DespachaPlantas(TF_Nota_Faturada** form, double empresa);

}  // namespace vorna::outgoing
