// The objects a print export needs from its host, built per argument shape: the host's printer component set up from
// the command line, and the owner or window the export reads.
//
// - owner_printer: a plain owner component and the host's TRDprint; for the call the host's standalone-invoice window
//   (TF_Nota_Avulsa, owned by the owner, showing setup.ruralProperty, its print dialog answered by the host's port) is
//   published as GlobalStandaloneInvoiceWindow, and withdrawn before the owner goes. owner_printer(W): the builder
//   registered for W makes the owner (TF_Devolucao_Nota_Saida is built in, standing on the current return, default
//   the first key, showing setup.ruralProperty; so is TF_Nota_Avulsa, the standalone-invoice window with its service
//   queries, published as for the plain call).
// - window(W): the builder registered for W (registerWindowBuilder; TF_Nota_Faturada is built in, standing on the
//   first key); a window type with no builder is refused with a clear error before the export runs. Every printer
//   component of a window gets the command line's output, preview and dialogs.
//   TF_Rel_Nota_Avulsa_Certificado_Inspecao (host/certificado_call.h): the certificate window on the keys, with the
//   command line's edits; the host opens its report around the export and lists the placements the report refused.
// - slip: the host's slip query Q_Impressao_Boleto (host/windows/impressao_boleto.h: the receivables under key 2,
//   the first slip number setup.firstSlip) and the host's printer component; the export receives the addresses of
//   the variables that hold them. A slip export without a first slip number is refused before anything runs.
// - connection, none, window_request: called with their fixed arguments (window_request modal).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/options.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

struct PrintSetup {
  std::string preview;   // directory for the preview files (preview on)
  std::string output;    // file that receives the printer stream
  std::string printer;   // the printer named: a spooler queue, or a port or device
  int mode = 0;          // the invoicing window's numbering mode
  std::optional<long long> next;  // and its next number
  std::vector<long long> keys;     // the documents to print; the invoicing window stands on the first
  double ruralProperty = 0;        // the rural property the standalone-invoice window shows (0: none)
  CertificateInput certificate;    // the certificate window's edits, fields and report size
  std::optional<long long> current;  // the return the returns window stands on (default: the first key)
  int documentKey = 0;             // the key of VORNA.CLAUSULA_IN they go under (documentKeyOf)
  std::optional<long long> firstSlip;  // the number of the first bank slip
  std::shared_ptr<RunFiles> runFiles;  // the run's files, opened before numbering (host/paths.h); null: none handed
};

// The host printer component, with what the command line chose.
std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs);

// What the database holds of one key's document: found, printed or not, its number ("" when it has none) and the
// columns its write-back sets, as read (to tell a change).
struct StoredDocument {
  bool found = false;
  bool printed = false;   // every row of it says printed (a kind of several rows per key: each duplicata)
  int printedRows = 0;    // how many of its rows say printed
  std::string number;
  std::string state;
  std::vector<std::string> besides;  // what else the run may write of it, as read (an invoice's receivables' numbers)
};

// The kind of document an export's keys name and where its write-back goes (one row of the table in windows.cpp):
// its words in the summary and the query that reads one key's document.
struct WrittenKind;

// What the database held of each key's document before the run and holds after it, read by the host on its own
// connection (before: as the call's run starts, the key list committed, the read ended before the export; after: once
// the call's work was committed or rolled back). No kind: an export whose write-back the host does not know (it writes
// nothing back, or not to its keys).
struct DocumentAccount {
  const WrittenKind* kind = nullptr;
  std::vector<long long> keys;
  std::vector<StoredDocument> before, after;
  std::string readError;  // why the database could not be read after the run ("" when it could)
  bool textFile = false;  // the export's paper is a printer text file, which no report names
  // The run's connection was lost and a new one could not read the documents either: what the run left is unknown.
  bool unknown = false;
};

struct HostCall {
  std::function<void()> run;                     // calls the export with its arguments
  std::function<std::vector<std::string>()> describe;  // what became of the reports, after the run
  std::shared_ptr<void> keepAlive;               // the objects the arguments point to
  std::function<bool()> incomplete;              // after a return: something was left off the printed sheets
  std::function<std::vector<const TRDprint*>()> printers;  // the printer components of the call's documents
  std::shared_ptr<DocumentAccount> documents;    // the keys' documents as stored (run reads them first)
};

