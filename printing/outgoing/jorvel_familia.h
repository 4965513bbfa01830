// The Jorvel family of outgoing invoices (Jorvel, JorvelNorte, Gadrin, Rulmet): one report for the whole selection,
// a new sheet per invoice, a fixed item area with no overflow handling, and every printed invoice written back.
//
// A layout is a LayoutJorvel: the family's preset run (kRunJorvel: the host's print dialog before anything, or the
// set-up dialog after Abrir with ComSetup) with the form's geometry, and the family's data (Jorvel): the printer
// component, the billing methods that take the item SQL of Q_Item_Nota_MetodoC, the item area's places, the maps
// (header, item row, foot, stub), the observation lines and the slaughter lines as data, and hooks for what stays
// code. The export builds the document (DocumentoJorvel) and runs ComMetodoFaturamento(layout):
//   the billing method (ConfigValue calculo_faturamento) read once, before the gate; a refused print dialog ends the
//   run with nothing opened, printed or written, a cancelled set-up dialog is the silent abort; the geometry (unless
//   the layout keeps the component's own), one Abrir, then the selection (key 0 of VORNA.CLAUSULA_IN in the order of
//   the stored number). Per invoice: a number in mode 0 whatever the invoice's situation (an invoice already printed
//   is renumbered), the header map, the item rows, the body (the body observations wrapped at 61 from a start line
//   chosen by the item count, or the layout's body hook), the company's parameters, the destination's freight and
//   the invoice's weight (and the layout's further queries), the foot map, the observation lines, the hook, the
//   slaughter lines and the stub map; then the write-back (in preview too, since a previewed invoice can still be
//   printed from the preview) and the next number in a mode above 0; NovaPagina between invoices and one Fechar.
//   Failure: the sheets of the invoice that stopped are dropped, the report is closed and the error goes on;
//   invoices written back before it stay printed and numbered.
//
// Between the body and the hooks, Trabalho::Linha is the line after the last body or observation line printed.
#pragma once

#include <array>
#include <vector>

#include "printing/common/textos_rulmet.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/registro.h"
#include "printing/engine/regras_comuns.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/nota_saida.h"

