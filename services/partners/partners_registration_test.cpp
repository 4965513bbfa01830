// Registration and wire form of the partner services.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/soap/soap.h"
#include "services/partners/registration.h"

namespace vorna::services {
namespace {

using soap::InvRegistry;
using soap::RemTypeRegistry;

soap::InterfaceEntry entryOf(const char* name) {
  auto e = InvRegistry().FindByName(name);
  EXPECT_TRUE(e.has_value()) << name;
  return e.value_or(soap::InterfaceEntry{});
}

std::vector<soap::TypeRegistration> registrationsIn(const std::string& ns) {
  std::vector<soap::TypeRegistration> out;
  for (const auto& r : RemTypeRegistry().Registrations())
    if (r.ns == ns) out.push_back(r);
  return out;
}

const std::string tripNs() { return soap::namespaceSetting("TripMonitoringNamespace"); }
const std::string psn() { return soap::namespaceSetting("PlatformServiceNamespace"); }

class PartnerRegistration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // In the library's unit order; the partner units share no type, so they can share this process.
    register_cep();
    register_trip_monitoring();
    register_traceability();
    register_invoice_retrieval();
    register_route_planning();
    register_freight_payment();
    register_insurance_endorsement();
    register_destined_invoices();
  }
};

TEST_F(PartnerRegistration, InterfacesWithTheirNamespacesEncodingsActionsAndStyles) {
  struct Case {
    const char* name;
    std::string ns, encoding, action;  // action: the template
    unsigned options;
    std::size_t operations;
  };
  const Case cases[] = {
      {"IQJXCep", "urn:U_QJX-IQJXCep", "utf-8", "urn:U_QJX-IQJXCep#%operationName%", 0, 9},
      {"SiviraFullWebServiceSoap", tripNs(), "utf-8", tripNs() + "/%operationName%", soap::ioDocument, 27},
      {"SiviraFullWebServiceHttpGet", tripNs(), "utf-8", "", 0, 11},
      {"SiviraFullWebServiceHttpPost", tripNs(), "utf-8", "", 0, 11},
      {"LeitorCarnesWS", soap::namespaceSetting("TraceabilityNamespace"), "UTF-8", "", soap::ioDocument, 1},
      {"InvoiceCareServicesSoap", psn(), "utf-8", psn() + "%operationName%", soap::ioDocument, 2},
      {"VisiLog_Rotas_PRO_WSSoap", psn(), "utf-8", psn() + "%operationName%", soap::ioDocument, 3},
      {"WSTransacional", soap::namespaceSetting("FreightPaymentNamespace"), "", "", soap::ioDocument, 1},
      {"ATMWebSvrPortType", "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", 0, 7},
      {"IQJX", "urn:U_QJX-IQJX", "utf-8", "urn:U_QJX-IQJX#%operationName%", 0, 9},
  };
  for (const Case& c : cases) {
    const auto e = entryOf(c.name);
    EXPECT_EQ(e.ns, c.ns) << c.name;
    EXPECT_EQ(e.wsdlEncoding, c.encoding) << c.name;
    ASSERT_TRUE(e.soapActionTemplate.has_value()) << c.name;  // registered, even where empty
    EXPECT_EQ(*e.soapActionTemplate, c.action) << c.name;
    EXPECT_EQ(e.invokeOptions, c.options) << c.name;
    EXPECT_EQ(e.intf->operationCount, c.operations) << c.name;
    if (std::string_view(c.name) != "WSTransacional") {
      EXPECT_TRUE(e.methods.empty()) << c.name;
      EXPECT_TRUE(e.params.empty()) << c.name;
    }
  }
  // The trip-monitoring bindings register in this order, one after the other.
  const auto names = InvRegistry().InterfaceNames();
  const auto soapAt = std::find(names.begin(), names.end(), "SiviraFullWebServiceSoap");
  ASSERT_NE(soapAt, names.end());
  ASSERT_LE(soapAt + 3, names.end());
  EXPECT_EQ(*(soapAt + 1), "SiviraFullWebServiceHttpGet");
  EXPECT_EQ(*(soapAt + 2), "SiviraFullWebServiceHttpPost");
}

