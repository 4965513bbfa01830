// Internal pieces of the database layer shared by its translation units.
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/db.h"


namespace vorna::dbi {

// ---- tokens ----
enum class Tk { Ident, Quoted, Number, String, Bind, Op, LParen, RParen, Comma, Semi, Dot, OuterMark, End };

struct Token {
  Tk kind;
  std::string text;  // as written (a string literal without its quotes, with '' unescaped; a bind without ':')
  std::string up;    // upper case of text for identifiers, binds and operators
  std::size_t begin = 0, end = 0;  // byte range in the source
};

std::vector<Token> tokenize(const std::string& sql);

// Every nested expression, subquery or block statement is translated (and a block run) by recursion, which takes
// stack: past kMaxNesting levels a statement is refused with a clear error instead of overflowing it. Oracle's own
// limit on nested subqueries is of this order; the statements the library sends nest a few levels.
constexpr int kMaxNesting = 255;
class Nesting {
 public:
  explicit Nesting(int& depth);  // throws ORA-00900 "... nested too deeply" past kMaxNesting
  ~Nesting() { --depth_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  int& depth_;
};  // throws EDBEngineError on an unterminated literal
std::string upperAscii(std::string_view s);
[[noreturn]] void unsupported(const std::string& what);
[[noreturn]] void oraError(int code, const std::string& text);
std::string sqlQuote(std::string_view s);  // 'text' with quotes doubled
// The text of a float as Delphi shows it: 15 significant digits (so 0.1 + 0.2 reads "0,3"), decimal comma.
std::string floatText15(double v);

// ---- translation ----
enum class VType { Unknown, Number, String, Date };

struct BlockNode;  // a parsed anonymous block (block.cpp)

struct Translation : std::enable_shared_from_this<Translation> {
  enum class Kind { Query, Dml, Ddl, Block, Commit, Rollback, Noop, LockTable } kind = Kind::Noop;
  std::string sql;                 // engine SQL for Query/Dml/Ddl
  std::vector<VType> columnTypes;  // Query: inferred type per output column (Unknown where unknown or '*')
  std::vector<long long> rownumIds;
  bool takesWriteLock = false;     // DML, LOCK TABLE, SELECT ... FOR UPDATE
  bool nowait = false;             // LOCK TABLE ... NOWAIT, FOR UPDATE NOWAIT: fail at once on another's lock
  bool schemaChange = false;       // DDL: drop cached translations and catalog afterwards
  std::string source;              // the Oracle text
  std::shared_ptr<BlockNode> block;  // Block: the parsed statements
  sqlite3_stmt* stmt = nullptr;    // prepared once, reused
  std::vector<std::string> lockTables;  // LockTable: the engine tables it locks
  std::string writtenTable;             // Dml: the engine table whose rows it changes
  // On the server: the statement in the server's SQL, its parameters in order, the routine calls made before it
  // runs, and what it was prepared as on the connection (one per set of parameter types it was prepared with).
  bool serverShaped = false;
  std::string serverSql;
  std::vector<std::string> serverBinds;
  struct ServerCall {
    std::string routine;
    // Each argument: a literal (bind empty) or a bind of the statement (upper case, without ':').
    std::vector<std::pair<std::string, Variant>> args;
  };
  std::vector<ServerCall> serverCalls;
  // A prepared form: its name on the connection and, once a result was read, the result's columns (names made
  // unique, the fields' types, the server's type of each), which depend on the statement and its parameters' types
  // only.
  struct ServerPrepared {
    std::string name;
    bool shapeRead = false;
    std::vector<std::string> names;
    std::vector<TFieldType> types;
    std::vector<unsigned int> oids;
  };
  std::map<std::string, ServerPrepared> serverPrepared;
  bool stmtBusy = false;
  // Of the prepared statement, read once: its binds (upper case, without ':'), and for a query its result
  // columns' names (made unique) and the types they are known to have before any row is read (ftUnknown: the
  // first value read decides).
  bool shapeRead = false;
  std::vector<std::string> bindNames;
  std::vector<std::string> resultNames;
  std::vector<TFieldType> resultTypes;
  ~Translation();
};

// Variant values a statement binds, looked up by the upper-case bind name (without ':').
using Binder = std::function<const Variant*(const std::string& upperName)>;

struct ResultSet {
  std::vector<std::string> names;
  std::vector<TFieldType> types;
  std::vector<std::vector<Variant>> rows;
};

// The rows of a query for a TQuery: typed cells read once from the engine (see Rows in db.h).
struct QueryResult {
  const std::vector<std::string>* names = nullptr;  // set by the run: the translation's result names, or ownNames
  std::vector<std::string> ownNames;
  std::vector<TFieldType> types;
  Rows rows;
};

// Case-insensitive (ASCII) equality of a name with one already folded to upper case; allocates nothing.
inline bool equalsFolded(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    char ch = name[i];
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    if (ch != upper[i]) return false;
  }
  return true;
}

// A text's lines as TStrings splits it: at "\n", a "\r" before it dropped, no empty line after a final line feed.
std::vector<std::string_view> splitLines(std::string_view text);

std::shared_ptr<Translation> translate(Connection::Impl& c, const std::string& oracleSql);
std::shared_ptr<BlockNode> parseBlock(const std::vector<Token>& toks, const std::string& source);
// Splits a script into statements (see Connection::executeScript).
std::vector<std::string> splitScript(const std::string& script);
// A value read as text into a cell of its field's type: a number or date field takes what parses as one, anything
// else stays text.
void readTextCell(std::string_view text, TFieldType type, Rows& rows, Cell& cell);
// Global temporary tables (translator.h, Translator::temporaryTable): the embedded file's catalog of them, and the
// suffix of the server's table that holds their rows.
inline constexpr const char* kTemporaryTables = "ORA_TEMPORARY_TABLES";
inline constexpr const char* kSessionRows = "__SESSION_ROWS";

// A number read into a cell of its field's type: a text field takes its text.
void readNumberCell(double v, TFieldType type, Rows& rows, Cell& cell);
// The same for the rows of a result set: the value a field of that type holds.
Variant textValue(std::string_view text, TFieldType type);
Variant numberValue(double v, TFieldType type);
// Engine error text -> Oracle-style error.
[[noreturn]] void throwEngineError(int rc, const std::string& message);

}  // namespace vorna::dbi

