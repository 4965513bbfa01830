// The command line of vorna-host.
//
//   vorna-host init DB [--force]
//   vorna-host print EXPORT --keys K1,K2,... [--database DB] [--library PATH] [--settings FILE]
//              [--preview DIR | --output FILE | --printer DEVICE] [--setup confirm|cancel|preview]
//              [--print-dialog yes|no] [--answer TEXT] [--mode N] [--next N] [--company N]
//              [--rural-property N] [--ui console|qt]
//   vorna-host selfcheck [--library PATH]
//   vorna-host --help [--library PATH]
//
// --ui chooses how the library's own windows show: console (the default: the error window's text on standard error,
// a lookup answering cancel, other windows refused) or qt (the program runs a Qt application, so the windows open
// on the display).
//
// parseOptions throws UsageError with a message that names the faulty argument; keys are parsed strictly as
// positive whole numbers (anything else is refused before any database work).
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
  std::string ui = "console";  // console | qt
  std::optional<long long> company;  // the session's company (SET_EMPRESA) before the export runs
  double ruralProperty = 0;  // the rural property the standalone-invoice window shows (0: none)
};

Options parseOptions(const std::vector<std::string>& args);
std::vector<long long> parseKeys(const std::string& text);  // throws BadKeysError
std::string usageText();

}  // namespace vorna::host
