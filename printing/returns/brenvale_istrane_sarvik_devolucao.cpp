// The Brenvale group's general return form and the Istrane and Sarvik return forms: 86 lines by 160 columns at 8
// lines and 20 characters per inch. One form with three sets of places (form 0 Brenvale, 1 Istrane, 2 Sarvik).
// Brenvale's also carries the entry mark, the entry time, the fiscal classification, the operation in 17 cpi and
// the tax-substitution values; Istrane's and Sarvik's statement has no such columns, so they print "0,00" in those
// boxes. Brenvale hands the returns of its plants (companies 4 and 5) to their forms and prints any other company's.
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

//                                                  Brenvale    Istrane     Sarvik
constexpr CampoFormas<3> kTopo[] = {
    {{.dado = Lit("XX")},                          {{{6, 116}, {}, {}}}},
    {kNumeroDevolucao,                             {{{4, 117}, {6, 113}, {1, 127}}}},
};
constexpr std::array<LugaresCliente, 3> kClientes{{
    {.natureza = {12, 1}, .cfop = {12, 51}, .nome = {16, 1}, .documento = {16, 96}, .emissao = {16, 140},
     .endereco = {19, 1}, .bairro = {19, 83}, .cep = {19, 112}, .saida = {19, 140}, .cidade = {21, 1},
     .fone = {21, 61}, .uf = {21, 89}, .inscricao = {21, 96}, .hora = {21, 140},
     .fonteNatureza = FonteImpressao::Comprimir17},
    {.natureza = {14, 12}, .cfop = {14, 56}, .nome = {18, 12}, .documento = {18, 101}, .emissao = {18, 140},
     .endereco = {20, 12}, .bairro = {20, 83}, .cep = {20, 112}, .saida = {20, 140}, .cidade = {23, 12},
     .fone = {23, 65}, .uf = {23, 91}, .inscricao = {23, 98}},
    {.natureza = {11, 12}, .cfop = {11, 59}, .nome = {15, 12}, .documento = {15, 114}, .emissao = {15, 149},
     .endereco = {17, 12}, .bairro = {17, 89}, .cep = {17, 121}, .saida = {17, 149}, .cidade = {20, 12},
     .fone = {20, 66}, .uf = {20, 98}, .inscricao = {20, 106}},
}};

// A product row from the row's line; a discount row.
constexpr ColunasItemDevolucao kItens[] = {
    {.codigo = 1, .descricao = 11, .quantidade = 60, .classificacao = 69, .situacao = 76, .unidade = 84,
     .peso = 97, .unitario = 113, .total = 135, .aliquota = 148},
    {.codigo = 12, .descricao = 22, .quantidade = 73, .situacao = 85, .unidade = 91, .peso = 96, .unitario = 109,
     .total = 133, .aliquota = 147},
    {.codigo = 11, .descricao = 21, .quantidade = 79, .situacao = 91, .unidade = 99, .peso = 109, .unitario = 124,
     .total = 145, .aliquota = 157},
};

