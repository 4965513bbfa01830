#include "shell/settings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vorna {

std::optional<std::string> DeploymentSetting(std::string_view name) {
  std::string key(name);
  if (const char* value = std::getenv(key.c_str())) return std::string(value);
  const char* file = std::getenv(kSettingsFileVariable);
  if (!file || !*file) return std::nullopt;
  std::ifstream in(file);
  // A directory opens as a stream that reads nothing: it is as unreadable as a missing file.
  std::error_code ec;
  if (!in || !std::filesystem::is_regular_file(file, ec))
    throw std::runtime_error(std::string("Não foi possível ler o arquivo de configuração ") + file);
  std::string line;
  std::optional<std::string> found;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    std::size_t eq = line.find('=', start);
    if (eq == std::string::npos) continue;
    std::size_t end = line.find_last_not_of(" \t", eq == 0 ? 0 : eq - 1);
    if (end == std::string::npos || end < start) continue;
    if (line.compare(start, end - start + 1, key) != 0) continue;
    std::size_t vb = line.find_first_not_of(" \t", eq + 1);
    std::size_t ve = line.find_last_not_of(" \t");
    found = (vb == std::string::npos || ve < vb) ? std::string() : line.substr(vb, ve - vb + 1);  // the last wins
  }
  return found;
}

}  // namespace vorna
