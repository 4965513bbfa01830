// The SOAP runtime with small hand-made contract metadata: registry rules, value objects and the wire form's
// member flags (unbounded, unqualified, reference, non-optional members, variants, bytes).
#include "platform/soap/soap.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace vs = vorna::soap;

namespace {

// Checks the SOAP runtime against type tables built by hand, so that each rule can be seen without
// generated contracts. The constant tables come first: a TypeInfo points at its member table and
// at a factory function, and the factory builds a record from that same TypeInfo. The registry
// tests feed these tables to registry objects local to each test and look them up again by
// namespace and name or by type. The wire tests fill records by member position, write them as
// XML, search the text for fragments and mostly read it back to compare. The last test works
// through free functions and an environment variable, so its settings are not confined to a local
// object.
bool contains(const std::string& h, const std::string& n) { return h.find(n) != std::string::npos; }

// A tiny model: Pair {key, value} (unqualified, optional), Request {context, fields: unbounded array of Pair},
// Plain {n: int, s: string, when: dateTime nillable, any: anyType, raw: bytes}, Holder {doc: xml reference}.
extern const vs::TypeInfo kPair, kPairs, kRequest, kPlain, kHolder, kColour;

// An enumeration member holds a position in this list and the wire carries the text: setInt(5, 1)
// on a Plain record is written as the second entry. Reordering the entries changes what the tests
// send.
const char* const kColourValues[] = {"Vermelho", "Lan\u00E7a", "todos"};
const vs::TypeInfo kColour{.category = vs::TypeCategory::Enumeration,
                           .valueCount = 3,
                           .xmlName = "Cor",
                           .ns = {vs::NsBase::Literal, "urn:test"},
                           .values = kColourValues};

// Tests address members by their position in this table, so 0 is key and 1 is value. The order
// here and memberCount in kPair must stay in step with it.
const vs::MemberInfo kPairMembers[] = {
    {"key", vs::XsKind::String, vs::kOptional | vs::kUnqualified, nullptr, nullptr},
    {"value", vs::XsKind::String, vs::kOptional | vs::kUnqualified, nullptr, nullptr},
};
// The factory and the type information refer to each other, so the function is declared before the
// constant that stores its address and defined after it.
vs::TRemotable* newPair();
const vs::TypeInfo kPair{.category = vs::TypeCategory::Contract,
                         .memberCount = 2,
                         .xmlName = "fieldTO",
                         .ns = {vs::NsBase::Literal, "urn:test"},
                         .members = kPairMembers,
                         .create = newPair};
// Returns an owning raw pointer; the tests wrap it in a unique_ptr before handing it to an array.
vs::TRemotable* newPair() { return new vs::TRemotable(kPair); }

vs::TArrayBase* newPairs() { return new vs::TContractArray<vs::TRemotable>(kPairs); }
// An array type describes its items through itemKind and itemType and is built through
// createArray, where the contract types use members and create.
const vs::TypeInfo kPairs{.category = vs::TypeCategory::Array,
                          .itemKind = vs::XsKind::Contract,
                          .xmlName = "responseTO",
                          .ns = {vs::NsBase::Literal, "urn:test"},
                          .itemType = &kPair,
                          .itemName = "fieldTO",
                          .createArray = newPairs};

// Position 1 is the array member. Because it is unbounded, its items appear as repeated fields
// elements and not under the item name fieldTO given in kPairs.
const vs::MemberInfo kRequestMembers[] = {
    {"context", vs::XsKind::String, vs::kOptional | vs::kUnqualified, nullptr, nullptr},
    {"fields", vs::XsKind::Array, vs::kOptional | vs::kUnbounded | vs::kNillable | vs::kUnqualified, &kPairs,
     "fields"},
};
vs::TRemotable* newRequest();
const vs::TypeInfo kRequest{.category = vs::TypeCategory::Contract,
                            .memberCount = 2,
                            .xmlName = "requestTO",
                            .ns = {vs::NsBase::Literal, "urn:test"},
                            .members = kRequestMembers,
                            .create = newRequest};
vs::TRemotable* newRequest() { return new vs::TRemotable(kRequest); }

// Positions matter to the wire tests: 0 n, 1 s, 2 when, 3 any, 4 raw, 5 cor, 6 amount. The flags
// are varied on purpose: n and s have none, when is nillable but not optional, and amount is both,
// so that absent, empty and nil can be told apart.
const vs::MemberInfo kPlainMembers[] = {
    {"n", vs::XsKind::Int, 0, nullptr, nullptr},
    {"s", vs::XsKind::String, 0, nullptr, nullptr},
    {"when", vs::XsKind::DateTime, vs::kNillable, nullptr, nullptr},
    {"any", vs::XsKind::AnyType, vs::kOptional, nullptr, nullptr},
    {"raw", vs::XsKind::Bytes, vs::kOptional, nullptr, nullptr},
    {"cor", vs::XsKind::Enumeration, vs::kOptional, &kColour, nullptr},
    {"amount", vs::XsKind::Decimal, vs::kOptional | vs::kNillable, nullptr, nullptr},
};
vs::TRemotable* newPlain();
const vs::TypeInfo kPlain{.category = vs::TypeCategory::Contract,
                          .memberCount = 7,
                          .xmlName = "Plain",
                          .ns = {vs::NsBase::Literal, "urn:test"},
                          .members = kPlainMembers,
                          .create = newPlain};
vs::TRemotable* newPlain() { return new vs::TRemotable(kPlain); }

// The single member holds an XML document by shared reference, which the use count in the
// reference test relies on.
const vs::MemberInfo kHolderMembers[] = {
    {"schema", vs::XsKind::Xml, vs::kReference, nullptr, nullptr},
};
vs::TRemotable* newHolder();
const vs::TypeInfo kHolder{.category = vs::TypeCategory::Contract,
                           .memberCount = 1,
                           .xmlName = "ReturnDataset",
                           .ns = {vs::NsBase::Literal, "urn:test"},
                           .members = kHolderMembers,
                           .create = newHolder};
vs::TRemotable* newHolder() { return new vs::TRemotable(kHolder); }

// Never registered by any test; it stands for an interface the registry does not know, while
// kInterface is the one that gets registered.
const vs::InterfaceInfo kOrphanInterface{"IOrphan", nullptr, 0};
const vs::InterfaceInfo kInterface{"ITest", nullptr, 0};

}  // namespace

