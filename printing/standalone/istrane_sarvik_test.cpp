// The Istrane and Sarvik standalone-invoice forms end to end over the demo database: both forms against their golden
// placement lists, the company-3 dispatch to Yeltar's form, the body-line stop, and what a run leaves in the database.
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

TEST(IstraneSarvikFormulario, BothFormsWithEveryBlock) {
  const struct {
    void (*rotina)(TComponent*, TRDprint*);
    const char* golden;
  } casos[] = {{ImpressaoNotaAvulsaIstrane, "istrane_40811.txt"}, {ImpressaoNotaAvulsaSarvik, "sarvik_40811.txt"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    db.keys({40811});
    auto r = db.run(c.rotina, {.setup = {SetupChoice::Confirm}});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
    EXPECT_EQ(db.nota(40811), "I/40811");
  }
}

// 20 body lines print; one more stops the run before that invoice's totals, after the invoices before it.
TEST(IstraneSarvikCorpo, TwentyBodyLinesPrintAndTwentyOneStop) {
  StandaloneDatabase db;
  db.keys({40811, 40812});
  auto r = db.run(ImpressaoNotaAvulsaIstrane, {.setup = {SetupChoice::Confirm}});
  EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
  ASSERT_FALSE(r.calls.empty());
  EXPECT_EQ(r.calls.back().text, "A nota possui mais itens que o permitido!");
  EXPECT_EQ(db.nota(40811), "I/40811");
  EXPECT_EQ(db.nota(40812), "F/40812");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the stopped invoice's sheet is dropped
  EXPECT_EQ(textoNaFolha(r.reports[0].model, 1, 4, 106), "040811");
}

// The highest company of the selection decides, for the whole selection.
TEST(IstraneSarvikDespacho, CompanyThreeGoesToYeltar) {
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    std::string sql;
    bool confirma;
    RunEnd fim;
    int relatorios;
    int colunaNumero;  // where the first invoice's number prints: Yeltar's 100, Istrane's 106; 0: no report
    std::vector<std::string> impressas;
  } casos[] = {
      {"company 3 only: Yeltar prints", {40804}, "", true, RunEnd::aborted, 1, 100, {"I/40804"}},
      {"companies 2 and 3: all on Yeltar", {40804, 40805},
       "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_NOTA_SAIDA = 40805", true, RunEnd::aborted,
       1, 100, {"I/40804", "I/40805"}},
      {"companies 3 and 4: all on Istrane, company 3 included", {40804, 40811},
       "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 40811", true,
       RunEnd::returned, 1, 106, {"I/40804", "I/40811"}},
      {"Yeltar's confirmation refused: nothing, and Istrane ends silently", {40804}, "", false, RunEnd::aborted, 0, 0,
       {"F/40804"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys(c.notas);
    testing::RunOptions o;
    o.printDialog = {c.confirma};
    o.setup = {SetupChoice::Confirm};
    auto r = db.run(ImpressaoNotaAvulsaIstrane, o);
    EXPECT_EQ(r.end, c.fim) << r.error;
    ASSERT_EQ(static_cast<int>(r.reports.size()), c.relatorios);
    if (c.relatorios > 0) {
      EXPECT_NE(textoNaFolha(r.reports[0].model, 1, c.colunaNumero == 100 ? 5 : 4, c.colunaNumero), "<nada>");
    }
    for (std::size_t i = 0; i < c.notas.size(); ++i)
      EXPECT_EQ(db.nota(static_cast<int>(c.notas[i])), c.impressas[i]);
    // Istrane's own run asks for its set-up dialog; a run sent to Yeltar never does.
    bool setup = false;
    for (const auto& call : r.calls) setup = setup || call.kind == RecordingDialogs::Kind::Setup;
    EXPECT_EQ(setup, c.colunaNumero == 106);
  }
  // An empty selection reads company 0: the own run opens its report with the set-up dialog and sends nothing.
  StandaloneDatabase db;
  db.keys({});
  auto r = db.run(ImpressaoNotaAvulsaSarvik, {.setup = {SetupChoice::Confirm}});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Empty);
}

TEST(IstraneSarvikCampos, EachFormsOwnPlaces) {
  StandaloneDatabase db;
  db.keys({40811});
  auto r = db.run(ImpressaoNotaAvulsaSarvik, {.setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(textoNaFolha(m, 1, 1, 127), "040811");
  EXPECT_EQ(textoNaFolha(m, 1, 6, 108), "<nada>");  // no exit mark on Sarvik's form
  EXPECT_EQ(textoNaFolha(m, 1, 23, 139), "             40811-4");
  EXPECT_EQ(textoNaFolha(m, 1, 32, 11), "  40801");
}

}  // namespace
}  // namespace vorna
