// The Brenvale group's invoice forms printed end to end: the host's invoicing window over the embedded database, the
// run through the layout routines, the recorded page compared with a golden placement list, and the database state
// the run leaves.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/db/internal.h"

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/stored_bytes.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::RunResultNota;

class Brenvale : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  std::string v(const std::string& sql) { return db.value(sql); }
};

TEST_F(Brenvale, FullInvoicePrintsEveryBlockAtItsPlace) {
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  testing::expectOutgoingGolden(r.reports[0].model, "brenvale_6001.txt");
  EXPECT_TRUE(r.messages.empty());
}

// Every control byte, a CR LF pair and bytes that are not UTF-8 stored in the client's name, address, district and
// city and in the order's observation reach the printer as text only, in either code page: no byte of them is a
// command, no sheet more is ejected, and the address stays on its line.
TEST_F(Brenvale, NoStoredByteReachesThePrinterAsACommand) {
  db.sql("UPDATE VORNA_FIN.CLIENTE SET RAZAO_SOCIAL = RAZAO_SOCIAL || " + testing::controlesC0Sql() +
         ", ENDERECO = ENDERECO || " + testing::quebraEInvalidosSql() + ", BAIRRO = BAIRRO || " +
         testing::controlesC1Sql() + ", CIDADE = CIDADE || " + testing::controlesC0Sql() +
         " WHERE CODIGO_CLIENTE = 6001");
  db.sql("UPDATE VORNA_VEN.PEDIDO SET OBSERVACAO_CORPO_NOTA = " + testing::controlesC0Sql() + " || " +
         testing::controlesC1Sql() + " || " + testing::quebraEInvalidosSql() +
         " WHERE SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM VORNA_MAT.NOTA_SAIDA "
         "WHERE SEQUENCIAL_NOTA_SAIDA = 6001)");
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  ASSERT_EQ(db.streams.size(), 1u);
  const PageModel& model = r.reports[0].model;
  EXPECT_EQ(testing::comandoAlheioNoEscp(db.streams[0], 850), "");
  EXPECT_EQ(testing::comandoAlheioNoEscp(renderEscp(model, 1252), 1252), "");
  EXPECT_EQ(std::count(db.streams[0].begin(), db.streams[0].end(), '\f'), model.sheets);
  EXPECT_EQ(Copy(testing::placedAt(model, 19, 1), 1, 36), "Rua das Palmeiras, 1200<Rua abaixo ?");
  for (const Placement& p : model.placements)
    EXPECT_EQ(p.text.find_first_of(std::string("\r\n\x1b\x7f\0", 5)), std::string::npos) << p.text;
}

