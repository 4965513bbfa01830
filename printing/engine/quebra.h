// The body and sheet engine: the current line, the body-line count, and what happens when a body is longer than a
// form (the overflow style, `EstiloQuebra`). Labels, limits, asterisk masks and their places are the layout's data
// (maps, campo.h); the engine does the mechanics, the same for every family.
//
// A layout drives the body with one `Corpo`: `Inicia` before the first body line, `Linha`
// before every body line (it gives the line the body line goes on, and leaves the sheet first when the style says
// so), `Soma` for what adds to a running total, `Fim` after the last body line. A row that prints several lines takes
// every further line from `Linha` too (a continuation or text line; a multi-line text: ImprimeMultilinhaNoCorpo,
// texto.h), never from the report's line alone: the body then knows where the row ended, and its style decides
// whether such a line takes a place of the sheet. The working values the fields read
// (Trabalho: Linha, LinhasCorpo, Folha, TotalFolhas, Soma ...) are kept on the document. Each style's rules stand
// above the record that configures it. The sheet count is not foretold: the sheet the body ends on is the document's
// last (Fim tells the document, Documento::FolhasConhecidas), and what a sheet being left prints with the count
// ("Folha 01 / 03 - Continua...") is written then.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

#include "platform/db/db.h"
#include "printing/engine/campo.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

inline constexpr const char* kMensagemItensDemais = "A nota possui mais itens que o permitido!";

using Gancho = void (*)(Documento&);
// A row that the move to the next item row passes over (not printed, not counted); nullptr: none.
using PulaLinha = bool (*)(TQuery& itens);

// QuebraAborta: one sheet (Aborta). QuebraTransporte: carry labels between sheets (Regras, Transporte; the named
// styles below, among them the one by rows on sheets marked "Folha n / m"). QuebraContinua: pages with a footer and
// "CONTINUA..." (Continua).
enum class EstiloQuebra : std::uint8_t { QuebraAborta, QuebraTransporte, QuebraContinua };

// When a carry label prints. `aTransportar` takes Sempre or ComTotal. `deTransporte`, on the line after
// `linhaInicial`: always (Sempre), only with a total (ComTotal), as soon as there is a total, before a later body
// line (AdiadoAteTotal), or before the area's next body line whatever the total when the sheet began, when the
// total is not 0 (NaProximaLinha; a sheet without a further body line gets none, and DeTransportePendente tells the
// layout so). "A total" is what `Total` says of what was added before the line that leaves the sheet.
enum class Quando : std::uint8_t { Sempre, ComTotal, AdiadoAteTotal, NaProximaLinha };

// The one-sheet style: `Linha` advances the line and the count; `Fim` refuses a body of more than `limite` counted
// lines: the information message `mensagem`, then the silent abort. What was placed stays placed (the run closes
// the report). `limite` 0 (the default): no limit, the body prints on its one sheet however long it is.
struct Aborta {
  int limite = 0;
  const char* mensagem = kMensagemItensDemais;
};

// How the places of a carried body's sheet are counted.
enum class Lugares : std::uint8_t {
  PorLinha,  // every body line takes a place
  // By rows: a row's continuation lines (TipoLinha::Continuacao) advance the line but take no place and never leave
  // the sheet.
  PorItem,
  // The rows are counted before the first one prints (Corpo::Inicia, by Regras::peso: a text row may weigh other
  // than its lines, a blank line before it weighs nothing): a sheet is left only while that count, plus every
  // continuation line so far, is more than one sheet's places; and a text or continuation line takes its place
  // before its sheet test, so one that finds the sheet full goes to the next sheet without a place there. Every line
  // counts.
  ContadosAntes,
};

