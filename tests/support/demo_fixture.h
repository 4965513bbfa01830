// The host's schema and the demo rows that `vorna-host init` loads, as the scripts of a fixture database
// (runScriptsOnce, fixture_database.h), for tests that start from the whole demo database.
#pragma once

#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/schema/schema.h"

namespace vorna::testing {

inline std::vector<std::string> hostDemoScripts() {
  std::vector<std::string> scripts;
  for (const auto& [name, text] : host::hostSchemaScripts()) scripts.push_back(text);
  for (const host::SqlFile& file : host::embeddedSqlFiles()) scripts.push_back(file.text);
  return scripts;
}

}  // namespace vorna::testing
