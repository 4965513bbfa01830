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

constexpr CampoForma kCabecalho[] = {
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = kExpandido}, {{{4, 106}, {1, 127}, {7, 106}}}},
    {{.dado = Lit("XX")}, {{{6, 108}, {}, {}}}},
    {{.dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 40, .ajuste = Ajuste::Corta},
     {{{14, 12}, {11, 12}, {13, 12}}}},
    {{.dado = PorRegra(Cfop)}, {{{14, 58}, {11, 58}, {13, 58}}}},
    {{.dado = Cab("NOME_CLIENTE")}, {{{18, 12}, {15, 12}, {17, 12}}}},
    {{.dado = PorRegra(DocumentoDoCliente)}, {{{18, 110}, {15, 110}, {17, 110}}}},
    {{.dado = Cab("DATA_EMISSAO")}, {{{18, 149}, {15, 149}, {17, 149}}}},
    {{.dado = Cab("DATA_SAIDA")}, {{{20, 149}, {18, 149}, {19, 149}}}},
    {{.dado = Cab("ENDERECO_CLIENTE")}, {{{21, 12}, {18, 12}, {19, 12}}}},
    {{.dado = Cab("BAIRRO_CLIENTE")}, {{{21, 86}, {18, 86}, {19, 86}}}},
    {{.dado = Cab("CEP_CLIENTE")}, {{{21, 120}, {18, 120}, {19, 120}}}},
    {{.dado = Cab("CIDADE_CLIENTE")}, {{{23, 12}, {20, 12}, {22, 12}}}},
    {{.dado = Cab("FONE_CLIENTE")}, {{{23, 66}, {20, 66}, {22, 66}}}},
    {{.dado = Cab("UF_CLIENTE")}, {{{23, 97}, {20, 97}, {22, 97}}}},
    {{.dado = PorRegra(InscricaoDoCliente)}, {{{23, 104}, {20, 104}, {22, 104}}}},
};

// Four instalment slots, at columns 59, 85, 113 and 139: number, due date and value one below the other, each
// right-aligned to 20. A fifth row is read and not printed.
constexpr LugarParcela kParcelas[] = {{0}, {0, false, 26}, {0, false, 54}, {0, false, 80}};
constexpr CampoForma kParcela[] = {
    {{.dado = Consulta("Q_Fatura", "numero_titulo"), .largura = 20, .ajuste = Ajuste::AlignRight, .desloca = true},
     {{{26, 59}, {23, 59}, {25, 59}}}},
    {{.dado = Consulta("Q_Fatura", "data_vencimento"), .largura = 20, .ajuste = Ajuste::AlignRight, .desloca = true},
     {{{28, 59}, {24, 59}, {27, 59}}}},
    {{.dado = Consulta("Q_Fatura", "valor"), .mascara = kMascaraValor, .largura = 20, .ajuste = Ajuste::AlignRight,
      .desloca = true},
     {{{29, 59}, {26, 59}, {28, 59}}}},
};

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
    {{.dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoItem, .largura = 7, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 109}, {0, 109}, {0, 109}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 124}, {0, 124}, {0, 115}}}},
    {{.dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 145}, {0, 145}, {0, 143}}}},
    {{.dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem, .condicao = SemMarca(kMarcaSuframa)},
     {{{0, 157}, {0, 157}, {0, 156}}}},
};

