// The wire form: contracts, arrays and parameters to and from XML elements, with libxml2's tree API.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/soap/soap.h"

namespace vorna::soap {
namespace {

// xmlChar is unsigned char, so X and C only change the pointer type. Neither copies nor converts,
// and the result lives just as long as the string passed in.
const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const char* C(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

// xmlFreeDoc releases the whole tree, so each xmlNode pointer taken from a DocPtr is borrowed and
// dies with it. Readers copy text out before the document goes.
struct DocDeleter {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocDeleter>;
// Declared ahead of its definition because Writer::writeMember parses held documents with it too.
DocPtr readXml(std::string_view xml, const char* what);

// ---- base64 (StreamBody and other byte sequences) ----
constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, the last group padded with '='. Four bytes give one full
// group in the loop, leave i at 3, and the single byte left gives two characters and "==". Empty
// input gives an empty text.
std::string toBase64(const Bytes& b) {
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size, since size is unsigned and size - 2 would wrap round for fewer than
  // two bytes.
  for (; i + 2 < b.size(); i += 3) {
    unsigned v = (b[i] << 16) | (b[i + 1] << 8) | b[i + 2];
    out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += kB64[(v >> 6) & 63], out += kB64[v & 63];
  }
  if (i + 1 == b.size()) {
    unsigned v = b[i] << 16;
    out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += "==";
  } else if (i + 2 == b.size()) {
    unsigned v = (b[i] << 16) | (b[i + 1] << 8);
    out += kB64[(v >> 18) & 63], out += kB64[(v >> 12) & 63], out += kB64[(v >> 6) & 63], out += '=';
  }
  return out;
}

// Each character adds six bits to acc, and a byte is taken off the top as soon as eight are there.
// "TWE=" holds 18 bits: 0x4D comes out after the second character, 0x61 after the third, and the
// two bits left over are dropped. Whitespace is skipped because XML text may be wrapped.
Bytes fromBase64(std::string_view t) {
  Bytes out;
  unsigned acc = 0;
  int bits = 0;
  std::size_t pad = 0;
  for (char c : t) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++pad;
      continue;
    }
    const char* p = std::strchr(kB64, c);
    // strchr also finds the terminating zero of kB64, so a zero character has to be refused by
    // name. Once a '=' has been seen, only more padding or whitespace may follow.
    if (p == nullptr || c == '\0' || pad > 0) throw SoapError("invalid base64 text");
    acc = (acc << 6) | static_cast<unsigned>(p - kB64);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
    }
  }
  if (pad > 2) throw SoapError("invalid base64 text");
  return out;
}

// ---- text of simple values ----
std::string doubleText(double v) {
  // XML Schema spells the special values NaN, INF and -INF, which differs from what to_chars
  // writes, so they are handled first.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
  char buf[64];
  // to_chars without a precision gives the shortest text that reads back as the same double, and
  // takes no notice of the locale. It writes no terminating zero, hence the length from r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, static_cast<std::size_t>(r.ptr - buf));
}

template <class T>
T parseNumber(std::string_view t, const char* what) {
  while (!t.empty() && std::strchr(" \t\r\n", t.front())) t.remove_prefix(1);
  while (!t.empty() && std::strchr(" \t\r\n", t.back())) t.remove_suffix(1);
  // from_chars accepts neither leading whitespace nor a plus sign, while XML Schema numbers may
  // have both, so they are stripped before the call.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  T v{};
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be used up: "12a" parses as 12 but stops at the "a" and is refused. A
  // number too large for T arrives here through r.ec.
  if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) {
    throw SoapError("\"" + std::string(t) + "\" is not " + what);
  }
  return v;
}

double parseDouble(std::string_view t) {
  // The counterpart of doubleText: the three special spellings are matched exactly, and other text
  // goes to parseNumber.
  if (t == "INF") return std::numeric_limits<double>::infinity();
  if (t == "-INF") return -std::numeric_limits<double>::infinity();
  if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
  return parseNumber<double>(t, "a double");
}