TEST(SoapRegistry, DuplicatesOrphansAndFirstRegistrationWins) {
  vs::TRemotableTypeRegistry reg;
  // A new registry already holds the built-in schema types, so later counts are taken relative to
  // this number.
  std::size_t builtins = reg.RegistrationCount();
  EXPECT_EQ(reg.URIToClass(vs::kXmlSchemaNamespace, "string"), &vs::builtinTypeInfo(vs::XsKind::String));

  // An item name for a type not registered yet is dropped.
  reg.RegisterExternalPropName(kRequest, "fields", "[ArrayItemName=\"fields\"]");
  EXPECT_EQ(reg.PropNameCount(), 0u);

  reg.RegisterXSClass(kRequest, "urn:test", "requestTO");
  reg.RegisterXSClass(kRequest, "urn:test", "requestTO");  // ignored
  // The fourth argument is the external name, which replaces Plain2 as the lookup key. It collides
  // with the name of kRequest, yet the registration is still kept and counted.
  reg.RegisterXSClass(kPlain, "urn:test", "Plain2", "requestTO");  // a later namesake never answers
  reg.RegisterXSInfo(kColour, "urn:test", "Cor");
  reg.RegisterXSInfo(kColour, "urn:test", "Cor");  // ignored
  // The same call that was dropped above now takes effect, because kRequest has been registered in
  // between; the order of the two calls decides.
  reg.RegisterExternalPropName(kRequest, "fields", "[ArrayItemName=\"fields\"]");
  // Three new entries remain from five calls: kRequest, kPlain and kColour, with the two repeats
  // not counted.
  EXPECT_EQ(reg.RegistrationCount(), builtins + 3);
  EXPECT_EQ(reg.URIToClass("urn:test", "requestTO"), &kRequest);
  EXPECT_EQ(reg.URIToClass("urn:test", "Plain2"), nullptr);  // the XML name is the external name
  EXPECT_EQ(reg.URIToClass("urn:other", "requestTO"), nullptr);
  EXPECT_EQ(reg.URIToClass("urn:test", "Cor"), &kColour);
  EXPECT_EQ(reg.ItemName(kRequest, "fields"), "fields");
  EXPECT_EQ(reg.ItemName(kRequest, "context"), "");
  // Looking up by type still finds the entry of kPlain itself, although the lookup by name answers
  // kRequest for the same XML name.
  EXPECT_EQ(reg.Registration(kPlain)->xmlName(), "requestTO");
}

