/*
 * Answers a setting by handing its name to settingValue unchanged.
 */
#include "shell/settings.h"

namespace vorna {

std::optional<std::string> DeploymentSetting(std::string_view name) { return settingValue(name); }

}  // namespace vorna
