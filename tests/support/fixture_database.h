// Fixture databases on a connection, from the copies of fixture_cache.h.
// - withFixtureCopy(connection, identity, build): runs `build` on the connection (it must leave nothing uncommitted)
//   and keeps a copy, or loads the copy an earlier case kept; without copies every case builds, as it always did.
// - runScriptsOnce(connection, scripts): the scripts' texts run in order on the connection and committed, that way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/fixture_cache.h"

namespace vorna::testing {

inline void withFixtureCopy(Connection& connection, const std::string& identity, const std::function<void()>& build) {
  bool built = false;
  const std::string copy = fixtureFile(identity, [&](const std::string& path) {
    build();
    built = true;
    connection.saveCopy(path);
    return true;
  });
  if (built) return;
  if (copy.empty()) {
    build();
    return;
  }
  connection.loadCopy(copy);
}

inline void runScriptsOnce(Connection& connection, const std::vector<std::string>& scripts) {
  withFixtureCopy(connection, fixtureIdentity(scripts), [&] {
    for (const std::string& script : scripts) connection.executeScript(script);
    connection.commit();
  });
}

}  // namespace vorna::testing
