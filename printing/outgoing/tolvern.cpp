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

constexpr Campo kCabecalho[] = {
    {4, 96, Lit("XX")},
    {.linha = 4, .coluna = 128, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = kExpandido},
    {.linha = 9, .coluna = 1, .dado = Cab("DESCRICAO_NATUREZA_OPERACAO"), .largura = 40, .ajuste = Ajuste::Corta,
     .fonte = kComprimir17},
    {9, 52, PorRegra(Cfop)},
    {12, 1, Cab("NOME_CLIENTE")},
    {12, 96, PorRegra(DocumentoDoCliente)},
    {12, 138, Cab("DATA_EMISSAO")},
    {14, 1, Cab("ENDERECO_CLIENTE")},
    {14, 83, Cab("BAIRRO_CLIENTE")},
    {14, 111, Cab("CEP_CLIENTE")},
    {14, 138, Cab("DATA_SAIDA")},
    {16, 1, Cab("CIDADE_CLIENTE")},
    {16, 68, Cab("FONE_CLIENTE")},
    {16, 90, Cab("UF_CLIENTE")},
    {16, 96, PorRegra(InscricaoDoCliente)},
};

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
    {.coluna = 97, .dado = Item("PESO_LIQUIDO"), .mascara = kMascaraPesoItem, .largura = 7,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 108, .dado = Item("VALOR_UNITARIO"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 127, .dado = Item("TOTAL_ITEM"), .mascara = kMascaraValor, .largura = 10,
     .ajuste = Ajuste::PadLeftSpaces},
    {.coluna = 145, .dado = Item("ALIQUOTA_ICMS"), .mascara = kMascaraAliquotaItem, .condicao = SemMarca(kMarcaSuframa)},
};

// Totals, carrier, volumes and order; the two ICMS-substitution boxes hold "0,00".
constexpr Campo kFecho[] = {
    {41, 19, Cab("BASE_ICMS"), kMascaraValor},
    {41, 50, Cab("IMPOSTO_ICMS"), kMascaraValor},
    {41, 85, Lit("0,00")},
    {41, 115, Lit("0,00")},
    {41, 140, Cab("TOTAL_PRODUTOS"), kMascaraValor},
    {43, 19, PorRegra(CaixaFrete)},
    {43, 50, Lit("0,00")},
    {43, 85, Cab("DESPESAS_ACESSORIAS"), kMascaraValor},
    {43, 115, Cab("VALOR_TOTAL_IPI"), kMascaraValor},
    {43, 140, Cab("VALOR_TOTAL"), kMascaraValor},
    {46, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 73, Cab("TIPO_FRETE")},
    {.linha = 46, .coluna = 79, .dado = Cab("PLACA_VEICULO"), .fonte = kComprimir12},
    {46, 105, Cab("CGC_TRANSPORTADORA")},
    {48, 2, Cab("ENDERECO_TRANSPORTADORA")},
    {48, 70, Cab("CIDADE_TRANSPORTADORA")},
    {48, 97, Cab("UF_TRANSPORTADORA")},
    {48, 105, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {.linha = 50, .coluna = 11, .dado = Cab("QUANTIDADE_VOLUMES"), .condicao = SeNaoZero()},
    {50, 20, Cab("ESPECIE_VOLUMES")},
    {50, 51, Cab("MARCA")},
    {50, 105, Cab("PESO_BRUTO"), kMascaraPesoTotal},
    {50, 138, Cab("PESO_LIQUIDO"), kMascaraPesoTotal},
    {.linha = 51, .coluna = 23, .dado = Cab("NUMERO_PEDIDO"), .prefixo = "Pedido No. - "},
};

constexpr LayoutNotaSaida kTolvern = NotaAutoNumerada(
    {.linhas = 66, .colunas = 160, .lpp = 0, .fonte = 4, .usaGerenciadorImpr = true},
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
  return RegistroDaNota("ex_ImpressaoNotaSaidaTolvern", kTolvern);
}

void ImpressaoNotaSaidaTolvern(TF_Nota_Faturada** form) {
  DocumentoNotaFaturada nota(form);
  Executa(nota, kTolvern);
}

}  // namespace vorna
