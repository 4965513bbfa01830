// Database layer of the platform: the BDE component model (TDatabase, TQuery, TField, TParam) over two engines, an
// embedded SQLite file and a PostgreSQL server, with an Oracle dialect layer in between so that the library's Oracle
// SQL runs unchanged on either.
//
// Contract (what every caller may rely on):
// - Connection: one open database: a SQLite file (or ":memory:"), the default, for one machine, the demo and the
//   tests; or a PostgreSQL server that the workstations of several machines share, chosen by a libpq connection
//   string ("postgresql://host/db" or "host=... dbname=..."; isServerDatabase tells them apart). A connection
//   string that carries a password is refused: the password comes from libpq's own sources (~/.pgpass or
//   PGPASSFILE, the service file, PGPASSWORD), so no message, log or file of ours can show it; describeDatabase
//   names a database without it. Whoever opens a connection owns it and chooses its
//   transaction mode. Everything that must be shared between a host program and the library it loads hangs off the
//   Connection object (routine registry, translation cache, server clock, transaction state): both sides link their
//   own copy of this layer, so nothing that both must see lives in a global. `DbHandle` is what a host hands to
//   `DBSync`: a plain pointer to its Connection, which the host keeps alive while the library uses it.
// - Transaction modes. TransactionMode::Oracle: a DML statement or LOCK TABLE opens an implicit transaction (with the
//   engine's write lock, taken at once) that holds changes and locks until COMMIT or ROLLBACK, given as a statement,
//   inside a block, or by TDatabase::Commit/Rollback. TransactionMode::SharedAutoCommit (the BDE's "SHARED
//   AUTOCOMMIT"): outside an explicit StartTransaction each statement commits by itself. InTransaction is the BDE's
//   view and belongs to the connection: true from StartTransaction to Commit/Rollback of a TDatabase on that
//   connection; a COMMIT statement (alone or inside a block) commits the engine's work but leaves it true.
// - The server engine: the same translation, reshaped for the server (server.cpp): Oracle's schemas are the
//   server's schemas (VORNA_FIN.CLIENTE is vorna_fin.cliente; Oracle's upper-case names are the server's lower-case
//   ones), NUMBER is NUMERIC (decimal arithmetic, exact cents), VARCHAR2/CHAR are VARCHAR, DATE is DOUBLE PRECISION
//   holding the TDateTime (so that date arithmetic, comparisons and the fields' values are the embedded engine's).
//   The Oracle functions are server-side functions (ora_*) from server_dialect.sql, a versioned file of ours that
//   the first connection to a database lacking that version runs (it also makes the schemas and DUAL): created
//   once per database rather than translated into the server's own functions, because the server's TO_CHAR,
//   SUBSTR, || and friends answer differently on NULL, the empty text, masks and the decimal comma, and one
//   function per Oracle function mirrors the embedded engine's functions one for one. SYSDATE is the connection's
//   clock (without one: the server's, read at connect), bound to each statement. A C++ routine of the connection's
//   registry is called before the statement is sent, with its arguments' values; an argument the statement
//   computes from its rows cannot reach it on the server and is refused (ORA-00900). An SQL routine runs as a
//   server function made from its body, named after the routine and its translated body (the same for every user):
//   installServerFunctions makes them with the schema; one still missing at first use is made once, under the
//   install's lock, on a connection and in a transaction of its own. A connection waits for the server up to
//   VORNA_CONNECT_TIMEOUT_SECONDS (default 30; the string's connect_timeout wins), then ORA-12154; a statement
//   runs up to VORNA_STATEMENT_TIMEOUT_SECONDS (default 300) beyond the lock wait, then ORA-01013.
//   A failed statement inside a transaction undoes itself alone (a savepoint), as Oracle's do. A lost connection
//   (server restarted, network cut) is ORA-03113, and a COMMIT the server turned into a rollback is ORA-02091, so
//   a write-back that did not commit never passes for done; there is no reconnection.
//   Differences between the engines that remain: the server enforces VARCHAR2 lengths (in characters; ORA-12899) where
//   the embedded file keeps any length; its DML waits only for rows another connection changed (the embedded file locks
//   the whole file); a view's SYSDATE is the server's clock. A text compared with a number is compared as numbers on
//   the server (server_dialect.sql's operators), as Oracle converts the text; the embedded engine does so only where
//   the number is a column, and compares a text with a literal or computed number as texts. A bare NULL (or '') of a
//   later part of a UNION is typed as the column of the parts before it, which the server needs where that part is
//   DISTINCT. ROWNUM inside an aggregate numbers the rows as they come to it, before GROUP BY (on the server a counter
//   of the statement's run, as it refuses a window function there); elsewhere it is the server's row_number() OVER ().
//   A whole number or TO_NUMBER(NULL) of a later part of a UNION beside a text column of the parts before it (two
//   statements of the library unite 0 and TO_NUMBER(NULL) with CODIGO_CLASSIFICACAO, which the host schema types
//   text) is that text on the server ("0", NULL), as the embedded engine unites them; the server refuses to unite a
//   number with a text. The rows of a statement without
//   ORDER BY, and rows tied on its ORDER BY, come in each engine's own order.
// - Locks are the engine's file locks: a second Connection on the same file waits up to `busyTimeoutMs` for a lock
//   another one holds (LOCK TABLE or an uncommitted change), as Oracle's LOCK TABLE without NOWAIT waits, then
//   fails with an EDBEngineError whose message
//   carries "ORA-00054: resource busy and acquire with NOWAIT specified" (at once for LOCK TABLE ... NOWAIT and
//   SELECT ... FOR UPDATE NOWAIT). Opening a connection never needs a write lock on a file that already has DUAL.
//   On the server LOCK TABLE is its LOCK TABLE ... IN EXCLUSIVE MODE (queries go on, writers and lockers wait) and
//   the wait is its lock_timeout, set from `busyTimeoutMs` (0 fails at once); FOR UPDATE [NOWAIT] is its own.
// - Division by zero raises ORA-01476 on both engines, as Oracle does.
// - Names. Oracle schemas (VORNA, VORNA_VEN, VORNA_FIN, VORNA_FIS, VORNA_MAT, VORNA_PEC, VORNA_AGR, VORNA_COOP,
//   VORNA_NFE, VORNA_PCP, VORNA_RH) are kept in one database file: table SCHEMA.TABLE is the engine table
//   "SCHEMA__TABLE" (upper case); a table named without its schema means schema VORNA. Names are matched without
//   regard to case. Schema-qualified functions and package procedures are routines of the connection's registry.
//   Every database file also holds DUAL (one row, DUMMY = 'X') and, once a view is created, ORA_VIEW_COLUMNS (the
//   inferred types of the views' computed columns, which the engine does not keep).
// - CREATE GLOBAL TEMPORARY TABLE t (...) ON COMMIT PRESERVE ROWS: each connection sees only the rows it wrote, also
//   after its commits, and they go with it. The file keeps the table and names it in ORA_TEMPORARY_TABLES; every
//   connection (and every loadCopy) shadows it with a TEMP table of its own, so a saved copy holds none of the rows.
//   On the server its rows live in t__SESSION_ROWS with the server process that wrote them, t being the view of the
//   session's own rows (an index on t is made there); a new session first deletes the rows of ended sessions.
//   DROP TABLE t drops it with its rows (on the file, a connection that is open keeps its shadow until it closes).
// - Values. NUMBER is stored as the engine's number, VARCHAR2/CHAR as text, DATE as a TDateTime (days since
//   30/12/1899, REAL). The empty text is NULL everywhere (literals, bound values, function results). Fields are typed
//   as the BDE typed Oracle columns: NUMBER -> ftFloat, VARCHAR2/CHAR -> ftString, DATE -> ftDateTime, also for
//   computed columns (SYSDATE, TO_DATE, TRUNC(date), date arithmetic, DECODE/NVL/CASE of dates). A date field's
//   AsString is "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight. Result column names come back in upper
//   case unless the SQL quoted them.
// - TQuery finds its database by name, case-insensitively ("Data_Base" == "data_base"), in the Session it was
//   created with (by default the Session of the copy of this layer that created the query). The query keeps that
//   pointer, so a query created by the host and run by the library's code still reaches the host's TDatabase.
//   Open/ExecSQL on a name that no TDatabase carries fails with EDatabaseError naming it. When the TDatabase is not
//   connected, opening a query connects it from its parameter list, which runs its AfterConnect event; attaching it
//   to a handle does not.
// - Open runs a statement and reads all its rows (RecordCount is then exact; First returns to the first row);
//   ExecSQL runs a statement or an anonymous PL/SQL block and keeps no rows. A missing field or parameter raises
//   EDatabaseError "Field 'X' not found" / "Parameter 'X' not found" (prefixed with the query's Name when it has one).
// - Every database failure is an EDBEngineError whose message is the BDE's "General SQL error." followed by a line
//   with the Oracle-style text ("ORA-00942: table or view does not exist", ...). A construct the dialect layer does
//   not support fails before anything runs, with "ORA-00900: unsupported SQL construct: <the construct>".
// - Translations are cached per connection by statement text.
// - Owners free what they own (TComponent); a query freed while open closes first.
// - Events: BeforeOpen runs before the statement is sent (a handler binds parameters there), AfterOpen once the rows
//   are read; BeforeClose and AfterClose run around Close of an open query (also when its SQL changes or its database
//   closes), never while the query is being freed. An exception in BeforeOpen leaves the query closed.
// - Cached updates (CachedUpdates on, as with an update object that has no statements): Edit puts the current row in
//   edit mode, the fields' setters change it, Post keeps the change in the query's rows (moving to another row posts
//   too), Cancel drops it. Nothing is ever sent to the database; the next Open reads the rows again. A window may
//   name its update object (UpdateObject, a TUpdateSQL): this layer's holds no statements, so it changes nothing.
//   Edit on a query without cached updates, on a closed or empty one, and a setter outside edit mode raise
//   EDatabaseError.
// - TField::DisplayFormat: a FormatFloat mask for a number field's DisplayText (AsString when empty, for other types
//   and for NULL). Fields are made anew at each Open, so a format is set after every Open.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.h"
#include "vorna/component.h"

