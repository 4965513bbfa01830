// The Castrel return forms: 66 lines by 166 columns at 6 lines and 20 characters per inch, the spooler as the host
// set it, printed once the host's print confirmation says yes (no set-up dialog). One layout with two sets of places:
// Castrel's form (0) and the form of Castrel's company 6 (1), which prints each item's IPI rate and value and no
// weights. A return's items run over numbered sheets, 14 rows on its first and 13 under the brought-forward line of
// each later one, the products' total carried from sheet to sheet; the body observations of the outgoing invoices the
// return refers to come as rows of the item list, in their order. The status test reads the entry invoice's status.
// Castrel's routine hands every listed return to company 6's form when the host's current return is of company 6,
// then ends silently.
#include <array>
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

enum Forma : std::size_t { kFormaCastrel, kFormaEmpresa6 };

//                                                                 Castrel     company 6
constexpr CampoFormas<2> kTopo[] = {
    {{.dado = Lit("XX")},                                         {{{4, 123}, {4, 108}}}},
    {kNumeroDevolucao,                                            {{{4, 144}, {4, 144}}}},
};

// A product row at the row's line. Company 6 has no weight column, prints the ICMS rate without decimals and the IPI.
constexpr CampoFormas<2> kProduto[] = {
    {Alinhado(0, Item("CODIGO_PRODUTO"), kMascaraProduto, 7),          {{{0, 2}, {0, 6}}}},
    {Primeiros(0, Item("DESCRICAO_PRODUTO"), 40),                     {{{0, 12}, {0, 22}}}},
    {Alinhado(0, Item("PESO"), kMascaraPesoProdutoDevolucao, 12),        {{{0, 55}, {}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},                    {{{0, 75}, {0, 67}}}},
    {Primeiros(0, Item("CODIGO_UNIDADE_MEDIDA"), 3),                  {{{0, 81}, {0, 75}}}},
    {Alinhado(0, Item("QUANTIDADE"), kMascaraQuantidade, 7),          {{{0, 87}, {0, 82}}}},
    {Alinhado(0, Item("VALOR_UNITARIO"), kMascaraValor, 10),          {{{0, 100}, {0, 97}}}},
    {Alinhado(0, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10),     {{{0, 120}, {0, 112}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem}, {{{0, 136}, {}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = "#0"},                {{{}, {0, 135}}}},
    {{.dado = Item("ALIQUOTA_IPI"), .mascara = "#0"},                 {{{}, {0, 142}}}},
    {{.dado = Item("VALOR_IPI"), .mascara = kMascaraValor},           {{{}, {0, 150}}}},
};

// Totals, carrier and volumes of the last sheet; the brand is the customer's own, the weights Castrel's form's only.
using F = LugaresFecho;
constexpr Propria<F> kMarca[] = {{&F::marca, {.dado = Lit("CASTREL")}}};
constexpr std::array<LugaresFecho, 2> kLugaresFecho{{
    {.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80}, .icmsSubstituicao = {39, 110},
     .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
     .total = {41, 138}, .transportadora = {44, 2}, .tipoFrete = {44, 98}, .placa = {44, 102}, .cgc = {44, 128},
     .endereco = {46, 2}, .cidade = {46, 82}, .uf = {46, 120}, .inscricao = {46, 128}, .volumes = {48, 12},
     .especie = {48, 20}, .marca = {48, 50}, .pesoBruto = {48, 96}, .pesoLiquido = {48, 118},
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9, .proprias = kMarca},
    {.baseIcms = {39, 12}, .icms = {39, 44}, .baseSubstituicao = {39, 80}, .icmsSubstituicao = {39, 110},
     .produtos = {39, 138}, .frete = {41, 12}, .seguro = {41, 44}, .despesas = {41, 80}, .ipi = {41, 110},
     .total = {41, 138}, .transportadora = {44, 4}, .tipoFrete = {44, 100}, .placa = {44, 104}, .cgc = {44, 128},
     .endereco = {46, 4}, .cidade = {46, 84}, .uf = {46, 122}, .inscricao = {46, 128}, .volumes = {48, 12},
     .especie = {48, 21}, .marca = {48, 52}, .fontePlaca = FonteImpressao::Comprimir12, .proprias = kMarca},
}};
// The last sheet's mark, when the return took more than one sheet.
constexpr CampoFormas<2> kUltimaFolha[] = {
    {{.dado = Modelo("Folha {TotalFolhas:00} / {TotalFolhas:00}"), .condicao = ComVariasFolhas()},
     {{{56, 2}, {56, 3}}}},
};
// A sheet the return goes on from: the authorisation text, then the family's asterisks, mark and number.
constexpr CampoFormas<2> kAutorizacao[] = {{{.dado = Lit(comum::kAutorizacaoFolhas)}, {{{36, 12}, {37, 12}}}}};

// References: the label on 53 and at most four outgoing invoices below it.
constexpr Campo kRotuloReferencias[] = {{0, 23, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 23, PorRegra(ReferenciaNota)}};

constexpr Geometria kGeometria{.linhas = 66, .colunas = 166, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};

// Castrel's statements carry its tag after their first keyword (company, references, main query and items); its
// rural property and status block do not, nor does anything of company 6's form. Company 6's items add the IPI and
// take the ICMS group's observation by the tax regime of the group item and of the customer.
constexpr const char* kTag = "/*PRG#6214*/";
constexpr ConsultasDevolucao kConsultasCastrel{.cabecalho = "cabecalho_devolucao_castrel",
                                               .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_castrel",
                                               .itens = "itens_devolucao_castrel",
                                               .tag = kTag};
constexpr ConsultasDevolucao kConsultasEmpresa6{.cabecalho = "cabecalho_devolucao_castrel",
                                                .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_castrel",
                                                .itens = "itens_devolucao_castrel_quimica"};

// Each status block's query goes once it ran, and at the run's end when it failed.
constexpr const char* kLiberaAoFim[] = {kConsultaAtualiza};

// 14 rows on a return's first sheet from line 20; after a break the sheet starts again at the form's continuation
// line, the brought-forward line taking the first place as soon as the total is above 0. Rows are counted, not
// lines: an observation row's further lines take no place. A sheet the last row fills is left all the same.
constexpr Quebra quebra(int linhaContinuacao, Mapa rodapeFolha, Mapa cabecalho) {
  return Transporta(kPorItensComFolhas.Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                    {.areas = {{{.linhaInicial = 19,
                                 .limite = 14,
                                 .aTransportar = comum::kATransportarFolhas,
                                 .deTransporte = comum::kDeTransporteFolhas,
                                 .linhaContinuacao = linhaContinuacao}}},
                     .rodapeFolha = rodapeFolha,
                     .cabecalhoFolha = cabecalho});
}

constexpr auto cabecalhoDa(Forma f) {
  return Junta(NaForma(kTopo, f), Cliente(comum::kClientesFolhas[f], kFormatoDevolucao));
}
constexpr auto continuacaoDa(Forma f) {
  return Junta(Junta(NaForma(kAutorizacao, f), comum::ContinuacaoFolhas(static_cast<comum::FormaFolhas>(f))),
               NaForma(comum::kNumeroRodapeFolhas, f));
}
constexpr auto fechoDa(Forma f) { return Junta(Fecho(kLugaresFecho[f], kFormatoDevolucao), NaForma(kUltimaFolha, f)); }

// The maps of one form.
struct Mapas {
  decltype(cabecalhoDa(kFormaCastrel)) cabecalho;
  MapaForma<std::size(kProduto)> produto;
  MapaForma<2> desconto;
  decltype(continuacaoDa(kFormaCastrel)) continuacao;
  decltype(fechoDa(kFormaCastrel)) fecho;
  MapaForma<std::size(comum::kNumeroRodapeFolhas)> numero;
};
constexpr Mapas mapas(Forma f) {
  return {cabecalhoDa(f), NaForma(kProduto, f), DescontoDevolucao(12, 120), continuacaoDa(f), fechoDa(f),
          NaForma(comum::kNumeroRodapeFolhas, f)};
}
constexpr Mapas kMapasCastrel = mapas(kFormaCastrel);
constexpr Mapas kMapasEmpresa6 = mapas(kFormaEmpresa6);

constexpr LayoutDevolucao forma(const Mapas& m, const ConsultasDevolucao& consultas, int linhaContinuacao) {
  LayoutDevolucao layout = FormaDevolucao(
      kGeometria, {.consultas = consultas,
                   .liberaAoFim = kLiberaAoFim,
                   .cabecalho = m.cabecalho,
                   .primeiraLinhaCorpo = 20,
                   .produto = m.produto,
                   .desconto = m.desconto,
                   .texto = {.coluna = 2, .mantemQuebra = true},
                   .quebra = quebra(linhaContinuacao, m.continuacao, m.cabecalho),
                   .fecho = m.fecho,
                   .referencias = {.linhaRotulo = 53, .maximo = 4, .rotulo = kRotuloReferencias,
                                   .referencia = kReferencia},
                   .canhoto = m.numero,
                   .colunaSoma = "VALOR_TOTAL_PRODUTO",
                   .observacao = ObservacaoDevolucao::Nenhuma,
                   .abertura = AberturaDevolucao::ConfirmaImpressao,
                   .situacaoTestada = SituacaoTestada::DaEntrada});
  layout.escreve = LiberaAposEscrita;
  return layout;
}

constexpr LayoutDevolucao kCastrel = forma(kMapasCastrel, kConsultasCastrel, 20);
constexpr LayoutDevolucao kEmpresa6 = forma(kMapasEmpresa6, kConsultasEmpresa6, 19);

// Company 6 of the current return: its form prints every listed return, then the silent end; any other company, or
// a current return that refers to no outgoing invoice, prints here. A failing lookup goes on to the host.
constexpr Desvio<TComponent*, TRDprint*> kRotas[] = {{6, ImpressaoNotaDevolucaoCastrelQuimica}};
constexpr DespachoDevolucao kDespacho{
    .rotas = {.rotas = kRotas, .apos = AposDesvio::Encerra}, .falha = FalhaDespacho::Erro, .tag = kTag};

void imprime(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout) {
  DocumentoDevolucao doc(dono, rd, layout.familia);
  engine::Executa(doc, layout);
}

}  // namespace

// Company 6's form has no export of its own: its maps go with Castrel's, under their own names.
RegistroLayout RegistroDevolucaoCastrel() {
  RegistroLayout r = RegistroDaDevolucao(kCastrel);
  JuntaForma(r, kEmpresa6, "empresa 6");
  return r;
}

}  // namespace returns

void ImpressaoNotaDevolucaoCastrelQuimica(TComponent* dono, TRDprint* rd) {
  returns::imprime(dono, rd, returns::kEmpresa6);
}

void ImpressaoNotaDevolucaoCastrel(TComponent* dono, TRDprint* rd) {
  if (returns::DespachaDevolucao(dono, rd, returns::kDespacho)) return;
  returns::imprime(dono, rd, returns::kCastrel);
}

}  // namespace vorna
