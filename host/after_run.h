// The summary's account of the keys' documents after a print run: what the database held of each before the run and
// holds after it, read by the host on its own connection, told against what the printers took (host/reports.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/host_call.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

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

// The kind of document an export's keys name and where its write-back goes (one row of the table in after_run.cpp):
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
  // The export was called: from then on only the database can say what it stored, so a read that fails leaves the
  // documents unknown rather than "not stored".
  bool started = false;
};

// The kind of document the export's keys name whose write-back the host reads, or none (after_run.cpp's table).
const WrittenKind* writtenKindOf(const ExportInfo& info);

// Reads each key's document of the kind on the connection (one StoredDocument per key, in order).
std::vector<StoredDocument> readStoredDocuments(const WrittenKind& kind, Connection& connection,
                                                const std::vector<long long>& keys);

// The summary's account of the keys after a run, from what the database holds after it (account.after, read by
// describeAfterRun) and what the printers took (their reports' history):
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

}  // namespace vorna::host