TEST(SoapRegistry, InterfaceInformationAndActions) {
  vs::TInvokableClassRegistry reg;
  reg.RegisterMethodInfo(kOrphanInterface, "op", "", "[ReturnName=\"opResult\"]", 5);  // not registered: ignored
  reg.RegisterParamInfo(kOrphanInterface, "op", "p", "", "", 4);
  reg.RegisterDefaultSOAPAction(kOrphanInterface, "x");
  EXPECT_FALSE(reg.IsRegistered(kOrphanInterface));
  // An unknown interface is an error, whereas a registered one without an action template gives an
  // empty string, as checked further down.
  EXPECT_THROW(reg.SOAPAction(kOrphanInterface, "op"), vs::SoapError);

  reg.RegisterInterface(kInterface, "urn:U_QJX-IQJXCep", "utf-8");
  reg.RegisterInterface(kInterface, "urn:other", "ISO-8859-1");  // ignored
  EXPECT_EQ(reg.SOAPAction(kInterface, "ConsultaCep"), "");  // no template yet
  reg.RegisterDefaultSOAPAction(kInterface, "urn:U_QJX-IQJXCep#%operationName%");
  // Options accumulate over calls: the second call adds its bit and does not replace the first, so
  // both are expected below.
  reg.RegisterInvokeOptions(kInterface, vs::ioDocument);
  reg.RegisterInvokeOptions(kInterface, vs::ioSOAP12);
  reg.RegisterMethodInfo(kInterface, "execute", "", "[ReturnName=\"return\"]", vs::kOptional | vs::kUnqualified);
  reg.RegisterParamInfo(kInterface, "execute", "return", "", "[ArrayItemName=\"fields\"]", vs::kUnqualified);
  auto e = reg.Find(kInterface);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->ns, "urn:U_QJX-IQJXCep");
  EXPECT_EQ(e->wsdlEncoding, "utf-8");
  // The placeholder %operationName% in the template is replaced by the operation asked for, here
  // ConsultaCep, which was never registered as a method.
  EXPECT_EQ(reg.SOAPAction(kInterface, "ConsultaCep"), "urn:U_QJX-IQJXCep#ConsultaCep");
  EXPECT_EQ(reg.InvokeOptions(kInterface), unsigned{vs::ioDocument | vs::ioSOAP12});
  EXPECT_EQ(e->methods.at(0).returnName(), "return");
  EXPECT_EQ(e->params.at(0).arrayItemName(), "fields");
  EXPECT_EQ(e->params.at(0).namespaceOption(), "");
  EXPECT_EQ(reg.InterfaceNames(), std::vector<std::string>{"ITest"});
}