TEST_F(Brenvale, SuframaInvoiceDropsTheRateColumnAndTheTaxBlocks) {
  db.keys({6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  testing::expectOutgoingGolden(r.reports[0].model, "brenvale_6002_suframa.txt");
}

TEST_F(Brenvale, PlantLayoutsPrintTheirOwnForms) {
  db.keys({6004});
  auto marvix = db.run(ImpressaoNotaSaidaBrenvaleMarvix, {.current = 6004});
  ASSERT_EQ(marvix.end, RunEnd::returned) << marvix.error;
  ASSERT_EQ(marvix.reports.size(), 1u);
  testing::expectOutgoingGolden(marvix.reports[0].model, "marvix_6004.txt");

  db.keys({6005});
  auto lomber = db.run(ImpressaoNotaSaidaBrenvaleLomber, {.current = 6005});
  ASSERT_EQ(lomber.end, RunEnd::returned) << lomber.error;
  ASSERT_EQ(lomber.reports.size(), 1u);
  testing::expectOutgoingGolden(lomber.reports[0].model, "lomber_6005.txt");
}

TEST_F(Brenvale, ModeZeroNumbersFromTheSequenceAndWritesBack) {
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(db.situacao(6001), "I/321");
  EXPECT_EQ(db.sequencia(2), "321");
  EXPECT_EQ(db.titulos(6001), "321-1 321-6");
  EXPECT_EQ(v("SELECT SERIE || '/' || ESPECIE FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6001"), "1/NF");
  EXPECT_EQ(v("SELECT DOCUMENTO FROM VORNA_VEN.CONTA_CORRENTE_ENTIDADE WHERE SEQUENCIAL_NOTA_SAIDA = 6001"), "321");
  EXPECT_NE(v("SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), "");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST_F(Brenvale, ModeZeroGivesTwoInvoicesOfOneCompanyConsecutiveNumbers) {
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  db.connection->commit();
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(v("SELECT MIN(NOTA_SAIDA) || ' ' || MAX(NOTA_SAIDA) FROM VORNA_MAT.NOTA_SAIDA "
              "WHERE SEQUENCIAL_NOTA_SAIDA IN (6001, 6002) AND SITUACAO = 'I'"),
            "1501 1502");
  EXPECT_EQ(db.sequencia(1), "1502");
}

TEST_F(Brenvale, ModeAboveZeroPrintsTheWindowsNumbersAndNeverLowersTheSequence) {
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .mode = 1, .next = 777});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(db.situacao(6001), "I/777");
  EXPECT_EQ(db.situacao(6002), "I/778");
  EXPECT_EQ(r.numeroProximaNota, 779);
  EXPECT_EQ(db.sequencia(2), "777");   // 320 raised
  EXPECT_EQ(db.sequencia(1), "1500");  // 778 would lower it
}

TEST_F(Brenvale, AnInvoiceAlreadyPrintedKeepsItsNumberAndIsNotWrittenBack) {
  db.keys({6003});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6003, .mode = 1, .next = 900});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const auto& p = r.reports[0].model.placements;
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p[0].text, "001490");
  EXPECT_EQ(p[0].fonts, 8);
  testing::expectOutgoingGolden(r.reports[0].model, "brenvale_6003_foreign.txt");  // a foreign client: zero CNPJ and ISENTO
  EXPECT_EQ(r.numeroProximaNota, 900);
  EXPECT_EQ(db.sequencia(1), "1500");
  EXPECT_EQ(db.titulos(6003), "1490-1 1490-1");
  EXPECT_EQ(v("SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6003"), "");
}

TEST_F(Brenvale, PreviewInModeZeroShowsTheSameNextNumberAndWritesOnlyTheTitles) {
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  db.connection->commit();
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  EXPECT_EQ(r.reports[0].model.placements[0].text, "001501");
  EXPECT_EQ(r.reports[1].model.placements[0].text, "001501");
  EXPECT_EQ(db.situacao(6001), "N/");
  EXPECT_EQ(db.situacao(6002), "N/");
  EXPECT_EQ(db.sequencia(1), "1500");
  EXPECT_EQ(db.titulos(6001), "1501-1 1501-6");  // the early renumbering runs in preview too
}

TEST_F(Brenvale, TwentyBodyLinesPrintAndTwentyOneAreRefusedAfterTheMessage) {
  db.connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                         "VALUES (6001, 'CO', 1, 10)");
  db.connection->commit();
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "information: A nota possui mais itens que o permitido!");
  ASSERT_EQ(r.reports.size(), 1u);  // the form is closed without what was placed: nothing of it is fed
  EXPECT_TRUE(r.reports[0].model.placements.empty());
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Empty);
  EXPECT_TRUE(db.streams.empty());
  EXPECT_EQ(db.situacao(6001), "N/");
  EXPECT_EQ(db.sequencia(2), "320");
  EXPECT_EQ(db.titulos(6001), "321-1 321-6");  // committed before the refusal
}

TEST_F(Brenvale, CompaniesFourAndFiveGoToTheirPlantAndEndSilently) {
  db.keys({6004, 6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6004});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(r.reports[0].model.geometry.lines, 96);  // the Marvix form, for the whole selection
  EXPECT_EQ(r.reports[1].model.geometry.lines, 96);
  EXPECT_EQ(db.situacao(6004), "I/11");
  EXPECT_EQ(db.situacao(6001), "I/321");
  EXPECT_TRUE(r.messages.empty());

  db.keys({6005});
  auto lomber = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6005});
  EXPECT_EQ(lomber.end, RunEnd::aborted);
  ASSERT_EQ(lomber.reports.size(), 1u);
  EXPECT_EQ(db.situacao(6005), "I/11");
}

