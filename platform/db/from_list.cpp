// FROM lists and outer joins: table names (Oracle's SCHEMA.TABLE becomes the engine table "SCHEMA__TABLE", aliased
// to the table's own name when the statement gives no alias, so that NOTA_SAIDA.COLUMN keeps working), inline
// views, set operators, ORDER BY, ROWNUM, FOR UPDATE, and (+) conditions turned into LEFT JOIN ... ON.
#include <algorithm>
#include <cstring>

#include "platform/db/translator.h"

namespace vorna::dbi {

// Maps a name as written to the engine's table name. A name with a schema becomes SCHEMA__TABLE
// without a check that the table exists. A bare name is tried in order: DUAL or a table stored
// under that very name, then the VORNA schema, then the other schemas. VORNA_MAT.NOTA_SAIDA gives
// VORNA_MAT__NOTA_SAIDA.
std::string Translator::resolveTable(const std::vector<std::string>& parts) {
  if (parts.size() == 2) {
    if (!isSchema(parts[0])) unsupported("schema " + parts[0]);
    return parts[0] + "__" + parts[1];
  }
  if (parts.size() != 1) unsupported("table name " + parts[0] + "...");
  const std::string& n = parts[0];
  if (n == "DUAL" || c_.hasTable(n)) return n;
  if (c_.hasTable("VORNA__" + n)) return "VORNA__" + n;
  std::string found;
  // A bare name counts only if a single schema has it. With two owners, or none, the result falls
  // back to the VORNA name, which was already found not to exist, so no schema is picked by its
  // place in the list.
  for (const auto& sc : kSchemas)
    if (c_.hasTable(sc + "__" + n)) {
      if (!found.empty()) return "VORNA__" + n;
      found = sc + "__" + n;
    }
  return found.empty() ? "VORNA__" + n : found;
}

// Reads NAME or SCHEMA.NAME from token i, with e exclusive, and returns the index after it. Quoted
// parts keep their spelling; others use the token's up form, so both compare directly with stored
// names.
int Translator::tableName(int i, int e, std::vector<std::string>& parts) {
  if (i >= e || (tk(i).kind != Tk::Ident && tk(i).kind != Tk::Quoted)) unsupported("table reference at '" + quoteOf(i, std::min(e, i + 3)) + "'");
  parts = {tk(i).kind == Tk::Quoted ? tk(i).text : tk(i).up};
  if (i + 2 < e && tk(i + 1).kind == Tk::Dot) {
    parts.push_back(tk(i + 2).kind == Tk::Quoted ? tk(i + 2).text : tk(i + 2).up);
    i += 2;
  }
  if (i + 1 < e && isOp(tk(i + 1), "@")) unsupported("database link");
  return i + 1;
}

// Leaves a untouched when no alias follows, so callers test it for empty. A keyword is not taken
// as an alias unless quoted; it stays unread and the caller refuses the FROM item.
int Translator::alias(int i, int e, std::string& a) {
  if (i < e && isWord(tk(i), "AS")) ++i;
  if (i < e && ((tk(i).kind == Tk::Ident && !isKeyword(tk(i))) || tk(i).kind == Tk::Quoted)) {
    a = tk(i).kind == Tk::Quoted ? tk(i).text : tk(i).up;
    return i + 1;
  }
  return i;
}

// Translates the tokens from b up to but not including e, either one SELECT or several joined by
// set operators. Outer parentheses are peeled off by recursion, and each level counts against the
// nesting limit. The column names of a compound are those of its first part, as are its types
// wherever that part knows them.
QueryOut Translator::query(int b, int e, const Scope* parent) {
  Nesting level(depth_);
  if (b < e && tk(b).kind == Tk::LParen && match(b) == e - 1) return query(b + 1, e - 1, parent);
  if (isWord(tk(b), "WITH")) unsupported("WITH");
  // compound parts
  std::vector<Range> parts;
  std::vector<std::string> ops;
  int s = b;
  for (int i = b; i < e;) {
    const Token& t = tk(i);
    if (isWord(t, "UNION") || isWord(t, "INTERSECT") || isWord(t, "MINUS")) {
      parts.push_back({s, i});
      // MINUS has the name EXCEPT in the engines; UNION and INTERSECT pass unchanged. An ALL is
      // consumed here so that the next part begins at its SELECT.
      std::string op = t.up == "MINUS" ? "EXCEPT" : t.up;
      if (i + 1 < e && isWord(tk(i + 1), "ALL")) {
        op += " ALL";
        ++i;
      }
      ops.push_back(op);
      s = i + 1;
      ++i;
      continue;
    }
    i = skip(i);
  }
  parts.push_back({s, e});
  if (parts.size() == 1) return simple(b, e, parent, true);
  // The ORDER BY of the last part orders the whole compound.
  Range last = parts.back();
  int orderAt = -1;
  for (int i = last.b; i < last.e; i = skip(i))
    if (isWord(tk(i), "ORDER") && i + 1 < last.e && isWord(tk(i + 1), "BY")) orderAt = i;
  // The ORDER BY is cut off before the last part is translated, since simple refuses one inside a
  // compound.
  if (orderAt >= 0) parts.back().e = orderAt;
  QueryOut out;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    // Later parts receive the types gathered so far, which simple uses to cast NULLs and numbers.
    QueryOut q = parts[p].b < parts[p].e && tk(parts[p].b).kind == Tk::LParen && match(parts[p].b) == parts[p].e - 1
                     ? query(parts[p].b + 1, parts[p].e - 1, parent)
                     : simple(parts[p].b, parts[p].e, parent, false, p == 0 ? nullptr : &out.types);
    if (p == 0) {
      out = q;
    } else {
      out.sql += " " + ops[p - 1] + " " + q.sql;
      // Fills only the gaps: if a column is Unknown in the first part and Number in the second, a
      // bare NULL in the third is already cast as a number.
      for (std::size_t i = 0; i < out.types.size() && i < q.types.size(); ++i)
        if (out.types[i] == VType::Unknown) out.types[i] = q.types[i];
    }
  }
  if (orderAt >= 0) {
    // This scope has no sources of its own: the ordering applies to the result's columns, not to
    // the tables of one part.
    Scope none;
    none.parent = parent;
    out.sql += " ORDER BY " + orderBy(orderAt + 2, last.e, none);
  }
  return out;
}

