// Tolvern outgoing invoice: a small pre-printed form of 66 lines by 160 columns per invoice, numbered by the run.
// The instalments run along one line under the header; the form has no tax block, no producer line, no driver and
// no receipt stub.
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_saida.h"
#include "printing/outgoing/regras.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// ---- the form ----------------------------------------------------------------------------------------------------

constexpr Campo kTopo[] = {
    {4, 96, Lit("XX")},
    {.linha = 4, .coluna = 128, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Expandido},
};
constexpr LugaresCliente kCliente{.natureza = {9, 1}, .cfop = {9, 52}, .nome = {12, 1}, .documento = {12, 96},
    .emissao = {12, 138}, .endereco = {14, 1}, .bairro = {14, 83}, .cep = {14, 111}, .saida = {14, 138},
    .cidade = {16, 1}, .fone = {16, 68}, .uf = {16, 90}, .inscricao = {16, 96}, .fonteNatureza = FonteImpressao::Comprimir17};
constexpr auto kCabecalho = Junta(ComoMapa(kTopo), Cliente(kCliente, kFormatoNota));

// Every instalment as "number  due date  value", one after the other along line 18, as many as there are.
constexpr Campo kParcela[] = {
    {.dado = Consulta("Q_Fatura", "numero_titulo")},
    {.dado = Consulta("Q_Fatura", "data_vencimento"), .prefixo = "  "},
    {.dado = Consulta("Q_Fatura", "valor"), .mascara = kMascaraValor, .prefixo = "  "},
};

// A product row: no quantity column, and the billing unit is not looked at.
constexpr Campo kItem[] = {
    {.coluna = 1, .dado = Item("CODIGO_PRODUTO"), .mascara = "#####", .largura = 5, .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 9, .dado = Item("DESCRICAO"), .largura = 40, .ajuste = Ajuste::Corta},
    {.coluna = 76, .dado = Item("CODIGO_CLASSIFICACAO"), .largura = 5, .ajuste = Ajuste::Corta},
    {.coluna = 84, .dado = Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {.coluna = 93, .dado = Item("CODIGO_UNIDADE_MEDIDA"), .largura = 3, .ajuste = Ajuste::Corta},
    {.coluna = 97, .dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoProduto, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 108, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 127, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 145, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem, .condicao = SemMarca(kMarcaSuframa)},
};

// Totals, carrier, volumes and order; the two ICMS-substitution boxes hold "0,00".
constexpr LugaresFecho kLugaresFecho{.baseIcms = {41, 19}, .icms = {41, 50}, .baseSubstituicao = {41, 85},
    .icmsSubstituicao = {41, 115}, .produtos = {41, 140}, .frete = {43, 19}, .seguro = {43, 50}, .despesas = {43, 85},
    .ipi = {43, 115}, .total = {43, 140}, .transportadora = {46, 2}, .tipoFrete = {46, 73}, .placa = {46, 79},
    .cgc = {46, 105}, .endereco = {48, 2}, .cidade = {48, 70}, .uf = {48, 97}, .inscricao = {48, 105},
    .volumes = {50, 11}, .especie = {50, 20}, .marca = {50, 51}, .pesoBruto = {50, 105}, .pesoLiquido = {50, 138},
    .pedido = {51, 23}, .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormatoNota);

constexpr LayoutNotaSaida kTolvern = NotaAutoNumerada(
    {.linhas = 66, .colunas = 160, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi20, .usaGerenciadorImpr = true},
    {.quebra = {.estilo = EstiloQuebra::QuebraAborta, .aborta = {.limite = 13}},
    .corpo = {.primeiraLinhaItem = 22,
              .limiarLinhaBranca = 12,
              .colunaTexto = 11,
              .larguraDescricaoTexto = 40,
              .colunaTotalTexto = 135,
              .larguraObservacao = 143,
              .colunaObservacao = 11,
              .colunaDescricaoTexto = 9},
    .cabecalho = kCabecalho,
    .parcelas = {.corrida = {.linha = 18, .coluna = 1, .limite = 146, .distancia = 10}, .corrido = kParcela},
    .item = kItem,
    .fecho = kFecho});

}  // namespace

engine::RegistroLayout outgoing::RegistroTolvern() {
  return RegistroDaNota(kTolvern);
}

void ImpressaoNotaSaidaTolvern(TF_Nota_Faturada** form) { ExecutaNoDocumento(kTolvern, form); }

}  // namespace vorna
