// The invoice forms of the Brenvale group's plants Marvix (company 4) and Lomber (company 5): one layout of 96 lines
// by 150 columns with two sets of places. Where a table has two places, the first is Marvix's, the second Lomber's.
// Marvix prints a second part at the foot of its form that repeats the items.
#include "printing/engine/engine.h"
#include "printing/engine/formas.h"
#include "printing/outgoing/brenvale_grupo.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

enum Planta { kMarvix = 0, kLomber = 1 };

// A field and its place on each plant's form.
using CampoPlanta = CampoFormas<2>;

// ---- the forms ---------------------------------------------------------------------------------------------------

constexpr CampoPlanta kTopo[] = {
    {{.dado = Lit("XX")}, {{{3, 87}, {2, 85}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{3, 120}, {2, 120}}}},
};
constexpr LugaresCliente kClienteMarvix{.natureza = {8, 5}, .cfop = {8, 48}, .nome = {11, 5}, .documento = {11, 92},
    .emissao = {11, 123}, .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123},
    .cidade = {15, 5}, .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123}};
constexpr LugaresCliente kClienteLomber{.natureza = {7, 5}, .cfop = {7, 47}, .nome = {10, 5}, .documento = {11, 88},
    .emissao = {11, 123}, .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123},
    .cidade = {14, 5}, .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123}};

// Instalments, two to a line: rows 1 to 4 on lines 17 and 18, left then right; Marvix has a fifth place, on the
// right of line 19.
constexpr LugarParcela kParcelasMarvix[] = {{17, false}, {17, true}, {18, false}, {18, true}, {19, true}};
constexpr LugarParcela kParcelasLomber[] = {{17, false}, {17, true}, {18, false}, {18, true}};
constexpr auto kParcelaEsquerda =
    Parcela({.numero = {0, 12}, .vencimento = {0, 38}, .valor = {0, 57}, .larguraValor = 10}, kFormatoNota);
constexpr auto kParcelaDireita =
    Parcela({.numero = {0, 79}, .vencimento = {0, 104}, .valor = {0, 123}, .larguraValor = 10}, kFormatoNota);

//                                         code desc qty class cst unit weight billed price total rate
constexpr MapaItemGrupo kItemMarvix{ColunasItem{6, 16, 68, 0, 78, 82, 91, 91, 104, 122, 134}};
constexpr MapaItemGrupo kItemLomber{ColunasItem{6, 16, 72, 0, 83, 87, 91, 91, 100, 118, 133}};

// Totals and transport; the two ICMS-substitution boxes hold "0,00".
constexpr LugaresFecho kLugaresMarvix{.baseIcms = {43, 21}, .icms = {43, 46}, .baseSubstituicao = {43, 75},
    .icmsSubstituicao = {43, 101}, .produtos = {43, 126}, .frete = {45, 21}, .seguro = {45, 46}, .despesas = {45, 75},
    .ipi = {45, 101}, .total = {45, 126}, .transportadora = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92},
    .cgc = {48, 120}, .endereco = {50, 5}, .cidade = {50, 74}, .uf = {50, 102}, .inscricao = {50, 120},
    .volumes = {52, 11}, .especie = {52, 32}, .marca = {52, 52}, .pesoBruto = {52, 100}, .pesoLiquido = {52, 120},
    .pedido = {54, 30}};
constexpr LugaresFecho kLugaresLomber{.baseIcms = {39, 21}, .icms = {39, 46}, .baseSubstituicao = {39, 75},
    .icmsSubstituicao = {39, 101}, .produtos = {39, 126}, .frete = {41, 21}, .seguro = {41, 46}, .despesas = {41, 75},
    .ipi = {41, 101}, .total = {41, 126}, .transportadora = {45, 5}, .tipoFrete = {45, 89}, .placa = {45, 92},
    .cgc = {45, 120}, .endereco = {46, 5}, .cidade = {47, 74}, .uf = {47, 102}, .inscricao = {47, 120},
    .volumes = {48, 11}, .especie = {48, 32}, .marca = {48, 52}, .pesoBruto = {49, 100}, .pesoLiquido = {49, 120},
    .pedido = {50, 30}};

// Receipt stub.
constexpr CampoPlanta kCanhoto[] = {
    {{.dado = Cab("DATA_EMISSAO")}, {{{66, 20}, {64, 20}}}},
    {{.dado = Cab("NOME_CLIENTE"), .largura = 52, .ajuste = Ajuste::Corta, .prefixo = "Cliente: "},
     {{{66, 36}, {64, 36}}}},
    {{.dado = Cab("VALOR_TOTAL"), .mascara = kMascaraValor, .prefixo = "Valor Total: "}, {{{66, 90}, {64, 90}}}},
    {{.dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido}, {{{66, 118}, {64, 118}}}},
};

constexpr auto kCabecalhoMarvix = Junta(NaForma(kTopo, kMarvix), Cliente(kClienteMarvix, kFormatoNota));
constexpr auto kCabecalhoLomber = Junta(NaForma(kTopo, kLomber), Cliente(kClienteLomber, kFormatoNota));
constexpr auto kFechoMarvix = Fecho(kLugaresMarvix, kFormatoNota), kFechoLomber = Fecho(kLugaresLomber, kFormatoNota);
constexpr auto kCanhotoMarvix = NaForma(kCanhoto, kMarvix), kCanhotoLomber = NaForma(kCanhoto, kLomber);
constexpr auto kSuframa = LinhaSuframa(55, 5);  // in Marvix the place of the producer line's first slice

