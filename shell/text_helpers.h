// The library's own text and number helpers, which every layout uses to build the texts it prints on fixed-width
// forms. Pure routines: no state, no database; texts are UTF-8 and every length counts characters. "Blank" is the
// space character only.
//
// - AlignRight(t, w): (w - Length(t)) blanks, then TrimSpaces(t). The count comes from the untrimmed length, so a
//   text that carried blanks comes back shorter than w; a text as long as w or longer is neither padded nor cut.
// - AlignLeft(t, w): TrimSpaces(t), then (w - Length(t)) blanks; same counting.
// - TrimSpaces / TrimLeftSpaces / TrimRightSpaces: blanks only (tabs and line breaks stay).
// - RepeatChar(c, n), RepeatText(t, n), SpacesText(n): n copies; empty for n <= 0.
// - MonthName(m), MonthNameLong(m): "Janeiro" ... "Dezembro"; an empty text outside 1 to 12.
// - SplitDateTime(parts, value): the value's date and time in the seven fields of DateTimeParts.
// - StripSpecialChars(t): quotes and a few signs become blanks, accented letters plain ones, per character (the
//   length never changes); Ü and ü stay. RemoveAccents(t): the accented letters of Portuguese (Ü and ü too) become
//   plain; quotes stay.
// - ReplaceChar(t, old, new), ReplaceAllText(t, old, new): every occurrence (case-sensitive, left to right, without
//   overlap); an empty old text changes nothing.
// - JoinLines(t): the lines (split at CR, LF or CR LF), each trimmed of blanks and control characters and followed by
//   one blank, the whole trimmed again.
// - FormatCnpj(t) / FormatCpf(t): the digits of t as a number of at least 14 / 11 digits, in the mask
//   99.999.999/9999-99 / 999.999.999-99 (digits past the 14th / 11th are dropped); the result is stored in t and
//   returned. A text without digits throws EConvertError and leaves t as it was.
// - TextNumericValue(t): the digits of t and its first decimal comma, read as a number, negated when t begins with
//   "-"; 0 when t has no digit.
// - ControlNumericValue(c): 0 while the control's text is still its component name, else TextNumericValue(text).
// - PadLeftSpaces(t, w): (w - Length(t)) blanks, then t unchanged.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/text.h"
#include "platform/ui/control.h"
#include "vorna/format.h"

namespace vorna {

struct DateTimeParts {
  std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

std::string AlignRight(std::string_view text, int width);
std::string AlignLeft(std::string_view text, int width);
std::string TrimSpaces(std::string_view text);
std::string TrimLeftSpaces(std::string_view text);
std::string TrimRightSpaces(std::string_view text);
std::string RepeatChar(char32_t c, int count);
std::string RepeatText(std::string_view text, int count);
std::string SpacesText(int count);
std::string MonthName(std::uint8_t month);
std::string MonthNameLong(std::uint8_t month);
void SplitDateTime(DateTimeParts& parts, TDateTime value);
std::string StripSpecialChars(std::string_view text);
std::string ReplaceChar(std::string_view text, char32_t oldChar, char32_t newChar);
std::string RemoveAccents(std::string_view text);
std::string ReplaceAllText(std::string_view text, std::string_view oldText, std::string_view newText);
std::string JoinLines(std::string_view text);
std::string FormatCnpj(std::string& text);
std::string FormatCpf(std::string& text);
double TextNumericValue(std::string_view text);
double ControlNumericValue(const TControl& control);
std::string PadLeftSpaces(std::string_view text, int width);

}  // namespace vorna
