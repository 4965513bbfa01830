// The Mavrel return form: 66 lines by 160 columns at 6 lines and 20 characters per inch, the spooler as the host set
// it, printed once the host's print confirmation says yes (no set-up dialog), every return under its stored number.
// A return's rows run over numbered sheets of 17 (16 under the brought-forward line of a continued sheet), the
// products' total carried from sheet to sheet; every sheet ends with a stub of the customer, the total and the number.
// A row without product code is a discount row (the form has no text rows); the return's own observation goes in
// three lines of 152 characters; the carrier's CNPJ or CPF follows the carrier's entity type. The status test reads
// the entry invoice's status. Every statement but the rural property's own carries the program's tag.
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_mavrel.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr const char* kQuilo = "KG";

// The description; a product sold by the kilo adds its quantity after it.
std::optional<std::string> descricao(Documento& doc, const char*) {
  TQuery& itens = doc.Itens();
  std::string texto = Copy(itens.FieldByName("DESCRICAO_PRODUTO").AsString(), 1, 40);
  if (itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == kQuilo)
    texto += " - " + FormatFloat(kMascaraQuantidade, itens.FieldByName("QUANTIDADE").AsFloat());
  return texto;
}
// The quantity column holds the units of a product not sold by the kilo, when there are any.
bool quantidadeEmUnidades(Documento& doc) {
  TQuery& itens = doc.Itens();
  return itens.FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() != kQuilo && itens.FieldByName("QUANTIDADE").AsFloat() != 0;
}
// One of the observation's three lines of 152 characters ("1" to "3"); an empty piece prints nothing.
std::optional<std::string> observacao(Documento& doc, const char* parte) {
  constexpr long kLargura = 152;
  const std::string fatia = Copy(JoinLines(doc.S("OBSERVACAO")), 1 + (parte[0] - '1') * kLargura, kLargura);
  if (fatia.empty()) return std::nullopt;
  return fatia;
}

