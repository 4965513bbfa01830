// Marvix and Lomber return forms: 96 lines by 150 columns at 8 lines and 20 characters per inch. One form with two
// sets of places (form 0 Marvix, form 1 Lomber): Lomber's blocks stand higher, it has no tax-substitution values and
// no item list in its stub, and every statement of it carries its tag. The continuous-form export hands company 4 to
// Marvix and any other to Lomber.
#include <array>

#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

//                                                                          Marvix     Lomber
constexpr CampoFormas<2> kTopo[] = {
    {{.dado = Lit("XX")},                                                  {{{3, 100}, {2, 85}}}},
    {kNumeroDevolucao,                                                     {{{3, 120}, {2, 120}}}},
};
constexpr std::array<LugaresCliente, 2> kClientes{{
    {.natureza = {8, 5}, .cfop = {8, 48}, .nome = {11, 5}, .documento = {11, 92}, .emissao = {11, 123},
     .endereco = {13, 5}, .bairro = {13, 81}, .cep = {13, 104}, .saida = {13, 123}, .cidade = {15, 5},
     .fone = {15, 61}, .uf = {15, 83}, .inscricao = {15, 92}, .hora = {15, 123}},
    {.natureza = {7, 5}, .cfop = {7, 47}, .nome = {10, 5}, .documento = {11, 88}, .emissao = {11, 123},
     .endereco = {12, 5}, .bairro = {13, 81}, .cep = {13, 103}, .saida = {13, 123}, .cidade = {14, 5},
     .fone = {15, 61}, .uf = {15, 81}, .inscricao = {15, 92}, .hora = {15, 123}},
}};

// A product row from the row's line; a discount row.
constexpr auto kProdutoMarvix = ItemDevolucao({.codigo = 6, .descricao = 16, .quantidade = 68, .situacao = 78,
                                               .unidade = 82, .peso = 91, .unitario = 104, .total = 122,
                                               .aliquota = 134});
constexpr auto kProdutoLomber = ItemDevolucao({.codigo = 6, .descricao = 16, .quantidade = 72, .situacao = 83,
                                               .unidade = 87, .peso = 91, .unitario = 100, .total = 118,
                                               .aliquota = 133});
constexpr auto kDesconto = DescontoDevolucao(16, 122);

