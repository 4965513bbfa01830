// An ESC/P stream as a reader checks it, for goldens of what a printer gets: escapes by name ("<ESC $ 234>" with
// its position in 1/60 inch, "<ESC C 48>" the page length), texts as they are, CR, LF, FF, SI and DC2 by name and
// other bytes below 32 or above 126 in hex; each LF and FF ends a line of the dump.
#pragma once

#include <cstdio>
#include <string>

namespace vorna::testing {

inline std::string dumpEscp(const std::string& b) {
  std::string out;
  for (std::size_t i = 0; i < b.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(b[i]);
    auto arg = [&](std::size_t k) { return std::to_string(static_cast<unsigned char>(b[i + k])); };
    if (c == 0x1b && i + 1 < b.size()) {
      char cmd = b[i + 1];
      if (cmd == '$') {
        out += "<ESC $ " + std::to_string(static_cast<unsigned char>(b[i + 2]) +
                                          256 * static_cast<unsigned char>(b[i + 3])) + ">";
        i += 3;
      } else if (cmd == 'C' || cmd == '-' || cmd == 'W') {
        if (cmd == 'C' && b[i + 2] == '\0') {
          out += "<ESC C 0 " + arg(3) + ">";
          i += 3;
        } else {
          out += std::string("<ESC ") + cmd + " " + arg(2) + ">";
          i += 2;
        }
      } else {
        out += std::string("<ESC ") + cmd + ">";
        i += 1;
      }
    } else if (c == '\n') {
      out += "<LF>\n";
    } else if (c == '\r') {
      out += "<CR>";
    } else if (c == '\f') {
      out += "<FF>\n";
    } else if (c == 0x0f) {
      out += "<SI>";
    } else if (c == 0x12) {
      out += "<DC2>";
    } else if (c < 32 || c >= 127) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "<%02X>", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace vorna::testing
