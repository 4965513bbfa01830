// Expressions and functions: operands of || (Oracle gives it the precedence of + and -), the types Oracle would
// infer for them, and the rewriting of names, literals, binds and function calls. Oracle functions whose answers
// differ from the engine's are calls of ORA_* functions (functions.cpp); DECODE becomes CASE with IS (NULL matches
// NULL); NVL becomes COALESCE; || becomes ORA_CONCAT; routines of the connection's registry are ORA_CALL('NAME', ...).
#include <algorithm>
#include <cstring>

#include "platform/db/translator.h"

namespace vorna::dbi {

namespace {

// Functions implemented by ORA_* engine functions under the same Oracle name.
const std::set<std::string> kOraFunctions = {
    "SUBSTR", "INSTR",  "LENGTH", "LPAD",   "RPAD",       "TRANSLATE",      "REPLACE", "CHR",   "LTRIM",
    "RTRIM",  "TRIM",   "UPPER",  "LOWER",  "INITCAP",    "ADD_MONTHS",     "LAST_DAY", "MONTHS_BETWEEN",
    "MOD",    "CEIL",   "FLOOR",  "POWER",  "SIGN",       "SQRT",           "GREATEST", "LEAST", "ASCII",
    "TO_NUMBER", "TO_DATE", "TRUNC", "ROUND"};
// Functions whose engine form answers as Oracle does.
const std::set<std::string> kPassFunctions = {"COUNT", "SUM", "AVG", "MAX", "MIN", "COALESCE", "NULLIF", "ABS"};

// ORA_CONCAT of the parts. The engine takes at most 127 arguments in a call, so a longer chain becomes a shallow
// tree of calls, 100 parts each.
std::string concatCall(std::vector<std::string> parts) {
  // Stays below the engine's limit of 127. For example, 250 parts become three calls of 100, 100
  // and 50, and the next round joins those three in one call.
  constexpr std::size_t kPerCall = 100;
  // Each round divides the number of parts by up to 100 until one call is left. The list must not
  // be empty, as no call would ever come out of it; expr passes the operands of a chain, which are
  // at least two.
  for (;;) {
    std::vector<std::string> calls;
    for (std::size_t i = 0; i < parts.size(); i += kPerCall) {
      std::string r = "ORA_CONCAT(";
      for (std::size_t k = i; k < std::min(parts.size(), i + kPerCall); ++k) r += (k > i ? ", " : "") + parts[k];
      calls.push_back(r + ")");
    }
    if (calls.size() == 1) return calls[0];
    parts = std::move(calls);
  }
}

}  // namespace

// Tells whether a token can begin an operand. CASE is the one keyword that does.
bool Translator::valueToken(const Token& t) const {
  switch (t.kind) {
    case Tk::Number: case Tk::String: case Tk::Bind: case Tk::Quoted: return true;
    case Tk::Ident: return !isKeyword(t) || t.up == "CASE";
    case Tk::LParen: return true;
    default: return false;
  }
}

// Returns the index just past the primary that starts at i, or i itself when none starts there;
// callers compare the two to detect a missing operand. A primary is a literal, a bind, a
// parenthesis, a CASE ... END, or a dotted name with its argument list, OVER window and (+) mark.
int Translator::primaryEnd(int i, int e) const {
  if (i >= e) return i;
  const Token& t = tk(i);
  if (t.kind == Tk::LParen) return match(i) + 1;
  if (isWord(t, "CASE")) return match(i) + 1;
  if (t.kind == Tk::Ident || t.kind == Tk::Quoted) {
    if (isKeyword(t)) return i;
    int k = i;
    while (k + 2 < e && tk(k + 1).kind == Tk::Dot && (tk(k + 2).kind == Tk::Ident || tk(k + 2).kind == Tk::Quoted)) k += 2;
    if (k + 1 < e && tk(k + 1).kind == Tk::LParen) {
      k = match(k + 1);
      // k is on the ')' of the arguments; a window belongs to the same primary, so SUM(X) OVER
      // (...) ends at the window's ')'.
      if (k + 2 < e && isWord(tk(k + 1), "OVER") && tk(k + 2).kind == Tk::LParen) k = match(k + 2);
    }
    if (k + 1 < e && tk(k + 1).kind == Tk::OuterMark) ++k;
    return k + 1;
  }
  if (t.kind == Tk::Number || t.kind == Tk::String || t.kind == Tk::Bind) return i + 1;
  return i;
}

// Takes an optional sign and primaries joined by * or /, and stops at + and -, which bind no
// tighter than ||. In A || B * 2 + C the term after || is B * 2.
int Translator::termEnd(int i, int e) const {
  if (i < e && (isOp(tk(i), "-") || isOp(tk(i), "+"))) ++i;
  int p = primaryEnd(i, e);
  if (p == i) unsupported("operand of || at '" + quoteOf(i, std::min(e, i + 3)) + "'");
  while (p < e && (isOp(tk(p), "*") || isOp(tk(p), "/"))) {
    int q = primaryEnd(p + 1, e);
    // No primary follows the operator, so the term ends in front of it and the operator is left to
    // the caller.
    if (q == p + 1) break;
    p = q;
  }
  return p;
}

// The mirror of primaryEnd: j is the last token of a primary, and the result is the index of its
// first, never looking before b. It has to accept the same forms, or the two ends of an operand
// would not agree.
int Translator::primaryStart(int j, int b) const {
  const Token& t = tk(j);
  if (t.kind == Tk::OuterMark) return primaryStart(j - 1, b);
  if (t.kind == Tk::RParen) {
    int k = match(j);
    // The parenthesis just closed was a window; the call it belongs to ends at the ')' before
    // OVER, so the search goes on from that one.
    if (k - 1 >= b && isWord(tk(k - 1), "OVER") && k - 2 >= b && tk(k - 2).kind == Tk::RParen) k = match(k - 2);
    // A name before '(' is the function's and belongs to the primary, with its qualifiers. A
    // keyword there does not, and the parenthesis stands alone.
    if (k - 1 >= b && (tk(k - 1).kind == Tk::Ident || tk(k - 1).kind == Tk::Quoted) && !isKeyword(tk(k - 1))) {
      --k;
      while (k - 2 >= b && tk(k - 1).kind == Tk::Dot) k -= 2;
    }
    return k;
  }
  if (isWord(t, "END") && match(j) >= 0) return match(j);
  if (t.kind == Tk::Ident || t.kind == Tk::Quoted) {
    int k = j;
    while (k - 2 >= b && tk(k - 1).kind == Tk::Dot) k -= 2;
    return k;
  }
  return j;
}

// Tells whether a token can close an operand, END being the one keyword that does. A + or - after
// such a token is binary; after anything else it is a sign.
bool Translator::valueEnd(const Token& t) const {
  switch (t.kind) {
    case Tk::RParen: case Tk::Quoted: case Tk::Number: case Tk::String: case Tk::Bind: case Tk::OuterMark: return true;
    case Tk::Ident: return !isKeyword(t) || t.up == "END";
    default: return false;
  }
}

// Walks back over * and / from the last token j of a term.
int Translator::termStart(int j, int b) const {
  if (j < b) unsupported("|| without a left operand");
  int s = primaryStart(j, b);
  while (s - 2 >= b && (isOp(tk(s - 1), "*") || isOp(tk(s - 1), "/"))) s = primaryStart(s - 2, b);
  // A minus belongs to the term only as a sign, at the start of the range or after a token that
  // closes no value. In A = - B it is taken; in A - B it is not.
  if (s - 1 >= b && isOp(tk(s - 1), "-") && (s - 1 == b || !valueEnd(tk(s - 2)))) --s;
  return s;
}

// With || on the level of + and -, and all of them grouping from the left, A + B || C is (A + B)
// || C. The left operand of the first || therefore reaches back over whole sums, where later
// operands are single terms.
int Translator::additiveStart(int j, int b) const {
  int s = termStart(j, b);
  while (s - 2 >= b && (isOp(tk(s - 1), "+") || isOp(tk(s - 1), "-")) && valueEnd(tk(s - 2))) s = termStart(s - 2, b);
  return s;
}

// Only operators written as symbols count. LIKE, IN and BETWEEN are words and give the literal or
// bind beside them no type.
bool Translator::comparison(const Token& t) {
  return t.kind == Tk::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
                              t.text == ">" || t.text == "<=" || t.text == ">=");
}

