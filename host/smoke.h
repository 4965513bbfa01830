// vorna-host smoke: one run that calls every export of the library on the demo database, each with a demo document
// of its own, and tells whether each ended as the demo's documents make it end.
//
// The table of expected endings (the smoke lines of shell/exports.table, built into the program; --table FILE reads
// another) has a row per export, in the order the run calls them:
//
//   export | keys | ending | options
//
// - keys: the documents, as print's --keys takes them; "-" for a window export (it takes none).
// - ending: printed (the printer file received the stream), previewed (the run is given the preview folder and the
//   sheets land there), empty (the export returned and nothing was printed, as after a refused print confirmation),
//   stopped (the silent stop), refused: MESSAGE (the message shown, exactly), failed: TEXT (an error holding TEXT),
//   shown (a window export: its window showed and closed), incomplete (printed, but the report refused some
//   placements). A printer file that received a stream counts as printed before a preview.
// - options: further options of `vorna-host print` (or `window`), split on blanks, 'single' or "double" quotes
//   keeping a text together: --company, --print-dialog, --setup, --first-slip, --rural-property, --current, the
//   certificate options, --modal ... . Where the run goes (--output, --preview, --printer), the database, the library,
//   the settings, --ui, --smoke and --keys are the command's own, and a row naming one is refused.
// Blank lines and lines beginning with '#' are skipped. parseSmokeTable throws SmokeTableError naming the line.
//
// tableProblems(rows, exports): every export of the generated list but DBSync and LibExit needs exactly one row, and
// every row must name an export of the list; the messages say which.
//
// A row's run goes under the output folder: its printer stream to <out>/<export>.escp, its preview (given or the
// layout's own) to <out>/<export>/; both are emptied of an earlier run's files first. The run happens in the output
// folder, so that the printer text files the layouts write at fixed places land there too. The print exports run with
// the console's dialogs (their previews are files); the window exports run after them, under a Qt application.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/options.h"

namespace vorna::host {

class SmokeTableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class SmokeEnding { printed, previewed, empty, stopped, refused, failed, shown, incomplete };

struct SmokeRow {
  int line = 0;               // in the table, for messages
  std::string exportName;
  std::string keys;           // "-" for none
  SmokeEnding ending = SmokeEnding::printed;
  std::string message;        // refused: the message; failed: a text of the error
  std::vector<std::string> options;
};

// What became of one call.
struct SmokeResult {
  SmokeEnding ending = SmokeEnding::failed;
  std::string message;  // refused: the message shown; failed: the error
};

std::vector<SmokeRow> parseSmokeTable(const std::string& text, const std::string& source);
// The table built into the program (the smoke lines of shell/exports.table).
const std::string& builtInSmokeTable();

std::vector<std::string> tableProblems(const std::vector<SmokeRow>& rows, const std::vector<ExportInfo>& exports);

// The row's options as `vorna-host print` (or `window`) reads them, after the row's keys; throws UsageError naming the
// row when an option is one of the command's own or is not an option of print.
Options rowOptions(const SmokeRow& row, const ExportInfo& info);

bool endedAsExpected(const SmokeRow& row, const SmokeResult& result);
// "impresso", "recusado: ...", ...: the line's words for a result, and for a row's expectation.
std::string describe(const SmokeResult& result);
std::string describeExpected(const SmokeRow& row);

// How a call that returned ended, from what it left in its folder: printed, previewed, or empty.
SmokeEnding endingByOutput(const std::string& printerFile, const std::string& previewFolder);

// A call's result as the host ended it (runExport), `returned` standing for an export that returned.
SmokeResult smokeResult(const Outcome& outcome, SmokeEnding returned);

class UiSession;
// One row of a print export: its options o (rowOptions), the session's company as o gives it (none when it gives
// none), the call as `vorna-host print` makes it (host/print_call.h: the keys checked, then callPrintExport) with
// the host's dialogs answering as o says, its output under out (see above); the result as the host ended it and as
// its output shows. Keys that name no document, or that the database cannot check, end it failed before the call,
// and the run goes on with the next row.
SmokeResult runPrintRow(const SmokeRow& row, const Options& o, const ExportInfo& info, void* symbol,
                        Connection& connection, UiSession& ui, const std::string& out);

}  // namespace vorna::host
