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
    if (o.janela) o.janela(window.form());
    RunResultNota r;
    static_cast<RunResult&>(r) = RunHarness::run([&] { routine(window.ref()); }, component, impressora.dialogs);
    r.numeroProximaNota = window.form().NumeroProximaNota;
    streams = impressora.sink.streams;
    return r;
  }

  std::vector<std::string> streams;  // what the printer of the last run received

  // The invoice's status and number as "SITUACAO/NOTA_SAIDA", the company's sequence, and the lowest and highest
  // number of the order's receivables.
  std::string situacao(int nota) {
    return value("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                 std::to_string(nota));
  }
  std::string sequencia(int empresa) {
    return value("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                 std::to_string(empresa));
  }
  std::string titulos(int pedido) {
    return value("SELECT MIN(T.NUMERO_TITULO) || ' ' || MAX(T.NUMERO_TITULO) FROM VORNA_FIN.TITULO_RECEBER T, "
                 "VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
                 "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
  }
  // The pre-numbered forms' write-back: "SITUACAO/SERIE/NOTA_SAIDA/" and the order's print stamp.
  std::string impressao(int nota) {
    return value("SELECT N.SITUACAO || '/' || N.SERIE || '/' || N.NOTA_SAIDA || '/' || "
                 "TO_CHAR(P.DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY HH24:MI') FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO P "
                 "WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
  }
  void sql(const std::string& statement) {
    connection->execute(statement);
    connection->commit();
  }
};

// The text placed at (line, column) of a page model, "(nothing)" when nothing is.
inline std::string placedAt(const PageModel& model, int line, int column) {
  for (const auto& p : model.placements)
    if (p.line == line && p.column == column) return p.text;
  return "(nothing)";
}

// The text placed at (line, column) on the first report of a run, "(nothing)" when nothing is.
inline std::string placedAt(const RunResult& r, int line, int column) {
  for (const auto& p : r.reports.at(0).model.placements)
    if (p.line == line && p.column == column) return p.text;
  return "(nothing)";
}

// The placements of a report whose text starts with `prefix`, in the order they were placed.
inline std::vector<Placement> placedStarting(const PageModel& model, const std::string& prefix) {
  std::vector<Placement> out;
  for (const Placement& p : model.placements)
    if (p.text.rfind(prefix, 0) == 0) out.push_back(p);
  return out;
}

// The recorded page against its golden placement list in printing/outgoing/testdata.
inline void expectOutgoingGolden(const PageModel& model, const std::string& name) {
  expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

}  // namespace vorna::testing
