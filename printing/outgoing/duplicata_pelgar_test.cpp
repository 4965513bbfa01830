// The Pelgar duplicata: the form's placements against the golden, amounts in the receivable's index, and the
// set-up's answer, which drops a form but stops nothing.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;

class Pelgar : public ::testing::Test {
 protected:
  Pelgar() : db({"printing/outgoing/testdata/base.sql", "host/demo/duplicatas.sql"}) {}
  testing::RunResult run(double current, std::vector<SetupChoice> setup = {}) {
    ClosedReports.clear();
    auto r = db.run(
        [&](TF_Nota_Faturada** f) {
          // The duplicata printer answers and prints as the harness's printer does.
          (*f)->RDPrintDup->Dialogs = (*f)->RDprint->Dialogs;
          (*f)->RDPrintDup->Sink = (*f)->RDprint->Sink;
          ImpressaoDuplicataPelgar(f);
          ClosedReports = (*f)->RDPrintDup->history();
        },
        {.current = current, .setup = std::move(setup)});
    return r;
  }
  OutgoingDatabase db;
  std::vector<ClosedReport> ClosedReports;
};

TEST_F(Pelgar, AmountsInTheIndexOnTheirForm) {
  db.keys({17005}, 1);  // 100 in an index of 1,5 on the emission day; due on its emission date; issued in March
  auto r = run(17005);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(ClosedReports.size(), 1u);
  EXPECT_EQ(ClosedReports[0].outcome, ReportOutcome::Printed);
  testing::expectGolden(placementList(ClosedReports[0].model),
                        std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/duplicata_pelgar_17005.txt");
}

TEST_F(Pelgar, OneFormPerReceivableACancelledSetupDropsOnlyItsOwn) {
  db.keys({17001}, 1);
  auto r = run(17001, {SetupChoice::Cancel, SetupChoice::Print});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(ClosedReports.size(), 2u);
  EXPECT_EQ(ClosedReports[0].outcome, ReportOutcome::Dropped);  // dropped before anything was placed
  EXPECT_TRUE(ClosedReports[0].model.placements.empty());
  EXPECT_EQ(ClosedReports[1].outcome, ReportOutcome::Printed);
  const auto& p = ClosedReports[1].model.placements;
  bool numero = false;
  for (const auto& x : p) numero |= x.text == "4801-2";
  EXPECT_TRUE(numero);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM VORNA_FIN.TITULO_RECEBER WHERE SITUACAO_DUPLICATA = 'I'"), "1");  // 17012 only
}

}  // namespace
}  // namespace vorna
