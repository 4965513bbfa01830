// SOAP client runtime of the platform: the two process-wide registries that the service contracts fill at load, the
// remotable base type of every data contract, its decimal and date-time value objects, and the wire form (a contract
// to and from its XML element, a document-style SOAP 1.1 request and response).
//
// Contract (what every caller may rely on):
// - Metadata. Every contract, array, enumeration and simple type is described by one static TypeInfo (generated from
//   the contract data, see services/README.md). A contract's members (MemberInfo) are in XML sequence order; the
//   writer emits them in that order.
// - Namespaces. A TypeInfo names its namespace by an NsRef: ContractNamespaceBase + path, a namespace setting, or a
//   literal URI. resolveNamespace() turns it into the URI, reading the settings (setNamespace() > environment
//   variable VORNA_SOAP_<NAME in capitals> > default below) each time; change settings before the units register.
// - TRemotable. A new contract has every member empty and every specified flag clear. Every set...() stores the value
//   and sets the flag, whatever the value (0, "", false, nullptr); nothing clears a flag. isSpecified(i) answers the
//   flag of an optional member and true for a member without one. A contract owns its contract members, decimal and
//   date-time objects and arrays; it destroys first the items of its contract arrays (member order, item order), then
//   its contract, decimal and date-time members (member order), then the rest. Copying is not allowed.
// - Arrays (TArrayBase, TContractArray<T>, TValueArray<T>) own their contract items and destroy them in item order.
// - TXSDecimal holds an exact decimal as its canonical text; TXSDateTime a date, time of day and optional time zone.
//   Parsing a malformed text throws SoapError naming it.
// - TInvokableClassRegistry / TRemotableTypeRegistry: InvRegistry() and RemTypeRegistry() are the process-wide
//   instances (created on first use, destroyed when the module that carries them unloads or the process exits, so
//   that a library unloaded by its host leaves nothing behind). Each serialises every registration and every
//   lookup with its own mutex, so lookups from any thread are safe. Duplicates are ignored: a second
//   RegisterInterface of a registered interface, a second RegisterXSClass/RegisterXSInfo of a type under the name and
//   namespace it already has. Method and parameter information of an unregistered interface, and an item name of an
//   unregistered type, are ignored. Registration never throws for these cases.
// - Resolution (URIToClass) scans registrations in registration order and answers the first whose namespace and XML
//   name (external name if given, else name) are equal; nullptr when none matches.
// - SOAPAction(intf, op): the interface's default template with op in place of "%operationName%".
// - Wire form (writeElement/readElement and the request/response builders at the bottom):
//   an optional member is written only when its flag is set; a member without the flag always. A member's element
//   stands in its contract's namespace (none when unqualified), array items in the array type's namespace, named by
//   the member's item name; an unbounded array's items stand in the parent under the member's own name.
//   "No value" (no contract, decimal, date-time or array; a nillable text never given one) is written nil when the
//   member is nillable and as an empty element otherwise; a set empty text is an empty element, a set empty array an
//   element without items. Enumerations travel as the value's name, numbers in XML Schema form, booleans as
//   true/false, bytes in base64, anyType with an xsi:type of xsd:string/long/double/boolean.
//   The reader assigns every member whose element it finds (nil: set, no value; an empty decimal or date-time
//   element: set, no value) and leaves the others clear; it passes over elements it does not know and does not
//   depend on their order. Malformed input (not XML, a number or date that does not parse or is out of range, a
//   value name not in its enumeration) gives SoapError naming the member, never a crash. Documents are parsed
//   without network access, DTD loading or entity substitution (also at text extraction): a document with a
//   document type declaration is refused, as SOAP refuses it. A message longer than kMaxMessageBytes is refused
//   with a SoapError naming that limit; any text within it is read, however long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

