// The engine functions behind the Oracle functions whose answers differ from the engine's own: the empty text is
// NULL, numbers become text with the decimal comma, dates are TDateTime numbers, texts count characters.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/db/internal.h"

namespace vorna::dbi {
namespace {

using Impl = Connection::Impl;

// The user data is the Impl that registerEngineFunctions hands over as `this`, so a function reads
// the options, row counters and pending error of the connection it was registered on.
Impl& implOf(sqlite3_context* ctx) { return *static_cast<Impl*>(sqlite3_user_data(ctx)); }

// Values rounded to 13 significant digits, so that 5.1 - 5 is 0.1 as Oracle's decimal numbers have it (the
// binary double carries the error of the subtraction in its last digits; amounts here have far fewer digits).
double decimal15(double v) {
  // Infinities and NaN have no decimal digits to round, and zero is already exact.
  if (!std::isfinite(v) || v == 0) return v;
  // A whole number of fewer than 13 digits is its own text: no round trip needed.
  if (std::fabs(v) < 1e12 && v == std::trunc(v)) return v;
  // 5.1 - 5 is 0.09999999999999964 in binary; with 13 significant digits it prints as "0.1", which
  // strtod reads back as the double nearest 0.1. Both calls use the same locale, so they agree on
  // the decimal point.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.13g", v);
  return std::strtod(buf, nullptr);
}

// Oracle's text of a number (TM format) with the decimal comma: 7.5 -> "7,5", 0.5 -> ",5".
std::string numberText(double v) {
  std::string s = FloatToText(decimal15(v));
  // Oracle writes no zero before the decimal comma: "0,5" becomes ",5" and "-0,5" becomes "-,5". A
  // plain "0" has no comma and stays as it is.
  if (s.rfind("0,", 0) == 0) s.erase(0, 1);
  else if (s.rfind("-0,", 0) == 0) s.erase(1, 1);
  return s;
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }
// Blobs count as text because text() reads the bytes of both in the same way.
bool isText(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_TEXT || sqlite3_value_type(v) == SQLITE_BLOB; }

// NULL and the empty text both come back as nullopt, so callers have one test for what Oracle
// treats as one value. Numbers take their Oracle text on the way.
std::optional<std::string> text(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return std::nullopt;
    case SQLITE_INTEGER: return IntToStr(sqlite3_value_int64(v));
    case SQLITE_FLOAT: return numberText(sqlite3_value_double(v));
    default: {
      // The text is fetched before its byte count, since sqlite3_value_text may convert the value
      // and the count must describe the converted bytes.
      const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
      int n = sqlite3_value_bytes(v);
      if (n == 0) return std::nullopt;
      // The length is passed explicitly, so a text with a NUL byte inside is not cut there.
      return std::string(p, static_cast<std::size_t>(n));
    }
  }
}

// This is the counterpart of text(): an empty result leaves as NULL. SQLITE_TRANSIENT makes SQLite
// take its own copy, which is needed because the string is often a local that dies when the
// function returns.
void resultText(sqlite3_context* ctx, const std::string& s) {
  if (s.empty()) sqlite3_result_null(ctx);
  else sqlite3_result_text(ctx, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* ctx, double d) {
  // Whole results go back as integers, so 3.0 is shown as 3. The bound of 9e15 lies just below
  // 2^53, up to which a double holds each whole number exactly; larger values, infinities and NaN
  // stay doubles.
  if (std::floor(d) == d && std::fabs(d) < 9e15) sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
  else sqlite3_result_double(ctx, d);
}

// The noreturn mark lets functions with a result end in a call to fail without returning a value.
[[noreturn]] void fail(int code, const std::string& msg) { oraError(code, msg); }

double toNumber(const std::string& s) {
  std::string t = Trim(s);
  try {
    // StrToFloat reports bad text with its own exception, which is replaced here by the error
    // Oracle gives for the same text.
    return StrToFloat(t);
  } catch (const EConvertError&) {
    fail(1722, "invalid number");
  }
}

// A NULL would read as 0 here, so a function that must answer NULL for it has to test with isNull
// before calling.
double number(sqlite3_value* v) {
  if (isText(v)) return toNumber(*text(v));
  return sqlite3_value_double(v);
}

// Whole-number arguments (positions, lengths, counts, places, months, code points) are truncated as Oracle
// truncates them; past what the engine's integers hold the conversion would be undefined, so such values are
// Oracle's numeric overflow.
long long wholeArg(double v) {
  // 9.2e18 lies just under 2^63, the end of the 64-bit range, so the cast below stays defined. The
  // cut is toward zero: 2.7 gives 2 and -2.7 gives -2.
  if (!std::isfinite(v) || std::fabs(v) >= 9.2e18) fail(1426, "numeric overflow");
  return static_cast<long long>(std::trunc(v));
}
int intArg(double v) {
  long long n = wholeArg(v);
  // The lower bound is one above the smallest int, which keeps the range symmetric, so a result
  // can be negated without overflow.
  if (n < -2147483647LL || n > 2147483647LL) fail(1426, "numeric overflow");
  return static_cast<int>(n);
}
[[noreturn]] void yearOutOfRange() { fail(1841, "(full) year must be between -4713 and +9999, and not be 0"); }
// A date argument must lie in the years 1..9999 that dates can hold.
double dateArg(double d) {
  // Finiteness is tested first so that an infinity or NaN does not reach DecodeDateTime. A decoded
  // year of 0 marks a day number outside the supported years.
  if (!std::isfinite(d) || DecodeDateTime(d).year == 0) yearOutOfRange();
  return d;
}
// Texts are bounded as Oracle bounds them: 4,000 characters in SQL, 32,767 in a block's own expressions.
std::size_t stringLimit(sqlite3_context* ctx) { return implOf(ctx).plsqlExpression ? 32767 : 4000; }
// The same overflow has two Oracle errors: 6502 inside a block's expression and 1489 in a SQL
// statement, chosen by the flag that also sets the limit.
[[noreturn]] void tooLong(sqlite3_context* ctx) {
  if (implOf(ctx).plsqlExpression) fail(6502, "PL/SQL: numeric or value error: character string buffer too small");
  fail(1489, "result of string concatenation is too long");
}

// Runs a function body and turns a C++ error into an engine error that the statement rethrows.
template <class F>
void guarded(sqlite3_context* ctx, F&& f) {
  // SQLite calls these functions from C code, through which a C++ exception must not travel, so it
  // is stopped here.
  try {
    f();
  } catch (const std::exception& e) {
    Impl& c = implOf(ctx);
    // The first exception is kept whole, with its type and code, because the engine error carries
    // just the message. A later failure in the same statement does not replace it.
    if (!c.pendingError) c.pendingError = std::current_exception();
    sqlite3_result_error(ctx, e.what(), -1);
  }
}

// ---- dates ----
const char* kMonths[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

std::string two(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v);
  return b;
}

// The mask is walked from left to right against an uppercase copy, while quoted text is taken from
// the original. The index i serves both strings, so they must stay equal in length.
std::string dateFormat(TDateTime d, const std::string& fmt) {
  DateParts p = DecodeDateTime(d);
  if (p.millisecond >= 500) {  // Oracle dates hold whole seconds
    // Half a second is added to the day number before decoding again, so the carry reaches every
    // field: 23:59:59.600 becomes 00:00:00 of the next day. Milliseconds are not printed, so what
    // is left of them does no harm.
    p = DecodeDateTime(d + 0.5 / 86400.0);
  }
  std::string up = upperAscii(fmt), out;
  std::size_t i = 0;
  // Near the end of the mask compare sees a shorter piece, which simply does not match.
  auto at = [&](const char* w) { return up.compare(i, std::strlen(w), w) == 0; };
  while (i < up.size()) {
    if (fmt[i] == '"') {
      std::size_t e = fmt.find('"', i + 1);
      // Without a closing quote the rest of the mask is literal text; i then ends up past the end
      // and the loop stops.
      if (e == std::string::npos) e = fmt.size();
      out += fmt.substr(i + 1, e - i - 1);
      i = e + 1;
      continue;
    }
    // Longer codes must be tested before their own beginnings: YYYY before YY, MONTH before MON,
    // HH24 and HH12 before HH. Were YY tried first, YYYY for 2027 would print "2727". A letter
    // that matches no code is an error, while other characters are copied.
    if (at("YYYY") || at("RRRR")) { char b[8]; std::snprintf(b, sizeof b, "%04d", p.year); out += b; i += 4; }
    else if (at("YY") || at("RR")) { out += two(p.year % 100); i += 2; }
    else if (at("MONTH")) { out += kMonths[p.month - 1]; i += 5; }
    else if (at("MON")) { out += kMonths[p.month - 1]; i += 3; }
    else if (at("MM")) { out += two(p.month); i += 2; }
    else if (at("MI")) { out += two(p.minute); i += 2; }
    else if (at("DD")) { out += two(p.day); i += 2; }
    else if (at("HH24")) { out += two(p.hour); i += 4; }
    else if (at("HH12")) { out += two(p.hour % 12 == 0 ? 12 : p.hour % 12); i += 4; }
    else if (at("HH")) { out += two(p.hour % 12 == 0 ? 12 : p.hour % 12); i += 2; }
    else if (at("SS")) { out += two(p.second); i += 2; }
    else if (at("AM") || at("PM")) { out += p.hour < 12 ? "AM" : "PM"; i += 2; }
    else if (std::isalpha(static_cast<unsigned char>(up[i]))) fail(1821, "date format not recognized: " + fmt);
    else out += fmt[i++];
  }
  return out;
}

TDateTime parseDate(const std::string& s, const std::string& fmt) {
  std::string up = upperAscii(fmt);
  // Parts the mask does not name keep these values, so '03/2027' read with 'MM/YYYY' is midnight
  // on 1 March 2027.
  int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  bool pm = false, hasAmPm = false;
  std::size_t i = 0, j = 0;
  auto at = [&](const char* w) { return up.compare(i, std::strlen(w), w) == 0; };
  // Reads a number of at most maxDigits digits after optional spaces. Fewer digits are enough, so
  // '5/3/2027' fits 'DD/MM/YYYY', and stopping at the maximum lets 'YYYYMMDD' split '20270315'
  // into 2027, 3 and 15.
  auto num = [&](int maxDigits) {
    while (j < s.size() && s[j] == ' ') ++j;
    int v = 0, n = 0;
    while (j < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[j]))) {
      v = v * 10 + (s[j] - '0');
      ++j;
      ++n;
    }
    // At least one digit is required; otherwise the field would silently become 0.
    if (n == 0) fail(1858, "a non-numeric character was found where a numeric was expected: " + s);
    return v;
  };
  while (i < up.size()) {
    // A two-digit year, under YY and RR alike, falls in 1950 to 2049: 49 is 2049 and 50 is 1950.
    if (at("YYYY") || at("RRRR")) { year = num(4); i += 4; }
    else if (at("YY") || at("RR")) { year = num(2); year += year < 50 ? 2000 : 1900; i += 2; }
    else if (at("MM")) { month = num(2); i += 2; }
    else if (at("MI")) { minute = num(2); i += 2; }
    else if (at("DD")) { day = num(2); i += 2; }
    else if (at("HH24")) { hour = num(2); i += 4; }
    else if (at("HH12")) { hour = num(2); i += 4; }
    else if (at("HH")) { hour = num(2); i += 2; }
    else if (at("SS")) { second = num(2); i += 2; }
    else if (at("AM") || at("PM")) {
      hasAmPm = true;
      while (j < s.size() && s[j] == ' ') ++j;
      // The first letter alone decides between morning and afternoon. The hour is not changed yet,
      // because the marker may stand before the hour in the mask.
      pm = j < s.size() && (s[j] == 'P' || s[j] == 'p');
      // Two characters are consumed, but never beyond the end of the input.
      j = std::min(s.size(), j + 2);
      i += 2;
    } else {
      // A separator in the mask matches any one non-digit of the input. A digit is left for the
      // next field, so '15032027' can be read with 'DD/MM/YYYY'.
      if (j < s.size() && !std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
      ++i;
    }
  }
  while (j < s.size() && s[j] == ' ') ++j;
  // Nothing but spaces may be left over: '15/03/2027 10:30' read with 'DD/MM/YYYY' stops at
  // "10:30" and is refused.
  if (j != s.size()) fail(1830, "date format picture ends before converting entire input string: " + s);
  // The remainder by 12 comes first so that 12 AM is 0 and 12 PM is 12; 3 PM is 3 + 12 = 15.
  if (hasAmPm) hour = hour % 12 + (pm ? 12 : 0);
  try {
    // The fields were read as bare numbers, so a day such as 31/02 is caught here by the encoding
    // and reported as an Oracle error.
    return EncodeDate(year, month, day) + EncodeTime(hour, minute, second, 0);
  } catch (const EConvertError&) {
    fail(1839, "date not valid: " + s);
  }
}

// Whether t begins as "d/m/yyyy": the session's own date text, read as the short date format is. A year of fewer
// digits is not that text: it goes to the session's format as Oracle reads it (the server's ora_text_to_date does the
// same), so that '11/03/27' is the same day on both engines, never 2027 on one and the year 27 on the other.
bool shortDateWithFullYear(const std::string& t) {
  std::size_t i = 0;
  // Two rounds take the day and the month, each of one or two digits followed by a slash.
  for (int part = 0; part < 2; ++part) {
    const std::size_t start = i;
    while (i < t.size() && i - start < 2 && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
    // The length is checked before t[i] is read, so a text that ends after its digits is turned
    // down without reading past it.
    if (i == start || i >= t.size() || t[i] != '/') return false;
    ++i;
  }
  const std::size_t start = i;
  while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
  // The year needs exactly four digits, followed by the end or a space before a time: '1/3/2027
  // 10:00' passes and '11/03/27' does not.
  return i - start == 4 && (i == t.size() || t[i] == ' ');
}

// Three readings are tried in order: ISO text, a short date with a full year, and the session's
// format. The order matters because the first two are recognised by shape whatever the session's
// format is.
TDateTime textToDate(const std::string& s, const std::string& nls) {
  std::string t = Trim(s);
  // The length test comes first so that positions 4 and 7 exist. 'YYYY-MM-DD' is ten characters
  // long, so a longer text is taken to carry a time.
  if (t.size() >= 10 && t[4] == '-' && t[7] == '-') return parseDate(t, t.size() > 10 ? "YYYY-MM-DD HH24:MI:SS" : "YYYY-MM-DD");
  if (shortDateWithFullYear(t)) {
    // A failure here is not final: the text goes on to the session's format, and if that fails too
    // the caller gets the Oracle error raised by parseDate.
    try {
      return StrToDateTime(t);
    } catch (const EConvertError&) {
    }
  }
  return parseDate(t, nls);
}

// ---- numbers ----
// Places past the range of doubles change nothing (or leave nothing), and would overflow the scale.
double roundTo(double v, int places) {
  // The value is cleaned before scaling and again after it. 1.005 * 100 is 100.49999999999999 in
  // binary; the second cleaning makes it 100.5, so rounding to two places gives 1.01 and not 1.
  v = decimal15(v);
  if (places > 330 || places < -330) return places > 0 ? v : 0;
  double p = std::pow(10.0, places);
  double s = decimal15(v * p);
  // Rounding works on the absolute value and the sign is put back below, so halves move away from
  // zero: 2.5 gives 3 and -2.5 gives -3. Negative places work too: 1250 at -2 scales to 12.5 and
  // ends as 1300.
  double a = std::floor(std::fabs(s) + 0.5);
  return decimal15(std::copysign(a, s) / p);
}

double truncTo(double v, int places) {
  v = decimal15(v);
  if (places > 330 || places < -330) return places > 0 ? v : 0;
  // A small difference of large numbers (1202.1 - 1202) carries the binary noise of its operands, far below the
  // digits it keeps (0.0999999999999091): Oracle's decimal arithmetic has none, so it goes before the cut, or the cut
  // would drop a digit the value has (0.1 to 0).
  if (places < 12 && std::fabs(v) < 1e3) v = std::round(v * 1e12) / 1e12;
  double p = std::pow(10.0, places);
  // The product is cleaned before the cut: 1.15 * 100 is 114.99999999999999 in binary, and cutting
  // that would give 1.14 for two places.
  double s = decimal15(v * p);
  // The cut is toward zero, so -2.7 at 0 places is -2.
  return decimal15(std::trunc(s) / p);
}

// The mask is split at its decimal mark, the integer digits are laid into it from the right, and
// the sign and decimals are added last. For example, 1234.5 with '9G999D00' gives " 1.234,50",
// whose first column is kept for the sign.
std::string numberFormat(double v, const std::string& fmtIn) {
  std::string fmt = upperAscii(fmtIn);
  bool fm = false;
  // FM is removed before anything is measured, so it takes part neither in the digit positions nor
  // in the overflow width.
  if (fmt.rfind("FM", 0) == 0) {
    fm = true;
    fmt.erase(0, 2);
  }
  std::size_t dec = fmt.find_first_of(".D");
  std::string ip = fmt.substr(0, dec), fp = dec == std::string::npos ? "" : fmt.substr(dec + 1);
  // Digits and group marks are accepted before the decimal mark and digits alone after it;
  // anything else makes the mask invalid.
  for (char ch : ip)
    if (!std::strchr("90G,", ch)) fail(1481, "invalid number format model: " + fmtIn);
  for (char ch : fp)
    if (!std::strchr("90", ch)) fail(1481, "invalid number format model: " + fmtIn);
  int decimals = static_cast<int>(fp.size());
  double r = roundTo(v, decimals);
  // The sign is taken after rounding, so -0.001 shown with two decimals carries no minus.
  bool neg = r < 0;
  double a = std::fabs(r);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, a);
  std::string digits = buf;
  std::string intDigits = digits.substr(0, digits.find('.'));
  std::string fracDigits = decimals ? digits.substr(digits.find('.') + 1) : "";
  if (intDigits == "0" && (decimals > 0 || ip.find('0') != std::string::npos)) intDigits.clear();
  // A zero integer part counts as no digits, so the mask decides whether it shows: 0.5 is ",50"
  // under '999D00' and "0,50" under '990D00', after leading blanks.
  if (intDigits == "0") intDigits.clear();
  int positions = 0;
  for (char ch : ip) positions += (ch == '9' || ch == '0');
  // With more integer digits than positions the whole width, sign column included, is filled with
  // '#': 1234 under '999' gives "####".
  if (static_cast<int>(intDigits.size()) > positions) return std::string(fmt.size() + 1 + (fm ? 0 : 0), '#');
  // Without decimals a zero would leave nothing to print, so one digit is put back and '999' shows
  // 0 as "0" after its blanks.
  if (intDigits.empty() && decimals == 0 && positions > 0) intDigits = "0";
  // From the first 0 of the mask to the right, unused positions print zeros: 5 under '0999' gives
  // "0005".
  std::size_t firstZero = ip.find('0');
  std::string out(ip.size(), ' ');
  int di = static_cast<int>(intDigits.size()) - 1;
  bool printed = false;
  // Going from right to left aligns the units with the last position, and positions left over on
  // the left stay blank.
  for (int k = static_cast<int>(ip.size()) - 1; k >= 0; --k) {
    char ch = ip[static_cast<std::size_t>(k)];
    if (ch == '9' || ch == '0') {
      if (di >= 0) {
        out[static_cast<std::size_t>(k)] = intDigits[static_cast<std::size_t>(di--)];
        printed = true;
      } else if (firstZero != std::string::npos && static_cast<std::size_t>(k) >= firstZero) {
        out[static_cast<std::size_t>(k)] = '0';
        printed = true;
      }
    } else {  // a group separator shows only between digits
      // A group mark needs a digit already printed on its right and more digits, or forced zeros,
      // on its left. So 12 under '9G999' shows no separator, while 1234 shows "1.234".
      bool more = di >= 0 || (firstZero != std::string::npos && static_cast<std::size_t>(k) > firstZero);
      if (printed && more) out[static_cast<std::size_t>(k)] = ch == 'G' ? '.' : ',';
    }
  }
  std::string result = " " + out;
  // The letter D stands for the decimal comma, while a literal point in the mask stays a point.
  if (dec != std::string::npos) result += (fmt[dec] == 'D' ? "," : ".") + fracDigits;
  if (neg) {
    // The minus takes the blank just before the first printed character, so -5 under '999' is "
    // -5". The column put in front of the digits provides that blank even when they fill the mask.
    std::size_t p = result.find_first_not_of(' ');
    if (p == std::string::npos || p == 0) result = "-" + result;
    else result[p - 1] = '-';
  }
  // Blanks are removed after the sign is placed, since the sign needs one of them.
  if (fm) {
    std::size_t p = result.find_first_not_of(' ');
    result = p == std::string::npos ? "" : result.substr(p);
  }
  return result;
}

// ---- characters ----
std::u32string u32(const std::string& s) { return toUtf32(s); }
std::string u8(const std::u32string& s) { return fromUtf32(s); }

bool likeMatch(const std::u32string& p, std::size_t pi, const std::u32string& s, std::size_t si, char32_t esc) {
  while (pi < p.size()) {
    char32_t c = p[pi];
    // The character after the escape is compared literally, even if it is '%' or '_'. An escape
    // that ends the pattern has nothing to protect and is treated as an ordinary character; esc is
    // 0 when no escape was given.
    if (esc && c == esc && pi + 1 < p.size()) {
      if (si >= s.size() || s[si] != p[pi + 1]) return false;
      pi += 2;
      ++si;
      continue;
    }
    if (c == U'%') {
      while (pi < p.size() && p[pi] == U'%') ++pi;
      // A '%' at the end accepts whatever is left, with no need to try positions.
      if (pi == p.size()) return true;
      // The rest of the pattern is tried at each later position of the text, so 'A%C' still
      // matches 'ABCC' after failing at the first C.
      for (std::size_t k = si; k <= s.size(); ++k)
        if (likeMatch(p, pi, s, k, esc)) return true;
      return false;
    }
    if (si >= s.size()) return false;
    if (c != U'_' && c != s[si]) return false;
    ++pi;
    ++si;
  }
  // With the pattern used up, the text must be used up too: 'AB' does not match 'ABC'.
  return si == s.size();
}

// The set is a collection of characters and not a word: trimming 'xyxA' on the left with 'yx'
// leaves 'A'. The tests of b against e keep the ends from crossing when everything is trimmed.
std::u32string trimSet(const std::u32string& s, const std::u32string& set, bool left, bool right) {
  std::size_t b = 0, e = s.size();
  if (left)
    while (b < e && set.find(s[b]) != std::u32string::npos) ++b;
  if (right)
    while (e > b && set.find(s[e - 1]) != std::u32string::npos) --e;
  return s.substr(b, e - b);
}

char32_t upperChar(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  // Latin-1 letters also lie 32 apart in the two cases, so 0xE3 becomes 0xC3. 0xF7 is the division
  // sign and not a letter, and 0xFF is left out because its capital lies outside Latin-1.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}
char32_t lowerChar(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 32;
  // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  return c;
}

// SQLite's callback signature is fixed, so it is written once here; UNUSED_ARGS silences warnings
// where a function does not need both arguments.
#define FN(name) void name(sqlite3_context* ctx, int argc, sqlite3_value** argv)
#define UNUSED_ARGS (void)argc; (void)argv

FN(fConcat) {
  guarded(ctx, [&] {
    // NULL arguments add nothing, so 'a' joined to NULL is 'a'; if all of them are NULL the text
    // stays empty and resultText returns NULL.
    std::string r;
    for (int i = 0; i < argc; ++i)
      if (auto t = text(argv[i])) r += *t;
    // Characters are counted only when the bytes exceed the limit, because a text never has more
    // characters than bytes.
    if (r.size() > stringLimit(ctx) && static_cast<std::size_t>(Length(r)) > stringLimit(ctx)) tooLong(ctx);
    resultText(ctx, r);
  });
}
FN(fDateText) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // A value that is already text is passed on as it stands, without being checked as a date.
    if (isText(argv[0])) return resultText(ctx, *text(argv[0]));
    resultText(ctx, dateFormat(sqlite3_value_double(argv[0]), implOf(ctx).options.nlsDateFormat));
  });
}
FN(fSysdate) {
  UNUSED_ARGS;
  Impl& c = implOf(ctx);
  // While a statement runs the time is the one stored for it, so its rows all see the same
  // SYSDATE; outside a statement the clock is read.
  sqlite3_result_double(ctx, c.execDepth > 0 ? c.statementNow : c.options.clock->now());
}
FN(fUser) {
  UNUSED_ARGS;
  resultText(ctx, implOf(ctx).options.userName);
}
FN(fRownum) {
  UNUSED_ARGS;
  // The argument selects a counter, so different ROWNUM uses in one statement can count apart. The
  // count rises before it is returned, and a second call for the same row would advance it again.
  sqlite3_result_int64(ctx, ++implOf(ctx).rownum[sqlite3_value_int64(argv[0])]);
}
FN(fCall) {
  guarded(ctx, [&] {
    // The first argument is the routine's name and the rest are its parameters.
    std::string name = text(argv[0]).value_or("");
    std::vector<Variant> args;
    for (int i = 1; i < argc; ++i) {
      switch (sqlite3_value_type(argv[i])) {
        case SQLITE_NULL: args.push_back(Variant::Null()); break;
        // Integers and floats are both handed over as doubles, which also covers dates, since they
        // are day numbers here.
        case SQLITE_INTEGER: case SQLITE_FLOAT: args.push_back(Variant::fromDouble(sqlite3_value_double(argv[i]))); break;
        default: args.push_back(Variant::fromString(*text(argv[i])));
      }
    }
    Impl& c = implOf(ctx);
    Variant r = c.self->callRoutine(name, args);
    // The result takes the engine's types: null or empty becomes NULL, a Boolean becomes 1 or 0,
    // and whatever is not text goes back as a number.
    if (r.isNull() || r.isEmpty()) sqlite3_result_null(ctx);
    else if (r.isString()) resultText(ctx, r.toString());
    else if (r.type() == VarType::Boolean) sqlite3_result_int(ctx, r.toBool());
    else resultNumber(ctx, r.toDouble());
  });
}
FN(fToChar) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // The arguments are the value, the mask, a flag saying that the value is a date, and
    // optionally the NLS text. A NULL or empty mask means the default text.
    auto fmt = text(argv[1]);
    bool date = sqlite3_value_int(argv[2]) != 0;
    if (isText(argv[0]) && !date) {
      if (!fmt) return resultText(ctx, *text(argv[0]));
      // Text under a number mask is first read as a number, so text that is not one fails with
      // "invalid number".
      return resultText(ctx, numberFormat(toNumber(*text(argv[0])), *fmt));
    }
    if (date) {
      double d = isText(argv[0]) ? textToDate(*text(argv[0]), implOf(ctx).options.nlsDateFormat) : sqlite3_value_double(argv[0]);
      return resultText(ctx, dateFormat(d, fmt ? *fmt : implOf(ctx).options.nlsDateFormat));
    }
    double v = sqlite3_value_double(argv[0]);
    if (!fmt) return resultText(ctx, numberText(v));
    std::string up = upperAscii(*fmt);
    // The flag may be unset for a value that is a date after all, so the mask is examined as well.
    // A lone D does not count, since '9G999D00' is a number mask.
    bool dateFmt = up.find("DD") != std::string::npos || up.find("YY") != std::string::npos ||
                   up.find("HH") != std::string::npos || up.find("SS") != std::string::npos ||
                   up.find("MM") != std::string::npos;
    std::string r = dateFmt ? dateFormat(v, *fmt) : numberFormat(v, *fmt);
    if (argc > 3 && !dateFmt) {  // 'NLS_NUMERIC_CHARACTERS=dg': the decimal and group characters of D and G
      std::string nls = upperAscii(text(argv[3]).value_or(""));
      std::size_t eq = nls.find('=');
      std::string chars = eq == std::string::npos ? "" : Trim(nls.substr(eq + 1));
      // The two characters may come quoted, so an opening quote is skipped; the first is then the
      // decimal mark and the second the group mark.
      if (chars.size() >= 2 && chars[0] == '\'') chars = chars.substr(1);
      if (chars.size() < 2) fail(12702, "invalid NLS parameter string used in SQL function");
      std::string up = upperAscii(*fmt), out;
      // Both marks are exchanged in one pass. With '.,' the text "1.234,50" becomes "1,234.50";
      // two replacements in a row would change again what the first one had written.
      for (char ch : r) out += ch == ',' && up.find('D') != std::string::npos ? chars[0] : ch == '.' && up.find('G') != std::string::npos ? chars[1] : ch;
      r = out;
    }
    resultText(ctx, r);
  });
}
FN(fTrunc) {
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double v = number(argv[0]);
    // A text second argument means that the value is a date and the text names the unit to cut to;
    // a number there means decimal places.
    if (argc > 1 && isText(argv[1])) {
      std::string f = upperAscii(*text(argv[1]));
      DateParts p = DecodeDateTime(dateArg(v));
      if (f == "DD" || f == "DDD" || f == "J" || f == "DAY") return resultNumber(ctx, std::floor(v));
      if (f == "MM" || f == "MON" || f == "MONTH") return resultNumber(ctx, EncodeDate(p.year, p.month, 1));
      if (f == "YYYY" || f == "YY" || f == "YEAR" || f == "RRRR") return resultNumber(ctx, EncodeDate(p.year, 1, 1));
      fail(1898, "too many precision specifiers: " + f);
    }
    if (argc > 1 && isNull(argv[1])) return sqlite3_result_null(ctx);
    // Without a second argument the cut is at 0 places, which also drops the time of a date:
    // 46000.75 becomes 46000.
    int places = argc > 1 ? intArg(number(argv[1])) : 0;
    resultNumber(ctx, truncTo(v, places));
  });
}
FN(fRound) {
  guarded(ctx, [&] {
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) return sqlite3_result_null(ctx);
    double v = number(argv[0]);
    if (argc > 1 && isText(argv[1])) return resultNumber(ctx, std::floor(v + 0.5));
    int places = argc > 1 ? intArg(number(argv[1])) : 0;
    resultNumber(ctx, roundTo(v, places));
  });
}
FN(fSubstr) {
  guarded(ctx, [&] {
    auto s = text(argv[0]);
    if (!s || isNull(argv[1]) || (argc > 2 && isNull(argv[2]))) return sqlite3_result_null(ctx);
    // A text of ASCII alone counts its characters in bytes: it is cut where it is, without a UTF-32 copy.
    const bool ascii = std::all_of(s->begin(), s->end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    std::u32string u = ascii ? std::u32string() : u32(*s);
    long long n = static_cast<long long>(ascii ? s->size() : u.size());
    long long start = wholeArg(number(argv[1]));
    if (start == 0) start = 1;
    // A negative start counts from the end: -2 in 'ABCDE' gives 5 - 2 + 1 = 4, and so 'DE'. A
    // start before the first character stays below 1 and yields NULL.
    if (start < 0) start = n + start + 1;
    if (start < 1 || start > n) return sqlite3_result_null(ctx);
    // Without a length the whole text's length is used; substr stops at the end of the text, so a
    // length that is too large does no harm.
    long long len = argc > 2 ? wholeArg(number(argv[2])) : n;
    if (len < 1) return sqlite3_result_null(ctx);
    if (ascii) return resultText(ctx, s->substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len)));
    resultText(ctx, u8(u.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len))));
  });
}
FN(fInstr) {
  guarded(ctx, [&] {
    auto s = text(argv[0]);
    auto sub = text(argv[1]);
    if (!s || !sub) return sqlite3_result_null(ctx);
    std::u32string u = u32(*s), w = u32(*sub);
    long long pos = argc > 2 ? wholeArg(number(argv[2])) : 1;
    long long occ = argc > 3 ? wholeArg(number(argv[3])) : 1;
    if (pos == 0 || occ < 1) return sqlite3_result_int(ctx, 0);
    long long n = static_cast<long long>(u.size());
    if (pos > n) return sqlite3_result_int(ctx, 0);
    if (pos > 0) {
      std::size_t from = static_cast<std::size_t>(pos - 1);
      for (;;) {
        std::size_t f = u.find(w, from);
        if (f == std::u32string::npos) return sqlite3_result_int(ctx, 0);
        if (--occ == 0) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(f + 1));
        // The search goes on one character after the last match, so overlapping matches count: the
        // second 'AA' in 'AAA' is at 2.
        from = f + 1;
      }
    }
    // A negative position searches backwards from that many characters before the end. For 'BC' in
    // 'ABCABC' from -1 this is 6 - 1 = 5, and rfind gives index 4, so the answer is 5.
    long long from = n + pos;
    // The test for a negative index must come before the cast, which would turn it into a huge
    // position and start the search at the end again.
    while (from >= 0) {
      std::size_t f = u.rfind(w, static_cast<std::size_t>(from));
      if (f == std::u32string::npos) break;
      if (--occ == 0) return sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(f + 1));
      from = static_cast<long long>(f) - 1;
    }
    sqlite3_result_int(ctx, 0);
  });
}
FN(fLength) {
  UNUSED_ARGS;
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(Length(*s)));
}
void pad(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool left) {
  guarded(ctx, [&] {
    auto s = text(argv[0]);
    if (!s || isNull(argv[1])) return sqlite3_result_null(ctx);
    std::u32string padding = argc > 2 ? (text(argv[2]) ? u32(*text(argv[2])) : U"") : U" ";
    // Besides giving Oracle's NULL, this protects the remainder by padding.size() below from a
    // division by zero.
    if (padding.empty()) return sqlite3_result_null(ctx);
    long long n = wholeArg(number(argv[1]));
    if (n < 1) return sqlite3_result_null(ctx);
    // Past the limit Oracle returns the padded text cut at the limit.
    n = std::min(n, static_cast<long long>(stringLimit(ctx)));
    std::u32string u = u32(*s);
    // A text that is already long enough is cut on the right, for LPAD as well: 'ABCDE' at 3 gives
    // 'ABC'.
    if (static_cast<long long>(u.size()) >= n) return resultText(ctx, u8(u.substr(0, static_cast<std::size_t>(n))));
    // The padding is repeated from its own start and cut where the length is reached: 'AB' padded
    // on the left to 7 with 'xyz' gives 'xyzxyAB'.
    std::u32string fill;
    while (static_cast<long long>(fill.size() + u.size()) < n) fill += padding[fill.size() % padding.size()];
    resultText(ctx, u8(left ? fill + u : u + fill));
  });
}
FN(fLpad) { pad(ctx, argc, argv, true); }
FN(fRpad) { pad(ctx, argc, argv, false); }
FN(fTranslate) {
  UNUSED_ARGS;
  auto s = text(argv[0]), from = text(argv[1]), to = text(argv[2]);
  if (!s || !from || !to) return sqlite3_result_null(ctx);
  std::u32string u = u32(*s), f = u32(*from), t = u32(*to), r;
  for (char32_t c : u) {
    // Characters not found in the second text are kept, and those found there without a partner in
    // the third are dropped: 'A-1' with 'A-' and 'B' gives 'B1'. If a character is listed twice,
    // its first place counts.
    std::size_t k = f.find(c);
    if (k == std::u32string::npos) r += c;
    else if (k < t.size()) r += t[k];
  }
  resultText(ctx, u8(r));
}
FN(fReplace) {
  guarded(ctx, [&] {
    auto s = text(argv[0]);
    if (!s) return sqlite3_result_null(ctx);
    auto what = text(argv[1]);
    // An absent search text leaves the value unchanged. It also means the loop below has a
    // non-empty text to look for, without which i would not move forward.
    if (!what) return resultText(ctx, *s);
    std::string with = argc > 2 ? text(argv[2]).value_or("") : "";
    // Four bytes per character at most: a result past that many bytes is past the limit whatever it holds.
    const std::size_t bytes = 4 * stringLimit(ctx);
    std::string r;
    std::size_t i = 0;
    for (;;) {
      std::size_t f = s->find(*what, i);
      if (f == std::string::npos) break;
      r += s->substr(i, f - i) + with;
      // Checking inside the loop stops a result that grows with each replacement before it takes
      // much memory; the exact count in characters follows at the end.
      if (r.size() > bytes) tooLong(ctx);
      i = f + what->size();
    }
    r += s->substr(i);
    if (r.size() > stringLimit(ctx) && static_cast<std::size_t>(Length(r)) > stringLimit(ctx)) tooLong(ctx);
    resultText(ctx, r);
  });
}
FN(fChr) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    long long n = wholeArg(number(argv[0]));
    // 0x10FFFF is the last Unicode code point. CHR(0) is built by hand as one NUL byte, so its
    // length is 1 and resultText does not take it for NULL.
    if (n < 0 || n > 0x10FFFF) fail(1722, "invalid number");
    // The database character set is Latin-1 compatible: CHR(n) of n < 256 is that code point.
    resultText(ctx, n == 0 ? std::string(1, '\0') : fromCodePoint(static_cast<char32_t>(n)));
  });
}
void trimImpl(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool l, bool r) {
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  std::u32string set = U" ";
  if (argc > 1) {
    auto t = text(argv[1]);
    // A set that is given but NULL makes the result NULL, unlike a missing one, which means
    // blanks.
    if (!t) return sqlite3_result_null(ctx);
    set = u32(*t);
  }
  resultText(ctx, u8(trimSet(u32(*s), set, l, r)));
}
FN(fLtrim) { trimImpl(ctx, argc, argv, true, false); }
FN(fRtrim) { trimImpl(ctx, argc, argv, false, true); }
FN(fTrim) { trimImpl(ctx, argc, argv, true, true); }
FN(fUpper) {
  UNUSED_ARGS;
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  std::u32string u = u32(*s);
  for (auto& c : u) c = upperChar(c);
  resultText(ctx, u8(u));
}
FN(fLower) {
  UNUSED_ARGS;
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  std::u32string u = u32(*s);
  for (auto& c : u) c = lowerChar(c);
  resultText(ctx, u8(u));
}
FN(fInitcap) {
  UNUSED_ARGS;
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  std::u32string u = u32(*s);
  bool start = true;
  for (auto& c : u) {
    // A letter is recognised by having two different cases. Any other character except a digit
    // ends the word, so "d'avila" becomes "D'Avila", while '2nd' stays as it is because the digit
    // already began the word.
    bool alnum = (c >= U'0' && c <= U'9') || upperChar(c) != lowerChar(c);
    c = alnum ? (start ? upperChar(c) : lowerChar(c)) : c;
    start = !alnum;
  }
  resultText(ctx, u8(u));
}
FN(fAscii) {
  UNUSED_ARGS;
  auto s = text(argv[0]);
  if (!s) return sqlite3_result_null(ctx);
  // text() does not return an empty string, so index 0 is read for texts with content only.
  sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(u32(*s)[0]));
}
FN(fAddMonths) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    double d = dateArg(number(argv[0]));
    DateParts p = DecodeDateTime(d);
    // Months are counted from year 0, so division by 12 gives the year and the remainder the
    // month: January 2027 plus 1 is 24325, which is 2027 and remainder 1, February.
    long long months = p.year * 12LL + (p.month - 1) + intArg(number(argv[1]));
    // 12 is January of year 1, and 120000 would be January of year 10000, the first month past the
    // range.
    if (months < 12 || months >= 12 * 10000LL) yearOutOfRange();
    int y = static_cast<int>(months / 12), m = static_cast<int>(months % 12) + 1;
    auto last = [](int yy, int mm) { return static_cast<int>(EncodeDate(mm == 12 ? yy + 1 : yy, mm == 12 ? 1 : mm + 1, 1) - EncodeDate(yy, mm, 1)); };
    // The last day of a month stays a last day: 28/02/2027 plus one month is 31/03/2027. Other
    // days are lowered to fit, so 30/01/2027 plus one is 28/02/2027.
    int day = p.day == last(p.year, p.month) ? last(y, m) : std::min(p.day, last(y, m));
    // EncodeDate gives midnight, so the time of day is added back from the fraction of the
    // original value.
    resultNumber(ctx, EncodeDate(y, m, day) + (d - std::floor(d)));
  });
}
FN(fLastDay) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double d = dateArg(number(argv[0]));
    DateParts p = DecodeDateTime(d);
    // The month after December 9999 cannot be encoded, so this one month is answered directly.
    if (p.year == 9999 && p.month == 12) return resultNumber(ctx, EncodeDate(9999, 12, 31) + (d - std::floor(d)));
    // The last day is found as the day before the first of the next month, which takes care of
    // leap years without a table.
    double first = EncodeDate(p.month == 12 ? p.year + 1 : p.year, p.month == 12 ? 1 : p.month + 1, 1);
    resultNumber(ctx, first - 1 + (d - std::floor(d)));
  });
}
FN(fMonthsBetween) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    DateParts a = DecodeDateTime(number(argv[0])), b = DecodeDateTime(number(argv[1]));
    double months = (a.year - b.year) * 12 + (a.month - b.month);
    // Equal days of the month give a whole number. Otherwise each day of difference counts as
    // 1/31: from 1 March to 15 March is 14/31.
    if (a.day != b.day) months += (a.day - b.day) / 31.0;
    resultNumber(ctx, months);
  });
}
FN(fMod) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    double a = number(argv[0]), b = number(argv[1]);
    // The quotient is cut toward zero, so the result takes the sign of the first argument: -7 and
    // 3 give -1. It is cleaned before the cut because a quotient such as 0.3 / 0.1 comes out just
    // below 3. A zero divisor returns the first argument.
    resultNumber(ctx, b == 0 ? a : decimal15(a - b * std::trunc(decimal15(a / b))));
  });
}
void math1(sqlite3_context* ctx, sqlite3_value* v, double (*f)(double)) {
  guarded(ctx, [&] {
    if (isNull(v)) return sqlite3_result_null(ctx);
    // Binary noise is removed before the function sees the value: (5.1 - 5) * 10 is slightly under
    // 1, and FLOOR would otherwise answer 0.
    resultNumber(ctx, f(decimal15(number(v))));
  });
}
FN(fCeil) { UNUSED_ARGS; math1(ctx, argv[0], [](double x) { return std::ceil(x); }); }
FN(fFloor) { UNUSED_ARGS; math1(ctx, argv[0], [](double x) { return std::floor(x); }); }
FN(fSqrt) { UNUSED_ARGS; math1(ctx, argv[0], [](double x) { return std::sqrt(x); }); }
FN(fSign) { UNUSED_ARGS; math1(ctx, argv[0], [](double x) { return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0; }); }
FN(fPower) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(ctx);
    resultNumber(ctx, decimal15(std::pow(number(argv[0]), number(argv[1]))));
  });
}
void extreme(sqlite3_context* ctx, int argc, sqlite3_value** argv, bool greatest) {
  guarded(ctx, [&] {
    for (int i = 0; i < argc; ++i)
      if (isNull(argv[i])) return sqlite3_result_null(ctx);
    // The first argument decides how all are compared. '9' and 10 compare as text, where '9' is
    // the greater; 9 and '10' compare as numbers, where 10 is.
    if (isText(argv[0])) {
      std::string best = *text(argv[0]);
      for (int i = 1; i < argc; ++i) {
        std::string t = text(argv[i]).value_or("");
        if (greatest ? t > best : t < best) best = t;
      }
      return resultText(ctx, best);
    }
    double best = number(argv[0]);
    for (int i = 1; i < argc; ++i) {
      double v = number(argv[i]);
      if (greatest ? v > best : v < best) best = v;
    }
    resultNumber(ctx, best);
  });
}
FN(fGreatest) { extreme(ctx, argc, argv, true); }
FN(fLeast) { extreme(ctx, argc, argv, false); }
FN(fToNumber) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (!isText(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    std::string s = *text(argv[0]);
    // A G in the mask means that points are group marks, so they are removed first: '1.234,5'
    // becomes '1234,5'. The rest of the mask is not checked against the text.
    if (argc > 1 && text(argv[1]) && upperAscii(*text(argv[1])).find('G') != std::string::npos) {
      std::string t;
      for (char ch : s)
        if (ch != '.') t += ch;
      s = t;
    }
    resultNumber(ctx, toNumber(s));
  });
}
FN(fToDate) {
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    if (!isText(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    std::string s = *text(argv[0]);
    // An explicit mask is followed as given; without one, textToDate tries the known shapes before
    // the session's format.
    if (argc > 1 && text(argv[1])) return resultNumber(ctx, parseDate(Trim(s), *text(argv[1])));
    resultNumber(ctx, textToDate(s, implOf(ctx).options.nlsDateFormat));
  });
}
FN(fAsDate) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // A number is already a day number and passes unchanged; text alone needs reading.
    if (!isText(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, textToDate(*text(argv[0]), implOf(ctx).options.nlsDateFormat));
  });
}
FN(fAsNumber) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    // Numbers pass through with their own type, so an integer stays an integer.
    if (!isText(argv[0])) return sqlite3_result_value(ctx, argv[0]);
    resultNumber(ctx, toNumber(*text(argv[0])));
  });
}
// ORA_AS_TEXT(value, isDate[, length, column]): the value as a text column stores it; given the column's declared
// length, a longer text is refused as the server refuses it.
FN(fAsText) {
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    std::string value;
    // Text is kept as it is, a number flagged as a date is written in the session's format, and
    // any other number takes Oracle's decimal text.
    if (isText(argv[0])) value = *text(argv[0]);
    else if (sqlite3_value_int(argv[1])) value = dateFormat(sqlite3_value_double(argv[0]), implOf(ctx).options.nlsDateFormat);
    else value = numberText(sqlite3_value_double(argv[0]));
    if (argc == 4) {
      const sqlite3_int64 maximum = sqlite3_value_int64(argv[2]);
      // The length is measured on the converted text and in characters, so accented letters count
      // once although they take more bytes.
      const auto actual = static_cast<sqlite3_int64>(Length(value));
      if (actual > maximum) {
        const auto column = text(argv[3]);
        fail(12899, "value too large for column " + column.value_or("") + " (actual: " + std::to_string(actual) +
                        ", maximum: " + std::to_string(maximum) + ")");
      }
    }
    resultText(ctx, value);
  });
}
FN(fDivisor) {
  UNUSED_ARGS;
  guarded(ctx, [&] {
    if (isNull(argv[0])) return sqlite3_result_null(ctx);
    double v = number(argv[0]);
    // SQLite answers NULL when dividing by zero, so the divisor passes through this function first
    // to raise Oracle's error.
    if (v == 0) fail(1476, "divisor is equal to zero");
    // The argument itself is returned and not the number read from it, so its type is unchanged
    // for the division.
    sqlite3_result_value(ctx, argv[0]);
  });
}
FN(fLike) {
  // SQLite turns X LIKE Y into like(Y, X), so the pattern is the first argument and the text the
  // second.
  auto p = text(argv[0]);
  auto s = text(argv[1]);
  if (!p || !s) return sqlite3_result_null(ctx);
  char32_t esc = 0;
  if (argc > 2) {
    auto e = text(argv[2]);
    if (!e) return sqlite3_result_null(ctx);
    // Only the first character of the escape text is used.
    esc = u32(*e)[0];
  }
  sqlite3_result_int(ctx, likeMatch(u32(*p), 0, u32(*s), 0, esc) ? 1 : 0);
}

}  // namespace
}  // namespace vorna::dbi

