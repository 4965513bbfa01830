// The Brenvale plants' standalone-invoice forms printed end to end: the host's owner, report component and
// standalone-invoice window over the embedded demo database, the run through the layout routines, the recorded page
// compared with a golden placement list, and the database state the run leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/blocos.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/standalone/layouts.h"
#include "tests/support/standalone_fixture.h"
#include "tests/support/golden.h"

// C linkage keeps the symbol's plain name, so that it can be looked up as vorna_host_windows; it
// has to stay outside the namespace and simply forwards to the host's published windows.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

using testing::expectGolden;

// Takes the page model, the sheet counted from 1, the line and the column, and gives the text
// placed there. Where nothing was placed it gives <nada>.
constexpr auto at = testing::textoNaFolha;

// Recorded messages carry their kind in front of the text, so the comparison covers both.
constexpr const char* kMensagem = "information: A nota possui mais itens que o permitido!";

// Googletest builds a new fixture for every test, so no test sees another's write-back. Runs
// inside one test do share the database, which the rerun test depends on.
class BrenvalePlantas : public ::testing::Test {
 protected:
  StandaloneDatabase db;
  std::string v(const std::string& sql) { return db.values(sql); }
  // Situation and number in one string: invoice 7001 reads F/456 before it is printed and I/456
  // after.
  std::string nota(int seq) {
    return v("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(seq));
  }
  // The last number recorded for a company, which a write-back may raise but not lower.
  std::string sequencia(int empresa) {
    return v("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
             std::to_string(empresa));
  }
  // Ordered by the title's internal key and not by its number, so that the list stays in place
  // when the run renumbers the titles. Sorted as text, the plain 456 would move ahead of 456-1.
  std::string titulos(int seq) {
    return v("SELECT T.NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
             "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(seq) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
  }
  // Selects the invoices and then runs the export over them; the selection has to be in the
  // database before the routine starts. With the default options the set-up dialog is accepted.
  testing::RunResultAvulsa printed(const testing::Routine& routine, std::vector<double> keys,
                             const testing::RunOptions& o = testing::RunOptions()) {
    db.keys(keys);
    return db.run(routine, o);
  }
};

// Compares the full placement list of invoice 7001 for both plants, so a field that moves in a
// shared table shows up on whichever form it affects.
TEST(BrenvalePlantasFormulario, EachPlantPrintsEveryBlockOfAFullInvoiceAtItsPlaces) {
  for (auto [routine, golden] : {std::pair{testing::Routine(ImpressaoNotaAvulsaBrenvaleMarvix), "marvix_7001.txt"},
                                 std::pair{testing::Routine(ImpressaoNotaAvulsaBrenvaleLomber), "lomber_7001.txt"}}) {
    SCOPED_TRACE(golden);
    // A database for each plant, because the first run marks 7001 as printed and renumbers its
    // titles; the second form would otherwise start from changed data.
    StandaloneDatabase db;
    db.keys({7001});
    auto r = db.run(routine);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
    expectGolden(r.reports[0].model, golden);
    ASSERT_EQ(r.calls.size(), 1u);  // the set-up dialog, and no other
    EXPECT_EQ(r.calls[0].kind, RecordingDialogs::Kind::Setup);
  }
}

// Both runs share one database without disturbing each other, as each prints a different invoice
// that the other does not write back.
TEST_F(BrenvalePlantas, RuralPropertyAndForeignRecipientInvoices) {
  auto rural = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7002});
  ASSERT_EQ(rural.end, RunEnd::returned) << rural.error;
  expectGolden(rural.reports.at(0).model, "marvix_7002_rural.txt");
  auto foreign = printed(ImpressaoNotaAvulsaBrenvaleLomber, {7003});
  ASSERT_EQ(foreign.end, RunEnd::returned) << foreign.error;
  expectGolden(foreign.reports.at(0).model, "lomber_7003_foreign.txt");
}

