// Registration of the transport-document service: interface, operations, parameter information and the exact set
// of types, with its correction, billing and insurance records.
#include <gtest/gtest.h>

#include "services/documents/registration.h"
#include "services/documents/registration_check.h"

namespace vorna::services::testing {
namespace {

// The contracts, enumerations and array types the transport-document service registers.
const Named kContracts[] = {
    {"PaginacaoOfCTeAverbacaopIzbOyUQ", "ZIV.WebService"}, {"PaginacaoOfCTeComplementarpIzbOyUQ", "ZIV.WebService"},
    {"PaginacaoOfCTeFaturapIzbOyUQ", "ZIV.WebService"}, {"PaginacaoOfCTepIzbOyUQ", "ZIV.WebService"},
    {"PaginacaoOfTitulopIzbOyUQ", "ZIV.WebService"}, {"RetornoOfArrayOfDadosAverbacao_S2VakUsz", "ZIV.WebService"},
    {"RetornoOfArrayOfSituacaoCTepIzbOyUQ", "ZIV.WebService"}, {"RetornoOfCTe_S2VakUsz", "ZIV.WebService"},
    {"RetornoOfCTepIzbOyUQ", "ZIV.WebService"}, {"RetornoOfDocumentosCTepIzbOyUQ", "ZIV.WebService"},
    {"RetornoOfFaturasCTepIzbOyUQ", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCTeAverbacaopIzbOyUQ51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCTeComplementarpIzbOyUQ51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCTeFaturapIzbOyUQ51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfTitulopIzbOyUQ51p1vPsU", "ZIV.WebService"},
    {"PaginacaoOfint", ""}, {"RetornoOfboolean", ""}, {"RetornoOfPaginacaoOfint51p1vPsU", ""},
    {"RetornoOfstring", ""}, {"Anexo", ""}, {"DivisaoCapacidadeModeloVeicular", ""}, {"ModeloVeicular", ""},
    {"Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"MotoristaContato", ""}, {"TipoOperacao", ""},
    {"UnidadeDeMedida", ""}, {"Banco", ""}, {"Certificado", ""}, {"DadosBancarios", ""},
    {"Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"}, {"Endereco", ""}, {"EnderecoDadosComplementares", ""},
    {"Equipamento", ""}, {"GrupoPessoa", ""}, {"Localidade", ""}, {"Marca", ""}, {"Modelo", ""},
    {"Motorista", "Dominio.ObjetosDeValor"}, {"Pais", ""}, {"Pessoa", ""}, {"Proprietario", ""}, {"Regiao", ""},
    {"SegmentoVeiculo", ""}, {"TecnologiaRastreador", ""}, {"TipoComunicacaoRastreador", ""},
    {"Veiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil"},
    {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"}, {"Componente", ""},
    {"ComponenteAdicional", ""}, {"ContaContabil", ""}, {"FreteValor", ""}, {"ICMS", ""}, {"ISS", ""},
    {"Observacao", "Dominio.ObjetosDeValor.CTe"}, {"CTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"CTeAnulacao", ""}, {"CTeComplementar", "Dominio.ObjetosDeValor.Embarcador.CTe"}, {"CTeSubstituicao", ""},
    {"DocumentoAnterior", ""}, {"DocumentoAnteriorPapel", ""}, {"Duplicata", ""}, {"InformacaoCarga", ""},
    {"InformacaoModal", ""}, {"ModalAereo", ""}, {"ModalAereoManuseio", ""}, {"ModalAquaviario", ""},
    {"ModalAquaviarioBalsa", ""}, {"ModalAquaviarioContainer", ""}, {"ModalAquaviarioContainerDocumento", ""},
    {"ModalDutoviario", ""}, {"ModalFerroviario", ""}, {"ModalFerroviarioFerrovia", ""}, {"ModalMultimodal", ""},
    {"ModalMultimodalContainer", ""}, {"ModalMultimodalContainerDocumento", ""}, {"ModalRodoviario", ""},
    {"NFe", ""}, {"NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe"}, {"OutroDocumento", ""}, {"ProdutoPerigoso", ""},
    {"QuantidadeCarga", ""}, {"Seguro", ""}, {"UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"CTe", "Dominio.ObjetosDeValor.WebService.CTe"}, {"CTeAnterior", ""}, {"CTeAnteriorNota", ""},
    {"DocumentosCTe", ""}, {"Protocolos", "Dominio.ObjetosDeValor.WebService.Carga"}, {"MesoRegiao", ""},
    {"Container", ""}, {"Navio", ""}, {"Porto", ""}, {"Schedule", ""}, {"TerminalPorto", ""}, {"TipoContainer", ""},
    {"Viagem", ""}, {"ApoliceSeguro", ""}, {"CampoCCe", ""}, {"CamposCCe", ""}, {"CCe", ""}, {"CTeAverbacao", ""},
    {"CTeComplementar", "Dominio.ObjetosDeValor.WebService.CTe"}, {"CTeFatura", ""}, {"DadosAverbacao", ""},
    {"DadosCTes", ""}, {"DadosDoMercante", ""}, {"Faturas", ""}, {"FaturasCTe", ""}, {"Ocorrencia", ""},
    {"Pedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia"}, {"RequestAnulacaoGerencial", ""},
    {"RetornoIntegracaoPagamento", ""}, {"Seguradora", ""}, {"SituacaoCTe", ""}, {"Titulo", ""}, {"TokenCte", ""},
};
const Named kEnums[] = {
    {"DirecaoViagemMultimodal", ""}, {"Escolaridade", ""}, {"EstadoCivil", ""}, {"FerroviaResponsavel", ""},
    {"FormaAverbacaoCTE", ""}, {"IndicadorIE", ""}, {"InformacaoManuseio", ""}, {"IntegradoraAverbacao", ""},
    {"ModalPropostaMultimodal", ""}, {"ModeloNotaFiscal", ""}, {"ModoCompraValePedagioTarget", ""},
    {"OpcaoSimNao", ""}, {"OrgaoEmissorRG", ""}, {"ParametroRateioFormula", ""}, {"RegimeTributario", ""},
    {"ResponsavelSeguro", ""}, {"SeguradoraAverbacao", ""}, {"SituacaoAverbacaoFechamento", ""},
    {"SituacaoCTeSefaz", ""}, {"SituacaoDocumento", ""}, {"SituacaoFatura", ""}, {"StatusAverbacaoCTe", ""},
    {"StatusCCe", ""}, {"StatusMDFe", ""}, {"StatusTitulo", ""}, {"TipoAmbiente", ""}, {"TipoAverbacaoCTe", ""},
    {"TipoCampoCCe", ""}, {"TipoCarroceria", ""}, {"TipoCobrancaMultimodal", ""}, {"TipoComponenteFrete", ""},
    {"TipoContaBanco", ""}, {"TipoCTE", ""}, {"TipoDocumentoAnulacao", ""}, {"TipoDocumentoCTe", ""},
    {"TipoDocumentoRetorno", ""}, {"TipoEmbarcacao", ""}, {"TipoEmissaoCTeDocumentos", ""},
    {"TipoFavorecidoCIOT", ""}, {"TipoImpressao", ""}, {"TipoModal", ""}, {"TipoModeloVeicularCarga", ""},
    {"TipoMotorista", ""}, {"TipoOutroDocumento", ""}, {"TipoPagamento", ""}, {"TipoPagamentoCIOT", ""},
    {"TipoParentesco", ""}, {"TipoPessoa", ""}, {"TipoPropostaFeeder", ""}, {"TipoPropostaMultimodal", ""},
    {"TipoPropriedadeContainer", ""}, {"TipoPropriedadeVeiculo", ""}, {"TipoProprietarioVeiculo", ""},
    {"TipoRodado", ""}, {"TipoSeguro", ""}, {"TipoServico", ""}, {"TipoServicoMultimodal", ""}, {"TipoTomador", ""},
    {"TipoTrafego", ""}, {"TipoVeiculo", ""}, {"UnidadeDeMedidaCTeAereo", ""},
    {"UnidadeMedida", "Dominio.Enumeradores"},
};
const Named kArrays[] = {

    {"ArrayOfAnexo", ""}, {"ArrayOfDivisaoCapacidadeModeloVeicular", ""}, {"ArrayOfModeloVeicular", ""},
    {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"ArrayOfMotoristaContato", ""},
    {"ArrayOfTipoOperacao", ""}, {"ArrayOfDadosBancarios", ""}, {"ArrayOfEquipamento", ""},
    {"ArrayOfMotorista", "Dominio.ObjetosDeValor"}, {"ArrayOfVeiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {"ArrayOfComponenteAdicional", ""}, {"ArrayOfContaContabil", ""},
    {"ArrayOfObservacao", "Dominio.ObjetosDeValor.CTe"}, {"ArrayOfCTe", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"ArrayOfDocumentoAnterior", ""}, {"ArrayOfDocumentoAnteriorPapel", ""}, {"ArrayOfModalAereoManuseio", ""},
    {"ArrayOfModalAquaviarioBalsa", ""}, {"ArrayOfModalAquaviarioContainer", ""},
    {"ArrayOfModalAquaviarioContainerDocumento", ""}, {"ArrayOfModalFerroviarioFerrovia", ""},
    {"ArrayOfModalMultimodalContainer", ""}, {"ArrayOfModalMultimodalContainerDocumento", ""}, {"ArrayOfNFe", ""},
    {"ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.CTe"},
    {"ArrayOfObservacao", "Dominio.ObjetosDeValor.Embarcador.CTe"}, {"ArrayOfOutroDocumento", ""},
    {"ArrayOfProdutoPerigoso", ""}, {"ArrayOfQuantidadeCarga", ""}, {"ArrayOfSeguro", ""},
    {"ArrayOfCTe", "Dominio.ObjetosDeValor.WebService.CTe"}, {"ArrayOfCTeAnterior", ""},
    {"ArrayOfCTeAnteriorNota", ""}, {"ArrayOfDocumentosCTe", ""}, {"ArrayOfint", ""}, {"ArrayOfstring", ""},
    {"StreamBody", ""}, {"ArrayOfContainer", ""}, {"ArrayOfSchedule", ""}, {"ArrayOfCampoCCe", ""},
    {"ArrayOfCTeAverbacao", ""}, {"ArrayOfCTeComplementar", ""}, {"ArrayOfCTeFatura", ""},
    {"ArrayOfDadosAverbacao", ""}, {"ArrayOfFaturas", ""},
    {"ArrayOfPedido", "Dominio.ObjetosDeValor.WebService.Ocorrencia"}, {"ArrayOfSituacaoCTe", ""},
    {"ArrayOfTitulo", ""}, {"ArrayOfTokenCte", ""},
};

class CTeRegistration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { delta_ = new UnitDelta(registerAndCollect(register_transport_documents)); }
  static void TearDownTestSuite() {
    delete delta_;
    delta_ = nullptr;
  }
  static soap::InterfaceEntry entry() {
    auto e = soap::InvRegistry().FindByName("ICTe");
    EXPECT_TRUE(e.has_value());
    return e.value_or(soap::InterfaceEntry{});
  }
  static UnitDelta* delta_;
};
UnitDelta* CTeRegistration::delta_ = nullptr;

TEST_F(CTeRegistration, CountsOfEveryRegistrationStep) {
  const auto e = entry();
  EXPECT_EQ(e.intf->operationCount, 42);
  EXPECT_EQ(e.methods.size(), 42u);
  EXPECT_EQ(e.params.size(), 110u);
  EXPECT_EQ(delta_->xsInfo.size(), 111u);
  EXPECT_EQ(delta_->xsClass.size(), 238u);
  EXPECT_EQ(delta_->propNames.size(), 53u);
  expectPlatformInterface(e, "ICTe");
}

TEST_F(CTeRegistration, RegistersExactlyTheListedTypes) {
  ASSERT_EQ(std::size(kContracts), 119u);
  ASSERT_EQ(std::size(kEnums), 62u);
  ASSERT_EQ(std::size(kArrays), 49u);
  EXPECT_EQ(sortedXmlNames(delta_->xsClass), sortedNames(2, kContracts));
  EXPECT_EQ(sortedXmlNames(delta_->xsInfo), sortedNames(1, kEnums, kArrays));
  expectQualified(delta_->xsClass, kContracts);
  expectQualified(delta_->xsInfo, kArrays);
}

TEST_F(CTeRegistration, ParameterInformationFollowsThePlatformRules) {
  const auto e = entry();
  int documentKinds = 0;
  for (const auto& p : e.params) {
    if (p.param != "tipoDocumentoRetorno") continue;
    ++documentKinds;
    EXPECT_EQ(p.flags, 0u) << p.method;  // always written, never nil
    EXPECT_EQ(p.namespaceOption(), contractNs("Dominio.ObjetosDeValor.Embarcador.Enumeradores"));
  }
  EXPECT_EQ(documentKinds, 12);
  for (const auto& [op, param] : {std::pair{"QuitarTituloCTe", "valorAcrescimo"},
                                  std::pair{"QuitarTituloCTe", "valorDesconto"},
                                  std::pair{"AnularCTe", "valorCTeSustituicao"}, std::pair{"AnularCTe", "protocoloCTe"}})
    EXPECT_EQ(findParam(e, op, param), nullptr) << op << "." << param;
  for (const auto& [op, param] : {std::pair{"BuscarCTesTk", "token"}, std::pair{"BuscarCTesPorPeriodo", "situacao"},
                                  std::pair{"BuscarCTeCanceladoPorProtocolo", "statusCTe"},
                                  std::pair{"BuscarCTesComplementaresAguardandoIntegracao", "codificarUTF8"},
                                  std::pair{"AnularCTe", "observacaoCTeSustituicao"}}) {
    const auto* p = findParam(e, op, param);
    ASSERT_NE(p, nullptr) << op << "." << param;
    EXPECT_EQ(p->flags, unsigned{soap::kNillable});
  }
  const auto* ctes = findParam(e, "IntegrarDadosCTesAnteriores", "Ctes");
  ASSERT_NE(ctes, nullptr);
  EXPECT_EQ(ctes->namespaceOption(), contractNs("Dominio.ObjetosDeValor.Embarcador.CTe"));
  EXPECT_EQ(ctes->arrayItemName(), "CTe");
  const auto* tokens = findParam(e, "IntegrarCTesAnteriores", "TokensXMLCtes");
  ASSERT_NE(tokens, nullptr);
  EXPECT_EQ(tokens->arrayItemName(), "TokenCte");
  const auto* keys = findParam(e, "VerificarSituacaoCTe", "chavesCTe");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->namespaceOption(), soap::namespaceSetting("SerializationArraysNamespace"));
  EXPECT_EQ(keys->arrayItemName(), "string");
  const auto* payment = findParam(e, "RetornarIntegracaoPagamento", "retornoIntegracaoPagamento");
  ASSERT_NE(payment, nullptr);
  EXPECT_EQ(payment->namespaceOption(), contractNs("Dominio.ObjetosDeValor.Embarcador.Escrituracao"));
}

TEST_F(CTeRegistration, TheTwoCTeContractsAreToldApartByNamespace) {
  auto& reg = soap::RemTypeRegistry();
  const auto* byKey = reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfCTe_S2VakUsz");
  const auto* byProtocol = reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfCTepIzbOyUQ");
  ASSERT_NE(byKey, nullptr);
  ASSERT_NE(byProtocol, nullptr);
  const auto* shipperCTe = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.Embarcador.CTe"), "CTe");
  const auto* serviceCTe = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.CTe"), "CTe");
  ASSERT_NE(shipperCTe, nullptr);
  ASSERT_NE(serviceCTe, nullptr);
  EXPECT_EQ(byKey->members[3].type, shipperCTe);
  EXPECT_EQ(byProtocol->members[3].type, serviceCTe);
  // The answer of BuscarDadosAverbacao holds the array directly, not a page.
  const auto* averbacoes = reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfArrayOfDadosAverbacao_S2VakUsz");
  ASSERT_NE(averbacoes, nullptr);
  EXPECT_EQ(averbacoes->members[3].kind, soap::XsKind::Array);
  EXPECT_STREQ(averbacoes->members[3].itemName, "DadosAverbacao");
}

TEST_F(CTeRegistration, RecordsKeepTheirSpelling) {
  auto& reg = soap::RemTypeRegistry();
  const auto* dados = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.Embarcador.CTe"), "DadosAverbacao");
  ASSERT_NE(dados, nullptr);
  std::unique_ptr<soap::TRemotable> record(dados->create());
  EXPECT_GE(record->memberIndex("NummeroBooking"), 0);
  EXPECT_GE(record->memberIndex("tentativasIntegracao"), 0);
  EXPECT_EQ(record->memberIndex("NumeroBooking"), -1);
  const auto& percentual = dados->members[record->memberIndex("Percentual")];
  EXPECT_EQ(percentual.flags, soap::kOptional | soap::kNillable);
  const auto& adicional = dados->members[record->memberIndex("Adicional")];
  EXPECT_EQ(adicional.flags, soap::kOptional);
  const auto* pagamento =
      reg.URIToClass(contractNs("Dominio.ObjetosDeValor.Embarcador.Escrituracao"), "RetornoIntegracaoPagamento");
  ASSERT_NE(pagamento, nullptr);
  EXPECT_STREQ(pagamento->members[2].name, "ProtolocoIntegracao");
  // SituacaoFatura is the one nillable enumeration member.
  const auto* fatura = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.CTe"), "CTeFatura");
  ASSERT_NE(fatura, nullptr);
  for (std::size_t i = 0; i < fatura->memberCount; ++i) {
    if (fatura->members[i].kind != soap::XsKind::Enumeration) continue;
    EXPECT_STREQ(fatura->members[i].name, "SituacaoFatura");
    EXPECT_EQ(fatura->members[i].flags, soap::kOptional | soap::kNillable);
  }
  // CCe and CamposCCe both name their array member and its items CampoCCe.
  for (const char* name : {"CCe", "CamposCCe"}) {
    const auto* t = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.CTe"), name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_STREQ(t->members[0].name, "CampoCCe");
    EXPECT_EQ(reg.ItemName(*t, "CampoCCe"), "CampoCCe") << name;
  }
}

TEST_F(CTeRegistration, SoapActionNamesTheOperation) {
  const auto e = entry();
  EXPECT_EQ(soap::InvRegistry().SOAPAction(*e.intf, "BuscarCTePorChave"),
            soap::namespaceSetting("PlatformServiceNamespace") + "ICTe/BuscarCTePorChave");
}

}  // namespace
}  // namespace vorna::services::testing
