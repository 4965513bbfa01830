// Stored texts that hold every byte a printer would take as a command, and the scans that tell whether any of them
// reached a printer's stream or text file as one: for the tests that a stored text is only ever text on paper.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace vorna::testing {

// Oracle SQL expressions for three stored texts, each short enough for a column of 100 bytes: every C0 control and
// DEL; every C1 control in UTF-8; a CR LF pair, bytes that are not UTF-8 and a NUL. A test stores them, after a
// column's own text, in the columns a form prints.
inline std::string controlesC0Sql() {
  std::string e = "'<'";
  for (int c = 1; c < 32; ++c) e += " || CHR(" + std::to_string(c) + ")";
  return e + " || CHR(127) || '>'";
}
inline std::string controlesC1Sql() {
  std::string e = "'<";
  for (int c = 0x80; c < 0xA0; ++c) {
    e += '\xC2';
    e += static_cast<char>(c);
  }
  return e + ">'";
}
inline std::string quebraEInvalidosSql() {
  return "'<Rua' || CHR(13) || CHR(10) || 'abaixo \xFF\xFE\x80\x9B\xC3 fim>' || CHR(0)";
}

// "byte 0x0C at 1234": the byte of b at i, as the scans below tell it.
inline std::string byteAt(const std::string& b, std::size_t i) {
  char t[48];
  std::snprintf(t, sizeof t, "byte 0x%02X at %zu", static_cast<unsigned char>(b[i]), i);
  return t;
}

// The first byte of an ESC/P stream that is not the report writer's own (its escapes with their arguments, the pitch
// codes around SI and DC2, CR, LF, FF) nor a character the code page prints, as "byte 0x0C at 1234"; empty when
// every byte is text or the writer's. Code page 1252 leaves 0x81, 0x8D, 0x8F, 0x90 and 0x9D to controls; 850
// prints every byte from 0x80 up.
inline std::string comandoAlheioNoEscp(const std::string& b, int codePage) {
  const auto desc = [&b](std::size_t i) { return byteAt(b, i); };
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      if (i + 1 >= b.size()) return desc(i);
      const char cmd = b[i + 1];
      std::size_t args = 0;
      if (std::string_view("@20EF45PMg").find(cmd) != std::string_view::npos)
        args = 0;
      else if (cmd == '-' || cmd == 'W')
        args = 1;
      else if (cmd == '$')
        args = 2;
      else if (cmd == 'C')
        args = i + 2 < b.size() && b[i + 2] == '\0' ? 2 : 1;
      else
        return desc(i);
      // ESC P / ESC M then SI: condensed 17 and 20 cpi.
      if ((cmd == 'P' || cmd == 'M') && i + 2 < b.size() && b[i + 2] == '\x0f') args = 1;
      i += 1 + args;
    } else if (c == 0x12) {  // DC2 opens the writer's pitch codes "DC2 ESC P", "DC2 ESC M", "DC2 ESC g"
      if (i + 1 >= b.size() || b[i + 1] != '\x1b') return desc(i);
    } else if (c == '\r' || c == '\n' || c == '\f') {
    } else if (c < 0x20 || c == 0x7f) {
      return desc(i);
    } else if (codePage == 1252 && (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D)) {
      return desc(i);
    }
  }
  return {};
}

// The same for a printer text file in code page 1252: each line ends in CR LF, and the only other controls are the
// layouts' own ESC codes (ESC SI, ESC DC2, ESC 0, ESC 2, ESC G, ESC H).
inline std::string comandoAlheioNoArquivo(const std::string& b) {
  const auto desc = [&b](std::size_t i) { return byteAt(b, i); };
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      if (i + 1 >= b.size() || std::string_view("\x0f\x12" "02GH").find(b[i + 1]) == std::string_view::npos)
        return desc(i);
      ++i;
    } else if (c == '\r') {
      if (i + 1 >= b.size() || b[i + 1] != '\n') return desc(i);
      ++i;
    } else if (c < 0x20 || c == 0x7f || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) {
      return desc(i);
    }
  }
  return {};
}

}  // namespace vorna::testing
