// The Nevrak and Kelvro return forms of the Brenvale plants: 88 lines by 165 columns at 8 lines and 20 characters
// per inch. One form with two sets of places (form 0 Nevrak, form 1 Kelvro). Neither refuses a long return: its body
// runs on over as many sheets as it needs, the products' total carried from sheet to sheet, every sheet under the
// full header, each sheet left with its totals boxes filled with asterisks. The last item row is kept on one sheet
// with the observation printed directly below it whenever both fit on a fresh sheet. Kelvro's body is a line longer,
// and it prints the number once more under its volumes. Both hand the returns of companies 4 and 5 to the Marvix
// and Lomber forms, and warn when the company cannot be looked up.
#include <array>

#include "printing/common/outgoing_texts.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

//                                                                 Nevrak      Kelvro
constexpr CampoFormas<2> kTopo[] = {
    {{.dado = Lit("XX")},                                         {{{3, 112}, {2, 115}}}},
    {kNumeroDevolucao,                                            {{{1, 147}, {3, 147}}}},
    {kNumeroDevolucao,                                            {{{81, 147}, {83, 147}}}},  // the foot stub
};
// The entry date stands before the address on both forms.
using C = LugaresCliente;
constexpr Antes<C> kDataAntesDoEndereco[] = {{&C::saida, &C::endereco}};
constexpr std::array<LugaresCliente, 2> kClientes{{
    {.natureza = {9, 2}, .cfop = {9, 48}, .nome = {13, 3}, .documento = {13, 104}, .emissao = {13, 150},
     .endereco = {16, 3}, .bairro = {16, 90}, .cep = {16, 119}, .saida = {16, 150}, .cidade = {19, 3},
     .fone = {19, 66}, .uf = {19, 95}, .inscricao = {19, 103}, .hora = {19, 150},
     .fonteNatureza = FonteImpressao::Comprimir20, .antes = kDataAntesDoEndereco},
    {.natureza = {9, 3}, .cfop = {9, 55}, .nome = {12, 3}, .documento = {12, 104}, .emissao = {12, 150},
     .endereco = {14, 3}, .bairro = {14, 90}, .cep = {14, 119}, .saida = {14, 150}, .cidade = {16, 3},
     .fone = {16, 64}, .uf = {16, 93}, .inscricao = {16, 103}, .hora = {16, 150},
     .fonteNatureza = FonteImpressao::Comprimir17, .antes = kDataAntesDoEndereco},
}};

// A product row from the row's line, its numbers right-aligned; a discount row.
constexpr ColunasItemDevolucao kItens[] = {
    {.codigo = 1, .descricao = 10, .quantidade = 53, .classificacao = 64, .situacao = 70, .unidade = 75,
     .peso = 79, .unitario = 88, .total = 110, .aliquota = 132, .larguraQuantidade = 8, .larguraPeso = 10,
     .ajuste = Ajuste::AlignRight},
    {.codigo = 2, .descricao = 14, .quantidade = 61, .classificacao = 71, .situacao = 79, .unidade = 89,
     .peso = 100, .unitario = 120, .total = 140, .aliquota = 153, .larguraQuantidade = 8, .larguraPeso = 10,
     .ajuste = Ajuste::AlignRight},
};