TEST_F(BrenvalePlantas, ThreeUnprintedInvoicesGiveOneReportOfThreePagesEachWrittenBack) {
  // The keys are given out of order on purpose: the pages follow the database, 7001, 7002, 7003,
  // not the selection.
  auto r = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7003, 7001, 7002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);  // one Fechar
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 3);
  // The database's order (no ORDER BY), one invoice per page.
  EXPECT_EQ(at(m, 1, 3, 120) + " " + at(m, 2, 3, 120) + " " + at(m, 3, 3, 120), "000456 000009 000031");
  EXPECT_EQ(nota(7001) + " " + nota(7002) + " " + nota(7003), "I/456 I/9 I/31");
  EXPECT_FALSE(db.connection->engineTransactionOpen());  // each block committed its invoice
}

// A title keeps what follows its dash and takes the invoice's number in front of it: 123-1 of
// invoice 456 becomes 456-1.
TEST_F(BrenvalePlantas, TitlesTakeTheNumberBeforeTheirDashAndTheSequenceIsNeverLowered) {
  auto r = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7001, 7002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(titulos(7001), "456-1 456-2 456-3 456-4 456");  // "123" without "-" becomes the number alone
  EXPECT_EQ(titulos(7006), "123-1");                        // another invoice's title is untouched
  EXPECT_EQ(sequencia(2), "456");                           // raised from 320
  EXPECT_EQ(sequencia(4), "10");                            // invoice 9 is below it: left as it is
  EXPECT_EQ(titulos(7002), "9-1 9-2");
}

// Invoice 7004 was already printed under number 46 and 7001 was not. Both get a page, but only
// 7001 may change the database.
TEST_F(BrenvalePlantas, AMixedSelectionWritesBackOnlyTheUnprintedAndARerunWritesNothing) {
  auto r = printed(ImpressaoNotaAvulsaBrenvaleLomber, {7001, 7004});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).model.sheets, 2);  // both printed
  EXPECT_EQ(nota(7004), "I/46");
  EXPECT_EQ(titulos(7004), "46-1");
  EXPECT_EQ(sequencia(6), "45");  // 46 would have raised it
  EXPECT_EQ(nota(7001), "I/456");

  // By now both invoices count as printed. The sequence is set below 456 and one title is spoiled,
  // so that a second write-back would show itself by restoring either of them.
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 300 WHERE CODIGO_EMPRESA = 2");
  db.exec("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = 'x-1' WHERE NUMERO_TITULO = '456-1'");
  auto again = printed(ImpressaoNotaAvulsaBrenvaleLomber, {7001, 7004});
  ASSERT_EQ(again.end, RunEnd::returned) << again.error;
  EXPECT_EQ(again.reports.at(0).model.sheets, 2);
  EXPECT_EQ(sequencia(2), "300");
  EXPECT_EQ(titulos(7001), "x-1 456-2 456-3 456-4 456");
}

TEST_F(BrenvalePlantas, TheSecondInvoiceOverflowingLeavesTheFirstPrintedAndItselfUntouched) {
  // Invoice 7005 has one item of its own, so these twenty make 21 body lines, one more than the
  // form takes.
  for (int k = 0; k < 20; ++k)
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(7900 + k) + ", 7005, 7005, 'RABADA', 1, 25, 25, 'KG')");
  auto r = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7001, 7005});
  // The refusal ends the run with the form's message, yet the report is still closed as printed,
  // because the sheet of 7001 was complete and its write-back committed.
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{kMensagem});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the sheet of the invoice that stopped was dropped
  EXPECT_EQ(at(r.reports[0].model, 1, 3, 120), "000456");
  EXPECT_EQ(nota(7001), "I/456");
  // Still in its first state: a write-back would have turned F into I.
  EXPECT_EQ(nota(7005), "F/1");
  EXPECT_EQ(sequencia(15), "0");
  EXPECT_FALSE(r.reportLeftOpen);  // the component opens the next report
}

