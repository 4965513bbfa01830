// Registries, namespaces, TRemotable and its value objects.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "platform/settings/settings.h"
#include "platform/soap/soap.h"

namespace vorna::soap {

// ---- namespaces ----
namespace {

// A fallback value for a namespace setting, used when neither setNamespace nor the deployment
// settings supply one.
struct NamespaceDefault {
  const char* name;
  const char* value;
};
constexpr NamespaceDefault kNamespaceDefaults[] = {
    {"ContractNamespaceBase", "http://schemas.datacontract.org/2004/07/"},
    {"PlatformServiceNamespace", "http://tempuri.org/"},
    {"SerializationArraysNamespace", "http://schemas.microsoft.com/2003/10/Serialization/Arrays"},
    {"MessageNamespace", "http://schemas.microsoft.com/Message"},
    {"TripMonitoringNamespace", "http://tripmonitoring.example/ws"},
    {"FreightPaymentNamespace", "http://freightpayment.example/ws"},
    {"TraceabilityNamespace", "http://traceability.example/ws"},
};

// A function-local static is built at its first use, so setNamespace also works from another
// unit's static initializer.
std::mutex& settingsMutex() {
  static std::mutex m;
  return m;
}
// The caller must hold settingsMutex() while it uses the map. std::less<> lets find() take a
// string_view without building a string.
std::map<std::string, std::string, std::less<>>& settings() {
  static std::map<std::string, std::string, std::less<>> s;
  return s;
}

}  // namespace

// A value stored here wins over the deployment settings and the defaults, even when it is empty,
// because namespaceSetting returns whatever entry it finds.
void setNamespace(std::string_view name, std::string value) {
  std::lock_guard lock(settingsMutex());
  settings()[std::string(name)] = std::move(value);
}

// Tries the values given to setNamespace, then the deployment setting, then the built-in default,
// and throws when none has the name. The inner block ends the lock before settingValue runs, so
// reading a settings file doesn't hold up other threads.
std::string namespaceSetting(std::string_view name) {
  {
    std::lock_guard lock(settingsMutex());
    auto it = settings().find(name);
    if (it != settings().end()) return it->second;
  }
  std::string env = "VORNA_SOAP_";
  // Only ASCII letters change, whatever the locale: "MessageNamespace" is looked up as
  // VORNA_SOAP_MESSAGENAMESPACE.
  for (char c : name) env += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  // Unlike a value from setNamespace, an empty deployment setting counts as absent and the default
  // applies.
  if (const auto v = settingValue(env); v && !v->empty()) return *v;
  for (const auto& d : kNamespaceDefaults) {
    if (name == d.name) return d.value;
  }
  throw SoapError("namespace setting " + std::string(name) + " has no value");
}

// The base decides what the text means: the namespace itself, a suffix put after the contract
// base, or the name of a setting. A null text means no namespace and gives an empty string. The
// last two cases can throw when the setting has no value.
std::string resolveNamespace(const NsRef& ns) {
  if (ns.text == nullptr) return {};
  switch (ns.base) {
    case NsBase::Literal: return ns.text;
    case NsBase::ContractBase: return namespaceSetting("ContractNamespaceBase") + ns.text;
    case NsBase::Setting: return namespaceSetting(ns.text);
  }
  return {};
}

// ---- enumerations ----
int enumIndex(const TypeInfo& e, std::string_view name) {
  // The comparison is exact, case included, and the first match in declaration order gives the
  // index; -1 tells the caller that the name is unknown.
  for (unsigned i = 0; i < e.valueCount; ++i) {
    if (name == e.values[i]) return static_cast<int>(i);
  }
  return -1;
}

const char* enumName(const TypeInfo& e, unsigned index) {
  if (index >= e.valueCount) {
    throw SoapError("value " + std::to_string(index) + " is outside enumeration " + e.xmlName);
  }
  return e.values[index];
}

// ---- TXSDecimal ----
namespace {

// Accepts an optional sign, digits and at most one point, with at least one digit somewhere: "5.",
// ".5" and "-.5" pass, while "", "+", ".", "1.2.3" and "1e5" don't.
bool isDecimalText(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < t.size(); ++i) {
    if (t[i] >= '0' && t[i] <= '9') {
      digits = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

// Canonical form: no plus sign, no leading zeros, no trailing fraction zeros, "0" for zero.
std::string canonicalDecimal(std::string_view t) {
  // Expects text that isDecimalText has accepted. "-007.50" loses its sign to the flag, splits
  // into "007" and "50", is trimmed to "7" and "5", and comes out as "-7.5". ".5" has an empty
  // integer part and becomes "0.5".
  bool negative = !t.empty() && t[0] == '-';
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) t.remove_prefix(1);
  std::string_view intPart = t, frac;
  if (auto p = t.find('.'); p != std::string_view::npos) {
    intPart = t.substr(0, p);
    frac = t.substr(p + 1);
  }
  while (!intPart.empty() && intPart[0] == '0') intPart.remove_prefix(1);
  while (!frac.empty() && frac.back() == '0') frac.remove_suffix(1);
  std::string out;
  // This test stands before the sign is written, so "-0.00" becomes "0" and not "-0".
  if (intPart.empty() && frac.empty()) return "0";
  if (negative) out += '-';
  out += intPart.empty() ? std::string_view("0") : intPart;
  if (!frac.empty()) {
    out += '.';
    out += frac;
  }
  return out;
}

}  // namespace

TXSDecimal::TXSDecimal(std::string_view text) { setDecimalString(text); }

// Trims XML blanks, checks, then stores the canonical form. The check comes before the assignment,
// so text that is refused leaves the previous number in place.
void TXSDecimal::setDecimalString(std::string_view text) {
  auto b = text.find_first_not_of(" \t\r\n");
  auto e = text.find_last_not_of(" \t\r\n");
  std::string_view t = b == std::string_view::npos ? std::string_view() : text.substr(b, e - b + 1);
  if (!isDecimalText(t)) throw SoapError("\"" + std::string(text) + "\" is not a decimal number");
  text_ = canonicalDecimal(t);
}

TXSDecimal TXSDecimal::fromDouble(double value) {
  // to_chars would write "inf" or "nan" for these, which are not decimal text.
  if (!std::isfinite(value)) throw SoapError("a decimal number cannot hold an infinite or undefined value");
  char buf[64];
  // Fixed notation is needed because isDecimalText refuses an exponent: 1e-7 has to arrive as
  // "0.0000001".
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return TXSDecimal(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
}

// from_chars ignores the locale, so the point is read as the decimal separator even where the
// locale uses a comma.
double TXSDecimal::AsDouble() const {
  double v = 0;
  std::from_chars(text_.data(), text_.data() + text_.size(), v);
  return v;
}

// ---- TXSDateTime ----
namespace {
// Reads exactly count digits. The length test comes first, so a short text gives false instead of
// a read past its end, and out is written only on success.
bool digitsAt(std::string_view t, std::size_t pos, std::size_t count, int& out) {
  if (pos + count > t.size()) return false;
  int v = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
  }
  out = v;
  return true;
}
// The month must already be within 1 to 12, since it indexes the table; both callers test it
// earlier in the same || chain. 2000 is a leap year by the 400 rule, 1900 is not.
int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}
}  // namespace
TXSDateTime::TXSDateTime(std::string_view text) { XSToNative(text); }

TXSDateTime::TXSDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond)
    : year_(year), month_(month), day_(day), hour_(hour), minute_(minute), second_(second),
      millisecond_(millisecond) {
  // The month tests stand before daysInMonth so that a bad month never reaches its table. Second
  // 60 and hour 24 are refused, as they are in XSToNative.
  auto bad = year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
             second < 0 || second > 59 || millisecond < 0 || millisecond > 999;
  if (bad) throw SoapError("date and time out of range");
}

