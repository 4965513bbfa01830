// Blocks that the forms of several families print the same way from a query of their own, at their own places:
//
// - ImprimeResumoIcms: the ICMS lines, each row of the query (the document's query `nome`, whose fields the row map
//   reads) on the next line from primeiraLinha: CODIGO_NATUREZA_OPERACAO right-aligned to 7, BASE_CALCULO in
//   "#,###,##0.00" right-aligned to 12, OBSERVACAO left-aligned to larguraObservacao, the tax (colunaImposto,
//   IMPOSTO_DEBITADO unless told) as the base,
//   Aliquota in "##0.00". As many rows as there are. A form with a heading prints it at its place before every row
//   (the same text on the same spot each time), so only when there is a row. Gives the line of the last row
//   (primeiraLinha - 1 when there is none), where a form goes on below the rows.
// - ImprimeClassificacoes: the rows of a query of fiscal classifications, "Codigo_Classificacao-Classificacao_Fiscal",
//   `porLinha` (1 to 4) to a line at the first columns, on at most `maxLinhas` lines from `linha` (0: as many lines as
//   there are rows); the rows after those are not printed. By default four to a line on two lines, with Imp; a font
//   set other than engine::kImp prints them with ImpF.
// - ImprimeParcelas: the instalment rows at their places in order, each printed with the left or the right map at
//   linhaBase + the place's line, its fields with `desloca` moved right by the place's offset; rows past the last
//   place are read and skipped.
// - ImprimeParcelasPorLinha: the instalment rows as many to a line as there are maps, from `linha` on and without
//   limit: row k (from 0) with map k mod n at line linha + k / n. Gives the line of the last row (linha - 1 when
//   there is none).
// - ImprimeVencimentos: "Data Vencimento: " and the invoice's due dates (the header's CODIGO_EMPRESA and
//   SEQUENCIAL_NOTA_SAIDA; the statement with the form's tag, a query of its own freed after use): when the first row's
//   num is at most 1 (or there is no row) that row's date alone, else " / " and each row's date in the order the rows
//   come (with listaComVariasDatas: the list whenever there are several rows); its first 60 characters at the
//   form's place.
#pragma once

#include <array>
#include <span>

#include "platform/db/db.h"
#include "printing/engine/engine.h"

namespace vorna::comum {

struct ColunasResumo {
  int primeiraLinha = 0;
  int natureza = 0;
  int base = 0;
  int observacao = 0;
  int larguraObservacao = 0;
  int imposto = 0;
  int aliquota = 0;
  const char* cabecalho = nullptr;
  int linhaCabecalho = 0;
  int colunaCabecalho = 0;
  const char* colunaImposto = "IMPOSTO_DEBITADO";  // the tax column (an entry invoice's: IMPOSTO_CREDITADO)
};
int ImprimeResumoIcms(engine::Documento& documento, TQuery& consulta, const char* nome, const ColunasResumo& c);

void ImprimeClassificacoes(engine::Documento& documento, TQuery& consulta, int linha,
                           const std::array<int, 4>& colunas, int porLinha = 4, int maxLinhas = 2,
                           int fonte = engine::kImp);

struct LugarParcela {
  int linha;
  bool direita = false;
  int deslocamento = 0;
};
void ImprimeParcelas(engine::Documento& documento, TQuery& parcelas, std::span<const LugarParcela> lugares,
                     engine::Mapa esquerda, engine::Mapa direita, int linhaBase = 0);
int ImprimeParcelasPorLinha(engine::Documento& documento, TQuery& parcelas, int linha,
                            std::span<const engine::Mapa> porLugar);

struct LinhaVencimentos {
  const char* tag = nullptr;  // the statement's tag comment; nullptr: untagged
  int linha = 0;              // 0: the form prints no due dates
  int coluna = 0;
  bool listaComVariasDatas = false;  // several rows always print as the list, whatever the first row's num
};
void ImprimeVencimentos(engine::Documento& documento, const LinhaVencimentos& lugar);

}  // namespace vorna::comum