// What the body's end (Corpo::Fim) does with the sheet it ends on.
enum class FimDoCorpo : std::uint8_t {
  Fica,  // nothing: the body ends on its sheet, full or not
  // A sheet whose last place the last body line took is left as well, so the body ends with the labels and a fresh
  // sheet (where an AdiadoAteTotal label waits: no body line follows to bring the total to).
  QuebraAoEncher,
  // The rows' form runs its sheet step after the last row too: a full sheet is left when the body counted more than
  // one sheet's places (its last sheet holds only the brought-forward line and the totals), and a deferred
  // brought-forward label that became due prints.
  QuebraNoFim,
  // QuebraNoFim, the sheet left after the last body line getting no brought-forward label, due or not (it holds the
  // header and the last sheet's blocks only).
  QuebraNoFimSemDeTransporte,
};

// Who leaves a carried body's sheet.
enum class QuemQuebra : std::uint8_t {
  Motor,  // the engine, before a body line or place that finds its area's sheet full; one list (area 0)
  // The layout, by its own rule of which list goes on (QuebraAgora; duas_listas.h), with two lists: area 1 in use.
  LayoutDuasListas,
};

// What the labels' total test takes for a total: one above 0, or one that is not 0 (a negative total is carried).
enum class Total : std::uint8_t { AcimaDeZero, NaoZero };

// What a row weighs on its sheet besides its own line: places of the sheet and lines below it.
struct Carga {
  int lugares = 0;
  int linhas = 0;
};

// What an item row weighs, read from the row itself (Documento::Itens) by the body. A row whose `texto` column is
// not NULL weighs `comTexto` more than its line (an observation with its blank line below), and one place and one
// line more again when that text is longer than `largura` characters (a text over its width); a row without it
// weighs `semTexto` more (a row that takes a second place on its one line). Where `produto` names a column, a row
// whose value there is not 0 is a product and weighs its line only. The default: every row weighs its line.
//   - Lugares::PorLinha, PorItem: the row takes what it weighs more as it takes its first line (Corpo::Linha with
//     TipoLinha::Item), after that line's sheet test and without one of its own: a row never parts from its line,
//     and the next row's line leaves a sheet it filled.
//   - Lugares::ContadosAntes: the body counts its rows before the first one prints (Corpo::Inicia), each row one
//     place and the places it weighs more; its lines then take their own places as they print (TipoLinha::Texto).
struct Peso {
  const char* texto = nullptr;
  Carga comTexto{};
  int largura = 0;  // 0: a text weighs the same whatever its length
  Carga semTexto{};
  const char* produto = nullptr;
};

// The rules of a carried body (QuebraTransporte), apart from the form's lines, places and labels.
struct Regras {
  Lugares lugares = Lugares::PorLinha;
  FimDoCorpo fim = FimDoCorpo::Fica;
  QuemQuebra quem = QuemQuebra::Motor;
  Quando aTransportar = Quando::Sempre;  // Sempre or ComTotal
  Quando deTransporte = Quando::Sempre;
  Total total = Total::AcimaDeZero;
  Peso peso{};
};

// Whether an area's brought-forward label takes one of the area's places (`limite`), or stands outside their count
// (the two-list forms' services label). A datum of the area, beside the style's rules: the two areas of one form
// differ in it.
enum class LugarDoDeTransporte : std::uint8_t { Ocupa, Fora };

// One body area of a carried body with its places per sheet and its carry labels. Labels print at the base line they
// fall on: a label map's fields have line 0 (or 1, for a form that leaves a blank line before its carry label) and
// read the carried total as Trab(Soma) / Trab(Soma2) or a Modelo.
struct AreaCorpo {
  int linhaInicial = 0;   // the current line before the area's first body line, on every sheet
  int limite = 0;         // places of the area on one sheet; 0: the area never fills a sheet
  Mapa aTransportar{};
  Mapa deTransporte{};
  LugarDoDeTransporte lugarDeTransporte = LugarDoDeTransporte::Ocupa;
  // The current line before the first body line of a continuation sheet, for a form whose continuation sheets begin
  // elsewhere than its first sheet; 0: linhaInicial.
  int linhaContinuacao = 0;
};

