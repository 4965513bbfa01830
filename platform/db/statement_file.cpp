/*
 * Turns the text of a named SQL statement into its final lines, building it where needed from
 * other statements that the caller's lookup supplies. A text that opens with a "--@ como" line
 * starts from the resolved lines of its base and has runs of them replaced; other texts keep their
 * own lines, with the included statements spliced in. Resolution is recursive, and the names still
 * being made travel along in a chain, so a statement that leads back to itself is refused. A
 * malformed directive, an unknown name or an ambiguous match throws std::runtime_error.
 */
#include "platform/db/statement_file.h"

#include <algorithm>
#include <stdexcept>

namespace vorna {

namespace {

// Keywords that end in a space are matched as prefixes, with a name or a description after them.
// The others, such as "--@ por", are compared with the whole line, so even a trailing space keeps
// them from matching.
constexpr std::string_view kComo = "--@ como ";
constexpr std::string_view kTroca = "--@ troca ";
constexpr std::string_view kPor = "--@ por";
constexpr std::string_view kFim = "--@ fim";
constexpr std::string_view kAte = "--@ até";
constexpr std::string_view kInclui = "--@ inclui ";
constexpr std::string_view kComAsTrocas = "--@ com as trocas de ";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Strips spaces alone: a tab or a carriage return at either end stays in the result.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

[[noreturn]] void refuse(std::string_view name, const std::string& what) {
  throw std::runtime_error("a instrução SQL " + std::string(name) + ": " + what);
}

// Where `run` stands in `lines`, found exactly once.
std::size_t findOnce(std::string_view name, const std::string& departure, const std::vector<std::string>& lines,
                     const std::vector<std::string>& run) {
  std::size_t found = lines.size(), count = 0;
  // The search resumes one line after each match, so overlapping matches count too: the run A, A
  // stands twice in A, A, A and is refused. Callers reject an empty run beforehand, since it would
  // match at every line.
  for (auto at = lines.begin(); (at = std::search(at, lines.end(), run.begin(), run.end())) != lines.end(); ++at) {
    if (count++ == 0) found = static_cast<std::size_t>(at - lines.begin());
  }
  if (count == 0) refuse(name, "a troca \"" + departure + "\" não acha suas linhas na instrução de base");
  if (count > 1)
    refuse(name, "a troca \"" + departure + "\" acha suas linhas " + std::to_string(count) +
                     " vezes na instrução de base (dê-lhe linhas que só se acham uma vez)");
  return found;
}

using FileText = std::function<std::optional<std::string>(std::string_view)>;

std::vector<std::string> resolve(std::string_view name, const FileText& fileText, std::vector<std::string>& chain);

// The file's own lines, and that it is no link of the chain being made (a file that would be made of itself).
std::vector<std::string> ownLines(std::string_view name, const FileText& fileText,
                                  const std::vector<std::string>& chain) {
  // The chain holds the names on the current path, not every name seen, so one statement may be
  // included twice side by side. The error is reported under the name the resolution began with.
  if (std::find(chain.begin(), chain.end(), name) != chain.end())
    refuse(chain.front(), "a instrução " + std::string(name) + " é feita de si mesma");
  const std::optional<std::string> text = fileText(name);
  if (!text) throw std::runtime_error("a instrução SQL " + std::string(name) + " não existe");
  return statementLines(*text);
}

// The name a directive line gives after its keyword: one word.
std::string namedBy(std::string_view name, const std::string& line, std::string_view keyword) {
  const std::string named = trimmed(std::string_view(line).substr(keyword.size()));
  if (named.empty() || named.find(' ') != std::string::npos)
    refuse(name, "\"" + line + "\" não nomeia uma instrução");
  return named;
}

// Lines with every "--@ inclui <name>" line in place of that statement's lines.
std::vector<std::string> withIncluded(std::string_view name, const std::vector<std::string>& lines,
                                      const FileText& fileText, std::vector<std::string>& chain) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    if (!startsWith(line, kInclui)) {
      out.push_back(line);
      continue;
    }
    const std::string included = namedBy(name, line, kInclui);
    // The name is on the chain just while the included statement resolves. It may already be there
    // when a departure includes something; the repeat does no harm, as the chain is searched for
    // membership alone.
    chain.emplace_back(name);
    const std::vector<std::string> its = resolve(included, fileText, chain);
    chain.pop_back();
    out.insert(out.end(), its.begin(), its.end());
  }
  return out;
}

