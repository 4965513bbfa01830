#include "tests/support/run_harness.h"

#include <stdexcept>

namespace vorna::testing {

void MemorySink::send(std::string_view bytes) {
  if (sent + bytes.size() > failAt) {
    streams.emplace_back(bytes.substr(0, failAt - sent));
    sent = failAt;
    throw EReportError("memory: the printer stopped after " + std::to_string(failAt) + " bytes");
  }
  sent += bytes.size();
  streams.emplace_back(bytes);
}

bool NullPreview::show(const PageModel&, int) { return false; }

TDateTime FixedServerClock::now() const { return EncodeDate(2026, 12, 15) + EncodeTime(8, 30, 0, 0); }

RunEnd endOf(const std::function<void()>& call, std::string& error) {
  try {
    call();
  } catch (const Abort&) {
    return RunEnd::aborted;
  } catch (const std::exception& e) {
    error = e.what();
    return RunEnd::failed;
  }
  return RunEnd::returned;
}

Impressora::Impressora(bool preview, std::vector<SetupChoice> setup) {
  for (SetupChoice c : setup) dialogs.setupAnswers.push_back(c);
  printer = std::make_unique<TRDprint>(PrinterSettings{});
  printer->Dialogs = &dialogs;
  printer->Sink = &sink;
  printer->Preview = &nullPreview;
  printer->OpcoesPreview.Preview = preview;
}

void RunHarness::open(const std::vector<std::string>& fixtureTexts, const std::string& path) {
  ConnectionOptions options;
  options.path = path;
  options.mode = TransactionMode::Oracle;
  options.clock = std::make_shared<FixedServerClock>();
  connection = std::make_unique<Connection>(options);
  routines = host::registerHostRoutines(*connection);
  routines->setCompany(Variant::fromInteger(1));
  std::vector<std::string> texts;
  for (const auto& [name, text] : host::hostSchemaScripts()) texts.push_back(text);
  texts.insert(texts.end(), fixtureTexts.begin(), fixtureTexts.end());
  runScriptsOnce(*connection, texts);
  LibraryStartUp();
  DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
  connection->commit();
}

RunHarness::~RunHarness() { LibExit(); }

void RunHarness::keys(const std::vector<double>& list, int key) {
  connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = " + std::to_string(key));
  for (double k : list)
    connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (" + std::to_string(key) + ", " +
                        FloatToText(k) + ")");
  connection->commit();
}

void RunHarness::company(long long n) { routines->setCompany(Variant::fromInteger(n)); }

std::string RunHarness::value(const std::string& sql) {
  TDatabase db(nullptr);
  db.setDatabaseName("fixture_value");
  db.Attach(connection.get());
  TQuery q;
  q.setDatabaseName("fixture_value");
  q.SQL().Add(sql);
  q.Open();
  std::string out = q.IsEmpty() ? std::string() : q.Fields()[0].AsString();
  q.Close();
  db.Detach();
  return out;
}

void RunHarness::failWriteBack(double key, TQuery& block) {
  connection->registerProcedure("VORNA.FALHA_ESCRITA_TESTE", [key](Connection&, const std::vector<Variant>& args) {
    if (!args.empty() && args[0].toDouble() == key)
      throw EDBEngineError(20001, "ORA-20001: a escrita do documento " + FloatToText(key) + " falhou");
    return Variant();
  });
  std::string sql = block.SQL().Text();
  const std::size_t begin = sql.find("BEGIN");
  if (begin == std::string::npos) throw std::runtime_error("the write-back block has no BEGIN");
  sql.insert(begin + 5, "\n  VORNA.FALHA_ESCRITA_TESTE(:sequencial_nota_saida);");
  block.SQL().SetText(sql);
}

RunResult RunHarness::run(const std::function<void()>& call, TRDprint& component, RecordingDialogs& dialogs) {
  RunResult r;
  r.end = endOf(call, r.error);
  if (r.end == RunEnd::failed)
    connection->rollback();
  else
    connection->commit();
  r.reports = component.history();
  r.messages = dialogs.messages();
  return r;
}

}  // namespace vorna::testing
