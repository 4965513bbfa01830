// The Istrane group's outgoing invoices: Istrane, Sarvik and Quessen print on pre-printed forms of the same size,
// 100 lines by 165 columns, one form per invoice, numbered by the run. One layout with three sets of places: where a
// table has three places they are Istrane's, Sarvik's and Quessen's; an empty place is a box that form does not
// have. Sarvik is Istrane at other places; Quessen prints the ICMS-substitution totals and the load's driver instead
// of the carrier, and has neither the ICMS summary nor the classification list. None but Istrane prints "XX".
//
// These forms have no blank line and no CIF text after the observations (the freight shows in its box only), and a
// text row whose description is a lone "." keeps its line empty. The driver's name and tax number print with the
// tax block, after the freight type and plate of the same line.
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

enum Forma { kIstrane = 0, kSarvik = 1, kQuessen = 2 };

using CampoForma = CampoFormas<3>;

// ---- the forms ---------------------------------------------------------------------------------------------------

constexpr CampoForma kTopo[] = {
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{4, 106}, {1, 127}, {7, 106}}}},
    {{.dado = Lit("XX")}, {{{6, 108}, {}, {}}}},
};
// The exit date prints before the address.
constexpr Antes<LugaresCliente> kSaidaAntes[] = {{&LugaresCliente::saida, &LugaresCliente::endereco}};
constexpr std::array<LugaresCliente, 3> kClientes{{
    {.natureza = {14, 12}, .cfop = {14, 58}, .nome = {18, 12}, .documento = {18, 110}, .emissao = {18, 149},
     .endereco = {21, 12}, .bairro = {21, 86}, .cep = {21, 120}, .saida = {20, 149}, .cidade = {23, 12},
     .fone = {23, 66}, .uf = {23, 97}, .inscricao = {23, 104}, .antes = kSaidaAntes},
    {.natureza = {11, 12}, .cfop = {11, 58}, .nome = {15, 12}, .documento = {15, 110}, .emissao = {15, 149},
     .endereco = {18, 12}, .bairro = {18, 86}, .cep = {18, 120}, .saida = {18, 149}, .cidade = {20, 12},
     .fone = {20, 66}, .uf = {20, 97}, .inscricao = {20, 104}, .antes = kSaidaAntes},
    {.natureza = {13, 12}, .cfop = {13, 58}, .nome = {17, 12}, .documento = {17, 110}, .emissao = {17, 149},
     .endereco = {19, 12}, .bairro = {19, 86}, .cep = {19, 120}, .saida = {19, 149}, .cidade = {22, 12},
     .fone = {22, 66}, .uf = {22, 97}, .inscricao = {22, 104}, .antes = kSaidaAntes},
}};

// Four instalment slots, at columns 59, 85, 113 and 139: number, due date and value one below the other, each
// right-aligned to 20. A fifth row is read and not printed.
constexpr LugarParcela kParcelas[] = {{0}, {0, false, 26}, {0, false, 54}, {0, false, 80}};
constexpr LugaresParcela parcela(int numero, int vencimento, int valor) {
  return {.numero = {numero, 59}, .vencimento = {vencimento, 59}, .valor = {valor, 59}, .largura = 20,
          .larguraValor = 20, .desloca = true};
}
constexpr std::array<LugaresParcela, 3> kParcela{parcela(26, 28, 29), parcela(23, 24, 26), parcela(25, 27, 28)};

// A product row, at the body's current line.
constexpr CampoForma kItem[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 11}, {0, 11}, {0, 10}}}},
    {{.dado = Item("DESCRICAO"), .largura = 45, .ajuste = Ajuste::Corta}, {{{0, 20}, {0, 20}, {0, 20}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 7, .ajuste = Ajuste::PadLeftSpaces,
      .condicao = SeNaoZero()},
     {{{0, 79}, {0, 79}, {0, 79}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 91}, {0, 91}, {0, 91}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta}, {{{0, 99}, {0, 99}, {0, 98}}}},
    {{.dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoProduto, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 109}, {0, 109}, {0, 109}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 124}, {0, 124}, {0, 115}}}},
    {{.dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 145}, {0, 145}, {0, 143}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem, .condicao = SemMarca(kMarcaSuframa)},
     {{{0, 157}, {0, 157}, {0, 156}}}},
};

// Totals, carrier (Quessen: freight type and plate only), volumes and order.
constexpr std::array<LugaresFecho, 3> kLugaresFecho{{
    {.baseIcms = {61, 23}, .icms = {61, 52}, .baseSubstituicao = {61, 83}, .icmsSubstituicao = {61, 111},
     .produtos = {61, 141}, .frete = {64, 23}, .seguro = {64, 52}, .despesas = {64, 83}, .ipi = {64, 111},
     .total = {64, 141}, .transportadora = {68, 12}, .tipoFrete = {68, 99}, .placa = {68, 104}, .cgc = {68, 133},
     .endereco = {71, 12}, .cidade = {71, 87}, .uf = {71, 127}, .inscricao = {71, 133}, .volumes = {73, 15},
     .especie = {73, 28}, .marca = {73, 59}, .pesoBruto = {73, 120}, .pesoLiquido = {73, 141}, .pedido = {75, 23},
     .fontePlaca = FonteImpressao::Comprimir12},
    {.baseIcms = {58, 23}, .icms = {58, 52}, .baseSubstituicao = {58, 83}, .icmsSubstituicao = {58, 111},
     .produtos = {58, 141}, .frete = {61, 23}, .seguro = {61, 52}, .despesas = {61, 83}, .ipi = {61, 111},
     .total = {61, 141}, .transportadora = {65, 12}, .tipoFrete = {65, 102}, .placa = {65, 107}, .cgc = {65, 133},
     .endereco = {67, 12}, .cidade = {67, 87}, .uf = {67, 127}, .inscricao = {67, 133}, .volumes = {70, 15},
     .especie = {70, 28}, .marca = {70, 59}, .pesoBruto = {70, 120}, .pesoLiquido = {70, 141}, .pedido = {71, 43},
     .fontePlaca = FonteImpressao::Comprimir12},
    {.baseIcms = {60, 23}, .icms = {60, 52}, .baseSubstituicao = {60, 83}, .icmsSubstituicao = {60, 111},
     .produtos = {60, 141}, .frete = {63, 23}, .seguro = {63, 52}, .despesas = {63, 83}, .ipi = {63, 111},
     .total = {63, 141}, .tipoFrete = {67, 99}, .placa = {67, 104}, .volumes = {72, 15}, .especie = {72, 45},
     .pesoBruto = {72, 125}, .pesoLiquido = {72, 145}, .pedido = {76, 10}, .substituicao = true,
     .fontePlaca = FonteImpressao::Comprimir12},
}};

