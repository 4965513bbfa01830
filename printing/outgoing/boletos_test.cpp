// The bank slips printed end to end from the host's slip query over the demo receivables: each form's placements,
// the texts whose column follows their length, the slip numbers and what the run records on the receivables, the
// observation lines of a cooperative's installation, and the run's endings (empty, cancelled, a record that fails).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "host/windows/impressao_boleto.h"
#include "platform/db/internal.h"
#include "printing/outgoing/boletos.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"

namespace vorna {
namespace {

using testing::Impressora;
using testing::RunEnd;
using testing::RunResult;

using Rotina = void (*)(TQuery**, TRDprint**);

// Every case builds its own instance, because a run records slip numbers on the receivables and
// the next case expects them unset. The helpers work from what the last run left: registro and
// value read the database after it, while streams and setups are overwritten by each run.
struct BoletosDatabase : testing::RunHarness {
  BoletosDatabase() : RunHarness({"host/demo/01_companies.sql", "host/demo/bank_slips.sql"}) {}

  // Prints the receivables (under key 2, as the host lists them) through the routine from the first slip number.
  RunResult run(Rotina rotina, const std::vector<double>& titulos, double primeiro = 1000,
                std::vector<SetupChoice> setup = {}) {
    // The order of this list does not decide the printing order. The slips come out by due date,
    // so keys 23002, 23003, 23001 print as 23001, 23003, 23002.
    keys(titulos, 2);
    Impressora impressora(false, std::move(setup));
    host::ImpressaoBoleto boletos(*connection, primeiro);
    TRDprint* variavel = impressora.printer.get();
    // The qualified name is needed because this struct's own run hides the harness's function of
    // the same name.
    RunResult r = RunHarness::run([&] { rotina(boletos.ref(), &variavel); }, *impressora.printer, impressora.dialogs);
    // The printer is local to this call, so what it captured is copied out before it is destroyed.
    streams = impressora.sink.streams;
    // Reset here because a case may run twice on the same database, and the count must belong to
    // the last run only.
    setups = 0;
    for (const auto& c : impressora.dialogs.calls) setups += c.kind == RecordingDialogs::Kind::Setup;
    return r;
  }
  // "NUMERO_TITULO_BANCO/SITUACAO" of a receivable.
  std::string registro(int titulo) {
    // A receivable with no number yet has a null there, and the cases expect it to read "/A". They
    // rely on null joining as empty text, as in Oracle, where plain SQLite would make the whole
    // result null.
    return value("SELECT NUMERO_TITULO_BANCO || '/' || SITUACAO FROM VORNA_FIN.TITULO_RECEBER "
                 "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(titulo));
  }
  void sql(const std::string& statement) {
    // Committed at once, so a rollback during the run that follows cannot undo a case's
    // preparation.
    connection->execute(statement);
    connection->commit();
  }

  std::vector<std::string> streams;
  int setups = 0;
};

// The text placed at (sheet, line, column) of the run's report, "(nothing)" when nothing is.
std::string placed(const RunResult& r, int sheet, int line, int column) {
  // With no report at all, at(0) throws instead of reading past the end. If several placements
  // share a position, the first in the list is returned.
  for (const auto& p : r.reports.at(0).model.placements)
    if (p.sheet == sheet && p.line == line && p.column == column) return p.text;
  return "(nothing)";
}
// The placements of a line on a sheet.
std::vector<Placement> onLine(const RunResult& r, int sheet, int line) {
  std::vector<Placement> out;
  for (const auto& p : r.reports.at(0).model.placements)
    if (p.sheet == sheet && p.line == line) out.push_back(p);
  return out;
}

// The assertions leave only this helper, not the test that called it. They still protect the
// access to reports[0], and an aborted or failed run shows its own error before any golden text is
// compared.
void expectSlipGolden(const RunResult& r, const std::string& name) {
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  testing::expectGolden(placementList(r.reports[0].model),
                        std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

struct Layout {
  const char* nome;
  Rotina rotina;
};
constexpr Layout kBancoDoBrasil{"Banco do Brasil", ImprimeBoletosNotaSaidaBancoDoBrasil};
constexpr Layout kBradesco{"Bradesco", ImprimeBoletosNotaSaidaBradesco};
constexpr Layout kCredinosp{"Credinosp", ImprimeBoletosNotaSaidaCredinosp};
constexpr Layout kReal{"Real", ImprimeBoletosNotaSaidaReal};
constexpr Layout kRulmet{"Rulmet", ImpressaoBoletoRulmet};

TEST(Boletos, EachFormPrintsItsPlacements) {
  {
    // Three slips in the order of their due dates, on three sheets.
    BoletosDatabase db;
    expectSlipGolden(db.run(kBancoDoBrasil.rotina, {23001, 23002, 23003}), "boleto_banco_do_brasil_3.txt");
  }
  // One receivable per form, each on a new database, so every form starts from slip number 1000.
  const std::pair<Layout, std::pair<double, const char*>> forms[] = {
      {kBradesco, {23002, "boleto_bradesco_23002.txt"}},    // the discount until its date
      {kCredinosp, {23003, "boleto_credinosp_23003.txt"}},  // a long observation on two lines
      {kReal, {23001, "boleto_real_23001.txt"}},            // two observations joined
      {kRulmet, {23001, "boleto_rulmet_23001.txt"}},        // the component's own page settings
  };
  for (const auto& [layout, slip] : forms) {
    SCOPED_TRACE(layout.nome);
    BoletosDatabase db;
    expectSlipGolden(db.run(layout.rotina, {slip.first}), slip.second);
  }
}

TEST(Boletos, TheAmountEndsAtTheFormsColumnAndEveryFormRecordsTheSlipNumber) {
  const struct {
    Layout layout;
    // The column is where the text starts, which depends on its length. For Banco do Brasil eight
    // characters from column 73 end at column 80; an amount such as 380,00, with six, would have
    // to start at 75 to end there too.
    int line, column;  // 1.234,50 has eight characters
    bool printsNumber;
  } cases[] = {
      {kBancoDoBrasil, 6, 73, true}, {kBradesco, 6, 70, true}, {kCredinosp, 9, 62, false},
      {kReal, 7, 70, false},         {kRulmet, 7, 64, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout.nome);
    BoletosDatabase db;
    const RunResult r = db.run(c.layout.rotina, {23001});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placed(r, 1, c.line, c.column), "1.234,50");
    bool numero = false;
    // The whole report is searched, not one position, because the forms that do not print the
    // number must not show it anywhere.
    for (const auto& p : r.reports[0].model.placements) numero = numero || p.text == "1.000";
    EXPECT_EQ(numero, c.printsNumber);
    // Checked for every form, including those that leave the number off the paper: the record does
    // not depend on what is printed.
    EXPECT_EQ(db.registro(23001), "1000/I");
  }
}

TEST(Boletos, SlipsAreNumberedInRowOrderEachCommittedBeforeTheNext) {
  // Only the two forms that print the number can show which sheet received which one. The inner
  // pair is its line and column.
  for (const auto& [layout, place] : {std::pair{kBancoDoBrasil, std::pair{8, 2}}, std::pair{kBradesco, std::pair{10, 1}}}) {
    SCOPED_TRACE(layout.nome);
    BoletosDatabase db;
    const RunResult r = db.run(layout.rotina, {23002, 23003, 23001});  // by due date: 23001, 23003, 23002
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.reports[0].model.sheets, 3);
    EXPECT_EQ(placed(r, 1, place.first, place.second), "1.000");
    EXPECT_EQ(placed(r, 2, place.first, place.second), "1.001");
    EXPECT_EQ(placed(r, 3, place.first, place.second), "1.002");
    EXPECT_EQ(db.registro(23001), "1000/I");
    EXPECT_EQ(db.registro(23003), "1001/I");
    EXPECT_EQ(db.registro(23002), "1002/I");
    // The last slip is committed as well; no transaction is left for the host to finish.
    EXPECT_FALSE(db.connection->engineTransactionOpen());
    // Printed again, a receivable takes the next number it is given.
    ASSERT_EQ(db.run(layout.rotina, {23003}, 2000).end, RunEnd::returned);
    EXPECT_EQ(db.registro(23003), "2000/I");
  }
}

TEST(Boletos, BradescoChargesItsExtraFeeOnlyBelowTheMinimumAmount) {
  BoletosDatabase db;
  const RunResult r = db.run(kBradesco.rotina, {23001, 23003});  // 1.234,50 and 380,00; the minimum is 500,00
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // The whole line is checked, so a fee text at any column of the first slip would fail here.
  EXPECT_TRUE(onLine(r, 1, 13).empty());
  EXPECT_EQ(placed(r, 2, 13, 1), "Taxa Adicional: 3,50");
  EXPECT_EQ(placed(r, 2, 14, 1), "NAO RECEBER APOS 30 DIAS DO VENCIMENTO");
}

TEST(Boletos, CurrencyTexts) {
  const struct {
    Layout layout;
    double titulo;
    int line, column;
    const char* text;
  } cases[] = {
      {kBancoDoBrasil, 23001, 9, 2, "Permanencia por dia: R$ 1,23"},
      {kBancoDoBrasil, 23004, 9, 2, "Permanencia por dia: R$ 0,00"},  // no late-payment amount
      {kBradesco, 23002, 8, 1, "R$ 24,69"},
      {kBradesco, 23002, 8, 35, "R$ 1,23"},
      {kBradesco, 23001, 8, 1, "R$ 0,00"},                            // no discount
      {kRulmet, 23001, 9, 36, "R$ 1,23"},                             // 0,001 of 1.234,50 a day
      {kRulmet, 23004, 9, 36, "R$ 1.250,00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout.nome) + " " + c.text);
    BoletosDatabase db;
    // Applied in every case, though only those on 23004 can see it. With the rate at 0,1 Rulmet's
    // daily charge is high enough to need the thousands point, while Banco do Brasil's text for
    // the same receivable stays at 0,00 and so does not come from this rate.
    db.sql("UPDATE VORNA_FIN.TITULO_RECEBER SET TAXA_MORA = 0.1 WHERE SEQUENCIAL_TITULO_RECEBER = 23004");
    const RunResult r = db.run(c.layout.rotina, {c.titulo});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placed(r, 1, c.line, c.column), c.text);
  }
}

TEST(Boletos, ObservationLinesOnlyForACooperativeAndAReceivableWithObservations) {
  // The text has 13 + 40 + 1 + 40 + 1 + 120 = 215 characters. The first line takes 55: the label,
  // the forty a's, a slash and one b. The second takes the next 111, positions 56 to 166: 39 b's,
  // a slash and 71 c's. The last 49 c's are expected on neither line.
  const std::string texto = "Nota Fiscal: " + std::string(40, 'a') + "/" + std::string(40, 'b') + "/" +
                            std::string(120, 'c');
  const struct {
    const char* caso;
    // Pasted into the statement as SQL, so NULL here is the database null and not a text.
    const char* cooperativa;
    double titulo;
    std::string primeira, segunda;  // "" for none
  } cases[] = {
      {"cooperative 0", "0", 23001, "", ""},
      {"cooperative empty", "NULL", 23001, "", ""},
      {"no observation", "2301", 23004, "", ""},
      {"two observations", "2301", 23001, "Nota Fiscal: 1601/1598", ""},
      {"three long ones", "2301", 23002, Copy(texto, 1, 55), Copy(texto, 56, 111)},
  };
  for (const auto& [layout, lines] : {std::pair{kCredinosp, std::pair{15, 16}}, std::pair{kReal, std::pair{12, 13}}}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(layout.nome) + ": " + c.caso);
      BoletosDatabase db;
      db.sql(std::string("UPDATE VORNA.CONFIG_VORNA SET CODIGO_COOPERATIVA = ") + c.cooperativa);
      // The demo observations of 23002 go first; otherwise they would be joined to the three
      // inserted below and shift the expected cut at 55 characters.
      db.sql("DELETE VORNA_FIN.TITULO_RECEBER_OBSERVACAO WHERE SEQUENCIAL_TITULO_RECEBER = 23002");
      const std::string observacoes[] = {std::string(40, 'a'), std::string(40, 'b'), std::string(120, 'c')};
      for (int i = 0; i < 3; ++i)
        db.sql("INSERT INTO VORNA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, "
               "SEQUENCIAL_TITULO_RECEBER, OBSERVACAO2) VALUES (" + std::to_string(23101 + i) + ", 23002, '" +
               observacoes[i] + "')");
      const RunResult r = db.run(layout.rotina, {c.titulo});
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      const auto primeira = onLine(r, 1, lines.first), segunda = onLine(r, 1, lines.second);
      EXPECT_EQ(primeira.empty() ? "" : primeira[0].text, c.primeira);
      EXPECT_EQ(segunda.empty() ? "" : segunda[0].text, c.segunda);
      // When the line is empty this loop checks nothing; the comparison of texts above covers that
      // case.
      for (const auto& p : primeira) EXPECT_EQ(std::make_pair(p.column, p.fonts), std::make_pair(1, 128));
    }
  }
}

TEST(Boletos, AnEmptyQueryOpensAndClosesTheReportAndRecordsNothing) {
  BoletosDatabase db;
  const RunResult r = db.run(kBancoDoBrasil.rotina, {});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 0);
  // The setup dialog is still shown once, since it does not depend on there being a slip to print.
  EXPECT_EQ(db.setups, 1);
  EXPECT_TRUE(db.streams.empty());  // no blank form is fed
  // The count covers the whole table, so it also confirms that the demo data starts without slip
  // numbers.
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO_BANCO IS NOT NULL"), "0");
}

