// The loads service's registration and the wire form of its contracts. The expected counts are the service's
// published figures, written here as numbers so that a slip in the contract data shows.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <set>
#include <thread>

#include "services/contracts.h"
#include "services/registration.h"
#include "units.h"

namespace vs = vorna::soap;
namespace wsc = vorna::contracts::Dominio_ObjetosDeValor_WebService_Carga;
namespace ziv = vorna::contracts::ZIV_WebService;
namespace enu = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Enumeradores;
namespace cte = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_CTe;
using vorna::contracts::interfaces::ICargas;

namespace {

// What the loads unit registered, captured around its first run in this process.
struct Captured {
  std::vector<vs::TypeRegistration> types;
  std::vector<vs::PropNameRegistration> props;
};
Captured& captured() {
  static Captured c;
  return c;
}

class LoadsUnitEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    auto& reg = vs::RemTypeRegistry();
    std::size_t types = reg.RegistrationCount(), props = reg.PropNameCount();
    vorna::services::register_transport();
    auto all = reg.Registrations();
    auto allProps = reg.PropNames();
    captured().types.assign(all.begin() + static_cast<long>(types), all.end());
    captured().props.assign(allProps.begin() + static_cast<long>(props), allProps.end());
  }
};
[[maybe_unused]] auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new LoadsUnitEnvironment);

std::string ns(const char* path) { return vs::namespaceSetting("ContractNamespaceBase") + path; }

bool contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

TEST(LoadsRegistration, InterfaceActionOptionsAndInformation) {
  auto e = vs::InvRegistry().Find(ICargas);
  ASSERT_TRUE(e.has_value());
  EXPECT_EQ(e->ns, vs::namespaceSetting("PlatformServiceNamespace"));
  EXPECT_EQ(e->wsdlEncoding, "utf-8");
  EXPECT_EQ(e->invokeOptions, unsigned{vs::ioDocument});
  EXPECT_EQ(ICargas.operationCount, 101);
  EXPECT_EQ(e->methods.size(), 101u);
  EXPECT_EQ(e->params.size(), 187u);
  std::size_t results = 0, params = 0, nillableParams = 0;
  for (const auto& p : e->params) {
    if (p.param == p.method + "Result") {
      ++results;
      EXPECT_EQ(p.flags, unsigned{vs::kNillable});
      EXPECT_EQ(p.namespaceOption(), ns("ZIV.WebService"));
    } else {
      ++params;
      if (p.flags == vs::kNillable) ++nillableParams;
    }
  }
  EXPECT_EQ(results, 101u);
  EXPECT_EQ(params, 86u);
  EXPECT_EQ(nillableParams, 85u);  // every one but the enumeration parameter forma
  for (const auto& m : e->methods) {
    EXPECT_EQ(m.flags, unsigned{vs::kOptional | vs::kNillable});
    EXPECT_EQ(m.returnName(), m.method + "Result");
  }
  std::size_t declared = 0;
  for (std::size_t i = 0; i < ICargas.operationCount; ++i) declared += ICargas.operations[i].paramCount;
  EXPECT_EQ(declared, 157u);
}

TEST(LoadsRegistration, TypeStepCounts) {
  std::size_t xsInfo = 0, arrays = 0, enums = 0, complexTypes = 0, elementForms = 0;
  for (const auto& r : captured().types) {
    if (r.kind == vs::RegistrationKind::XSInfo) {
      ++xsInfo;
      arrays += r.type->category == vs::TypeCategory::Array;
      enums += r.type->category == vs::TypeCategory::Enumeration;
    } else {
      (r.type->elementOf == nullptr ? complexTypes : elementForms)++;
    }
  }
  EXPECT_EQ(xsInfo, 180u);
  EXPECT_EQ(arrays, 89u);
  EXPECT_EQ(enums, 91u);
  EXPECT_EQ(complexTypes + elementForms, 468u);
  EXPECT_EQ(complexTypes, 234u);
  EXPECT_EQ(elementForms, 234u);
  EXPECT_EQ(captured().props.size(), 117u);
  // An item name registered before its contract would have been dropped: every one of them is there.
  for (const auto& p : captured().props) {
    EXPECT_TRUE(vs::RemTypeRegistry().IsRegistered(*p.type));
    EXPECT_FALSE(vs::RemTypeRegistry().ItemName(*p.type, p.member).empty()) << p.member;
  }
}

TEST(LoadsRegistration, SecondLoadRegistersNothing) {
  vorna::registerServiceContracts();
  auto& reg = vs::RemTypeRegistry();
  std::size_t types = reg.RegistrationCount(), props = reg.PropNameCount();
  std::size_t interfaces = vs::InvRegistry().InterfaceCount();
  auto params = vs::InvRegistry().Find(ICargas)->params.size();
  vorna::services::register_transport();
  vorna::registerServiceContracts();
  vorna::registerServiceContracts();
  // A repeated registration by hand is ignored by the registries themselves.
  vs::RemTypeRegistry().RegisterXSClass(wsc::CargaIntegracao_TypeInfo, ns("Dominio.ObjetosDeValor.WebService.Carga"),
                                        "CargaIntegracao");
  vs::InvRegistry().RegisterInterface(ICargas, "urn:other", "utf-8");
  EXPECT_EQ(reg.RegistrationCount(), types);
  EXPECT_EQ(reg.PropNameCount(), props);
  EXPECT_EQ(vs::InvRegistry().InterfaceCount(), interfaces);
  EXPECT_EQ(vs::InvRegistry().Find(ICargas)->params.size(), params);
  EXPECT_EQ(vs::InvRegistry().Find(ICargas)->ns, vs::namespaceSetting("PlatformServiceNamespace"));
}

