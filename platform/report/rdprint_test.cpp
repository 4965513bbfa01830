// The component as print routines drive it: placement rules, one report at a time, set-up, pages, font sets.
#include "platform/report/rdprint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace vorna;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

struct RecordingSink : PrinterSink {
  std::vector<std::string> sent;
  std::string describe() const override { return "recording"; }
  void send(std::string_view bytes) override { sent.emplace_back(bytes); }
};

struct RecordingPreview : PreviewTarget {
  bool pressPrint = false;
  std::vector<int> buttons;
  std::vector<PageModel> shown;
  bool show(const PageModel& model, int botaoImprimir) override {
    shown.push_back(model);
    buttons.push_back(botaoImprimir);
    return pressPrint;
  }
};

class Report : public ::testing::Test {
 protected:
  Report() : rd(PrinterSettings{}) {
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 80;
    rd.Dialogs = &dialogs;
    rd.Sink = &sink;
    rd.Preview = &preview;
    rd.OnError = [this](TRDprint&, const std::string& m) { errors.push_back(m); };
    rd.OnCancel = [this](TRDprint&) { ++cancels; };
  }
  RecordingDialogs dialogs;
  RecordingSink sink;
  RecordingPreview preview;
  TRDprint rd;
  std::vector<std::string> errors;
  int cancels = 0;
};

}  // namespace

TEST_F(Report, PlacementRulesAtTheEdges) {
  struct Case {
    int line, column;
    bool placed;
  } cases[] = {
      {0, 10, false}, {1, 10, true}, {999, 10, true}, {1000, 10, false}, {-1, 10, false},
      {5, 0, false},  {5, 1, true},  {5, 80, true},   {5, 81, false},
  };
  rd.Abrir();
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_EQ(rd.Imp(c.line, c.column, "x"), c.placed) << c.line << "," << c.column;
    EXPECT_EQ(rd.ImpF(c.line, c.column, "y", FonteImpressao::Negrito), c.placed) << c.line << "," << c.column;
    if (c.placed) {
      EXPECT_THAT(errors, IsEmpty());
    } else {
      std::string m = "Erro #09 - (POSIÇÃO INVÁLIDA) Linha " + std::to_string(c.line) + ", Coluna " +
                      std::to_string(c.column);
      EXPECT_THAT(errors, ElementsAre(m, m));
    }
  }
  EXPECT_EQ(rd.current().placements.size(), 8u);  // 4 positions accepted, by Imp and ImpF
}

TEST_F(Report, RefusedTextsWithoutAnErrorHandlerAreDroppedQuietly) {
  rd.OnError = nullptr;
  rd.Abrir();
  EXPECT_FALSE(rd.Imp(0, 1, "x"));
  EXPECT_FALSE(rd.Imp(1, 200, "x"));
  EXPECT_TRUE(rd.current().placements.empty());
}

TEST_F(Report, PrintBeforeAbrirIsReportedAndNotPlaced) {
  EXPECT_FALSE(rd.Imp(1, 1, "x"));
  EXPECT_FALSE(rd.ImpF(1, 1, "x", 8));
  EXPECT_THAT(errors, ElementsAre("Erro #06 - (IMP/IMPF) Relatório não foi aberto...",
                                  "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."));
  rd.NovaPagina();  // ignored
  rd.Fechar();      // nothing open: nothing sent
  EXPECT_TRUE(sink.sent.empty());
  EXPECT_TRUE(rd.history().empty());
}

TEST_F(Report, OneReportAtATime) {
  rd.Abrir();
  rd.Imp(1, 1, "first");
  EXPECT_THROW(rd.Abrir(), EReportError);
  EXPECT_TRUE(rd.isOpen());
  ASSERT_EQ(rd.current().placements.size(), 1u);  // the open report is untouched
  rd.Fechar();
  EXPECT_FALSE(rd.isOpen());
  rd.Abrir();  // and a new one may open after Fechar
  EXPECT_TRUE(rd.current().placements.empty());
  rd.Fechar();
  EXPECT_EQ(sink.sent.size(), 2u);
}

TEST_F(Report, SetupConfirmKeepsTheReportAndThePreviewSwitch) {
  rd.OpcoesPreview.Preview = false;
  rd.Abrir();
  EXPECT_TRUE(rd.Setup());
  EXPECT_TRUE(rd.isOpen());
  EXPECT_FALSE(rd.OpcoesPreview.Preview);
  rd.Imp(1, 1, "x");
  rd.Fechar();
  EXPECT_EQ(sink.sent.size(), 1u);
  EXPECT_TRUE(preview.shown.empty());
  EXPECT_EQ(cancels, 0);
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Printed);
}

