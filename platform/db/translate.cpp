// The Oracle dialect layer: a rewriting translator from the Oracle SQL the library sends to the engine's SQL. It is
// not a full SQL grammar: it finds the clauses, the FROM items and the expressions it must rewrite, and passes
// everything else through token by token. This file holds the statement forms and the token groups every part
// works on; the parts are in expressions.cpp, from_list.cpp and dml.cpp, anonymous blocks in block.cpp.
#include <algorithm>

#include "platform/db/translator.h"

namespace vorna::dbi {

Nesting::Nesting(int& depth) : depth_(depth) {
  if (depth_ >= kMaxNesting)
    oraError(900, "invalid SQL statement: nested too deeply (more than " + std::to_string(kMaxNesting) + " levels)");
  ++depth_;
}

Translator::Translator(Connection::Impl& c, const std::vector<Token>& t) : c_(c), t_(t), match_(t.size(), -1) {
  std::vector<int> parens, cases;
  for (int i = 0; i < static_cast<int>(t.size()); ++i) {
    if (t[i].kind == Tk::LParen) parens.push_back(i);
    else if (t[i].kind == Tk::RParen) {
      if (parens.empty()) oraError(907, "missing left parenthesis");
      match_[parens.back()] = i;
      match_[i] = parens.back();
      parens.pop_back();
    } else if (isWord(t[i], "CASE")) {
      cases.push_back(i);
    } else if (isWord(t[i], "END") && !cases.empty()) {
      match_[cases.back()] = i;
      match_[i] = cases.back();
      cases.pop_back();
    }
  }
  if (!parens.empty()) oraError(907, "missing right parenthesis");
  if (!cases.empty()) oraError(905, "missing keyword END");
}

int Translator::skip(int i) const {
  if ((tk(i).kind == Tk::LParen || isWord(tk(i), "CASE")) && match(i) > i) return match(i) + 1;
  return i + 1;
}

std::vector<Range> Translator::split(int b, int e, Tk sep) const {
  std::vector<Range> r;
  int s = b;
  for (int i = b; i < e;) {
    if (tk(i).kind == sep) {
      r.push_back({s, i});
      s = i + 1;
      ++i;
      continue;
    }
    i = skip(i);
  }
  if (s < e || !r.empty()) r.push_back({s, e});
  return r;
}

std::string Translator::text(int b, int e) const {  // upper text without blanks, for a column name
  std::string r;
  for (int i = b; i < e; ++i) r += tk(i).kind == Tk::String ? sqlQuote(tk(i).text) : tk(i).kind == Tk::Bind ? ":" + tk(i).up : tk(i).up;
  return r;
}

std::string Translator::quoteOf(int b, int e) const {  // the construct as written, for error messages
  if (b >= e) return {};
  return std::string(src_).substr(tk(b).begin, tk(e - 1).end - tk(b).begin);
}

std::shared_ptr<Translation> translate(Connection::Impl& c, const std::string& sql) {
  auto t = std::make_shared<Translation>();
  t->source = sql;
  std::vector<Token> toks = tokenize(sql);
  using K = Translation::Kind;
  if (toks.size() <= 1) oraError(900, "invalid SQL statement");
  const std::string& first = toks[0].up;
  if (toks[0].kind == Tk::Ident && (first == "BEGIN" || first == "DECLARE")) {
    t->kind = K::Block;
    t->block = parseBlock(toks, sql);
    return t;
  }
  // A statement may end with one ';'.
  int e = static_cast<int>(toks.size()) - 1;
  while (e > 0 && toks[static_cast<std::size_t>(e - 1)].kind == Tk::Semi) --e;
  Translator tr(c, toks);
  tr.src_ = sql;
  auto word = [&](int i, const char* w) { return i < e && isWord(toks[static_cast<std::size_t>(i)], w); };
  if (word(0, "SET") && word(1, "ROLE")) {
    t->kind = K::Noop;  // roles are not enforced by the engine; the password is neither kept nor logged
    t->source.clear();
    return t;
  }
  if (word(0, "COMMIT")) {
    if (e > 1 && !(e == 2 && word(1, "WORK"))) unsupported("COMMIT options");
    t->kind = K::Commit;
    return t;
  }
  if (word(0, "ROLLBACK")) {
    if (e > 1 && !(e == 2 && word(1, "WORK"))) unsupported("ROLLBACK TO SAVEPOINT");
    t->kind = K::Rollback;
    return t;
  }
  if (word(0, "LOCK") && word(1, "TABLE")) {
    int i = 2;
    for (;;) {
      std::vector<std::string> parts;
      i = tr.tableName(i, e, parts);
      std::string engine = tr.resolveTable(parts);
      if (!c.hasTable(engine)) oraError(942, "table or view does not exist (" + parts.front() + (parts.size() > 1 ? "." + parts[1] : "") + ")");
      t->lockTables.push_back(engine);
      if (i < e && toks[static_cast<std::size_t>(i)].kind == Tk::Comma) {
        ++i;
        continue;
      }
      break;
    }
    if (!word(i, "IN")) oraError(969, "missing IN keyword");
    t->nowait = word(e - 1, "NOWAIT");
    t->kind = K::LockTable;
    t->takesWriteLock = true;
    return t;
  }
  if (word(0, "COMMENT")) {
    t->kind = K::Noop;
    return t;
  }
  if (word(0, "SELECT") || word(0, "WITH") || toks[0].kind == Tk::LParen) {
    QueryOut q = tr.query(0, e, nullptr);
    t->kind = K::Query;
    t->sql = q.sql;
    t->columnTypes = q.types;
    t->takesWriteLock = tr.forUpdate;
    t->nowait = tr.nowait;
  } else if (word(0, "INSERT")) {
    t->kind = K::Dml;
    t->sql = tr.insert(0, e);
    t->takesWriteLock = true;
  } else if (word(0, "UPDATE")) {
    t->kind = K::Dml;
    t->sql = tr.update(0, e);
    t->takesWriteLock = true;
  } else if (word(0, "DELETE")) {
    t->kind = K::Dml;
    t->sql = tr.remove(0, e);
    t->takesWriteLock = true;
  } else if (word(0, "CREATE") || word(0, "DROP") || word(0, "ALTER")) {
    t->kind = K::Ddl;
    t->sql = tr.ddl(0, e);
    t->schemaChange = true;
  } else {
    unsupported("statement " + first);
  }
  t->rownumIds = tr.rownumIds;
  t->writtenTable = tr.written;
  return t;
}

}  // namespace vorna::dbi