// Makes the departures of `own` (from its second line on) on `lines`.
void makeDepartures(std::string_view name, const std::vector<std::string>& own, std::vector<std::string>& lines,
                    const FileText& fileText, std::vector<std::string>& chain) {
  for (std::size_t i = 1; i < own.size();) {
    const std::string& line = own[i];
    if (trimmed(line).empty() || (startsWith(line, "--") && !startsWith(line, "--@"))) {
      ++i;  // blank lines and remarks between departures
      continue;
    }
    if (startsWith(line, kComAsTrocas)) {
      // Another variant's departures, made here as well: two variants that differ from their bases alike.
      const std::string other = namedBy(name, line, kComAsTrocas);
      // The other variant's base is not resolved: its own lines are read and its departures are
      // searched for in this statement's lines, so they must match here exactly once as well.
      chain.emplace_back(name);
      const std::vector<std::string> its = ownLines(other, fileText, chain);
      if (its.empty() || !startsWith(its.front(), kComo))
        refuse(name, "a instrução " + other + " não tem trocas (não é \"--@ como ...\")");
      makeDepartures(other, its, lines, fileText, chain);
      chain.pop_back();
      ++i;
      continue;
    }
    if (!startsWith(line, kTroca) || trimmed(std::string_view(line).substr(kTroca.size())).empty())
      refuse(name, "esperava \"--@ troca <o que muda>\" na linha " + std::to_string(i + 1) + ", achou \"" + line + "\"");
    const std::string departure = trimmed(std::string_view(line).substr(kTroca.size()));
    std::vector<std::string> before, after, last;  // last: after "--@ até", the run's last lines
    bool toLast = false;
    std::size_t at = i + 1;
    for (; at < own.size() && own[at] != kPor; ++at) {
      // The mark counts once, and after at least one line to find. A second one, or one placed
      // first, falls through to the refusal below.
      if (own[at] == kAte && !toLast && !before.empty()) {
        toLast = true;
        continue;
      }
      if (startsWith(own[at], "--@")) refuse(name, "a troca \"" + departure + "\" não tem \"--@ por\"");
      (toLast ? last : before).push_back(own[at]);
    }
    if (toLast && last.empty()) refuse(name, "a troca \"" + departure + "\" não diz até que linhas troca");
    if (at == own.size()) refuse(name, "a troca \"" + departure + "\" não tem \"--@ por\"");
    for (++at; at < own.size() && own[at] != kFim; ++at) {
      // Include lines are the one directive allowed in the replacement. An empty replacement is
      // accepted and deletes the run.
      if (startsWith(own[at], "--@") && !startsWith(own[at], kInclui))
        refuse(name, "a troca \"" + departure + "\" não tem \"--@ fim\"");
      after.push_back(own[at]);
    }
    if (at == own.size()) refuse(name, "a troca \"" + departure + "\" não tem \"--@ fim\"");
    if (before.empty()) refuse(name, "a troca \"" + departure + "\" não diz que linhas troca");
    after = withIncluded(name, after, fileText, chain);
    const std::size_t where = findOnce(name, departure, lines, before);
    std::size_t end = where + before.size();
    if (toLast) {
      // The run goes on to its last lines, found once after its first ones.
      const std::vector<std::string> rest(lines.begin() + static_cast<std::ptrdiff_t>(end), lines.end());
      // With lines a, b, c, d, e, first lines b and last lines d: where is 1, end starts at 2, d
      // is found at 1 in the rest c, d, e, and end becomes 2 + 1 + 1 = 4. Lines b to d go; a and e
      // stay. Last lines that also stand before the run do not count as a second match.
      end += findOnce(name, departure, rest, last) + last.size();
    }
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(where), lines.begin() + static_cast<std::ptrdiff_t>(end));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where), after.begin(), after.end());
    i = at + 1;
  }
}

std::vector<std::string> resolve(std::string_view name, const FileText& fileText, std::vector<std::string>& chain) {
  const std::vector<std::string> own = ownLines(name, fileText, chain);
  // Includes of a plain statement are expanded here, before a variant's departures are made on it,
  // so departures can match included lines.
  if (own.empty() || !startsWith(own.front(), kComo)) return withIncluded(name, own, fileText, chain);
  chain.emplace_back(name);
  std::vector<std::string> lines = resolve(namedBy(name, own.front(), kComo), fileText, chain);
  makeDepartures(name, own, lines, fileText, chain);
  chain.pop_back();
  return lines;
}

}  // namespace

// A final newline adds no empty line: "a\nb\n" gives a and b, while "a\n\nb" keeps the empty line
// between them. A carriage return stays at the end of its line.
std::vector<std::string> statementLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Looks at the text alone, without checking that the named statements exist. The base directive
// counts at the very start of the text, an include at the start of any line.
bool derivesStatement(std::string_view text) {
  if (startsWith(text, kComo)) return true;
  for (const std::string& line : statementLines(text))
    if (startsWith(line, kInclui)) return true;
  return false;
}

std::vector<std::string> resolveStatement(std::string_view name,
                                          const std::function<std::optional<std::string>(std::string_view)>& fileText) {
  std::vector<std::string> chain;
  return resolve(name, fileText, chain);
}

}  // namespace vorna