TEST(LoadsRegistration, EveryDeclaredUnitHasItsPlaceInTheLoadOrder) {
  auto order = vorna::serviceUnitOrder();
  for (const auto& u : vorna::declaredServiceUnits()) {
    EXPECT_NE(std::find(order.begin(), order.end(), u), order.end()) << u;
  }
  ASSERT_EQ(order.size(), 13u);
  EXPECT_EQ(order[0], "cep");
  EXPECT_EQ(order[3], "transport");
  EXPECT_EQ(order[10], "boleto_field_map");
  EXPECT_EQ(order[12], "destined_invoices");
}

// ---- contract and member counts ----

namespace {
std::map<vs::XsKind, int> kindsOf(const vs::TypeInfo& t) {
  std::map<vs::XsKind, int> k;
  for (std::size_t i = 0; i < t.memberCount; ++i) k[t.members[i].kind]++;
  return k;
}
std::vector<const vs::TypeInfo*> modelIn(const std::string& path, vs::TypeCategory category) {
  std::vector<const vs::TypeInfo*> out;
  auto m = vorna::services::modelTypes();
  for (std::size_t i = 0; i < m.count; ++i) {
    const auto* t = m.types[i];
    if (t->category == category && t->ns.base == vs::NsBase::ContractBase && path == t->ns.text) out.push_back(t);
  }
  return out;
}
// The complex types of a namespace that the loads service registers.
std::vector<const vs::TypeInfo*> loadsContractsIn(const std::string& path) {
  std::vector<const vs::TypeInfo*> out;
  for (const auto& r : captured().types) {
    const auto* t = r.type;
    if (t->category == vs::TypeCategory::Contract && t->elementOf == nullptr && t->ns.base == vs::NsBase::ContractBase &&
        path == t->ns.text) {
      out.push_back(t);
    }
  }
  return out;
}
}  // namespace

TEST(LoadsContracts, CargaIntegracaoMembersByType) {
  const vs::TypeInfo& t = wsc::CargaIntegracao_TypeInfo;
  EXPECT_EQ(t.memberCount, 269);
  auto k = kindsOf(t);
  EXPECT_EQ(k[vs::XsKind::String], 106);
  EXPECT_EQ(k[vs::XsKind::Int], 21);
  EXPECT_EQ(k[vs::XsKind::Long], 1);
  EXPECT_EQ(k[vs::XsKind::Decimal], 24);
  EXPECT_EQ(k[vs::XsKind::Boolean], 29);
  EXPECT_EQ(k[vs::XsKind::Enumeration], 16);
  EXPECT_EQ(k[vs::XsKind::Contract], 61);
  EXPECT_EQ(k[vs::XsKind::Array], 11);
  // Members follow the ordinal order of their names: capitals before small letters.
  for (std::size_t i = 1; i < t.memberCount; ++i) {
    EXPECT_LT(std::string(t.members[i - 1].name), std::string(t.members[i].name));
  }
}

TEST(LoadsContracts, EnumerationsOfThePlatform) {
  auto m = vorna::services::modelTypes();
  std::size_t enums = 0, values = 0;
  for (std::size_t i = 0; i < m.count; ++i) {
    if (m.types[i]->category == vs::TypeCategory::Enumeration) {
      ++enums;
      values += m.types[i]->valueCount;
    }
  }
  EXPECT_EQ(enums, 105u);
  EXPECT_EQ(values, 739u);
  EXPECT_EQ(modelIn("Dominio.Enumeradores", vs::TypeCategory::Enumeration).size(), 24u);
  EXPECT_EQ(modelIn("Dominio.ObjetosDeValor.Embarcador.Enumeradores", vs::TypeCategory::Enumeration).size(), 80u);
  EXPECT_EQ(modelIn("Dominio.ObjetosDeValor.Enumerador", vs::TypeCategory::Enumeration).size(), 1u);
  EXPECT_EQ(enu::TipoIntegracao_TypeInfo.valueCount, 117);
  EXPECT_STREQ(enu::TipoContaBanco_TypeInfo.values[2], "Poupan\xC3\xA7" "a");
  EXPECT_STREQ(enu::TipoEmbarcacao_TypeInfo.values[50], "Lan\xC3\xA7" "amentoDeLinhas");
}

