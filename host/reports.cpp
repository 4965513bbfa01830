/*
 * Builds Portuguese text lines from what the printers hold, changing none of them. describeReports
 * walks one printer and words each closed report. describeFailure goes over the printers twice,
 * first to decide whether anything went wrong, then to sort each document into those to print
 * again and those accounted for; the keys asked for that remain go to tellUnstored. Both word a
 * document through documentText, so it reads alike in either account.
 */
#include "host/reports.h"

#include <algorithm>

namespace vorna::host {

namespace {
const char* outcomeText(ReportOutcome outcome) {
  switch (outcome) {
    case ReportOutcome::Printed: return "impresso";
    case ReportOutcome::Previewed: return "visualizado";
    case ReportOutcome::PreviewedAndPrinted: return "visualizado e impresso";
    case ReportOutcome::Dropped: return "descartado";
    case ReportOutcome::Empty: return "vazio";
    case ReportOutcome::Failed: return "falhou";
  }
  // The switch has no default label, so a compiler that checks enum switches can point out an
  // outcome without a case; this return serves a value that matches none.
  return "?";
}
}  // namespace

std::string documentText(const DocumentMark& d) {
  const std::string kind = documentKindWord(d.kind);
  if (d.key.empty()) return kind + " " + d.label;
  if (d.label.empty() || d.label == d.key) return kind + " com a chave " + d.key;
  return kind + " " + d.label + " (chave " + d.key + ")";
}

std::string listOf(const std::vector<std::string>& items) {
  std::string out;
  // The separator goes before an item once out holds something, so a leading empty item leaves no
  // comma behind.
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// Previewed, Empty, Dropped and Failed all count as not on paper, so describeFailure puts a stored
// document on such a report among those to print again.
bool reachedPrinter(ReportOutcome outcome) {
  return outcome == ReportOutcome::Printed || outcome == ReportOutcome::PreviewedAndPrinted;
}

// Printed as usual, they take what they would have taken.
void tellUnstored(const std::vector<std::string>& unstored, std::vector<std::string>& lines) {
  if (unstored.size() == 1)
    lines.push_back("documento da chave " + unstored.front() +
                    " não gravado: nada dele saiu para a impressora (imprima-o como de costume)");
  else if (!unstored.empty())
    lines.push_back("documentos das chaves " + listOf(unstored) +
                    " não gravados: nada deles saiu para a impressora (imprima-os como de costume)");
}

std::vector<std::string> describeReports(const TRDprint& printer) {
  std::vector<std::string> lines;
  // Both branches below advance n once, so a report dropped early keeps its place: when the second
  // of three was, the last is still "relatório 3".
  int n = 0;
  for (const ClosedReport& r : printer.history()) {
    // A report dropped before anything was laid out on it (its set-up cancelled) had no sheet to speak of.
    if (r.outcome == ReportOutcome::Dropped && r.model.placements.empty() && r.model.documents.empty()) {
      lines.push_back("relatório " + std::to_string(++n) + ": descartado antes da primeira folha");
      continue;
    }
    std::string line = "relatório " + std::to_string(++n) + ": " + std::to_string(r.model.sheets) + " folha(s), " +
                       outcomeText(r.outcome);
    // The two texts are independent: with both set, the line carries two pairs of parentheses
    // before the colon that opens the documents.
    if (!r.error.empty()) line += " (" + r.error + ")";
    if (!r.held.empty()) line += " (" + r.held + ")";
    std::vector<std::string> documents;
    for (const DocumentMark& d : r.model.documents) documents.push_back(documentText(d));
    if (!documents.empty()) line += ": " + listOf(documents);
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> describeFailure(const std::vector<const TRDprint*>& printers, const std::vector<long long>& keys,
                                         const Outcome& outcome) {
  bool failed = outcome.ending != Ending::returned;
  bool anyReport = false;
  for (const TRDprint* p : printers) {
    if (!p) continue;
    anyReport = anyReport || !p->history().empty() || p->isOpen();
    // A dropped report makes the run a failed one even when the export returned normally; one that
    // was only previewed, or empty, does not.
    for (const ClosedReport& r : p->history())
      failed = failed || r.outcome == ReportOutcome::Failed || r.outcome == ReportOutcome::Dropped;
  }
  if (!failed) return {};

  // Compared as decimal text, since a document carries its key as a string: 6001 matches "6001"
  // but not "06001".
  std::vector<std::string> asked;
  for (long long k : keys) asked.push_back(std::to_string(k));
  auto isAsked = [&](const std::string& key) { return std::find(asked.begin(), asked.end(), key) != asked.end(); };
  std::vector<std::string> accounted;  // keys stored, or on a report that reached the printer
  bool keysTell = true;                // every such document names one of the keys asked for
  std::vector<std::string> again;
  auto document = [&](const DocumentMark& d, bool onPaper) {
    // The label is the key while the document has none.
    const std::string key = !d.key.empty() ? d.key : (isAsked(d.label) ? d.label : std::string());
    // A single document without a recognised key clears keysTell for the whole run and so silences
    // the unstored keys; the document itself can still be listed to print again.
    if (key.empty() || !isAsked(key)) keysTell = false;
    else if (d.stored || onPaper) accounted.push_back(key);
    if (d.stored && !onPaper) {
      const std::string text = documentText(d);
      // Compared by wording, so a document found on two reports with the same kind, label and key
      // is told once.
      if (std::find(again.begin(), again.end(), text) == again.end()) again.push_back(text);
    }
  };
  for (const TRDprint* p : printers) {
    if (!p) continue;
    for (const ClosedReport& r : p->history())
      for (const DocumentMark& d : r.model.documents) document(d, reachedPrinter(r.outcome));
    // An open report has no outcome yet, so its documents count as not on paper.
    if (p->isOpen())
      for (const DocumentMark& d : p->current().documents) document(d, false);
  }
  // A document stored that reached the printer on one report but not on another (a second form that failed) is
  // among those to print again.
  std::vector<std::string> lines;
  const bool stopped = outcome.ending == Ending::stopped;  // on purpose: nothing to print again
  if (again.size() == 1)
    lines.push_back(stopped ? "gravado como impresso, mas a execução parou sem que chegasse inteiro ao papel: " + again.front()
                            : "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): " + again.front());
  else if (!again.empty())
    lines.push_back(stopped ? "gravados como impressos, mas a execução parou sem que chegassem inteiros ao papel: " +
                                  listOf(again)
                            : "gravados como impressos, mas sem chegar inteiros ao papel (imprima-os de novo): " +
                                  listOf(again));
  const bool exportEnded = outcome.ending == Ending::returned || outcome.exportReturned;
  // With no report on any printer, again is empty too, so that case returns no lines at all.
  if (!keysTell || (exportEnded && !anyReport)) return lines;
  std::vector<std::string> unstored;
  // Keeps the order asked and drops repeats: keys 6001, 6002, 6002 with only 6001 accounted for
  // leave a single 6002.
  for (const std::string& key : asked)
    if (std::find(accounted.begin(), accounted.end(), key) == accounted.end() &&
        std::find(unstored.begin(), unstored.end(), key) == unstored.end())
      unstored.push_back(key);
  tellUnstored(unstored, lines);
  return lines;
}

}  // namespace vorna::host
