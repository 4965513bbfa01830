// The summary of a print run against the database after it: for every kind of document whose write-back the host
// reads, a two-document run printed, with its second document's write-back failing, stopped silently, previewed,
// previewed then stopped, and sent to a printer that takes nothing, on the embedded file and on the server. Whatever
// the end, what the summary says of each key is what the database holds (stored as printed or not, its receivables
// renumbered) and what the printer took, every document the run changed is named, and no line of it contradicts
// another.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/print_call.h"
#include "host/schema/schema.h"
#include "host/after_run.h"
#include "host/reports.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "tests/support/files.h"
#include "tests/support/demo_server.h"
#include "tests/support/host_program.h"
#include "tests/support/server_fixture.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::replaced;

// An export that writes its documents back, two demo documents of it (b = 0: one) and how it prints them; how it
// stops silently (options added after its own); the table its write-back changes and the failing document's row
// there ({R}: the row the trigger sees, {K}: its key); and what the write-back leaves, read for one document (its
// rows and columns joined). Tables are named SCHEMA.TABLE, as on the server.
struct Row {
  const char* name;
  long long a, b;
  const char* options;
  const char* stop;  // nullptr: no silent stop to ask for; "": the export stops silently with its own options
  const char* table;
  const char* row;
  const char* state;
  const char* setup = nullptr;    // run on the fresh database first
  const char* besides = nullptr;  // what else a run may write of a document ({K}), read as state is
  const char* variant = "";       // tells the row from another of the same export and first key
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name << r.variant; }

#define INVOICE_ROW "{R}.SEQUENCIAL_NOTA_SAIDA = {K}"
#define INVOICE_STATE "SELECT SITUACAO, SERIE, NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = {K}"
#define RETURN_STATE                                                                                               \
  "SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = {K}"
#define RECEIVABLES_OF_INVOICE                                                                                     \
  "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VORNA_MAT.NOTA_SAIDA N "    \
  "WHERE R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = {K})"
#define RECEIVABLE_NUMBERS                                                                                         \
  "SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN " RECEIVABLES_OF_INVOICE   \
  " ORDER BY SEQUENCIAL_TITULO_RECEBER"