// Returns the type of the term on the other side of a comparison that touches token i, trying the
// left side first. That is how a literal or bind, which has no date type of its own, learns that
// it stands for a date. Unknown means no such comparison, or an operand whose type can't be told.
VType Translator::comparedWith(int i, int b, int e, const Scope& s) {
  if (i - 2 >= b && comparison(tk(i - 1)) && valueEnd(tk(i - 2))) return typeOf(termStart(i - 2, b), i - 1, s);
  if (i + 2 < e && comparison(tk(i + 1)) && valueToken(tk(i + 2)) && !isKeyword(tk(i + 2)))
    return typeOf(i + 2, termEnd(i + 2, e), s);
  return VType::Unknown;
}

// Finds the runs of || in the range, in order, without entering nested groups: expr recurses into
// those and calls this again. For A + 1 || B * 2 || C the chain covers all the tokens and its
// operands are A + 1, B * 2 and C.
std::vector<Translator::Chain> Translator::chains(int b, int e) const {
  std::vector<Chain> out;
  for (int i = b; i < e;) {
    if (isOp(tk(i), "||")) {
      Chain ch;
      ch.L = additiveStart(i - 1, b);
      if (!out.empty() && ch.L < out.back().R) ch.L = out.back().R;
      ch.ops.push_back({ch.L, i});
      int q = i;
      for (;;) {
        int r = termEnd(q + 1, e);
        ch.ops.push_back({q + 1, r});
        if (r < e && isOp(tk(r), "||")) {
          q = r;
          continue;
        }
        ch.R = r;
        break;
      }
      i = ch.R;
      out.push_back(ch);
      continue;
    }
    i = skip(i);
  }
  return out;
}