// Writes the fraction only when there are milliseconds, with three digits (5 gives ".005"), and
// the zone only when one is set. A value without a zone stays without one, which is distinct from
// UTC.
std::string TXSDateTime::NativeToXS() const {
  char buf[48];
  int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year_, month_, day_, hour_, minute_,
                        second_);
  std::string out(buf, static_cast<std::size_t>(n));
  if (millisecond_ != 0) {
    n = std::snprintf(buf, sizeof buf, ".%03d", millisecond_);
    out.append(buf, static_cast<std::size_t>(n));
  }
  if (hasZone_) {
    if (zoneMinutes_ == 0) {
      out += 'Z';
    } else {
      // The sign is written separately because / and % on a negative number give negative parts:
      // -210 has z = 210 and is written "-03:30".
      int z = zoneMinutes_ < 0 ? -zoneMinutes_ : zoneMinutes_;
      n = std::snprintf(buf, sizeof buf, "%c%02d:%02d", zoneMinutes_ < 0 ? '-' : '+', z / 60, z % 60);
      out.append(buf, static_cast<std::size_t>(n));
    }
  }
  return out;
}


// Parses into locals and assigns the fields only after the last check, so a text that is refused
// leaves the object as it was. The date and time must fill the first 19 characters; a fraction and
// a zone may follow, in that order.
void TXSDateTime::XSToNative(std::string_view text) {
  auto fail = [&] { throw SoapError("\"" + std::string(text) + "\" is not a date and time"); };
  std::string_view t = text;
  while (!t.empty() && std::strchr(" \t\r\n", t.front())) t.remove_prefix(1);
  while (!t.empty() && std::strchr(" \t\r\n", t.back())) t.remove_suffix(1);
  int y, mo, d, h, mi, s, ms = 0;
  // The size test comes first because the separators are then read by position. fail() throws, so
  // the variables are used below only when each digitsAt has set them.
  if (t.size() < 19 || !digitsAt(t, 0, 4, y) || t[4] != '-' || !digitsAt(t, 5, 2, mo) || t[7] != '-' ||
      !digitsAt(t, 8, 2, d) || t[10] != 'T' || !digitsAt(t, 11, 2, h) || t[13] != ':' || !digitsAt(t, 14, 2, mi) ||
      t[16] != ':' || !digitsAt(t, 17, 2, s)) {
    fail();
  }
  std::size_t p = 19;
  if (p < t.size() && t[p] == '.') {
    ++p;
    std::size_t start = p;
    // The weights run 100, 10, 1 and then 0: ".5" gives 500 milliseconds, and ".1239" gives 100 +
    // 20 + 3 + 0 = 123. Digits after the third are accepted but cut off, not rounded.
    int scale = 100;
    while (p < t.size() && t[p] >= '0' && t[p] <= '9') {
      ms += (t[p] - '0') * scale;
      scale /= 10;
      ++p;
    }
    // A point must be followed by at least one digit.
    if (p == start) fail();
  }
  bool zone = false;
  int zoneMin = 0;
  if (p < t.size()) {
    if (t[p] == 'Z' && p + 1 == t.size()) {
      zone = true;
    } else if ((t[p] == '+' || t[p] == '-') && p + 6 == t.size() && t[p + 3] == ':') {
      // The branch condition has fixed the length at six characters from the sign, so both digit
      // pairs lie inside the text. "-03:30" gives (3 * 60 + 30) * -1 = -210 minutes. "+00:00"
      // gives 0 with the zone set, which NativeToXS writes back as 'Z'.
      int zh = 0, zm = 0;
      if (!digitsAt(t, p + 1, 2, zh) || !digitsAt(t, p + 4, 2, zm) || zh > 14 || zm > 59) fail();
      zone = true;
      zoneMin = (zh * 60 + zm) * (t[p] == '-' ? -1 : 1);
    } else {
      fail();
    }
  }
  // digitsAt only proves that the characters are digits; the ranges are checked here, with the
  // month ahead of daysInMonth.
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || s > 59) fail();
  year_ = y, month_ = mo, day_ = d, hour_ = h, minute_ = mi, second_ = s, millisecond_ = ms;
  hasZone_ = zone;
  zoneMinutes_ = zoneMin;
}

// Compares the fields as written, not the instant: 12:00:00Z and 09:00:00-03:00 on the same day
// are different values.
bool TXSDateTime::operator==(const TXSDateTime& o) const {
  return year_ == o.year_ && month_ == o.month_ && day_ == o.day_ && hour_ == o.hour_ && minute_ == o.minute_ &&
         second_ == o.second_ && millisecond_ == o.millisecond_ && hasZone_ == o.hasZone_ &&
         zoneMinutes_ == o.zoneMinutes_;
}

// ---- TRemotable ----
namespace {
// Atomic because the observer may be set while other threads destroy objects. Only the pointer
// itself is shared through it, so the destructor's relaxed load is enough.
std::atomic<void (*)(const TRemotable&)> gDestroyObserver{nullptr};
// The getters return references, so a slot without a value of the asked type needs something that
// outlives the call; these constants serve every object.
const std::string kEmptyString;
const Variant kEmptyVariant;
const XmlDocumentRef kNoXml;
const Bytes kNoBytes;

// Gives null when the slot holds another alternative. The getters turn that into an empty or zero
// result, so reading a member through the wrong type neither throws nor converts.
template <class T>
const T* slotAs(const Value& v) {
  return std::get_if<T>(&v);
}
}  // namespace

// Keeps only the address of the metadata, which must outlive the object. There is one slot and one
// specified flag for each member, indexed as in info.members.
TRemotable::TRemotable(const TypeInfo& info)
    : info_(&info), slots_(info.memberCount), specified_(info.memberCount, false) {}

