/*
 * Turns the text of a smoke table into rows, checks them against the export list, runs a print
 * export for a row and compares how it ended with what the row expects. Parsing throws at the
 * first faulty line, while tableProblems gathers its findings so that a run can still go ahead. A
 * row passes through rowOptions, then runPrintRow, whose result endedAsExpected judges and
 * describe words. For a call that returned, the ending is read from the files it left, so
 * runPrintRow has to clear the earlier ones before calling.
 */
#include "host/smoke.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "host/options.h"
#include "host/paths.h"
#include "host/print_call.h"
#include "platform/report/preview_files.h"
#include "platform/text/text.h"

namespace vorna::host {

namespace {

// Splits at every bar, quoted or not, so neither a message nor an option can hold one. The result
// has at least one element, and a bar at the end adds an empty last field: "A | 1 |" gives "A",
// "1" and "".
std::vector<std::string> fields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = line.find('|', start);
    out.push_back(Trim(line.substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return out;
}

// Blanks part the options; a quoted text is one, without its quotes.
std::vector<std::string> words(const std::string& text, const std::string& where) {
  std::vector<std::string> out;
  std::string word;
  // Kept apart from word.empty() so that '' still yields an option, an empty one. Quotes may also
  // open inside a word: --a'b c' becomes the single option "--ab c".
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      // Only the same kind of quote closes the text; the other kind is taken as an ordinary
      // character, and there is no escape sign.
      if (c == quote) quote = 0;
      else word += c;
    } else if (c == '\'' || c == '"') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) out.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) throw SmokeTableError(where + ": aspas sem fim nas opções");
  if (inWord) out.push_back(word);
  return out;
}

// One table serves both directions: parseSmokeTable looks up word to get the ending, endingText
// looks up the ending to get text. A new SmokeEnding needs an entry here, or no row can expect it
// and its result reads "?".
struct EndingWord {
  const char* word;
  SmokeEnding ending;
  const char* text;  // the line's words
};
constexpr EndingWord kEndings[] = {
    {"printed", SmokeEnding::printed, "impresso"},
    {"previewed", SmokeEnding::previewed, "visualizado"},
    {"empty", SmokeEnding::empty, "concluído sem nada impresso"},
    {"stopped", SmokeEnding::stopped, "interrompido sem mensagem"},
    {"refused", SmokeEnding::refused, "recusado"},
    {"failed", SmokeEnding::failed, "falhou"},
    {"shown", SmokeEnding::shown, "janela mostrada e fechada"},
    {"incomplete", SmokeEnding::incomplete, "impresso com posições recusadas pelo relatório"},
};

const char* endingText(SmokeEnding ending) {
  for (const EndingWord& e : kEndings)
    if (e.ending == ending) return e.text;
  return "?";
}

// The parser uses this to demand or forbid a message, and describe to decide whether to show one,
// so both agree on which endings carry text.
bool withMessage(SmokeEnding ending) { return ending == SmokeEnding::refused || ending == SmokeEnding::failed; }

// Where the run goes, and what the command supplies itself.
bool commandsOwn(const std::string& option) {
  static const std::set<std::string> own = {"--output", "--preview", "--printer", "--database", "--library",
                                            "--settings", "--ui", "--smoke", "--keys"};
  return own.count(option) > 0;
}

// Any entry counts, a subfolder included. A folder that is missing or cannot be opened counts as
// empty, since the iterator then equals the end iterator and nothing is thrown.
bool hasFiles(const std::string& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  return std::filesystem::directory_iterator(folder, ec) != std::filesystem::directory_iterator();
}

}  // namespace

