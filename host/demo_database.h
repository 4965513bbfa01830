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

// Why an embedded database file cannot be opened for printing or loading, in Portuguese: "" when path is a regular
// file (or a link to one) or a server's connection string; else "banco de dados não encontrado: PATH (crie-o com
// vorna-host init)" when nothing is there, or what is there ("PATH não é um banco de dados (é uma pasta)").
std::string unopenableDatabase(const std::string& path);

// Documents of one's own, written as the demo files are (host/demo/*.sql: the schema's Oracle SQL, TO_DATE,
// CHR(13) || CHR(10), SCHEMA.TABLE), added to a database made by init.
//
// A document file holds INSERT, UPDATE and DELETE statements only, separated by ';', each run through the dialect
// layer as the demo rows are. Anything else (DDL, a block, COMMIT, a query) is refused: each would commit or need
// nothing of a load. A value given to a DATE column is converted as Oracle converts it (TO_DATE, or a text in the
// session's date format "DD/MM/YYYY", or "YYYY-MM-DD"); a text that is no date refuses the file.
constexpr std::size_t kDocumentFileLimit = 16 * 1024 * 1024;

struct LoadedDocuments {
  std::size_t statements = 0;
  long long rows = 0;  // rows inserted, changed or deleted
};

// A statement of a document file that failed or may not be loaded: FILE, linha N: why (in Portuguese, the database's
// own text after it).
class DocumentFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs the statements of one document file (name: how messages call it) on connection, committing nothing.
// Throws DocumentFileError for the first statement that fails or is not allowed.
LoadedDocuments runDocumentFile(Connection& connection, const std::string& name, const std::string& text);

// Reads every file (regular files, at most kDocumentFileLimit bytes each: InputFileError otherwise) and runs them, in
// order, on the database, in one transaction: committed when every statement ran, else rolled back, nothing of any
// file stored. The database is opened as openDemoDatabase opens it.
LoadedDocuments loadDocumentFiles(const std::string& database, const std::vector<std::string>& files,
                                  const std::string& userName);

}  // namespace vorna::host
