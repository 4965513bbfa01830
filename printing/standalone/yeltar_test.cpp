// Yeltar's standalone-invoice form end to end over the demo database: the form against its golden placement lists,
// the products-and-services carry's edge cases at their places, the observation stop, and what a run leaves in the
// database.
#include <gtest/gtest.h>

#include <string>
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
  return db.run(ImpressaoNotaAvulsaYeltar, {.printDialog = {confirma}});
}

// Where a text was placed first: (sheet, line, column).
std::tuple<int, int, int> onde(const PageModel& m, const std::string& texto) {
  for (const Placement& p : m.placements)
    if (p.text == texto) return {p.sheet, p.line, p.column};
  return {0, 0, 0};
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

TEST(YeltarFormulario, TheFormsAtTheirPlaces) {
  const struct {
    double nota;
    const char* golden;
  } casos[] = {
      {40801, "yeltar_40801.txt"},  // twelve products over two sheets
      {40802, "yeltar_40802.txt"},  // six services, no products
      {40803, "yeltar_40803.txt"},  // three products and a 170-character service withheld at 1 %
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

// ---- the two lists on the form ---------------------------------------------------------------------------------

TEST(YeltarCorpo, RowsAndLabelsOnTheirSheets) {
  struct Caso {
    const char* nome;
    double nota;
    std::string sql;  // run on the demo rows first
    int folhas;
    std::vector<std::pair<std::string, std::tuple<int, int, int>>> onde;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"ten products: one sheet, no carry", 40804, "", 1, {{"COSTELA BOVINA", {1, 39, 16}}},
       {"A TRANSPORTAR", "DE TRANSPORTE"}},
      {"eleven: the eleventh under the brought-forward line", 40805, "", 2,
       {{"COSTELA BOVINA", {1, 39, 16}}, {"A TRANSPORTAR....    5.085,00", {1, 40, 28}},
        {"DE TRANSPORTE ..... 5.085,00", {2, 26, 8}}, {"MUSCULO BOVINO", {2, 27, 16}}}},
      // Its three lines count on the sheet: the eighth product fills it.
      {"a 100-character description on three lines", 40804,
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('A', 45, 'A') || RPAD('B', 45, 'B') || 'CCCCCCCCCC' "
       "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 4080401",
       2, {{std::string(45, 'A'), {1, 30, 16}}, {std::string(45, 'B'), {1, 31, 16}}, {"CCCCCCCCCC", {1, 32, 16}},
           {"ALCATRA BOVINA", {1, 33, 16}}, {"PATINHO BOVINO", {1, 39, 16}}, {"COSTELA BOVINA", {2, 28, 16}}}},
      {"a null product code prints no code", 40804,
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 4080401", 1,
       {{"  40802", {1, 31, 7}}}, {"  40801"}},
      {"the withholding runs over two services", 40802,
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET IRRF = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 40802 AND "
       "SEQUENCIAL_ITEM_NOTA_SERVICO IN (4080201, 4080202)",
       2, {{"Imposto de Renda Retido na Fonte 1% : 1,10", {1, 53, 8}},
           {"Imposto de Renda Retido na Fonte 1% : 2,30", {1, 55, 8}}}},
      {"a fifth instalment is not printed", 40801, "", 2,
       {{"             40801-1", {1, 26, 59}}, {"             40801-4", {1, 26, 139}}}, {"             40801-5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
    for (const std::string& a : c.ausentes) EXPECT_EQ(quantas(m, a), 0) << a;
  }
}

// The ISS boxes print only with services.
TEST(YeltarCorpo, NoServicesNoIssBoxes) {
  StandaloneDatabase db;
  auto r = imprime(db, {40804});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  for (int linha : {56, 59, 62}) EXPECT_EQ(textoNaFolha(m, 1, linha, 144), "<nada>") << linha;
}

// One product with thirteen services: the product waits while more than twelve are to come, the services go on,
// and every row read prints once.
TEST(YeltarCorpo, TheHeldBackProductPrintsOnceAndTheRunEnds) {
  StandaloneDatabase db;
  auto r = imprime(db, {40806});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(exatas(m, "PICANHA BOVINA RESFRIADA"), 1);
  for (int i = 1; i <= 13; ++i)
    EXPECT_EQ(exatas(m, "SERVICO DE DESOSSA E EMBALAGEM - LOTE " + std::to_string(i)), 1) << i;
  EXPECT_EQ(quantas(m, "SERVICO DE DESOSSA"), 13);
}

// Two invoices of two sheets each: each carries and withholds only its own rows.
TEST(YeltarCorpo, EachInvoiceCarriesItsOwnTotals) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET IRRF = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 40802");
  db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET SEQUENCIAL_NOTA_SAIDA = 40805 WHERE SEQUENCIAL_NOTA_SAIDA = 40802");
  auto r = imprime(db, {40805, 40801});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 4);
  // 40801 (the database's order) carries its ten first products and withholds nothing.
  EXPECT_EQ(onde(m, "A TRANSPORTAR....    5.085,00"), std::make_tuple(1, 40, 28));
  EXPECT_EQ(onde(m, "DE TRANSPORTE ..... 5.085,00"), std::make_tuple(2, 26, 8));
  // 40805: eleven products and six services withheld at 2 % (five under its ten first products), from 0 again.
  EXPECT_EQ(quantas(m, "A TRANSPORTAR....    5.085,00"), 2);
  EXPECT_EQ(onde(m, "Imposto de Renda Retido na Fonte 2% : 2,20"), std::make_tuple(3, 53, 8));
  EXPECT_EQ(onde(m, "A TRANSPORTAR....    650,00"), std::make_tuple(3, 62, 28));
  EXPECT_EQ(onde(m, "DE TRANSPORTE ..... 650,00"), std::make_tuple(4, 52, 2));
  EXPECT_EQ(onde(m, "Imposto de Renda Retido na Fonte 2% : 16,20"), std::make_tuple(4, 54, 8));
  EXPECT_EQ(quantas(m, "Imposto de Renda Retido na Fonte"), 6);
}

// ---- the observation area and its stop --------------------------------------------------------------------------

TEST(YeltarObservacao, TwentyLinesPrintAndTwentyOneStopTheRun) {
  {
    // Three invoices of eight observation lines each: the limit is each invoice's.
    StandaloneDatabase db;
    // Two ICMS-group texts of three slices each and a body observation of two.
    db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_SITUACAO_TRIBUTARIA = DECODE(MOD(SEQUENCIAL_ITEM_NOTA_SERVICO, "
            "2), 0, '010', '020') WHERE SEQUENCIAL_NOTA_SAIDA IN (40801, 40804, 40805)");
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('O', 200, 'O') WHERE SEQUENCIAL_NOTA_SAIDA IN "
            "(40801, 40804, 40805)");
    auto r = imprime(db, {40801, 40804, 40805});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(db.nota(40805), "I/40805");
  }
  StandaloneDatabase db;
  auto r = imprime(db, {40801, 40807});
  EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
  ASSERT_EQ(r.calls.size(), 2u);  // the confirmation, then the stop's message
  EXPECT_EQ(r.calls[1].text, "A nota possui mais itens que o permitido!");
  // The invoice before it is written back and printed; the stopped one's sheets are dropped, nothing of it written.
  EXPECT_EQ(db.nota(40801), "I/40801");
  EXPECT_EQ(db.nota(40807), "F/40807");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 2);
  EXPECT_EQ(quantas(r.reports[0].model, "Texto fiscal"), 0);
}

// ---- the run -------------------------------------------------------------------------------------------------------

TEST(YeltarRun, ConfirmedInvoicesAreWrittenBackAndARefusalLeavesEverything) {
  {
    StandaloneDatabase db;
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 40802");
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 40000 WHERE CODIGO_EMPRESA = 3");
    auto r = imprime(db, {40804, 40802, 40805});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(db.nota(40804), "I/40804");
    EXPECT_EQ(db.nota(40805), "I/40805");
    EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 4080201"),
              "40802-1");  // an invoice already printed is not written
    EXPECT_EQ(db.sequencia(3), "40805");
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
    EXPECT_EQ(r.columns, 165);
  }
  StandaloneDatabase db;
  auto r = imprime(db, {40804}, false);
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(db.nota(40804), "F/40804");
}

}  // namespace
}  // namespace vorna