// Totals, carrier (Quessen: freight type and plate only), volumes and order.
constexpr CampoForma kFecho[] = {
    {{.dado = Cab("BASE_ICMS"), .mascara = kMascaraValor}, {{{61, 23}, {58, 23}, {60, 23}}}},
    {{.dado = Cab("IMPOSTO_ICMS"), .mascara = kMascaraValor}, {{{61, 52}, {58, 52}, {60, 52}}}},
    {{.dado = Lit("0,00")}, {{{61, 83}, {58, 83}, {}}}},
    {{.dado = Lit("0,00")}, {{{61, 111}, {58, 111}, {}}}},
    {{.dado = Cab("BASE_ICMS_SUBSTITUICAO"), .mascara = kMascaraValor}, {{{}, {}, {60, 83}}}},
    {{.dado = Cab("IMPOSTO_ICMS_SUBSTITUICAO"), .mascara = kMascaraValor}, {{{}, {}, {60, 111}}}},
    {{.dado = Cab("TOTAL_PRODUTOS"), .mascara = kMascaraValor}, {{{61, 141}, {58, 141}, {60, 141}}}},
    {{.dado = PorRegra(CaixaFrete)}, {{{64, 23}, {61, 23}, {63, 23}}}},
    {{.dado = Lit("0,00")}, {{{64, 52}, {61, 52}, {63, 52}}}},
    {{.dado = Cab("DESPESAS_ACESSORIAS"), .mascara = kMascaraValor}, {{{64, 83}, {61, 83}, {63, 83}}}},
    {{.dado = Cab("VALOR_TOTAL_IPI"), .mascara = kMascaraValor}, {{{64, 111}, {61, 111}, {63, 111}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor}, {{{64, 141}, {61, 141}, {63, 141}}}},
    {{.dado = Cab("RAZAO_SOCIAL_TRANSPORTADORA")}, {{{68, 12}, {65, 12}, {}}}},
    {{.dado = Cab("TIPO_FRETE")}, {{{68, 99}, {65, 102}, {67, 99}}}},
    {{.dado = Cab("PLACA_VEICULO"), .fonte = kComprimir12}, {{{68, 104}, {65, 107}, {67, 104}}}},
    {{.dado = Cab("CGC_TRANSPORTADORA")}, {{{68, 133}, {65, 133}, {}}}},
    {{.dado = Cab("ENDERECO_TRANSPORTADORA")}, {{{71, 12}, {67, 12}, {}}}},
    {{.dado = Cab("CIDADE_TRANSPORTADORA")}, {{{71, 87}, {67, 87}, {}}}},
    {{.dado = Cab("UF_TRANSPORTADORA")}, {{{71, 127}, {67, 127}, {}}}},
    {{.dado = Cab("INSCRICAO_ESTADUAL_TRANSP")}, {{{71, 133}, {67, 133}, {}}}},
    {{.dado = Cab("QUANTIDADE_VOLUMES"), .condicao = SeNaoZero()}, {{{73, 15}, {70, 15}, {72, 15}}}},
    {{.dado = Cab("ESPECIE_VOLUMES")}, {{{73, 28}, {70, 28}, {72, 45}}}},
    {{.dado = Cab("MARCA")}, {{{73, 59}, {70, 59}, {}}}},
    {{.dado = Cab("PESO_BRUTO"), .mascara = kMascaraPesoTotal}, {{{73, 120}, {70, 120}, {72, 125}}}},
    {{.dado = Cab("PESO_LIQUIDO"), .mascara = kMascaraPesoTotal}, {{{73, 141}, {70, 141}, {72, 145}}}},
    {{.dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "}, {{{75, 23}, {71, 43}, {76, 10}}}},
};

template <std::size_t N>
constexpr std::array<MapaForma<N>, 3> porForma(const CampoForma (&tabela)[N]) {
  return {NaForma(tabela, kIstrane), NaForma(tabela, kSarvik), NaForma(tabela, kQuessen)};
}
constexpr auto kCabecalhos = porForma(kCabecalho);
constexpr auto kParcelasPorForma = porForma(kParcela);
constexpr auto kItens = porForma(kItem);
constexpr auto kFechos = porForma(kFecho);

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
      {.linhas = 100, .colunas = 165, .lpp = 1, .fonte = 4, .usaGerenciadorImpr = true},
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
  return RegistroDaNota("ex_impressao_nota_saida_istrane", kIstraneLayout);
}
engine::RegistroLayout outgoing::RegistroSarvik() {
  return RegistroDaNota("ex_ImpressaoNotaSaidaSarvik", kSarvikLayout);
}
engine::RegistroLayout outgoing::RegistroQuessen() {
  return RegistroDaNota("ex_impressao_nota_saida_quessen", kQuessenLayout);
}

void ImpressaoNotaSaidaIstrane(TF_Nota_Faturada** form) {
  DocumentoNotaFaturada nota(form);
  Executa(nota, kIstraneLayout);
}
void ImpressaoNotaSaidaSarvik(TF_Nota_Faturada** form) {
  DocumentoNotaFaturada nota(form);
  Executa(nota, kSarvikLayout);
}
void ImpressaoNotaSaidaQuessen(TF_Nota_Faturada** form) {
  DocumentoNotaFaturada nota(form);
  Executa(nota, kQuessenLayout);
}

}  // namespace vorna
