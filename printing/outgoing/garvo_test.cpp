// Garvo's large pre-numbered form end to end: the set-up dialog opened on the preview, twenty rows on every sheet
// with the observations among them, the instalments two to a line, and the write-back that passes over invoices
// already printed.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::OutgoingDatabase;
using testing::placedStarting;
using testing::RunEnd;

std::vector<std::string> scripts() {
  return {"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
          "host/demo/multi_sheet_invoices_iii.sql"};
}

std::vector<std::string> onde(const PageModel& m, const std::string& prefixo) {
  std::vector<std::string> r;
  for (const Placement& p : placedStarting(m, prefixo))
    r.push_back(std::to_string(p.sheet) + "@" + std::to_string(p.line) + "," + std::to_string(p.column));
  return r;
}

std::string em(const PageModel& m, int folha, int linha, int coluna) {
  for (const Placement& p : m.placements)
    if (p.sheet == folha && p.line == linha && p.column == coluna) return p.text;
  return "(nothing)";
}

class Garvo : public ::testing::Test {
 protected:
  OutgoingDatabase db{scripts()};
  testing::RunResultNota imprime(std::vector<double> notas, std::vector<SetupChoice> setup = {}) {
    db.keys(notas);
    return db.run(ImpressaoNotaSaidaGarvo, {.current = notas.front(), .setup = setup});
  }
};

TEST_F(Garvo, TwentyOneRowsAndFiveInstalmentsPreviewedByDefault) {
  auto r = imprime({40411});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(onde(m, "A TRANSPORTAR"), std::vector<std::string>{"1@52,8"});
  EXPECT_EQ(onde(m, "DE TRANSPORTE"), std::vector<std::string>{"2@32,8"});
  EXPECT_EQ(em(m, 2, 33, 2), "Base reduzida: artigo 39 do anexo II do RICMS.");  // the 21st row
  EXPECT_EQ(em(m, 1, 89, 153), "01 / 02");
  EXPECT_EQ(em(m, 2, 89, 153), "02 / 02");
  EXPECT_EQ(onde(m, "A-"), std::vector<std::string>{"2@78,2"});  // the classifications a line lower
  // Five instalments: two on line 25, two on 26, the fifth alone on the left of 27.
  EXPECT_EQ(em(m, 1, 25, 52), "  1.234,56");
  EXPECT_EQ(em(m, 1, 26, 149), "12/02/2027");
  EXPECT_EQ(em(m, 1, 27, 52), "    987,65");
  EXPECT_EQ(em(m, 1, 27, 120), "(nothing)");
  EXPECT_EQ(em(m, 2, 25, 52), "(nothing)");  // the first sheet's only
  expectOutgoingGolden(m, "garvo_40411_21_linhas.txt");
  EXPECT_EQ(db.impressao(40411), "I/5/404011/15/12/2026 08:30");
  EXPECT_EQ(r.numeroProximaNota, 404011);
}

TEST_F(Garvo, FortyRowsOnTwoSheetsWithoutABreakAfterTheLast) {
  auto r = imprime({40412});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(onde(m, "A TRANSPORTAR"), std::vector<std::string>{"1@52,8"});
  EXPECT_EQ(em(m, 2, 52, 2), "Base reduzida: artigo 39 do anexo II do RICMS.");  // the 40th row
  EXPECT_EQ(em(m, 2, 89, 153), "02 / 02");
  expectOutgoingGolden(m, "garvo_40412_40_linhas.txt");
}

TEST_F(Garvo, AForeignClient) {
  auto r = imprime({40415});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(em(m, 1, 15, 110), "00.000.000/0000-00");
  EXPECT_EQ(em(m, 1, 20, 115), "ISENTO");
  EXPECT_NE(em(m, 1, 72, 90), "(nothing)");  // the gross weight
  EXPECT_EQ(onde(m, "A-"), std::vector<std::string>{"1@77,2"});
  expectOutgoingGolden(m, "garvo_40415_exterior.txt");
}

TEST_F(Garvo, TheLoadsSealPrintsOnItsFirstInvoiceAndCountsOnTheOther) {
  auto r = imprime({40413, 40414});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  // By number 40413 prints first; it is the load's second: its seal line stays empty, the next row below it.
  EXPECT_TRUE(onde(r.reports[0].model, "NUMERO DO LACRE").empty());
  EXPECT_EQ(em(r.reports[0].model, 1, 34, 11), "(nothing)");
  EXPECT_EQ(em(r.reports[0].model, 1, 35, 2), "Base reduzida: artigo 39 do anexo II do RICMS.");
  EXPECT_EQ(onde(r.reports[1].model, "NUMERO DO LACRE"), std::vector<std::string>{"1@34,11"});
}

TEST_F(Garvo, TwoInvoicesOfThirtyRowsEachStartAtTheFirstSheet) {
  auto r = imprime({40417, 40418});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& rel : r.reports) {
    EXPECT_EQ(em(rel.model, 1, 89, 153), "01 / 02");
    EXPECT_EQ(em(rel.model, 2, 89, 153), "02 / 02");
  }
}

TEST_F(Garvo, AnInvoiceAlreadyPrintedIsNotWrittenAndACancelledSetUpStopsSilently) {
  db.sql("UPDATE VORNA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 0 WHERE CODIGO_EMPRESA = 40402");
  auto r = imprime({40415, 40416, 40417}, {SetupChoice::Confirm, SetupChoice::Confirm, SetupChoice::Cancel});
  EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(db.impressao(40415), "I/1/404015/15/12/2026 08:30");  // no numbering control: series "1"
  EXPECT_EQ(db.impressao(40416), "I/9/404016/");                   // printed again, not written
  EXPECT_EQ(db.impressao(40417), "N//404017/");
}

// A preview whose person presses the print button; it keeps the button's state it was shown with.
class PreviewQueImprime : public PreviewTarget {
 public:
  bool show(const PageModel&, int botao) override {
    botaoImprimir = botao;
    return true;
  }
  int botaoImprimir = -1;
};

// The set-up dialog's answer decides the preview; the preview's print button stays as the host set it, so a
// previewed invoice that the run marks printed can be printed from its preview.
TEST_F(Garvo, PrintChosenInTheSetUpGoesToThePrinterAndThePreviewKeepsItsPrintButton) {
  auto r = imprime({40416}, {SetupChoice::Print});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).outcome, ReportOutcome::Printed);
  PreviewQueImprime preview;
  db.keys({40415});
  auto p = db.run(ImpressaoNotaSaidaGarvo, {.current = 40415, .janela = [&](TF_Nota_Faturada& f) {
                                              f.RDprint->Preview = &preview;
                                              f.RDprint->OpcoesPreview.BotaoImprimir = 0;
                                            }});
  ASSERT_EQ(p.end, RunEnd::returned) << p.error;
  EXPECT_EQ(preview.botaoImprimir, 0);
  EXPECT_EQ(p.reports.at(0).outcome, ReportOutcome::PreviewedAndPrinted);
}

}  // namespace
}  // namespace vorna
