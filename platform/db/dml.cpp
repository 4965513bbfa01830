// DML and DDL: INSERT, UPDATE t a SET a.col, DELETE t without FROM, values converted to the column's type as
// Oracle converts them, and the Oracle DDL of the schema scripts (types, defaults, constraints, views, indexes).
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/db/translator.h"

namespace vorna::dbi {

// The column as Oracle names it in a message: "VORNA_MAT"."ESTADO"."SIGLA".
static std::string columnTitle(const std::string& engine, const std::string& column) {
  // An engine name joins schema and table with a double underscore, and the first one found is the
  // split: VORNA_MAT__ESTADO gives "VORNA_MAT"."ESTADO". A name without it is quoted whole.
  const std::size_t sep = engine.find("__");
  const std::string table = sep == std::string::npos ? "\"" + engine + "\""
                                                     : "\"" + engine.substr(0, sep) + "\".\"" + engine.substr(sep + 2) + "\"";
  return table + ".\"" + column + "\"";
}

// Wraps an already translated expression in the conversion that its target column needs; a target
// of unknown type leaves it as it is. The engine and column names serve only the length check and
// its message, and an empty engine name turns that check off.
std::string Translator::wrapFor(VType target, const std::string& x, VType given, const std::string& engine,
                                const std::string& column) {
  switch (target) {
    case VType::Date: return "ORA_AS_DATE(" + x + ")";
    case VType::Number: return "ORA_AS_NUMBER(" + x + ")";
    case VType::String: {
      const std::string isDate = given == VType::Date ? "1" : "0";
      // The embedded engine keeps a text of any length in any column: the declared length is checked here, in
      // characters as the server's VARCHAR(n) counts them, and with one message on both engines.
      const int length = engine.empty() ? 0 : c_.columnLength(engine, column);
      if (length > 0)
        return "ORA_AS_TEXT(" + x + ", " + isDate + ", " + std::to_string(length) + ", " +
               sqlQuote(columnTitle(engine, column)) + ")";
      return "ORA_AS_TEXT(" + x + ", " + isDate + ")";
    }
    default: return x;
  }
}

// Token b is INSERT itself and e is one past the statement's last token. The column list is
// settled first, because both forms, VALUES and query, pair their values with column types by
// position in it.
std::string Translator::insert(int b, int e) {
  int i = b + 1;
  if (!isWord(tk(i), "INTO")) oraError(925, "missing INTO keyword");
  std::vector<std::string> parts;
  i = tableName(i + 1, e, parts);
  std::string engine = resolveTable(parts);
  written = engine;
  std::string al;
  // VALUES is tested apart from isKeyword, so that INSERT INTO t VALUES (...) does not take the
  // word for an alias. The alias is read only to step past it.
  if (i < e && tk(i).kind == Tk::Ident && !isKeyword(tk(i)) && tk(i).up != "VALUES") i = alias(i, e, al);
  std::vector<std::string> cols;
  // A parenthesis here may also open a query, as in INSERT INTO t (SELECT ...), which is left for
  // the query branch further down.
  if (i < e && tk(i).kind == Tk::LParen && !queryStart(i + 1)) {
    int m = match(i);
    for (const auto& r : split(i + 1, m, Tk::Comma)) {
      if (r.e != r.b + 1) unsupported("column list of INSERT");
      cols.push_back(tk(r.b).kind == Tk::Quoted ? tk(r.b).text : tk(r.b).up);
    }
    i = m + 1;
  } else if (auto* order = c_.tableColumnOrder(engine)) {
    // Without a list the catalog's column order is written out, so each value still meets its
    // column's type. If the catalog has no order either, cols stays empty: the head names no
    // columns and the count of VALUES is not checked.
    cols = *order;
  }
  std::string head = "INSERT INTO \"" + engine + "\"";
  if (!cols.empty()) {
    head += " (";
    for (std::size_t k = 0; k < cols.size(); ++k) head += (k ? ", " : "") + std::string("\"") + cols[k] + "\"";
    head += ")";
  }
  // The expressions of VALUES have no table to take columns from, so their scope has no sources.
  Scope none;
  if (i < e && isWord(tk(i), "VALUES")) {
    if (i + 1 >= e || tk(i + 1).kind != Tk::LParen) oraError(906, "missing left parenthesis");
    int m = match(i + 1);
    if (m + 1 != e) unsupported("text after VALUES (...): '" + quoteOf(m + 1, e) + "'");
    auto vals = split(i + 2, m, Tk::Comma);
    // For three columns, two values raise 947 and four raise 913.
    if (!cols.empty() && vals.size() != cols.size())
      oraError(vals.size() < cols.size() ? 947 : 913, vals.size() < cols.size() ? "not enough values" : "too many values");
    const auto* types = c_.tableColumns(engine);
    std::string v;
    for (std::size_t k = 0; k < vals.size(); ++k) {
      VType target = VType::Unknown;
      if (types && k < cols.size()) {
        auto it = types->find(cols[k]);
        if (it != types->end()) target = it->second;
      }
      v += (k ? ", " : "") + wrapFor(target, expr(vals[k].b, vals[k].e, none), typeOf(vals[k].b, vals[k].e, none), engine,
                                     k < cols.size() ? cols[k] : std::string());
    }
    return head + " VALUES (" + v + ")";
  }
  if (i < e && (queryStart(i) || tk(i).kind == Tk::LParen)) {
    QueryOut q = query(i, e, nullptr);
    // A text the query gives a DATE column is converted as VALUES converts it (a text that is no date refused), never
    // stored as text: the engine would keep it, and it would print as it was typed. A text longer than its column is
    // refused as VALUES refuses it. Then every column takes its value as VALUES gives it (on the server a bare NULL
    // or literal of the query would otherwise reach a NUMBER column as text).
    const auto* types = c_.tableColumns(engine);
    // Stays false when no column needs a date conversion or a length check, or when the table's
    // types are unknown; the query is then inserted directly.
    bool convert = false;
    std::string names, values;
    for (std::size_t k = 0; types && k < cols.size() && k < q.types.size(); ++k) {
      auto it = types->find(cols[k]);
      const VType target = it == types->end() ? VType::Unknown : it->second;
      const bool textToDate = target == VType::Date && q.types[k] == VType::String;
      const bool sized = target == VType::String && c_.columnLength(engine, cols[k]) > 0;
      // Positional names free the outer SELECT from whatever the query calls its columns, repeated
      // or computed ones included. A sized text and a date become DML_V1 and DML_V2, read back as
      // ORA_AS_TEXT(DML_V1, ...) and ORA_AS_DATE(DML_V2).
      const std::string name = "DML_V" + std::to_string(k + 1);
      names += (k ? ", " : "") + name;
      values += (k ? ", " : "") + wrapFor(target, name, q.types[k], engine, cols[k]);
      convert = convert || textToDate || sized;
    }
    // The lists built above stop at the shorter of the two counts, so they are used only when the
    // counts agree.
    if (convert && q.types.size() == cols.size())
      return head + " WITH DML_INSERTED (" + names + ") AS (" + q.sql + ") SELECT " + values + " FROM DML_INSERTED";
    return head + " " + q.sql;
  }
  oraError(926, "missing VALUES keyword");
}

// The target table becomes the single source of a scope, against which both the SET values and the
// WHERE condition are translated.
std::string Translator::update(int b, int e) {
  std::vector<std::string> parts;
  int i = tableName(b + 1, e, parts);
  std::string engine = resolveTable(parts);
  written = engine;
  std::string al;
  if (i < e && !isWord(tk(i), "SET")) i = alias(i, e, al);
  // The table's own name serves as the alias, so a reference such as ESTADO.SIGLA still works
  // although the engine's table is called VORNA_MAT__ESTADO.
  if (al.empty()) al = parts.back();
  if (i >= e || !isWord(tk(i), "SET")) oraError(971, "missing SET keyword");
  Scope scope;
  Source src;
  src.alias = al;
  src.table = engine;
  scope.sources.push_back(src);
  int where = -1;
  // Moving by skip instead of one token at a time keeps a WHERE inside a parenthesised subquery of
  // SET from being taken for the statement's own.
  for (int k = i + 1; k < e; k = skip(k))
    if (isWord(tk(k), "WHERE")) {
      where = k;
      break;
    }
  int se = where >= 0 ? where : e;
  const auto* types = c_.tableColumns(engine);
  std::string sets;
  for (const auto& r : split(i + 1, se, Tk::Comma)) {
    // The first equal sign at the outer level divides target from value; later ones belong to the
    // value.
    int eq = -1;
    for (int k = r.b; k < r.e; k = skip(k))
      if (isOp(tk(k), "=")) {
        eq = k;
        break;
      }
    if (eq < 0) oraError(927, "missing equal sign");
    if (tk(r.b).kind == Tk::LParen) {  // (A, B) = (SELECT ...)
      std::string cols;
      // The last token of each item is the column, which drops an alias: (a.SIGLA, a.NOME) becomes
      // (SIGLA, NOME).
      for (const auto& c : split(r.b + 1, match(r.b), Tk::Comma)) cols += (cols.empty() ? "" : ", ") + tk(c.e - 1).up;
      sets += (sets.empty() ? "" : ", ") + std::string("(") + cols + ") = " + expr(eq + 1, r.e, scope);
      continue;
    }
    int last = eq - 1;  // the column, after an optional alias
    // Two shapes pass: the column alone, where last is r.b, and alias.column, where last is r.b +
    // 2 with a dot between.
    if (!(last == r.b || (last == r.b + 2 && tk(r.b + 1).kind == Tk::Dot)))
      unsupported("SET target '" + quoteOf(r.b, eq) + "'");
    std::string col = tk(last).kind == Tk::Quoted ? tk(last).text : tk(last).up;
    VType target = VType::Unknown;
    if (types) {
      auto it = types->find(col);
      if (it != types->end()) target = it->second;
    }
    // The column is written without its alias, since PostgreSQL does not accept a qualified name
    // as a SET target.
    sets += (sets.empty() ? "" : ", ") + std::string("\"") + col + "\" = " +
            wrapFor(target, expr(eq + 1, r.e, scope), typeOf(eq + 1, r.e, scope), engine, col);
  }
  std::string sql = "UPDATE \"" + engine + "\" AS \"" + al + "\" SET " + sets;
  if (where >= 0) sql += " WHERE " + expr(where + 1, e, scope);
  return sql;
}

// Works as update does, with one source in the scope. FROM is optional on input but is written in
// the result, and without a WHERE the statement covers the whole table.
std::string Translator::remove(int b, int e) {
  int i = b + 1;
  if (i < e && isWord(tk(i), "FROM")) ++i;
  std::vector<std::string> parts;
  i = tableName(i, e, parts);
  std::string engine = resolveTable(parts);
  written = engine;
  std::string al;
  if (i < e && !isWord(tk(i), "WHERE")) i = alias(i, e, al);
  if (al.empty()) al = parts.back();
  Scope scope;
  Source src;
  src.alias = al;
  src.table = engine;
  scope.sources.push_back(src);
  std::string sql = "DELETE FROM \"" + engine + "\" AS \"" + al + "\"";
  if (i < e) {
    if (!isWord(tk(i), "WHERE")) unsupported("DELETE ... '" + quoteOf(i, e) + "'");
    sql += " WHERE " + expr(i + 1, e, scope);
  }
  return sql;
}

// Definitions are not parsed but rewritten token by token and joined again, so type names and
// constraint words pass through in upper case. Column lists, index expressions and added columns
// all come through here.
std::string Translator::ddlTokens(int b, int e) {
  std::string out;
  for (int i = b; i < e; ++i) {
    const Token& t = tk(i);
    std::string piece;
    // A qualified name, such as the table after REFERENCES, becomes one engine name:
    // VORNA_MAT.ESTADO gives "VORNA_MAT__ESTADO". The step of 2 plus the loop's own passes all
    // three tokens.
    if (t.kind == Tk::Ident && isSchema(t.up) && i + 2 < e && tk(i + 1).kind == Tk::Dot) {
      piece = "\"" + t.up + "__" + tk(i + 2).up + "\"";
      i += 2;
    } else if (t.kind == Tk::Ident && (t.up == "BYTE" || t.up == "CHAR") && i > b && tk(i - 1).kind == Tk::Number &&
               i + 1 < e && tk(i + 1).kind == Tk::RParen) {
      continue;  // VARCHAR2(60 BYTE)
    } else if (t.kind == Tk::Ident && t.up == "SYSDATE") {
      // The outer parentheses matter after DEFAULT: SQLite accepts a function call there only as a
      // parenthesised expression.
      piece = "(ORA_SYSDATE())";
    } else if (t.kind == Tk::Ident) {
      piece = t.up;
    } else if (t.kind == Tk::Quoted) {
      piece = "\"" + t.text + "\"";
    } else if (t.kind == Tk::String) {
      // Oracle treats an empty string as NULL, so DEFAULT '' has to become DEFAULT NULL.
      piece = t.text.empty() ? "NULL" : sqlQuote(t.text);
    } else if (t.kind == Tk::Bind || t.kind == Tk::OuterMark || t.kind == Tk::Semi) {
      unsupported("'" + t.text + "' in DDL");
    } else {
      piece = t.text;
    }
    // No space goes before a comma or a closing parenthesis, nor after an opening one: VARCHAR2(60
    // BYTE) comes out as VARCHAR2 (60).
    if (!out.empty() && piece != "," && piece != ")" && out.back() != '(') out += ' ';
    out += piece;
  }
  return out;
}

// Moves i past the name and returns the engine name inside double quotes. Callers that need it
// bare cut one character from each end.
std::string Translator::objectName(int& i, int e) {
  std::vector<std::string> parts;
  i = tableName(i, e, parts);
  return "\"" + resolveTableForCreate(parts) + "\"";
}

std::string Translator::resolveTableForCreate(const std::vector<std::string>& parts) {
  // An unqualified name takes the VORNA schema without a catalog lookup, as the object may not
  // exist yet: ESTADO gives VORNA__ESTADO. DUAL keeps its plain name.
  if (parts.size() == 2) return resolveTable(parts);
  return parts[0] == "DUAL" ? parts[0] : "VORNA__" + parts[0];
}

// The result may hold several statements joined by semicolons, to be run in the order written. A
// first word other than ALTER or DROP is handled as CREATE, whose words are consumed from left to
// right up to the kind of object.
std::string Translator::ddl(int b, int e) {
  int i = b + 1;
  if (isWord(tk(b), "ALTER")) return alterTableAdd(i, e);
  if (isWord(tk(b), "DROP")) {
    if (i >= e) oraError(950, "invalid DROP option");
    std::string what = tk(i).up;
    if (what != "TABLE" && what != "VIEW" && what != "INDEX") unsupported("DROP " + what);
    ++i;
    std::string n = objectName(i, e);
    if (i != e) unsupported("DROP ... '" + quoteOf(i, e) + "'");
    // A temporary table goes with its rows: the server's view and their table, the file's table, this
    // connection's shadow and its catalog row.
    const std::string bare = n.substr(1, n.size() - 2);
    // The view goes first: PostgreSQL refuses to drop a table that a view still depends on.
    if (what == "TABLE" && c_.server() && c_.hasTable(bare + kSessionRows))
      return "DROP VIEW " + n + "; DROP TABLE \"" + bare + kSessionRows + "\"";
    // The test is for the catalog of temporary tables, not for this table's row in it, so an
    // ordinary table may come this way too; IF EXISTS and the DELETE then do nothing. The shadow
    // must go first, because SQLite resolves an unqualified name to the temp schema before the
    // file's.
    if (what == "TABLE" && !c_.server() && c_.hasTable(kTemporaryTables))
      return "DROP TABLE IF EXISTS temp." + n + "; DROP TABLE " + n + "; DELETE FROM " + kTemporaryTables +
             " WHERE TABLE_NAME = " + sqlQuote(bare);
    return "DROP " + what + " " + n;
  }
  // The words are not passed on to the engine: views and triggers turn them into a drop ahead of
  // the create.
  bool orReplace = false;
  if (i + 1 < e && isWord(tk(i), "OR") && isWord(tk(i + 1), "REPLACE")) {
    orReplace = true;
    i += 2;
  }
  bool unique = false;
  if (i < e && isWord(tk(i), "UNIQUE")) {
    unique = true;
    ++i;
  }
  if (i >= e) oraError(901, "invalid CREATE command");
  std::string what = tk(i).up;
  ++i;
  if (what == "GLOBAL") return temporaryTable(i, e);
  if (what == "TABLE") {
    std::string n = objectName(i, e);
    if (i >= e || tk(i).kind != Tk::LParen) unsupported("CREATE TABLE without a column list");
    int m = match(i);
    // Storage clauses and the like after the column list are refused rather than silently dropped.
    if (m + 1 != e) unsupported("CREATE TABLE options '" + quoteOf(m + 1, e) + "'");
    return "CREATE TABLE " + n + " (" + ddlTokens(i + 1, m) + ")";
  }
  if (what == "INDEX") {
    std::string n = objectName(i, e);
    if (i >= e || !isWord(tk(i), "ON")) oraError(969, "missing ON keyword");
    ++i;
    std::string t = objectName(i, e);
    // On the server a temporary table is a view: its index goes on its rows, after the session that owns them.
    const std::string rows = t.substr(1, t.size() - 2) + kSessionRows;
    // An index on (A) becomes one on (ORA_SESSION, A), which suits the view's own filter on
    // ORA_SESSION.
    if (c_.server() && c_.hasTable(rows) && i < e && tk(i).kind == Tk::LParen && !unique)
      return "CREATE INDEX " + n + " ON \"" + rows + "\" (ORA_SESSION, " + ddlTokens(i + 1, match(i)) + ")";
    return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + n + " ON " + t + " " + ddlTokens(i, e);
  }
  if (what == "VIEW") {
    std::string n = objectName(i, e);
    std::string cols;
    // Zero means that the view has no column list; otherwise this is the first token inside it,
    // and match(i0 - 1) finds its end again.
    int i0 = 0;
    if (i < e && tk(i).kind == Tk::LParen) {
      int m = match(i);
      i0 = i + 1;
      cols = " (" + ddlTokens(i + 1, m) + ")";
      i = m + 1;
    }
    if (i >= e || !isWord(tk(i), "AS")) oraError(905, "missing keyword AS");
    QueryOut q = query(i + 1, e, nullptr);
    // The view's own column list, if given, overrides the names of the query; either way the names
    // pair with q.types by position.
    std::vector<std::string> names = q.names;
    if (!cols.empty()) {
      names.clear();
      for (const auto& r : split(i0, i0 == 0 ? 0 : match(i0 - 1), Tk::Comma)) names.push_back(tk(r.b).up);
    }
    // The engine keeps no types for computed view columns: the view's inferred types are kept beside it.
    std::string bare = n.substr(1, n.size() - 2);
    // Rows left by an earlier view of the same name are deleted before the new ones are added, so
    // a replaced view does not keep old types.
    std::string meta = "CREATE TABLE IF NOT EXISTS ORA_VIEW_COLUMNS (VIEW_NAME TEXT, COLUMN_NAME TEXT, TYPE TEXT); "
                       "DELETE FROM ORA_VIEW_COLUMNS WHERE VIEW_NAME = " + sqlQuote(bare) + "; ";
    for (std::size_t k = 0; k < names.size() && k < q.types.size(); ++k) {
      // A column of unknown type gets no row. A date D and a count N give the rows (view, 'D',
      // 'DATE') and (view, 'N', 'NUMBER').
      const char* ty = q.types[k] == VType::Date ? "DATE" : q.types[k] == VType::Number ? "NUMBER"
                       : q.types[k] == VType::String ? "VARCHAR2" : nullptr;
      if (ty) meta += "INSERT INTO ORA_VIEW_COLUMNS VALUES (" + sqlQuote(bare) + ", " + sqlQuote(upperAscii(names[k])) + ", '" + ty + "'); ";
    }
    // Replacing is a drop and a create, since SQLite has no CREATE OR REPLACE VIEW and
    // PostgreSQL's cannot remove or rename existing columns.
    return (orReplace ? "DROP VIEW IF EXISTS " + n + "; " : std::string()) + "CREATE VIEW " + n + cols + " AS " + q.sql +
           "; " + meta;
  }
  if (what == "TRIGGER") return trigger(i, e, orReplace);
  unsupported("CREATE " + what);
}

// Each session must see only its own rows. The embedded engine gets this from a TEMP table of the
// same name, the server from a view that filters a shared table by backend process.
std::string Translator::temporaryTable(int i, int e) {
  if (i + 1 >= e || !isWord(tk(i), "TEMPORARY") || !isWord(tk(i + 1), "TABLE")) unsupported("CREATE GLOBAL " + quoteOf(i, e));
  i += 2;
  const std::string n = objectName(i, e);
  if (i >= e || tk(i).kind != Tk::LParen) unsupported("CREATE TABLE without a column list");
  const int m = match(i);
  int k = m + 1;
  // The four words must come in this order and end the statement. ON COMMIT DELETE ROWS is refused
  // because neither form built below empties the table at commit.
  for (const char* w : {"ON", "COMMIT", "PRESERVE", "ROWS"}) {
    if (k >= e || !isWord(tk(k), w)) unsupported("CREATE GLOBAL TEMPORARY TABLE options '" + quoteOf(m + 1, e) + "'");
    ++k;
  }
  if (k != e) unsupported("CREATE GLOBAL TEMPORARY TABLE options '" + quoteOf(m + 1, e) + "'");
  const std::string columns = ddlTokens(i + 1, m);
  const std::string bare = n.substr(1, n.size() - 2);
  if (!c_.server())
    return "CREATE TABLE " + n + " (" + columns + "); CREATE TABLE IF NOT EXISTS " + kTemporaryTables +
           " (TABLE_NAME TEXT PRIMARY KEY); INSERT OR REPLACE INTO " + kTemporaryTables + " VALUES (" + sqlQuote(bare) +
           "); CREATE TEMP TABLE " + n + " (" + columns + ")";
  std::string names;
  // The first token of each item is taken as a column name, so the list must hold column
  // definitions only. Naming them in the view keeps ORA_SESSION out of it.
  for (const Range& r : split(i + 1, m, Tk::Comma)) names += (names.empty() ? "" : ", ") + tk(r.b).up;
  const std::string rows = "\"" + bare + kSessionRows + "\"";
  std::string index = bare + "_SESSION";
  // Runs of underscores shrink to one, a character at a time: VORNA__TMP_SESSION becomes
  // VORNA_TMP_SESSION.
  for (std::size_t at; (at = index.find("__")) != std::string::npos;) index.erase(at, 1);
  // An INSERT through the view does not mention ORA_SESSION, so the default stamps the row with
  // the backend's process id, the same value by which the view filters.
  return "CREATE TABLE " + rows + " (" + columns + ", ORA_SESSION INTEGER DEFAULT PG_BACKEND_PID() NOT NULL); " +
         "CREATE INDEX " + index + " ON " + rows + " (ORA_SESSION); CREATE VIEW " + n + " AS SELECT " + names +
         " FROM " + rows + " WHERE ORA_SESSION = PG_BACKEND_PID()";
}

// Accepts one shape only, AFTER UPDATE OF one column, FOR EACH ROW, with INSERT statements in the
// body. The body is translated once, then wrapped as each engine wants it.
std::string Translator::trigger(int i, int e, bool orReplace) {
  const std::string name = objectName(i, e);
  const char* const head[] = {"AFTER", "UPDATE", "OF"};
  // The increment inside the test steps past each word as it matches, so the loop ends with i on
  // the column name.
  for (const char* w : head)
    if (i >= e || !isWord(tk(i++), w)) unsupported("CREATE TRIGGER other than AFTER UPDATE OF column ON table");
  if (i >= e || (tk(i).kind != Tk::Ident && tk(i).kind != Tk::Quoted)) oraError(904, "invalid identifier");
  const std::string column = tk(i).kind == Tk::Quoted ? tk(i).text : tk(i).up;
  ++i;
  if (i >= e || !isWord(tk(i), "ON")) oraError(969, "missing ON keyword");
  ++i;
  std::vector<std::string> parts;
  i = tableName(i, e, parts);
  const std::string table = resolveTable(parts);
  const char* const row[] = {"FOR", "EACH", "ROW", "BEGIN"};
  for (const char* w : row)
    if (i >= e || !isWord(tk(i++), w)) unsupported("CREATE TRIGGER other than FOR EACH ROW with a BEGIN ... END body");
  int end = e - 1;  // END, or END name
  // With a name after END the last token is that name, so the end moves back by one. An empty body
  // leaves end equal to i and is refused once the statements are collected.
  if (end > i && !isWord(tk(end), "END") && isWord(tk(end - 1), "END")) --end;
  if (end < i || !isWord(tk(end), "END")) oraError(905, "missing keyword END");

  // Each statement of the body is translated as a statement of its own, :OLD.col and :NEW.col standing in it as
  // binds of reserved names, which then become the engine's references to the row.
  std::vector<std::string> body;
  for (const Range& r : split(i, end, Tk::Semi)) {
    // A semicolon just before END leaves an empty range.
    if (r.b == r.e) continue;
    // The engine refuses the aliases that an UPDATE or DELETE of ours carries inside a trigger: INSERT only.
    if (!isWord(tk(r.b), "INSERT")) unsupported("trigger body statement " + tk(r.b).up + " (only INSERT)");
    std::string text;
    // The statement is copied from the source in slices, at being the first character not yet
    // copied. VALUES (:OLD.SIGLA, 1) becomes VALUES (:ORA_OLD__SIGLA, 1), one bind in place of
    // three tokens.
    std::size_t at = tk(r.b).begin;
    for (int k = r.b; k < r.e; ++k) {
      if (tk(k).kind != Tk::Bind) continue;
      if ((tk(k).up != "OLD" && tk(k).up != "NEW") || k + 2 >= r.e || tk(k + 1).kind != Tk::Dot ||
          (tk(k + 2).kind != Tk::Ident && tk(k + 2).kind != Tk::Quoted))
        unsupported("'" + tk(k).text + "' in a trigger (only :OLD.column and :NEW.column)");
      text += src_.substr(at, tk(k).begin - at);
      text += ":ORA_" + tk(k).up + "__" + (tk(k + 2).kind == Tk::Quoted ? tk(k + 2).text : tk(k + 2).up);
      at = tk(k + 2).end;
      // With the loop's own step this passes the dot and the column, which are already replaced.
      k += 2;
    }
    text += src_.substr(at, tk(r.e - 1).end - at);
    std::string sql = dbi::translate(c_, text)->sql;
    // Outside quotes only: a column's alias may spell the expression it names.
    std::string engine;
    char quote = 0;
    // A doubled quote inside a literal closes and reopens it at once, so the scan needs no case
    // for it.
    for (std::size_t p = 0; p < sql.size();) {
      const char ch = sql[p];
      if (quote) {
        if (ch == quote) quote = 0;
      } else if (ch == '"' || ch == '\'') {
        quote = ch;
      } else if (sql.compare(p, 10, ":ORA_OLD__") == 0 || sql.compare(p, 10, ":ORA_NEW__") == 0) {
        std::size_t q = p + 10;
        while (q < sql.size() && (std::isalnum(static_cast<unsigned char>(sql[q])) || sql[q] == '_')) ++q;
        // The prefix is 10 characters long and OLD or NEW starts at its sixth: :ORA_OLD__SIGLA
        // becomes OLD."SIGLA".
        engine += sql.substr(p + 5, 3) + ".\"" + sql.substr(p + 10, q - p - 10) + "\"";
        p = q;
        continue;
      }
      engine += ch;
      ++p;
    }
    sql = engine;
    body.push_back(sql);
  }
  if (body.empty()) unsupported("a trigger without statements");

  std::string statements;
  for (const std::string& b : body) statements += b + "; ";
  const std::string on = "\"" + table + "\"", of = "\"" + column + "\"";
  if (c_.pg) {
    // The server runs a trigger through a function of the table's schema; the trigger's own name is the table's.
    const std::string bare = "\"" + name.substr(name.find("__") + 2);
    // The $ORA$ quoting lets the body hold single quotes undoubled, and RETURN NULL is fine
    // because PostgreSQL ignores the result of an AFTER row trigger. The function is replaced, not
    // dropped, as an existing trigger may still depend on it at that point.
    return "CREATE OR REPLACE FUNCTION " + name + "() RETURNS trigger LANGUAGE plpgsql AS $ORA$ BEGIN " + statements +
           "RETURN NULL; END $ORA$; " + (orReplace ? "DROP TRIGGER IF EXISTS " + bare + " ON " + on + "; " : "") +
           "CREATE TRIGGER " + bare + " AFTER UPDATE OF " + of + " ON " + on + " FOR EACH ROW EXECUTE FUNCTION " +
           name + "()";
  }
  return (orReplace ? "DROP TRIGGER IF EXISTS " + name + "; " : std::string()) + "CREATE TRIGGER " + name +
         " AFTER UPDATE OF " + of + " ON " + on + " FOR EACH ROW BEGIN " + statements + "END";
}

// Splits one Oracle ADD (A ..., B ...) into an ALTER TABLE statement for each column, because
// SQLite adds a single column at a time.
std::string Translator::alterTableAdd(int i, int e) {
  if (i >= e || !isWord(tk(i), "TABLE")) unsupported("ALTER " + (i < e ? tk(i).up : std::string()));
  ++i;
  std::string n = objectName(i, e);
  if (i >= e || !isWord(tk(i), "ADD")) unsupported("ALTER TABLE ... '" + quoteOf(i, e) + "'");
  ++i;
  // Without parentheses the rest of the statement is one run of definitions; with them, the range
  // is narrowed to what they enclose.
  int b = i, end = e;
  if (i < e && tk(i).kind == Tk::LParen) {
    end = match(i);
    if (end + 1 != e) unsupported("ALTER TABLE options '" + quoteOf(end + 1, e) + "'");
    b = i + 1;
  }
  std::string out;
  int depth = 0, start = b;
  // The loop runs up to end itself so that the last column, which no comma follows, is written
  // too; the token at end is not read. In ADD (A NUMBER(5,2), B DATE) the comma between 5 and 2 is
  // at depth 1 and does not split.
  for (int k = b; k <= end; ++k) {
    if (k < end && tk(k).kind == Tk::LParen) ++depth;
    if (k < end && tk(k).kind == Tk::RParen) --depth;
    if (k == end || (depth == 0 && tk(k).text == ",")) {
      // Catches an empty item, as left by a doubled or trailing comma or by nothing after ADD.
      if (k == start) oraError(904, "invalid identifier");
      if (!out.empty()) out += "; ";
      out += "ALTER TABLE " + n + " ADD COLUMN " + ddlTokens(start, k);
      start = k + 1;
    }
  }
  return out;
}

}  // namespace vorna::dbi
