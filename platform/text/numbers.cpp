// Number texts: Delphi-compatible masks (FormatFloat), the short text of a number, currency, and number reading.
//
// The printed forms were laid out against Delphi's FormatFloat, whose rounding is not the C library's: it takes the
// double's exact binary value to 18 significant digits and then rounds that decimal text half away from zero at the
// mask's last decimal. 2.675 is stored as 2.67499999999999982236..., so "0.00" prints "2,67", while 0.125 (exact)
// prints "0,13". Separators are fixed to the Brazilian ones: the forms expect "1.234,50" on any machine.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "vorna/format.h"
#include "platform/text/decimal.h"
#include "platform/text/text.h"

namespace vorna {
namespace text_internal {
namespace {

constexpr int kMaxDigits = 18;
constexpr char kDecimalSeparator = ',';
constexpr char kThousandsSeparator = '.';

void stripTrailingZeros(DecimalDigits& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
}

// Adds one unit in the last place of d.digits; a carry out of the first digit becomes a new leading 1.
void incrementLast(DecimalDigits& d) {
  for (std::size_t i = d.digits.size(); i-- > 0;) {
    if (d.digits[i] != '9') {
      ++d.digits[i];
      return;
    }
    d.digits[i] = '0';
  }
  d.digits.insert(d.digits.begin(), '1');
  ++d.exponent;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit after them.
void roundAt(DecimalDigits& d, std::size_t keep) {
  if (keep >= d.digits.size()) return;
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) incrementLast(d);
  stripTrailingZeros(d);
}

}  // namespace

DecimalDigits exactDigits(double value) {
  DecimalDigits d;
  d.negative = std::signbit(value);
  if (std::isnan(value)) {
    d.nan = true;
    return d;
  }
  if (std::isinf(value)) {
    d.infinite = true;
    return d;
  }
  const double a = std::fabs(value);
  if (a == 0) return d;

  // 25 correctly rounded significant digits decide the 18th digit, except when the digits after it read exactly
  // "5000..." (a tie, or a value just off one): then the full expansion (at most 767 digits) decides.
  char small[64];
  std::string large;
  const char* begin = small;
  auto res = std::to_chars(small, small + sizeof small, a, std::chars_format::scientific, 24);
  const char* end = res.ptr;
  auto looksLikeTie = [](const char* b, const char* e) {
    // b points at "d.ddd...e+xx"; digit 19 is at b + 19 (after the point).
    const char* p = b + 1 + kMaxDigits;
    if (p >= e || *p != '5') return false;
    for (++p; p < e && *p != 'e'; ++p)
      if (*p != '0') return false;
    return true;
  };
  if (looksLikeTie(begin, end)) {
    large.resize(800);
    res = std::to_chars(large.data(), large.data() + large.size(), a, std::chars_format::scientific, 780);
    begin = large.data();
    end = res.ptr;
  }
  std::string all;
  const char* p = begin;
  for (; p < end && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') all.push_back(*p);
  int exp10 = 0;
  if (p < end) std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp10);

  d.exponent = exp10 + 1;
  if (all.size() > static_cast<std::size_t>(kMaxDigits)) {
    const char next = all[kMaxDigits];
    bool up = next > '5';
    if (next == '5') {
      const bool beyond = all.find_first_not_of('0', kMaxDigits + 1) != std::string::npos;
      up = beyond || ((all[kMaxDigits - 1] - '0') % 2 == 1);
    }
    all.resize(kMaxDigits);
    d.digits = std::move(all);
    if (up) incrementLast(d);
  } else {
    d.digits = std::move(all);
  }
  stripTrailingZeros(d);
  return d;
}

void roundToDecimals(DecimalDigits& d, int decimals) {
  if (d.digits.empty()) return;
  const long keep = static_cast<long>(d.exponent) + decimals;
  if (keep < 0) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  roundAt(d, static_cast<std::size_t>(keep));
}

void roundToPrecision(DecimalDigits& d, int precision) {
  if (precision < 1) precision = 1;
  roundAt(d, static_cast<std::size_t>(precision));
}

}  // namespace text_internal

namespace {

using text_internal::DecimalDigits;

// What one section of a mask asks for.
struct Section {
  std::size_t start = 0;
  int digitCount = 0;     // '0' and '#' placeholders
  int decimalIndex = 0;   // placeholders before the decimal point
  int firstDigit = 0;     // integer places that always print (from the first '0' on)
  int lastDigit = 0;      // minus the decimal places that always print (up to the last '0')
  bool thousands = false;
  bool scientific = false;
};

bool isQuote(char c) { return c == '"' || c == '\''; }

// Start of section `index` (0 positive, 1 negative, 2 zero); 0 (the first section) when it is missing or empty.
std::size_t findSection(std::string_view mask, int index) {
  int section = 0;
  std::size_t i = 0;
  while (section != index && i < mask.size()) {
    const char c = mask[i];
    if (c == ';') {
      ++section;
      ++i;
    } else if (isQuote(c)) {
      const std::size_t close = mask.find(c, i + 1);
      i = close == std::string_view::npos ? mask.size() : close + 1;
    } else {
      ++i;
    }
  }
  if (section < index || i >= mask.size() || mask[i] == ';') return 0;
  return i;
}

Section scanSection(std::string_view mask, std::size_t start) {
  Section s;
  s.start = start;
  int decimalIndex = -1;
  int first = 32767;
  int last = 0;
  for (std::size_t i = start; i < mask.size() && mask[i] != ';'; ++i) {
    const char c = mask[i];
    switch (c) {
      case '#':
        ++s.digitCount;
        break;
      case '0':
        first = std::min(first, s.digitCount);
        ++s.digitCount;
        last = s.digitCount;
        break;
      case '.':
        if (decimalIndex == -1) decimalIndex = s.digitCount;
        break;
      case ',':
        s.thousands = true;
        break;
      case 'E':
      case 'e':
        if (i + 1 < mask.size() && (mask[i + 1] == '+' || mask[i + 1] == '-')) {
          s.scientific = true;
          ++i;  // the sign; the exponent's zeros are not digit places
          while (i + 1 < mask.size() && mask[i + 1] == '0') ++i;
        }
        break;
      case '"':
      case '\'': {
        const std::size_t close = mask.find(c, i + 1);
        i = close == std::string_view::npos ? mask.size() - 1 : close;
        break;
      }
      default:
        break;
    }
  }
  if (decimalIndex == -1) decimalIndex = s.digitCount;
  s.decimalIndex = decimalIndex;
  s.lastDigit = std::min(0, decimalIndex - last);
  s.firstDigit = std::max(0, decimalIndex - first);
  return s;
}

void roundFor(DecimalDigits& d, const Section& s) {
  if (s.scientific)
    text_internal::roundToPrecision(d, std::min(s.digitCount, 18));
  else
    text_internal::roundToDecimals(d, s.digitCount - s.decimalIndex);
}

// Writes the section with the value's digits, placeholder by placeholder.
class SectionWriter {
 public:
  SectionWriter(std::string_view mask, const Section& s, const DecimalDigits& d) : mask_(mask), s_(s), d_(d) {}