// Parses at 64 bits first and then narrows by kind, so that 300 read as UnsignedByte is reported
// as out of range rather than cut to 44. Long keeps the full 64-bit range.
std::int64_t parseInteger(std::string_view t, XsKind kind) {
  auto v = parseNumber<std::int64_t>(t, "an integer");
  std::int64_t lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
  if (kind == XsKind::Int) lo = INT32_MIN, hi = INT32_MAX;
  if (kind == XsKind::Short) lo = INT16_MIN, hi = INT16_MAX;
  if (kind == XsKind::UnsignedByte) lo = 0, hi = 255;
  if (v < lo || v > hi) throw SoapError("\"" + std::string(t) + "\" is out of range for " + xsTypeName(kind));
  return v;
}

bool parseBool(std::string_view t) {
  // XML Schema allows both the words and the digits. The match is exact, so "True" or a text with
  // blanks around it is refused.
  if (t == "true" || t == "1") return true;
  if (t == "false" || t == "0") return false;
  throw SoapError("\"" + std::string(t) + "\" is not a boolean");
}

// The kind a value is stored by: a named simple type stores as its built-in.
XsKind storageKind(XsKind kind, const TypeInfo* type) {
  // Without a type, Simple stays Simple. In that case writeValue writes nothing and readValue
  // gives a Value that holds nothing.
  return kind == XsKind::Simple && type != nullptr ? type->simpleKind : kind;
}

// ---- writer ----
class Writer {
 public:
  // The document owns the nodes and namespaces made through this class. The xmlNode pointers
  // handed out are valid only while the Writer lives.
  Writer() : doc_(xmlNewDoc(X("1.0"))) {}

  xmlDoc* doc() { return doc_.get(); }

  // Must be called before child, nil or any write, because nsFor hangs its declarations on the
  // root element.
  xmlNode* root(const std::string& name, const std::string& ns, const char* prefix = nullptr) {
    xmlNode* r = xmlNewDocNode(doc_.get(), nullptr, X(name.c_str()), nullptr);
    xmlDocSetRootElement(doc_.get(), r);
    // Set before nsFor is called on the next line, which declares the namespace on root_.
    root_ = r;
    if (!ns.empty()) xmlSetNs(r, nsFor(ns, prefix));
    return r;
  }

  // A namespace declared once on the root with a prefix of its own; the empty namespace is no namespace (no default
  // namespace is ever declared, so an unprefixed element is unqualified).
  xmlNs* nsFor(const std::string& href, const char* preferred = nullptr) {
    if (href.empty()) return nullptr;
    for (auto& [h, ns] : namespaces_) {
      if (h == href) return ns;
    }
    // The preferred prefix counts only when the namespace is first declared; later calls get the
    // existing one. Generated numbers follow the count of declarations: after "soap" for the
    // envelope, the next namespace is "ns2".
    std::string prefix = preferred != nullptr ? preferred : "ns" + std::to_string(namespaces_.size() + 1);
    xmlNs* ns = xmlNewNs(root_, X(href.c_str()), X(prefix.c_str()));
    namespaces_.emplace_back(href, ns);
    return ns;
  }

  xmlNode* child(xmlNode* parent, const char* name, const std::string& ns) {
    return xmlNewChild(parent, nsFor(ns), X(name), nullptr);
  }

  // xmlNodeAddContent takes raw text and the serializer escapes it, so "A & B" may be passed as it
  // is. That is why elements are created without content and filled here.
  void text(xmlNode* node, const std::string& t) { xmlNodeAddContent(node, X(t.c_str())); }

  void nil(xmlNode* node) { xmlNewNsProp(node, nsFor(kXmlSchemaInstanceNamespace, "xsi"), X("nil"), X("true")); }

  void writeContract(xmlNode* node, const TRemotable& c);
  void writeMember(xmlNode* parent, const TRemotable& c, std::size_t i, const std::string& contentNs);
  // Fills an element already created: the value of `kind`/`type`, or the nil mark when it holds none and
  // `nillable` allows it.
  void writeValue(xmlNode* node, XsKind kind, const TypeInfo* type, const Value& v, bool nillable,
                  const char* itemName);
  void writeItems(xmlNode* node, const TArrayBase& a, const char* itemName);
  std::string dump();

 private:
  // Owns the tree that root_ and the xmlNs pointers in namespaces_ point into.
  DocPtr doc_;
  xmlNode* root_ = nullptr;
  std::vector<std::pair<std::string, xmlNs*>> namespaces_;
};