TEST(LoadsContracts, CountsOfTheirGroups) {
  struct Group {
    std::vector<const char*> namespaces;
    std::size_t contracts, members;
  };
  // Parties, fleet and places: 23 contracts with 303 members in four namespaces.
  Group parties{{"Dominio.ObjetosDeValor.Embarcador.Pessoas", "Dominio.ObjetosDeValor.Embarcador.Localidade",
                 "Dominio.ObjetosDeValor.Embarcador.Frota", "Dominio.ObjetosDeValor"},
                23, 303};
  std::size_t contracts = 0, members = 0;
  for (const char* n : parties.namespaces) {
    for (const auto* t : loadsContractsIn(n)) {
      ++contracts;
      members += t->memberCount;
    }
  }
  EXPECT_EQ(contracts, parties.contracts);
  EXPECT_EQ(members, parties.members);
  // The loads namespace: CargaIntegracao with its seven small contracts, 22 other contracts and ten booking ones.
  EXPECT_EQ(loadsContractsIn("Dominio.ObjetosDeValor.WebService.Carga").size(), 8u + 22u + 10u);
  // The CT-e document contracts: 30 contracts and 17 array types.
  EXPECT_EQ(loadsContractsIn("Dominio.ObjetosDeValor.Embarcador.CTe").size(), 30u);
  std::size_t cteArrays = 0;
  for (const auto& r : captured().types) {
    cteArrays += r.type->category == vs::TypeCategory::Array && r.type->ns.base == vs::NsBase::ContractBase &&
                 std::string("Dominio.ObjetosDeValor.Embarcador.CTe") == r.type->ns.text;
  }
  EXPECT_EQ(cteArrays, 17u);
  EXPECT_EQ(wsc::Pedido_TypeInfo.memberCount, 88);
  namespace pes = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Pessoas;
  namespace fro = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Frota;
  namespace dov = vorna::contracts::Dominio_ObjetosDeValor;
  EXPECT_EQ(pes::Pessoa_TypeInfo.memberCount, 43);
  EXPECT_EQ(pes::Empresa_TypeInfo.memberCount, 19);
  EXPECT_EQ(fro::Veiculo_TypeInfo.memberCount, 54);
  EXPECT_EQ(dov::Cliente_TypeInfo.memberCount, 46);
  EXPECT_EQ(dov::Empresa_TypeInfo.memberCount, 37);
  EXPECT_EQ(dov::Motorista_TypeInfo.memberCount, 5);
  // The booking contracts: ten of them, 56 members, none with a specified flag.
  const vs::TypeInfo* booking[] = {
      &wsc::Booking_TypeInfo, &wsc::BookingContainer_TypeInfo, &wsc::BookingContainerDetails_TypeInfo,
      &wsc::BookingPortage_TypeInfo, &wsc::BookingPortageCargoDetails_TypeInfo, &wsc::BookingPortageFreight_TypeInfo,
      &wsc::BookingPortageRoutingInformation_TypeInfo, &wsc::BookingStatus_TypeInfo, &wsc::BookingStatusAir_TypeInfo,
      &wsc::BookingStatusMaritme_TypeInfo};
  std::size_t bookingMembers = 0;
  for (const auto* t : booking) {
    bookingMembers += t->memberCount;
    for (std::size_t i = 0; i < t->memberCount; ++i) EXPECT_EQ(t->members[i].flags & vs::kOptional, 0);
  }
  EXPECT_EQ(bookingMembers, 56u);
}

// ---- resolution ----