// Each item is read from its right end: first NULLS FIRST or LAST, then ASC or DESC, and what
// remains is the expression. VALOR DESC gains NULLS FIRST and plain VALOR gains NULLS LAST, unless
// the statement says otherwise.
std::string Translator::orderBy(int b, int e, const Scope& s) {
  std::string r;
  for (const auto& it : split(b, e, Tk::Comma)) {
    int x = it.e;
    std::string dir, nulls;
    if (x - 2 >= it.b && isWord(tk(x - 2), "NULLS")) {
      nulls = " NULLS " + tk(x - 1).up;
      x -= 2;
    }
    // The strict comparison leaves at least one token for the expression.
    if (x - 1 > it.b && (isWord(tk(x - 1), "ASC") || isWord(tk(x - 1), "DESC"))) {
      dir = " " + tk(x - 1).up;
      --x;
    }
    if (nulls.empty()) nulls = dir == " DESC" ? " NULLS FIRST" : " NULLS LAST";  // Oracle: NULL is the largest value
    r += (r.empty() ? "" : ", ") + expr(it.b, x, s) + dir + nulls;
  }
  return r;
}

// Translates one SELECT in stages: locate the clauses, build the scope from FROM, translate the
// select list, sort the WHERE conditions into filters, joins and a row limit, then assemble the
// text. FROM must come before the select list, because expressions and stars are resolved against
// the scope. compound holds the column types of earlier parts, or is null outside a compound and
// in its first part.
QueryOut Translator::simple(int b, int e, const Scope* parent, bool allowOrder, const std::vector<VType>* compound) {
  if (!isWord(tk(b), "SELECT")) unsupported("query beginning '" + quoteOf(b, std::min(e, b + 3)) + "'");
  int i = b + 1;
  std::string head = "SELECT";
  if (i < e && (isWord(tk(i), "DISTINCT") || isWord(tk(i), "UNIQUE"))) {
    head += " DISTINCT";
    ++i;
  } else if (i < e && isWord(tk(i), "ALL")) {
    ++i;
  }
  // Token positions of the clauses, with -1 for absent. The scan moves with skip, which passes
  // over parentheses, so the clauses of a subquery are not taken for this query's own.
  int from = -1, where = -1, group = -1, having = -1, order = -1, forU = -1;
  for (int k = i; k < e; k = skip(k)) {
    const Token& t = tk(k);
    if (t.kind != Tk::Ident) continue;
    if (t.up == "FROM" && from < 0) from = k;
    else if (t.up == "WHERE" && where < 0) where = k;
    else if (t.up == "GROUP" && k + 1 < e && isWord(tk(k + 1), "BY")) group = k;
    else if (t.up == "HAVING") having = k;
    else if (t.up == "ORDER" && k + 1 < e && isWord(tk(k + 1), "BY")) order = k;
    else if (t.up == "FOR" && k + 1 < e && isWord(tk(k + 1), "UPDATE")) forU = k;
    else if (t.up == "CONNECT" || t.up == "START") unsupported("CONNECT BY");
    else if (t.up == "INTO") unsupported("SELECT ... INTO");
    else if (t.up == "JOIN") unsupported("ANSI JOIN");
    else if (t.up == "MODEL" || t.up == "PIVOT") unsupported(t.up);
  }
  if (from < 0) oraError(923, "FROM keyword not found where expected");
  if (order >= 0 && !allowOrder) unsupported("ORDER BY inside a compound query");
  // A clause ends at the nearest clause that starts after it, or at e, so absent clauses (-1) drop
  // out by themselves.
  auto endOf = [&](int start) {
    int r = e;
    for (int x : {where, group, having, order, forU})
      if (x > start && x < r) r = x;
    return r;
  };
  Scope scope;
  scope.parent = parent;
  // FROM items
  struct Item {
    std::string sql, alias;
    Range at;
  };
  std::vector<Item> items;
  for (const auto& r : split(from + 1, endOf(from), Tk::Comma)) {
    if (r.b >= r.e) oraError(903, "invalid table name");
    Item it;
    it.at = r;
    Source src;
    int k;
    if (tk(r.b).kind == Tk::LParen) {
      int m = match(r.b);
      // The view is given parent, not scope: it may refer to an enclosing query but not to its
      // neighbours in this FROM.
      QueryOut sub = query(r.b + 1, m, parent);
      k = alias(m + 1, r.e, it.alias);
      // An inline view without an alias gets one of its own: the server engine wants every view named.
      it.sql = "(" + sub.sql + ")" + " AS \"" + (it.alias.empty() ? "ORA_VIEW_" + std::to_string(r.b) : it.alias) + "\"";
      // A view carries its columns with it, while a table has src.table set and is looked up in
      // the catalogue. The star expansion below tells the two apart by whether src.table is empty.
      src.names = sub.names;
      src.types = sub.types;
    } else {
      std::vector<std::string> parts;
      k = tableName(r.b, r.e, parts);
      std::string engine = resolveTable(parts);
      k = alias(k, r.e, it.alias);
      // The default alias is the name as written, not the engine's name.
      if (it.alias.empty()) it.alias = parts.back();
      it.sql = "\"" + engine + "\" AS \"" + it.alias + "\"";
      src.table = engine;
    }
    if (k != r.e) unsupported("FROM item '" + quoteOf(r.b, r.e) + "'");
    src.alias = it.alias;
    scope.sources.push_back(src);
    items.push_back(it);
  }
  // select list
  QueryOut out;
  std::string list;
  for (const auto& r : split(i, from, Tk::Comma)) {
    if (r.b >= r.e) oraError(936, "missing expression");
    std::string piece;
    int last = r.e - 1;
    // A star counts only when alone or after a dot; in A * B it is a multiplication.
    bool star = isOp(tk(last), "*") && (last == r.b || tk(last - 1).kind == Tk::Dot);
    if (star) {
      piece = last == r.b ? "*" : expr(r.b, r.e, scope);
      out.names.push_back("*");
      out.types.push_back(VType::Unknown);
      if (last == r.b) {  // a plain * names every column of every FROM item
        out.names.pop_back();
        out.types.pop_back();
        for (const auto& src : scope.sources) {
          if (!src.table.empty()) {
            if (auto* order = c_.tableColumnOrder(src.table))
              for (const auto& n : *order) {
                out.names.push_back(n);
                out.types.push_back(columnType(scope, src.alias, n));
              }
          } else {
            out.names.insert(out.names.end(), src.names.begin(), src.names.end());
            out.types.insert(out.types.end(), src.types.begin(), src.types.end());
          }
        }
      } else {
        // The token before the dot is the qualifier, so for SCHEMA.TABLE.* it is the table's name,
        // which is also its default alias.
        std::string q = tk(last - 2).kind == Tk::Quoted ? tk(last - 2).text : tk(last - 2).up;
        out.names.pop_back();
        out.types.pop_back();
        if (const Source* src = scope.find(q)) {
          if (!src->table.empty()) {
            if (auto* order = c_.tableColumnOrder(src->table))
              for (const auto& n : *order) {
                out.names.push_back(n);
                out.types.push_back(columnType(scope, src->alias, n));
              }
          } else {
            out.names.insert(out.names.end(), src->names.begin(), src->names.end());
            out.types.insert(out.types.end(), src->types.begin(), src->types.end());
          }
        }
      }
      list += (list.empty() ? " " : ", ") + piece;
      continue;
    }
    int xe = r.e;
    std::string name;
    const Token& lt = tk(last);
    // The last token is an alias only if the one before it could end an expression. In MAX(N) + 1
    // PROXIMA the number ends it, so PROXIMA is the name; in 1 + X the operator does not, so X
    // stays in the expression. With AS, the expression ends one token earlier.
    if (last > r.b && (lt.kind == Tk::Quoted || (lt.kind == Tk::Ident && !isKeyword(lt))) &&
        tk(last - 1).kind != Tk::Dot) {
      const Token& pv = tk(last - 1);
      bool ends = pv.kind == Tk::RParen || pv.kind == Tk::Quoted || pv.kind == Tk::Number || pv.kind == Tk::String ||
                  pv.kind == Tk::Bind || pv.kind == Tk::OuterMark || isWord(pv, "AS") || isWord(pv, "END") ||
                  (pv.kind == Tk::Ident && !isKeyword(pv));
      if (ends) {
        name = lt.kind == Tk::Quoted ? lt.text : lt.up;
        xe = isWord(pv, "AS") ? last - 1 : last;
      }
    }
    if (name.empty()) {
      // A column keeps its own name; an expression is named by its text.
      int k = r.b;
      while (k + 2 < r.e && tk(k + 1).kind == Tk::Dot) k += 2;
      // After stepping over the qualifiers, T.NOME is named NOME; A + B does not end at its first
      // name and takes its whole text.
      if (k == r.e - 1 && (tk(k).kind == Tk::Ident || tk(k).kind == Tk::Quoted))
        name = tk(k).kind == Tk::Quoted ? tk(k).text : tk(k).up;
      else
        name = text(r.b, r.e);
    }
    // A quote inside the name is doubled for the SQL text only; out.names keeps it as written.
    std::string q;
    for (char ch : name) {
      q += ch;
      if (ch == '"') q += '"';
    }
    // A bare NULL (or '', which is NULL) in a later part of a compound takes the column's type of the parts
    // before it: the server types an untyped NULL of a DISTINCT part as text, which it will not unite with a number.
    const std::size_t column = out.names.size();
    const bool bareNull = xe == r.b + 1 && (isWord(tk(r.b), "NULL") || (tk(r.b).kind == Tk::String && tk(r.b).text.empty()));
    // The index comes from the names collected so far, so columns expanded from an earlier star
    // count too.
    const VType united = compound && column < compound->size() ? (*compound)[column] : VType::Unknown;
    // A number where the parts before have a text (0, or TO_NUMBER(NULL), beside a code column): the embedded engine
    // unites them and the column stays a text, "0" or NULL; the server refuses to unite a number with a text, so
    // there the number is given as the text it reads as.
    const bool nullNumber = xe == r.b + 4 && isWord(tk(r.b), "TO_NUMBER") && tk(r.b + 1).kind == Tk::LParen &&
                            isWord(tk(r.b + 2), "NULL") && tk(r.b + 3).kind == Tk::RParen;
    // Digits only: 0 qualifies, 1.5 does not and goes through expr.
    const bool wholeNumber = xe == r.b + 1 && tk(r.b).kind == Tk::Number &&
                             tk(r.b).text.find_first_not_of("0123456789") == std::string::npos;
    std::string value;
    // The NULL casts for a bare NULL apply on both engines, the other two only on the server. With
    // a text column before it, 0 becomes CAST(0 AS VARCHAR) there and stays a number on the
    // embedded engine.
    if (bareNull && united == VType::Number) value = "CAST(NULL AS NUMERIC)";
    else if ((bareNull || (nullNumber && c_.server())) && united == VType::String) value = "CAST(NULL AS VARCHAR)";
    else if (wholeNumber && united == VType::String && c_.server()) value = "CAST(" + tk(r.b).text + " AS VARCHAR)";
    else if (bareNull && united == VType::Date) value = "CAST(NULL AS DOUBLE PRECISION)";
    else value = expr(r.b, xe, scope);
    list += (list.empty() ? " " : ", ") + value + " AS \"" + q + "\"";
    out.names.push_back(name);
    out.types.push_back(typeOf(r.b, xe, scope));
  }
  // WHERE, with (+) conditions turned into LEFT JOIN ... ON
  std::map<std::string, std::vector<std::string>> joinOn;
  std::map<std::string, std::set<std::string>> joinNeeds;
  std::vector<std::string> conds;
  // -1 means no limit; 0 is a real limit that returns no rows.
  long long limit = -1;
  if (where >= 0) {
    int we = endOf(where);
    bool hasOr = false;
    // AND binds tighter than OR, so splitting A OR B AND C at the AND would change its meaning.
    // With a top-level OR the whole WHERE stays one condition.
    for (int k = where + 1; k < we; k = skip(k)) hasOr = hasOr || isWord(tk(k), "OR");
    std::vector<Range> conj;
    if (hasOr) {
      conj.push_back({where + 1, we});
    } else {
      int st = where + 1;
      // The first AND after BETWEEN belongs to it: X BETWEEN 1 AND 5 AND Y = 2 splits into two
      // conditions, not three.
      bool between = false;
      for (int k = st; k < we; k = skip(k)) {
        if (isWord(tk(k), "BETWEEN")) between = true;
        else if (isWord(tk(k), "AND")) {
          if (between) {
            between = false;
            continue;
          }
          conj.push_back({st, k});
          st = k + 1;
        }
      }
      conj.push_back({st, we});
    }
    for (const auto& r : conj) {
      std::vector<int> marks;
      // Steps token by token to find a (+) inside a call such as NVL(B.X(+), 0), but jumps over
      // subqueries, whose marks belong to their own FROM.
      for (int k = r.b; k < r.e; ++k) {
        if (tk(k).kind == Tk::LParen && queryStart(k + 1)) {
          k = match(k);
          continue;
        }
        if (tk(k).kind == Tk::OuterMark) marks.push_back(k);
      }
      bool rownum = false;
      for (int k = r.b; k < r.e; k = skip(k)) rownum = rownum || isWord(tk(k), "ROWNUM");
      if (rownum) {
        if (r.e - r.b == 3 && isWord(tk(r.b), "ROWNUM") && tk(r.b + 2).kind == Tk::Number && !hasOr) {
          long long n = std::atoll(tk(r.b + 2).text.c_str());
          const std::string& op = tk(r.b + 1).text;
          if (op == "<=") limit = n;
          else if (op == "<") limit = n - 1;
          else if (op == "=" && n == 1) limit = 1;
          else unsupported("ROWNUM condition '" + quoteOf(r.b, r.e) + "'");
          // ROWNUM < 0 would give -1, which means no limit, so it is raised to 0 and returns
          // nothing.
          if (limit < 0) limit = 0;
          continue;
        }
        unsupported("ROWNUM condition '" + quoteOf(r.b, r.e) + "'");
      }
      if (marks.empty()) {
        conds.push_back(expr(r.b, r.e, scope));
        continue;
      }
      if (hasOr) oraError(1719, "outer join operator (+) not allowed in operand of OR or IN");
      std::string marked;
      for (int m : marks) {
        int st = primaryStart(m - 1, r.b);
        std::vector<std::string> parts;
        // Every second token is a name, the others being dots. The qualifier is the part just
        // before the column, so SCHEMA.TABLE.COLUMN yields TABLE.
        for (int k = st; k < m; k += 2) parts.push_back(tk(k).kind == Tk::Quoted ? tk(k).text : tk(k).up);
        std::string a;
        if (parts.size() >= 2) a = parts[parts.size() - 2];
        else
          for (const auto& src : scope.sources)
            if (columnType(Scope{{src}, nullptr}, src.alias, parts[0]) != VType::Unknown) a = src.alias;
        bool known = false;
        for (const auto& src : scope.sources) known = known || src.alias == a;
        if (!known) unsupported("(+) on a column of no table of this FROM: '" + quoteOf(r.b, r.e) + "'");
        if (!marked.empty() && marked != a) unsupported("(+) on two tables in one condition: '" + quoteOf(r.b, r.e) + "'");
        marked = a;
      }
      // On only while this condition is translated, since its marks are now accounted for by the
      // join.
      skipMarks = true;
      joinOn[marked].push_back(expr(r.b, r.e, scope));
      skipMarks = false;
      // Records which other tables the condition names: A.ID = B.ID(+) makes B wait for A. B.X(+)
      // = 1 adds no need, but still goes to ON, so that rows without a B are kept.
      for (int k = r.b; k + 1 < r.e; ++k)
        if ((tk(k).kind == Tk::Ident || tk(k).kind == Tk::Quoted) && tk(k + 1).kind == Tk::Dot) {
          std::string q = tk(k).kind == Tk::Quoted ? tk(k).text : tk(k).up;
          if (isSchema(q) && k + 3 < r.e && tk(k + 3).kind == Tk::Dot) q = tk(k + 2).up;
          for (const auto& src : scope.sources)
            if (src.alias == q && q != marked) joinNeeds[marked].insert(q);
        }
    }
  }
  std::string fromSql;
  std::vector<std::string> placed;
  std::vector<const Item*> pending;
  // With outer joins the tables are joined with JOIN ... ON 1 = 1 rather than commas: an ON condition then sees
  // every table before it on the server engine too (a comma would end its scope there).
  const bool outer = std::any_of(items.begin(), items.end(), [&](const Item& it) { return joinOn.count(it.alias) > 0; });
  // Tables without a mark come first, whatever their place in FROM, because the outer joins refer
  // back to them.
  for (const auto& it : items) {
    if (joinOn.count(it.alias)) {
      pending.push_back(&it);
    } else {
      // The first table has nothing to join to and gets no ON. With B marked, A, B, C becomes A
      // JOIN C ON 1 = 1 LEFT JOIN B ON (...).
      fromSql += (fromSql.empty() ? "" : outer ? " JOIN " : ", ") + it.sql + (!fromSql.empty() && outer ? " ON 1 = 1" : "");
      placed.push_back(it.alias);
    }
  }
  if (placed.empty() && !pending.empty()) unsupported("(+) on every table of the FROM");
  while (!pending.empty()) {
    bool progress = false;
    // Each pass places the first table whose needs are all placed, then starts again, as the erase
    // invalidates the iterator. If C needs B and B needs A, C is passed over, B is placed, then C.
    // A pass that places nothing means a circle.
    for (auto p = pending.begin(); p != pending.end(); ++p) {
      bool ready = true;
      for (const auto& need : joinNeeds[(*p)->alias])
        ready = ready && std::find(placed.begin(), placed.end(), need) != placed.end();
      if (!ready) continue;
      std::string on;
      for (const auto& cnd : joinOn[(*p)->alias]) on += (on.empty() ? "(" : " AND (") + cnd + ")";
      fromSql += " LEFT JOIN " + (*p)->sql + " ON " + on;
      placed.push_back((*p)->alias);
      pending.erase(p);
      progress = true;
      break;
    }
    if (!progress) unsupported("(+) joins that depend on each other in a circle");
  }
  std::string sql = head + list + " FROM " + fromSql;
  if (!conds.empty()) {
    sql += " WHERE ";
    // The parentheses keep each condition whole beside the ANDs added here.
    for (std::size_t k = 0; k < conds.size(); ++k) sql += (k ? " AND (" : "(") + conds[k] + ")";
  }
  if (group >= 0) sql += " GROUP BY " + expr(group + 2, endOf(group + 1), scope);
  if (having >= 0) sql += " HAVING " + expr(having + 1, endOf(having), scope);
  if (order >= 0) sql += " ORDER BY " + orderBy(order + 2, endOf(order + 1), scope);
  // The lock does not appear in the SQL; it is reported through forUpdate and nowait. After FOR
  // UPDATE only OF, NOWAIT or nothing is accepted, so WAIT 5 is refused.
  if (forU >= 0) {
    forUpdate = true;
    nowait = isWord(tk(e - 1), "NOWAIT");
    int k = forU + 2;
    if (k < e && !isWord(tk(k), "NOWAIT") && !isWord(tk(k), "OF")) unsupported("FOR UPDATE " + quoteOf(k, e));
  }
  if (limit >= 0) sql += " LIMIT " + std::to_string(limit);
  out.sql = sql;
  return out;
}

}  // namespace vorna::dbi
