// The standalone-invoice continuous forms, 88 lines by 165 columns at 8 lines and 20 characters per inch through
// the system spooler, with the stored numbers: the Brenvale group's Continuo, Nevrak and Kelvro, and Umbreles'
// Valdix plant. One layout with four sets of places; where a table has four places they are Continuo's, Nevrak's,
// Kelvro's and Valdix's. The Brenvale forms send the plants Marvix (company 4) and Lomber (company 5) to their own
// forms; Valdix prints every company.
//
// A body longer than a form goes on to the next by counted lines (items, their further description pieces, the
// observation's and the ICMS-group texts' pieces, the CIF line): the form it leaves gets "A TRANSPORTAR" with the
// total of the items printed so far and asterisks in its totals and carrier boxes, the next the whole header again
// and "DE TRANSPORTE" as its first body line. The amount in words and the instalments are on the first sheet, the
// totals, the carrier, the foot and the stub on the last.
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

enum Formulario { kContinuo = 0, kNevrak = 1, kKelvro = 2, kValdix = 3 };
using CampoFormulario = CampoFormas<4>;

constexpr const char* kTag = "/*PRG#7962*/";

constexpr DesvioEmpresa kPlantas[] = {
    {4, ImpressaoNotaAvulsaBrenvaleMarvix},
    {5, ImpressaoNotaAvulsaBrenvaleLomber},
};

// ---- the header of every sheet -------------------------------------------------------------------------------------

// The number twice: at the top (Valdix's in bold) and beside the stub.
constexpr CampoFormulario kTopo[] = {
    {{.dado = Lit("XX")}, {{{3, 103}, {3, 104}, {2, 102}, {3, 107}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
     {{{4, 149}, {1, 147}, {3, 147}, {}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Negrito | FonteImpressao::Comprimir12},
     {{{}, {}, {}, {3, 147}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
     {{{85, 149}, {81, 147}, {83, 147}, {83, 147}}}},
};
constexpr std::array<LugaresCliente, 4> kClientes{{
    {.natureza = {10, 3}, .cfop = {10, 55}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150},
     .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150}, .cidade = {17, 3},
     .fone = {17, 66}, .uf = {17, 95}, .inscricao = {17, 103}, .hora = {17, 150}},
    {.natureza = {9, 2}, .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150},
     .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150}, .cidade = {19, 3},
     .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150},
     .fonteNatureza = FonteImpressao::Comprimir20},
    {.natureza = {9, 3}, .cfop = {9, 55}, .nome = {12, 3}, .documento = {12, 104}, .emissao = {12, 150},
     .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150}, .cidade = {16, 3},
     .fone = {16, 66}, .uf = {16, 95}, .inscricao = {16, 103}, .hora = {16, 150}},
    {.natureza = {9, 1}, .cfop = {9, 62}, .nome = {12, 1}, .documento = {12, 112}, .emissao = {12, 142},
     .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 120}, .saida = {14, 142}, .cidade = {16, 1},
     .fone = {16, 72}, .uf = {16, 101}, .inscricao = {16, 107}, .hora = {16, 142}},
}};
constexpr auto cabecalho(Formulario f) { return Junta(NaForma(kTopo, f), Cliente(kClientes[f], kFormatoNotaAvulsa)); }
constexpr auto kCabecalhoContinuo = cabecalho(kContinuo);
constexpr auto kCabecalhoNevrak = cabecalho(kNevrak);
constexpr auto kCabecalhoKelvro = cabecalho(kKelvro);
constexpr auto kCabecalhoValdix = cabecalho(kValdix);

// ---- the first sheet: the amount in words and the instalments ------------------------------------------------------

// 80-character slices, as many as the words need, each cleaned as it prints (Nevrak's form has no place for them).
constexpr CampoFatiado extenso(int linha) {
  return {.campo = {linha, 17, PorRegra(ExtensoDoTotal)},
          .largura = 80,
          .fatias = kSemLimite,
          .filtroFatia = Filtro::StripSpecialChars};
}

