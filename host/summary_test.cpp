// The summary of a print run against the database after it: for every kind of document whose write-back the host
// reads, a two-document run printed, with its second document's write-back failing, stopped silently, previewed and
// previewed then stopped. Whatever the end, what the summary says of each key is what the database holds (stored as
// printed or not) and what the printer took, and no line of it contradicts another.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/windows.h"
#include "platform/report/rdprint.h"
#include "tests/support/files.h"
#include "tests/support/host_program.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::replaced;

// An export that writes its documents back, two demo documents of it (b = 0: one) and how it prints them; how it
// stops silently (options added after its own); the table its write-back changes and the failing document's row
// there ({K}: its key), as the trigger sees it; and what the write-back leaves, read for one document.
struct Row {
  const char* name;
  long long a, b;
  const char* options;
  const char* stop;  // nullptr: no silent stop to ask for; "": the export stops silently with its own options
  const char* table;
  const char* row;
  const char* state;
  const char* setup = nullptr;  // run on the fresh database first
};
void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

#define INVOICE_ROW "OLD.SEQUENCIAL_NOTA_SAIDA = {K}"
#define INVOICE_STATE                                                                                              \
  "SELECT SITUACAO || '/' || COALESCE(SERIE, '') || '/' || COALESCE(CAST(NOTA_SAIDA AS TEXT), '') FROM "           \
  "VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = {K}"
#define RETURN_STATE                                                                                               \
  "SELECT SITUACAO || '/' || COALESCE(CAST(NUMERO_NOTA_ENTRADA AS TEXT), '') FROM VORNA_VEN__DEVOLUCAO_CLIENTE "   \
  "WHERE ID_DEVOLUCAO_CLIENTE = {K}"
#define RECEIVABLES_OF_INVOICE                                                                                     \
  "(SELECT R.SEQUENCIAL_TITULO_RECEBER FROM VORNA_FIN__RELACIONAMENTO_TITULO_RECEBER R, VORNA_MAT__NOTA_SAIDA N "  \
  "WHERE R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO AND N.SEQUENCIAL_NOTA_SAIDA = {K})"