namespace vorna {

struct Connection::Impl {
  Connection* self = nullptr;
  ConnectionOptions options;
  sqlite3* db = nullptr;
  PGconn* pg = nullptr;  // set instead of db on the server engine
  bool server() const { return pg != nullptr; }
  bool systemClock = false;  // no clock was given: SYSDATE reads the system's (on the server, the server's)
  std::uint64_t preparedCount = 0;  // names of the server's prepared statements
  std::uint64_t serverRuns = 0;     // each run of a statement on the server, which its ROWNUM counters tell apart
  std::map<std::string, RoutineInfo> routines;  // upper-case qualified name
  std::unordered_map<std::string, std::shared_ptr<dbi::Translation>> cache;
  bool cacheEnabled = true;
  // A query may keep a translation of this connection's cache while the cache's generation stays the same; the
  // serial tells connections apart, also one opened where a closed one was.
  std::uint64_t serial = 0;
  std::uint64_t cacheGeneration = 0;
  void clearCache() {
    cache.clear();
    ++cacheGeneration;
  }
  // Transaction statements, prepared once per connection.
  enum class TxStatement { Begin, Commit, Rollback, Savepoint, Release, RollbackToSavepoint, Count };
  sqlite3_stmt* txStatements[static_cast<int>(TxStatement::Count)] = {};
  void txExec(TxStatement which);  // throws as engineExec does
  int txTry(TxStatement which);    // returns the engine's result, throws nothing
  std::size_t misses = 0;
  bool explicitTx = false;
  int blockDepth = 0;           // > 0 while an anonymous block runs (keeps the engine transaction open)
  int execDepth = 0;
  bool plsqlExpression = false;  // a block's own expression runs (IF condition, call argument): texts up to 32,767
  TDateTime statementNow = 0;   // SYSDATE of the statement that runs
  bool statementNowRead = false;  // on the server: statementNow was read for the statement that runs
  std::map<long long, long long> rownum;  // ROWNUM counters by id
  long long nextRownumId = 1;
  std::exception_ptr pendingError;  // a C++ error raised inside an engine callback
  // Catalog: engine table name -> column name -> type; the set of engine tables.
  std::map<std::string, std::map<std::string, dbi::VType>> columns;
  std::map<std::string, std::vector<std::string>> columnOrder;
  // The declared length of each VARCHAR2(n) or CHAR(n) column, in characters (the server's VARCHAR(n) counts them
  // too): a write the engine would keep longer is refused as the server refuses it (ORA-12899).
  std::map<std::string, std::map<std::string, int>> columnLengths;
  std::vector<std::string> tables;
  bool tablesLoaded = false;

