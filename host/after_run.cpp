#include "host/after_run.h"

#include <map>
#include <stdexcept>
#include <string_view>

#include "host/reports.h"
#include "platform/db/db.h"

namespace vorna::host {

// A kind of document whose write-back the host reads: the words the summary names it by and the query of one key's
// document (:CHAVE), one row per part of it, each with the status its write-back sets (SITUACAO), the number it takes
// (NUMERO) and any further column the write-back sets (EXTRA), from the layouts' write-back statements.
struct WrittenKind {
  const char* word;      // "nota", "devolução", ...
  bool feminine;
  bool plural;           // the document is several (the duplicatas of an invoice)
  const char* printed;   // the status that says printed
  const char* query;
  // What else of the document a run may write without storing it as printed (the receivables an invoice renumbers
  // before its form, in preview too): rows of one text (TEXTO) for the key (:CHAVE), nullptr when nothing.
  const char* besides = nullptr;
};

namespace {
// Invoices, standalone ones too: status "I", the number and the series; besides, the numbers of the receivables of
// its order whose link names it or no invoice, which the invoicing window renumbers to the invoice's number before
// the form, whether it prints or previews.
constexpr WrittenKind kInvoice{"nota", true, false, "I",
                               "SELECT SITUACAO, NOTA_SAIDA NUMERO, SERIE EXTRA FROM VORNA_MAT.NOTA_SAIDA "
                               "WHERE SEQUENCIAL_NOTA_SAIDA = :CHAVE",
                               "SELECT T.NUMERO_TITULO TEXTO FROM VORNA_MAT.NOTA_SAIDA NF, "
                               "VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T "
                               "WHERE NF.SEQUENCIAL_NOTA_SAIDA = :CHAVE AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO "
                               "AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA "
                               "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
                               "ORDER BY T.SEQUENCIAL_TITULO_RECEBER"};
// The service invoice: its electronic-invoice record marked authorised.
constexpr WrittenKind kServiceInvoice{"nota", true, false, "A",
                                      "SELECT F.SITUACAO, S.NOTA_SAIDA NUMERO, S.SITUACAO EXTRA "
                                      "FROM VORNA_NFE.NOTA_FISCAL F, VORNA_MAT.NOTA_SAIDA S "
                                      "WHERE F.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL AND S.SEQUENCIAL_NOTA_SAIDA = :CHAVE"};
// Returns: status "I" and the entry-invoice number.
constexpr WrittenKind kReturn{"devolução", true, false, "I",
                              "SELECT SITUACAO, NUMERO_NOTA_ENTRADA NUMERO, SITUACAO EXTRA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                              "WHERE ID_DEVOLUCAO_CLIENTE = :CHAVE"};
// Bank slips: the receivable's status "I" and the bank's number, the slip number.
constexpr WrittenKind kSlip{"boleto", false, false, "I",
                            "SELECT SITUACAO, NUMERO_TITULO_BANCO NUMERO, SITUACAO EXTRA FROM VORNA_FIN.TITULO_RECEBER "
                            "WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"};
// A receivable's duplicata: its duplicata mark "I".
constexpr WrittenKind kReceivableDuplicata{"duplicata", true, false, "I",
                                           "SELECT SITUACAO_DUPLICATA SITUACAO, NUMERO_TITULO NUMERO, SITUACAO EXTRA "
                                           "FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"};
// An invoice's duplicatas (the receivables of its order the window's duplicata query selects): each one's mark.
constexpr WrittenKind kInvoiceDuplicatas{
    "duplicatas da nota", true, true, "I",
    "SELECT T.SITUACAO_DUPLICATA SITUACAO, T.NUMERO_TITULO NUMERO, T.SEQUENCIAL_TITULO_RECEBER EXTRA "
    "FROM VORNA_MAT.NOTA_SAIDA NF, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_FIN.TITULO_RECEBER T, "
    "VORNA_FIN.ESPECIE_TITULO E WHERE NF.SEQUENCIAL_NOTA_SAIDA = :CHAVE AND R.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO "
    "AND NVL(R.SEQUENCIAL_NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA) = NF.SEQUENCIAL_NOTA_SAIDA "
    "AND T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER "
    "AND E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND E.TIPO = 'CA' "
    "ORDER BY T.SEQUENCIAL_TITULO_RECEBER"};

// Each export's write-back as its row of the export table gives it (shell/exports.table: its `documents` line or its
// shape's default). A write-back the table names and this file does not know stops the build.
struct KindOfExports {
  const char* name;
  const WrittenKind* kind;
};
constexpr const WrittenKind* writtenKindNamed(std::string_view writeBack) {
  if (writeBack == "invoice") return &kInvoice;
  if (writeBack == "service-invoice") return &kServiceInvoice;
  if (writeBack == "return") return &kReturn;
  if (writeBack == "slip") return &kSlip;
  if (writeBack == "receivable-duplicata") return &kReceivableDuplicata;
  if (writeBack == "invoice-duplicatas") return &kInvoiceDuplicatas;
  if (writeBack == "none") return nullptr;
  throw std::logic_error("write-back unknown to the host");  // in a constant expression: a build error
}
constexpr KindOfExports kKindsOfExports[] = {
#define VORNA_DOCUMENTS(name, key, writeBack) {#name, writtenKindNamed(writeBack)},
#include "vorna/vorna_export_table_documents.inc"
#undef VORNA_DOCUMENTS
};

// A number as the database gives it: a whole number without its decimals.
std::string numberText(const TField& field) {
  if (field.IsNull()) return {};
  std::string text = field.AsString();
  try {
    std::size_t used = 0;
    const double value = std::stod(text, &used);
    if (used == text.size() && value == static_cast<double>(static_cast<long long>(value)))
      return std::to_string(static_cast<long long>(value));
  } catch (const std::exception&) {
  }
  return text;
}

// "gravada como impressa", "gravado como impresso", "gravadas como impressas" (many: of several documents).
std::string storedWords(const WrittenKind& kind, bool many = false) {
  const std::string ending = std::string(kind.feminine ? "a" : "o") + (kind.plural || many ? "s" : "");
  return "gravad" + ending + " como impress" + ending;
}
}  // namespace

const WrittenKind* writtenKindOf(const ExportInfo& info) {
  for (const KindOfExports& k : kKindsOfExports)
    if (info.name == k.name) return k.kind;
  return nullptr;  // not the library's export: the host knows nothing of its write-back
}

std::vector<StoredDocument> readStoredDocuments(const WrittenKind& kind, Connection& connection,
                                                const std::vector<long long>& keys) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_stored");
  db.Attach(&connection);
  std::vector<StoredDocument> out;
  try {
    TQuery q;
    q.setDatabaseName("vorna_host_stored");
    q.SQL().Add(kind.query);
    for (long long key : keys) {
      q.Close();
      q.ParamByName("CHAVE").setAsFloat(static_cast<double>(key));
      q.Open();
      StoredDocument d;
      int rows = 0;
      for (; !q.Eof(); q.Next()) {
        ++rows;
        const std::string situacao = q.FieldByName("SITUACAO").AsString();
        if (situacao == kind.printed) ++d.printedRows;
        if (rows == 1) d.number = numberText(q.FieldByName("NUMERO"));
        d.state += situacao + "/" + numberText(q.FieldByName("NUMERO")) + "/" + q.FieldByName("EXTRA").AsString() + ";";
      }
      d.found = rows > 0;
      d.printed = d.found && d.printedRows == rows;
      if (kind.plural) d.number.clear();  // several numbers: the document is named by its key
      out.push_back(std::move(d));
    }
    q.Close();
    if (kind.besides) {
      TQuery b;
      b.setDatabaseName("vorna_host_stored");
      b.SQL().Add(kind.besides);
      for (std::size_t k = 0; k < keys.size(); ++k) {
        b.Close();
        b.ParamByName("CHAVE").setAsFloat(static_cast<double>(keys[k]));
        b.Open();
        for (; !b.Eof(); b.Next()) out[k].besides.push_back(b.FieldByName("TEXTO").AsString());
      }
      b.Close();
    }
  } catch (...) {
    db.Detach();
    throw;
  }
  db.Detach();
  return out;
}

namespace {
// What the printers took of one key's document: the reports that name it and how each ended.
struct PaperOf {
  int named = 0, reached = 0, previewed = 0;
  int failed = 0;  // reports that failed once the printer had taken some of them
  std::string label;  // its number as a report printed it
};

std::string plainNumber(const std::string& text) {
  const std::size_t first = text.find_first_not_of('0');
  return first == std::string::npos ? std::string(text.empty() ? "" : "0") : text.substr(first);
}

// "nota 000501 (chave 6001)": the number as the report printed it when it is the one stored, else as stored;
// "nota com a chave 6001" while it has none.
std::string storedText(const WrittenKind& kind, const std::string& key, const StoredDocument& d, const PaperOf& paper) {
  if (d.number.empty() || d.number == "0") return std::string(kind.word) + " com a chave " + key;
  const std::string number = !paper.label.empty() && plainNumber(paper.label) == d.number ? paper.label : d.number;
  return std::string(kind.word) + " " + number + " (chave " + key + ")";
}
// The database could be read on no connection after the run: each key is told as unknown, with what the reports say
// reached the printer, and checked in the database before it is printed again (a commit may have been made that the
// lost connection never confirmed, and printing such a document again puts its number on a second form).
std::vector<std::string> describeUnknown(const std::vector<const TRDprint*>& printers, const DocumentAccount& account) {
  std::map<std::string, std::pair<std::string, bool>> paper;  // key -> (as a report names it, reached the printer)
  for (const TRDprint* p : printers) {
    if (!p) continue;
    for (const ClosedReport& r : p->history())
      for (const DocumentMark& d : r.model.documents) {
        auto& [text, reached] = paper[!d.key.empty() ? d.key : d.label];
        if (text.empty()) text = documentText(d);
        reached = reached || reachedPrinter(r.outcome);
      }
  }
  // Only what a report took to the printer is told: a printer text file (no report) may have left all the same.
  std::vector<std::string> keys, sent;
  for (long long k : account.keys) {
    const std::string key = std::to_string(k);
    keys.push_back(key);
    const auto found = paper.find(key);
    if (found != paper.end() && found->second.second) sent.push_back(found->second.first);
  }
  std::vector<std::string> lines;
  const bool one = keys.size() == 1;
  lines.push_back(std::string(one ? "documento da chave " : "documentos das chaves ") + listOf(keys) +
                  ": não se sabe o que ficou gravado (" +
                  (one ? "confira-o no banco de dados antes de imprimi-lo de novo"
                       : "confira-os no banco de dados antes de imprimi-los de novo") +
                  ")");
  if (!sent.empty())
    lines.push_back("segundo os relatórios, saiu para a impressora (ao menos em parte): " + listOf(sent));
  lines.push_back("não foi possível ler no banco de dados o que ficou gravado dos documentos: " + account.readError);
  return lines;
}
}  // namespace

std::vector<std::string> describeRun(const std::vector<const TRDprint*>& printers, const DocumentAccount& account,
                                     const Outcome& outcome) {
  // What the export stored could not be read, on the run's connection or a new one, before or after it: no key may be
  // told "not stored" (it may be, and printing it again puts its number on a second form).
  if (account.unknown || (account.started && !account.readError.empty())) return describeUnknown(printers, account);
  if (!account.kind || !account.readError.empty() || account.after.size() != account.keys.size()) {
    std::vector<std::string> lines = describeFailure(printers, account.keys, outcome);
    if (!account.readError.empty())
      lines.push_back("não foi possível ler no banco de dados o que ficou gravado dos documentos: " + account.readError);
    return lines;
  }
  const WrittenKind& kind = *account.kind;
  bool failed = outcome.ending != Ending::returned;
  bool anyReached = false, anyPreviewed = false;
  std::map<std::string, PaperOf> paper;
  auto note = [&](const DocumentMark& d, const ClosedReport* ended) {
    const std::string& key = !d.key.empty() ? d.key : d.label;  // the label is the key while it has no number
    PaperOf& p = paper[key];
    ++p.named;
    if (p.label.empty() && !d.key.empty() && d.label != d.key) p.label = d.label;
    if (!ended) return;
    if (reachedPrinter(ended->outcome)) ++p.reached;
    if (ended->outcome == ReportOutcome::Previewed) ++p.previewed;
    if (ended->outcome == ReportOutcome::Failed && !ended->tookNothing) ++p.failed;
  };
  for (const TRDprint* p : printers) {
    if (!p) continue;
    for (const ClosedReport& r : p->history()) {
      failed = failed || r.outcome == ReportOutcome::Failed || r.outcome == ReportOutcome::Dropped;
      anyReached = anyReached || reachedPrinter(r.outcome);
      anyPreviewed = anyPreviewed || r.outcome == ReportOutcome::Previewed;
      for (const DocumentMark& d : r.model.documents) note(d, &r);
    }
    if (p->isOpen())
      for (const DocumentMark& d : p->current().documents) note(d, nullptr);
  }

  // A stop on purpose (the layout's own silent end, a set-up cancelled) is no failure: what it stored is told, never
  // as something to print again.
  const bool stopped = outcome.ending == Ending::stopped;
  std::vector<std::string> lines, again, unknown, earlier, sent, unstored;
  for (std::size_t i = 0; i < account.keys.size(); ++i) {
    const std::string key = std::to_string(account.keys[i]);
    const StoredDocument& after = account.after[i];
    const StoredDocument before = i < account.before.size() ? account.before[i] : StoredDocument{};
    const bool changed = after.state != before.state;
    const bool stored = after.printed || (changed && after.printedRows > before.printedRows);
    const auto found = paper.find(key);
    const PaperOf p = found == paper.end() ? PaperOf{} : found->second;
    const std::string text = storedText(kind, key, after, p);
    // A preview is not paper: a document the run stored as printed that only a preview showed.
    const bool onlyPreviewed = p.named ? p.previewed > 0 && p.reached == 0 : anyPreviewed && !anyReached;
    if (stored && changed && onlyPreviewed)
      lines.push_back(std::string(kind.word) + " " + key + " " + storedWords(kind) +
                      (after.number.empty() ? "" : " (número " + after.number + ")") + " mesmo em visualização");
    // What the run wrote of a document it did not store as printed (its receivables renumbered): a later print
    // writes it again.
    if (!stored && !after.besides.empty() && after.besides != before.besides)
      lines.push_back(text + " não " + storedWords(kind) + ", mas seus títulos foram renumerados" +
                      (onlyPreviewed ? " mesmo em visualização" : "") + ": " + listOf(after.besides));
    if (stored && p.named > 0 && p.reached < p.named) {
      if (!(stopped && onlyPreviewed)) again.push_back(text);  // the line above told it
    } else if (stored && p.named == 0 && changed) unknown.push_back(text);
    else if (stored && p.named == 0) earlier.push_back(text);
    else if (!stored && p.reached + p.failed > 0) sent.push_back(text);
    else if (!stored) unstored.push_back(key);
  }
  auto list = [&](const std::vector<std::string>& items, const std::string& one, const std::string& many) {
    if (items.size() == 1) lines.push_back(one + items.front());
    else if (!items.empty()) lines.push_back(many + listOf(items));
  };
  // Stored with no report that names it (a printer text file): told in every run, to be checked on paper.
  auto untold = [&] {
    const std::string where = account.textFile ? " no arquivo da impressora (confira no papel): "
                                               : ", sem relatório que diga se chegou ao papel (confira no papel): ";
    list(unknown, storedWords(kind) + where, storedWords(kind, true) + where);
  };
  if (!failed) {
    untold();
    return lines;
  }
  if (stopped) {
    list(again, "gravado como impresso, mas a execução parou sem que chegasse inteiro ao papel: ",
         "gravados como impressos, mas a execução parou sem que chegassem inteiros ao papel: ");
    untold();
  } else {
    list(again, "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): ",
         "gravados como impressos, mas sem chegar inteiros ao papel (imprima-os de novo): ");
    list(unknown,
         "gravado como impresso, sem relatório que diga se chegou ao papel (se não chegou inteiro, imprima-o de novo): ",
         "gravados como impressos, sem relatório que diga se chegaram ao papel (os que não chegaram inteiros, imprima-os "
         "de novo): ");
  }
  list(earlier, "já gravado como impresso antes desta execução, que não o imprimiu: ",
       "já gravados como impressos antes desta execução, que não os imprimiu: ");
  list(sent, "não gravado como impresso, mas saiu para a impressora (ao menos em parte): ",
       "não gravados como impressos, mas saíram para a impressora (ao menos em parte): ");
  tellUnstored(unstored, lines);
  return lines;
}

namespace {
// The run's connection is lost: a commit it sent may have been made or not, so what the run left is read on a new
// connection with the same settings (it waits for the server up to the connect timeout). When that fails as well,
// the account is unknown: no key may be told "not stored".
void readOnANewConnection(DocumentAccount& account, const Connection& lost) {
  ConnectionOptions options = lost.options();
  // A failure the tests planned was the run's connection's; only whether the server stays away goes on.
  PlannedFailure none;
  if (options.failure) none.downAfter = options.failure->downAfter;
  options.failure = none;
  try {
    Connection fresh(options);
    account.after = readStoredDocuments(*account.kind, fresh, account.keys);
    account.readError.clear();
  } catch (const std::exception& e) {
    account.after.clear();
    account.unknown = true;
    account.readError += "; numa nova conexão: " + errorText(e);
  }
}
}  // namespace

std::vector<std::string> describeAfterRun(const HostCall& call, Connection& connection, const std::vector<long long>& keys,
                                          const Outcome& outcome) {
  const std::vector<const TRDprint*> printers = call.printers ? call.printers() : std::vector<const TRDprint*>{};
  if (!call.documents || !call.documents->kind) return call.printers ? describeFailure(printers, keys, outcome)
                                                                     : std::vector<std::string>{};
  DocumentAccount& account = *call.documents;
  if (account.readError.empty() && account.before.size() == account.keys.size()) {
    bool lost = false;
    try {
      account.after = readStoredDocuments(*account.kind, connection, account.keys);
    } catch (const EDatabaseError& e) {
      account.readError = errorText(e);
      lost = classifyDatabaseError(e) == DatabaseFailure::connectionLost;
    } catch (const std::exception& e) {
      account.readError = errorText(e);
    }
    // Reading is no work of the call's: nothing of it stays open.
    endOpenWork(connection, false);
    if (lost) readOnANewConnection(account, connection);
  } else if (account.readError.empty()) {
    account.readError = "a leitura de antes da execução não se fez";  // the export never started
  }
  return describeRun(printers, account, outcome);
}

}  // namespace vorna::host
