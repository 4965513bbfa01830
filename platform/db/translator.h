// The translator's working state, shared by the files that translate each part of a statement: the tokens with
// their matching parentheses and CASE ... END, the scopes of the FROM lists, and the rewriting routines of each
// concern (expressions and functions in expressions.cpp, FROM lists and outer joins in from_list.cpp, DML and DDL
// in dml.cpp, the statement forms in translate.cpp).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/db/internal.h"

namespace vorna::dbi {

inline const std::set<std::string> kSchemas = {"VORNA",     "VORNA_VEN", "VORNA_FIN", "VORNA_FIS", "VORNA_MAT",
                                               "VORNA_PEC", "VORNA_AGR", "VORNA_COOP", "VORNA_NFE", "VORNA_PCP", "VORNA_RH"};

inline const std::set<std::string> kKeywords = {
    "AND",   "OR",    "NOT",   "IS",     "IN",       "LIKE",  "BETWEEN", "THEN",  "ELSE",  "WHEN",   "END",
    "FROM",  "WHERE", "AS",    "SELECT", "GROUP",    "ORDER", "BY",      "HAVING", "UNION", "ALL",   "MINUS",
    "INTERSECT", "ON", "JOIN", "ASC",    "DESC",     "NULLS", "ESCAPE",  "DISTINCT", "INTO", "VALUES", "SET",
    "LOOP",  "CASE",  "EXISTS", "FOR",   "UPDATE",   "LEFT",  "RIGHT",   "INNER", "OUTER", "FULL",   "CROSS",
    "CONNECT", "START", "WITH", "PRIOR", "OVER",     "PARTITION", "UNIQUE", "USING", "NATURAL", "RETURNING"};

inline bool isKeyword(const Token& t) { return t.kind == Tk::Ident && kKeywords.count(t.up); }
inline bool isSchema(const std::string& up) { return kSchemas.count(up) > 0; }
inline bool isWord(const Token& t, const char* w) { return t.kind == Tk::Ident && t.up == w; }
inline bool isOp(const Token& t, const char* w) { return t.kind == Tk::Op && t.text == w; }

struct Source {
  std::string alias;  // upper case
  std::string table;  // engine table, empty for an inline view
  std::vector<std::string> names;  // inline view: its column names
  std::vector<VType> types;
};

struct Scope {
  std::vector<Source> sources;
  const Scope* parent = nullptr;
  const Source* find(const std::string& alias) const {
    for (const auto& s : sources)
      if (s.alias == alias) return &s;
    return parent ? parent->find(alias) : nullptr;
  }
};

struct QueryOut {
  std::string sql;
  std::vector<std::string> names;
  std::vector<VType> types;
  bool forUpdate = false;
};

struct Range {
  int b, e;
};

class Translator {
 public:
  Translator(Connection::Impl& c, const std::vector<Token>& t);

  std::vector<long long> rownumIds;
  bool forUpdate = false;
  bool nowait = false;
  std::string written;  // INSERT, UPDATE, DELETE: the engine table whose rows the statement changes

  const Token& tk(int i) const { return t_[static_cast<std::size_t>(i)]; }
  int match(int i) const { return match_[static_cast<std::size_t>(i)]; }

  // Index after a group that opens at i (a parenthesis or CASE), or i + 1.
  int skip(int i) const;
  std::vector<Range> split(int b, int e, Tk sep) const;
  bool queryStart(int i) const { return isWord(tk(i), "SELECT") || isWord(tk(i), "WITH"); }

  std::string text(int b, int e) const;  // upper text without blanks, for a column name
  std::string quoteOf(int b, int e) const;  // the construct as written, for error messages
  std::string src_;