// The form's part of a carried body: one body area (or two: the two-list form) with a number of places per sheet.
// Before a body line that finds its area's sheet full (when the engine breaks: Regras::quem), the sheet is left:
//   1. each area's `aTransportar` label on the line after its last body line (when Regras::aTransportar allows),
//   2. `rodapeFolha` (asterisk fills of the totals boxes, foot fields the layout repeats) and `aoDeixarFolha`;
//      from the carry label to here the sheet is being left (Trabalho::DeixandoFolha: not the last sheet, one of
//      several, its count written once the last sheet is known),
//   3. `NovaPagina`; Folha + 1; each area's line back to its `linhaInicial`, its count to 0,
//   4. `cabecalhoFolha` and `aoIniciarFolha`,
//   5. each area's `deTransporte` label on the line after `linhaInicial`, as Regras::deTransporte says; the label
//      takes a place of the sheet unless `lugarDeTransporte` is Fora.
// A new sheet is always started when one is needed: the body never runs on below its area.
struct Transporte {
  std::array<AreaCorpo, 2> areas{};
  Mapa rodapeFolha{};
  Gancho aoDeixarFolha = nullptr;
  Mapa cabecalhoFolha{};
  Gancho aoIniciarFolha = nullptr;
};

// QuebraContinua: pages of `linhas` body lines from `primeiraLinha`, nothing repeated at the top of a page. Before a
// body line that finds the page full: the page's footer (`rodape`, `aoFecharPagina`, with the page's running sums),
// "CONTINUA..." (`continua`, at the line of the last item row, or at `linhaContinua` when set; before the footer when
// `continuaAntesDoRodape`), `NovaPagina`, the line back to `primeiraLinha`, the sums to 0. A page closed before a
// text line (TipoLinha::Texto) gets `rodapeTexto` instead, when the form has one of its own. Fields of both footers
// and of the mark that move with the column offset move by `deslocamento`.
struct Continua {
  int primeiraLinha = 0;
  int linhas = 0;
  Mapa continua{};
  int linhaContinua = 0;          // 0: the line of the last item row placed
  bool continuaAntesDoRodape = false;
  Mapa rodape{};
  Gancho aoFecharPagina = nullptr;
  Mapa rodapeTexto{};             // the footer of a page closed before a text line; empty: `rodape`
  int deslocamento = 0;           // the column offset of `rodape`, `rodapeTexto` and `continua`
  // The mark per kind of break, for a form whose "CONTINUA..." goes elsewhere by what the page was closed before (a
  // goods row, the closing line, each observation slice): a step names the kind when it asks for its line
  // (Corpo::Linha with a mark) or for the break (QuebraAgora with a mark), and the page it closes gets that kind's map
  // instead of `continua`; kSemMarca closes the page without one. Lines and breaks asked for without a mark keep
  // `continua`.
  std::array<Mapa, 6> marcas{};
  // The line of each kind's mark, for a kind whose "CONTINUA..." stands on a fixed line of the form (below the goods
  // block, where the footer leaves it) instead of on the last goods line; 0: that kind's mark goes where `continua`
  // goes.
  std::array<int, 6> linhasMarcas{};
  int baseRodape = 0;             // the base line `rodape` and `rodapeTexto` print at (a footer one line higher: -1)
  // The footer of each kind's break, for a break that closes the page with a footer of its own (a data change that
  // starts a new document on the next page); empty: the footer the page gets otherwise.
  std::array<Mapa, 6> rodapesMarcas{};
};

// The mark argument of Corpo::Linha and QuebraAgora: `continua` (kMarcaContinua), none (kSemMarca), or the index of
// one of `Continua::marcas`.
inline constexpr int kMarcaContinua = -1;
inline constexpr int kSemMarca = -2;

// How a body leaves its sheet. The default is the one-sheet style without a limit: a layout that says nothing of
// its sheets prints its body on its one form from the line it starts the body at, and is neither refused nor
// carried (it names no labels to carry with).
struct Quebra {
  EstiloQuebra estilo = EstiloQuebra::QuebraAborta;
  Aborta aborta{};
  Regras regras{};          // QuebraTransporte
  Transporte transporte{};  // QuebraTransporte
  Continua continua{};
};