TEST_F(Report, SetupCancelDropsTheReportAndFiresTheCancelEvent) {
  dialogs.setupAnswers = {SetupChoice::Cancel};
  rd.Abrir();
  rd.Imp(1, 1, "x");
  EXPECT_FALSE(rd.Setup());
  EXPECT_FALSE(rd.isOpen());
  EXPECT_EQ(cancels, 1);
  rd.Fechar();  // a routine's cleanup after the cancel: nothing left to close
  EXPECT_TRUE(sink.sent.empty());
  ASSERT_EQ(rd.history().size(), 1u);
  EXPECT_EQ(rd.history()[0].outcome, ReportOutcome::Dropped);
  rd.Abrir();  // the component is free for the next report
  EXPECT_TRUE(rd.isOpen());
}

TEST_F(Report, SetupPreviewSendsTheSheetsToThePreviewOnly) {
  dialogs.setupAnswers = {SetupChoice::Preview};
  rd.Abrir();
  ASSERT_TRUE(rd.Setup());
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  rd.OpcoesPreview.BotaoImprimir = 1;  // as the layouts set it after Setup
  rd.Imp(3, 4, "NOTA");
  rd.Fechar();
  EXPECT_TRUE(sink.sent.empty());
  ASSERT_EQ(preview.shown.size(), 1u);
  EXPECT_THAT(preview.buttons, ElementsAre(1));
  EXPECT_EQ(preview.shown[0].placements[0].text, "NOTA");
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Previewed);
}

TEST_F(Report, PreviewPrintButtonPrintsOnlyWhenActive) {
  preview.pressPrint = true;
  rd.OpcoesPreview.Preview = true;
  for (int button : {0, 1, 2}) {
    sink.sent.clear();
    rd.OpcoesPreview.BotaoImprimir = button;
    rd.Abrir();
    rd.Imp(1, 1, "x");
    rd.Fechar();
    EXPECT_EQ(sink.sent.size(), button == 0 ? 1u : 0u) << button;
  }
  EXPECT_EQ(rd.history()[0].outcome, ReportOutcome::PreviewedAndPrinted);
}

TEST_F(Report, NovaPaginaStartsTheNextSheet) {
  rd.Abrir();
  rd.Imp(1, 1, "a");
  rd.NovaPagina();
  rd.Imp(1, 1, "b");
  rd.NovaPagina();
  EXPECT_EQ(rd.currentSheet(), 3);
  const auto& p = rd.current().placements;
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].sheet, 1);
  EXPECT_EQ(p[1].sheet, 2);
  rd.Fechar();
  EXPECT_EQ(rd.history().back().model.sheets, 3);  // a sheet left blank is still a form that goes through
}

TEST_F(Report, FontSetsAreKeptAsGiven) {
  rd.Abrir();
  for (int bit = 1; bit <= 256; bit <<= 1) rd.ImpF(1, 1, "x", bit);
  rd.ImpF(2, 1, "x", 8 | 64 | 1);
  rd.ImpF(3, 1, "x", 1024 | 4);  // bits beyond the set are dropped
  rd.Imp(4, 1, "x");
  std::vector<int> fonts;
  for (const auto& p : rd.current().placements) fonts.push_back(p.fonts);
  EXPECT_THAT(fonts, ElementsAre(1, 2, 4, 8, 16, 32, 64, 128, 256, 73, 4, 0));
}

TEST_F(Report, ControlCharactersNeverReachThePrinter) {
  rd.Abrir();
  rd.Imp(1, 1, "A\n\rB\x1b" "E\tC\x7f");  // LF CR is no line break
  rd.ImpF(2, 1, "Rua\r\ndas\xC2\x9B" "2J\xE9", 1);  // the pair on one line, a C1 control, a byte not UTF-8
  rd.ImpLinhas(3, 1, "um\r\ndois\x0c\r\n", 0);   // the caller's lines keep their pairs, and only them
  EXPECT_EQ(rd.current().placements[0].text, "A  B E C ");
  EXPECT_EQ(rd.current().placements[1].text, "Rua das 2J?");
  EXPECT_EQ(rd.current().placements[2].text, "um\r\ndois \r\n");
}