  // ---- primaries, for the operands of || ----
  bool valueToken(const Token& t) const;
  int primaryEnd(int i, int e) const;
  int termEnd(int i, int e) const;
  int primaryStart(int j, int b) const;
  bool valueEnd(const Token& t) const;
  int termStart(int j, int b) const;
  // The left operand of a || chain: Oracle gives || the precedence of + and -, left to right, so a + b || c
  // concatenates the sum.
  int additiveStart(int j, int b) const;
  static bool comparison(const Token& t);
  // The type of what a literal or bind at i is compared with, for Oracle's implicit conversion.
  VType comparedWith(int i, int b, int e, const Scope& s);
  struct Chain {
    int L, R;
    std::vector<Range> ops;
  };
  std::vector<Chain> chains(int b, int e) const;

  // ---- types ----
  VType columnType(const Scope& s, const std::string& qual, const std::string& col);
  VType firstKnown(const std::vector<Range>& rs, const Scope& s);
  VType typeOf(int b, int e, const Scope& s);
  VType routineType(const std::string& q);

  // ---- expressions ----
  bool skipMarks = false;
  std::string expr(int b, int e, const Scope& s);
  std::string args(const std::vector<Range>& as, const Scope& s);
  std::string oraCall(const std::string& q, const std::vector<Range>& as, const Scope& s);
  int identifier(int i, int e, const Scope& s, std::string& out);
  int function(const std::string& f, int nameIdx, int lp, int e, const Scope& s, std::string& out);

  // ---- names ----
  std::string resolveTable(const std::vector<std::string>& parts);

  // Reads SCHEMA.TABLE or TABLE at i; returns the index after it.
  int tableName(int i, int e, std::vector<std::string>& parts);

  // Optional alias at i (with or without AS); returns the index after it.
  int alias(int i, int e, std::string& a);

  // ---- queries ----
  QueryOut query(int b, int e, const Scope* parent);
  std::string orderBy(int b, int e, const Scope& s);
  // `compound`: the column types of the compound's parts before this one, which a bare NULL of this part takes.
  QueryOut simple(int b, int e, const Scope* parent, bool allowOrder, const std::vector<VType>* compound = nullptr);

  // ---- DML ----
  // The value x (of type `given`) as the column `column` of `engine` stores it; a text longer than the column's
  // declared length is refused when it is written (ORA-12899), on either engine.
  std::string wrapFor(VType target, const std::string& x, VType given, const std::string& engine = {},
                      const std::string& column = {});
  std::string insert(int b, int e);
  std::string update(int b, int e);
  std::string remove(int b, int e);

  // ---- DDL ----
  std::string ddlTokens(int b, int e);
  std::string objectName(int& i, int e);
  std::string resolveTableForCreate(const std::vector<std::string>& parts);
  std::string ddl(int b, int e);

  // CREATE GLOBAL TEMPORARY TABLE t (columns) ON COMMIT PRESERVE ROWS, i after GLOBAL: a table whose rows only the
  // session that wrote them sees, kept across its commits and gone with the session. The embedded file keeps the
  // table and names it in kTemporaryTables; every connection shadows it with a TEMP table of its shape
  // (Impl::shadowTemporaryTables), which the statements naming it reach first. On the server its rows live in the
  // table t + kSessionRows, each with the session that wrote it (ORA_SESSION, the server process), and t is the
  // view of the session's own rows; an index on t is made on those rows after ORA_SESSION.
  std::string temporaryTable(int i, int e);
  // ALTER TABLE t ADD (c1 type, c2 type ...) or ADD c type: one engine statement per column.
  std::string alterTableAdd(int i, int e);
  // CREATE [OR REPLACE] TRIGGER t AFTER UPDATE OF col ON table FOR EACH ROW BEGIN insert; ... END, i after
  // TRIGGER.
  std::string trigger(int i, int e, bool orReplace);
 private:
  int depth_ = 0;  // expressions and subqueries being translated, see Nesting
  Connection::Impl& c_;
  const std::vector<Token>& t_;
  std::vector<int> match_;
};

}  // namespace vorna::dbi
