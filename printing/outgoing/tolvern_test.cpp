// The Tolvern form printed end to end: its instalments running along one line, its body limit of 13 lines, and what
// the run leaves in the database.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::placedAt;
using testing::RunEnd;

TEST(Tolvern, InvoicePrintsItsFormWithTheInstalmentsAlongLineEighteen) {
  OutgoingDatabase db;
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaTolvern, {.current = 6101});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  testing::expectOutgoingGolden(r.reports[0].model, "tolvern_6101.txt");
  // Texts of 40 characters: 1, 51, 101; the fourth would start at 151 and pass 146.
  const std::pair<int, int> places[] = {{18, 1}, {18, 51}, {18, 101}, {19, 1}};
  for (const auto& [line, column] : places) EXPECT_EQ(Length(placedAt(r, line, column)), 40u) << line << "," << column;
  EXPECT_EQ(db.situacao(6101), "I/1501");
  EXPECT_EQ(db.sequencia(1), "1501");
}

TEST(Tolvern, ABodyOfFourteenLinesIsRefusedAfterItsTextsWerePlaced) {
  OutgoingDatabase db;
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar pela manhã' WHERE SEQUENCIAL_NOTA_SAIDA = 6101");
  db.keys({6101});
  testing::FormaNaMensagem naRecusa;
  auto r = db.run(ImpressaoNotaSaidaTolvern, {.current = 6101, .janela = [&](TF_Nota_Faturada& f) {
                                                naRecusa.instala(*f.RDprint);
                                              }});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "information: A nota possui mais itens que o permitido!");
  ASSERT_EQ(r.reports.size(), 1u);
  // Placed before the refusal: a text row's description at 9, a body text at 11 (stripped of its accents), the CIF
  // text at 11. None of it reaches paper.
  EXPECT_EQ(testing::placedAt(naRecusa.modelo, 30, 9), "DESCONTO PROMOCIONAL.....:  1,00%");
  EXPECT_EQ(testing::placedAt(naRecusa.modelo, 32, 11), "Entregar pela manha");
  EXPECT_EQ(testing::placedAt(naRecusa.modelo, 35, 11).rfind("VENDA SOB. CLAUSULA CIF.", 0), 0u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Empty);
  EXPECT_TRUE(db.streams.empty());
  EXPECT_EQ(db.situacao(6101), "N/");
  EXPECT_EQ(db.sequencia(1), "1500");
  EXPECT_EQ(db.titulos(6101), "1501-PARCELA 1/4 1501-PARCELA 4/4");  // committed before the refusal
}

TEST(Tolvern, PreviewLeavesTheReceivablesWithTheNumberOnTheForm) {
  OutgoingDatabase db;
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaTolvern, {.current = 6101, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(placedAt(r, 4, 128), "001501");
  EXPECT_EQ(db.titulos(6101), "1501-PARCELA 1/4 1501-PARCELA 4/4");
  EXPECT_EQ(db.situacao(6101), "N/");
  EXPECT_EQ(db.sequencia(1), "1500");
}

}  // namespace
}  // namespace vorna