// Marvix's second part: the client, the load and number, the emission date on line 70, then every product row again
// from line 72 (a text row leaves its line empty).
std::optional<std::string> cargaENumero(Documento& nota, const char*) {
  return nota.S("SEQUENCIAL_ROMANEIO") + "/" + NumeroNotaTexto(nota.Trabalho().Numero);
}
constexpr Condicao kProduto = SeNaoNulo(Item("CODIGO_PRODUTO"));
constexpr Campo kSegundaParte[] = {
    {70, 11, Cab("NOME_CLIENTE"), nullptr, 52, Ajuste::Corta},
    {70, 75, PorRegra(cargaENumero), nullptr, 52, Ajuste::Corta},
    {70, 114, Cab("DATA_EMISSAO")},
};
constexpr Campo kSegundaParteItem[] = {
    {.coluna = 9, .dado = Item("CODIGO_PRODUTO"), .mascara = kMascaraProduto, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = kProduto},
    {.coluna = 17, .dado = Item("DESCRICAO"), .largura = 70, .ajuste = Ajuste::Corta, .condicao = kProduto},
    {.coluna = 101, .dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoProduto, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = kProduto},
    {.coluna = 108, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = kProduto},
    {.coluna = 122, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces, .condicao = kProduto},
};
void segundaParte(DocumentoNotaFaturada& nota) {
  ImprimeMapa(nota, kSegundaParte);
  ImprimeLinhas(nota, nota.Itens(), kSegundaParteItem, 72);
}

// What both forms share.
constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true};
constexpr Quebra kQuebra{.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 20}};
constexpr CorpoNota corpo(int primeiraLinhaItem) {
  return {.primeiraLinhaItem = primeiraLinhaItem,
          .limiarLinhaBranca = 19,
          .colunaTexto = 16,
          .larguraDescricaoTexto = 50,
          .colunaTotalTexto = 122,
          .larguraObservacao = 122,
          .colunaObservacao = 16};
}
constexpr ColunasResumo kResumo(int linha) { return {linha, 54, 63, 76, 18, 95, 111}; }

constexpr LayoutNotaSaida kMarvixLayout = NotaAutoNumerada(kGeometria, {
    .quebra = kQuebra,
    .corpo = corpo(22),
    .cabecalho = kCabecalhoMarvix,
    .parcelas = {.lugares = kParcelasMarvix, .esquerda = kParcelaEsquerda, .direita = kParcelaDireita},
    .item = kItemMarvix,
    .fecho = kFechoMarvix,
    .produtor = {.linha = 55, .coluna = 5, .largura = 48, .fatias = 3},
    .fiscal = {.suframa = kSuframa,
               .resumo = kResumo(55),
               .pauta = {"/*PRG#7889*/", 57, 61, 57, 5, 14, 27, 12},
               .classificacoes = {"/*PRG#7889*/", 62, {54, 70, 86, 102}},
               .motorista = {"/*PRG#7889*/", 63, 5, 100}},
    .canhoto = kCanhotoMarvix,
    .ganchos = {.final = segundaParte}});

constexpr LayoutNotaSaida kLomberLayout = NotaAutoNumerada(kGeometria, {
    .quebra = kQuebra,
    .corpo = corpo(21),
    .cabecalho = kCabecalhoLomber,
    .parcelas = {.lugares = kParcelasLomber, .esquerda = kParcelaEsquerda, .direita = kParcelaDireita},
    .item = kItemLomber,
    .fecho = kFechoLomber,
    .produtor = {.linha = 51, .coluna = 5, .largura = 48, .fatias = 3},
    // The first price-list entry goes under its header on line 61; a full column goes back to line 57, so the next
    // columns take lines 58 to 61 without a header of their own.
    .fiscal = {.suframa = kSuframa,
               .resumo = kResumo(51),
               .pauta = {"/*PRG#7926*/", 60, 61, 57, 5, 14, 27, 12},
               .classificacoes = {"/*PRG#7926*/", 59, {54, 70, 86, 102}},
               .motorista = {"/*PRG#7926*/", 61, 5, 100}},
    .canhoto = kCanhotoLomber},
    // Lomber's numbering statements carry its tag.
    {.etiqueta = "/*PRG#7926*/", .etiquetaDoBloqueio = "/*PRG#7926*/"});

}  // namespace

engine::RegistroLayout outgoing::RegistroBrenvaleMarvix() {
  return RegistroDaNota(kMarvixLayout);
}
engine::RegistroLayout outgoing::RegistroBrenvaleLomber() {
  return RegistroDaNota(kLomberLayout);
}

void ImpressaoNotaSaidaBrenvaleMarvix(TF_Nota_Faturada** form) { ExecutaNoDocumento(kMarvixLayout, form); }
void ImpressaoNotaSaidaBrenvaleLomber(TF_Nota_Faturada** form) { ExecutaNoDocumento(kLomberLayout, form); }

}  // namespace vorna
