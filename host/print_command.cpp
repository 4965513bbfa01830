// vorna-host print: one print export called on the documents the command line names, every path it writes checked
// before anything is numbered, and what became of its reports and documents told after it.
#include <string>

#include "host/commands.h"
#include "host/export_facts.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/print_call.h"
#include "host/run.h"
#include "platform/report/preview_files.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

namespace {
// The call of the export, told as it ended; the code the command ends with, before LibExit.
int callAndTell(const Options& o, const ExportInfo& info, HostRun& run, const HeldPrinters& held, bool& previewed) {
  Connection& connection = *run.demo.connection;
  int code = kExitPrinted;
  try {
    // The library writes only through the files opened for the run.
    PrintSetup setup = printSetupOf(o, info);
    setup.runFiles = held.files();
    const PrintCallResult call = callPrintExport(info, run.symbol, connection, setup, *run.ui, o.smoke);
    code = report(call.outcome, o.exportName);
    // The printer the report was set up for could not take it, found before the run numbered anything.
    if (call.outcome.printerNotReady) code = kExitUsage;
    // The layouts return when the print confirmation is declined, with nothing printed or written: a stop, not a print.
    if (code == kExitPrinted && call.printDialogDeclined) {
      say("impressão não confirmada (" + printDialogAnswerSource(o, run.ui->windowed()) + "): nada foi impresso");
      code = kExitStopped;
    }
    for (const std::string& line : call.reports) say(line);
    previewed = call.previewed;
    for (const std::string& line : call.account) say(line);
    if (code == kExitPrinted && call.incomplete) code = kExitIncomplete;
  } catch (const std::exception& e) {
    const EndOfWork end = endOpenWork(connection, false);
    code = complain(kExitFailed, o.exportName + ": " + errorText(e) + "\nvorna-host: " + rolledBack(end.rollbackFailed));
  }
  return code;
}
}  // namespace

int print(Options o) {
  const ExportInfo* info = findExport(o.exportName);
  // Slip numbers are the bank's: the user says where they start, they are never guessed.
  if (info && info->shape == exports::Shape::slip && !o.firstSlip)
    return complain(kExitUsage, o.exportName + " precisa de --first-slip N (o número do primeiro boleto)");
  std::string database = o.database.empty() ? defaultDatabasePath() : o.database;
  if (std::string why = unopenableDatabase(database); !why.empty()) return complain(kExitNoDatabase, why);
  if (int code = readSettings(o)) return code;
  const bool textFile = printsATextFile(o.exportName);
  if (!o.preview.empty() && textFile)
    return complain(kExitUsage, o.exportName + " imprime um arquivo de texto para a impressora, que não se visualiza: "
                                "use --output FILE ou --printer NAME, sem --preview");
  // Every file the run writes, opened now and held until the run ends (a FIFO the stream goes to as well).
  HeldPrinters held;
  if (std::string why = unusableRunPlaces(o.output, o.preview, o.printer, database, held, textFile); !why.empty())
    return complain(kExitUsage, why);
  HostRun run;
  if (int code = openDatabase(o, database, run)) return code;
  if (info) {
    const KeyCheck keys = checkDocumentKeys(*info, *run.demo.connection, o.keys);
    if (!keys.refusal.empty()) return complain(keys.unreadable ? kExitFailed : kExitBadKeys, keys.refusal);
  }
  // The folder shows this run only: an earlier run's pages (by the preview's own names, nothing else) go first.
  if (!o.preview.empty()) {
    try {
      removePreviewFiles(held.files()->folder(o.preview), o.preview);
    } catch (const std::exception& e) {
      return complain(kExitUsage, "--preview " + o.preview + ": " + e.what());
    }
  }
  if (int code = handOver(o, info, database, run)) return code;

  bool previewed = false;  // a layout may switch its report to preview itself (the Kelmor certificate)
  const int code = finish(run, callAndTell(o, *info, run, held, previewed));
  // The previews' font caches live in the system's cairo and fontconfig for the rest of the process; a preview
  // window draws its sheets the same way. Qt uses fontconfig too, so its application goes first.
  const bool windowed = run.ui->windowed();
  run.ui.reset();
  if (!o.preview.empty() || windowed || previewed) releasePictureCaches();
  return code;
}

}  // namespace vorna::host
