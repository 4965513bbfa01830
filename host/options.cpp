/*
 * Turns the argument list of vorna-host into one checked Options value, and checks the deployment
 * settings that a run depends on. parseOptions first collects options and loose arguments with a
 * single cursor, then applies the rules of the chosen command, and reports a bad argument by
 * throwing UsageError or its subclass BadKeysError. answersFromSettings afterwards fills in the
 * console answers the command line left out, and hostAnswers packs the result for the dialogs, so
 * settings count only when the calls come in that order. invalidSetting stands apart: it takes no
 * Options and hands back the first complaint as text. The numeric options, the keys and the
 * numeric settings share the same strict digit parser.
 */
#include "host/options.h"

#include <charconv>
#include <cstdlib>
#include <functional>

#include "host/messages.h"
#include "host/paths.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"

namespace vorna::host {

namespace {

// A key or an invoice number travels as a double (a bound NUMBER): above 2^53 two of them would be one.
constexpr long long kLargestExact = 9007199254740992LL;  // 2^53
// parseOptions casts the parsed --mode to int, and this ceiling is what keeps that cast from
// losing anything.
constexpr long long kLargestMode = 2147483647LL;         // the window's mode is an int

// Digits only, in 0..largest (1..largest without zero); anything else throws E naming the option.
template <class E>
long long parseWhole(const std::string& text, const std::string& what, bool allowZero, long long largest) {
  // Stays 0 when from_chars fails, so the checks below must look at ec as well as at the value.
  long long value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars alone would take a leading minus, so the digits are checked separately: "-5" and an
  // empty text both fail here, whatever the conversion says.
  bool digitsOnly = !text.empty();
  for (char c : text)
    if (c < '0' || c > '9') digitsOnly = false;
  // A number too long for long long sets ec to an out-of-range error instead of wrapping. Leading
  // zeros are accepted, so "007" gives 7.
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (!digitsOnly || ec != std::errc() || ptr != end || (!allowZero && value == 0) || value > largest)
    throw E(what + ": \"" + text + "\" não é um número inteiro de " + (allowZero ? "0" : "1") + " a " +
            std::to_string(largest));
  return value;
}

// Unlike parseWhole this lets a minus sign through, which --column-shift and --alternative-model
// need: "-3" gives -3. A plus sign, spaces and a value outside int are refused, because from_chars
// accepts none of them.
int parseInteger(const std::string& text, const std::string& what) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // ptr must reach the end, otherwise "12x" would pass as 12.
  if (text.empty() || ec != std::errc() || ptr != end)
    throw UsageError(what + ": \"" + text + "\" não é um número inteiro");
  return value;
}

// HH:MM or HH:MM:SS, as a fraction of a day.
double parseTime(const std::string& text) {
  // Collects the numbers between the colons; how many there may be and how large is checked after
  // the loop.
  std::vector<int> parts;
  std::size_t start = 0;
  bool valid = true;
  // Ends at the first bad piece, with valid false, or after the last piece, with valid still true.
  while (valid) {
    std::size_t colon = text.find(':', start);
    // After a trailing colon start equals the text's length, where substr gives an empty string
    // instead of throwing, so "08:30:" ends as an empty, invalid piece.
    std::string item = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    // Two digits at most also means that stoi below can neither overflow nor meet a text without a
    // number. One digit is enough, so "8:05" is accepted.
    valid = !item.empty() && item.size() <= 2 && item.find_first_not_of("0123456789") == std::string::npos;
    if (valid) parts.push_back(std::stoi(item));
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  // The order matters: !valid and the size test come first, so parts[0] and parts[1] are read only
  // when they exist. "24:00" is refused, which keeps the result below 1.
  if (!valid || parts.size() < 2 || parts.size() > 3 || parts[0] > 23 || parts[1] > 59 ||
      (parts.size() == 3 && parts[2] > 59))
    throw UsageError("--seal-time: \"" + text + "\" não é uma hora HH:MM ou HH:MM:SS");
  const int seconds = parts.size() == 3 ? parts[2] : 0;
  // "08:30" is 8 * 3600 + 30 * 60 = 30600 seconds, and 30600 / 86400.0 is about 0.354. The divisor
  // must be a double, or the integer division would give 0 for every accepted time.
  return (parts[0] * 3600 + parts[1] * 60 + seconds) / 86400.0;
}

// A certificate option at args[i - 1]; false when it is none.
bool certificateOption(const std::string& a, CertificateInput& c, const std::function<const std::string&()>& value) {
  // The plain text options differ only in the field they fill, so the name is mapped to that
  // field's address; nullptr sends the name on to the options that need parsing.
  std::optional<std::string>* text = a == "--series"             ? &c.series
                                     : a == "--temperature"      ? &c.temperature
                                     : a == "--temperature-unit" ? &c.temperatureUnit
                                     : a == "--copies"           ? &c.copies
                                     : a == "--memo"             ? &c.memo
                                     : a == "--transport"        ? &c.transport
                                     : a == "--plate"            ? &c.plate
                                     : a == "--seal"             ? &c.seal
                                     : a == "--sif"              ? &c.sif
                                     : a == "--origin"           ? &c.origin
                                                                 : nullptr;
  // value() moves the caller's cursor, so it is called only once a name has matched. A name that
  // is not a certificate option leaves the cursor alone and the caller can go on testing it.
  // --memo and --memo-file fill the same field, and the later one wins.
  if (text) *text = value();
  else if (a == "--memo-file") c.memo = readTextFile(value(), "--memo-file", kMemoFileLimit);
  else if (a == "--seal-time") c.sealTime = parseTime(value());
  else if (a == "--column-shift") c.columnShift = parseInteger(value(), a);
  else if (a == "--alternative-model") c.alternativeModel = parseInteger(value(), a);
  else if (a == "--rows-per-invoice") c.rowsPerInvoice = true;
  else if (a == "--lines" || a == "--columns") {
    int n = parseInteger(value(), a);
    // parseInteger accepts zero and negative numbers, which make no sense as a report size, so
    // they are refused here.
    if (n < 1) throw UsageError(a + " precisa de um número positivo");
    (a == "--lines" ? c.lines : c.columns) = n;
  } else return false;
  return true;
}

}  // namespace

// Gives the keys in the order typed, duplicates included: "6001,6002" becomes {6001, 6002}. One
// bad item refuses the whole list, and so do a doubled or trailing comma, because the empty item
// between them has no digits.
std::vector<long long> parseKeys(const std::string& text) {
  std::vector<long long> keys;
  // The loop would refuse an empty text too, but as a bad number; this says plainly that the list
  // is empty.
  if (text.empty()) throw BadKeysError("--keys: a lista de chaves está vazia");
  std::size_t start = 0;
  while (true) {
    std::size_t comma = text.find(',', start);
    std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    keys.push_back(parseWhole<BadKeysError>(item, "--keys", false, kLargestExact));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return keys;
}

// Nothing ties this text to parseOptions, so an option added, renamed or given another range there
// has to be changed here by hand.
std::string usageText() {
  return "uso:\n"
         "  vorna-host init DB [--force]\n"
         "  vorna-host load DB FILE.sql [FILE.sql ...]   (documentos seus, escritos como host/demo/*.sql)\n"
         "  vorna-host print EXPORT --keys K1,K2,... [--database DB] [--library PATH] [--settings FILE]\n"
         "             [--preview DIR | --output FILE | --printer NAME] [--setup confirm|cancel|preview|print]\n"
         "             [--print-dialog yes|no] [--answer TEXT] [--mode N --next N] [--company N]\n"
         "             [--rural-property N] [--current N] [--first-slip N] [--ui console|qt] [--smoke]\n"
         "             [--series TEXT] [--temperature TEXT] [--temperature-unit TEXT] [--copies TEXT]\n"
         "             [--memo TEXT | --memo-file FILE] [--transport TEXT] [--plate TEXT] [--seal TEXT]\n"
         "             [--seal-time HH:MM[:SS]] [--sif TEXT] [--origin TEXT] [--column-shift N]\n"
         "             [--alternative-model N] [--lines N] [--columns N]   (certificados e guias)\n"
         "             [--rows-per-invoice]   (certificados: cada linha com o número da sua nota em NOTAS)\n"
         "  vorna-host [--ui console|qt] window EXPORT [--modal] [--smoke] [--database DB] [--library PATH]\n"
         "             [--settings FILE] [--company N]\n"
         "  vorna-host smoke [--out DIR] [--database DB] [--library PATH] [--settings FILE] [--table FILE]\n"
         "             [--only E1,E2,...]\n"
         "  vorna-host selfcheck [--library PATH]\n"
         "  vorna-host --help [--library PATH]\n"
         "\n"
         "  --setup, --print-dialog, --answer  as respostas do console; sem elas, VORNA_SETUP, VORNA_PRINT_DIALOG e\n"
         "                  VORNA_ANSWER (ambiente ou arquivo de configuração). --print-dialog no: nada impresso, saída 8\n"
         "  --printer NAME  a fila NAME do spooler para os layouts que imprimem pelo spooler (lp -d NAME, ou o\n"
         "                  comando de VORNA_SPOOLER com -d NAME), a porta NAME (VORNA_PORT_NAME) ou o dispositivo\n"
         "                  de caminho NAME (/dev/usb/lp0) para os layouts que imprimem numa porta\n"
         "  --preview DIR   a pasta das páginas visualizadas (criada se preciso; as páginas de uma execução anterior\n"
         "                  nela são apagadas antes)\n"
         "  --mode N        o modo de numeração da janela de faturamento, 0 a 2147483647; acima de 0 precisa de\n"
         "                  --next N\n"
         "  --first-slip N  o número do primeiro boleto (os exports de boletos precisam dele)\n"
         "  --rows-per-invoice  a consulta da janela de certificado dá a cada linha o número da sua nota em NOTAS\n"
         "                  (não a faixa \"menor a maior\" da seleção) e ordena as linhas por nota e descrição\n"
         "  --smoke         abre cada janela da execução (visualização, diálogos), responde-a como as opções dizem\n"
         "                  e a fecha (testes com --ui qt)\n"
         "  window          abre uma janela da biblioteca (Ex_F_ManutencaoEspecieCobrancaPedidos) e roda até ela\n"
         "                  fechar; --modal a chama modal\n"
         "  --company N     a empresa da sessão (como SetEmpresa), antes do export: a dos parâmetros de venda que\n"
         "                  os layouts leem e a empresa em que a janela de espécie de cobrança abre (os pedidos do\n"
         "                  banco de demonstração são da empresa 1); sem ela, a janela abre sem empresa\n"
         "  smoke           chama cada export da biblioteca uma vez no banco de demonstração, como a tabela dos\n"
         "                  fins esperados diz (shell/exports.table), uma por export; sai 0 quando todos\n"
         "                  terminaram como esperado, senão 1 nomeando os outros. --out DIR: a pasta das saídas\n"
         "                  (arquivos de impressora e visualizações; padrão: uma pasta temporária nova); --database:\n"
         "                  padrão um banco de demonstração novo nessa pasta; --table FILE: outra tabela; --only:\n"
         "                  só esses exports. Nada vai a uma impressora ou porta\n"
         "  chaves, --next, --first-slip  números inteiros de 1 a 9007199254740992\n";
}

// Works in three steps: options placed before the command, the command itself, then everything
// after it. Only when all arguments are read are the command's own rules applied, so options and
// positional arguments may be mixed freely after the command.
Options parseOptions(const std::vector<std::string>& args) {
  Options o;
  std::size_t i = 0;
  // Options of every command may stand before it.
  while (i + 1 < args.size() && (args[i] == "--ui" || args[i] == "--database" || args[i] == "--library" ||
                                 args[i] == "--settings")) {
    // The loop condition guarantees that args[i + 1] exists, so an option and its value are always
    // taken together.
    const std::string& option = args[i];
    const std::string& v = args[i + 1];
    if (option == "--ui") {
      if (v != "console" && v != "qt") throw UsageError("--ui: use console ou qt");
      o.ui = v;
    } else if (option == "--database") o.database = v;
    else if (option == "--library") o.library = v;
    else o.settings = v;
    i += 2;
  }
  if (i >= args.size()) throw UsageError("nenhum comando");
  // From here on i points past the command, at the first argument that belongs to it.
  const std::string& command = args[i++];
  if (command == "--help" || command == "-h" || command == "help") o.command = Command::help;
  else if (command == "selfcheck") o.command = Command::selfcheck;
  else if (command == "init") o.command = Command::init;
  else if (command == "load") o.command = Command::load;
  else if (command == "print") o.command = Command::print;
  else if (command == "window") o.command = Command::window;
  else if (command == "smoke") o.command = Command::smoke;
  else throw UsageError("comando desconhecido: " + command);

  std::vector<std::string> positional;
  // The key list alone would do for a run that succeeded in parsing, but the flag says outright
  // that --keys was there.
  bool keysGiven = false;
  // Counts the uses of --preview, --output and --printer together, so giving one of them twice is
  // refused just like giving two different ones.
  int outputs = 0;
  // Takes the next argument whatever it looks like and moves the cursor past it. A leading dash is
  // not examined, which is how "--column-shift -3" gets its negative value. The reference points
  // into args, so it stays good while args lives.
  auto value = [&](const std::string& option) -> const std::string& {
    if (i >= args.size()) throw UsageError(option + " precisa de um valor");
    return args[i++];
  };
  // The first matching branch wins. Branches test the command along with the name, so an option of
  // another command falls through to the unknown option error near the end, and only an argument
  // without a leading dash, or an empty one, becomes positional.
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
      // Records that the command line spoke, so that answersFromSettings does not replace the
      // choice with VORNA_SETUP.
      o.setupGiven = true;
      if (o.setup != "confirm" && o.setup != "cancel" && o.setup != "preview" && o.setup != "print")
        throw UsageError("--setup: use confirm, cancel, preview ou print");
    } else if (o.command == Command::print && a == "--print-dialog") {
      const std::string& v = value(a);
      if (v != "yes" && v != "no") throw UsageError("--print-dialog: use yes ou no");
      o.printDialog = v == "yes";
      o.printDialogGiven = true;
    } else if (o.command == Command::print && a == "--answer") o.answer = value(a);
    else if (o.command == Command::print && a == "--mode")
      o.mode = static_cast<int>(parseWhole<UsageError>(value(a), a, true, kLargestMode));
    else if (o.command == Command::print && a == "--next")
      o.next = parseWhole<UsageError>(value(a), a, false, kLargestExact);
    else if (o.command == Command::window && a == "--modal") o.modal = true;
    else if ((o.command == Command::window || o.command == Command::print) && a == "--smoke") o.smoke = true;
    else if (o.command == Command::window && a == "--company")
      o.company = parseWhole<UsageError>(value(a), a, false, kLargestExact);
    else if ((o.command == Command::print || o.command == Command::window) && a == "--ui") {
      o.ui = value(a);
      if (o.ui != "console" && o.ui != "qt") throw UsageError("--ui: use console ou qt");
    }
    else if (o.command == Command::print && a == "--company")
      o.company = parseWhole<UsageError>(value(a), a, false, kLargestExact);
    else if (o.command == Command::print && a == "--rural-property")
      o.ruralProperty = static_cast<double>(parseWhole<UsageError>(value(a), a, true, kLargestExact));
    else if (o.command == Command::print && a == "--current")
      o.current = parseWhole<UsageError>(value(a), a, false, kLargestExact);
    else if (o.command == Command::print && a == "--first-slip")
      o.firstSlip = parseWhole<UsageError>(value(a), a, false, kLargestExact);
    else if (o.command == Command::smoke && a == "--out") o.out = value(a);
    else if (o.command == Command::smoke && a == "--table") o.table = value(a);
    else if (o.command == Command::smoke && a == "--only") {
      // "A,B" adds two names, and a second --only adds to the first. Empty names are refused;
      // whether a name is a real export is not checked here.
      const std::string& list = value(a);
      std::size_t start = 0;
      while (true) {
        std::size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (name.empty()) throw UsageError("--only: um nome de export vazio");
        o.only.push_back(name);
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
    } else if (o.command == Command::print && certificateOption(a, o.certificate, [&]() -> const std::string& {
               // Binds the option's name, so that a missing value is reported under the option
               // that lacks it.
               return value(a);
             })) {
    } else if (!a.empty() && a[0] == '-') throw UsageError("opção desconhecida: " + a);
    else positional.push_back(a);
  }
  // Each command checks its positional arguments and returns, so the rules at the end of the
  // function concern print alone.
  if (o.command == Command::smoke) {
    if (!positional.empty()) throw UsageError("argumento inesperado: " + positional.front());
    // The print exports run on the console (their previews are files), the window exports under Qt.
    if (o.ui != "console") throw UsageError("smoke escolhe a interface por si: não leva --ui");
    return o;
  }
  if (o.command == Command::help || o.command == Command::selfcheck) {
    if (!positional.empty()) throw UsageError("argumento inesperado: " + positional.front());
    return o;
  }
  if (o.command == Command::init) {
    if (positional.size() != 1) throw UsageError("init precisa do arquivo do banco de dados");
    if (positional.front().empty()) throw UsageError("init precisa do arquivo do banco de dados: o nome dado está vazio");
    // The positional file replaces a --database given as well.
    o.database = positional.front();
    return o;
  }
  if (o.command == Command::load) {
    // The first argument is the database and the rest are documents, so two is the least that
    // gives load something to do. The files keep the order typed.
    if (positional.size() < 2) throw UsageError("load precisa do banco de dados e de um ou mais arquivos .sql");
    o.database = positional.front();
    o.files.assign(positional.begin() + 1, positional.end());
    return o;
  }
  if (o.command == Command::window) {
    if (positional.size() != 1) throw UsageError("window precisa do nome de um export");
    o.exportName = positional.front();
    return o;
  }
  if (positional.size() != 1) throw UsageError("print precisa do nome de um export");
  o.exportName = positional.front();
  if (!keysGiven) throw UsageError("print precisa de --keys K1,K2,...");
  if (outputs > 1) throw UsageError("use só um de --preview, --output e --printer");
  // Without it the window would number its first invoice 0 and store it.
  if (o.mode > 0 && !o.next) throw UsageError("--mode " + std::to_string(o.mode) + " precisa de --next");
  return o;
}

// Fills only what the command line left open, so it must run after parseOptions and before
// hostAnswers.
void answersFromSettings(Options& o) {
  ConsoleDialogs::Settings answers;
  try {
    answers = ConsoleDialogs::Settings::fromEnvironment();
  } catch (const std::invalid_argument& e) {
    // invalid_argument is a logic_error, not a runtime_error, so it needs its own handler; both
    // become UsageError and the caller has one type to catch.
    throw UsageError(e.what());
  } catch (const std::runtime_error& e) {
    throw UsageError(e.what());
  }
  // setup and printDialog have defaults, so their values cannot show whether the user gave them;
  // the flags do. answer is an optional and needs no flag: even --answer "" counts as given.
  if (!o.setupGiven)
    if (const auto v = settingValue("VORNA_SETUP"); v && !v->empty()) o.setup = *v;
  if (!o.printDialogGiven) o.printDialog = answers.printDialog;
  if (!o.answer) o.answer = answers.answer;
}

namespace {
// The first of a few values a setting may take: "" when value is one of them, else the complaint.
std::string oneOf(const char* name, const std::string& value, std::initializer_list<const char*> allowed) {
  // Builds the list as a Portuguese sentence while it compares: for "4" against 1, 2 and 3 the
  // separators are "", ", " and " nem ", giving "não é 1, 2 nem 3".
  std::string list;
  std::size_t k = 0;
  for (const char* a : allowed) {
    if (value == a) return {};
    list += (k == 0 ? "" : k + 1 == allowed.size() ? " nem " : ", ") + std::string(a);
    ++k;
  }
  return std::string(name) + ": \"" + value + "\" não é " + list;
}

// Gives "" for a whole number in first..last, else the complaint. A text parseWhole refuses and a
// number below first end in the same message, which is why the exception is swallowed.
std::string wholeNumber(const char* name, const std::string& value, long long first, long long last) {
  try {
    // parseWhole knows only 0 or 1 as its lower bound, so the comparison after it is what enforces
    // a larger first.
    parseWhole<UsageError>(value, name, first == 0, last);
    if (std::stoll(value) >= first) return {};
  } catch (const std::exception&) {
  }
  return std::string(name) + ": \"" + value + "\" não é um número inteiro de " + std::to_string(first) + " a " +
         std::to_string(last);
}
}  // namespace

// Checks one setting after another and stops at the first complaint, so a second bad value shows
// only once the first is corrected. A setting that is missing or empty counts as not set in the
// checks made here.
std::string invalidSetting() {
  try {
    // What the library's readers take apart themselves (the printer's settings, the console's answers).
    try {
      (void)PrinterSettings::fromEnvironment();
    } catch (const EReportError& e) {
      return e.what();
    }
    // The outer handler takes only runtime_error, so an invalid_argument not caught here would
    // leave the function as an exception instead of a message.
    try {
      (void)ConsoleDialogs::Settings::fromEnvironment();
    } catch (const std::invalid_argument& e) {
      return e.what();
    }
    // The library falls back to the real clock on a clock it cannot read: a demo would then print today's date.
    if (const auto v = settingValue("VORNA_NOW"); v && !v->empty()) {
      // The converted date is thrown away; only whether the conversion throws matters.
      try {
        (void)StrToDateTime(*v);
      } catch (const EConvertError&) {
        return "VORNA_NOW: \"" + *v + "\" não é uma data e hora dd/mm/aaaa hh:nn:ss";
      }
    }
    if (const auto v = settingValue("VORNA_LANGUAGE"); v && !v->empty())
      if (std::string why = oneOf("VORNA_LANGUAGE", *v, {"1", "2", "3"}); !why.empty()) return why;
    // Zero is accepted for the lock wait, while the two timeouts below start at 1.
    if (const auto v = settingValue("VORNA_LOCK_WAIT_SECONDS"); v && !v->empty())
      if (std::string why = wholeNumber("VORNA_LOCK_WAIT_SECONDS", *v, 0, 2000000); !why.empty()) return why;
    for (const char* wait : {"VORNA_CONNECT_TIMEOUT_SECONDS", "VORNA_STATEMENT_TIMEOUT_SECONDS"})
      if (const auto v = settingValue(wait); v && !v->empty())
        if (std::string why = wholeNumber(wait, *v, 1, 2000000); !why.empty()) return why;
    for (const char* size : {"VORNA_CERTIFICADO_LINHAS", "VORNA_CERTIFICADO_COLUNAS"})
      if (const auto v = settingValue(size); v && !v->empty())
        if (std::string why = wholeNumber(size, *v, 1, 999); !why.empty()) return why;
  } catch (const std::runtime_error& e) {
    return e.what();  // the settings file cannot be read
  }
  return {};
}

// Reads nothing but o: the environment has a say only if answersFromSettings has already put its
// values there. The setup word is turned into the dialogs' own type here, the other two answers
// are copied as they are.
ConsoleDialogs::Settings hostAnswers(const Options& o) {
  ConsoleDialogs::Settings answers;
  answers.setup = parseSetupChoice(o.setup);
  answers.printDialog = o.printDialog;
  answers.answer = o.answer;
  return answers;
}

}  // namespace vorna::host
