// TDateTime values: days since 30/12/1899, the time of day as the fraction (before 1899 the fraction still counts
// forward from midnight: -1,25 is 29/12/1899 06:00). Texts use the short date format "dd/mm/yyyy".
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <sys/time.h>

#include "platform/settings/settings.h"
#include "platform/text/text.h"

namespace vorna {
namespace {

constexpr long long kMsPerDay = 86400000LL;
constexpr long kDaysTo1899 = 693594;  // days from 01/01/0001 to 30/12/1899

const char* const kMonthShort[12] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                     "jul", "ago", "set", "out", "nov", "dez"};
const char* const kMonthLong[12] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                    "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kDayShort[7] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
const char* const kDayLong[7] = {"domingo", "segunda-feira", "terça-feira", "quarta-feira",
                                 "quinta-feira", "sexta-feira", "sábado"};

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

bool validDate(int y, int m, int d) { return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= daysInMonth(y, m); }

// Day number counted from 01/01/0001 as day 1.
long dayNumber(int y, int m, int d) {
  long n = 0;
  const int py = y - 1;
  n = static_cast<long>(py) * 365 + py / 4 - py / 100 + py / 400;
  for (int k = 1; k < m; ++k) n += daysInMonth(y, k);
  return n + d;
}

void civilFromDayNumber(long n, int& y, int& m, int& d) {
  // n counted from 01/01/0001 as day 1; 400-year cycles of 146097 days.
  long days = n - 1;
  y = 1 + static_cast<int>(days / 146097) * 400;
  days %= 146097;
  int c = static_cast<int>(days / 36524);
  if (c == 4) c = 3;
  y += c * 100;
  days -= static_cast<long>(c) * 36524;
  y += static_cast<int>(days / 1461) * 4;
  days %= 1461;
  int q = static_cast<int>(days / 365);
  if (q == 4) q = 3;
  y += q;
  days -= static_cast<long>(q) * 365;
  m = 1;
  while (days >= daysInMonth(y, m)) {
    days -= daysInMonth(y, m);
    ++m;
  }
  d = static_cast<int>(days) + 1;
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string pad(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width - s.size()), '0');
  return s;
}

[[noreturn]] void notADate(std::string_view text) {
  throw EConvertError("'" + std::string(text) + "' não é uma data válida");
}

// Reads digits at t[i]; returns -1 when there is none.
int readNumber(std::string_view t, std::size_t& i, int maxDigits, int* count = nullptr) {
  int v = 0, n = 0;
  while (i < t.size() && n < maxDigits && isDigit(t[i])) {
    v = v * 10 + (t[i] - '0');
    ++i, ++n;
  }
  if (count) *count = n;
  return n == 0 ? -1 : v;
}

int currentYear();

// A two-digit year lands within the fifty years around the current one, as the platform's century window does.
int expandYear(int yy) {
  const int current = currentYear();
  const int threshold = current - 50;
  int y = yy + (threshold / 100) * 100;
  if (y < threshold) y += 100;
  return y;
}

// Reads "d/m/yyyy" (or "d/m/yy") at t[i].
TDateTime readDate(std::string_view t, std::size_t& i, std::string_view whole) {
  const int d = readNumber(t, i, 2);
  if (d < 0 || i >= t.size() || t[i] != '/') notADate(whole);
  ++i;
  const int m = readNumber(t, i, 2);
  if (m < 0 || i >= t.size() || t[i] != '/') notADate(whole);
  ++i;
  int digits = 0;
  int y = readNumber(t, i, 4, &digits);
  if (y < 0 || digits == 3) notADate(whole);
  if (digits <= 2) y = expandYear(y);
  if (!validDate(y, m, d)) notADate(whole);
  return EncodeDate(y, m, d);
}

