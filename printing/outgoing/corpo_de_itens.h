// The body of the outgoing forms whose item rows are told apart by their columns (Lusvar's and Orvane's): a product
// row (ID_ITEM_SAIDA_PRODUTO not 0) prints its maps on its line and adds VALOR_TOTAL_PRODUTO to the carried total; a
// row that is not a product prints `observacao` when its OBSERVACAO is not NULL, else `desconto`. What a row weighs
// on its sheet is the style's rule (PesoDoCorpoDeItens), so the loop is the same for every such form.
#pragma once

#include "printing/engine/engine.h"

namespace vorna::outgoing {

// What such rows weigh: a product its line, an observation row a place and a line more (the line below it that it
// prints on), a discount row `desconto` more.
constexpr engine::Peso PesoDoCorpoDeItens(engine::Carga desconto = {}) {
  return {.texto = "OBSERVACAO", .comTexto = {1, 1}, .semTexto = desconto, .produto = "ID_ITEM_SAIDA_PRODUTO"};
}

struct CorpoDeItens {
  engine::Mapa produto;
  engine::Mapa produtoDaForma{};  // a product row's second map: the columns a form of the family adds
  engine::Mapa desconto{};        // empty: a discount row leaves its line blank
  engine::Mapa observacao{};
};

// The body from the style's first line to its end. Gives the line of the last body line.
inline int ImprimeCorpoDeItens(engine::Documento& nota, const engine::Quebra& quebra, const CorpoDeItens& c) {
  engine::Corpo corpo(nota, quebra);
  corpo.Inicia();
  TQuery& itens = nota.Itens();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha();
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO").AsFloat() != 0) {
      engine::ImprimeMapa(nota, c.produto, linha);
      engine::ImprimeMapa(nota, c.produtoDaForma, linha);
      corpo.Soma(itens.FieldByName("VALOR_TOTAL_PRODUTO").AsFloat());
    } else {
      engine::ImprimeMapa(nota, itens.FieldByName("OBSERVACAO").IsNull() ? c.desconto : c.observacao, linha);
    }
  }
  corpo.Fim();
  return corpo.LinhaDaArea();
}

}  // namespace vorna::outgoing
