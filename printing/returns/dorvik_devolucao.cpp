// The Dorvik return form: 66 lines by 166 columns at 6 lines and 20 characters per inch, the spooler as the host set
// it, printed once the host's print confirmation says yes (no set-up dialog). The wide form Dorvik shares with
// Castrel's: a return's items run over numbered sheets, 14 rows on its first and 13 under the brought-forward line of
// each later one, the products' total carried from sheet to sheet, and the body observations of the outgoing invoices
// the return refers to come as rows of the item list. A return not yet printed takes a series-6 number of its own
// while controla_formulario is 0 (NumeroSerie6); the status test reads the entry invoice's status, and a new number
// the status block does not record still moves the company's sequence on.
#include <iterator>

#include "printing/common/folhas_castrel.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr Campo kTopo[] = {
    {8, 102, Lit("XX")},
    {.linha = 4, .coluna = 144, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(comum::kClientesFolhas[comum::kFolhasDorvik], kFormatoDevolucao));

constexpr auto kProduto = ItemDevolucao({.codigo = 2, .descricao = 12, .quantidade = 99, .situacao = 88, .unidade = 94,
                                         .peso = 72, .unitario = 119, .total = 145, .aliquota = 156,
                                         .larguraPeso = 12});
constexpr auto kDesconto = DescontoDevolucao(12, 120);

// Totals, carrier and volumes of the last sheet: the carrier's CNPJ as stored, the brand, no weights.
using F = LugaresFecho;
constexpr Propria<F> kMarca[] = {{&F::marca, {.dado = Lit("CASTREL")}}};
constexpr LugaresFecho kLugaresFecho{
    .baseIcms = {42, 12}, .icms = {42, 44}, .baseSubstituicao = {42, 80}, .icmsSubstituicao = {42, 110},
    .produtos = {42, 138}, .frete = {44, 12}, .seguro = {44, 44}, .despesas = {44, 80}, .ipi = {44, 110},
    .total = {44, 138}, .transportadora = {47, 2}, .tipoFrete = {47, 98}, .placa = {47, 102}, .cgc = {47, 128},
    .endereco = {49, 2}, .cidade = {49, 82}, .uf = {49, 120}, .inscricao = {49, 128}, .volumes = {51, 12},
    .especie = {51, 20}, .marca = {51, 50}, .fontePlaca = FonteImpressao::Comprimir12, .proprias = kMarca};
// The last sheet's mark, when the return took more than one sheet.
constexpr Campo kUltimaFolha[] = {
    {.linha = 52, .coluna = 2, .dado = Modelo("Folha {TotalFolhas:00} / {TotalFolhas:00}"),
     .condicao = ComVariasFolhas()},
};
constexpr auto kFecho = Junta(Fecho(kLugaresFecho, kFormatoDevolucao), ComoMapa(kUltimaFolha));

// A sheet the return goes on from: the authorisation text, then the family's asterisks, mark and number.
constexpr Campo kAutorizacao[] = {{39, 12, Lit(comum::kAutorizacaoFolhas)}};
constexpr auto kNumeroRodape = NaForma(comum::kNumeroRodapeFolhas, comum::kFolhasDorvik);
constexpr auto kContinuacao =
    Junta(Junta(ComoMapa(kAutorizacao), comum::ContinuacaoFolhas(comum::kFolhasDorvik)), kNumeroRodape);

// References: the label on 53 and at most four outgoing invoices below it.
constexpr Campo kRotuloReferencias[] = {{0, 23, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 23, PorRegra(ReferenciaNota)}};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};

// The main query and the items of the wide forms (the return's own observation, the body observations as rows),
// untagged.
constexpr ConsultasDevolucao kConsultas{.cabecalho = "cabecalho_devolucao_castrel",
                                        .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_castrel",
                                        .itens = "itens_devolucao_castrel"};

// Each status block's query goes once it ran, and at the run's end when it failed.
constexpr const char* kLiberaAoFim[] = {kConsultaAtualiza};

constexpr LayoutDevolucao dorvik() {
  LayoutDevolucao layout = FormaDevolucao(
      kGeometria,
      {.consultas = kConsultas,
       .liberaAoFim = kLiberaAoFim,
       .cabecalho = kCabecalho,
       .primeiraLinhaCorpo = 25,
       .produto = kProduto,
       .desconto = kDesconto,
       .texto = {.coluna = 2, .mantemQuebra = true},
       .quebra = QuebraFolhasDevolucao({.linhaInicial = 24, .limite = 14, .linhaContinuacao = 21,
                                        .rodapeFolha = kContinuacao, .cabecalhoFolha = kCabecalho}),
       .fecho = kFecho,
       .referencias = {.linhaRotulo = 53, .maximo = 4, .rotulo = kRotuloReferencias, .referencia = kReferencia},
       .canhoto = kNumeroRodape,
       .colunaSoma = "VALOR_TOTAL_PRODUTO",
       .observacao = ObservacaoDevolucao::Nenhuma,
       .abertura = AberturaDevolucao::ConfirmaImpressao,
       .situacaoTestada = SituacaoTestada::DaEntrada,
       .numera = NumeroSerie6});
  layout.escreve = AvancaSequenciaSemEscrita;
  return layout;
}

constexpr LayoutDevolucao kDorvik = dorvik();

}  // namespace

RegistroLayout RegistroDevolucaoDorvik() {
  return RegistroDaDevolucao(kDorvik);
}

}  // namespace returns

void ImpressaoNotaDevolucaoDorvik(TComponent* dono, TRDprint* rd) {
  returns::ExecutaDevolucao(dono, rd, returns::kDorvik);
}

}  // namespace vorna
