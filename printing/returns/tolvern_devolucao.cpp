// The Tolvern return form: 66 lines by 160 columns at 6 lines and 20 characters per inch, always through the system
// spooler, one sheet a return. The family's run with its set-up dialog and stored numbers: a product line without
// quantity but with the fiscal classification, observation slices of 141 characters, a body of more than 13 lines
// refused, no references block and no stub. Its main query leaves out the entry time, the return's kind and the
// tax-substitution values, and the layout frees its queries when its run ends, also after an error.
#include "printing/engine/catalogo.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr Campo kTopo[] = {
    {4, 96, Lit("XX")},
    {.linha = 4, .coluna = 128, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr LugaresCliente kCliente{.natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1}, .documento = {12, 96},
                                  .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111},
                                  .saida = {14, 138}, .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 89},
                                  .inscricao = {16, 96}, .fonteNatureza = FonteImpressao::Comprimir17};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoDevolucao));

// A product row from the row's line: no quantity; the code in five places, never cut.
constexpr auto kProduto = ItemDevolucao({.codigo = 1, .descricao = 9, .classificacao = 76, .situacao = 84,
                                         .unidade = 93, .peso = 97, .unitario = 108, .total = 127, .aliquota = 145,
                                         .mascaraCodigo = "#####", .larguraCodigo = 5});
constexpr auto kDesconto = DescontoDevolucao(11, 135);

// Totals, carrier and volumes; the tax-substitution and insurance boxes read "0,00".
constexpr LugaresFecho kLugaresFecho{
    .baseIcms = {41, 19}, .icms = {41, 50}, .baseSubstituicao = {41, 85}, .icmsSubstituicao = {41, 115},
    .produtos = {41, 140}, .frete = {43, 19}, .seguro = {43, 54}, .despesas = {43, 85}, .ipi = {43, 115},
    .total = {43, 140}, .transportadora = {46, 2}, .tipoFrete = {46, 73}, .placa = {46, 79}, .cgc = {46, 105},
    .endereco = {48, 2}, .cidade = {48, 70}, .uf = {48, 97}, .inscricao = {48, 105}, .volumes = {50, 11},
    .especie = {50, 20}, .pesoBruto = {50, 105}, .pesoLiquido = {50, 138}, .fontePlaca = FonteImpressao::Comprimir12,
    .larguraPeso = 9};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoDevolucao);

// The spooler always, whatever the host set; the preview as the host left it.
constexpr Geometria kGeometria{.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .usaGerenciadorImpr = true};

constexpr const char* kLibera[] = {kConsultaCabecalho, kConsultaPropriedade, kConsultaItens, kConsultaAtualiza};

constexpr LayoutDevolucao kTolvern = FormaDevolucao(kGeometria, {
    // The model's main query without the entry time, the return's kind and the tax substitution: Istrane's.
    .consultas = {.cabecalho = "cabecalho_devolucao_istrane",
                  .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_istrane"},
    .liberaAoFim = kLibera,
    .cabecalho = kCabecalho,
    .primeiraLinhaCorpo = 22,
    .produto = kProduto,
    .desconto = kDesconto,
    .texto = {.coluna = 8, .mantemQuebra = true},
    .colunaObservacao = 11,
    .larguraObservacao = 141,
    .quebra = {.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 13}},
    .fecho = kFecho,
});

}  // namespace

RegistroLayout RegistroDevolucaoTolvern() {
  return RegistroDaDevolucao(kTolvern);
}

}  // namespace returns

void ImpressaoNotaDevolucaoTolvern(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kTolvern.familia);
  engine::Executa(doc, returns::kTolvern);
}

}  // namespace vorna