class SystemClock : public Clock {
 public:
  TDateTime now() const override {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm local{};
    const time_t secs = tv.tv_sec;
    localtime_r(&secs, &local);
    DateParts p;
    p.year = local.tm_year + 1900;
    p.month = local.tm_mon + 1;
    p.day = local.tm_mday;
    p.hour = local.tm_hour;
    p.minute = local.tm_min;
    p.second = std::min(local.tm_sec, 59);  // a leap second reads as the second before it
    p.millisecond = static_cast<int>(tv.tv_usec / 1000);
    return EncodeDateTime(p);
  }
};

// The workstation's own year: the default clock may itself be built from a date text, so this cannot ask it.
int currentYear() { return DecodeDateTime(SystemClock().now()).year; }

std::shared_ptr<Clock> defaultClock() {
  if (const auto fixed = settingValue("VORNA_NOW"); fixed && !fixed->empty()) {
    try {
      return fixedClock(StrToDateTime(*fixed));
    } catch (const EConvertError&) {
      // A malformed override must not stop the program: the real clock it is.
    }
  }
  return std::make_shared<SystemClock>();
}

std::mutex& clockMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<Clock>& currentClock() {
  static std::shared_ptr<Clock> clock = defaultClock();
  return clock;
}

class FixedClock : public Clock {
 public:
  explicit FixedClock(TDateTime instant) : instant_(instant) {}
  TDateTime now() const override { return instant_; }

 private:
  TDateTime instant_;
};

}  // namespace

TDateTime EncodeDate(int year, int month, int day) {
  if (!validDate(year, month, day))
    throw EConvertError("invalid date: " + pad(day, 2) + "/" + pad(month, 2) + "/" + pad(year, 4));
  return static_cast<TDateTime>(dayNumber(year, month, day) - kDaysTo1899);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    throw EConvertError("invalid time: " + pad(hour, 2) + ":" + pad(minute, 2) + ":" + pad(second, 2) + "." +
                        pad(millisecond, 3));
  const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  return static_cast<double>(ms) / kMsPerDay;
}

TDateTime EncodeDateTime(const DateParts& p) {
  const TDateTime date = EncodeDate(p.year, p.month, p.day);
  const TDateTime time = EncodeTime(p.hour, p.minute, p.second, p.millisecond);
  return date < 0 ? date - time : date + time;
}

DateParts DecodeDateTime(TDateTime value) {
  DateParts p;
  if (!std::isfinite(value) || std::fabs(value) > 3000000.0) return p;  // far outside 0001..9999: all zero
  double whole = std::trunc(value);
  long long ms = std::llround(std::fabs(value - whole) * kMsPerDay);
  if (ms >= kMsPerDay) {  // the time rounds up to the next midnight
    ms -= kMsPerDay;
    whole += 1;
  }
  const long n = static_cast<long>(whole) + kDaysTo1899;
  if (n < 1 || n > dayNumber(9999, 12, 31)) return p;
  civilFromDayNumber(n, p.year, p.month, p.day);
  p.hour = static_cast<int>(ms / 3600000);
  p.minute = static_cast<int>(ms / 60000 % 60);
  p.second = static_cast<int>(ms / 1000 % 60);
  p.millisecond = static_cast<int>(ms % 1000);
  return p;
}

TDateTime DateOf(TDateTime value) {
  const DateParts p = DecodeDateTime(value);
  if (p.year == 0) return std::trunc(value);
  return EncodeDate(p.year, p.month, p.day);
}

std::string DateToStr(TDateTime value) { return FormatDateTime("dd/mm/yyyy", value); }

std::string TimeToStr(TDateTime value) { return FormatDateTime("hh:nn:ss", value); }

std::string DateTimeToStr(TDateTime value) {
  const DateParts p = DecodeDateTime(value);
  if (p.hour == 0 && p.minute == 0 && p.second == 0 && p.millisecond == 0) return DateToStr(value);
  return FormatDateTime("dd/mm/yyyy hh:nn:ss", value);
}