// Enough registrations for every index to grow several times: each still answers its first registration, a
// duplicate still changes nothing, and a later method or parameter information replaces the earlier one in place.
TEST(SoapRegistry, ManyRegistrationsAndLaterInformation) {
  constexpr int kTypes = 3000;
  // The vector gets its full size at once and never grows, because the lookups below must return
  // the addresses of these very elements. It is also declared before the registry, so it outlives
  // it.
  std::vector<vs::TypeInfo> types(kTypes, vs::TypeInfo{.category = vs::TypeCategory::Simple, .xmlName = "t",
                                                       .ns = {vs::NsBase::Literal, "urn:many"}});
  vs::TRemotableTypeRegistry reg;
  const std::size_t builtins = reg.RegistrationCount();
  for (int i = 0; i < kTypes; ++i) {
    reg.RegisterXSInfo(types[i], "urn:many", "T" + std::to_string(i));
    // Types with an even index get a second name, showing that one type may answer to several
    // names.
    if (i % 2 == 0) reg.RegisterXSInfo(types[i], "urn:many", "T" + std::to_string(i) + "_Element");
    reg.RegisterXSInfo(types[i], "urn:many", "T" + std::to_string(i));  // ignored
    reg.RegisterExternalPropName(types[i], "items", "[ArrayItemName=\"i" + std::to_string(i) + "\"]");
  }
  // 3000 first names plus 1500 extra ones for the even indexes; the repeated calls add nothing.
  EXPECT_EQ(reg.RegistrationCount(), builtins + kTypes + kTypes / 2);
  EXPECT_EQ(reg.PropNameCount(), std::size_t{kTypes});
  // The odd step visits even and odd indexes in turn (0, 7, 14), so types with and without the
  // second name are both checked.
  for (int i = 0; i < kTypes; i += 7) {
    const std::string name = "T" + std::to_string(i);
    EXPECT_EQ(reg.URIToClass("urn:many", name), &types[i]) << name;
    EXPECT_EQ(reg.URIToClass("urn:many", name + "_Element"), i % 2 == 0 ? &types[i] : nullptr) << name;
    // With two names registered, the lookup by type gives the first one, not the one ending in
    // _Element.
    EXPECT_EQ(reg.Registration(types[i])->name, name);
    EXPECT_EQ(reg.ItemName(types[i], "items"), "i" + std::to_string(i));
  }
  EXPECT_EQ(reg.URIToClass("urn:other", "T7"), nullptr);
  EXPECT_EQ(reg.URIToClass(vs::kXmlSchemaNamespace, "int"), &vs::builtinTypeInfo(vs::XsKind::Int));

  vs::TInvokableClassRegistry inv;
  inv.RegisterInterface(kInterface, "urn:U_QJX-IQJXCep", "utf-8");
  for (int i = 0; i < 300; ++i) {
    const std::string op = "op" + std::to_string(i);
    inv.RegisterMethodInfo(kInterface, op, "", "[ReturnName=\"" + op + "Result\"]", 5);
    inv.RegisterParamInfo(kInterface, op, "p", "", "", 4);
  }
  // Unlike type registrations, where the first wins, later method information takes over. The
  // entry keeps its place, so the size stays 300 and index 42 is still op42.
  inv.RegisterMethodInfo(kInterface, "op42", "", "[ReturnName=\"other\"]", 1);
  inv.RegisterParamInfo(kInterface, "op42", "p", "", "[Namespace=\"urn:p\"]", 0);
  const auto e = inv.Find(kInterface);
  ASSERT_TRUE(e);
  ASSERT_EQ(e->methods.size(), 300u);
  ASSERT_EQ(e->params.size(), 300u);
  EXPECT_EQ(e->methods[42].method, "op42");
  EXPECT_EQ(e->methods[42].returnName(), "other");
  EXPECT_EQ(e->methods[42].flags, 1u);
  EXPECT_EQ(e->methods[43].returnName(), "op43Result");
  EXPECT_EQ(e->params[42].namespaceOption(), "urn:p");
  EXPECT_EQ(e->params[42].flags, 0u);
  // The neighbouring entry is checked to show that the replacement touched only its own slot.
  EXPECT_EQ(e->params[41].options, "");
}

TEST(SoapRegistry, ConcurrentRegistrationAndLookup) {
  vs::TRemotableTypeRegistry reg;
  reg.RegisterXSClass(kPair, "urn:test", "fieldTO");
  std::vector<std::thread> threads;
  std::atomic<int> misses{0};
  for (int t = 0; t < 6; ++t) {
    // The thread number is captured by value because the loop variable changes while threads run;
    // the registry and the counter are shared by reference.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 500; ++i) {
        // Three of the six threads write while all six read. The remainder by 7 gives only the
        // namespaces urn:t0 to urn:t6, so most calls are duplicates racing with each other.
        if (t % 2 == 0) reg.RegisterXSInfo(kColour, "urn:t" + std::to_string(i % 7), "Cor");
        if (reg.URIToClass("urn:test", "fieldTO") != &kPair) ++misses;
      }
    });
  }
  // All threads must be joined before the counter is read and before the vector is destroyed,
  // since destroying a joinable std::thread ends the program.
  for (auto& th : threads) th.join();
  EXPECT_EQ(misses.load(), 0);
  EXPECT_EQ(reg.URIToClass("urn:t3", "Cor"), &kColour);
}