namespace vorna::soap {

class SoapError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// ---- member flags (bit values of the runtime's flag set) ----
enum MemberFlag : unsigned {
  kOptional = 1,
  kUnbounded = 2,
  kNillable = 4,
  kUnqualified = 8,
  kReference = 128,
};

// ---- namespaces ----
enum class NsBase : std::uint8_t { Literal, ContractBase, Setting };
struct NsRef {
  NsBase base;
  const char* text;  // literal URI, path after ContractNamespaceBase, or setting name
};

// Defaults of the namespace settings (demo values; an installation sets its own):
//   ContractNamespaceBase         "http://schemas.datacontract.org/2004/07/"
//   PlatformServiceNamespace      "http://tempuri.org/"
//   SerializationArraysNamespace  "http://schemas.microsoft.com/2003/10/Serialization/Arrays"
//   MessageNamespace              "http://schemas.microsoft.com/Message"
//   TripMonitoringNamespace       "http://tripmonitoring.example/ws"
//   FreightPaymentNamespace       "http://freightpayment.example/ws"
//   TraceabilityNamespace         "http://traceability.example/ws"
// Any other setting name has no default: resolving it throws SoapError.
void setNamespace(std::string_view name, std::string value);
std::string namespaceSetting(std::string_view name);
std::string resolveNamespace(const NsRef& ns);

inline constexpr const char* kXmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kXmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr const char* kSoap11EnvelopeNamespace = "http://schemas.xmlsoap.org/soap/envelope/";

// ---- metadata ----
enum class XsKind : std::uint8_t {
  String, Int, Long, Short, UnsignedByte, Double, Boolean, Decimal, DateTime, AnyType, Xml, Bytes,
  Enumeration, Contract, Array, Simple,
};

enum class TypeCategory : std::uint8_t { Contract, Array, Enumeration, Simple };

class TRemotable;
class TArrayBase;
struct TypeInfo;

struct MemberInfo {
  const char* name;          // XML element name
  XsKind kind;
  std::uint8_t flags;        // MemberFlag bits
  const TypeInfo* type;      // enumeration, contract, array or simple type; nullptr for built-ins
  const char* itemName;      // array members: the item name; else nullptr
};

// The generated tables of these are relocated at every load of the library, each of their pages at the cost of a
// copy-on-write fault: the small members of a type share its first word.
struct TypeInfo {
  TypeCategory category;
  XsKind itemKind = XsKind::String;    // arrays
  XsKind simpleKind = XsKind::String;  // simple types
  std::uint16_t memberCount = 0;       // contracts
  std::uint16_t valueCount = 0;        // enumerations
  const char* xmlName;
  NsRef ns;
  // contracts
  const MemberInfo* members = nullptr;
  TRemotable* (*create)() = nullptr;
  const TypeInfo* elementOf = nullptr;  // element form: the type it extends (contract or array)
  // arrays
  const TypeInfo* itemType = nullptr;
  const char* itemName = nullptr;
  TArrayBase* (*createArray)() = nullptr;
  // enumerations
  const char* const* values = nullptr;
};

// Index of an enumeration value's name, or -1.
int enumIndex(const TypeInfo& enumeration, std::string_view name);
const char* enumName(const TypeInfo& enumeration, unsigned index);  // throws SoapError when out of range

// ---- values ----
class TXSDecimal {
 public:
  TXSDecimal() = default;
  explicit TXSDecimal(std::string_view text);  // xs:decimal lexical form; throws SoapError
  static TXSDecimal fromDouble(double value);   // the shortest text that reads back as value
  const std::string& DecimalString() const { return text_; }
  void setDecimalString(std::string_view text);
  double AsDouble() const;
  bool operator==(const TXSDecimal& other) const { return text_ == other.text_; }

 private:
  std::string text_ = "0";
};

class TXSDateTime {
 public:
  TXSDateTime() = default;
  explicit TXSDateTime(std::string_view text);  // "YYYY-MM-DDThh:mm:ss[.fff][Z|+hh:mm|-hh:mm]"; throws SoapError
  TXSDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
  std::string NativeToXS() const;
  void XSToNative(std::string_view text);
  int Year() const { return year_; }
  int Month() const { return month_; }
  int Day() const { return day_; }
  int Hour() const { return hour_; }
  int Minute() const { return minute_; }
  int Second() const { return second_; }
  int Millisecond() const { return millisecond_; }
  bool HasTimeZone() const { return hasZone_; }
  int TimeZoneMinutes() const { return zoneMinutes_; }
  void setTimeZoneMinutes(int minutes) { hasZone_ = true; zoneMinutes_ = minutes; }
  bool operator==(const TXSDateTime& o) const;

