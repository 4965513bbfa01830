// The sheet engine alone, per overflow style, on bodies of N, N+1, 2N and 2N+1 rows: the sheets produced, where
// each label falls, the totals carried, the boxes voided.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "platform/port/abort.h"
#include "printing/engine/quebra.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;
using Placed = DocumentoTeste::Placed;

constexpr Campo kLinhaItem[] = {{0, 14, Item("DESCRICAO")}};
constexpr Campo kContinuacao[] = {{0, 14, Lit("...")}};

struct Corrida {
  int linhasPorItem = 1;  // a row's first line and its continuation lines
  int servicos = 0;       // rows of area 1 after the rows of area 0 (two-list form)
  bool layoutQuebra = true;  // a two-list style: the layout leaves the sheet when the row's list is full
};

// Prints n rows of `total` each through the body, as a layout's item loop does.
void corre(DocumentoTeste& doc, const Quebra& q, int n, double total, Corrida c = {}) {
  doc.rd.Abrir();
  doc.linhas(n + c.servicos, total);
  Corpo corpo(doc, q);
  corpo.Inicia();
  int i = 0;
  for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next(), ++i) {
    const int area = i < n ? 0 : 1;
    if (c.layoutQuebra && q.regras.quem == QuemQuebra::LayoutDuasListas &&
        corpo.LugaresNaFolha(area) >= q.transporte.areas[static_cast<std::size_t>(area)].limite)
      corpo.QuebraAgora();
    ImprimeMapa(doc, kLinhaItem, corpo.Linha(TipoLinha::Item, area));
    corpo.Soma(doc.itens.FieldByName("TOTAL").AsFloat(), area);
    for (int k = 1; k < c.linhasPorItem; ++k) ImprimeMapa(doc, kContinuacao, corpo.Linha(TipoLinha::Continuacao, area));
  }
  corpo.Fim();
}

// The style with a rule for what a row weighs.
Quebra comPeso(Quebra q, const Peso& peso) {
  q.regras.peso = peso;
  return q;
}

// Sheet and line of item row i.
std::pair<int, int> ondeItem(const DocumentoTeste& doc, int i) {
  for (const auto& [sheet, line, column, text] : doc.placed())
    if (text == "item " + std::to_string(i)) return {sheet, line};
  return {0, 0};
}

// ---- QuebraTransporte by body lines: 25 lines on the first sheet, 24 on the next ones --------------------------

