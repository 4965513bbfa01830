// Where the start-up benchmark finds its two loadable modules.
#pragma once

#include <string>

namespace vorna::bench {
std::string registeringModulePath();  // registers every service contract while it loads
std::string emptyModulePath();        // registers nothing
}  // namespace vorna::bench
