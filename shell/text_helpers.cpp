// The library's text and number helpers (see text_helpers.h).
#include "shell/text_helpers.h"

#include <array>

namespace vorna {
namespace {

const char* const kMonths[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                 "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

struct Replacement {
  char32_t from, to;  // inclusive range
  char letter;
};

// StripSpecialChars: the signs that upset the forms' printers and the letters they cannot print. Œ, œ and Š give
// R, S and S: that is what the printed forms have always shown for them.
constexpr Replacement kSpecial[] = {
    {34, 34, ' '},    {39, 39, ' '},    {163, 164, ' '},  {169, 169, ' '},  {172, 172, ' '},  {177, 177, ' '},
    {182, 182, ' '},  {188, 191, ' '},  {222, 222, ' '},  {247, 247, ' '},  {254, 254, ' '},  {8221, 8221, ' '},
    {8224, 8225, ' '}, {192, 198, 'A'}, {199, 199, 'C'},  {200, 203, 'E'},  {161, 161, 'I'},  {204, 207, 'I'},
    {208, 208, 'D'},  {209, 209, 'N'},  {210, 214, 'O'},  {216, 216, 'O'},  {217, 219, 'U'},  {221, 221, 'Y'},
    {376, 376, 'Y'},  {338, 338, 'R'},  {339, 339, 'S'},  {352, 352, 'S'},  {381, 381, 'Z'},  {166, 166, 'a'},
    {170, 170, 'a'},  {224, 230, 'a'},  {223, 223, 'b'},  {162, 162, 'c'},  {231, 231, 'c'},  {232, 235, 'e'},
    {402, 402, 'f'},  {236, 239, 'i'},  {241, 241, 'n'},  {167, 167, 'o'},  {176, 176, 'o'},  {186, 186, 'o'},
    {242, 246, 'o'},  {248, 248, 'o'},  {181, 181, 'u'},  {249, 251, 'u'},  {165, 165, 'y'},  {253, 253, 'y'},
    {255, 255, 'y'},  {178, 178, '2'},  {179, 179, '3'},  {382, 382, 'z'},
};

// Accented letters only: quotes and other signs stay, and so do Å, Æ and Ø. Ü and ü (220 and 252)
// are in this table but not in kSpecial.
constexpr Replacement kAccents[] = {
    {192, 196, 'A'}, {199, 199, 'C'}, {200, 203, 'E'}, {204, 207, 'I'}, {209, 209, 'N'}, {210, 214, 'O'},
    {217, 220, 'U'}, {224, 228, 'a'}, {231, 231, 'c'}, {232, 235, 'e'}, {236, 239, 'i'}, {241, 241, 'n'},
    {242, 246, 'o'}, {249, 252, 'u'},
};

// A direct table for the code points the replacements cover (all below 512, but for a few typographic signs).
struct CharTable {
  // Indexed by the code point itself. As 0 means keep, a replacement letter can't be the NUL
  // character.
  std::array<char, 512> low{};  // 0 = keep
  // Holds the code points from 512 up; kSpecial uses three of the eight places (8221, 8224, 8225).
  // The constructor does not check the count, so a table may have at most eight of them.
  char32_t highFrom[8]{};
  char highTo[8]{};
  int highCount = 0;

  template <std::size_t N>
  explicit CharTable(const Replacement (&r)[N]) {
    for (const Replacement& x : r)
      for (char32_t c = x.from; c <= x.to; ++c) {
        if (c < low.size()) {
          low[c] = x.letter;
        } else {
          highFrom[highCount] = c;
          highTo[highCount++] = x.letter;
        }
      }
  }

  char find(char32_t c) const {
    if (c < low.size()) return low[c];
    for (int k = 0; k < highCount; ++k)
      if (highFrom[k] == c) return highTo[k];
    return 0;
  }
};

// Bytes below 0x80 are whole characters and skip the decoding. For others nextChar moves i past
// the character, and one without a replacement is copied with its original bytes. É (code point
// 201) becomes the single byte E, so the result can be shorter than the text.
std::string replaceWith(std::string_view text, const CharTable& table) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      const char r = table.low[b];
      out.push_back(r ? r : static_cast<char>(b));
      ++i;
      continue;
    }
    const std::size_t start = i;
    const char32_t c = nextChar(text, i);
    if (const char r = table.find(c))
      out.push_back(r);
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}

// A count of zero or less gives an empty text, which the alignment helpers rely on when a text is
// wider than its field.
std::string blanks(long count) { return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : std::string(); }

// Signed, so that width - lengthOf(text) can fall below zero instead of wrapping round.
long lengthOf(std::string_view text) { return static_cast<long>(Length(text)); }

// The digits of the text read as a number of at least `width` digits, the first `width` of them kept.
std::string digitsFor(std::string_view text, std::size_t width) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  if (digits.empty()) throw EConvertError("'' não é um número inteiro válido");
  const std::size_t firstSignificant = digits.find_first_not_of('0');
  // Leading zeros go before the width is applied, so they do not use up places: with width 11,
  // "00123456789012" becomes "123456789012" and is cut to "12345678901". A text of zeros only
  // keeps one of them. Shorter numbers are filled from the left: "123" becomes "00000000123".
  digits.erase(0, firstSignificant == std::string::npos ? digits.size() - 1 : firstSignificant);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  digits.resize(width);
  return digits;
}

}  // namespace

// Only the blank itself is removed; tabs and line breaks stay.
std::string TrimRightSpaces(std::string_view text) {
  std::size_t e = text.size();
  while (e > 0 && text[e - 1] == ' ') --e;
  return std::string(text.substr(0, e));
}