TEST_F(Brenvale, CancelledSetupStopsBeforeAnythingIsNumberedOrWritten) {
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .setup = {SetupChoice::Cancel}});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Dropped);
  EXPECT_EQ(db.titulos(6001), "0-1 0-6");
  EXPECT_EQ(db.situacao(6001), "N/");
}

TEST_F(Brenvale, ACompanyWithoutSequenceIsRefusedByName) {
  db.connection->execute("DELETE VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 2");
  db.connection->commit();
  db.keys({6001});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("A empresa 2"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);  // the open form is closed
  EXPECT_EQ(db.situacao(6001), "N/");
}

// The invoice's number is committed before its form leaves: a printer that fails then leaves it marked printed with
// that number, and a reprint bears the stored number instead of taking a new one.
TEST_F(Brenvale, APrinterThatFailsLeavesItsInvoiceMarkedAndAReprintBearsItsNumber) {
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  db.connection->commit();
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .failAt = 100});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("the printer stopped after 100 bytes"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Failed);
  EXPECT_EQ(db.situacao(6001), "I/1501");  // written back before the form went out
  EXPECT_EQ(db.situacao(6002), "N/");      // never reached
  EXPECT_EQ(db.sequencia(1), "1501");

  db.keys({6001});
  auto reimpressao = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  ASSERT_EQ(reimpressao.end, RunEnd::returned) << reimpressao.error;
  ASSERT_EQ(reimpressao.reports.size(), 1u);
  EXPECT_EQ(reimpressao.reports[0].model.placements.at(0).text, "001501");
  EXPECT_EQ(db.sequencia(1), "1501");
}

TEST_F(Brenvale, AFailedWriteBackLeavesTheInvoicesBeforeItPrintedAndMarkedAndRaises) {
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  db.connection->commit();
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .failWriteBack = 6002});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(r.reports[1].outcome, ReportOutcome::Empty);  // not marked, so not printed
  EXPECT_EQ(db.situacao(6001), "I/1501");
  EXPECT_EQ(db.situacao(6002), "N/");
  EXPECT_EQ(db.sequencia(1), "1501");
  EXPECT_EQ(db.streams.size(), 1u);
}

// A failure at each write of the second invoice's handling (the early renumbering of its titles, the write-back's
// status, titles and sequence, the write-back's commit): nothing of that invoice reaches the printer, the first one
// is printed and numbered, the sequence stays at the first one's number, and the next run gives the second invoice
// that next number and prints it once.
struct FalhaDeEscrita {
  const char* nome;
  const char* gatilho;  // the engine's trigger that stands in for the failure; nullptr: the commit fails
};
const FalhaDeEscrita kFalhasDeEscrita[] = {
    {"TitulosAntecipados",
     "CREATE TRIGGER FALHA BEFORE UPDATE OF NUMERO_TITULO ON VORNA_FIN__TITULO_RECEBER "
     "WHEN NEW.NUMERO_TITULO LIKE '1502-%' AND OLD.NUMERO_TITULO NOT LIKE '1502-%' "
     "BEGIN SELECT RAISE(ABORT, 'falha de disco'); END"},
    {"Situacao",
     "CREATE TRIGGER FALHA BEFORE UPDATE OF SITUACAO ON VORNA_MAT__NOTA_SAIDA "
     "WHEN NEW.SEQUENCIAL_NOTA_SAIDA = 6002 BEGIN SELECT RAISE(ABORT, 'falha de disco'); END"},
    {"TitulosDoRetorno",
     "CREATE TRIGGER FALHA BEFORE UPDATE OF NUMERO_TITULO ON VORNA_FIN__TITULO_RECEBER "
     "WHEN NEW.NUMERO_TITULO LIKE '1502-%' AND OLD.NUMERO_TITULO LIKE '1502-%' "
     "BEGIN SELECT RAISE(ABORT, 'falha de disco'); END"},
    {"Sequencia",
     "CREATE TRIGGER FALHA BEFORE UPDATE OF SEQUENCIA_NOTA ON VORNA_MAT__NOTA_SAIDA_SEQUENCIA "
     "WHEN NEW.SEQUENCIA_NOTA = 1502 BEGIN SELECT RAISE(ABORT, 'falha de disco'); END"},
    {"Commit", nullptr},
};

