// The Pelgar invoice form end to end: the host's invoicing window over the embedded database with its selected
// invoice list, the run on the window's third printer, the recorded pages against golden placement lists, and what
// the numbering and the status block leave in the database.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;

const std::vector<std::string> kScripts{"printing/outgoing/testdata/base.sql", "host/demo/pelgar_orvane_invoices.sql"};

class Pelgar : public ::testing::Test {
 protected:
  Pelgar() : Pelgar(":memory:") {}
  explicit Pelgar(const std::string& arquivo) : db(kScripts, arquivo) {}
  OutgoingDatabase db;

  testing::RunResultNota run(const std::string& lista, OutgoingDatabase::Options o = {}) {
    if (o.current == 0) o.current = std::stod(lista.substr(0, 5));
    const auto janela = o.janela;
    o.janela = [&](TF_Nota_Faturada& f) {
      f.RDprint3 = std::move(f.RDprint);
      f.ListaNotasSelecionadas = lista;
      if (janela) janela(f);
    };
    return db.run(ImpressaoNotaSaidaPelgar, o);
  }
  std::string contas(int pedido) {
    return db.value("SELECT MIN(DOCUMENTO) || '/' || MAX(DOCUMENTO) FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO "
                    "WHERE SEQUENCIAL_CONTA_CORRENTE IN (" + std::to_string(pedido * 100 + 1) + ", " +
                    std::to_string(pedido * 100 + 2) + ")");
  }
  std::string serie(int nota) {
    return db.value("SELECT SITUACAO || '/' || SERIE || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
  }
};

TEST_F(Pelgar, SeventeenLinesWithoutACarrierOnTwoSheets) {
  auto r = run("40000");
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(m.geometry.lines, 66);
  EXPECT_EQ(m.geometry.pitch, 2);
  testing::expectOutgoingGolden(m, "pelgar_40000.txt");
  // Numbered past the six zeros and committed by the window's block, then stamped on the current accounts.
  EXPECT_EQ(serie(40000), "I/1/1000001");
  EXPECT_EQ(db.sequencia(40000), "1000001");
  EXPECT_EQ(contas(40000), "1000001/1000001");
}

TEST_F(Pelgar, SheetsOfSixteenAndThirtyOneLines) {
  auto r = run("40001,40002");
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 3);  // 16 lines on one sheet, 31 on two
  const std::vector<Placement> aTransportar = testing::placedStarting(m, "A TRANSPORTAR");
  ASSERT_EQ(aTransportar.size(), 1u);
  EXPECT_EQ(aTransportar[0].sheet, 2);
  EXPECT_EQ(aTransportar[0].line, 38);
  const std::vector<Placement> deTransporte = testing::placedStarting(m, "DE TRANSPORTE");
  ASSERT_EQ(deTransporte.size(), 1u);
  EXPECT_EQ(deTransporte[0].sheet, 3);
  EXPECT_EQ(deTransporte[0].line, 22);
  EXPECT_EQ(serie(40001), "I/1/1000001");
  EXPECT_EQ(serie(40002), "I/1/1000002");
  EXPECT_EQ(contas(40002), "1000002/1000002");
}

// Outside mode 0 the window's number goes on each invoice's current accounts and moves on after each, one more
// with the form counter; the stored number stays and the series becomes "U".
TEST_F(Pelgar, TheWindowsNumberAdvancesWithTheFormCounter) {
  struct Caso {
    int controla;
    std::vector<std::string> contas;
    double resta;
  };
  const Caso casos[] = {{0, {"500/500", "501/501", "502/502"}, 503}, {1, {"500/500", "502/502", "504/504"}, 506}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.controla);
    db.sql("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
    auto r = run("40000,40001,40002", {.mode = 1, .next = 500});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.numeroProximaNota, c.resta);
    EXPECT_EQ((std::vector<std::string>{contas(40000), contas(40001), contas(40002)}), c.contas);
    for (int nota : {40000, 40001, 40002}) EXPECT_EQ(serie(nota), "I/U/0");
    EXPECT_EQ(db.sequencia(40000), "999999");
    db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N', SERIE = NULL WHERE CODIGO_EMPRESA = 40000");
  }
}

TEST_F(Pelgar, AnInvoiceAlreadyPrintedKeepsItsNumberAndIsStampedAgain) {
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 777 WHERE SEQUENCIAL_NOTA_SAIDA = 40001");
  auto r = run("40001");
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(serie(40001), "I//777");
  EXPECT_EQ(db.sequencia(40000), "999999");
  EXPECT_EQ(contas(40001), "777/777");
}

