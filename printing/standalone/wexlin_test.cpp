// Wexlin's standalone-invoice form end to end over the demo database: the form against its golden placement lists,
// the goods-and-services areas' edge cases at their places, the texts below the boxes, and what a run leaves in the
// database and on the report component.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;

testing::RunResultAvulsa imprime(StandaloneDatabase& db, std::vector<double> notas, bool confirma = true) {
  db.keys(notas);
  return db.run(ImpressaoNotaAvulsaWexlin, {.printDialog = {confirma}});
}

// Where a text was placed first: (sheet, line, column, fonts); sheet 0 when it was not.
std::tuple<int, int, int, int> onde(const PageModel& m, const std::string& texto) {
  for (const Placement& p : m.placements)
    if (p.text == texto) return {p.sheet, p.line, p.column, p.fonts};
  return {0, 0, 0, 0};
}
int quantas(const PageModel& m, const std::string& inicio) {
  int n = 0;
  for (const Placement& p : m.placements) n += p.text.rfind(inicio, 0) == 0;
  return n;
}
int exatas(const PageModel& m, const std::string& texto) {
  int n = 0;
  for (const Placement& p : m.placements) n += p.text == texto;
  return n;
}

TEST(WexlinFormulario, TheFormsAtTheirPlaces) {
  const struct {
    double nota;
    const char* golden;
  } casos[] = {
      {41600, "wexlin_41600.txt"},  // five goods and three services on one sheet
      {41601, "wexlin_41601.txt"},  // fourteen goods over two sheets
      {41603, "wexlin_41603.txt"},  // a 100-character service
      {41604, "wexlin_41604_desconto.txt"},  // a discount on an invoice of goods and services
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// ---- the areas, the instalments and the texts ---------------------------------------------------------------

constexpr int kImp = 0;
constexpr int k12 = FonteImpressao::Comprimir12;

TEST(WexlinCorpo, RowsTextsAndInstalmentsAtTheirPlaces) {
  using Lugar = std::tuple<int, int, int, int>;
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    int folhas;
    std::vector<std::pair<std::string, Lugar>> onde;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"seven instalments: six in the grid", {41600}, 1,
       {{"Condicao.:30/60/90 dias", {1, 21, 1, kImp}}, {"16/01/2027", {1, 21, 28, kImp}},
        {"       314,29", {1, 21, 36, kImp}}, {"17/01/2027", {1, 22, 28, kImp}}, {"18/01/2027", {1, 21, 51, kImp}},
        {"20/01/2027", {1, 21, 74, kImp}}, {"21/01/2027", {1, 22, 74, kImp}}},
       {"22/01/2027"}},
      {"an ICMS-group text of 48 characters prints whole", {41600}, 1,
       {{"ICMS diferido conforme art. 108 do RICMS/PR (1).", {1, 70, 7, kImp}}}},
      {"one of 49 prints in slices of 45 at 12 cpi", {41603}, 1,
       {{"ICMS diferido conforme art. 108 do RICMS/PR (", {1, 70, 7, k12}}, {"12).", {1, 71, 7, k12}}}},
      {"without ICMS-group texts the additional observations", {41601}, 2,
       {{"Pedido 41601 do cliente: entregar até as 8h n", {2, 70, 7, k12}}, {"a doca 1.", {2, 71, 7, k12}}}},
      {"the tax-observation texts in lines of 46 from the line after the observation", {41603}, 1,
       {{"ISS retido conforme a lei complementar municip", {1, 72, 7, kImp}}, {"al.", {1, 73, 7, kImp}}}},
      {"a goods discount without services prints on its line", {41605}, 1,
       {{"DESCONTO CONCEDIDO", {1, 28, 8, kImp}}, {"     5,00%", {1, 28, 74, kImp}},
        {"     25,00", {1, 28, 84, kImp}}}},
      {"without goods the body observation goes in the services' area", {41603}, 1,
       {{"Serviço prestado na unidade de Araucária.", {1, 46, 7, kImp}}}},
      {"neither goods nor services: header, instalments and foot", {41607}, 1,
       {{"Mercearia Pinhão Ltda", {1, 14, 2, kImp}}, {"16/02/2027", {1, 22, 28, kImp}},
        {"041607", {1, 3, 86, kImp}}},
       {"A TRANSPORTAR", "DE TRANSPORTE"}},
      {"two invoices: each with its own sheets, totals and texts", {41601, 41604}, 3,
       {{"A TRANSPORTAR....    1.200,00", {1, 38, 28, kImp}}, {"DE TRANSPORTE ..... 1.200,00", {2, 26, 2, kImp}},
        {"041604", {3, 3, 86, kImp}}, {"DESCONTO PROMOCIONAL", {3, 44, 8, kImp}}}},
  };
  // The cases share one database: an invoice printed before prints the same again.
  StandaloneDatabase db;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto r = imprime(db, c.notas);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
    for (const std::string& a : c.ausentes) EXPECT_EQ(quantas(m, a), 0) << a;
  }
}

