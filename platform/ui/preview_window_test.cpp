/*
 * Checks the preview at two levels: PreviewModel alone, for moves, zoom and endings, and the whole
 * window on a headless port. For the window tests, PreviewRun prints a three-sheet report whose
 * preview is shown while the report closes. A callback queued in port.people plays the person at
 * the window, so it has to be queued before print() is called. The outcome is then read from the
 * report's history and from the streams a Recorder kept.
 */
#include "platform/ui/preview_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/font_caches.h"

namespace vorna {
namespace {

// Puts one text on each of n sheets. The geometry matters to the zoom test: 66 lines at 6 lpi are
// 11 inches high, and 80 columns at 10 cpi are 8 inches wide.
PageModel sheets(int n) {
  PageModel model;
  model.geometry = Geometry{66, 80, 0, 1};
  model.sheets = n;
  for (int s = 1; s <= n; ++s) model.placements.push_back({s, 2, 3, "FOLHA " + std::to_string(s), 0});
  return model;
}

TEST(PreviewModel, MovesWithinTheReportAndStopsAtItsEnds) {
  PageModel report = sheets(3);
  PreviewModel m(report, 0);
  EXPECT_EQ(m.sheet(), 1);
  // A move that cannot change the sheet returns false, here at the first sheet and further down at
  // the last.
  EXPECT_FALSE(m.previous());
  EXPECT_FALSE(m.first());
  EXPECT_TRUE(m.next());
  EXPECT_TRUE(m.last());
  EXPECT_EQ(m.sheet(), 3);
  EXPECT_FALSE(m.next());
  EXPECT_FALSE(m.key(PreviewKey::End));
  EXPECT_TRUE(m.key(PreviewKey::PageUp));
  EXPECT_EQ(m.sheet(), 2);
  EXPECT_TRUE(m.key(PreviewKey::Home));
  EXPECT_EQ(m.sheet(), 1);

  PageModel empty;
  PreviewModel none(empty, 0);
  EXPECT_EQ(none.sheet(), 0);
  EXPECT_FALSE(none.next());
  EXPECT_FALSE(none.last());
}

TEST(PreviewModel, ZoomStepsAndTheResolutionTheyAskFor) {
  PageModel report = sheets(1);  // 8 by 11 inches at 10 cpi and 6 lpi
  PreviewModel m(report, 0);
  EXPECT_EQ(m.zoom(), PreviewZoom::FitWidth);
  // 800 / 8 = 100, although a height of 400 has room for only about 36 dots per inch: the sheet
  // may run on below the view.
  EXPECT_DOUBLE_EQ(m.dotsPerInch(800, 400), 100);  // the width fills 800 pixels
  EXPECT_TRUE(m.zoomOut());
  EXPECT_EQ(m.zoom(), PreviewZoom::FitPage);
  // 440 / 11 = 40 is less than 800 / 8 = 100, and the smaller value keeps the whole sheet in view.
  EXPECT_NEAR(m.dotsPerInch(800, 440), 40, 1e-9);  // the height (11 in) decides
  EXPECT_FALSE(m.zoomOut());
  EXPECT_TRUE(m.zoomIn());
  EXPECT_TRUE(m.zoomIn());
  EXPECT_EQ(m.zoom(), PreviewZoom::Actual);
  EXPECT_DOUBLE_EQ(m.dotsPerInch(10, 10), kScreenDpi);
  EXPECT_TRUE(m.zoomIn());
  EXPECT_DOUBLE_EQ(m.dotsPerInch(10, 10), 2 * kScreenDpi);
  EXPECT_FALSE(m.zoomIn());
  m.setZoom(PreviewZoom::FitPage);
  EXPECT_DOUBLE_EQ(m.dotsPerInch(0, 0), 10);  // a window squeezed to nothing still draws something
}

TEST(PreviewModel, ThePrintButtonDecidesWhetherPrintEndsThePreview) {
  PageModel report = sheets(1);
  struct Case {
    int botao;
    PrintButton button;
    bool prints;
  };
  // 7 lies outside the known values 0 to 2 and must hide the button just as 2 does.
  for (const Case& c : {Case{0, PrintButton::Active, true}, Case{1, PrintButton::Disabled, false},
                        Case{2, PrintButton::Hidden, false}, Case{7, PrintButton::Hidden, false}}) {
    SCOPED_TRACE(c.botao);
    PreviewModel m(report, c.botao);
    EXPECT_EQ(m.printButton(), c.button);
    EXPECT_EQ(m.key(PreviewKey::CtrlP), c.prints);
    EXPECT_EQ(m.ending(), c.prints ? PreviewEnding::Printed : PreviewEnding::Open);
    // In the first case the ending is Printed by now, and Escape still replaces it with Closed.
    m.key(PreviewKey::Escape);
    EXPECT_EQ(m.ending(), PreviewEnding::Closed);
  }
}

// Copies the bytes of each send() into a string of its own, so that two runs can be compared
// stream by stream.
struct Recorder : PrinterSink {
  std::string describe() const override { return "memory"; }
  void send(std::string_view bytes) override { streams.emplace_back(bytes); }
  std::vector<std::string> streams;
};

// A report of three sheets closed in preview, with the preview window shown on the headless port.
struct PreviewRun {
  HeadlessWindowPort port;
  WindowPreview window;
  Recorder sink;
  TRDprint rd{PrinterSettings{}};