// Totals, carrier and volumes.
constexpr std::array<LugaresFecho, 2> kLugaresFecho{{
    {.baseIcms = {53, 18}, .icms = {53, 45}, .baseSubstituicao = {53, 80}, .icmsSubstituicao = {53, 110},
     .produtos = {53, 145}, .frete = {56, 19}, .seguro = {56, 45}, .despesas = {56, 80}, .ipi = {56, 110},
     .total = {56, 145}, .transportadora = {60, 3}, .tipoFrete = {60, 92}, .placa = {60, 98}, .cgc = {60, 133},
     .endereco = {62, 3}, .cidade = {62, 80}, .uf = {62, 119}, .inscricao = {62, 133}, .volumes = {65, 11},
     .especie = {65, 23}, .pesoBruto = {65, 117}, .pesoLiquido = {65, 145}, .substituicao = true,
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
    {.baseIcms = {52, 19}, .icms = {52, 50}, .baseSubstituicao = {52, 85}, .icmsSubstituicao = {52, 115},
     .produtos = {52, 145}, .frete = {54, 19}, .seguro = {54, 50}, .despesas = {54, 85}, .ipi = {54, 115},
     .total = {54, 145}, .transportadora = {58, 3}, .tipoFrete = {58, 99}, .placa = {58, 107}, .cgc = {58, 133},
     .endereco = {60, 3}, .cidade = {60, 96}, .uf = {60, 126}, .inscricao = {60, 133}, .volumes = {62, 11},
     .especie = {62, 23}, .pesoBruto = {62, 125}, .pesoLiquido = {62, 149}, .substituicao = true,
     .fontePlaca = FonteImpressao::Comprimir12, .larguraPeso = 9},
}};
// Kelvro prints the number once more after its volumes, in the page's pitch.
constexpr Campo kNumeroSobOsVolumes[] = {{.linha = 69, .coluna = 108, .dado = Numero(), .mascara = kMascaraNumeroNota}};

// The boxes of a sheet the return goes on from: asterisks where the foot's boxes are, but for Nevrak's carrier name
// and volumes, voided from further left; Kelvro voids its volumes and their kind with five.
constexpr LugaresFecho kLugaresAnuladosNevrak = [] {
  LugaresFecho l = kLugaresFecho[0];
  l.transportadora.coluna = 2;
  l.volumes.coluna = 5;
  return l;
}();
using F = LugaresFecho;
constexpr Asterisco<F> kCaixasNevrak[] = {
    {&F::baseIcms}, {&F::icms}, {&F::baseSubstituicao}, {&F::icmsSubstituicao}, {&F::produtos}, {&F::frete},
    {&F::seguro}, {&F::despesas}, {&F::ipi}, {&F::total}, {&F::transportadora}, {&F::tipoFrete, "*"}, {&F::placa},
    {&F::cgc}, {&F::endereco}, {&F::cidade}, {&F::uf, "**"}, {&F::inscricao}, {&F::volumes}, {&F::especie},
    {&F::pesoBruto}, {&F::pesoLiquido},
};
constexpr Asterisco<F> kCaixasKelvro[] = {
    {&F::baseIcms}, {&F::icms}, {&F::baseSubstituicao}, {&F::icmsSubstituicao}, {&F::produtos}, {&F::frete},
    {&F::seguro}, {&F::despesas}, {&F::ipi}, {&F::total}, {&F::transportadora}, {&F::tipoFrete, "*"}, {&F::placa},
    {&F::cgc}, {&F::endereco}, {&F::cidade}, {&F::uf, "**"}, {&F::inscricao}, {&F::volumes, "*****"},
    {&F::especie, "*****"}, {&F::pesoBruto}, {&F::pesoLiquido},
};

// The carry labels, at column 10 of the line they fall on, both printed whatever the total.
constexpr auto kATransportar = RotuloTransporte(
    {.rotulo = {0, 10}, .texto = outgoing::kTextoATransportar, .mascara = kMascaraTransporte});
constexpr auto kDeTransporte = RotuloTransporte(
    {.rotulo = {0, 10}, .texto = outgoing::kTextoDeTransporte, .mascara = kMascaraTransporte});

// References: the label and one outgoing invoice a line, from the block's line.
constexpr Campo kRotuloReferencias[] = {{0, 3, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 3, PorRegra(ReferenciaNota)}};

// The host's spooler and preview settings stay as it left them.
constexpr Geometria kGeometria{.linhas = 88, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};

// The statements carry the plants' tag; the rural property's does not. The items come sorted by description, each
// row with the number of rows of the return.
constexpr const char* kTag = "/*PRG #7956*/";
constexpr ConsultasDevolucao kConsultas{.itens = "itens_devolucao_contados",
                                        .referencias = "referencias_devolucao_nevrak",
                                        .atualiza = "atualiza_devolucao_impressa_nevrak",
                                        .tagCabecalho = kTag};

constexpr int kLarguraObservacao = 141;

// The last item row and the observation below it go to the next sheet together when they do not fit on this one:
// before each body line of the last row, the sheet's places with this line and the observation's lines.
bool MantemUltimoItemComObservacao(DocumentoDevolucao& doc, const Devolucao& L, const Corpo& corpo, int lidas) {
  if (lidas != doc.Itens().FieldByName("QTD_ITENS").AsInteger()) return false;
  return corpo.LugaresNaFolha() + 1 + LinhasDaObservacao(doc, L) > L.quebra.transporte.areas[0].limite;
}

constexpr auto cabecalho(std::size_t forma) {
  return Junta(NaForma(kTopo, forma), Cliente(kClientes[forma], kFormatoDevolucao));
}
constexpr auto kCabecalhoNevrak = cabecalho(0);
constexpr auto kCabecalhoKelvro = cabecalho(1);
constexpr auto kFechoNevrak = Fecho(kLugaresFecho[0], kFormatoDevolucao);
constexpr auto kFechoKelvro = Junta(Fecho(kLugaresFecho[1], kFormatoDevolucao), ComoMapa(kNumeroSobOsVolumes));

// The body by lines: the header leaves the line at `cabecalho`, a sheet takes `limite` body lines, the first of a
// continuation sheet being "DE TRANSPORTE"; a text row's every piece is a line of the sheet.
constexpr Quebra quebra(int cabecalho, int limite, Mapa cabecalhoFolha, Mapa asteriscos) {
  return Transporta(kPorLinhas, {.areas = {{{.linhaInicial = cabecalho,
                                             .limite = limite,
                                             .aTransportar = kATransportar,
                                             .deTransporte = kDeTransporte}}},
                                 .rodapeFolha = asteriscos,
                                 .cabecalhoFolha = cabecalhoFolha});
}

constexpr Devolucao forma(Mapa cabecalho, Mapa produto, Mapa desconto, Quebra q, Mapa fecho,
                          int linhaReferencias, int maximoReferencias, int colunaObservacao) {
  return {.consultas = kConsultas,
          .cabecalho = cabecalho,
          .primeiraLinhaCorpo = q.transporte.areas[0].linhaInicial + 1,
          .produto = produto,
          .desconto = desconto,
          .texto = {.coluna = 8, .mantemQuebra = true},
          .colunaObservacao = colunaObservacao,
          .larguraObservacao = kLarguraObservacao,
          .quebra = q,
          .fecho = fecho,
          .referencias = {.linhaRotulo = linhaReferencias, .maximo = maximoReferencias,
                          .rotulo = kRotuloReferencias, .referencia = kReferencia},
          .colunaSoma = "VALOR_TOTAL_PRODUTO",
          .observacao = ObservacaoDevolucao::SobOUltimoItem,
          .quebraAntes = MantemUltimoItemComObservacao,
          .usoDasConsultas = UsoDasConsultas::DeUmUso};
}

constexpr auto kProdutoNevrak = ItemDevolucao(kItens[0]);
constexpr auto kProdutoKelvro = ItemDevolucao(kItens[1]);
constexpr auto kDescontoNevrak = DescontoDevolucao(10, 135);
constexpr auto kDescontoKelvro = DescontoDevolucao(14, 135);
constexpr auto kPreencheNevrak = Anulado(kLugaresAnuladosNevrak, kCaixasNevrak);
constexpr auto kPreencheKelvro = Anulado(kLugaresFecho[1], kCaixasKelvro);

constexpr LayoutDevolucao kNevrak = FormaDevolucao(
    kGeometria, forma(kCabecalhoNevrak, kProdutoNevrak, kDescontoNevrak,
                      quebra(27, 24, kCabecalhoNevrak, kPreencheNevrak), kFechoNevrak, 68, 9, 10));
constexpr LayoutDevolucao kKelvro = FormaDevolucao(
    kGeometria, forma(kCabecalhoKelvro, kProdutoKelvro, kDescontoKelvro,
                      quebra(26, 25, kCabecalhoKelvro, kPreencheKelvro), kFechoKelvro, 64, 13, 11));

// The plants' returns go to their forms, then the run ends silently; any other company's (0 when the current
// return refers to no outgoing invoice) print here. A window on no return warns and ends the run; a lookup whose
// statement fails fails the run.
constexpr Desvio<TComponent*, TRDprint*> kRotas[] = {{4, ImpressaoNotaDevolucaoBrenvaleMarvix},
                                                     {5, ImpressaoNotaDevolucaoBrenvaleLomber}};
constexpr DespachoDevolucao kDespacho{.rotas = {.rotas = kRotas, .apos = AposDesvio::Encerra},
                                      .falha = FalhaDespacho::Aviso};

void imprime(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout) {
  if (DespachaDevolucao(dono, rd, kDespacho)) return;
  DocumentoDevolucao doc(dono, rd, layout.familia);
  engine::Executa(doc, layout);
}

}  // namespace

RegistroLayout RegistroDevolucaoNevrak() {
  return RegistroDaDevolucao(kNevrak);
}

RegistroLayout RegistroDevolucaoKelvro() {
  return RegistroDaDevolucao(kKelvro);
}

}  // namespace returns

void ImpressaoNotaDevolucaoBrenvaleNevrak(TComponent* dono, TRDprint* rd) { returns::imprime(dono, rd, returns::kNevrak); }

void ImpressaoNotaDevolucaoBrenvaleKelvro(TComponent* dono, TRDprint* rd) { returns::imprime(dono, rd, returns::kKelvro); }

}  // namespace vorna