TEST(SoapValues, DecimalsAndDateTimes) {
  struct DecimalCase {
    const char* text;
    const char* canonical;
  };
  // The canonical form drops a plus sign, leading zeros and trailing fraction zeros, adds a zero
  // before a bare point, and gives zero no sign. The long value has more digits than a double can
  // hold, so it must survive without passing through one.
  for (const auto& c : std::vector<DecimalCase>{{"12.50", "12.5"},  {"+007", "7"},      {"-0.000", "0"},
                                                 {".5", "0.5"},      {"-3.", "-3"},     {"123456789012345678901.25",
                                                                                          "123456789012345678901.25"}}) {
    EXPECT_EQ(vs::TXSDecimal(c.text).DecimalString(), c.canonical) << c.text;
  }
  // A lone point has no digit and is refused, although a point with digits on just one side is
  // accepted above. Exponents and decimal commas are refused too.
  for (const char* bad : {"", "1,5", "1e3", "abc", "--1", "1.2.3", "."}) {
    EXPECT_THROW(vs::TXSDecimal{bad}, vs::SoapError) << bad;
  }
  EXPECT_EQ(vs::TXSDecimal::fromDouble(0.1).DecimalString(), "0.1");

  vs::TXSDateTime d("2024-02-29T23:59:58.250-03:00");
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Millisecond(), 250);
  // The offset is kept as signed minutes: -03:00 is -(3 * 60) = -180.
  EXPECT_EQ(d.TimeZoneMinutes(), -180);
  EXPECT_EQ(d.NativeToXS(), "2024-02-29T23:59:58.250-03:00");
  EXPECT_EQ(vs::TXSDateTime("2024-01-02T03:04:05Z").NativeToXS(), "2024-01-02T03:04:05Z");
  // A value built from numbers carries no zone, so none is written, while the Z of the case above
  // is kept.
  EXPECT_EQ(vs::TXSDateTime(2023, 5, 6, 7, 8, 9).NativeToXS(), "2023-05-06T07:08:09");
  // The cases are a leap day in a common year, month 13, a date without time, hour 25, an
  // incomplete offset, a stray trailing letter and plain text.
  for (const char* bad : {"2023-02-29T00:00:00", "2023-13-01T00:00:00", "2023-01-01", "2023-01-01T25:00:00",
                          "2023-01-01T00:00:00+5", "2023-01-01T00:00:00X", "x"}) {
    EXPECT_THROW(vs::TXSDateTime{bad}, vs::SoapError) << bad;
  }
  EXPECT_THROW(vs::TXSDateTime(2023, 2, 30), vs::SoapError);
}

TEST(SoapWire, UnboundedUnqualifiedItemsStandInTheParent) {
  vs::TRemotable req(kRequest);
  std::string empty = vs::writeElement(req, "arg0", "");
  EXPECT_FALSE(contains(empty, "fields")) << empty;
  req.setString(0, "ctx");
  auto pairs = std::make_unique<vs::TContractArray<vs::TRemotable>>(kPairs);
  pairs->Add(std::unique_ptr<vs::TRemotable>(newPair()))->setString(0, "k1");
  // Add takes ownership and returns a plain pointer to the stored item, which is used here to fill
  // it afterwards.
  auto* second = pairs->Add(std::unique_ptr<vs::TRemotable>(newPair()));
  second->setString(0, "k2");
  second->setString(1, "v2");
  // Ownership of the array passes to the record; pairs is empty from here on.
  req.setArray(1, std::move(pairs));
  std::string xml = vs::writeElement(req, "arg0", "");
  // Each item is itself a fields element directly under arg0, with no element around the list. The
  // first pair has no value element because that optional member was never set.
  EXPECT_TRUE(contains(xml, "<arg0><context>ctx</context><fields><key>k1</key></fields><fields><key>k2</key>"
                            "<value>v2</value></fields></arg0>"))
      << xml;
  auto back = vs::readElement(kRequest, xml);
  ASSERT_NE(back->getArray(1), nullptr);
  // The reader gathers the repeated sibling elements back into a single array.
  EXPECT_EQ(back->getArray(1)->size(), 2u);
  EXPECT_EQ(vs::writeElement(*back, "arg0", ""), xml);
  // An array object of another type cannot be put in the member.
  EXPECT_THROW(req.setArray(1, std::unique_ptr<vs::TArrayBase>(new vs::TValueArray<std::string>(kPair))),
               vs::SoapError);
}

