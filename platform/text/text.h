// Text, number and date services of the platform, as the library's layouts use them.
//
// Contract (what every caller may rely on):
// - Texts are UTF-8 std::string. Every index and length here counts characters (code points), never bytes.
//   Invalid UTF-8 bytes count as one character each and are kept as they are.
// - Copy(s, index, count): Delphi's Copy, 1-based. index < 1 is taken as 1; count <= 0 or index past the end gives
//   an empty text; count past the end stops at the end. CopyView: the same characters, as a view into s.
// - Length(s): number of characters. Pos(sub, s): 1-based character position of the first occurrence, 0 when absent
//   or when sub is empty.
// - UpperCase/LowerCase change a-z / A-Z only; accented letters keep their case (the library's rule).
// - toCodePage/fromCodePage convert to and from the single-byte code pages of printers and text files (1252, 850).
//   A character the code page lacks becomes its plain letter when it has one (a letter with an accent), else '?'.
//   toCodePage gives no byte from 0x80 up that the code page leaves to controls: a byte that is not UTF-8 becomes
//   '?' and a C1 control (U+0080..U+009F) a blank. (850 prints every byte from 0x80 up as a character and has no
//   slot for a C1 control; 1252 reads its five undefined bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D as C1 controls,
//   fromCodePage gives them as such, and toCodePage never writes them.) The C0 controls below 0x20 and DEL pass:
//   they are the caller's printer codes. Any other code page throws std::invalid_argument.
// - printableText(text): a text that came from storage (or any text but a layout's own), as printers may get it:
//   text only, never a command. Every C0 control (below 0x20), DEL and C1 control (U+0080..U+009F) becomes one
//   blank; the pair CR LF becomes one blank (a line end inside a field that prints on one line); a byte that is not
//   UTF-8 becomes '?'. Every other character stays, so a text without those is given back unchanged and a text's
//   length changes only by the pairs. With LineBreaks::Kept the pairs CR LF stay as they are (a text that its
//   caller made of lines, each printed on a line of its own); a lone CR or LF is still a blank. Applied where a
//   stored text becomes printer output (the report component's placements, the printer text files' fields); what
//   toCodePage then writes holds no byte below 0x20 or 0x7F but the caller's own codes and line ends.
// - Numbers: FormatFloat (include/vorna/format.h) follows Delphi's FormatFloat with the decimal comma and the
//   thousands point, whatever the machine's locale: "0" "#" "." "," placeholders, "E+00"/"E-00" exponents, quoted
//   and plain literals, sections "positive;negative;zero" (a missing or empty one falls back to the first, which
//   puts a minus sign before a negative value). Rounding: the double's exact binary value taken to 18 significant
//   digits, then half away from zero at the mask's last decimal (2.675 -> "2,67" with "0.00", 0.125 -> "0,13").
//   A value that rounds to zero prints through the zero section, never as "-0". NaN and infinities print "NAN",
//   "INF", "-INF"; an empty mask gives FloatToText. FloatToText is the shortest text of a double with the decimal
//   comma and no grouping (456 -> "456", 7.5 -> "7,5"; 15 significant digits, "1E20" from 1e15 up and below
//   0.00001). FormatCurrency is "R$ 1.234,50" ("-R$ 1.234,50" when negative).
//   StrToFloat reads a number with the decimal comma (a point is also accepted when there is no comma) and throws
//   EConvertError on anything else, naming the text.
// - Dates: TDateTime is days since 30/12/1899 with the time of day as the fraction (before 1899 the fraction still
//   counts forward: -1.25 is 29/12/1899 06:00). Date texts use the short date format "dd/mm/yyyy". DateTimeToStr
//   adds " hh:nn:ss" only when the time is not midnight. Decoding rounds to the millisecond; a value outside the
//   years 1 to 9999 decodes to all zeros. StrToDate also reads "d/m/yy": a two-digit year falls within the fifty
//   years around the current one. Date and time errors throw EConvertError.
// - Now()/Date() read the workstation clock, which tests replace with setClock(); when the environment variable
//   VORNA_NOW holds "dd/mm/yyyy[ hh:nn:ss]" the default clock reads that fixed instant (so that a host program and the
//   library it loads, each with its own copy of this layer, agree in tests).
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vorna {

// The platform's conversion error (Delphi's EConvertError): a text that is not a number or a date.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- characters ----
std::size_t Length(std::string_view s);
std::string Copy(std::string_view s, long index, long count);
std::string_view CopyView(std::string_view s, long index, long count);
long Pos(std::string_view sub, std::string_view s);
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
// Equality with a-z and A-Z taken as the same (names of fields, databases, components); allocates nothing.
inline bool equalsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}
std::u32string toUtf32(std::string_view s);
std::string fromUtf32(std::u32string_view s);
std::string fromCodePoint(char32_t c);
std::string Trim(std::string_view s);  // Delphi Trim: drops characters <= ' ' at both ends
// Walking a text character by character without a copy: nextChar decodes the character at byte offset i (an invalid
// byte as toUtf32 reads it) and moves i past it; appendChar appends a character (as fromUtf32 writes it).
char32_t nextChar(std::string_view s, std::size_t& i);
void appendChar(std::string& out, char32_t c);

std::string toCodePage(std::string_view utf8, int codePage);
std::string fromCodePage(std::string_view bytes, int codePage);
enum class LineBreaks { Blank, Kept };
std::string printableText(std::string_view text, LineBreaks pairs = LineBreaks::Blank);

// ---- numbers ----
std::string FormatFloat(std::string_view mask, double value);
std::string FloatToText(double value);
std::string FormatCurrency(double value);
double StrToFloat(std::string_view text);
long long StrToInt(std::string_view text);  // throws EConvertError; accepts a leading sign and blanks around
std::string IntToStr(long long value);

// ---- dates ----
using TDateTime = double;

struct DateParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

TDateTime EncodeDate(int year, int month, int day);                       // throws EConvertError when invalid
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);  // fraction of a day
TDateTime EncodeDateTime(const DateParts& parts);
DateParts DecodeDateTime(TDateTime value);
TDateTime DateOf(TDateTime value);  // the date without its time

std::string DateToStr(TDateTime value);      // "dd/mm/yyyy"
std::string DateTimeToStr(TDateTime value);  // "dd/mm/yyyy", plus " hh:nn:ss" when the time is not midnight
std::string TimeToStr(TDateTime value);      // "hh:nn:ss"
// Masks: dd, d, mm, m, yyyy, yy, hh, h, nn, n, ss, s, zzz, '/', ':' and quoted literals; anything else is literal.
std::string FormatDateTime(std::string_view mask, TDateTime value);
TDateTime StrToDate(std::string_view text);      // "dd/mm/yyyy"
TDateTime StrToDateTime(std::string_view text);  // "dd/mm/yyyy[ hh:nn[:ss]]"

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TDateTime now() const = 0;
};
TDateTime Now();
TDateTime Date();
// Replaces the workstation clock (nullptr restores the default clock: the system clock, or VORNA_NOW's instant).
// Returns the previous one. Safe to call while other threads read the clock.
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock);
// A clock that always reads the given instant.
std::shared_ptr<Clock> fixedClock(TDateTime instant);

// ---- amount in words ----
// The amount-in-words component: Value in, Text out, as a cheque is written in Brazilian Portuguese.
class TExtenso {
 public:
  double Value = 0;
  std::string Text() const;  // throws std::invalid_argument for negative values or values above 999.999.999.999,99
};

}  // namespace vorna
