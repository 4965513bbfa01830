#include "host/print_call.h"

#include <cstdlib>
#include <map>
#include <stdexcept>

#include "host/after_run.h"
#include "host/export_facts.h"
#include "host/ui_session.h"
#include "host/window_builders.h"
#include "platform/settings/settings.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

PrintSetup printSetupOf(const Options& o, const ExportInfo& info) {
  return PrintSetup{o.preview, o.output,        o.printer,     o.mode,    o.next,
                    o.keys,    o.ruralProperty, o.certificate, o.current, documentKeyOf(info), o.firstSlip, nullptr};
}

std::string printDialogAnswerSource(const Options& o, bool windowed) {
  if (windowed && !o.smoke) return "na janela \"Imprimir\"";
  if (o.printDialogGiven) return "--print-dialog no";
  if (const char* v = std::getenv("VORNA_PRINT_DIALOG"); v && *v) return "VORNA_PRINT_DIALOG=no no ambiente";
  const char* file = std::getenv(kSettingsFileVariable);
  return std::string("VORNA_PRINT_DIALOG=no no arquivo de configuração") + (file && *file ? std::string(" ") + file : "");
}

std::vector<long long> missingDocuments(const ExportInfo& info, Connection& connection,
                                        const std::vector<long long>& keys) {
  // The table whose rows each window's keys name.
  static const std::map<std::string, std::pair<const char*, const char*>> documents = {
      {"TF_Nota_Faturada", {"VORNA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"}},
      {"TF_Nota_Avulsa", {"VORNA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"}},
  };
  // Slips and the Lusvar duplicata name receivables; the other window exports name their window's documents.
  std::pair<const char*, const char*> table{"VORNA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"};
  if (documentKeyOf(info) != 2) {
    auto it = documents.find(info.window);
    const bool daJanela = info.shape == exports::Shape::window || info.shape == exports::Shape::owner_printer;
    if (!daJanela || it == documents.end()) return {};
    table = it->second;
  }
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_documents");
  db.Attach(&connection);
  TQuery q;
  q.setDatabaseName("vorna_host_documents");
  q.SQL().Add(std::string("SELECT COUNT(*) N FROM ") + table.first + " WHERE " + table.second + " = :CHAVE");
  std::vector<long long> missing;
  for (long long key : keys) {
    q.Close();
    q.ParamByName("CHAVE").setAsFloat(static_cast<double>(key));
    q.Open();
    if (q.FieldByName("N").AsInteger() == 0) missing.push_back(key);
  }
  q.Close();
  db.Detach();
  return missing;
}

KeyCheck checkDocumentKeys(const ExportInfo& info, Connection& connection, const std::vector<long long>& keys) {
  std::vector<long long> missing;
  try {
    missing = missingDocuments(info, connection, keys);
  } catch (const std::exception& e) {
    // Nothing of the failed check stays open for the statements that follow it.
    endOpenWork(connection, false);
    return {"não foi possível conferir as chaves: " + errorText(e), true};
  }
  if (missing.empty()) return {};
  std::string list;
  for (long long key : missing) list += (list.empty() ? "" : ", ") + std::to_string(key);
  return {std::string(missing.size() == 1 ? "nenhum documento com a chave " : "nenhum documento com as chaves ") +
              list + " (" + info.window + ")",
          false};
}

namespace {
// The call of an export that receives a window of the host, or whose owner is one: its type's builder.
HostCall windowCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  const WindowBuilder* builder = windowBuilderOf(info.window);
  if (!builder)
    throw std::runtime_error("vorna-host ainda não monta a janela " + info.window + " que " + info.name + " recebe");
  return (*builder)(symbol, connection, setup);
}

HostCall callOf(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  using exports::Shape;
  HostCall call;
  call.describe = [] { return std::vector<std::string>{}; };
  switch (info.shape) {
    case Shape::connection: {
      auto* fn = reinterpret_cast<exports::Connection*>(symbol);
      Connection* c = &connection;
      call.run = [fn, c] { fn(0, reinterpret_cast<std::uintptr_t>(c), 0); };
      return call;
    }
    case Shape::none: {
      auto* fn = reinterpret_cast<exports::None*>(symbol);
      call.run = [fn] { fn(); };
      return call;
    }
    case Shape::window_request: {
      auto* fn = reinterpret_cast<exports::WindowRequest*>(symbol);
      call.run = [fn] { fn(0, true); };
      return call;
    }
    case Shape::owner_printer:
      if (info.window.empty() || info.window == "void") return buildPlainOwner(symbol, connection, setup);
      return windowCall(info, symbol, connection, setup);
    case Shape::window: return windowCall(info, symbol, connection, setup);
    case Shape::slip: return buildBoletos(info, symbol, connection, setup);
  }
  throw std::runtime_error("formato de argumentos desconhecido: " + info.name);
}
}  // namespace

HostCall prepareCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  HostCall call = callOf(info, symbol, connection, setup);
  const WrittenKind* kind = writtenKindOf(info);
  if (!kind) return call;
  // What the keys' documents hold before the export, so that the summary tells what this run stored. Read once the
  // key list is committed, and ended before the export starts: a read that fails leaves nothing open for it (on the
  // server a failed statement spoils the rest of its transaction), and the summary falls back to the reports.
  auto account = std::make_shared<DocumentAccount>();
  account->kind = kind;
  account->keys = setup.keys;
  account->textFile = printsATextFile(info.name);
  call.documents = account;
  Connection* c = &connection;
  call.run = [run = std::move(call.run), account, c] {
    try {
      account->before = readStoredDocuments(*account->kind, *c, account->keys);
    } catch (const std::exception& e) {
      account->readError = errorText(e);
    }
    if (const EndOfWork end = endOpenWork(*c, account->readError.empty()); !end.commitFailed.empty())
      account->readError = end.commitFailed;
    account->started = true;
    run();
  };
  return call;
}

namespace {
// Whether a report of the call was shown in preview, by what became of each closed report.
bool anyPreviewed(const HostCall& call) {
  if (!call.printers) return false;
  for (const TRDprint* printer : call.printers()) {
    if (!printer) continue;
    for (const ClosedReport& r : printer->history())
      if (r.outcome == ReportOutcome::Previewed || r.outcome == ReportOutcome::PreviewedAndPrinted) return true;
  }
  return false;
}
}  // namespace

PrintCallResult callPrintExport(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup,
                                UiSession& ui, bool smoke) {
  putDocumentKeys(connection, setup.keys, setup.documentKey);
  HostCall call = prepareCall(info, symbol, connection, setup);
  // The export starts with no transaction of the host's open: the key list is committed first.
  if (const EndOfWork keys = endOpenWork(connection, true); !keys.commitFailed.empty())
    throw std::runtime_error("a lista de documentos não pôde ser confirmada (COMMIT): " + keys.commitFailed);
  ui.watchWindows(nullptr, smoke);
  PrintCallResult result;
  result.outcome = runExport(call.run, connection, hostPort());
  result.printDialogDeclined = hostPort().printDialogDeclined;
  ui.watchWindows(nullptr, false);
  result.reports = call.describe();
  result.previewed = anyPreviewed(call);
  result.account = describeAfterRun(call, connection, setup.keys, result.outcome);
  result.incomplete = result.outcome.ending == Ending::returned && call.incomplete && call.incomplete();
  return result;
}

}  // namespace vorna::host