TRemotable::~TRemotable() {
  // The observer runs before anything is released, so it can still read the member values; any
  // derived part of the object is already gone by then.
  if (auto* observer = gDestroyObserver.load(std::memory_order_relaxed)) observer(*this);
  // Contract arrays first, every item in order; then owned objects in member order; the rest goes with the slots.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    // Only arrays whose items are contracts are emptied in this first pass. Other arrays stay in
    // their slots until the vector is destroyed.
    if (auto* a = std::get_if<std::unique_ptr<TArrayBase>>(&slots_[i]); a != nullptr && *a &&
        (*a)->typeInfo().itemKind == XsKind::Contract) {
      (*a)->clear();
    }
  }
  // Resetting here, and not leaving it to the vector, fixes the order in which owned objects die,
  // and so the order in which the observer sees nested contracts.
  for (auto& slot : slots_) {
    if (auto* o = std::get_if<std::unique_ptr<TRemotable>>(&slot)) o->reset();
    if (auto* d = std::get_if<std::unique_ptr<TXSDecimal>>(&slot)) d->reset();
    if (auto* t = std::get_if<std::unique_ptr<TXSDateTime>>(&slot)) t->reset();
  }
}

void TRemotable::setDestroyObserver(void (*observer)(const TRemotable&)) { gDestroyObserver.store(observer); }

// The bounds check for the accessors: they call it before they index slots_ or specified_, often
// for the throw alone.
const MemberInfo& TRemotable::member(std::size_t i) const {
  if (i >= info_->memberCount) {
    throw SoapError(std::string("member ") + std::to_string(i) + " is outside contract " + info_->xmlName);
  }
  return info_->members[i];
}

int TRemotable::memberIndex(std::string_view name) const {
  for (std::size_t i = 0; i < info_->memberCount; ++i) {
    if (name == info_->members[i].name) return static_cast<int>(i);
  }
  return -1;
}

const Value& TRemotable::valueAt(std::size_t i) const {
  member(i);
  return slots_[i];
}

// The one way the setters write a slot. The index is checked before the write, the old value is
// destroyed with the objects it owned, and the member counts as specified from then on, even when
// the new value is null or empty.
void TRemotable::assign(std::size_t i, Value v) {
  member(i);
  slots_[i] = std::move(v);
  mark(i);
}

// A required member counts as specified without ever being set; an optional one only after assign
// or mark.
bool TRemotable::isSpecified(std::size_t i) const {
  return (member(i).flags & kOptional) == 0 || specified_[i];
}

// Does no bounds check of its own; assign has done it through member() before calling.
void TRemotable::mark(std::size_t i) { specified_[i] = true; }

namespace {
// A contract or array member takes only values of its declared type.
void checkMemberType(const TypeInfo& owner, const MemberInfo& m, const TypeInfo& given) {
  // Types are compared by the address of their metadata, so another TypeInfo with the same name is
  // refused. A member that declares no type takes any.
  if (m.type != nullptr && &given != m.type) {
    throw SoapError(std::string("member ") + m.name + " of " + owner.xmlName + " holds a " + m.type->xmlName +
                    ", not a " + given.xmlName);
  }
}
}  // namespace

// The reference points into the slot, or at a shared empty string when the slot holds no string.
// It must not be kept across a later set of the same member.
const std::string& TRemotable::getString(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::string>(slots_[i]);
  return v != nullptr ? *v : kEmptyString;
}
void TRemotable::setString(std::size_t i, std::string v) { assign(i, std::move(v)); }
std::int64_t TRemotable::getInt(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::int64_t>(slots_[i]);
  return v != nullptr ? *v : 0;
}
void TRemotable::setInt(std::size_t i, std::int64_t v) { assign(i, v); }
double TRemotable::getDouble(std::size_t i) const {
  member(i);
  auto* v = slotAs<double>(slots_[i]);
  return v != nullptr ? *v : 0.0;
}
void TRemotable::setDouble(std::size_t i, double v) { assign(i, v); }
bool TRemotable::getBool(std::size_t i) const {
  member(i);
  auto* v = slotAs<bool>(slots_[i]);
  return v != nullptr && *v;
}
void TRemotable::setBool(std::size_t i, bool v) { assign(i, v); }
// The object stays owned by the slot: the pointer ends with the next setObject on this member or
// with this object. Null means either never set or set to null.
TRemotable* TRemotable::getObject(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::unique_ptr<TRemotable>>(slots_[i]);
  return v != nullptr ? v->get() : nullptr;
}
// The type check runs before assign, so a refused object leaves the slot unchanged. Null skips the
// check: it drops the current object and still marks the member as specified.
void TRemotable::setObject(std::size_t i, std::unique_ptr<TRemotable> v) {
  if (v) checkMemberType(*info_, member(i), v->typeInfo());
  assign(i, std::move(v));
}
TXSDecimal* TRemotable::getDecimal(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::unique_ptr<TXSDecimal>>(slots_[i]);
  return v != nullptr ? v->get() : nullptr;
}
void TRemotable::setDecimal(std::size_t i, std::unique_ptr<TXSDecimal> v) { assign(i, std::move(v)); }
TXSDateTime* TRemotable::getDateTime(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::unique_ptr<TXSDateTime>>(slots_[i]);
  return v != nullptr ? v->get() : nullptr;
}
void TRemotable::setDateTime(std::size_t i, std::unique_ptr<TXSDateTime> v) { assign(i, std::move(v)); }
TArrayBase* TRemotable::getArray(std::size_t i) const {
  member(i);
  auto* v = slotAs<std::unique_ptr<TArrayBase>>(slots_[i]);
  return v != nullptr ? v->get() : nullptr;
}
// As in setObject, the check is on the array's own metadata, not on each item, and null empties
// the slot.
void TRemotable::setArray(std::size_t i, std::unique_ptr<TArrayBase> v) {
  if (v) checkMemberType(*info_, member(i), v->typeInfo());
  assign(i, std::move(v));
}
const Variant& TRemotable::getVariant(std::size_t i) const {
  member(i);
  auto* v = slotAs<Variant>(slots_[i]);
  return v != nullptr ? *v : kEmptyVariant;
}
void TRemotable::setVariant(std::size_t i, Variant v) { assign(i, std::move(v)); }
const XmlDocumentRef& TRemotable::getXml(std::size_t i) const {
  member(i);
  auto* v = slotAs<XmlDocumentRef>(slots_[i]);
  return v != nullptr ? *v : kNoXml;
}
void TRemotable::setXml(std::size_t i, XmlDocumentRef v) { assign(i, std::move(v)); }
const Bytes& TRemotable::getBytes(std::size_t i) const {
  member(i);
  auto* v = slotAs<Bytes>(slots_[i]);
  return v != nullptr ? *v : kNoBytes;
}
void TRemotable::setBytes(std::size_t i, Bytes v) { assign(i, std::move(v)); }

