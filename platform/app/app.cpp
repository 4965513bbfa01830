#include "platform/app/app.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/port/abort.h"

namespace vorna {

// ---- application ----

TApplication::~TApplication() = default;

void TApplication::CreateHandle() {
  // A window handle only has to be unique and non-zero; the address of the object is both for its lifetime.
  if (handle_ == 0) handle_ = reinterpret_cast<std::uintptr_t>(this);
}

namespace {
class UnknownException : public std::exception {
 public:
  const char* what() const noexcept override { return "Erro desconhecido"; }
};
}  // namespace

void TApplication::HandleException(TComponent* sender) {
  std::exception_ptr current = std::current_exception();
  if (!current) return;
  try {
    std::rethrow_exception(current);
  } catch (const Abort&) {
    return;
  } catch (const std::exception& error) {
    if (OnException) OnException(sender, error);
    else ShowException(error);
  } catch (...) {
    UnknownException unknown;
    if (OnException) OnException(sender, unknown);
    else ShowException(unknown);
  }
}

void TApplication::ShowException(const std::exception& error) const {
  std::fprintf(stderr, "%s\n", error.what());
}

TApplication& Application() {
  static TApplication application;
  return application;
}

// ---- language dispatcher ----

TsiLangDispatcher::TsiLangDispatcher(TComponent* owner, std::vector<std::string> languages)
    : TComponent(owner), languages_(std::move(languages)) {}

void TsiLangDispatcher::setActiveLanguage(int language) {
  active_ = (language >= 1 && language <= NumOfLanguages()) ? language : 1;
}

std::string TsiLangDispatcher::LanguageName(int language) const {
  if (language < 1 || language > NumOfLanguages()) return {};
  return languages_[static_cast<std::size_t>(language - 1)];
}

// ---- grid-suite localizer ----

namespace {
std::string trimmed(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t' || s[b] == '\r')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return std::string(s.substr(b, e - b));
}
std::string asciiUpper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
}  // namespace

void TcxLocalizer::LoadFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Não foi possível ler o arquivo " + path);
  std::vector<Language> languages;
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    first = false;
    std::string text = trimmed(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text.front() == '[' && text.back() == ']') {
      languages.push_back({trimmed(std::string_view(text).substr(1, text.size() - 2)), {}});
      continue;
    }
    std::size_t eq = text.find('=');
    if (eq == std::string::npos || languages.empty()) continue;  // stray lines carry nothing to translate
    std::string key = asciiUpper(trimmed(std::string_view(text).substr(0, eq)));
    if (key.empty()) continue;
    languages.back().texts[key] = trimmed(std::string_view(text).substr(eq + 1));
  }
  languages_ = std::move(languages);
  fileName_ = path;
  setLanguageIndex(languageIndex_);
}

std::string TcxLocalizer::LanguageName(int index) const {
  if (index < 1 || index > LanguageCount()) return {};
  return languages_[static_cast<std::size_t>(index - 1)].name;
}

void TcxLocalizer::setLanguageIndex(int index) {
  if (languages_.empty()) languageIndex_ = 0;
  else languageIndex_ = std::clamp(index, 1, LanguageCount());
}

std::optional<std::string> TcxLocalizer::Translate(std::string_view resource) const {
  if (!active_ || languageIndex_ < 1) return std::nullopt;
  const auto& texts = languages_[static_cast<std::size_t>(languageIndex_ - 1)].texts;
  auto it = texts.find(asciiUpper(resource));
  if (it == texts.end()) return std::nullopt;
  return it->second;
}

// ---- grid suite ----

namespace {
struct GridSuiteState {
  bool initialized = false;
  ~GridSuiteState() {
    if (initialized) std::fprintf(stderr, "Need call dxFinalize before free library!\n");
  }
};
GridSuiteState& gridSuite() {
  static GridSuiteState state;
  return state;
}
}  // namespace

void dxInitialize() { gridSuite().initialized = true; }
void dxFinalize() { gridSuite().initialized = false; }
bool dxInitialized() { return gridSuite().initialized; }

// ---- format settings ----

TFormatSettings& FormatSettings() {
  static TFormatSettings settings;
  return settings;
}

std::string DateToText(TDateTime value) { return FormatDateTime(FormatSettings().ShortDateFormat, value); }

// ---- executable directory ----

namespace {
std::string& executableDirectoryOverride() {
  static std::string directory;
  return directory;
}
}  // namespace

std::string ExecutableDirectory() {
  if (!executableDirectoryOverride().empty()) return executableDirectoryOverride();
  std::string path(4096, '\0');
  ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0) return ".";
  path.resize(static_cast<std::size_t>(n));
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void setExecutableDirectory(std::string directory) { executableDirectoryOverride() = std::move(directory); }

}  // namespace vorna