TEST_F(PartnerRegistration, SoapActionsOfCalls) {
  auto action = [](const char* intf, const char* op) { return InvRegistry().SOAPAction(*entryOf(intf).intf, op); };
  EXPECT_EQ(action("IQJXCep", "ConsultaCep"), "urn:U_QJX-IQJXCep#ConsultaCep");
  EXPECT_EQ(action("InvoiceCareServicesSoap", "ObterDadosNFe"), psn() + "ObterDadosNFe");
  EXPECT_EQ(action("VisiLog_Rotas_PRO_WSSoap", "getRotasPer"), psn() + "getRotasPer");
  EXPECT_EQ(action("ATMWebSvrPortType", "averbaNFe20"), "urn:ATMWebSvr#averbaNFe20");
  EXPECT_EQ(action("IQJX", "XmlArmazenado"), "urn:U_QJX-IQJX#XmlArmazenado");
  EXPECT_EQ(action("SiviraFullWebServiceSoap", "sgrImportarProgramacao"), tripNs() + "/sgrImportarProgramacao");
  EXPECT_EQ(action("WSTransacional", "execute"), "");
  EXPECT_EQ(action("LeitorCarnesWS", "xml"), "");
}

TEST_F(PartnerRegistration, FreightPaymentMethodAndParameterInformation) {
  const auto e = entryOf("WSTransacional");
  ASSERT_EQ(e.methods.size(), 1u);
  EXPECT_EQ(e.methods[0].method, "execute");
  EXPECT_EQ(e.methods[0].options, "[ReturnName=\"return\"]");
  EXPECT_EQ(e.methods[0].flags, unsigned{soap::kOptional | soap::kUnqualified});
  ASSERT_EQ(e.params.size(), 2u);
  EXPECT_EQ(e.params[0].param, "arg0");
  EXPECT_EQ(e.params[0].options, "");
  EXPECT_EQ(e.params[0].flags, unsigned{soap::kUnqualified});
  EXPECT_EQ(e.params[1].param, "return");
  EXPECT_EQ(e.params[1].options, "[ArrayItemName=\"fields\"]");
  EXPECT_EQ(e.params[1].flags, unsigned{soap::kUnqualified});
  const auto regs = registrationsIn(soap::namespaceSetting("FreightPaymentNamespace"));
  ASSERT_EQ(regs.size(), 3u);
  EXPECT_EQ(regs[0].name, "responseTO");
  EXPECT_EQ(regs[0].kind, soap::RegistrationKind::XSInfo);
  EXPECT_EQ(regs[1].name, "requestTO");
  EXPECT_EQ(regs[1].kind, soap::RegistrationKind::XSClass);
  EXPECT_EQ(regs[2].name, "fieldTO");
  EXPECT_EQ(regs[2].kind, soap::RegistrationKind::XSClass);
  EXPECT_EQ(RemTypeRegistry().ItemName(*regs[1].type, "fields"), "fields");
}

TEST_F(PartnerRegistration, FreightPaymentRequestWireForm) {
  const auto* request = RemTypeRegistry().URIToClass(soap::namespaceSetting("FreightPaymentNamespace"), "requestTO");
  const auto* field = RemTypeRegistry().URIToClass(soap::namespaceSetting("FreightPaymentNamespace"), "fieldTO");
  ASSERT_NE(request, nullptr);
  ASSERT_NE(field, nullptr);
  std::unique_ptr<soap::TRemotable> r(request->create());
  r->setString(0, "ctx");
  const std::string bare = soap::writeElement(*r, "arg0", "");
  EXPECT_NE(bare.find("<context>ctx</context>"), std::string::npos) << bare;  // no namespace
  EXPECT_EQ(bare.find("fields"), std::string::npos) << bare;
  std::unique_ptr<soap::TArrayBase> pairs(request->members[1].type->createArray());
  std::unique_ptr<soap::TRemotable> pair(field->create());
  pair->setString(0, "k1");
  pairs->items().emplace_back(std::move(pair));
  r->setArray(1, std::move(pairs));
  const std::string xml = soap::writeElement(*r, "arg0", "");
  EXPECT_NE(xml.find("<fields><key>k1</key></fields>"), std::string::npos) << xml;  // value never set: key alone
}