std::vector<SmokeRow> parseSmokeTable(const std::string& text, const std::string& source) {
  std::vector<SmokeRow> rows;
  std::size_t start = 0;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A last line without a line break moves start to the end of the text, which ends the loop
    // after that line is handled.
    start = end == std::string::npos ? text.size() : end + 1;
    // Counted before blank and comment lines are skipped, so the number matches what an editor
    // shows.
    ++number;
    const std::string content = Trim(line);
    if (content.empty() || content[0] == '#') continue;
    const std::string where = source + ":" + std::to_string(number);
    std::vector<std::string> f = fields(content);
    if (f.size() < 3 || f.size() > 4)
      throw SmokeTableError(where + ": uma linha é \"export | chaves | fim | opções\"");
    SmokeRow row;
    row.line = number;
    row.exportName = f[0];
    row.keys = f[1];
    if (row.exportName.empty()) throw SmokeTableError(where + ": falta o nome do export");
    if (row.keys.empty()) throw SmokeTableError(where + ": faltam as chaves (\"-\" para nenhuma)");
    if (row.keys != "-") {
      try {
        // Called only for its check; the row keeps the text, and rowOptions hands it on to be
        // parsed again. A bad key is thus reported with its table line before anything runs.
        parseKeys(row.keys);
      } catch (const UsageError& e) {
        throw SmokeTableError(where + ": " + e.what());
      }
    }
    const std::string& ending = f[2];
    // Only the first colon parts word and message: "failed: erro: 3" gives "failed" and "erro: 3".
    // Without a colon, the substr below takes the whole field.
    const std::size_t colon = ending.find(':');
    const std::string word = Trim(ending.substr(0, colon));
    const EndingWord* known = nullptr;
    for (const EndingWord& e : kEndings)
      if (word == e.word) known = &e;
    if (!known)
      throw SmokeTableError(where + ": fim desconhecido \"" + word +
                            "\" (printed, previewed, empty, stopped, refused: MENSAGEM, failed: TEXTO, shown, "
                            "incomplete)");
    row.ending = known->ending;
    if (colon != std::string::npos) row.message = Trim(ending.substr(colon + 1));
    if (withMessage(row.ending) && row.message.empty())
      throw SmokeTableError(where + ": " + word + " precisa da mensagem esperada (" + word + ": TEXTO)");
    // Tests the colon, not the message, so "printed:" with nothing after it is refused as well.
    if (!withMessage(row.ending) && colon != std::string::npos)
      throw SmokeTableError(where + ": " + word + " não leva mensagem");
    if (f.size() == 4) row.options = words(f[3], where);
    for (const std::string& option : row.options)
      if (commandsOwn(option)) throw SmokeTableError(where + ": " + option + " é do próprio smoke, não da linha");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> tableProblems(const std::vector<SmokeRow>& rows, const std::vector<ExportInfo>& exports) {
  std::vector<std::string> problems;
  // Maps each export name to the first line that names it.
  std::map<std::string, int> seen;
  for (const SmokeRow& row : rows) {
    const bool known = std::any_of(exports.begin(), exports.end(),
                                   [&](const ExportInfo& e) { return e.name == row.exportName; });
    if (!known)
      problems.push_back(row.exportName + ": a linha " + std::to_string(row.line) +
                         " da tabela do smoke nomeia um export que não está na tabela de exports");
    else if (row.exportName == "DBSync" || row.exportName == "LibExit")
      problems.push_back(row.exportName + ": o smoke o chama por si (linha " + std::to_string(row.line) + ")");
    else if (seen.count(row.exportName))
      problems.push_back(row.exportName + ": mais de uma linha na tabela do smoke (linhas " +
                         std::to_string(seen[row.exportName]) + " e " + std::to_string(row.line) + ")");
    seen.emplace(row.exportName, row.line);
  }
  for (const ExportInfo& e : exports) {
    if (e.name == "DBSync" || e.name == "LibExit") continue;
    if (!seen.count(e.name)) problems.push_back(e.name + ": sem linha na tabela do smoke");
  }
  return problems;
}

// Builds the arguments of a command line and gives them to parseOptions, so a row's options obey
// the same rules as typed ones. Whether "-" fits can only be decided here, because parseSmokeTable
// does not know the export's shape.
Options rowOptions(const SmokeRow& row, const ExportInfo& info) {
  std::vector<std::string> args;
  if (info.shape == exports::Shape::window_request) {
    args = {"window", row.exportName};
    if (row.keys != "-") throw UsageError("linha " + std::to_string(row.line) + ": um export de janela não leva chaves");
  } else {
    if (row.keys == "-") throw UsageError("linha " + std::to_string(row.line) + ": " + row.exportName + " precisa de chaves");
    args = {"print", row.exportName, "--keys", row.keys};
  }
  args.insert(args.end(), row.options.begin(), row.options.end());
  try {
    return parseOptions(args);
  } catch (const UsageError& e) {
    throw UsageError("linha " + std::to_string(row.line) + ": " + e.what());
  }
}

// A refusal must match to the letter, while a failure need only contain the row's text, so details
// around it may vary. For the other endings the kind alone decides.
bool endedAsExpected(const SmokeRow& row, const SmokeResult& result) {
  if (row.ending != result.ending) return false;
  if (row.ending == SmokeEnding::refused) return result.message == row.message;
  if (row.ending == SmokeEnding::failed) return result.message.find(row.message) != std::string::npos;
  return true;
}

std::string describe(const SmokeResult& result) {
  std::string text = endingText(result.ending);
  if (withMessage(result.ending)) text += ": " + result.message;
  return text;
}

std::string describeExpected(const SmokeRow& row) { return describe({row.ending, row.message}); }

// The order matters: a run that left both a stream and preview sheets is printed. A printer file
// of zero bytes does not count as printed.
SmokeEnding endingByOutput(const std::string& printerFile, const std::string& previewFolder) {
  std::error_code ec;
  const bool printed = std::filesystem::is_regular_file(printerFile, ec) && std::filesystem::file_size(printerFile, ec) > 0;
  if (printed) return SmokeEnding::printed;
  if (hasFiles(previewFolder)) return SmokeEnding::previewed;
  return SmokeEnding::empty;
}

// The caller supplies the ending for a normal return, because the outcome alone cannot tell a
// printed document from a window that was shown.
SmokeResult smokeResult(const Outcome& outcome, SmokeEnding returned) {
  switch (outcome.ending) {
    case Ending::refused: return {SmokeEnding::refused, outcome.message};
    case Ending::stopped: return {SmokeEnding::stopped, ""};
    case Ending::failed: return {SmokeEnding::failed, outcome.message};
    case Ending::returned: break;
  }
  return {returned, ""};
}

SmokeResult runPrintRow(const SmokeRow& row, const Options& o, const ExportInfo& info, void* symbol,
                        Connection& connection, UiSession& ui, const std::string& out) {
  namespace fs = std::filesystem;
  const std::string printerFile = (fs::path(out) / (row.exportName + ".escp")).string();
  const std::string previewFolder = (fs::path(out) / row.exportName).string();
  // Only the run's own files are removed: what else stands at those names is the user's.
  struct stat st {};
  // lstat does not follow links, so a symbolic link at this name ends the row as failed instead of
  // being removed. A name that does not exist yet passes.
  if (::lstat(printerFile.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return {SmokeEnding::failed, printerFile + " não é um arquivo comum (é " + fileTypeText(st.st_mode) + ")"};
  if (::lstat(previewFolder.c_str(), &st) == 0 && !S_ISDIR(st.st_mode))
    return {SmokeEnding::failed, previewFolder + " não é uma pasta (é " + fileTypeText(st.st_mode) + ")"};
  try {
    std::error_code ec;
    // A stream left by an earlier run would make endingByOutput answer printed for a call that
    // wrote nothing.
    fs::remove(printerFile, ec);
    fs::create_directories(previewFolder);
    removePreviewFiles(previewFolder);
  } catch (const std::exception& e) {
    return {SmokeEnding::failed, "a pasta de saída: " + errorText(e)};
  }
  // Printer components made from the environment, and the previews layouts open by themselves, land here too.
  setenv("VORNA_PRINTER_FILE", printerFile.c_str(), 1);
  // Both variables belong to the whole process and keep their value after the call, so each row
  // has to set them anew before its export runs.
  setenv("VORNA_PREVIEW_DIR", previewFolder.c_str(), 1);

  // The port is shared by all rows; without this, the export would get the dialog answers of the
  // row before.
  hostPort().settings = hostAnswers(o);
  hostPort().windowed = nullptr;

  if (const KeyCheck keys = checkDocumentKeys(info, connection, o.keys); !keys.refusal.empty())
    return {SmokeEnding::failed, keys.refusal};
  PrintCallResult call;
  try {
    // Each call starts from the session a fresh host would have: the row's company, or none.
    setSessionCompany(connection, o.company);
    PrintSetup setup = printSetupOf(o, info);
    // The folder is passed only when the row expects a preview. In other rows a layout that
    // previews by itself still finds it through the environment.
    setup.preview = row.ending == SmokeEnding::previewed ? previewFolder : "";
    setup.output = printerFile;
    setup.printer.clear();
    call = callPrintExport(info, symbol, connection, setup, ui, true);
  } catch (const std::exception& e) {
    // The next rows use the same connection, so work left open by the exception must be ended
    // before returning.
    endOpenWork(connection, false);
    return {SmokeEnding::failed, errorText(e)};
  }
  // Reached only for an outcome other than returned, so the second argument is never the answer
  // here.
  if (call.outcome.ending != Ending::returned) return smokeResult(call.outcome, SmokeEnding::printed);
  SmokeResult result{endingByOutput(printerFile, previewFolder), ""};
  // The report's own account outranks the files: a stream with refused placements would otherwise
  // pass as printed.
  if (call.incomplete) result = {SmokeEnding::incomplete, ""};
  // A folder per export is made before the call; only those with pages stay.
  std::error_code ec;
  // If the folder cannot be read, is_empty answers false and it stays.
  if (fs::is_empty(previewFolder, ec)) fs::remove(previewFolder, ec);
  return result;
}

}  // namespace vorna::host
