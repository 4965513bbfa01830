// The Lusvar return forms: 68 lines at 8 lines and 17 characters per inch, 137 columns wide (the form's texts reach
// column 137), one report for the run without the set-up dialog. The owner only owns the queries: nothing of it is
// read, the entry invoice's own rural property comes through the main query. Every return not yet printed takes its
// number from its company's sequence, and is marked printed, inside one transaction before anything of it is placed;
// nothing is written after printing. Its items run over sheets of 19 counted lines (18 under a brought-forward line),
// an item's observation taking a line and a place of its own under it, the products' total carried between sheets.
// The newer form ("novo") moves the item columns and adds the IPI rate and value.
#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_lusvar.h"
#include "printing/common/outgoing_texts.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/engine/engine.h"
#include "printing/engine/regras_comuns.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

// ---- the form ------------------------------------------------------------------------------------------------

// The header of every sheet; the CEP as stored on the first, masked on the others.
constexpr auto kCabecalho = comum::CabecalhoLusvar(comum::kLusvarDevolucao);
constexpr auto kCabecalhoFolha = comum::CabecalhoLusvar(comum::kLusvarDevolucaoFolha);

// Item columns: the first two where both forms have them, the others where each form has them.
constexpr Campo kItem[] = {
    {0, 24, Item("CODIGO_PRODUTO"), "######", 7, Ajuste::AlignRight},
    {0, 33, Item("DESCRICAO_PRODUTO"), nullptr, 25, Ajuste::Corta},
};
constexpr Campo kItemLusvar[] = {
    {0, 89, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 95, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
};
constexpr Campo kItemLusvarNovo[] = {
    {0, 80, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 88, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
};
constexpr auto kProdutoLusvar = Junta(Junta(kItem, kItemLusvar), ComoMapa(comum::kFimDoItemLusvar));
constexpr auto kProdutoLusvarNovo = Junta(Junta(kItem, kItemLusvarNovo), ComoMapa(comum::kFimDoItemLusvarNovo));

// The item's observation on the line below it: its first 80 characters, joined.
constexpr Campo kObservacaoItem[] = {
    {0, 33, Item("OBSERVACAO"), nullptr, 80, Ajuste::Corta, Filtro::JoinLines}};

// Carry labels.
constexpr auto kATransportar = comum::ATransportar({0, 32});
constexpr auto kDeTransporte = comum::DeTransporte({0, 32});

// A sheet that goes on: the totals and carrier boxes filled with asterisks, the fiscal post and the number.
constexpr auto kFolhaQueContinua = comum::FolhaQueContinuaLusvar(comum::kLusvarDevolucao);

// The last sheet: totals, carrier, volumes, the fiscal post and the number; the observation comes first.
constexpr auto kFecho = comum::FechoLusvar(comum::kLusvarDevolucao);
// The return's observation, joined: characters 1-80, 81-160 and 161-240 on lines 36 to 38.
constexpr CampoFatiado kObservacao{
    .campo = {.linha = 36, .coluna = 33, .dado = Cab("OBSERVACAO"), .filtro = Filtro::JoinLines},
    .largura = 80,
    .fatias = 3};

// 19 counted lines on every sheet from line 19; the brought-forward line waits for a total that is not 0 and takes a
// place. A sheet is left when full and more follows, and after the last line when the return counted more than one
// sheet's places: that last sheet holds the header and the foot only.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal.Com(&Regras::total, Total::NaoZero)
                                          .Com(&Regras::fim, FimDoCorpo::QuebraNoFimSemDeTransporte),
                                      {.areas = {{{.linhaInicial = 18,
                                                   .limite = 19,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalhoFolha});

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
