// The command line of vorna-host.
//
//   vorna-host init DB [--force]
//   vorna-host print EXPORT --keys K1,K2,... [--database DB] [--library PATH] [--settings FILE]
//              [--preview DIR | --output FILE | --printer DEVICE] [--setup confirm|cancel|preview]
//              [--print-dialog yes|no] [--answer TEXT] [--mode N] [--next N] [--rural-property N]
//              [certificate options]
//   vorna-host selfcheck [--library PATH]
//   vorna-host --help [--library PATH]
//
// parseOptions throws UsageError with a message that names the faulty argument; keys are parsed strictly as
// positive whole numbers (anything else is refused before any database work).
//
// Certificate options (what the user types in the certificate window, and what the host sets on it):
//   --series TEXT --temperature TEXT --temperature-unit TEXT --copies TEXT --memo TEXT | --memo-file FILE
//   --transport TEXT --plate TEXT --seal TEXT --seal-time HH:MM[:SS] --sif TEXT --origin TEXT
//   --column-shift N --alternative-model N (whole numbers, may be negative) --lines N --columns N (the report's size)
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorna::host {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class BadKeysError : public UsageError {
 public:
  using UsageError::UsageError;
};

enum class Command { help, selfcheck, init, print };

// The certificate window's edits and fields as the command line gives them; an edit not given keeps its design text
// (EdtSif is cleared unless --sif is given).
struct CertificateInput {
  std::optional<std::string> series, temperature, temperatureUnit, copies, memo, transport, plate, seal, sif, origin;
  double sealTime = 0;  // fraction of a day
  int columnShift = 0;
  int alternativeModel = 0;
  std::optional<int> lines, columns;
};

struct Options {
  Command command = Command::help;
  std::string library;   // empty: libvorna.so beside the build tree's host directory, else the loader's search
  std::string database;  // init: the file to create; print: the file to open
  std::string settings;  // a settings file for the library's deployment settings
  bool force = false;
  std::string exportName;
  std::vector<long long> keys;
  std::string preview, output, printer;
  std::string setup = "confirm";
  bool printDialog = true;
  std::optional<std::string> answer;
  int mode = 0;
  std::optional<long long> next;
  double ruralProperty = 0;  // the rural property the standalone-invoice window shows (0: none)
  CertificateInput certificate;
};

Options parseOptions(const std::vector<std::string>& args);
std::vector<long long> parseKeys(const std::string& text);  // throws BadKeysError
std::string usageText();

}  // namespace vorna::host