class BrenvaleFalha : public Brenvale, public ::testing::WithParamInterface<FalhaDeEscrita> {};

TEST_P(BrenvaleFalha, PrintsNothingOfItsInvoiceAndItsNumberIsGivenOnce) {
  const FalhaDeEscrita& c = GetParam();
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  // A receivable of the second invoice's order that names no invoice yet.
  db.sql("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_EMISSAO, VALOR, "
         "SITUACAO) VALUES (6090, '0-1', TO_DATE('14/12/2026', 'DD/MM/YYYY'), 3168.65, 'A')");
  db.sql("INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_PEDIDO, "
         "SEQUENCIAL_NOTA_SAIDA, TITULO_ADIANTAMENTO) VALUES (6090, 6002, NULL, 0)");
  if (c.gatilho != nullptr) {
    ASSERT_EQ(sqlite3_exec(db.connection->impl().db, c.gatilho, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  db.connection->registerProcedure("VORNA.COMMIT_TESTE", [](Connection& conexao, const std::vector<Variant>& a) {
    // The server's answer to a commit it turned into a rollback.
    if (!a.empty() && a[0].toDouble() == 6002)
      throw EDBEngineError(2091, "ORA-02091: transaction rolled back (falha de disco)");
    conexao.execute("COMMIT");
    return Variant();
  });
  const auto commitQueFalha = [&](TF_Nota_Faturada& f) {
    if (c.gatilho != nullptr) return;
    std::string sql = f.Q_Atualiza_NotaC->SQL().Text();
    const std::size_t commit = sql.find("COMMIT;");
    ASSERT_NE(commit, std::string::npos);
    sql.replace(commit, 7, "VORNA.COMMIT_TESTE(:sequencial_nota_saida);");
    f.Q_Atualiza_NotaC->SQL().SetText(sql);
  };
  db.keys({6001, 6002});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .janela = commitQueFalha});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("falha de disco"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(r.reports[1].outcome, ReportOutcome::Empty);
  std::string papel;
  for (const std::string& s : db.streams) papel += s;
  EXPECT_NE(papel.find("001501"), std::string::npos);
  EXPECT_EQ(papel.find("001502"), std::string::npos);
  EXPECT_EQ(db.situacao(6001), "I/1501");
  EXPECT_EQ(db.situacao(6002), "N/");
  EXPECT_EQ(db.sequencia(1), "1501");

  if (c.gatilho != nullptr) {
    ASSERT_EQ(sqlite3_exec(db.connection->impl().db, "DROP TRIGGER FALHA", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  db.keys({6002});
  auto seguinte = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6002});
  ASSERT_EQ(seguinte.end, RunEnd::returned) << seguinte.error;
  for (const std::string& s : db.streams) papel += s;
  EXPECT_NE(papel.find("001502"), std::string::npos);
  EXPECT_EQ(papel.find("001502"), papel.rfind("001502"));  // on one form only
  EXPECT_EQ(db.situacao(6002), "I/1502");
  EXPECT_EQ(db.sequencia(1), "1502");
}

INSTANTIATE_TEST_SUITE_P(EmCadaEscrita, BrenvaleFalha, ::testing::ValuesIn(kFalhasDeEscrita),
                         [](const auto& info) { return std::string(info.param.nome); });

// Every invoice takes the sequence lock before the first write of its titles (the early renumbering): one printed
// before, a mode above 0, a preview. The early renumbering finds the connection already holding the lock.
struct Bloqueio {
  const char* nome;
  double nota;
  double modo;
  bool preview;
};
const Bloqueio kBloqueios[] = {{"Impressa", 6003, 0, false},        {"ImpressaModoUm", 6003, 1, false},
                               {"ImpressaPreview", 6003, 0, true},  {"ModoUm", 6001, 1, false},
                               {"ModoZero", 6001, 0, false},        {"ModoZeroPreview", 6001, 0, true}};

class BrenvaleBloqueio : public Brenvale, public ::testing::WithParamInterface<Bloqueio> {};

TEST_P(BrenvaleBloqueio, TheSequenceLockComesBeforeTheTitlesAreWritten) {
  const Bloqueio& c = GetParam();
  std::vector<bool> bloqueada;
  db.connection->registerProcedure("VORNA.TITULOS_TESTE", [&](Connection& conexao, const std::vector<Variant>&) {
    bloqueada.push_back(conexao.engineTransactionOpen());
    return Variant();
  });
  db.keys({c.nota});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = c.nota, .mode = c.modo, .next = 900, .preview = c.preview,
                                               .janela = [](TF_Nota_Faturada& f) {
                                                 std::string sql = f.Q_Atualiza_Titulo->SQL().Text();
                                                 sql.insert(sql.find("BEGIN") + 5, "\n  VORNA.TITULOS_TESTE;");
                                                 f.Q_Atualiza_Titulo->SQL().SetText(sql);
                                               }});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(bloqueada, std::vector<bool>{true});
}

INSTANTIATE_TEST_SUITE_P(EmCadaCaso, BrenvaleBloqueio, ::testing::ValuesIn(kBloqueios),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Brenvale, TheSessionCompanysParametersDecideTheIcmsLinesAndTheFreightBox) {
  db.connection->execute("INSERT INTO VORNA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, "
                         "CORTE_AUTOMATICO_PEDIDO, IMPRIME_FRETE_NOTA, IMPRIME_IPI_NOTA, IMPRIME_TIPO_NOTA, "
                         "PERCENTUAL_BASE, SERIE) VALUES (2, 1, 0, 0, 0, 1, 100, '1')");
  // The destination's freight price is not CIF: only the company's parameters could print the freight.
  db.connection->execute("UPDATE VORNA_VEN.PRECO_FRETE SET TIPO_FRETE = '2'");
  db.connection->commit();
  const auto at = [](const RunResultNota& r, int line, int column) {
    for (const auto& p : r.reports.at(0).model.placements)
      if (p.line == line && p.column == column) return p.text;
    return std::string("(nothing)");
  };
  db.keys({6001});
  auto fixture = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .preview = true});  // company 1's row
  ASSERT_EQ(fixture.end, RunEnd::returned) << fixture.error;
  EXPECT_EQ(at(fixture, 72, 81), "  5101");
  EXPECT_EQ(at(fixture, 59, 19), "150,00");

  db.company(2);
  {
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = 6001;
    host::NotaFaturadaWindow window(*db.connection, std::move(setup));
    TQuery& par = *window.form().Q_Parametros;  // open for the session's company when the window is built
    ASSERT_TRUE(par.Active());
    EXPECT_EQ(par.FieldByName("PERCENTUAL_BASE").AsFloat(), 100);
    TQuery& cab = *window.form().Q_Imprime_Nota;  // the order's category by its code, as layouts compare it
    cab.SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 6001");
    cab.Open();
    EXPECT_EQ(cab.FieldByName("CATEGORIA_PEDIDO_NOTA").AsString(), "6001");
  }
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r, 72, 81), "(nothing)");  // PERCENTUAL_BASE 100: no ICMS lines
  EXPECT_EQ(at(r, 59, 19), "0,00");       // imprime_frete_nota 0
}

TEST_F(Brenvale, AnEmptySelectionOpensNoReport) {
  db.keys({});
  auto r = db.run(ImpressaoNotaSaidaBrenvale, {.current = 6001});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
}

}  // namespace
}  // namespace vorna