  std::string write(bool minus) {
    if (minus) out_.push_back('-');
    if (s_.scientific) {
      place_ = s_.decimalIndex;
      delta_ = 0;
      exponent_ = d_.digits.empty() ? 0 : d_.exponent - s_.decimalIndex;
    } else {
      delta_ = d_.exponent - s_.decimalIndex;
      place_ = std::max(d_.exponent, s_.decimalIndex);
    }
    for (std::size_t i = s_.start; i < mask_.size() && mask_[i] != ';'; ++i) {
      const char c = mask_[i];
      switch (c) {
        case '#':
        case '0':
          placeholder();
          break;
        case '.':
        case ',':
          break;  // the separators come from the digit places, not from where they stand in the mask
        case '"':
        case '\'': {
          std::size_t close = mask_.find(c, i + 1);
          if (close == std::string_view::npos) close = mask_.size();
          out_.append(mask_.substr(i + 1, close - i - 1));
          i = close == mask_.size() ? close - 1 : close;
          break;
        }
        case 'E':
        case 'e':
          if (s_.scientific && i + 1 < mask_.size() && (mask_[i + 1] == '+' || mask_[i + 1] == '-')) {
            const char sign = mask_[++i];
            int zeros = 0;
            while (i + 1 < mask_.size() && mask_[i + 1] == '0') ++i, ++zeros;
            writeExponent(c, sign, std::min(zeros, 4));
          } else {
            out_.push_back(c);
          }
          break;
        default:
          out_.push_back(c);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  void writeDigit(char digit) {
    if (place_ == 0) out_.push_back(text_internal::kDecimalSeparator);
    out_.push_back(digit);
    --place_;
    if (s_.thousands && place_ > 0 && place_ % 3 == 0) out_.push_back(text_internal::kThousandsSeparator);
  }

  void nextDigit() {
    if (next_ < d_.digits.size()) {
      writeDigit(d_.digits[next_++]);
    } else if (place_ <= s_.lastDigit) {
      --place_;
    } else {
      writeDigit('0');
    }
  }

  void placeholder() {
    if (delta_ < 0) {
      // A place above the value's first digit: a zero when the mask wants it, or a place after the point.
      ++delta_;
      if (place_ <= s_.firstDigit)
        writeDigit('0');
      else
        --place_;
    } else {
      // The first placeholder takes every digit the mask has no place for.
      for (; delta_ > 0; --delta_) nextDigit();
      nextDigit();
    }
  }

  void writeExponent(char e, char sign, int minDigits) {
    out_.push_back(e);
    if (exponent_ < 0)
      out_.push_back('-');
    else if (sign == '+')
      out_.push_back('+');
    std::string digits = std::to_string(exponent_ < 0 ? -exponent_ : exponent_);
    if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
    out_ += digits;
  }

  std::string_view mask_;
  const Section& s_;
  const DecimalDigits& d_;
  std::string out_;
  std::size_t next_ = 0;
  int place_ = 0;
  int delta_ = 0;
  int exponent_ = 0;
};

[[noreturn]] void notAFloat(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' não é um número válido");
}

}  // namespace

std::string FormatFloat(std::string_view mask, double value) {
  if (mask.empty()) return FloatToText(value);
  const DecimalDigits exact = text_internal::exactDigits(value);
  if (exact.nan) return "NAN";
  if (exact.infinite) return exact.negative ? "-INF" : "INF";

  int index = value > 0 ? 0 : (value < 0 ? 1 : 2);
  Section section = scanSection(mask, findSection(mask, index));
  DecimalDigits d = exact;
  roundFor(d, section);
  if (d.digits.empty() && index != 2) {
    // A value that rounds to zero under its own section prints as zero: the zero section when there is one, and
    // never with a minus sign (a form must not show "-0,00").
    index = 2;
    section = scanSection(mask, findSection(mask, 2));
  }
  // Only a negative value printed through the first section gets the sign; a negative section writes its own.
  const bool minus = index == 1 && section.start == 0;
  return SectionWriter(mask, section, d).write(minus);
}

std::string FloatToText(double value) {
  DecimalDigits d = text_internal::exactDigits(value);
  if (d.nan) return "NAN";
  if (d.infinite) return d.negative ? "-INF" : "INF";
  // Fifteen significant digits, as the platform's own float text: 0.1 + 0.2 reads "0,3".
  text_internal::roundToPrecision(d, 15);
  if (d.digits.empty()) return "0";
  std::string out;
  if (d.negative) out.push_back('-');
  const auto n = static_cast<int>(d.digits.size());
  if (d.exponent > 15 || d.exponent < -4) {  // fixed from 0,00001 up to 15 integer digits
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back(text_internal::kDecimalSeparator);
      out.append(d.digits, 1);
    }
    out.push_back('E');
    out += std::to_string(d.exponent - 1);
  } else if (d.exponent <= 0) {
    out += "0";
    out.push_back(text_internal::kDecimalSeparator);
    out.append(static_cast<std::size_t>(-d.exponent), '0');
    out += d.digits;
  } else {
    if (n <= d.exponent) {
      out += d.digits;
      out.append(static_cast<std::size_t>(d.exponent - n), '0');
    } else {
      out.append(d.digits, 0, static_cast<std::size_t>(d.exponent));
      out.push_back(text_internal::kDecimalSeparator);
      out.append(d.digits, static_cast<std::size_t>(d.exponent));
    }
  }
  return out;
}

std::string FormatCurrency(double value) { return FormatFloat("R$ #,##0.00", value); }

double StrToFloat(std::string_view text) {
  const std::string t = Trim(text);
  const bool hasComma = t.find(',') != std::string::npos;
  const char separator = hasComma ? ',' : '.';
  std::string plain;  // the number as from_chars reads it
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') plain.push_back('-');
    ++i;
  }
  int mantissaDigits = 0;
  bool point = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      plain.push_back(c);
      ++mantissaDigits;
    } else if (c == separator && !point) {
      plain.push_back('.');
      point = true;
    } else {
      break;
    }
  }
  if (mantissaDigits == 0) notAFloat(text);
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    plain.push_back('e');
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain.push_back(t[i++]);
    int expDigits = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++expDigits) plain.push_back(t[i]);
    if (expDigits == 0) notAFloat(text);
  }
  if (i != t.size()) notAFloat(text);
  double value = 0;
  const auto res = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) notAFloat(text);
  return value;
}

long long StrToInt(std::string_view text) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  unsigned long long magnitude = 0;
  const unsigned long long limit =
      negative ? static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + 1
               : static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  bool any = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c < '0' || c > '9') break;
    any = true;
    const auto digit = static_cast<unsigned long long>(c - '0');
    if (magnitude > (limit - digit) / 10) {
      any = false;
      break;
    }
    magnitude = magnitude * 10 + digit;
  }
  if (!any || i != t.size()) throw EConvertError("'" + std::string(text) + "' não é um número inteiro válido");
  if (negative) return magnitude == limit ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
  return static_cast<long long>(magnitude);
}

std::string IntToStr(long long value) { return std::to_string(value); }

}  // namespace vorna
