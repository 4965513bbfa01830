// The connection: the engine, transactions, the routine registry, the translation cache and statement execution.
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/db/internal.h"
#include "platform/db/translator.h"
#include "platform/settings/settings.h"

namespace vorna {

using namespace dbi;

namespace dbi {

// stmt is the prepared statement that runTranslated keeps with the translation. It should be
// finalized before the handle is closed, which is why the connection clears its cache first.
Translation::~Translation() {
  if (stmt) sqlite3_finalize(stmt);
}

[[noreturn]] void oraError(int code, const std::string& text) {
  // Five digits with leading zeros: code 54 gives "ORA-00054: ", 11 characters and the terminator,
  // within the 16.
  char buf[16];
  std::snprintf(buf, sizeof buf, "ORA-%05d: ", code);
  throw EDBEngineError(code, buf + text);
}

[[noreturn]] void unsupported(const std::string& what) { oraError(900, "unsupported SQL construct: " + what); }

// The engine names a table of the file by its flattened name (VORNA_MAT__ESTADO): a key it reports, "T.A, T.B",
// is given back with the table under its owner, "VORNA_MAT.ESTADO.A, VORNA_MAT.ESTADO.B", as the server's is.
static std::string ownerQualifiedKey(std::string key) {
  // Each part ends at ", " or at the end of the key. Replacing "__" by "." shortens the key by
  // one, so end steps back too; otherwise the next part would start one character late. The 2
  // added to end skips the ", ".
  for (std::size_t at = 0; at < key.size();) {
    std::size_t end = key.find(", ", at);
    if (end == std::string::npos) end = key.size();
    std::size_t sep = key.find("__", at);
    if (sep != std::string::npos && sep < end) {
      key.replace(sep, 2, ".");
      --end;
    }
    at = end + 2;
  }
  return key;
}

// Maps the engine's message to an Oracle code by the first test that fits and falls back to 20999.
// The order counts: a text already starting with ORA- keeps its own code, and a lock is told by
// its result code before the other message texts are compared.
[[noreturn]] void throwEngineError(int rc, const std::string& msg) {
  auto after = [&](const char* prefix) { return msg.substr(std::strlen(prefix)); };
  if (msg.rfind("ORA-", 0) == 0 && msg.size() > 9) {
    int code = std::atoi(msg.c_str() + 4);
    throw EDBEngineError(code, msg);
  }
  // The connection has extended result codes on; the low byte is the primary code.
  // SQLITE_BUSY_SNAPSHOT, 517, gives 5, which is SQLITE_BUSY.
  int prim = rc & 0xff;
  if (prim == SQLITE_BUSY || prim == SQLITE_LOCKED)
    oraError(54, "resource busy and acquire with NOWAIT specified");
  if (msg.rfind("no such table: ", 0) == 0) {
    std::string name = after("no such table: ");
    auto sep = name.find("__");
    if (sep != std::string::npos) name.replace(sep, 2, ".");
    oraError(942, "table or view does not exist (" + name + ")");
  }
  if (msg.rfind("no such column: ", 0) == 0) oraError(904, "\"" + upperAscii(after("no such column: ")) + "\": invalid identifier");
  if (msg.rfind("no such function: ", 0) == 0)
    oraError(904, "\"" + upperAscii(after("no such function: ")) + "\": invalid identifier");
  if (msg.rfind("UNIQUE constraint failed: ", 0) == 0)
    oraError(1, "unique constraint (" + ownerQualifiedKey(after("UNIQUE constraint failed: ")) + ") violated");
  if (msg.rfind("NOT NULL constraint failed: ", 0) == 0)
    oraError(1400, "cannot insert NULL into (" + after("NOT NULL constraint failed: ") + ")");
  if (msg.find("already exists") != std::string::npos) oraError(955, "name is already used by an existing object (" + msg + ")");
  if (msg.find("syntax error") != std::string::npos || msg.find("incomplete input") != std::string::npos)
    oraError(900, "invalid SQL statement (" + msg + ")");
  // The engine's own parser holds fewer levels than the translator allows.
  if (msg.find("parser stack overflow") != std::string::npos || msg.find("Expression tree is too large") != std::string::npos)
    oraError(900, "invalid SQL statement: nested too deeply (" + msg + ")");
  oraError(20999, msg);
}

// A number in a text field is stored as text in the shared buffer, the cell keeping its offset and
// length; other field types keep the double itself.
void readNumberCell(double v, TFieldType type, Rows& rows, Cell& cell) {
  if (type == TFieldType::ftString) {
    const std::string text = floatText15(v);
    cell.kind = Cell::Kind::Text;
    cell.offset = static_cast<std::uint32_t>(rows.texts.size());
    cell.length = static_cast<std::uint32_t>(text.size());
    rows.texts += text;
    return;
  }
  cell.kind = Cell::Kind::Number;
  cell.num = v;
}

void readTextCell(std::string_view text, TFieldType type, Rows& rows, Cell& cell) {
  if (type == TFieldType::ftFloat || type == TFieldType::ftDateTime) {
    try {
      // A failed conversion throws before num or kind is written, so the cell is still untouched
      // when the text is stored below.
      cell.num = type == TFieldType::ftFloat ? StrToFloat(text) : StrToDateTime(text);
      cell.kind = Cell::Kind::Number;
      return;
    } catch (const EConvertError&) {
      // kept as the text it is
    }
  }
  cell.kind = Cell::Kind::Text;
  cell.offset = static_cast<std::uint32_t>(rows.texts.size());
  cell.length = static_cast<std::uint32_t>(text.size());
  rows.texts.append(text);
}

Variant textValue(std::string_view text, TFieldType type) {
  if (type == TFieldType::ftFloat || type == TFieldType::ftDateTime) {
    try {
      return type == TFieldType::ftFloat ? Variant::fromDouble(StrToFloat(text)) : Variant::fromDate(StrToDateTime(text));
    } catch (const EConvertError&) {
      // kept as the text it is
    }
  }
  return Variant::fromString(std::string(text));
}

Variant numberValue(double v, TFieldType type) {
  if (type == TFieldType::ftDateTime) return Variant::fromDate(v);
  if (type == TFieldType::ftString) return Variant::fromString(floatText15(v));
  return Variant::fromDouble(v);
}

}  // namespace dbi

namespace {

class SystemClock : public ServerClock {
 public:
  TDateTime now() const override { return vorna::Now(); }
};

// The n of a declared VARCHAR2(n), CHAR(n) ... ("VARCHAR2(60)": the schema's BYTE or CHAR was dropped at CREATE);
// 0 for any other type.
int lengthOfDecl(const char* decl) {
  // "VARCHAR2(60)" gives 60, "NUMBER(10)" gives 0, and so does "CHAR" without a length. Reading
  // stops once n reaches a million, so a long run of digits cannot overflow the int.
  if (!decl) return 0;
  const std::string d = upperAscii(decl);
  const std::size_t open = d.find('(');
  if (d.find("CHAR") == std::string::npos || open == std::string::npos) return 0;
  int n = 0;
  for (std::size_t k = open + 1; k < d.size() && std::isdigit(static_cast<unsigned char>(d[k])) && n < 1000000; ++k)
    n = n * 10 + (d[k] - '0');
  return n;
}

// Looks for parts of the declared type's name, so "VARCHAR2(20)" and "NUMBER(10,2)" fit without
// their lengths being parsed. A null decl, as the engine gives for an expression, is Unknown.
VType typeOfDecl(const char* decl) {
  if (!decl) return VType::Unknown;
  std::string d = upperAscii(decl);
  if (d.find("DATE") != std::string::npos || d.find("TIMESTAMP") != std::string::npos) return VType::Date;
  if (d.find("CHAR") != std::string::npos || d.find("CLOB") != std::string::npos || d.find("TEXT") != std::string::npos ||
      d.find("LONG") != std::string::npos)
    return VType::String;
  if (d.find("NUM") != std::string::npos || d.find("INT") != std::string::npos || d.find("FLOAT") != std::string::npos ||
      d.find("REAL") != std::string::npos || d.find("DEC") != std::string::npos || d.find("DOUB") != std::string::npos)
    return VType::Number;
  return VType::Unknown;
}

void bindVariant(sqlite3_stmt* st, int i, const Variant* v) {
  if (!v || v->isNull() || v->isEmpty()) {
    sqlite3_bind_null(st, i);
    return;
  }
  if (v->isString()) {
    std::string s = v->toString();
    if (s.empty())
      sqlite3_bind_null(st, i);  // Oracle: the empty text is NULL
    else
      sqlite3_bind_text(st, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    return;
  }
  if (v->type() == VarType::Boolean) {
    sqlite3_bind_int(st, i, v->toBool() ? 1 : 0);
    return;
  }
  double d = v->toDouble();
  // A whole number is bound as an integer so that the engine turns it to text as 456, not 456.0.
  // Below 9e15 a double holds whole numbers exactly (the limit is 2^53, about 9.007e15); infinity
  // and NaN fail the test and go as doubles.
  if (std::floor(d) == d && std::fabs(d) < 9e15)
    sqlite3_bind_int64(st, i, static_cast<sqlite3_int64>(d));
  else
    sqlite3_bind_double(st, i, d);
}

// The bytes are counted after the text or blob is fetched, since fetching may convert the value
// and change its length. An empty one is given as Null, the Oracle rule that bindVariant and
// readCell keep too.
Variant cellOf(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Variant::fromDouble(static_cast<double>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Variant::fromDouble(sqlite3_column_double(st, i));
    case SQLITE_TEXT: {
      const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
      int n = sqlite3_column_bytes(st, i);
      if (n == 0) return Variant::Null();
      return Variant::fromString(std::string(p, static_cast<std::size_t>(n)));
    }
    case SQLITE_BLOB: {
      const char* p = static_cast<const char*>(sqlite3_column_blob(st, i));
      int n = sqlite3_column_bytes(st, i);
      if (n == 0) return Variant::Null();
      return Variant::fromString(std::string(p, static_cast<std::size_t>(n)));
    }
    default: return Variant::Null();
  }
}

Variant convertCell(Variant raw, TFieldType t) {
  if (raw.isNull()) return raw;
  if (raw.isString()) return t == TFieldType::ftString ? std::move(raw) : textValue(raw.toString(), t);
  return numberValue(raw.toDouble(), t == TFieldType::ftFloat || t == TFieldType::ftDateTime ? t : TFieldType::ftString);
}

// A text that is a number to a number or date field, a number to a text field: the cell its field's type takes.
// The cell is read through its value: one locked call a cell instead of one for its type and more for its content
// (the value is read at once, on the connection's own thread, as every statement of a connection runs).
void readCell(sqlite3_stmt* st, int i, TFieldType& type, Rows& rows, Cell& cell) {
  sqlite3_value* value = sqlite3_column_value(st, i);
  const int kind = sqlite3_value_type(value);
  if (kind == SQLITE_NULL) return;
  if (kind == SQLITE_INTEGER || kind == SQLITE_FLOAT) {
    const double v = kind == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(value)) : sqlite3_value_double(value);
    // The type is taken by reference: the first non-null value of an untyped column settles it for
    // the rows after. If 5 comes first, a later 'abc' stays a text cell; if 'abc' comes first, a
    // later 5 is stored as '5'.
    if (type == TFieldType::ftUnknown) type = TFieldType::ftFloat;
    readNumberCell(v, type, rows, cell);
    return;
  }
  const char* p = kind == SQLITE_BLOB ? static_cast<const char*>(sqlite3_value_blob(value))
                                      : reinterpret_cast<const char*>(sqlite3_value_text(value));
  const int n = sqlite3_value_bytes(value);
  if (n == 0) return;  // the empty text is NULL
  if (type == TFieldType::ftUnknown) type = TFieldType::ftString;
  const std::string_view text(p, static_cast<std::size_t>(n));
  readTextCell(text, type, rows, cell);
}

TFieldType fieldTypeOf(VType v) {
  switch (v) {
    case VType::Date: return TFieldType::ftDateTime;
    case VType::Number: return TFieldType::ftFloat;
    case VType::String: return TFieldType::ftString;
    default: return TFieldType::ftUnknown;
  }
}

}  // namespace

// ---- Connection ----
namespace {

constexpr int kDefaultLockWaitSeconds = 120;

// Unset or empty gives the default of 120 seconds, 120000 ms; "30" gives 30000.
int lockWaitMs() {
  const std::optional<std::string> setting = settingValue("VORNA_LOCK_WAIT_SECONDS");
  if (!setting || setting->empty()) return kDefaultLockWaitSeconds * 1000;
  const char* v = setting->c_str();
  char* end = nullptr;
  errno = 0;
  // strtol alone would accept leading spaces and a sign, so the first character must be a digit as
  // well; "+5" and "10s" are refused. The upper limit gives 2,000,000,000 ms, below the largest
  // 32-bit int, 2,147,483,647.
  long seconds = std::strtol(v, &end, 10);
  // The engine takes the wait in milliseconds as an int: about 24 days at most.
  if (*end != '\0' || errno != 0 || seconds < 0 || seconds > 2000000 || !(*v >= '0' && *v <= '9'))
    throw EDatabaseError("VORNA_LOCK_WAIT_SECONDS: \"" + *setting +
                         "\" não é um número inteiro de segundos de 0 a 2000000");
  return static_cast<int>(seconds * 1000);
}

// Reads a place, a colon and a count: "statement:3" fails the third statement, "commit:1" the
// first commit. Without a colon the place is empty and the value is refused; an unset or empty
// variable plans nothing.
PlannedFailure plannedFailureSetting() {
  const char* v = std::getenv("VORNA_DB_FAULT");
  PlannedFailure planned;
  if (!v || !*v) return planned;
  std::string text = v;
  // "commit:2+down" loses its ending here and is then read as "commit:2". The shared flag is set
  // when the failure strikes on a server connection, and a server connection opened with the same
  // plan is refused from then on.
  if (text.size() > 5 && text.compare(text.size() - 5, 5, "+down") == 0) {
    text.resize(text.size() - 5);
    planned.downAfter = std::make_shared<bool>(false);
  }
  const std::size_t colon = text.find(':');
  const std::string at = text.substr(0, colon == std::string::npos ? 0 : colon);
  const char* number = colon == std::string::npos ? "" : text.c_str() + colon + 1;
  const auto refused = [&] {
    return EDatabaseError(std::string("VORNA_DB_FAULT: \"") + v +
                          "\" não é statement:N, commit:N nem match:TEXTO (ou match:N:TEXTO; N a partir de 1), "
                          "seguido ou não de +down");
  };
  if (at == "match") {
    // "match:TEXT" or "match:N:TEXT": the N-th statement (default the first) whose text holds TEXT.
    std::string fragment = number;
    planned.n = 1;
    // Digits alone before the second colon are a count: "match:2:UPDATE" waits for the second
    // statement holding UPDATE, while "match:A:B" seeks "A:B" as a whole.
    const std::size_t second = fragment.find(':');
    if (second != std::string::npos && second > 0 && fragment.find_first_not_of("0123456789") == second) {
      planned.n = std::strtoull(fragment.substr(0, second).c_str(), nullptr, 10);
      fragment = fragment.substr(second + 1);
    }
    if (fragment.empty() || planned.n == 0) throw refused();
    planned.at = PlannedFailure::At::statement;
    planned.match = upperAscii(fragment);
    return planned;
  }
  char* end = nullptr;
  errno = 0;
  // strtoull accepts "-1" and wraps it round to a huge value, so the minus sign is tested apart;
  // zero is refused too, since counting starts at 1.
  const unsigned long long n = std::strtoull(number, &end, 10);
  if ((at != "statement" && at != "commit") || !*number || *number == '-' || *end != '\0' || errno != 0 || n == 0)
    throw refused();
  planned.at = at == "statement" ? PlannedFailure::At::statement : PlannedFailure::At::commit;
  planned.n = n;
  return planned;
}

}  // namespace

// The options are completed first, then a server database takes its own way. For a file, the name
// rules, the lock wait and the functions are set before DUAL is looked for, as that runs the first
// statements. If a step throws, ~Connection does not run, so the constructor itself closes what it
// opened.
Connection::Connection(const ConnectionOptions& options) : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->options = options;
  // The serial tells a connection from a later one at the same address; TQuery compares it before
  // it uses a translation it kept.
  static std::uint64_t opened = 0;
  impl_->serial = (static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) << 12) ^
                  ++opened;
  if (impl_->options.busyTimeoutMs < 0) impl_->options.busyTimeoutMs = lockWaitMs();
  if (!impl_->options.failure) impl_->options.failure = plannedFailureSetting();
  impl_->systemClock = !impl_->options.clock;
  if (!impl_->options.clock) impl_->options.clock = std::make_shared<SystemClock>();
  if (isServerDatabase(options.path)) {
    if (const auto& down = impl_->options.failure->downAfter; down && *down)
      oraError(12154, "não foi possível conectar ao servidor de banco de dados " + describeDatabase(options.path) +
                          " (falha planejada por VORNA_DB_FAULT)");
    impl_->serverOpen();
    return;
  }
  // NOMUTEX leaves out the engine's own lock on the handle, so a connection must not be used by
  // two threads at the same time.
  int rc = sqlite3_open_v2(options.path.c_str(), &impl_->db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    // The engine usually hands back a handle even when the opening fails; it holds the message and
    // still has to be closed.
    std::string msg = impl_->db ? sqlite3_errmsg(impl_->db) : "cannot open";
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    oraError(12154, "cannot open database " + options.path + " (" + msg + ")");
  }
  try {
    sqlite3_extended_result_codes(impl_->db, 1);
    // A double-quoted name is a name, as on the server: the engine would otherwise take one that names no column
    // for a text ("NOVO NOME") and store it.
    sqlite3_db_config(impl_->db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(impl_->db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(impl_->db, impl_->options.busyTimeoutMs);
    impl_->registerEngineFunctions();
    // DUAL is a real one-row table; it is only written when missing, so that opening a second connection on a file
    // needs no write lock while another connection holds one.
    if (!impl_->hasTable("DUAL")) {
      impl_->engineExec("CREATE TABLE IF NOT EXISTS DUAL (DUMMY VARCHAR2(1))");
      impl_->engineExec("INSERT INTO DUAL SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM DUAL)");
      impl_->schemaChanged();
    }
    impl_->shadowTemporaryTables();
  } catch (...) {
    // A file that opens but cannot be read (a damaged one) leaves nothing of the connection open behind it.
    impl_->clearCache();
    for (sqlite3_stmt*& st : impl_->txStatements) {
      sqlite3_finalize(st);
      st = nullptr;
    }
    sqlite3_close_v2(impl_->db);
    impl_->db = nullptr;
    throw;
  }
}

Connection::~Connection() {
  if (impl_->pg) {
    impl_->clearCache();
    impl_->serverClose();
    return;
  }
  if (!impl_->db) return;
  if (!sqlite3_get_autocommit(impl_->db)) sqlite3_exec(impl_->db, "ROLLBACK", nullptr, nullptr, nullptr);
  // Prepared statements are finalized before the handle is closed; close_v2 would otherwise keep
  // the file open until the last of them goes.
  impl_->clearCache();
  for (sqlite3_stmt*& st : impl_->txStatements) {
    sqlite3_finalize(st);
    st = nullptr;
  }
  sqlite3_close_v2(impl_->db);
}

TransactionMode Connection::mode() const { return impl_->options.mode; }
const ConnectionOptions& Connection::options() const { return impl_->options; }

void Connection::registerFunction(const std::string& name, RoutineResult result, RoutineCallback callback) {
  RoutineInfo r;
  r.name = upperAscii(name);
  r.result = result;
  r.callback = std::move(callback);
  registerSqlRoutine(std::move(r));
}

void Connection::registerProcedure(const std::string& name, RoutineCallback callback) {
  registerFunction(name, RoutineResult::None, std::move(callback));
}

void Connection::registerSqlRoutine(RoutineInfo routine) {
  routine.name = upperAscii(routine.name);
  // Parameter names are upper-cased because callRoutine's binder compares them exactly with the
  // names the translated body asks for.
  for (auto& p : routine.params) p = upperAscii(p);
  impl_->serverFunctions.erase(routine.name);
  impl_->routines[routine.name] = std::move(routine);
  impl_->clearCache();  // calls are resolved when a statement is translated
}

const RoutineInfo* Connection::findRoutine(std::string_view name) const {
  auto it = impl_->routines.find(upperAscii(name));
  return it == impl_->routines.end() ? nullptr : &it->second;
}

// A routine is either a callback or an Oracle SQL body run with the arguments bound by parameter
// name. An argument that was not passed is not found by the binder and is bound as NULL. The first
// column of the first row is the result, and no row gives Null.
Variant Connection::callRoutine(std::string_view name, const std::vector<Variant>& args) {
  const RoutineInfo* r = findRoutine(name);
  if (!r) oraError(904, "\"" + upperAscii(name) + "\": invalid identifier");
  if (r->callback) return r->callback(*this, args);
  RoutineInfo copy = *r;  // the body may register routines
  auto binder = [&copy, &args](const std::string& up) -> const Variant* {
    for (std::size_t i = 0; i < copy.params.size() && i < args.size(); ++i)
      if (copy.params[i] == up) return &args[i];
    return nullptr;
  };
  if (copy.result == RoutineResult::None) {
    impl_->run(copy.body, binder, nullptr);
    return Variant::Null();
  }
  ResultSet rs;
  impl_->run(copy.body, binder, &rs);
  if (rs.rows.empty() || rs.rows[0].empty()) return Variant::Null();
  Variant v = rs.rows[0][0];
  // The engine has no date type: a date may come back as a plain number and gets its type again
  // here.
  if (copy.result == RoutineResult::Date && !v.isNull() && v.type() != VarType::Date) v = Variant::fromDate(v.toDouble());
  return v;
}

void Connection::setClock(std::shared_ptr<ServerClock> clock) {
  impl_->options.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
TDateTime Connection::serverNow() const { return impl_->options.clock->now(); }

void Connection::execute(const std::string& oracleSql) {
  impl_->run(oracleSql, [](const std::string&) -> const Variant* { return nullptr; }, nullptr);
}

// For a block, a COMMIT or DDL the run leaves the count alone and 0 is returned.
int Connection::executeCounting(const std::string& oracleSql) {
  int rows = 0;
  impl_->run(oracleSql, [](const std::string&) -> const Variant* { return nullptr; }, nullptr, &rows);
  return rows;
}

// Translates the text without running it. DML on a table of a known schema gives a name,
// VORNA_FIN__TITULO_RECEBER coming back as VORNA_FIN.TITULO_RECEBER; queries and tables without
// the "__" give an empty string.
std::string Connection::schemaTableWritten(const std::string& oracleSql) {
  const auto t = impl_->translation(oracleSql);
  if (t->kind != Translation::Kind::Dml) return {};
  const std::string& engine = t->writtenTable;
  const std::size_t sep = engine.find("__");
  if (sep == std::string::npos || !isSchema(engine.substr(0, sep))) return {};
  const std::string table = engine.substr(sep + 2);
  // A temporary table's rows on the server live in a table of the dialect's, not of the schema.
  const std::string rows = kSessionRows;
  if (table.size() >= rows.size() && table.compare(table.size() - rows.size(), rows.size(), rows) == 0) return {};
  return engine.substr(0, sep) + "." + table;
}

void Connection::executeScript(const std::string& oracleScript) {
  // Stops at the first statement that fails; what ran before it is not undone here.
  for (const auto& s : splitScript(oracleScript)) execute(s);
}

void Connection::startTransaction() {
  if (impl_->explicitTx) throw EDatabaseError("Transaction already active");
  // Only the flag is set; the engine's transaction begins later, in beforeWrite, so a transaction
  // that just reads takes no write lock on a file.
  impl_->explicitTx = true;
}
void Connection::commit() {
  // If the commit throws, the flag is not reached and the transaction still counts as active, so
  // the caller can roll back.
  impl_->engineCommit();
  impl_->explicitTx = false;
}
void Connection::rollback() {
  impl_->engineRollback();
  impl_->explicitTx = false;
}
bool Connection::inTransaction() const { return impl_->explicitTx; }
// Not the same as inTransaction: in Oracle mode a write opens an engine transaction without
// startTransaction having been called.
bool Connection::engineTransactionOpen() const { return impl_->engineInTransaction(); }

namespace {

// Copies every page of `from` into `to` in one step (SQLite's online backup); the destination's catalog is then the
// source's.
void copyDatabase(sqlite3* from, sqlite3* to, const std::string& path) {
  sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
  if (!backup) throw EDatabaseError(path + ": " + sqlite3_errmsg(to));
  const int step = sqlite3_backup_step(backup, -1);
  // Finish is called whatever the step gave: it frees the backup and leaves its error on the
  // destination handle, where the message is read from.
  const int finish = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finish != SQLITE_OK)
    throw EDatabaseError(path + ": " + sqlite3_errmsg(to));
}

// A plain handle of the engine on a file, for the copies; closed when it goes.
struct CopyFile {
  CopyFile(const std::string& path, int flags) {
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
      // The message is copied before the handle closes, and the handle is closed here because the
      // destructor of a half-built object does not run.
      const std::string message = path + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
      sqlite3_close_v2(db);
      throw EDatabaseError(message);
    }
  }
  ~CopyFile() { sqlite3_close_v2(db); }
  CopyFile(const CopyFile&) = delete;
  CopyFile& operator=(const CopyFile&) = delete;
  sqlite3* db = nullptr;
};

// For one statement that takes a lock: a NOWAIT statement fails at once on a held lock instead of waiting for it;
// the connection's own wait comes back when the statement is done, however it ends.
struct LockWait {
  LockWait(sqlite3* db, bool nowait, int busyTimeoutMs) : db(db), ms(busyTimeoutMs) {
    if (nowait) sqlite3_busy_timeout(db, 0);
  }
  ~LockWait() { sqlite3_busy_timeout(db, ms); }
  LockWait(const LockWait&) = delete;
  LockWait& operator=(const LockWait&) = delete;
  sqlite3* db;
  int ms;
};

}  // namespace