 private:
  int year_ = 1899, month_ = 12, day_ = 30, hour_ = 0, minute_ = 0, second_ = 0, millisecond_ = 0;
  bool hasZone_ = false;
  int zoneMinutes_ = 0;
};

// anyType: a value of any simple type (or none).
class Variant {
 public:
  using Data = std::variant<std::monostate, std::string, std::int64_t, double, bool>;
  Variant() = default;
  Variant(std::string v) : data_(std::move(v)) {}
  Variant(const char* v) : data_(std::string(v)) {}
  Variant(std::int64_t v) : data_(v) {}
  Variant(int v) : data_(std::int64_t{v}) {}
  Variant(double v) : data_(v) {}
  Variant(bool v) : data_(v) {}
  bool IsNull() const { return data_.index() == 0; }
  const Data& data() const { return data_; }
  bool operator==(const Variant& o) const { return data_ == o.data_; }

 private:
  Data data_;
};

// An XML document held by counted reference (a record takes a reference when one is assigned).
class XmlDocument {
 public:
  explicit XmlDocument(std::string xml) : xml_(std::move(xml)) {}
  const std::string& xml() const { return xml_; }

 private:
  std::string xml_;
};
using XmlDocumentRef = std::shared_ptr<XmlDocument>;
using Bytes = std::vector<std::uint8_t>;

// One value of a member, an array item or a parameter. monostate is the empty value of any kind.
using Value = std::variant<std::monostate, std::string, std::int64_t, double, bool, std::unique_ptr<TRemotable>,
                           std::unique_ptr<TXSDecimal>, std::unique_ptr<TXSDateTime>, std::unique_ptr<TArrayBase>,
                           Variant, XmlDocumentRef, Bytes>;

// ---- TRemotable ----
class TRemotable {
 public:
  explicit TRemotable(const TypeInfo& info);
  virtual ~TRemotable();
  TRemotable(const TRemotable&) = delete;
  TRemotable& operator=(const TRemotable&) = delete;

  const TypeInfo& typeInfo() const { return *info_; }
  std::size_t memberCount() const { return info_->memberCount; }
  int memberIndex(std::string_view name) const;  // -1 when absent
  bool isSpecified(std::size_t i) const;
  // The stored value (monostate: the empty value of the member's kind) and its generic assignment (sets the flag;
  // the value must be of the member's kind).
  const Value& valueAt(std::size_t i) const;
  void assign(std::size_t i, Value v);

  // Generic access by member index (the generated accessors, the writer and the reader use these).
  const std::string& getString(std::size_t i) const;
  void setString(std::size_t i, std::string v);
  std::int64_t getInt(std::size_t i) const;  // int, long, short, unsignedByte, enumeration index
  void setInt(std::size_t i, std::int64_t v);
  double getDouble(std::size_t i) const;
  void setDouble(std::size_t i, double v);
  bool getBool(std::size_t i) const;
  void setBool(std::size_t i, bool v);
  TRemotable* getObject(std::size_t i) const;
  void setObject(std::size_t i, std::unique_ptr<TRemotable> v);
  TXSDecimal* getDecimal(std::size_t i) const;
  void setDecimal(std::size_t i, std::unique_ptr<TXSDecimal> v);
  TXSDateTime* getDateTime(std::size_t i) const;
  void setDateTime(std::size_t i, std::unique_ptr<TXSDateTime> v);
  TArrayBase* getArray(std::size_t i) const;
  void setArray(std::size_t i, std::unique_ptr<TArrayBase> v);
  const Variant& getVariant(std::size_t i) const;
  void setVariant(std::size_t i, Variant v);
  const XmlDocumentRef& getXml(std::size_t i) const;
  void setXml(std::size_t i, XmlDocumentRef v);
  const Bytes& getBytes(std::size_t i) const;
  void setBytes(std::size_t i, Bytes v);

  // Observer of destruction, for callers that must see ownership at work (nullptr by default).
  static void setDestroyObserver(void (*observer)(const TRemotable&));

 private:
  void mark(std::size_t i);
  const MemberInfo& member(std::size_t i) const;

  const TypeInfo* info_;
  std::vector<Value> slots_;
  std::vector<bool> specified_;
};

// ---- arrays ----
class TArrayBase {
 public:
  explicit TArrayBase(const TypeInfo& info) : info_(&info) {}
  virtual ~TArrayBase();
  TArrayBase(const TArrayBase&) = delete;
  TArrayBase& operator=(const TArrayBase&) = delete;

