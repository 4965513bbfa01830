// The embedded database of the outgoing-invoice tests: the run harness over the group's companies and the demo
// invoices, and runs of a layout through the host's own invoicing window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/windows/nota_faturada_window.h"
#include "tests/support/dialogo_espia.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"

namespace vorna::testing {

struct RunResultNota : RunResult {
  double numeroProximaNota = 0;
};

class OutgoingDatabase : public RunHarness {
 public:
  OutgoingDatabase() : RunHarness({"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                                        "host/demo/outgoing_invoices_forms.sql",
                                        "host/demo/pre_numbered_invoices.sql",
                                        "host/demo/outgoing_invoices_continuous.sql",
                                        "host/demo/multi_sheet_invoices_ii.sql"}) {}
  // The scripts over a private database, or over the file at path that a second connection may open too.
  explicit OutgoingDatabase(std::vector<std::string> scripts, const std::string& path = ":memory:")
      : RunHarness(std::move(scripts), path) {}

  struct Options {
    double current = 0;
    double mode = 0;
    double next = 0;
    bool preview = false;
    std::vector<SetupChoice> setup{};
    std::size_t failAt = std::numeric_limits<std::size_t>::max();  // the printer stops after this many bytes
    double failWriteBack = 0;                                       // the write-back of this invoice fails
    std::vector<bool> printDialog{};                                // the answers of the window's print dialog
    std::function<void(TF_Nota_Faturada&)> janela{};                // changes the host's window before the run
  };

  // Runs the routine on the host's window for the current invoice and ends the call as the host does.
  RunResultNota run(const std::function<void(TF_Nota_Faturada**)>& routine, const Options& o);

  std::vector<std::string> streams;  // what the printer of the last run received

  // The invoice's status and number as "SITUACAO/NOTA_SAIDA", the company's sequence, and the lowest and highest
  // number of the order's receivables.
  std::string situacao(int nota);
  std::string sequencia(int empresa);
  std::string titulos(int pedido);
  // The pre-numbered forms' write-back: "SITUACAO/SERIE/NOTA_SAIDA/" and the order's print stamp.
  std::string impressao(int nota);
  void sql(const std::string& statement);
};

// The text placed at (line, column) of a page model, "(nothing)" when nothing is.
std::string placedAt(const PageModel& model, int line, int column);

// The text placed at (line, column) on the first report of a run, "(nothing)" when nothing is.
std::string placedAt(const RunResult& r, int line, int column);

// The placements of a report whose text starts with `prefix`, in the order they were placed.
std::vector<Placement> placedStarting(const PageModel& model, const std::string& prefix);

// The recorded page against its golden placement list in printing/outgoing/testdata.
inline void expectOutgoingGolden(const PageModel& model, const std::string& name) {
  expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

}  // namespace vorna::testing
