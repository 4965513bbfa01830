/*
 * Runs invoice layout routines over the demo database and gathers what they leave on the printer,
 * in the dialogs and with their owner. A run builds the printer and the window first, then passes
 * the routine to the harness and copies the outcome before those locals are destroyed. The invoice
 * lookups all go through one query helper, which flattens a result's first column into a string
 * that tests can compare.
 */
#include "tests/support/standalone_fixture.h"

namespace vorna::testing {

std::string textoNaFolha(const PageModel& m, int sheet, int line, int column) {
  // Needs an exact position match; the first placement found wins if several share it.
  for (const Placement& p : m.placements)
    if (p.sheet == sheet && p.line == line && p.column == column) return p.text;
  return "<nada>";
}

void StandaloneDatabase::exec(const std::string& sql) {
  connection->execute(sql);
  // Committed at once, so a later rollback on this connection cannot undo a test's setup.
  connection->commit();
}

std::string StandaloneDatabase::values(const std::string& sql) {
  TDatabase db(nullptr);
  db.setDatabaseName("fixture_values");
  db.Attach(connection.get());
  TQuery q;
  q.setDatabaseName("fixture_values");
  q.SQL().Add(sql);
  q.Open();
  std::string out;
  // The space is added only once there is text, so rows "", "B" give "B", not " B".
  for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? "" : " ") + q.Fields()[0].AsString();
  q.Close();
  db.Detach();
  return out;
}

std::string StandaloneDatabase::nota(int seq) {
  return values("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                std::to_string(seq));
}
std::string StandaloneDatabase::sequencia(int empresa) {
  return values("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                std::to_string(empresa));
}
std::string StandaloneDatabase::titulos(int seq) {
  return values("SELECT T.NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
                std::to_string(seq) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
}

RunResultAvulsa StandaloneDatabase::run(const Routine& routine, const RunOptions& o) {
  Impressora impressora(o.preview, o.setup);
  if (o.desenhoDaNota) host::DesenhoImpressoraNota(*impressora.printer);
  for (bool b : o.printDialog) impressora.dialogs.printDialogAnswers.push_back(b);
  TRDprint& printer = *impressora.printer;
  TComponent owner;
  TF_Nota_Avulsa& window = host::buildNotaAvulsa(owner, *connection, {o.ruralProperty, &impressora.dialogs});
  // Stays published until this function returns, covering the whole routine.
  std::optional<host::PublishedWindow> published;
  if (o.publishWindow) published.emplace(kJanelaNotaAvulsa, &window);
  // Comes after the design settings, so a test's own changes override them.
  if (o.prepara) o.prepara(printer);
  RunResultAvulsa r;
  static_cast<RunResult&>(r) = RunHarness::run([&] { routine(&owner, &printer); }, printer, impressora.dialogs);
  r.calls = impressora.dialogs.calls;
  r.reportLeftOpen = printer.isOpen();
  r.columns = printer.TamanhoQteColunas;
  // Keeps the SQL up to the first carriage return, or all of it when there is none; queries
  // without SQL are skipped.
  for (int i = 0; i < owner.ComponentCount(); ++i)
    if (auto* q = dynamic_cast<TQuery*>(owner.Components(i)); q && !q->SQL().Text().empty())
      r.ownerSql.push_back(q->SQL().Text().substr(0, q->SQL().Text().find('\r')));
  return r;
}

}  // namespace vorna::testing