// ---- arrays ----
TArrayBase::~TArrayBase() { clear(); }

// Resets the items by index first, because the standard leaves open the order in which
// vector::clear destroys its elements. The destructor calls this too; on an array already cleared
// it does nothing.
void TArrayBase::clear() {
  for (auto& item : items_) {
    if (auto* o = std::get_if<std::unique_ptr<TRemotable>>(&item)) o->reset();
  }
  items_.clear();
}

// An index past the end throws std::out_of_range, while an item that isn't an object gives null.
TRemotable* TArrayBase::objectAt(std::size_t i) const {
  auto* o = std::get_if<std::unique_ptr<TRemotable>>(&items_.at(i));
  return o != nullptr ? o->get() : nullptr;
}

// ---- option texts ----
std::string optionValue(std::string_view text, std::string_view key) {
  // [Key="value", Other="value"]; values may not hold quotes.
  std::size_t pos = 0;
  // Accepts a hit only where an option name can start and where =" follows directly. Searching for
  // "ItemName" in [ArrayItemName="int"] hits after the 'y', is rejected, and the search goes on
  // behind it. In [Namespace="a", ArrayItemName="b"], the key "ArrayItemName" follows a blank and
  // gives "b".
  while ((pos = text.find(key, pos)) != std::string_view::npos) {
    bool startOk = pos == 0 || text[pos - 1] == '[' || text[pos - 1] == ' ' || text[pos - 1] == ',';
    std::size_t after = pos + key.size();
    if (startOk && after + 1 < text.size() && text[after] == '=' && text[after + 1] == '"') {
      std::size_t end = text.find('"', after + 2);
      // A value without its closing quote counts as absent. The caller gets the same empty string
      // for a missing key and for an empty value.
      if (end == std::string_view::npos) return {};
      return std::string(text.substr(after + 2, end - after - 2));
    }
    pos = after;
  }
  return {};
}

std::string MethodInfoEntry::returnName() const { return optionValue(options, "ReturnName"); }
std::string ParamInfoEntry::namespaceOption() const { return optionValue(options, "Namespace"); }
std::string ParamInfoEntry::arrayItemName() const { return optionValue(options, "ArrayItemName"); }

// ---- hashing and the flat index ----
namespace {
// The result depends on the order of the arguments, so a method and parameter pair doesn't simply
// share its key with the swapped pair. Equal keys remain possible, which is why each lookup also
// compares the entries themselves.
std::size_t mix(std::size_t seed, std::size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
  // The index takes its slot from the low bits: spread the high ones down.
  seed ^= seed >> 33;
  seed *= 0xff51afd7ed558ccdULL;
  return seed ^ (seed >> 33);
}
std::size_t hashText(std::string_view text) { return std::hash<std::string_view>{}(text); }
// Addresses of aligned objects share their low bits; mix spreads the others into the bits that
// choose the slot.
std::size_t hashAddress(const void* address) { return mix(0, reinterpret_cast<std::uintptr_t>(address)); }
constexpr std::uint32_t kNoPosition = detail::FlatIndex::kNone;
}  // namespace

namespace detail {
void FlatIndex::reserve(std::size_t entries) {
  // The capacity stays a power of two because the slot is picked with a mask. 12 entries fit in 16
  // slots (48 < 48 is false); 13 need 32 (48 < 52). A request below the present size changes
  // nothing.
  std::size_t capacity = 16;
  while (capacity * 3 < entries * 4) capacity *= 2;  // at most three quarters full
  if (capacity > slots_.size()) rehash(capacity);
}

// Doesn't look for duplicates: callers run find first and insert only when it comes back empty.
// The position is an index into the caller's own table.
void FlatIndex::insert(std::size_t hash, std::uint32_t position) {
  // Grows before the table passes three quarters: the 13th entry in 16 slots gives 52 > 48 and
  // doubles it to 32. The free slots this leaves are what ends the probing loop. An empty index
  // has 0 slots and starts at 16 here.
  if ((size_ + 1) * 4 > slots_.size() * 3) rehash(slots_.empty() ? 16 : slots_.size() * 2);
  const std::size_t mask = slots_.size() - 1;
  // The low 32 bits are stored beside the position, so rehash can place an entry again without
  // going back to its text.
  const auto h = static_cast<std::uint32_t>(hash);
  std::size_t i = h & mask;
  while (slots_[i].position != kNone) i = (i + 1) & mask;
  slots_[i] = Slot{h, position};
  ++size_;
}

void FlatIndex::rehash(std::size_t capacity) {
  // After the swap slots_ is the new empty array and old holds the former entries. Each one is
  // probed again because its slot depends on the mask; size_ doesn't change. The capacity must be
  // a power of two.
  std::vector<Slot> old(capacity, Slot{0, kNone});
  old.swap(slots_);
  const std::size_t mask = capacity - 1;
  for (const Slot& s : old) {
    if (s.position == kNone) continue;
    std::size_t i = s.hash & mask;
    while (slots_[i].position != kNone) i = (i + 1) & mask;
    slots_[i] = s;
  }
}
}  // namespace detail

// ---- interface registry ----
namespace {
// A parameter's option text from its content namespace and array item name: [Namespace="...", ArrayItemName="..."].
std::string composeParamOptions(std::string_view ns, std::string_view itemName) {
  std::string parts;
  if (!ns.empty()) {
    parts = "Namespace=\"";
    parts += ns;
    parts += '"';
  }
  if (!itemName.empty()) {
    if (!parts.empty()) parts += ", ";
    parts += "ArrayItemName=\"";
    parts += itemName;
    parts += '"';
  }
  // With neither part given the result is empty, not "[]".
  return parts.empty() ? parts : "[" + parts + "]";
}
}  // namespace

// Finds an interface by the address of its metadata, not by its name. The caller must hold mutex_.
TInvokableClassRegistry::Record* TInvokableClassRegistry::record(const InterfaceInfo& intf) {
  for (auto& r : entries_) {
    if (r.intf == &intf) return &r;
  }
  return nullptr;
}
const TInvokableClassRegistry::Record* TInvokableClassRegistry::record(const InterfaceInfo& intf) const {
  for (const auto& r : entries_) {
    if (r.intf == &intf) return &r;
  }
  return nullptr;
}

// Stores the text in the registry and returns a view of it, which lets the records hold views
// only. Empty text is not stored. The caller must hold mutex_.
std::string_view TInvokableClassRegistry::keep(std::string text) {
  if (text.empty()) return {};
  return kept_.emplace_back(std::move(text));
}

