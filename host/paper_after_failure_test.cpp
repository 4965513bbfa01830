// Paper and database after a failed run, for every family that writes its documents back: a two-document run whose
// second document fails at its write-back (on the embedded file the statement fails; on the server the commit of
// it does) prints the first document whole, as a run of it alone prints it, stores the first as printed and leaves
// the second as it was; the second, printed next, prints as a run of it alone prints it. When the first document
// fails, nothing reaches paper and neither is stored.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "tests/support/server_fixture.h"
#include "tests/support/demo_server.h"
#include "tests/support/host_program.h"

namespace vorna::host {
namespace {

using testing::withoutTheClock;

using testing::ProgramRun;
using testing::replaced;
ProgramRun run(const std::string& arguments, const std::string& environment = "") {
  return testing::runProgram(arguments, environment);
}

// An export that writes its documents back, two demo documents it prints and how; the table its write-back
// changes, the key of a document there ({K}: the document's key) and what "stored as printed" reads.
struct WritingExport {
  const char* name;
  int a, b;
  const char* options;
  const char* table;  // schema.table
  const char* row;    // the failing document's row in it ({R}: the row the trigger sees, {K}: the key)
  const char* state;  // what the write-back leaves, read for one document ({K})
  const char* setup = nullptr;  // run on each fresh database first (so that the second document prints alone too)
  // false: the server takes the documents in another order than the embedded file (the table's first and second
  // document are not the run's), so the table's cases do not hold there as written
  bool onServer = true;
  // Statements failed by their text ("|" between them), the first and the second time each runs: those where a
  // failure once left data off a form or was told as a missing invoice.
  const char* points = nullptr;
};
void PrintTo(const WritingExport& e, std::ostream* os) { *os << e.name; }

#define VORNA_INVOICE "{R}.SEQUENCIAL_NOTA_SAIDA = {K}"
#define VORNA_INVOICE_STATE \
  "SELECT SITUACAO || '/' || COALESCE(SERIE, '') || '/' || COALESCE(CAST(NOTA_SAIDA AS VARCHAR(20)), '') "      \
  "FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = {K}"
#define VORNA_RETURN_STATE \
  "SELECT SITUACAO || '/' || COALESCE(CAST(NUMERO_NOTA_ENTRADA AS VARCHAR(20)), '') FROM VORNA_VEN.DEVOLUCAO_CLIENTE " \
  "WHERE ID_DEVOLUCAO_CLIENTE = {K}"
const WritingExport kWritingExports[] = {
    {"ex_impressao_nota_saida_castrel", 15001, 15003, "--company 2", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE, nullptr, true, "PRG#6197"},
    {"ex_impressao_nota_saida_dorvik", 24001, 24002, "--company 2 --setup confirm", "VORNA_MAT.NOTA_SAIDA",
     VORNA_INVOICE, VORNA_INVOICE_STATE, nullptr, true, "PRG#6721"},
    {"ex_impressao_nota_saida_helvan", 24011, 24012, "--company 2 --setup print", "VORNA_MAT.NOTA_SAIDA",
     VORNA_INVOICE, VORNA_INVOICE_STATE},
    {"ex_impressao_nota_saida_mavrel", 40401, 40404, "--company 2 --print-dialog yes", "VORNA_MAT.NOTA_SAIDA",
     VORNA_INVOICE, VORNA_INVOICE_STATE},
    {"ex_impressao_nota_saida_garvo", 40411, 40412, "--company 2 --setup print", "VORNA_MAT.NOTA_SAIDA",
     VORNA_INVOICE, VORNA_INVOICE_STATE},
    {"ex_impressao_nota_saida_orvane", 40100, 40103, "--company 2", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE},
    {"ex_impressao_nota_saida_avulsa_servico_Umbreles", 40201, 40202, "--company 2", "VORNA_NFE.NOTA_FISCAL",
     "{R}.ID_NOTA_FISCAL IN (SELECT ID_NOTA_FISCAL FROM {NOTAS} WHERE SEQUENCIAL_NOTA_SAIDA = {K})",
     "SELECT F.SITUACAO FROM VORNA_NFE.NOTA_FISCAL F, VORNA_MAT.NOTA_SAIDA S WHERE F.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL "
     "AND S.SEQUENCIAL_NOTA_SAIDA = {K}"},
    {"ex_impressao_duplicata_lusvar", 17052, 17053, "--company 2", "VORNA_FIN.TITULO_RECEBER",
     "{R}.SEQUENCIAL_TITULO_RECEBER = {K}",
     "SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = {K}",
     // The host finds the invoice of a receivable list by its first receivable.
     "INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO, "
     "SEQUENCIAL_TITULO_RECEBER) VALUES (17005, 17005, 17053)"},
    {"ex_impressao_nota_avulsa_xandor", 28001, 28002, "--company 2", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE},
    {"ex_impressao_nota_avulsa_brenvale_continuo", 40601, 40606, "", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE},
    {"ex_ImpressaoNotaAvulsaUmbrelesValdix", 40604, 40605, "", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE},
    {"ex_impressao_nota_avulsa_orvane", 41210, 41212, "", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE, VORNA_INVOICE_STATE},
    {"ex_impressao_nota_avulsa_pelgar", 41801, 41802, "--setup confirm", "VORNA_MAT.NOTA_SAIDA", VORNA_INVOICE,
     VORNA_INVOICE_STATE},
    {"ex_impressao_nota_devolucao_orvante", 44404, 44401, "", "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}",
     VORNA_RETURN_STATE},
    // The continuous returns, their company looked up first (the header statement named); Nevrak's and Kelvro's of
    // other companies than the plants' (whose forms end the run silently), which the server takes in another order.
    {"ex_impressao_nota_devolucao_brenvale_continuo", 29001, 29003, "", "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}", VORNA_RETURN_STATE, nullptr, true, "DEVOLUCAO_CLIENTE_NOTA DCN"},
    {"ex_impressao_nota_devolucao_brenvale_nevrak", 29006, 29007, "", "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}", VORNA_RETURN_STATE, nullptr, false, "DEVOLUCAO_CLIENTE_NOTA DCN"},
    {"ex_impressao_nota_devolucao_brenvale_kelvro", 29006, 29007, "", "VORNA_VEN.DEVOLUCAO_CLIENTE",
     "{R}.ID_DEVOLUCAO_CLIENTE = {K}", VORNA_RETURN_STATE, nullptr, false, "DEVOLUCAO_CLIENTE_NOTA DCN"},
};
#undef VORNA_INVOICE
#undef VORNA_INVOICE_STATE
#undef VORNA_RETURN_STATE

class PaperAfterFailure : public ::testing::TestWithParam<WritingExport>, protected testing::DemoOfEngine {
 protected:
  virtual bool onServer() const { return false; }
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorna_paper_" + std::to_string(getpid()) + "_" + std::to_string(GetParam().a) +
                               (onServer() ? "_s" : "_e"));
  std::string lib = std::string(" --library '") + VORNA_LIBRARY_PATH + "'";

  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A fresh demo database of the case's engine.
  void fresh(const std::string& name) { DemoOfEngine::fresh(onServer(), dir, name); }
  void prepare(const std::string& name) {
    fresh(name);
    if (GetParam().setup) sql(replaced(GetParam().setup, "VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER",
                                       table("VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER")));
  }
  std::string table(const std::string& qualified) const {
    if (onServer()) return qualified;
    return replaced(qualified, ".", "__");
  }
  std::string tables(std::string text) const {
    for (const char* t : {"VORNA_MAT.NOTA_SAIDA", "VORNA_NFE.NOTA_FISCAL", "VORNA_FIN.TITULO_RECEBER",
                          "VORNA_VEN.DEVOLUCAO_CLIENTE"})
      text = replaced(text, t, table(t));
    return text;
  }
  void sql(const std::string& text) {
    if (onServer()) {
      ASSERT_NO_THROW(dbtest::serverAdmin(text, server->conninfo())) << text;
      return;
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(h, text.c_str(), nullptr, nullptr, &err);
    std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why << "\n" << text;
  }
  std::string value(const std::string& text) {
    if (onServer()) {
      auto rows = dbtest::serverSelect(text, server->conninfo());
      return rows.size() == 1 && !rows[0].empty() ? rows[0][0] : "<" + std::to_string(rows.size()) + " rows>";
    }
    std::vector<std::string> out;
    sqlite3* h = nullptr;
    sqlite3_open(file.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, text.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* v = sqlite3_column_text(st, 0);
        out.emplace_back(v ? reinterpret_cast<const char*>(v) : "");
      }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out.size() == 1 ? out[0] : "<" + std::to_string(out.size()) + " rows>";
  }
  std::string state(int key) {
    return value(tables(replaced(GetParam().state, "{K}", std::to_string(key))));
  }
  std::string contents(const std::string& stream) {
    std::ifstream in(dir / stream, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProgramRun print(const std::string& keys, const std::string& stream) {
    const WritingExport& e = GetParam();
    std::filesystem::remove(dir / stream);
    // Xandor's text file goes to a folder of the case's own.
    return run(std::string("print ") + e.name + " --keys " + keys + " " + e.options + " --database " + database + lib +
                   " --output '" + (dir / stream).string() + "'",
               "VORNA_NOTA_TEXT_DIR='" + dir.string() + "'");
  }
  // The trigger that makes the failing document's write-back fail: its statement on the embedded file, its commit
  // on the server (a deferred constraint).
  std::string failing(int key) const {
    const WritingExport& e = GetParam();
    std::string row = replaced(replaced(e.row, "{K}", std::to_string(key)), "{NOTAS}", table("VORNA_MAT.NOTA_SAIDA"));
    if (!onServer())
      return "CREATE TRIGGER FALHA BEFORE UPDATE ON " + table(e.table) + " WHEN " + replaced(row, "{R}", "OLD") +
             " BEGIN SELECT RAISE(ABORT, 'falha de disco'); END;";
    // The server takes no subquery in a trigger's WHEN: the function tests the row.
    return "CREATE OR REPLACE FUNCTION public.falha_de_disco() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF " +
           replaced(row, "{R}", "NEW") +
           " THEN RAISE EXCEPTION 'falha de disco'; END IF; RETURN NULL; END$$; CREATE CONSTRAINT TRIGGER falha AFTER "
           "UPDATE ON " +
           std::string(e.table) + " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.falha_de_disco()";
  }
  std::string removeFailing() const {
    return onServer() ? "DROP TRIGGER falha ON " + std::string(GetParam().table) : "DROP TRIGGER FALHA";
  }

  void expectPaperAndDatabaseAgree() {
    const WritingExport& e = GetParam();
    const std::string a = std::to_string(e.a), b = std::to_string(e.b);
    // What each document prints and stores when it is printed alone.
    prepare("reference");
    const std::string beforeB = state(e.b);
    ProgramRun alone = print(a, "a.escp");
    ASSERT_EQ(alone.code, 0) << alone.out;
    const std::string printedA = state(e.a), paperA = withoutTheClock(contents("a.escp"));
    ASSERT_FALSE(paperA.empty());
    alone = print(b, "b.escp");
    ASSERT_EQ(alone.code, 0) << alone.out;
    const std::string printedB = state(e.b), paperB = withoutTheClock(contents("b.escp"));
    ASSERT_NE(printedB, beforeB) << "the export writes nothing back";

    prepare("failing");
    sql(failing(e.b));
    ProgramRun failed = print(a + "," + b, "failed.escp");
    sql(removeFailing());
    EXPECT_NE(failed.code, 0) << "the failure never came\n" << failed.out;
    EXPECT_EQ(state(e.a), printedA) << "the first document, committed before the failure, is stored as printed";
    EXPECT_EQ(state(e.b), beforeB) << "the failing document is stored as it was";
    EXPECT_TRUE(withoutTheClock(contents("failed.escp")) == paperA)
        << "the failed run's paper is not the first document's alone\n" << failed.out;

    ProgramRun next = print(b, "next.escp");
    ASSERT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(state(e.b), printedB);
    EXPECT_TRUE(withoutTheClock(contents("next.escp")) == paperB) << "the next run's paper differs from a run of it alone";

    // The first document failing: nothing reaches paper and nothing is stored; printed next, it prints as alone.
    prepare("first-failing");
    const std::string beforeA = state(e.a);
    sql(failing(e.a));
    failed = print(a + "," + b, "failed-first.escp");
    sql(removeFailing());
    EXPECT_NE(failed.code, 0) << "the failure never came\n" << failed.out;
    EXPECT_EQ(state(e.a), beforeA) << "the failing document is stored as it was";
    EXPECT_EQ(state(e.b), beforeB) << "the document after the failure is stored as it was";
    EXPECT_TRUE(contents("failed-first.escp").empty()) << "a form left for the printer\n" << failed.out;
    next = print(a, "next-first.escp");
    ASSERT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(state(e.a), printedA);
    EXPECT_TRUE(withoutTheClock(contents("next-first.escp")) == paperA)
        << "the next run's paper differs from a run of it alone";
  }
};

class PaperAfterFailureOnTheServer : public PaperAfterFailure {
 protected:
  bool onServer() const override { return true; }
  void SetUp() override {
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    if (!GetParam().onServer) GTEST_SKIP() << GetParam().name << ": the server takes its documents in another order";
    PaperAfterFailure::SetUp();
  }
};

TEST_P(PaperAfterFailure, PrintsOnlyWhatIsStoredAsPrinted) { expectPaperAndDatabaseAgree(); }
TEST_P(PaperAfterFailureOnTheServer, PrintsOnlyWhatIsStoredAsPrintedWhenACommitFails) { expectPaperAndDatabaseAgree(); }

std::string exportName(const ::testing::TestParamInfo<WritingExport>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Exports, PaperAfterFailure, ::testing::ValuesIn(kWritingExports), exportName);
INSTANTIATE_TEST_SUITE_P(Exports, PaperAfterFailureOnTheServer, ::testing::ValuesIn(kWritingExports), exportName);


// ---- a failure at every point of a run ----

// What the summary of a run claims of each key: true, stored as printed ("gravado como impresso ... (chave K)"); false,
// not stored ("documento da chave K não gravado", "não gravado como impresso ... (chave K)"). A key told as unknown
// ("não se sabe o que ficou gravado") claims nothing.
std::map<std::string, bool> summaryClaims(const std::string& out) {
  std::map<std::string, bool> claims;
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    if (line.find("não se sabe") != std::string::npos) continue;
    const bool unstored = line.find("não gravad") != std::string::npos;
    const bool stored = !unstored && line.find("gravad") != std::string::npos && line.find("como impress") != std::string::npos;
    if (!unstored && !stored) continue;
    // "(chave K)" of each document the line names, or the keys of "documentos das chaves K1, K2 não gravados".
    for (std::size_t k = line.find("(chave "); k != std::string::npos; k = line.find("(chave ", k + 1))
      claims[line.substr(k + 7, line.find(')', k) - k - 7)] = stored;
    for (const char* lead : {"documento da chave ", "documentos das chaves "}) {
      const std::size_t k = line.find(lead);
      if (k == std::string::npos) continue;
      std::string keys = line.substr(k + std::strlen(lead), line.find(" não", k) - k - std::strlen(lead));
      for (std::size_t c; (c = keys.find(", ")) != std::string::npos; keys.erase(0, c + 2)) claims[keys.substr(0, c)] = stored;
      claims[keys] = stored;
    }
  }
  return claims;
}

// The two-document run failed at its first statement, then its second and so on, until a run ends without the
// failure being reached, and the same with its commits (the database layer's planned failure, db.h: a locked file on
// the embedded file, a lost server on the server); at the statements this table names by their text; and on the
// server, its session ended by the server itself at each document's write-back. After each: the paper is nothing, the
// first document's or both documents', as the runs of the reference print them, and every document on it is stored
// as printed; each document is stored as it was or as printed, never in part; every line of the summary that says a
// key is stored or not agrees with the database (or says it is unknown); the run ends 0 only when both documents are
// stored and on paper whole; the documents left are printed next by a normal run. A form's number is on the paper
// of the reference (the paper compared to it has the same), and is the number stored: so no number is on two forms.
// Every commit is failed; of the statements (a hundred and more in a run), the first and every
// VORNA_FAILURE_STRIDE-th (default 16, which keeps the table within the suite's time; 1 fails every one: the
// exhaustive tier's EveryStatement does so).
class EveryFailure : public PaperAfterFailure {
 protected:
  virtual int statementStride() const {
    const char* s = std::getenv("VORNA_FAILURE_STRIDE");
    return s && *s ? std::max(1, std::atoi(s)) : 16;
  }
  ProgramRun printFailing(const std::string& keys, const std::string& stream, const std::string& fault) {
    const WritingExport& e = GetParam();
    std::filesystem::remove(dir / stream);
    return run(std::string("print ") + e.name + " --keys " + keys + " " + e.options + " --database " + database + lib +
                   " --output '" + (dir / stream).string() + "'",
               "VORNA_NOTA_TEXT_DIR='" + dir.string() + "'" + (fault.empty() ? "" : " VORNA_DB_FAULT='" + fault + "'"));
  }

  // What each document prints and stores alone (the second after the first) and both in one run.
  struct Reference {
    std::string beforeA, beforeB, printedA, printedB, paperA, paperB, paperAB;
  };
  Reference reference() {
    const WritingExport& e = GetParam();
    const std::string a = std::to_string(e.a), b = std::to_string(e.b);
    Reference r;
    prepare("reference");
    r.beforeA = state(e.a);
    r.beforeB = state(e.b);
    ProgramRun alone = print(a, "a.escp");
    EXPECT_EQ(alone.code, 0) << alone.out;
    r.printedA = state(e.a);
    r.paperA = withoutTheClock(contents("a.escp"));
    alone = print(b, "b.escp");
    EXPECT_EQ(alone.code, 0) << alone.out;
    r.printedB = state(e.b);
    r.paperB = withoutTheClock(contents("b.escp"));
    prepare("reference-both");
    ProgramRun together = print(a + "," + b, "ab.escp");
    EXPECT_EQ(together.code, 0) << together.out;
    EXPECT_EQ(state(e.a), r.printedA);
    EXPECT_EQ(state(e.b), r.printedB);
    r.paperAB = withoutTheClock(contents("ab.escp"));
    return r;
  }

  // One failed run (on a database prepared by the caller) against the reference; false when the failure was not
  // reached (the run then is the reference's).
  // `undo`: what makes the database sound again after the failed run (a trigger it drops), before the next run.
  bool expectFailedRunAgrees(const Reference& r, const std::string& fault, bool planned = true,
                             const std::string& undo = "") {
    const WritingExport& e = GetParam();
    const std::string a = std::to_string(e.a), b = std::to_string(e.b), both = a + "," + b;
    ProgramRun failed = printFailing(both, "failed.escp", planned ? fault : "");
    if (!undo.empty()) sql(undo);
    EXPECT_GE(failed.code, 0) << "ended by a signal\n" << failed.out;
    EXPECT_EQ(failed.out.find("Sanitizer"), std::string::npos) << failed.out;
    EXPECT_EQ(failed.out.find("runtime error"), std::string::npos) << failed.out;
    if (planned && failed.out.find("VORNA_DB_FAULT: falha planejada") == std::string::npos) {
      EXPECT_EQ(failed.code, 0) << failed.out;
      EXPECT_EQ(state(e.a), r.printedA);
      EXPECT_EQ(state(e.b), r.printedB);
      EXPECT_TRUE(withoutTheClock(contents("failed.escp")) == r.paperAB)
          << "a run that the failure did not reach printed otherwise";
      return false;
    }
    const std::string storedA = state(e.a), storedB = state(e.b);
    const std::string paper = withoutTheClock(contents("failed.escp"));
    EXPECT_TRUE(storedA == r.beforeA || storedA == r.printedA) << "the first document stored in part: " << storedA;
    EXPECT_TRUE(storedB == r.beforeB || storedB == r.printedB) << "the second document stored in part: " << storedB;
    if (paper == r.paperAB) {
      EXPECT_EQ(storedA, r.printedA) << "both documents on paper, the first not stored\n" << failed.out;
      EXPECT_EQ(storedB, r.printedB) << "both documents on paper, the second not stored\n" << failed.out;
    } else if (paper == r.paperA) {
      EXPECT_EQ(storedA, r.printedA) << "the first document on paper and not stored\n" << failed.out;
    } else {
      EXPECT_TRUE(paper.empty()) << "paper that is neither nothing, the first document nor both (" << paper.size()
                                 << " bytes)\n" << failed.out;
    }
    if (failed.code == 0) {
      EXPECT_TRUE(storedA == r.printedA && storedB == r.printedB && paper == r.paperAB)
          << "a run that ended 0 without both documents stored and whole on paper\n" << failed.out;
    }
    for (const auto& [key, claimsStored] : summaryClaims(failed.out)) {
      const bool isStored = key == a ? storedA == r.printedA && storedA != r.beforeA
                            : key == b ? storedB == r.printedB && storedB != r.beforeB
                                       : claimsStored;
      EXPECT_EQ(claimsStored, isStored) << "the summary tells key " << key << " as "
                                        << (claimsStored ? "stored" : "not stored") << "\n" << failed.out;
    }
    if (::testing::Test::HasFailure()) return true;
    // The next run prints what is left as a run of it prints it.
    std::string left;
    if (storedA == r.beforeA) left = a;
    if (storedB == r.beforeB) left += (left.empty() ? "" : ",") + b;
    if (left.empty()) return true;
    ProgramRun next = print(left, "next.escp");
    EXPECT_EQ(next.code, 0) << next.out;
    EXPECT_EQ(state(e.a), r.printedA);
    EXPECT_EQ(state(e.b), r.printedB);
    const std::string expected = left == both ? r.paperAB : left == a ? r.paperA : r.paperB;
    EXPECT_TRUE(withoutTheClock(contents("next.escp")) == expected) << "the next run (" << left << ") printed otherwise";
    return true;
  }

  void expectEveryFailureLeavesPaperAndDatabaseAgreeing() {
    const Reference r = reference();
    if (::testing::Test::HasFailure()) return;
    for (const char* at : {"statement", "commit"}) {
      const int stride = std::string(at) == "commit" ? 1 : statementStride();
      for (int n = 1;; n = n == 1 && stride > 1 ? stride : n + stride) {
        const std::string fault = std::string(at) + ":" + std::to_string(n);
        SCOPED_TRACE(fault);
        prepare("failing");
        const bool reached = expectFailedRunAgrees(r, fault);
        if (::testing::Test::HasFailure() || !reached) break;
      }
      if (::testing::Test::HasFailure()) return;
    }
    // The statements named by their text, each the first and the second time it runs (the second document's).
    for (const std::string& text : namedPoints()) {
      for (const char* occurrence : {"1", "2"}) {
        const std::string fault = "match:" + std::string(occurrence) + ":" + text;
        SCOPED_TRACE(fault);
        prepare("failing");
        expectFailedRunAgrees(r, fault);
        if (::testing::Test::HasFailure()) return;
      }
    }
  }
  std::vector<std::string> namedPoints() const {
    std::vector<std::string> out;
    if (!GetParam().points) return out;
    std::string all = GetParam().points;
    for (std::size_t c; (c = all.find('|')) != std::string::npos; all.erase(0, c + 1)) out.push_back(all.substr(0, c));
    if (!all.empty()) out.push_back(all);
    return out;
  }
};
class EveryFailureOnTheServer : public EveryFailure {
 protected:
  bool onServer() const override { return true; }
  void SetUp() override {
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    if (!GetParam().onServer) GTEST_SKIP() << GetParam().name << ": the server takes its documents in another order";
    EveryFailure::SetUp();
  }
};

TEST_P(EveryFailure, LeavesOnPaperOnlyWhatIsStoredAsPrinted) { expectEveryFailureLeavesPaperAndDatabaseAgreeing(); }
TEST_P(EveryFailureOnTheServer, LeavesOnPaperOnlyWhatIsStoredAsPrinted) {
  expectEveryFailureLeavesPaperAndDatabaseAgreeing();
}
INSTANTIATE_TEST_SUITE_P(Exports, EveryFailure, ::testing::ValuesIn(kWritingExports), exportName);
INSTANTIATE_TEST_SUITE_P(Exports, EveryFailureOnTheServer,
                         ::testing::Values(kWritingExports[0], kWritingExports[6], kWritingExports[8],
                                           kWritingExports[13]),
                         exportName);

// Every statement of every export failed in turn (every 2nd on the server): thousands of runs, the exhaustive tier
// (scripts/test --exhaustive, which sets VORNA_EXHAUSTIVE); skipped elsewhere.
class EveryStatement : public EveryFailure {
 protected:
  int statementStride() const override { return onServer() ? 2 : 1; }
  void SetUp() override {
    if (!std::getenv("VORNA_EXHAUSTIVE")) GTEST_SKIP() << "the exhaustive tier: scripts/test --exhaustive";
    EveryFailure::SetUp();
  }
};
class EveryStatementOnTheServer : public EveryStatement {
 protected:
  bool onServer() const override { return true; }
  void SetUp() override {
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    if (!GetParam().onServer) GTEST_SKIP() << GetParam().name << ": the server takes its documents in another order";
    EveryStatement::SetUp();
  }
};
TEST_P(EveryStatement, LeavesOnPaperOnlyWhatIsStoredAsPrinted) { expectEveryFailureLeavesPaperAndDatabaseAgreeing(); }
TEST_P(EveryStatementOnTheServer, LeavesOnPaperOnlyWhatIsStoredAsPrinted) {
  expectEveryFailureLeavesPaperAndDatabaseAgreeing();
}
INSTANTIATE_TEST_SUITE_P(Exports, EveryStatement, ::testing::ValuesIn(kWritingExports), exportName);
INSTANTIATE_TEST_SUITE_P(Exports, EveryStatementOnTheServer, ::testing::ValuesIn(kWritingExports), exportName);

// The server ends the run's session itself (pg_terminate_backend, from a trigger) while a document is written back:
// the second's, and each one's in the exhaustive tier (the commit's own failure is EveryFailureOnTheServer's). What the lost session left is read back
// on a new connection: nothing on paper is unstored and no summary line contradicts the database.
class SessionEndOnTheServer : public EveryFailureOnTheServer {
 protected:
  std::string ending(int key) const {
    const WritingExport& e = GetParam();
    const std::string row =
        replaced(replaced(e.row, "{K}", std::to_string(key)), "{NOTAS}", table("VORNA_MAT.NOTA_SAIDA"));
    return "CREATE OR REPLACE FUNCTION public.fim_da_sessao() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN IF " +
           replaced(row, "{R}", "NEW") +
           " THEN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); END IF; RETURN NULL; END$$; "
           "CREATE TRIGGER fim_da_sessao AFTER UPDATE ON " + std::string(e.table) +
           " FOR EACH ROW EXECUTE FUNCTION public.fim_da_sessao()";
  }
};
TEST_P(SessionEndOnTheServer, LeavesOnPaperOnlyWhatIsStoredAsPrinted) {
  const WritingExport& e = GetParam();
  const Reference r = reference();
  if (::testing::Test::HasFailure()) return;
  // The first document's write-back too in the exhaustive tier; the suite's time allows the second's, where a
  // document committed before the loss is at stake.
  const bool every = std::getenv("VORNA_EXHAUSTIVE") != nullptr;
  for (const int key : every ? std::vector<int>{e.a, e.b} : std::vector<int>{e.b}) {
    SCOPED_TRACE("the session ended at the write-back of " + std::to_string(key));
    prepare("failing");
    sql(ending(key));
    expectFailedRunAgrees(r, "", false, "DROP TRIGGER fim_da_sessao ON " + std::string(e.table));
    if (::testing::Test::HasFailure()) return;
  }
}
INSTANTIATE_TEST_SUITE_P(Exports, SessionEndOnTheServer, ::testing::ValuesIn(kWritingExports), exportName);

// The server lost at each commit of the run and out of reach afterwards ("+down"): the summary cannot read what the
// run left, and tells each key as unknown, never as stored or not, with what reached the printer; among them the run
// that stored the first document and not the second.
class ServerOutOfReach : public EveryFailureOnTheServer {};
TEST_P(ServerOutOfReach, TellsEveryKeyAsUnknown) {
  const WritingExport& e = GetParam();
  const Reference r = reference();
  if (::testing::Test::HasFailure()) return;
  const std::string a = std::to_string(e.a), b = std::to_string(e.b);
  bool firstStoredOnly = false;
  for (int n = 1; n < 20; ++n) {
    SCOPED_TRACE("commit:" + std::to_string(n) + "+down");
    prepare("failing");
    ProgramRun failed = printFailing(a + "," + b, "failed.escp", "commit:" + std::to_string(n) + "+down");
    if (failed.out.find("VORNA_DB_FAULT: falha planejada") == std::string::npos) break;
    EXPECT_NE(failed.code, 0) << failed.out;
    EXPECT_TRUE(summaryClaims(failed.out).empty()) << failed.out;
    if (state(e.a) != r.printedA || state(e.b) != r.beforeB) continue;
    firstStoredOnly = true;
    EXPECT_NE(failed.out.find("documentos das chaves " + a + ", " + b + ": não se sabe o que ficou gravado (confira-os "
                              "no banco de dados antes de imprimi-los de novo)"),
              std::string::npos)
        << failed.out;
    EXPECT_TRUE(withoutTheClock(contents("failed.escp")) == r.paperA) << failed.out;
  }
  EXPECT_TRUE(firstStoredOnly) << "no commit stored the first document alone";
}
INSTANTIATE_TEST_SUITE_P(Exports, ServerOutOfReach, ::testing::Values(kWritingExports[8]), exportName);

// ---- a host killed while it prints ----

// A host killed with SIGKILL at random moments of a two-document run, its printer a FIFO the test reads all along:
// whatever reached the FIFO belongs to documents stored as printed (the first document's bytes: the first; more
// than a run of the first alone prints: the second as well), and a number on that paper is the number stored for
// its document, never given to another one: the documents are printed again afterwards, and none takes a number
// that the killed host's paper bears unless it is the one stored for it. VORNA_KILL_TRIES sets the tries of each
// family (default 4).
class KilledHost : public PaperAfterFailure {};

TEST_P(KilledHost, LeavesOnPaperOnlyWhatIsStoredAsPrinted) {
  const WritingExport& e = GetParam();
  const char* t = std::getenv("VORNA_KILL_TRIES");
  const int tries = t && *t ? std::max(1, std::atoi(t)) : 4;
  const std::string a = std::to_string(e.a), b = std::to_string(e.b);
  // Numbers no demo text holds, for the forms that number (the series "U" of Xandor's company).
  const std::string base =
      "INSERT INTO VORNA_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, SERIE, NOTA_SAIDA, SITUACAO) "
      "SELECT 28999, CODIGO_EMPRESA, 'U', 734000, 'I' FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 28001";
  const bool numbers = std::string(e.name) == "ex_impressao_nota_avulsa_xandor";
  prepare("reference");
  if (numbers) sql(base);
  const auto inicio = std::chrono::steady_clock::now();
  ProgramRun alone = print(a, "a.escp");
  const auto duracao = std::chrono::steady_clock::now() - inicio;
  ASSERT_EQ(alone.code, 0) << alone.out;
  const std::size_t sizeA = contents("a.escp").size();
  const std::string printedA = state(e.a);
  std::mt19937 random(static_cast<unsigned>(e.a));
  const auto longest = std::chrono::duration_cast<std::chrono::milliseconds>(duracao * 2).count();
  for (int attempt = 0; attempt < tries; ++attempt) {
    const long long delay = std::uniform_int_distribution<long long>(0, std::max<long long>(longest, 1))(random);
    SCOPED_TRACE("killed after " + std::to_string(delay) + " ms");
    prepare("killed" + std::to_string(attempt));
    if (numbers) sql(base);
    const std::string beforeA = state(e.a), beforeB = state(e.b);
    const std::filesystem::path fifo = dir / "printer";
    std::filesystem::remove(fifo);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // the host's open finds a reader at once
    ASSERT_GE(reader, 0);
    const std::string shell = "exec env VORNA_NOTA_TEXT_DIR='" + dir.string() + "' '" + std::string(VORNA_HOST_PATH) +
                              "' print " + e.name + " --keys " + a + "," + b + " " + e.options + " --database " +
                              database + lib + " --output '" + fifo.string() + "' >'" + (dir / "killed.log").string() +
                              "' 2>&1";
    const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
    pid_t host = 0;
    ASSERT_EQ(posix_spawn(&host, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
    std::string paper;
    char buffer[65536];
    const auto drain = [&] {
      for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) paper.append(buffer, static_cast<std::size_t>(n));
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    int status = 0;
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < until) {
      drain();
      ended = waitpid(host, &status, WNOHANG) == host;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!ended) {
      kill(host, SIGKILL);
      waitpid(host, &status, 0);
    }
    drain();
    ::close(reader);

    const std::string storedA = state(e.a), storedB = state(e.b);
    if (!paper.empty()) {
      EXPECT_NE(storedA, beforeA) << "the first document reached paper and is not stored as printed";
    }
    if (paper.size() > sizeA) {
      EXPECT_NE(storedB, beforeB) << "the second document reached paper and is not stored";
    }
    if (!numbers) continue;
    // Printed again: a document stored keeps its number, one that is not takes a number of its own, which the
    // killed host's paper must not bear.
    const std::string fifoText = paper;
    ProgramRun again = print(a + "," + b, "again.escp");
    ASSERT_EQ(again.code, 0) << again.out;
    for (const auto& [key, before, atKill] : {std::tuple{e.a, beforeA, storedA}, std::tuple{e.b, beforeB, storedB}}) {
      const std::string now = state(key);
      const std::string number = now.substr(now.rfind('/') + 1);
      ASSERT_FALSE(number.empty()) << key << ": " << now;
      if (atKill != before) {
        EXPECT_EQ(now, atKill) << "document " << key << " stored at the kill took another number";
      } else {
        EXPECT_EQ(fifoText.find(number), std::string::npos)
            << "number " << number << " of document " << key << " is on the killed host's paper as well";
      }
    }
  }
}
INSTANTIATE_TEST_SUITE_P(Exports, KilledHost,
                         ::testing::Values(kWritingExports[0], kWritingExports[5], kWritingExports[8]), exportName);

}  // namespace
}  // namespace vorna::host
