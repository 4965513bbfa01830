// The report of a run: the sheet geometry set on the component, its opening with the set-up dialog, and the loop
// over the documents with the report's ownership and the error flow.
#pragma once

#include <cstdint>
#include <fstream>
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
  // PorDocumento in preview: the write-back comes before Fechar (without it the preview is shown first, then the
  // document is written back). On paper the write-back always comes first (see "Paper and database" below).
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
//
// Paper and database agree, in every ownership: a document's sheets leave for the printer only once its write-back
// (status, series, mark, record status, number, whatever the layout writes) is committed. After the document's
// write-back the run commits the connection (ConfirmaEscrita: only when something is left uncommitted, so a
// write-back that commits by itself is not committed twice) and marks the document stored on the open report
// (markDocumentStored, when the run has a write-back); only then can its sheets go: before Fechar for a report per
// document, before the next document and the closing Fechar for a report of the run, before the export returns
// for the host's report, before the text file is handed over for a run without report (ArquivoConfirmado). The
// documents committed are done for good: a failure later (another document, the printer, a kill) leaves them
// stored as printed, and a reprint prints them with their stored number. A document that fails never reaches
// paper: when anything of its handling fails (a database error, a failed commit, the report, the silent stop of an
// overflow refusal) its sheets are dropped (dropSheetsFrom) before the report is closed, so nothing of it goes to
// the printer, the port, the spooler, the printer file or the preview; the documents committed before it still
// print, and the error goes on to the caller unchanged (what it left uncommitted is the host's to roll back). A
// report left without a sheet sends nothing: no blank form is fed. A preview is not paper: it commits nothing and
// keeps the layout's order (a write-back that runs in preview is the host's to commit).
// * PorDocumento: one report per document: `antesDoDocumento` (a refusal there leaves nothing of the document
//   opened or printed), open (with the set-up dialog when asked), print, the write-back and its commit, Fechar. A
//   printer that fails at Fechar, after the commit, leaves the document marked printed; a reprint prints it with its
//   stored number. In preview the write-back follows Fechar unless `escreveAntesDeEnviar`.
// * UmParaARun: one report for the whole run, opened before the first document (also when there is none), a new
//   sheet between documents, write-back and commit right after each document's sheets, Fechar once the last
//   document is committed. A run without any document drops its empty sheet before Fechar: no blank form is fed.
// * DoHost: the host opened the report and closes it: never Abrir nor Fechar; a new sheet between documents; each
//   document committed after its write-back, so the export returns with every document on the report stored. The
//   sheets of a document that fails are dropped all the same, so the host's Fechar does not send them.
// * SemRelatorio: the documents go elsewhere (a printer text file, Documento::ImprimeEmTexto) and the component
//   is never touched; each document is printed, written back (never in preview) and committed, and the document's
//   caller is told (Documento::Confirmado), so that its file leaves with the committed documents only. An error goes
//   on unchanged.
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

// The commit step of the loop, for a run that prints its one document itself (Documentos::UmDocumento): the
// write-back committed, the document that begins at primeiraFolha marked stored on `rd` (when given and the run
// wrote back), the document's caller told.
void ConfirmaDocumento(Documento& documento, TRDprint* rd, int primeiraFolha, bool escreveu);

class ArquivoTexto;
// A printer text file that leaves only with the documents whose write-back is committed. Confirma() (the document's
// AoConfirmar) notes how far the file holds committed documents. Envia runs the documents (`documentos`), lets
// `termina` write what the file ends with, closes the file and hands it whole to the printer (EnviaArquivo). When
// the documents fail, the file is cut back to the committed ones, ended by `termina` and handed to the printer
// when a committed document is in it (nothing otherwise); whatever happens to that file, the run's error is the one
// that goes on.
class ArquivoConfirmado {
 public:
  ArquivoConfirmado(std::ofstream& stream, ArquivoTexto& arquivo) : stream_(stream), arquivo_(arquivo) {}
  void Confirma() { confirmado_ = stream_.tellp(); }
  void Envia(const TRDprint& componente, const std::function<void()>& documentos,
             const std::function<void()>& termina = {});

 private:
  void enviaAposErro(const TRDprint& componente, const std::function<void()>& termina) noexcept;

  std::ofstream& stream_;
  ArquivoTexto& arquivo_;
  std::streamoff confirmado_ = 0;
};

}  // namespace vorna::engine