// Item 9 before item 10: the goods go by their item numbers, not by their texts.
TEST(WexlinCorpo, GoodsInTheOrderOfTheirItemNumbers) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET SEQUENCIAL_ITEM_NOTA_SERVICO = DECODE(SEQUENCIAL_ITEM_NOTA_SERVICO, "
          "41652, 9, 41642, 10) WHERE SEQUENCIAL_ITEM_NOTA_SERVICO IN (41642, 41652)");
  auto r = imprime(db, {41602});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(textoNaFolha(m, 1, 26, 8), "MUSCULO BOVINO");
  EXPECT_EQ(textoNaFolha(m, 1, 27, 8), "PICANHA BOVINA RESFRIADA");
  EXPECT_EQ(textoNaFolha(m, 1, 28, 8), "ALCATRA BOVINA");
  EXPECT_EQ(textoNaFolha(m, 1, 36, 8), "COSTELA BOVINA");
}

// The tax-observation query fails: the invoice prints without those texts, and nothing else of it is lost: its
// ICMS-group text is there and it is written back.
TEST(WexlinCorpo, WithoutTheTaxObservationsTheInvoiceIsStillPrintedAndMarked) {
  StandaloneDatabase db;
  db.exec("DROP TABLE VORNA_MAT.OBSERVACAO_IMPOSTO");
  auto r = imprime(db, {41600});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, 70, 7), "ICMS diferido conforme art. 108 do RICMS/PR (1).");
  EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, 71, 7), "<nada>");
  EXPECT_EQ(db.nota(41600), "I/41600");
}

// One good with thirteen services: the good waits while more than twelve services are to come, the services go on,
// every row prints once and the run ends.
TEST(WexlinCorpo, TheHeldBackGoodPrintsOnceAndTheRunEnds) {
  StandaloneDatabase db;
  auto r = imprime(db, {41606});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(exatas(m, "PICANHA BOVINA RESFRIADA"), 1);
  for (int i = 1; i <= 13; ++i)
    EXPECT_EQ(exatas(m, "SERVICO DE DESOSSA E EMBALAGEM - LOTE " + std::to_string(i)), 1) << i;
  EXPECT_EQ(quantas(m, "SERVICO DE DESOSSA"), 13);
  EXPECT_EQ(std::get<0>(onde(m, "SERVICO DE DESOSSA E EMBALAGEM - LOTE 12")), 1);
  EXPECT_EQ(onde(m, "PICANHA BOVINA RESFRIADA"), std::make_tuple(2, 26, 8, kImp));
}

// ---- what the run leaves ------------------------------------------------------------------------------------------

TEST(WexlinEscrita, PrintedInvoicesBearTheirStoredNumbersAndTitlesAndTheSequenceStays) {
  StandaloneDatabase db;
  auto r = imprime(db, {41600, 41608, 41609});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).model.sheets, 3);
  EXPECT_EQ(db.nota(41600), "I/41600");
  EXPECT_EQ(db.titulos(41600), "41600-1 41600-2 41600-3 41600-4 41600-5 41600-6 41600-7");
  EXPECT_EQ(db.nota(41608), "I/41608");
  EXPECT_EQ(db.titulos(41608), "41608");  // a title without "-": the number alone
  EXPECT_EQ(db.nota(41609), "I/41609");   // printed before: printed again, nothing written
  EXPECT_EQ(db.sequencia(41600), "41500");
  EXPECT_EQ(r.calls.size(), 1u);  // the one print confirmation
}

TEST(WexlinEscrita, ARefusedConfirmationChangesNothingAndLeavesTheComponent) {
  StandaloneDatabase db;
  const int colunas = TRDprint(PrinterSettings{}).TamanhoQteColunas;
  auto r = imprime(db, {41600, 41608}, false);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(r.columns, colunas);
  EXPECT_EQ(db.nota(41600), "F/41600");
  EXPECT_EQ(db.titulos(41608), "DUPLICATA");
}

// The preview the run's one Fechar shows sees the component's Tag at 0.
TEST(WexlinEscrita, ThePreviewSeesTheTagAtZero) {
  struct Previa : PreviewTarget {
    TRDprint* rd = nullptr;
    long tag = -1;
    bool show(const PageModel&, int) override {
      tag = rd->Tag;
      return false;
    }
  } previa;
  StandaloneDatabase db;
  db.keys({41600});
  auto r = db.run(ImpressaoNotaAvulsaWexlin, {.printDialog = {true}, .prepara = [&](TRDprint& rd) {
                                                 rd.Tag = 5;
                                                 rd.Preview = &previa;
                                                 previa.rd = &rd;
                                               }});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(previa.tag, 0);
}

}  // namespace
}  // namespace vorna
