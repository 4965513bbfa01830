// Dorvik's pre-numbered form end to end: Castrel's run behind the set-up dialog, the lower blocks further down, the
// new-registration lines of the "NS" category-99 invoices and the long note of a foreign order.
#include <gtest/gtest.h>

#include "printing/common/outgoing_texts.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "printing/outgoing/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::OutgoingDatabase;
using testing::placedStarting;
using testing::RunEnd;

class Dorvik : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  std::string estado(int nota) { return db.impressao(nota); }
};

TEST_F(Dorvik, FourteenItemsPrintOnTwoSheetsAndEveryInvoiceIsMarked) {
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 24001");
  db.keys({24001});
  auto r = db.run(ImpressaoNotaSaidaDorvik, {.current = 24001, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(m.geometry.lines, 66);
  expectOutgoingGolden(m, "dorvik_24001_14_itens.txt");
  // An invoice already printed, and printed to the preview, is written back all the same.
  EXPECT_EQ(estado(24001), "I/4/24201/15/12/2026 08:30");
  EXPECT_EQ(r.numeroProximaNota, 24201);
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(Dorvik, NsCategory99AndAForeignInvoice) {
  db.keys({24002, 24003});
  auto r = db.run(ImpressaoNotaSaidaDorvik, {.current = 24002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  expectOutgoingGolden(r.reports[0].model, "dorvik_24002_ns_99.txt");
  expectOutgoingGolden(r.reports[1].model, "dorvik_24003_exterior.txt");
  const auto cadastro = outgoing::NovoCadastroDorvik();
  EXPECT_EQ(placedStarting(r.reports[0].model, "NOVA INSCRIÇÃO ESTADUAL: ").size(), 1u);
  EXPECT_TRUE(placedStarting(r.reports[0].model, "Pauta Fiscal").empty());
  EXPECT_EQ(placedStarting(r.reports[1].model, cadastro[0]).size(), 0u);
  EXPECT_EQ(db.streams.size(), 2u);
  EXPECT_EQ(estado(24002), "I/4/24202/15/12/2026 08:30");
  EXPECT_EQ(estado(24003), "I/4/24203/15/12/2026 08:30");
}

// A run that stops: nothing of the stopping invoice is written, earlier invoices stay marked.
TEST(DorvikRun, SilentStops) {
  struct Case {
    const char* nome;
    std::vector<SetupChoice> setup;
    bool semPorta;
    std::size_t relatorios;  // reports that reached the printer
    std::vector<std::string> mensagens;
  };
  const Case cases[] = {
      {"setup cancelled on the second invoice", {SetupChoice::Confirm, SetupChoice::Cancel}, false, 1, {}},
      {"no port for type 4", {}, true, 1, {std::string("warning: ") + outgoing::kMensagemSemPorta}},
  };
  for (const Case& c : cases) {
    OutgoingDatabase fresh;
    if (c.semPorta) fresh.sql("DELETE VORNA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    fresh.keys({24001, 24002});
    auto r = fresh.run(ImpressaoNotaSaidaDorvik, {.current = 24001, .setup = c.setup});
    EXPECT_EQ(r.end, RunEnd::aborted) << c.nome;
    std::size_t impressos = 0;
    for (const auto& rel : r.reports) impressos += rel.outcome == ReportOutcome::Printed ? 1 : 0;
    EXPECT_EQ(impressos, c.relatorios) << c.nome;
    EXPECT_EQ(r.messages, c.mensagens) << c.nome;
    EXPECT_EQ(fresh.situacao(24001), "I/24201") << c.nome;
    EXPECT_EQ(fresh.situacao(24002), "N/24202") << c.nome;
  }
}

}  // namespace
}  // namespace vorna
