// The embedded database of the outgoing-invoice tests: the run harness over the group's companies and the demo
// invoices, and runs of a layout through the host's own invoicing window.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/windows/nota_faturada_window.h"
#include "tests/support/run_harness.h"

namespace vorna::testing {

struct RunResultNota : RunResult {
  double numeroProximaNota = 0;
};

class OutgoingDatabase : public RunHarness {
 public:
  OutgoingDatabase() : RunHarness({"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                                       "host/demo/pre_numbered_invoices.sql"}) {}

  struct Options {
    double current = 0;
    double mode = 0;
    double next = 0;
    bool preview = false;
    std::vector<SetupChoice> setup{};
    std::size_t failAt = std::numeric_limits<std::size_t>::max();  // the printer stops after this many bytes
    double failWriteBack = 0;                                       // the write-back of this invoice fails
    std::vector<bool> printDialog{};                                // the answers of the window's print dialog
  };

  // Runs the routine on the host's window for the current invoice and ends the call as the host does.
  RunResultNota run(const std::function<void(TF_Nota_Faturada**)>& routine, const Options& o) {
    Impressora impressora(o.preview, o.setup);
    impressora.sink.failAt = o.failAt;
    for (bool answer : o.printDialog) impressora.dialogs.printDialogAnswers.push_back(answer);
    TRDprint& component = *impressora.printer;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = o.current;
    setup.modoNumeracao = o.mode;
    setup.numeroProximaNota = o.next;
    setup.printer = std::move(impressora.printer);
    setup.dialogs = &impressora.dialogs;
    host::NotaFaturadaWindow window(*connection, std::move(setup));
    if (o.failWriteBack != 0) failWriteBack(o.failWriteBack, *window.form().Q_Atualiza_NotaC);
    RunResultNota r;
    static_cast<RunResult&>(r) = RunHarness::run([&] { routine(window.ref()); }, component, impressora.dialogs);
    r.numeroProximaNota = window.form().NumeroProximaNota;
    streams = impressora.sink.streams;
    return r;
  }

  std::vector<std::string> streams;  // what the printer of the last run received
};

}  // namespace vorna::testing