std::string FormatDateTime(std::string_view mask, TDateTime value) {
  const DateParts p = DecodeDateTime(value);
  std::string out;
  bool afterHour = false;  // "m" right after an hour means minutes, as in "hh:mm"
  auto run = [&](std::size_t i) {
    std::size_t j = i;
    const char c = lowerAscii(mask[i]);
    while (j < mask.size() && lowerAscii(mask[j]) == c) ++j;
    return j - i;
  };
  for (std::size_t i = 0; i < mask.size();) {
    const char c = lowerAscii(mask[i]);
    if (c == '"' || c == '\'') {
      std::size_t close = mask.find(mask[i], i + 1);
      if (close == std::string_view::npos) close = mask.size();
      out.append(mask.substr(i + 1, close - i - 1));
      i = close + 1;
      continue;
    }
    const std::size_t n = (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 's' || c == 'z') ? run(i) : 1;
    switch (c) {
      case 'd': {
        const int weekday = static_cast<int>((static_cast<long long>(std::floor(DateOf(value))) % 7 + 7 + 6) % 7);
        if (n == 1) out += std::to_string(p.day);
        else if (n == 2) out += pad(p.day, 2);
        else if (n == 3) out += kDayShort[weekday];
        else out += kDayLong[weekday];
        afterHour = false;
        break;
      }
      case 'm':
        if (afterHour && n <= 2) {
          out += n == 1 ? std::to_string(p.minute) : pad(p.minute, 2);
        } else if (p.month >= 1) {
          if (n == 1) out += std::to_string(p.month);
          else if (n == 2) out += pad(p.month, 2);
          else if (n == 3) out += kMonthShort[p.month - 1];
          else out += kMonthLong[p.month - 1];
        }
        afterHour = false;
        break;
      case 'y':
        out += n <= 2 ? pad(p.year % 100, 2) : pad(p.year, 4);
        afterHour = false;
        break;
      case 'h':
        out += n == 1 ? std::to_string(p.hour) : pad(p.hour, 2);
        afterHour = true;
        break;
      case 'n':
        out += n == 1 ? std::to_string(p.minute) : pad(p.minute, 2);
        afterHour = false;
        break;
      case 's':
        out += n == 1 ? std::to_string(p.second) : pad(p.second, 2);
        afterHour = false;
        break;
      case 'z':
        out += n >= 3 ? pad(p.millisecond, 3) : std::to_string(p.millisecond);
        afterHour = false;
        break;
      default:
        out.push_back(mask[i]);  // '/', ':', blanks and any other character print as they are
        break;
    }
    i += n;
  }
  return out;
}

TDateTime StrToDate(std::string_view text) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  const TDateTime d = readDate(t, i, text);
  if (i != t.size()) notADate(text);
  return d;
}

TDateTime StrToDateTime(std::string_view text) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  const TDateTime date = readDate(t, i, text);
  if (i == t.size()) return date;
  if (t[i] != ' ') notADate(text);
  while (i < t.size() && t[i] == ' ') ++i;
  const int h = readNumber(t, i, 2);
  if (h < 0 || i >= t.size() || t[i] != ':') notADate(text);
  ++i;
  const int n = readNumber(t, i, 2);
  if (n < 0) notADate(text);
  int s = 0;
  if (i < t.size() && t[i] == ':') {
    ++i;
    s = readNumber(t, i, 2);
    if (s < 0) notADate(text);
  }
  if (i != t.size() || h > 23 || n > 59 || s > 59) notADate(text);
  const TDateTime time = EncodeTime(h, n, s, 0);
  return date < 0 ? date - time : date + time;
}

TDateTime Now() {
  std::shared_ptr<Clock> clock;
  {
    std::lock_guard<std::mutex> lock(clockMutex());
    clock = currentClock();
  }
  return clock->now();
}

TDateTime Date() { return DateOf(Now()); }

std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock) {
  if (!clock) clock = defaultClock();
  std::lock_guard<std::mutex> lock(clockMutex());
  std::shared_ptr<Clock> previous = std::move(currentClock());
  currentClock() = std::move(clock);
  return previous;
}

std::shared_ptr<Clock> fixedClock(TDateTime instant) { return std::make_shared<FixedClock>(instant); }

}  // namespace vorna
