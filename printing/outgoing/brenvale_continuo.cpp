// Brenvale's continuous invoice forms, 88 lines by 165 columns, numbered by the run: Brenvale's own and those of the
// plants Nevrak and Kelvro. One layout with three sets of places. An invoice longer than a form goes on to the next:
// the form it leaves gets "A TRANSPORTAR" with the total carried so far and asterisks in its totals, carrier and
// volume boxes; the next gets the header again and "DE TRANSPORTE". Where a table has three places, they are
// Brenvale's, Nevrak's and Kelvro's.
#include <array>
#include <string>

#include "platform/text/text.h"
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/outgoing/brenvale_grupo.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

enum Formulario { kContinuo = 0, kNevrak = 1, kKelvro = 2 };
using CampoFormulario = CampoFormas<3>;

constexpr const char* kTag = "/*PRG#7780*/";
constexpr int kMarcaFreteMS = 1;  // the company is in "MS": the freight line shows its ICMS

// ---- the forms ---------------------------------------------------------------------------------------------------

// The header of every sheet: the form's top, then the customer (the exit time before the state registration).
constexpr CampoFormulario kTopo[] = {
    {{.dado = Lit("XX")}, {{{3, 102}, {3, 104}, {2, 102}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{4, 147}, {1, 147}, {3, 145}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{85, 147}, {81, 147}, {83, 145}}}},
};
constexpr Antes<LugaresCliente> kHoraAntes[] = {{&LugaresCliente::hora, &LugaresCliente::inscricao}};
constexpr std::array<LugaresCliente, 3> kClientes{{
    {.natureza = {10, 3}, .cfop = {10, 55}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150},
     .endereco = {15, 3}, .bairro = {15, 90}, .cep = {15, 119}, .saida = {15, 150}, .cidade = {17, 3},
     .fone = {17, 64}, .uf = {17, 93}, .inscricao = {17, 103}, .hora = {17, 150}, .fonteNatureza = FonteImpressao::Comprimir17,
     .antes = kHoraAntes},
    {.natureza = {9, 2}, .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150},
     .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150}, .cidade = {19, 3},
     .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150}, .fonteNatureza = FonteImpressao::Comprimir20,
     .antes = kHoraAntes},
    {.natureza = {9, 3}, .cfop = {9, 55}, .nome = {12, 3}, .documento = {12, 104}, .emissao = {12, 150},
     .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150}, .cidade = {16, 3},
     .fone = {16, 64}, .uf = {16, 93}, .inscricao = {16, 103}, .hora = {16, 150}, .fonteNatureza = FonteImpressao::Comprimir17,
     .antes = kHoraAntes},
}};

// Amount in words: 80-character slices, as many as the text needs (Nevrak's form has no place for it).
constexpr Extenso kExtensoContinuo{.linha = 20, .coluna = 17, .largura = 80, .fatias = 0};
constexpr Extenso kExtensoKelvro{.linha = 19, .coluna = 17, .largura = 80, .fatias = 0};

// Instalments: Brenvale four on lines 21 to 24, Kelvro six on lines 19 to 24; Nevrak nine, four on the left from
// line 22 and five on the right from line 22.
constexpr LugarParcela kParcelasContinuo[] = {{21}, {22}, {23}, {24}};
constexpr LugarParcela kParcelasKelvro[] = {{19}, {20}, {21}, {22}, {23}, {24}};
constexpr LugarParcela kParcelasNevrak[] = {{22}, {23}, {24}, {25}, {22, true}, {23, true}, {24, true}, {25, true},
                                            {26, true}};
constexpr LugaresParcela parcela(int numero, int vencimento, int valor) {
  return {.numero = {0, numero}, .vencimento = {0, vencimento}, .valor = {0, valor}, .larguraValor = 10};
}
constexpr auto kParcela = Parcela(parcela(107, 130, 149), kFormatoNota);
constexpr auto kParcelaNevrakEsquerda = Parcela(parcela(22, 34, 50), kFormatoNota);
constexpr auto kParcelaNevrakDireita = Parcela(parcela(60, 75, 85), kFormatoNota);