constexpr comum::LugarParcela kLugaresParcela[] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}};
constexpr std::span<const comum::LugarParcela> parcelas(std::size_t n) { return {kLugaresParcela, n}; }
constexpr LugaresParcela parcela(int numero, int vencimento, int valor) {
  return {.numero = {0, numero}, .vencimento = {0, vencimento}, .valor = {0, valor}, .larguraValor = 10,
          .consulta = kParcelas};
}
constexpr auto kParcela = Parcela(parcela(107, 130, 149), kFormatoNotaAvulsa);
constexpr auto kParcelaNevrak = Parcela(parcela(22, 34, 63), kFormatoNotaAvulsa);

// ---- the body ------------------------------------------------------------------------------------------------------

// An item line. Valdix prints its quantity after the unit, with a digit more, and has no weight; Kelvro no IPI.
constexpr CampoFormulario kItem[] = {
    {{.dado = Item("CODIGO_PRODUTO"), .largura = 8, .ajuste = Ajuste::PadLeftSpaces},
     {{{0, 2}, {0, 1}, {0, 2}, {0, 1}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = kMascaraQuantidade, .largura = 8, .ajuste = Ajuste::AlignRight},
     {{{0, 61}, {0, 53}, {0, 61}, {}}}},
    {{.dado = Item("Codigo_Classificacao"), .largura = 5, .ajuste = Ajuste::Corta},
     {{{0, 71}, {0, 64}, {0, 71}, {0, 66}}}},
    {{.dado = Item("CODIGO_SITUACAO_TRIBUTARIA")}, {{{0, 79}, {0, 70}, {0, 79}, {0, 73}}}},
    {{.dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta},
     {{{0, 89}, {0, 75}, {0, 89}, {0, 79}}}},
    {{.dado = Item("QUANTIDADE"), .mascara = "000#.###", .largura = 8, .ajuste = Ajuste::AlignRight},
     {{{}, {}, {}, {0, 85}}}},
    {{.dado = Item("PESO"), .mascara = kMascaraPesoProduto, .largura = 10, .ajuste = Ajuste::AlignRight},
     {{{0, 100}, {0, 79}, {0, 100}, {}}}},
    {{.dado = Item("VALOR_UNITARIO"), .mascara = "###,###,##0.0000", .largura = 10, .ajuste = Ajuste::AlignRight},
     {{{0, 120}, {0, 88}, {0, 120}, {0, 104}}}},
    {{.dado = Item("VALOR_TOTAL"), .mascara = kMascaraValor, .largura = 10, .ajuste = Ajuste::AlignRight},
     {{{0, 140}, {0, 110}, {0, 140}, {0, 136}}}},
    {{.dado = Item("ICMS"), .mascara = kMascaraAliquotaItem}, {{{0, 153}, {0, 132}, {0, 153}, {0, 150}}}},
    {{.dado = Item("IPI"), .mascara = kMascaraAliquotaItem}, {{{0, 157}, {0, 136}, {}, {0, 157}}}},
};
constexpr auto kItemContinuo = NaForma(kItem, kContinuo);
constexpr auto kItemNevrak = NaForma(kItem, kNevrak);
constexpr auto kItemKelvro = NaForma(kItem, kKelvro);
constexpr auto kItemValdix = NaForma(kItem, kValdix);

// Totals, carrier and volumes on the last sheet.
constexpr std::array<LugaresFecho, 4> kLugaresFecho{{
    {.baseIcms = {57, 19}, .icms = {57, 50}, .baseSubstituicao = {57, 85}, .icmsSubstituicao = {57, 115},
     .produtos = {57, 145}, .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115},
     .total = {59, 145}, .transportadora = {63, 3}, .tipoFrete = {63, 99}, .placa = {63, 107}, .cgc = {63, 133},
     .endereco = {65, 3}, .cidade = {65, 96}, .uf = {65, 127}, .inscricao = {65, 130}, .volumes = {67, 11},
     .especie = {67, 23}, .pesoBruto = {67, 125}, .pesoLiquido = {67, 149}},
    {.baseIcms = {53, 18}, .icms = {53, 45}, .baseSubstituicao = {53, 80}, .icmsSubstituicao = {53, 110},
     .produtos = {53, 145}, .frete = {56, 19}, .seguro = {56, 45}, .despesas = {56, 80}, .ipi = {56, 110},
     .total = {56, 145}, .transportadora = {60, 3}, .tipoFrete = {60, 92}, .placa = {60, 98}, .cgc = {60, 133},
     .endereco = {62, 3}, .cidade = {62, 80}, .uf = {62, 119}, .inscricao = {62, 133}, .volumes = {65, 11},
     .especie = {65, 23}, .pesoBruto = {65, 117}, .pesoLiquido = {65, 145}},
    {.baseIcms = {52, 19}, .icms = {52, 50}, .baseSubstituicao = {52, 85}, .icmsSubstituicao = {52, 115},
     .produtos = {52, 145}, .frete = {54, 19}, .seguro = {54, 50}, .despesas = {54, 85}, .ipi = {54, 115},
     .total = {54, 145}, .transportadora = {58, 3}, .tipoFrete = {58, 99}, .placa = {58, 107}, .cgc = {58, 133},
     .endereco = {60, 3}, .cidade = {60, 96}, .uf = {60, 127}, .inscricao = {60, 130}, .volumes = {62, 11},
     .especie = {62, 23}, .pesoBruto = {62, 125}, .pesoLiquido = {62, 149}},
    {.baseIcms = {59, 17}, .icms = {59, 50}, .baseSubstituicao = {59, 82}, .icmsSubstituicao = {59, 115},
     .produtos = {59, 150}, .frete = {61, 17}, .seguro = {61, 50}, .despesas = {61, 82}, .ipi = {61, 115},
     .total = {61, 150}, .transportadora = {64, 3}, .tipoFrete = {64, 101}, .placa = {64, 107}, .cgc = {64, 135},
     .endereco = {66, 3}, .cidade = {66, 76}, .uf = {66, 129}, .inscricao = {66, 135}, .volumes = {68, 5},
     .especie = {68, 27}, .pesoBruto = {68, 123}, .pesoLiquido = {68, 150}},
}};
// The asterisks of a sheet the invoice leaves, box by box, at the boxes' places but where the form voids a box from
// elsewhere (the carrier's state and registration, the volumes, the weights).
using F = LugaresFecho;
constexpr Asterisco<F> kAsteriscos[] = {
    {&F::baseIcms}, {&F::icms}, {&F::baseSubstituicao}, {&F::icmsSubstituicao}, {&F::produtos},
    {&F::frete}, {&F::seguro}, {&F::despesas}, {&F::ipi}, {&F::total},
    {&F::transportadora}, {&F::tipoFrete, "*"}, {&F::placa}, {&F::cgc},
    {&F::endereco}, {&F::cidade}, {&F::uf, "**"}, {&F::inscricao},
    {&F::volumes}, {&F::especie}, {&F::pesoBruto}, {&F::pesoLiquido},
};
constexpr LugaresFecho anulados(Formulario f) {
  LugaresFecho l = kLugaresFecho[f];
  switch (f) {
    case kContinuo:
      l.uf.coluna = 126;
      l.inscricao.coluna = 133;
      l.volumes.coluna = 5;
      l.pesoBruto.coluna = 128;
      l.pesoLiquido.coluna = 151;
      break;
    case kNevrak:
      l.transportadora.coluna = 2;
      l.volumes.coluna = 5;
      break;
    case kKelvro:
      l.uf.coluna = 126;
      l.inscricao.coluna = 133;
      break;
    case kValdix:
      l.pesoBruto.coluna = 125;
      break;
  }
  return l;
}
constexpr auto kAsteriscosContinuo = Anulado(anulados(kContinuo), kAsteriscos);
constexpr auto kAsteriscosNevrak = Anulado(anulados(kNevrak), kAsteriscos);
constexpr auto kAsteriscosKelvro = Anulado(anulados(kKelvro), kAsteriscos);
constexpr auto kAsteriscosValdix = Anulado(anulados(kValdix), kAsteriscos);