const Row kRows[] = {
    // The invoicing window: an invoice form that asks for its set-up (its receivables renumbered before the form,
    // in preview too; previewed from the set-up dialog as well), Castrel's company 6 (it ends with a silent stop),
    // the Jorvel family (written back in preview too).
    {"ex_impressao_nota_saida_brenvale", 6001, 6002, "--company 2", "--setup cancel", "VORNA_MAT.NOTA_SAIDA",
     INVOICE_ROW, INVOICE_STATE, nullptr, RECEIVABLE_NUMBERS},
    {"ex_impressao_nota_saida_brenvale", 6001, 0, "--company 2 --setup preview", nullptr, "VORNA_MAT.NOTA_SAIDA",
     INVOICE_ROW, INVOICE_STATE, nullptr, RECEIVABLE_NUMBERS, "_setup_preview"},
    {"ex_impressao_nota_saida_castrel", 15004, 0, "", "", "VORNA_MAT.NOTA_SAIDA", INVOICE_ROW, INVOICE_STATE},
    {"ex_impressao_nota_saida_jorvel", 21001, 21002, "", nullptr, "VORNA_MAT.NOTA_SAIDA", INVOICE_ROW, INVOICE_STATE},
    // Kelmor's and Rulmet's duplicatas of the invoices, printer text files: each receivable's mark.
    {"ex_impressao_duplicata_kelmor", 17001, 17006, "", nullptr, "VORNA_FIN.TITULO_RECEBER",
     "{R}.SEQUENCIAL_TITULO_RECEBER IN " RECEIVABLES_OF_INVOICE,
     "SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
     RECEIVABLES_OF_INVOICE " ORDER BY SEQUENCIAL_TITULO_RECEBER"},
    {"ex_impressao_duplicata_rulmet", 17002, 0, "", nullptr, "VORNA_FIN.TITULO_RECEBER",
     "{R}.SEQUENCIAL_TITULO_RECEBER IN " RECEIVABLES_OF_INVOICE,
     "SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
     RECEIVABLES_OF_INVOICE " ORDER BY SEQUENCIAL_TITULO_RECEBER"},
    // Lusvar's duplicata of the receivables under key 2.
    {"ex_impressao_duplicata_lusvar", 17052, 17053, "--company 2", nullptr, "VORNA_FIN.TITULO_RECEBER",
     "{R}.SEQUENCIAL_TITULO_RECEBER = {K}",
     "SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = {K}",
     "INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
     "SEQUENCIAL_TITULO_RECEBER) VALUES (17005, 17005, 17053)"},
    // The bank slips of the receivables.
    {"ex_imprime_boletos_nota_saida_real", 23001, 23002, "--first-slip 1000", nullptr, "VORNA_FIN.TITULO_RECEBER",
     "{R}.SEQUENCIAL_TITULO_RECEBER = {K}",
     "SELECT SITUACAO, NUMERO_TITULO_BANCO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = {K}"},
    // Standalone invoices: a form on a report, Xandor's printer text file, Pelgar's sister form of company 3 (Opraxe)
    // and Quessen's selection that Yeltar's form prints, both ending with a silent stop.
    {"ex_impressao_nota_avulsa_brenvale_continuo", 40601, 40606, "", "--setup cancel", "VORNA_MAT.NOTA_SAIDA",
     INVOICE_ROW, INVOICE_STATE},
    {"ex_impressao_nota_avulsa_xandor", 28001, 28002, "--company 2", nullptr, "VORNA_MAT.NOTA_SAIDA", INVOICE_ROW,
     INVOICE_STATE},
    {"ex_impressao_nota_avulsa_pelgar", 42411, 42412, "--setup confirm", "", "VORNA_MAT.NOTA_SAIDA", INVOICE_ROW,
     INVOICE_STATE},
    {"ex_impressao_nota_avulsa_quessen", 42007, 42008, "--setup confirm", "", "VORNA_MAT.NOTA_SAIDA", INVOICE_ROW,
     INVOICE_STATE},
    // The service invoice: its electronic-invoice record.
    {"ex_impressao_nota_saida_avulsa_servico_Umbreles", 40201, 40202, "--company 2", nullptr, "VORNA_NFE.NOTA_FISCAL",
     "{R}.ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = {K})",
     "SELECT F.SITUACAO FROM VORNA_NFE.NOTA_FISCAL F, VORNA_MAT.NOTA_SAIDA S WHERE F.ID_NOTA_FISCAL = "
     "S.ID_NOTA_FISCAL AND S.SEQUENCIAL_NOTA_SAIDA = {K}"},
    // Returns: one printed, Castrel's (it ends with a silent stop), Rulmet's always previewed.
    {"ex_impressao_nota_devolucao_orvante", 44404, 44401, "", nullptr, "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
    {"ex_impressao_nota_devolucao_castrel", 43606, 43601, "--current 43606", "", "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
    {"ex_impressao_nota_devolucao_rulmet", 43423, 43424, "--print-dialog yes", nullptr,
     "VORNA_VEN.DEVOLUCAO_CLIENTE", "{R}.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
};
#undef INVOICE_ROW
#undef INVOICE_STATE
#undef RETURN_STATE
#undef RECEIVABLES_OF_INVOICE
#undef RECEIVABLE_NUMBERS

// ---- the account from what is stored and what the printers took ----

class Closing : public PreviewTarget {
 public:
  bool show(const PageModel&, int) override { return false; }
};
class Paper : public PrinterSink {
 public:
  std::string describe() const override { return "o papel"; }
  void send(std::string_view bytes) override { sent += bytes; }
  std::string sent;
};
// A printer that fails: before it took a byte (a full disk), or after taking some (a cable pulled).
class FailingPaper : public PrinterSink {
 public:
  explicit FailingPaper(bool tookSome) : tookSome_(tookSome) {}
  std::string describe() const override { return "o papel"; }
  void send(std::string_view) override {
    if (tookSome_) throw EReportError("o cabo caiu");
    throw EPrinterTookNothing("não há espaço no disco");
  }

 private:
  bool tookSome_;
};

// One report of one document (number as printed, key), stored, closed to paper or to the preview.
void report(TRDprint& rd, const std::string& label, const std::string& key, bool preview) {
  rd.OpcoesPreview.Preview = preview;
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Nota, label, key);
  rd.Imp(1, 1, "NOTA " + label);
  rd.markDocumentStored(1);
  try {
    rd.Fechar();
  } catch (const EReportError&) {  // a failing printer: the report's history tells it
  }
}

StoredDocument stored(const char* number, const char* state) {
  StoredDocument d;
  d.found = d.printed = true;
  d.printedRows = 1;
  d.number = number;
  d.state = state;
  return d;
}
StoredDocument unprinted(const char* state, std::vector<std::string> besides = {}) {
  StoredDocument d;
  d.found = true;
  d.state = state;
  d.besides = std::move(besides);
  return d;
}
DocumentAccount accountOf(const WrittenKind* kind, std::vector<long long> keys, std::vector<StoredDocument> before,
                          std::vector<StoredDocument> after, bool textFile = false, std::string readError = "") {
  DocumentAccount account;
  account.kind = kind;
  account.keys = std::move(keys);
  account.before = std::move(before);
  account.after = std::move(after);
  account.textFile = textFile;
  account.readError = std::move(readError);
  return account;
}

TEST(HostRunSummary, SaysWhatIsStoredAndWhereItsSheetsWent) {
  Closing closing;
  Paper paper;
  FailingPaper full(false), cut(true);
  TRDprint previewed(PrinterSettings{}), printed(PrinterSettings{}), none(PrinterSettings{}),
      tookNothing(PrinterSettings{}), tookSome(PrinterSettings{});
  previewed.Preview = &closing;
  printed.Sink = &paper;
  tookNothing.Sink = &full;
  tookSome.Sink = &cut;
  report(previewed, "015200", "15004", true);
  report(printed, "015200", "15004", false);
  report(tookNothing, "015200", "15004", false);
  report(tookSome, "015200", "15004", false);
  ASSERT_TRUE(tookNothing.history().at(0).tookNothing);
  ASSERT_FALSE(tookSome.history().at(0).tookNothing);
  Outcome returned, stopped, failed;
  stopped.ending = Ending::stopped;
  failed.ending = Ending::failed;
  const WrittenKind* invoices = writtenKindOf(*findExport("ex_impressao_nota_saida_castrel"));
  const WrittenKind* duplicatas = writtenKindOf(*findExport("ex_impressao_duplicata_kelmor"));
  const WrittenKind* returns = writtenKindOf(*findExport("ex_impressao_nota_devolucao_rulmet"));
  ASSERT_TRUE(invoices && duplicatas && returns);
  EXPECT_EQ(writtenKindOf(*findExport("ex_impressao_duplicata_gadrin")), nullptr) << "it marks nothing";
  EXPECT_EQ(writtenKindOf(*findExport("ex_impressao_certificado_sanitario_kelmor")), nullptr);

  const std::string previewLine = "nota 15004 gravada como impressa (número 15200) mesmo em visualização";
  const std::string again = "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): "
                            "nota 015200 (chave 15004)";
  const std::string unstoredLine =
      "documento da chave 15004 não gravado: nada dele saiu para a impressora (imprima-o como de costume)";
  struct Case {
    const char* name;
    DocumentAccount account;
    std::vector<const TRDprint*> printers;
    Outcome outcome;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a preview that stores", accountOf(invoices, {15004}, {unprinted("N")}, {stored("15200", "I")}), {&previewed},
       returned, {previewLine}},
      {"a run that printed", accountOf(invoices, {15004}, {unprinted("N")}, {stored("15200", "I")}), {&printed},
       returned, {}},
      // A stop on purpose is no failure: the preview line tells it all, nothing is to print again.
      {"a preview that stops", accountOf(invoices, {15004}, {unprinted("N")}, {stored("15200", "I")}), {&previewed},
       stopped, {previewLine}},
      {"a preview that fails", accountOf(invoices, {15004}, {unprinted("N")}, {stored("15200", "I")}), {&previewed},
       failed, {previewLine, again}},
      {"a preview that stores nothing and stops", accountOf(invoices, {15004}, {unprinted("N")}, {unprinted("N")}),
       {&previewed}, stopped, {unstoredLine}},
      // Receivables renumbered by a preview that stored nothing else; a print that stores renumbers them too.
      {"a preview that renumbers", accountOf(invoices, {15004}, {unprinted("N", {"0-1", "0-2"})},
                                             {unprinted("N", {"15200-1", "15200-2"})}),
       {&previewed}, returned,
       {"nota com a chave 15004 não gravada como impressa, mas seus títulos foram renumerados mesmo em visualização: "
        "15200-1, 15200-2"}},
      {"a print that renumbers", accountOf(invoices, {15004}, {unprinted("N", {"0-1"})}, {stored("15200", "I")}),
       {&printed}, returned, {}},
      // A printer text file: no report tells what reached paper.
      {"a text file's run", accountOf(invoices, {28001, 28002}, {unprinted("F"), unprinted("F")},
                                      {stored("501", "I/U"), stored("502", "I/U")}, true),
       {&none}, returned,
       {"gravadas como impressas no arquivo da impressora (confira no papel): nota 501 (chave 28001), nota 502 (chave "
        "28002)"}},
      {"a text file's run that failed", accountOf(duplicatas, {17001, 17006}, {unprinted("G"), unprinted("G")},
                                                  {stored("", "I"), unprinted("G")}, true),
       {&none}, failed,
       {"gravado como impresso, sem relatório que diga se chegou ao papel (se não chegou inteiro, imprima-o de novo): "
        "duplicatas da nota com a chave 17001",
        "documento da chave 17006 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      {"a document stored before the run", accountOf(invoices, {15004}, {stored("15200", "I")}, {stored("15200", "I")}),
       {&none}, failed, {"já gravado como impresso antes desta execução, que não o imprimiu: nota 15200 (chave 15004)"}},
      {"a return previewed, the second failing",
       accountOf(returns, {15004, 15005}, {unprinted("G"), unprinted("G")}, {stored("15200", "I"), unprinted("G")}),
       {&previewed}, failed,
       {"devolução 15004 gravada como impressa (número 15200) mesmo em visualização",
        "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): devolução 015200 (chave 15004)",
        "documento da chave 15005 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      // A printer that failed: its sheets left only if it took bytes.
      {"a printer that took nothing", accountOf(invoices, {15004}, {unprinted("N")}, {unprinted("N")}), {&tookNothing},
       failed, {unstoredLine}},
      {"a printer that took some", accountOf(invoices, {15004}, {unprinted("N")}, {unprinted("N")}), {&tookSome}, failed,
       {"não gravado como impresso, mas saiu para a impressora (ao menos em parte): nota com a chave 15004"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeRun(c.printers, c.account, c.outcome), c.lines);
  }
  // The database could not be read after the run: the reports' account, and why.
  const DocumentAccount unread = accountOf(invoices, {15004}, {unprinted("N")}, {}, false, "ORA-03113: a conexão caiu");
  const std::vector<std::string> lines = describeRun({&previewed}, unread, failed);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "não foi possível ler no banco de dados o que ficou gravado dos documentos: ORA-03113: a "
                          "conexão caiu");
  // Once the export was called, a read that failed (a statement, not the connection) leaves every key unknown too.
  DocumentAccount unreadAfterTheCall = unread;
  unreadAfterTheCall.started = true;
  EXPECT_EQ(describeRun({&none}, unreadAfterTheCall, failed),
            (std::vector<std::string>{
                "documento da chave 15004: não se sabe o que ficou gravado (confira-o no banco de dados antes de "
                "imprimi-lo de novo)",
                "não foi possível ler no banco de dados o que ficou gravado dos documentos: ORA-03113: a conexão caiu"}));
  // Nor on a new connection: every key is unknown, never "not stored" nor "nothing reached the printer", with what
  // the reports took to the printer.
  DocumentAccount unknown{invoices, {15004, 15005}, {unprinted("N"), unprinted("N")}, {}, "ORA-03113: a conexão caiu"};
  unknown.unknown = true;
  EXPECT_EQ(describeRun({&printed}, unknown, failed),
            (std::vector<std::string>{
                "documentos das chaves 15004, 15005: não se sabe o que ficou gravado (confira-os no banco de dados "
                "antes de imprimi-los de novo)",
                "segundo os relatórios, saiu para a impressora (ao menos em parte): nota 015200 (chave 15004)",
                "não foi possível ler no banco de dados o que ficou gravado dos documentos: ORA-03113: a conexão caiu"}));
  // From the reports alone, a stop never asks to print again either.
  for (const std::string& line : describeFailure({&previewed}, {15004}, stopped))
    EXPECT_EQ(line.find("de novo"), std::string::npos) << line;
}

// A report whose set-up was cancelled before anything was laid out has no sheet to tell; one dropped later has.
TEST(HostRunSummary, TellsAReportCancelledBeforeItsFirstSheetAsSuch) {
  std::ostringstream said;
  ConsoleDialogs::Settings cancel;
  cancel.setup = SetupChoice::Cancel;
  ConsoleDialogs dialogs(cancel, said);
  TRDprint rd(PrinterSettings{});
  rd.Dialogs = &dialogs;
  rd.Abrir();
  EXPECT_FALSE(rd.Setup());
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Nota, "000321", "6001");
  rd.Imp(1, 1, "NOTA");
  EXPECT_FALSE(rd.Setup());
  EXPECT_EQ(describeReports(rd), (std::vector<std::string>{"relatório 1: descartado antes da primeira folha",
                                                           "relatório 2: 1 folha(s), descartado: nota 000321 (chave "
                                                           "6001)"}));
}

// ---- the print confirmation declined ----

// The summary names where the "no" came from: the command line, the environment or the settings file.
TEST(HostRunSummary, NamesWhereADeclinedConfirmationCameFrom) {
  testing::HostDemo demo("vorna_summary_declined");
  ASSERT_TRUE(demo.created);
  const std::string conf = (demo.dir / "vorna.conf").string();
  std::ofstream(conf) << "VORNA_PRINT_DIALOG=no\n";
  const std::string print = "print ex_impressao_nota_saida_mavrel --keys 40401 --company 2" + demo.lib +
                            " --output '" + (demo.dir / "m.escp").string() + "'";
  struct Case {
    std::string arguments, environment, says;
  };
  const Case cases[] = {
      {print + " --print-dialog no", "", "impressão não confirmada (--print-dialog no): nada foi impresso"},
      {print, "VORNA_PRINT_DIALOG=no", "impressão não confirmada (VORNA_PRINT_DIALOG=no no ambiente)"},
      {print + " --settings '" + conf + "'", "",
       "impressão não confirmada (VORNA_PRINT_DIALOG=no no arquivo de configuração " + conf + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const testing::ProgramRun run = testing::runProgram(c.arguments, c.environment, 120);
    EXPECT_EQ(run.code, 8) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
  }
  // A windowed run that is no smoke run: the person answered in the window.
  Options windowed;
  EXPECT_EQ(printDialogAnswerSource(windowed, true), "na janela \"Imprimir\"");
  windowed.smoke = true;
  windowed.printDialogGiven = true;
  EXPECT_EQ(printDialogAnswerSource(windowed, true), "--print-dialog no");
}

// ---- every kind against the database ----

// What a summary says of the keys: by the line that names each.
struct Summary {
  std::map<std::string, std::vector<std::string>> reports;  // key -> how each report naming it ended
  std::set<std::string> previewStored;   // "... gravada como impressa ... mesmo em visualização"
  std::set<std::string> renumbered;      // not stored as printed, its receivables renumbered
  std::set<std::string> storedNotWhole;  // stored, its sheets did not reach the printer whole
  std::set<std::string> storedUntold;    // stored, no report tells its paper
  std::set<std::string> storedBefore;    // stored before the run, not printed by it
  std::set<std::string> unstoredSent;    // not stored, and something of it left
  std::set<std::string> unstored;        // not stored, nothing of it left
  std::vector<std::string> unread;       // lines of the summary's shape this reading does not know
};

std::set<std::string> keysNamed(const std::string& text) {
  std::set<std::string> keys;
  static const std::regex key("chave ([0-9]+)");
  for (std::sregex_iterator it(text.begin(), text.end(), key), end; it != end; ++it) keys.insert((*it)[1]);
  return keys;
}

Summary read(const std::string& out) {
  Summary s;
  std::istringstream in(out);
  static const std::regex report("^vorna-host: relatório [0-9]+: [0-9]+ folha\\(s\\), ([a-z ]+?)( \\(.*\\))?(: (.*))?$");
  static const std::regex preview("^vorna-host: .* ([0-9]+) gravad[oa]s? como impress[oa]s?( \\(número [^)]*\\))? "
                                  "mesmo em visualização$");
  static const std::regex unstored("^vorna-host: documentos? das? chaves? ([0-9, ]+) não gravados?: nada de");
  auto into = [](std::set<std::string>& set, const std::string& line) {
    for (const std::string& k : keysNamed(line)) set.insert(k);
  };
  std::smatch m;
  for (std::string line; std::getline(in, line);) {
    if (std::regex_search(line, m, report)) {
      for (const std::string& k : keysNamed(m[4].str())) s.reports[k].push_back(m[1].str());
    } else if (std::regex_search(line, m, preview)) {
      s.previewStored.insert(m[1].str());
    } else if (std::regex_search(line, m, unstored)) {
      static const std::regex number("[0-9]+");
      const std::string list = m[1].str();
      for (std::sregex_iterator it(list.begin(), list.end(), number), end; it != end; ++it) s.unstored.insert(it->str());
    } else if (line.find("seus títulos foram renumerados") != std::string::npos) {
      into(s.renumbered, line);
    } else if (line.rfind("vorna-host: gravad", 0) == 0 &&
               (line.find("sem chegar inte") != std::string::npos || line.find("sem que chegass") != std::string::npos)) {
      into(s.storedNotWhole, line);
    } else if (line.rfind("vorna-host: gravad", 0) == 0 && (line.find("sem relatório") != std::string::npos ||
                                                             line.find("confira no papel") != std::string::npos)) {
      into(s.storedUntold, line);
    } else if (line.rfind("vorna-host: já gravado", 0) == 0) {
      into(s.storedBefore, line);
    } else if (line.rfind("vorna-host: não gravado", 0) == 0) {
      into(s.unstoredSent, line);
    } else if (line.find("gravad") != std::string::npos || line.find("chave") != std::string::npos) {
      s.unread.push_back(line);
    }
  }
  return s;
}

bool reached(const std::string& ending) { return ending == "impresso" || ending == "visualizado e impresso"; }

enum class Condition { printed, secondFailing, stopped, previewed, previewStopped, printerTakesNothing };
const char* conditionName(Condition c) {
  switch (c) {
    case Condition::printed: return "printed";
    case Condition::secondFailing: return "the second document failing";
    case Condition::stopped: return "a silent stop";
    case Condition::previewed: return "a preview";
    case Condition::previewStopped: return "a preview that stops";
    case Condition::printerTakesNothing: return "a printer that takes nothing";
  }
  return "?";
}

class SummaryAgainstTheDatabase : public ::testing::TestWithParam<Row>, protected testing::DemoOfEngine {
 protected:
  virtual bool onServer() const { return false; }
  fs::path dir = fs::temp_directory_path() / ("vorna_summary_" + std::to_string(getpid()) + "_" +
                                              std::to_string(GetParam().a) + GetParam().variant);
  std::string lib = std::string(" --library '") + VORNA_LIBRARY_PATH + "'";

  void SetUp() override { fs::create_directories(dir / "forced"); }
  void TearDown() override { fs::remove_all(dir); }

  // A fresh demo database of the case's engine.
  void fresh(const std::string& name) { DemoOfEngine::fresh(onServer(), dir, name); }
  // SCHEMA.TABLE as the case's engine names it.
  std::string tables(const std::string& text) const {
    if (onServer()) return text;
    static const std::regex qualified("\\b(VORNA_[A-Z]+)\\.");
    return std::regex_replace(text, qualified, "$1__");
  }
  void sql(const std::string& text) {
    if (onServer()) {
      ASSERT_NO_THROW(dbtest::serverAdmin(text, server->conninfo())) << text;
      return;
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(h, tables(text).c_str(), nullptr, nullptr, &err);
    const std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why << "\n" << text;
  }
  // Every row's columns, joined: "I/U/501".
  std::string rows(const char* query, long long key) {
    const std::string text = tables(replaced(query, "{K}", std::to_string(key)));
    std::vector<std::vector<std::string>> all;
    if (onServer()) {
      all = dbtest::serverSelect(text, server->conninfo());
    } else {
      sqlite3* h = nullptr;
      sqlite3_open(file.c_str(), &h);
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(h, text.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
          all.emplace_back();
          for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const unsigned char* v = sqlite3_column_text(st, c);
            all.back().emplace_back(v ? reinterpret_cast<const char*>(v) : "");
          }
        }
      sqlite3_finalize(st);
      sqlite3_close(h);
    }
    if (all.empty()) return "<none>";
    std::string out;
    for (const auto& row : all) {
      for (std::size_t c = 0; c < row.size(); ++c) out += (c ? "/" : "") + row[c];
      out += ";";
    }
    return out;
  }
  std::string state(long long key) { return rows(GetParam().state, key); }
  std::string besides(long long key) { return GetParam().besides ? rows(GetParam().besides, key) : ""; }

  // The trigger that fails the document's write-back: its statement on the embedded file, its commit on the server
  // (a deferred constraint; the server takes no subquery in a trigger's WHEN, so the function tests the row).
  std::string failing(long long key) const {
    const Row& r = GetParam();
    const std::string row = replaced(r.row, "{K}", std::to_string(key));
    if (!onServer())
      return "CREATE TRIGGER FALHA BEFORE UPDATE ON " + std::string(r.table) + " WHEN " + replaced(row, "{R}", "OLD") +
             " BEGIN SELECT RAISE(ABORT, 'falha de disco'); END;";
    return "CREATE OR REPLACE FUNCTION public.falha_de_disco() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF " +
           replaced(row, "{R}", "NEW") +
           " THEN RAISE EXCEPTION 'falha de disco'; END IF; RETURN NULL; END$$; CREATE CONSTRAINT TRIGGER falha AFTER "
           "UPDATE ON " +
           std::string(r.table) + " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_de_disco()";
  }

  void expectSummaryIsTheDatabase(Condition condition) {
    const Row& r = GetParam();
    SCOPED_TRACE(conditionName(condition));
    std::vector<long long> keys{r.a};
    if (r.b) keys.push_back(r.b);
    fresh(std::string("c") + std::to_string(static_cast<int>(condition)));
    if (r.setup) sql(r.setup);
    std::map<long long, std::string> before, besidesBefore;
    for (long long k : keys) {
      before[k] = state(k);
      besidesBefore[k] = besides(k);
    }
    const bool preview = condition == Condition::previewed || condition == Condition::previewStopped;
    const bool stops = condition == Condition::stopped || condition == Condition::previewStopped;
    if (condition == Condition::secondFailing) sql(failing(keys.back()));
    std::string list;
    for (long long k : keys) list += (list.empty() ? "" : ",") + std::to_string(k);
    const fs::path stream = dir / "stream.escp", previews = dir / "preview";
    fs::remove(stream);
    fs::remove_all(previews);
    std::string arguments = std::string("print ") + r.name + " --keys " + list + " " + r.options +
                            (stops ? std::string(" ") + r.stop : "") + " --database " + database + lib;
    if (condition == Condition::printerTakesNothing) arguments += " --output /dev/full";
    else arguments += preview ? " --preview '" + previews.string() + "'" : " --output '" + stream.string() + "'";
    // The printer text files go to the case's folder (Rulmet's duplicata file too), and a stream the host does not
    // name to a file of its own.
    const ProgramRun run = testing::runProgram(
        arguments, "VORNA_NOTA_TEXT_DIR='" + dir.string() + "' VORNA_DUPLICATA_FILE='" + (dir / "dup.txt").string() +
                       "' VORNA_PORT_PRN='" + (dir / "prn").string() +
                       "' VORNA_PORT_LPT1='" + (dir / "lpt1").string() + "' VORNA_PREVIEW_DIR='" +
                       (dir / "forced").string() + "'");
    SCOPED_TRACE(arguments + "\n" + run.out);
    // A printer text file cannot be previewed: the run is refused before anything is numbered or marked.
    if (preview && run.out.find("que não se visualiza") != std::string::npos) {
      EXPECT_EQ(run.code, 2);
      for (long long k : keys) EXPECT_EQ(state(k), before[k]) << "key " << k;
      return;
    }
    if (condition == Condition::printed) {
      EXPECT_EQ(run.code, 0);
    }
    if (condition == Condition::secondFailing) {
      EXPECT_EQ(run.code, 1) << "the failure never came";
    }
    if (stops) {
      EXPECT_EQ(run.code, 8) << "no silent stop";
    }
    // A stop on purpose is no failure: nothing of it is to print again.
    if (run.code == 8) {
      EXPECT_EQ(run.out.find("de novo"), std::string::npos);
    }

    const Summary s = read(run.out);
    EXPECT_TRUE(s.unread.empty()) << s.unread.front();
    // A printer that takes nothing took nothing of any document.
    if (condition == Condition::printerTakesNothing) {
      EXPECT_TRUE(s.unstoredSent.empty()) << "said to have left for a printer that took nothing";
    }
    const bool ended = run.code == 0;
    std::string paper = testing::readFile(stream) + testing::readFile(dir / "prn") + testing::readFile(dir / "lpt1");
    bool anyStored = false;
    for (long long key : keys) {
      const std::string k = std::to_string(key);
      SCOPED_TRACE("key " + k);
      const std::string after = state(key);
      const bool stored = after != before[key];
      const bool renumbered = besides(key) != besidesBefore[key];
      anyStored = anyStored || stored;
      const auto named = s.reports.find(k);
      const std::vector<std::string> reports = named == s.reports.end() ? std::vector<std::string>{} : named->second;
      bool onPaper = !reports.empty(), previewedOnly = !reports.empty();
      for (const std::string& e : reports) {
        onPaper = onPaper && reached(e);
        previewedOnly = previewedOnly && e == "visualizado";
      }
      const bool saysStored = s.storedNotWhole.count(k) || s.storedUntold.count(k) || s.storedBefore.count(k) ||
                              s.previewStored.count(k);
      const bool saysUnstored = s.unstored.count(k) || s.unstoredSent.count(k) || s.renumbered.count(k);
      // What each line says is what the database holds.
      if (saysStored) {
        EXPECT_TRUE(stored) << "said stored as printed, stored as " << after;
      }
      if (saysUnstored) {
        EXPECT_FALSE(stored) << "said not stored, stored as " << after;
      }
      EXPECT_FALSE(s.storedBefore.count(k)) << "every demo document is unprinted before the run";
      // Every document the run changed is named: stored with no report that names it, or renumbered only.
      if (stored && reports.empty()) {
        EXPECT_TRUE(saysStored) << "stored as " << after << ", and no line names it";
      }
      if (!stored && renumbered) {
        EXPECT_TRUE(s.renumbered.count(k)) << "its receivables renumbered to " << besides(key) << ", and not said";
      }
      if (s.renumbered.count(k)) {
        EXPECT_TRUE(renumbered) << "said renumbered, its receivables are " << besides(key);
      }
      // A preview that stores says so, and only a preview that did not print.
      if (stored && previewedOnly) {
        EXPECT_TRUE(s.previewStored.count(k)) << "stored in a preview, and not said";
      }
      if (s.previewStored.count(k)) {
        EXPECT_TRUE(previewedOnly) << "\"mesmo em visualização\" of a document whose report was not only previewed";
      }
      // Its paper: a document not stored left nothing; one stored whose report did not reach the printer whole is to
      // print again.
      if (!stored) {
        EXPECT_FALSE(onPaper) << "not stored, and its report reached the printer";
      }
      if (ended) continue;
      // After a run that did not end as it should, each key has its account unless it is stored and on paper whole,
      // or stored in a preview that stopped on purpose (its preview line tells it).
      const int accounts = static_cast<int>(s.storedNotWhole.count(k) + s.storedUntold.count(k) +
                                            s.unstored.count(k) + s.unstoredSent.count(k));
      if ((stored && onPaper) || (run.code == 8 && stored && previewedOnly)) {
        EXPECT_EQ(accounts, 0) << "stored and on paper, and still listed";
      } else {
        EXPECT_EQ(accounts, 1) << "stored: " << stored << ", on paper: " << onPaper;
      }
      if (stored && !reports.empty() && !onPaper && !(run.code == 8 && previewedOnly)) {
        EXPECT_TRUE(s.storedNotWhole.count(k)) << "stored, its report did not reach the printer";
      }
      if (!stored) {
        EXPECT_TRUE(s.unstored.count(k)) << "not stored: nothing of it should have left";
      }
    }
    // Nothing reaches the printer unless something is stored as printed.
    if (!anyStored) {
      EXPECT_EQ(paper, "") << "the printer took sheets of documents not stored";
    }
  }

  void expectEveryCondition() {
    const Row& r = GetParam();
    for (Condition c : {Condition::printed, Condition::secondFailing, Condition::stopped, Condition::previewed,
                        Condition::previewStopped, Condition::printerTakesNothing}) {
      if (c == Condition::secondFailing && !r.b) continue;
      const bool stopping = c == Condition::stopped || c == Condition::previewStopped;
      if (stopping && !r.stop) continue;
      // Its own end is the stop: printed and previewed are the stops.
      if ((c == Condition::printed || c == Condition::previewed) && r.stop && !*r.stop) continue;
      expectSummaryIsTheDatabase(c);
    }
  }
};

TEST_P(SummaryAgainstTheDatabase, SaysWhatTheDatabaseHoldsAndThePrinterTook) { expectEveryCondition(); }

class SummaryAgainstTheServer : public SummaryAgainstTheDatabase {
 protected:
  bool onServer() const override { return true; }
  void SetUp() override {
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    SummaryAgainstTheDatabase::SetUp();
  }
};

TEST_P(SummaryAgainstTheServer, SaysWhatTheDatabaseHoldsAndThePrinterTook) { expectEveryCondition(); }

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.name) + "_" + std::to_string(info.param.a) + info.param.variant;
}
INSTANTIATE_TEST_SUITE_P(Exports, SummaryAgainstTheDatabase, ::testing::ValuesIn(kRows), rowName);
INSTANTIATE_TEST_SUITE_P(Exports, SummaryAgainstTheServer, ::testing::ValuesIn(kRows), rowName);

}  // namespace
}  // namespace vorna::host