TEST_F(Pelgar, ANumberingFailureRollsBackAndDropsOnlyTheFailingInvoice) {
  auto r = run("40001,40002", {.janela = [&](TF_Nota_Faturada& f) {
                                 db.failWriteBack(40002, *f.Q_Atualiza_Nota);
                               }});
  ASSERT_EQ(r.end, RunEnd::failed);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(serie(40001), "I/1/1000001");
  EXPECT_EQ(serie(40002).substr(0, 1), "N");
  EXPECT_EQ(db.sequencia(40000), "1000001");
}

// The instalments of an index print times its value on the day; a receivable in reais, however the index is
// written, or without any index row prints its own amount.
TEST_F(Pelgar, TheIndexFactorOfTheInstalments) {
  struct Caso {
    const char* mudanca;
    const char* parcela;
  };
  const Caso casos[] = {
      {"UPDATE VORNA_FIN.INDICE SET DESCRICAO = 'DOLAR'", "      76.200,00"},
      {"UPDATE VORNA_FIN.INDICE SET DESCRICAO = 'real'", "      50.800,00"},
      {"UPDATE VORNA_FIN.INDICE SET DESCRICAO = 'Real'", "      50.800,00"},
      {"DELETE FROM VORNA_FIN.INDICE_VALOR", "      50.800,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mudanca);
    db.sql(c.mudanca);
    auto r = run("40000");
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(testing::placedAt(r, 17, 31), c.parcela);
  }
}

TEST_F(Pelgar, EmptySelectionsAndACancelledSetupWriteNothing) {
  auto nenhuma = run("99999999", {.current = 40000});
  ASSERT_EQ(nenhuma.end, RunEnd::returned) << nenhuma.error;
  ASSERT_EQ(nenhuma.reports.size(), 1u);
  EXPECT_TRUE(nenhuma.reports[0].model.placements.empty());

  auto cancelada = run("40000", {.setup = {SetupChoice::Cancel}});
  EXPECT_EQ(cancelada.end, RunEnd::aborted);
  EXPECT_EQ(serie(40000), "N//0");
  EXPECT_EQ(db.sequencia(40000), "999999");
}

// ---- two workstations on one database file ----------------------------------------------------------------------

class PelgarDuasEstacoes : public Pelgar {
 protected:
  PelgarDuasEstacoes() : Pelgar(arquivo()) {
    ConnectionOptions o;
    o.path = arquivo();
    o.mode = TransactionMode::Oracle;
    o.busyTimeoutMs = 100;
    segunda = std::make_unique<Connection>(o);
  }
  ~PelgarDuasEstacoes() override {
    segunda.reset();
    std::filesystem::remove(arquivo());
  }
  static std::string arquivo() {
    return (std::filesystem::temp_directory_path() / ("vorna_pelgar_" + std::to_string(::getpid()) + ".db")).string();
  }
  static constexpr const char* kTrava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";
  std::unique_ptr<Connection> segunda;
};

// While the run writes its number back, the other workstation cannot take the sequence; once the run committed, the
// sequence it finds names the number the run took, so its next number is another.
TEST_F(PelgarDuasEstacoes, TwoConnectionsNumberingOneCompanyNeverTakeOneNumber) {
  bool bloqueada = false;
  db.connection->registerProcedure("VORNA.SEGUNDA_ESTACAO_TESTE", [&](Connection&, const std::vector<Variant>&) {
    try {
      segunda->execute(kTrava);
    } catch (const EDatabaseError& e) {
      bloqueada = std::string(e.what()).find("ORA-00054") != std::string::npos;
    }
    return Variant();
  });
  auto r = run("40001", {.janela = [](TF_Nota_Faturada& f) {
                           std::string sql = f.Q_Atualiza_Nota->SQL().Text();
                           sql.insert(sql.find("BEGIN") + 5, "\n  VORNA.SEGUNDA_ESTACAO_TESTE(:sequencial_nota_saida);");
                           f.Q_Atualiza_Nota->SQL().SetText(sql);
                         }});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(bloqueada);
  segunda->execute(kTrava);
  segunda->rollback();
  EXPECT_EQ(serie(40001), "I/1/1000001");
  EXPECT_EQ(db.sequencia(40000), "1000001");
}

}  // namespace
}  // namespace vorna
