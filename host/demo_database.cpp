#include "host/demo_database.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/host.h"
#include "host/messages.h"
#include "host/options.h"
#include "host/paths.h"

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
  // The functions of the routines are made here, with the schema, by its owner: a workstation's print only calls
  // them, so its role needs no right to create anything.
  connection.installServerFunctions();
  loadDemoRows(connection);
  connection.commit();
}

}  // namespace

std::string unreplaceableDatabase(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return "não foi possível examinar: " + systemErrorText(errno);
  }
  if (!S_ISREG(st.st_mode)) return "é " + fileTypeText(st.st_mode);
  if (st.st_size == 0) return {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return "não foi possível ler: " + systemErrorText(errno);
  static constexpr char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  char header[sizeof kHeader] = {};
  std::size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got == sizeof header && std::memcmp(header, kHeader, sizeof header) == 0) return {};
  return "é um arquivo que não é um banco de dados SQLite";
}

namespace {
std::string refusal(const std::string& path, const std::string& why) {
  return path + " " + why + ": init --force substitui só um banco de dados SQLite ou um arquivo vazio, e " + path +
         " fica como está";
}
}  // namespace

void createDemoDatabase(const std::string& path, bool replace) {
  namespace fs = std::filesystem;
  if (isServerDatabase(path)) return createServerDatabase(path);
  // What is not a database is refused as such, --force or not: "use --force" would be the wrong advice.
  if (std::string why = unreplaceableDatabase(path); !why.empty()) throw NotADatabaseToReplace(refusal(path, why));
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !replace)
    throw DemoDatabaseExists("o banco " + path + " já existe (use --force para substituí-lo)");
  // Built beside the target under a name of its own (nothing there is removed) and moved in place, so that a failure
  // leaves no half-made database behind.
  fs::path target = fs::absolute(path);
  std::string partial = target.string() + ".partial-XXXXXX";
  const int fd = ::mkstemp(partial.data());
  if (fd < 0) throw std::runtime_error("não foi possível criar " + partial + ": " + systemErrorText(errno));
  // The mode a file the engine created would have had.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  ::close(fd);
  std::error_code ec;
  auto removePartial = [&] {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(partial + suffix, ec);
  };
  try {
    {
      ConnectionOptions options;
      options.path = partial;
      options.mode = TransactionMode::Oracle;
      Connection connection(options);
      std::shared_ptr<HostSessionState> routines = installHostDatabase(connection);
      loadDemoRows(connection);
      connection.commit();
    }
    // What is there may have changed while the database was made.
    if (std::string why = unreplaceableDatabase(path); !why.empty())
      throw NotADatabaseToReplace(refusal(path, why));
    // The journal the replaced database left (a run that stopped halfway) is that database's: a hot one would be
    // rolled back into the new file when it is first opened, over the new file's own pages.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
      const std::string journal = target.string() + suffix;
      struct stat js {};
      if (::lstat(journal.c_str(), &js) == 0 && S_ISREG(js.st_mode) && ::unlink(journal.c_str()) != 0)
        throw std::runtime_error("não foi possível remover " + journal + ": " + systemErrorText(errno));
    }
    if (::rename(partial.c_str(), target.c_str()) != 0)
      throw std::runtime_error("não foi possível mover o banco para " + target.string() + ": " + systemErrorText(errno));
  } catch (...) {
    removePartial();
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

std::string unopenableDatabase(const std::string& path) {
  if (isServerDatabase(path)) return {};
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR)
      return "banco de dados não encontrado: " + path + " (crie-o com vorna-host init)";
    return "não foi possível examinar o banco de dados " + path + ": " + systemErrorText(errno);
  }
  if (!S_ISREG(st.st_mode)) return path + " não é um banco de dados (é " + fileTypeText(st.st_mode) + ")";
  return {};
}

