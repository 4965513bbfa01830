// Anonymous PL/SQL blocks: BEGIN ... END; holding DML, COMMIT/ROLLBACK, LOCK TABLE, NULL, nested blocks,
// IF ... THEN ... ELSIF ... ELSE ... END IF, cursor FOR loops over a SELECT (r.col in the body) and procedure
// calls through the connection's routine registry. The statements inside run through the same translation (and
// its cache) as statements sent alone. A block is atomic as Oracle's are: when it fails, what it changed since it
// began (or since its last COMMIT) is rolled back, and earlier work of the transaction stays.
#include <set>

#include "platform/db/internal.h"

namespace vorna::dbi {

struct Range2 {
  int b = 0, e = 0;
};

struct Stmt {
  enum class Kind { Sql, Commit, Rollback, Null, For, If, Call, Block } kind = Kind::Null;
  Range2 at;                      // Sql: the statement; For: the query inside the parentheses; Call: the name
  std::string var;                // For: the record
  std::vector<Stmt> body;         // For, Block
  std::vector<std::pair<Range2, std::vector<Stmt>>> branches;  // If: condition and statements
  std::vector<Stmt> elseBody;
  std::vector<Range2> args;       // Call
  std::string name;               // Call: the qualified name, upper case
};

struct BlockNode {
  std::vector<Token> toks;
  std::string source;
  std::vector<int> match;
  std::vector<Stmt> stmts;
};

namespace {

class Parser {
 public:
  explicit Parser(BlockNode& n) : n_(n) {}
  const Token& tk(int i) const { return n_.toks[static_cast<std::size_t>(i)]; }
  bool word(int i, const char* w) const { return tk(i).kind == Tk::Ident && tk(i).up == w; }
  std::string quote(int b, int e) const {
    if (b >= e) return tk(b).text;
    std::string s = n_.source.substr(tk(b).begin, tk(e - 1).end - tk(b).begin);
    return s.size() > 60 ? s.substr(0, 60) + "..." : s;
  }
  void expectSemi(int& i) {
    if (tk(i).kind != Tk::Semi) oraError(6550, "PLS-00103: encountered '" + tk(i).text + "' where ';' was expected");
    ++i;
  }
  int untilSemi(int i) const {
    while (tk(i).kind != Tk::Semi && tk(i).kind != Tk::End) {
      if (tk(i).kind == Tk::LParen) i = n_.match[static_cast<std::size_t>(i)];
      ++i;
    }
    if (tk(i).kind == Tk::End) oraError(6550, "PLS-00103: encountered the end of the input where ';' was expected");
    return i;
  }

  std::vector<Stmt> seq(int& i, const std::set<std::string>& stops) {
    std::vector<Stmt> out;
    for (;;) {
      while (tk(i).kind == Tk::Semi) ++i;
      const Token& t = tk(i);
      if (t.kind == Tk::End) oraError(6550, "PLS-00103: encountered the end of the input; END expected");
      if (t.kind == Tk::Ident && stops.count(t.up)) return out;
      out.push_back(statement(i));
    }
  }

