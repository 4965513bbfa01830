// What the document-service registration tests share: the registrations one unit adds to the two registries, and
// the comparison of their names with a service's list of types.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/soap/soap.h"

namespace vorna::services::testing {

struct Named {
  const char* name;
  const char* ns;  // path after ContractNamespaceBase where the name alone is ambiguous, else ""
};

struct UnitDelta {
  std::vector<soap::TypeRegistration> xsClass, xsInfo;
  std::vector<soap::PropNameRegistration> propNames;
};

// Runs one unit's registration and returns what it added. Each test binary registers one document unit only, so
// that types it shares with another unit are not hidden by the registry's duplicate rule.
template <class Fn>
UnitDelta registerAndCollect(Fn registerUnit) {
  auto& types = soap::RemTypeRegistry();
  const std::size_t typesBefore = types.RegistrationCount();
  const std::size_t propsBefore = types.PropNameCount();
  registerUnit();
  UnitDelta delta;
  const auto all = types.Registrations();
  for (std::size_t i = typesBefore; i < all.size(); ++i) {
    (all[i].kind == soap::RegistrationKind::XSClass ? delta.xsClass : delta.xsInfo).push_back(all[i]);
  }
  const auto props = types.PropNames();
  delta.propNames.assign(props.begin() + static_cast<long>(propsBefore), props.end());
  return delta;
}

inline std::string contractNs(const char* path) { return soap::resolveNamespace({soap::NsBase::ContractBase, path}); }

inline std::vector<std::string> sortedXmlNames(const std::vector<soap::TypeRegistration>& regs) {
  std::vector<std::string> names;
  for (const auto& r : regs) names.emplace_back(r.xmlName());
  std::sort(names.begin(), names.end());
  return names;
}

template <std::size_t... N>
std::vector<std::string> sortedNames(int times, const Named (&... lists)[N]) {
  std::vector<std::string> names;
  (
      [&] {
        for (const Named& n : lists)
          for (int i = 0; i < times; ++i) names.push_back(n.name);
      }(),
      ...);
  std::sort(names.begin(), names.end());
  return names;
}

// Every name given with its namespace is registered in that namespace.
template <std::size_t N>
void expectQualified(const std::vector<soap::TypeRegistration>& regs, const Named (&list)[N]) {
  for (const Named& n : list) {
    if (*n.ns == '\0') continue;
    const std::string ns = contractNs(n.ns);
    const bool found = std::any_of(regs.begin(), regs.end(),
                                   [&](const soap::TypeRegistration& r) { return r.xmlName() == n.name && r.ns == ns; });
    EXPECT_TRUE(found) << n.name << " in " << n.ns;
  }
}

inline const soap::ParamInfoEntry* findParam(const soap::InterfaceEntry& e, std::string_view method,
                                             std::string_view param) {
  for (const auto& p : e.params)
    if (p.method == method && p.param == param) return &p;
  return nullptr;
}

inline const soap::MethodInfoEntry* findMethod(const soap::InterfaceEntry& e, std::string_view method) {
  for (const auto& m : e.methods)
    if (m.method == method) return &m;
  return nullptr;
}

// The interface registration every platform service shares: namespace, encoding, action template, document style.
inline void expectPlatformInterface(const soap::InterfaceEntry& e, const std::string& name) {
  const std::string psn = soap::namespaceSetting("PlatformServiceNamespace");
  EXPECT_EQ(e.ns, psn);
  EXPECT_EQ(e.wsdlEncoding, "utf-8");
  ASSERT_TRUE(e.soapActionTemplate.has_value());
  EXPECT_EQ(*e.soapActionTemplate, psn + name + "/%operationName%");
  EXPECT_EQ(e.invokeOptions, unsigned{soap::ioDocument});
  for (const auto& m : e.methods) {
    EXPECT_EQ(m.returnName(), m.method + "Result");
    EXPECT_EQ(m.flags, unsigned{soap::kOptional | soap::kNillable}) << m.method;
    const soap::ParamInfoEntry* result = findParam(e, m.method, m.method + "Result");
    ASSERT_NE(result, nullptr) << m.method;
    EXPECT_EQ(result->namespaceOption(), contractNs("ZIV.WebService"));
    EXPECT_EQ(result->flags, unsigned{soap::kNillable});
  }
}

}  // namespace vorna::services::testing