constexpr Campo kATransportarLinhas[] = {{0, 10, Modelo("A TRANSPORTAR....           {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporteLinhas[] = {{0, 10, Modelo("DE TRANSPORTE....           {Soma:##,###,##0.00}")}};
constexpr Campo kAsteriscos[] = {{57, 19, Lit("********")}, {63, 99, Lit("*")}};
constexpr Campo kCabecalhoFolha[] = {{4, 147, Numero(), "000000"}};

constexpr Quebra kLinhas = Transporta(kPorLinhas, {.areas = {{{.linhaInicial = 27,
                                                               .limite = 25,
                                                               .aTransportar = kATransportarLinhas,
                                                               .deTransporte = kDeTransporteLinhas}}},
                                                    .rodapeFolha = kAsteriscos,
                                                    .cabecalhoFolha = kCabecalhoFolha});

TEST(QuebraTransporte, ByLinesCarriesTheTotalToTheNextSheet) {
  struct Case {
    int n;
    int sheets;
    std::vector<Placed> labels;  // "A TRANSPORTAR" and "DE TRANSPORTE" in order
  };
  const Case cases[] = {
      {25, 1, {}},
      {26, 2, {{1, 53, 10, "A TRANSPORTAR....           25,00"}, {2, 28, 10, "DE TRANSPORTE....           25,00"}}},
      {50, 3,
       {{1, 53, 10, "A TRANSPORTAR....           25,00"}, {2, 28, 10, "DE TRANSPORTE....           25,00"},
        {2, 53, 10, "A TRANSPORTAR....           49,00"}, {3, 28, 10, "DE TRANSPORTE....           49,00"}}},
      {51, 3,
       {{1, 53, 10, "A TRANSPORTAR....           25,00"}, {2, 28, 10, "DE TRANSPORTE....           25,00"},
        {2, 53, 10, "A TRANSPORTAR....           49,00"}, {3, 28, 10, "DE TRANSPORTE....           49,00"}}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    corre(doc, kLinhas, c.n, 1);
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.n;
    std::vector<Placed> labels = doc.placedStarting("A TRANSPORTAR");
    const auto de = doc.placedStarting("DE TRANSPORTE");
    labels.insert(labels.end(), de.begin(), de.end());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, c.labels) << c.n;
    for (int i = 1; i <= c.n; ++i) {
      const int sheet = i <= 25 ? 1 : 2 + (i - 26) / 24;
      const int line = i <= 25 ? 27 + i : 29 + (i - 26) % 24;
      EXPECT_EQ(ondeItem(doc, i), std::make_pair(sheet, line)) << c.n << " row " << i;
    }
    // Every sheet left has its boxes voided; every new sheet has its header.
    EXPECT_EQ(doc.placedStarting("********").size(), static_cast<std::size_t>(c.sheets - 1)) << c.n;
    EXPECT_EQ(doc.placedStarting("000000").size(), static_cast<std::size_t>(c.sheets - 1)) << c.n;
  }
}

TEST(QuebraTransporte, TextLinesOfOneRowCountAndCrossTheSheet) {
  DocumentoTeste doc;
  corre(doc, kLinhas, 13, 1, {.linhasPorItem = 2});  // 26 body lines
  EXPECT_EQ(doc.rd.current().sheets, 2);
  EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), (std::vector<Placed>{{1, 53, 10, "A TRANSPORTAR....           13,00"}}));
  EXPECT_EQ(ondeItem(doc, 13), std::make_pair(1, 52));
  EXPECT_EQ(doc.placedStarting("...").back(), (Placed{2, 29, 14, "..."}));  // its second line, after the label
}

// ---- QuebraTransporte by rows: 14 on the first sheet, 13 once carried; a deferred brought-forward label ---------

constexpr Campo kATransportarItens[] = {{0, 28, Modelo("A TRANSPORTAR....    {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporteItens[] = {{0, 10, Modelo("DE TRANSPORTE .....  {Soma:###,###,##0.00}")}};
constexpr Campo kCanhoto[] = {{63, 86, Numero(), "000000"}};

constexpr Quebra kPorItens = Transporta(kPorLinhasComTotal.Com(&Regras::fim, FimDoCorpo::QuebraNoFim),
                                        {.areas = {{{.linhaInicial = 19,
                                                     .limite = 14,
                                                     .aTransportar = kATransportarItens,
                                                     .deTransporte = kDeTransporteItens}}},
                                         .rodapeFolha = kCanhoto});

TEST(QuebraTransporte, ByRowsLeavesAFullLastSheetAndDefersTheLabelWhileNothingIsCarried) {
  struct Case {
    int n;
    double total;
    int sheets;
    std::vector<Placed> at, de;
  };
  const Case cases[] = {
      {14, 1, 1, {}, {}},
      {15, 1, 2, {{1, 34, 28, "A TRANSPORTAR....    14,00"}}, {{2, 20, 10, "DE TRANSPORTE .....  14,00"}}},
      // 13 rows fill the carried sheet: a third sheet holds only the brought-forward label (and the totals).
      {27, 1, 3, {{1, 34, 28, "A TRANSPORTAR....    14,00"}, {2, 34, 28, "A TRANSPORTAR....    27,00"}},
       {{2, 20, 10, "DE TRANSPORTE .....  14,00"}, {3, 20, 10, "DE TRANSPORTE .....  27,00"}}},
      {28, 1, 3, {{1, 34, 28, "A TRANSPORTAR....    14,00"}, {2, 34, 28, "A TRANSPORTAR....    27,00"}},
       {{2, 20, 10, "DE TRANSPORTE .....  14,00"}, {3, 20, 10, "DE TRANSPORTE .....  27,00"}}},
      {29, 1, 3, {{1, 34, 28, "A TRANSPORTAR....    14,00"}, {2, 34, 28, "A TRANSPORTAR....    27,00"}},
       {{2, 20, 10, "DE TRANSPORTE .....  14,00"}, {3, 20, 10, "DE TRANSPORTE .....  27,00"}}},
      // Nothing carried yet: the carry line prints, the brought-forward label waits, the sheet holds 14 rows.
      {15, 0, 2, {{1, 34, 28, "A TRANSPORTAR....    0,00"}}, {}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    corre(doc, kPorItens, c.n, c.total);
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.n;
    EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), c.at) << c.n;
    EXPECT_EQ(doc.placedStarting("DE TRANSPORTE"), c.de) << c.n;
    EXPECT_EQ(doc.placedStarting("000000").size(), static_cast<std::size_t>(c.sheets - 1)) << c.n;  // the stub
    const bool carried = c.total > 0;
    for (int i = 1; i <= c.n; ++i) {
      const int sheet = i <= 14 ? 1 : 2 + (i - 15) / 13;
      const int line = i <= 14 ? 19 + i : (carried ? 21 : 20) + (i - 15) % 13;
      EXPECT_EQ(ondeItem(doc, i), std::make_pair(sheet, line)) << c.n << " row " << i;
    }
  }
}

// ---- a sheet left as soon as it is full, the brought-forward label waiting for the next row ---------------------

constexpr Quebra kAoEncher = Transporta(kPorLinhas.Com(&Regras::deTransporte, Quando::NaProximaLinha)
                                            .Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                                        {.areas = {{{.linhaInicial = 19,
                                                     .limite = 3,
                                                     .aTransportar = kATransportarItens,
                                                     .deTransporte = kDeTransporteItens}}}});

TEST(QuebraTransporte, FullSheetsAreLeftAtOnceAndTheLabelWaitsForARowWithATotal) {
  struct Case {
    int n;
    double total;
    int sheets;
    std::size_t at, de;  // carry and brought-forward labels printed
    bool pendente;       // the last sheet's label still waits
  };
  const Case cases[] = {
      {2, 1, 1, 0, 0, false},
      {3, 1, 2, 1, 0, true},   // the last row filled the sheet: a fresh sheet without rows and without the label
      {4, 1, 2, 1, 1, false},  // label, then row 4: the label takes a place
      {5, 1, 3, 2, 1, true},   // label and rows 4 and 5 fill sheet 2
      {4, 0, 2, 1, 0, true},   // nothing carried: no label, row 4 takes the first line
      {4, -1, 2, 1, 1, false},  // a total below 0 is carried all the same
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(c.n, c.total);
    Corpo corpo(doc, kAoEncher);
    corpo.Inicia();
    for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
      ImprimeMapa(doc, kLinhaItem, corpo.Linha());
      corpo.Soma(doc.itens.FieldByName("TOTAL").AsFloat());
    }
    corpo.Fim();
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.n << " " << c.total;
    EXPECT_EQ(doc.placedStarting("A TRANSPORTAR").size(), c.at) << c.n << " " << c.total;
    EXPECT_EQ(doc.placedStarting("DE TRANSPORTE").size(), c.de) << c.n << " " << c.total;
    EXPECT_EQ(corpo.DeTransportePendente(), c.pendente) << c.n << " " << c.total;
    if (c.n == 4) {
      EXPECT_EQ(ondeItem(doc, 4), std::make_pair(2, c.de == 1 ? 21 : 20)) << c.total;
    }
  }
}

// The same sheets with the label that prints as soon as the total carries: a sheet left after the last row gets no
// label (nothing follows it), a sheet left before a row gets it at once; a total of 0 leaves it waiting.
constexpr Quebra kAoEncherAdiado = Transporta(kPorItensComFolhas.Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                                              {.areas = {{{.linhaInicial = 19,
                                                           .limite = 3,
                                                           .aTransportar = kATransportarItens,
                                                           .deTransporte = kDeTransporteItens}}}});

TEST(QuebraFolhas, ASheetLeftAfterTheLastRowBringsNoTotalForward) {
  struct Case {
    int n;
    double total;
    int sheets;
    std::size_t de;
    std::pair<int, int> ultimo;  // sheet and line of the last row
  };
  const Case cases[] = {
      {3, 1, 2, 0, {1, 22}},  // the last row filled the sheet: a fresh sheet with neither rows nor label
      {4, 1, 2, 1, {2, 21}},  // the label on 20, row 4 under it
      {6, 1, 3, 2, {3, 21}},  // label, rows 4 and 5 fill sheet 2; row 6 under the next sheet's label
      {4, 0, 2, 0, {2, 20}},  // nothing carried: row 4 takes the first line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " rows of " + std::to_string(c.total));
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(c.n, c.total);
    Corpo corpo(doc, kAoEncherAdiado);
    corpo.Inicia();
    for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
      ImprimeMapa(doc, kLinhaItem, corpo.Linha());
      corpo.Soma(doc.itens.FieldByName("TOTAL").AsFloat());
    }
    corpo.Fim();
    EXPECT_EQ(doc.rd.current().sheets, c.sheets);
    EXPECT_EQ(doc.Trabalho().TotalFolhas(), c.sheets);
    EXPECT_EQ(doc.placedStarting("DE TRANSPORTE").size(), c.de);
    EXPECT_EQ(ondeItem(doc, c.n), c.ultimo);
  }
}

TEST(QuebraTransporte, ARowThatWeighsMoreTakesItsPlacesAndItsBlankLine) {
  // Row 3 (the one with a CODIGO) weighs two places and leaves a blank line after it: the sheet fills one row
  // earlier and the rows after it move down a line; the extra weight never leaves the sheet by itself.
  DocumentoTeste doc;
  doc.rd.Abrir();
  doc.linhas(14, 1);
  doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET CODIGO = NULL WHERE N <> 3");
  doc.itens.Close();
  doc.itens.Open();
  // The style made for the call: the body keeps its own copy of it.
  Corpo corpo(doc, comPeso(kPorItens, {.texto = "CODIGO", .comTexto = {1, 1}}));
  corpo.Inicia();
  for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
    ImprimeMapa(doc, kLinhaItem, corpo.Linha());
    corpo.Soma(1);
  }
  corpo.Fim();
  EXPECT_EQ(ondeItem(doc, 3), std::make_pair(1, 22));
  EXPECT_EQ(ondeItem(doc, 4), std::make_pair(1, 24));
  EXPECT_EQ(ondeItem(doc, 13), std::make_pair(1, 33));
  EXPECT_EQ(ondeItem(doc, 14), std::make_pair(2, 21));
  EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), (std::vector<Placed>{{1, 34, 28, "A TRANSPORTAR....    13,00"}}));
}

