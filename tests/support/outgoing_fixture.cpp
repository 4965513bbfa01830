#include "tests/support/outgoing_fixture.h"

namespace vorna::testing {

// Runs the routine on the host's window for the current invoice and ends the call as the host does.
RunResultNota OutgoingDatabase::run(const std::function<void(TF_Nota_Faturada**)>& routine,
                                    const Options& o) {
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

// The invoice's status and number as "SITUACAO/NOTA_SAIDA", the company's sequence, and the lowest and highest
// number of the order's receivables.
std::string OutgoingDatabase::situacao(int nota) {
  return value("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
               std::to_string(nota));
}
std::string OutgoingDatabase::sequencia(int empresa) {
  return value("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
               std::to_string(empresa));
}
std::string OutgoingDatabase::titulos(int pedido) {
  return value("SELECT MIN(T.NUMERO_TITULO) || ' ' || MAX(T.NUMERO_TITULO) FROM VORNA_FIN.TITULO_RECEBER T, "
               "VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = "
               "T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_PEDIDO = " + std::to_string(pedido));
}
// The pre-numbered forms' write-back: "SITUACAO/SERIE/NOTA_SAIDA/" and the order's print stamp.
std::string OutgoingDatabase::impressao(int nota) {
  return value("SELECT N.SITUACAO || '/' || N.SERIE || '/' || N.NOTA_SAIDA || '/' || "
               "TO_CHAR(P.DATA_IMPRESSAO_NOTA, 'DD/MM/YYYY HH24:MI') FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.PEDIDO P "
               "WHERE P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
}
void OutgoingDatabase::sql(const std::string& statement) {
  connection->execute(statement);
  connection->commit();
}
// The text placed at (line, column) of a page model, "(nothing)" when nothing is.
std::string placedAt(const PageModel& model, int line, int column) {
  for (const auto& p : model.placements)
    if (p.line == line && p.column == column) return p.text;
  return "(nothing)";
}

// The text placed at (line, column) on the first report of a run, "(nothing)" when nothing is.
std::string placedAt(const RunResult& r, int line, int column) {
  for (const auto& p : r.reports.at(0).model.placements)
    if (p.line == line && p.column == column) return p.text;
  return "(nothing)";
}

// The placements of a report whose text starts with `prefix`, in the order they were placed.
std::vector<Placement> placedStarting(const PageModel& model, const std::string& prefix) {
  std::vector<Placement> out;
  for (const Placement& p : model.placements)
    if (p.text.rfind(prefix, 0) == 0) out.push_back(p);
  return out;
}

}  // namespace vorna::testing