// Builds the entry handed to callers; method and parameter texts are copied into strings of their
// own. Options of a composed parameter are put together here, on each query, so registering them
// costs no string building.
InterfaceEntry TInvokableClassRegistry::entryOf(const Record& r) {
  InterfaceEntry e;
  e.intf = r.intf;
  e.name = r.intf->name;
  e.ns = r.ns;
  e.wsdlEncoding = r.wsdlEncoding;
  e.documentation = r.documentation;
  e.externalName = r.externalName;
  // An entry without a template stays without one, which differs from a template that is empty.
  if (r.soapActionTemplate) e.soapActionTemplate = std::string(*r.soapActionTemplate);
  e.invokeOptions = r.invokeOptions;
  e.methods.reserve(r.methods.size());
  for (const auto& m : r.methods)
    e.methods.push_back(
        MethodInfoEntry{std::string(m.method), std::string(m.externalName), std::string(m.options), m.flags});
  e.params.reserve(r.params.size());
  for (const auto& p : r.params) {
    e.params.push_back(ParamInfoEntry{std::string(p.method), std::string(p.param), std::string(p.externalName),
                                      p.composed ? composeParamOptions(p.ns, p.itemName) : std::string(p.options),
                                      p.flags});
  }
  return e;
}

// The caller must hold mutex_ and pass views that outlive the registry's use of them, since the
// record doesn't copy the text. The first registration of an interface stands; a repeated one is
// ignored whole.
void TInvokableClassRegistry::addInterfaceLocked(const InterfaceInfo& intf, std::string_view ns,
                                                 std::string_view encoding, std::string_view documentation,
                                                 std::string_view externalName) {
  if (record(intf) != nullptr) return;
  Record& r = entries_.emplace_back();
  r.intf = &intf;
  r.ns = ns;
  r.wsdlEncoding = encoding;
  r.documentation = documentation;
  r.externalName = externalName;
}

// A later registration of the same method (or of the same parameter of a method) replaces the earlier one.
void TInvokableClassRegistry::addMethodLocked(Record& r, const MethodRecord& m) {
  // A method found again is overwritten at its old position, so the index stays valid and the
  // order of first registration is kept. A new one is indexed at the size before push_back, which
  // is the position it then takes.
  const std::size_t h = hashText(m.method);
  const std::uint32_t at = r.methodIndex.find(h, [&](std::uint32_t i) { return r.methods[i].method == m.method; });
  if (at != kNoPosition) {
    r.methods[at] = m;
    return;
  }
  r.methodIndex.insert(h, static_cast<std::uint32_t>(r.methods.size()));
  r.methods.push_back(m);
}

void TInvokableClassRegistry::addParamLocked(Record& r, const ParamRecord& p) {
  // The key covers the method and the parameter, since the same parameter name may occur in
  // several methods; the lambda compares both.
  const std::size_t h = mix(hashText(p.method), hashText(p.param));
  const std::uint32_t at = r.paramIndex.find(
      h, [&](std::uint32_t i) { return r.params[i].method == p.method && r.params[i].param == p.param; });
  if (at != kNoPosition) {
    r.params[at] = p;
    return;
  }
  r.paramIndex.insert(h, static_cast<std::uint32_t>(r.params.size()));
  r.params.push_back(p);
}

void TInvokableClassRegistry::RegisterInterface(const InterfaceInfo& intf, std::string ns, std::string encoding,
                                                std::string documentation, std::string externalName) {
  std::lock_guard lock(mutex_);
  // Tested here as well as in addInterfaceLocked, so that a repeated registration doesn't store
  // its four texts.
  if (record(intf) != nullptr) return;
  addInterfaceLocked(intf, keep(std::move(ns)), keep(std::move(encoding)), keep(std::move(documentation)),
                     keep(std::move(externalName)));
}

void TInvokableClassRegistry::RegisterDefaultSOAPAction(const InterfaceInfo& intf, std::string action) {
  std::lock_guard lock(mutex_);
  // The interface must be registered first: for an unknown one the call does nothing. A later
  // action replaces the earlier one.
  if (auto* r = record(intf)) r->soapActionTemplate = keep(std::move(action));
}

void TInvokableClassRegistry::RegisterInvokeOptions(const InterfaceInfo& intf, unsigned options) {
  std::lock_guard lock(mutex_);
  // Options accumulate over the calls; none of them clears a bit that an earlier one set.
  if (auto* r = record(intf)) r->invokeOptions |= options;
}

void TInvokableClassRegistry::RegisterMethodInfo(const InterfaceInfo& intf, std::string method,
                                                 std::string externalName, std::string options, unsigned flags) {
  std::lock_guard lock(mutex_);
  auto* r = record(intf);
  // An interface that isn't registered is ignored without an error, so RegisterInterface has to
  // come first.
  if (r == nullptr) return;
  addMethodLocked(*r, MethodRecord{keep(std::move(method)), keep(std::move(externalName)), keep(std::move(options)),
                                   flags});
}

void TInvokableClassRegistry::RegisterParamInfo(const InterfaceInfo& intf, std::string method, std::string param,
                                                std::string externalName, std::string options, unsigned flags) {
  std::lock_guard lock(mutex_);
  auto* r = record(intf);
  if (r == nullptr) return;
  // The option text is kept as given, with composed false, so entryOf returns it unchanged and the
  // two composing parts stay empty.
  addParamLocked(*r, ParamRecord{keep(std::move(method)), keep(std::move(param)), keep(std::move(externalName)),
                                 keep(std::move(options)), {}, {}, flags, false});
}

bool TInvokableClassRegistry::IsRegistered(const InterfaceInfo& intf) const {
  std::lock_guard lock(mutex_);
  return record(intf) != nullptr;
}

std::optional<InterfaceEntry> TInvokableClassRegistry::Find(const InterfaceInfo& intf) const {
  std::lock_guard lock(mutex_);
  if (const auto* r = record(intf)) return entryOf(*r);
  return std::nullopt;
}

// When two interfaces share a name, the one registered earlier is returned.
std::optional<InterfaceEntry> TInvokableClassRegistry::FindByName(std::string_view name) const {
  std::lock_guard lock(mutex_);
  for (const auto& r : entries_) {
    if (r.intf->name == name) return entryOf(r);
  }
  return std::nullopt;
}

// Fills the operation into the interface's template: "urn:x/%operationName%" with "Enviar" gives
// "urn:x/Enviar". Only the first placeholder is replaced, a template without one is returned as it
// is, and an interface without a template gives an empty action. An interface that isn't
// registered throws.
std::string TInvokableClassRegistry::SOAPAction(const InterfaceInfo& intf, std::string_view operation) const {
  std::lock_guard lock(mutex_);
  const auto* r = record(intf);
  if (r == nullptr) throw SoapError(std::string("interface ") + intf.name + " is not registered");
  std::string action(r->soapActionTemplate.value_or(std::string_view()));
  static constexpr std::string_view kPlaceholder = "%operationName%";
  if (auto p = action.find(kPlaceholder); p != std::string::npos) action.replace(p, kPlaceholder.size(), operation);
  return action;
}