constexpr auto kATransportar =
    RotuloTransporte({.rotulo = {0, 10}, .texto = outgoing::kTextoATransportar, .mascara = kMascaraTransporte});
constexpr auto kDeTransporte =
    RotuloTransporte({.rotulo = {0, 10}, .texto = outgoing::kTextoDeTransporte, .mascara = kMascaraTransporte});

// The body by counted lines: the header puts the line back to `inicial` on every sheet, a sheet takes `limite` body
// lines ("DE TRANSPORTE" is the first of a continuation sheet), the label goes under the last one.
constexpr Quebra quebra(int inicial, int limite, Mapa cabecalhoFolha, Mapa asteriscos) {
  return Transporta(kPorLinhas, {.areas = {{{.linhaInicial = inicial,
                                             .limite = limite,
                                             .aTransportar = kATransportar,
                                             .deTransporte = kDeTransporte}}},
                                 .rodapeFolha = asteriscos,
                                 .cabecalhoFolha = cabecalhoFolha});
}

// Descriptions in pieces of 45, the observation in pieces of 150, each ICMS-group text in pieces of 145, each piece
// a body line, as many as the text has.
constexpr CorpoNotaAvulsa corpo(Mapa item, int colunaDescricao, int colunaGrupo, const Quebra& q, bool linhaCif) {
  return {.primeiraLinhaItem = q.transporte.areas[0].linhaInicial + 1,
          .item = item,
          .descricao = {colunaDescricao, 45, 0, 0, kImp, true},
          .observacao = {7, 150, 0, 0, kImp, true},
          .textoGrupoIcms = {colunaGrupo, 145, 0, 0, kImp, true},
          .colunaCif = 11,
          .limiarLinhaBranca = 0,
          .quebra = q,
          .linhaCif = linhaCif,
          .colunaTotal = "VALOR_TOTAL"};
}