  PreviewRun() { setWindowPort(&port); }
  // The port is a member of this object, so its registration must end with it, or later tests
  // would reach a destroyed port.
  ~PreviewRun() { setWindowPort(nullptr); }

  void print(int botao) {
    rd.Preview = &window;
    rd.Sink = &sink;
    rd.OpcoesPreview.Preview = true;
    rd.Abrir();
    rd.OpcoesPreview.BotaoImprimir = botao;
    for (int s = 1; s <= 3; ++s) {
      if (s > 1) rd.NovaPagina();
      rd.Imp(2, 3, "FOLHA " + std::to_string(s));
      rd.ImpF(4, 10, "Negrito", FonteImpressao::Negrito);
    }
    rd.Fechar();
  }
};

TEST(PreviewWindow, PrintingFromItSendsWhatADirectPrintSends) {
  PreviewRun run;
  std::vector<std::string> labels;
  run.port.people.push_back([&](TForm& f) {
    auto& w = static_cast<TF_Preview&>(f);
    labels.push_back(w.L_Folha.Text);
    EXPECT_FALSE(w.B_Anterior.Enabled);
    w.userKey(Key::PageDown);
    w.B_Ultima.userClick();
    labels.push_back(w.L_Folha.Text);
    EXPECT_FALSE(w.B_Proxima.Enabled);
    w.userKey(Key::CtrlP);
  });
  run.print(0);
  EXPECT_EQ(labels, (std::vector<std::string>{"Folha 1 de 3", "Folha 3 de 3"}));
  ASSERT_EQ(run.rd.history().back().outcome, ReportOutcome::PreviewedAndPrinted);

  // The same three sheets printed without a preview give the reference: the number of streams and
  // their bytes must both match.
  Recorder direct;
  TRDprint plain{PrinterSettings{}};
  plain.Sink = &direct;
  plain.Abrir();
  for (int s = 1; s <= 3; ++s) {
    if (s > 1) plain.NovaPagina();
    plain.Imp(2, 3, "FOLHA " + std::to_string(s));
    plain.ImpF(4, 10, "Negrito", FonteImpressao::Negrito);
  }
  plain.Fechar();
  EXPECT_EQ(run.sink.streams, direct.streams);
}

TEST(PreviewWindow, ClosingOrARefusedPrintSendsNothing) {
  struct Case {
    int botao;
    Key key;
    bool imprimirVisible, imprimirEnabled;
  };
  for (const Case& c : {Case{0, Key::Escape, true, true}, Case{1, Key::CtrlP, true, false},
                        Case{2, Key::CtrlP, false, false}}) {
    SCOPED_TRACE(c.botao);
    PreviewRun run;
    run.port.people.push_back([&](TForm& f) {
      auto& w = static_cast<TF_Preview&>(f);
      EXPECT_EQ(w.B_Imprimir.Visible, c.imprimirVisible);
      EXPECT_EQ(w.B_Imprimir.Enabled, c.imprimirEnabled);
      w.B_Imprimir.userClick();  // does nothing unless the button is active, and then it is not clicked here
      w.userKey(c.key);
      // For 1 and 2 the refused Ctrl+P sets no result, so "Fechar" has to end the modal window.
      if (f.ModalResult == mrNone) w.B_Fechar.userClick();
    });
    run.print(c.botao);
    EXPECT_EQ(run.rd.history().back().outcome, ReportOutcome::Previewed);
    EXPECT_TRUE(run.sink.streams.empty());
  }
}

TEST(PreviewWindow, DrawsTheCurrentSheetAtTheZoomChosen) {
  PreviewRun run;
  run.port.people.push_back([&](TForm& f) {
    auto& w = static_cast<TF_Preview&>(f);
    // At 100% the resolution is kScreenDpi whatever the view measures, so the 300 by 300 given to
    // OnPaint does not affect the expected picture.
    w.CB_Zoom.userSelect(2);  // 100%
    TBitmap first = w.PB_Folha.OnPaint(300, 300);
    SheetPicture expected = renderSheetPicture(w.Model().report(), 1, kScreenDpi);
    EXPECT_EQ(first.Width, expected.width);
    EXPECT_EQ(first.Pixels, expected.pixels);
    const long drawn = w.PB_Folha.Revision();
    w.B_Proxima.userClick();
    EXPECT_GT(w.PB_Folha.Revision(), drawn);  // the binding is told to draw again
    EXPECT_EQ(w.PB_Folha.OnPaint(300, 300).Pixels, renderSheetPicture(w.Model().report(), 2, kScreenDpi).pixels);
    w.userClose();
  });
  run.print(0);
  EXPECT_EQ(run.rd.history().back().outcome, ReportOutcome::Previewed);
}

}  // namespace
}  // namespace vorna
