// The self-numbering carry-forward forms (Kelmor, Jorvel, JorvelNorte) printed end to end over the demo database:
// the recorded pages against golden placement lists, the numbers each invoice takes and where they go, a run that
// fails past its lock, and the carry-forward's edge cases as a table per form.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

// C linkage keeps the symbol's name unmangled. The test program defines it itself and passes the
// lookup on to the windows the host code has published.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

using testing::expectGolden;

const testing::Routine kKelmor = ImpressaoNotaAvulsaKelmor;
const testing::Routine kJorvel = ImpressaoNotaAvulsaJorvel;
const testing::Routine kJorvelNorte = ImpressaoNotaAvulsaJorvelNorte;

// The scripted answers hold one acceptance of the print confirmation. The keys stay in the
// database after the run; a test that needs a refusal sets them and calls db.run itself.
testing::RunResultAvulsa imprime(StandaloneDatabase& db, const testing::Routine& rotina, std::vector<double> notas) {
  db.keys(notas);
  return db.run(rotina, {.printDialog = {true}});
}

TEST(KelmorJorvelFormulario, EachFormPrintsItsInvoiceAtItsPlaces) {
  struct Caso {
    testing::Routine rotina;
    double nota;
    // When true, the setting is changed to 0 and the golden list shows a number drawn from the
    // sequence; otherwise the demo's own setting prints the stored number.
    bool numeraPelaSequencia;
    const char* golden;
  } casos[] = {
      {kKelmor, 26001, false, "kelmor_26001.txt"},
      {kJorvel, 26004, true, "jorvel_26004_sequencia.txt"},
      {kJorvel, 26006, false, "jorvel_26006.txt"},
      {kJorvelNorte, 26007, false, "jorvelnorte_26007.txt"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    // A new database for each case, because printing changes statuses and sequences that the next
    // case would otherwise see.
    StandaloneDatabase db;
    if (c.numeraPelaSequencia) db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    auto r = imprime(db, c.rotina, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // An ASSERT leaves the whole test, not just this case; it has to stop here because the next
    // line indexes the first report.
    ASSERT_EQ(r.reports.size(), 1u);
    expectGolden(r.reports[0].model, c.golden);
  }
}

// Gives the text placed at a sheet, line and column, and "<nada>" where nothing is placed, which
// is how the tests check for an empty place.
constexpr auto at = testing::textoNaFolha;
// Only a placement that starts exactly at this place counts, and the first match wins. The result
// for no match is -1 because 0 is a real font value that one of the field cases expects.
int fontAt(const PageModel& m, int sheet, int line, int column) {
  for (const Placement& p : m.placements)
    if (p.sheet == sheet && p.line == line && p.column == column) return p.fonts;
  return -1;
}

// Status and number come back as one text such as "I/812", so one comparison covers both.
std::string nota(StandaloneDatabase& db, int seq) {
  return db.values("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(seq));
}

// The invoice's items replaced by n rows of `valor` each (from row `aPartirDe` on, the rows before it 0), the last
// one with `ultima` as its description when given.
void linhas(StandaloneDatabase& db, int seq, int n, double valor, int aPartirDe = 1, const std::string& ultima = "") {
  // The demo's own items go first, so that the invoice has exactly n rows and the sheet counts can
  // be worked out from n alone.
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
  for (int i = 1; i <= n; ++i) {
    const std::string descricao = i == n && !ultima.empty() ? ultima : "ITEM " + std::to_string(i);
    // Item keys are 26900 + i, so row 13 is 26913; a later test relies on this to change one row.
    // With n = 16, aPartirDe = 16 and valor = 10, rows 1 to 15 are worth 0 and only row 16 adds
    // 10.
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(26900 + i) + ", " + std::to_string(seq) + ", " + std::to_string(i) + ", '" + descricao +
            "', 1, 1, " + std::to_string(i >= aPartirDe ? valor : 0) + ", " +
            std::to_string(i >= aPartirDe ? valor : 0) + ", 12, '000', 'KG')");
  }
}

// Sheet and line of the row whose description starts with `texto`; {0, 0} when none.
std::pair<int, int> onde(const PageModel& m, const std::string& texto) {
  // rfind with position 0 matches only at the start of the text, and the first placement in the
  // model's order wins. A short prefix can therefore hit an earlier row: "ITEM 1" would also match
  // "ITEM 10".
  for (const Placement& p : m.placements)
    if (p.text.rfind(texto, 0) == 0) return {p.sheet, p.line};
  return {0, 0};
}

// ---- numbers: from the sequence, stored, written back -------------------------------------------------------------

TEST(KelmorJorvelNumeracao, UnprintedInvoicesTakeTheirCompanysNextNumbersEverywhereTheyPrint) {
  StandaloneDatabase db;
  // Makes unprinted invoices take sequence numbers. The two sequences are then set to 900 and 70,
  // so the expected numbers 901, 902 and 71 can't be confused with the stored ones.
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 900 WHERE CODIGO_EMPRESA = 26001");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 70 WHERE CODIGO_EMPRESA = 26002");
  // Two of company 26001 (2 sheets and 1), one of 26002 (3 sheets).
  auto r = imprime(db, kKelmor, {26001, 26002, 26003});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);  // one Fechar
  const PageModel& m = r.reports[0].model;
  // The sheets of the three invoices follow each other in one report: 2 + 1 + 3.
  ASSERT_EQ(m.sheets, 6);
  const struct {
    int folha;
    const char* cabecalho;
    const char* canhoto;
  } folhas[] = {{1, "000901", "000901"}, {2, "000901", "000901"}, {3, "000902", "000902"},
                {4, "000071", "000071"}, {5, "000071", "000071"}, {6, "000071", "000071"}};
  for (const auto& f : folhas) {
    EXPECT_EQ(at(m, f.folha, 4, 86), f.cabecalho) << f.folha;
    EXPECT_EQ(at(m, f.folha, 63, 86), f.canhoto) << f.folha;
  }
  EXPECT_EQ(nota(db, 26001) + " " + nota(db, 26002) + " " + nota(db, 26003), "I/901 I/902 I/71");
  // The titles are renumbered with the invoice: its new number, a dash and the instalment.
  EXPECT_EQ(db.titulos(26001), "901-1 901-2");
  EXPECT_EQ(db.sequencia(26001) + " " + db.sequencia(26002), "902 71");
  // Each invoice has its own carry: the second's first sheet holds its 14 rows and its totals are its own.
  EXPECT_EQ(at(m, 3, 34, 28), "<nada>");
  EXPECT_EQ(at(m, 3, 42, 82), "13.408,30");
  // The third invoice's carry starts from 0. Had the second invoice's 13.408,30 stayed in the
  // total, this line would show 26.816,60.
  EXPECT_EQ(at(m, 4, 34, 28), "A TRANSPORTAR....    13.408,30");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST(KelmorJorvelNumeracao, StoredNumbersAndTheSequenceThatIsNeverLowered) {
  struct Caso {
    const char* nome;
    testing::Routine rotina;
    int controla, nota;
    std::string situacao;  // SITUACAO before the run
    int linha, coluna;     // the header's number
    // The printed text can differ from the stored number: Jorvel shows 1000001 as 000001, its last
    // six digits, while JorvelNorte prints all seven digits of 1234001.
    const char* impresso;
    const char* depois;    // SITUACAO/NOTA_SAIDA after the run
    int empresa;
    const char* sequencia;
    // The invoice's titles after the run; an empty text expects none.
    const char* titulos;
  } casos[] = {
      {"outra configuração: o número guardado, a sequência elevada", kKelmor, 1, 26001, "F", 4, 86, "000812", "I/812", 26001,
       "812", "812-1 812-2"},
      {"outra configuração: a sequência maior fica", kJorvel, 1, 26005, "F", 3, 86, "999999", "I/999999", 26003, "1000000",
       ""},
      {"já impressa: nada se escreve", kKelmor, 0, 26001, "I", 4, 86, "000812", "I/812", 26001, "811", "700-1 700-2"},
      {"Jorvel: 1000000 é saltado", kJorvel, 0, 26004, "F", 3, 86, "000001", "I/1000001", 26003, "1000001", "1000001-1"},
      {"JorvelNorte: sete dígitos", kJorvelNorte, 0, 26007, "F", 2, 88, "1234001", "I/1234001", 26004, "1234001", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = '" + c.situacao + "' WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(c.nota));
    auto r = imprime(db, c.rotina, {static_cast<double>(c.nota)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(at(m, 1, c.linha, c.coluna), c.impresso);
    EXPECT_EQ(nota(db, c.nota), c.depois);
    EXPECT_EQ(db.sequencia(c.empresa), c.sequencia);
    EXPECT_EQ(db.titulos(c.nota), c.titulos);
  }
}

// ---- the sequence lock on a database file that a second connection opens ----------------------------------------

class KelmorJorvelTrava : public ::testing::Test {
 protected:
  // The process id in the file name keeps test programs running at the same time apart, since here
  // the database must be a real file that two connections can open.
  KelmorJorvelTrava()
      : arquivo(std::filesystem::temp_directory_path() / ("vorna_kelmor_" + std::to_string(::getpid()) + ".db")) {
    // A file left behind by an earlier run would bring its changed numbers and statuses into this
    // one.
    std::filesystem::remove(arquivo);
    ::setenv("VORNA_LOCK_WAIT_SECONDS", "1", 1);  // a lock that should not be taken makes the run fail soon
    // The database is built while the variable is set, and the variable is removed straight
    // afterwards so that later tests in this process don't inherit the short wait.
    db = std::make_unique<StandaloneDatabase>(arquivo.string());
    ::unsetenv("VORNA_LOCK_WAIT_SECONDS");
    // With 0 an unprinted invoice must reserve its number in the sequence, which is what takes the
    // lock under test.
    db->exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    ConnectionOptions o;
    o.path = arquivo.string();
    o.mode = TransactionMode::Oracle;
    // Kept short because one test tries the lock from inside the first connection's own run. That
    // run can't release anything until the attempt returns, so a longer wait would gain nothing.
    o.busyTimeoutMs = 100;
    segunda = std::make_unique<Connection>(o);
  }
  ~KelmorJorvelTrava() override {
    // Both connections are closed before the file they hold open is removed.
    segunda.reset();
    db.reset();
    std::filesystem::remove(arquivo);
  }
  // The lock outlives the statement and lasts until the connection's transaction ends, so each
  // test that takes it also rolls it back.
  static constexpr const char* kTrava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";

  std::filesystem::path arquivo;
  // Held by pointer so that the constructor can remove the old file and set the wait before the
  // database is opened.
  std::unique_ptr<StandaloneDatabase> db;
  std::unique_ptr<Connection> segunda;
};

TEST_F(KelmorJorvelTrava, AnInvoiceAlreadyPrintedTakesNoLock) {
  // This change has to come before the second connection takes its lock, which blocks all other
  // writing to the file.
  db->exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 26001");
  db->keys({26001});
  segunda->execute(kTrava);  // another workstation holds the sequence (on this engine: the whole file for writing)
  auto r = db->run(kKelmor, {.printDialog = {true}});
  // A run that asked for the lock would fail after its one-second wait, so a normal return shows
  // that it never needed it.
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports.at(0).model, 1, 4, 86), "000812");
  segunda->rollback();
  EXPECT_EQ(nota(*db, 26001), "I/812");
  EXPECT_EQ(db->sequencia(26001), "811");
}

TEST_F(KelmorJorvelTrava, AFailurePastTheSecondInvoicesLockIsTheHostsToRollBack) {
  // The second invoice's state registration fails, after its number was reserved under the lock.
  bool bloqueada = false;
  // Replaces the database function with one that acts as a probe: it is called while the second
  // invoice is being prepared, the moment at which the sequence should be locked.
  db->connection->registerFunction(
      "VORNA.FORMATA_RG_INSCRICAO", RoutineResult::String, [&](Connection&, const std::vector<Variant>& args) {
        // Every other registration comes back unchanged, so the first invoice prints normally and
        // only the second one fails.
        if (args.at(0).toString() != "531.002.114.118") return args[0];
        try {
          segunda->execute(kTrava);
        } catch (const EDatabaseError& e) {
          // ORA-00054 is Oracle's "resource busy" error. Only this error counts as proof of the
          // lock; if the attempt succeeds or fails in another way, the flag stays false.
          bloqueada = std::string(e.what()).find("ORA-00054") != std::string::npos;
        }
        // The run is made to fail here, with the number reserved but not yet committed.
        throw EDBEngineError(20002, "ORA-20002: inscrição indisponível");
      });
  auto r = imprime(*db, kKelmor, {26001, 26002});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20002"), std::string::npos) << r.error;
  EXPECT_TRUE(bloqueada);                   // the second invoice held the sequence
  // Taking the lock now succeeds only if the failed run's transaction has ended.
  EXPECT_NO_THROW(segunda->execute(kTrava));  // the host's rollback freed it
  segunda->rollback();
  // The first invoice stays committed and printed; the second's sheet was dropped and it is as it was.
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  // Just the two sheets of invoice 26001 remain in the report.
  EXPECT_EQ(r.reports[0].model.sheets, 2);
  EXPECT_EQ(at(r.reports[0].model, 2, 63, 86), "000812");
  // 812 was committed with the first invoice. The second is back at status F with its stored 813,
  // and the sequence is back at 812, so its reservation left no trace.
  EXPECT_EQ(nota(*db, 26001) + " " + nota(*db, 26002), "I/812 F/813");
  EXPECT_EQ(db->sequencia(26001), "812");
  EXPECT_FALSE(r.reportLeftOpen);
}

// ---- the run's start ------------------------------------------------------------------------------------------

TEST(KelmorJorvelConfirmacao, ARefusalReadsNothingAndLeavesTheComponentAsItWas) {
  for (const testing::Routine& rotina : {kKelmor, kJorvel, kJorvelNorte}) {
    // The refused and the accepted run share this database and the keys set once below, so the
    // second run also shows that a refusal leaves everything ready to print.
    StandaloneDatabase db;
    db.keys({26001});
    auto r = db.run(rotina, {.printDialog = {false}});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.reports.empty());   // no Abrir
    EXPECT_TRUE(r.ownerSql.empty());  // no query
    // A freshly made component supplies the expected column count, so the check holds whatever the
    // default is.
    EXPECT_EQ(r.columns, TRDprint(PrinterSettings{}).TamanhoQteColunas);  // no geometry
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].kind, RecordingDialogs::Kind::PrintDialog);
    EXPECT_EQ(nota(db, 26001), "F/812");

    auto aceite = db.run(rotina, {.printDialog = {true}});
    ASSERT_EQ(aceite.end, RunEnd::returned) << aceite.error;
    ASSERT_EQ(aceite.calls.size(), 1u);  // the confirmation, and no set-up dialog
  }
}