// Header of every sheet; the issue date two columns further right on the continued sheets.
constexpr Campo kTopo[] = {
    {3, 119, Lit("XX")},
    {.linha = 3, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr LugaresCliente cliente(int colunaEmissao) {
  return {.natureza = {8, 1}, .cfop = {8, 56}, .nome = {11, 1}, .documento = {11, 104}, .emissao = {11, colunaEmissao},
          .endereco = {13, 1}, .bairro = {13, 80}, .cep = {13, 124}, .saida = {13, 146}, .cidade = {15, 1},
          .fone = {15, 66}, .uf = {15, 97}, .inscricao = {15, 106}, .fonteNatureza = FonteImpressao::Comprimir17};
}
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(cliente(146), kFormatoDevolucao));
constexpr auto kCabecalhoFolha = Junta(ComoMapa(kTopo), Cliente(cliente(148), kFormatoDevolucao));

// A product row at the row's line: by the kilo the weight again in the quantity's box, otherwise the units.
constexpr Campo kProduto[] = {
    Alinhado(2, Item("CODIGO_PRODUTO"), kMascaraProduto, 7),
    {.coluna = 14, .dado = PorRegra(descricao)},
    Alinhado(55, Item("PESO"), kMascaraPesoProdutoDevolucao, 12),
    {.coluna = 77, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    Primeiros(85, Item("CODIGO_UNIDADE_MEDIDA"), 3),
    Alinhado(94, Item("QUANTIDADE"), kMascaraQuantidade, 7, Se(quantidadeEmUnidades)),
    Alinhado(91, Item("PESO"), kMascaraPesoProdutoDevolucao, 12, SeIgual(Item("CODIGO_UNIDADE_MEDIDA"), kQuilo)),
    Alinhado(106, Item("VALOR_UNITARIO"), kMascaraValor, 10),
    Alinhado(126, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),
    {.coluna = 140, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem},
};
constexpr auto kMapaProduto = ComoMapa(kProduto);
constexpr auto kDesconto = DescontoDevolucao(14, 126);

// The stub at the foot of every sheet.
constexpr Campo kCanhoto[] = {
    {.linha = 63, .coluna = 40, .dado = Cab("RAZAO_SOCIAL_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta,
     .prefixo = "Cliente: "},
    {.linha = 63, .coluna = 105, .dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
    {.linha = 63, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};

// The last sheet: the observation, the totals, the carrier (its document by its entity type) and the volumes with
// their weights, and the sheet's mark when the return took more than one.
constexpr Campo kObservacao[] = {
    {37, 1, PorRegra(observacao, "1")},
    {38, 1, PorRegra(observacao, "2")},
    {39, 1, PorRegra(observacao, "3")},
    {.linha = 59, .coluna = 2, .dado = Modelo("Folha {TotalFolhas:00} / {TotalFolhas:00}"),
     .condicao = ComVariasFolhas()},
};
using F = LugaresFecho;
constexpr Propria<F> kDocumentoTransportadora[] = {{&F::cgc, {.dado = PorRegra(DocumentoTransportadoraPorTipo)}}};
constexpr FormatoNota kFormato = [] {
  FormatoNota f = kFormatoDevolucao;
  f.mascaraPeso = "###.00";
  return f;
}();
constexpr LugaresFecho kLugaresFecho = [] {
  LugaresFecho l = comum::kLugaresFechoMavrel;
  l.proprias = kDocumentoTransportadora;
  return l;
}();
constexpr auto kFecho = Junta(ComoMapa(kObservacao), Fecho(kLugaresFecho, kFormato));

// A sheet the return goes on from: the authorisation text, every box of the last sheet's blocks in asterisks, the
// sheet's mark, then the stub.
constexpr Campo kAutorizacao[] = {{39, 12, Lit(comum::kAutorizacaoFolhas)}};
constexpr Campo kMarcaContinua[] = {{59, 2, Modelo("Folha {Folha:00} / {TotalFolhas:00} - Continua...")}};
constexpr auto kMapaCanhoto = ComoMapa(kCanhoto);
constexpr auto kRodapeFolha =
    Junta(Junta(Junta(ComoMapa(kAutorizacao), comum::kAnuladoMavrel), ComoMapa(kMarcaContinua)), kMapaCanhoto);

// References: the label on 54 and at most four outgoing invoices below it.
constexpr Campo kRotuloReferencias[] = {{0, 23, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 23, PorRegra(ReferenciaNota)}};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};

constexpr const char* kTag = "/*PRG#7595*/";
constexpr ConsultasDevolucao kConsultas{.propriedade = "propriedade_rural_devolucao_mavrel",
                                        .cabecalho = "cabecalho_devolucao_mavrel",
                                        .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_mavrel",
                                        .atualiza = "atualiza_devolucao_impressa_mavrel",
                                        .tag = kTag};

constexpr LayoutDevolucao kMavrel = FormaDevolucao(
    kGeometria,
    {.consultas = kConsultas,
     .cabecalho = kCabecalho,
     .primeiraLinhaCorpo = 19,
     .produto = kMapaProduto,
     .desconto = kDesconto,
     .quebra = QuebraFolhasDevolucao({.linhaInicial = 18, .limite = 17, .fim = FimDoCorpo::Fica,
                                      .rodapeFolha = kRodapeFolha, .cabecalhoFolha = kCabecalhoFolha}),
     .fecho = kFecho,
     .referencias = {.linhaRotulo = 54, .maximo = 4, .rotulo = kRotuloReferencias, .referencia = kReferencia},
     .canhoto = kMapaCanhoto,
     .colunaSoma = "VALOR_TOTAL_PRODUTO",
     .observacao = ObservacaoDevolucao::Nenhuma,
     .abertura = AberturaDevolucao::ConfirmaImpressao,
     .situacaoTestada = SituacaoTestada::DaEntrada,
     .linhaSemProduto = LinhaSemProduto::Desconto});

}  // namespace

RegistroLayout RegistroDevolucaoMavrel() {
  return RegistroDaDevolucao(kMavrel);
}

}  // namespace returns

void ImpressaoNotaDevolucaoMavrel(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::kMavrel);
}

}  // namespace vorna
