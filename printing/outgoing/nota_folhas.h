// The multi-sheet, pre-numbered outgoing-invoice family: the invoice already holds its number, its items run over
// as many sheets as they need (kPorItensComFolhas: "A TRANSPORTAR" / "DE TRANSPORTE", "Folha 01 / 03 - Continua..."),
// and the run marks each invoice printed with its company's series. Its data, its preset run and its hooks, on the
// engine's one run (printing/engine/layout.h).
//
// The run (kRunNotaFolhas, with the layout's geometry, gate and set-up dialog): the print confirmation where the
// layout asks it (not confirmed: nothing is set or printed); the selection (key 0 of VORNA.CLAUSULA_IN in the order
// of the stored number); the geometry; then per invoice:
//   - before its report opens (ChecaNotaFolhas): the printer port of its invoicing type where the layout looks it
//     up (no port: the warning kMensagemSemPorta and the silent stop), and the company's series (none, where the
//     layout requires it: the warning naming the company and the silent stop), so that an invoice that cannot be
//     marked is not printed either;
//   - the report opened, the stored number;
//   - ImprimeNotaFolhas: the header map with the first sheet's own fields and hook, the item rows through
//     kPorItensComFolhas (the sheet count written on every sheet once the last one is known), the layout's `aposItens` hook
//     for the rest of the last sheet, the last sheet's map and the foot map;
//   - the report closed, then MarcaNotaFolhas with the layout's statement (every invoice, preview too, unless the
//     layout skips invoices already printed). A failing printer leaves its invoice unmarked; the error goes on to
//     the host.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "printing/common/folhas_castrel.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/linhas.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/registro.h"
#include "printing/outgoing/documento_nota_faturada.h"

namespace vorna::outgoing {

inline constexpr const char* kMensagemSemPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";

// The family's document: the invoicing window, and the series its checks found for the invoice's write-back.
class DocumentoNotaFolhas : public DocumentoNotaFaturada {
 public:
  using DocumentoNotaFaturada::DocumentoNotaFaturada;
  std::string serie;
};

// The invoicing type of an invoice: 4 for especie "NS" of category "99", 5 for "NA" of "150", 3 otherwise.
int TipoFaturamento(const std::string& especie, const std::string& categoria);

enum class RegraSerie : std::uint8_t {
  Obrigatoria,    // PARAMETROS.serie; a company without one is refused
  UmSemControle,  // "1" when controla_numeracao_nota is 0 (a company without parameters too), else PARAMETROS.serie
                  // as it stands (none writes none)
};

// The layout's statements, each a .sql file of the family by name.
struct SqlFolhas {
  const char* porta = nullptr;  // the printer port of the invoicing type; nullptr: the port is not looked up
  const char* serie = nullptr;  // the company's numbering control and series
  const char* marca = nullptr;  // the invoice printed, with its series, and the order's print date
};

using GanchoFolhas = void (*)(DocumentoNotaFolhas&);

struct ItensFolhas {
  const char* consulta = "Q_Item_Nota_Frig";  // the window's query whose SQL the item rows take
  engine::Mapa produto;            // a row with a product code
  engine::Mapa texto;              // a row without product code nor body text
  // A body text row through the invoicing forms' multi-line text at this column: one row of the sheet whatever its
  // lines, the next row below its last one.
  int colunaTextoCorpo = 0;
  engine::Mapa corpo{};            // a body text row on one line, as this map prints it (instead of colunaTextoCorpo)
  engine::PulaLinha pula = nullptr;
  // A body text row line by line at this column (0: not this form), each line an item line: every line that ends
  // in a line break takes its place after the sheet test, the last one (without a break after it) takes its place
  // without the test; an empty line takes its place and prints nothing.
  int colunaTextoLinhas = 0;
};

// The lines of a body text as colunaTextoLinhas prints them: split at carriage returns, line feeds dropped; the
// last piece only when it is not empty. `ultimaSemTeste`: the last line follows a break and takes its place without
// the sheet test.
struct LinhasTexto {
  std::vector<std::string> linhas;
  bool ultimaSemTeste = false;
};
LinhasTexto LinhasDoTexto(const std::string& texto);

// The family's own data: its statements and series rule, the sheets (kPorItensComFolhas: places, labels, continuation
// foot, header of a new sheet), the maps and two hooks for what stays code.
struct NotaFolhas {
  SqlFolhas sql;
  RegraSerie serie = RegraSerie::Obrigatoria;
  bool pulaImpressa = false;       // no write-back for an invoice already printed
  engine::Quebra quebra;
  engine::Mapa cabecalho;          // every sheet (also the quebra's cabecalhoFolha)
  engine::Mapa primeiraFolha{};    // fields of the first sheet only
  GanchoFolhas aposPrimeiraFolha = nullptr;  // what else the first sheet alone prints
  ItensFolhas itens;
  GanchoFolhas aposItens = nullptr;  // the rest of the last sheet, after the item rows
  engine::Mapa ultimaFolha{};      // after the hook: "Folha m / m" and whatever the last sheet alone prints
  engine::Mapa rodape{};           // the foot of every sheet (repeated in the continuation foot)
};

// The family's run: one report per invoice without the set-up dialog, the invoice's stored number. A layout sets
// its geometry, its gate (Portao::AntesDaSelecao: the print dialog before anything) and its set-up dialog.
// The preview's print button stays as the host set it, also after the set-up dialog: the run marks an invoice
// printed after a preview too, so the preview must be able to print it.
inline constexpr engine::Run kRunNotaFolhas{
    .relatorio = {.posse = engine::PosseRelatorio::PorDocumento, .setup = false, .botaoImprimir = false},
    .regra = engine::RegraNumero::Armazenado,
};
constexpr engine::Run RunFolhas(const engine::Geometria& geometria, engine::Portao portao = engine::Portao::Nenhum,
                                bool setup = false) {
  engine::Run run = engine::ComGeometria(kRunNotaFolhas, geometria);
  run.portao = portao;
  run.relatorio.setup = setup;
  return run;
}

using LayoutNotaFolhas = engine::Layout<DocumentoNotaFolhas, NotaFolhas>;

void SelecionaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& familia);
void ChecaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& familia);
void ImprimeNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& familia);
void MarcaNotaFolhas(DocumentoNotaFolhas& nota, const NotaFolhas& familia, bool preview);