TEST_F(PartnerRegistration, PostalCodeAndDestinedInvoiceRecordsWriteEveryMember) {
  const auto cep = registrationsIn("urn:ActionWebService");
  ASSERT_EQ(cep.size(), 2u);
  EXPECT_EQ(cep[0].name, "CepStruct");
  EXPECT_EQ(cep[0].kind, soap::RegistrationKind::XSClass);
  EXPECT_EQ(cep[1].name, "CepStructArray");
  EXPECT_EQ(cep[1].kind, soap::RegistrationKind::XSInfo);
  std::unique_ptr<soap::TRemotable> address(cep[0].type->create());
  address->setString(1, "01001000");
  const std::string xml = soap::writeElement(*address, "CepStruct", "urn:ActionWebService");
  EXPECT_NE(xml.find("bairro"), std::string::npos) << xml;  // written although empty

  const auto nfe = registrationsIn("urn:U_QJX");
  ASSERT_EQ(nfe.size(), 2u);
  EXPECT_EQ(nfe[0].name, "NFeStruct");
  EXPECT_EQ(nfe[1].name, "NFeStructArray");
  ASSERT_EQ(nfe[0].type->memberCount, 14);
  std::unique_ptr<soap::TRemotable> invoice(nfe[0].type->create());
  const std::string written = soap::writeElement(*invoice, "NFeStruct", "urn:U_QJX");
  for (std::size_t i = 0; i < 14; ++i)
    EXPECT_NE(written.find(nfe[0].type->members[i].name), std::string::npos) << nfe[0].type->members[i].name;
  EXPECT_NE(written.find(">0</"), std::string::npos) << written;  // nnf, codnf, eventos as integers
  for (const char* m : {"nnf", "codnf", "eventos"})
    EXPECT_EQ(nfe[0].type->members[invoice->memberIndex(m)].kind, soap::XsKind::Int) << m;
}

TEST_F(PartnerRegistration, OperationsAndParameterModes) {
  auto op = [](const char* intf, const char* name) -> const soap::OperationMeta* {
    const auto e = entryOf(intf);
    for (std::size_t i = 0; i < e.intf->operationCount; ++i)
      if (std::string_view(e.intf->operations[i].name) == name) return &e.intf->operations[i];
    return nullptr;
  };
  const auto* stored = op("IQJX", "XmlArmazenado");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->resultKind, soap::XsKind::UnsignedByte);
  const auto* apply = op("IQJXCep", "AS_ApplyUpdates");
  ASSERT_NE(apply, nullptr);
  ASSERT_EQ(apply->paramCount, 5);
  EXPECT_EQ(apply->params[1].kind, soap::XsKind::AnyType);
  EXPECT_EQ(apply->params[3].mode, soap::ParamMode::InOut);
  EXPECT_EQ(apply->params[4].mode, soap::ParamMode::Out);
  EXPECT_EQ(apply->params[0].mode, soap::ParamMode::In);
  const auto* execute = op("IQJX", "AS_Execute");
  ASSERT_NE(execute, nullptr);
  EXPECT_FALSE(execute->hasResult);
  const auto* atm = op("ATMWebSvrPortType", "averbaATM");
  ASSERT_NE(atm, nullptr);
  ASSERT_EQ(atm->paramCount, 49);
  EXPECT_STREQ(atm->params[0].name, "usuario");
  EXPECT_STREQ(atm->params[33].name, "ValorContainner");
  EXPECT_STREQ(atm->params[48].name, "TipoDeViagem");
  const auto* dados = op("InvoiceCareServicesSoap", "ObterDadosNFe");
  ASSERT_NE(dados, nullptr);
  ASSERT_NE(dados->resultType, nullptr);
  EXPECT_STREQ(dados->resultType->xmlName, "ObterDadosNFeResult");
  const auto simple = registrationsIn(psn());
  ASSERT_EQ(simple.size(), 2u);
  EXPECT_EQ(simple[0].name, "ObterDadosNFeResult");
  EXPECT_EQ(simple[1].name, "ObterListagemNFeResult");
  // The HTTP bindings pass numbers, flags and dates as text.
  const auto* cancel = op("SiviraFullWebServiceHttpGet", "CancelarViagem");
  ASSERT_NE(cancel, nullptr);
  for (std::size_t i = 0; i < cancel->paramCount; ++i) EXPECT_EQ(cancel->params[i].kind, soap::XsKind::String);
  const auto* soapCancel = op("SiviraFullWebServiceSoap", "CancelarViagem");
  ASSERT_NE(soapCancel, nullptr);
  EXPECT_STREQ(soapCancel->params[2].name, "IdViagem");
  EXPECT_EQ(soapCancel->params[2].kind, soap::XsKind::Int);
  EXPECT_EQ(op("SiviraFullWebServiceHttpPost", "ConsultaIndicadores"), nullptr);
  const auto* log = op("SiviraFullWebServiceSoap", "GravarLog");
  ASSERT_NE(log, nullptr);
  EXPECT_FALSE(log->hasResult);
}

