// Deployment settings of the library: what an installation supplies and the code must not carry (the role password,
// the design-time server alias, user name and password of the connection's parameter list).
//
// A setting is read as every layer reads one (platform/settings/settings.h): from the environment first, then from the
// settings file that the host names in the environment variable VORNA_SETTINGS. Values are returned and are never
// written to a log or a message by this module. A settings file that is named but cannot be read raises
// std::runtime_error naming the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/settings/settings.h"

namespace vorna {

inline constexpr const char* kSettingRolePassword = "VORNA_ROLE_PASSWORD";
inline constexpr const char* kSettingServerName = "VORNA_DB_SERVER_NAME";
inline constexpr const char* kSettingUserName = "VORNA_DB_USER_NAME";
inline constexpr const char* kSettingPassword = "VORNA_DB_PASSWORD";
// Where the duplicata layouts that print through a text file at a fixed place write it (default "Dup.txt", in the
// current directory).
inline constexpr const char* kSettingArquivoDuplicata = "VORNA_DUPLICATA_FILE";
// The directory of the standalone invoices' printer text file "Nota.txt" (default: the current directory).
inline constexpr const char* kSettingDiretorioNotaTexto = "VORNA_NOTA_TEXT_DIR";

std::optional<std::string> DeploymentSetting(std::string_view name);

}  // namespace vorna