  const TypeInfo& typeInfo() const { return *info_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear();  // destroys the items in item order
  std::vector<Value>& items() { return items_; }
  const std::vector<Value>& items() const { return items_; }

 protected:
  TRemotable* objectAt(std::size_t i) const;

 private:
  const TypeInfo* info_;
  std::vector<Value> items_;
};

template <class T>
class TContractArray : public TArrayBase {
 public:
  using TArrayBase::TArrayBase;
  T* operator[](std::size_t i) const { return static_cast<T*>(objectAt(i)); }
  T* Add(std::unique_ptr<T> item) {
    T* raw = item.get();
    items().emplace_back(std::unique_ptr<TRemotable>(std::move(item)));
    return raw;
  }
  T* Add() { return Add(std::make_unique<T>()); }
};

template <class T>
class TValueArray : public TArrayBase {
 public:
  using TArrayBase::TArrayBase;
  T operator[](std::size_t i) const {
    const Value& v = items().at(i);
    if constexpr (std::is_same_v<T, std::string>) {
      return std::get<std::string>(v);
    } else if constexpr (std::is_same_v<T, Variant>) {
      return std::get<Variant>(v);
    } else if constexpr (std::is_same_v<T, double>) {
      return std::get<double>(v);
    } else if constexpr (std::is_same_v<T, bool>) {
      return std::get<bool>(v);
    } else {
      return static_cast<T>(std::get<std::int64_t>(v));
    }
  }
  void Add(T v) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, Variant> || std::is_same_v<T, double> ||
                  std::is_same_v<T, bool>) {
      items().emplace_back(std::move(v));
    } else {
      items().emplace_back(static_cast<std::int64_t>(v));
    }
  }
};

// ---- interfaces (metadata of a service interface, generated) ----
enum class ParamMode : std::uint8_t { In, Out, InOut };

struct ParamMeta {
  const char* name;
  XsKind kind;
  std::uint8_t flags;  // as declared
  const TypeInfo* type;
  ParamMode mode;
};

struct OperationMeta {
  const char* name;
  const ParamMeta* params;
  std::uint16_t paramCount;
  bool hasResult;
  XsKind resultKind;
  const TypeInfo* resultType;
};

struct InterfaceInfo {
  const char* name;
  const OperationMeta* operations;
  std::uint16_t operationCount;
};

enum TIntfInvokeOption : unsigned { ioDocument = 1, ioSOAP12 = 2 };

struct MethodInfoEntry {
  std::string method, externalName, options;
  unsigned flags = 0;
  std::string returnName() const;  // the ReturnName option, "" when none
};

struct ParamInfoEntry {
  std::string method, param, externalName, options;
  unsigned flags = 0;
  std::string namespaceOption() const;  // the Namespace option
  std::string arrayItemName() const;    // the ArrayItemName option
};

struct InterfaceEntry {
  const InterfaceInfo* intf = nullptr;
  std::string name, ns, wsdlEncoding, documentation, externalName;
  std::optional<std::string> soapActionTemplate;  // none until RegisterDefaultSOAPAction
  unsigned invokeOptions = 0;
  std::vector<MethodInfoEntry> methods;
  std::vector<ParamInfoEntry> params;
};

// Value of one option of an option text such as [Namespace="urn:x", ArrayItemName="int"]; "" when absent.
std::string optionValue(std::string_view optionText, std::string_view key);

struct UnitTables;
void runUnitSteps(const UnitTables& unit);

namespace detail {
// An open-addressing index of positions by hash. The caller decides which position matches, so that no key is
// built or copied: positions name entries of the caller's own tables.
class FlatIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  template <class Matches>
  std::uint32_t find(std::size_t hash, Matches&& matches) const {
    if (slots_.empty()) return kNone;
    const std::size_t mask = slots_.size() - 1;
    const auto h = static_cast<std::uint32_t>(hash);
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
      const Slot& s = slots_[i];
      if (s.position == kNone) return kNone;
      if (s.hash == h && matches(s.position)) return s.position;
    }
  }
  void insert(std::size_t hash, std::uint32_t position);  // a position not yet in the index
  void reserve(std::size_t entries);

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t position;
  };
  void rehash(std::size_t capacity);
  std::vector<Slot> slots_;
  std::size_t size_ = 0;
};
}  // namespace detail

class TInvokableClassRegistry {
 public:
  void RegisterInterface(const InterfaceInfo& intf, std::string ns, std::string wsdlEncoding,
                         std::string documentation = {}, std::string externalName = {});
  void RegisterDefaultSOAPAction(const InterfaceInfo& intf, std::string action);
  void RegisterInvokeOptions(const InterfaceInfo& intf, unsigned options);  // adds to the interface's options
  void RegisterMethodInfo(const InterfaceInfo& intf, std::string method, std::string externalName,
                          std::string options, unsigned flags);
  void RegisterParamInfo(const InterfaceInfo& intf, std::string method, std::string param,
                         std::string externalName, std::string options, unsigned flags);