// The HTTP bindings answer with the global elements of the results that the SOAP binding answers with as complex types.
TEST_F(PartnerRegistration, TripMonitoringHttpBindingsAnswerWithTheElementForms) {
  const auto soapBinding = entryOf("SiviraFullWebServiceSoap");
  ASSERT_NE(soapBinding.intf, nullptr);
  auto soapOp = [&](std::string_view name) -> const soap::OperationMeta* {
    for (std::size_t i = 0; i < soapBinding.intf->operationCount; ++i)
      if (soapBinding.intf->operations[i].name == name) return &soapBinding.intf->operations[i];
    return nullptr;
  };
  for (std::size_t i = 0; i < soapBinding.intf->operationCount; ++i) {
    const auto& op = soapBinding.intf->operations[i];
    if (op.resultType) {
      EXPECT_EQ(op.resultType->elementOf, nullptr) << op.name;
    }
  }
  std::set<std::string> answers;
  for (const char* binding : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
    const auto e = entryOf(binding);
    ASSERT_NE(e.intf, nullptr) << binding;
    for (std::size_t i = 0; i < e.intf->operationCount; ++i) {
      const auto& op = e.intf->operations[i];
      const auto* twin = soapOp(op.name);
      ASSERT_NE(twin, nullptr) << binding << "." << op.name;
      ASSERT_EQ(op.hasResult, twin->hasResult) << binding << "." << op.name;
      if (!op.hasResult) continue;
      ASSERT_NE(op.resultType, nullptr) << binding << "." << op.name;
      EXPECT_EQ(op.resultKind, twin->resultKind) << binding << "." << op.name;
      EXPECT_EQ(op.resultType->elementOf, twin->resultType) << binding << "." << op.name;
      answers.insert(op.resultType->xmlName);
    }
  }
  EXPECT_EQ(answers, (std::set<std::string>{"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult",
                                            "sgrRetornaReservasClienteResult", "ArrayOfAnomalia",
                                            "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"}));
}

TEST_F(PartnerRegistration, TripMonitoringTypes) {
  const auto regs = registrationsIn(tripNs());
  std::size_t classes = 0, infos = 0;
  for (const auto& r : regs) (r.kind == soap::RegistrationKind::XSClass ? classes : infos)++;
  EXPECT_EQ(classes, 30u + 4u);  // every record, then the element forms of four of them
  EXPECT_EQ(infos, 13u + 3u);    // every array type, three of them registered a second time
  auto& reg = RemTypeRegistry();
  for (const char* name : {"Retorno", "StatusVeiculo", "sgrCancelaProgramacaoResult", "sgrRetornaReservasClienteResult",
                           "ArrayOfAnomalia", "ArrayOfNotaEntregue", "ArrayOfRetornoDevolucao"}) {
    const int count = static_cast<int>(
        std::count_if(regs.begin(), regs.end(), [&](const auto& r) { return r.xmlName() == name; }));
    EXPECT_EQ(count, 2) << name;
    const auto* resolved = reg.URIToClass(tripNs(), name);
    ASSERT_NE(resolved, nullptr) << name;
    EXPECT_EQ(resolved->elementOf, nullptr) << name;  // the complex type answers
  }
  EXPECT_EQ(std::count_if(regs.begin(), regs.end(), [](const auto& r) { return r.xmlName() == "Anomalia"; }), 1);
  // Item names: registered for six array members, none for the three nested trip arrays.
  struct Item {
    const char* contract;
    const char* member;
    const char* item;
  };
  for (const Item& i : {Item{"sgrRetornaReservasCliente", "Table", "Table1"},
                        Item{"Anomalia", "ItensDevolvidos", "ItemAnomalia"},
                        Item{"RetornoDevolucao", "ItensDevolvidos", "ItemDevolucao"},
                        Item{"programacao", "destinatarios", "DestinatarioProgramacao"},
                        Item{"RoteiroViagem", "Coordenadas", "CoordenadaRoteiro"},
                        Item{"ViagemPlanejada", "Entregas", "EntregaPlanejada"}, Item{"Viagem", "Entregas", ""},
                        Item{"Entrega", "NotasFiscais", ""}, Item{"NotaFiscal", "Itens", ""}}) {
    const auto* t = reg.URIToClass(tripNs(), i.contract);
    ASSERT_NE(t, nullptr) << i.contract;
    EXPECT_EQ(reg.ItemName(*t, i.member), i.item) << i.contract << "." << i.member;
  }
}