  Stmt statement(int& i) {
    Nesting level(depth_);
    Stmt s;
    const Token& t = tk(i);
    if (t.kind != Tk::Ident) unsupported("block statement '" + quote(i, untilSemi(i)) + "'");
    const std::string& w = t.up;
    if (w == "BEGIN") {
      s.kind = Stmt::Kind::Block;
      ++i;
      s.body = seq(i, {"END", "EXCEPTION"});
      if (word(i, "EXCEPTION")) unsupported("EXCEPTION handlers");
      ++i;
      expectSemi(i);
      return s;
    }
    if (w == "FOR") {
      s.kind = Stmt::Kind::For;
      if (tk(i + 1).kind != Tk::Ident || !word(i + 2, "IN")) unsupported("FOR loop '" + quote(i, untilSemi(i)) + "'");
      s.var = tk(i + 1).up;
      if (tk(i + 3).kind != Tk::LParen || !(word(i + 4, "SELECT") || word(i + 4, "WITH")))
        unsupported("FOR loop other than over (SELECT ...): '" + quote(i, std::min(untilSemi(i), i + 6)) + "'");
      int m = n_.match[static_cast<std::size_t>(i + 3)];
      s.at = {i + 4, m};
      if (!word(m + 1, "LOOP")) oraError(6550, "PLS-00103: LOOP expected");
      i = m + 2;
      s.body = seq(i, {"END"});
      if (!word(i + 1, "LOOP")) oraError(6550, "PLS-00103: END LOOP expected");
      i += 2;
      expectSemi(i);
      return s;
    }
    if (w == "IF") {
      s.kind = Stmt::Kind::If;
      ++i;
      for (;;) {
        int c = i;
        while (!word(i, "THEN")) {
          if (tk(i).kind == Tk::End || tk(i).kind == Tk::Semi) oraError(6550, "PLS-00103: THEN expected");
          if (tk(i).kind == Tk::LParen) i = n_.match[static_cast<std::size_t>(i)];
          ++i;
        }
        Range2 cond{c, i};
        ++i;
        auto body = seq(i, {"ELSIF", "ELSE", "END"});
        s.branches.emplace_back(cond, std::move(body));
        if (word(i, "ELSIF")) {
          ++i;
          continue;
        }
        if (word(i, "ELSE")) {
          ++i;
          s.elseBody = seq(i, {"END"});
        }
        break;
      }
      if (!word(i + 1, "IF")) oraError(6550, "PLS-00103: END IF expected");
      i += 2;
      expectSemi(i);
      return s;
    }
    if (w == "COMMIT" || w == "ROLLBACK" || w == "NULL") {
      s.kind = w == "COMMIT" ? Stmt::Kind::Commit : w == "ROLLBACK" ? Stmt::Kind::Rollback : Stmt::Kind::Null;
      int e = untilSemi(i);
      if (e != i + 1 && !(e == i + 2 && word(i + 1, "WORK"))) unsupported("'" + quote(i, e) + "' in a block");
      i = e + 1;
      return s;
    }
    static const std::set<std::string> dml = {"UPDATE", "INSERT", "DELETE", "LOCK"};
    if (dml.count(w)) {
      s.kind = Stmt::Kind::Sql;
      int e = untilSemi(i);
      s.at = {i, e};
      i = e + 1;
      return s;
    }
    static const std::set<std::string> no = {"DECLARE", "WHILE", "LOOP", "EXIT", "RAISE", "RETURN", "GOTO", "EXECUTE",
                                             "SELECT", "MERGE", "CASE", "OPEN", "FETCH", "CLOSE", "SAVEPOINT", "SET",
                                             "CREATE", "DROP", "ALTER", "TRUNCATE", "PRAGMA"};
    if (no.count(w)) unsupported("'" + quote(i, untilSemi(i)) + "' in a block");
    // A procedure call: NAME[.NAME[.NAME]] [(args)] ;
    s.kind = Stmt::Kind::Call;
    int k = i;
    s.name = t.up;
    while (tk(k + 1).kind == Tk::Dot && tk(k + 2).kind == Tk::Ident) {
      k += 2;
      s.name += "." + tk(k).up;
    }
    s.at = {i, k + 1};
    ++k;
    if (tk(k).kind == Tk::LParen) {
      int m = n_.match[static_cast<std::size_t>(k)];
      int a = k + 1;
      for (int j = k + 1; j <= m; ++j) {
        if (j == m || tk(j).kind == Tk::Comma) {
          if (j > a) s.args.push_back({a, j});
          else if (j < m) oraError(6550, "PLS-00103: missing argument");
          a = j + 1;
        } else if (tk(j).kind == Tk::LParen) {
          j = n_.match[static_cast<std::size_t>(j)];
        } else if (tk(j).kind == Tk::Op && tk(j).text == "=>") {
          unsupported("named arguments (=>)");
        }
      }
      k = m + 1;
    }
    if (tk(k).kind == Tk::Op && tk(k).text == ":=") unsupported("assignment (:=) in a block");
    if (tk(k).kind != Tk::Semi) unsupported("block statement '" + quote(i, untilSemi(i)) + "'");
    i = k + 1;
    return s;
  }

 private:
  BlockNode& n_;
  int depth_ = 0;  // statements being parsed, see Nesting
};

struct Record {
  std::string var;
  const ResultSet* rs;
  std::size_t row;
};

struct Run {
  Connection::Impl& c;
  const BlockNode& n;
  const Binder& outer;
  std::vector<Record> records;
  bool savepoint = false;

  const Token& tk(int i) const { return n.toks[static_cast<std::size_t>(i)]; }

  // The statement's text with r.col of the open loops turned into binds :REC__R__COL.
  std::string text(int b, int e) const {
    std::string out;
    for (int i = b; i < e; ++i) {
      const Token& t = tk(i);
      if (!out.empty()) out += ' ';
      if (t.kind == Tk::Ident && i + 2 < e && tk(i + 1).kind == Tk::Dot && tk(i + 2).kind == Tk::Ident) {
        bool rec = false;
        for (const auto& r : records) rec = rec || r.var == t.up;
        if (rec) {
          out += ":REC__" + t.up + "__" + tk(i + 2).up;
          i += 2;
          continue;
        }
      }
      out += n.source.substr(t.begin, t.end - t.begin);
    }
    return out;
  }

  Binder binder() const {
    return [this](const std::string& up) -> const Variant* {
      if (up.rfind("REC__", 0) == 0) {
        std::size_t sep = up.find("__", 5);
        if (sep != std::string::npos) {
          std::string var = up.substr(5, sep - 5), col = up.substr(sep + 2);
          for (auto r = records.rbegin(); r != records.rend(); ++r) {
            if (r->var != var) continue;
            for (std::size_t k = 0; k < r->rs->names.size(); ++k)
              if (upperAscii(r->rs->names[k]) == col) return &r->rs->rows[r->row][k];
            oraError(6550, "PLS-00302: component '" + col + "' must be declared");
          }
        }
      }
      return outer(up);
    };
  }