  bool IsRegistered(const InterfaceInfo& intf) const;
  std::optional<InterfaceEntry> Find(const InterfaceInfo& intf) const;  // a copy
  std::optional<InterfaceEntry> FindByName(std::string_view name) const;
  std::string SOAPAction(const InterfaceInfo& intf, std::string_view operation) const;  // throws when unregistered
  unsigned InvokeOptions(const InterfaceInfo& intf) const;
  std::size_t InterfaceCount() const;
  std::vector<std::string> InterfaceNames() const;  // in registration order

 private:
  friend void runUnitSteps(const UnitTables& unit);
  // What a registration holds: views of texts that live as long as the registry (a unit's static texts, or texts
  // the registry keeps). A parameter's option text made of a namespace and an item name is composed when asked for.
  struct MethodRecord {
    std::string_view method, externalName, options;
    unsigned flags;
  };
  struct ParamRecord {
    std::string_view method, param, externalName, options, ns, itemName;
    unsigned flags;
    bool composed;  // options come from ns and itemName
  };
  struct Record {
    const InterfaceInfo* intf;
    std::string_view ns, wsdlEncoding, documentation, externalName;
    std::optional<std::string_view> soapActionTemplate;
    unsigned invokeOptions = 0;
    std::vector<MethodRecord> methods;
    std::vector<ParamRecord> params;
    detail::FlatIndex methodIndex, paramIndex;
  };
  Record* record(const InterfaceInfo& intf);
  const Record* record(const InterfaceInfo& intf) const;
  static InterfaceEntry entryOf(const Record& r);
  std::string_view keep(std::string text);
  void addInterfaceLocked(const InterfaceInfo& intf, std::string_view ns, std::string_view encoding,
                          std::string_view documentation, std::string_view externalName);
  void addMethodLocked(Record& r, const MethodRecord& m);
  void addParamLocked(Record& r, const ParamRecord& p);
  mutable std::mutex mutex_;
  std::deque<Record> entries_;
  std::deque<std::string> kept_;
};

enum class RegistrationKind : std::uint8_t { XSClass, XSInfo };

// The texts of a registration stay with the registry (a name of a generated unit is the unit's own static text):
// valid as long as the registry.
struct TypeRegistration {
  const TypeInfo* type;
  RegistrationKind kind;
  std::string_view ns, name, externalName;
  bool isScalar = false;
  std::string_view xmlName() const { return externalName.empty() ? name : externalName; }
};

struct PropNameRegistration {
  const TypeInfo* type;
  std::string_view member, option;  // kept as a registration's texts are
};

class TRemotableTypeRegistry {
 public:
  TRemotableTypeRegistry();  // registers the built-in XML Schema types
  void RegisterXSClass(const TypeInfo& type, std::string ns, std::string name, std::string externalName = {},
                       bool isScalar = false);
  void RegisterXSInfo(const TypeInfo& type, std::string ns, std::string name, std::string externalName = {});
  void RegisterExternalPropName(const TypeInfo& type, std::string member, std::string option);

  const TypeInfo* URIToClass(std::string_view ns, std::string_view xmlName) const;
  std::optional<TypeRegistration> Registration(const TypeInfo& type) const;  // the first one of the type
  std::string ItemName(const TypeInfo& type, std::string_view member) const;  // "" when none registered
  bool IsRegistered(const TypeInfo& type) const;
  std::vector<TypeRegistration> Registrations() const;  // a copy, in registration order
  std::vector<PropNameRegistration> PropNames() const;
  std::size_t RegistrationCount() const;
  std::size_t PropNameCount() const;

 private:
  friend void runUnitSteps(const UnitTables& unit);
  std::uint32_t firstOfTypeLocked(const TypeInfo& type) const;
  std::string_view keep(std::string text);  // a text given by value, kept for the registry's lifetime
  // nsHash: the hash of ns (a unit computes it once per namespace).
  void addLocked(RegistrationKind kind, const TypeInfo& type, std::string_view ns, std::size_t nsHash,
                 std::string_view name, std::string_view externalName, bool isScalar);
  void addPropLocked(const TypeInfo& type, std::string_view member, std::string_view option);
  void reserveLocked(std::size_t registrations, std::size_t propNames);
  mutable std::mutex mutex_;
  std::vector<TypeRegistration> types_;
  std::vector<std::uint32_t> nextOfType_;  // the next registration of the same type, or kNone
  std::vector<PropNameRegistration> props_;
  std::deque<std::string> kept_;
  detail::FlatIndex firstByName_;   // ns, xml name -> the first registration of that name
  detail::FlatIndex firstOfType_;   // type -> its first registration (the others follow nextOfType_)
  detail::FlatIndex propByMember_;  // type, member -> its item name
};