TEST(QuebraTransporte, ByRowsAContinuationLineTakesItsPlaceOnTheSheetItIsPrintedOn) {
  struct Case {
    int n, linhasPorItem;
    int sheets;
    std::vector<Placed> at, de;
    Placed ultimaContinuacao;
  };
  const Case cases[] = {
      // Row 5's third line is the 15th place: the carry comes before it and carries row 5's value.
      {5, 3, 2, {{1, 34, 28, "A TRANSPORTAR....    5,00"}}, {{2, 20, 10, "DE TRANSPORTE .....  5,00"}}, {2, 21, 14, "..."}},
      // 14 rows of two lines need three sheets, more than the count of rows by 14 foresees: each carry starts one.
      {14, 2, 3, {{1, 34, 28, "A TRANSPORTAR....    7,00"}, {2, 34, 28, "A TRANSPORTAR....    14,00"}},
       {{2, 20, 10, "DE TRANSPORTE .....  7,00"}, {3, 20, 10, "DE TRANSPORTE .....  14,00"}}, {3, 21, 14, "..."}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    corre(doc, kPorItens, c.n, 1, {.linhasPorItem = c.linhasPorItem});
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.n;
    EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), c.at) << c.n;
    EXPECT_EQ(doc.placedStarting("DE TRANSPORTE"), c.de) << c.n;
    EXPECT_EQ(doc.placedStarting("...").back(), c.ultimaContinuacao) << c.n;
    for (const auto& [sheet, line, column, text] : doc.placed())
      if (column == 14) {
        EXPECT_LE(line, 33) << c.n << " " << text;  // nothing below the body area
      }
  }
}

// Prints the rows through the body, each adding its total (nothing: the row adds nothing to the carried total).
void correTotais(DocumentoTeste& doc, const Quebra& q, const std::vector<std::optional<double>>& totais) {
  doc.rd.Abrir();
  doc.linhas(static_cast<int>(totais.size()), 0);
  Corpo corpo(doc, q);
  corpo.Inicia();
  for (const std::optional<double>& total : totais) {
    ImprimeMapa(doc, kLinhaItem, corpo.Linha());
    doc.itens.Next();
    if (total) corpo.Soma(*total);
  }
  corpo.Fim();
}

TEST(QuebraTransporte, ByRowsTheDeferredLabelTakesThePlaceAfterTheRowThatGaveATotal) {
  // Nothing carried at the first sheet's end; row 16 gives a total: the label follows it and the sheet holds 14
  // places (two rows, the label and eleven rows); row 28 goes on a third sheet.
  std::vector<std::optional<double>> totais(15, 0.0);
  totais.resize(28, 1.0);
  DocumentoTeste doc;
  correTotais(doc, kPorItens, totais);
  EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"),
            (std::vector<Placed>{{1, 34, 28, "A TRANSPORTAR....    0,00"}, {2, 34, 28, "A TRANSPORTAR....    12,00"}}));
  EXPECT_EQ(doc.placedStarting("DE TRANSPORTE"),
            (std::vector<Placed>{{2, 22, 10, "DE TRANSPORTE .....  1,00"}, {3, 20, 10, "DE TRANSPORTE .....  12,00"}}));
  EXPECT_EQ(ondeItem(doc, 15), std::make_pair(2, 20));
  EXPECT_EQ(ondeItem(doc, 16), std::make_pair(2, 21));
  EXPECT_EQ(ondeItem(doc, 17), std::make_pair(2, 23));
  EXPECT_EQ(ondeItem(doc, 27), std::make_pair(2, 33));
  EXPECT_EQ(ondeItem(doc, 28), std::make_pair(3, 21));
}

// The later forms of the rows' carry, each as data: the step before every row (no carry after the last), a blank
// line before the carry label with the label on the continuation sheet's restart line, negative totals carried, a
// continuation sheet that starts a line lower, rows that add nothing.
constexpr Campo kATransportarAbaixo[] = {{1, 28, Modelo("A TRANSPORTAR....    {Soma:##,###,##0.00}")}};

TEST(QuebraTransporte, LaterFormsOfTheRowsCarryAreItsData) {
  auto area = [](int linhaInicial, int limite) {
    return AreaCorpo{.linhaInicial = linhaInicial,
                     .limite = limite,
                     .aTransportar = kATransportarItens,
                     .deTransporte = kDeTransporteItens};
  };
  auto quebra = [](AreaCorpo a, FimDoCorpo fim, Total total = Total::AcimaDeZero) {
    return Transporta(kPorLinhasComTotal.Com(&Regras::fim, fim).Com(&Regras::total, total),
                      {.areas = {{a}}, .rodapeFolha = kCanhoto});
  };
  constexpr FimDoCorpo fica = FimDoCorpo::Fica, noFim = FimDoCorpo::QuebraNoFim;
  AreaCorpo orvane = area(20, 14), lusvar = area(18, 14), castrel = area(19, 12);
  orvane.aTransportar = lusvar.aTransportar = kATransportarAbaixo;
  orvane.linhaContinuacao = 19;
  lusvar.linhaContinuacao = 17;
  castrel.linhaContinuacao = 20;
  std::vector<std::optional<double>> impares;  // Castrel: only odd rows add to the total
  for (int i = 1; i <= 13; ++i) impares.push_back(i % 2 ? std::optional<double>(1) : std::nullopt);

  struct Case {
    const char* nome;
    Quebra q;
    std::vector<std::optional<double>> totais;
    int sheets;
    std::vector<Placed> labels;
    std::pair<int, int> ultima;  // sheet and line of the last row
  } cases[] = {
      {"Mavrel: 17 + 16 rows, the full last sheet is not carried", quebra(area(18, 17), fica),
       std::vector<std::optional<double>>(33, 1.0), 2,
       {{1, 36, 28, "A TRANSPORTAR....    17,00"}, {2, 19, 10, "DE TRANSPORTE .....  17,00"}}, {2, 35}},
      {"Orvane: a blank line before the carry, the label on the restart line", quebra(orvane, noFim),
       std::vector<std::optional<double>>(15, 1.0), 2,
       {{1, 36, 28, "A TRANSPORTAR....    14,00"}, {2, 20, 10, "DE TRANSPORTE .....  14,00"}}, {2, 21}},
      {"Lusvar: a negative total is carried", quebra(lusvar, noFim, Total::NaoZero),
       std::vector<std::optional<double>>(15, -1.0), 2,
       {{1, 34, 28, "A TRANSPORTAR....    -14,00"}, {2, 18, 10, "DE TRANSPORTE .....  -14,00"}}, {2, 19}},
      {"Kelmor: a negative total is not", quebra(area(19, 14), noFim), std::vector<std::optional<double>>(15, -1.0), 2,
       {{1, 34, 28, "A TRANSPORTAR....    -14,00"}}, {2, 20}},
      {"Castrel: rows that add nothing, the continuation sheet a line lower", quebra(castrel, noFim), impares, 2,
       {{1, 32, 28, "A TRANSPORTAR....    6,00"}, {2, 21, 10, "DE TRANSPORTE .....  6,00"}}, {2, 22}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    correTotais(doc, c.q, c.totais);
    EXPECT_EQ(doc.rd.current().sheets, c.sheets);
    std::vector<Placed> labels = doc.placedStarting("A TRANSPORTAR");
    const auto de = doc.placedStarting("DE TRANSPORTE");
    labels.insert(labels.end(), de.begin(), de.end());
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(ondeItem(doc, static_cast<int>(c.totais.size())), c.ultima);
  }
}

// The forms that count their rows first: a text row weighs its text lines (one, or two for a long text) but takes a
// place for the blank line above it too, and a text or continuation line takes its place before its sheet test. A
// sheet is left only while the count (plus the continuation lines so far) is over the sheet's places.
TEST(QuebraTransporte, ACountedBodyLeavesItsSheetByTheCountAndTextLinesTakeTheirPlaceFirst) {
  constexpr Quebra kContada = Transporta(kContadosAntes.Com(&Regras::peso, {.texto = "DESCRICAO", .largura = 10}),
                                         {.areas = {{{.linhaInicial = 18,
                                                      .limite = 14,
                                                      .aTransportar = kATransportarAbaixo,
                                                      .deTransporte = kDeTransporteItens,
                                                      .linhaContinuacao = 17}}}});
  // Each row: 'I' an item, 'C' an item with a continuation line, 't' a text of one line, 'T' of two.
  struct Case {
    const char* linhas;
    int sheets;
    std::vector<Placed> marcas;  // labels, continuation and text lines
  } cases[] = {
      {"IIIIIIIIIIIIIT", 2,
       {{1, 34, 28, "A TRANSPORTAR....    13,00"}, {2, 18, 10, "DE TRANSPORTE .....  13,00"}, {2, 19, 14, "texto"},
        {2, 20, 14, "texto"}}},
      {"IIIIIIIIIIIIIIT", 2,
       {{1, 34, 28, "A TRANSPORTAR....    14,00"}, {2, 18, 10, "DE TRANSPORTE .....  14,00"}, {2, 20, 14, "texto"},
        {2, 21, 14, "texto"}}},
      {"IIIIIIIIIIIIIt", 1, {{1, 33, 14, "texto"}}},  // 14 counted: no carry, the text below the 13th row
      {"IIIIIIIIIIIICI", 2,
       {{1, 33, 28, "A TRANSPORTAR....    13,00"}, {2, 18, 10, "DE TRANSPORTE .....  13,00"}, {2, 19, 14, "..."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linhas);
    const std::string linhas = c.linhas;
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(static_cast<int>(linhas.size()), 1);
    // A two-line text is one over the width the body weighs texts by.
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i] == 'T')
        doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET DESCRICAO = 'um texto longo' WHERE N = " +
                                std::to_string(i + 1));
    doc.itens.Close();
    doc.itens.Open();
    Corpo corpo(doc, kContada);
    corpo.Inicia();  // counts the rows
    for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
      const char l = linhas[static_cast<std::size_t>(doc.itens.FieldByName("N").AsInteger() - 1)];
      const int linha = corpo.Linha(TipoLinha::Item);
      if (l == 't' || l == 'T') {
        for (int k = 0; k < (l == 'T' ? 2 : 1); ++k) doc.Imp(corpo.Linha(TipoLinha::Texto), 14, "texto");
        continue;
      }
      ImprimeMapa(doc, kLinhaItem, linha);
      corpo.Soma(1);
      if (l == 'C') ImprimeMapa(doc, kContinuacao, corpo.Linha(TipoLinha::Continuacao));
    }
    corpo.Fim();
    EXPECT_EQ(doc.rd.current().sheets, c.sheets);
    std::vector<Placed> marcas;
    for (const char* p : {"A TRANSPORTAR", "DE TRANSPORTE", "texto", "..."}) {
      const auto v = doc.placedStarting(p);
      marcas.insert(marcas.end(), v.begin(), v.end());
    }
    EXPECT_EQ(marcas, c.marcas);
  }
}