namespace vorna {

// ---------------------------------------------------------------------------------------------------------------
// Errors

// A database component error (BDE's EDatabaseError): missing field or parameter, no database of that name, a query
// that is not open, a conversion a field cannot make.
class EDatabaseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An error of the engine (BDE's EDBEngineError). what() is "General SQL error.\n" + oracleMessage().
class EDBEngineError : public EDatabaseError {
 public:
  EDBEngineError(int oracleCode, const std::string& oracleMessage);
  int oracleCode() const { return code_; }                    // 942 for ORA-00942, 20001 for ORA-20001 ...
  const std::string& oracleMessage() const { return text_; }  // "ORA-00942: table or view does not exist"

 private:
  int code_;
  std::string text_;
};

// What a database error says of the run it met. A statement's own refusal (no such table or column, a value it
// cannot convert, a construct the dialect does not take, a component's missing field) leaves the connection and the
// transaction as they were: a caller that may go on without that statement's rows may go on. Every other failure
// (the connection lost, a lock wait that ended, a statement that ran out of time, a transaction the server rolled
// back or refuses to go on with, an error of unknown kind) means that the run cannot trust what it holds: it fails.
enum class DatabaseFailure { refusal, connectionLost, lockWait, timeout, transactionAborted, other };
DatabaseFailure classifyDatabaseError(const EDatabaseError& error);
// True for a refusal of the statement alone (classifyDatabaseError gives DatabaseFailure::refusal).
bool isStatementRefusal(const EDatabaseError& error);

// ---------------------------------------------------------------------------------------------------------------
// Variant (the Delphi variant as the library uses it)

enum class VarType { Empty, Null, Smallint, Integer, Single, Double, Currency, Date, OleStr, Boolean, Byte, Int64,
                     String, UString };

class Variant {
 public:
  Variant() = default;  // Empty
  static Variant Null();
  static Variant fromDouble(double v);
  static Variant fromInteger(long long v);  // VarType::Integer
  static Variant fromInt64(long long v);
  static Variant fromDate(TDateTime v);
  static Variant fromString(std::string v);
  static Variant fromBool(bool v);
  static Variant ofType(VarType t, double num, std::string text = {});  // any other numeric type, for tests

  VarType type() const { return type_; }
  bool isNull() const { return type_ == VarType::Null; }
  bool isEmpty() const { return type_ == VarType::Empty; }
  bool isNumeric() const;  // Smallint, Integer, Single, Double, Currency, Byte, Int64
  bool isString() const { return type_ == VarType::String || type_ == VarType::UString || type_ == VarType::OleStr; }

  // Conversions as Delphi makes them; Null/Empty give 0 / "" ; a text that is no number throws EConvertError.
  double toDouble() const;
  long long toInteger() const;
  std::string toString() const;  // numbers with the decimal comma (FloatToText), dates as DateTimeToStr
  TDateTime toDateTime() const;
  bool toBool() const;

  bool operator==(const Variant& o) const;

 private:
  VarType type_ = VarType::Empty;
  double num_ = 0;
  long long int_ = 0;
  std::string text_;
};

// Components and ownership: TComponent (include/vorna/component.h).

// ---------------------------------------------------------------------------------------------------------------
// Connection, routines, clock

enum class TransactionMode { Oracle, SharedAutoCommit };

// The server's clock, which SYSDATE reads (once per statement: every SYSDATE of one statement is the same instant).
class ServerClock {
 public:
  virtual ~ServerClock() = default;
  virtual TDateTime now() const = 0;
};

// The N-th statement (counting every statement the connection runs, those inside blocks and routines too; a COMMIT
// statement is one as well) or the N-th commit of a connection fails before the engine sees it, with the error that
// a locked file gives on the embedded file (ORA-00054, once) and a lost server on the server (ORA-03113; the
// connection then stays lost: every statement, commit and rollback after it fails the same way, and what it held is
// dropped when it closes, as the server drops it). When it fails, one line on standard error says where, also when
// the error is caught above. The setting VORNA_DB_FAULT names it: "statement:N" or "commit:N" (N from 1), or
// "match:TEXT" / "match:N:TEXT": the first (N-th) statement whose Oracle text holds TEXT (without regard to case), so
// that a test names the statement it fails and not a count that the next change of the run shifts; unset or empty:
// off. Any of them followed by "+down": on the server, the server stays out of reach after the failure came (a
// connection opened afterwards with the same options fails as an unreachable server does, ORA-12154).
struct PlannedFailure {
  enum class At { nothing, statement, commit } at = At::nothing;
  unsigned long long n = 0;
  std::string match;  // upper case; set: only statements whose text holds it are counted
  // "+down": set once the failure came, shared by every copy of the options
  std::shared_ptr<bool> downAfter;
  static PlannedFailure of(At where, unsigned long long n) {
    PlannedFailure planned;
    planned.at = where;
    planned.n = n;
    return planned;
  }
};

struct ConnectionOptions {
  std::string path = ":memory:";                 // database file; ":memory:" for a private in-memory database
  TransactionMode mode = TransactionMode::Oracle;
  // How long a statement waits for another connection's lock; below 0: the setting VORNA_LOCK_WAIT_SECONDS (whole
  // seconds, default 120, long enough for another workstation to print a form), read when the connection opens.
  int busyTimeoutMs = -1;
  std::string userName = "VORNA";                // what USER answers (upper case)
  std::shared_ptr<ServerClock> clock;            // nullptr: the system clock (vorna::Now())
  std::string nlsDateFormat = "DD/MM/YYYY";      // date <-> text without a format (TO_CHAR(date), ||, TO_DATE)
  // A failure planned for the tests of what a failed run leaves behind (off unless asked for); unset: the setting
  // VORNA_DB_FAULT, read when the connection opens.
  std::optional<PlannedFailure> failure;
};

class Connection;

// A routine of the host database, called from SQL (functions) and from blocks (procedures and functions).
// Arguments arrive as variants (numbers and dates as Double, a date being its TDateTime; texts as String; NULL as
// Null; from a block, values typed by the statement that computed them). A callback signals
// an Oracle error by throwing EDBEngineError (e.g. code 20001 with "ORA-20001: ..."), which reaches the caller.
using RoutineCallback = std::function<Variant(Connection& connection, const std::vector<Variant>& args)>;

enum class RoutineResult { None, Number, String, Date };  // None: a procedure

struct RoutineInfo {
  std::string name;                  // qualified, upper case: "VORNA.PKG_VORNA.SET_EMPRESA"
  RoutineResult result = RoutineResult::None;
  RoutineCallback callback;          // set for a C++ routine
  std::vector<std::string> params;   // for an SQL routine: parameter names, bound as :NAME in the body
  std::string body;                  // for an SQL routine: a SELECT giving one value (function) or a block/statement
};

// An open database. Not copyable; owned by whoever opened it (a host program or a self-connecting TDatabase).
class Connection {
 public:
  explicit Connection(const ConnectionOptions& options);  // opens the file; throws EDBEngineError when it cannot
  ~Connection();                                          // rolls back what is not committed
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  TransactionMode mode() const;
  const ConnectionOptions& options() const;

  // Routine registry. Names are qualified ("VORNA_FIS.BASE_ICMS"), matched without regard to case; a routine
  // registered again replaces the earlier one.
  void registerFunction(const std::string& name, RoutineResult result, RoutineCallback callback);
  void registerProcedure(const std::string& name, RoutineCallback callback);
  void registerSqlRoutine(RoutineInfo routine);  // body and params set, callback empty
  const RoutineInfo* findRoutine(std::string_view name) const;
  // On a database server: makes the server function of every SQL routine registered that the database lacks, under
  // the dialect install's lock (in the transaction open, else in one of its own); a database that has them all is
  // only asked. Prints then only call them.
  void installServerFunctions();
  Variant callRoutine(std::string_view name, const std::vector<Variant>& args);  // ORA-06550 when unknown

  void setClock(std::shared_ptr<ServerClock> clock);  // nullptr: the system clock
  TDateTime serverNow() const;

  // Runs Oracle SQL (a statement, a block or DDL) with no parameters; for set-up, schema and tests.
  void execute(const std::string& oracleSql);
  // Runs a script: statements separated by ';' (a block runs to its own END;), lines holding only "/" ignored.
  void executeScript(const std::string& oracleScript);
  // Runs one statement as execute does; the rows an INSERT, UPDATE or DELETE changed, else 0.
  int executeCounting(const std::string& oracleSql);
  // The table of one of the schemas whose rows an INSERT, UPDATE or DELETE changes, as "SCHEMA.TABLE"; empty for any
  // other statement and for a table outside the schemas (DUAL, the dialect layer's own tables). Translates the
  // statement (its errors are thrown as a run's are) without running it.
  std::string schemaTableWritten(const std::string& oracleSql);

  // Transactions. inTransaction(): an explicit transaction was started and not yet ended by commit()/rollback()
  // (a COMMIT statement does not end it). engineTransactionOpen(): the engine holds uncommitted work or locks.
  void startTransaction();  // EDatabaseError "Transaction already active" when one is open
  void commit();            // commits the engine's work and ends the explicit transaction
  void rollback();
  bool inTransaction() const;
  bool engineTransactionOpen() const;

  // Copies of an embedded database, for programs that start many times from one prepared state (the tests' fixture
  // databases). saveCopy(path) writes the database's committed contents to the file at `path` (replacing it);
  // loadCopy(path) replaces this database's contents with those of such a file, then reads its catalog afresh
  // (tables, columns, cached translations). Both refuse with EDatabaseError while the engine holds uncommitted work
  // or locks, and on the server engine; a file that cannot be read or written is an EDatabaseError naming it. The routine registry,
  // the clock and the transaction mode are the connection's and stay as they are.
  void saveCopy(const std::string& path);
  void loadCopy(const std::string& path);

  // Statistics of the translation cache, for tests and benchmarks.
  std::size_t translationsCached() const;
  std::size_t translationMisses() const;
  void setTranslationCacheEnabled(bool enabled);
  // Drops every cached translation and prepared statement. Entries are made by the copy of this layer that ran the
  // statement, so a plug-in that ran statements on a host's connection calls this before it is unloaded (LibExit).
  void clearTranslationCache();

  struct Impl;
  Impl& impl() { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

using DbHandle = Connection*;

// A script's statements as Connection::executeScript runs them, each with the line of the script it begins on (from
// 1). Throws EDBEngineError (ORA-00911 ...) for a text that is not SQL at all.
struct ScriptStatement {
  std::string sql;
  int line = 1;
};
std::vector<ScriptStatement> scriptStatements(const std::string& oracleScript);

// Whether a database name is a server's connection string (a "postgresql://" URI or "key=value" pairs) rather than
// the path of an embedded database file.
bool isServerDatabase(std::string_view database);
// The database as a message may name it: a file's path, or a server's host, port, database and user (never a
// password).
std::string describeDatabase(const std::string& database);

// Translation of one Oracle statement into the engine's SQL, without running it (for tests and diagnostics).
// Throws EDBEngineError (ORA-00900 ...) for an unsupported construct.
std::string translateOracleSql(Connection& connection, const std::string& oracleSql);

// ---------------------------------------------------------------------------------------------------------------
// BDE components

class TDatabase;
class TQuery;

// The set of databases a query can name. Each copy of this layer has its default Session; a query keeps the
// Session it was created with. A Session must outlive the databases and queries made with it.
class Session {
 public:
  TDatabase* FindDatabase(std::string_view name) const;  // case-insensitive; nullptr when none
  void add(TDatabase* db);
  void remove(TDatabase* db);

 private:
  std::vector<TDatabase*> databases_;
};
Session& defaultSession();

class TStrings {
 public:
  void Clear() { lines_.clear(); }
  void Add(const std::string& line) { lines_.push_back(line); }
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<std::size_t>(i)); }
  std::string Text() const;              // lines each ended by "\r\n"
  void SetText(std::string_view text);   // split at "\r\n" or "\n"
  std::string Values(std::string_view name) const;  // value of "NAME=value", name case-insensitive; "" when absent
  int IndexOfName(std::string_view name) const;     // -1 when absent

 private:
  std::vector<std::string> lines_;
};

class TDatabase : public TComponent {
 public:
  explicit TDatabase(TComponent* owner = nullptr, Session* session = nullptr);
  ~TDatabase() override;  // closes its own connection; leaves an attached one open

  void setDatabaseName(const std::string& name);
  const std::string& DatabaseName() const { return name_; }
  std::string DriverName = "ORACLE";
  bool LoginPrompt = false;
  // The parameter list ("NAME=value" lines). Change it only while the database is not connected: it is read when
  // the database connects by itself. Self-connecting reads: PATH (the file; default ":memory:"), SQLPASSTHRU MODE
  // ("SHARED AUTOCOMMIT" gives TransactionMode::SharedAutoCommit, anything else Oracle's own), USER NAME,
  // BUSY TIMEOUT (milliseconds). The password is never kept by the connection.
  TStrings& Params();
  const TStrings& Params() const { return params_; }

  // Runs after the database connects by itself from its parameter list (never after Attach).
  std::function<void(TDatabase& sender)> AfterConnect;

  // Attaches to a connection the host owns: opens nothing, runs no AfterConnect. Detach leaves it open.
  void Attach(DbHandle handle);
  void Detach();
  DbHandle Handle() const { return conn_; }

  void Open();   // connects from the parameter list (when not connected), then runs AfterConnect
  void Close();  // closes its queries; frees its own connection, detaches an attached one
  bool Connected() const { return conn_ != nullptr; }
  void CloseDataSets();

  bool InTransaction() const;
  void StartTransaction();
  void Commit();
  void Rollback();

  Session* session() const { return session_; }
  // Queries that run on this database register here so that Close/CloseDataSets reach them.
  void registerQuery(TQuery* q);
  void unregisterQuery(TQuery* q);

 private:
  Session* session_;
  std::string name_;
  TStrings params_;
  DbHandle conn_ = nullptr;
  std::unique_ptr<Connection> own_;  // set when connected by itself
  std::vector<TQuery*> queries_;
};

enum class TFieldType { ftUnknown, ftString, ftFloat, ftInteger, ftDateTime };

namespace dbi {
// One value of a result row, as read from the engine and converted once to its field's type: a number (dates are
// their TDateTime), a text kept in the result's text buffer, or NULL. A text stays where the field's type could not
// take it (a text that is no number in a number field), so that reading it fails as it would in the BDE.
struct Cell {
  enum class Kind : unsigned char { Null, Number, Text };
  double num = 0;
  std::uint32_t offset = 0, length = 0;
  Kind kind = Kind::Null;
};
// The rows of an open query: cells row by row, their texts in one buffer.
struct Rows {
  std::size_t columns = 0;
  std::size_t count = 0;
  std::vector<Cell> cells;
  std::string texts;
  void clear() {
    count = 0;
    cells.clear();
    texts.clear();
  }
};
struct Translation;
}  // namespace dbi

class TField {
 public:
  const std::string& FieldName() const { return name_; }
  TFieldType DataType() const { return type_; }
  bool IsNull() const;
  std::string AsString() const;   // NULL -> ""; numbers FloatToText; dates DateTimeToStr
  double AsFloat() const;         // NULL -> 0; a text that is no number -> EConvertError
  long long AsInteger() const;    // rounds a float as Delphi's field does (to nearest)
  TDateTime AsDateTime() const;   // NULL -> 0
  bool AsBoolean() const;
  Variant Value() const;          // NULL -> Null; float -> Double; string -> String; date -> Date
  int Index() const { return index_; }

  // Writing, in edit mode of a query with cached updates; the value is kept as the field's type.
  void setValue(const Variant& v);
  void setAsFloat(double v) { setValue(Variant::fromDouble(v)); }
  void setAsInteger(long long v) { setValue(Variant::fromDouble(static_cast<double>(v))); }
  void setAsString(const std::string& v) { setValue(Variant::fromString(v)); }

  std::string DisplayFormat;
  std::string DisplayText() const;

 private:
  friend class TQuery;
  friend class TFields;
  TField(TQuery* q, int index, std::string name, TFieldType type);
  const dbi::Cell& cell() const;
  std::string_view text(const dbi::Cell& c) const;
  Variant raw(const dbi::Cell& c) const;  // the cell as the variant it was read as
  TQuery* q_;
  int index_;
  std::string name_;
  std::string up_;  // the name folded to upper case, for lookups
  TFieldType type_;
};

class TFields {
 public:
  int Count() const { return static_cast<int>(fields_.size()); }
  TField& operator[](int i) const { return *fields_.at(static_cast<std::size_t>(i)); }
  TField* FindField(std::string_view name) const;

 private:
  friend class TQuery;
  std::vector<std::unique_ptr<TField>> fields_;
};

class TParam {
 public:
  const std::string& Name() const { return name_; }
  void setAsFloat(double v) { value_ = Variant::fromDouble(v); }
  void setAsInteger(long long v) { value_ = Variant::fromInteger(v); }
  void setAsString(const std::string& v) { value_ = Variant::fromString(v); }  // "" binds NULL
  void setAsDateTime(TDateTime v) { value_ = Variant::fromDate(v); }
  void setValue(const Variant& v) { value_ = v; }
  void Clear() { value_ = Variant::Null(); }
  // Property-style setters as the library's code writes them: q.ParamByName("x").AsFloat(3.0).
  void AsFloat(double v) { setAsFloat(v); }
  void AsInteger(long long v) { setAsInteger(v); }
  void AsString(const std::string& v) { setAsString(v); }
  void AsDateTime(TDateTime v) { setAsDateTime(v); }
  double AsFloat() const { return value_.toDouble(); }
  long long AsInteger() const { return value_.toInteger(); }
  std::string AsString() const { return value_.toString(); }
  TDateTime AsDateTime() const { return value_.toDateTime(); }
  const Variant& Value() const { return value_; }
  bool IsNull() const { return value_.isNull() || value_.isEmpty(); }

  explicit TParam(std::string name);
  const std::string& upperName() const { return up_; }

 private:
  std::string name_;
  std::string up_;
  Variant value_;  // Empty until bound: an unbound parameter binds NULL
};

// SQL lines of a query. Changing them closes the query; the parameter names are those of the text when it is next
// used (values of parameters with the same name are kept; Clear drops them). Setting the text the query already
// holds only closes it.
class TQuery;
class TSQLStrings {
 public:
  void Clear();
  void Add(const std::string& line);
  void SetText(std::string_view text);
  const std::string& Text() const;  // lines each ended by "\r\n"; valid until the lines change
  int Count() const { return static_cast<int>(lines_.size()); }
  const std::string& operator[](int i) const { return lines_.at(static_cast<std::size_t>(i)); }

 private:
  friend class TQuery;
  explicit TSQLStrings(TQuery* q) : q_(q) {}
  TQuery* q_;
  std::vector<std::string> lines_;
  mutable std::string text_;
  mutable bool joined_ = true;
};

enum class TDataSetState { dsInactive, dsBrowse, dsEdit };

// The update object of a query with cached updates. It holds no statements (edits are never sent), so a window
// that names one keeps its marks in memory.
class TUpdateSQL : public TComponent {
 public:
  explicit TUpdateSQL(TComponent* owner = nullptr) : TComponent(owner) {}
};

class TQuery : public TComponent {
 public:
  explicit TQuery(TComponent* owner = nullptr, Session* session = nullptr);
  ~TQuery() override;

  void setDatabaseName(const std::string& name) { dbName_ = name; }
  const std::string& DatabaseName() const { return dbName_; }
  TSQLStrings& SQL() { return sql_; }

  TParam& ParamByName(std::string_view name);  // case-insensitive; EDatabaseError "Parameter 'X' not found"
  int ParamCount() const;
  TParam& Params(int index);

  void Open();     // runs a statement that returns rows; "Error creating cursor handle" for one that returns none
  void ExecSQL();  // runs a statement or an anonymous block
  void Close();
  bool Active() const { return active_; }
  void setActive(bool on) { on ? Open() : Close(); }

  void First();
  void Next();
  void Prior();
  void Last();
  bool Eof() const;
  bool Bof() const;
  bool IsEmpty() const;
  int RecordCount() const;
  int RecNo() const { return row_ + 1; }
  int RowsAffected() const { return rowsAffected_; }

  TField& FieldByName(std::string_view name);  // case-insensitive; EDatabaseError "Field 'X' not found"
  TField* FindField(std::string_view name);
  TFields& Fields() { return fields_; }
  int FieldCount() const { return fields_.Count(); }

  TDatabase* Database() const { return db_; }
  Session* session() const { return session_; }
  void databaseClosing();  // called by the TDatabase when it closes

  std::function<void(TQuery&)> BeforeOpen, AfterOpen, BeforeClose, AfterClose;

  bool CachedUpdates = false;
  TUpdateSQL* UpdateObject = nullptr;  // not owned
  TDataSetState State() const;
  void Edit();
  void Post();    // nothing to post outside edit mode
  void Cancel();
  bool UpdatesPending() const { return updatesPending_; }

 private:
  friend class TField;
  friend class TSQLStrings;
  void sqlChanged(bool cleared);
  void resolveParams() const;
  Connection& connection();
  dbi::Translation& translation(Connection& c);
  const dbi::Cell& cellAt(int col) const;
  dbi::Cell* currentRow();  // the first cell of the current row (rows_.columns of them)
  const dbi::Cell* currentRow() const;

  // What a query knows of one SQL text it held: its parameter names and its translation on a connection (valid
  // while that connection's translation cache has not been cleared since). A query keeps a few, for the texts it
  // is switched between.
  struct TextState {
    std::string text;
    std::vector<std::string> params;  // as first written in the text
    bool parsed = false;              // false: the text did not tokenize (it is not complete yet)
    dbi::Translation* translation = nullptr;
    std::uint64_t connectionSerial = 0, cacheGeneration = 0;
  };
  TextState& textState() const;
  void closeRows();
  void postIfEditing();

  Session* session_;
  std::string dbName_;
  TSQLStrings sql_;
  mutable std::vector<std::unique_ptr<TParam>> params_;
  mutable bool paramsStale_ = false;  // the text changed since the parameters were read from it
  mutable std::vector<TextState> texts_;
  mutable std::size_t current_ = 0;   // texts_[current_] is the state of sql_.Text() when !textStale_
  mutable bool textStale_ = true;
  TDatabase* db_ = nullptr;
  bool active_ = false;
  TFields fields_;
  std::vector<std::unique_ptr<TField>> spareFields_;  // the fields of the last Open, reused by one that matches
  std::shared_ptr<dbi::Translation> lastUncached_;    // a translation the cache did not keep, for the run that asked
  dbi::Rows rows_;
  int row_ = 0;
  bool eof_ = true;
  bool bof_ = true;
  int rowsAffected_ = 0;
  bool editing_ = false;
  std::vector<dbi::Cell> editRow_;  // the row being edited; its texts are appended to rows_.texts
  bool updatesPending_ = false;
};

}  // namespace vorna