TEST(Boletos, ACancelledSetupDialogLeavesEveryReceivableAsItWas) {
  BoletosDatabase db;
  const RunResult r = db.run(kBradesco.rotina, {23001, 23002, 23003}, 1000, {SetupChoice::Cancel});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_TRUE(db.streams.empty());
  // The situation is still A and no number is set; a printed slip would read "1000/I".
  for (int titulo : {23001, 23002, 23003}) EXPECT_EQ(db.registro(titulo), "/A") << titulo;
}

TEST(Boletos, ARecordThatFailsDropsItsSlipAndKeepsTheSlipsRecordedBefore) {
  BoletosDatabase db;
  // The second slip's record statement fails in the database.
  ASSERT_EQ(sqlite3_exec(db.connection->impl().db,
                         "CREATE TRIGGER FALHA_BOLETO BEFORE UPDATE ON VORNA_FIN__TITULO_RECEBER "
                         "WHEN NEW.SEQUENCIAL_TITULO_RECEBER = 23003 BEGIN SELECT RAISE(ABORT, 'registro recusado'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // By due date the order is 23001, 23003, 23002. The failure therefore falls on the second slip,
  // and 23002 is never reached although it was listed before 23003.
  const RunResult r = db.run(kBancoDoBrasil.rotina, {23001, 23002, 23003});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("registro recusado"), std::string::npos) << r.error;
  EXPECT_EQ(db.registro(23001), "1000/I");  // committed: the host's rollback after the error keeps it
  EXPECT_EQ(db.registro(23003), "/A");
  EXPECT_EQ(db.registro(23002), "/A");
  ASSERT_EQ(r.reports.size(), 1u);
  // The run fails, yet its report still counts as printed: the one sheet already recorded goes
  // out, and the slip whose record was refused is not on it.
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(placed(r, 1, 8, 2), "1.000");
  ASSERT_EQ(db.streams.size(), 1u);
}

}  // namespace
}  // namespace vorna