void Connection::saveCopy(const std::string& path) {
  if (impl_->server()) throw EDatabaseError("a copy of the database is made of an embedded file only");
  if (engineTransactionOpen()) throw EDatabaseError("the database holds uncommitted work: no copy is made");
  CopyFile file(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  copyDatabase(impl_->db, file.db, path);
}

void Connection::loadCopy(const std::string& path) {
  if (impl_->server()) throw EDatabaseError("a copy of the database is loaded into an embedded file only");
  if (engineTransactionOpen()) throw EDatabaseError("the database holds uncommitted work: no copy is loaded");
  CopyFile file(path, SQLITE_OPEN_READONLY);
  copyDatabase(file.db, impl_->db, path);
  // The catalog was replaced as a whole, so translations, prepared statements and column lists of
  // the old one are dropped before the temporary tables are looked up.
  impl_->schemaChanged();
  impl_->shadowTemporaryTables();
}

std::size_t Connection::translationsCached() const { return impl_->cache.size(); }
std::size_t Connection::translationMisses() const { return impl_->misses; }
void Connection::clearTranslationCache() { impl_->clearCache(); }

void Connection::setTranslationCacheEnabled(bool enabled) {
  impl_->cacheEnabled = enabled;
  if (!enabled) impl_->clearCache();
}

std::string translateOracleSql(Connection& connection, const std::string& oracleSql) {
  return translate(connection.impl(), oracleSql)->sql;
}

// ---- Impl ----
void Connection::Impl::checkRc(int rc) {
  if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
  // pendingError holds an exception set aside while the engine was running. It keeps its own type
  // and text, so it goes ahead of the engine's message; it is cleared before the throw so that a
  // later error does not raise it again.
  if (pendingError) {
    auto e = pendingError;
    pendingError = nullptr;
    std::rethrow_exception(e);
  }
  throwEngineError(rc, sqlite3_errmsg(db));
}

void Connection::Impl::engineExec(const char* sql) {
  // A block takes and releases its savepoint on every run: those two run as the transaction's statements, prepared
  // once (on the server: sent as they are).
  if (std::strcmp(sql, "SAVEPOINT ORA_BLOCK") == 0) return txExec(TxStatement::Savepoint);
  if (std::strcmp(sql, "RELEASE ORA_BLOCK") == 0) return txExec(TxStatement::Release);
  if (pg) return serverExec(sql);
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    throwEngineError(rc, msg);
  }
}

