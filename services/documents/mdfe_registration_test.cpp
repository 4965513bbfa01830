// Registration of the manifest service: interface, operations, parameter information and the exact set of types.
#include <gtest/gtest.h>

#include "services/documents/registration.h"
#include "services/documents/registration_check.h"

namespace vorna::services::testing {
namespace {

// The contracts, enumerations and array types the manifest service registers.
const Named kContracts[] = {
    {"CIOT", "Dominio.ObjetosDeValor.MDFe"}, {"MDFe", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"MDFeAquaviario", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"MDFeManual", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"ProtocoloMDFeManual", "Dominio.ObjetosDeValor.WebService.MDFe"}, {"PaginacaoOfMDFeUBGeyIFJ", "ZIV.WebService"},
    {"RetornoOfMDFeUBGeyIFJ", "ZIV.WebService"}, {"RetornoOfPaginacaoOfMDFeUBGeyIFJ51p1vPsU", "ZIV.WebService"},
    {"RetornoOfProtocoloMDFeManualUBGeyIFJ", "ZIV.WebService"}, {"RetornoOfStatusMDFeCgwIm_SdB", "ZIV.WebService"},
    {"RetornoOfboolean", ""}, {"RetornoOfstring", ""}, {"Anexo", ""}, {"DivisaoCapacidadeModeloVeicular", ""},
    {"ModeloVeicular", ""}, {"Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"MotoristaContato", ""},
    {"TipoOperacao", ""}, {"UnidadeDeMedida", ""}, {"Banco", ""}, {"Certificado", ""}, {"DadosBancarios", ""},
    {"Empresa", "Dominio.ObjetosDeValor"}, {"Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"},
    {"Endereco", ""}, {"EnderecoDadosComplementares", ""}, {"Equipamento", ""}, {"GrupoPessoa", ""},
    {"Localidade", ""}, {"Marca", ""}, {"Modelo", ""}, {"Pais", ""}, {"Pessoa", ""}, {"Proprietario", ""},
    {"Regiao", ""}, {"SegmentoVeiculo", ""}, {"TecnologiaRastreador", ""}, {"TipoComunicacaoRastreador", ""},
    {"Veiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"}, {"MesoRegiao", ""}, {"Navio", ""},
    {"Porto", ""}, {"Schedule", ""}, {"TerminalPorto", ""}, {"Viagem", ""},
    {"ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
};
const Named kEnums[] = {
    {"DirecaoViagemMultimodal", ""}, {"Escolaridade", ""}, {"EstadoCivil", ""}, {"IndicadorIE", ""},
    {"ModalPropostaMultimodal", ""}, {"ModoCompraValePedagioTarget", ""}, {"OrgaoEmissorRG", ""},
    {"ParametroRateioFormula", ""}, {"RegimeTributario", ""}, {"StatusMDFe", ""}, {"TipoCarroceria", ""},
    {"TipoCobrancaMultimodal", ""}, {"TipoCompraValePedagio", ""}, {"TipoContaBanco", ""},
    {"TipoDocumentoRetorno", ""}, {"TipoEmbarcacao", ""}, {"TipoEmissaoCTeDocumentos", ""},
    {"TipoFavorecidoCIOT", ""}, {"TipoInclusaoPedagioBaseCalculoICMS", ""}, {"TipoModalMDFe", ""},
    {"TipoModeloVeicularCarga", ""}, {"TipoMotorista", ""}, {"TipoPagamentoCIOT", ""}, {"TipoParentesco", ""},
    {"TipoPessoa", ""}, {"TipoPropostaMultimodal", ""}, {"TipoPropriedadeVeiculo", ""},
    {"TipoProprietarioVeiculo", ""}, {"TipoRodado", ""}, {"TipoServicoMultimodal", ""}, {"TipoVeiculo", ""},
    {"UnidadeMedida", "Dominio.Enumeradores"},
};
const Named kArrays[] = {
    {"ArrayOfTerminalPorto", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {"ArrayOfCIOT", "Dominio.ObjetosDeValor.MDFe"}, {"ArrayOfValePedagio", "Dominio.ObjetosDeValor.MDFe"},
    {"ArrayOfMDFe", "Dominio.ObjetosDeValor.WebService.MDFe"},
    {"ArrayOfAnexo", ""}, {"ArrayOfDivisaoCapacidadeModeloVeicular", ""}, {"ArrayOfModeloVeicular", ""},
    {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"ArrayOfMotoristaContato", ""},
    {"ArrayOfTipoOperacao", ""}, {"ArrayOfDadosBancarios", ""}, {"ArrayOfEquipamento", ""},
    {"ArrayOfVeiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"}, {"ArrayOfint", ""}, {"ArrayOfstring", ""},
    {"StreamBody", ""}, {"ArrayOfSchedule", ""},
};

class MDFeRegistration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { delta_ = new UnitDelta(registerAndCollect(register_manifests)); }
  static void TearDownTestSuite() {
    delete delta_;
    delta_ = nullptr;
  }
  static soap::InterfaceEntry entry() {
    auto e = soap::InvRegistry().FindByName("IMDFe");
    EXPECT_TRUE(e.has_value());
    return e.value_or(soap::InterfaceEntry{});
  }
  static UnitDelta* delta_;
};
UnitDelta* MDFeRegistration::delta_ = nullptr;

TEST_F(MDFeRegistration, CountsOfEveryRegistrationStep) {
  const auto e = entry();
  EXPECT_EQ(e.intf->operationCount, 11);
  EXPECT_EQ(e.methods.size(), 11u);
  EXPECT_EQ(e.params.size(), 28u);
  EXPECT_EQ(delta_->xsInfo.size(), 49u);
  EXPECT_EQ(delta_->xsClass.size(), 94u);
  EXPECT_EQ(delta_->propNames.size(), 21u);
  expectPlatformInterface(e, "IMDFe");
}

TEST_F(MDFeRegistration, RegistersExactlyTheListedTypes) {
  ASSERT_EQ(std::size(kContracts), 47u);
  ASSERT_EQ(std::size(kEnums), 32u);
  ASSERT_EQ(std::size(kArrays), 17u);
  EXPECT_EQ(sortedXmlNames(delta_->xsClass), sortedNames(2, kContracts));
  EXPECT_EQ(sortedXmlNames(delta_->xsInfo), sortedNames(1, kEnums, kArrays));
  expectQualified(delta_->xsClass, kContracts);
  expectQualified(delta_->xsInfo, kArrays);
}

TEST_F(MDFeRegistration, ParameterInformationFollowsThePlatformRules) {
  const auto e = entry();
  EXPECT_EQ(findParam(e, "AtualizarSituacaoMDFeAquaviario", "dataEvento"), nullptr);  // plain dateTime
  const auto* status = findParam(e, "AtualizarSituacaoMDFeAquaviario", "statusMDFe");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->flags, 0u);
  EXPECT_EQ(status->namespaceOption(), contractNs("Dominio.Enumeradores"));
  const auto* protocolo = findParam(e, "AtualizarSituacaoMDFeAquaviario", "protocolo");
  ASSERT_NE(protocolo, nullptr);
  EXPECT_EQ(protocolo->flags, unsigned{soap::kNillable});
  EXPECT_EQ(protocolo->namespaceOption(), "");  // a string, not the Protocolos contract
  EXPECT_NE(findMethod(e, "ConsultaStatusMDFePorChaveCTe"), nullptr);
  EXPECT_EQ(findMethod(e, "ConsultarStatusMDFePorChaveCTe"), nullptr);
  const auto* manual = findParam(e, "SolicitarEmissaoMDFe", "mdfeManual");
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(manual->namespaceOption(), contractNs("Dominio.ObjetosDeValor.WebService.MDFe"));
}

TEST_F(MDFeRegistration, SameParametersDifferentOperations) {
  const auto e = entry();
  const auto& ops = e.intf->operations;
  ASSERT_EQ(ops[0].paramCount, ops[1].paramCount);
  for (std::size_t i = 0; i < ops[0].paramCount; ++i) EXPECT_STREQ(ops[0].params[i].name, ops[1].params[i].name);
  EXPECT_EQ(ops[0].resultType, ops[1].resultType);
  const std::string psn = soap::namespaceSetting("PlatformServiceNamespace");
  EXPECT_EQ(soap::InvRegistry().SOAPAction(*e.intf, "BuscarMDFes"), psn + "IMDFe/BuscarMDFes");
  EXPECT_EQ(soap::InvRegistry().SOAPAction(*e.intf, "BuscarMDFesPorCarga"), psn + "IMDFe/BuscarMDFesPorCarga");
}

TEST_F(MDFeRegistration, RecordsAndWrappers) {
  auto& reg = soap::RemTypeRegistry();
  const auto* status = reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfStatusMDFeCgwIm_SdB");
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->members[3].kind, soap::XsKind::Enumeration);
  EXPECT_EQ(status->members[3].flags, soap::kOptional);  // not nillable, unlike the record and page results
  const auto* single = reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfMDFeUBGeyIFJ");
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->members[3].flags, soap::kOptional | soap::kNillable);
  const auto* mdfe = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.MDFe"), "MDFe");
  const auto* waterway = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.MDFe"), "MDFeAquaviario");
  ASSERT_NE(mdfe, nullptr);
  ASSERT_NE(waterway, nullptr);
  auto memberType = [](const soap::TypeInfo* t, const char* name) -> const soap::TypeInfo* {
    for (std::size_t i = 0; i < t->memberCount; ++i)
      if (std::string_view(t->members[i].name) == name) return t->members[i].type;
    return nullptr;
  };
  EXPECT_EQ(memberType(mdfe, "TransportadoraEmitente"),
            reg.URIToClass(contractNs("Dominio.ObjetosDeValor.Embarcador.Pessoas"), "Empresa"));
  EXPECT_EQ(memberType(waterway, "TransportadoraEmitente"),
            reg.URIToClass(contractNs("Dominio.ObjetosDeValor"), "Empresa"));
  EXPECT_EQ(reg.ItemName(*mdfe, "ChavesDeCTe"), "string");
  EXPECT_EQ(reg.ItemName(*mdfe, "ProtocolosDeCTe"), "int");
  const auto* manual = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.MDFe"), "MDFeManual");
  ASSERT_NE(manual, nullptr);
  EXPECT_EQ(reg.ItemName(*manual, "ProtocolosDasCargas"), "int");
  const auto* vouchers = memberType(manual, "ListaValePedagio");
  ASSERT_NE(vouchers, nullptr);
  EXPECT_EQ(vouchers->itemType, reg.URIToClass(contractNs("Dominio.ObjetosDeValor.MDFe"), "ValePedagio"));
  const auto* protocolo =
      reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.MDFe"), "ProtocoloMDFeManual");
  ASSERT_NE(protocolo, nullptr);
  EXPECT_STREQ(protocolo->members[0].name, "protocoloMDFeManual");
}

}  // namespace
}  // namespace vorna::services::testing
