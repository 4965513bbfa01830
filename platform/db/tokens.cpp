// Tokens of Oracle SQL and PL/SQL, and the split of a script into statements.
#include <algorithm>
#include <cstring>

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

std::vector<std::string> splitScript(const std::string& script) {
  std::vector<std::string> out;
  for (ScriptStatement& s : scriptStatements(script)) out.push_back(std::move(s.sql));
  return out;
}

}  // namespace vorna::dbi

namespace vorna {

std::vector<ScriptStatement> scriptStatements(const std::string& script) {
  using namespace dbi;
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
  std::vector<ScriptStatement> out;
  // Lines of the script (the "/" lines kept as empty ones), so each statement can say where it begins.
  int line = 1;
  std::size_t counted = 0;
  std::size_t i = 0;
  while (i + 1 < toks.size()) {
    if (toks[i].kind == Tk::Semi) {
      ++i;
      continue;
    }
    std::size_t s = i;
    bool block = toks[i].kind == Tk::Ident && (toks[i].up == "BEGIN" || toks[i].up == "DECLARE");
    // A trigger's body is a block: CREATE [OR REPLACE] TRIGGER runs to the END of its BEGIN.
    for (std::size_t k = i + 1; !block && k < i + 4 && k + 1 < toks.size(); ++k)
      block = toks[i].up == "CREATE" && toks[k].kind == Tk::Ident && toks[k].up == "TRIGGER";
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
    line += static_cast<int>(std::count(text.begin() + static_cast<std::ptrdiff_t>(counted),
                                         text.begin() + static_cast<std::ptrdiff_t>(toks[s].begin), '\n'));
    counted = toks[s].begin;
    out.push_back({text.substr(toks[s].begin, e - toks[s].begin), line});
    ++i;
  }
  return out;
}

}  // namespace vorna