  // The planned failure (db.h, PlannedFailure): what was counted so far, and whether the server is taken as lost.
  std::uint64_t statementsCounted = 0, commitsCounted = 0;
  bool plannedLoss = false;
  // Throws when the failure planned is this one (a statement's: `text` is its Oracle text), or the server is lost.
  void plannedFailure(PlannedFailure::At at, const std::string* text = nullptr);

  // Runs Oracle SQL. Query results go to `out` when given.
  void run(const std::string& oracleSql, const dbi::Binder& binder, dbi::ResultSet* out, int* rowsAffected = nullptr);
  std::shared_ptr<dbi::Translation> translation(const std::string& oracleSql);
  void runTranslated(dbi::Translation& t, const dbi::Binder& binder, dbi::ResultSet* out, int* rowsAffected,
                     dbi::QueryResult* query = nullptr);
  void runBlock(dbi::Translation& t, const dbi::Binder& binder);
  void beforeWrite();
  void engineExec(const char* sql);
  void engineCommit();
  void engineRollback();
  void checkRc(int rc);
  void schemaChanged();
  // Shadows each global temporary table of the embedded file with a TEMP table of this connection (translator.h,
  // Translator::temporaryTable); nothing on the server, where the table is a view of the session's rows.
  void shadowTemporaryTables();
  // catalog
  const std::vector<std::string>& engineTables();
  bool hasTable(const std::string& engineName);
  const std::map<std::string, dbi::VType>* tableColumns(const std::string& engineName);
  const std::vector<std::string>* tableColumnOrder(const std::string& engineName);
  int columnLength(const std::string& engineName, const std::string& column);  // 0: no declared length
  void registerEngineFunctions();
  // The engine holds an open transaction (uncommitted work or locks).
  bool engineInTransaction() const;
  // Rolls back to the block's savepoint (or the whole transaction) after a failure; throws nothing.
  void engineUndo(bool toSavepoint);

  // ---- the server engine (server.cpp) ----
  void serverOpen();
  void serverSetUp();  // the session's settings and the dialect's install, on a connection just made
  void serverClose();
  void serverExec(const std::string& sql);  // a statement without parameters or rows; throws as statements do
  void serverCommand(const char* sql);      // the same for a text already in the server's SQL
  void serverRun(dbi::Translation& t, const dbi::Binder& binder, dbi::ResultSet* out, int* rowsAffected,
                 dbi::QueryResult* query);
  void serverLock(dbi::Translation& t);
  // The server function of an SQL routine: made by installServerFunctions (init), looked up here, made at first
  // use only when the database lacks it.
  struct ServerFunctionText {
    std::string name, procedure, create;  // public.ora_fn_..., with its argument types, its CREATE FUNCTION
  };
  ServerFunctionText serverFunctionText(const RoutineInfo& routine);
  std::string serverFunction(const RoutineInfo& routine);
  void serverMakeFunctions(const std::vector<ServerFunctionText>& make, const std::string& wanted);
  std::map<std::string, std::string> serverFunctions;
  // Why the server's session ended inside a pipeline (execPreparedInSavepoint); once set, every statement, commit
  // and rollback fails with it.
  std::string serverLost;
  void serverLoadTables();
  void serverLoadColumns(const std::string& engineName, std::map<std::string, dbi::VType>& cols,
                         std::map<std::string, int>& lengths,
                         std::vector<std::string>& order);
};

}  // namespace vorna