// Searches the scopes from the innermost outwards, as names in a correlated subquery resolve; the
// first source that has the column wins. qual may be empty, and then every source of a scope is
// tried.
VType Translator::columnType(const Scope& s, const std::string& qual, const std::string& col) {
  for (const Scope* sc = &s; sc; sc = sc->parent)
    for (const auto& src : sc->sources) {
      if (!qual.empty() && src.alias != qual) continue;
      // A source without a table name carries its own column names and types in two parallel
      // lists; the others are looked up in the schema's column map.
      if (src.table.empty()) {
        for (std::size_t i = 0; i < src.names.size(); ++i)
          if (src.names[i] == col) return src.types[i];
      } else if (auto* cols = c_.tableColumns(src.table)) {
        auto it = cols->find(col);
        if (it != cols->end()) return it->second;
      }
      // The qualifier has named its source, so a column not found there is Unknown; an outer
      // source with the same alias must not answer for it.
      if (!qual.empty()) return VType::Unknown;
    }
  return VType::Unknown;
}

// Passes over arguments that say nothing about their type, such as binds: NVL(:P, SYSDATE) is a
// Date because of its second argument.
VType Translator::firstKnown(const std::vector<Range>& rs, const Scope& s) {
  for (const auto& r : rs) {
    VType v = typeOf(r.b, r.e, s);
    if (v != VType::Unknown) return v;
  }
  return VType::Unknown;
}

