// What the printer components' reports tell of a call, without the database: each closed report and its documents,
// and after a run that did not end as it should, what to print again and what never left. The summary's account from
// the database (host/after_run.h) tells its documents in the same words.
#pragma once

#include <string>
#include <vector>

#include "host/host.h"
#include "platform/report/rdprint.h"

namespace vorna::host {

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

// The words the account shares with the reports' lines.
// "nota 000501 (chave 6001)"; "nota com a chave 6001" while it has no number (its label is its key).
std::string documentText(const DocumentMark& d);
// "a, b, c".
std::string listOf(const std::vector<std::string>& items);
// Whether a report that ended so reached the printer.
bool reachedPrinter(ReportOutcome outcome);
// The keys stored as nothing, whose forms never left (to print as usual), told as one line (none for no key).
void tellUnstored(const std::vector<std::string>& unstored, std::vector<std::string>& lines);

}  // namespace vorna::host
