// The Oracle dialect layer: a tokenizer and a rewriting translator from the Oracle SQL the library sends to the
// engine's SQL. It is not a full SQL grammar: it finds the clauses, the FROM items and the expressions it must
// rewrite, and passes everything else through token by token.
//
// Names: Oracle's SCHEMA.TABLE becomes the engine table "SCHEMA__TABLE", aliased to the table's own name when the
// statement gives no alias, so that NOTA_SAIDA.COLUMN keeps working. Oracle functions whose answers differ from the
// engine's are calls of ORA_* functions (functions.cpp); DECODE becomes CASE with IS (NULL matches NULL); NVL
// becomes COALESCE; || becomes ORA_CONCAT; (+) conditions become LEFT JOIN ... ON; routines of the connection's
// registry are ORA_CALL('NAME', ...).
#include <algorithm>
#include <cstring>
#include <set>

#include "platform/db/internal.h"

namespace vorna::dbi {

std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char& ch : r)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return r;
}

std::string sqlQuote(std::string_view s) {
  std::string r = "'";
  for (char ch : s) {
    r += ch;
    if (ch == '\'') r += '\'';
  }
  return r + "'";
}

// ---------------------------------------------------------------------------------------------------------------
// Tokenizer

static bool identStart(unsigned char ch) { return std::isalpha(ch) || ch == '_' || ch >= 0x80; }
static bool identChar(unsigned char ch) { return std::isalnum(ch) || ch == '_' || ch == '$' || ch == '#' || ch >= 0x80; }

