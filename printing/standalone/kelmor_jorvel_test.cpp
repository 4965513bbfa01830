// The self-numbering carry-forward forms (Kelmor, Jorvel, JorvelNorte) printed end to end over the demo database.
#include <gtest/gtest.h>

#include <string>

#include "printing/common/host_windows.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

void expectGolden(const PageModel& model, const std::string& name) {
  testing::expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/" + name);
}

const testing::Routine kKelmor = ImpressaoNotaAvulsaKelmor;
const testing::Routine kJorvel = ImpressaoNotaAvulsaJorvel;
const testing::Routine kJorvelNorte = ImpressaoNotaAvulsaJorvelNorte;

testing::RunResultAvulsa imprime(StandaloneDatabase& db, const testing::Routine& rotina, std::vector<double> notas) {
  db.keys(notas);
  return db.run(rotina, {.printDialog = {true}});
}

TEST(KelmorJorvelFormulario, EachFormPrintsItsInvoiceAtItsPlaces) {
  struct Caso {
    testing::Routine rotina;
    double nota;
    bool numeraPelaSequencia;
    const char* golden;
  } casos[] = {
      {kKelmor, 26001, false, "kelmor_26001.txt"},
      {kJorvel, 26004, true, "jorvel_26004_sequencia.txt"},
      {kJorvel, 26006, false, "jorvel_26006.txt"},
      {kJorvelNorte, 26007, false, "jorvelnorte_26007.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    if (c.numeraPelaSequencia) db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    auto r = imprime(db, c.rotina, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    expectGolden(r.reports[0].model, c.golden);
  }
}

}  // namespace
}  // namespace vorna