// Prepares a transaction statement at its first use and keeps it; a failure is returned as a code,
// not thrown. The texts are indexed by TxStatement, here and in txExec, so both lists must change
// together with the enumeration.
int Connection::Impl::txTry(TxStatement which) {
  // BEGIN IMMEDIATE takes the write lock at once, so the wait for another connection happens here
  // and not at a write in the middle of the work.
  static const char* const texts[] = {"BEGIN IMMEDIATE", "COMMIT", "ROLLBACK", "SAVEPOINT ORA_BLOCK",
                                      "RELEASE ORA_BLOCK", "ROLLBACK TO ORA_BLOCK"};
  sqlite3_stmt*& st = txStatements[static_cast<int>(which)];
  if (!st) {
    int rc = sqlite3_prepare_v2(db, texts[static_cast<int>(which)], -1, &st, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(st);
      st = nullptr;
      return rc;
    }
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Connection::Impl::txExec(TxStatement which) {
  if (pg) {
    static const char* const texts[] = {"BEGIN", "COMMIT", "ROLLBACK", "SAVEPOINT ORA_BLOCK", "RELEASE ORA_BLOCK",
                                        "ROLLBACK TO ORA_BLOCK"};
    return serverCommand(texts[static_cast<int>(which)]);
  }
  int rc = txTry(which);
  if (rc != SQLITE_OK) throwEngineError(rc, sqlite3_errmsg(db));
}

void Connection::Impl::beforeWrite() {
  // A transaction is held open in Oracle mode, within an explicit transaction and inside a block;
  // otherwise the engine commits each statement by itself.
  bool hold = options.mode == TransactionMode::Oracle || explicitTx || blockDepth > 0;
  if (hold && !engineInTransaction()) txExec(TxStatement::Begin);
}

void Connection::Impl::engineCommit() {
  // With nothing to commit it returns before plannedFailure, so such a commit does not count
  // towards commit:N.
  if (!engineInTransaction()) return;
  plannedFailure(PlannedFailure::At::commit);
  txExec(TxStatement::Commit);
}
void Connection::Impl::engineRollback() {
  // After a planned loss even a rollback has to fail, as on a dead connection; plannedFailure
  // throws for it before looking at its argument.
  if (plannedLoss) plannedFailure(PlannedFailure::At::nothing);
  if (engineInTransaction()) txExec(TxStatement::Rollback);
}

// A lost connection fails first; then place and text are checked, and only what fits is counted.
// With match:2:UPDATE the first UPDATE brings the counter to 1 and the second to 2, which fails;
// later ones go past 2, so it strikes once.
void Connection::Impl::plannedFailure(PlannedFailure::At at, const std::string* text) {
  const PlannedFailure& planned = *options.failure;
  if (plannedLoss)
    oraError(3113, "end-of-file on communication channel (a conexão caiu antes: falha planejada por VORNA_DB_FAULT)");
  if (planned.at != at || at == PlannedFailure::At::nothing) return;
  const bool statement = at == PlannedFailure::At::statement;
  if (!planned.match.empty() && (!text || upperAscii(*text).find(planned.match) == std::string::npos)) return;
  if (++(statement ? statementsCounted : commitsCounted) != planned.n) return;
  const std::string where = planned.match.empty()
                                ? (statement ? "comando " : "commit ") + std::to_string(planned.n)
                                : "comando " + std::to_string(planned.n) + " com \"" + planned.match + "\"";
  std::fprintf(stderr, "VORNA_DB_FAULT: falha planejada no %s da conexão\n", where.c_str());
  std::fflush(stderr);
  // On a file the failure is a lock error and the connection lives on; on the server the
  // connection counts as lost and later statements fail too.
  if (!pg)
    oraError(54, "resource busy and acquire with NOWAIT specified (" + where + ", falha planejada por VORNA_DB_FAULT)");
  plannedLoss = true;
  if (planned.downAfter) *planned.downAfter = true;
  oraError(3113, "end-of-file on communication channel (a conexão caiu no " + where +
                     ": falha planejada por VORNA_DB_FAULT)");
}

bool Connection::Impl::engineInTransaction() const {
  // Anything but idle counts as open, a transaction broken by an error included, as it still has
  // to be rolled back.
  if (pg) return PQtransactionStatus(pg) != PQTRANS_IDLE;
  return !sqlite3_get_autocommit(db);
}

// Undoes work without raising an error of its own: the results are ignored, and a lost connection
// is left alone.
void Connection::Impl::engineUndo(bool toSavepoint) {
  if (plannedLoss || !serverLost.empty() || !engineInTransaction()) return;
  // ROLLBACK TO undoes the work but keeps the savepoint, so RELEASE removes it afterwards.
  const char* sql = toSavepoint ? "ROLLBACK TO ORA_BLOCK; RELEASE ORA_BLOCK" : "ROLLBACK";
  if (pg) {
    PQclear(PQexec(pg, sql));
    return;
  }
  sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

void Connection::Impl::shadowTemporaryTables() {
  // A table in the engine's temp schema hides the file's table of the same name, so each
  // connection gets rows of its own for the temporary tables listed in the file.
  if (pg || !hasTable(dbi::kTemporaryTables)) return;
  // Each temporary table of the file that this connection does not shadow yet, by its own definition.
  const std::string q = std::string("SELECT m.sql FROM ") + dbi::kTemporaryTables +
                        " t JOIN sqlite_master m ON m.type = 'table' AND m.name = t.TABLE_NAME WHERE t.TABLE_NAME NOT "
                        "IN (SELECT name FROM sqlite_temp_master WHERE type = 'table')";
  std::vector<std::string> definitions;
  sqlite3_stmt* st = nullptr;
  checkRc(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr));
  while (sqlite3_step(st) == SQLITE_ROW) definitions.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  if (definitions.empty()) return;
  for (std::string& definition : definitions) {
    const std::string create = "CREATE TABLE";
    if (definition.compare(0, create.size(), create) != 0) continue;
    definition.replace(0, create.size(), "CREATE TEMP TABLE");
    engineExec(definition.c_str());  // the temporary database only: no lock on the file is taken
  }
  schemaChanged();
}

// Drops what was worked out from the schema, to be read again when asked for. Pointers handed out
// by tableColumns and tableColumnOrder are no longer good after this.
void Connection::Impl::schemaChanged() {
  clearCache();
  columns.clear();
  columnOrder.clear();
  columnLengths.clear();
  tablesLoaded = false;
}

const std::vector<std::string>& Connection::Impl::engineTables() {
  if (!tablesLoaded && pg) {
    tables.clear();
    serverLoadTables();
    tablesLoaded = true;
  }
  if (!tablesLoaded) {
    tables.clear();
    sqlite3_stmt* st = nullptr;
    checkRc(sqlite3_prepare_v2(db, "SELECT upper(name) FROM sqlite_master WHERE type IN ('table','view')", -1, &st, nullptr));
    while (sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    tablesLoaded = true;
  }
  return tables;
}

bool Connection::Impl::hasTable(const std::string& engineName) {
  for (const auto& t : engineTables())
    if (t == engineName) return true;
  return false;
}

const std::map<std::string, VType>* Connection::Impl::tableColumns(const std::string& engineName) {
  auto it = columns.find(engineName);
  if (it != columns.end()) return &it->second;
  // A missing table is answered with null and not remembered; a table found is read once until
  // schemaChanged.
  if (!hasTable(engineName)) return nullptr;
  std::map<std::string, VType> cols;
  std::vector<std::string> order;
  std::map<std::string, int>& lengths = columnLengths[engineName];
  lengths.clear();
  if (pg) {
    serverLoadColumns(engineName, cols, lengths, order);
    columnOrder[engineName] = order;
    return &(columns[engineName] = std::move(cols));
  }
  sqlite3_stmt* st = nullptr;
  std::string q = "PRAGMA table_info(\"" + engineName + "\")";
  checkRc(sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr));
  while (sqlite3_step(st) == SQLITE_ROW) {
    std::string name = upperAscii(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    const char* decl = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
    cols[name] = typeOfDecl(decl);
    if (int n = lengthOfDecl(decl)) lengths[name] = n;
    order.push_back(name);
  }
  sqlite3_finalize(st);
  // The engine cannot tell the type of a computed view column; ORA_VIEW_COLUMNS supplies it, and a
  // type already known from the declaration is kept.
  if (hasTable("ORA_VIEW_COLUMNS")) {
    std::string v = "SELECT COLUMN_NAME, TYPE FROM ORA_VIEW_COLUMNS WHERE VIEW_NAME = " + sqlQuote(engineName);
    checkRc(sqlite3_prepare_v2(db, v.c_str(), -1, &st, nullptr));
    while (sqlite3_step(st) == SQLITE_ROW) {
      auto& slot = cols[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))];
      if (slot == VType::Unknown) slot = typeOfDecl(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
  }
  columnOrder[engineName] = order;
  return &(columns[engineName] = std::move(cols));
}

int Connection::Impl::columnLength(const std::string& engineName, const std::string& column) {
  // Loads the table's columns when needed, which also fills columnLengths; 0 stands for a missing
  // table, an unknown column and a type without a length alike.
  if (!tableColumns(engineName)) return 0;
  const auto& lengths = columnLengths[engineName];
  const auto it = lengths.find(column);
  return it == lengths.end() ? 0 : it->second;
}

const std::vector<std::string>* Connection::Impl::tableColumnOrder(const std::string& engineName) {
  if (!tableColumns(engineName)) return nullptr;
  return &columnOrder[engineName];
}

std::shared_ptr<Translation> Connection::Impl::translation(const std::string& sql) {
  // Looked up by exact text, so a change in spacing or case makes a new translation.
  auto it = cache.find(sql);
  if (it != cache.end()) return it->second;
  ++misses;
  auto t = translate(*this, sql);
  // A SET ROLE text carries a password: it is never kept.
  if (cacheEnabled && t->kind != Translation::Kind::Noop) cache.emplace(sql, t);
  return t;
}

void Connection::Impl::run(const std::string& sql, const Binder& binder, ResultSet* out, int* rowsAffected) {
  // t keeps the translation alive through the run: DDL, or a routine registered meanwhile, clears
  // the cache.
  auto t = translation(sql);
  runTranslated(*t, binder, out, rowsAffected);
}

// Runs one translated statement. Commit, rollback, lock, block and DDL are finished in the switch;
// the rest goes to the server or is prepared, bound and stepped here. Rows go to query as packed
// cells or to out as Variants; with neither, a query is still stepped to its end.
void Connection::Impl::runTranslated(Translation& t, const Binder& binder, ResultSet* out, int* rowsAffected,
                                     QueryResult* query) {
  using K = Translation::Kind;
  if (t.kind != K::Noop) plannedFailure(PlannedFailure::At::statement, &t.source);
  switch (t.kind) {
    case K::Noop: return;
    case K::Commit: engineCommit(); return;
    case K::Rollback: engineRollback(); return;
    case K::LockTable: {
      if (pg) return serverLock(t);
      bool hold = options.mode == TransactionMode::Oracle || explicitTx || blockDepth > 0;
      // A file has one write lock, so LOCK TABLE takes it for the whole file. Where no transaction
      // is to be held, the lock is given back at once and the statement has only waited its turn.
      if (sqlite3_get_autocommit(db)) {
        LockWait wait{db, t.nowait, options.busyTimeoutMs};
        txExec(TxStatement::Begin);  // waits for, or fails on, another connection's lock
        if (!hold) txExec(TxStatement::Commit);
      }
      return;
    }
    case K::Block: runBlock(t, binder); return;
    case K::Ddl:
      engineCommit();  // Oracle commits before DDL
      engineExec(t.sql.c_str());  // may be two statements (CREATE OR REPLACE VIEW)
      schemaChanged();
      return;
    default: break;
  }
  if (pg) return serverRun(t, binder, out, rowsAffected, query);
  if (t.takesWriteLock) {
    // The shorter wait of a NOWAIT statement covers the start of the transaction alone; this scope
    // ends before the statement runs.
    LockWait wait{db, t.nowait, options.busyTimeoutMs};
    beforeWrite();
  }
  // Only the outermost statement reads the clock, so statements run by routines inside it share
  // its time.
  if (execDepth == 0) statementNow = options.clock->now();
  // Counters start from 0 at each run, or a repeated statement would go on numbering from its last
  // row.
  for (long long id : t.rownumIds) rownum[id] = 0;

  sqlite3_stmt* st = nullptr;
  bool owned = false;
  // A routine called by the statement may run the same text again. The kept statement is then
  // still stepping, so the inner run prepares one of its own and finalizes it at the end.
  if (t.stmt && !t.stmtBusy) {
    st = t.stmt;
  } else {
    const char* tail = nullptr;
    int rc = sqlite3_prepare_v2(db, t.sql.c_str(), static_cast<int>(t.sql.size()), &st, &tail);
    if (rc != SQLITE_OK) {
      sqlite3_finalize(st);
      checkRc(rc);
    }
    if (!t.stmt && t.kind != K::Ddl && cacheEnabled) {
      t.stmt = st;
    } else {
      owned = true;
    }
  }
  // Runs on return and on an exception alike. The reset ends the statement's read on the file, and
  // stmtBusy is lowered last, when the statement is ready for another run.
  struct Guard {
    Connection::Impl& c;
    Translation& t;
    sqlite3_stmt* st;
    bool owned;
    ~Guard() {
      --c.execDepth;
      if (owned) {
        sqlite3_finalize(st);
      } else {
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        t.stmtBusy = false;
      }
    }
  } guard{*this, t, st, owned};
  ++execDepth;
  if (!owned) t.stmtBusy = true;

  // What the statement binds and what it returns depend on its text only: read once for a statement kept with its
  // translation.
  std::vector<std::string> ownBinds, ownNames;
  std::vector<TFieldType> ownTypes;
  if (owned || !t.shapeRead) {
    std::vector<std::string>& binds = owned ? ownBinds : t.bindNames;
    std::vector<std::string>& names = owned ? ownNames : t.resultNames;
    std::vector<TFieldType>& types = owned ? ownTypes : t.resultTypes;
    binds.clear();
    names.clear();
    types.clear();
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
      // The name comes with its prefix, ":NOTA", so the first character is skipped; a placeholder
      // without a name gets an empty entry and is bound as NULL.
      const char* name = sqlite3_bind_parameter_name(st, i);
      binds.push_back(name ? upperAscii(name + 1) : std::string());
    }
    const int cols = sqlite3_column_count(st);
    std::unordered_set<std::string> taken;
    for (int i = 0; i < cols; ++i) {
      std::string name = sqlite3_column_name(st, i);
      const std::string base = name;
      // Makes repeated names unique without regard to case: three columns A become A, A_1 and A_2.
      for (int k = 1; !taken.insert(upperAscii(name)).second; ++k) name = base + "_" + std::to_string(k);
      names.push_back(std::move(name));
      // The translator's type comes first; the declared type serves where it has none, and an
      // expression with neither stays Unknown until a value is read.
      VType vt = i < static_cast<int>(t.columnTypes.size()) ? t.columnTypes[static_cast<std::size_t>(i)] : VType::Unknown;
      if (vt == VType::Unknown) vt = typeOfDecl(sqlite3_column_decltype(st, i));
      types.push_back(fieldTypeOf(vt));
    }
    if (!owned) t.shapeRead = true;
  }
  const std::vector<std::string>& binds = owned ? ownBinds : t.bindNames;
  std::vector<std::string>& names = owned ? ownNames : t.resultNames;
  const std::vector<TFieldType>& declared = owned ? ownTypes : t.resultTypes;

  for (std::size_t i = 0; i < binds.size(); ++i)
    bindVariant(st, static_cast<int>(i) + 1, binds[i].empty() ? nullptr : binder(binds[i]));

  const int cols = static_cast<int>(names.size());
  const bool rowsWanted = t.kind == K::Query && (out || query);
  std::vector<std::vector<Variant>> raw;
  if (query) {
    query->types = declared;
    query->rows.clear();
    query->rows.columns = static_cast<std::size_t>(cols);
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    if (!rowsWanted) continue;
    if (query) {
      Rows& rows = query->rows;
      const std::size_t at = rows.cells.size();
      // The row's cells are added first and addressed by index, as the resize may move the array.
      // With three columns, row 0 takes cells 0 to 2 and row 1 starts at 3.
      rows.cells.resize(at + static_cast<std::size_t>(cols));
      for (int i = 0; i < cols; ++i)
        readCell(st, i, query->types[static_cast<std::size_t>(i)], rows, rows.cells[at + static_cast<std::size_t>(i)]);
      ++rows.count;
      continue;
    }
    std::vector<Variant> row;
    row.reserve(static_cast<std::size_t>(cols));
    for (int i = 0; i < cols; ++i) row.push_back(cellOf(st, i));
    raw.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    if (pendingError) {
      auto e = pendingError;
      pendingError = nullptr;
      std::rethrow_exception(e);
    }
    throwEngineError(rc, sqlite3_errmsg(db));
  }
  // sqlite3_changes goes on reporting the last write, so the count is taken for DML and set to 0
  // otherwise.
  if (rowsAffected) *rowsAffected = t.kind == K::Dml ? sqlite3_changes(db) : 0;
  if (t.kind == K::Ddl) schemaChanged();
  if (t.kind != K::Query) return;
  if (query) {
    for (auto& type : query->types)
      if (type == TFieldType::ftUnknown) type = TFieldType::ftString;  // no value to tell
    // With a statement of its own the names move into the result; otherwise the result points into
    // the translation, which the caller must keep alive while it uses them.
    if (owned) {
      query->ownNames = std::move(names);
      query->names = &query->ownNames;
    } else {
      query->names = &t.resultNames;
    }
    return;
  }
  if (!out) return;

  out->names = names;
  out->types.clear();
  for (int i = 0; i < cols; ++i) {
    TFieldType ft = declared[static_cast<std::size_t>(i)];
    // An untyped column takes the type of its first non-null value; one holding only NULLs becomes
    // a string.
    if (ft == TFieldType::ftUnknown) {
      ft = TFieldType::ftString;
      for (const auto& r : raw) {
        const Variant& c = r[static_cast<std::size_t>(i)];
        if (c.isNull()) continue;
        ft = c.isString() ? TFieldType::ftString : TFieldType::ftFloat;
        break;
      }
    }
    out->types.push_back(ft);
  }
  for (auto& r : raw)
    for (int i = 0; i < cols; ++i) {
      auto& c = r[static_cast<std::size_t>(i)];
      c = convertCell(std::move(c), out->types[static_cast<std::size_t>(i)]);
    }
  out->rows = std::move(raw);
}

}  // namespace vorna