// A text written after it was placed (a sheet count) keeps its sheet, place, fonts and order, and is cleaned as Imp
// cleans it; there is nothing to write once its sheet is dropped or its report closed.
TEST_F(Report, ReplacedTextKeepsItsPlacement) {
  rd.Abrir();
  rd.Imp(60, 5, "Folha 01 / 00");
  rd.NovaPagina();
  rd.ImpF(60, 5, "Folha 02 / 00", 64);
  rd.Imp(60, 11, "ZZ");
  EXPECT_TRUE(rd.replaceText(0, "Folha 01 / 02"));
  EXPECT_TRUE(rd.replaceText(1, "Folha\t02 / 02\r\nx"));
  EXPECT_FALSE(rd.replaceText(3, "none"));
  EXPECT_THAT(rd.current().placements,
              ElementsAre(Placement{1, 60, 5, "Folha 01 / 02", 0}, Placement{2, 60, 5, "Folha 02 / 02 x", 64},
                          Placement{2, 60, 11, "ZZ", 0}));
  rd.dropSheetsFrom(2);
  EXPECT_FALSE(rd.replaceText(1, "gone"));
  rd.Fechar();
  EXPECT_FALSE(rd.replaceText(0, "closed"));
  EXPECT_EQ(rd.history().back().model.placements.at(0).text, "Folha 01 / 02");
}

TEST_F(Report, GeometryIsReadWhenUsed) {
  rd.Abrir();
  rd.TamanhoQteColunas = 94;  // a routine changing the host's open report before it prints
  EXPECT_TRUE(rd.Imp(1, 94, "x"));
  rd.TamanhoQteLinhas = 44;
  rd.Fechar();
  EXPECT_EQ(rd.history().back().model.geometry.columns, 94);
  EXPECT_EQ(rd.history().back().model.geometry.lines, 44);
  EXPECT_EQ(rd.TamanhoQteColunas, 94);  // the instance keeps what the run set
}

TEST_F(Report, DroppedSheetsAreNeverSent) {
  rd.Abrir();
  rd.Imp(1, 1, "doc 1");
  rd.NovaPagina();
  rd.Imp(1, 1, "doc 2");
  rd.NovaPagina();
  rd.Imp(1, 1, "doc 2, sheet 2");
  rd.dropSheetsFrom(2);
  EXPECT_EQ(rd.currentSheet(), 1);
  rd.Fechar();
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_EQ(rd.history().back().model.placements.size(), 1u);

  rd.Abrir();
  rd.Imp(1, 1, "only doc");
  rd.dropSheetsFrom(1);
  rd.Fechar();
  EXPECT_EQ(sink.sent.size(), 1u);  // nothing left: nothing sent
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Empty);
}

TEST_F(Report, SetupOffersWhatTheComponentHolds) {
  rd.UsaGerenciadorImpr = true;
  rd.PortaComunicacao = "LPT2";
  rd.OpcoesPreview.Preview = true;
  rd.Abrir();
  EXPECT_TRUE(rd.Setup());  // confirm keeps preview on
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  dialogs.setupAnswers = {SetupChoice::Print};
  EXPECT_TRUE(rd.Setup());
  EXPECT_FALSE(rd.OpcoesPreview.Preview);
}

TEST(Pitch, FonteTamanhoPadraoValues) {
  EXPECT_EQ(pitchCpi(0), 5);
  EXPECT_EQ(pitchCpi(1), 10);
  EXPECT_EQ(pitchCpi(2), 12);
  EXPECT_EQ(pitchCpi(3), 17);
  EXPECT_EQ(pitchCpi(4), 20);
  EXPECT_EQ(pitchCpi(5), 15);
  EXPECT_EQ(pitchCpi(9), 10);
  Geometry g;
  g.lpp = 1;
  EXPECT_EQ(g.linesPerInch(), 8);
}

TEST_F(Report, SemAcentoPrintsPlainLettersAndKeepsThePlacements) {
  rd.Acentuacao = TAcentuacao::SemAcento;
  rd.Abrir();
  rd.Imp(1, 1, "CERTIFICAÇÃO São José ÑÆøß×");
  rd.Fechar();
  ASSERT_EQ(sink.sent.size(), 1u);
  EXPECT_NE(sink.sent[0].find("CERTIFICACAO Sao Jose NAo\xe1\x9e"), std::string::npos);  // ß and × kept (850)
  EXPECT_EQ(rd.history().back().model.placements[0].text, "CERTIFICAÇÃO São José ÑÆøß×");
  EXPECT_EQ(plainLetters("ação"), "acao");
  EXPECT_EQ(plainLetters("plain"), "plain");
  EXPECT_EQ(plainLetters("ÿŸŒ"), "yYŒ");  // the capital of ÿ too; letters beyond Latin-1 otherwise kept
}
