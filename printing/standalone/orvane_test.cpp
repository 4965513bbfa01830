// Orvane's standalone form printed end to end over the demo database: the recorded pages against a golden placement
// list, the status (and series) every printed invoice is marked with, and the form's edge cases as a table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

// Each test builds its own database fixture, sets the invoice keys, runs the form's public entry
// point and then reads back two things: the page model of the report and the invoice's row in the
// database. The rendered text is compared by sheet, line and column, or as a whole against a
// golden file. Cases that read the header's time need the fixed clock alive during the run. The C
// symbol here hands the host's window lookup to the published windows.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

const testing::Routine kOrvane = ImpressaoNotaAvulsaOrvane;
constexpr auto at = testing::textoNaFolha;

// The workstation's clock, fixed for the header's time.
struct Relogio {
  // The last argument 1 overwrites a value already in the environment; the destructor removes the
  // variable rather than restoring it, so the object must outlive the run.
  Relogio() { ::setenv("VORNA_NOW", "15/12/2026 09:41:07", 1); }
  ~Relogio() { ::unsetenv("VORNA_NOW"); }
};

// The keys replace the user's selection and must be set before the run; an empty vector stands for
// nothing selected.
testing::RunResultAvulsa imprime(StandaloneDatabase& db, std::vector<double> notas, bool preview = false) {
  db.keys(notas);
  return db.run(kOrvane, {.preview = preview});
}

// Joining status, series and stored number as in "I/U/5121" lets one comparison catch a change to
// any of the three.
std::string marca(StandaloneDatabase& db, int seq) {
  return db.values("SELECT SITUACAO || '/' || SERIE || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                   "WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(seq));
}

TEST(OrvaneFormulario, AnInvoiceOfFifteenItemsATextRowAndThreeInstalments) {
  Relogio relogio;
  StandaloneDatabase db;
  auto r = imprime(db, {41210});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // Checked with an assertion that stops the test, because the golden comparison indexes the first
  // report directly.
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.columns, 140);
  testing::expectGolden(r.reports[0].model, "orvane_41210.txt");
}

// Every printed invoice is marked "I", in preview too and when it was "I" already; outside setting 0 its series
// becomes "U"; the stored number prints whatever the setting, and nothing else changes.
TEST(OrvaneEscrita, EveryPrintedInvoiceIsMarked) {
  struct Caso {
    const char* nome;
    int controla;
    bool preview;
    const char* situacao;
    const char* esperado;
  } casos[] = {
      {"setting 0", 0, false, "F", "I/1/5121"},
      {"setting 0, in preview", 0, true, "F", "I/1/5121"},
      {"setting 0, already printed", 0, false, "I", "I/1/5121"},
      {"setting 1: series U, the stored number", 1, false, "F", "I/U/5121"},
      {"setting 1, already printed, in preview", 1, true, "I", "I/U/5121"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new fixture per case, since every run changes the status, and at setting 1 the series, of
    // the same invoice.
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
    db.exec(std::string("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = '") + c.situacao +
            "' WHERE SEQUENCIAL_NOTA_SAIDA = 41211");
    // Read before the run and compared after it: printing the stored number must not advance the
    // sequence.
    const std::string sequencia = db.sequencia(41203);
    auto r = imprime(db, {41211}, c.preview);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(at(r.reports.at(0).model, 1, 3, 124), "5121");
    EXPECT_EQ(marca(db, 41211), c.esperado);
    EXPECT_EQ(db.sequencia(41203), sequencia);
    EXPECT_EQ(marca(db, 41210), "F/1/5120");  // not selected
  }
}

TEST(OrvaneFormulario, EdgeCases) {
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    int folhas;
    std::vector<std::tuple<int, int, int, std::string>> textos;  // sheet, line, column, text
  } casos[] = {
      {"nothing selected", {}, 0, {}},
      {"14 items on one sheet", {41211}, 1, {{1, 34, 1, "   41213"}, {1, 36, 28, "<nada>"}}},
      {"15 items: the carry two lines under the 14th, the 15th under the brought-forward line",
       {41210},
       2,
       {{1, 34, 1, "   41213"}, {1, 35, 1, "<nada>"}, {1, 36, 28, "A TRANSPORTAR....    13.924,75"},
        {2, 20, 10, "DE TRANSPORTE .....  13.924,75"},
        {2, 21, 1, "   41214"}, {2, 7, 2, "VENDA DE PRODUCAO DO ESTABELEC"}, {1, 7, 2, "VENDA DE PRODUCAO DO ESTA"}}},
      {"rates: 12 and a null one", {41210}, 2, {{1, 21, 132, "  12%"}, {1, 25, 132, "    %"}}},
      {"instalments in the order of their due dates, two to a line",
       {41210},
       2,
       {{1, 17, 2, "5120-1"}, {1, 17, 70, "5120-2"}, {1, 18, 2, "5120-3"}, {1, 17, 24, "15/01/2027"}}},
      {"an invoice of another origin prints", {41212}, 1, {{1, 3, 124, "5122"}, {1, 21, 1, "   41200"}}},
      {"two invoices in the database's order, each on its own sheet", {41212, 41211}, 2,
       {{1, 3, 124, "5121"}, {2, 3, 124, "5122"}, {1, 36, 28, "<nada>"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Relogio relogio;
    StandaloneDatabase db;
    auto r = imprime(db, c.notas);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // One report is expected even with nothing selected, and two invoices share it.
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(c.notas.empty() ? 0 : m.sheets, c.folhas);
    for (const auto& [folha, linha, coluna, texto] : c.textos) EXPECT_EQ(at(m, folha, linha, coluna), texto);
    // With no invoice not even the header prints, so its time is absent.
    EXPECT_EQ(at(m, 1, 14, 126), c.notas.empty() ? "<nada>" : "09:41:07");
  }
}

}  // namespace
}  // namespace vorna