// ---- the last sheet ------------------------------------------------------------------------------------------------

constexpr auto fecho(Formulario f) {
  LugaresFecho l = kLugaresFecho[f];
  l.substituicao = true;
  l.fontePlaca = FonteImpressao::Comprimir12;
  l.larguraPeso = 10;
  l.colunaIcmsSubstituicao = "VALOR_ICMS_SUBSTITUICAO";
  return Fecho(l, kFormatoNotaAvulsa);
}
constexpr auto kFechoContinuo = fecho(kContinuo);
constexpr auto kFechoNevrak = fecho(kNevrak);
constexpr auto kFechoKelvro = fecho(kKelvro);
constexpr auto kFechoValdix = fecho(kValdix);

// The producer line whole on one line: the Brenvale forms' only with a SIF and never for company 15 (Kelvro knows
// company 9's fixed name too); Valdix's always, with the company's own name, ending in " SIF " without one.
constexpr Condicao kForaDaEmpresa15 = SeDiferente(Cab("CODIGO_EMPRESA"), "15");
constexpr Campo kProdutorValdixPartes[] = {
    {.dado = Lit("MERCADORIA PRODUZIDA POR ")},
    {.dado = Cab("RAZAO_SOCIAL_EMPRESA")},
    {.dado = Cab("SIF"), .prefixo = " SIF "},
};
constexpr CampoFormulario kProdutor[] = {
    {{.dado = PorRegra(ProdutorDaNota), .condicao = kForaDaEmpresa15}, {{{71, 3}, {68, 3}, {}, {}}}},
    {{.dado = PorRegra(ProdutorDaNotaComEmpresa9), .condicao = kForaDaEmpresa15}, {{{}, {}, {64, 3}, {}}}},
    {{.dado = Juncao(kProdutorValdixPartes)}, {{{}, {}, {}, {71, 3}}}},
};

// The additional data, 70 and 70; what lies beyond is not printed.
constexpr CampoFatiado adicionais(int linha) {
  return {.campo = {.linha = linha, .coluna = 3, .dado = Cab("OBSERVACOES_ADICIONAIS"), .filtro = Filtro::JoinLines},
          .largura = 70,
          .fatias = 2};
}