TEST_F(PartnerRegistration, TripMonitoringRecordsAsTheServiceSpellsThem) {
  auto& reg = RemTypeRegistry();
  auto record = [&](const char* name) {
    const auto* t = reg.URIToClass(tripNs(), name);
    EXPECT_NE(t, nullptr) << name;
    return std::unique_ptr<soap::TRemotable>(t ? t->create() : nullptr);
  };
  auto devolucao = record("ItemDevolucao");
  EXPECT_GE(devolucao->memberIndex("CubagemDevolida"), 0);
  EXPECT_EQ(devolucao->memberIndex("CubagemDevolvida"), -1);
  auto table = record("Table1");
  EXPECT_GE(table->memberIndex("NRCONTROLEPROGRAMACAO6"), 0);
  EXPECT_EQ(table->memberIndex("NRCONTROLEPROGRAMACAO5"), -1);
  auto coordenada = record("CoordenadaRoteiro");
  EXPECT_GE(coordenada->memberIndex("Orderm"), 0);
  auto item = record("Item");
  EXPECT_EQ(item->typeInfo().members[0].kind, soap::XsKind::UnsignedByte);
  auto entrega = record("Entrega");
  EXPECT_EQ(entrega->typeInfo().members[0].kind, soap::XsKind::Short);
  // Members without a specified flag are written with their zero value.
  auto viagem = record("Viagem");
  const std::string xml = soap::writeElement(*viagem, "Viagem", tripNs());
  EXPECT_NE(xml.find("ViagemPrioritaria>0<"), std::string::npos) << xml;
  EXPECT_NE(xml.find("PossuiOrdemEspecial>false<"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("Identificador"), std::string::npos) << xml;  // optional and never set
}

TEST_F(PartnerRegistration, DatasetDocumentHeldByCountedReference) {
  const auto* dataset = RemTypeRegistry().URIToClass(tripNs(), "ReturnDataset");
  ASSERT_NE(dataset, nullptr);
  ASSERT_EQ(dataset->memberCount, 1);
  EXPECT_STREQ(dataset->members[0].name, "schema");
  EXPECT_EQ(dataset->members[0].kind, soap::XsKind::Xml);
  EXPECT_EQ(dataset->members[0].flags, soap::kReference);
  auto doc = std::make_shared<soap::XmlDocument>("<xs:schema/>");
  {
    std::unique_ptr<soap::TRemotable> record(dataset->create());
    record->setXml(0, doc);
    EXPECT_EQ(doc.use_count(), 2);
  }
  EXPECT_EQ(doc.use_count(), 1);  // released with the record
}

TEST_F(PartnerRegistration, SecondRunRegistersNothing) {
  const std::size_t types = RemTypeRegistry().RegistrationCount();
  const std::size_t interfaces = InvRegistry().InterfaceCount();
  register_trip_monitoring();
  register_freight_payment();
  register_cep();
  EXPECT_EQ(RemTypeRegistry().RegistrationCount(), types);
  EXPECT_EQ(InvRegistry().InterfaceCount(), interfaces);
}

}  // namespace
}  // namespace vorna::services