// The body: product rows, text rows (a description and its amount, or a body text and its SUFRAMA discount),
// observation slices, the freight line.
constexpr AjusteItem kAjusteItem{.quantidade = 8, .peso = 10, .ajuste = Ajuste::AlignRight};
//                                            code desc qty class cst unit weight billed price total rate
constexpr MapaItemGrupo kItemContinuo{ColunasItem{2, 14, 61, 71, 79, 89, 100, 100, 120, 140, 153}, kAjusteItem};
constexpr MapaItemGrupo kItemPlantas{ColunasItem{1, 10, 53, 64, 70, 75, 79, 79, 88, 110, 132}, kAjusteItem};

constexpr Campo kTotalTexto{.coluna = 140, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
                            .ajuste = Ajuste::AlignRight, .condicao = SeMaiorQueZero()};
constexpr Campo kTextoContinuo[] = {{0, 14, Item("DESCRICAO"), nullptr, 50, Ajuste::Corta}, kTotalTexto};
constexpr Campo kTextoPlantas[] = {{0, 10, Item("DESCRICAO"), nullptr, 50, Ajuste::Corta}, kTotalTexto};
constexpr Campo kDescontoTexto[] = {{.coluna = 140, .dado = Item("DESCONTO_SUFRAMA"), .mascara = kMascaraValor,
                                     .largura = 10, .ajuste = Ajuste::AlignRight, .condicao = SeNaoZero()}};
constexpr int kColunaTextoCorpo = 11;
constexpr int kLarguraObservacao = 143;

constexpr Campo kFreteCif[] = {{.coluna = 11, .dado = Cab("FRETE"), .mascara = kMascaraValorCurto, .prefixo = kTextoCif}};
std::optional<std::string> icmsFrete(Documento& nota, const char*) {
  // In binary doubles and masked as it is: the form shows what the multiplication gives.
  const double aliquota = nota.Consulta("Q_Frete").FieldByName("ALIQUOTA_ICMS").AsFloat();
  return FormatFloat("##,##0.00", nota.N("FRETE") * aliquota / 100);
}
constexpr Campo kFreteMS[] = {
    {0, 11, Lit("Base Cálculo FRETE:")},
    {0, 30, Cab("FRETE"), kMascaraValorCurto, 9, Ajuste::AlignRight},
    {0, 42, Lit("Valor ICMS Frete:")},
    {0, 58, PorRegra(icmsFrete), nullptr, 9, Ajuste::AlignRight},
    {0, 67, Lit(" Aliq:")},
    {0, 74, Consulta("Q_Frete", "ALIQUOTA_ICMS"), kMascaraAliquotaResumo},
};

// Totals, carrier, volumes and the order line, on the last sheet.
constexpr std::array<LugaresFecho, 3> kLugaresFecho{{
    {.baseIcms = {57, 19}, .icms = {57, 50}, .baseSubstituicao = {57, 85}, .icmsSubstituicao = {57, 115},
     .produtos = {57, 145}, .frete = {59, 19}, .seguro = {59, 50}, .despesas = {59, 85}, .ipi = {59, 115},
     .total = {59, 145}, .transportadora = {63, 3}, .tipoFrete = {63, 99}, .placa = {63, 107}, .cgc = {63, 133},
     .endereco = {65, 3}, .cidade = {65, 96}, .uf = {65, 126}, .inscricao = {65, 133}, .volumes = {67, 11},
     .especie = {67, 23}, .marca = {67, 55}, .pesoBruto = {67, 125}, .pesoLiquido = {67, 149}, .pedido = {70, 23},
     .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 10},
    {.baseIcms = {53, 18}, .icms = {53, 45}, .baseSubstituicao = {53, 80}, .icmsSubstituicao = {53, 110},
     .produtos = {53, 145}, .frete = {56, 19}, .seguro = {56, 45}, .despesas = {56, 80}, .ipi = {56, 110},
     .total = {56, 145}, .transportadora = {60, 3}, .tipoFrete = {60, 92}, .placa = {60, 98}, .cgc = {60, 133},
     .endereco = {62, 3}, .cidade = {62, 80}, .uf = {62, 119}, .inscricao = {62, 133}, .volumes = {65, 11},
     .especie = {65, 23}, .marca = {65, 55}, .pesoBruto = {65, 117}, .pesoLiquido = {65, 145}, .pedido = {67, 23},
     .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 10},
    {.baseIcms = {52, 19}, .icms = {52, 50}, .baseSubstituicao = {52, 85}, .icmsSubstituicao = {52, 115},
     .produtos = {52, 145}, .frete = {54, 19}, .seguro = {54, 50}, .despesas = {54, 85}, .ipi = {54, 115},
     .total = {54, 145}, .transportadora = {58, 3}, .tipoFrete = {58, 99}, .placa = {58, 107}, .cgc = {58, 133},
     .endereco = {60, 3}, .cidade = {60, 96}, .uf = {60, 126}, .inscricao = {60, 133}, .volumes = {62, 11},
     .especie = {62, 23}, .marca = {62, 55}, .pesoBruto = {62, 125}, .pesoLiquido = {62, 149}, .pedido = {65, 3},
     .substituicao = true, .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 10},
}};