// Kelvro prints the number once more in its foot.
constexpr Campo kNumeroRodapeKelvro[] = {{69, 108, Numero(), kMascaraNumeroNota}};

constexpr CampoFormulario kCanhoto[] = {
    {{.dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{85, 40}, {84, 2}, {84, 40}, {83, 35}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
     {{{85, 108}, {84, 68}, {84, 108}, {83, 100}}}},
};

// ---- the layout ----------------------------------------------------------------------------------------------------

struct Continuo;
void imprime(DocumentoNotaAvulsa& doc, const Continuo& L);

// Every statement of these forms carries the tag; the invoice query names the substitution amount
// VALOR_ICMS_SUBSTITUICAO.
struct Continuo {
  NotaAvulsa nota{.aliasSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .tag = kTag, .etiquetaNaSelecao = true};
  void (*blocos)(DocumentoNotaAvulsa&, const Continuo&) = imprime;
  Mapa cabecalho;
  CampoFatiado extenso{};  // width 0: the form has none
  Parcelas parcelas;
  CorpoNotaAvulsa corpo;
  Mapa fecho;
  Mapa produtor;
  CampoFatiado adicionais;
  comum::ColunasResumo tabelaIcms{};  // first line 0: the form has no ICMS table
  ListaNcm ncm{};                     // line 0: no NCM list
  Mapa numeroRodape{};
  Mapa canhoto;
};

void imprime(DocumentoNotaAvulsa& doc, const Continuo& L) {
  ImprimeMapa(doc, L.cabecalho);
  if (L.extenso.largura > 0) ImprimeFatiado(doc, L.extenso);
  ImprimeParcelas(doc, L.parcelas);
  ImprimeCorpo(doc, L.corpo);
  ImprimeMapa(doc, L.fecho);
  ImprimeMapa(doc, L.produtor);
  ImprimeFatiado(doc, L.adicionais);
  if (L.tabelaIcms.primeiraLinha > 0) ImprimeTabelaIcms(doc, L.tabelaIcms);
  if (L.ncm.linha > 0) ImprimeNcm(doc, L.ncm);
  ImprimeMapa(doc, L.numeroRodape);
  ImprimeMapa(doc, L.canhoto);
}

constexpr Geometria kGeometria{
    .linhas = 88, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true};

constexpr auto kProdutorContinuo = NaForma(kProdutor, kContinuo);
constexpr auto kProdutorNevrak = NaForma(kProdutor, kNevrak);
constexpr auto kProdutorKelvro = NaForma(kProdutor, kKelvro);
constexpr auto kProdutorValdix = NaForma(kProdutor, kValdix);
constexpr auto kCanhotoContinuo = NaForma(kCanhoto, kContinuo);
constexpr auto kCanhotoNevrak = NaForma(kCanhoto, kNevrak);
constexpr auto kCanhotoKelvro = NaForma(kCanhoto, kKelvro);
constexpr auto kCanhotoValdix = NaForma(kCanhoto, kValdix);

const LayoutNotaAvulsa<Continuo> kContinuoLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Continuo{
    .cabecalho = kCabecalhoContinuo,
    .extenso = extenso(20),
    .parcelas = {21, parcelas(4), kParcela, kParcela},
    .corpo = corpo(kItemContinuo, 14, 14, quebra(27, 25, kCabecalhoContinuo, kAsteriscosContinuo), true),
    .fecho = kFechoContinuo,
    .produtor = kProdutorContinuo,
    .adicionais = adicionais(72),
    .tabelaIcms = {72, 87, 93, 110, 22, 125, 143},
    .ncm = {76, {88, 104, 120, 136}, 4, 0},
    .canhoto = kCanhotoContinuo,
});