const Row kRows[] = {
    // The invoicing window: an invoice form that asks for its set-up, Castrel's company 6 (it ends with a silent
    // stop), the Jorvel family (written back in preview too).
    {"ex_impressao_nota_saida_brenvale", 6001, 6002, "--company 2", "--setup cancel", "VORNA_MAT__NOTA_SAIDA",
     INVOICE_ROW, INVOICE_STATE},
    {"ex_impressao_nota_saida_castrel", 15004, 0, "", "", "VORNA_MAT__NOTA_SAIDA", INVOICE_ROW, INVOICE_STATE},
    {"ex_impressao_nota_saida_jorvel", 21001, 21002, "", nullptr, "VORNA_MAT__NOTA_SAIDA", INVOICE_ROW, INVOICE_STATE},
    // Kelmor's duplicatas of the invoices, a printer text file: each receivable's mark.
    {"ex_impressao_duplicata_kelmor", 17001, 17006, "", nullptr, "VORNA_FIN__TITULO_RECEBER",
     "OLD.SEQUENCIAL_TITULO_RECEBER IN " RECEIVABLES_OF_INVOICE,
     "SELECT GROUP_CONCAT(SITUACAO_DUPLICATA) FROM VORNA_FIN__TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
     RECEIVABLES_OF_INVOICE},
    // Lusvar's duplicata of the receivables under key 2.
    {"ex_impressao_duplicata_lusvar", 17052, 17053, "--company 2", nullptr, "VORNA_FIN__TITULO_RECEBER",
     "OLD.SEQUENCIAL_TITULO_RECEBER = {K}",
     "SELECT SITUACAO_DUPLICATA FROM VORNA_FIN__TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = {K}",
     "INSERT INTO VORNA_FIN__RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
     "SEQUENCIAL_TITULO_RECEBER) VALUES (17005, 17005, 17053)"},
    // The bank slips of the receivables.
    {"ex_imprime_boletos_nota_saida_real", 23001, 23002, "--first-slip 1000", nullptr, "VORNA_FIN__TITULO_RECEBER",
     "OLD.SEQUENCIAL_TITULO_RECEBER = {K}",
     "SELECT SITUACAO || '/' || COALESCE(CAST(NUMERO_TITULO_BANCO AS TEXT), '') FROM VORNA_FIN__TITULO_RECEBER "
     "WHERE SEQUENCIAL_TITULO_RECEBER = {K}"},
    // Standalone invoices: a form on a report, Xandor's printer text file.
    {"ex_impressao_nota_avulsa_brenvale_continuo", 40601, 40606, "", "--setup cancel", "VORNA_MAT__NOTA_SAIDA",
     INVOICE_ROW, INVOICE_STATE},
    {"ex_impressao_nota_avulsa_xandor", 28001, 28002, "--company 2", nullptr, "VORNA_MAT__NOTA_SAIDA", INVOICE_ROW,
     INVOICE_STATE},
    // The service invoice: its electronic-invoice record.
    {"ex_impressao_nota_saida_avulsa_servico_Umbreles", 40201, 40202, "--company 2", nullptr, "VORNA_NFE__NOTA_FISCAL",
     "OLD.ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = {K})",
     "SELECT F.SITUACAO FROM VORNA_NFE__NOTA_FISCAL F, VORNA_MAT__NOTA_SAIDA S WHERE F.ID_NOTA_FISCAL = "
     "S.ID_NOTA_FISCAL AND S.SEQUENCIAL_NOTA_SAIDA = {K}"},
    // Returns: one printed, Castrel's (it ends with a silent stop), Rulmet's always previewed.
    {"ex_impressao_nota_devolucao_orvante", 44404, 44401, "", nullptr, "VORNA_VEN__DEVOLUCAO_CLIENTE",
     "OLD.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
    {"ex_impressao_nota_devolucao_castrel", 43606, 43601, "--current 43606", "", "VORNA_VEN__DEVOLUCAO_CLIENTE",
     "OLD.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
    {"ex_impressao_nota_devolucao_rulmet", 43423, 43424, "--print-dialog yes", nullptr,
     "VORNA_VEN__DEVOLUCAO_CLIENTE", "OLD.ID_DEVOLUCAO_CLIENTE = {K}", RETURN_STATE},
};
#undef INVOICE_ROW
#undef INVOICE_STATE
#undef RETURN_STATE
#undef RECEIVABLES_OF_INVOICE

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

// One report of one document (number as printed, key), stored, closed to paper or to the preview.
void report(TRDprint& rd, const std::string& label, const std::string& key, bool preview) {
  rd.OpcoesPreview.Preview = preview;
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Nota, label, key);
  rd.Imp(1, 1, "NOTA " + label);
  rd.markDocumentStored(1);
  rd.Fechar();
}

StoredDocument stored(const char* number, const char* state) { return {true, true, 1, number, state}; }
StoredDocument unprinted(const char* state) { return {true, false, 0, "", state}; }

TEST(HostRunSummary, SaysWhatIsStoredAndWhereItsSheetsWent) {
  Closing closing;
  Paper paper;
  TRDprint previewed(PrinterSettings{}), printed(PrinterSettings{}), none(PrinterSettings{});
  previewed.Preview = &closing;
  printed.Sink = &paper;
  report(previewed, "015200", "15004", true);
  report(printed, "015200", "15004", false);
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
  struct Case {
    const char* name;
    const WrittenKind* kind;
    std::vector<const TRDprint*> printers;
    std::vector<long long> keys;
    std::vector<StoredDocument> before, after;
    Outcome outcome;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a preview that stores", invoices, {&previewed}, {15004}, {unprinted("N")}, {stored("15200", "I")}, returned,
       {previewLine}},
      {"a run that printed", invoices, {&printed}, {15004}, {unprinted("N")}, {stored("15200", "I")}, returned, {}},
      {"a preview that stops", invoices, {&previewed}, {15004}, {unprinted("N")}, {stored("15200", "I")}, stopped,
       {previewLine, again}},
      {"a preview that stores nothing and stops", invoices, {&previewed}, {15004}, {unprinted("N")},
       {unprinted("N")}, stopped,
       {"documento da chave 15004 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      // A printer text file: no report tells what reached paper.
      {"a text file's run that failed", duplicatas, {&none}, {17001, 17006}, {unprinted("G"), unprinted("G")},
       {{true, true, 1, "", "I"}, unprinted("G")}, failed,
       {"gravado como impresso, sem relatório que diga se chegou ao papel (se não chegou inteiro, imprima-o de novo): "
        "duplicatas da nota com a chave 17001",
        "documento da chave 17006 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      {"a document stored before the run", invoices, {&none}, {15004}, {stored("15200", "I")},
       {stored("15200", "I")}, failed,
       {"já gravado como impresso antes desta execução, que não o imprimiu: nota 15200 (chave 15004)"}},
      {"a return previewed, the second failing", returns, {&previewed}, {15004, 15005}, {unprinted("G"), unprinted("G")},
       {stored("15200", "I"), unprinted("G")}, failed,
       {"devolução 15004 gravada como impressa (número 15200) mesmo em visualização",
        "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): devolução 015200 (chave 15004)",
        "documento da chave 15005 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DocumentAccount account{c.kind, c.keys, c.before, c.after, ""};
    EXPECT_EQ(describeRun(c.printers, account, c.outcome), c.lines);
  }
  // The database could not be read after the run: the reports' account, and why.
  DocumentAccount unread{invoices, {15004}, {unprinted("N")}, {}, "ORA-03113: a conexão caiu"};
  const std::vector<std::string> lines = describeRun({&previewed}, unread, failed);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "não foi possível ler no banco de dados o que ficou gravado dos documentos: ORA-03113: a "
                          "conexão caiu");
  // Nor on a new connection: every key is unknown, never "not stored" nor "nothing reached the printer", with what
  // the reports took to the printer.
  DocumentAccount unknown{invoices, {15004, 15005}, {unprinted("N"), unprinted("N")}, {}, "ORA-03113: a conexão caiu",
                          true};
  EXPECT_EQ(describeRun({&printed}, unknown, failed),
            (std::vector<std::string>{
                "documentos das chaves 15004, 15005: não se sabe o que ficou gravado (confira-os no banco de dados "
                "antes de imprimi-los de novo)",
                "segundo os relatórios, saiu para a impressora (ao menos em parte): nota 015200 (chave 15004)",
                "não foi possível ler no banco de dados o que ficou gravado dos documentos: ORA-03113: a conexão caiu"}));
}

// ---- every kind against the database ----

// What a summary says of the keys: by the line that names each.
struct Summary {
  std::map<std::string, std::vector<std::string>> reports;  // key -> how each report naming it ended
  std::set<std::string> previewStored;   // "... gravada como impressa ... mesmo em visualização"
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
    } else if (line.rfind("vorna-host: gravado", 0) == 0 && line.find("sem chegar inte") != std::string::npos) {
      into(s.storedNotWhole, line);
    } else if (line.rfind("vorna-host: gravado", 0) == 0 && line.find("sem relatório") != std::string::npos) {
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

enum class Condition { printed, secondFailing, stopped, previewed, previewStopped };
const char* conditionName(Condition c) {
  switch (c) {
    case Condition::printed: return "printed";
    case Condition::secondFailing: return "the second document failing";
    case Condition::stopped: return "a silent stop";
    case Condition::previewed: return "a preview";
    case Condition::previewStopped: return "a preview that stops";
  }
  return "?";
}

class SummaryAgainstTheDatabase : public ::testing::TestWithParam<Row> {
 protected:
  fs::path dir = fs::temp_directory_path() /
                 ("vorna_summary_" + std::to_string(getpid()) + "_" + std::to_string(GetParam().a));
  std::string lib = std::string(" --library '") + VORNA_LIBRARY_PATH + "'";
  std::string file;

  void SetUp() override { fs::create_directories(dir / "forced"); }
  void TearDown() override { fs::remove_all(dir); }

  void sql(const std::string& text) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(h, text.c_str(), nullptr, nullptr, &err);
    const std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why << "\n" << text;
  }
  std::string state(long long key) {
    std::string out = "<none>";
    sqlite3* h = nullptr;
    sqlite3_open(file.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    const std::string text = replaced(GetParam().state, "{K}", std::to_string(key));
    if (sqlite3_prepare_v2(h, text.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      out = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }

  void expectSummaryIsTheDatabase(Condition condition) {
    const Row& r = GetParam();
    SCOPED_TRACE(conditionName(condition));
    std::vector<long long> keys{r.a};
    if (r.b) keys.push_back(r.b);
    file = (dir / (std::string("c") + std::to_string(static_cast<int>(condition)) + ".db")).string();
    ASSERT_TRUE(testing::initDemo(file));
    if (r.setup) sql(r.setup);
    std::map<long long, std::string> before;
    for (long long k : keys) before[k] = state(k);
    const bool preview = condition == Condition::previewed || condition == Condition::previewStopped;
    const bool stops = condition == Condition::stopped || condition == Condition::previewStopped;
    if (condition == Condition::secondFailing) {
      sql("CREATE TRIGGER FALHA BEFORE UPDATE ON " + std::string(r.table) + " WHEN " +
          replaced(r.row, "{K}", std::to_string(keys.back())) + " BEGIN SELECT RAISE(ABORT, 'falha de disco'); END;");
    }
    std::string list;
    for (long long k : keys) list += (list.empty() ? "" : ",") + std::to_string(k);
    const fs::path stream = dir / "stream.escp", previews = dir / "preview";
    fs::remove(stream);
    fs::remove_all(previews);
    std::string arguments = std::string("print ") + r.name + " --keys " + list + " " + r.options +
                            (stops ? std::string(" ") + r.stop : "") + " --database '" + file + "'" + lib;
    arguments += preview ? " --preview '" + previews.string() + "'" : " --output '" + stream.string() + "'";
    // The printer text files go to the case's folder, and a stream the host does not name to a file of its own.
    const ProgramRun run = testing::runProgram(
        arguments, "VORNA_NOTA_TEXT_DIR='" + dir.string() + "' VORNA_PORT_PRN='" + (dir / "prn").string() +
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

    const Summary s = read(run.out);
    EXPECT_TRUE(s.unread.empty()) << s.unread.front();
    const bool ended = run.code == 0;
    std::string paper = testing::readFile(stream) + testing::readFile(dir / "prn") + testing::readFile(dir / "lpt1");
    bool anyStored = false;
    for (long long key : keys) {
      const std::string k = std::to_string(key);
      SCOPED_TRACE("key " + k);
      const std::string after = state(key);
      const bool stored = after != before[key];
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
      const bool saysUnstored = s.unstored.count(k) || s.unstoredSent.count(k);
      // What each line says is what the database holds.
      if (saysStored) {
        EXPECT_TRUE(stored) << "said stored as printed, stored as " << after;
      }
      if (saysUnstored) {
        EXPECT_FALSE(stored) << "said not stored, stored as " << after;
      }
      EXPECT_FALSE(s.storedBefore.count(k)) << "every demo document is unprinted before the run";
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
      // After a run that did not end as it should, each key has its account unless it is stored and on paper whole.
      const int accounts = static_cast<int>(s.storedNotWhole.count(k) + s.storedUntold.count(k) +
                                            s.unstored.count(k) + s.unstoredSent.count(k));
      if (stored && onPaper) {
        EXPECT_EQ(accounts, 0) << "stored and on paper, and still listed";
      } else {
        EXPECT_EQ(accounts, 1) << "stored: " << stored << ", on paper: " << onPaper;
      }
      if (stored && !reports.empty() && !onPaper) {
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
};

TEST_P(SummaryAgainstTheDatabase, SaysWhatTheDatabaseHoldsAndThePrinterTook) {
  const Row& r = GetParam();
  for (Condition c : {Condition::printed, Condition::secondFailing, Condition::stopped, Condition::previewed,
                      Condition::previewStopped}) {
    if (c == Condition::secondFailing && !r.b) continue;
    const bool stopping = c == Condition::stopped || c == Condition::previewStopped;
    if (stopping && !r.stop) continue;
    // Its own end is the stop: printed and previewed are the stops.
    if ((c == Condition::printed || c == Condition::previewed) && r.stop && !*r.stop) continue;
    expectSummaryIsTheDatabase(c);
  }
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  return std::string(info.param.name) + "_" + std::to_string(info.param.a);
}
INSTANTIATE_TEST_SUITE_P(Exports, SummaryAgainstTheDatabase, ::testing::ValuesIn(kRows), rowName);

}  // namespace
}  // namespace vorna::host