// ---- the carry-forward's edge cases, per form ------------------------------------------------------------------

struct CasoFolhas {
  // The cases fill these members by position, so their order matters. The sheet count has no
  // default and stands after members that have one, so a case must spell out all of those too.
  const char* nome;
  int linhas;
  // At 10 a row the carried total tells how many rows were counted: 140,00 means 14.
  double valor = 10;
  int aPartirDe = 1;           // rows before it add 0
  std::string ultima = "";     // the last row's description
  int folhas;
  std::vector<std::pair<std::string, std::pair<int, int>>> onde;  // text (prefix) -> sheet, line
  std::vector<std::string> ausentes = {};                         // "sheet:line:column" with nothing
};

// Runs each case on a new database: replaces the invoice's rows, prints it, then compares the
// sheet count, the places of the listed texts and the places that must stay empty.
void verificaFolhas(const testing::Routine& rotina, int seq, const std::vector<CasoFolhas>& casos) {
  for (const CasoFolhas& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    linhas(db, seq, c.linhas, c.valor, c.aPartirDe, c.ultima);
    // Gives the invoice a known body text, so that a case can also check on which sheet and line
    // it lands.
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'OBSERVACAO DO CORPO' WHERE SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(seq));
    auto r = imprime(db, rotina, {static_cast<double>(seq)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    // EXPECT lets one run report every misplaced text of the case.
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
    for (const std::string& a : c.ausentes) {
      int folha = 0, linha = 0, coluna = 0;
      std::sscanf(a.c_str(), "%d:%d:%d", &folha, &linha, &coluna);
      EXPECT_EQ(at(m, folha, linha, coluna), "<nada>") << a;
    }
  }
}

// Descriptions are cut every 40 characters, so these 95 take three lines of 40, 40 and 15, each
// found by its own letter.
const std::string k95 = std::string(40, 'A') + std::string(40, 'B') + std::string(15, 'C');

TEST(KelmorJorvelFolhas, Kelmor) {
  verificaFolhas(
      kKelmor, 26002,
      {
          {"14 linhas: uma folha", 14, 10, 1, "", 1, {{"ITEM 14", {1, 33}}, {"OBSERVACAO DO CORPO", {1, 34}}},
           {"1:34:28"}},
          {"15 linhas",
           15, 10, 1, "", 2,
           {{"A TRANSPORTAR....    140,00", {1, 34}}, {"DE TRANSPORTE .....  140,00", {2, 20}}, {"ITEM 15", {2, 21}},
            {"OBSERVACAO DO CORPO", {2, 33}}}},
          {"28 linhas: a folha continuada leva 13",
           28, 10, 1, "", 3,
           {{"ITEM 27", {2, 33}}, {"A TRANSPORTAR....    270,00", {2, 34}}, {"DE TRANSPORTE .....  270,00", {3, 20}},
            {"ITEM 28", {3, 21}}}},
          {"27 linhas: a terceira folha só com o transporte",
           27, 10, 1, "", 3, {{"DE TRANSPORTE .....  270,00", {3, 20}}, {"OBSERVACAO DO CORPO", {3, 33}}},
           {"3:21:7"}},
          {"95 caracteres: três lugares, o transporte leva a linha",
           14, 10, 1, k95, 2,
           {{std::string(40, 'A'), {1, 33}}, {"A TRANSPORTAR....    140,00", {1, 34}},
            {"DE TRANSPORTE .....  140,00", {2, 20}}, {std::string(40, 'B'), {2, 21}}, {"CCC", {2, 22}}}},
          {"transporte a total 0",
           16, 10, 16, "", 2,
           {{"A TRANSPORTAR....    0,00", {1, 34}}, {"ITEM 15", {2, 20}}, {"ITEM 16", {2, 21}},
            {"DE TRANSPORTE .....  10,00", {2, 22}}}},
      });
}

// A description's further line that would take the sheet's last place, once the count passes 14, goes to the next
// sheet: the carry line takes that place, the rest of the description follows the brought-forward line.
TEST(KelmorJorvelFolhas, AFurtherLineThatFindsTheSheetFullGoesToTheNextSheet) {
  StandaloneDatabase db;
  linhas(db, 26002, 15, 10);
  db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + k95 + "' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 26913");
  auto r = imprime(db, kKelmor, {26002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 2);
  const std::vector<std::pair<std::string, std::pair<int, int>>> esperado = {
      {std::string(40, 'A'), {1, 32}}, {"A TRANSPORTAR....    130,00", {1, 33}}, {"DE TRANSPORTE .....  130,00", {2, 20}},
      {std::string(40, 'B'), {2, 21}}, {"CCC", {2, 22}}, {"ITEM 14", {2, 23}}, {"ITEM 15", {2, 24}}};
  for (const auto& [texto, lugar] : esperado) EXPECT_EQ(onde(m, texto), lugar) << texto;
}

TEST(KelmorJorvelFolhas, Jorvel) {
  verificaFolhas(kJorvel, 26005,
                 {
                     {"14 linhas: a observação na linha 34", 14, 10, 1, "", 1,
                      {{"ITEM 14", {1, 32}}, {"OBSERVACAO DO CORPO", {1, 34}}}, {"1:33:28"}},
                     {"15 linhas", 15, 10, 1, "", 2,
                      {{"A TRANSPORTAR....    140,00", {1, 33}}, {"DE TRANSPORTE .....  140,00", {2, 19}},
                       {"ITEM 15", {2, 20}}}},
                 });
}

TEST(KelmorJorvelFolhas, JorvelNorte) {
  verificaFolhas(kJorvelNorte, 26007,
                 {
                     {"11 linhas", 11, 10, 1, "", 1, {{"ITEM 11", {1, 32}}}, {"1:33:28"}},
                     {"22 linhas: a folha continuada leva 10", 22, 10, 1, "", 3,
                      {{"A TRANSPORTAR....    110,00", {1, 33}}, {"DE TRANSPORTE .....  110,00", {2, 22}},
                       {"ITEM 12", {2, 23}}, {"ITEM 21", {2, 32}}, {"ITEM 22", {3, 23}}}},
                 });
}

// ---- what each form prints as it reads it ----------------------------------------------------------------------

TEST(KelmorJorvelCampos, EachRuleAtItsPlace) {
  struct Caso {
    const char* nome;
    testing::Routine rotina;
    int nota;
    // A change made to the demo data before printing; when empty, the invoice prints as the demo
    // has it.
    std::string sql;
    int linha, coluna;
    const char* texto;
    // 0 is a value to check, not a gap: it is what a text printed at the page's own pitch carries,
    // as opposed to Normal10.
    int fonte = -1;  // -1: not checked
  } casos[] = {
      {"CNPJ de 14 dígitos", kKelmor, 26001, "", 12, 62, "12.345.678/0001-95"},
      {"CPF de 11 dígitos", kKelmor, 26002, "", 12, 62, "987.654.321-00"},
      {"estrangeiro sem documento: os separadores", kKelmor, 26001,
       "UPDATE VORNA_FIN.CLIENTE SET CGC = NULL, TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 26001", 12, 62, "..-"},
      {"estrangeiro: a inscrição como lida", kKelmor, 26001,
       "UPDATE VORNA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 26001", 16, 62, "110.042.490.114"},
      {"propriedade com descrição", kKelmor, 26002, "", 14, 2, "Fazenda Três Irmãos - Estrada da Aldeia km 12"},
      {"propriedade: o bairro dela", kKelmor, 26002, "", 14, 52, "Água Limpa"},
      {"Jorvel: propriedade pela rua e número", kJorvel, 26002, "", 13, 2, "Estrada da Aldeia km 12"},
      {"frete FOB na caixa", kKelmor, 26002, "UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 33 WHERE SEQUENCIAL_NOTA_SAIDA = 26002",
       44, 8, "33,00"},
      {"sem transportadora", kKelmor, 26002, "", 47, 4, "O PROPRIO"},
      {"Jorvel: 999999 a 10 cpi", kJorvel, 26005, "", 3, 86, "999999", FonteImpressao::Normal10},
      {"Jorvel: 999999 no canhoto", kJorvel, 26005, "", 61, 86, "999999", FonteImpressao::Normal10},
      {"Jorvel: 1234567 como 234567 no passo da página", kJorvel, 26006, "", 3, 86, "234567", 0},
      {"Jorvel: cidade de 25 caracteres em 18", kJorvel, 26004, "", 48, 48, "São José dos Campo"},
      {"JorvelNorte: a cidade inteira", kJorvelNorte, 26007, "", 47, 48, "São José dos Campos Norte"},
      {"JorvelNorte: sete dígitos", kJorvelNorte, 26007, "", 61, 86, "1234568"},
      {"Jorvel: natureza com o código em 25", kJorvel, 26004, "", 8, 2, "5101-VENDA DE PRODUCAO DO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = imprime(db, c.rotina, {static_cast<double>(c.nota)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    const int ultima = c.linha >= 40 ? m.sheets : 1;
    EXPECT_EQ(at(m, ultima, c.linha, c.coluna), c.texto);
    if (c.fonte >= 0) {
      EXPECT_EQ(fontAt(m, ultima, c.linha, c.coluna), c.fonte);
    }
  }
}

// The server's clock moves on while the sheets print: each sheet's header shows the time read for it.
class RelogioQueAnda : public ServerClock {
 public:
  // A day counts as 1, so 1/1440 is one minute: the first reading is 09:01, and each further one
  // is a minute later.
  TDateTime now() const override { return EncodeDate(2026, 12, 15) + EncodeTime(9, 0, 0, 0) + (++chamadas) / 1440.0; }
  // Mutable because now() is const yet has to count its calls.
  mutable std::atomic<int> chamadas{0};
};

TEST(KelmorJorvelCampos, EachSheetShowsTheServersTimeWhenItWasPrinted) {
  for (const testing::Routine& rotina : {kJorvel, kJorvelNorte}) {
    StandaloneDatabase db;
    auto relogio = std::make_shared<RelogioQueAnda>();
    // The clock has to be in place before the run, since the times are read while the sheets
    // print.
    db.connection->setClock(relogio);
    auto r = imprime(db, rotina, {26006});  // three sheets
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, 3);
    // Other statements read the clock too: the sheets' times only move on.
    const std::string t1 = at(m, 1, 14, 86), t2 = at(m, 2, 14, 86), t3 = at(m, 3, 14, 86);
    // Five characters, hours and minutes with leading zeros, so comparing the texts also compares
    // the times.
    EXPECT_EQ(t1.size(), 5u);
    EXPECT_EQ(t1.substr(0, 3), "09:");
    // Strictly less, because a time read once and repeated on every sheet would come out equal.
    EXPECT_LT(t1, t2);
    EXPECT_LT(t2, t3);
  }
}

}  // namespace
}  // namespace vorna