// A named way of carrying a body: its style and rules. A layout writes its sheets as one of the named ones below,
// with an override for each rule its form does otherwise (Com), on its own lines, places and labels (Transporta).
struct EstiloTransporte {
  EstiloQuebra estilo = EstiloQuebra::QuebraTransporte;
  Regras regras{};
  // The same style with one rule otherwise: kPorLinhas.Com(&Regras::fim, FimDoCorpo::QuebraAoEncher).
  template <class T>
  constexpr EstiloTransporte Com(T Regras::*regra, std::type_identity_t<T> valor) const {
    EstiloTransporte e = *this;
    e.regras.*regra = valor;
    return e;
  }
};

// The carried body of a form: the style's rules on the form's areas, sheet maps and hooks. Only the carrying styles
// carry (a constant record that names another does not compile).
constexpr Quebra Transporta(const EstiloTransporte& estilo, const Transporte& forma) {
  if (estilo.estilo != EstiloQuebra::QuebraTransporte)
    throw std::invalid_argument("Transporta: um estilo que não transporta");
  return {.estilo = estilo.estilo, .regras = estilo.regras, .transporte = forma};
}

// By body lines, both labels on every sheet change.
inline constexpr EstiloTransporte kPorLinhas{};
// By body lines, the brought-forward label waiting for a total (a sheet begun with nothing carried has none).
inline constexpr EstiloTransporte kPorLinhasComTotal{.regras = {.deTransporte = Quando::AdiadoAteTotal}};
// Counted before printing (Lugares::ContadosAntes), the label waiting for a total, a full last sheet carried when
// more was counted.
inline constexpr EstiloTransporte kContadosAntes{
    .regras = {.lugares = Lugares::ContadosAntes,
               .fim = FimDoCorpo::QuebraNoFim,
               .deTransporte = Quando::AdiadoAteTotal}};
// Two lists the layout breaks, each list's labels only with its own total.
inline constexpr EstiloTransporte kDuasListas{
    .regras = {.quem = QuemQuebra::LayoutDuasListas,
               .aTransportar = Quando::ComTotal,
               .deTransporte = Quando::ComTotal}};
// By rows on sheets marked "Folha 01 / 03", the label waiting for a total.
inline constexpr EstiloTransporte kPorItensComFolhas{
    .regras = {.lugares = Lugares::PorItem, .deTransporte = Quando::AdiadoAteTotal}};

// What a body line is: an item row's first line, a text line (observation, body text, freight line), or a further
// line of the same row (a description or text continuation). Two kinds take their line without a sheet test (the
// next body line leaves a sheet they filled): Junta, a further line that never parts from its row (a slice printed
// under it), which takes a place of the sheet; SemLugar, a line that takes none (a blank line before a block of
// observations, the lines a text moves the body on by, a slice whose place was taken before a sheet step).
enum class TipoLinha : std::uint8_t { Item, Texto, Continuacao, Junta, SemLugar };

class Corpo {
 public:
  // The body keeps its own copy of the style: a record made for the call (a temporary) cannot go from under it.
  Corpo(Documento& documento, const Quebra& quebra);

  // Starts the body: lines at their areas' `linhaInicial` (QuebraContinua: `primeiraLinha`; QuebraAborta: the line
  // given), counts and running sums 0, Folha 1. A body whose places are counted first (Lugares::ContadosAntes)
  // counts the document's item rows now by Regras::peso, the query left on its first row.
  void Inicia(int linhaInicial = 0);
  // Next; when that lands on a row `pula` passes over, Next once more.
  static void ProximoItem(TQuery& itens, PulaLinha pula);

