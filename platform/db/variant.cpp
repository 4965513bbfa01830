// Variants, error types and string lists of the database layer.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/db/db.h"
#include "platform/db/internal.h"

namespace vorna {

std::string dbi::floatText15(double v) {
  if (std::isfinite(v) && v != 0) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    v = std::strtod(buf, nullptr);
  }
  return FloatToText(v);
}

EDBEngineError::EDBEngineError(int oracleCode, const std::string& oracleMessage)
    : EDatabaseError("General SQL error.\n" + oracleMessage), code_(oracleCode), text_(oracleMessage) {}

DatabaseFailure classifyDatabaseError(const EDatabaseError& error) {
  int code = 0;
  if (const auto* engine = dynamic_cast<const EDBEngineError*>(&error)) {
    code = engine->oracleCode();
  } else {
    // A component's own error (a field or parameter it lacks) is a refusal, unless it passes on an engine's text.
    const std::string text = error.what();
    const std::size_t at = text.find("ORA-");
    if (at == std::string::npos) return DatabaseFailure::refusal;
    code = std::atoi(text.c_str() + at + 4);
  }
  switch (code) {
    case 3113:   // end-of-file on communication channel
    case 3114:   // not connected to ORACLE
    case 12154:  // the server could not be reached
      return DatabaseFailure::connectionLost;
    case 54:  // resource busy: a lock wait that ended
    case 60:  // deadlock
      return DatabaseFailure::lockWait;
    case 1013:  // the statement ran out of its time
      return DatabaseFailure::timeout;
    case 2091:  // the transaction was rolled back
      return DatabaseFailure::transactionAborted;
    case 1722:  // invalid number
    case 1476:  // division by zero
    case 1426:  // numeric overflow
    case 1438:  // value larger than the column
    case 12899:
    case 6502:  // numeric or value error
    case 6550:  // a routine or block that does not compile
    case 1740:
    case 1756:  // a text without its end
      return DatabaseFailure::refusal;
  }
  // No such table or column, and the statement's text itself (ORA-009xx), a date it cannot convert (ORA-018xx).
  if ((code >= 900 && code <= 999) || (code >= 1800 && code <= 1899)) return DatabaseFailure::refusal;
  return DatabaseFailure::other;
}

bool isStatementRefusal(const EDatabaseError& error) {
  return classifyDatabaseError(error) == DatabaseFailure::refusal;
}

Variant Variant::Null() {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}
Variant Variant::fromDouble(double d) { return ofType(VarType::Double, d); }
Variant Variant::fromInteger(long long i) {
  Variant v;
  v.type_ = VarType::Integer;
  v.int_ = i;
  v.num_ = static_cast<double>(i);
  return v;
}
Variant Variant::fromInt64(long long i) {
  Variant v = fromInteger(i);
  v.type_ = VarType::Int64;
  return v;
}
Variant Variant::fromDate(TDateTime d) { return ofType(VarType::Date, d); }
Variant Variant::fromString(std::string s) {
  Variant v;
  v.type_ = VarType::String;
  v.text_ = std::move(s);
  return v;
}
Variant Variant::fromBool(bool b) {
  Variant v;
  v.type_ = VarType::Boolean;
  v.int_ = b ? 1 : 0;
  v.num_ = b ? 1 : 0;
  return v;
}
Variant Variant::ofType(VarType t, double num, std::string text) {
  Variant v;
  v.type_ = t;
  v.num_ = num;
  v.int_ = std::fabs(num) < 9.2e18 ? static_cast<long long>(num) : 0;  // NaN and the far range hold no integer
  v.text_ = std::move(text);
  return v;
}

bool Variant::isNumeric() const {
  switch (type_) {
    case VarType::Smallint: case VarType::Integer: case VarType::Single: case VarType::Double:
    case VarType::Currency: case VarType::Byte: case VarType::Int64:
      return true;
    default:
      return false;
  }
}

double Variant::toDouble() const {
  if (type_ == VarType::Null || type_ == VarType::Empty) return 0;
  if (isString()) return StrToFloat(Trim(text_));
  return num_;
}

long long Variant::toInteger() const {
  if (type_ == VarType::Null || type_ == VarType::Empty) return 0;
  if (type_ == VarType::Integer || type_ == VarType::Int64 || type_ == VarType::Smallint || type_ == VarType::Byte)
    return int_;
  if (isString()) return StrToInt(text_);
  if (!(std::fabs(num_) < 9.2e18)) dbi::oraError(1426, "numeric overflow");
  return static_cast<long long>(std::nearbyint(num_));
}

std::string Variant::toString() const {
  switch (type_) {
    case VarType::Null: case VarType::Empty: return {};
    case VarType::Date: return DateTimeToStr(num_);
    case VarType::Boolean: return int_ ? "True" : "False";
    case VarType::Integer: case VarType::Int64: case VarType::Smallint: case VarType::Byte:
      return IntToStr(int_);
    default:
      if (isString()) return text_;
      return dbi::floatText15(num_);
  }
}

TDateTime Variant::toDateTime() const {
  if (type_ == VarType::Null || type_ == VarType::Empty) return 0;
  if (isString()) return StrToDateTime(text_);
  return num_;
}

bool Variant::toBool() const {
  if (isString()) return text_ == "True" || text_ == "true" || text_ == "1";
  return toDouble() != 0;
}

bool Variant::operator==(const Variant& o) const {
  if (isString() || o.isString()) return isString() && o.isString() && text_ == o.text_;
  if (type_ == VarType::Null || o.type_ == VarType::Null) return type_ == o.type_;
  if (type_ == VarType::Empty || o.type_ == VarType::Empty) return type_ == o.type_;
  return num_ == o.num_ || (isNumeric() && o.isNumeric() && int_ == o.int_ && num_ == o.num_);
}

// ---- TStrings ----
std::string TStrings::Text() const {
  std::string s;
  for (const auto& l : lines_) s += l + "\r\n";
  return s;
}

namespace dbi {
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t nl = text.find('\n', start);
    std::size_t e = nl == std::string_view::npos ? text.size() : nl;
    if (e > start && text[e - 1] == '\r') --e;
    lines.push_back(text.substr(start, e - start));
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}
}  // namespace dbi

void TStrings::SetText(std::string_view text) {
  const std::vector<std::string_view> lines = dbi::splitLines(text);
  lines_.assign(lines.begin(), lines.end());
}

int TStrings::IndexOfName(std::string_view name) const {
  std::string want = dbi::upperAscii(name);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto eq = lines_[i].find('=');
    if (eq != std::string::npos && dbi::upperAscii(std::string_view(lines_[i]).substr(0, eq)) == want)
      return static_cast<int>(i);
  }
  return -1;
}

std::string TStrings::Values(std::string_view name) const {
  int i = IndexOfName(name);
  if (i < 0) return {};
  const auto& l = lines_[static_cast<std::size_t>(i)];
  return l.substr(l.find('=') + 1);
}

}  // namespace vorna