const LayoutNotaAvulsa<Continuo> kNevrakLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Continuo{
    .cabecalho = kCabecalhoNevrak,
    .parcelas = {22, parcelas(4), kParcelaNevrak, kParcelaNevrak},
    .corpo = corpo(kItemNevrak, 10, 10, quebra(27, 24, kCabecalhoNevrak, kAsteriscosNevrak), false),
    .fecho = kFechoNevrak,
    .produtor = kProdutorNevrak,
    .adicionais = adicionais(70),
    .tabelaIcms = {71, 3, 10, 26, 22, 44, 60},
    .ncm = {73, {3}, 1, 0},
    .canhoto = kCanhotoNevrak,
});

const LayoutNotaAvulsa<Continuo> kKelvroLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Continuo{
    .cabecalho = kCabecalhoKelvro,
    .extenso = extenso(19),
    .parcelas = {19, parcelas(6), kParcela, kParcela},
    .corpo = corpo(kItemKelvro, 14, 14, quebra(26, 25, kCabecalhoKelvro, kAsteriscosKelvro), true),
    .fecho = kFechoKelvro,
    .produtor = kProdutorKelvro,
    .adicionais = adicionais(66),
    .tabelaIcms = {69, 3, 12, 26, 22, 46, 65},
    .ncm = {71, {3}, 1, 0},
    .numeroRodape = kNumeroRodapeKelvro,
    .canhoto = kCanhotoKelvro,
});

const LayoutNotaAvulsa<Continuo> kValdixLayout = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Continuo{
    .cabecalho = kCabecalhoValdix,
    .extenso = extenso(19),
    .parcelas = {18, parcelas(7), kParcela, kParcela},
    .corpo = corpo(kItemValdix, 10, 11, quebra(23, 32, kCabecalhoValdix, kAsteriscosValdix), true),
    .fecho = kFechoValdix,
    .produtor = kProdutorValdix,
    .adicionais = adicionais(72),
    .canhoto = kCanhotoValdix,
});

void executa(TComponent* owner, TRDprint* printer, const LayoutNotaAvulsa<Continuo>& layout, bool despacha) {
  DocumentoNotaAvulsa doc(owner, printer, layout.familia.nota.tag);  // refuses a missing owner or report first
  if (despacha)
    Executa(doc, ComDesvio(layout, DesvioNotaAvulsa(kPlantas)), owner, printer);
  else
    Executa(doc, layout);
}

engine::RegistroLayout registro(const LayoutNotaAvulsa<Continuo>& layout) {
  const Continuo& L = layout.familia;
  return RegistroDaAvulsa(layout, {{"cabecalho", L.cabecalho},
                                   {"parcela", L.parcelas.esquerda, Linhas::DaBase},
                                   {"item", L.corpo.item, Linhas::DaBase},
                                   {"fecho", L.fecho},
                                   {"produtor", L.produtor},
                                   {"numero", L.numeroRodape},
                                   {"canhoto", L.canhoto}});
}

}  // namespace

void ImpressaoNotaAvulsaBrenvaleContinuo(TComponent* owner, TRDprint* printer) {
  executa(owner, printer, kContinuoLayout, true);
}
void ImpressaoNotaAvulsaBrenvaleNevrak(TComponent* owner, TRDprint* printer) {
  executa(owner, printer, kNevrakLayout, true);
}
void ImpressaoNotaAvulsaBrenvaleKelvro(TComponent* owner, TRDprint* printer) {
  executa(owner, printer, kKelvroLayout, true);
}
void ImpressaoNotaAvulsaUmbrelesValdix(TComponent* owner, TRDprint* printer) {
  executa(owner, printer, kValdixLayout, false);
}

engine::RegistroLayout standalone::RegistroBrenvaleContinuo() {
  return registro(kContinuoLayout);
}
engine::RegistroLayout standalone::RegistroBrenvaleNevrak() {
  return registro(kNevrakLayout);
}
engine::RegistroLayout standalone::RegistroBrenvaleKelvro() {
  return registro(kKelvroLayout);
}
engine::RegistroLayout standalone::RegistroUmbrelesValdix() {
  return registro(kValdixLayout);
}

}  // namespace vorna