// Cancelling the set-up dialog ends the run before any page: the report is dropped, the invoice
// keeps its F and the titles still carry 123.
TEST_F(BrenvalePlantas, ACancelledSetupPrintsAndWritesNothing) {
  auto r = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7001}, {.setup = {SetupChoice::Cancel}});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Dropped);
  EXPECT_EQ(nota(7001), "F/456");
  EXPECT_EQ(titulos(7001), "123-1 123-2 123-3 123-4 123");
}

// The run returns normally and opens its report as usual, but with no standalone invoice in the
// selection the report has no sheets and the invoice is not written back.
TEST_F(BrenvalePlantas, ASelectionWithoutStandaloneInvoicesFeedsNoBlankForm) {
  auto r = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7006});  // an outgoing invoice of another origin
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 0);
  EXPECT_EQ(nota(7006), "F/12");
}

// ---- the body's limit: 20 lines print, a 21st of any kind stops the run before the totals ----

TEST(BrenvalePlantasCorpo, TwentyBodyLinesPrintAndATwentyFirstOfAnyKindStops) {
  // Ends at the opening bracket, so that every use appends its own key and values. The extra item
  // takes key 7999, clear of the keys from 7900 up that the loop below hands out.
  const std::string item = "INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                           "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) "
                           "VALUES (";
  // The first case fills the body exactly; each of the others adds one line by a different route.
  // The description case, for instance, pads the text to 51 characters, one more than a line
  // holds, so it needs a second line. para tells whether the run must stop.
  struct Caso {
    const char* nome;
    std::string sql;
    bool para;
  } casos[] = {
      {"vinte linhas", "", false},
      {"mais um item", item + "7999, 7005, 7005, 'RABADA', 1, 25, 25, 'KG')", true},
      {"descrição de duas linhas",
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = RPAD('RABADA', 51, '.') WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 7900",
       true},
      {"uma linha de observação",
       "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar cedo' WHERE SEQUENCIAL_NOTA_SAIDA = 7005", true},
      {"a linha do CIF", "UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 10 WHERE SEQUENCIAL_NOTA_SAIDA = 7005", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    // Nineteen items and the invoice's own one make the twenty lines that still print.
    for (int k = 0; k < 19; ++k) db.exec(item + std::to_string(7900 + k) + ", 7005, 7005, 'RABADA', 1, 25, 25, 'KG')");
    // Must follow the inserts, since the description case changes item 7900, which the loop has
    // just created.
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys({7005});
    auto r = db.run(ImpressaoNotaAvulsaBrenvaleMarvix);
    // Checked before the report is read, so a run that failed for another reason shows its error
    // instead of a misleading count.
    ASSERT_EQ(r.end, c.para ? RunEnd::aborted : RunEnd::returned) << r.error;
    EXPECT_EQ(r.messages.size(), c.para ? 1u : 0u);
    EXPECT_EQ(db.values("SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 7005"),
              c.para ? "F" : "I");
    ASSERT_EQ(r.reports.size(), 1u);
    // Stopped: nothing of the foot was placed and the sheet is dropped; printed: the totals are there.
    EXPECT_EQ(r.reports[0].model.sheets, c.para ? 0 : 1);
    if (!c.para) {
      EXPECT_EQ(at(r.reports[0].model, 1, 43, 126), "750,00");
    }
  }
}

// ---- conventions, each on the invoice and at the place that shows it ----