// Receipt stub; Kelvro prints the number once more below it.
constexpr CampoFormulario kCanhoto[] = {
    {{.dado = Cab("NOME_CLIENTE"), .largura = 60, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{85, 40}, {84, 2}, {84, 40}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "},
     {{{85, 108}, {84, 68}, {84, 108}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota}, {{{}, {}, {69, 108}}}},
};

// The boxes of a sheet the invoice leaves: the foot's, but for the carrier's name and the volumes, voided from
// further left, and on Brenvale's form the carrier's address and the weights. Kelvro's line 67 is the SUFRAMA
// line's, which a continuation sheet never carries: its kind and weights are voided there.
constexpr LugaresFecho anulados(Formulario f) {
  LugaresFecho l = kLugaresFecho[f];
  l.transportadora.coluna = 2;
  l.volumes.coluna = 5;
  if (f == kContinuo) {
    l.endereco.coluna = 2;
    l.pesoBruto.coluna = 128;
    l.pesoLiquido.coluna = 151;
  }
  if (f == kKelvro) l.especie.linha = l.pesoBruto.linha = l.pesoLiquido.linha = 67;
  return l;
}
using F = LugaresFecho;
constexpr Asterisco<F> kAsteriscos[] = {
    {&F::baseIcms}, {&F::icms}, {&F::baseSubstituicao}, {&F::icmsSubstituicao}, {&F::produtos}, {&F::frete},
    {&F::seguro}, {&F::despesas}, {&F::ipi}, {&F::total}, {&F::transportadora}, {&F::placa}, {&F::cgc},
    {&F::tipoFrete, "*"}, {&F::endereco}, {&F::cidade}, {&F::inscricao}, {&F::uf, "**"}, {&F::volumes},
    {&F::especie}, {&F::pesoBruto}, {&F::pesoLiquido},
};

constexpr auto kATransportar =
    RotuloTransporte({.rotulo = {0, 10}, .texto = kTextoATransportar, .mascara = kMascaraTransporte});
constexpr auto kDeTransporte =
    RotuloTransporte({.rotulo = {0, 10}, .texto = kTextoDeTransporte, .mascara = kMascaraTransporte});

constexpr auto cabecalho(Formulario f) { return Junta(NaForma(kTopo, f), Cliente(kClientes[f], kFormatoNota)); }
constexpr auto kCabecalhoContinuo = cabecalho(kContinuo);
constexpr auto kCabecalhoNevrak = cabecalho(kNevrak);
constexpr auto kCabecalhoKelvro = cabecalho(kKelvro);
constexpr auto kFechoContinuo = Fecho(kLugaresFecho[kContinuo], kFormatoNota);
constexpr auto kFechoNevrak = Fecho(kLugaresFecho[kNevrak], kFormatoNota);
constexpr auto kFechoKelvro = Fecho(kLugaresFecho[kKelvro], kFormatoNota);
constexpr auto kCanhotoContinuo = NaForma(kCanhoto, kContinuo);
constexpr auto kCanhotoNevrak = NaForma(kCanhoto, kNevrak);
constexpr auto kCanhotoKelvro = NaForma(kCanhoto, kKelvro);
constexpr auto kAsteriscosContinuo = Anulado(anulados(kContinuo), kAsteriscos);
constexpr auto kAsteriscosNevrak = Anulado(anulados(kNevrak), kAsteriscos);
constexpr auto kAsteriscosKelvro = Anulado(anulados(kKelvro), kAsteriscos);

// The body by lines: the header leaves the line at `cabecalho`, a sheet takes `limite` body lines (the first of a
// continuation sheet is "DE TRANSPORTE").
constexpr Quebra quebra(int cabecalho, int limite, Mapa cabecalhoFolha, Mapa asteriscosFolha) {
  return Transporta(kPorLinhas, {.areas = {{{.linhaInicial = cabecalho,
                                             .limite = limite,
                                             .aTransportar = kATransportar,
                                             .deTransporte = kDeTransporte}}},
                                 .rodapeFolha = asteriscosFolha,
                                 .cabecalhoFolha = cabecalhoFolha});
}

// ---- the layout --------------------------------------------------------------------------------------------------

enum class LinhaFrete { Nenhuma, Cif, CifOuMS };

struct LayoutContinuo {
  bool despachoComUf;          // the plant dispatch reads the company's state (the "MS" freight line)
  Quebra quebra;
  Mapa cabecalho;
  Extenso extenso{};
  Parcelas parcelas;
  Mapa item;
  Mapa texto;
  int colunaObservacao;
  bool linhaAntesDasObservacoes = false;  // a blank line, not counted on the sheet
  LinhaFrete frete;
  Mapa fecho;
  LinhaDoProdutor produtor;
  BlocoFiscal fiscal;
  Mapa canhoto;
  bool freteMS = false;        // set by the run once the plant dispatch read the company's state
};

constexpr auto kSuframaContinuo = LinhaSuframa(73, 3);
constexpr auto kSuframaNevrak = LinhaSuframa(69, 3);
constexpr auto kSuframaKelvro = LinhaSuframa(67, 3);

constexpr Geometria kGeometria{.linhas = 88, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true};
constexpr Motorista motorista(int linha) { return {kTag, linha, 2, 80}; }

constexpr LayoutContinuo kContinuoLayout{
    .despachoComUf = true,
    .quebra = quebra(27, 25, kCabecalhoContinuo, kAsteriscosContinuo),
    .cabecalho = kCabecalhoContinuo,
    .extenso = kExtensoContinuo,
    .parcelas = {.lugares = kParcelasContinuo, .esquerda = kParcela},
    .item = kItemContinuo,
    .texto = kTextoContinuo,
    .colunaObservacao = 14,
    .frete = LinhaFrete::CifOuMS,
    .fecho = kFechoContinuo,
    .produtor = {.linha = 71, .coluna = 3},
    .fiscal = {.suframa = kSuframaContinuo,
               .resumo = {72, 87, 93, 110, 22, 125, 143},
               .pauta = {kTag, 73, 77, 73, 3, 11, 24, 12},
               .classificacoes = {kTag, 76, {88, 104, 120, 136}, 4, 0},
               .motorista = motorista(78)},
    .canhoto = kCanhotoContinuo,
};

constexpr LayoutContinuo kNevrakLayout{
    .despachoComUf = false,
    .quebra = quebra(27, 24, kCabecalhoNevrak, kAsteriscosNevrak),
    .cabecalho = kCabecalhoNevrak,
    .parcelas = {.lugares = kParcelasNevrak, .esquerda = kParcelaNevrakEsquerda, .direita = kParcelaNevrakDireita},
    .item = kItemPlantas,
    .texto = kTextoPlantas,
    .colunaObservacao = 10,
    .frete = LinhaFrete::Nenhuma,
    .fecho = kFechoNevrak,
    .produtor = {.linha = 68, .coluna = 3},
    .fiscal = {.suframa = kSuframaNevrak,
               .resumo = {71, 3, 10, 26, 22, 44, 60},
               .classificacoes = {kTag, 73, {3}, 1, 0},
               .motorista = motorista(76)},
    .canhoto = kCanhotoNevrak,
};

constexpr LayoutContinuo kKelvroLayout{
    .despachoComUf = false,
    .quebra = quebra(26, 25, kCabecalhoKelvro, kAsteriscosKelvro),
    .cabecalho = kCabecalhoKelvro,
    .extenso = kExtensoKelvro,
    .parcelas = {.lugares = kParcelasKelvro, .esquerda = kParcela},
    .item = kItemPlantas,
    .texto = kTextoPlantas,
    .colunaObservacao = 14,
    .linhaAntesDasObservacoes = true,
    .frete = LinhaFrete::Cif,
    .fecho = kFechoKelvro,
    .produtor = {.linha = 66, .coluna = 3, .empresa9 = true},
    .fiscal = {.suframa = kSuframaKelvro,
               .resumo = {69, 3, 12, 26, 22, 46, 65},
               .classificacoes = {kTag, 70, {3}, 1, 0},
               .motorista = motorista(75)},
    .canhoto = kCanhotoKelvro,
};

// ---- the body ----------------------------------------------------------------------------------------------------

// A body text, one piece per carriage return from the current line at column 11. The line advances before each
// piece after the first and each advance is a counted body line, so a text that ends in a break takes no line
// more and a text may cross to the next sheet. Without a carriage return the text prints whole (line feeds stay).
void ImprimeTextoCorpo(Documento& nota, Corpo& corpo, const std::string& texto) {
  int linha = nota.Trabalho().Linha;
  if (Pos("\r", texto) == 0) {
    nota.Imp(linha, kColunaTextoCorpo, StripSpecialChars(texto));
    return;
  }
  std::string resto = StripSpecialChars(texto);
  for (bool primeira = true; !resto.empty(); primeira = false) {
    if (!primeira) linha = corpo.Linha(TipoLinha::Texto);
    resto = ReplaceAllText(resto, "\n", "");
    const long p = Pos("\r", resto);
    if (p == 0) {
      nota.Imp(linha, kColunaTextoCorpo, resto);
      return;
    }
    nota.Imp(linha, kColunaTextoCorpo, Copy(resto, 1, p - 1));
    resto = Copy(resto, p + 1, static_cast<long>(Length(resto)));
  }
}

void imprimeItens(DocumentoNotaFaturada& nota, Corpo& corpo, const LayoutContinuo& L) {
  AbreItens(nota);
  corpo.Inicia();
  TQuery& item = nota.Itens();
  for (; !item.Eof(); item.Next()) {
    const int linha = corpo.Linha();
    if (!item.FieldByName("CODIGO_PRODUTO").IsNull()) {
      ImprimeMapa(nota, L.item, linha);
      corpo.Soma(item.FieldByName("TOTAL_ITEM").AsFloat());
    } else if (item.FieldByName("OBSERVACAO_CORPO").IsNull()) {
      ImprimeMapa(nota, L.texto, linha);
      corpo.Soma(item.FieldByName("TOTAL_ITEM").AsFloat());
    } else {
      ImprimeTextoCorpo(nota, corpo, item.FieldByName("OBSERVACAO_CORPO").AsString());
      ImprimeMapa(nota, kDescontoTexto, nota.Trabalho().Linha);
    }
  }
}

// Each observation in slices of 143 characters, as many as it needs, each a counted body line.
void imprimeObservacoes(DocumentoNotaFaturada& nota, Corpo& corpo, const LayoutContinuo& L) {
  TQuery& obs = AbreObservacoes(nota);
  if (L.linhaAntesDasObservacoes) corpo.Linha(TipoLinha::SemLugar);  // a blank line
  for (obs.First(); !obs.Eof(); obs.Next()) {
    std::string texto = JoinLines(obs.FieldByName("OBSERVACAO").AsString());
    while (!Trim(texto).empty()) {
      nota.Imp(corpo.Linha(TipoLinha::Texto), L.colunaObservacao, Copy(texto, 1, kLarguraObservacao));
      texto = Copy(texto, kLarguraObservacao + 1, static_cast<long>(Length(texto)));
    }
  }
}

void imprimeFrete(DocumentoNotaFaturada& nota, Corpo& corpo, const LayoutContinuo& L) {
  if (L.frete == LinhaFrete::CifOuMS) AbreFrete(nota);
  if (L.frete == LinhaFrete::Nenhuma || !(nota.N("FRETE") > 0)) return;
  const int linha = corpo.Linha(TipoLinha::Texto);
  ImprimeMapa(nota, nota.Trabalho().marca(kMarcaFreteMS) ? Mapa(kFreteMS) : Mapa(kFreteCif), linha);
}

void imprimeNota(DocumentoNotaFaturada& nota, const LayoutContinuo& L) {
  MarcaSuframa(nota);
  nota.Trabalho().defineMarca(kMarcaFreteMS, L.freteMS);
  ImprimeMapa(nota, L.cabecalho);
  RenumeraTitulos(nota);
  ImprimeExtenso(nota, L.extenso);
  ImprimeParcelas(nota, L.parcelas, 0);
  Corpo corpo(nota, L.quebra);
  imprimeItens(nota, corpo, L);
  imprimeObservacoes(nota, corpo, L);
  imprimeFrete(nota, corpo, L);
  corpo.Fim();
  AbreParametrosEFrete(nota);
  ImprimeMapa(nota, L.fecho);
  ImprimeProdutor(nota, L.produtor);
  ImprimeBlocoFiscal(nota, L.fiscal);
  ImprimeMapa(nota, L.canhoto);
}

void executa(TF_Nota_Faturada** form, const LayoutContinuo& L) {
  const EmpresaDaNota empresa = EmpresaDaGrade(form, L.despachoComUf);
  DespachaPlantas(form, empresa.codigo);
  LayoutDaNota<LayoutContinuo> layout{.run = ComGeometria(kRunNotaSaida, kGeometria),
                                      .familia = L,
                                      .seleciona = SelecionaNotaSaida<LayoutContinuo>,
                                      .imprime = imprimeNota};
  layout.familia.freteMS = L.frete == LinhaFrete::CifOuMS && empresa.uf == "MS";
  DocumentoNotaFaturada nota(form);
  Executa(nota, layout);
}

engine::RegistroLayout registro(const LayoutContinuo& L) {
  engine::RegistroLayout r{.geometria = kGeometria,
                           .mapas = {{"cabecalho", L.cabecalho},
                                     {"item", L.item, engine::Linhas::DaBase},
                                     {"texto", L.texto, engine::Linhas::DaBase},
                                     {"fecho", L.fecho},
                                     {"canhoto", L.canhoto},
                                     {"parcela esquerda", L.parcelas.esquerda, engine::Linhas::DaBase},
                                     {"parcela direita", L.parcelas.direita, engine::Linhas::DaBase}}};
  engine::RegistraQuebra(r, L.quebra);
  return r;
}

}  // namespace

engine::RegistroLayout outgoing::RegistroBrenvaleContinuo() {
  return registro(kContinuoLayout);
}
engine::RegistroLayout outgoing::RegistroBrenvaleNevrak() { return registro(kNevrakLayout); }
engine::RegistroLayout outgoing::RegistroBrenvaleKelvro() {
  return registro(kKelvroLayout);
}

void ImpressaoNotaSaidaBrenvaleContinuo(TF_Nota_Faturada** form) { executa(form, kContinuoLayout); }
void ImpressaoNotaSaidaBrenvaleNevrak(TF_Nota_Faturada** form) { executa(form, kNevrakLayout); }
void ImpressaoNotaSaidaBrenvaleKelvro(TF_Nota_Faturada** form) { executa(form, kKelvroLayout); }

}  // namespace vorna
