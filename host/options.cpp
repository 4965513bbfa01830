#include "host/options.h"

#include <charconv>
#include <cstdlib>

namespace vorna::host {

namespace {

long long parseWhole(const std::string& text, const std::string& what, bool allowZero) {
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  bool digitsOnly = !text.empty();
  for (char c : text)
    if (c < '0' || c > '9') digitsOnly = false;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (!digitsOnly || ec != std::errc() || ptr != end || (!allowZero && value == 0))
    throw BadKeysError(what + ": \"" + text + "\" não é um número inteiro positivo");
  return value;
}

}  // namespace

std::vector<long long> parseKeys(const std::string& text) {
  std::vector<long long> keys;
  if (text.empty()) throw BadKeysError("--keys: a lista de chaves está vazia");
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    keys.push_back(parseWhole(item, "--keys", false));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return keys;
}

std::string usageText() {
  return "usage:\n"
         "  vorna-host init DB [--force]\n"
         "  vorna-host print EXPORT --keys K1,K2,... [--database DB] [--library PATH] [--settings FILE]\n"
         "             [--preview DIR | --output FILE | --printer DEVICE] [--setup confirm|cancel|preview]\n"
         "             [--print-dialog yes|no] [--answer TEXT] [--mode N] [--next N] [--company N]\n"
         "             [--rural-property N] [--ui console|qt]\n"
         "  vorna-host selfcheck [--library PATH]\n"
         "  vorna-host --help [--library PATH]\n";
}

Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  if (args.empty()) throw UsageError("nenhum comando");
  std::size_t i = 0;
  const std::string& command = args[i++];
  if (command == "--help" || command == "-h" || command == "help") o.command = Command::help;
  else if (command == "selfcheck") o.command = Command::selfcheck;
  else if (command == "init") o.command = Command::init;
  else if (command == "print") o.command = Command::print;
  else throw UsageError("comando desconhecido: " + command);

  std::vector<std::string> positional;
  bool keysGiven = false;
  int outputs = 0;
  auto value = [&](const std::string& option) -> const std::string& {
    if (i >= args.size()) throw UsageError(option + " precisa de um valor");
    return args[i++];
  };
  while (i < args.size()) {
    const std::string& a = args[i++];
    if (a == "--library") o.library = value(a);
    else if (a == "--database") o.database = value(a);
    else if (a == "--settings") o.settings = value(a);
    else if (a == "--force" && o.command == Command::init) o.force = true;
    else if (a == "--help" || a == "-h") o.command = Command::help;
    else if (o.command == Command::print && a == "--keys") {
      o.keys = parseKeys(value(a));
      keysGiven = true;
    } else if (o.command == Command::print && a == "--preview") o.preview = value(a), ++outputs;
    else if (o.command == Command::print && a == "--output") o.output = value(a), ++outputs;
    else if (o.command == Command::print && a == "--printer") o.printer = value(a), ++outputs;
    else if (o.command == Command::print && a == "--setup") {
      o.setup = value(a);
      if (o.setup != "confirm" && o.setup != "cancel" && o.setup != "preview")
        throw UsageError("--setup: use confirm, cancel ou preview");
    } else if (o.command == Command::print && a == "--print-dialog") {
      const std::string& v = value(a);
      if (v != "yes" && v != "no") throw UsageError("--print-dialog: use yes ou no");
      o.printDialog = v == "yes";
    } else if (o.command == Command::print && a == "--answer") o.answer = value(a);
    else if (o.command == Command::print && a == "--mode") o.mode = static_cast<int>(parseWhole(value(a), a, true));
    else if (o.command == Command::print && a == "--next") o.next = parseWhole(value(a), a, true);
    else if (o.command == Command::print && a == "--ui") {
      o.ui = value(a);
      if (o.ui != "console" && o.ui != "qt") throw UsageError("--ui: use console ou qt");
    }
    else if (o.command == Command::print && a == "--company") o.company = parseWhole(value(a), a, false);
    else if (o.command == Command::print && a == "--rural-property")
      o.ruralProperty = static_cast<double>(parseWhole(value(a), a, true));
    else if (!a.empty() && a[0] == '-') throw UsageError("opção desconhecida: " + a);
    else positional.push_back(a);
  }
  if (o.command == Command::help || o.command == Command::selfcheck) {
    if (!positional.empty()) throw UsageError("argumento inesperado: " + positional.front());
    return o;
  }
  if (o.command == Command::init) {
    if (positional.size() != 1) throw UsageError("init precisa do arquivo do banco de dados");
    o.database = positional.front();
    return o;
  }
  if (positional.size() != 1) throw UsageError("print precisa do nome de um export");
  o.exportName = positional.front();
  if (!keysGiven) throw BadKeysError("print precisa de --keys");
  if (outputs > 1) throw UsageError("use só um de --preview, --output e --printer");
  return o;
}

}  // namespace vorna::host