// 0 means either no options or an interface that isn't registered.
unsigned TInvokableClassRegistry::InvokeOptions(const InterfaceInfo& intf) const {
  std::lock_guard lock(mutex_);
  const auto* r = record(intf);
  return r != nullptr ? r->invokeOptions : 0;
}

std::size_t TInvokableClassRegistry::InterfaceCount() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::vector<std::string> TInvokableClassRegistry::InterfaceNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> names;
  for (const auto& r : entries_) names.emplace_back(r.intf->name);
  return names;
}

// ---- built-in types ----
const char* xsTypeName(XsKind kind) {
  switch (kind) {
    case XsKind::String: return "string";
    case XsKind::Int: return "int";
    case XsKind::Long: return "long";
    case XsKind::Short: return "short";
    case XsKind::UnsignedByte: return "unsignedByte";
    case XsKind::Double: return "double";
    case XsKind::Boolean: return "boolean";
    case XsKind::Decimal: return "decimal";
    case XsKind::DateTime: return "dateTime";
    case XsKind::AnyType: return "anyType";
    case XsKind::Xml: return "schema";
    case XsKind::Bytes: return "base64Binary";
    // Kinds without a built-in name, such as Contract, give an empty string.
    default: return "";
  }
}

namespace {
// Fixes which kinds have a TypeInfo of their own and their order in the table. XsKind::Xml has a
// name in xsTypeName but isn't listed, so builtinTypeInfo throws for it.
constexpr XsKind kBuiltinKinds[] = {XsKind::String,  XsKind::Int,     XsKind::Long,     XsKind::Short,
                                    XsKind::UnsignedByte, XsKind::Double, XsKind::Boolean, XsKind::Decimal,
                                    XsKind::DateTime, XsKind::AnyType, XsKind::Bytes};
// Built once, at the first call, and not resized afterwards: the registry and its callers identify
// a type by the address of its TypeInfo, so the elements must stay where they are.
const TypeInfo* builtinTable() {
  static const auto table = [] {
    std::vector<TypeInfo> t(std::size(kBuiltinKinds));
    for (std::size_t i = 0; i < std::size(kBuiltinKinds); ++i) {
      t[i] = TypeInfo{.category = TypeCategory::Simple,
                      .simpleKind = kBuiltinKinds[i],
                      .xmlName = xsTypeName(kBuiltinKinds[i]),
                      .ns = {NsBase::Literal, kXmlSchemaNamespace}};
    }
    return t;
  }();
  return table.data();
}
}  // namespace

const TypeInfo& builtinTypeInfo(XsKind kind) {
  for (std::size_t i = 0; i < std::size(kBuiltinKinds); ++i) {
    if (kBuiltinKinds[i] == kind) return builtinTable()[i];
  }
  throw SoapError("not a built-in XML Schema type");
}

// ---- remotable-type registry ----
TRemotableTypeRegistry::TRemotableTypeRegistry() {
  // Makes the built-in types the first registrations, so they win any later clash over the same
  // namespace and name. The Locked methods are used without the lock because no other thread can
  // have the object yet.
  reserveLocked(std::size(kBuiltinKinds), 0);
  for (std::size_t i = 0; i < std::size(kBuiltinKinds); ++i) {
    const TypeInfo& t = builtinTable()[i];
    addLocked(RegistrationKind::XSInfo, t, kXmlSchemaNamespace, hashText(kXmlSchemaNamespace), t.xmlName, {}, false);
  }
}

std::string_view TRemotableTypeRegistry::keep(std::string text) {
  if (text.empty()) return {};
  return kept_.emplace_back(std::move(text));
}

// Gives the position of the type's earliest registration, the head of its chain in nextOfType_, or
// kNoPosition. The caller must hold mutex_.
std::uint32_t TRemotableTypeRegistry::firstOfTypeLocked(const TypeInfo& type) const {
  return firstOfType_.find(hashAddress(&type), [&](std::uint32_t i) { return types_[i].type == &type; });
}

// Appends a registration and keeps four structures in step: types_ and nextOfType_ grow together,
// firstOfType_ points at the head of each type's chain, and firstByName_ at the first holder of
// each name. The caller must hold mutex_, pass views that stay valid, and give nsHash as the hash
// of ns, or URIToClass won't find the entry.
void TRemotableTypeRegistry::addLocked(RegistrationKind kind, const TypeInfo& type, std::string_view ns,
                                       std::size_t nsHash, std::string_view name, std::string_view externalName,
                                       bool isScalar) {
  // A type has one registration or two (its own and its element's names): the duplicate check walks them.
  const std::uint32_t first = firstOfTypeLocked(type);
  std::uint32_t last = kNoPosition;
  for (std::uint32_t i = first; i != kNoPosition; i = nextOfType_[i]) {
    const TypeRegistration& r = types_[i];
    // Only the same type with the same namespace and name is a duplicate, and the earlier
    // registration then stands, external name and kind included.
    if (r.ns == ns && r.name == name) return;
    last = i;
  }
  const auto index = static_cast<std::uint32_t>(types_.size());
  types_.push_back(TypeRegistration{&type, kind, ns, name, externalName, isScalar});
  nextOfType_.push_back(kNoPosition);
  // The type's first registration goes into the index; a later one is linked behind the end of the
  // chain that the loop above reached.
  if (last == kNoPosition) firstOfType_.insert(hashAddress(&type), index);
  else nextOfType_[last] = index;
  const std::string_view xml = types_.back().xmlName();
  const std::size_t key = mix(nsHash, hashText(xml));
  const std::uint32_t namesake = firstByName_.find(key, [&](std::uint32_t i) {
    const TypeRegistration& r = types_[i];
    return r.ns == ns && r.xmlName() == xml;
  });
  // A later registration under a name already taken stays in types_ and can be found by its type,
  // but the lookup by name keeps giving the earlier one.
  if (namesake == kNoPosition) firstByName_.insert(key, index);
}

void TRemotableTypeRegistry::RegisterXSClass(const TypeInfo& type, std::string ns, std::string name,
                                             std::string externalName, bool isScalar) {
  std::lock_guard lock(mutex_);
  const std::string_view kept = keep(std::move(ns));
  addLocked(RegistrationKind::XSClass, type, kept, hashText(kept), keep(std::move(name)), keep(std::move(externalName)),
            isScalar);
}

void TRemotableTypeRegistry::RegisterXSInfo(const TypeInfo& type, std::string ns, std::string name,
                                            std::string externalName) {
  std::lock_guard lock(mutex_);
  const std::string_view kept = keep(std::move(ns));
  addLocked(RegistrationKind::XSInfo, type, kept, hashText(kept), keep(std::move(name)), keep(std::move(externalName)),
            false);
}