  // The line the next body line of `area` goes on; leaves the sheet first when it is full (not before a Junta or
  // SemLugar line). An item row's line takes what the row weighs more (Regras::peso) with it.
  int Linha(TipoLinha tipo = TipoLinha::Item, int area = 0);
  // QuebraContinua: the same, a page closed first getting the mark `marca` (kMarcaContinua, kSemMarca or an index of
  // Continua::marcas).
  int Linha(TipoLinha tipo, int area, int marca);
  // A row that prints nothing but takes its line (a form whose sheet step runs before every row, whatever the row
  // prints): the sheet test of Linha first (a full sheet is left, a due brought-forward label printed), then the next
  // line, without a place of the sheet. QuebraAborta: the next line, not counted; QuebraContinua: a text line.
  int LinhaVazia(int area = 0);
  // A row that takes a place of the sheet but prints no line (a form that counts its non-product rows): the sheet
  // test of Linha first (a full sheet is left, a due brought-forward label printed), then one place; the line stays.
  void Lugar(int area = 0);
  // Adds to the running sum of `area` (Trabalho::Soma[area]).
  void Soma(double valor, int area = 0);
  // Leaves the sheet now (QuebraTransporte; QuebraContinua closes the page).
  void QuebraAgora();
  // QuebraContinua: closes the page now with the mark `marca` (as Linha's).
  void QuebraAgora(int marca);
  // After the last body line: QuebraAborta's refusal; what Regras::fim does; a deferred brought-forward label due.
  // Then the sheet the body ends on is the document's last: Documento::FolhasConhecidas(Folha), so "Folha 01 / 03 -
  // Continua..." of the sheets left gets its count, and what the last sheet prints after the body reads it.
  void Fim();
  int LinhaDaArea(int area = 0) const { return areas_[static_cast<std::size_t>(area)].linha; }
  // Where a block of fixed lines below the body begins on the last sheet: its own line, or the line after the body's
  // last line when the body reached that line (the block never overprints a body line).
  int LinhaAposCorpo(int linha, int area = 0) const { return std::max(linha, LinhaDaArea(area) + 1); }
  int LugaresNaFolha(int area = 0) const { return areas_[static_cast<std::size_t>(area)].lugares; }
  // The area's brought-forward label of this sheet is still waiting for a body line (AdiadoAteTotal, NaProximaLinha).
  bool DeTransportePendente(int area = 0) const { return areas_[static_cast<std::size_t>(area)].pendente; }
  // What the style says a row weighs (a layout that prints a text row by its width reads the width here).
  const struct Peso& Peso() const { return q_.regras.peso; }

 private:
  struct EstadoArea {
    int linha = 0;
    int lugares = 0;
    bool pendente = false;
  };
  // The sheet test of the carry styles, the one for every body line and place: the area's sheet is full and the
  // engine leaves it (not a layout that breaks by its own rule; a counted form only once its count passes a sheet).
  bool folhaCheia(std::size_t area) const;
  // Before a body line or place of `area`: the sheet left when `testa` and it is full, then a brought-forward label
  // that became due.
  void antesDoLugar(int area, bool testa);
  // semLinhaSeguinte: the sheet is left after the body's last line (FimDoCorpo), so no body line follows.
  void deixaFolha(bool semLinhaSeguinte = false);
  void fimDoCorpo();
  // `lugares` more places of the area and `linhas` more lines, without leaving the sheet.
  void ocupa(int lugares, int linhas, int area);
  // What the item row the document's query stands on weighs besides its line.
  Carga pesoDaLinha() const;
  // ContadosAntes: the item rows and what they weigh more, counted before the first line.
  void contaLinhas();
  void fechaPagina(TipoLinha antesDe = TipoLinha::Item);
  Mapa marcaDaQuebra() const;
  void imprimeDeTransporte(int area);
  bool temTotal(int area) const;

  Documento& doc_;
  const struct Quebra q_;
  std::array<EstadoArea, 2> areas_{};
  int contadas_ = 0;        // places counted over the whole body
  int previstas_ = 0;       // ContadosAntes: the rows counted before the body, plus its continuation lines
  int ultimaLinhaItem_ = 0;
  int marca_ = kMarcaContinua;  // the mark the page closed next gets
};

}  // namespace vorna::engine