namespace vorna {

void Connection::Impl::registerEngineFunctions() {
  using namespace dbi;
  struct Def {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    // Marks a function whose answer depends on its arguments alone, which lets SQLite compute a
    // constant call once. ORA_ROWNUM has to stay unmarked, because it must run again for each row,
    // and so must ORA_CALL and ORA_SYSDATE, whose answers can change.
    bool det;
  };
  // A name listed twice is registered once for each argument count, and SQLite picks by the count
  // used; -1 accepts any number. The two "like" entries replace the engine's own LIKE operator on
  // this connection.
  static const Def defs[] = {
      {"ORA_CONCAT", -1, fConcat, true},     {"ORA_DATE_TEXT", 1, fDateText, true},
      {"ORA_SYSDATE", 0, fSysdate, false},   {"ORA_USER", 0, fUser, false},
      {"ORA_ROWNUM", 1, fRownum, false},     {"ORA_CALL", -1, fCall, false},
      {"ORA_TO_CHAR", 3, fToChar, true},     {"ORA_TO_CHAR", 4, fToChar, true},     {"ORA_TRUNC", 1, fTrunc, true},
      {"ORA_TRUNC", 2, fTrunc, true},        {"ORA_ROUND", 1, fRound, true},
      {"ORA_ROUND", 2, fRound, true},        {"ORA_SUBSTR", 2, fSubstr, true},
      {"ORA_SUBSTR", 3, fSubstr, true},      {"ORA_INSTR", 2, fInstr, true},
      {"ORA_INSTR", 3, fInstr, true},        {"ORA_INSTR", 4, fInstr, true},
      {"ORA_LENGTH", 1, fLength, true},      {"ORA_LPAD", 2, fLpad, true},
      {"ORA_LPAD", 3, fLpad, true},          {"ORA_RPAD", 2, fRpad, true},
      {"ORA_RPAD", 3, fRpad, true},          {"ORA_TRANSLATE", 3, fTranslate, true},
      {"ORA_REPLACE", 2, fReplace, true},    {"ORA_REPLACE", 3, fReplace, true},
      {"ORA_CHR", 1, fChr, true},            {"ORA_LTRIM", 1, fLtrim, true},
      {"ORA_LTRIM", 2, fLtrim, true},        {"ORA_RTRIM", 1, fRtrim, true},
      {"ORA_RTRIM", 2, fRtrim, true},        {"ORA_TRIM", 1, fTrim, true},
      {"ORA_UPPER", 1, fUpper, true},        {"ORA_LOWER", 1, fLower, true},
      {"ORA_INITCAP", 1, fInitcap, true},    {"ORA_ASCII", 1, fAscii, true},
      {"ORA_ADD_MONTHS", 2, fAddMonths, true}, {"ORA_LAST_DAY", 1, fLastDay, true},
      {"ORA_MONTHS_BETWEEN", 2, fMonthsBetween, true}, {"ORA_MOD", 2, fMod, true},
      {"ORA_CEIL", 1, fCeil, true},          {"ORA_FLOOR", 1, fFloor, true},
      {"ORA_SQRT", 1, fSqrt, true},          {"ORA_SIGN", 1, fSign, true},
      {"ORA_POWER", 2, fPower, true},        {"ORA_GREATEST", -1, fGreatest, true},
      {"ORA_LEAST", -1, fLeast, true},       {"ORA_TO_NUMBER", 1, fToNumber, true},
      {"ORA_TO_NUMBER", 2, fToNumber, true}, {"ORA_TO_DATE", 1, fToDate, true},
      {"ORA_TO_DATE", 2, fToDate, true},     {"ORA_AS_DATE", 1, fAsDate, true},
      {"ORA_AS_NUMBER", 1, fAsNumber, true}, {"ORA_AS_TEXT", 2, fAsText, true},
      {"ORA_AS_TEXT", 4, fAsText, true},
      {"ORA_DIVISOR", 1, fDivisor, true},
      {"like", 2, fLike, true},              {"like", 3, fLike, true},
  };
  for (const auto& d : defs) {
    int flags = SQLITE_UTF8 | (d.det ? SQLITE_DETERMINISTIC : 0);
    // `this` is passed as the user data that implOf reads back. No destructor is given, so SQLite
    // does not own the Impl, which must live for as long as statements can run on db.
    int rc = sqlite3_create_function_v2(db, d.name, d.args, flags, this, d.fn, nullptr, nullptr, nullptr);
    // A failed registration stops the setup at once; otherwise it would show up later as an
    // unknown function in some statement.
    if (rc != SQLITE_OK) dbi::throwEngineError(rc, sqlite3_errmsg(db));
  }
}

}  // namespace vorna
