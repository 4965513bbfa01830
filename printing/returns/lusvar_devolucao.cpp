// The Lusvar return forms: 68 lines at 8 lines and 17 characters per inch, 137 columns wide (the form's texts reach
// column 137), one report for the run without the set-up dialog. The owner only owns the queries: nothing of it is
// read, the entry invoice's own rural property comes through the main query. Every return not yet printed takes its
// number from its company's sequence, and is marked printed, inside one transaction before anything of it is placed;
// nothing is written after printing. Its items run over sheets of 19 counted lines (18 under a brought-forward line),
// an item's observation taking a line and a place of its own under it, the products' total carried between sheets.
// The newer form ("novo") moves the item columns and adds the IPI rate and value.
#include <string>

#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

// ---- rules ---------------------------------------------------------------------------------------------------

// The number box holds six digits: the number's plain text, its last six characters when longer.
std::optional<std::string> NumeroImpresso(Documento& doc, const char*) { return UltimosSeis(doc.Trabalho().Numero); }

std::optional<std::string> HoraEntrada(Documento& doc, const char*) { return Copy(doc.S("DATA_ENTRADA"), 11, 20); }

// A continued sheet prints the CEP as ddddd-ddd, whatever the stored text.
std::optional<std::string> CepComMascara(Documento& doc, const char*) {
  const std::string cep = doc.S("CEP_CLIENTE");
  return Copy(cep, 1, 5) + "-" + Copy(cep, 6, 3);
}

std::optional<std::string> PostoFiscal(Documento&, const char*) {
  return "CODIGO DO POSTO FISCAL: " + outgoing::PostoFiscalLusvar();
}

// ---- the form ------------------------------------------------------------------------------------------------

constexpr Campo kNomeCliente[] = {{.dado = Cab("CODIGO_CLIENTE")},
                                  {.dado = Cab("RAZAO_SOCIAL_CLIENTE"), .prefixo = "- "}};

// The header of every sheet; the CEP as stored on the first, masked on the others.
constexpr Campo kTopo[] = {
    {3, 130, PorRegra(NumeroImpresso)},
    {3, 112, Lit("X")},
    {8, 24, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 25, Ajuste::Corta},
    {8, 50, Cab("CODIGO_NATUREZA_OPERACAO")},
    {11, 24, Juncao(kNomeCliente)},
    {11, 101, Cab("CGC_CLIENTE")},
    {11, 126, Cab("DATA_EMISSAO")},
    {13, 24, Cab("ENDERECO_CLIENTE")},
    {13, 81, Cab("BAIRRO_CLIENTE")},
    {13, 126, Cab("DATA_ENTRADA"), nullptr, 10, Ajuste::Corta},
    {15, 24, Cab("CIDADE_CLIENTE")},
    {15, 75, Cab("FONE_CLIENTE")},
    {15, 92, Cab("UF_CLIENTE")},
    {15, 102, Cab("INSCRICAO_ESTADUAL_CLIENTE")},
    {15, 126, PorRegra(HoraEntrada)},
};
constexpr Campo kCepArmazenado[] = {{13, 109, Cab("CEP_CLIENTE")}};
constexpr Campo kCepMascarado[] = {{13, 109, PorRegra(CepComMascara)}};
constexpr auto kCabecalho = Junta(kTopo, kCepArmazenado);
constexpr auto kCabecalhoFolha = Junta(kTopo, kCepMascarado);