// Totals, carrier and volumes.
constexpr std::array<LugaresFecho, 3> kLugaresFecho{{
    {.baseIcms = {56, 19}, .icms = {56, 50}, .baseSubstituicao = {56, 85}, .icmsSubstituicao = {56, 115},
     .produtos = {56, 145}, .frete = {59, 19}, .seguro = {59, 54}, .despesas = {59, 85}, .ipi = {59, 115},
     .total = {59, 145}, .transportadora = {63, 2}, .tipoFrete = {63, 95}, .placa = {63, 100}, .cgc = {63, 126},
     .endereco = {65, 2}, .cidade = {65, 90}, .uf = {65, 120}, .inscricao = {65, 126}, .volumes = {68, 11},
     .especie = {68, 20}, .pesoBruto = {68, 120}, .pesoLiquido = {68, 146}, .substituicao = true,
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
    {.baseIcms = {57, 23}, .icms = {57, 52}, .baseSubstituicao = {57, 83}, .icmsSubstituicao = {57, 111},
     .produtos = {57, 141}, .frete = {59, 23}, .seguro = {59, 52}, .despesas = {59, 83}, .ipi = {59, 111},
     .total = {59, 141}, .transportadora = {63, 12}, .tipoFrete = {63, 93}, .placa = {63, 100}, .cgc = {63, 126},
     .endereco = {65, 12}, .cidade = {65, 85}, .uf = {65, 118}, .inscricao = {65, 124}, .volumes = {68, 15},
     .especie = {68, 38}, .pesoBruto = {68, 120}, .pesoLiquido = {68, 141},
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
    {.baseIcms = {58, 23}, .icms = {58, 52}, .baseSubstituicao = {58, 83}, .icmsSubstituicao = {58, 111},
     .produtos = {58, 141}, .frete = {61, 23}, .seguro = {61, 52}, .despesas = {61, 83}, .ipi = {61, 111},
     .total = {61, 141}, .transportadora = {65, 12}, .tipoFrete = {65, 102}, .placa = {65, 107}, .cgc = {65, 133},
     .endereco = {67, 12}, .cidade = {67, 87}, .uf = {67, 128}, .inscricao = {67, 133}, .volumes = {70, 15},
     .especie = {70, 28}, .pesoBruto = {70, 120}, .pesoLiquido = {70, 141},
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
}};

// References: the label and one outgoing invoice a line, from the block's line.
constexpr Campo kRotuloBrenvale[] = {{0, 2, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferenciaBrenvale[] = {{0, 2, PorRegra(ReferenciaNota)}};
constexpr Campo kRotuloIstraneSarvik[] = {{0, 12, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferenciaIstraneSarvik[] = {{0, 12, PorRegra(ReferenciaNota)}};

// The host's spooler and preview settings stay as it left them.
constexpr Geometria kGeometria{.linhas = 86, .colunas = 160, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};

// Brenvale frees every query it holds when its run ends; Istrane and Sarvik leave theirs to the owner.
constexpr const char* kLiberaBrenvale[] = {kConsultaCabecalho, kConsultaPropriedade, kConsultaItens,
                                           kConsultaReferencias, kConsultaAtualiza};

// Istrane's and Sarvik's statement: the model's without the entry time, the return's kind and the substitution.
constexpr ConsultasDevolucao kConsultasSemSubstituicao{
    .cabecalho = "cabecalho_devolucao_istrane", .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_istrane"};

constexpr auto cabecalho(std::size_t forma) {
  return Junta(NaForma(kTopo, forma), Cliente(kClientes[forma], kFormatoDevolucao));
}
constexpr auto kCabecalhoBrenvale = cabecalho(0);
constexpr auto kCabecalhoIstrane = cabecalho(1);
constexpr auto kCabecalhoSarvik = cabecalho(2);
constexpr auto kProdutoBrenvale = ItemDevolucao(kItens[0]);
constexpr auto kProdutoIstrane = ItemDevolucao(kItens[1]);
constexpr auto kProdutoSarvik = ItemDevolucao(kItens[2]);
constexpr auto kDescontoBrenvale = DescontoDevolucao(11, 135);
constexpr auto kDescontoIstrane = DescontoDevolucao(22, 133);
constexpr auto kDescontoSarvik = DescontoDevolucao(20, 133);
constexpr auto kFechoBrenvale = Fecho(kLugaresFecho[0], kFormatoDevolucao);
constexpr auto kFechoIstrane = Fecho(kLugaresFecho[1], kFormatoDevolucao);
constexpr auto kFechoSarvik = Fecho(kLugaresFecho[2], kFormatoDevolucao);

constexpr LayoutDevolucao kBrenvale = FormaDevolucao(kGeometria, {
    .liberaAoFim = kLiberaBrenvale,
    .cabecalho = kCabecalhoBrenvale,
    .primeiraLinhaCorpo = 33,
    .produto = kProdutoBrenvale,
    .desconto = kDescontoBrenvale,
    .texto = {.coluna = 8, .mantemQuebra = true},
    .colunaObservacao = 11,
    .larguraObservacao = 141,
    .quebra = kQuebraVinteLinhas,
    .fecho = kFechoBrenvale,
    .referencias = {.linhaRotulo = 72, .maximo = 6, .rotulo = kRotuloBrenvale, .referencia = kReferenciaBrenvale},
});

constexpr LayoutDevolucao kIstrane = FormaDevolucao(kGeometria, {
    .consultas = kConsultasSemSubstituicao,
    .cabecalho = kCabecalhoIstrane,
    .primeiraLinhaCorpo = 29,
    .produto = kProdutoIstrane,
    .desconto = kDescontoIstrane,
    .texto = {.coluna = 8, .mantemQuebra = true},
    .colunaObservacao = 22,
    .larguraObservacao = 133,
    .quebra = kQuebraVinteLinhas,
    .fecho = kFechoIstrane,
    .referencias = {.linhaRotulo = 72, .maximo = 6, .rotulo = kRotuloIstraneSarvik,
                    .referencia = kReferenciaIstraneSarvik},
});

constexpr LayoutDevolucao kSarvik = FormaDevolucao(kGeometria, {
    .consultas = kConsultasSemSubstituicao,
    .cabecalho = kCabecalhoSarvik,
    .primeiraLinhaCorpo = 26,
    .produto = kProdutoSarvik,
    .desconto = kDescontoSarvik,
    .texto = {.coluna = 8, .mantemQuebra = true},
    .colunaObservacao = 22,
    .larguraObservacao = 133,
    .quebra = kQuebraVinteLinhas,
    .fecho = kFechoSarvik,
    .referencias = {.linhaRotulo = 74, .maximo = 11, .rotulo = kRotuloIstraneSarvik,
                    .referencia = kReferenciaIstraneSarvik},
});

// The plants' returns go to their forms, then the run ends silently; any other company's (0 when the current
// return refers to no outgoing invoice) print here. The lookup is not guarded: its error reaches the host.
constexpr Desvio<TComponent*, TRDprint*> kRotasBrenvale[] = {{4, ImpressaoNotaDevolucaoBrenvaleMarvix},
                                                             {5, ImpressaoNotaDevolucaoBrenvaleLomber}};
constexpr DespachoDevolucao kDespachoBrenvale{.empresa = "empresa_devolucao_brenvale",
                                              .rotas = {.rotas = kRotasBrenvale, .apos = AposDesvio::Encerra},
                                              .falha = FalhaDespacho::Erro};

}  // namespace

RegistroLayout RegistroDevolucaoBrenvale() {
  return RegistroDaDevolucao(kBrenvale);
}

RegistroLayout RegistroDevolucaoIstrane() {
  return RegistroDaDevolucao(kIstrane);
}

RegistroLayout RegistroDevolucaoSarvik() {
  return RegistroDaDevolucao(kSarvik);
}

}  // namespace returns

void ImpressaoNotaDevolucaoBrenvale(TComponent* dono, TRDprint* rd) {
  if (returns::DespachaDevolucao(dono, rd, returns::kDespachoBrenvale)) return;
  returns::DocumentoDevolucao doc(dono, rd, returns::kBrenvale.familia);
  engine::Executa(doc, returns::kBrenvale);
}

void ImpressaoNotaDevolucaoIstrane(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kIstrane.familia);
  engine::Executa(doc, returns::kIstrane);
}

void ImpressaoNotaDevolucaoSarvik(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kSarvik.familia);
  engine::Executa(doc, returns::kSarvik);
}

}  // namespace vorna