// Builds a window of type W for an export: receives the connection, the setup and the printer it may use; returns
// the call of the export (the symbol) with the window's address.
using WindowBuilder = std::function<HostCall(void* symbol, Connection& connection, const PrintSetup& setup)>;
void registerWindowBuilder(const std::string& windowType, WindowBuilder builder);

// The keys that name no document of the export's window (the documents it prints), or no receivable for a slip
// export; none for exports whose keys the host does not know as documents.
std::vector<long long> missingDocuments(const ExportInfo& info, Connection& connection,
                                        const std::vector<long long>& keys);

HostCall prepareCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup);

// The key of VORNA.CLAUSULA_IN an export reads its documents from: 2 (receivables) for the slip exports and the
// Lusvar duplicata, 1 (invoices) for the Pelgar duplicata, 3 for the service invoice, 0 for every other.
int documentKeyOf(const ExportInfo& info);

// One line per closed report of the printer: what became of it, and its documents, each by kind, number as printed
// (or key while it has none) and key: "relatório 1: 3 folha(s), impresso: nota 000501 (chave 6001), ...".
std::vector<std::string> describeReports(const TRDprint& printer);

// Whether the export prints a printer text file (the export table's text-file exports): nothing to preview, and no
// report names its documents.
bool printsATextFile(const std::string& exportName);

// The kind of document the export's keys name whose write-back the host reads, or none (windows.cpp's table).
const WrittenKind* writtenKindOf(const ExportInfo& info);

// Reads each key's document of the kind on the connection (one StoredDocument per key, in order).
std::vector<StoredDocument> readStoredDocuments(const WrittenKind& kind, Connection& connection,
                                                const std::vector<long long>& keys);

// The summary's account of the keys after a run, from what the database holds after it (account.after, read by
// readAfterRun) and what the printers took (their reports' history):
// - in every run: each document the run stored as printed while its reports were only previewed ("nota 21001
//   gravada como impressa (número 1501) mesmo em visualização"); each document not stored as printed whose
//   receivables the run renumbered ("nota com a chave 6001 não gravada como impressa, mas seus títulos foram
//   renumerados mesmo em visualização: 321-1, ..."); each document the run stored whose paper no report tells ("nota
//   501 (chave 28001) gravada como impressa no arquivo da impressora (confira no papel)" for a printer text file);
// - after a run that did not end as it should (as describeFailure): the documents stored as printed whose sheets
//   did not reach the printer whole (to print again), those stored whose paper no report tells (a printer text
//   file), those stored before the run that it did not print, the keys not stored with nothing of them sent (to
//   print as usual), and any not stored of which a printer took bytes. A stop on purpose (Ending::stopped) tells
//   nothing as to print again: a document only previewed is told by its preview line, one whose sheets did not
//   reach the printer as stored without them, one no report names as to check on paper.
// Without a kind, or when the database could not be read, it is describeFailure's account from the reports.
std::vector<std::string> describeRun(const std::vector<const TRDprint*>& printers, const DocumentAccount& account,
                                     const Outcome& outcome);

// The call's account once its work was ended: the database read again, then describeRun.
std::vector<std::string> describeAfterRun(const HostCall& call, Connection& connection, const std::vector<long long>& keys,
                                          const Outcome& outcome);

// After a run that did not end as it should (the export failed, refused or stopped, or a report did not reach the
// printer; nothing otherwise): the documents stored as printed whose sheets did not reach the printer whole (a
// report that failed, was dropped, only previewed or left open), to print again; and the keys asked for that no
// stored document and no report that reached the printer holds, whose forms never left. The second is left out
// where the reports cannot tell it: a document on them without a key, or with a key not asked for (the keys name
// something else), or an export that returned with no report (its paper went another way).
std::vector<std::string> describeFailure(const std::vector<const TRDprint*>& printers, const std::vector<long long>& keys,
                                         const Outcome& outcome);

}  // namespace vorna::host
