// How the host calls a print export, the one path of `vorna-host print` and of each print row of the smoke run.
//
// - printSetupOf(o, info): the call's setup as the command line gives it (the run's own places, output, preview and
//   printer, are o's; the smoke run puts its own there).
// - checkDocumentKeys(info, connection, keys): before the library is handed the connection, whether every key names
//   a document of the export (missingDocuments): an empty refusal when they do, else the message naming the keys that
//   do not ("nenhum documento com a chave ..."), or, when the database could not tell (unreadable set), "não foi
//   possível conferir as chaves: ..." with the work of the check rolled back.
// - prepareCall(info, symbol, connection, setup): the call built for the export's shape (host/window_builders.h:
//   owner_printer by buildPlainOwner; owner_printer(W) and window(W) by the builder registered for W, a window type
//   with no builder refused with a clear error before the export runs; slip by buildBoletos; connection, none and
//   window_request called with their fixed arguments, window_request modal), and the read of its keys' documents
//   before the export (host/after_run.h).
// - callPrintExport(info, symbol, connection, setup, ui, smoke): the documents' keys under their key of
//   VORNA.CLAUSULA_IN, the call prepared (prepareCall), the key list committed so that the export starts with no
//   transaction of the host's open, the library's windows watched while it runs (smoke: each closes once shown), the
//   call ended as the host ends it (runExport); then what became of its reports and documents (read from the
//   database after the run). Throws what building the call or committing the key list throws, and what the account
//   after the run throws; the caller rolls back what is open.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "host/host_call.h"
#include "host/options.h"

namespace vorna::host {

class UiSession;

PrintSetup printSetupOf(const Options& o, const ExportInfo& info);

// Where the "no" to a print confirmation came from, for the summary: the person in the window "Imprimir" (a
// windowed run that is no smoke run), else the answer the dialog was given: --print-dialog no, or the setting
// VORNA_PRINT_DIALOG, from the environment or from the settings file (named).
std::string printDialogAnswerSource(const Options& o, bool windowed);

struct KeyCheck {
  std::string refusal;      // "" when every key names a document
  bool unreadable = false;  // the database could not tell (refusal says why)
};
// The keys that name no document of the export's window (the documents it prints), or no receivable for a slip
// export; none for exports whose keys the host does not know as documents.
std::vector<long long> missingDocuments(const ExportInfo& info, Connection& connection,
                                        const std::vector<long long>& keys);
KeyCheck checkDocumentKeys(const ExportInfo& info, Connection& connection, const std::vector<long long>& keys);

HostCall prepareCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup);

struct PrintCallResult {
  Outcome outcome;                   // as the host ended the call
  bool previewed = false;            // a report of the call was shown in preview (a layout may switch to it itself)
  bool incomplete = false;           // it returned, but a report left something off the printed sheets
  bool printDialogDeclined = false;  // a print confirmation was answered "no" during the call
  std::vector<std::string> reports;  // one line per closed report (HostCall::describe)
  std::vector<std::string> account;  // the documents as the database holds them after the run (describeAfterRun)
};
PrintCallResult callPrintExport(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup,
                                UiSession& ui, bool smoke);

}  // namespace vorna::host