void TRemotableTypeRegistry::addPropLocked(const TypeInfo& type, std::string_view member, std::string_view option) {
  // The type must be registered before its member options; otherwise the option is dropped without
  // an error.
  if (firstOfTypeLocked(type) == kNoPosition) return;
  const std::size_t key = mix(hashAddress(&type), hashText(member));
  const std::uint32_t at = propByMember_.find(
      key, [&](std::uint32_t i) { return props_[i].type == &type && props_[i].member == member; });
  // A second option for the same member replaces the first at its old position, so the index needs
  // no change.
  if (at != kNoPosition) {
    props_[at].option = option;
    return;
  }
  propByMember_.insert(key, static_cast<std::uint32_t>(props_.size()));
  props_.push_back(PropNameRegistration{&type, member, option});
}

void TRemotableTypeRegistry::RegisterExternalPropName(const TypeInfo& type, std::string member,
                                                      std::string option) {
  std::lock_guard lock(mutex_);
  // Repeats the test of addPropLocked so that a dropped option doesn't leave its texts in the
  // registry.
  if (firstOfTypeLocked(type) == kNoPosition) return;
  addPropLocked(type, keep(std::move(member)), keep(std::move(option)));
}

// Units come one after another: the tables grow by at least half at a time, so that the earlier registrations are
// not copied again for every unit.
void TRemotableTypeRegistry::reserveLocked(std::size_t registrations, std::size_t propNames) {
  auto grow = [](auto& table, std::size_t more) {
    const std::size_t needed = table.size() + more;
    // With a capacity of 100, a need of 101 reserves max(101, 150) = 150, and a need of 400
    // reserves 400. Reserving just the need would copy the table again for each small unit.
    if (needed > table.capacity()) table.reserve(std::max(needed, table.capacity() + table.capacity() / 2));
  };
  grow(types_, registrations);
  grow(nextOfType_, registrations);
  grow(props_, propNames);
  // The indexes are sized to the tables' capacity, not to their present size, so they needn't
  // rehash before the tables themselves grow.
  firstByName_.reserve(types_.capacity());
  firstOfType_.reserve(types_.capacity());
  propByMember_.reserve(props_.capacity());
}

// Null means that no type is registered under the name. The key must be built as in addLocked,
// namespace hash first, because mix depends on the order.
const TypeInfo* TRemotableTypeRegistry::URIToClass(std::string_view ns, std::string_view xmlName) const {
  std::lock_guard lock(mutex_);
  // firstByName_ keeps the earliest registration of every name, which is what a scan in registration order finds.
  const std::uint32_t at = firstByName_.find(mix(hashText(ns), hashText(xmlName)), [&](std::uint32_t i) {
    const TypeRegistration& r = types_[i];
    return r.ns == ns && r.xmlName() == xmlName;
  });
  return at != kNoPosition ? types_[at].type : nullptr;
}

// A type with two registrations gives the earlier one.
std::optional<TypeRegistration> TRemotableTypeRegistry::Registration(const TypeInfo& type) const {
  std::lock_guard lock(mutex_);
  const std::uint32_t at = firstOfTypeLocked(type);
  if (at == kNoPosition) return std::nullopt;
  return types_[at];
}

// The option text is searched at each call. The result is empty both when the member has no option
// and when its option holds no ArrayItemName.
std::string TRemotableTypeRegistry::ItemName(const TypeInfo& type, std::string_view member) const {
  std::lock_guard lock(mutex_);
  const std::uint32_t at = propByMember_.find(mix(hashAddress(&type), hashText(member)), [&](std::uint32_t i) {
    return props_[i].type == &type && props_[i].member == member;
  });
  return at != kNoPosition ? optionValue(props_[at].option, "ArrayItemName") : std::string();
}

bool TRemotableTypeRegistry::IsRegistered(const TypeInfo& type) const {
  std::lock_guard lock(mutex_);
  return firstOfTypeLocked(type) != kNoPosition;
}

// Copies the list under the lock, so the caller can walk it while others register. The names
// inside are still views of text that the registry holds.
std::vector<TypeRegistration> TRemotableTypeRegistry::Registrations() const {
  std::lock_guard lock(mutex_);
  return types_;
}

std::vector<PropNameRegistration> TRemotableTypeRegistry::PropNames() const {
  std::lock_guard lock(mutex_);
  return props_;
}

std::size_t TRemotableTypeRegistry::RegistrationCount() const {
  std::lock_guard lock(mutex_);
  return types_.size();
}

std::size_t TRemotableTypeRegistry::PropNameCount() const {
  std::lock_guard lock(mutex_);
  return props_.size();
}

// The registries live as long as the module that carries them: each module (a host, the library it loads) has its
// own copy, and one left on the heap would be lost when the library is unloaded.
TInvokableClassRegistry& InvRegistry() {
  static TInvokableClassRegistry r;
  return r;
}
TRemotableTypeRegistry& RemTypeRegistry() {
  static TRemotableTypeRegistry r;
  return r;
}

