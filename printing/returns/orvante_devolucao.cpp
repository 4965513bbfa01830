// The Orvante return form: 66 lines by 140 columns at 6 lines and 12 characters per inch, one report for the run
// without the set-up dialog, the spooler and preview settings as the host left them. The returns print in the order
// of their entry invoice's number, each bearing its stored number by its last six digits. The items run over sheets
// of 18 counted lines (17 under a brought-forward line), an item's tax-group observation taking a line and a place of
// its own under it, the products' total carried between sheets; a sheet that goes on has its boxes filled with
// asterisks. The foot shows the volumes of the outgoing invoices referred to, and lists up to four of them. After
// printing, a return whose entry invoice is not cancelled is set to "I", and nothing else: the statement has no
// commit of its own, so the host's commit after the export makes it hold.
#include <memory>
#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_orvane.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/regras_comuns.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

// ---- rules ---------------------------------------------------------------------------------------------------

// A continued sheet bears characters 11 to 18 of the entry date's text: its time, when it has one.
std::optional<std::string> HoraDaEntrada(Documento& doc, const char*) { return Copy(doc.S("DATA_ENTRADA"), 11, 8); }

// The volumes of the outgoing invoices the return refers to, as text (empty when none has any).
std::optional<std::string> VolumesDasNotas(Documento& doc, const char*) {
  constexpr Parametro kDevolucao[] = {{"id_devolucao_cliente", Cab("ID_DEVOLUCAO_CLIENTE")}};
  // freed here, also on error
  std::unique_ptr<TQuery> q = Abre(doc, {.instrucao = "volumes_devolucao", .parametros = kDevolucao});
  if (q->IsEmpty()) return std::nullopt;
  return q->FieldByName("volumes").AsString();
}

// ---- the form ------------------------------------------------------------------------------------------------

// The header of every sheet; the continued sheets differ in the CEP and the time.
constexpr MapaForma<15> cabecalho(Dado cep, Dado hora) {
  return comum::Cabecalho({.documento = PorRegra(DocumentoClienteDevolucao), .colunaMarca = 109,
                           .larguraNatureza = 25, .saida = Cab("DATA_ENTRADA"), .cep = cep, .hora = hora});
}
constexpr auto kCabecalho = cabecalho(Cab("CEP_CLIENTE"), PorRegra(HoraEstacao));
constexpr auto kCabecalhoFolha = cabecalho(PorRegra(CepComMascara), PorRegra(HoraDaEntrada));

// An item line from the row's line; a rate without value prints "%" alone.
constexpr Campo kProduto[] = {
    {0, 1, Item("CODIGO_PRODUTO"), nullptr, 8, Ajuste::AlignRight},
    {0, 10, Item("DESCRICAO_PRODUTO"), nullptr, 50, Ajuste::Corta},
    {0, 62, Item("CODIGO_CLASSIFICACAO")},
    {0, 67, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 74, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 84, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 95, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 115, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNaoNulo()},
    {.coluna = 132, .dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .largura = 5, .ajuste = Ajuste::AlignRight,
     .condicao = SeNulo()},
};

// The item's tax-group observation on the line below it: its first 80 characters, joined.
constexpr Campo kObservacaoItem[] = {
    {0, 15, Item("OBSERVACAO"), nullptr, 80, Ajuste::Corta, Filtro::JoinLines}};

// Carry labels.
constexpr auto kATransportar = comum::ATransportar({0, 28});
constexpr auto kDeTransporte = comum::DeTransporte({0, 10});

// A sheet that goes on: the totals, carrier and volumes boxes filled with asterisks, the number one line lower.
constexpr auto kFolhaQueContinua = Junta(comum::kAnuladoOrvane, comum::kCanhotoOrvane);

// The last sheet: totals, carrier and volumes (the observation comes first, the references after).
constexpr auto kFecho = comum::Fecho({.larguraIpi = 15, .volumes = PorRegra(VolumesDasNotas)});
// The number below the references.
constexpr Campo kNumeroAoPe[] = {{62, 124, PorRegra(NumeroUltimosSeis)}};

// The return's observation, joined: characters 1-80, 81-160 and 161-240 on lines 36 to 38.
constexpr CampoFatiado kObservacao{
    .campo = {.linha = 36, .coluna = 30, .dado = Cab("OBSERVACAO"), .filtro = Filtro::JoinLines},
    .largura = 80,
    .fatias = 3};

// References: the label and one outgoing invoice a line, at most four.
constexpr Campo kRotuloReferencias[] = {{0, 23, Lit(returns::kRotuloReferencias)}};
constexpr Campo kReferencia[] = {{0, 23, PorRegra(ReferenciaNota)}};

// 18 counted lines on every sheet from line 21; the brought-forward line waits for a total that is not 0 and takes a
// place. A sheet the last line fills is left all the same: the next one holds the header and the foot only.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal.Com(&Regras::total, Total::NaoZero)
                                          .Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                                      {.areas = {{{.linhaInicial = 20,
                                                   .limite = 18,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalhoFolha});

// The status update: the return alone, by its key; skipped only when the entry invoice is cancelled.
constexpr Parametro kParametrosMarca[] = {{"id_devolucao_cliente", Cab("ID_DEVOLUCAO_CLIENTE")}};
constexpr const char* kCancelada[] = {"C"};

// The status update's query goes once it ran, and when the run ends, also after an error.
constexpr const char* kLibera[] = {kConsultaAtualiza};

constexpr Geometria kGeometria{
    .linhas = 66, .colunas = 140, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true};

constexpr LayoutDevolucao orvante() {
  LayoutDevolucao layout = FormaDevolucao(
      kGeometria, {.consultas = {.cabecalho = "cabecalho_devolucao_orvante",
                                 .cabecalhoPropriedade = "cabecalho_devolucao_propriedade_orvante",
                                 .itens = "itens_devolucao_orvante",
                                 .referencias = "referencias_devolucao_orvante",
                                 .atualiza = "marca_devolucao_impressa"},
                   .liberaAoFim = kLibera,
                   .cabecalho = kCabecalho,
                   .primeiraLinhaCorpo = 21,
                   .produto = kProduto,
                   .quebra = kQuebra,
                   .fecho = kFecho,
                   .referencias = {.linhaRotulo = 53, .maximo = 4, .rotulo = kRotuloReferencias,
                                   .referencia = kReferencia},
                   .canhoto = kNumeroAoPe,
                   .colunaSoma = "VALOR_TOTAL_PRODUTO",
                   .observacao = ObservacaoDevolucao::Nenhuma,
                   .situacaoTestada = SituacaoTestada::DaEntrada,
                   .linhaSemProduto = LinhaSemProduto::Desconto,
                   .observacaoItem = kObservacaoItem,
                   .observacaoFixa = kObservacao});
  layout.run.relatorio.setup = false;
  layout.run.escrita = {.bloco = {.consulta = kConsultaAtualiza, .parametros = kParametrosMarca},
                        .emPreview = true,
                        .colunaSituacao = "SITUACAO",
                        .situacoesImpressas = kCancelada};
  layout.escreve = LiberaAposEscrita;
  return layout;
}

constexpr LayoutDevolucao kOrvante = orvante();

}  // namespace

RegistroLayout RegistroDevolucaoOrvante() {
  return RegistroDaDevolucao(kOrvante);
}

}  // namespace returns

void ImpressaoNotaDevolucaoOrvante(TComponent* dono, TRDprint* rd) {
  returns::DocumentoDevolucao doc(dono, rd, returns::kOrvante.familia);
  engine::Executa(doc, returns::kOrvante);
}

}  // namespace vorna