void Writer::writeContract(xmlNode* node, const TRemotable& c) {
  // The namespace comes from the contract's own type. For a nested contract, the element itself
  // was named by the outer contract, and its members are named by the inner one.
  const std::string ns = resolveNamespace(c.typeInfo().ns);
  // Members are written in the order of their index, which is the order of the type's member
  // table.
  for (std::size_t i = 0; i < c.memberCount(); ++i) writeMember(node, c, i, ns);
}

void Writer::writeMember(xmlNode* parent, const TRemotable& c, std::size_t i, const std::string& contentNs) {
  const MemberInfo& m = c.typeInfo().members[i];
  // An optional member that was never specified leaves no element at all, which is different from
  // nil. A member that isn't optional is written even when it holds nothing.
  if ((m.flags & kOptional) != 0 && !c.isSpecified(i)) return;
  const std::string ns = (m.flags & kUnqualified) != 0 ? std::string() : contentNs;
  const Value& v = c.valueAt(i);
  if (m.kind == XsKind::Array && (m.flags & kUnbounded) != 0) {
    // Items stand directly in the parent, each bearing the member's own name.
    const auto* a = std::get_if<std::unique_ptr<TArrayBase>>(&v);
    // With no array object nothing is written. An empty array leaves no trace either, since only
    // its items would produce elements.
    if (a == nullptr || !*a) return;
    for (const Value& item : (*a)->items()) {
      xmlNode* n = child(parent, m.name, ns);
      // Nillable is passed as true so that an item without an object keeps its place: a contract,
      // nothing, and another contract give three elements, the middle one nil.
      writeValue(n, (*a)->typeInfo().itemKind, (*a)->typeInfo().itemType, item, true, nullptr);
    }
    return;
  }
  if (m.kind == XsKind::Xml && (m.flags & kReference) != 0) {
    // A reference to a global element: the held document's root element stands here with its own name.
    const auto* d = std::get_if<XmlDocumentRef>(&v);
    if (d != nullptr && *d) {
      // The held text is parsed again, so a document that isn't well-formed fails here with a
      // SoapError rather than ending up in the message.
      DocPtr held = readXml((*d)->xml(), "the XML document");
      // A deep copy made for doc_, because the original node is freed together with held at the
      // end of this block.
      xmlNode* copy = xmlDocCopyNode(xmlDocGetRootElement(held.get()), doc_.get(), 1);
      xmlAddChild(parent, copy);
      return;
    }
    // Without a document there is no root name to use, so the member's own name stands in, marked
    // nil if that is allowed and otherwise left empty.
    xmlNode* n = child(parent, m.name, ns);
    if ((m.flags & kNillable) != 0) nil(n);
    return;
  }
  xmlNode* n = child(parent, m.name, ns);
  writeValue(n, m.kind, m.type, v, (m.flags & kNillable) != 0, m.itemName);
}

void Writer::writeItems(xmlNode* node, const TArrayBase& a, const char* itemName) {
  const TypeInfo& t = a.typeInfo();
  const std::string ns = resolveNamespace(t.ns);
  // A name given by the member or parameter wins over the default of the array type.
  const char* name = itemName != nullptr ? itemName : t.itemName;
  for (const Value& item : a.items()) {
    xmlNode* n = child(node, name, ns);
    writeValue(n, t.itemKind, t.itemType, item, true, nullptr);
  }
}

