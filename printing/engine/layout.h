// One layout record, one run.
//
// A layout is a `Layout<Documento, Familia>`: the run record (`Run`: the print-confirmation gate, the geometry, the
// report's ownership, the numbering rule, the write-back and when the next number advances), the family's own data
// (its maps, body places, sheet style) and the family's named hooks; where its export sends some companies to
// sister forms, the record's company dispatch (`DesvioPorEmpresa`, given with `ComDesvio`). `Executa(documento,
// layout)` runs it, the same for every family. A family writes its run once, as a preset `Run` and a few hooks; a
// layout of that family is a record of data that names them: printing/outgoing/tolvern.cpp shows one whole, its record
// (`kTolvern`) and the export that runs it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "printing/engine/documento.h"
#include "printing/engine/passos.h"

namespace vorna::engine {

// The host's print confirmation (its print dialog), asked once per run before anything of the run. A declined
// dialog ends the run without a word and without anything printed, numbered or written.
enum class Portao : std::uint8_t {
  Nenhum,
  AntesDaSelecao,   // before the header query is read
  DepoisDaSelecao,  // once the header query is open (the dialog may show what is about to print)
};

// When the header query is built and opened: before the report is opened, or once it is open (and set up), so that
// a cancelled set-up dialog reads nothing.
enum class MomentoSelecao : std::uint8_t { AntesDoRelatorio, ComRelatorioAberto };

// How a document gets the number it bears, before anything of it prints.
enum class RegraNumero : std::uint8_t {
  Nenhuma,     // the family's print hook numbers the document itself (or the form bears no number)
  PelaJanela,  // NumeraPelaJanela: already printed keeps its number; mode 0 reserves the next one
  Armazenado,  // NumeroArmazenado: the number the invoice was stored with
  EmTransacao,  // NumeraEmTransacao: taken and written back (the run's blocoNumero) in one transaction, before print
  ControlaFormulario,  // NumeroControlaFormulario: from the sequence while "controla_formulario" is 0
  ArmazenadoOuJanela,  // NumeroArmazenadoOuJanela: the stored number in mode 0, else the window's
};

// The "controla formulário" rule: with the configuration's controla_formulario 0 (a NULL or a missing row is not 0)
// a document not yet printed (SITUACAO other than "I") takes its company's next number under the sequence lock
// (ReservaNumeroNota, then SaltaSeisZeros when the numbering says so); any other, and one that ReleSituacao finds
// printed under that lock, bears its stored NOTA_SAIDA. Sets Trabalho::Numero and gives it; the host's windows are
// not read.
double NumeroControlaFormulario(Documento& documento, const Numeracao& numeracao);

// When the invoicing window's next number moves on (AvancaNumeracao) after a document.
// ComFormulario: after every document, with the form counter's step (AvancaNumeracao with controlaFormulario).
enum class Avanco : std::uint8_t {
  Nunca,
  SeEscreveu,
  Sempre,
  ComFormulario,
};

// What the run prints: one document per row of the header query, or the one document its source is.
enum class Documentos : std::uint8_t {
  // ParaCadaDocumento over the header rows, with the record's ownership of the report.
  PorCabecalho,
  // One document, the source as it stands (a window whose rows are all one form), printed into the report the host
  // opened and closes: the report is taken first (a missing one is refused before anything), then the settings;
  // then the document's checks, its number, its print hook and its write-back, once. No header loop (the header
  // query is left where the print hook leaves it, never closed), no document label, and the report is never opened,
  // closed or trimmed: an error goes on to the host with what was placed so far still on the report.
  UmDocumento,
};

// The page length a form sets on a report whose other settings stay as the host made them (aplicaGeometria false):
// applied after the geometry, when there is one.
struct Comprimento {
  int lpp = -1;    // TamanhoQteLPP; below 0: as it is
  int linhas = 0;  // TamanhoQteLinhas; 0: as it is
};

struct Run {
  Portao portao = Portao::Nenhum;
  bool aplicaGeometria = true;  // false: the component keeps its own page settings
  Geometria geometria{};
  MomentoSelecao selecao = MomentoSelecao::AntesDoRelatorio;
  Relatorio relatorio{};
  RegraNumero regra = RegraNumero::Nenhuma;
  Numeracao numeracao{};
  Bloco blocoNumero{};          // RegraNumero::EmTransacao: the block written in the number's transaction
  EscritaRetorno escrita{};     // the write-back block; without a query (bloco.consulta nullptr) there is none
  Avanco avanco = Avanco::Nunca;
  DocumentKind especie = DocumentKind::Nota;  // what the documents are, as their preview pages are named
  // The header column of the number the form prints, where the run does not number the document (a duplicata's
  // "numero_titulo"); nullptr: the working number.
  const char* colunaNumero = nullptr;
  // The header column of the document's key as the host names the document (a receivable's, a return's); nullptr:
  // the first of kColunasChave the header has (ChaveDoDocumento).
  const char* colunaChave = nullptr;
  // OpcoesPreview.Preview switched on before the report opens, also when the component keeps its own page settings
  // (a form that always goes to the preview, whose print button prints it).
  bool sempreEmPreview = false;
  // The report component's Tag is set to 0 just before the run's Fechar, as the host reads it when the report is
  // shown (a form whose preview the host tells apart by it).
  bool zeraTagAoFechar = false;
  // RegraNumero::EmTransacao and ControlaFormulario on a document other than the invoicing window's (a return).
  NumeroEmTransacao emTransacao{};
  Documentos documentos = Documentos::PorCabecalho;
  Comprimento comprimento{};
};

// A preset run with a layout's own geometry.
constexpr Run ComGeometria(Run run, const Geometria& geometria) {
  run.geometria = geometria;
  return run;
}

// The document's steps as the run calls them; any of them may be empty.
struct PassosRun {
  std::function<void(Documento&)> seleciona;         // builds and opens the header query
  std::function<void(Documento&)> antesDoDocumento;  // a document's checks before its report opens
  std::function<void(Documento&)> imprime;           // everything the document's sheets carry
  std::function<void(Documento&, bool preview)> escreve;  // what the family writes back besides the block
};

// The one run:
//   1. the gate (AntesDaSelecao): declined, the run ends;
//   2. the selection, when it comes before the report;
//   3. the gate (DepoisDaSelecao);
//   4. the geometry (unless the component keeps its own), the page length (`comprimento`), the preview switch;
//      Documentos::UmDocumento takes the report first, then prints its one document as told there, and ends;
//   5. the documents (ParaCadaDocumento with the record's ownership): the selection first when it comes with the
//      report open; per document the checks, then the number (the record's rule), then the print hook; the
//      write-back block (EscreveRetorno), the family's own write-back, and the next number as `avanco` says.
//      Each document's sheets are labelled on the open report (labelDocument, `especie`) with RotuloDoDocumento,
//      once it is numbered and again after its print hook (which may number it itself), with its key
//      (ChaveDoDocumento). Documentos::UmDocumento: after its write-back, the document is committed and marked
//      stored on the host's report as the loop does (ConfirmaDocumento; not in preview).
void Executa(Documento& documento, const Run& run, const PassosRun& passos);

// The label of the document being printed, as its preview pages are named: the text of colunaNumero when given and
// not NULL, else its number as the forms print it (six digits at least), or, while it has none, its key (the
// header's SEQUENCIAL_NOTA_SAIDA when it has one), else its place in the run (ordem, from 1).
std::string RotuloDoDocumento(Documento& documento, const char* colunaNumero, int ordem);

// The document's key in the database, as the host names it and the report's document marks carry it: the text of
// colunaChave when given (else the first of kColunasChave the header row has), empty when it has none or it is NULL.
inline constexpr const char* kColunasChave[] = {"SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_TITULO_RECEBER",
                                                "SEQUENCIAL_NOTA_ENTRADA"};
std::string ChaveDoDocumento(Documento& documento, const char* colunaChave);

struct SemFamilia {};

// A layout's company dispatch, the routes of its record: the company its export's run is for, read from the export's
// own arguments, and the sister forms of the companies that print on forms of their own (Despacha, with those
// arguments). A route that runs takes the whole run: with AposDesvio::Encerra the silent abort ends the export; with
// Retorna the export ends there. No route: the layout's own run goes on.
struct SemDesvio {};
template <class... Args>
struct DesvioPorEmpresa {
  double (*empresa)(Args...) = nullptr;
  Despacho<Args...> despacho{};
};

// A layout: its run record, its family's data and the family's hooks, each given the document and that data; and
// its company dispatch where the export routes some companies to sister forms.
template <class Doc, class Familia = SemFamilia, class Desvio = SemDesvio>
struct Layout {
  Run run{};
  Familia familia{};
  void (*seleciona)(Doc&, const Familia&) = nullptr;
  void (*antesDoDocumento)(Doc&, const Familia&) = nullptr;
  void (*imprime)(Doc&, const Familia&) = nullptr;
  void (*escreve)(Doc&, const Familia&, bool preview) = nullptr;
  Desvio desvio{};
};

// The layout with the company dispatch `desvio` as its routes.
template <class Doc, class Familia, class... Args>
constexpr Layout<Doc, Familia, DesvioPorEmpresa<Args...>> ComDesvio(const Layout<Doc, Familia>& L,
                                                                    const DesvioPorEmpresa<Args...>& desvio) {
  return {.run = L.run,
          .familia = L.familia,
          .seleciona = L.seleciona,
          .antesDoDocumento = L.antesDoDocumento,
          .imprime = L.imprime,
          .escreve = L.escreve,
          .desvio = desvio};
}

// The dispatch with the export's arguments: whether a route ran (and returned).
template <class... Args>
bool Desvia(const DesvioPorEmpresa<Args...>& desvio, std::type_identity_t<Args>... argumentos) {
  return Despacha(desvio.empresa(argumentos...), desvio.despacho, argumentos...);
}

namespace detalhe {
template <class Doc, class Familia, class Desvio>
void Executa(Doc& documento, const Layout<Doc, Familia, Desvio>& L) {
  PassosRun passos;
  if (L.seleciona) passos.seleciona = [&](Documento&) { L.seleciona(documento, L.familia); };
  if (L.antesDoDocumento) passos.antesDoDocumento = [&](Documento&) { L.antesDoDocumento(documento, L.familia); };
  if (L.imprime) passos.imprime = [&](Documento&) { L.imprime(documento, L.familia); };
  if (L.escreve) passos.escreve = [&](Documento&, bool preview) { L.escreve(documento, L.familia, preview); };
  Executa(documento, L.run, passos);
}
}  // namespace detalhe

// A layout without dispatch on its document.
template <class Doc, class Familia>
void Executa(Doc& documento, const Layout<Doc, Familia>& L) {
  detalhe::Executa(documento, L);
}

// An export's run on a document it has made first (a document that refuses a missing source does so before the
// dispatch): the record's company dispatch with the export's own arguments, then, when no route took the run, the
// layout on the document.
template <class Doc, class Familia, class... Args>
void Executa(Doc& documento, const Layout<Doc, Familia, DesvioPorEmpresa<Args...>>& L,
             std::type_identity_t<Args>... exportacao) {
  if (Desvia(L.desvio, exportacao...)) return;
  detalhe::Executa(documento, L);
}

// An export's whole run: the record's company dispatch first, with the export's own arguments (where the layout has
// one); then the layout's document, made from those arguments, run on the layout.
template <class Doc, class Familia, class Desvio, class... Argumentos>
void ExecutaNoDocumento(const Layout<Doc, Familia, Desvio>& L, Argumentos&&... argumentos) {
  if constexpr (!std::is_same_v<Desvio, SemDesvio>) {
    if (Desvia(L.desvio, argumentos...)) return;
  }
  Doc documento(std::forward<Argumentos>(argumentos)...);
  detalhe::Executa(documento, L);
}

}  // namespace vorna::engine