namespace vorna::outgoing {

inline constexpr const char* kMascaraPesoVolumes = "###.000";  // gross and net weight of the volumes

// The lines of Q_Observacao, each wrapped at 61: from `linha` while the line is at most `ultima`, at `coluna` with
// `fonte`. linha 0: they follow the body observations on the next lines, with no limit. noCorpo: the layout's body
// hook prints them.
struct ObservacoesJorvel {
  int linha = 0;
  int ultima = 0;
  int coluna = 0;
  int fonte = engine::kImp;
  bool noCorpo = false;
};

// The slaughter lines: the plant's name and its city, state and CNPJ (an installation setting) on two lines from
// `linha`, for company 1 with an order category below 210 (with the layout's text `empresa1`) and for company 2.
// linha 0: none.
struct LinhasAbate {
  int linha = 0;
  int fonte = engine::kImp;
  const char* empresa1 = nullptr;
};

// Every printed invoice is written back, in preview too and when it was printed before.
inline constexpr engine::Parametro kParametrosAtualizaNota[] = {
    {"nota", engine::Janela("NumeroProximaNota")},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
    {"sequencial_pedido", engine::Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
};
inline constexpr engine::EscritaRetorno kEscritaNotaJorvel{
    .bloco = {.consulta = "Q_Atualiza_Nota", .parametros = kParametrosAtualizaNota},
    .emPreview = true,
    .documentoImpresso = true};

// The start line of a text below the items, by the item count: up to nine items, ten to twelve (ten takes the band
// of eleven and twelve, so the text never starts right under the last item line), more than twelve.
using LinhasPorItens = std::array<int, 3>;
int LinhaPorItens(const LinhasPorItens& linhas, int itens);

// The body: what follows the item rows, from the item count; sets Trabalho::Linha.
using GanchoCorpo = void (*)(DocumentoNotaFaturada& nota, int itens);

// The window as the family's document, printing on RDprint4 or RDprint.
class DocumentoJorvel : public DocumentoNotaFaturada {
 public:
  DocumentoJorvel(TF_Nota_Faturada** janela, bool rdprint4) : DocumentoNotaFaturada(janela), rdprint4_(rdprint4) {}
  TRDprint& RD() override {
    return rdprint4_ ? membro(F().RDprint4, "RDprint4") : DocumentoNotaFaturada::RD();
  }

 private:
  bool rdprint4_;
};

// What the family adds to its run.
struct Jorvel {
  bool rdprint4 = false;                   // prints on RDprint4, else on RDprint
  std::array<const char*, 2> metodos{};    // billing methods whose items come from Q_Item_Nota_MetodoC
  int primeiraLinhaItem = 0;
  LinhasPorItens linhaCorpo{};             // body observations (when no body hook)
  int colunaCorpo = 11;
  engine::Mapa cabecalho;
  engine::Mapa item;                       // an item row, at its line
  engine::Mapa itemSemIpi{};               // the item row when Q_Parametros.IMPRIME_IPI_NOTA is not 1 (empty: item)
  GanchoCorpo corpo = nullptr;             // instead of the body observations
  GanchoNota aposReabrir = nullptr;        // after the parameters, freight and weight are reopened
  engine::Mapa fecho;                      // totals, carrier, volumes
  ObservacoesJorvel observacoes{};
  GanchoNota aposObservacoes = nullptr;    // after the observation lines, before the slaughter lines
  LinhasAbate abate{};
  engine::Mapa canhoto;
  bool itensMetodoC = false;               // set by the run: the run's billing method is one of `metodos`
};

// The family's run: the host's print dialog before anything, the selection once the one report of the run is open
// (the preview's print button stays as the component has it: an invoice written back in preview can still be
// printed from there), each invoice numbered in mode 0 even when printed before, the sequence lock taken for every
// invoice (in a mode above 0 too: its write-back writes the order's titles, and the lock comes before them), the
// write-back Q_Atualiza_Nota (in preview too and for an invoice printed before) and always the next number in a mode
// above 0.
inline constexpr engine::Run kRunJorvel{
    .portao = engine::Portao::AntesDaSelecao,
    .selecao = engine::MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .setup = false, .botaoImprimir = false},
    .regra = engine::RegraNumero::PelaJanela,
    .numeracao = {.renumeraImpresso = true, .bloqueiaSempre = true},
    .escrita = kEscritaNotaJorvel,
    .avanco = engine::Avanco::Sempre,
};
// The form's lines, columns and pitch; the lines per inch and the spooler flag stay as the component has them.
constexpr engine::Run ComFormulario(engine::Run run, int linhas, int colunas, int tamanhoPadrao) {
  return engine::ComGeometria(run, {.linhas = linhas, .colunas = colunas, .lpp = engine::kLppDoComponente,
                                    .tamanhoPadrao = tamanhoPadrao, .gerenciadorDoHost = true});
}
// The set-up dialog after Abrir instead of the print dialog.
constexpr engine::Run ComSetup(engine::Run run) {
  run.portao = engine::Portao::Nenhum;
  run.relatorio.setup = true;
  return run;
}
// Numbering: 1000000 becomes 1000001.
constexpr engine::Run SaltandoSeisZeros(engine::Run run) {
  run.numeracao.saltaSeisZeros = true;
  return run;
}

using LayoutJorvel = engine::Layout<DocumentoJorvel, Jorvel>;

void SelecionaJorvel(DocumentoJorvel& nota, const Jorvel& familia);
void ImprimeNotaJorvel(DocumentoJorvel& nota, const Jorvel& familia);

constexpr LayoutJorvel LayoutDaFamiliaJorvel(const engine::Run& run, const Jorvel& familia) {
  return {.run = run, .familia = familia, .seleciona = SelecionaJorvel, .imprime = ImprimeNotaJorvel};
}
// The layout as this run prints it: with the billing method read now (ConfigValue calculo_faturamento).
LayoutJorvel ComMetodoFaturamento(LayoutJorvel layout);

// What a layout of the family registers: its geometry, its maps and the maps its hooks print.
engine::RegistroLayout RegistroDaJorvel(const LayoutJorvel& layout,
                                        std::vector<engine::MapaDoLayout> outros = {});

// ---- the family's rules and steps ------------------------------------------------------------------------------

// The client's tax number: the CNPJ pieces for a legal person ("J"), the CPF pieces for any other.
std::optional<std::string> CpfCnpjCliente(engine::Documento& nota, const char*);
// The state registration as the database function VORNA.formata_rg_inscricao formats it.
std::optional<std::string> InscricaoFormatada(engine::Documento& nota, const char*);
// The carrier's tax number in the CNPJ pieces when it has exactly 14 characters, else as stored.
std::optional<std::string> CnpjTransportadora(engine::Documento& nota, const char*);
// The species of volumes: the invoice's when the last item's quantity is at most 1, else "DIVERSOS".
std::optional<std::string> EspecieVolumes(engine::Documento& nota, const char*);
// The slaughter lines are printed for this invoice.
bool ComAbate(engine::Documento& nota);
// The second slaughter line of company 1 or 2 (VORNA_ABATE_EMPRESA_1, VORNA_ABATE_EMPRESA_2, with defaults).
std::string LinhaPlantaAbate(int empresa);

// The ICMS summary's rules of the freight: the freight's ICMS (FRETE times Q_Frete.ALIQUOTA_ICMS / 100), the
// summary row's base and tax net of it, each in the argument's mask (default "#,###,##0.00").
std::optional<std::string> IcmsFrete(engine::Documento& nota, const char* mascara);
std::optional<std::string> BaseSemFrete(engine::Documento& nota, const char* mascara);
std::optional<std::string> ImpostoSemFrete(engine::Documento& nota, const char* mascara);
// The lines of a freight service under the ICMS agreement 25/90 (argument "valor", "base" or "icms"): the service's
// value, the base (Q_Parametros.PERCENTUAL_BASE of FRETE) and the ICMS retained on it at the freight's rate.
std::optional<std::string> LinhaConvenio(engine::Documento& nota, const char* qual);
using comum::kTituloConvenio;
// Q_Resumo reopened for the invoice.
TQuery& AbreResumo(DocumentoNotaFaturada& nota);

// The fiscal-seal line: "ESTA NF ACOMPANHA SELO FISCAL N. " and SELO_FISCAL, when Q_Parametros (as it stands) uses
// seals.
constexpr engine::Campo LinhaSeloFiscal(int linha, int coluna, int fonte) {
  return {.linha = linha, .coluna = coluna, .dado = engine::Cab("SELO_FISCAL"),
          .prefixo = "ESTA NF ACOMPANHA SELO FISCAL N. ", .fonte = fonte,
          .condicao = engine::SeIgual(engine::Consulta("Q_Parametros", "UTILIZA_SELO_FISCAL"), "1")};
}

}  // namespace vorna::outgoing
