#include "platform/text/letter_case.h"

#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace vorna {

namespace {

// Blocks where capitals and small letters alternate, capital first (even) or small first.
bool pairedEvenCapital(char32_t c) {
  return (c >= 0x0100 && c <= 0x012F) || (c >= 0x0132 && c <= 0x0137) || (c >= 0x014A && c <= 0x0177);
}
bool pairedOddCapital(char32_t c) { return (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E); }

char32_t upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c < 0xE0) return c;
  if (c <= 0xFE) return c == 0xF7 ? c : c - 0x20;  // à..þ, not the division sign
  if (c == 0xFF) return 0x178;                      // ÿ
  if (pairedEvenCapital(c)) return c & 1 ? c - 1 : c;
  if (pairedOddCapital(c)) return c & 1 ? c : c - 1;
  if (c == 0x131) return 'I';  // dotless i
  if (c == 0x17F) return 'S';  // long s
  // Greek: the accented small vowels, then the small letters (final sigma is a sigma).
  if (c == 0x3AC) return 0x386;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3C2) return 0x3A3;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB)) return c - 0x20;
  if (c == 0x3CC) return 0x38C;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  // Cyrillic.
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  return c;
}

char32_t lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 0x20;
  if (c < 0xC0) return c;
  if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20;  // À..Þ, not the multiplication sign
  if (c == 0x178) return 0xFF;
  if (pairedEvenCapital(c)) return c & 1 ? c : c + 1;
  if (pairedOddCapital(c)) return c & 1 ? c + 1 : c;
  if (c == 0x130) return 'i';  // capital I with a dot
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB)) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

template <class Map>
std::string convert(std::string_view s, Map map) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) appendChar(out, map(nextChar(s, i)));
  return out;
}

}  // namespace

std::string AnsiUpperCase(std::string_view s) { return convert(s, upper); }
std::string AnsiLowerCase(std::string_view s) { return convert(s, lower); }

}  // namespace vorna