// A layout of the family: its run and its data on the family's hooks.
constexpr LayoutNotaFolhas NotaPreNumerada(const engine::Run& run, const NotaFolhas& familia) {
  return {.run = run,
          .familia = familia,
          .seleciona = SelecionaNotaFolhas,
          .antesDoDocumento = ChecaNotaFolhas,
          .imprime = ImprimeNotaFolhas,
          .escreve = MarcaNotaFolhas};
}

// The carry labels of the family's wide forms (printing/common/folhas_castrel.h).
using comum::kATransportarFolhas;
using comum::kDeTransporteFolhas;

// The carry labels of the family's dotted forms: the label and its 43 dots at column 8, the carried-out total at 66
// and the carried-in one at 65, all condensed.
inline constexpr engine::Campo kATransportarPontos[] = {
    {.coluna = 8, .dado = engine::Lit("A TRANSPORTAR..........................................."),
     .fonte = FonteImpressao::Comprimir12},
    {.coluna = 66, .dado = engine::Trab(engine::ValorTrabalho::Soma), .mascara = engine::kMascaraTransporte,
     .largura = 9, .ajuste = engine::Ajuste::PadLeftSpaces, .fonte = FonteImpressao::Comprimir12},
};
inline constexpr engine::Campo kDeTransportePontos[] = {
    {.coluna = 8, .dado = engine::Lit("DE TRANSPORTE..........................................."),
     .fonte = FonteImpressao::Comprimir12},
    {.coluna = 65, .dado = engine::Trab(engine::ValorTrabalho::Soma), .mascara = engine::kMascaraValor,
     .largura = 10, .ajuste = engine::Ajuste::PadLeftSpaces, .fonte = FonteImpressao::Comprimir12},
};

// The invoice's observations (Q_Observacao with the SQL of Q_Observacao_MetodoC, opened for the invoice), each in
// the slices given from the current line, only when the products' total differs from the ICMS base.
void ImprimeObservacoesDaBase(DocumentoNotaFaturada& nota, std::span<const engine::FatiaTexto> fatias,
                              int fonte = engine::kImp);

// The names its maps register under; a sister form on another layout's registration names its own.
struct NomesFolhas {
  const char* cabecalho = "cabecalho";
  const char* primeiraFolha = "primeira folha";
  const char* produto = "produto";
  const char* texto = "texto";
  const char* corpo = "corpo";
  const char* aTransportar = "a transportar";
  const char* deTransporte = "de transporte";
  const char* continuacao = "continuacao";
  const char* ultimaFolha = "ultima folha";
  const char* rodape = "rodape";
};

// What a layout of the family registers: its geometry and its maps.
engine::RegistroLayout RegistroDaNotaFolhas(const LayoutNotaFolhas& layout,
                                            const NomesFolhas& nomes = {});

}  // namespace vorna::outgoing
