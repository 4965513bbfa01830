#include "host/schema/schema.h"

namespace vorna::host {

void loadHostSchema(Connection& connection) {
  for (const auto& [name, text] : hostSchemaScripts()) connection.executeScript(text);
}

std::shared_ptr<HostSessionState> installHostDatabase(Connection& connection) {
  auto state = registerHostRoutines(connection);
  loadHostSchema(connection);
  return state;
}

}  // namespace vorna::host
