// The embedded demo database of vorna-host: created from the host schema and routines (host/schema) and the demo
// data (host/demo/*.sql, built into the program, run in file-name order as scripts), opened in Oracle's own
// transaction mode.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "platform/db/db.h"

namespace vorna::host {

struct SqlFile {
  const char* name;  // "schema/vorna.sql", "demo/10_companies.sql"
  const char* text;
};
const std::vector<SqlFile>& embeddedSqlFiles();

class DemoDatabaseExists : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What is at a path that init may not replace (a device, a folder, a link, a file that is no SQLite database).
class NotADatabaseToReplace : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Why what is at path may not be replaced by a new database: "" when nothing is there, or an empty regular file, or a
// regular file that begins with SQLite's header ("SQLite format 3" and a zero byte); else what is there, in
// Portuguese ("é um dispositivo de caracteres" ...). Links are not followed: a link is refused, whatever it names.
std::string unreplaceableDatabase(const std::string& path);

// Creates the demo database at path: refuses what unreplaceableDatabase does not allow (NotADatabaseToReplace; what
// is there stays as it was), and an existing database or empty file unless replace is set (DemoDatabaseExists). A
// failing statement names its file. The file is written beside it under a name of its own and moved in place only
// when everything ran.
void createDemoDatabase(const std::string& path, bool replace);

// An open demo database: the connection and the session state of its routines (kept as long as the connection).
struct DemoDatabase {
  std::shared_ptr<HostSessionState> routines;
  std::unique_ptr<Connection> connection;
};

// Opens the demo database in Oracle's transaction mode with the host database's routines registered; USER answers
// userName there.
DemoDatabase openDemoDatabase(const std::string& path, const std::string& userName = "VORNA");

// The database user of the host's session: VORNA_HOST_USER in upper case, else "VORNA". A name that is not a plain
// database user name (a letter, then up to 29 letters, digits, "_", "$" or "#") raises std::invalid_argument.
std::string hostUserName();

// VORNA_DATABASE, else "vorna-demo.db".
std::string defaultDatabasePath();

}  // namespace vorna::host