template <std::size_t N>
constexpr std::array<MapaForma<N>, 3> porForma(const CampoForma (&tabela)[N]) {
  return {NaForma(tabela, kIstrane), NaForma(tabela, kSarvik), NaForma(tabela, kQuessen)};
}
constexpr auto kTopos = porForma(kTopo);
constexpr auto kItens = porForma(kItem);
template <class F>
constexpr auto deCadaForma(F f) {
  return std::array{f(kIstrane), f(kSarvik), f(kQuessen)};
}
constexpr auto kCabecalhos =
    deCadaForma([](Forma f) { return Junta(kTopos[f], Cliente(kClientes[f], kFormatoNota)); });
constexpr auto kParcelasPorForma = deCadaForma([](Forma f) { return Parcela(kParcela[f], kFormatoNota); });
constexpr auto kFechos = deCadaForma([](Forma f) { return Fecho(kLugaresFecho[f], kFormatoNota); });

// The tax area below line 77: the SUFRAMA line or the price list on the left, the ICMS summary (its heading again
// with every row) and the classification list on the right. `topo` is the line of "Pauta Fiscal:" and of the
// summary's heading.
constexpr const char* kTag = "/*PRG#7869*/";
constexpr const char* kTagQuessen = "/*PRG#8163*/";
constexpr auto kSuframaIstrane = LinhaSuframa(79, 12);
constexpr auto kSuframaSarvik = LinhaSuframa(76, 12);
constexpr PautaFiscal pauta(const char* tag, int topo) {
  return {.tag = tag,
          .linhaInicial = topo + 1,
          .ultimaLinha = topo + 7,
          .linhaRetorno = topo + 1,
          .colunaProduto = 12,
          .colunaPreco = 21,
          .deslocamento = 24,
          .maxEntradas = 12,
          .cabecalhoUmaVez = true};
}
constexpr ColunasResumo resumo(int topo) {
  return {.primeiraLinha = topo + 1,
          .natureza = 98,
          .base = 104,
          .observacao = 117,
          .larguraObservacao = 22,
          .imposto = 135,
          .aliquota = 152,
          .cabecalho = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
          .linhaCabecalho = topo,
          .colunaCabecalho = 97};
}
constexpr ListaClassificacao classificacoes(int linha) { return {kTag, linha, {97, 113, 129, 145}}; }

constexpr std::array<BlocoFiscal, 3> kFiscal{{
    {.suframa = kSuframaIstrane, .resumo = resumo(78), .pauta = pauta(kTag, 78), .classificacoes = classificacoes(85)},
    {.suframa = kSuframaSarvik, .resumo = resumo(75), .pauta = pauta(kTag, 75), .classificacoes = classificacoes(82)},
    {.suframa = kSuframaIstrane,
     .pauta = pauta(kTagQuessen, 78),
     .motoristaDaCarga = {.tag = kTagQuessen, .linha = 67, .colunaNome = 12, .colunaDocumento = 133}},
}};

constexpr LayoutNotaSaida layout(Forma f, int primeiraLinhaItem) {
  return NotaAutoNumerada(
      {.linhas = 100, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
      {.quebra = {.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 20}},
      .corpo = {.primeiraLinhaItem = primeiraLinhaItem,
                .colunaTexto = 20,
                .larguraDescricaoTexto = 40,
                .colunaTotalTexto = 145,
                .larguraObservacao = 133,
                .colunaObservacao = 20,
                .descricaoEmBranco = ".",
                .textoCif = false},
      .cabecalho = kCabecalhos[f],
      .parcelas = {.lugares = kParcelas, .esquerda = kParcelasPorForma[f]},
      .item = kItens[f],
      .fecho = kFechos[f],
      .fiscal = kFiscal[f]});
}

constexpr LayoutNotaSaida kIstraneLayout = layout(kIstrane, 35);
constexpr LayoutNotaSaida kSarvikLayout = layout(kSarvik, 32);
constexpr LayoutNotaSaida kQuessenLayout = layout(kQuessen, 34);

}  // namespace

engine::RegistroLayout outgoing::RegistroIstrane() {
  return RegistroDaNota(kIstraneLayout);
}
engine::RegistroLayout outgoing::RegistroSarvik() {
  return RegistroDaNota(kSarvikLayout);
}
engine::RegistroLayout outgoing::RegistroQuessen() {
  return RegistroDaNota(kQuessenLayout);
}

void ImpressaoNotaSaidaIstrane(TF_Nota_Faturada** form) { ExecutaNoDocumento(kIstraneLayout, form); }
void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** form) { ExecutaNoDocumento(kSarvikLayout, form); }
void ImpressaoNotaSaidaQuessen(TF_Nota_Faturada** form) { ExecutaNoDocumento(kQuessenLayout, form); }

}  // namespace vorna
