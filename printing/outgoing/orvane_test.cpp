// The Orvane invoice form end to end: the host's invoicing window over the embedded database with its selected
// invoice list, the run on the window's second printer, the recorded pages against golden placement lists, and the
// printed status it leaves for the host to commit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;

class Orvane : public ::testing::Test {
 protected:
  void SetUp() override { setenv("VORNA_NOW", "15/12/2026 08:15:30", 1); }
  void TearDown() override { unsetenv("VORNA_NOW"); }
  OutgoingDatabase db{{"printing/outgoing/testdata/base.sql", "host/demo/pelgar_orvane_invoices.sql"}};

  testing::RunResultNota run(const std::string& lista, OutgoingDatabase::Options o = {}) {
    if (o.current == 0) o.current = std::stod(lista.substr(0, 5));
    const auto janela = o.janela;
    o.janela = [&](TF_Nota_Faturada& f) {
      f.RDprint2 = std::move(f.RDprint);
      f.ListaNotasSelecionadas = lista;
      if (janela) janela(f);
    };
    return db.run(ImpressaoNotaSaidaOrvane, o);
  }
  std::string serie(int nota) {
    return db.value("SELECT SITUACAO || '/' || SERIE || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(nota));
  }
};

std::vector<std::string> numeros(const PageModel& m) {
  std::vector<std::string> out;
  for (const Placement& p : m.placements)
    if (p.column == 124 && (p.line == 3 || p.line == 63)) out.push_back(p.text);
  return out;
}

TEST_F(Orvane, NineteenRowsWithAnObservationRowOnTwoSheets) {
  auto r = run("40100");
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(m.geometry.pitch, 3);
  testing::expectOutgoingGolden(m, "orvane_40100.txt");
  EXPECT_EQ(numeros(m), (std::vector<std::string>{"1234", "1234", "1234", "1234"}));
  EXPECT_EQ(serie(40100), "I/1/1234");
}

TEST_F(Orvane, RowsThatFitOneSheetAndTheLastSixDigits) {
  struct Caso {
    const char* lista;
    int folhas;
    std::vector<std::string> numeros;
  };
  const Caso casos[] = {
      {"40101", 1, {"000001", "000001"}},  // 18 rows fill the sheet; nothing follows, so no second one
      {"40102", 1, {"4321", "4321"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lista);
    auto r = run(c.lista);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.reports.at(0).model.sheets, c.folhas);
    EXPECT_EQ(numeros(r.reports[0].model), c.numeros);
    EXPECT_TRUE(testing::placedStarting(r.reports[0].model, "A TRANSPORTAR").empty());
  }
}

// Each observation row prints on the line below its own and takes both: five products and seven observation rows
// (the ICMS groups', the invoice's own, the retained ICMS) make 19 lines. The sheet breaks only before a further row,
// so the last observation ends on line 39, below the 18 counted lines and above the totals, on the one sheet.
TEST_F(Orvane, ObservationRowsTakeTwoLinesAndTheLastEndsOnTheSheet) {
  auto r = run("40103");
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 1);
  std::vector<std::string> observacoes;
  for (const Placement& p : m.placements)
    if (p.column == 15) observacoes.push_back(std::to_string(p.line) + " " + p.text);
  EXPECT_EQ(observacoes, (std::vector<std::string>{"27 Base de cálculo reduzida conforme Anexo IX do RCTE",
                                                   "29 Carne resfriada com redução de base de cálculo",
                                                   "31 Miúdos com crédito outorgado",
                                                   "33 ICMS retido por substituição tributária",
                                                   "35 Embutidos com alíquota de 12%",
                                                   "37 Pedido entregue em duas etapas",
                                                   "39 ICMS RETIDO POR SUBSTITUICAO TRIBUTARIA R$ 48,00"}));
  EXPECT_TRUE(testing::placedStarting(m, "A TRANSPORTAR").empty());
}

TEST_F(Orvane, TheWindowsNumberOutsideModeZero) {
  struct Caso {
    int controla;
    std::vector<std::string> numeros;
    double resta;
  };
  const Caso casos[] = {{0, {"500", "500", "500", "500", "501", "501", "502", "502"}, 503},
                        {1, {"500", "500", "500", "500", "502", "502", "504", "504"}, 506}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.controla);
    db.sql("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(c.controla));
    auto r = run("40100,40101,40102", {.mode = 1, .next = 500});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(numeros(r.reports.at(0).model), c.numeros);
    EXPECT_EQ(r.numeroProximaNota, c.resta);
    EXPECT_EQ(serie(40100), "I/U/1234");
    EXPECT_EQ(serie(40101), "I/U/1000001");
    db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N', SERIE = '1' WHERE CODIGO_EMPRESA = 40100");
  }
}

TEST_F(Orvane, AFailingPrinterLeavesTheInvoiceStoredAsPrinted) {
  // The status has no commit of its own: the run commits it before the report leaves, so the host's rollback after
  // the failed export keeps it (a reprint prints the invoice with its stored number).
  auto r = run("40101", {.failAt = 0});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_EQ(serie(40101), "I/1/1000001");
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 40101");
  db.connection->commit();
  auto cancelada = run("40101", {.setup = {SetupChoice::Cancel}});
  EXPECT_EQ(cancelada.end, RunEnd::aborted);
  EXPECT_EQ(serie(40101), "N/1/1000001");
}

}  // namespace
}  // namespace vorna