void Writer::writeValue(xmlNode* node, XsKind kind, const TypeInfo* type, const Value& v, bool nillable,
                        const char* itemName) {
  // A named simple type is turned into its built-in kind here, so the cases below deal with
  // built-ins only.
  kind = storageKind(kind, type);
  // For kinds held as objects: a missing object is nil where allowed, and otherwise the element
  // simply stays empty.
  auto empty = [&] {
    if (nillable) nil(node);
  };
  switch (kind) {
    case XsKind::String:
      // A text is written as it stands, the empty text as an empty element ("" is a value); a nillable text that
      // was never given one is nil.
      if (const auto* s = std::get_if<std::string>(&v)) text(node, *s);
      else if (nillable) nil(node);
      break;
    case XsKind::Int:
    case XsKind::Long:
    case XsKind::Short:
    case XsKind::UnsignedByte: {
      const auto* n = std::get_if<std::int64_t>(&v);
      // Numbers and booleans have no missing state on the wire: a Value that holds no integer is
      // written as 0, even when nillable is set. Double and Boolean do the same with 0 and false.
      text(node, std::to_string(n != nullptr ? *n : 0));
      break;
    }
    case XsKind::Double: {
      const auto* d = std::get_if<double>(&v);
      text(node, doubleText(d != nullptr ? *d : 0.0));
      break;
    }
    case XsKind::Boolean: {
      const auto* b = std::get_if<bool>(&v);
      text(node, b != nullptr && *b ? "true" : "false");
      break;
    }
    case XsKind::Enumeration: {
      const auto* n = std::get_if<std::int64_t>(&v);
      // Enumerations are stored as an index and written by name. A Value that holds no integer is
      // written with the name at index 0.
      text(node, enumName(*type, static_cast<unsigned>(n != nullptr ? *n : 0)));
      break;
    }
    case XsKind::Decimal: {
      const auto* d = std::get_if<std::unique_ptr<TXSDecimal>>(&v);
      if (d != nullptr && *d) text(node, (*d)->DecimalString());
      else empty();
      break;
    }
    case XsKind::DateTime: {
      const auto* d = std::get_if<std::unique_ptr<TXSDateTime>>(&v);
      if (d != nullptr && *d) text(node, (*d)->NativeToXS());
      else empty();
      break;
    }
    case XsKind::Contract: {
      const auto* c = std::get_if<std::unique_ptr<TRemotable>>(&v);
      if (c != nullptr && *c) writeContract(node, **c);
      else empty();
      break;
    }
    case XsKind::Array: {
      const auto* a = std::get_if<std::unique_ptr<TArrayBase>>(&v);
      if (a != nullptr && *a) writeItems(node, **a, itemName);
      else empty();
      break;
    }
    case XsKind::AnyType: {
      const auto* var = std::get_if<Variant>(&v);
      // Nil is written here whatever nillable says, as a null Variant has no type that could be
      // named in xsi:type.
      if (var == nullptr || var->IsNull()) {
        nil(node);
        break;
      }
      // Stays "string" with an empty text for an alternative that the visitor below doesn't list.
      const char* xsType = "string";
      std::string t;
      std::visit(
          [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<T, std::string>) {
              t = x;
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
              xsType = "long", t = std::to_string(x);
            } else if constexpr (std::is_same_v<T, double>) {
              xsType = "double", t = doubleText(x);
            } else if constexpr (std::is_same_v<T, bool>) {
              xsType = "boolean", t = x ? "true" : "false";
            }
          },
          var->data());
      // The prefix in the value "xsd:long" is plain text to libxml2, which won't declare it by
      // itself. Without this call a receiver couldn't resolve the type name.
      nsFor(kXmlSchemaNamespace, "xsd");
      xmlNewNsProp(node, nsFor(kXmlSchemaInstanceNamespace, "xsi"), X("type"),
                   X((std::string("xsd:") + xsType).c_str()));
      text(node, t);
      break;
    }
    case XsKind::Bytes: {
      const auto* b = std::get_if<Bytes>(&v);
      // Missing bytes and an empty sequence both leave an empty element. This kind is never marked
      // nil.
      if (b != nullptr) text(node, toBase64(*b));
      break;
    }
    case XsKind::Xml: {
      const auto* d = std::get_if<XmlDocumentRef>(&v);
      // The document goes in as escaped text, not as child elements. Only a member with kReference
      // places the elements themselves, in writeMember.
      if (d != nullptr && *d) text(node, (*d)->xml());
      else empty();
      break;
    }
    case XsKind::Simple: break;
  }
}

std::string Writer::dump() {
  xmlChar* mem = nullptr;
  int size = 0;
  // libxml2 allocates the buffer and the caller frees it. If the dump fails, mem stays null and
  // the result is an empty string.
  xmlDocDumpMemoryEnc(doc_.get(), &mem, &size, "UTF-8");
  std::string out(mem != nullptr ? C(mem) : "", static_cast<std::size_t>(size));
  xmlFree(mem);
  return out;
}