TEST(LoadsResolution, NamesakesByNamespaceAndComplexTypeFirst) {
  auto& reg = vs::RemTypeRegistry();
  namespace resumo = vorna::contracts::Dominio_ObjetosDeValor_WebService_Carga_Resumo;
  const auto* a = reg.URIToClass(ns("Dominio.ObjetosDeValor.WebService.Carga"), "Pedido");
  const auto* b = reg.URIToClass(ns("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "Pedido");
  EXPECT_EQ(a, &wsc::Pedido_TypeInfo);
  EXPECT_EQ(b, &resumo::Pedido_TypeInfo);
  EXPECT_EQ(reg.URIToClass(ns("Dominio.ObjetosDeValor.WebService.Carga"), "ArrayOfPedido"), &wsc::ArrayOfPedido_TypeInfo);
  EXPECT_EQ(reg.URIToClass(ns("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "ArrayOfPedido"),
            &resumo::ArrayOfPedido_TypeInfo);
  EXPECT_EQ(reg.URIToClass(ns("Dominio.ObjetosDeValor.WebService.Carga.Resumo"), "Nada"), nullptr);
  EXPECT_EQ(reg.URIToClass("urn:nowhere", "Pedido"), nullptr);
  // Every contract answers with its complex type, never its element form; both carry the one XML name.
  for (const auto& r : captured().types) {
    const auto* found = reg.URIToClass(r.ns, r.xmlName());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->elementOf, nullptr) << r.xmlName();
    if (r.type->elementOf != nullptr) {
      EXPECT_EQ(found, r.type->elementOf);
      EXPECT_EQ(r.externalName, r.type->xmlName);
      EXPECT_NE(r.name, r.externalName);
    }
  }
}

TEST(LoadsResolution, UnidadeMedidaAsEnumerationAndAsContract) {
  auto& reg = vs::RemTypeRegistry();
  namespace de = vorna::contracts::Dominio_Enumeradores;
  const auto* e = reg.URIToClass(ns("Dominio.Enumeradores"), "UnidadeMedida");
  const auto* c = reg.URIToClass(ns("Dominio.ObjetosDeValor.Embarcador.CTe"), "UnidadeMedida");
  ASSERT_EQ(e, &de::UnidadeMedida_TypeInfo);
  ASSERT_EQ(c, &cte::UnidadeMedida_TypeInfo);
  EXPECT_EQ(e->category, vs::TypeCategory::Enumeration);
  EXPECT_EQ(c->category, vs::TypeCategory::Contract);
  // The loads service declares both: the enumeration bears another name and the XML name as its external name.
  auto er = reg.Registration(*e);
  ASSERT_TRUE(er.has_value());
  EXPECT_NE(er->name, "UnidadeMedida");
  EXPECT_EQ(er->externalName, "UnidadeMedida");
  EXPECT_EQ(reg.Registration(*c)->name, "UnidadeMedida");
  // QuantidadeCarga holds one of each.
  const vs::TypeInfo& q = cte::QuantidadeCarga_TypeInfo;
  cte::QuantidadeCarga qc;
  EXPECT_EQ(q.members[qc.memberIndex("Unidade")].type, e);
  EXPECT_EQ(q.members[qc.memberIndex("UnidadeMedida")].type, c);
}

TEST(LoadsResolution, TheTwoCargaWrappers) {
  namespace resumo = vorna::contracts::Dominio_ObjetosDeValor_WebService_Carga_Resumo;
  ziv::RetornoOfCargaVQbIXuKl a;
  ziv::RetornoOfCargapqvO6z3K b;
  EXPECT_EQ(a.typeInfo().members[a.memberIndex("Objeto")].type, &wsc::Carga_TypeInfo);
  EXPECT_EQ(b.typeInfo().members[b.memberIndex("Objeto")].type, &resumo::Carga_TypeInfo);
  a.setObjeto(std::make_unique<wsc::Carga>());
  b.setObjeto(std::make_unique<resumo::Carga>());
  EXPECT_NE(&a.Objeto()->typeInfo(), &b.Objeto()->typeInfo());
  ziv::RetornoOfArrayOfCargaVQbIXuKl list;
  EXPECT_EQ(list.typeInfo().members[list.memberIndex("Objeto")].type->itemType, &wsc::Carga_TypeInfo);
}

// ---- operations ----

namespace {
const vs::ParamInfoEntry* paramInfo(const vs::InterfaceEntry& e, const std::string& op, const std::string& p) {
  for (const auto& x : e.params) {
    if (x.method == op && x.param == p) return &x;
  }
  return nullptr;
}
}  // namespace

TEST(LoadsOperations, ParameterInformationAsDeclared) {
  auto e = *vs::InvRegistry().Find(ICargas);
  const auto* forma = paramInfo(e, "AverbarCarga", "forma");
  ASSERT_NE(forma, nullptr);
  EXPECT_EQ(forma->flags, 0u);
  EXPECT_EQ(forma->namespaceOption(), ns("Dominio.Enumeradores"));
  EXPECT_EQ(paramInfo(e, "AverbarCarga", "novoValorMercadoria"), nullptr);
  EXPECT_EQ(paramInfo(e, "AverbarCarga", "protocoloIntegracaoCarga"), nullptr);
  ASSERT_NE(paramInfo(e, "AverbarCarga", "numeroOrgemServico"), nullptr);
  EXPECT_EQ(paramInfo(e, "AverbarCarga", "numeroOrgemServico")->flags, unsigned{vs::kNillable});

  struct Case {
    const char* op;
    const char* param;
    bool registered;
    const char* ns;  // content namespace, "" for none
    const char* item;
  };
  const Case cases[] = {
      {"CriarFaixaTemperatura", "faixaInicial", false, "", ""},
      {"AtualizarFaixaTemperatura", "faixaInicial", true, "", ""},
      {"BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", true, "", ""},
      {"InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", false, "", ""},
      {"AgruparCargas", "ProtocoloCargas", true, "@SerializationArraysNamespace", "int"},
      {"ConfirmarIntegracaoCargasAgrupadas", "ListaProtocoloCarga", true, "@SerializationArraysNamespace", "int"},
      {"ConfirmarConsultaAlteracoesPedidosFinalizadas", "protocolosIntegracaoPedido", true,
       "@SerializationArraysNamespace", "int"},
      {"GerarEncaixeRetira", "carregamentoIntegracao", true,
       "Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira", ""},
      {"GerarCarregamento", "carregamento", true, "Dominio.ObjetosDeValor.Embarcador.Carga", ""},
      {"BuscarDocumentacao", "protocolo", true, "Dominio.ObjetosDeValor.Embarcador.Documentos", ""},
      {"BuscarCarga", "protocolo", true, "Dominio.ObjetosDeValor.WebService.Carga", ""},
      {"EncerrarCarga", "ObservacaoEncerramento", true, "", ""},
      {"AdicionarAgrupamentoDeCargas", "Agrupador", true, "Dominio.ObjetosDeValor.WebService.Carga.Agrupamento", ""},
  };
  for (const auto& c : cases) {
    const auto* p = paramInfo(e, c.op, c.param);
    ASSERT_EQ(p != nullptr, c.registered) << c.op << "." << c.param;
    if (p == nullptr) continue;
    EXPECT_EQ(p->flags, unsigned{vs::kNillable}) << c.op;
    std::string want = c.ns[0] == '@' ? vs::namespaceSetting(c.ns + 1) : (c.ns[0] ? ns(c.ns) : "");
    EXPECT_EQ(p->namespaceOption(), want) << c.op;
    EXPECT_EQ(p->arrayItemName(), c.item) << c.op;
  }
}

TEST(LoadsOperations, SoapActionOfACall) {
  const std::string base = vs::namespaceSetting("PlatformServiceNamespace");
  EXPECT_EQ(vs::InvRegistry().SOAPAction(ICargas, "BuscarCarga"), base + "ICargas/BuscarCarga");
  EXPECT_EQ(vs::InvRegistry().SOAPAction(ICargas, "AdicionarCarga"), base + "ICargas/AdicionarCarga");
  EXPECT_FALSE(contains(vs::InvRegistry().SOAPAction(ICargas, "BuscarCarga"), "%operationName%"));
  EXPECT_EQ(*vs::InvRegistry().Find(ICargas)->soapActionTemplate, base + "ICargas/%operationName%");
}

TEST(LoadsOperations, AverbarCargaRequestCarriesTheEnumerationByName) {
  std::vector<vs::Value> args;
  args.emplace_back(std::int64_t{7});
  args.emplace_back(std::int64_t{0});
  args.emplace_back(std::monostate{});  // numeroBooking: nil
  args.emplace_back(std::int64_t{0});
  args.emplace_back(std::string("OS-1"));
  args.emplace_back(std::int64_t{1});  // forma: Provisoria
  args.emplace_back(std::make_unique<vs::TXSDecimal>("1500.75"));
  std::string xml = vs::buildRequest(ICargas, "AverbarCarga", args);
  EXPECT_TRUE(contains(xml, ":forma>Provisoria</")) << xml;
  EXPECT_TRUE(contains(xml, ":novoValorMercadoria>1500.75</")) << xml;
  EXPECT_TRUE(contains(xml, ":numeroBooking xsi:nil=\"true\"/>")) << xml;
  EXPECT_TRUE(contains(xml, ":numeroOrgemServico>OS-1</")) << xml;
  auto back = vs::readRequest(ICargas, xml);
  EXPECT_EQ(back.operation, "AverbarCarga");
  EXPECT_EQ(std::get<std::int64_t>(back.args[5]), 1);
  EXPECT_EQ(std::get<std::unique_ptr<vs::TXSDecimal>>(back.args[6])->DecimalString(), "1500.75");
  // A parameterless operation has an empty request element.
  std::string empty = vs::buildRequest(ICargas, "BuscarCargasPorTransportador", {});
  EXPECT_TRUE(contains(empty, ":BuscarCargasPorTransportador/>")) << empty;
}

// ---- wire form ----

TEST(LoadsWire, SetAndUnsetMembers) {
  wsc::CargaIntegracao c;
  EXPECT_FALSE(contains(vs::writeElement(c, "c", "urn:t"), "<ns2:"));
  c.setCFOP(0);
  c.setCargaPaletizada(false);
  c.setNumeroCarga("");
  c.setProtocoloCotacao(5000000000LL);
  c.setAverbacao(nullptr);
  EXPECT_TRUE(c.CFOP_Specified());
  EXPECT_TRUE(c.Averbacao_Specified());
  EXPECT_FALSE(c.Adicional1_Specified());
  std::string xml = vs::writeElement(c, "c", "urn:t");
  EXPECT_TRUE(contains(xml, ":CFOP>0</")) << xml;
  EXPECT_TRUE(contains(xml, ":CargaPaletizada>false</")) << xml;
  EXPECT_TRUE(contains(xml, ":NumeroCarga/>")) << xml;
  EXPECT_TRUE(contains(xml, ":ProtocoloCotacao>5000000000</")) << xml;
  EXPECT_TRUE(contains(xml, ":Averbacao xsi:nil=\"true\"/>")) << xml;
  EXPECT_FALSE(contains(xml, "Adicional1")) << xml;
  auto back = vs::readElement(wsc::CargaIntegracao_TypeInfo, xml);
  auto& r = static_cast<wsc::CargaIntegracao&>(*back);
  EXPECT_TRUE(r.CFOP_Specified());
  EXPECT_EQ(r.ProtocoloCotacao(), 5000000000LL);
  EXPECT_TRUE(r.Averbacao_Specified());
  EXPECT_EQ(r.Averbacao(), nullptr);
  EXPECT_FALSE(r.Adicional1_Specified());
  EXPECT_EQ(vs::writeElement(r, "c", "urn:t"), xml);
}

TEST(LoadsWire, ArraysOfValuesAndEnumerationsWithAccents) {
  wsc::CargaIntegracao c;
  auto days = std::make_unique<enu::ArrayOfDiaSemana>();
  days->Add(enu::DiaSemana::Segunda);
  days->Add(enu::DiaSemana::Sexta);
  c.setDiasRestricaoEntrega(std::move(days));
  auto keys = std::make_unique<vorna::contracts::SerializationArraysNamespace::ArrayOfstring>();
  for (const char* k : {"k1", "k2", "k3"}) keys->Add(k);
  c.setChavesCTes(std::move(keys));
  std::string xml = vs::writeElement(c, "c", "urn:t");
  auto first = xml.find(">Segunda<"), second = xml.find(">Sexta<");
  EXPECT_NE(first, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_TRUE(contains(xml, ":DiaSemana>Segunda</")) << xml;
  EXPECT_TRUE(contains(xml, ":string>k3</")) << xml;

  // Enumeration names with accents travel as they are and read back to their positions.
  namespace pes = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Pessoas;
  pes::DadosBancarios d;
  int idx = d.memberIndex("TipoContaBanco");
  ASSERT_GE(idx, 0);
  d.setInt(static_cast<std::size_t>(idx), 2);
  std::string bank = vs::writeElement(d, "d", "urn:t");
  EXPECT_TRUE(contains(bank, ">Poupan\xC3\xA7" "a<")) << bank;
  auto back = vs::readElement(pes::DadosBancarios_TypeInfo, bank);
  EXPECT_EQ(back->getInt(static_cast<std::size_t>(idx)), 2);
  // An unknown value name is a clear error.
  std::string bad = bank;
  bad.replace(bad.find("Poupan"), 6, "Xoupan");
  EXPECT_THROW(vs::readElement(pes::DadosBancarios_TypeInfo, bad), vs::SoapError);
}

TEST(LoadsWire, ReceivedWrapperWithoutAndWithNilObjeto) {
  auto env = [](const std::string& inner) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:t=\"" +
           vs::namespaceSetting("PlatformServiceNamespace") + "\" xmlns:z=\"" + ns("ZIV.WebService") +
           "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><t:AdicionarCargaResponse>" + inner +
           "</t:AdicionarCargaResponse></s:Body></s:Envelope>";
  };
  auto none = vs::readResponse(ICargas, "AdicionarCarga",
                               env("<t:AdicionarCargaResult><z:Status>true</z:Status></t:AdicionarCargaResult>"));
  auto& w1 = static_cast<ziv::RetornoOfProtocolosVQbIXuKl&>(*none);
  EXPECT_FALSE(w1.Objeto_Specified());
  EXPECT_EQ(w1.Objeto(), nullptr);
  EXPECT_TRUE(w1.Status());
  auto nil = vs::readResponse(
      ICargas, "AdicionarCarga",
      env("<t:AdicionarCargaResult><z:Objeto i:nil=\"true\"/></t:AdicionarCargaResult>"));
  auto& w2 = static_cast<ziv::RetornoOfProtocolosVQbIXuKl&>(*nil);
  EXPECT_TRUE(w2.Objeto_Specified());
  EXPECT_EQ(w2.Objeto(), nullptr);
  EXPECT_FALSE(w2.Status_Specified());
  EXPECT_EQ(vs::readResponse(ICargas, "AdicionarCarga", env("")), nullptr);
  EXPECT_EQ(vs::readResponse(ICargas, "AdicionarCarga", env("<t:AdicionarCargaResult i:nil=\"true\"/>")), nullptr);
  EXPECT_THROW(vs::readResponse(ICargas, "AdicionarCarga", "<not-closed"), vs::SoapError);
}

TEST(LoadsWire, PagedResultThreeLevelsDeep) {
  auto page = std::make_unique<ziv::PaginacaoOfProtocolosVQbIXuKl>();
  auto items = std::make_unique<wsc::ArrayOfProtocolos>();
  items->Add()->setprotocoloIntegracaoCarga(11);
  items->Add()->setprotocoloIntegracaoCarga(12);
  page->setItens(std::move(items));
  page->setNumeroTotalDeRegistro(40);
  ziv::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU result;
  result.setObjeto(std::move(page));
  result.setStatus(true);
  std::string xml = vs::writeResponse(ICargas, "BuscarCargasPendentesIntegracao", &result);
  EXPECT_TRUE(contains(xml, "BuscarCargasPendentesIntegracaoResult")) << xml;
  auto back = vs::readResponse(ICargas, "BuscarCargasPendentesIntegracao", xml);
  auto& r = static_cast<ziv::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU&>(*back);
  ASSERT_NE(r.Objeto(), nullptr);
  ASSERT_NE(r.Objeto()->Itens(), nullptr);
  ASSERT_EQ(r.Objeto()->Itens()->size(), 2u);
  EXPECT_EQ((*r.Objeto()->Itens())[1]->protocoloIntegracaoCarga(), 12);
  EXPECT_EQ(r.Objeto()->NumeroTotalDeRegistro(), 40);
  // The items bear the item type's name in the array type's namespace.
  EXPECT_TRUE(contains(xml, "Protocolos>")) << xml;
}

TEST(LoadsWire, ContractOwnsWhatItHolds) {
  static std::vector<std::string> destroyed;
  destroyed.clear();
  vs::TRemotable::setDestroyObserver([](const vs::TRemotable& r) { destroyed.emplace_back(r.typeInfo().xmlName); });
  {
    auto c = std::make_unique<wsc::CargaIntegracao>();
    auto ctes = std::make_unique<cte::ArrayOfCTe>();
    ctes->Add();
    ctes->Add();
    c->setCTes(std::move(ctes));
    c->setAverbacao(std::make_unique<vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Carga::Averbacao>());
    c->setRemetente(std::make_unique<vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Pessoas::Pessoa>());
  }
  vs::TRemotable::setDestroyObserver(nullptr);
  // The contract first, then the array items, then the held contracts in member order.
  std::vector<std::string> want = {"CargaIntegracao", "CTe", "CTe", "Averbacao", "Pessoa"};
  EXPECT_EQ(destroyed, want);
}

TEST(LoadsConcurrency, LookupsFromSeveralThreadsAfterLoad) {
  vorna::registerServiceContracts();
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  const std::string carga = ns("Dominio.ObjetosDeValor.WebService.Carga");
  const std::string base = vs::namespaceSetting("PlatformServiceNamespace");
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 300; ++i) {
        if (vs::RemTypeRegistry().URIToClass(carga, "CargaIntegracao") != &wsc::CargaIntegracao_TypeInfo) ++failures;
        if (vs::InvRegistry().SOAPAction(ICargas, "BuscarCarga") != base + "ICargas/BuscarCarga") ++failures;
        if (t == 0) vorna::registerServiceContracts();
        if (vs::RemTypeRegistry().ItemName(wsc::CargaIntegracao_TypeInfo, "CTes") != "CTe") ++failures;
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(failures.load(), 0);
}

// ---- the contracts as the platform spells them ----

namespace {
const vs::MemberInfo* memberOf(const vs::TypeInfo& t, const char* name) {
  for (std::size_t i = 0; i < t.memberCount; ++i) {
    if (std::string(t.members[i].name) == name) return &t.members[i];
  }
  return nullptr;
}
}  // namespace

TEST(LoadsContracts, NamesTypesAndPeculiaritiesAsPublished) {
  namespace car = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Carga;
  namespace mc = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Carga_MontagemCarga;
  namespace lg = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Logistica;
  namespace fin = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Financeiro;
  namespace fre = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Frete;
  namespace nfe = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_NFe;
  namespace doc = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Documentos;
  namespace wcte = vorna::contracts::Dominio_ObjetosDeValor_WebService_CTe;
  namespace de = vorna::contracts::Dominio_Enumeradores;
  struct Case {
    const vs::TypeInfo* contract;
    const char* member;
    vs::XsKind kind;
    unsigned flags;
    const vs::TypeInfo* type;  // nullptr: not checked
  };
  const unsigned o = vs::kOptional, on = vs::kOptional | vs::kNillable;
  const Case cases[] = {
      {&wsc::CargaIntegracao_TypeInfo, "ExecaoCab", vs::XsKind::Boolean, on, nullptr},
      {&wsc::Pedido_TypeInfo, "ExecaoCap", vs::XsKind::Boolean, on, nullptr},
      {&wsc::CargaIntegracao_TypeInfo, "ProtocoloCotacao", vs::XsKind::Long, o, nullptr},
      {&wsc::CargaIntegracao_TypeInfo, "CTes", vs::XsKind::Array, on, &cte::ArrayOfCTe_TypeInfo},
      {&car::BlocoCarregamento_TypeInfo, "CodigoIntegracao", vs::XsKind::String, on, nullptr},
      {&mc::BlocoCarregamento_TypeInfo, "Bloco", vs::XsKind::String, on, nullptr},
      {&lg::Fronteira_TypeInfo, "FronteiraOutroLado", vs::XsKind::Contract, on, &lg::Fronteira_TypeInfo},
      {&fin::Justificativa_TypeInfo, "CodigoIntegradao", vs::XsKind::String, on, nullptr},
      {&nfe::NotaFiscal_TypeInfo, "DataHoraCriacaoEmbrcador", vs::XsKind::String, on, nullptr},
      {&cte::ModalAereo_TypeInfo, "NumeroMinuta", vs::XsKind::Long, on, nullptr},
      {&cte::CTeSubstituicao_TypeInfo, "Emitente", vs::XsKind::Double, o, nullptr},
      {&cte::ModalRodoviario_TypeInfo, "DataEntrega", vs::XsKind::String, on, nullptr},
      {&doc::Protocolos_TypeInfo, "Protocolo", vs::XsKind::Long, o, nullptr},
      {&doc::Documentacao_TypeInfo, "Protocolo", vs::XsKind::Long, o, nullptr},
      {&wcte::CTe_TypeInfo, "ProtocolosDePedidos", vs::XsKind::Array, on,
       &vorna::contracts::SerializationArraysNamespace::ArrayOfint_TypeInfo},
      {&cte::QuantidadeCarga_TypeInfo, "Unidade", vs::XsKind::Enumeration, o, &de::UnidadeMedida_TypeInfo},
      {&wsc::Booking_TypeInfo, "ModeOfTransport", vs::XsKind::Int, 0, nullptr},
      {&wsc::Booking_TypeInfo, "ProtocolReferenceIntegration", vs::XsKind::String, vs::kNillable, nullptr},
  };
  for (const auto& c : cases) {
    const auto* m = memberOf(*c.contract, c.member);
    ASSERT_NE(m, nullptr) << c.contract->xmlName << "." << c.member;
    EXPECT_EQ(m->kind, c.kind) << c.member;
    EXPECT_EQ(m->flags, c.flags) << c.member;
    if (c.type != nullptr) {
      EXPECT_EQ(m->type, c.type) << c.member;
    }
  }
  EXPECT_EQ(memberOf(car::BlocoCarregamento_TypeInfo, "Bloco"), nullptr);
  const vs::TypeInfo& motorista = car::Motorista_TypeInfo;
  EXPECT_STREQ(motorista.members[motorista.memberCount - 1].name, "tipoMotorista");
  EXPECT_STREQ(motorista.members[motorista.memberCount - 2].name, "Transportador");
  const vs::TypeInfo& rota = fre::FreteRota_TypeInfo;
  EXPECT_STREQ(rota.members[rota.memberCount - 4].name, "ValorPedagio");
  EXPECT_STREQ(rota.members[rota.memberCount - 3].name, "rotaSemFrete");
  namespace enu2 = enu;
  EXPECT_STREQ(enu2::ParametroRateioFormula_TypeInfo.values[0], "todos");
  EXPECT_STREQ(enu2::TipoComponenteFrete_TypeInfo.values[0], "TODOS");
  EXPECT_STREQ(de::StatusMDFe_TypeInfo.values[0], "Todos");
  for (const char* name : {"AtualizarPLPeObejtoPostalCorreios", "BuscaTiposDeOperacao", "InformarSinitroAvariaCarga"}) {
    bool found = false;
    for (std::size_t i = 0; i < ICargas.operationCount; ++i) found |= std::string(ICargas.operations[i].name) == name;
    EXPECT_TRUE(found) << name;
  }
}

TEST(LoadsWire, BookingMembersAlwaysWrittenAndNamespacesNest) {
  wsc::Booking b;
  std::string xml = vs::writeElement(b, "booking", "urn:t");
  for (const char* m : {"ProtocolReferenceIntegration", "ClientReference", "Reference", "ModeOfTransport",
                        "TypeOfTransport", "Status", "Portage", "Container"}) {
    EXPECT_TRUE(contains(xml, std::string(":") + m)) << m << "\n" << xml;
  }
  EXPECT_TRUE(contains(xml, ":ModeOfTransport>0</")) << xml;
  EXPECT_TRUE(contains(xml, ":Portage xsi:nil=\"true\"/>")) << xml;
  wsc::RetornoBooking r;
  EXPECT_FALSE(contains(vs::writeElement(r, "r", "urn:t"), "<ns2:")) << vs::writeElement(r, "r", "urn:t");

  // A member stands in its own contract's namespace, its children in the namespace of the member's type.
  namespace loc = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Localidade;
  namespace dov = vorna::contracts::Dominio_ObjetosDeValor;
  loc::Endereco e;
  auto city = std::make_unique<dov::Localidade>();
  city->setDescricao("Chapec\xC3\xB3");
  city->setPais(std::make_unique<loc::Pais>());
  e.setCidade(std::move(city));
  std::string nested = vs::writeElement(e, "e", "");
  auto prefixOf = [&](const std::string& uri) {
    auto p = nested.find("=\"" + uri + "\"");
    auto start = nested.rfind("xmlns:", p) + 6;
    return nested.substr(start, p - start);
  };
  std::string pl = prefixOf(ns("Dominio.ObjetosDeValor.Embarcador.Localidade"));
  std::string pd = prefixOf(ns("Dominio.ObjetosDeValor"));
  EXPECT_TRUE(contains(nested, "<" + pl + ":Cidade><" + pd + ":Descricao>Chapec\xC3\xB3</" + pd + ":Descricao><" + pd +
                                   ":Pais/></" + pl + ":Cidade>"))
      << nested;

  // Only what was set is written, in sequence order.
  namespace pes = vorna::contracts::Dominio_ObjetosDeValor_Embarcador_Pessoas;
  pes::Pessoa p;
  p.setRazaoSocial("Frigor\xC3\xAD" "fico");
  p.setCPFCNPJ("1");
  std::string person = vs::writeElement(p, "p", "");
  EXPECT_LT(person.find("CPFCNPJ"), person.find("RazaoSocial"));
  std::size_t elements = 0;
  for (std::size_t at = person.find("</"); at != std::string::npos; at = person.find("</", at + 1)) ++elements;
  EXPECT_EQ(elements, 3u) << person;  // the two members and the root
}
