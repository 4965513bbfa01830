// Deployment settings: the one place every layer of the library and of a host program reads a setting from.
//
// Contract (what every caller may rely on):
// - settingValue(NAME): the environment's value when the variable NAME is set (an empty value included), else the
//   value of the last "NAME=value" line of the settings file that the environment variable VORNA_SETTINGS names,
//   else nothing. Blanks around the name and the value are ignored, a line's CR is dropped, blank lines and lines
//   starting with '#' are skipped.
// - settingsWithPrefix(PREFIX): every setting whose name begins with PREFIX (with a non-empty rest), by name: the
//   file's values with the environment's in their place.
// - A settings file that is named but cannot be read (missing, not a regular file) throws std::runtime_error naming
//   the file, in Portuguese. Values are never written to a message or a log by this module.
// - The file is read again only when it changed (device, inode, size, modification time); calls may come from any
//   thread. The library and the host program each link this layer and read the same environment and file, so both
//   see the same values.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vorna {

inline constexpr const char* kSettingsFileVariable = "VORNA_SETTINGS";

// Whether a setting holds a secret (VORNA_ROLE_PASSWORD, VORNA_DB_PASSWORD ...: a name that ends in PASSWORD, SENHA or
// SECRET): a settings file that holds one must be readable by its owner only.
bool isSecretSetting(std::string_view name);

std::optional<std::string> settingValue(std::string_view name);
std::map<std::string, std::string> settingsWithPrefix(std::string_view prefix);

}  // namespace vorna