// Totals, carrier and volumes. Lomber's form has no tax-substitution values: it prints "0,00" in their boxes.
constexpr std::array<LugaresFecho, 2> kLugaresFecho{{
    {.baseIcms = {43, 21}, .icms = {43, 46}, .baseSubstituicao = {43, 75}, .icmsSubstituicao = {43, 101},
     .produtos = {43, 126}, .frete = {45, 21}, .seguro = {45, 46}, .despesas = {45, 75}, .ipi = {45, 101},
     .total = {45, 126}, .transportadora = {48, 5}, .tipoFrete = {48, 89}, .placa = {48, 92}, .cgc = {48, 120},
     .endereco = {50, 5}, .cidade = {50, 74}, .uf = {50, 102}, .inscricao = {50, 120}, .volumes = {52, 11},
     .especie = {52, 32}, .pesoBruto = {52, 100}, .pesoLiquido = {52, 120}, .substituicao = true,
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
    {.baseIcms = {39, 21}, .icms = {39, 46}, .baseSubstituicao = {39, 75}, .icmsSubstituicao = {39, 101},
     .produtos = {39, 126}, .frete = {41, 21}, .seguro = {41, 46}, .despesas = {41, 75}, .ipi = {41, 101},
     .total = {41, 126}, .transportadora = {44, 5}, .tipoFrete = {45, 89}, .placa = {45, 91}, .cgc = {45, 120},
     .endereco = {46, 5}, .cidade = {47, 74}, .uf = {47, 102}, .inscricao = {47, 120}, .volumes = {48, 11},
     .especie = {48, 32}, .pesoBruto = {49, 100}, .pesoLiquido = {49, 120}, .fontePlaca = FonteImpressao::Comprimir12,
     .larguraPeso = 9},
}};

// References: the label and one outgoing invoice a line, from the block's line.
constexpr Campo kRotuloReferencias[] = {{0, 5, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 5, PorRegra(ReferenciaNota)}};

// The stub repeats the number on both forms.
constexpr Campo kCanhoto[] = {{.linha = 66, .coluna = 118, .dado = Numero(), .mascara = kMascaraNumeroNota,
                               .fonte = FonteImpressao::Expandido}};

// Marvix's stub lists the product rows again; text and discount rows leave their line blank.
constexpr Condicao kSeProduto = SeNaoNulo(Item("CODIGO_PRODUTO"));
constexpr Campo kListaCanhotoMarvix[] = {
    Alinhado(9, Item("CODIGO_PRODUTO"), "#######", 7, kSeProduto),
    Primeiros(17, Item("DESCRICAO_PRODUTO"), 40, kSeProduto),
    Alinhado(101, Item("PESO"), kMascaraPesoProdutoDevolucao, 7, kSeProduto),
    Alinhado(108, Item("VALOR_UNITARIO"), kMascaraValor, 10, kSeProduto),
    Alinhado(122, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 10, kSeProduto),
};

// The host's spooler and preview settings stay as it left them.
constexpr Geometria kGeometria{.linhas = 96, .colunas = 150, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20, .gerenciadorDoHost = true};

// Lomber frees what it created when its run ends; the references query and earlier rows' queries stay with the owner.
constexpr const char* kLiberaLomber[] = {kConsultaCabecalho, kConsultaPropriedade, kConsultaItens,
                                         kConsultaAtualiza};

constexpr auto cabecalho(std::size_t forma) {
  return Junta(NaForma(kTopo, forma), Cliente(kClientes[forma], kFormatoDevolucao));
}
constexpr auto kCabecalhoMarvix = cabecalho(0);
constexpr auto kCabecalhoLomber = cabecalho(1);
constexpr auto kFechoMarvix = Fecho(kLugaresFecho[0], kFormatoDevolucao);
constexpr auto kFechoLomber = Fecho(kLugaresFecho[1], kFormatoDevolucao);

constexpr LayoutDevolucao kMarvix = FormaDevolucao(kGeometria, {
    .cabecalho = kCabecalhoMarvix,
    .primeiraLinhaCorpo = 22,
    .produto = kProdutoMarvix,
    .desconto = kDesconto,
    .texto = {.coluna = 16, .mantemQuebra = true},
    .colunaObservacao = 16,
    .larguraObservacao = 122,
    .quebra = kQuebraVinteLinhas,
    .fecho = kFechoMarvix,
    .referencias = {.linhaRotulo = 55, .maximo = 5, .rotulo = kRotuloReferencias, .referencia = kReferencia},
    .canhoto = kCanhoto,
    .listaCanhoto = {.primeiraLinha = 72, .mapa = kListaCanhotoMarvix},
});

constexpr LayoutDevolucao kLomber = FormaDevolucao(kGeometria, {
    .consultas = {.propriedade = "propriedade_rural_devolucao_lomber",
                  .cabecalho = "cabecalho_devolucao_lomber_cliente",
                  .cabecalhoPropriedade = "cabecalho_devolucao_lomber",
                  .itens = "itens_devolucao_lomber",
                  .referencias = "referencias_devolucao_lomber",
                  .atualiza = "atualiza_devolucao_impressa_lomber"},
    .liberaAoFim = kLiberaLomber,
    .cabecalho = kCabecalhoLomber,
    .primeiraLinhaCorpo = 21,
    .produto = kProdutoLomber,
    .desconto = kDesconto,
    .texto = {.coluna = 16, .mantemQuebra = true},
    .colunaObservacao = 16,
    .larguraObservacao = 122,
    .quebra = kQuebraVinteLinhas,  // 20 although the totals begin on line 39: the form's own limit
    .fecho = kFechoLomber,
    .referencias = {.linhaRotulo = 51, .maximo = 9, .rotulo = kRotuloReferencias, .referencia = kReferencia},
    .canhoto = kCanhoto,
});

constexpr Desvio<TComponent*, TRDprint*> kRotasContinuo[] = {{4, ImpressaoNotaDevolucaoBrenvaleMarvix}};
constexpr DespachoDevolucao kDespachoContinuo{
    .rotas = {.rotas = kRotasContinuo, .outras = ImpressaoNotaDevolucaoBrenvaleLomber, .apos = AposDesvio::Retorna},
    .falha = FalhaDespacho::Aviso};

}  // namespace

RegistroLayout RegistroDevolucaoMarvix() {
  return RegistroDaDevolucao(kMarvix);
}

RegistroLayout RegistroDevolucaoLomber() {
  return RegistroDaDevolucao(kLomber);
}

// The continuous-form export has no form of its own: it prints Marvix's or Lomber's, whose maps it registers.
RegistroLayout RegistroDevolucaoBrenvaleContinuo() {
  RegistroLayout r{.geometria = kGeometria};
  JuntaForma(r, kMarvix, "marvix");
  JuntaForma(r, kLomber, "lomber");
  return r;
}

}  // namespace returns

void ImpressaoNotaDevolucaoBrenvaleMarvix(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kMarvix.familia);
  engine::Executa(doc, returns::kMarvix);
}

void ImpressaoNotaDevolucaoBrenvaleLomber(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kLomber.familia);
  engine::Executa(doc, returns::kLomber);
}

void ImpressaoNotaDevolucaoBrenvaleContinuo(TComponent* dono, TRDprint* rd) {
  returns::DespachaDevolucao(dono, rd, returns::kDespachoContinuo);
}

}  // namespace vorna
