// Registration of the invoice service: interface, operations, parameter information and the exact set of types.
#include <gtest/gtest.h>

#include "services/documents/registration.h"
#include "services/documents/registration_check.h"

namespace vorna::services::testing {
namespace {

// The contracts, enumerations and array types the invoice service registers: its own, then those it shares.
const Named kContracts[] = {
    {"CanhotoAvulso", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"CanhotoNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"NotaFiscalChave", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"TokenNF", "Dominio.ObjetosDeValor.Embarcador.NFe"}, {"ValePedagio", "Dominio.ObjetosDeValor.MDFe"},
    {"DadosNotaFiscal", "Dominio.ObjetosDeValor.WebService.NFe"}, {"PaginacaoOfCanhoto6G1AQy_Sx", "ZIV.WebService"},
    {"PaginacaoOfCanhotoAvulso6G1AQy_Sx", "ZIV.WebService"},
    {"PaginacaoOfDadosNotaFiscalgj5B5PAD", "ZIV.WebService"}, {"PaginacaoOfNotaFiscal6G1AQy_Sx", "ZIV.WebService"},
    {"RetornoOfCanhotoNotaFiscal6G1AQy_Sx", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCanhoto6G1AQy_Sx51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfCanhotoAvulso6G1AQy_Sx51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfDadosNotaFiscalgj5B5PAD51p1vPsU", "ZIV.WebService"},
    {"RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU", "ZIV.WebService"},
    {"PaginacaoOfProtocolosVQbIXuKl", ""}, {"RetornoOfboolean", ""}, {"RetornoOfint", ""},
    {"RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU", ""}, {"RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX", ""},
    {"RetornoOfstring", ""}, {"Anexo", ""}, {"Averbacao", ""}, {"CargaPedidoProduto", ""}, {"CentroCusto", ""},
    {"DivisaoCapacidadeModeloVeicular", ""}, {"ModeloVeicular", ""},
    {"Motorista", "Dominio.ObjetosDeValor.Embarcador.Carga"}, {"MotoristaContato", ""}, {"PropostaComercial", ""},
    {"TipoCargaEmbarcador", ""}, {"TipoOperacao", ""}, {"UnidadeDeMedida", ""}, {"Banco", ""}, {"Certificado", ""},
    {"DadosBancarios", ""}, {"Empresa", "Dominio.ObjetosDeValor"},
    {"Empresa", "Dominio.ObjetosDeValor.Embarcador.Pessoas"}, {"Endereco", ""}, {"EnderecoDadosComplementares", ""},
    {"Equipamento", ""}, {"GrupoPessoa", ""}, {"Localidade", ""}, {"Marca", ""}, {"Modelo", ""}, {"Pais", ""},
    {"Pessoa", ""}, {"Proprietario", ""}, {"Regiao", ""}, {"SegmentoVeiculo", ""}, {"TecnologiaRastreador", ""},
    {"TipoComunicacaoRastreador", ""}, {"Veiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.Financeiro"}, {"Componente", ""},
    {"ComponenteAdicional", ""}, {"FreteValor", ""}, {"ICMS", ""}, {"ISS", ""}, {"PlanoDeConta", ""},
    {"Canhoto", ""}, {"Lote", ""}, {"NotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"NotaFiscalContabilizacao", ""}, {"Volume", ""}, {"NotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"Pedido", "Dominio.ObjetosDeValor.WebService.Carga"}, {"Protocolos", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"Filiais", ""}, {"MesoRegiao", ""}, {"Organizacao", ""}, {"EnderecoProduto", ""},
    {"Filial", "Dominio.ObjetosDeValor.Embarcador.Filial"}, {"FinalidadeProduto", ""}, {"LinhaSeparacao", ""},
    {"MarcaProduto", ""}, {"Produto", "Dominio.ObjetosDeValor.Embarcador.Pedido"}, {"ProdutoDivisaoCapacidade", ""},
    {"TipoEmbalagem", ""}, {"Container", ""}, {"Navio", ""}, {"Porto", ""}, {"Schedule", ""}, {"TerminalPorto", ""},
    {"TipoContainer", ""}, {"Transbordo", ""}, {"Viagem", ""},
};
const Named kEnums[] = {
    {"ClassificacaoNFe", ""}, {"DirecaoViagemMultimodal", ""}, {"Escolaridade", ""}, {"EstadoCivil", ""},
    {"FormaAverbacaoCTE", ""}, {"IndicadorIE", ""}, {"ModalidadePagamentoFrete", ""},
    {"ModalPropostaMultimodal", ""}, {"ModoCompraValePedagioTarget", ""}, {"OrgaoEmissorRG", ""},
    {"ParametroRateioFormula", ""}, {"RegimeTributario", ""}, {"RetornoSolicitacaoCancelamento", ""},
    {"SituacaoCanhoto", ""}, {"SituacaoDigitalizacaoCanhoto", ""}, {"SituacaoFilial", ""}, {"SituacaoNFeSefaz", ""},
    {"StatusNfe", ""}, {"TipoCanhoto", ""}, {"TipoCarroceria", ""}, {"TipoCobrancaMultimodal", ""},
    {"TipoComponenteFrete", ""}, {"TipoCompraValePedagio", ""}, {"TipoContaBanco", ""},
    {"TipoDocumentoAverbacao", ""}, {"TipoEmbarcacao", ""}, {"TipoEmissaoCTeDocumentos", ""},
    {"TipoFavorecidoCIOT", ""}, {"TipoFilial", ""}, {"TipoInclusaoPedagioBaseCalculoICMS", ""},
    {"TipoModeloVeicularCarga", ""}, {"TipoMotorista", ""}, {"TipoNotaFiscalIntegrada", ""},
    {"TipoOperacaoNotaFiscal", ""}, {"TipoPagamento", ""}, {"TipoPagamentoCIOT", ""}, {"TipoParentesco", ""},
    {"TipoPessoa", ""}, {"TipoPropostaFeeder", ""}, {"TipoPropostaMultimodal", ""}, {"TipoPropriedadeContainer", ""},
    {"TipoPropriedadeVeiculo", ""}, {"TipoProprietarioVeiculo", ""}, {"TipoRodado", ""}, {"TipoServicoCarga", ""},
    {"TipoServicoMultimodal", ""}, {"TipoTomador", ""}, {"TipoVeiculo", ""},
    {"UnidadeMedida", "Dominio.Enumeradores"}, {"UsoMaterial", ""},
};
const Named kArrays[] = {
    {"ArrayOfCanhoto", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"ArrayOfCanhotoAvulso", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"ArrayOfNotaFiscalChave", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"ArrayOfTokenNF", "Dominio.ObjetosDeValor.Embarcador.NFe"},
    {"ArrayOfDadosNotaFiscal", "Dominio.ObjetosDeValor.WebService.NFe"},
    {"ArrayOfAnexo", ""}, {"ArrayOfCargaPedidoProduto", ""}, {"ArrayOfDivisaoCapacidadeModeloVeicular", ""},
    {"ArrayOfModeloVeicular", ""}, {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga"},
    {"ArrayOfMotoristaContato", ""}, {"ArrayOfTipoOperacao", ""}, {"ArrayOfDadosBancarios", ""},
    {"ArrayOfEquipamento", ""}, {"ArrayOfVeiculo", "Dominio.ObjetosDeValor.Embarcador.Frota"},
    {"ArrayOfComponenteAdicional", ""}, {"ArrayOfLote", ""},
    {"ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.Embarcador.NFe"}, {"ArrayOfVolume", ""}, {"ArrayOfstring", ""},
    {"StreamBody", ""}, {"ArrayOfNotaFiscal", "Dominio.ObjetosDeValor.WebService.Carga"},
    {"ArrayOfProtocolos", "Dominio.ObjetosDeValor.WebService.Carga"}, {"ArrayOfFiliais", ""},
    {"ArrayOfOrganizacao", ""}, {"ArrayOfProduto", "Dominio.ObjetosDeValor.Embarcador.Pedido"},
    {"ArrayOfProdutoDivisaoCapacidade", ""}, {"ArrayOfContainer", ""}, {"ArrayOfSchedule", ""},
    {"ArrayOfTransbordo", ""},
};

class NFeRegistration : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { delta_ = new UnitDelta(registerAndCollect(register_invoices)); }
  static void TearDownTestSuite() {
    delete delta_;
    delta_ = nullptr;
  }
  static soap::InterfaceEntry entry() {
    auto e = soap::InvRegistry().FindByName("INFe");
    EXPECT_TRUE(e.has_value());
    return e.value_or(soap::InterfaceEntry{});
  }
  static UnitDelta* delta_;
};
UnitDelta* NFeRegistration::delta_ = nullptr;

TEST_F(NFeRegistration, CountsOfEveryRegistrationStep) {
  const auto e = entry();
  EXPECT_EQ(e.intf->operationCount, 34);
  EXPECT_EQ(e.methods.size(), 34u);
  EXPECT_EQ(e.params.size(), 82u);
  EXPECT_EQ(delta_->xsInfo.size(), 80u);
  EXPECT_EQ(delta_->xsClass.size(), 174u);
  EXPECT_EQ(delta_->propNames.size(), 32u);
  expectPlatformInterface(e, "INFe");
}

TEST_F(NFeRegistration, RegistersExactlyTheListedTypes) {
  ASSERT_EQ(std::size(kContracts), 87u);
  ASSERT_EQ(std::size(kEnums), 50u);
  ASSERT_EQ(std::size(kArrays), 30u);
  EXPECT_EQ(sortedXmlNames(delta_->xsClass), sortedNames(2, kContracts));  // complex type and element form
  EXPECT_EQ(sortedXmlNames(delta_->xsInfo), sortedNames(1, kEnums, kArrays));
  expectQualified(delta_->xsClass, kContracts);
  expectQualified(delta_->xsInfo, kArrays);
  const std::string arrays = soap::namespaceSetting("SerializationArraysNamespace");
  EXPECT_NE(soap::RemTypeRegistry().URIToClass(arrays, "ArrayOfstring"), nullptr);
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(arrays, "ArrayOfint"), nullptr);
  EXPECT_EQ(soap::RemTypeRegistry().URIToClass(arrays, "ArrayOfanyType"), nullptr);
}

TEST_F(NFeRegistration, NamesakesResolveByNamespace) {
  auto& reg = soap::RemTypeRegistry();
  const soap::TypeInfo* mdfeVoucher = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.MDFe"), "ValePedagio");
  ASSERT_NE(mdfeVoucher, nullptr);
  EXPECT_EQ(mdfeVoucher->memberCount, 7);
  EXPECT_EQ(mdfeVoucher->elementOf, nullptr);  // the complex type answers, not the element form
  EXPECT_STREQ(mdfeVoucher->members[0].name, "CNPJFornecedor");
  EXPECT_STREQ(mdfeVoucher->members[6].name, "ValorValePedagio");
  // The loads service's voucher is not part of this service.
  EXPECT_EQ(reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.Carga"), "ValePedagio"), nullptr);
  const soap::TypeInfo* nfeInvoice = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.Embarcador.NFe"), "NotaFiscal");
  const soap::TypeInfo* loadInvoice = reg.URIToClass(contractNs("Dominio.ObjetosDeValor.WebService.Carga"), "NotaFiscal");
  ASSERT_NE(nfeInvoice, nullptr);
  ASSERT_NE(loadInvoice, nullptr);
  EXPECT_NE(nfeInvoice, loadInvoice);
}

TEST_F(NFeRegistration, ParameterInformationFollowsThePlatformRules) {
  const auto e = entry();
  // EnviarImagemCanhoto: the four ints carry none, the dateTime is nillable.
  for (const char* plain : {"usuario", "canhoto", "numeroNota", "serieNota"})
    EXPECT_EQ(findParam(e, "EnviarImagemCanhoto", plain), nullptr) << plain;
  const auto* date = findParam(e, "EnviarImagemCanhoto", "dataEntregaNotaCliente");
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->flags, unsigned{soap::kNillable});
  // EnvioNFeColeta: a plain decimal between nillable strings and string arrays.
  EXPECT_EQ(findParam(e, "EnvioNFeColeta", "taraContainer"), nullptr);
  const auto* seals = findParam(e, "EnvioNFeColeta", "listaLacres");
  ASSERT_NE(seals, nullptr);
  EXPECT_EQ(seals->namespaceOption(), soap::namespaceSetting("SerializationArraysNamespace"));
  EXPECT_EQ(seals->arrayItemName(), "string");
  EXPECT_EQ(seals->flags, unsigned{soap::kNillable});
  // A stream upload: content in the message namespace, no flag.
  const auto* stream = findParam(e, "EnviarArquivoXMLNFe", "arquivo");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(stream->namespaceOption(), soap::namespaceSetting("MessageNamespace"));
  EXPECT_EQ(stream->flags, 0u);
  // Averbacao of the cargo namespace and the MDF-e toll voucher, names with their capitals.
  const auto* voucher = findParam(e, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio");
  ASSERT_NE(voucher, nullptr);
  EXPECT_EQ(voucher->namespaceOption(), contractNs("Dominio.ObjetosDeValor.MDFe"));
  const auto* averbacao = findParam(e, "IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao");
  ASSERT_NE(averbacao, nullptr);
  EXPECT_EQ(averbacao->namespaceOption(), contractNs("Dominio.ObjetosDeValor.Embarcador.Carga"));
  for (const auto& [op, param] : {std::pair{"IntegrarNotasFiscais", "TokensXMLNotasFiscais"},
                                  std::pair{"IntegrarNotaFiscalPorPedido", "Pedido"},
                                  std::pair{"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal"},
                                  std::pair{"InformarNotasFiscaisPorNumeroControle", "NumeroControle"}})
    EXPECT_NE(findParam(e, op, param), nullptr) << op << "." << param;
  const auto* keys = findParam(e, "VincularNotaFiscal", "listaNotasFiscaisChaves");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->arrayItemName(), "NotaFiscalChave");
}

TEST_F(NFeRegistration, SoapActionNamesTheOperation) {
  const auto e = entry();
  const std::string psn = soap::namespaceSetting("PlatformServiceNamespace");
  EXPECT_EQ(soap::InvRegistry().SOAPAction(*e.intf, "EnvioNFeColeta"), psn + "INFe/EnvioNFeColeta");
  EXPECT_EQ(soap::InvRegistry().SOAPAction(*e.intf, "IntegrarNotasFiscaisComAverbacaoeValePedagio"),
            psn + "INFe/IntegrarNotasFiscaisComAverbacaoeValePedagio");
  EXPECT_EQ(std::string(e.intf->operations[30].name), "EnvioNFeColeta");
  EXPECT_EQ(e.intf->operations[3].paramCount, 10);
}

TEST_F(NFeRegistration, PagedResultNestsThreeLevels) {
  auto& reg = soap::RemTypeRegistry();
  const soap::TypeInfo* result =
      reg.URIToClass(contractNs("ZIV.WebService"), "RetornoOfPaginacaoOfNotaFiscal6G1AQy_Sx51p1vPsU");
  ASSERT_NE(result, nullptr);
  ASSERT_EQ(result->memberCount, 5);
  const soap::TypeInfo* page = result->members[3].type;
  ASSERT_NE(page, nullptr);
  EXPECT_STREQ(page->xmlName, "PaginacaoOfNotaFiscal6G1AQy_Sx");
  EXPECT_STREQ(page->members[0].itemName, "NotaFiscal");
  EXPECT_EQ(reg.ItemName(*page, "Itens"), "NotaFiscal");
  const soap::TypeInfo* array = page->members[0].type;
  ASSERT_NE(array, nullptr);
  EXPECT_EQ(std::string(soap::resolveNamespace(array->ns)), contractNs("Dominio.ObjetosDeValor.Embarcador.NFe"));
}

TEST_F(NFeRegistration, RunsOncePerProcess) {
  const std::size_t types = soap::RemTypeRegistry().RegistrationCount();
  const std::size_t methods = entry().methods.size();
  register_invoices();
  EXPECT_EQ(soap::RemTypeRegistry().RegistrationCount(), types);
  EXPECT_EQ(entry().methods.size(), methods);
}

}  // namespace
}  // namespace vorna::services::testing
