#include "platform/db/statement_file.h"

#include <algorithm>
#include <stdexcept>

namespace vorna {

namespace {

constexpr std::string_view kComo = "--@ como ";
constexpr std::string_view kTroca = "--@ troca ";
constexpr std::string_view kPor = "--@ por";
constexpr std::string_view kFim = "--@ fim";

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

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
  for (auto at = lines.begin(); (at = std::search(at, lines.end(), run.begin(), run.end())) != lines.end(); ++at) {
    if (count++ == 0) found = static_cast<std::size_t>(at - lines.begin());
  }
  if (count == 0) refuse(name, "a troca \"" + departure + "\" não acha suas linhas na instrução de base");
  if (count > 1)
    refuse(name, "a troca \"" + departure + "\" acha suas linhas " + std::to_string(count) +
                     " vezes na instrução de base (dê-lhe linhas que só se acham uma vez)");
  return found;
}

std::vector<std::string> resolve(std::string_view name,
                                 const std::function<std::optional<std::string>(std::string_view)>& fileText,
                                 std::vector<std::string>& chain) {
  if (std::find(chain.begin(), chain.end(), name) != chain.end())
    refuse(chain.front(), "a instrução " + std::string(name) + " é base de si mesma");
  const std::optional<std::string> text = fileText(name);
  if (!text) throw std::runtime_error("a instrução SQL " + std::string(name) + " não existe");
  std::vector<std::string> own = statementLines(*text);
  if (!derivesStatement(*text)) return own;

  chain.emplace_back(name);
  const std::string base = trimmed(std::string_view(own.front()).substr(kComo.size()));
  if (base.empty() || base.find(' ') != std::string::npos) refuse(name, "a primeira linha não nomeia uma instrução");
  std::vector<std::string> lines = resolve(base, fileText, chain);
  chain.pop_back();

  for (std::size_t i = 1; i < own.size();) {
    const std::string& line = own[i];
    if (trimmed(line).empty() || (startsWith(line, "--") && !startsWith(line, "--@"))) {
      ++i;  // blank lines and remarks between departures
      continue;
    }
    if (!startsWith(line, kTroca) || trimmed(std::string_view(line).substr(kTroca.size())).empty())
      refuse(name, "esperava \"--@ troca <o que muda>\" na linha " + std::to_string(i + 1) + ", achou \"" + line + "\"");
    const std::string departure = trimmed(std::string_view(line).substr(kTroca.size()));
    std::vector<std::string> before, after;
    std::size_t at = i + 1;
    for (; at < own.size() && own[at] != kPor; ++at) {
      if (startsWith(own[at], "--@")) refuse(name, "a troca \"" + departure + "\" não tem \"--@ por\"");
      before.push_back(own[at]);
    }
    if (at == own.size()) refuse(name, "a troca \"" + departure + "\" não tem \"--@ por\"");
    for (++at; at < own.size() && own[at] != kFim; ++at) {
      if (startsWith(own[at], "--@")) refuse(name, "a troca \"" + departure + "\" não tem \"--@ fim\"");
      after.push_back(own[at]);
    }
    if (at == own.size()) refuse(name, "a troca \"" + departure + "\" não tem \"--@ fim\"");
    if (before.empty()) refuse(name, "a troca \"" + departure + "\" não diz que linhas troca");
    const std::size_t where = findOnce(name, departure, lines, before);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(where),
                lines.begin() + static_cast<std::ptrdiff_t>(where + before.size()));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(where), after.begin(), after.end());
    i = at + 1;
  }
  return lines;
}

}  // namespace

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

bool derivesStatement(std::string_view text) { return startsWith(text, kComo); }

std::vector<std::string> resolveStatement(std::string_view name,
                                          const std::function<std::optional<std::string>(std::string_view)>& fileText) {
  std::vector<std::string> chain;
  return resolve(name, fileText, chain);
}

}  // namespace vorna