// ---- unit steps ----
void runUnitSteps(const UnitTables& unit) {
  // Works in two passes. The first resolves the namespaces the steps name, without a lock, and may
  // throw; the second takes both locks and carries out the steps in their order. That order
  // matters: a step for an interface or a type not registered yet is ignored.
  auto& inv = InvRegistry();
  auto& rem = RemTypeRegistry();
  // Offsets point at zero-terminated strings in the unit's text block. The views go into the
  // registries without a copy, so the block must stay in place as long as they are used.
  auto view = [&unit](std::uint32_t at) {
    return at == UnitStep::kNone ? std::string_view() : std::string_view(unit.texts + at);
  };
  // A unit names few namespaces, most of them many times: each is resolved once, when the unit runs, and kept by
  // the registry with its hash. A namespace is named by the address of its text (in the unit's block of texts or in
  // a type's metadata, where every type may have its own copy): an address seen for the first time is matched by
  // its text's hash, and then known by address.
  struct Known {
    // One entry for each distinct pair of base and text address; several of them may share one
    // value.
    NsBase base;
    const char* text;
    std::uint32_t value;  // index into values
  };
  // One entry for each distinct pair of base and text content. The resolved view stays empty until
  // the locks are held and the registry has taken over the string.
  struct Value {
    NsBase base;
    const char* text;  // the first address it was seen at
    std::string_view resolved;
    std::size_t hash;  // of the resolved text
  };
  std::vector<Known> known;
  std::vector<Value> values;
  // Runs parallel to values: entry i here is the resolved text of values[i].
  std::vector<std::string> resolved;  // resolved before the registries are locked, then kept by the registry
  // byAddress gives positions in known, byText positions in values.
  detail::FlatIndex byAddress, byText;
  // The base is part of the key because the same text means different things as a literal, a
  // suffix or a setting name.
  auto addressKey = [](NsBase base, const char* text) { return mix(hashAddress(text), static_cast<std::size_t>(base)); };
  auto knownAt = [&](NsBase base, const char* text) {
    return byAddress.find(addressKey(base, text),
                          [&](std::uint32_t i) { return known[i].text == text && known[i].base == base; });
  };
  // Every namespace of the unit is resolved before any registration: a setting that has no value stops the unit
  // before it registers anything, and the settings are not read under the registries' locks.
  const char* lastNoted = nullptr;
  NsBase lastNotedBase = NsBase::Literal;
  auto note = [&](NsBase base, const char* text) {
    // Consecutive steps often name the same namespace, so a comparison with the last one saves the
    // index lookup. A null text has no value to resolve.
    if (text == nullptr || (text == lastNoted && base == lastNotedBase)) return;
    lastNoted = text;
    lastNotedBase = base;
    if (knownAt(base, text) != kNoPosition) return;
    const std::size_t textKey = mix(hashText(text), static_cast<std::size_t>(base));
    std::uint32_t value = byText.find(
        textKey, [&](std::uint32_t i) { return values[i].base == base && std::strcmp(values[i].text, text) == 0; });
    if (value == kNoPosition) {
      value = static_cast<std::uint32_t>(values.size());
      // This is where a missing setting throws; neither registry has been changed yet.
      std::string r = resolveNamespace({base, text});
      // The hash is taken while r still holds the text; the next statement moves it away.
      values.push_back({base, text, {}, hashText(r)});
      resolved.push_back(std::move(r));
      byText.insert(textKey, value);
    }
    // The address is recorded even when its text was known. Steps that name "urn:a" at addresses
    // A, A and B leave two entries in known and one in values, resolved once.
    byAddress.insert(addressKey(base, text), static_cast<std::uint32_t>(known.size()));
    known.push_back({base, text, value});
  };
  std::size_t types = 0, propNames = 0;
  for (std::size_t i = 0; i < unit.count; ++i) {
    const UnitStep& s = unit.steps[i];
    const bool type = s.kind == StepKind::XSClass || s.kind == StepKind::XSInfo;
    // Adds 1 or 0. These counts only size the tables, so steps that turn out to be duplicates do
    // no harm.
    types += type;
    propNames += s.kind == StepKind::PropName;
    // The step's own namespace goes first, and only type steps fall back to the one in the type's
    // metadata. The second pass must choose in the same way, or it would ask for an address that
    // was not noted.
    if (s.ns != UnitStep::kNone) note(s.nsBase, unit.texts + s.ns);
    else if (type) note(unit.types[s.ref]->ns.base, unit.types[s.ref]->ns.text);
  }

  // scoped_lock takes the two mutexes without risk of deadlock against a thread that wants them in
  // the other order. From here on only the Locked methods and keep may be used, as the public ones
  // would lock again.
  std::scoped_lock lock(inv.mutex_, rem.mutex_);
  // The type registry keeps the strings, also for the interface records, which point at the same
  // texts.
  for (std::size_t i = 0; i < resolved.size(); ++i) values[i].resolved = rem.keep(std::move(resolved[i]));
  // Stands for no namespace. Its hash is that of empty text, as URIToClass computes it for an
  // empty namespace.
  const Value none{NsBase::Literal, nullptr, {}, hashText({})};
  const char* lastText = nullptr;
  NsBase lastBase = NsBase::Literal;
  const Value* last = &none;
  // The first pass noted each address asked for here, so knownAt finds it. The references stay
  // valid because values no longer grows.
  auto ns = [&](NsBase base, const char* text) -> const Value& {
    if (text == nullptr) return none;
    if (text != lastText || base != lastBase) {
      lastText = text;
      lastBase = base;
      last = &values[known[knownAt(base, text)].value];
    }
    return *last;
  };
  // A step without a namespace gives an empty view; type steps don't use this, since they have a
  // fallback in their metadata.
  auto stepNs = [&](const UnitStep& s) {
    return s.ns == UnitStep::kNone ? std::string_view() : ns(s.nsBase, unit.texts + s.ns).resolved;
  };
  rem.reserveLocked(types, propNames);

  for (std::size_t i = 0; i < unit.count; ++i) {
    const UnitStep& s = unit.steps[i];
    switch (s.kind) {
      case StepKind::Interface:
        inv.addInterfaceLocked(*unit.interfaces[s.ref], stepNs(s), view(s.s1), {}, {});
        break;
      case StepKind::SoapAction:
        if (auto* r = inv.record(*unit.interfaces[s.ref])) {
          // The template is the namespace followed directly by the step's text, with no separator
          // added. A placeholder in it stays for SOAPAction to fill.
          std::string action(stepNs(s));
          action += view(s.s1);
          r->soapActionTemplate = inv.keep(std::move(action));
        }
        break;
      case StepKind::InvokeOptions:
        // The step may come without an interface, and then there is nothing to set.
        if (s.ref != UnitStep::kNone)
          if (auto* r = inv.record(*unit.interfaces[s.ref])) r->invokeOptions |= s.flags;
        break;
      case StepKind::MethodInfo:
        if (auto* r = inv.record(*unit.interfaces[s.ref]))
          inv.addMethodLocked(*r, {view(s.s1), {}, view(s.s2), s.flags});
        break;
      case StepKind::ParamInfo:
        if (auto* r = inv.record(*unit.interfaces[s.ref])) {
          // A step with a complete option text stores it as it is. Otherwise the namespace and the
          // item name are stored apart with composed set, and entryOf builds the text when it is
          // asked for.
          if (s.s3 != UnitStep::kNone)
            inv.addParamLocked(*r, {view(s.s1), view(s.s2), {}, view(s.s3), {}, {}, s.flags, false});
          else
            inv.addParamLocked(*r, {view(s.s1), view(s.s2), {}, {}, stepNs(s), view(s.s4), s.flags, true});
        }
        break;
      case StepKind::XSClass:
      case StepKind::XSInfo: {
        const TypeInfo& type = *unit.types[s.ref];
        // The resolved text and its hash come from one Value, so the hash isn't computed again for
        // each type of the same namespace.
        const Value& n = s.ns != UnitStep::kNone ? ns(s.nsBase, unit.texts + s.ns) : ns(type.ns.base, type.ns.text);
        rem.addLocked(s.kind == StepKind::XSClass ? RegistrationKind::XSClass : RegistrationKind::XSInfo, type,
                      n.resolved, n.hash, view(s.s1), view(s.s2), false);
        break;
      }
      case StepKind::PropName:
        rem.addPropLocked(*unit.types[s.ref], view(s.s1), view(s.s2));
        break;
    }
  }
}

}  // namespace vorna::soap
