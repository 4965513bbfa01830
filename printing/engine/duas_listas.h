// Products and services in two body areas of one form, carried over as many sheets as the invoice needs: the item
// loop of the two-list forms on the sheet engine's two-list QuebraTransporte (quebra.h: area 0 the products, area 1
// the services, QuemQuebra::LayoutDuasListas, so only this loop leaves a sheet).
//
// The layout gives the numbers and the maps (`DuasListas`); the loop is the same for every such form:
// 1. Counting pass, before anything prints: each product adds 1 to the product lines still to come, plus, when its
//    stored DESCRICAO is longer than `larguraDescricao`, its slices of that width (at most `fatiasDescricao`); each
//    service adds 1 to the services still to come and, when longer than `larguraDescricao`, its slices (no bound) to
//    the product lines.
// 2. Item loop, until both queries are at their end: a product row prints when more than one product line is still
//    to come, or exactly one while at most `servicosComUltimoProduto` services are; then the sheet step.
//    A product row: its map at the next line of area 0, its VALOR_TOTAL added to Soma, its cleaned description
//    (StripSpecialChars, JoinLines) in slices at `colunaDescricao`: the first on the row's line, each further one on
//    the next line, counted on the sheet before the sheet step runs (so a sheet may be left before it; on the new
//    sheet the slice takes the line after the brought-forward label without being counted again).
// 3. Sheet step: when the products are at their end or `limiteProdutos` product lines are on the sheet, a pass of
//    at most `passes` service lines (the first and second description lines count, the withholding line does not),
//    left at once while products remain and exactly one service is still to come. A service begins with its map
//    (its first line only) and its VALOR_TOTAL added to Soma2; its cleaned description goes `larguraServico`
//    characters a line at `colunaServico`, a second line of the same pass through RemoveAccents; a rest of two or
//    more characters on the pass's last place waits for the next sheet; a single character waits for the next pass.
//    Once its text is out and its IRRF is above 0, VALOR_TOTAL x IRRF / 100 goes to Soma3 and `retencao` prints on
//    the next line. The sheet is left (QuebraAgora: the areas' labels, the voided boxes, the next sheet's header and
//    brought-forward labels) while products, services or service text remain.
// Mends of the loop as written for these forms:
// - the held-back last product (one product line to come, more services than `servicosComUltimoProduto`, the product
//   area not full): a turn that prints no product, no service and leaves no sheet runs the sheet step again with the
//   product area taken as full, so the services go on; a turn that still makes no progress raises an error instead
//   of looping;
// - a service whose text waits for the next sheet gets the carry label on the line after its last printed line,
//   not over it.
// Discount rows, the counting pass's own bound, the description filters, the pass's last place and the hook after a
// pass are the layout's choice (see the members below); their defaults are the forms above.
// After the loop, the line after the last product line is LinhaDaArea(0) + 1.
// A form may cut its product descriptions' further lines wider than the first (`larguraContinuacao`) and print more
// of them than the count weighs (`linhasDescricao`); its products query may carry rows that only hold a product
// line for a text printed after the items (`semProduto`).
#pragma once

#include "platform/db/db.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"
#include "printing/engine/quebra.h"

namespace vorna::engine {

struct DuasListas {
  Mapa produto{};                    // a product row's fields at its line (the document's items query)
  int colunaDescricao = 16;
  int larguraDescricao = 45;
  int fatiasDescricao = 4;
  int limiteProdutos = 10;           // product lines on a sheet before the services' pass
  int servicosComUltimoProduto = 12;
  const char* servicos = nullptr;    // the document's query of the services (Documento::Consulta)
  Mapa servico{};                    // a service's fields on its first line
  int colunaServico = 20;
  int larguraServico = 80;
  int fonteServico = kImp;
  int passes = 5;                    // service lines of one pass
  Mapa retencao{};                   // the withholding line; it reads the running amount as Trab(Soma3); empty: none
  // A product description's further lines: `larguraContinuacao` characters each (0: `larguraDescricao`), at most
  // `linhasDescricao` lines in all with the first (0: `fatiasDescricao`, the count's bound), printed with ImpF
  // `fonteDescricao` (kImp: Imp).
  int larguraContinuacao = 0;
  int linhasDescricao = 0;
  int fonteDescricao = kImp;
  // A row of the products query that stands for a text printed after the items: it takes its product line, prints
  // nothing, adds nothing and takes no place of the sheet (the count weighs it as any row). nullptr: none.
  PulaLinha semProduto = nullptr;
  // The discount rows both queries may end with: a row whose `colunaTipo` is "D". A product-list discount adds its
  // VALOR_TOTAL to Soma and takes the next line of area 0 without a place on the sheet; `descontoProduto` prints
  // there only when the invoice has no service. A service-list discount takes a place of the pass and prints
  // `descontoServico` one line below the services' line, adding nothing. nullptr: every row is an item.
  const char* colunaTipo = nullptr;
  Mapa descontoProduto{};
  Mapa descontoServico{};
  int fatiasNaContagem = 0;          // the counting pass's bound on a product's slices; 0: fatiasDescricao
  Filtro filtroProduto = Filtro::StripSpecialChars | Filtro::JoinLines;  // a product's description before its slices
  Filtro filtroServico = Filtro::StripSpecialChars | Filtro::JoinLines;  // a service's pending description
  // The pass's last place may take the second description line as well (the pass holds `passes` first lines, and
  // the rest of a service's text waits for the next sheet only when a single first line is left).
  bool segundaLinhaNoUltimoLugar = false;
  // After each pass of the services, before the sheet is left (a body text the form repeats in the services' area
  // on every sheet); nullptr: none.
  void (*aposServicos)(Documento& documento, Corpo& corpo) = nullptr;
};

// Runs the counting pass and the item loop over the document's items query (the products) and the services query,
// both from their first rows, on `corpo`, which the caller started (Corpo::Inicia) with the two-list style.
void ImprimeDuasListas(Documento& documento, Corpo& corpo, const DuasListas& listas);

}  // namespace vorna::engine