// ---- reader ----
// A message, or a document that a message held: no network, no DTD loading, no entity substitution, so that it
// cannot make the reader fetch or expand anything. The parser's own limit on a text node (10 MB) is lifted, as
// the whole message is bounded; a document type declaration, where entities would be declared, is refused.
DocPtr readXml(std::string_view xml, const char* what) {
  // Checked before parsing, and before the size is narrowed to the int that xmlReadMemory takes.
  if (xml.size() > kMaxMessageBytes)
    throw SoapError(std::string(what) + " is longer than the limit of " + std::to_string(kMaxMessageBytes) +
                    " bytes (" + std::to_string(xml.size()) + " bytes)");
  // Naming the encoding makes the parser read the bytes as UTF-8 whatever the XML declaration
  // says. Its own messages are switched off, and failure shows as a null document.
  DocPtr doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8",
                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE));
  if (!doc || xmlDocGetRootElement(doc.get()) == nullptr)
    throw SoapError(std::string(what) + " is not well-formed XML");
  if (doc->intSubset != nullptr || doc->extSubset != nullptr)
    throw SoapError(std::string(what) + " holds a document type declaration, which is not read");
  return doc;
}

DocPtr parse(std::string_view xml) { return readXml(xml, "the message"); }

// The text of an element: its text and CDATA, never the expansion of an entity reference.
void appendText(const xmlNode* n, std::string& out) {
  // Goes down into child elements in document order, so <a>x<b>y</b>z</a> gives "xyz". Comments
  // and processing instructions add nothing.
  for (const xmlNode* c = n->children; c != nullptr; c = c->next) {
    if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content != nullptr) out += C(c->content);
    else if (c->type == XML_ELEMENT_NODE) appendText(c, out);
  }
}
std::string textOf(const xmlNode* n) {
  std::string out;
  appendText(n, out);
  return out;
}

bool isNil(const xmlNode* n) {
  // xmlGetNsProp returns an allocated copy, or null when the attribute is absent. xmlFree accepts
  // both.
  xmlChar* v = xmlGetNsProp(n, X("nil"), X(kXmlSchemaInstanceNamespace));
  bool nil = v != nullptr && (std::strcmp(C(v), "true") == 0 || std::strcmp(C(v), "1") == 0);
  xmlFree(v);
  return nil;
}

bool isElement(const xmlNode* n) { return n->type == XML_ELEMENT_NODE; }

std::unique_ptr<TRemotable> createContract(const TypeInfo& t) {
  // Checked before create is called, so a descriptor of another category, or one without a
  // factory, ends in a SoapError instead of a call through a null pointer.
  if (t.category != TypeCategory::Contract || t.create == nullptr) {
    throw SoapError(std::string(t.xmlName) + " is not a contract");
  }
  return std::unique_ptr<TRemotable>(t.create());
}

void readContract(const xmlNode* node, TRemotable& c);

Value readValue(const xmlNode* n, XsKind kind, const TypeInfo* type);

void readItems(const xmlNode* node, TArrayBase& a) {
  const TypeInfo& t = a.typeInfo();
  for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
    if (!isElement(c)) continue;
    // Item names aren't compared: every child element counts as an item, whatever it is called. A
    // nil item is kept as the kind's empty value, so positions are preserved.
    a.items().push_back(readValue(c, t.itemKind, t.itemType));
  }
}

std::unique_ptr<TArrayBase> createArray(const TypeInfo& t) {
  if (t.category != TypeCategory::Array || t.createArray == nullptr) {
    throw SoapError(std::string(t.xmlName) + " is not an array type");
  }
  return std::unique_ptr<TArrayBase>(t.createArray());
}