TEST(SoapWire, MembersWithoutFlagAreAlwaysWritten) {
  vs::TRemotable p(kPlain);
  std::string xml = vs::writeElement(p, "p", "urn:test");
  // On an untouched record, n is written as 0, s as an empty element and when as nil. The ns1
  // prefix appears because these members are qualified, unlike those of Pair.
  EXPECT_TRUE(contains(xml, "<ns1:n>0</ns1:n><ns1:s/><ns1:when xsi:nil=\"true\"/>")) << xml;
  EXPECT_FALSE(contains(xml, "any")) << xml;
  // An anyType member does not fix the type of its value, so the writer states it in xsi:type; the
  // reader needs that to restore a 64-bit integer.
  p.setVariant(3, vs::Variant(std::int64_t{42}));
  // In base64, 0 1 2 becomes AAEC and the remaining two bytes 250 251 become +vs=, which covers
  // both a symbol outside the letters and the padding.
  p.setBytes(4, vs::Bytes{0, 1, 2, 250, 251});
  p.setInt(5, 1);
  // Setting null is different from not setting: the optional member now counts as specified, so it
  // is written as nil instead of being left out, and reading it back keeps that distinction.
  p.setDecimal(6, nullptr);
  xml = vs::writeElement(p, "p", "urn:test");
  EXPECT_TRUE(contains(xml, "xsi:type=\"xsd:long\">42<")) << xml;
  EXPECT_TRUE(contains(xml, ">AAEC+vs=<")) << xml;
  // The literal is split after the escape because the letter a is a hexadecimal digit and would
  // otherwise be taken into \xA7.
  EXPECT_TRUE(contains(xml, ">Lan\xC3\xA7" "a<")) << xml;
  EXPECT_TRUE(contains(xml, ":amount xsi:nil=\"true\"/>")) << xml;
  auto back = vs::readElement(kPlain, xml);
  EXPECT_EQ(back->getVariant(3), vs::Variant(std::int64_t{42}));
  EXPECT_EQ(back->getBytes(4), (vs::Bytes{0, 1, 2, 250, 251}));
  EXPECT_EQ(back->getInt(5), 1);
  EXPECT_TRUE(back->isSpecified(6));
  EXPECT_EQ(back->getDecimal(6), nullptr);
}

TEST(SoapWire, ReferenceMemberHoldsADocument) {
  vs::TRemotable h(kHolder);
  auto doc = std::make_shared<vs::XmlDocument>("<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" id=\"d\"/>");
  h.setXml(0, doc);
  EXPECT_EQ(doc.use_count(), 2);  // the record holds a counted reference
  std::string xml = vs::writeElement(h, "r", "urn:test");
  EXPECT_TRUE(contains(xml, "<xs:schema")) << xml;
  EXPECT_TRUE(contains(xml, "id=\"d\"")) << xml;
  auto back = vs::readElement(kHolder, xml);
  // An assertion that stops the test is needed here, as the next line dereferences the document.
  ASSERT_TRUE(back->getXml(0));
  EXPECT_TRUE(contains(back->getXml(0)->xml(), "schema"));
}

TEST(SoapWire, BadInputIsAClearError) {
  const std::string head = "<p xmlns=\"urn:test\">";
  // One bad value for each kind: text in an int, a number beyond 32 bits, a name missing from the
  // enumeration, a non-date, a decimal comma and characters outside base64.
  for (const char* body : {"<n>x</n>", "<n>99999999999</n>", "<cor>Azul</cor>", "<when>yesterday</when>",
                           "<amount>1,5</amount>", "<raw>@@@</raw>"}) {
    EXPECT_THROW(vs::readElement(kPlain, head + body + "</p>"), vs::SoapError) << body;
  }
  EXPECT_THROW(vs::readElement(kPlain, "<p><n>1</n>"), vs::SoapError);
  EXPECT_THROW(vs::readElement(kPlain, ""), vs::SoapError);
  // External entities are neither fetched nor expanded.
  std::string xxe =
      "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>"
      "<p xmlns=\"urn:test\"><s>&e;</s></p>";
  // Two outcomes pass: the reader may refuse the message, or it may return a record whose text
  // holds nothing from the file.
  try {
    auto r = vs::readElement(kPlain, xxe);
    EXPECT_FALSE(contains(r->getString(1), "root:"));
  } catch (const vs::SoapError&) {
  }
  // Unknown elements are passed over; the element order does not matter to the reader.
  auto r = vs::readElement(kPlain, head + "<extra>1</extra><s>b</s><n>3</n></p>");
  EXPECT_EQ(r->getInt(0), 3);
  EXPECT_EQ(r->getString(1), "b");
}