std::vector<Token> tokenize(const std::string& s) {
  std::vector<Token> out;
  std::size_t i = 0, n = s.size();
  auto push = [&](Tk k, std::size_t b, std::size_t e, std::string text) {
    Token t{k, std::move(text), {}, b, e};
    t.up = (k == Tk::Ident || k == Tk::Bind || k == Tk::Op) ? upperAscii(t.text) : t.text;
    out.push_back(std::move(t));
  };
  while (i < n) {
    unsigned char ch = static_cast<unsigned char>(s[i]);
    if (std::isspace(ch)) {
      ++i;
      continue;
    }
    if (ch == '-' && i + 1 < n && s[i + 1] == '-') {
      while (i < n && s[i] != '\n') ++i;
      continue;
    }
    if (ch == '/' && i + 1 < n && s[i + 1] == '*') {
      std::size_t e = s.find("*/", i + 2);
      if (e == std::string::npos) oraError(1756, "comment not terminated");
      i = e + 2;
      continue;
    }
    std::size_t b = i;
    if (ch == '\'') {
      std::string text;
      ++i;
      for (;;) {
        if (i >= n) oraError(1756, "quoted string not properly terminated");
        if (s[i] == '\'') {
          if (i + 1 < n && s[i + 1] == '\'') {
            text += '\'';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        text += s[i++];
      }
      push(Tk::String, b, i, text);
      continue;
    }
    if (ch == '"') {
      std::size_t e = s.find('"', i + 1);
      if (e == std::string::npos) oraError(1740, "missing double quote in identifier");
      push(Tk::Quoted, b, e + 1, s.substr(i + 1, e - i - 1));
      i = e + 1;
      continue;
    }
    if (std::isdigit(ch) || (ch == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      while (i < n && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
      if (i < n && (s[i] == 'e' || s[i] == 'E') && i + 1 < n &&
          (std::isdigit(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '+' || s[i + 1] == '-')) {
        i += 2;
        while (i < n && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
      }
      push(Tk::Number, b, i, s.substr(b, i - b));
      continue;
    }
    if (identStart(ch)) {
      while (i < n && identChar(static_cast<unsigned char>(s[i]))) ++i;
      push(Tk::Ident, b, i, s.substr(b, i - b));
      continue;
    }
    if (ch == ':' && i + 1 < n && identChar(static_cast<unsigned char>(s[i + 1]))) {
      ++i;
      while (i < n && identChar(static_cast<unsigned char>(s[i]))) ++i;
      push(Tk::Bind, b, i, s.substr(b + 1, i - b - 1));
      continue;
    }
    if (ch == '(') {
      std::size_t j = i + 1;
      while (j < n && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
      if (j < n && s[j] == '+') {
        std::size_t k = j + 1;
        while (k < n && std::isspace(static_cast<unsigned char>(s[k]))) ++k;
        if (k < n && s[k] == ')') {
          push(Tk::OuterMark, b, k + 1, "(+)");
          i = k + 1;
          continue;
        }
      }
      push(Tk::LParen, b, i + 1, "(");
      ++i;
      continue;
    }
    if (ch == ')') { push(Tk::RParen, b, i + 1, ")"); ++i; continue; }
    if (ch == ',') { push(Tk::Comma, b, i + 1, ","); ++i; continue; }
    if (ch == ';') { push(Tk::Semi, b, i + 1, ";"); ++i; continue; }
    if (ch == '.') { push(Tk::Dot, b, i + 1, "."); ++i; continue; }
    static const char* two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":=", "=>"};
    bool done = false;
    for (const char* op : two)
      if (i + 1 < n && s[i] == op[0] && s[i + 1] == op[1]) {
        push(Tk::Op, b, i + 2, op);
        i += 2;
        done = true;
        break;
      }
    if (done) continue;
    if (std::strchr("=<>+-*/%", static_cast<char>(ch))) {
      push(Tk::Op, b, i + 1, std::string(1, static_cast<char>(ch)));
      ++i;
      continue;
    }
    oraError(911, std::string("invalid character: ") + static_cast<char>(ch));
  }
  Token end{Tk::End, "", "", n, n};
  out.push_back(end);
  return out;
}

// ---------------------------------------------------------------------------------------------------------------
// Translator

namespace {

const std::set<std::string> kSchemas = {"VORNA",    "VORNA_VEN", "VORNA_FIN", "VORNA_FIS", "VORNA_MAT", "VORNA_PEC",
                                        "VORNA_AGR", "VORNA_COOP", "VORNA_NFE", "VORNA_PCP", "VORNA_RH"};

const std::set<std::string> kKeywords = {
    "AND",   "OR",    "NOT",   "IS",     "IN",       "LIKE",  "BETWEEN", "THEN",  "ELSE",  "WHEN",   "END",
    "FROM",  "WHERE", "AS",    "SELECT", "GROUP",    "ORDER", "BY",      "HAVING", "UNION", "ALL",   "MINUS",
    "INTERSECT", "ON", "JOIN", "ASC",    "DESC",     "NULLS", "ESCAPE",  "DISTINCT", "INTO", "VALUES", "SET",
    "LOOP",  "CASE",  "EXISTS", "FOR",   "UPDATE",   "LEFT",  "RIGHT",   "INNER", "OUTER", "FULL",   "CROSS",
    "CONNECT", "START", "WITH", "PRIOR", "OVER",     "PARTITION", "UNIQUE", "USING", "NATURAL", "RETURNING"};

bool isKeyword(const Token& t) { return t.kind == Tk::Ident && kKeywords.count(t.up); }
bool isSchema(const std::string& up) { return kSchemas.count(up) > 0; }
bool isWord(const Token& t, const char* w) { return t.kind == Tk::Ident && t.up == w; }
bool isOp(const Token& t, const char* w) { return t.kind == Tk::Op && t.text == w; }

// Functions implemented by ORA_* engine functions under the same Oracle name.
const std::set<std::string> kOraFunctions = {
    "SUBSTR", "INSTR",  "LENGTH", "LPAD",   "RPAD",       "TRANSLATE",      "REPLACE", "CHR",   "LTRIM",
    "RTRIM",  "TRIM",   "UPPER",  "LOWER",  "INITCAP",    "ADD_MONTHS",     "LAST_DAY", "MONTHS_BETWEEN",
    "MOD",    "CEIL",   "FLOOR",  "POWER",  "SIGN",       "SQRT",           "GREATEST", "LEAST", "ASCII",
    "TO_NUMBER", "TO_DATE", "TRUNC", "ROUND"};
// Functions whose engine form answers as Oracle does.
const std::set<std::string> kPassFunctions = {"COUNT", "SUM", "AVG", "MAX", "MIN", "COALESCE", "NULLIF", "ABS"};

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
  Translator(Connection::Impl& c, const std::vector<Token>& t) : c_(c), t_(t), match_(t.size(), -1) {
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

  std::vector<long long> rownumIds;
  bool forUpdate = false;
  bool nowait = false;

  const Token& tk(int i) const { return t_[static_cast<std::size_t>(i)]; }
  int match(int i) const { return match_[static_cast<std::size_t>(i)]; }

  // Index after a group that opens at i (a parenthesis or CASE), or i + 1.
  int skip(int i) const {
    if ((tk(i).kind == Tk::LParen || isWord(tk(i), "CASE")) && match(i) > i) return match(i) + 1;
    return i + 1;
  }

  std::vector<Range> split(int b, int e, Tk sep) const {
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

  bool queryStart(int i) const { return isWord(tk(i), "SELECT") || isWord(tk(i), "WITH"); }

  std::string text(int b, int e) const {  // upper text without blanks, for a column name
    std::string r;
    for (int i = b; i < e; ++i) r += tk(i).kind == Tk::String ? sqlQuote(tk(i).text) : tk(i).kind == Tk::Bind ? ":" + tk(i).up : tk(i).up;
    return r;
  }
  std::string quoteOf(int b, int e) const {  // the construct as written, for error messages
    if (b >= e) return {};
    return std::string(src_).substr(tk(b).begin, tk(e - 1).end - tk(b).begin);
  }
  std::string src_;

  // ---- primaries, for the operands of || ----
  bool valueToken(const Token& t) const {
    switch (t.kind) {
      case Tk::Number: case Tk::String: case Tk::Bind: case Tk::Quoted: return true;
      case Tk::Ident: return !isKeyword(t) || t.up == "CASE";
      case Tk::LParen: return true;
      default: return false;
    }
  }
  int primaryEnd(int i, int e) const {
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
        if (k + 2 < e && isWord(tk(k + 1), "OVER") && tk(k + 2).kind == Tk::LParen) k = match(k + 2);
      }
      if (k + 1 < e && tk(k + 1).kind == Tk::OuterMark) ++k;
      return k + 1;
    }
    if (t.kind == Tk::Number || t.kind == Tk::String || t.kind == Tk::Bind) return i + 1;
    return i;
  }
  int termEnd(int i, int e) const {
    if (i < e && (isOp(tk(i), "-") || isOp(tk(i), "+"))) ++i;
    int p = primaryEnd(i, e);
    if (p == i) unsupported("operand of || at '" + quoteOf(i, std::min(e, i + 3)) + "'");
    while (p < e && (isOp(tk(p), "*") || isOp(tk(p), "/"))) {
      int q = primaryEnd(p + 1, e);
      if (q == p + 1) break;
      p = q;
    }
    return p;
  }
  int primaryStart(int j, int b) const {
    const Token& t = tk(j);
    if (t.kind == Tk::OuterMark) return primaryStart(j - 1, b);
    if (t.kind == Tk::RParen) {
      int k = match(j);
      if (k - 1 >= b && isWord(tk(k - 1), "OVER") && k - 2 >= b && tk(k - 2).kind == Tk::RParen) k = match(k - 2);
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
  bool valueEnd(const Token& t) const {
    switch (t.kind) {
      case Tk::RParen: case Tk::Quoted: case Tk::Number: case Tk::String: case Tk::Bind: case Tk::OuterMark: return true;
      case Tk::Ident: return !isKeyword(t) || t.up == "END";
      default: return false;
    }
  }
  int termStart(int j, int b) const {
    if (j < b) unsupported("|| without a left operand");
    int s = primaryStart(j, b);
    while (s - 2 >= b && (isOp(tk(s - 1), "*") || isOp(tk(s - 1), "/"))) s = primaryStart(s - 2, b);
    if (s - 1 >= b && isOp(tk(s - 1), "-") && (s - 1 == b || !valueEnd(tk(s - 2)))) --s;
    return s;
  }
  // The left operand of a || chain: Oracle gives || the precedence of + and -, left to right, so a + b || c
  // concatenates the sum.
  int additiveStart(int j, int b) const {
    int s = termStart(j, b);
    while (s - 2 >= b && (isOp(tk(s - 1), "+") || isOp(tk(s - 1), "-")) && valueEnd(tk(s - 2))) s = termStart(s - 2, b);
    return s;
  }
  static bool comparison(const Token& t) {
    return t.kind == Tk::Op && (t.text == "=" || t.text == "<>" || t.text == "!=" || t.text == "^=" || t.text == "<" ||
                                t.text == ">" || t.text == "<=" || t.text == ">=");
  }
  // The type of what a literal or bind at i is compared with, for Oracle's implicit conversion.
  VType comparedWith(int i, int b, int e, const Scope& s) {
    if (i - 2 >= b && comparison(tk(i - 1)) && valueEnd(tk(i - 2))) return typeOf(termStart(i - 2, b), i - 1, s);
    if (i + 2 < e && comparison(tk(i + 1)) && valueToken(tk(i + 2)) && !isKeyword(tk(i + 2)))
      return typeOf(i + 2, termEnd(i + 2, e), s);
    return VType::Unknown;
  }

  struct Chain {
    int L, R;
    std::vector<Range> ops;
  };
  std::vector<Chain> chains(int b, int e) const {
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

  // ---- types ----
  VType columnType(const Scope& s, const std::string& qual, const std::string& col) {
    for (const Scope* sc = &s; sc; sc = sc->parent)
      for (const auto& src : sc->sources) {
        if (!qual.empty() && src.alias != qual) continue;
        if (src.table.empty()) {
          for (std::size_t i = 0; i < src.names.size(); ++i)
            if (src.names[i] == col) return src.types[i];
        } else if (auto* cols = c_.tableColumns(src.table)) {
          auto it = cols->find(col);
          if (it != cols->end()) return it->second;
        }
        if (!qual.empty()) return VType::Unknown;
      }
    return VType::Unknown;
  }

  VType firstKnown(const std::vector<Range>& rs, const Scope& s) {
    for (const auto& r : rs) {
      VType v = typeOf(r.b, r.e, s);
      if (v != VType::Unknown) return v;
    }
    return VType::Unknown;
  }

  VType typeOf(int b, int e, const Scope& s) {
    if (b >= e) return VType::Unknown;
    if (tk(b).kind == Tk::LParen && match(b) == e - 1) {
      if (queryStart(b + 1)) return VType::Unknown;
      return typeOf(b + 1, e - 1, s);
    }
    std::vector<std::pair<char, Range>> add;
    int start = b;
    char pending = '+';
    bool mul = false;
    for (int i = b; i < e;) {
      const Token& t = tk(i);
      if (isOp(t, "||")) return VType::String;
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
    if (!add.empty()) {
      add.push_back({pending, {start, e}});
      VType acc = VType::Unknown;
      bool firstOp = true;
      for (auto& [op, r] : add) {
        VType v = typeOf(r.b, r.e, s);
        if (firstOp) {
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
        if (args.size() >= 2 && tk(args[1].b).kind == Tk::String) return VType::Date;
        return !args.empty() && typeOf(args[0].b, args[0].e, s) == VType::Date ? VType::Date : VType::Number;
      }
      if (f == "NVL" || f == "COALESCE" || f == "GREATEST" || f == "LEAST" || f == "MAX" || f == "MIN" || f == "NULLIF")
        return firstKnown(args, s);
      if (f == "NVL2") return firstKnown({args.size() > 1 ? args[1] : Range{0, 0}, args.size() > 2 ? args[2] : Range{0, 0}}, s);
      if (f == "DECODE") {
        std::vector<Range> res;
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
    if (isSchema(parts[0]) && !s.find(parts[0])) {
      std::string q;
      for (auto& p : parts) q += (q.empty() ? "" : ".") + p;
      if (c_.self->findRoutine(q) || parts.size() == 2) return routineType(q);
      return columnType(s, parts[1], parts[2]);
    }
    return columnType(s, parts[0], parts[1]);
  }

  VType routineType(const std::string& q) {
    const RoutineInfo* r = c_.self->findRoutine(q);
    if (!r) return VType::Unknown;
    switch (r->result) {
      case RoutineResult::Date: return VType::Date;
      case RoutineResult::Number: return VType::Number;
      case RoutineResult::String: return VType::String;
      default: return VType::Unknown;
    }
  }

  // ---- expressions ----
  bool skipMarks = false;

  std::string expr(int b, int e, const Scope& s) {
    std::string out;
    auto add = [&out](const std::string& piece) {
      if (!out.empty()) out += ' ';
      out += piece;
    };
    auto cs = chains(b, e);
    std::size_t ci = 0;
    for (int i = b; i < e;) {
      if (ci < cs.size() && cs[ci].L == i) {
        std::string r = "ORA_CONCAT(";
        bool first = true;
        for (const auto& op : cs[ci].ops) {
          std::string x = expr(op.b, op.e, s);
          if (typeOf(op.b, op.e, s) == VType::Date) x = "ORA_DATE_TEXT(" + x + ")";
          r += (first ? "" : ", ") + x;
          first = false;
        }
        add(r + ")");
        i = cs[ci].R;
        ++ci;
        continue;
      }
      const Token& t = tk(i);
      switch (t.kind) {
        case Tk::LParen: {
          int m = match(i);
          if (m >= e) oraError(907, "missing right parenthesis");
          if (queryStart(i + 1)) add("(" + query(i + 1, m, &s).sql + ")");
          else add("(" + expr(i + 1, m, s) + ")");
          i = m + 1;
          continue;
        }
        case Tk::String:
          if (t.text.empty()) add("NULL");
          else if (comparedWith(i, b, e, s) == VType::Date) add("ORA_AS_DATE(" + sqlQuote(t.text) + ")");
          else add(sqlQuote(t.text));
          break;
        case Tk::Bind: {
          VType other = comparedWith(i, b, e, s);
          if (other == VType::Date) add("ORA_AS_DATE(:" + t.up + ")");
          else if (other == VType::Number) add("ORA_AS_NUMBER(:" + t.up + ")");
          else add(":" + t.up);
          break;
        }
        case Tk::Number: add(t.text); break;
        case Tk::Ident: case Tk::Quoted: {
          std::string piece;
          i = identifier(i, e, s, piece);
          add(piece);
          continue;
        }
        case Tk::Op:
          if (t.text == "!=" || t.text == "^=") add("<>");
          else if (t.text == "/") add("* 1.0 /");  // Oracle divides decimals; the engine would divide integers
          else if (t.text == ":=" || t.text == "=>") unsupported("'" + t.text + "' in a SQL statement");
          else add(t.text);
          break;
        case Tk::Comma: out += ","; break;
        case Tk::Dot: add("."); break;
        case Tk::OuterMark:
          if (!skipMarks) unsupported("(+) outside a join condition of WHERE: '" + quoteOf(std::max(b, i - 3), i + 1) + "'");
          break;
        case Tk::Semi: unsupported("';' inside a statement");
        case Tk::RParen: oraError(907, "missing left parenthesis");
        case Tk::End: break;
      }
      ++i;
    }
    return out;
  }

  std::string args(const std::vector<Range>& as, const Scope& s) {
    std::string r;
    for (std::size_t i = 0; i < as.size(); ++i) r += (i ? ", " : "") + expr(as[i].b, as[i].e, s);
    return r;
  }

  std::string oraCall(const std::string& q, const std::vector<Range>& as, const Scope& s) {
    std::string r = "ORA_CALL(" + sqlQuote(q);
    for (const auto& a : as) r += ", " + expr(a.b, a.e, s);
    return r + ")";
  }

  int identifier(int i, int e, const Scope& s, std::string& out) {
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
      if (call && !isKeyword(t)) return function(t.up, i, next, e, s, out);
      if (t.up == "SYSDATE") out = "ORA_SYSDATE()";
      else if (t.up == "USER" && !(i > 0 && isWord(tk(i - 1), "AS"))) out = "ORA_USER()";
      else if (t.up == "ROWNUM") {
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
      if (parts.size() == 2 || c_.self->findRoutine(q)) {
        out = oraCall(q, {}, s);
        return next;
      }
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

  int function(const std::string& f, int nameIdx, int lp, int e, const Scope& s, std::string& out) {
    int rp = match(lp);
    if (rp >= e) oraError(907, "missing right parenthesis");
    auto as = split(lp + 1, rp, Tk::Comma);
    int next = rp + 1;
    auto need = [&](std::size_t lo, std::size_t hi) {
      if (as.size() < lo || as.size() > hi) oraError(909, "invalid number of arguments: " + quoteOf(nameIdx, rp + 1));
    };
    if (f == "DECODE") {
      need(3, 255);
      std::string x = expr(as[0].b, as[0].e, s);
      out = "CASE";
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
      bool date = typeOf(as[0].b, as[0].e, s) == VType::Date;
      out = "ORA_TO_CHAR(" + expr(as[0].b, as[0].e, s) + ", " + (as.size() > 1 ? expr(as[1].b, as[1].e, s) : "NULL") +
            ", " + (date ? "1" : "0") + (as.size() > 2 ? ", " + expr(as[2].b, as[2].e, s) : std::string()) + ")";
    } else if (kOraFunctions.count(f)) {
      if (f == "TRIM")
        for (int i = lp + 1; i < rp; ++i)
          if (isWord(tk(i), "FROM")) unsupported("TRIM(... FROM ...)");
      out = "ORA_" + f + "(" + args(as, s) + ")";
    } else if (kPassFunctions.count(f)) {
      out = f + "(" + (as.size() == 1 && as[0].e == as[0].b + 1 && isOp(tk(as[0].b), "*") ? std::string("*") : args(as, s)) + ")";
    } else if (c_.self->findRoutine("VORNA." + f)) {
      out = oraCall("VORNA." + f, as, s);
    } else {
      unsupported("function " + f);
    }
    if (next + 1 < e && isWord(tk(next), "OVER") && tk(next + 1).kind == Tk::LParen) {
      if (!kPassFunctions.count(f)) unsupported(f + " ... OVER");
      int m = match(next + 1);
      out += " OVER (" + expr(next + 2, m, s) + ")";
      next = m + 1;
    }
    return next;
  }

  // ---- names ----
  std::string resolveTable(const std::vector<std::string>& parts) {
    if (parts.size() == 2) {
      if (!isSchema(parts[0])) unsupported("schema " + parts[0]);
      return parts[0] + "__" + parts[1];
    }
    if (parts.size() != 1) unsupported("table name " + parts[0] + "...");
    const std::string& n = parts[0];
    if (n == "DUAL" || c_.hasTable(n)) return n;
    if (c_.hasTable("VORNA__" + n)) return "VORNA__" + n;
    std::string found;
    for (const auto& sc : kSchemas)
      if (c_.hasTable(sc + "__" + n)) {
        if (!found.empty()) return "VORNA__" + n;
        found = sc + "__" + n;
      }
    return found.empty() ? "VORNA__" + n : found;
  }

  // Reads SCHEMA.TABLE or TABLE at i; returns the index after it.
  int tableName(int i, int e, std::vector<std::string>& parts) {
    if (i >= e || (tk(i).kind != Tk::Ident && tk(i).kind != Tk::Quoted)) unsupported("table reference at '" + quoteOf(i, std::min(e, i + 3)) + "'");
    parts = {tk(i).kind == Tk::Quoted ? tk(i).text : tk(i).up};
    if (i + 2 < e && tk(i + 1).kind == Tk::Dot) {
      parts.push_back(tk(i + 2).kind == Tk::Quoted ? tk(i + 2).text : tk(i + 2).up);
      i += 2;
    }
    if (i + 1 < e && isOp(tk(i + 1), "@")) unsupported("database link");
    return i + 1;
  }

  // Optional alias at i (with or without AS); returns the index after it.
  int alias(int i, int e, std::string& a) {
    if (i < e && isWord(tk(i), "AS")) ++i;
    if (i < e && ((tk(i).kind == Tk::Ident && !isKeyword(tk(i))) || tk(i).kind == Tk::Quoted)) {
      a = tk(i).kind == Tk::Quoted ? tk(i).text : tk(i).up;
      return i + 1;
    }
    return i;
  }

  // ---- queries ----
  QueryOut query(int b, int e, const Scope* parent) {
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
    if (orderAt >= 0) parts.back().e = orderAt;
    QueryOut out;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      QueryOut q = parts[p].b < parts[p].e && tk(parts[p].b).kind == Tk::LParen && match(parts[p].b) == parts[p].e - 1
                       ? query(parts[p].b + 1, parts[p].e - 1, parent)
                       : simple(parts[p].b, parts[p].e, parent, false);
      if (p == 0) {
        out = q;
      } else {
        out.sql += " " + ops[p - 1] + " " + q.sql;
        for (std::size_t i = 0; i < out.types.size() && i < q.types.size(); ++i)
          if (out.types[i] == VType::Unknown) out.types[i] = q.types[i];
      }
    }
    if (orderAt >= 0) {
      Scope none;
      none.parent = parent;
      out.sql += " ORDER BY " + orderBy(orderAt + 2, last.e, none);
    }
    return out;
  }

  std::string orderBy(int b, int e, const Scope& s) {
    std::string r;
    for (const auto& it : split(b, e, Tk::Comma)) {
      int x = it.e;
      std::string dir, nulls;
      if (x - 2 >= it.b && isWord(tk(x - 2), "NULLS")) {
        nulls = " NULLS " + tk(x - 1).up;
        x -= 2;
      }
      if (x - 1 > it.b && (isWord(tk(x - 1), "ASC") || isWord(tk(x - 1), "DESC"))) {
        dir = " " + tk(x - 1).up;
        --x;
      }
      if (nulls.empty()) nulls = dir == " DESC" ? " NULLS FIRST" : " NULLS LAST";  // Oracle: NULL is the largest value
      r += (r.empty() ? "" : ", ") + expr(it.b, x, s) + dir + nulls;
    }
    return r;
  }

  QueryOut simple(int b, int e, const Scope* parent, bool allowOrder) {
    if (!isWord(tk(b), "SELECT")) unsupported("query beginning '" + quoteOf(b, std::min(e, b + 3)) + "'");
    int i = b + 1;
    std::string head = "SELECT";
    if (i < e && (isWord(tk(i), "DISTINCT") || isWord(tk(i), "UNIQUE"))) {
      head += " DISTINCT";
      ++i;
    } else if (i < e && isWord(tk(i), "ALL")) {
      ++i;
    }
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
        QueryOut sub = query(r.b + 1, m, parent);
        k = alias(m + 1, r.e, it.alias);
        it.sql = "(" + sub.sql + ")" + (it.alias.empty() ? "" : " AS \"" + it.alias + "\"");
        src.names = sub.names;
        src.types = sub.types;
      } else {
        std::vector<std::string> parts;
        k = tableName(r.b, r.e, parts);
        std::string engine = resolveTable(parts);
        k = alias(k, r.e, it.alias);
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
        if (k == r.e - 1 && (tk(k).kind == Tk::Ident || tk(k).kind == Tk::Quoted))
          name = tk(k).kind == Tk::Quoted ? tk(k).text : tk(k).up;
        else
          name = text(r.b, r.e);
      }
      std::string q;
      for (char ch : name) {
        q += ch;
        if (ch == '"') q += '"';
      }
      list += (list.empty() ? " " : ", ") + expr(r.b, xe, scope) + " AS \"" + q + "\"";
      out.names.push_back(name);
      out.types.push_back(typeOf(r.b, xe, scope));
    }
    // WHERE, with (+) conditions turned into LEFT JOIN ... ON
    std::map<std::string, std::vector<std::string>> joinOn;
    std::map<std::string, std::set<std::string>> joinNeeds;
    std::vector<std::string> conds;
    long long limit = -1;
    if (where >= 0) {
      int we = endOf(where);
      bool hasOr = false;
      for (int k = where + 1; k < we; k = skip(k)) hasOr = hasOr || isWord(tk(k), "OR");
      std::vector<Range> conj;
      if (hasOr) {
        conj.push_back({where + 1, we});
      } else {
        int st = where + 1;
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
        skipMarks = true;
        joinOn[marked].push_back(expr(r.b, r.e, scope));
        skipMarks = false;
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
    for (const auto& it : items) {
      if (joinOn.count(it.alias)) {
        pending.push_back(&it);
      } else {
        fromSql += (fromSql.empty() ? "" : ", ") + it.sql;
        placed.push_back(it.alias);
      }
    }
    if (placed.empty() && !pending.empty()) unsupported("(+) on every table of the FROM");
    while (!pending.empty()) {
      bool progress = false;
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
      for (std::size_t k = 0; k < conds.size(); ++k) sql += (k ? " AND (" : "(") + conds[k] + ")";
    }
    if (group >= 0) sql += " GROUP BY " + expr(group + 2, endOf(group + 1), scope);
    if (having >= 0) sql += " HAVING " + expr(having + 1, endOf(having), scope);
    if (order >= 0) sql += " ORDER BY " + orderBy(order + 2, endOf(order + 1), scope);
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

  // ---- DML ----
  std::string wrapFor(VType target, const std::string& x, VType given) {
    switch (target) {
      case VType::Date: return "ORA_AS_DATE(" + x + ")";
      case VType::Number: return "ORA_AS_NUMBER(" + x + ")";
      case VType::String: return "ORA_AS_TEXT(" + x + ", " + (given == VType::Date ? "1" : "0") + ")";
      default: return x;
    }
  }

  std::string insert(int b, int e) {
    int i = b + 1;
    if (!isWord(tk(i), "INTO")) oraError(925, "missing INTO keyword");
    std::vector<std::string> parts;
    i = tableName(i + 1, e, parts);
    std::string engine = resolveTable(parts);
    std::string al;
    if (i < e && tk(i).kind == Tk::Ident && !isKeyword(tk(i)) && tk(i).up != "VALUES") i = alias(i, e, al);
    std::vector<std::string> cols;
    if (i < e && tk(i).kind == Tk::LParen && !queryStart(i + 1)) {
      int m = match(i);
      for (const auto& r : split(i + 1, m, Tk::Comma)) {
        if (r.e != r.b + 1) unsupported("column list of INSERT");
        cols.push_back(tk(r.b).kind == Tk::Quoted ? tk(r.b).text : tk(r.b).up);
      }
      i = m + 1;
    } else if (auto* order = c_.tableColumnOrder(engine)) {
      cols = *order;
    }
    std::string head = "INSERT INTO \"" + engine + "\"";
    if (!cols.empty()) {
      head += " (";
      for (std::size_t k = 0; k < cols.size(); ++k) head += (k ? ", " : "") + std::string("\"") + cols[k] + "\"";
      head += ")";
    }
    Scope none;
    if (i < e && isWord(tk(i), "VALUES")) {
      if (i + 1 >= e || tk(i + 1).kind != Tk::LParen) oraError(906, "missing left parenthesis");
      int m = match(i + 1);
      if (m + 1 != e) unsupported("text after VALUES (...): '" + quoteOf(m + 1, e) + "'");
      auto vals = split(i + 2, m, Tk::Comma);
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
        v += (k ? ", " : "") + wrapFor(target, expr(vals[k].b, vals[k].e, none), typeOf(vals[k].b, vals[k].e, none));
      }
      return head + " VALUES (" + v + ")";
    }
    if (i < e && (queryStart(i) || tk(i).kind == Tk::LParen)) return head + " " + query(i, e, nullptr).sql;
    oraError(926, "missing VALUES keyword");
  }

  std::string update(int b, int e) {
    std::vector<std::string> parts;
    int i = tableName(b + 1, e, parts);
    std::string engine = resolveTable(parts);
    std::string al;
    if (i < e && !isWord(tk(i), "SET")) i = alias(i, e, al);
    if (al.empty()) al = parts.back();
    if (i >= e || !isWord(tk(i), "SET")) oraError(971, "missing SET keyword");
    Scope scope;
    Source src;
    src.alias = al;
    src.table = engine;
    scope.sources.push_back(src);
    int where = -1;
    for (int k = i + 1; k < e; k = skip(k))
      if (isWord(tk(k), "WHERE")) {
        where = k;
        break;
      }
    int se = where >= 0 ? where : e;
    const auto* types = c_.tableColumns(engine);
    std::string sets;
    for (const auto& r : split(i + 1, se, Tk::Comma)) {
      int eq = -1;
      for (int k = r.b; k < r.e; k = skip(k))
        if (isOp(tk(k), "=")) {
          eq = k;
          break;
        }
      if (eq < 0) oraError(927, "missing equal sign");
      if (tk(r.b).kind == Tk::LParen) {  // (A, B) = (SELECT ...)
        std::string cols;
        for (const auto& c : split(r.b + 1, match(r.b), Tk::Comma)) cols += (cols.empty() ? "" : ", ") + tk(c.e - 1).up;
        sets += (sets.empty() ? "" : ", ") + std::string("(") + cols + ") = " + expr(eq + 1, r.e, scope);
        continue;
      }
      int last = eq - 1;  // the column, after an optional alias
      if (!(last == r.b || (last == r.b + 2 && tk(r.b + 1).kind == Tk::Dot)))
        unsupported("SET target '" + quoteOf(r.b, eq) + "'");
      std::string col = tk(last).kind == Tk::Quoted ? tk(last).text : tk(last).up;
      VType target = VType::Unknown;
      if (types) {
        auto it = types->find(col);
        if (it != types->end()) target = it->second;
      }
      sets += (sets.empty() ? "" : ", ") + std::string("\"") + col + "\" = " +
              wrapFor(target, expr(eq + 1, r.e, scope), typeOf(eq + 1, r.e, scope));
    }
    std::string sql = "UPDATE \"" + engine + "\" AS \"" + al + "\" SET " + sets;
    if (where >= 0) sql += " WHERE " + expr(where + 1, e, scope);
    return sql;
  }

  std::string remove(int b, int e) {
    int i = b + 1;
    if (i < e && isWord(tk(i), "FROM")) ++i;
    std::vector<std::string> parts;
    i = tableName(i, e, parts);
    std::string engine = resolveTable(parts);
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

  // ---- DDL ----
  std::string ddlTokens(int b, int e) {
    std::string out;
    for (int i = b; i < e; ++i) {
      const Token& t = tk(i);
      std::string piece;
      if (t.kind == Tk::Ident && isSchema(t.up) && i + 2 < e && tk(i + 1).kind == Tk::Dot) {
        piece = "\"" + t.up + "__" + tk(i + 2).up + "\"";
        i += 2;
      } else if (t.kind == Tk::Ident && (t.up == "BYTE" || t.up == "CHAR") && i > b && tk(i - 1).kind == Tk::Number &&
                 i + 1 < e && tk(i + 1).kind == Tk::RParen) {
        continue;  // VARCHAR2(60 BYTE)
      } else if (t.kind == Tk::Ident && t.up == "SYSDATE") {
        piece = "(ORA_SYSDATE())";
      } else if (t.kind == Tk::Ident) {
        piece = t.up;
      } else if (t.kind == Tk::Quoted) {
        piece = "\"" + t.text + "\"";
      } else if (t.kind == Tk::String) {
        piece = t.text.empty() ? "NULL" : sqlQuote(t.text);
      } else if (t.kind == Tk::Bind || t.kind == Tk::OuterMark || t.kind == Tk::Semi) {
        unsupported("'" + t.text + "' in DDL");
      } else {
        piece = t.text;
      }
      if (!out.empty() && piece != "," && piece != ")" && out.back() != '(') out += ' ';
      out += piece;
    }
    return out;
  }

  std::string objectName(int& i, int e) {
    std::vector<std::string> parts;
    i = tableName(i, e, parts);
    return "\"" + resolveTableForCreate(parts) + "\"";
  }
  std::string resolveTableForCreate(const std::vector<std::string>& parts) {
    if (parts.size() == 2) return resolveTable(parts);
    return parts[0] == "DUAL" ? parts[0] : "VORNA__" + parts[0];
  }

  std::string ddl(int b, int e) {
    int i = b + 1;
    if (isWord(tk(b), "ALTER")) return alterTableAdd(i, e);
    if (isWord(tk(b), "DROP")) {
      if (i >= e) oraError(950, "invalid DROP option");
      std::string what = tk(i).up;
      if (what != "TABLE" && what != "VIEW" && what != "INDEX") unsupported("DROP " + what);
      ++i;
      std::string n = objectName(i, e);
      if (i != e) unsupported("DROP ... '" + quoteOf(i, e) + "'");
      return "DROP " + what + " " + n;
    }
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
    if (what == "TABLE") {
      std::string n = objectName(i, e);
      if (i >= e || tk(i).kind != Tk::LParen) unsupported("CREATE TABLE without a column list");
      int m = match(i);
      if (m + 1 != e) unsupported("CREATE TABLE options '" + quoteOf(m + 1, e) + "'");
      return "CREATE TABLE " + n + " (" + ddlTokens(i + 1, m) + ")";
    }
    if (what == "INDEX") {
      std::string n = objectName(i, e);
      if (i >= e || !isWord(tk(i), "ON")) oraError(969, "missing ON keyword");
      ++i;
      std::string t = objectName(i, e);
      return std::string("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + n + " ON " + t + " " + ddlTokens(i, e);
    }
    if (what == "VIEW") {
      std::string n = objectName(i, e);
      std::string cols;
      int i0 = 0;
      if (i < e && tk(i).kind == Tk::LParen) {
        int m = match(i);
        i0 = i + 1;
        cols = " (" + ddlTokens(i + 1, m) + ")";
        i = m + 1;
      }
      if (i >= e || !isWord(tk(i), "AS")) oraError(905, "missing keyword AS");
      QueryOut q = query(i + 1, e, nullptr);
      std::vector<std::string> names = q.names;
      if (!cols.empty()) {
        names.clear();
        for (const auto& r : split(i0, i0 == 0 ? 0 : match(i0 - 1), Tk::Comma)) names.push_back(tk(r.b).up);
      }
      // The engine keeps no types for computed view columns: the view's inferred types are kept beside it.
      std::string bare = n.substr(1, n.size() - 2);
      std::string meta = "CREATE TABLE IF NOT EXISTS ORA_VIEW_COLUMNS (VIEW_NAME TEXT, COLUMN_NAME TEXT, TYPE TEXT); "
                         "DELETE FROM ORA_VIEW_COLUMNS WHERE VIEW_NAME = " + sqlQuote(bare) + "; ";
      for (std::size_t k = 0; k < names.size() && k < q.types.size(); ++k) {
        const char* ty = q.types[k] == VType::Date ? "DATE" : q.types[k] == VType::Number ? "NUMBER"
                         : q.types[k] == VType::String ? "VARCHAR2" : nullptr;
        if (ty) meta += "INSERT INTO ORA_VIEW_COLUMNS VALUES (" + sqlQuote(bare) + ", " + sqlQuote(upperAscii(names[k])) + ", '" + ty + "'); ";
      }
      return (orReplace ? "DROP VIEW IF EXISTS " + n + "; " : std::string()) + "CREATE VIEW " + n + cols + " AS " + q.sql +
             "; " + meta;
    }
    unsupported("CREATE " + what);
  }

  // ALTER TABLE t ADD (c1 type, c2 type ...) or ADD c type: one engine statement per column.
  std::string alterTableAdd(int i, int e) {
    if (i >= e || !isWord(tk(i), "TABLE")) unsupported("ALTER " + (i < e ? tk(i).up : std::string()));
    ++i;
    std::string n = objectName(i, e);
    if (i >= e || !isWord(tk(i), "ADD")) unsupported("ALTER TABLE ... '" + quoteOf(i, e) + "'");
    ++i;
    int b = i, end = e;
    if (i < e && tk(i).kind == Tk::LParen) {
      end = match(i);
      if (end + 1 != e) unsupported("ALTER TABLE options '" + quoteOf(end + 1, e) + "'");
      b = i + 1;
    }
    std::string out;
    int depth = 0, start = b;
    for (int k = b; k <= end; ++k) {
      if (k < end && tk(k).kind == Tk::LParen) ++depth;
      if (k < end && tk(k).kind == Tk::RParen) --depth;
      if (k == end || (depth == 0 && tk(k).text == ",")) {
        if (k == start) oraError(904, "invalid identifier");
        if (!out.empty()) out += "; ";
        out += "ALTER TABLE " + n + " ADD COLUMN " + ddlTokens(start, k);
        start = k + 1;
      }
    }
    return out;
  }

  Connection::Impl& c_;
  const std::vector<Token>& t_;
  std::vector<int> match_;
};

}  // namespace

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
  return t;
}

std::vector<std::string> splitScript(const std::string& script) {
  // Lines holding only "/" end a block in SQL*Plus scripts; they carry nothing else.
  std::string text;
  std::size_t start = 0;
  while (start <= script.size()) {
    std::size_t nl = script.find('\n', start);
    std::string line = script.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    std::string trimmed = Trim(line);
    if (trimmed != "/") text += line;
    text += '\n';
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  std::vector<Token> toks = tokenize(text);
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i + 1 < toks.size()) {
    if (toks[i].kind == Tk::Semi) {
      ++i;
      continue;
    }
    std::size_t s = i;
    bool block = toks[i].kind == Tk::Ident && (toks[i].up == "BEGIN" || toks[i].up == "DECLARE");
    if (block) {
      int depth = 0;
      for (; i + 1 < toks.size(); ++i) {
        const Token& t = toks[i];
        if (t.kind != Tk::Ident) continue;
        if (t.up == "BEGIN" || t.up == "CASE") ++depth;
        else if (t.up == "END") {
          const Token& n = toks[i + 1];
          if (n.kind == Tk::Ident && (n.up == "LOOP" || n.up == "IF")) continue;
          if (--depth == 0) break;
        }
      }
      while (i + 1 < toks.size() && toks[i].kind != Tk::Semi) ++i;
    } else {
      while (i + 1 < toks.size() && toks[i].kind != Tk::Semi) ++i;
    }
    // i is at the ';' that ends the statement (kept for a block) or at the end of the input.
    std::size_t e = toks[i].kind == Tk::Semi ? (block ? toks[i].end : toks[i].begin) : toks[i].begin;
    out.push_back(text.substr(toks[s].begin, e - toks[s].begin));
    ++i;
  }
  return out;
}

}  // namespace vorna::dbi
