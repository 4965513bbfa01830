// The report of a run: the sheet geometry set on the component, its opening with the set-up dialog, and the loop
// over the documents with the report's ownership and the error flow.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/report/rdprint.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

inline constexpr int kLppDoComponente = -1;
struct Geometria {
  int linhas = 66;
  int colunas = 80;
  int lpp = 0;     // TamanhoQteLPP: 0 = 6 lines per inch, 1 = 8; kLppDoComponente: as the component has it
  int tamanhoPadrao = TamanhoFonte::Cpi10;  // FonteTamanhoPadrao: the pitch of a text placed without a font
  bool usaGerenciadorImpr = false;
  bool gerenciadorDoHost = false;
  bool preview = false;
};
// Sets lines, columns, lines per inch, default pitch and the spooler flag on the component; lines
// per inch kLppDoComponente leave the component's own.
// AplicaGeometria with `gerenciadorDoHost`: the spooler flag stays as the host set it. With `preview` the
// component's OpcoesPreview.Preview is switched on (a form that always goes to the preview, whose print button
// prints it); without it the switch stays as the host set it.
void AplicaGeometria(TRDprint& rd, const Geometria& g);

// Abrir, then the set-up dialog; a cancelled dialog (the component has dropped the report) is the
// silent abort, before anything of the document is numbered, printed or written. Then BotaoImprimir is 1 in
// preview, else 0 (unless botaoImprimir is false: then it stays as it was). Gives whether the report is previewed.
bool AbreComSetup(TRDprint& rd, bool botaoImprimir = true);

enum class PosseRelatorio : std::uint8_t { PorDocumento, UmParaARun, DoHost, SemRelatorio };
struct Relatorio {
  PosseRelatorio posse = PosseRelatorio::PorDocumento;
  bool setup = true;               // Abrir is followed by the set-up dialog
  bool botaoImprimir = true;       // after the dialog, BotaoImprimir follows the preview switch (else as it was)
  // PorDocumento: the write-back comes before Fechar (a write-back that commits the number the form bears: the form
  // leaves only once that number holds). Without it the form is sent first, then the document is written back.
  bool escreveAntesDeEnviar = false;
};

struct PassosDocumento {
  std::function<void(Documento&)> antes = {};         // after the report is opened, before the documents; may be empty
  std::function<void(Documento&)> antesDoDocumento = {};  // each document's checks before its report opens
  std::function<void(Documento&)> imprime = {};       // everything placed on the document's sheets
  std::function<void(Documento&, bool preview)> escreve = {};  // the write-back; may be empty
  // Just before the run's closing Fechar (after the last document, or none): what the report must carry when it
  // is shown (its Tag); may be empty. Not run on the error's close.
  std::function<void(Documento&)> antesDeFechar = {};
};
// The loop over the header rows with the report's ownership and the error flow.
// A document that fails never reaches paper, in every ownership: when anything of its handling fails (a database
// error, a failed commit, the report, the silent stop of an overflow refusal) its sheets are dropped
// (dropSheetsFrom) before the report is closed, so nothing of it goes to the printer, the port, the spooler, the
// printer file or the preview; the documents written back before it still print, and the error goes on to the
// caller unchanged. A report left without a sheet sends nothing: no blank form is fed.
// * PorDocumento: one report per document: `antesDoDocumento` (a refusal there leaves nothing of the document
//   opened or printed), open (with the set-up dialog when asked), print, Fechar, then the write-back, so that a
//   printer that fails leaves the document unmarked. With `escreveAntesDeEnviar` the write-back comes before Fechar
//   instead: a run whose write-back commits the number the form bears (the status "I" with that number and the
//   sequence past it) sends the form only once that commit is done, so a number that reached paper is never given
//   again; a failure before it drops the sheets and the rollback frees a number that no form bears. The price: a
//   printer that fails at Fechar, after the commit, leaves the invoice marked printed; a reprint prints it with its
//   stored number.
// * UmParaARun: one report for the whole run, opened before the first document (also when there is none), a new
//   sheet between documents, write-back right after each document's sheets, Fechar once the last document is
//   written back. A run without any document drops its empty sheet before Fechar: no blank form is fed.
// * DoHost: the host opened the report and closes it: never Abrir nor Fechar; a new sheet between documents. The
//   sheets of a document that fails are dropped all the same, so the host's Fechar does not send them.
// * SemRelatorio: the documents go elsewhere (a printer text file, Documento::ImprimeEmTexto) and the component
//   is never touched; each document is printed, then written back (never in preview). An error goes on unchanged.
// `antes` runs once the report is open (and set up), before the header query is first read: the steps of a run
// that come between the set-up dialog and the documents (a run-wide lookup, the header query built and opened).
// An error there closes the report without sheets and goes on.
// Each document starts with Documento::NovoDocumento(); the header query moves to the next row after a document.
// After the last one the header query is closed (a run that stopped leaves it open).
//
// Lock order. Workstations that print invoices of one order share its receivables (the titles that name no
// invoice). A numbering run takes the sequence lock (BloqueiaSequencia) before it writes any title, invoice or
// current-account row, in every transaction that writes them, including the early renumbering of the titles, a
// preview, a reprint of an invoice printed before and a mode above 0 (Numeracao::bloqueiaSempre). With one order of
// locks no workstation can hold titles while it waits for the lock that another holds while it waits for those
// titles (the database's deadlock, whose victim would have rolled back a document whose form was already built).
// One order is chosen over retrying a deadlock's victim: a retry needs the document's whole transaction to be
// replayed, and the lock is taken at the first write of each document anyway.
void ParaCadaDocumento(Documento& documento, const Relatorio& relatorio, const PassosDocumento& passos);

}  // namespace vorna::engine
