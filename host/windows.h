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
};

// The host printer component, with what the command line chose.
std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs);

struct HostCall {
  std::function<void()> run;                     // calls the export with its arguments
  std::function<std::vector<std::string>()> describe;  // what became of the reports, after the run
  std::shared_ptr<void> keepAlive;               // the objects the arguments point to
  std::function<bool()> incomplete;              // after a return: something was left off the printed sheets
  std::function<std::vector<const TRDprint*>()> printers;  // the printer components of the call's documents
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

// After a run that did not end as it should (the export failed, refused or stopped, or a report did not reach the
// printer; nothing otherwise): the documents stored as printed whose sheets did not reach the printer whole (a
// report that failed, was dropped, only previewed or left open), to print again; and the keys asked for that no
// stored document and no report that reached the printer holds, whose forms never left. The second is left out
// where the reports cannot tell it: a document on them without a key, or with a key not asked for (the keys name
// something else), or an export that returned with no report (its paper went another way).
std::vector<std::string> describeFailure(const std::vector<const TRDprint*>& printers, const std::vector<long long>& keys,
                                         const Outcome& outcome);

}  // namespace vorna::host
