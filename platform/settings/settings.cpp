/*
 * Answers a setting from the process environment first and from an optional settings file second.
 * The public lookups go through one loader, which stats the file on each call and parses it again
 * only when its identity, size or time differs from the copy it holds. That copy is the only state
 * kept here, and a mutex guards it. Callers get their own copy of the values, so a reload can't
 * change what they hold.
 */
#include "platform/settings/settings.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <stdexcept>

extern char** environ;

namespace vorna {

namespace {

struct FileSettings {
  std::string path;
  dev_t device = 0;
  ino_t inode = 0;
  // No file has size -1, so an entry that was never filled matches nothing.
  off_t size = -1;
  timespec modified{};
  std::map<std::string, std::string> values;
};

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The values of the settings file VORNA_SETTINGS names (none when it names none), read again when it changed.
std::map<std::string, std::string> fileSettings() {
  static std::mutex mutex;
  static FileSettings cached;
  const char* file = std::getenv(kSettingsFileVariable);
  if (!file || !*file) return {};
  const std::string unreadable = std::string("Não foi possível ler o arquivo de configuração ") + file;
  struct stat st {};
  // A folder opens as a stream that reads nothing: it is as unreadable as a missing file.
  if (::stat(file, &st) != 0 || !S_ISREG(st.st_mode)) throw std::runtime_error(unreadable);
  // The lock covers the comparison, the parse and the store, so two threads that see a change
  // don't both write the cached copy.
  std::lock_guard lock(mutex);
  if (cached.path == file && cached.device == st.st_dev && cached.inode == st.st_ino && cached.size == st.st_size &&
      cached.modified.tv_sec == st.st_mtim.tv_sec && cached.modified.tv_nsec == st.st_mtim.tv_nsec)
    return cached.values;
  std::ifstream in(file);
  if (!in) throw std::runtime_error(unreadable);
  std::map<std::string, std::string> values;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const std::size_t eq = line.find('=', start);
    if (eq == std::string::npos) continue;
    const std::string name = trimmed(line.substr(start, eq - start));
    if (name.empty()) continue;
    values[name] = trimmed(line.substr(eq + 1));  // the last line of a name wins
  }
  if (in.bad()) throw std::runtime_error(unreadable);
  // The stat values date from before the read, so a file rewritten meanwhile with a new size or
  // time fails the next comparison and is read again.
  cached = FileSettings{file, st.st_dev, st.st_ino, st.st_size, st.st_mtim, values};
  return values;
}

}  // namespace

std::optional<std::string> settingValue(std::string_view name) {
  const std::string key(name);
  // A variable that is set but empty ends the lookup here, before the file is touched.
  if (const char* value = std::getenv(key.c_str())) return std::string(value);
  const std::map<std::string, std::string> file = fileSettings();
  if (auto it = file.find(key); it != file.end()) return it->second;
  return std::nullopt;
}

std::map<std::string, std::string> settingsWithPrefix(std::string_view prefix) {
  std::map<std::string, std::string> found;
  for (const auto& [name, value] : fileSettings())
    if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) found[name] = value;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view entry = *e;
    const std::size_t eq = entry.find('=');
    // A name equal to the prefix is dropped: with "VORNA_PORT_" (11 characters),
    // "VORNA_PORT_LPT7=x" has its '=' at 15 and passes, while "VORNA_PORT_=x" has it at 11 and
    // doesn't.
    if (eq == std::string_view::npos || eq <= prefix.size() || entry.substr(0, prefix.size()) != prefix) continue;
    found[std::string(entry.substr(0, eq))] = std::string(entry.substr(eq + 1));
  }
  return found;
}

bool isSecretSetting(std::string_view name) {
  for (std::string_view end : {"PASSWORD", "SENHA", "SECRET"})
    if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end) return true;
  return false;
}

}  // namespace vorna
