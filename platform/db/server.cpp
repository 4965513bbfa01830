// The server engine: the translator's statements run on a PostgreSQL server through libpq. The translation is the
// embedded engine's; this file reshapes its text for the server (schemas, binds, the dialect functions' arguments,
// column types in DDL), runs it as a prepared statement and reads the rows into the same cells.
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#include "platform/db/translator.h"
#include "platform/settings/settings.h"

namespace vorna {

extern const char* const kServerDialectSql;  // server_dialect.sql, embedded when the layer is built

using namespace dbi;

namespace {

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

std::string lowerAscii(std::string_view s) {
  std::string r(s);
  for (auto& ch : r)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return r;
}

bool hasLower(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
}
bool hasUpper(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

// A name as the server keeps it: Oracle folds unquoted names to upper case, the server to lower case, so a name
// in upper case alone (the translator's, or one quoted as Oracle keeps it) is the server's lower-case name; a name
// quoted with lower-case letters keeps its case.
std::string serverName(const std::string& name) {
  const bool plain = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                     std::all_of(name.begin(), name.end(), [](char ch) {
                       return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$';
                     });
  if (hasLower(name) || !plain) return "\"" + name + "\"";
  return lowerAscii(name);
}

// The engine table "SCHEMA__TABLE" is the server's schema.table; DUAL and the layer's own tables are public.
std::string serverTable(const std::string& engineName, bool withSchema = true) {
  auto sep = engineName.find("__");
  if (sep != std::string::npos && isSchema(engineName.substr(0, sep))) {
    std::string table = serverName(engineName.substr(sep + 2));
    return withSchema ? lowerAscii(engineName.substr(0, sep)) + "." + table : table;
  }
  return serverName(engineName);
}

std::string numberText(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

double parseNumber(const char* p, std::size_t n) {
  double v = 0;
  std::from_chars(p, p + n, v);
  return v;
}

// libpq's reason for a lost session, as the clerk and the support read it: the known ones in Portuguese, any other
// kept after them for the support.
std::string lostReason(std::string why) {
  for (char& ch : why)
    if (ch == '\n' || ch == '\t') ch = ' ';
  while (!why.empty() && why.back() == ' ') why.pop_back();
  static const std::pair<const char*, const char*> kKnown[] = {
      {"terminating connection due to administrator command", "o servidor encerrou a sessão por ordem do administrador"},
      {"terminating connection due to idle", "o servidor encerrou a sessão parada por tempo demais"},
      {"terminating connection due to", "o servidor encerrou a sessão"},
      {"server closed the connection unexpectedly", "o servidor fechou a conexão inesperadamente"},
      {"no connection to the server", "não há conexão com o servidor"},
      {"could not receive data from server", "não foi possível receber dados do servidor"},
      {"could not send data to server", "não foi possível enviar dados ao servidor"},
      {"connection to server was lost", "a conexão com o servidor caiu"},
      {"SSL SYSCALL error", "a conexão segura com o servidor caiu"},
      {"the database system is shutting down", "o servidor está sendo desligado"},
  };
  for (const auto& [english, portuguese] : kKnown)
    if (why.find(english) != std::string::npos) return portuguese;
  return why.empty() ? std::string() : "a conexão com o servidor caiu; o cliente do servidor diz: " + why;
}

[[noreturn]] void lostWith(const std::string& why) {
  oraError(3113, "end-of-file on communication channel (" +
                     (why.empty() ? std::string("a conexão com o servidor de banco de dados foi perdida") : why) + ")");
}

[[noreturn]] void lostConnection(PGconn* pg) { lostWith(lostReason(pg ? PQerrorMessage(pg) : "")); }

std::string quotedPart(const std::string& msg) {
  auto a = msg.find('"');
  auto b = a == std::string::npos ? a : msg.find('"', a + 1);
  return b == std::string::npos ? std::string() : msg.substr(a + 1, b - a - 1);
}

// The key a unique violation names, as the embedded engine names it: "VORNA_MAT.ESTADO.UF", or each column so for a
// key of several. The columns come from the detail ("Key (uf)=(MS) already exists.", or the server's language for
// "Key"); without it, the constraint's name; without a table, the server's own message.
std::string violatedKey(const PGresult* res, const std::string& msg) {
  auto field = [&](int code) {
    const char* v = res ? PQresultErrorField(res, code) : nullptr;
    return std::string(v ? v : "");
  };
  const std::string table = field(PG_DIAG_TABLE_NAME);
  if (table.empty()) return msg;
  std::string owner = field(PG_DIAG_SCHEMA_NAME);
  owner = upperAscii(owner.empty() ? table : owner + "." + table);
  const std::string detail = field(PG_DIAG_MESSAGE_DETAIL);
  const auto open = detail.find('(');
  const auto close = open == std::string::npos ? open : detail.find(")=(", open);
  if (close == std::string::npos) {
    const std::string constraint = field(PG_DIAG_CONSTRAINT_NAME);
    return owner + (constraint.empty() ? "" : " (" + upperAscii(constraint) + ")");
  }
  std::string key;
  for (std::size_t at = open + 1; at <= close;) {
    std::size_t end = std::min(detail.find(", ", at), close);
    std::string column = detail.substr(at, end - at);
    column.erase(std::remove(column.begin(), column.end(), '"'), column.end());
    key += (key.empty() ? "" : ", ") + owner + "." + upperAscii(column);
    at = end + 2;
  }
  return key;
}

// The server's error as Oracle's.
[[noreturn]] void serverError(PGconn* pg, const PGresult* res) {
  if (PQstatus(pg) == CONNECTION_BAD) lostConnection(pg);
  const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string msg = primary ? primary : PQerrorMessage(pg);
  while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
  if (!state) lostConnection(pg);
  std::string s = state;
  if (startsWith(msg, "ORA-") && msg.size() > 9) throw EDBEngineError(std::atoi(msg.c_str() + 4), msg);
  if (startsWith(s, "08") || s == "57P01" || s == "57P02" || s == "57P03") lostConnection(pg);
  if (s == "55P03") oraError(54, "resource busy and acquire with NOWAIT specified");
  if (s == "40P01") oraError(60, "deadlock detected while waiting for resource");
  if (s == "57014")
    oraError(1013, "o servidor cancelou o comando: ele passou do seu tempo (VORNA_STATEMENT_TIMEOUT_SECONDS além de "
                   "VORNA_LOCK_WAIT_SECONDS) (" + msg + ")");
  if (s == "22012") oraError(1476, "divisor is equal to zero");
  if (s == "22P02") oraError(1722, "invalid number (" + msg + ")");
  if (s == "22001") oraError(12899, "value too large for column (" + msg + ")");
  if (s == "22003") oraError(1438, "value larger than specified precision allowed for this column (" + msg + ")");
  if (s == "42P01") oraError(942, "table or view does not exist (" + upperAscii(quotedPart(msg)) + ")");
  if (s == "42703" || s == "42883") oraError(904, "\"" + upperAscii(quotedPart(msg)) + "\": invalid identifier (" + msg + ")");
  if (s == "23505") oraError(1, "unique constraint (" + violatedKey(res, msg) + ") violated");
  if (s == "23502") {
    const char* col = res ? PQresultErrorField(res, PG_DIAG_COLUMN_NAME) : nullptr;
    oraError(1400, "cannot insert NULL into (" + upperAscii(col ? col : msg) + ")");
  }
  if (s == "42P07" || s == "42710" || s == "42P06") oraError(955, "name is already used by an existing object (" + msg + ")");
  if (s == "42601") oraError(900, "invalid SQL statement (" + msg + ")");
  oraError(20999, msg);
}

struct Result {
  PGresult* r = nullptr;
  explicit Result(PGresult* res) : r(res) {}
  ~Result() { PQclear(r); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
};

void check(PGconn* pg, const Result& res) {
  auto st = res.r ? PQresultStatus(res.r) : PGRES_FATAL_ERROR;
  if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) return;
  serverError(pg, res.r);
}

// Inside a transaction every statement runs between SAVEPOINT and RELEASE, so that one that fails is undone alone, as
// on Oracle. The three are sent to the server as one pipeline: one round trip instead of three. Returns the
// statement's result (the caller's); a failed savepoint or a lost connection is raised here, and after a failed
// statement the savepoint is still open for the caller to roll back to. A session that ends inside the pipeline
// leaves the connection in pipeline mode, where libpq refuses every later command with a text of its own
// ("synchronous command execution functions are not allowed in pipeline mode"): `lost` keeps why it ended, for
// the rollback and every statement after it.
PGresult* execPreparedInSavepoint(PGconn* pg, const char* name, int n, const char* const* values, std::string& lost) {
  if (!PQenterPipelineMode(pg)) serverError(pg, nullptr);
  const bool sent = PQsendQueryParams(pg, "SAVEPOINT ora_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                    PQsendQueryPrepared(pg, name, n, values, nullptr, nullptr, 0) &&
                    PQsendQueryParams(pg, "RELEASE ora_statement", 0, nullptr, nullptr, nullptr, nullptr, 0) &&
                    PQpipelineSync(pg);
  // Each query's result is followed by a null; the sync's own result ends the pipeline. Two nulls in a row mean
  // that nothing more will come (the connection is gone).
  PGresult* results[3] = {nullptr, nullptr, nullptr};
  int got = 0, nulls = 0;
  bool synced = false;
  while (sent && !synced && nulls < 2) {
    PGresult* r = PQgetResult(pg);
    if (!r) {
      ++nulls;
      continue;
    }
    nulls = 0;
    if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) synced = true;
    if (got < 3 && !synced) results[got++] = r;
    else PQclear(r);
  }
  if (synced) PQexitPipelineMode(pg);
  Result savepoint(results[0]), release(results[2]);
  if (!synced || PQpipelineStatus(pg) != PQ_PIPELINE_OFF) {
    // The session ended inside the pipeline: what libpq says of it is read before anything else is asked of the
    // connection. The connection cannot leave pipeline mode with the results it still waits for, so it is made
    // bad for good: the rollback and every statement after it meet the lost connection, not pipeline mode.
    PQclear(results[1]);
    lost = lostReason(PQerrorMessage(pg));
    if (lost.empty()) lost = "a sessão caiu no meio de um comando";
    lostWith(lost);
  }
  if (PQresultStatus(savepoint.r) != PGRES_COMMAND_OK) {
    PQclear(results[1]);
    serverError(pg, savepoint.r);
  }
  return results[1];
}

// The options of a connection string; refuses one that carries a password.
std::string describeServer(const std::string& conninfo) {
  char* err = nullptr;
  PQconninfoOption* opts = PQconninfoParse(conninfo.c_str(), &err);
  if (!opts) {
    std::string why = err ? err : "not a connection string";
    PQfreemem(err);
    while (!why.empty() && why.back() == '\n') why.pop_back();
    throw EDatabaseError("invalid database connection string (" + why + ")");
  }
  std::string out, password;
  for (PQconninfoOption* o = opts; o->keyword; ++o) {
    if (!o->val || !*o->val) continue;
    std::string k = o->keyword;
    if (k == "password") password = "set";
    if (k == "host" || k == "hostaddr" || k == "port" || k == "dbname" || k == "user" || k == "service")
      out += (out.empty() ? "" : " ") + k + "=" + o->val;
  }
  PQconninfoFree(opts);
  if (!password.empty())
    throw EDatabaseError("the database connection string carries a password: keep it in the password file "
                         "(~/.pgpass or PGPASSFILE), the service file or PGPASSWORD instead");
  return out.empty() ? "(default server)" : out;
}

// A setting of whole seconds from 1 to 2000000, or its default when it is not set.
long long secondsSetting(const char* name, long long fallback) {
  const std::optional<std::string> setting = settingValue(name);
  if (!setting || setting->empty()) return fallback;
  const char* v = setting->c_str();
  char* end = nullptr;
  errno = 0;
  const long long seconds = std::strtoll(v, &end, 10);
  if (*end != '\0' || errno != 0 || seconds < 1 || seconds > 2000000 || !(*v >= '0' && *v <= '9'))
    throw EDatabaseError(std::string(name) + ": \"" + *setting + "\" não é um número inteiro de segundos de 1 a 2000000");
  return seconds;
}

constexpr long long kDefaultConnectTimeoutSeconds = 30;
constexpr long long kDefaultStatementTimeoutSeconds = 300;

long long statementTimeoutSeconds() {
  return secondsSetting("VORNA_STATEMENT_TIMEOUT_SECONDS", kDefaultStatementTimeoutSeconds);
}

// A connection to the server, or ORA-12154 with the reason. The connection string's own connect_timeout wins over
// the setting: the string's values are read after the setting's.
PGconn* serverConnect(const std::string& conninfo) {
  const std::string where = describeServer(conninfo);
  const std::string timeout =
      std::to_string(secondsSetting("VORNA_CONNECT_TIMEOUT_SECONDS", kDefaultConnectTimeoutSeconds));
  const char* const keys[] = {"connect_timeout", "dbname", nullptr};
  const char* const values[] = {timeout.c_str(), conninfo.c_str(), nullptr};
  PGconn* pg = PQconnectdbParams(keys, values, 1);
  if (pg && PQstatus(pg) == CONNECTION_OK) {
    // Notices of the server (a table that already exists ...) are no messages of ours.
    PQsetNoticeProcessor(pg, [](void*, const char*) {}, nullptr);
    return pg;
  }
  std::string why = pg ? PQerrorMessage(pg) : "out of memory";
  while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
  std::string waited;
  if (pg && why.find("timeout expired") != std::string::npos) {
    if (PQconninfoOption* used = PQconninfo(pg)) {
      for (PQconninfoOption* o = used; o->keyword; ++o)
        if (std::strcmp(o->keyword, "connect_timeout") == 0 && o->val) waited = o->val;
      PQconninfoFree(used);
    }
  }
  if (pg) PQfinish(pg);
  if (!waited.empty())
    oraError(12154, "não foi possível conectar ao servidor de banco de dados " + where + ": ele não respondeu em " +
                        waited + " s (connect_timeout da conexão, ou VORNA_CONNECT_TIMEOUT_SECONDS)");
  oraError(12154, "não foi possível conectar ao servidor de banco de dados " + where + " (" + why + ")");
}

class OffsetClock : public ServerClock {
 public:
  explicit OffsetClock(double offset) : offset_(offset) {}
  TDateTime now() const override { return vorna::Now() + offset_; }

 private:
  double offset_;
};

// Special binds the reshaping adds: the statement's SYSDATE, and a routine call evaluated before the statement.
const std::string kSysdateBind = "\x01" "SYSDATE";
const std::string kCallBind = "\x02" "CALL";
const std::string kRunBind = "\x03" "RUN";

}  // namespace

bool isServerDatabase(std::string_view database) {
  if (startsWith(database, "postgresql://") || startsWith(database, "postgres://")) return true;
  // key=value pairs: the first word is followed by '='
  std::size_t i = 0;
  while (i < database.size() && database[i] == ' ') ++i;
  std::size_t b = i;
  while (i < database.size() && (std::isalnum(static_cast<unsigned char>(database[i])) || database[i] == '_')) ++i;
  while (i < database.size() && database[i] == ' ') ++i;
  return i > b && i < database.size() && database[i] == '=';
}

std::string describeDatabase(const std::string& database) {
  if (!isServerDatabase(database)) return database;
  try {
    return describeServer(database);
  } catch (const EDatabaseError&) {
    return "(database server)";
  }
}

namespace dbi {

// The translated text for the server. Binds become $n (names kept in order in `binds`); every argument of an
// ORA_ function goes through ora_t(); ORA_SYSDATE() is the statement's clock; DECODE's IS comparisons become IS
// NOT DISTINCT FROM; ORA_DIVISOR goes (the server refuses a zero divisor itself); in DDL Oracle's types become the
// server's (NUMBER -> NUMERIC, VARCHAR2/CHAR -> VARCHAR, DATE -> DOUBLE PRECISION holding the TDateTime).
struct Reshaper {
  Connection::Impl& c;
  const std::string& in;
  bool ddl;
  std::vector<std::string>& binds;
  std::vector<std::string>* calls;  // the text of each ORA_CALL(...) evaluated before the statement
  std::size_t i = 0;
  std::vector<bool> aggregates;     // for each open parenthesis: whether it is an aggregate's call
  bool afterAggregate = false;      // the last word was an aggregate's name

  static bool aggregateName(const std::string& up) {
    return up == "MAX" || up == "MIN" || up == "SUM" || up == "COUNT" || up == "AVG";
  }

  std::string bindRef(const std::string& name) {
    for (std::size_t k = 0; k < binds.size(); ++k)
      if (binds[k] == name) return "$" + std::to_string(k + 1);
    binds.push_back(name);
    return "$" + std::to_string(binds.size());
  }

  static bool identChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$'; }

  // The arguments after a routine's name: to the closing parenthesis, each through ora_t.
  std::string wrappedArgsFromComma() { return "(" + wrappedRest(); }

  // Reads to the closing parenthesis of a call whose '(' was just passed; each top-level argument through ora_t.
  std::string wrappedArgs() {
    while (i < in.size() && std::isspace(static_cast<unsigned char>(in[i]))) ++i;
    if (i < in.size() && in[i] == ')') {
      ++i;
      return "()";
    }
    return "(" + wrappedRest();
  }

  std::string wrappedRest() {
    std::string out = "public.ora_t(";
    for (;;) {
      out += until(",)");
      if (i >= in.size()) unsupported("unbalanced call in '" + in + "'");
      if (in[i++] == ')') return out + "))";
      out += "), public.ora_t(";
    }
  }

  // Reshapes up to one of the stop characters at depth 0 (not consumed) or the end.
  std::string until(const char* stops) {
    std::string out;
    int depth = 0;
    while (i < in.size()) {
      char ch = in[i];
      if (depth == 0 && stops && std::strchr(stops, ch)) return out;
      if (ch == '\'') {
        std::size_t b = i++;
        while (i < in.size()) {
          if (in[i] == '\'' && i + 1 < in.size() && in[i + 1] == '\'') {
            i += 2;
            continue;
          }
          if (in[i++] == '\'') break;
        }
        out += in.substr(b, i - b);
        continue;
      }
      if (ch == '"') {
        std::size_t e = in.find('"', i + 1);
        if (e == std::string::npos) e = in.size();
        std::string name = in.substr(i + 1, e - i - 1);
        i = e + 1;
        out += name.find("__") != std::string::npos ? serverTable(name) : serverName(name);
        continue;
      }
      if (ch == ':' && i + 1 < in.size() && (std::isalnum(static_cast<unsigned char>(in[i + 1])) || in[i + 1] == '_')) {
        std::size_t b = ++i;
        while (i < in.size() && identChar(in[i])) ++i;
        out += bindRef(upperAscii(in.substr(b, i - b)));
        continue;
      }
      if (ch == '(') {
        ++depth;
        aggregates.push_back(afterAggregate);
      }
      if (ch == ')') {
        --depth;
        if (!aggregates.empty()) aggregates.pop_back();
      }
      if (!std::isspace(static_cast<unsigned char>(ch))) afterAggregate = false;
      if (std::isalpha(static_cast<unsigned char>(ch)) || ch == '_') {
        std::size_t b = i;
        while (i < in.size() && identChar(in[i])) ++i;
        std::string word = in.substr(b, i - b);
        std::string up = upperAscii(word);
        afterAggregate = aggregateName(up);
        // A name after a '.' is a column or a table, never one of the dialect's functions.
        out += b > 0 && in[b - 1] == '.' ? (hasUpper(word) && !hasLower(word) ? lowerAscii(word) : word) : this->word(up, word);
        continue;
      }
      out += ch;
      ++i;
    }
    return out;
  }

  bool nextIs(char want) {
    std::size_t k = i;
    while (k < in.size() && std::isspace(static_cast<unsigned char>(in[k]))) ++k;
    if (k < in.size() && in[k] == want) {
      i = k + 1;
      return true;
    }
    return false;
  }

  std::string word(const std::string& up, const std::string& asWritten) {
    if (startsWith(up, "ORA_") && up != "ORA_VIEW_COLUMNS" && up != "ORA_BLOCK") {
      if (!nextIs('(')) return lowerAscii(up);
      if (up == "ORA_DIVISOR") {
        // The divisor's own parentheses stay, and are counted as any other: the server refuses a zero divisor itself.
        --i;
        return "";
      }
      if (up == "ORA_SYSDATE") {
        nextIs(')');
        return ddl ? "public.ora_sysdate()" : bindRef(kSysdateBind);
      }
      if (up == "ORA_USER") {
        nextIs(')');
        // What the server keeps (a function, a trigger) runs for whichever connection calls it: the session's user.
        return ddl ? "current_setting('vorna.usuario')" : sqlQuote(c.options.userName);
      }
      if (up == "ORA_ROWNUM") {
        std::string id = until(")");
        ++i;
        // Inside an aggregate (MAX(ROWNUM) of a GROUP BY) the rows are numbered as they come to it, before they
        // are grouped, as Oracle's are: a counter of this statement's run, where the server refuses a window.
        if (std::find(aggregates.begin(), aggregates.end(), true) != aggregates.end() && !ddl)
          return "public.ora_rownum(" + id + ", " + bindRef(kRunBind) + ")";
        return "row_number() OVER ()";
      }
      if (up == "ORA_GREATEST" || up == "ORA_LEAST") {
        std::string inner = until(")");
        ++i;
        return (up == "ORA_GREATEST" ? "GREATEST(" : "LEAST(") + inner + ")";
      }
      if (up == "ORA_CALL") {
        std::size_t b = i;
        until(")");
        std::string call = in.substr(b, i - b);
        // A routine with an SQL body runs on the server as a function made from that body, with its arguments
        // computed there; a C++ routine is called before the statement, with the values of its arguments.
        std::size_t q1 = call.find('\''), q2 = q1 == std::string::npos ? q1 : call.find('\'', q1 + 1);
        const RoutineInfo* routine = q2 == std::string::npos ? nullptr : c.self->findRoutine(call.substr(q1 + 1, q2 - q1 - 1));
        if (routine && !routine->body.empty() && routine->result != RoutineResult::None) {
          std::string fn = c.serverFunction(*routine);
          i = b + call.find(',', q2) ;
          if (call.find(',', q2) == std::string::npos) {
            i = b + call.size() + 1;
            return fn + "()";
          }
          ++i;  // past the comma after the name
          std::string args = wrappedArgsFromComma();
          return fn + args;
        }
        if (!calls) unsupported("a routine of the connection inside DDL on the server");
        ++i;
        calls->push_back(call);
        return bindRef(kCallBind + std::to_string(calls->size() - 1));
      }
      return "public." + lowerAscii(up) + wrappedArgs();
    }
    if (up == "IS") {
      std::size_t k = i;
      while (k < in.size() && std::isspace(static_cast<unsigned char>(in[k]))) ++k;
      if (k < in.size() && in[k] == '(') return "IS NOT DISTINCT FROM";
      return asWritten;
    }
    if (ddl) {
      if (up == "NUMBER") return "NUMERIC";
      if (up == "VARCHAR2" || up == "NVARCHAR2" || up == "CHAR" || up == "NCHAR") return "VARCHAR";
      if (up == "DATE") return "DOUBLE PRECISION";
      if (up == "CLOB" || up == "LONG") return "TEXT";
    }
    if (hasUpper(asWritten) && !hasLower(asWritten)) return lowerAscii(asWritten);
    return asWritten;
  }
};

}  // namespace dbi

namespace {

std::string reshape(Connection::Impl& c, const std::string& sql, bool ddl, std::vector<std::string>& binds,
                    std::vector<std::string>* calls) {
  dbi::Reshaper r{c, sql, ddl, binds, calls, 0, {}, false};
  std::string out = r.until(nullptr);
  // An index lives in its table's schema: its name is given without one.
  if (ddl) {
    std::string up = upperAscii(out.substr(0, 40));
    if (startsWith(up, "CREATE INDEX ") || startsWith(up, "CREATE UNIQUE INDEX ")) {
      std::size_t at = up.find("INDEX ") + 6;
      std::size_t end = out.find(' ', at);
      std::string name = out.substr(at, end - at);
      auto dot = name.find('.');
      if (dot != std::string::npos) out.replace(at, end - at, name.substr(dot + 1));
    }
  }
  return out;
}

// The value of a bind as the server reads it (text), or nothing for NULL.
bool bindText(const Variant* v, std::string& out, Oid& type) {
  type = 0;
  if (!v || v->isNull() || v->isEmpty()) return false;
  if (v->isString()) {
    out = v->toString();
    type = 25;
    return !out.empty();  // the empty text is NULL
  }
  if (v->type() == VarType::Boolean) {
    out = v->toBool() ? "1" : "0";
    type = 1700;
    return true;
  }
  out = numberText(v->toDouble());
  type = v->type() == VarType::Date ? 701 : 1700;
  return true;
}

TFieldType typeOfOid(Oid oid) {
  switch (oid) {
    case 701: return TFieldType::ftDateTime;  // DATE columns hold the TDateTime as double precision
    case 1700: case 700: case 20: case 21: case 23: case 16: return TFieldType::ftFloat;
    default: return TFieldType::ftString;
  }
}

TFieldType fieldTypeOfV(VType v) {
  switch (v) {
    case VType::Date: return TFieldType::ftDateTime;
    case VType::Number: return TFieldType::ftFloat;
    case VType::String: return TFieldType::ftString;
    default: return TFieldType::ftUnknown;
  }
}

bool numericOid(Oid oid) { return oid == 1700 || oid == 700 || oid == 701 || oid == 20 || oid == 21 || oid == 23; }

// Reads one value into a cell of its field's type, as the embedded engine's reading does.
void readServerCell(const char* p, std::size_t n, Oid oid, TFieldType type, Rows& rows, Cell& cell) {
  if (n == 0) return;  // the empty text is NULL
  if (oid == 16) {
    cell.kind = Cell::Kind::Number;
    cell.num = *p == 't' ? 1 : 0;
    return;
  }
  if (numericOid(oid)) {
    readNumberCell(parseNumber(p, n), type, rows, cell);
    return;
  }
  readTextCell(std::string_view(p, n), type, rows, cell);
}

// A routine call's text, 'NAME', arg, ..., with each argument a literal or a bind of the statement; read once for
// every run of its statement.
Translation::ServerCall parseCall(const std::string& text) {
  Translation::ServerCall call;
  bool first = true;
  for (const Token& tk : tokenize(text)) {
    if (tk.kind == Tk::Comma || tk.kind == Tk::End) continue;
    if (first) {
      call.routine = tk.text;
      first = false;
      continue;
    }
    if (tk.kind == Tk::String)
      call.args.emplace_back(std::string(), tk.text.empty() ? Variant::Null() : Variant::fromString(tk.text));
    else if (tk.kind == Tk::Number) call.args.emplace_back(std::string(), Variant::fromDouble(StrToFloat(tk.text)));
    else if (tk.kind == Tk::Bind) call.args.emplace_back(tk.up, Variant::Null());
    else if (tk.kind == Tk::Ident && tk.up == "NULL") call.args.emplace_back(std::string(), Variant::Null());
    else
      unsupported("a call of " + call.routine + " with an argument computed by the statement, on the database server");
  }
  return call;
}

int dialectVersion(const char* sql) {
  const char* p = std::strstr(sql, "dialect version ");
  return p ? std::atoi(p + std::strlen("dialect version ")) : 0;
}

}  // namespace

void Connection::Impl::serverOpen() {
  pg = serverConnect(options.path);
  // A connection that fails to open is closed here: its Connection is never made, so nothing else closes it.
  try {
    serverSetUp();
  } catch (...) {
    PQfinish(pg);
    pg = nullptr;
    throw;
  }
}

void Connection::Impl::serverSetUp() {
  // A wait of 0 fails at once, as the embedded engine's does (the server's 0 would wait for ever).
  const int waitMs = std::max(1, options.busyTimeoutMs);
  const long long statementMs = static_cast<long long>(waitMs) + statementTimeoutSeconds() * 1000LL;
  serverExec("SET client_encoding = 'UTF8'");
  serverExec("SET search_path = public");
  serverExec("SET lock_timeout = " + std::to_string(waitMs));
  // A statement ends after its own time beyond the lock wait, so that one waiting for a lock always ends as a lock
  // wait (ORA-00054) and one that runs away ends too.
  serverExec("SET statement_timeout = " + std::to_string(std::min(statementMs, 2147483647LL)));
  serverExec("SET vorna.nls_date_format = " + sqlQuote(options.nlsDateFormat));
  serverExec("SET vorna.usuario = " + sqlQuote(options.userName));
  // The dialect's functions, created by the first connection that misses them (or has an older version).
  const int version = dialectVersion(kServerDialectSql);
  auto installed = [&] {
    Result t(PQexec(pg, "SELECT 1 FROM pg_tables WHERE schemaname = 'public' AND tablename = 'ora_dialect'"));
    check(pg, t);
    if (PQntuples(t.r) == 0) return 0;
    // A role that may not read the table is told so here: the install after it would only fail on the aborted
    // transaction, hiding this first error.
    Result r(PQexec(pg, "SELECT max(version) FROM public.ora_dialect"));
    check(pg, r);
    if (PQgetisnull(r.r, 0, 0)) return 0;
    return std::atoi(PQgetvalue(r.r, 0, 0));
  };
  if (installed() < version) {
    serverExec("BEGIN");
    try {
      serverExec("SELECT pg_advisory_xact_lock(7061726)");  // one installer at a time
      if (installed() < version) {
        Result r(PQexec(pg, kServerDialectSql));
        check(pg, r);
        serverExec("DELETE FROM public.ora_dialect");
        serverExec("INSERT INTO public.ora_dialect (version) VALUES (" + std::to_string(version) + ")");
      }
      serverExec("COMMIT");
    } catch (...) {
      PQclear(PQexec(pg, "ROLLBACK"));
      throw;
    }
  }
  // Rows of temporary tables that an ended session left (a workstation killed, a lost connection), and those of an
  // ended session that had this one's process number: this session starts with none of its own. A role that may not
  // delete them opens its connection all the same (it sees none of them either way).
  {
    Result t(PQexec(pg, "SELECT quote_ident(n.nspname) || '.' || quote_ident(c.relname) FROM pg_attribute a JOIN "
                        "pg_class c ON c.oid = a.attrelid JOIN pg_namespace n ON n.oid = c.relnamespace WHERE "
                        "a.attname = 'ora_session' AND c.relkind = 'r' AND NOT a.attisdropped"));
    check(pg, t);
    for (int i = 0; i < PQntuples(t.r); ++i)
      PQclear(PQexec(pg, (std::string("DELETE FROM ") + PQgetvalue(t.r, i, 0) +
                          " WHERE ora_session = pg_backend_pid() OR ora_session NOT IN (SELECT pid FROM pg_stat_activity)")
                             .c_str()));
  }
  if (systemClock) {
    // SYSDATE is the server's clock, as Oracle's: the workstation's clock with the server's offset, read once.
    Result r(PQexec(pg, "SELECT public.ora_sysdate()"));
    check(pg, r);
    double server = parseNumber(PQgetvalue(r.r, 0, 0), std::strlen(PQgetvalue(r.r, 0, 0)));
    options.clock = std::make_shared<OffsetClock>(server - vorna::Now());
  }
}

// The function of an SQL routine on the server. Its name comes from the routine's name and its translated body, not
// from the session: every user calls the same function, and a body that changes is a function of its own.
Connection::Impl::ServerFunctionText Connection::Impl::serverFunctionText(const RoutineInfo& routine) {
  std::vector<std::string> binds;
  auto body = translate(*this, routine.body);
  if (body->kind != Translation::Kind::Query) unsupported("the body of " + routine.name + " on the database server");
  std::string sql = reshape(*this, body->sql, true, binds, nullptr);
  // $n of the body's n-th bind becomes $k of the routine's k-th parameter.
  std::string renumbered;
  for (std::size_t k = 0; k < sql.size(); ++k) {
    if (sql[k] == '$' && k + 1 < sql.size() && std::isdigit(static_cast<unsigned char>(sql[k + 1]))) {
      std::size_t e = k + 1;
      while (e < sql.size() && std::isdigit(static_cast<unsigned char>(sql[e]))) ++e;
      const std::string& bind = binds.at(static_cast<std::size_t>(std::stoi(sql.substr(k + 1, e - k - 1)) - 1));
      auto at = std::find(routine.params.begin(), routine.params.end(), bind);
      if (at == routine.params.end()) unsupported("bind :" + bind + " in the body of " + routine.name);
      renumbered += "$" + std::to_string(at - routine.params.begin() + 1);
      k = e - 1;
      continue;
    }
    renumbered += sql[k];
  }
  const char* type = routine.result == RoutineResult::Number ? "numeric"
                     : routine.result == RoutineResult::Date ? "double precision" : "text";
  std::string signature;
  for (std::size_t k = 0; k < routine.params.size(); ++k) signature += k ? ", text" : "text";
  std::string name = routine.name;
  for (auto& ch : name) ch = ch == '.' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  ServerFunctionText f;
  f.name = "public.ora_fn_" + name + "_" + std::to_string(std::hash<std::string>{}(renumbered + type) % 1000000007u);
  f.procedure = f.name + "(" + signature + ")";
  f.create = "CREATE FUNCTION " + f.procedure + " RETURNS " + type + " LANGUAGE sql STABLE AS $vorna$ SELECT x::" +
             type + " FROM (" + renumbered + ") AS q(x) LIMIT 1 $vorna$";
  return f;
}

namespace {

// The install's lock: one maker of the dialect's functions at a time.
const char* const kInstallLock = "SELECT pg_advisory_xact_lock(7061726)";

// Those of `wanted` (procedure signatures) the server does not have.
std::vector<std::size_t> missingProcedures(PGconn* pg, const std::vector<std::string>& wanted) {
  std::vector<std::size_t> missing;
  if (wanted.empty()) return missing;
  std::string q = "SELECT k FROM (VALUES ";
  for (std::size_t k = 0; k < wanted.size(); ++k)
    q += (k ? ", (" : "(") + std::to_string(k) + ", " + sqlQuote(wanted[k]) + ")";
  q += ") AS v(k, p) WHERE to_regprocedure(p) IS NULL ORDER BY k";
  Result r(PQexec(pg, q.c_str()));
  check(pg, r);
  for (int i = 0; i < PQntuples(r.r); ++i) missing.push_back(static_cast<std::size_t>(std::atoi(PQgetvalue(r.r, i, 0))));
  return missing;
}

struct SideConnection {
  PGconn* pg;
  ~SideConnection() { PQfinish(pg); }
};

}  // namespace

// Finds the functions of every SQL routine of the connection at once; the first that is not there makes all those
// missing. A routine whose body does not translate here is left to its own first use, which reports why.
std::string Connection::Impl::serverFunction(const RoutineInfo& routine) {
  auto known = serverFunctions.find(routine.name);
  if (known != serverFunctions.end()) return known->second;
  std::vector<std::string> names;
  std::vector<ServerFunctionText> texts;
  for (const auto& [name, r] : routines) {
    if (r.body.empty() || r.result == RoutineResult::None || serverFunctions.count(name)) continue;
    if (name == routine.name) {
      texts.push_back(serverFunctionText(r));
    } else {
      try {
        texts.push_back(serverFunctionText(r));
      } catch (const std::exception&) {
        continue;
      }
    }
    names.push_back(name);
  }
  std::vector<std::string> procedures;
  for (const auto& f : texts) procedures.push_back(f.procedure);
  const std::vector<std::size_t> missing = missingProcedures(pg, procedures);
  std::vector<ServerFunctionText> make;
  for (std::size_t k = 0, m = 0; k < texts.size(); ++k) {
    if (m < missing.size() && missing[m] == k) {
      make.push_back(texts[k]);
      ++m;
      continue;
    }
    serverFunctions[names[k]] = texts[k].name;
  }
  if (!make.empty()) serverMakeFunctions(make, routine.name);
  for (std::size_t k = 0; k < texts.size(); ++k) serverFunctions[names[k]] = texts[k].name;
  return serverFunctions.at(routine.name);
}

// Made at first use (a database whose functions come from an older version, or a routine init did not know):
// under the install's lock in a transaction of its own, on a connection of its own, so that the print's transaction
// creates nothing and a maker that comes second finds the first one's functions. The bodies are checked when
// called, not here: this connection's transaction may hold locks on their tables.
void Connection::Impl::serverMakeFunctions(const std::vector<ServerFunctionText>& make, const std::string& wanted) {
  SideConnection side{serverConnect(options.path)};
  auto exec = [&](const std::string& sql) {
    Result r(PQexec(side.pg, sql.c_str()));
    check(side.pg, r);
  };
  std::vector<std::string> procedures;
  for (const auto& f : make) procedures.push_back(f.procedure);
  const int waitMs = std::max(1, options.busyTimeoutMs);
  try {
    exec("SET search_path = public; SET check_function_bodies = off; SET lock_timeout = " + std::to_string(waitMs));
    exec("BEGIN");
    exec(kInstallLock);
    for (std::size_t k : missingProcedures(side.pg, procedures)) exec(make[k].create);
    exec("COMMIT");
  } catch (const EDBEngineError& e) {
    PQclear(PQexec(side.pg, "ROLLBACK"));
    // A maker that does not take the lock (an older version) may have made them at the same moment.
    bool there = false;
    try {
      there = missingProcedures(side.pg, procedures).empty();
    } catch (const EDBEngineError&) {
    }
    if (there) return;
    oraError(e.oracleCode() ? e.oracleCode() : 20999,
             "a rotina " + wanted + " precisa de uma função do servidor que o banco não tem e que não pôde ser criada "
             "(o dono do banco a cria: vorna-host init, ou qualquer vorna-host print como o dono): " + e.what());
  }
}

void Connection::installServerFunctions() {
  Impl& c = *impl_;
  if (!c.pg) return;
  std::vector<std::string> names, procedures;
  std::vector<Impl::ServerFunctionText> texts;
  for (const auto& [name, r] : c.routines) {
    if (r.body.empty() || r.result == RoutineResult::None) continue;
    // A body that does not translate on this database (a table it lacks) is left to its first use, which says why.
    try {
      texts.push_back(c.serverFunctionText(r));
    } catch (const std::exception&) {
      continue;
    }
    names.push_back(name);
    procedures.push_back(texts.back().procedure);
  }
  const std::vector<std::size_t> missing = missingProcedures(c.pg, procedures);
  if (!missing.empty() && !c.engineInTransaction()) {
    // Not in a transaction (a connection that has just opened): made as at first use.
    std::vector<Impl::ServerFunctionText> make;
    for (std::size_t k : missing) make.push_back(texts[k]);
    c.serverMakeFunctions(make, names[missing.front()]);
  } else if (!missing.empty()) {
    // In the transaction that makes the schema (init): made with it, their bodies checked against its tables.
    c.serverCommand(kInstallLock);
    for (std::size_t k : missingProcedures(c.pg, procedures)) c.serverCommand(texts[k].create.c_str());
  }
  for (std::size_t k = 0; k < texts.size(); ++k) c.serverFunctions[names[k]] = texts[k].name;
}

void Connection::Impl::serverClose() {
  if (!pg) return;
  if (serverLost.empty() && PQstatus(pg) == CONNECTION_OK && PQtransactionStatus(pg) != PQTRANS_IDLE)
    PQclear(PQexec(pg, "ROLLBACK"));
  PQfinish(pg);
  pg = nullptr;
}

void Connection::Impl::serverExec(const std::string& sql) {
  std::vector<std::string> binds;
  std::string text = reshape(*this, sql, true, binds, nullptr);
  if (!binds.empty()) unsupported("parameters in '" + sql + "'");
  serverCommand(text.c_str());
}

void Connection::Impl::serverCommand(const char* sql) {
  if (!serverLost.empty()) lostWith(serverLost);
  Result r(PQexec(pg, sql));
  check(pg, r);
  // A transaction that failed is rolled back by the server's COMMIT, which then says so.
  if (std::strcmp(PQcmdStatus(r.r), "ROLLBACK") == 0 && upperAscii(sql) == "COMMIT")
    oraError(2091, "transaction rolled back: its work was not committed");
}

void Connection::Impl::serverLoadTables() {
  std::string schemas;
  for (const auto& s : kSchemas) schemas += (schemas.empty() ? "'" : ", '") + lowerAscii(s) + "'";
  std::string q = "SELECT upper(table_schema) || '__' || upper(table_name) FROM information_schema.tables WHERE "
                  "table_schema IN (" + schemas + ") UNION ALL SELECT upper(table_name) FROM information_schema.tables "
                  "WHERE table_schema = 'public'";
  Result r(PQexec(pg, q.c_str()));
  check(pg, r);
  for (int i = 0; i < PQntuples(r.r); ++i) tables.emplace_back(PQgetvalue(r.r, i, 0));
}

void Connection::Impl::serverLoadColumns(const std::string& engineName, std::map<std::string, VType>& cols,
                                         std::map<std::string, int>& lengths, std::vector<std::string>& order) {
  auto sep = engineName.find("__");
  std::string schema = sep == std::string::npos ? "public" : lowerAscii(engineName.substr(0, sep));
  std::string table = sep == std::string::npos ? engineName : engineName.substr(sep + 2);
  std::string q = "SELECT upper(column_name), data_type, character_maximum_length FROM information_schema.columns "
                  "WHERE table_schema = " +
                  sqlQuote(schema) + " AND table_name = " + sqlQuote(hasLower(table) ? table : lowerAscii(table)) +
                  " ORDER BY ordinal_position";
  Result r(PQexec(pg, q.c_str()));
  check(pg, r);
  for (int i = 0; i < PQntuples(r.r); ++i) {
    std::string name = PQgetvalue(r.r, i, 0);
    std::string type = PQgetvalue(r.r, i, 1);
    VType v = type == "double precision" ? VType::Date
              : type == "numeric" || type == "integer" || type == "bigint" || type == "smallint" ? VType::Number
              : type == "character varying" || type == "text" || type == "character" ? VType::String
                                                                                     : VType::Unknown;
    cols[name] = v;
    if (!PQgetisnull(r.r, i, 2)) lengths[name] = std::atoi(PQgetvalue(r.r, i, 2));
    order.push_back(name);
  }
  if (hasTable("ORA_VIEW_COLUMNS")) {
    std::string v = "SELECT column_name, type FROM public.ora_view_columns WHERE view_name = " + sqlQuote(engineName);
    Result m(PQexec(pg, v.c_str()));
    check(pg, m);
    for (int i = 0; i < PQntuples(m.r); ++i) {
      std::string type = PQgetvalue(m.r, i, 1);
      auto& slot = cols[PQgetvalue(m.r, i, 0)];
      if (slot == VType::Unknown || slot == VType::Date || type == "DATE")
        slot = type == "DATE" ? VType::Date : type == "NUMBER" ? VType::Number : VType::String;
    }
  }
}

void Connection::Impl::serverLock(Translation& t) {
  const bool hold = options.mode == TransactionMode::Oracle || explicitTx || blockDepth > 0;
  if (!serverLost.empty()) lostWith(serverLost);
  const bool began = !engineInTransaction();
  // The lock goes with the BEGIN that opens the transaction, or between the savepoint and release of a transaction
  // already open, in one round trip; the server stops at the first failure, which is then undone as before.
  std::string sql = began ? "BEGIN; LOCK TABLE " : "SAVEPOINT ora_statement; LOCK TABLE ";
  for (std::size_t k = 0; k < t.lockTables.size(); ++k) sql += (k ? ", " : "") + serverTable(t.lockTables[k]);
  sql += " IN EXCLUSIVE MODE";
  if (t.nowait) sql += " NOWAIT";
  if (!began) sql += "; RELEASE ora_statement";
  Result r(PQexec(pg, sql.c_str()));
  if (PQresultStatus(r.r) != PGRES_COMMAND_OK) {
    if (PQstatus(pg) == CONNECTION_OK) PQclear(PQexec(pg, began ? "ROLLBACK" : "ROLLBACK TO ora_statement; RELEASE ora_statement"));
    serverError(pg, r.r);
  }
  if (!hold) txExec(TxStatement::Commit);
}

void Connection::Impl::serverRun(Translation& t, const Binder& binder, ResultSet* out, int* rowsAffected,
                                 QueryResult* query) {
  using K = Translation::Kind;
  if (!serverLost.empty()) lostWith(serverLost);
  if (t.takesWriteLock) beforeWrite();
  // The statement's SYSDATE is read from the clock when the statement (or a routine it calls) first binds it: most
  // statements never do, and the clock's reading is not free.
  if (execDepth == 0) statementNowRead = false;
  struct Depth {
    int& d;
    ~Depth() { --d; }
  } depth{execDepth};
  ++execDepth;

  if (!t.serverShaped) {
    t.serverBinds.clear();
    t.serverCalls.clear();
    std::vector<std::string> calls;
    t.serverSql = reshape(*this, t.sql, false, t.serverBinds, &calls);
    if (t.kind == K::Query && t.takesWriteLock) t.serverSql += t.nowait ? " FOR UPDATE NOWAIT" : " FOR UPDATE";
    for (const std::string& call : calls) t.serverCalls.push_back(parseCall(call));
    t.serverShaped = true;
  }

  // The values, as text; a routine call of the statement is made here, with its arguments' values.
  const std::size_t n = t.serverBinds.size();
  std::vector<std::string> texts(n);
  std::vector<const char*> values(n, nullptr);
  std::vector<Oid> types(n, 0);
  std::string signature;
  for (std::size_t k = 0; k < n; ++k) {
    const std::string& name = t.serverBinds[k];
    Variant v;
    const Variant* pv = nullptr;
    if (name == kSysdateBind) {
      if (!statementNowRead) {
        statementNow = options.clock->now();
        statementNowRead = true;
      }
      v = Variant::fromDate(statementNow);
      pv = &v;
    } else if (name == kRunBind) {
      v = Variant::fromDouble(static_cast<double>(++serverRuns));
      pv = &v;
    } else if (startsWith(name, kCallBind)) {
      const Translation::ServerCall& call =
          t.serverCalls.at(static_cast<std::size_t>(std::stoi(name.substr(kCallBind.size()))));
      std::vector<Variant> args;
      args.reserve(call.args.size());
      for (const auto& [bind, literal] : call.args) {
        if (bind.empty()) {
          args.push_back(literal);
          continue;
        }
        const Variant* b = binder(bind);
        args.push_back(b ? *b : Variant::Null());
      }
      v = self->callRoutine(call.routine, args);
      if (v.type() == VarType::Date) v = Variant::fromDouble(v.toDouble());
      pv = &v;
    } else {
      pv = binder(name);
    }
    if (bindText(pv, texts[k], types[k])) values[k] = texts[k].c_str();
    signature += static_cast<char>('0' + (types[k] == 25 ? 1 : types[k] == 701 ? 2 : types[k] == 1700 ? 3 : 0));
  }

  // Inside a transaction a failed statement must not end it (Oracle undoes the statement alone).
  const bool inTx = engineInTransaction();
  auto fail = [&](const PGresult* res) {
    if (inTx && serverLost.empty() && PQstatus(pg) == CONNECTION_OK)
      PQclear(PQexec(pg, "ROLLBACK TO ora_statement; RELEASE ora_statement"));
    serverError(pg, res);
  };
  Translation::ServerPrepared& prepared = t.serverPrepared[signature];
  const bool fresh = prepared.name.empty() || !cacheEnabled;
  const bool pipelined = inTx && !fresh;
  if (inTx && !pipelined) serverCommand("SAVEPOINT ora_statement");
  if (fresh) {
    std::string fresh = cacheEnabled ? "v" + std::to_string(++preparedCount) : "";
    Result p(PQprepare(pg, fresh.c_str(), t.serverSql.c_str(), static_cast<int>(n), types.data()));
    if (PQresultStatus(p.r) != PGRES_COMMAND_OK) {
      t.serverPrepared.erase(signature);
      fail(p.r);
    }
    prepared.name = fresh;
    prepared.shapeRead = false;
  }
  Result r(pipelined ? execPreparedInSavepoint(pg, prepared.name.c_str(), static_cast<int>(n), values.data(),
                                               serverLost)
                     : PQexecPrepared(pg, prepared.name.c_str(), static_cast<int>(n), values.data(), nullptr, nullptr, 0));
  auto status = r.r ? PQresultStatus(r.r) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) fail(r.r);
  if (inTx && !pipelined) serverCommand("RELEASE ora_statement");
  if (t.kind == K::Ddl) schemaChanged();
  if (rowsAffected) *rowsAffected = t.kind == K::Dml ? std::atoi(PQcmdTuples(r.r)) : 0;
  if (t.kind != K::Query || (!out && !query)) return;

  // The result's columns depend on the prepared form alone: read with its first result.
  const int cols = PQnfields(r.r), rows = PQntuples(r.r);
  if (!prepared.shapeRead || prepared.names.size() != static_cast<std::size_t>(cols)) {
    prepared.names.clear();
    prepared.types.clear();
    prepared.oids.clear();
    std::unordered_set<std::string> taken;
    for (int i = 0; i < cols; ++i) {
      std::string nm = PQfname(r.r, i);
      if (!hasUpper(nm)) nm = upperAscii(nm);
      const std::string base = nm;
      for (int k = 1; !taken.insert(upperAscii(nm)).second; ++k) nm = base + "_" + std::to_string(k);
      prepared.names.push_back(std::move(nm));
      VType vt = i < static_cast<int>(t.columnTypes.size()) ? t.columnTypes[static_cast<std::size_t>(i)] : VType::Unknown;
      TFieldType ft = fieldTypeOfV(vt);
      prepared.oids.push_back(PQftype(r.r, i));
      prepared.types.push_back(ft == TFieldType::ftUnknown ? typeOfOid(PQftype(r.r, i)) : ft);
    }
    prepared.shapeRead = cacheEnabled;
  }
  const std::vector<TFieldType>& declared = prepared.types;
  const std::vector<unsigned int>& oids = prepared.oids;
  if (query) {
    query->types = declared;
    query->rows.clear();
    query->rows.columns = static_cast<std::size_t>(cols);
    Rows& rs = query->rows;
    rs.cells.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int row = 0; row < rows; ++row) {
      Cell* cells = rs.cells.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(cols);
      for (int i = 0; i < cols; ++i) {
        const std::size_t c = static_cast<std::size_t>(i);
        if (PQgetisnull(r.r, row, i)) continue;
        readServerCell(PQgetvalue(r.r, row, i), static_cast<std::size_t>(PQgetlength(r.r, row, i)), oids[c],
                       declared[c], rs, cells[c]);
      }
      ++rs.count;
    }
    // The names stay with the translation, as the embedded engine's do; a form that is not kept is copied.
    if (prepared.shapeRead) {
      query->names = &prepared.names;
    } else {
      query->ownNames = prepared.names;
      query->names = &query->ownNames;
    }
    return;
  }
  const std::vector<std::string>& names = prepared.names;
  out->names = names;
  out->types = declared;
  out->rows.clear();
  out->rows.reserve(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    std::vector<Variant>& vals = out->rows.emplace_back();
    vals.reserve(static_cast<std::size_t>(cols));
    for (int i = 0; i < cols; ++i) {
      const char* p = PQgetvalue(r.r, row, i);
      const std::size_t len = static_cast<std::size_t>(PQgetlength(r.r, row, i));
      const Oid oid = oids[static_cast<std::size_t>(i)];
      const TFieldType ft = declared[static_cast<std::size_t>(i)];
      if (PQgetisnull(r.r, row, i) || len == 0) vals.push_back(Variant::Null());
      else if (oid == 16) vals.push_back(Variant::fromDouble(*p == 't' ? 1 : 0));
      else if (numericOid(oid)) vals.push_back(numberValue(parseNumber(p, len), ft));
      else vals.push_back(textValue(std::string_view(p, len), ft));
    }
  }
}

}  // namespace vorna