TInvokableClassRegistry& InvRegistry();
TRemotableTypeRegistry& RemTypeRegistry();

// ---- registration steps of a generated contract unit ----
// A unit is a constant table of steps that runUnitSteps() performs in order. Namespaces are resolved once per unit,
// when it runs and before its first registration (a namespace that cannot be resolved registers none of the unit);
// the unit's registrations are made under one lock of each registry. ParamInfo composes its option text from the content namespace (ns) and the item name (s4) unless s3
// gives it. A step holds no address, so that the table needs no relocation when a library loads: its texts are
// offsets into the unit's block of texts, its interface or type an index into the unit's table of them.
enum class StepKind : std::uint8_t {
  Interface,      // ns: namespace; s1: WSDL encoding
  SoapAction,     // template: the value of ns (if any) followed by s1
  InvokeOptions,  // flags: TIntfInvokeOption bits
  MethodInfo,     // s1: operation; s2: option text; flags
  ParamInfo,      // s1: operation; s2: parameter; s3: option text or nullptr; ns, s4: content namespace, item name
  XSClass,        // type; s1: name; s2: external name or nullptr; ns: the type's namespace (else the metadata's)
  XSInfo,         // type; s1: name; s2: external name or nullptr; ns: the type's namespace (else the metadata's)
  PropName,       // type; s1: member; s2: option text
};
struct UnitStep {
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;  // no text, no interface or type
  StepKind kind;
  NsBase nsBase;      // how ns is read
  std::uint32_t ref;  // Interface ... ParamInfo: index into the unit's interfaces; XSClass, XSInfo, PropName: types
  std::uint32_t ns, s1, s2, s3, s4;  // offsets into the unit's texts (each ends with a NUL), or kNone
  unsigned flags;
};
struct UnitTables {
  const UnitStep* steps;
  std::size_t count;
  const char* texts;
  const InterfaceInfo* const* interfaces;
  const TypeInfo* const* types;
};

// TypeInfo of a built-in XML Schema type (registered by the runtime under kXmlSchemaNamespace).
const TypeInfo& builtinTypeInfo(XsKind kind);
const char* xsTypeName(XsKind kind);

// ---- wire form ----
inline constexpr std::size_t kMaxMessageBytes = 32u * 1024 * 1024;  // the longest message (or held document) read
// Writes `contract` as a complete XML document whose root element is `elementName` in `elementNs` ("" for none)
// and whose members stand in the contract's namespace, by the member flags.
std::string writeElement(const TRemotable& contract, std::string_view elementName, std::string_view elementNs);
// Reads a contract of `type` from the root element of `xml`; an element marked nil gives nullptr.
std::unique_ptr<TRemotable> readElement(const TypeInfo& type, std::string_view xml);

// The SOAP 1.1 envelope of a document-style call of `operation` of `intf` (registered): the body holds one element
// bearing the operation's name in the interface's namespace; its children are the parameters in order, each an
// element bearing the parameter's name in the same namespace, whose content stands in the parameter's content
// namespace. `args` holds the parameters' values in declaration order (monostate: nil for a nillable parameter,
// the empty value otherwise).
std::string buildRequest(const InterfaceInfo& intf, std::string_view operation, const std::vector<Value>& args);
// A request read back: the operation's name and the values of its parameters, in declaration order.
struct ReceivedRequest {
  std::string operation;
  std::vector<Value> args;
};
ReceivedRequest readRequest(const InterfaceInfo& intf, std::string_view envelope);
// The response of `operation`: a body element "<op>Response" in the interface's namespace holding the result element
// named by the method information's ReturnName (else "return"). writeResponse writes `result` there (nullptr: the
// element marked nil); readResponse gives nullptr when the element is missing or nil.
std::string writeResponse(const InterfaceInfo& intf, std::string_view operation, const TRemotable* result);
std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& intf, std::string_view operation,
                                         std::string_view envelope);

}  // namespace vorna::soap
