// The library's load step as a whole: the partner interfaces register in the fixed unit order around the platform's
// services, the boleto field map is built after the freight-payment unit and released at unload.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/soap/soap.h"
#include "services/partners/boleto_field_map.h"
#include "services/registration.h"

namespace vorna::services {
namespace {

TEST(ServiceLoadOrder, InterfacesInUnitOrderAndBoletoMapAroundTheRun) {
  const std::vector<std::string> order = serviceUnitOrder();
  const auto at = [&](const char* unit) { return std::find(order.begin(), order.end(), unit) - order.begin(); };
  // The boleto map stands between the freight-payment unit and the last two partner units.
  EXPECT_EQ(at("boleto_field_map"), at("freight_payment") + 1);
  EXPECT_EQ(at("insurance_endorsement"), at("boleto_field_map") + 1);
  EXPECT_EQ(at("destined_invoices"), at("insurance_endorsement") + 1);
  EXPECT_EQ(at("cep"), 0);

  EXPECT_EQ(partners::MapaTitulo(), nullptr);
  registerServiceContracts();
  ASSERT_NE(partners::MapaTitulo(), nullptr);
  EXPECT_EQ(partners::MapaConvenio()->Count(), 15);

  std::vector<std::string> names = soap::InvRegistry().InterfaceNames();
  const std::vector<std::string> expected = {
      "IQJXCep",   "SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost",
      "LeitorCarnesWS", "ICargas", "INFe", "ICTe", "IMDFe", "InvoiceCareServicesSoap", "VisiLog_Rotas_PRO_WSSoap",
      "WSTransacional", "ATMWebSvrPortType", "IQJX"};
  // Interfaces of units this build does not carry are absent; the others keep their relative order.
  std::vector<std::string> present;
  for (const auto& n : expected)
    if (std::find(names.begin(), names.end(), n) != names.end()) present.push_back(n);
  std::vector<std::string> seen;
  for (const auto& n : names)
    if (std::find(expected.begin(), expected.end(), n) != expected.end()) seen.push_back(n);
  EXPECT_EQ(seen, present);
  EXPECT_GE(present.size(), 13u - 4u);  // at least the partners and their bindings

  const std::size_t live = partners::TDeDadosParaJSON::LiveInstances();
  EXPECT_GE(live, 95u);
  finalizeServiceContracts();
  EXPECT_EQ(partners::TDeDadosParaJSON::LiveInstances(), live - 95u);
  EXPECT_EQ(partners::MapaTitulo(), nullptr);
  EXPECT_EQ(partners::MapaTipoImpressao(), nullptr);
  EXPECT_EQ(partners::MapaCedente(), nullptr);
  EXPECT_EQ(partners::MapaConta(), nullptr);
  EXPECT_EQ(partners::MapaConvenio(), nullptr);
}

}  // namespace
}  // namespace vorna::services
