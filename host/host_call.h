// What one call of a print export is made of, as the window builders (host/window_builders.h) make it and the print
// path (host/print_call.h) prepares and runs it: the setup the command line gives, the call with the objects its
// arguments point to, and the host's printer component set up from the setup.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/options.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

struct PrintSetup {
  std::string preview;   // directory for the preview files (preview on)
  std::string output;    // file that receives the printer stream
  std::string printer;   // the printer named: a spooler queue, or a port or device
  int mode = 0;          // the invoicing window's numbering mode
  std::optional<long long> next;  // and its next number
  std::vector<long long> keys;     // the documents to print; the invoicing window stands on the first
  double ruralProperty = 0;        // the rural property the standalone-invoice window shows (0: none)
  CertificateInput certificate;    // the certificate window's edits, fields and report size
  std::optional<long long> current;  // the return the returns window stands on (default: the first key)
  int documentKey = 0;             // the key of VORNA.CLAUSULA_IN they go under (documentKeyOf)
  std::optional<long long> firstSlip;  // the number of the first bank slip
  std::shared_ptr<RunFiles> runFiles;  // the run's files, opened before numbering (host/paths.h); null: none handed
};

// The host printer component, with what the command line chose.
std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs);

// What the database holds of the keys' documents before and after the run (host/after_run.h).
struct DocumentAccount;

struct HostCall {
  std::function<void()> run;                     // calls the export with its arguments
  std::function<std::vector<std::string>()> describe;  // what became of the reports, after the run
  std::shared_ptr<void> keepAlive;               // the objects the arguments point to
  std::function<bool()> incomplete;              // after a return: something was left off the printed sheets
  std::function<std::vector<const TRDprint*>()> printers;  // the printer components of the call's documents
  std::shared_ptr<DocumentAccount> documents;    // the keys' documents as stored (run reads them first)
};

}  // namespace vorna::host