// The value an element carries; nil gives the kind's "no value" (empty text, no object).
Value readValue(const xmlNode* n, XsKind kind, const TypeInfo* type) {
  // Must agree with writeValue, which picks the stored form in the same way.
  kind = storageKind(kind, type);
  const bool nil = isNil(n);
  switch (kind) {
    // A nil text and an empty one both come back as "", so the difference that the writer makes is
    // not kept on reading.
    case XsKind::String: return nil ? std::string() : textOf(n);
    case XsKind::Int:
    case XsKind::Long:
    case XsKind::Short:
    case XsKind::UnsignedByte:
      // Nil becomes 0, but an element that is empty without being nil goes on to parseInteger and
      // is refused.
      if (nil) return std::int64_t{0};
      return parseInteger(textOf(n), kind);
    case XsKind::Double: return nil ? 0.0 : parseDouble(textOf(n));
    case XsKind::Boolean: return nil ? false : parseBool(textOf(n));
    case XsKind::Enumeration: {
      if (nil) return std::int64_t{0};
      std::string t = textOf(n);
      int idx = enumIndex(*type, t);
      // Unlike a contract's unknown elements, an unknown enumeration name is an error, because
      // there is no index to store for it.
      if (idx < 0) throw SoapError("\"" + t + "\" is not a value of enumeration " + type->xmlName);
      return std::int64_t{idx};
    }
    case XsKind::Decimal: {
      std::string t = nil ? std::string() : textOf(n);
      // An empty or blank element counts as no value, the same as nil, so the text is handed to
      // TXSDecimal only when there is something in it. DateTime works the same way.
      if (t.find_first_not_of(" \t\r\n") == std::string::npos) return std::unique_ptr<TXSDecimal>();
      return std::make_unique<TXSDecimal>(t);
    }
    case XsKind::DateTime: {
      std::string t = nil ? std::string() : textOf(n);
      if (t.find_first_not_of(" \t\r\n") == std::string::npos) return std::unique_ptr<TXSDateTime>();
      return std::make_unique<TXSDateTime>(t);
    }
    case XsKind::Contract: {
      if (nil) return std::unique_ptr<TRemotable>();
      auto c = createContract(*type);
      readContract(n, *c);
      return c;
    }
    case XsKind::Array: {
      if (nil) return std::unique_ptr<TArrayBase>();
      auto a = createArray(*type);
      readItems(n, *a);
      return a;
    }
    case XsKind::AnyType: {
      if (nil) return Variant();
      std::string t = textOf(n);
      xmlChar* xt = xmlGetNsProp(n, X("type"), X(kXmlSchemaInstanceNamespace));
      std::string xsType = xt != nullptr ? C(xt) : "";
      xmlFree(xt);
      // Only the local part of the type name is compared: "xsd:long" and "s:long" both become
      // "long", since each sender chooses its own prefix.
      if (auto p = xsType.find(':'); p != std::string::npos) xsType = xsType.substr(p + 1);
      // The integer types share one parse at 64 bits, because a Variant holds them all as
      // std::int64_t.
      if (xsType == "long" || xsType == "int" || xsType == "short" || xsType == "unsignedByte") {
        return Variant(parseInteger(t, XsKind::Long));
      }
      if (xsType == "double" || xsType == "decimal") return Variant(parseDouble(t));
      if (xsType == "boolean") return Variant(parseBool(t));
      // Elements with no xsi:type, or with one not listed above, are kept as text.
      return Variant(std::move(t));
    }
    case XsKind::Bytes: return nil ? Bytes() : fromBase64(textOf(n));
    case XsKind::Xml: {
      if (nil) return XmlDocumentRef();
      // The counterpart of the Xml case in writeValue: the document was carried as text, so the
      // element's text is the document.
      return std::make_shared<XmlDocument>(textOf(n));
    }
    case XsKind::Simple: break;
  }
  return std::monostate();
}

XmlDocumentRef elementAsDocument(const xmlNode* n) {
  DocPtr d(xmlNewDoc(X("1.0")));
  // The copy gets a document of its own, so the message's tree is left untouched. The const_cast
  // is there because xmlDocCopyNode takes a non-const node, which it only reads.
  xmlDocSetRootElement(d.get(), xmlDocCopyNode(const_cast<xmlNode*>(n), d.get(), 1));
  xmlChar* mem = nullptr;
  int size = 0;
  xmlDocDumpMemoryEnc(d.get(), &mem, &size, "UTF-8");
  std::string text(mem != nullptr ? C(mem) : "", static_cast<std::size_t>(size));
  xmlFree(mem);
  return std::make_shared<XmlDocument>(std::move(text));
}

void readContract(const xmlNode* node, TRemotable& c) {
  const TypeInfo& t = c.typeInfo();
  for (const xmlNode* n = node->children; n != nullptr; n = n->next) {
    if (!isElement(n)) continue;
    // Members are found by local name, so neither the order nor the namespace of the elements
    // matters. A member with no element is left as it was in c.
    int i = c.memberIndex(C(n->name));
    if (i < 0) continue;  // an element this contract does not know: the platform may add members
    const MemberInfo& m = t.members[i];
    try {
      if (m.kind == XsKind::Array && (m.flags & kUnbounded) != 0) {
        TArrayBase* a = c.getArray(static_cast<std::size_t>(i));
        // Repeated elements share one array: the first creates it, and later ones append. It is
        // fetched again after setArray because ownership has moved into the contract.
        if (a == nullptr) {
          c.setArray(static_cast<std::size_t>(i), createArray(*m.type));
          a = c.getArray(static_cast<std::size_t>(i));
        }
        a->items().push_back(readValue(n, a->typeInfo().itemKind, a->typeInfo().itemType));
      } else if (m.kind == XsKind::Xml && (m.flags & kReference) != 0) {
        // The element itself becomes the document's root, whatever its content, which mirrors the
        // way writeMember places a held document.
        c.setXml(static_cast<std::size_t>(i), isNil(n) ? XmlDocumentRef() : elementAsDocument(n));
      } else {
        c.assign(static_cast<std::size_t>(i), readValue(n, m.kind, m.type));
      }
    } catch (const SoapError& e) {
      // Each level puts its own name in front as the exception passes, so a bad value two
      // contracts deep reads like "Order.Line: Line.Count: "x" is not an integer".
      throw SoapError(std::string(t.xmlName) + "." + m.name + ": " + e.what());
    }
  }
}

