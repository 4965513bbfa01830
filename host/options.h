// The command line of vorna-host.
//
//   vorna-host init DB [--force]
//   vorna-host load DB FILE.sql [FILE.sql ...]
//   vorna-host print EXPORT --keys K1,K2,... [--database DB] [--library PATH] [--settings FILE]
//              [--preview DIR | --output FILE | --printer NAME] [--setup confirm|cancel|preview|print]
//              [--print-dialog yes|no] [--answer TEXT] [--mode N --next N] [--company N]
//              [--rural-property N] [--current N] [--first-slip N] [--ui console|qt] [--smoke]
//              [certificate options]
//   vorna-host [--ui console|qt] window EXPORT [--modal] [--smoke] [--database DB] [--library PATH]
//              [--settings FILE] [--company N]
//   vorna-host smoke [--out DIR] [--database DB] [--library PATH] [--settings FILE] [--table FILE] [--only E1,E2,...]
//   vorna-host selfcheck [--library PATH]
//   vorna-host --help [--library PATH]
//
// --ui chooses how the library's own windows show: console (the default: the error window's text on standard error,
// a lookup answering cancel, other windows refused) or qt (the program runs a Qt application, so the windows open
// on the display).
//
// window: calls a window export (a window request) with Modal as --modal gives it, and runs until the last of the
// library's windows closes; --smoke closes each window once it has shown (for CI). --ui, --database, --library and
// --settings may also stand before the command.
//
// print --smoke: each window the run opens (the preview, the dialogs) shows, is answered as the options say and
// closes, so that a run under --ui qt needs no person.
//
// smoke (host/smoke.h): calls every export of the library once on the demo database, as the table of expected endings
// says, and tells which did not end as expected. --out DIR: where every call's printer file and preview go (made when
// missing; default a new temporary folder); --database DB: the demo database to run on (default a new one made in the
// output folder); --table FILE: another table of expected endings; --only: the table's rows of those exports only.
//
// --first-slip N: the number of the first bank slip of a slip export (the others follow it one by one); a slip
// export needs it.
//
// parseOptions throws UsageError with a message that names the faulty argument; keys, --next and --first-slip are
// parsed strictly as whole numbers from 1 to 2^53 (exact in the double they are bound as), --mode from 0 to
// 2^31 - 1, and a mode above 0 needs --next; anything else is refused before any database work.
//
// Certificate options (what the user types in the certificate window, and what the host sets on it):
//   --series TEXT --temperature TEXT --temperature-unit TEXT --copies TEXT --memo TEXT | --memo-file FILE
//   --transport TEXT --plate TEXT --seal TEXT --seal-time HH:MM[:SS] --sif TEXT --origin TEXT
//   --column-shift N --alternative-model N (whole numbers, may be negative) --lines N --columns N (the report's size)
//   --rows-per-invoice (the window's query gives each row its own invoice's number in NOTAS, not the selection's
//   range, and orders the rows by invoice, then by description)
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/port/dialogs.h"

namespace vorna::host {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class BadKeysError : public UsageError {
 public:
  using UsageError::UsageError;
};
// A file the command line names that the host refuses to read (exit 2, the file named).
class InputFileError : public UsageError {
 public:
  using UsageError::UsageError;
};

enum class Command { help, selfcheck, init, load, print, window, smoke };

// The certificate window's edits and fields as the command line gives them; an edit not given keeps its design text
// (EdtSif is cleared unless --sif is given).
struct CertificateInput {
  std::optional<std::string> series, temperature, temperatureUnit, copies, memo, transport, plate, seal, sif, origin;
  double sealTime = 0;  // fraction of a day
  int columnShift = 0;
  int alternativeModel = 0;
  std::optional<int> lines, columns;
  bool rowsPerInvoice = false;  // each row's own invoice number in NOTAS, the rows by invoice (--rows-per-invoice)
};

struct Options {
  Command command = Command::help;
  std::string library;   // empty: libvorna.so beside the build tree's host directory, else the loader's search
  std::string database;  // init: the file to create; print: the file to open
  std::string settings;  // a settings file for the library's deployment settings
  bool force = false;
  std::string exportName;
  std::vector<long long> keys;
  std::string preview, output, printer;  // printer: a spooler queue, or a port or device (see usageText)
  std::string setup = "confirm";
  bool printDialog = true;
  std::optional<std::string> answer;
  bool setupGiven = false, printDialogGiven = false;  // on the command line (else VORNA_SETUP, VORNA_PRINT_DIALOG)
  int mode = 0;
  std::optional<long long> next;
  std::string ui = "console";  // console | qt
  std::optional<long long> company;  // the session's company (SET_EMPRESA) before the export runs
  double ruralProperty = 0;  // the rural property the standalone-invoice window shows (0: none)
  CertificateInput certificate;
  std::optional<long long> current;  // the return the returns window stands on (default: the first key)
  std::optional<long long> firstSlip;  // the first bank slip's number
  bool modal = false;  // window: the export's Modal argument
  bool smoke = false;  // window, print: answer and close each window once shown
  std::string out;                // smoke: the output folder
  std::string table;              // smoke: a table of expected endings instead of the built-in one
  std::vector<std::string> only;  // smoke: the exports to call (empty: all)
  std::vector<std::string> files;  // load: the document files
};

Options parseOptions(const std::vector<std::string>& args);
std::vector<long long> parseKeys(const std::string& text);  // throws BadKeysError
std::string usageText();

// The console's answers the command line left out, from the settings VORNA_SETUP, VORNA_PRINT_DIALOG and VORNA_ANSWER
// (environment, else the settings file); the command line's own win. Throws UsageError naming the setting and its
// value when it is none of the answers.
void answersFromSettings(Options& o);

// Whether every setting whose value has a form is valid (the clock, code pages, numbers, yes/no and 0/1 answers, the
// language): "" when they are, else "NAME: \"value\" ..." saying what it must be, in Portuguese, for the first that is
// not; also why the settings file cannot be read.
std::string invalidSetting();

// The host's dialogs' answers as the command line gives them (--setup, --print-dialog, --answer).
ConsoleDialogs::Settings hostAnswers(const Options& o);

}  // namespace vorna::host