std::string TrimLeftSpaces(std::string_view text) {
  std::size_t b = 0;
  while (b < text.size() && text[b] == ' ') ++b;
  return std::string(text.substr(b));
}

std::string TrimSpaces(std::string_view text) { return TrimLeftSpaces(TrimRightSpaces(text)); }

// "ab" at width 5 gives three blanks and "ab". A text wider than the field is not cut.
std::string AlignRight(std::string_view text, int width) {
  return blanks(width - lengthOf(text)) + TrimSpaces(text);
}

std::string AlignLeft(std::string_view text, int width) {
  return TrimSpaces(text) + blanks(width - lengthOf(text));
}

// The character may take several bytes in the text, so it is encoded once and repeated as a
// string.
std::string RepeatChar(char32_t c, int count) {
  if (count <= 0) return {};
  const std::string one = fromCodePoint(c);
  return RepeatText(one, count);
}

std::string RepeatText(std::string_view text, int count) {
  std::string out;
  // Has to come before the cast below, which would turn a negative count into a huge size.
  if (count <= 0) return out;
  out.reserve(text.size() * static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) out.append(text);
  return out;
}

std::string SpacesText(int count) { return blanks(count); }

// Month 3 reads kMonths[2], "Março"; 0 and values above 12 give an empty text.
std::string MonthName(std::uint8_t month) { return month >= 1 && month <= 12 ? kMonths[month - 1] : ""; }

std::string MonthNameLong(std::uint8_t month) { return MonthName(month); }

void SplitDateTime(DateTimeParts& parts, TDateTime value) {
  const DateParts p = DecodeDateTime(value);
  parts.year = static_cast<std::uint16_t>(p.year);
  parts.month = static_cast<std::uint16_t>(p.month);
  parts.day = static_cast<std::uint16_t>(p.day);
  parts.hour = static_cast<std::uint16_t>(p.hour);
  parts.minute = static_cast<std::uint16_t>(p.minute);
  parts.second = static_cast<std::uint16_t>(p.second);
  parts.millisecond = static_cast<std::uint16_t>(p.millisecond);
}

std::string StripSpecialChars(std::string_view text) {
  // Built on the first call and only read afterwards.
  static const CharTable table(kSpecial);
  return replaceWith(text, table);
}

std::string RemoveAccents(std::string_view text) {
  static const CharTable table(kAccents);
  return replaceWith(text, table);
}

std::string ReplaceChar(std::string_view text, char32_t oldChar, char32_t newChar) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const char32_t c = nextChar(text, i);
    if (c == oldChar)
      appendChar(out, newChar);
    else
      out.append(text.substr(start, i - start));
  }
  return out;
}

// Goes from left to right and does not search the inserted text again: "aaa" with "aa" replaced by
// "b" gives "ba".
std::string ReplaceAllText(std::string_view text, std::string_view oldText, std::string_view newText) {
  // An empty search text would match at every position without moving i, and the loop would not
  // end.
  if (oldText.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;  // always at a character boundary
  while (i < text.size()) {
    if (text.compare(i, oldText.size(), oldText) == 0) {
      out.append(newText);
      i += oldText.size();
      continue;
    }
    // Jump to the next possible match, keeping to character boundaries.
    const std::size_t found = text.find(oldText, i + 1);
    // A match may begin inside a character. The loop below then passes stop and rests on the next
    // boundary, where the comparison above decides anew.
    const std::size_t stop = found == std::string_view::npos ? text.size() : found;
    const std::size_t from = i;
    while (i < stop) nextChar(text, i);
    out.append(text.substr(from, i - from));
  }
  return out;
}

// Each line is trimmed and followed by one blank, and the last Trim removes the final one. An
// empty line still adds its blank: "a", an empty line and "b" give "a" and "b" with two blanks
// between.
std::string JoinLines(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    out += Trim(text.substr(start, end - start));
    out.push_back(' ');
    if (end == text.size()) break;
    // A carriage return followed by a line feed is one break, so both are skipped; counted
    // separately they would add an empty line.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return Trim(out);
}

// Rewrites the caller's text and also returns it. Example: "123" is filled to 14 digits and gives
// "00.000.000/0001-23". A text without digits throws before anything is changed. Check digits are
// not verified.
std::string FormatCnpj(std::string& text) {
  const std::string d = digitsFor(text, 14);
  text = d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  return text;
}

// Works as FormatCnpj does, with 11 digits: "1234567890" gets a leading zero and gives
// "012.345.678-90".
std::string FormatCpf(std::string& text) {
  const std::string d = digitsFor(text, 11);
  text = d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return text;
}

double TextNumericValue(std::string_view text) {
  // The leading 0 lets a text without digits read as 0 and ",5" as "0,5".
  std::string kept = "0";
  bool separator = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      // Points are dropped as thousands separators and only the first comma is kept: "-1.234,56"
      // is read as "01234,56" and negated below.
      kept.push_back(c);
    } else if (c == ',' && !separator) {
      kept.push_back(c);
      separator = true;
    }
  }
  const double value = StrToFloat(kept);
  // The minus sign counts only as the very first character. Testing value against 0 avoids a
  // negative zero.
  if (kept != "0" && !text.empty() && text.front() == '-' && value != 0) return -value;
  return value;
}

double ControlNumericValue(const TControl& control) {
  // A control whose text is just its own name holds no entry. Without this test "Edit1" would read
  // as 1.
  if (control.Text == control.Name) return 0;
  return TextNumericValue(control.Text);
}

// Unlike AlignRight, this keeps the text's own blanks; a text wider than width comes back
// unchanged.
std::string PadLeftSpaces(std::string_view text, int width) {
  return blanks(width - lengthOf(text)) + std::string(text);
}

}  // namespace vorna