TEST(QuebraTransporte, ABlockBelowTheBodyNeverOverprintsItsLastRow) {
  for (auto [n, linha] : {std::pair{13, 33}, {14, 34}}) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(n, 1);
    Corpo corpo(doc, kPorItens);
    corpo.Inicia();
    for (int i = 0; i < n; ++i) corpo.Linha();
    corpo.Fim();
    EXPECT_EQ(corpo.LinhaAposCorpo(33), linha) << n;
  }
}

// ---- two lists: products and services in two areas of one sheet, each with its own running total --------------

constexpr Campo kATransportarProdutos[] = {{0, 28, Modelo("A TRANSPORTAR....    {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporteProdutos[] = {{0, 8, Modelo("DE TRANSPORTE ..... {Soma:###,###,##0.00}")}};
constexpr Campo kATransportarServicos[] = {{0, 28, Modelo("A TRANSPORTAR....    {Soma2:##,###,##0.00}")}};
constexpr Campo kDeTransporteServicos[] = {{0, 2, Modelo("DE TRANSPORTE ..... {Soma2:###,###,##0.00}")}};
constexpr Campo kServicosVoid[] = {{42, 70, Lit("******")}};

constexpr Quebra kListas = Transporta(kDuasListas, {.areas = {{{.linhaInicial = 24,
                                                                .limite = 10,
                                                                .aTransportar = kATransportarProdutos,
                                                                .deTransporte = kDeTransporteProdutos},
                                                               {.linhaInicial = 38,
                                                                .limite = 5,
                                                                .aTransportar = kATransportarServicos,
                                                                .deTransporte = kDeTransporteServicos,
                                                                .lugarDeTransporte = LugarDoDeTransporte::Fora}}},
                                                     .rodapeFolha = kServicosVoid});

TEST(QuebraTransporte, TwoListsCarryTheirOwnTotals) {
  struct Case {
    int produtos, servicos;
    int sheets;
    std::vector<Placed> labels;
  };
  const Case cases[] = {
      {10, 5, 1, {}},
      {11, 0, 2, {{1, 35, 28, "A TRANSPORTAR....    10,00"}, {2, 25, 8, "DE TRANSPORTE ..... 10,00"}}},
      {2, 6, 2,
       {{1, 27, 28, "A TRANSPORTAR....    2,00"}, {1, 44, 28, "A TRANSPORTAR....    5,00"},
        {2, 25, 8, "DE TRANSPORTE ..... 2,00"}, {2, 39, 2, "DE TRANSPORTE ..... 5,00"}}},
      // The services' brought-forward label takes no place: the next sheet holds five more.
      {0, 10, 2, {{1, 44, 28, "A TRANSPORTAR....    5,00"}, {2, 39, 2, "DE TRANSPORTE ..... 5,00"}}},
      {0, 11, 3,
       {{1, 44, 28, "A TRANSPORTAR....    5,00"}, {2, 39, 2, "DE TRANSPORTE ..... 5,00"},
        {2, 45, 28, "A TRANSPORTAR....    10,00"}, {3, 39, 2, "DE TRANSPORTE ..... 10,00"}}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    corre(doc, kListas, c.produtos, 1, {.servicos = c.servicos});
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.produtos << "/" << c.servicos;
    std::vector<Placed> labels = doc.placedStarting("A TRANSPORTAR");
    const auto de = doc.placedStarting("DE TRANSPORTE");
    labels.insert(labels.end(), de.begin(), de.end());
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, c.labels) << c.produtos << "/" << c.servicos;
  }
  DocumentoTeste doc;
  corre(doc, kListas, 2, 1, {.servicos = 6});
  EXPECT_EQ(ondeItem(doc, 3), std::make_pair(1, 39));  // the first service
  EXPECT_EQ(ondeItem(doc, 8), std::make_pair(2, 40));  // the sixth, under its brought-forward label
  // Only the layout leaves a two-list sheet: a full list does not by itself.
  DocumentoTeste semRegra;
  corre(semRegra, kListas, 11, 1, {.layoutQuebra = false});
  EXPECT_EQ(semRegra.rd.current().sheets, 1);
}

// ---- QuebraFolhas: N items a sheet, N - 1 once carried, "Folha n / m" with m the sheets the body really took -----

constexpr Campo kATransportarFolhas[] = {{0, 60, Modelo("A TRANSPORTAR....    {Soma:##,###,##0.00}")}};
constexpr Campo kDeTransporteFolhas[] = {{0, 60, Modelo("DE TRANSPORTE .....  {Soma:###,###,##0.00}")}};
constexpr Campo kRodapeFolha[] = {{50, 10, Lit("******")},
                                  {60, 5, Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")}};
constexpr Campo kUltimaFolha[] = {{.linha = 60, .coluna = 5, .dado = Modelo("Folha {Folha:00} / {TotalFolhas:00}"),
                                   .condicao = ComVariasFolhas()}};

constexpr Quebra kFolhas = Transporta(kPorItensComFolhas, {.areas = {{{.linhaInicial = 19,
                                                                       .limite = 14,
                                                                       .aTransportar = kATransportarFolhas,
                                                                       .deTransporte = kDeTransporteFolhas}}},
                                                            .rodapeFolha = kRodapeFolha});

std::vector<std::string> marcas(const DocumentoTeste& doc) {
  std::vector<std::string> m;
  for (const auto& p : doc.placedStarting("Folha")) m.push_back(std::get<3>(p));
  return m;
}

TEST(QuebraFolhas, SheetMarksKnowTheRealSheetCount) {
  struct Case {
    int n;
    double total;
    int linhasPorItem;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {0, 1, 1, {}},
      {14, 1, 1, {}},
      {14, 1, 2, {}},  // a row's further lines take no place
      {15, 1, 1, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
      {27, 1, 1, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
      {28, 1, 1, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
      {29, 1, 1, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
      // With nothing carried at a break no label takes a place, so the next sheet holds N rows again.
      {28, 0, 1, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
      {29, 0, 1, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}},
      {42, 1, 1,
       {"Folha 01 / 04 - Continua...", "Folha 02 / 04 - Continua...", "Folha 03 / 04 - Continua...",
        "Folha 04 / 04"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " rows of " + std::to_string(c.total));
    DocumentoTeste doc;
    corre(doc, kFolhas, c.n, c.total, {.linhasPorItem = c.linhasPorItem});
    ImprimeMapa(doc, kUltimaFolha);
    EXPECT_EQ(marcas(doc), c.marks);
    const int sheets = std::max<int>(1, static_cast<int>(c.marks.size()));
    EXPECT_EQ(doc.rd.current().sheets, sheets);
    EXPECT_EQ(doc.Trabalho().TotalFolhas(), sheets);
  }
  DocumentoTeste doc;
  corre(doc, kFolhas, 15, 1);
  EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), (std::vector<Placed>{{1, 34, 60, "A TRANSPORTAR....    14,00"}}));
  EXPECT_EQ(doc.placedStarting("DE TRANSPORTE"), (std::vector<Placed>{{2, 20, 60, "DE TRANSPORTE .....  14,00"}}));
  EXPECT_EQ(ondeItem(doc, 15), std::make_pair(2, 21));
}

// A mark with the count keeps the place it took among the others when its sheet was left (what overprints it, and
// what it overprints, stays so), and the sheets reach paper and the preview with the count written in.
class PreviewGuardado : public PreviewTarget {
 public:
  bool show(const PageModel& model, int) override {
    models.push_back(model);
    return false;
  }
  std::vector<PageModel> models;
};

void sobreAMarca(Documento& doc) { doc.Imp(60, 11, "ZZ"); }  // over the mark's sheet number, after it
constexpr Quebra kSobreAMarca = [] {
  Quebra q = kFolhas;
  q.transporte.aoDeixarFolha = sobreAMarca;
  return q;
}();

TEST(QuebraFolhas, TheCountIsWrittenWhereTheMarkWasPlaced) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "paper");
    DocumentoTeste doc;
    PreviewGuardado guardado;
    doc.rd.Preview = &guardado;
    doc.rd.OpcoesPreview.Preview = preview;
    corre(doc, kSobreAMarca, 15, 1);
    const std::size_t marca = 14 + 1 + 1;  // after fourteen rows, the carry label and the asterisks
    ASSERT_GT(doc.rd.current().placements.size(), marca);
    EXPECT_EQ(doc.rd.current().placements[marca].text, "Folha 01 / 02 - Continua...");
    doc.rd.Fechar();
    const PageModel& model = preview ? guardado.models.at(0) : doc.rd.history().back().model;
    EXPECT_NE(characterGrid(model).find("    Folha ZZ / 02 - Continua..."), std::string::npos);
    if (!preview) {
      ASSERT_EQ(doc.sink.streams.size(), 1u);
      EXPECT_NE(doc.sink.streams[0].find(" / 02 - Continua..."), std::string::npos);
    }
  }
}

// Two documents on one report: each counts its own sheets, the second's marks go where it placed them.
TEST(QuebraFolhas, EachDocumentOfAReportCountsItsOwnSheets) {
  DocumentoTeste doc;
  corre(doc, kFolhas, 15, 1);
  ImprimeMapa(doc, kUltimaFolha);
  doc.NovoDocumento();
  doc.rd.NovaPagina();
  doc.linhas(29, 1);
  Corpo corpo(doc, kFolhas);
  corpo.Inicia();
  for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
    ImprimeMapa(doc, kLinhaItem, corpo.Linha());
    corpo.Soma(1);
  }
  corpo.Fim();
  ImprimeMapa(doc, kUltimaFolha);
  EXPECT_EQ(marcas(doc), (std::vector<std::string>{"Folha 01 / 02 - Continua...", "Folha 02 / 02",
                                                   "Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...",
                                                   "Folha 03 / 03"}));
  EXPECT_EQ(doc.rd.current().sheets, 5);
}

// What a sheet prints by the last-sheet conditions: a sheet being left is not the last and one of several; the sheet
// the body ended on is the last, and one of several when it is not the first.
constexpr Campo kCondicoesDaFolha[] = {
    {.linha = 61, .coluna = 1, .dado = Lit("fora"), .condicao = ForaDaUltimaFolha()},
    {.linha = 61, .coluna = 10, .dado = Lit("ultima"), .condicao = NaUltimaFolha()},
    {.linha = 61, .coluna = 20, .dado = Lit("varias"), .condicao = ComVariasFolhas()},
};
void condicoesAoDeixar(Documento& doc) { ImprimeMapa(doc, kCondicoesDaFolha); }
constexpr Quebra kComCondicoes = [] {
  Quebra q = kFolhas;
  q.transporte.aoDeixarFolha = condicoesAoDeixar;
  return q;
}();

TEST(QuebraFolhas, TheLastSheetConditionsAreThoseOfTheSheetBeingLeft) {
  struct Case {
    int n;
    std::vector<Placed> textos;
  };
  const Case cases[] = {
      {14, {{1, 61, 10, "ultima"}}},
      {15, {{1, 61, 1, "fora"}, {1, 61, 20, "varias"}, {2, 61, 10, "ultima"}, {2, 61, 20, "varias"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    DocumentoTeste doc;
    corre(doc, kComCondicoes, c.n, 1);
    ImprimeMapa(doc, kCondicoesDaFolha);
    std::vector<Placed> textos;
    for (const Placed& p : doc.placed())
      if (std::get<1>(p) == 61) textos.push_back(p);
    EXPECT_EQ(textos, c.textos);
  }
  // Before the body ends the first sheet cannot tell: a layout that asks is told so, and so is one that wants the
  // count as text.
  DocumentoTeste doc;
  doc.rd.Abrir();
  EXPECT_THROW(ImprimeMapa(doc, kCondicoesDaFolha), std::logic_error);
  EXPECT_THROW(TextoModelo(doc, "{TotalFolhas:00}"), std::logic_error);
  EXPECT_THROW(static_cast<void>(doc.Trabalho().TotalFolhas()), std::logic_error);
}

// A count placed before it was known whose place left the report (its sheets dropped under the document) cannot be
// written: a fault of the run, never a sheet that goes out with the stand-in.
TEST(QuebraFolhas, ACountWhosePlaceLeftTheReportIsRefused) {
  constexpr Campo kContagem[] = {{5, 5, Modelo("Folha {Folha:00} / {TotalFolhas:00}")}};
  DocumentoTeste doc;
  doc.rd.Abrir();
  ImprimeMapa(doc, kContagem);
  doc.rd.dropSheetsFrom(1);
  EXPECT_THROW(doc.FolhasConhecidas(1), std::logic_error);
}

// The body as such a form drives it: Linha(Texto) before each tested line, Junta for the last one.

TEST(QuebraFolhas, TextLinesTakePlacesAndTheLastOneSkipsTheTest) {
  DocumentoTeste doc;
  doc.rd.Abrir();
  doc.linhas(15, 1);
  Corpo corpo(doc, kFolhas);
  corpo.Inicia();
  std::vector<std::pair<int, int>> linhasDoTexto;  // (sheet, line) of item 14's three lines
  for (; !doc.itens.Eof(); doc.itens.Next()) {
    const int linha = corpo.Linha();
    if (doc.itens.FieldByName("N").AsInteger() == 14) {
      linhasDoTexto.push_back({doc.rd.current().sheets, linha});
      linhasDoTexto.push_back({doc.rd.current().sheets, corpo.Linha(TipoLinha::Texto)});
      linhasDoTexto.push_back({doc.rd.current().sheets, corpo.Linha(TipoLinha::Junta)});
    } else {
      ImprimeMapa(doc, kLinhaItem, linha);
    }
    corpo.Soma(doc.itens.FieldByName("TOTAL").AsFloat());
  }
  corpo.Fim();
  // 13 rows and the text's first line fill the first sheet; its second line opens the next one under the carried-in
  // label (line 20), its third follows without a test, and the 15th row comes after it.
  EXPECT_EQ(linhasDoTexto, (std::vector<std::pair<int, int>>{{1, 33}, {2, 21}, {2, 22}}));
  EXPECT_EQ(ondeItem(doc, 15), std::make_pair(2, 23));
  EXPECT_EQ(doc.Trabalho().TotalFolhas(), 2);
  EXPECT_EQ(doc.rd.current().sheets, 2);
}

// A form that leaves out the rows a move lands on (a seal row) counts and prints only the others.
bool pulaItemCinco(TQuery& itens) { return itens.FieldByName("N").AsInteger() == 5; }

TEST(QuebraFolhas, RowsPassedOverAreNeitherPrintedNorCounted) {
  for (const int n : {15, 16}) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(n, 1);
    Corpo corpo(doc, kFolhas);
    corpo.Inicia();
    int impressos = 0;
    for (; !doc.itens.Eof(); Corpo::ProximoItem(doc.itens, pulaItemCinco), ++impressos) {
      ImprimeMapa(doc, kLinhaItem, corpo.Linha());
      corpo.Soma(doc.itens.FieldByName("TOTAL").AsFloat());
    }
    corpo.Fim();
    EXPECT_EQ(impressos, n - 1);
    EXPECT_TRUE(doc.placedStarting("item 5").empty());
    EXPECT_EQ(doc.Trabalho().TotalFolhas(), n == 15 ? 1 : 2) << n;
    EXPECT_EQ(doc.rd.current().sheets, doc.Trabalho().TotalFolhas()) << n;
  }
}

// ---- QuebraContinua: the full page gets its footer and "CONTINUA...", the next page starts at the first line -----

constexpr Campo kContinua[] = {{.linha = 0, .coluna = 125, .dado = Lit("CONTINUA..."), .fonte = FonteImpressao::Comprimir17}};
constexpr Campo kRodapePagina[] = {{30, 10, Trab(ValorTrabalho::Soma)}};

constexpr Quebra kContinuaQuebra{
    .estilo = EstiloQuebra::QuebraContinua,
    .continua = {.primeiraLinha = 12, .linhas = 10, .continua = kContinua, .rodape = kRodapePagina},
};

TEST(QuebraContinua, FullPagesGetTheirFooterAndTheMarkAtTheLastGoodsLine) {
  struct Case {
    int n;
    int sheets;
    std::vector<Placed> footers;
  };
  const Case cases[] = {
      {10, 1, {}},
      {11, 2, {{1, 21, 125, "CONTINUA..."}, {1, 30, 10, "10"}}},
      {20, 2, {{1, 21, 125, "CONTINUA..."}, {1, 30, 10, "10"}}},
      {21, 3, {{1, 21, 125, "CONTINUA..."}, {1, 30, 10, "10"}, {2, 21, 125, "CONTINUA..."}, {2, 30, 10, "10"}}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    corre(doc, kContinuaQuebra, c.n, 1);
    EXPECT_EQ(doc.rd.current().sheets, c.sheets) << c.n;
    std::vector<Placed> footers = doc.placedStarting("CONTINUA");
    const auto totals = doc.placedStarting("10");
    footers.insert(footers.end(), totals.begin(), totals.end());
    std::sort(footers.begin(), footers.end());
    EXPECT_EQ(footers, c.footers) << c.n;
    for (int i = 1; i <= c.n; ++i)
      EXPECT_EQ(ondeItem(doc, i), std::make_pair(1 + (i - 1) / 10, 12 + (i - 1) % 10)) << c.n << " row " << i;
    EXPECT_EQ(doc.Trabalho().Soma[0], (c.n - 1) % 10 + 1) << c.n;  // the page's own total
  }
}

TEST(QuebraContinua, APageClosedBeforeATextLineGetsItsOwnFooterAndFootersMoveWithTheOffset) {
  static constexpr Campo kRodapeItens[] = {{.linha = 30, .coluna = 10, .dado = Lit("itens"), .desloca = true}};
  static constexpr Campo kRodapeTexto[] = {{.linha = 30, .coluna = 10, .dado = Lit("texto"), .desloca = true}};
  static constexpr Quebra q{.estilo = EstiloQuebra::QuebraContinua,
                     .continua = {.primeiraLinha = 12, .linhas = 2, .rodape = kRodapeItens,
                                  .rodapeTexto = kRodapeTexto, .deslocamento = 4}};
  DocumentoTeste doc;
  doc.rd.Abrir();
  Corpo corpo(doc, q);
  corpo.Inicia();
  for (TipoLinha tipo : {TipoLinha::Item, TipoLinha::Item, TipoLinha::Item, TipoLinha::Texto, TipoLinha::Texto})
    corpo.Linha(tipo);
  EXPECT_EQ(doc.placedStarting("itens"), (std::vector<Placed>{{1, 30, 14, "itens"}}));
  EXPECT_EQ(doc.placedStarting("texto"), (std::vector<Placed>{{2, 30, 14, "texto"}}));
  EXPECT_EQ(doc.rd.current().sheets, 3);
}

TEST(QuebraContinua, TheStepThatAsksForTheLineOrTheBreakChoosesTheMark) {
  static constexpr Campo kAntesDoItem[] = {{.coluna = 125, .dado = Lit("CONTINUA..."), .desloca = true}};
  static constexpr Campo kAntesDoTexto[] = {{.coluna = 63, .dado = Lit("CONTINUA..."), .desloca = true}};
  static constexpr Campo kUnica[] = {{.coluna = 40, .dado = Lit("CONTINUA..."), .desloca = true}};
  static constexpr Quebra q{.estilo = EstiloQuebra::QuebraContinua,
                            .continua = {.primeiraLinha = 12, .linhas = 2, .continua = kUnica, .deslocamento = -3,
                                         .marcas = {kAntesDoItem, kAntesDoTexto}}};
  struct Case {
    const char* what;
    int marca;
    bool quebraAgora;  // the break asked for by the step instead of by the line
    std::vector<Placed> marks;
  };
  const Case cases[] = {
      {"a goods row's kind", 0, false, {{1, 13, 122, "CONTINUA..."}}},
      {"the closing line's kind", 1, false, {{1, 13, 60, "CONTINUA..."}}},
      {"a kind the form leaves empty", 4, false, {}},
      {"no mark", kSemMarca, false, {}},
      {"the single map, asked for by name", kMarcaContinua, false, {{1, 13, 37, "CONTINUA..."}}},
      {"a break asked for with a kind", 1, true, {{1, 13, 60, "CONTINUA..."}}},
      {"a break asked for without a mark", kSemMarca, true, {}},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    Corpo corpo(doc, q);
    corpo.Inicia();
    corpo.Linha(TipoLinha::Item);
    corpo.Linha(TipoLinha::Item);
    if (c.quebraAgora)
      corpo.QuebraAgora(c.marca);
    else
      corpo.Linha(TipoLinha::Texto, 0, c.marca);
    EXPECT_EQ(doc.placedStarting("CONTINUA"), c.marks) << c.what;
    EXPECT_EQ(doc.rd.current().sheets, 2) << c.what;
    // The next full page, closed by a line asked for without a mark, gets the single map again.
    for (int i = 0; i < 3; ++i) corpo.Linha(TipoLinha::Item);
    auto marks = c.marks;
    marks.push_back({2, 13, 37, "CONTINUA..."});
    EXPECT_EQ(doc.placedStarting("CONTINUA"), marks) << c.what;
  }
}

TEST(QuebraContinua, AKindsMarkOnALineOfItsOwnAndAFooterAtItsBaseLine) {
  // Goods rows close the page with the mark on the last goods line; a text line with the kind whose mark stands on
  // line 25, below the block, where the footer (printed one line higher) leaves the form.
  static constexpr Campo kRodape[] = {{.linha = 25, .coluna = 22, .dado = Lit("rodape")}};
  static constexpr Campo kMarca[] = {{.coluna = 124, .dado = Lit("CONTINUA...")}};
  static constexpr Quebra q{.estilo = EstiloQuebra::QuebraContinua,
                            .continua = {.primeiraLinha = 12, .linhas = 2, .continua = kMarca, .rodape = kRodape,
                                         .marcas = {kMarca, kMarca}, .linhasMarcas = {0, 25}, .baseRodape = -1}};
  struct Case {
    const char* what;
    TipoLinha tipo;
    int marca;
    int linha;  // of the mark
  };
  const Case cases[] = {
      {"a goods row, no kind", TipoLinha::Item, kMarcaContinua, 13},
      {"a kind without a line of its own", TipoLinha::Texto, 0, 13},
      {"a kind with its line", TipoLinha::Texto, 1, 25},
  };
  for (const Case& c : cases) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    Corpo corpo(doc, q);
    corpo.Inicia();
    corpo.Linha(TipoLinha::Item);
    corpo.Linha(TipoLinha::Item);
    corpo.Linha(c.tipo, 0, c.marca);
    EXPECT_EQ(doc.placedStarting("CONTINUA"), (std::vector<Placed>{{1, c.linha, 124, "CONTINUA..."}})) << c.what;
    EXPECT_EQ(doc.placedStarting("rodape"), (std::vector<Placed>{{1, 24, 22, "rodape"}})) << c.what;
  }
}

TEST(QuebraContinua, ABreakAStepAsksForWithAFooterOfItsOwnAndNoMark) {
  // A data change closes a page that is not full: the kind's own footer and no mark; a full page closed later by a
  // goods row gets the form's footer and "CONTINUA..." again, and each page starts its totals at 0.
  static constexpr Campo kRodape[] = {{.linha = 24, .coluna = 22, .dado = Lit("pagina")},
                                      {.linha = 24, .coluna = 76, .dado = Trab(ValorTrabalho::Soma)}};
  static constexpr Campo kRodapeMudanca[] = {{.linha = 24, .coluna = 22, .dado = Lit("mudanca")},
                                             {.linha = 24, .coluna = 76, .dado = Trab(ValorTrabalho::Soma)}};
  static constexpr Campo kMarca[] = {{.coluna = 124, .dado = Lit("CONTINUA...")}};
  static constexpr Quebra q{.estilo = EstiloQuebra::QuebraContinua,
                            .continua = {.primeiraLinha = 11, .linhas = 2, .continua = kMarca, .linhaContinua = 13,
                                         .rodape = kRodape, .rodapesMarcas = {Mapa{}, kRodapeMudanca}}};
  DocumentoTeste doc;
  doc.rd.Abrir();
  Corpo corpo(doc, q);
  corpo.Inicia();
  corpo.Linha(TipoLinha::Item);
  corpo.Soma(5);
  corpo.QuebraAgora(1);
  for (int i = 0; i < 3; ++i) {
    corpo.Linha(TipoLinha::Item);
    corpo.Soma(2);
  }
  EXPECT_EQ(doc.placedStarting("CONTINUA"), (std::vector<Placed>{{2, 13, 124, "CONTINUA..."}}));
  EXPECT_EQ(doc.placedStarting("mudanca"), (std::vector<Placed>{{1, 24, 22, "mudanca"}}));
  EXPECT_EQ(doc.placedStarting("pagina"), (std::vector<Placed>{{2, 24, 22, "pagina"}}));
  const auto totais = doc.placedStarting("");
  EXPECT_NE(std::find(totais.begin(), totais.end(), Placed{1, 24, 76, "5"}), totais.end());
  EXPECT_NE(std::find(totais.begin(), totais.end(), Placed{2, 24, 76, "4"}), totais.end());
  EXPECT_EQ(doc.rd.current().sheets, 3);
  EXPECT_EQ(doc.Trabalho().Soma[0], 2);
}

// ---- QuebraAborta ------------------------------------------------------------------------------------------------

TEST(QuebraAborta, TheLimitPrintsAndOneLineMoreIsRefusedAfterTheMessage) {
  constexpr Quebra aborta{.aborta = {.limite = 20}};
  {
    // A layout that says nothing of its sheets: the body on its one sheet, however long, without a message.
    DocumentoTeste livre;
    corre(livre, Quebra{}, 30, 1);
    EXPECT_EQ(livre.rd.current().sheets, 1);
    EXPECT_EQ(ondeItem(livre, 30), std::make_pair(1, 30));
    EXPECT_TRUE(livre.dialogs.messages().empty());
  }
  for (int n : {20, 21}) {
    DocumentoTeste doc;
    bool refused = false;
    try {
      corre(doc, aborta, n, 1);
    } catch (const Abort&) {
      refused = true;
    }
    EXPECT_EQ(refused, n > 20);
    EXPECT_EQ(doc.dialogs.messages(),
              n > 20 ? std::vector<std::string>{"information: A nota possui mais itens que o permitido!"}
                     : std::vector<std::string>{});
    EXPECT_EQ(doc.Trabalho().LinhasCorpo, n);
    EXPECT_EQ(ondeItem(doc, n), std::make_pair(1, n));
  }
}

}  // namespace
}  // namespace vorna::engine

namespace vorna::engine {
namespace {

// ---- rows that take a place without a line: 16 places on the first sheet, 15 after the brought-forward line ----

constexpr Campo kATransportarLugar[] = {{1, 28, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                         Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporteLugar[] = {{0, 1, Trab(ValorTrabalho::Soma), "###,###,##0.00", 0, Ajuste::Nenhum,
                                         Filtro::Nenhum, "DE TRANSPORTE .....  "}};
constexpr Quebra kPorLugares = Transporta(kPorLinhasComTotal, {.areas = {{{.linhaInicial = 20,
                                                                           .limite = 16,
                                                                           .aTransportar = kATransportarLugar,
                                                                           .deTransporte = kDeTransporteLugar,
                                                                           .linhaContinuacao = 21}}},
                                                                .rodapeFolha = kAsteriscos});

// What a row weighs is read from the row: a text weighs what the rule says, once more past its width; a row without
// it what the rule says of that; a product row nothing more. Lines from 21, no sheet limit.
TEST(QuebraTransporte, WhatARowWeighsIsReadFromItsRow) {
  DocumentoTeste doc;
  doc.rd.Abrir();
  doc.linhas(6, 1);
  // N: DESCRICAO, CODIGO (not 0: a product).
  doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET DESCRICAO = NULL, CODIGO = 0 WHERE N = 2");
  doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET DESCRICAO = 'curto', CODIGO = 0 WHERE N = 3");
  doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET DESCRICAO = 'um texto longo', CODIGO = 0 WHERE N = 4");
  doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET DESCRICAO = 'um texto longo' WHERE N = 5");
  doc.itens.Close();
  doc.itens.Open();
  Corpo corpo(doc, comPeso(kPorLugares, {.texto = "DESCRICAO",
                                         .comTexto = {1, 1},
                                         .largura = 10,
                                         .semTexto = {1, 0},
                                         .produto = "CODIGO"}));
  corpo.Inicia();
  std::vector<std::pair<int, int>> linhaELugares;  // each row's line and the places taken after it
  for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
    const int linha = corpo.Linha();
    linhaELugares.push_back({linha, corpo.LugaresNaFolha()});
  }
  // 1 a product: its line; 2 no text: a second place on its line; 3 a text: a place and a line more; 4 a text past
  // the width: two of each; 5 a product with a long text: its line only; 6 a product.
  EXPECT_EQ(linhaELugares, (std::vector<std::pair<int, int>>{{21, 1}, {22, 3}, {23, 5}, {25, 8}, {28, 9}, {29, 10}}));
  EXPECT_EQ(doc.placed(), std::vector<Placed>{});  // a weight prints nothing
}

TEST(QuebraTransporte, ARowWithoutALineTakesItsPlaceAfterTheSheetTest) {
  // 'P' a product on its line, 'O' a product with an observation line below it (two places), 'N' a row that prints
  // nothing and takes a place.
  struct Caso {
    const char* linhas;
    int folhas;
    std::vector<Placed> aTransportar;
    std::pair<int, int> ultimoItem;  // sheet and line of the last product row
  };
  const std::string p15(15, 'P');
  const Caso casos[] = {
      {"16 lines: one sheet", 1, {}, {1, 36}},
      {"17 lines", 2, {{1, 38, 28, "A TRANSPORTAR....    16,00"}}, {2, 23}},
      {"a row without a line as the sixteenth", 2, {{1, 37, 28, "A TRANSPORTAR....    15,00"}}, {2, 23}},
      {"a row without a line as the seventeenth", 2, {{1, 38, 28, "A TRANSPORTAR....    16,00"}}, {1, 36}},
      {"the break falls before a row with an observation", 2, {{1, 38, 28, "A TRANSPORTAR....    16,00"}},
       {2, 23}},
      {"an observation carries the sheet past its count", 1, {}, {1, 36}},
  };
  const std::string linhas[] = {std::string(16, 'P'), std::string(17, 'P'), p15 + "NP", std::string(16, 'P') + "N",
                                std::string(16, 'P') + "O", p15 + "O"};
  for (std::size_t c = 0; c < std::size(casos); ++c) {
    SCOPED_TRACE(casos[c].linhas);
    DocumentoTeste doc;
    doc.rd.Abrir();
    doc.linhas(static_cast<int>(linhas[c].size()), 1);
    // An observation row is one with a CODIGO.
    for (std::size_t i = 0; i < linhas[c].size(); ++i)
      if (linhas[c][i] != 'O')
        doc.connection->execute("UPDATE VORNA.TESTE_ITEM SET CODIGO = NULL WHERE N = " + std::to_string(i + 1));
    doc.itens.Close();
    doc.itens.Open();
    Corpo corpo(doc, comPeso(kPorLugares, {.texto = "CODIGO", .comTexto = {1, 1}}));
    corpo.Inicia();
    std::size_t i = 0;
    std::pair<int, int> ultimo{};
    for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next(), ++i) {
      if (linhas[c][i] == 'N') {
        corpo.Lugar();
        continue;
      }
      ImprimeMapa(doc, kLinhaItem, corpo.Linha());
      ultimo = ondeItem(doc, static_cast<int>(i) + 1);
      corpo.Soma(1);
    }
    corpo.Fim();
    EXPECT_EQ(doc.rd.currentSheet(), casos[c].folhas);
    EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), casos[c].aTransportar);
    EXPECT_EQ(ultimo, casos[c].ultimoItem);
    if (casos[c].folhas == 2) {
      EXPECT_EQ(std::get<1>(doc.placedStarting("DE TRANSPORTE").at(0)), 22);
    }
  }
}

// A row that prints nothing but takes its line (a form whose sheet step runs before every row): it meets the sheet
// test and a due brought-forward label, moves the line on and takes no place.
TEST(QuebraTransporte, ARowThatTakesItsLineWithoutAPlace) {
  struct Caso {
    const char* linhas;  // 'P' a product on its line, 'V' a row that takes its line only
    int folhas;
    std::vector<Placed> aTransportar;
    std::pair<int, int> ultimoItem;
  };
  const Caso casos[] = {
      {"PVP", 1, {}, {1, 23}},
      // 16 products fill the sheet: the row after them leaves it first, its line follows the brought-forward line.
      {"PPPPPPPPPPPPPPPPVP", 2, {{1, 38, 28, "A TRANSPORTAR....    16,00"}}, {2, 24}},
      // Taking no place, it lets a sixteenth product on the sheet below it.
      {"PPPPPPPPPPPPPPPVP", 1, {}, {1, 37}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linhas);
    DocumentoTeste doc;
    doc.rd.Abrir();
    const std::string linhas = c.linhas;
    doc.linhas(static_cast<int>(linhas.size()), 1);
    Corpo corpo(doc, kPorLugares);
    corpo.Inicia();
    std::pair<int, int> ultimo{};
    std::size_t i = 0;
    for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next(), ++i) {
      if (linhas[i] == 'V') {
        corpo.LinhaVazia();
        continue;
      }
      ImprimeMapa(doc, kLinhaItem, corpo.Linha());
      ultimo = ondeItem(doc, static_cast<int>(i) + 1);
      corpo.Soma(1);
    }
    corpo.Fim();
    EXPECT_EQ(doc.rd.currentSheet(), c.folhas);
    EXPECT_EQ(doc.placedStarting("A TRANSPORTAR"), c.aTransportar);
    EXPECT_EQ(ultimo, c.ultimoItem);
  }
}

// A form whose last sheet changes after its last row: the new sheet holds the header and the foot only, without
// the brought-forward label, whatever the total; the label stays where a row follows.
TEST(QuebraTransporte, TheSheetLeftAfterTheLastRowCarriesNoLabelWhenTheFormSaysSo) {
  const auto quebra = [](bool semDeTransporte) {
    return Transporta(kPorLinhasComTotal.Com(&Regras::total, Total::NaoZero)
                          .Com(&Regras::fim, semDeTransporte ? FimDoCorpo::QuebraNoFimSemDeTransporte
                                                             : FimDoCorpo::QuebraNoFim),
                      {.areas = {{{.linhaInicial = 18,
                                   .limite = 19,
                                   .aTransportar = kATransportarItens,
                                   .deTransporte = kDeTransporteItens}}},
                       .rodapeFolha = kCanhoto});
  };
  struct Case {
    const char* nome;
    bool semDeTransporte;
    int linhas;
    int sheets;
    std::vector<Placed> deTransporte;
  } cases[] = {
      {"19 + 18 rows: a third sheet without the label", true, 37, 3, {{2, 19, 10, "DE TRANSPORTE .....  19,00"}}},
      {"the same where the form carries it", false, 37, 3,
       {{2, 19, 10, "DE TRANSPORTE .....  19,00"}, {3, 19, 10, "DE TRANSPORTE .....  37,00"}}},
      {"20 rows: the label before the twentieth", true, 20, 2, {{2, 19, 10, "DE TRANSPORTE .....  19,00"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    correTotais(doc, quebra(c.semDeTransporte), std::vector<std::optional<double>>(static_cast<std::size_t>(c.linhas), 1.0));
    EXPECT_EQ(doc.rd.current().sheets, c.sheets);
    EXPECT_EQ(doc.placedStarting("DE TRANSPORTE"), c.deTransporte);
  }
}

}  // namespace
}  // namespace vorna::engine