// Entities are never substituted, not even internal ones at extraction (a few hundred bytes would become gigabytes
// of text); a message past the size limit is refused saying so; a long text within it is read.
TEST(SoapWire, NoEntitiesAndASizeLimitThatSaysSo) {
  // Entity a is ten characters long and each later one refers ten times to the one before, so b
  // would give 100 characters and j would give 10 to the power of 10.
  std::string laughs = "<?xml version=\"1.0\"?><!DOCTYPE p [<!ENTITY a \"aaaaaaaaaa\">";
  for (char e = 'b'; e <= 'j'; ++e)
    laughs += std::string("<!ENTITY ") + e + " \"" + [&] {
      std::string ten;
      for (int k = 0; k < 10; ++k) ten += std::string("&") + static_cast<char>(e - 1) + ";";
      return ten;
    }() + "\">";
  laughs += "]><p xmlns=\"urn:test\"><s>&j;</s></p>";
  // The second message has a single one-character entity, showing that the declaration itself is
  // refused, whatever its size.
  for (const std::string& xml : {laughs, std::string("<!DOCTYPE p [<!ENTITY e \"x\">]><p xmlns=\"urn:test\"><s>&e;</s></p>")}) {
    try {
      vs::readElement(kPlain, xml);
      // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
      // because the error text is checked as well.
      ADD_FAILURE() << "a document type declaration was read";
    } catch (const vs::SoapError& e) {
      EXPECT_TRUE(contains(e.what(), "document type")) << e.what();
    }
  }
  const std::string head = "<p xmlns=\"urn:test\"><s>";
  auto r = vs::readElement(kPlain, head + std::string(11 * 1000 * 1000, 'x') + "</s></p>");
  EXPECT_EQ(r->getString(1).size(), 11u * 1000 * 1000);
  try {
    // The text alone is as long as the limit, so the surrounding tags push the whole message past
    // it.
    vs::readElement(kPlain, head + std::string(vs::kMaxMessageBytes, 'x') + "</s></p>");
    ADD_FAILURE() << "a message past the limit was read";
  } catch (const vs::SoapError& e) {
    // The error must name the limit as a number, so whoever reads it learns how large a message
    // may be.
    EXPECT_TRUE(contains(e.what(), std::to_string(vs::kMaxMessageBytes))) << e.what();
  }
}

TEST(SoapNamespaces, SettingsEnvironmentAndDefaults) {
  EXPECT_EQ(vs::namespaceSetting("PlatformServiceNamespace").back(), '/');
  // The variable name is VORNA_SOAP_ followed by the setting name in capitals. It stays set for
  // the rest of the process.
  setenv("VORNA_SOAP_TRACEABILITYNAMESPACE", "urn:from-env", 1);
  EXPECT_EQ(vs::namespaceSetting("TraceabilityNamespace"), "urn:from-env");
  // A value set in code wins over the environment variable, which is still present at this point.
  vs::setNamespace("TraceabilityNamespace", "urn:set");
  EXPECT_EQ(vs::namespaceSetting("TraceabilityNamespace"), "urn:set");
  // A contract namespace is the configured base with the given part appended directly, with no
  // separator added; a literal one is returned unchanged.
  EXPECT_EQ(vs::resolveNamespace({vs::NsBase::ContractBase, "ZIV.WebService"}),
            vs::namespaceSetting("ContractNamespaceBase") + "ZIV.WebService");
  EXPECT_EQ(vs::resolveNamespace({vs::NsBase::Literal, "urn:U_QJX"}), "urn:U_QJX");
  // An unknown setting name is an error and does not yield an empty namespace.
  EXPECT_THROW(vs::namespaceSetting("NoSuchNamespace"), vs::SoapError);
}