// Whitespace text and comments between tags are nodes of their own in libxml2, so the first child
// can't simply be taken.
const xmlNode* firstElement(const xmlNode* parent) {
  for (const xmlNode* n = parent->children; n != nullptr; n = n->next) {
    if (isElement(n)) return n;
  }
  return nullptr;
}

const xmlNode* childNamed(const xmlNode* parent, const char* name) {
  for (const xmlNode* n = parent->children; n != nullptr; n = n->next) {
    // Compares the local name only and returns the first match.
    if (isElement(n) && std::strcmp(C(n->name), name) == 0) return n;
  }
  return nullptr;
}

const OperationMeta& operationOf(const InterfaceInfo& intf, std::string_view name) {
  for (std::size_t i = 0; i < intf.operationCount; ++i) {
    // The reference points into the interface's own table, so it stays valid as long as intf does.
    if (name == intf.operations[i].name) return intf.operations[i];
  }
  throw SoapError(std::string("interface ") + intf.name + " has no operation " + std::string(name));
}

const ParamInfoEntry* paramInfo(const InterfaceEntry& e, std::string_view op, std::string_view param) {
  for (const auto& p : e.params) {
    // The pointer returned points into e.params, so the entry must outlive it. Null means that
    // nothing extra was registered for this parameter.
    if (p.method == op && p.param == param) return &p;
  }
  return nullptr;
}

InterfaceEntry registered(const InterfaceInfo& intf) {
  auto e = InvRegistry().Find(intf);
  if (!e) throw SoapError(std::string("interface ") + intf.name + " is not registered");
  return *e;
}

const xmlNode* soapBody(const xmlDoc* doc) {
  const xmlNode* env = xmlDocGetRootElement(const_cast<xmlDoc*>(doc));
  // Only local names are compared here and for Body, so the prefix and the namespace of the
  // envelope don't matter.
  if (env == nullptr || std::strcmp(C(env->name), "Envelope") != 0) throw SoapError("not a SOAP envelope");
  for (const xmlNode* n = env->children; n != nullptr; n = n->next) {
    if (isElement(n) && std::strcmp(C(n->name), "Body") == 0) return n;
  }
  throw SoapError("the SOAP envelope has no body");
}

xmlNode* envelopeBody(Writer& w) {
  // Creates the root and so must be the first thing done with a Writer. The operation's elements
  // are then added under the returned body.
  xmlNode* env = w.root("Envelope", kSoap11EnvelopeNamespace, "soap");
  return w.child(env, "Body", kSoap11EnvelopeNamespace);
}

}  // namespace

std::string writeElement(const TRemotable& contract, std::string_view elementName, std::string_view elementNs) {
  Writer w;
  // The root takes the name given by the caller, while the members below it use the namespace of
  // the contract's own type.
  xmlNode* root = w.root(std::string(elementName), std::string(elementNs));
  w.writeContract(root, contract);
  return w.dump();
}

std::unique_ptr<TRemotable> readElement(const TypeInfo& type, std::string_view xml) {
  DocPtr doc = parse(xml);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  // The root's name is not compared with the type. A root marked nil gives a null pointer.
  auto v = readValue(root, XsKind::Contract, &type);
  // Reading as Contract always yields this alternative, so std::get can't throw. The move is
  // needed because a unique_ptr can't be copied out of v.
  return std::move(std::get<std::unique_ptr<TRemotable>>(v));
}

