// The host's database: its schema as Oracle DDL, one script per schema (host/schema/*.sql), and its routines
// (host/schema/routines). The scripts are embedded into this library when it is built, so a host program or a test
// needs no files at run time; editing a script re-runs the build's configuration step, which embeds it again.
//
// - hostSchemaScripts(): the scripts, as (file name, text), in a fixed order (by file name).
// - loadHostSchema(connection): runs every script through the dialect layer (Connection::executeScript), which
//   creates the tables in the connection's database; a table that already exists makes it fail (ORA-00955).
// - installHostDatabase(connection): registers the routines (registerHostRoutines), then loads the schema;
//   returns the routines' session state for that connection.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/schema/routines/routines.h"
#include "platform/db/db.h"

namespace vorna::host {

const std::vector<std::pair<std::string, std::string>>& hostSchemaScripts();
void loadHostSchema(Connection& connection);
std::shared_ptr<HostSessionState> installHostDatabase(Connection& connection);

}  // namespace vorna::host