  // Runs a query that evaluates the block's own expressions (not a SQL statement of the block).
  void evaluate(const std::string& sql, ResultSet& rs) {
    bool was = c.plsqlExpression;
    c.plsqlExpression = true;
    try {
      c.run(sql, binder(), &rs);
    } catch (...) {
      c.plsqlExpression = was;
      throw;
    }
    c.plsqlExpression = was;
  }

  void exec(const std::vector<Stmt>& stmts) {
    for (const auto& s : stmts) exec(s);
  }

  void exec(const Stmt& s) {
    switch (s.kind) {
      case Stmt::Kind::Null: return;
      case Stmt::Kind::Commit:
        c.engineCommit();
        savepoint = false;
        return;
      case Stmt::Kind::Rollback:
        c.engineRollback();
        savepoint = false;
        return;
      case Stmt::Kind::Block: exec(s.body); return;
      case Stmt::Kind::Sql: c.run(text(s.at.b, s.at.e), binder(), nullptr); return;
      case Stmt::Kind::For: {
        ResultSet rs;
        c.run(text(s.at.b, s.at.e), binder(), &rs);
        for (std::size_t r = 0; r < rs.rows.size(); ++r) {
          records.push_back({s.var, &rs, r});
          try {
            exec(s.body);
          } catch (...) {
            records.pop_back();
            throw;
          }
          records.pop_back();
        }
        return;
      }
      case Stmt::Kind::If: {
        for (const auto& [cond, body] : s.branches) {
          ResultSet rs;
          evaluate("SELECT CASE WHEN (" + text(cond.b, cond.e) + ") THEN 1 ELSE 0 END FROM DUAL", rs);
          if (!rs.rows.empty() && rs.rows[0][0].toDouble() == 1) {
            exec(body);
            return;
          }
        }
        exec(s.elseBody);
        return;
      }
      case Stmt::Kind::Call: {
        std::string name = s.name;
        if (!c.self->findRoutine(name)) {
          if (c.self->findRoutine("VORNA." + name)) name = "VORNA." + name;
          else oraError(6550, "PLS-00201: identifier '" + s.name + "' must be declared");
        }
        std::vector<Variant> args;
        if (!s.args.empty()) {
          std::string q = "SELECT ";
          for (std::size_t k = 0; k < s.args.size(); ++k)
            q += (k ? ", " : "") + text(s.args[k].b, s.args[k].e);
          q += " FROM DUAL";
          ResultSet rs;
          evaluate(q, rs);
          if (!rs.rows.empty()) args = rs.rows[0];
        }
        c.self->callRoutine(name, args);
        return;
      }
    }
  }
};

}  // namespace

std::shared_ptr<BlockNode> parseBlock(const std::vector<Token>& toks, const std::string& source) {
  auto n = std::make_shared<BlockNode>();
  n->toks = toks;
  n->source = source;
  n->match.assign(toks.size(), -1);
  std::vector<int> st;
  for (int i = 0; i < static_cast<int>(toks.size()); ++i) {
    if (toks[static_cast<std::size_t>(i)].kind == Tk::LParen) st.push_back(i);
    else if (toks[static_cast<std::size_t>(i)].kind == Tk::RParen) {
      if (st.empty()) oraError(6550, "PLS-00103: unbalanced ')'");
      n->match[static_cast<std::size_t>(st.back())] = i;
      st.pop_back();
    }
  }
  if (!st.empty()) oraError(6550, "PLS-00103: unbalanced '('");
  Parser p(*n);
  int i = 0;
  if (p.word(0, "DECLARE")) unsupported("DECLARE section");
  ++i;  // BEGIN
  n->stmts = p.seq(i, {"END", "EXCEPTION"});
  if (p.word(i, "EXCEPTION")) unsupported("EXCEPTION handlers");
  ++i;
  if (p.tk(i).kind == Tk::Ident) ++i;  // END label
  if (p.tk(i).kind == Tk::Semi) ++i;
  if (p.tk(i).kind != Tk::End) unsupported("text after the block's END: '" + p.quote(i, static_cast<int>(toks.size()) - 1) + "'");
  return n;
}

}  // namespace vorna::dbi

namespace vorna {

void Connection::Impl::runBlock(dbi::Translation& t, const dbi::Binder& binder) {
  dbi::Run run{*this, *t.block, binder, {}, false};
  if (engineInTransaction()) {
    engineExec("SAVEPOINT ORA_BLOCK");
    run.savepoint = true;
  }
  ++blockDepth;
  try {
    run.exec(t.block->stmts);
  } catch (...) {
    --blockDepth;
    engineUndo(run.savepoint);
    throw;
  }
  --blockDepth;
  if (run.savepoint && engineInTransaction()) engineExec("RELEASE ORA_BLOCK");
  if (options.mode == TransactionMode::SharedAutoCommit && !explicitTx && blockDepth == 0) engineCommit();
}

}  // namespace vorna
