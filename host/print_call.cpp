#include "host/print_call.h"

#include <cstdlib>
#include <stdexcept>

#include "host/ui_session.h"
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