TEST(BrenvalePlantasConvencoes, EachConventionPrintsAtItsPlace) {
  const testing::Routine marvix = ImpressaoNotaAvulsaBrenvaleMarvix, lomber = ImpressaoNotaAvulsaBrenvaleLomber;
  // One row for each convention: the export, the invoice, an optional change to the demo data, and
  // the place with its exact text. Padding counts, so a zero quantity is seven characters wide.
  // Descriptions run in lines of 50: one of 120 characters splits into 50, 50 and 20, and its
  // third line holds the last 20, while one of 250 prints four lines, 200 characters, and the next
  // item follows directly.
  struct Caso {
    const char* nome;
    testing::Routine rotina;
    double nota;
    std::string sql;
    int linha, coluna;
    const char* texto;
  } casos[] = {
      {"unidade \"0\": quantidade 0", marvix, 7001, "", 27, 68, "    000"},
      {"unidade \"0\": preço 0", marvix, 7001, "", 27, 104, "      0,0000"},
      {"120 caracteres: terceira linha", marvix, 7001, "", 26, 16, "26-12, VALIDADE 60 D"},
      {"250 caracteres: quatro linhas de 50", marvix, 7002, "", 25, 16,
       "ERVACAO -18 GRAUS, PRODUTO INSPECIONADO, LOTE 2026"},
      {"250 caracteres: o resto não é impresso", marvix, 7002, "", 26, 16, "PICANHA BOVINA RESFRIADA"},
      {"CIF com frete 0: caixa", lomber, 7003, "", 41, 21, "0,00"},
      {"FOB: caixa com o frete", marvix, 7002, "", 45, 21, "120,00"},
      {"estrangeiro: CNPJ zero", lomber, 7003, "", 11, 88, "00.000.000/0000-00"},
      {"estrangeiro: ISENTO", lomber, 7003, "", 15, 92, "ISENTO"},
      {"6101 como 6.101", marvix, 7002, "", 8, 48, "6.101"},
      {"METODO_C: os dígitos da entidade",
       marvix, 7001,
       "UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'; "
       "UPDATE VORNA_FIN.CLIENTE SET CGC = '11111111000111' WHERE CODIGO_CLIENTE = 7001",
       11, 92, "04.123.456/0001-89"},
      {"entidade EX: sem telefone", marvix, 7005, "", 15, 61, ""},
      {"entidade EX: sem UF", marvix, 7005, "", 15, 83, ""},
      {"entidade EX: sem inscrição", marvix, 7005, "", 15, 92, ""},
      {"entidade EX: o CNPJ do cliente", marvix, 7005, "", 11, 92, "98.765.432/0001-10"},
      {"entidade EX com METODO_C: sem CNPJ", marvix, 7005,
       "UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'", 11, 92, "../-"},
      {"vencimento original", marvix, 7001, "UPDATE VORNA.CONFIG_VORNA SET IMPRESSAO_VENCIMENTO_FAT = 'O'", 17, 104,
       "11/02/2027"},
      {"Marvix: quinta parcela", marvix, 7001, "", 19, 79, "123"},
      {"Lomber: sem quinta parcela", lomber, 7001, "", 19, 79, "<nada>"},
      {"Lomber: substituição", lomber, 7001, "", 39, 101, "204,00"},
      {"sem SIF: adicionais na primeira linha do rodapé", lomber, 7003, "", 51, 5,
       "Exportação direta. Despacho aduaneiro em Santos."},
      {"nove NCM: o oitavo", marvix, 7001, "", 63, 102, "H-05040011"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    // Some rows hold two statements, so they go through the script call, which gets the closing
    // semicolon the last one lacks. The commit ends this transaction before the export starts its
    // own work.
    if (!c.sql.empty()) db.connection->executeScript(c.sql + ";"), db.connection->commit();
    db.keys({c.nota});
    auto r = db.run(c.rotina);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(at(r.reports[0].model, 1, c.linha, c.coluna), c.texto);
  }
}

// The tag belongs to Lomber's data alone: its statements must all carry it, and those that Marvix
// sends for the same invoice must not.
TEST_F(BrenvalePlantas, LomberSendsItsTaggedStatements) {
  auto r = printed(ImpressaoNotaAvulsaBrenvaleLomber, {7001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // Without this, an empty list would let the loop below pass with nothing examined.
  ASSERT_FALSE(r.ownerSql.empty());
  for (const std::string& first : r.ownerSql) EXPECT_NE(first.find("/*PRG#7919*/"), std::string::npos) << first;
  // Runs on the database Lomber has just written to, so 7001 is already printed here; the wording
  // of the statements is what counts.
  auto m = printed(ImpressaoNotaAvulsaBrenvaleMarvix, {7001});
  for (const std::string& first : m.ownerSql) EXPECT_EQ(first.find("PRG#"), std::string::npos) << first;
}

}  // namespace
}  // namespace vorna