std::string buildRequest(const InterfaceInfo& intf, std::string_view operation, const std::vector<Value>& args) {
  const OperationMeta& op = operationOf(intf, operation);
  // Arguments are matched to parameters by position alone, so the count must be exact before
  // args[i] is used below.
  if (args.size() != op.paramCount) {
    throw SoapError(std::string(op.name) + " takes " + std::to_string(op.paramCount) + " parameters, not " +
                    std::to_string(args.size()));
  }
  InterfaceEntry e = registered(intf);
  Writer w;
  xmlNode* body = envelopeBody(w);
  xmlNode* call = w.child(body, op.name, e.ns);
  for (std::size_t i = 0; i < op.paramCount; ++i) {
    const ParamMeta& p = op.params[i];
    const ParamInfoEntry* info = paramInfo(e, op.name, p.name);
    // A parameter with no registered entry is not nillable, so a missing object leaves an empty
    // element instead of a nil one.
    const bool nillable = info != nullptr && (info->flags & kNillable) != 0;
    // Kept in a local string because writeValue receives a bare pointer to its characters.
    std::string item = info != nullptr ? info->arrayItemName() : std::string();
    xmlNode* n = w.child(call, p.name, e.ns);
    w.writeValue(n, p.kind, p.type, args[i], nillable, item.empty() ? nullptr : item.c_str());
  }
  return w.dump();
}

ReceivedRequest readRequest(const InterfaceInfo& intf, std::string_view envelope) {
  DocPtr doc = parse(envelope);
  const xmlNode* call = firstElement(soapBody(doc.get()));
  if (call == nullptr) throw SoapError("the SOAP body is empty");
  const OperationMeta& op = operationOf(intf, C(call->name));
  ReceivedRequest r;
  r.operation = op.name;
  for (std::size_t i = 0; i < op.paramCount; ++i) {
    const ParamMeta& p = op.params[i];
    const xmlNode* n = childNamed(call, p.name);
    // Parameters are looked up by name, so the sender's order doesn't matter. A missing one still
    // pushes an empty Value, which keeps args[i] in line with op.params[i].
    r.args.push_back(n != nullptr ? readValue(n, p.kind, p.type) : Value());
  }
  return r;
}

namespace {
// Both writeResponse and readResponse take the result element's name from here, so the two sides
// agree. A registered name that is empty is passed over, and "return" is the fallback.
std::string returnNameOf(const InterfaceEntry& e, std::string_view op) {
  for (const auto& m : e.methods) {
    if (m.method == op) {
      std::string rn = m.returnName();
      if (!rn.empty()) return rn;
    }
  }
  return "return";
}
}  // namespace

std::string writeResponse(const InterfaceInfo& intf, std::string_view operation, const TRemotable* result) {
  const OperationMeta& op = operationOf(intf, operation);
  InterfaceEntry e = registered(intf);
  Writer w;
  xmlNode* body = envelopeBody(w);
  // The wrapper is named after the operation: "GetOrder" answers with "GetOrderResponse".
  xmlNode* resp = w.child(body, (std::string(op.name) + "Response").c_str(), e.ns);
  xmlNode* res = w.child(resp, returnNameOf(e, op.name).c_str(), e.ns);
  // A null result is written as a nil element, which readResponse turns back into a null pointer.
  if (result == nullptr) w.nil(res);
  else w.writeContract(res, *result);
  return w.dump();
}

std::unique_ptr<TRemotable> readResponse(const InterfaceInfo& intf, std::string_view operation,
                                         std::string_view envelope) {
  const OperationMeta& op = operationOf(intf, operation);
  // Checked before anything is parsed, since readValue below dereferences the result type to
  // create the contract.
  if (!op.hasResult || op.resultType == nullptr || op.resultType->category != TypeCategory::Contract) {
    throw SoapError(std::string(op.name) + " does not answer a contract");
  }
  InterfaceEntry e = registered(intf);
  DocPtr doc = parse(envelope);
  const xmlNode* resp = firstElement(soapBody(doc.get()));
  if (resp == nullptr) return nullptr;
  const xmlNode* res = childNamed(resp, returnNameOf(e, op.name).c_str());
  // A null return covers three cases: an empty body, a response without the result element, and a
  // result marked nil. The caller can't tell them apart.
  if (res == nullptr) return nullptr;
  auto v = readValue(res, XsKind::Contract, op.resultType);
  return std::move(std::get<std::unique_ptr<TRemotable>>(v));
}

}  // namespace vorna::soap