// Infers the type from the tokens alone, loosest operators first: ||, comparisons and AND/OR
// decide at once, then sums, then products, and at last the single primary. Unknown is a normal
// answer, on which callers add no conversion.
VType Translator::typeOf(int b, int e, const Scope& s) {
  Nesting level(depth_);
  if (b >= e) return VType::Unknown;
  if (tk(b).kind == Tk::LParen && match(b) == e - 1) {
    if (queryStart(b + 1)) return VType::Unknown;
    return typeOf(b + 1, e - 1, s);
  }
  // Terms of a sum, each with the operator before it; the first gets a '+' that is not evaluated.
  std::vector<std::pair<char, Range>> add;
  int start = b;
  char pending = '+';
  bool mul = false;
  for (int i = b; i < e;) {
    const Token& t = tk(i);
    if (isOp(t, "||")) return VType::String;
    // Splits at binary signs only: not at the start of the range, after another operator or after
    // a keyword. END is excepted because it closes a CASE value.
    if (t.kind == Tk::Op && (t.text == "+" || t.text == "-") && i > b && !(tk(i - 1).kind == Tk::Op) &&
        !(isKeyword(tk(i - 1)) && tk(i - 1).up != "END")) {
      add.push_back({pending, {start, i}});
      pending = t.text[0];
      start = i + 1;
      ++i;
      continue;
    }
    if (isOp(t, "*") || isOp(t, "/")) mul = true;
    if (t.kind == Tk::Op && (t.text == "=" || t.text == "<" || t.text == ">" || t.text == "<=" || t.text == ">=" ||
                             t.text == "<>" || t.text == "!="))
      return VType::Number;
    if (isWord(t, "AND") || isWord(t, "OR")) return VType::Number;
    i = skip(i);
  }
  // Date arithmetic from left to right: a date plus or minus a number is a date, a date minus a
  // date is a number. SYSDATE - D + 1, with D a date, goes Date, Number, Number.
  if (!add.empty()) {
    add.push_back({pending, {start, e}});
    VType acc = VType::Unknown;
    bool firstOp = true;
    for (auto& [op, r] : add) {
      VType v = typeOf(r.b, r.e, s);
      if (firstOp) {
        // An operand that is not known to be a date counts as a number once it takes part in
        // arithmetic, so :P + 1 is a Number.
        acc = v == VType::Date ? VType::Date : VType::Number;
        firstOp = false;
        continue;
      }
      if (op == '+') acc = (acc == VType::Date || v == VType::Date) ? VType::Date : VType::Number;
      else acc = (acc == VType::Date && v == VType::Date) ? VType::Number : acc == VType::Date ? VType::Date : VType::Number;
    }
    return acc;
  }
  if (mul) return VType::Number;
  const Token& t = tk(b);
  if (t.kind == Tk::Number) return VType::Number;
  if (t.kind == Tk::String) return VType::String;
  if (isWord(t, "CASE")) {
    std::vector<Range> branches;
    int end = match(b);
    // Start of the open result branch, or -1 while inside a condition. CASE WHEN A = 1 THEN B ELSE
    // C END yields the ranges B and C; the condition is never typed.
    int segStart = -1;
    for (int i = b + 1; i < end;) {
      const Token& k = tk(i);
      if (isWord(k, "THEN") || isWord(k, "ELSE")) {
        if (segStart >= 0) branches.push_back({segStart, i});
        segStart = i + 1;
      } else if (isWord(k, "WHEN")) {
        if (segStart >= 0) branches.push_back({segStart, i});
        segStart = -1;
      }
      i = skip(i);
    }
    if (segStart >= 0) branches.push_back({segStart, end});
    return firstKnown(branches, s);
  }
  if (t.kind != Tk::Ident && t.kind != Tk::Quoted) return VType::Unknown;
  // Quoted names keep their spelling and the others are compared in upper case, as Oracle resolves
  // them.
  std::vector<std::string> parts{t.kind == Tk::Quoted ? t.text : t.up};
  int k = b;
  while (k + 2 < e && tk(k + 1).kind == Tk::Dot) {
    k += 2;
    parts.push_back(tk(k).kind == Tk::Quoted ? tk(k).text : tk(k).up);
  }
  if (k + 1 < e && tk(k + 1).kind == Tk::LParen) {
    int rp = match(k + 1);
    auto args = split(k + 2, rp, Tk::Comma);
    if (parts.size() > 1) {
      std::string q;
      for (auto& p : parts) q += (q.empty() ? "" : ".") + p;
      return routineType(q);
    }
    const std::string& f = parts[0];
    if (f == "TO_DATE" || f == "ADD_MONTHS" || f == "LAST_DAY" || f == "NEXT_DAY") return VType::Date;
    if (f == "TRUNC" || f == "ROUND") {
      // A text as second argument is a date format, as in TRUNC(X, 'MM'), and settles the type
      // even when X is unknown. Otherwise the result follows the first argument.
      if (args.size() >= 2 && tk(args[1].b).kind == Tk::String) return VType::Date;
      return !args.empty() && typeOf(args[0].b, args[0].e, s) == VType::Date ? VType::Date : VType::Number;
    }
    if (f == "NVL" || f == "COALESCE" || f == "GREATEST" || f == "LEAST" || f == "MAX" || f == "MIN" || f == "NULLIF")
      return firstKnown(args, s);
    // The first argument is only tested for NULL, so the type comes from the other two. A missing
    // one becomes an empty range, which is Unknown.
    if (f == "NVL2") return firstKnown({args.size() > 1 ? args[1] : Range{0, 0}, args.size() > 2 ? args[2] : Range{0, 0}}, s);
    if (f == "DECODE") {
      std::vector<Range> res;
      // Results stand at positions 2, 4 and so on; an even number of arguments means that the last
      // one is the default. DECODE(X, 1, 'A', 'B') has four, so 'A' and 'B' are both considered.
      for (std::size_t i = 2; i < args.size(); i += 2) res.push_back(args[i]);
      if (args.size() >= 4 && args.size() % 2 == 0) res.push_back(args.back());
      return firstKnown(res, s);
    }
    static const std::set<std::string> str = {"TO_CHAR", "SUBSTR", "LPAD", "RPAD", "TRANSLATE", "REPLACE", "CHR",
                                              "LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "INITCAP"};
    if (str.count(f)) return VType::String;
    static const std::set<std::string> num = {"TO_NUMBER", "LENGTH", "INSTR", "COUNT", "SUM", "AVG", "MOD", "CEIL",
                                              "FLOOR", "POWER", "SIGN", "ABS", "MONTHS_BETWEEN", "ASCII", "SQRT"};
    if (num.count(f)) return VType::Number;
    return routineType("VORNA." + f);
  }
  if (parts.size() == 1) {
    if (parts[0] == "SYSDATE") return VType::Date;
    if (parts[0] == "USER") return VType::String;
    if (parts[0] == "ROWNUM") return VType::Number;
    return columnType(s, "", parts[0]);
  }
  // A source in scope that has the schema's name takes precedence. Otherwise two parts are a
  // routine called without parentheses, and three are a routine if the registry has it, else
  // SCHEMA.TABLE.COLUMN.
  if (isSchema(parts[0]) && !s.find(parts[0])) {
    std::string q;
    for (auto& p : parts) q += (q.empty() ? "" : ".") + p;
    if (c_.self->findRoutine(q) || parts.size() == 2) return routineType(q);
    return columnType(s, parts[1], parts[2]);
  }
  return columnType(s, parts[0], parts[1]);
}

VType Translator::routineType(const std::string& q) {
  const RoutineInfo* r = c_.self->findRoutine(q);
  if (!r) return VType::Unknown;
  switch (r->result) {
    case RoutineResult::Date: return VType::Date;
    case RoutineResult::Number: return VType::Number;
    case RoutineResult::String: return VType::String;
    default: return VType::Unknown;
  }
}

// Rewrites the tokens from b up to e into the engine's SQL. The || chains are found first, because
// the operand on the left of a || has to go inside the call and would already be written when the
// operator is met. Parentheses, operands and arguments come back here through recursion.
std::string Translator::expr(int b, int e, const Scope& s) {
  Nesting level(depth_);
  std::string out;
  auto add = [&out](const std::string& piece) {
    if (!out.empty()) out += ' ';
    out += piece;
  };
  auto cs = chains(b, e);
  std::size_t ci = 0;
  for (int i = b; i < e;) {
    // The chains are in token order, so one index that moves forward is enough; a chain is
    // replaced as a whole and i jumps past it.
    if (ci < cs.size() && cs[ci].L == i) {
      std::vector<std::string> parts;
      for (const auto& op : cs[ci].ops) {
        std::string x = expr(op.b, op.e, s);
        // The call is given no types, so a date operand has to be turned into text here, where its
        // type is known.
        if (typeOf(op.b, op.e, s) == VType::Date) x = "ORA_DATE_TEXT(" + x + ")";
        parts.push_back(std::move(x));
      }
      add(concatCall(parts));
      i = cs[ci].R;
      ++ci;
      continue;
    }
    const Token& t = tk(i);
    switch (t.kind) {
      case Tk::LParen: {
        int m = match(i);
        if (m >= e) oraError(907, "missing right parenthesis");
        // The subquery gets this scope as its parent, so that its correlated columns can be
        // resolved.
        if (queryStart(i + 1)) add("(" + query(i + 1, m, &s).sql + ")");
        else add("(" + expr(i + 1, m, s) + ")");
        i = m + 1;
        continue;
      }
      case Tk::String:
        // Oracle treats the empty text as NULL. A text compared with a date is converted: DATA =
        // '24/12/2026' becomes DATA = ORA_AS_DATE('24/12/2026').
        if (t.text.empty()) add("NULL");
        else if (comparedWith(i, b, e, s) == VType::Date) add("ORA_AS_DATE(" + sqlQuote(t.text) + ")");
        else add(sqlQuote(t.text));
        break;
      case Tk::Bind: {
        // The bind's value is not known while translating, so the conversion depends on what the
        // bind is compared with.
        VType other = comparedWith(i, b, e, s);
        if (other == VType::Date) add("ORA_AS_DATE(:" + t.up + ")");
        else if (other == VType::Number) add("ORA_AS_NUMBER(:" + t.up + ")");
        else add(":" + t.up);
        break;
      }
      case Tk::Number: add(t.text); break;
      case Tk::Ident: case Tk::Quoted: {
        std::string piece;
        // identifier returns the index after all it consumed, hence the continue past the ++i
        // below.
        i = identifier(i, e, s, piece);
        add(piece);
        continue;
      }
      case Tk::Op:
        if (t.text == "!=" || t.text == "^=") add("<>");
        else if (t.text == "/") {
          // Oracle divides decimals (the engine would divide integers) and refuses a zero divisor with ORA-01476
          // (the engine would answer NULL): the divisor goes through ORA_DIVISOR.
          int from = i + 1 < e && (isOp(tk(i + 1), "-") || isOp(tk(i + 1), "+")) ? i + 2 : i + 1;
          // The divisor is one primary with its sign, so A / B * C becomes A * 1.0 / ORA_DIVISOR(
          // B ) * C and still runs from left to right.
          int to = primaryEnd(from, e);
          if (to == from) unsupported("divisor at '" + quoteOf(i, std::min(e, i + 3)) + "'");
          add("* 1.0 / ORA_DIVISOR(" + expr(i + 1, to, s) + ")");
          i = to;
          continue;
        }
        else if (t.text == ":=" || t.text == "=>") unsupported("'" + t.text + "' in a SQL statement");
        else add(t.text);
        break;
      case Tk::Comma: out += ","; break;
      case Tk::Dot: add("."); break;
      case Tk::OuterMark:
        // With skipMarks set the mark is dropped from the output without an error.
        if (!skipMarks) unsupported("(+) outside a join condition of WHERE: '" + quoteOf(std::max(b, i - 3), i + 1) + "'");
        break;
      case Tk::Semi: unsupported("';' inside a statement");
      // Groups are consumed whole through match, so a ')' met here has no opening one in this
      // range.
      case Tk::RParen: oraError(907, "missing left parenthesis");
      case Tk::End: break;
    }
    ++i;
  }
  return out;
}

std::string Translator::args(const std::vector<Range>& as, const Scope& s) {
  std::string r;
  for (std::size_t i = 0; i < as.size(); ++i) r += (i ? ", " : "") + expr(as[i].b, as[i].e, s);
  return r;
}

// The routine's name travels as a text in the first argument, followed by the translated
// arguments; a routine without arguments gives ORA_CALL('NAME').
std::string Translator::oraCall(const std::string& q, const std::vector<Range>& as, const Scope& s) {
  std::string r = "ORA_CALL(" + sqlQuote(q);
  for (const auto& a : as) r += ", " + expr(a.b, a.e, s);
  return r + ")";
}

// Translates the name at i, with its qualifiers and any argument list, into out and returns the
// index of the next token. The order of the tests matters: special single names, then
// schema-qualified names, then package calls, and only then a plain ALIAS.COLUMN.
int Translator::identifier(int i, int e, const Scope& s, std::string& out) {
  std::vector<int> parts{i};
  int k = i;
  while (k + 2 < e && tk(k + 1).kind == Tk::Dot &&
         (tk(k + 2).kind == Tk::Ident || tk(k + 2).kind == Tk::Quoted || isOp(tk(k + 2), "*"))) {
    k += 2;
    parts.push_back(k);
  }
  int next = k + 1;
  bool call = next < e && tk(next).kind == Tk::LParen;
  auto name = [&](int idx) { return tk(idx).kind == Tk::Quoted ? "\"" + tk(idx).text + "\"" : tk(idx).kind == Tk::Op ? std::string("*") : tk(idx).text; };
  auto up = [&](int idx) { return tk(idx).kind == Tk::Quoted ? tk(idx).text : tk(idx).up; };
  if (parts.size() == 1) {
    const Token& t = tk(i);
    if (t.kind == Tk::Quoted) {
      out = name(i);
      return next;
    }
    // A keyword before '(' is no call; it is written as it stands and expr handles the parenthesis
    // next.
    if (call && !isKeyword(t)) return function(t.up, i, next, e, s, out);
    if (t.up == "SYSDATE") out = "ORA_SYSDATE()";
    else if (t.up == "USER" && !(i > 0 && isWord(tk(i - 1), "AS"))) out = "ORA_USER()";
    else if (t.up == "ROWNUM") {
      // Each ROWNUM gets an id of its own from the shared context, and rownumIds keeps the ids
      // this translator handed out.
      long long id = c_.nextRownumId++;
      rownumIds.push_back(id);
      out = "ORA_ROWNUM(" + std::to_string(id) + ")";
    } else if (t.up == "LEVEL" || t.up == "ROWID" || t.up == "SYSTIMESTAMP" || t.up == "PRIOR" || t.up == "NEXTVAL" ||
               t.up == "CURRVAL")
      unsupported(t.up);
    else
      out = t.text;
    return next;
  }
  std::string first = up(parts[0]);
  if (up(parts.back()) == "NEXTVAL" || up(parts.back()) == "CURRVAL") unsupported("sequence " + up(parts.back()));
  std::string q;
  for (int p : parts) q += (q.empty() ? "" : ".") + up(p);
  if (isSchema(first) && !s.find(first)) {
    if (call) {
      int rp = match(next);
      out = oraCall(q, split(next + 1, rp, Tk::Comma), s);
      return rp + 1;
    }
    // Without parentheses, SCHEMA.NAME is a routine call with no arguments. With three parts only
    // the registry can tell PACKAGE.FUNCTION from TABLE.COLUMN.
    if (parts.size() == 2 || c_.self->findRoutine(q)) {
      out = oraCall(q, {}, s);
      return next;
    }
    // The schema is dropped from a column reference: VORNA.T2.A becomes T2.A.
    out = name(parts[1]) + "." + name(parts[2]);
    for (std::size_t j = 3; j < parts.size(); ++j) out += "." + name(parts[j]);
    return next;
  }
  if (call) {  // PACKAGE.FUNCTION of the default schema
    int rp = match(next);
    out = oraCall("VORNA." + q, split(next + 1, rp, Tk::Comma), s);
    return rp + 1;
  }
  out.clear();
  for (int p : parts) out += (out.empty() ? "" : ".") + name(p);
  return next;
}

// f is the name in upper case and lp the index of its '('. Built-in functions are tried before the
// registry, so a routine of the default schema with a built-in's name is not reached by its bare
// name. Whatever matches nowhere is refused here instead of being passed to the engine.
int Translator::function(const std::string& f, int nameIdx, int lp, int e, const Scope& s, std::string& out) {
  int rp = match(lp);
  if (rp >= e) oraError(907, "missing right parenthesis");
  auto as = split(lp + 1, rp, Tk::Comma);
  int next = rp + 1;
  auto need = [&](std::size_t lo, std::size_t hi) {
    if (as.size() < lo || as.size() > hi) oraError(909, "invalid number of arguments: " + quoteOf(nameIdx, rp + 1));
  };
  if (f == "DECODE") {
    need(3, 255);
    // Translated once and repeated in each WHEN, so a ROWNUM inside keeps a single id.
    std::string x = expr(as[0].b, as[0].e, s);
    out = "CASE";
    // Arguments go in pairs of search value and result, and one left over is the default.
    // DECODE(X, NULL, 'A', 'B') becomes CASE WHEN (X) IS (NULL) THEN ('A') ELSE ('B') END; without
    // a default the CASE answers NULL, as DECODE does.
    std::size_t i = 1;
    for (; i + 1 < as.size(); i += 2)
      out += " WHEN (" + x + ") IS (" + expr(as[i].b, as[i].e, s) + ") THEN (" + expr(as[i + 1].b, as[i + 1].e, s) + ")";
    if (i < as.size()) out += " ELSE (" + expr(as[i].b, as[i].e, s) + ")";
    out += " END";
  } else if (f == "NVL") {
    need(2, 2);
    out = "COALESCE(" + args(as, s) + ")";
  } else if (f == "NVL2") {
    need(3, 3);
    out = "CASE WHEN (" + expr(as[0].b, as[0].e, s) + ") IS NOT NULL THEN (" + expr(as[1].b, as[1].e, s) + ") ELSE (" +
          expr(as[2].b, as[2].e, s) + ") END";
  } else if (f == "TO_CHAR") {
    need(1, 3);
    // The function can't see whether its argument was a date, so the inferred type goes along as 1
    // or 0. An absent format is passed as NULL to keep that flag in third place.
    bool date = typeOf(as[0].b, as[0].e, s) == VType::Date;
    out = "ORA_TO_CHAR(" + expr(as[0].b, as[0].e, s) + ", " + (as.size() > 1 ? expr(as[1].b, as[1].e, s) : "NULL") +
          ", " + (date ? "1" : "0") + (as.size() > 2 ? ", " + expr(as[2].b, as[2].e, s) : std::string()) + ")";
  } else if (kOraFunctions.count(f)) {
    // The arguments are split at commas only, so the FROM form would end up inside a single
    // argument.
    if (f == "TRIM")
      for (int i = lp + 1; i < rp; ++i)
        if (isWord(tk(i), "FROM")) unsupported("TRIM(... FROM ...)");
    out = "ORA_" + f + "(" + args(as, s) + ")";
  } else if (kPassFunctions.count(f)) {
    // The lone * of COUNT(*) is not an operand and is copied without going through expr.
    out = f + "(" + (as.size() == 1 && as[0].e == as[0].b + 1 && isOp(tk(as[0].b), "*") ? std::string("*") : args(as, s)) + ")";
  } else if (c_.self->findRoutine("VORNA." + f)) {
    out = oraCall("VORNA." + f, as, s);
  } else {
    unsupported("function " + f);
  }
  // A window is accepted only on the functions the engine runs itself. Its content is translated
  // like an expression, with words such as PARTITION BY copied and the columns and calls
  // rewritten.
  if (next + 1 < e && isWord(tk(next), "OVER") && tk(next + 1).kind == Tk::LParen) {
    if (!kPassFunctions.count(f)) unsupported(f + " ... OVER");
    int m = match(next + 1);
    out += " OVER (" + expr(next + 2, m, s) + ")";
    next = m + 1;
  }
  return next;
}

}  // namespace vorna::dbi
