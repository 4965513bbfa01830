#include "host/windows.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

#include "host/certificado_call.h"
#include "host/paths.h"
#include "host/windows/devolucao_window.h"
#include "host/windows/impressao_boleto.h"
#include "host/windows/nota_avulsa_window.h"
#include "host/windows/nota_faturada_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "vorna/host_windows.h"

namespace vorna::host {

namespace {
std::map<std::string, WindowBuilder>& builders() {
  static std::map<std::string, WindowBuilder> map;
  return map;
}

const char* outcomeText(ReportOutcome outcome) {
  switch (outcome) {
    case ReportOutcome::Printed: return "impresso";
    case ReportOutcome::Previewed: return "visualizado";
    case ReportOutcome::PreviewedAndPrinted: return "visualizado e impresso";
    case ReportOutcome::Dropped: return "descartado";
    case ReportOutcome::Empty: return "vazio";
    case ReportOutcome::Failed: return "falhou";
  }
  return "?";
}
// The settings of the command line on a printer component the window made itself.
void adopt(TRDprint* printer, const PrintSetup& setup, const TRDprint& model) {
  if (!printer) return;
  printer->Settings = model.Settings;
  printer->OpcoesPreview.Preview = !setup.preview.empty();
  printer->Dialogs = model.Dialogs;
}

// The invoice the grid stands on: the first key, or for receivables the invoice of the first one.
double notaDaGrade(Connection& connection, const PrintSetup& setup) {
  if (setup.keys.empty()) return 0;
  const double primeira = static_cast<double>(setup.keys.front());
  if (setup.documentKey != 2) return primeira;
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_grid");
  db.Attach(&connection);
  double nota = 0;
  {
    TQuery q;
    q.setDatabaseName("vorna_host_grid");
    q.SQL().Add("SELECT MIN(R.SEQUENCIAL_NOTA_SAIDA) NOTA FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R");
    q.SQL().Add(" WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    q.ParamByName("TITULO").setAsFloat(primeira);
    q.Open();
    if (q.FieldByName("NOTA").IsNull())
      throw std::runtime_error("o título " + std::to_string(setup.keys.front()) + " não tem nota fiscal");
    nota = q.FieldByName("NOTA").AsFloat();
  }
  db.Detach();
  return nota;
}

HostCall buildNotaFaturada(void* symbol, Connection& connection, const PrintSetup& setup) {
  NotaFaturadaSetup window;
  window.notaCorrente = notaDaGrade(connection, setup);
  window.modoNumeracao = setup.mode;
  window.numeroProximaNota = static_cast<double>(setup.next.value_or(0));
  window.printer = makePrinter(setup, &hostPort());
  window.dialogs = &hostPort();
  auto built = std::make_shared<NotaFaturadaWindow>(connection, std::move(window));
  TF_Nota_Faturada& form = built->form();
  // The window's selected-invoice list: the keys of the command line, as the grid's selection gives them.
  for (long long key : setup.keys) {
    if (!form.ListaNotasSelecionadas.empty()) form.ListaNotasSelecionadas += ',';
    form.ListaNotasSelecionadas += std::to_string(key);
  }
  for (TRDprint* p : {form.RDprint1.get(), form.RDprint2.get(), form.RDprint3.get(), form.RDprint4.get(),
                      form.RDPrintDup.get()})
    adopt(p, setup, *form.RDprint);
  auto* fn = reinterpret_cast<exports::Window<TF_Nota_Faturada>*>(symbol);
  NotaFaturadaWindow* w = built.get();
  HostCall call;
  call.run = [fn, w] { fn(w->ref()); };
  call.describe = [w] {
    std::vector<std::string> lines;
    TF_Nota_Faturada& f = w->form();
    for (TRDprint* p : {f.RDprint.get(), f.RDprint1.get(), f.RDprint2.get(), f.RDprint3.get(), f.RDprint4.get(),
                        f.RDPrintDup.get()})
      if (p)
        for (const std::string& line : describeReports(*p)) lines.push_back(line);
    return lines;
  };
  call.printers = [w] {
    TF_Nota_Faturada& f = w->form();
    return std::vector<const TRDprint*>{f.RDprint.get(),  f.RDprint1.get(), f.RDprint2.get(),
                                        f.RDprint3.get(), f.RDprint4.get(), f.RDPrintDup.get()};
  };
  call.keepAlive = built;
  return call;
}

// An owner-and-printer export whose owner is a window of the host: the window and the host's printer live as long as
// the call.
template <class Window>
HostCall ownerWindowCall(void* symbol, std::unique_ptr<Window> window, const PrintSetup& setup) {
  struct Objects {
    std::unique_ptr<TRDprint> printer;
    std::unique_ptr<Window> window;
  };
  auto objects = std::make_shared<Objects>();
  objects->printer = makePrinter(setup, &hostPort());
  objects->window = std::move(window);
  auto* fn = reinterpret_cast<exports::OwnerPrinter*>(symbol);
  Objects* o = objects.get();
  HostCall call;
  call.run = [fn, o] { fn(&o->window->form(), o->printer.get()); };
  call.describe = [o] { return describeReports(*o->printer); };
  call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
  call.keepAlive = objects;
  return call;
}

// The returns window as the owner of a return export: standing on the current return (default the first key).
HostCall buildDevolucao(void* symbol, Connection& connection, const PrintSetup& setup) {
  DevolucaoSetup window;
  window.devolucaoCorrente = static_cast<double>(setup.current.value_or(setup.keys.empty() ? 0 : setup.keys.front()));
  window.propriedadeRural = static_cast<double>(setup.ruralProperty);
  window.dialogs = &hostPort();
  return ownerWindowCall(symbol, std::make_unique<DevolucaoWindow>(connection, window), setup);
}

// The standalone-invoice window as the owner of the service-invoice export, with its service queries, published as
// for any standalone-invoice export.
HostCall buildNotaAvulsaServico(void* symbol, Connection& connection, const PrintSetup& setup) {
  return ownerWindowCall(
      symbol, std::make_unique<NotaAvulsaServicoWindow>(connection, NotaAvulsaSetup{setup.ruralProperty, &hostPort()}),
      setup);
}

// The slip query and the host's printer, each held by a variable of the host whose address the export receives.
HostCall buildBoletos(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  if (!setup.firstSlip) throw std::runtime_error(info.name + " precisa do número do primeiro boleto (--first-slip N)");
  struct Objects {
    std::unique_ptr<ImpressaoBoleto> boletos;
    std::unique_ptr<TRDprint> printer;
    TRDprint* variable = nullptr;
  };
  auto objects = std::make_shared<Objects>();
  objects->boletos = std::make_unique<ImpressaoBoleto>(connection, static_cast<double>(*setup.firstSlip));
  objects->printer = makePrinter(setup, &hostPort());
  objects->variable = objects->printer.get();
  auto* fn = reinterpret_cast<exports::Slip*>(symbol);
  Objects* o = objects.get();
  HostCall call;
  call.run = [fn, o] { fn(o->boletos->ref(), &o->variable); };
  call.describe = [o] { return describeReports(*o->printer); };
  call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
  call.keepAlive = objects;
  return call;
}

void registerBuiltInWindows() {
  static const bool done = [] {
    registerWindowBuilder("TF_Nota_Faturada", buildNotaFaturada);
    registerWindowBuilder("TF_Rel_Nota_Avulsa_Certificado_Inspecao", buildCertificado);
    registerWindowBuilder("TF_Devolucao_Nota_Saida", buildDevolucao);
    registerWindowBuilder("TF_Nota_Avulsa", buildNotaAvulsaServico);
    return true;
  }();
  (void)done;
}

}  // namespace

std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs) {
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  if (!setup.output.empty()) settings.outputFile = setup.output;
  if (!setup.printer.empty()) settings.printer = setup.printer;
  if (!setup.preview.empty()) settings.previewDir = setup.preview;
  settings.runFiles = setup.runFiles;
  settings.spooler = runSpoolerAnswers();  // the queue the host checked is not asked about again
  auto printer = std::make_unique<TRDprint>(settings);
  printer->OpcoesPreview.Preview = !setup.preview.empty();
  printer->Dialogs = dialogs;
  return printer;
}

namespace {
// "nota 000501 (chave 6001)"; "nota com a chave 6001" while it has no number (its label is its key).
std::string documentText(const DocumentMark& d) {
  const std::string kind = documentKindWord(d.kind);
  if (d.key.empty()) return kind + " " + d.label;
  if (d.label.empty() || d.label == d.key) return kind + " com a chave " + d.key;
  return kind + " " + d.label + " (chave " + d.key + ")";
}

std::string listOf(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

bool reachedPrinter(ReportOutcome outcome) {
  return outcome == ReportOutcome::Printed || outcome == ReportOutcome::PreviewedAndPrinted;
}
}  // namespace

namespace {
// The keys stored as nothing, whose forms never left: printed as usual, they take what they would have taken.
void tellUnstored(const std::vector<std::string>& unstored, std::vector<std::string>& lines) {
  if (unstored.size() == 1)
    lines.push_back("documento da chave " + unstored.front() +
                    " não gravado: nada dele saiu para a impressora (imprima-o como de costume)");
  else if (!unstored.empty())
    lines.push_back("documentos das chaves " + listOf(unstored) +
                    " não gravados: nada deles saiu para a impressora (imprima-os como de costume)");
}
}  // namespace

std::vector<std::string> describeReports(const TRDprint& printer) {
  std::vector<std::string> lines;
  int n = 0;
  for (const ClosedReport& r : printer.history()) {
    // A report dropped before anything was laid out on it (its set-up cancelled) had no sheet to speak of.
    if (r.outcome == ReportOutcome::Dropped && r.model.placements.empty() && r.model.documents.empty()) {
      lines.push_back("relatório " + std::to_string(++n) + ": descartado antes da primeira folha");
      continue;
    }
    std::string line = "relatório " + std::to_string(++n) + ": " + std::to_string(r.model.sheets) + " folha(s), " +
                       outcomeText(r.outcome);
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
    for (const ClosedReport& r : p->history())
      failed = failed || r.outcome == ReportOutcome::Failed || r.outcome == ReportOutcome::Dropped;
  }
  if (!failed) return {};

  std::vector<std::string> asked;
  for (long long k : keys) asked.push_back(std::to_string(k));
  auto isAsked = [&](const std::string& key) { return std::find(asked.begin(), asked.end(), key) != asked.end(); };
  std::vector<std::string> accounted;  // keys stored, or on a report that reached the printer
  bool keysTell = true;                // every such document names one of the keys asked for
  std::vector<std::string> again;
  auto document = [&](const DocumentMark& d, bool onPaper) {
    // The label is the key while the document has none.
    const std::string key = !d.key.empty() ? d.key : (isAsked(d.label) ? d.label : std::string());
    if (key.empty() || !isAsked(key)) keysTell = false;
    else if (d.stored || onPaper) accounted.push_back(key);
    if (d.stored && !onPaper) {
      const std::string text = documentText(d);
      if (std::find(again.begin(), again.end(), text) == again.end()) again.push_back(text);
    }
  };
  for (const TRDprint* p : printers) {
    if (!p) continue;
    for (const ClosedReport& r : p->history())
      for (const DocumentMark& d : r.model.documents) document(d, reachedPrinter(r.outcome));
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
  if (!keysTell || (exportEnded && !anyReport)) return lines;
  std::vector<std::string> unstored;
  for (const std::string& key : asked)
    if (std::find(accounted.begin(), accounted.end(), key) == accounted.end() &&
        std::find(unstored.begin(), unstored.end(), key) == unstored.end())
      unstored.push_back(key);
  tellUnstored(unstored, lines);
  return lines;
}

// A kind of document whose write-back the host reads: the words the summary names it by and the query of one key's
// document (:CHAVE), one row per part of it, each with the status its write-back sets (SITUACAO), the number it takes
// (NUMERO) and any further column the write-back sets (EXTRA), from the Parts' write-back statements.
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

// Each export's documents as its row of the export table gives them (shell/exports.table: its `documents` line or its
// shape's default): the key of VORNA.CLAUSULA_IN they go under and the kind of write-back the host reads of them.
// A write-back the table names and this file does not know stops the build.
struct KindOfExports {
  const char* name;
  int documentKey;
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
#define VORNA_DOCUMENTS(name, key, writeBack) {#name, key, writtenKindNamed(writeBack)},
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

bool printsATextFile(const std::string& exportName) {
  static constexpr const char* kTextFiles[] = {
#define VORNA_TEXT_FILE(name) #name,
#include "vorna/vorna_export_table_text_files.inc"
#undef VORNA_TEXT_FILE
  };
  for (const char* textFile : kTextFiles)
    if (exportName == textFile) return true;
  return false;
}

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
}  // namespace

namespace {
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
  if (account.unknown) return describeUnknown(printers, account);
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

std::vector<long long> missingDocuments(const ExportInfo& info, Connection& connection,
                                        const std::vector<long long>& keys) {
  // The table whose rows each window's keys name.
  static const std::map<std::string, std::pair<const char*, const char*>> documents = {
      {"TF_Nota_Faturada", {"VORNA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"}},
      {"TF_Nota_Avulsa", {"VORNA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA"}},
  };
  // Slips and the Lusvar duplicata name receivables; the other window exports name their window's documents.
  std::pair<const char*, const char*> table{"VORNA_FIN.TITULO_RECEBER", "SEQUENCIAL_TITULO_RECEBER"};
  if (documentKeyOf(info) != 2) {
    auto it = documents.find(info.window);
    const bool daJanela = info.shape == exports::Shape::window || info.shape == exports::Shape::owner_printer;
    if (!daJanela || it == documents.end()) return {};
    table = it->second;
  }
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_documents");
  db.Attach(&connection);
  TQuery q;
  q.setDatabaseName("vorna_host_documents");
  q.SQL().Add(std::string("SELECT COUNT(*) N FROM ") + table.first + " WHERE " + table.second + " = :CHAVE");
  std::vector<long long> missing;
  for (long long key : keys) {
    q.Close();
    q.ParamByName("CHAVE").setAsFloat(static_cast<double>(key));
    q.Open();
    if (q.FieldByName("N").AsInteger() == 0) missing.push_back(key);
  }
  q.Close();
  db.Detach();
  return missing;
}

int documentKeyOf(const ExportInfo& info) {
  for (const KindOfExports& k : kKindsOfExports)
    if (info.name == k.name) return k.documentKey;
  return 0;  // not the library's export: the key every family reads by default
}

void registerWindowBuilder(const std::string& windowType, WindowBuilder builder) {
  builders()[windowType] = std::move(builder);
}

namespace {
HostCall callOf(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  using exports::Shape;
  registerBuiltInWindows();
  HostCall call;
  call.describe = [] { return std::vector<std::string>{}; };
  switch (info.shape) {
    case Shape::connection: {
      auto* fn = reinterpret_cast<exports::Connection*>(symbol);
      Connection* c = &connection;
      call.run = [fn, c] { fn(0, reinterpret_cast<std::uintptr_t>(c), 0); };
      return call;
    }
    case Shape::none: {
      auto* fn = reinterpret_cast<exports::None*>(symbol);
      call.run = [fn] { fn(); };
      return call;
    }
    case Shape::window_request: {
      auto* fn = reinterpret_cast<exports::WindowRequest*>(symbol);
      call.run = [fn] { fn(0, true); };
      return call;
    }
    case Shape::owner_printer: {
      if (!info.window.empty() && info.window != "void") {
        auto owner = builders().find(info.window);
        if (owner == builders().end())
          throw std::runtime_error("vorna-host ainda não monta a janela " + info.window + " que " + info.name +
                                   " recebe");
        return owner->second(symbol, connection, setup);
      }
      // Members go in reverse order: the window is withdrawn before the owner frees it.
      struct Objects {
        TComponent owner;
        std::unique_ptr<TRDprint> printer;
        std::unique_ptr<PublishedWindow> standalone;
      };
      auto objects = std::make_shared<Objects>();
      objects->printer = makePrinter(setup, &hostPort());
      DesenhoImpressoraNota(*objects->printer);
      TF_Nota_Avulsa& avulsa = buildNotaAvulsa(objects->owner, connection, {setup.ruralProperty, &hostPort()});
      objects->standalone = std::make_unique<PublishedWindow>(kJanelaNotaAvulsa, &avulsa);
      auto* fn = reinterpret_cast<exports::OwnerPrinter*>(symbol);
      Objects* o = objects.get();
      call.run = [fn, o] { fn(&o->owner, o->printer.get()); };
      call.describe = [o] { return describeReports(*o->printer); };
      call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
      call.keepAlive = objects;
      return call;
    }
    case Shape::window: {
      auto it = builders().find(info.window);
      if (it == builders().end())
        throw std::runtime_error("vorna-host ainda não monta a janela " + info.window + " que " + info.name +
                                 " recebe");
      return it->second(symbol, connection, setup);
    }
    case Shape::slip: return buildBoletos(info, symbol, connection, setup);
  }
  throw std::runtime_error("formato de argumentos desconhecido: " + info.name);
}
}  // namespace

HostCall prepareCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  HostCall call = callOf(info, symbol, connection, setup);
  const WrittenKind* kind = writtenKindOf(info);
  if (!kind) return call;
  // What the keys' documents hold before the export, so that the summary tells what this run stored. Read once the
  // key list is committed, and ended before the export starts: a read that fails leaves nothing open for it (on the
  // server a failed statement spoils the rest of its transaction), and the summary falls back to the reports.
  auto account = std::make_shared<DocumentAccount>();
  account->kind = kind;
  account->keys = setup.keys;
  account->textFile = printsATextFile(info.name);
  call.documents = account;
  Connection* c = &connection;
  call.run = [run = std::move(call.run), account, c] {
    try {
      account->before = readStoredDocuments(*account->kind, *c, account->keys);
    } catch (const std::exception& e) {
      account->readError = errorText(e);
    }
    if (const EndOfWork end = endOpenWork(*c, account->readError.empty()); !end.commitFailed.empty())
      account->readError = end.commitFailed;
    run();
  };
  return call;
}


}  // namespace vorna::host
