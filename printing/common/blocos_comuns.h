// Blocks that the forms of several families print the same way from a query of their own, at their own places:
//
// - ImprimeResumoIcms: the ICMS lines, each row of the query (the document's query `nome`, whose fields the row map
//   reads) on the next line from primeiraLinha: CODIGO_NATUREZA_OPERACAO right-aligned to 7, BASE_CALCULO in
//   "#,###,##0.00" right-aligned to 12, OBSERVACAO left-aligned to larguraObservacao, IMPOSTO_DEBITADO as the base,
//   Aliquota in "##0.00". As many rows as there are.
// - ImprimeClassificacoes: the rows of a query of fiscal classifications, "Codigo_Classificacao-Classificacao_Fiscal",
//   `porLinha` (1 to 4) to a line at the first columns, on at most `maxLinhas` lines from `linha` (0: as many lines as
//   there are rows); the rows after those are not printed. By default four to a line on two lines.
// - ImprimeParcelas: the instalment rows at their places in order, each printed with the left or the right map at
//   linhaBase + the place's line; rows past the last place are read and skipped.
#pragma once

#include <array>
#include <span>

#include "platform/db/db.h"
#include "printing/engine/engine.h"

namespace vorna::comum {

struct ColunasResumo {
  int primeiraLinha;
  int natureza;
  int base;
  int observacao;
  int larguraObservacao;
  int imposto;
  int aliquota;
};
void ImprimeResumoIcms(engine::Documento& documento, TQuery& consulta, const char* nome, const ColunasResumo& c);

void ImprimeClassificacoes(engine::Documento& documento, TQuery& consulta, int linha,
                           const std::array<int, 4>& colunas, int porLinha = 4, int maxLinhas = 2);

struct LugarParcela {
  int linha;
  bool direita = false;
};
void ImprimeParcelas(engine::Documento& documento, TQuery& parcelas, std::span<const LugarParcela> lugares,
                     engine::Mapa esquerda, engine::Mapa direita, int linhaBase = 0);

}  // namespace vorna::comum