namespace {

// The statement's first word, in upper case.
std::string firstWord(const std::string& sql) {
  std::string word;
  for (char ch : sql) {
    if (!std::isalpha(static_cast<unsigned char>(ch))) break;
    word += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return word;
}

// Whether the statement begins with a word of plain letters (a keyword such as CREATE): a text that is no SQL
// ("Olá mundo") is quoted whole instead.
bool plainWord(const std::string& sql, const std::string& word) {
  return !word.empty() && (sql.size() == word.size() || static_cast<unsigned char>(sql[word.size()]) < 0x80);
}

// The beginning of a statement, for a message: its first line, cut.
std::string statementHead(const std::string& sql) {
  std::string head = sql.substr(0, sql.find('\n'));
  if (head.size() > 80) {
    std::size_t cut = 77;
    while (cut > 0 && (static_cast<unsigned char>(head[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    head = head.substr(0, cut) + "...";
  }
  return head;
}

// What a refusal of the engine means for a person loading rows; the database's own text follows it.
std::string loadErrorText(const EDBEngineError& e) {
  switch (e.oracleCode()) {
    case 1830:
    case 1839:
    case 1840:
    case 1841:
    case 1843:
    case 1847:
    case 1858:
    case 1861:
      return "um valor dado a uma coluna DATE não é uma data (use TO_DATE('31/12/2027', 'DD/MM/YYYY') ou o texto "
             "'31/12/2027'): " + e.oracleMessage();
    case 1: return "já existe uma linha com essa chave: " + e.oracleMessage();
    case 942: return "a tabela não existe (o banco foi criado com vorna-host init?): " + e.oracleMessage();
    case 12899: return "um texto é mais longo que a sua coluna: " + e.oracleMessage();
    case 904:
      return "a coluna não existe (entre aspas duplas vai um nome de coluna; um texto vai entre aspas simples): " +
             e.oracleMessage();
  }
  return errorText(e);
}

}  // namespace

LoadedDocuments runDocumentFile(Connection& connection, const std::string& name, const std::string& text) {
  std::vector<ScriptStatement> statements;
  try {
    statements = scriptStatements(text);
  } catch (const EDBEngineError& e) {
    throw DocumentFileError(name + ": não é um arquivo de SQL: " + printableText(errorText(e)));
  }
  LoadedDocuments loaded;
  for (const ScriptStatement& statement : statements) {
    const std::string where = name + ", linha " + std::to_string(statement.line);
    const std::string word = firstWord(statement.sql);
    if (word != "INSERT" && word != "UPDATE" && word != "DELETE")
      throw DocumentFileError(where + ": um arquivo de documentos tem só INSERT, UPDATE e DELETE, não " +
                              (plainWord(statement.sql, word) ? word : quotedText(statementHead(statement.sql))));
    // Rows of the schemas' tables only: a row taken from DUAL or from the dialect layer's own tables breaks every
    // print that reads them afterwards.
    bool outsideSchemas = false;
    try {
      outsideSchemas = connection.schemaTableWritten(statement.sql).empty();
      if (!outsideSchemas) loaded.rows += connection.executeCounting(statement.sql);
    } catch (const EDBEngineError& e) {
      throw DocumentFileError(where + " (" + statementHead(statement.sql) + "): " + loadErrorText(e));
    } catch (const std::exception& e) {
      throw DocumentFileError(where + " (" + statementHead(statement.sql) + "): " + errorText(e));
    }
    if (outsideSchemas)
      throw DocumentFileError(where + " (" + statementHead(statement.sql) + "): um arquivo de documentos muda só "
                              "linhas das tabelas dos esquemas (VORNA, VORNA_MAT ...), não DUAL nem as tabelas da "
                              "camada de dialeto");
    ++loaded.statements;
  }
  return loaded;
}

LoadedDocuments loadDocumentFiles(const std::string& database, const std::vector<std::string>& files,
                                  const std::string& userName) {
  // Every file is read before the database opens: one that cannot be read changes nothing.
  std::vector<std::string> texts;
  for (const std::string& file : files) texts.push_back(readTextFile(file, "load", kDocumentFileLimit));
  DemoDatabase db = openDemoDatabase(database, userName);
  LoadedDocuments total;
  try {
    for (std::size_t k = 0; k < files.size(); ++k) {
      LoadedDocuments one = runDocumentFile(*db.connection, files[k], texts[k]);
      total.statements += one.statements;
      total.rows += one.rows;
    }
    try {
      db.connection->commit();
    } catch (const std::exception& e) {
      throw DocumentFileError("a confirmação (COMMIT) falhou: " + errorText(e));
    }
  } catch (...) {
    try {
      db.connection->rollback();
    } catch (...) {
      // Closing the connection discards what was not committed.
    }
    throw;
  }
  return total;
}

DemoDatabase openDemoDatabase(const std::string& path, const std::string& userName) {
  ConnectionOptions options;
  options.path = path;
  options.userName = userName;
  options.mode = TransactionMode::Oracle;
  DemoDatabase db;
  db.connection = std::make_unique<Connection>(options);
  db.routines = registerHostRoutines(*db.connection);
  // On a server init made the routines' functions; one a later version changed is made here, once, by a role that
  // may (the owner's first connection after an upgrade), never inside a print's transaction.
  db.connection->installServerFunctions();
  return db;
}

}  // namespace vorna::host