// Item columns: the first two where both forms have them, the others where each form has them.
constexpr Campo kItem[] = {
    {0, 24, Item("CODIGO_PRODUTO"), "######", 7, Ajuste::AlignRight},
    {0, 33, Item("DESCRICAO_PRODUTO"), nullptr, 25, Ajuste::Corta},
};
constexpr Campo kItemLusvar[] = {
    {0, 89, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 95, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 107, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 122, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 133, .dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};
constexpr Campo kItemLusvarNovo[] = {
    {0, 80, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 88, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 96, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 111, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 123, .dado = Item("ALIQUOTA_ICMS"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "0%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 127, .dado = Item("ALIQUOTA_IPI"), .mascara = "##%", .largura = 3, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
    {0, 129, Item("VALOR_IPI"), "###,##0.00", 9, Ajuste::AlignRight},
};
constexpr auto kProdutoLusvar = Junta(kItem, kItemLusvar);
constexpr auto kProdutoLusvarNovo = Junta(kItem, kItemLusvarNovo);

// The item's observation on the line below it: its first 80 characters, joined.
constexpr Campo kObservacaoItem[] = {
    {0, 33, Item("OBSERVACAO"), nullptr, 80, Ajuste::Corta, Filtro::JoinLines}};

// Carry labels.
constexpr Campo kATransportar[] = {{0, 32, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporte[] = {{0, 32, Trab(ValorTrabalho::Soma), kMascaraValor, 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "DE TRANSPORTE .....  "}};

// A sheet that goes on: the totals and carrier boxes filled with asterisks, the fiscal post and the number.
constexpr Campo kFolhaQueContinua[] = {
    {41, 24, Lit("******")}, {41, 52, Lit("******")}, {41, 72, Lit("******")}, {41, 94, Lit("******")},
    {41, 114, Lit("******")},
    {43, 24, Lit("******")}, {43, 52, Lit("******")}, {43, 94, Lit("******")}, {43, 114, Lit("******")},
    {46, 24, Lit("****************")}, {46, 109, Lit("***")}, {46, 114, Lit("********")},
    {48, 24, Lit("****************")}, {48, 81, Lit("*******")}, {48, 114, Lit("*********")},
    {50, 30, Lit("***")}, {50, 46, Lit("*****")}, {50, 64, Lit("DIVERSAS")}, {50, 102, Lit("*******")},
    {50, 119, Lit("*******")},
    {53, 78, PorRegra(PostoFiscal)},
    {64, 124, PorRegra(NumeroImpresso)},
};

// The last sheet: totals, carrier, volumes, the fiscal post and the number; the observation comes first.
constexpr Campo kFecho[] = {
    {41, 24, Cab("BASE_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 41, Cab("IMPOSTO_ICMS"), kMascaraValor, 15, Ajuste::AlignRight},
    {41, 72, Lit("0,00")},
    {41, 94, Lit("0,00")},
    {41, 105, Cab("TOTAL_PRODUTOS"), kMascaraValor, 21, Ajuste::AlignRight},
    {43, 24, Cab("FRETE"), kMascaraValor, 15, Ajuste::AlignRight},
    {43, 52, Lit("0,00")},
    {43, 94, Lit("0,00")},
    {43, 105, Cab("VALOR_TOTAL"), kMascaraValor, 21, Ajuste::AlignRight},
    {46, 24, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {46, 91, Cab("TIPO_FRETE")},
    {46, 109, Cab("UF_TRANSPORTADORA")},
    {46, 114, Cab("CGC_TRANSPORTADORA")},
    {48, 24, Cab("ENDERECO_TRANSPORTADORA")},
    {48, 81, Cab("CIDADE_TRANSPORTADORA")},
    {50, 30, Cab("QUANTIDADE_VOLUMES")},
    {50, 46, Cab("ESPECIE_VOLUMES")},
    {50, 102, Cab("PESO_BRUTO"), "#,##0.000", 9, Ajuste::AlignRight},
    {50, 119, Cab("PESO_LIQUIDO"), "#,##0.000", 9, Ajuste::AlignRight},
    {53, 78, PorRegra(PostoFiscal)},
    {64, 124, PorRegra(NumeroImpresso)},
};
// The return's observation, joined: characters 1-80, 81-160 and 161-240 on lines 36 to 38.
constexpr CampoFatiado kObservacao{
    .campo = {.linha = 36, .coluna = 33, .dado = Cab("OBSERVACAO"), .filtro = Filtro::JoinLines},
    .largura = 80,
    .fatias = 3};

// 19 counted lines on every sheet from line 19; the brought-forward line waits for a total that is not 0 and takes a
// place. A sheet is left when full and more follows, and after the last line when the return counted more than one
// sheet's places: that last sheet holds the header and the foot only.
constexpr Quebra kQuebra{
    .estilo = EstiloQuebra::QuebraTransporte,
    .transporte = {.areas = {{{.linhaInicial = 18,
                                .limite = 19,
                                .aTransportar = kATransportar,
                                .deTransporte = kDeTransporte,
                                .quandoDeTransporte = Quando::AdiadoAteTotal,
                                .deTransporteOcupaLugar = true,
                                .totalNaoZero = true}}},
                   .quebraNoFim = true,
                   .rodapeFolha = kFolhaQueContinua,
                   .cabecalhoFolha = kCabecalhoFolha,
                   .fimSemDeTransporte = true},
};

constexpr Geometria kGeometria{.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17};

constexpr LayoutDevolucao forma(const char* itens, Mapa produto) {
  LayoutDevolucao layout = FormaDevolucao(
      kGeometria, {.consultas = {.cabecalho = "cabecalho_devolucao_lusvar", .itens = itens},
                   .cabecalho = kCabecalho,
                   .primeiraLinhaCorpo = 19,
                   .produto = produto,
                   .quebra = kQuebra,
                   .fecho = kFecho,
                   .colunaSoma = "VALOR_TOTAL_PRODUTO",
                   .observacao = ObservacaoDevolucao::Nenhuma,
                   .dono = DonoDevolucao::SoDasConsultas,
                   .numero = NumeroDevolucao::DaRun,
                   .observacaoItem = kObservacaoItem,
                   .observacaoFixa = kObservacao});
  // Numbered and marked printed in a transaction before the return is placed; nothing is written after it.
  layout.run.relatorio.setup = false;
  layout.run.regra = RegraNumero::EmTransacao;
  layout.run.blocoNumero = kEscritaSituacaoDevolucao.bloco;
  layout.run.escrita = {};
  layout.run.emTransacao = {.colunaSituacao = "SITUACAO_DEVOLUCAO",
                            .colunaNumero = "NOTA_ENTRADA",
                            .semJanela = true,
                            .colunaBloco = "SITUACAO",
                            .situacoesSemBloco = kImpressaOuCancelada,
                            .avanco = "avanca_sequencia_devolucao"};
  return layout;
}

constexpr LayoutDevolucao kLusvar = forma("itens_devolucao_lusvar", kProdutoLusvar);
constexpr LayoutDevolucao kLusvarNovo = forma("itens_devolucao_lusvar_novo", kProdutoLusvarNovo);

void imprime(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout) {
  DocumentoDevolucao doc(dono, rd, layout.familia);
  engine::Executa(doc, layout);
}

}  // namespace

RegistroLayout RegistroDevolucaoLusvar() {
  return RegistroDaDevolucao(kLusvar);
}
RegistroLayout RegistroDevolucaoLusvarNovo() {
  return RegistroDaDevolucao(kLusvarNovo);
}

}  // namespace returns

void ImpressaoNotaDevolucaoLusvar(TComponent* dono, TRDprint* rd) { returns::imprime(dono, rd, returns::kLusvar); }
void ImpressaoNotaDevolucaoLusvarNovo(TComponent* dono, TRDprint* rd) {
  returns::imprime(dono, rd, returns::kLusvarNovo);
}

}  // namespace vorna
