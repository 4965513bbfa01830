#include "host/demo_database.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace vorna::host {

std::string defaultDatabasePath() {
  const char* env = std::getenv("VORNA_DATABASE");
  return env && *env ? env : "vorna-demo.db";
}

namespace {

void loadDemoRows(Connection& connection) {
  for (const SqlFile& file : embeddedSqlFiles()) {
    try {
      connection.executeScript(file.text);
    } catch (const std::exception& e) {
      throw std::runtime_error(std::string(file.name) + ": " + e.what());
    }
  }
}

// On a database server the schema is made in place: there is no file to build beside and move. A server that
// already holds it is left alone (dropping schemas is the server's administrators' call, not the demo's).
void createServerDatabase(const std::string& database) {
  ConnectionOptions options;
  options.path = database;
  options.mode = TransactionMode::Oracle;
  Connection connection(options);
  bool exists = true;
  try {
    connection.execute("SELECT 1 FROM VORNA.CLAUSULA_IN WHERE 1 = 0");
  } catch (const EDBEngineError& e) {
    if (e.oracleCode() != 942) throw;
    exists = false;
  }
  if (exists) throw DemoDatabaseExists("o banco " + describeDatabase(database) + " já tem o esquema");
  std::shared_ptr<HostSessionState> routines = installHostDatabase(connection);
  loadDemoRows(connection);
  connection.commit();
}

}  // namespace

void createDemoDatabase(const std::string& path, bool replace) {
  namespace fs = std::filesystem;
  if (isServerDatabase(path)) return createServerDatabase(path);
  std::error_code ec;
  if (fs::exists(path, ec) && !replace)
    throw DemoDatabaseExists("o banco " + path + " já existe (use --force para substituí-lo)");
  // Build beside the target and move it in place, so that a failure leaves no half-made database behind.
  fs::path target = fs::absolute(path);
  fs::path partial = target;
  partial += ".partial";
  fs::remove(partial, ec);
  try {
    {
      ConnectionOptions options;
      options.path = partial.string();
      options.mode = TransactionMode::Oracle;
      Connection connection(options);
      std::shared_ptr<HostSessionState> routines = installHostDatabase(connection);
      loadDemoRows(connection);
      connection.commit();
    }
    fs::rename(partial, target);
  } catch (...) {
    fs::remove(partial, ec);
    throw;
  }
}

std::string hostUserName() {
  const char* env = std::getenv("VORNA_HOST_USER");
  if (!env || !*env) return "VORNA";
  std::string name;
  for (const char* p = env; *p; ++p) name += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  bool plain = name.size() <= 30 && std::isalpha(static_cast<unsigned char>(name[0]));
  for (char ch : name)
    plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$' || ch == '#');
  if (!plain) throw std::invalid_argument("VORNA_HOST_USER não é um nome de usuário do banco: " + std::string(env));
  return name;
}

DemoDatabase openDemoDatabase(const std::string& path, const std::string& userName) {
  ConnectionOptions options;
  options.path = path;
  options.userName = userName;
  options.mode = TransactionMode::Oracle;
  DemoDatabase db;
  db.connection = std::make_unique<Connection>(options);
  db.routines = registerHostRoutines(*db.connection);
  return db;
}

}  // namespace vorna::host
