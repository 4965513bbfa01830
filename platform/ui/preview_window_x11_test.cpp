// The preview window on an X display: a Brenvale invoice as the layout printed it for the demo database, shown at
// 100%, must look exactly like the PNG preview of the same sheet; fitted to the page width it shows its right edge.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ui/preview_window.h"
#include "platform/ui/qt_views.h"

namespace vorna {
namespace {

// The source tree, given by the build as a macro; the placement lists are read from it and the
// golden picture is saved into it.
const std::filesystem::path kSource = VORNA_SOURCE_DIR;

// Replays a placement list (the goldens of the layouts) on a report component.
void replay(const std::filesystem::path& list, TRDprint& rd) {
  std::ifstream in(list);
  ASSERT_TRUE(in) << list;
  std::string line;
  std::getline(in, line);
  int lines = 0, columns = 0, lpi = 0, cpi = 0;
  // All four numbers must be read, as from "report lines=66 columns=80 lpi=6 cpi=10".
  ASSERT_EQ(std::sscanf(line.c_str(), "report lines=%d columns=%d lpi=%d cpi=%d", &lines, &columns, &lpi, &cpi), 4);
  rd.TamanhoQteLinhas = lines;
  rd.TamanhoQteColunas = columns;
  rd.TamanhoQteLPP = lpi == 8 ? 1 : 0;
  // The position in the table is the value for FonteTamanhoPadrao: 12 cpi gives 2, 15 cpi gives 5.
  // A pitch not listed leaves the component's own setting.
  const int pitches[] = {5, 10, 12, 17, 20, 15};
  for (int p = 0; p < 6; ++p)
    if (pitches[p] == cpi) rd.FonteTamanhoPadrao = p;
  rd.Abrir();
  int sheet = 1;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    int s = 0, l = 0, c = 0, f = 0;
    fields >> s >> l >> c >> f;
    std::string rest;
    std::getline(fields, rest);
    std::string text;
    // Takes what stands between the opening quote and the last character, the closing quote. A
    // backslash is dropped and the character after it kept, so "A\"B" gives A"B.
    for (std::size_t i = rest.find('"') + 1; i + 1 < rest.size(); ++i) text += rest[i] == '\\' ? rest[++i] : rest[i];
    while (sheet < s) rd.NovaPagina(), ++sheet;
    // A step from sheet 1 to 3 calls NovaPagina() twice, leaving sheet 2 blank. Sheet numbers in
    // the list must not fall, since a lower one would print on the current sheet.
    rd.ImpF(l, c, text, f);
  }
}

// Searches visible top-level windows by object name. It gives null until the preview shows, which
// the polling timers below count on.
template <class W>
W* find(const char* name) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible())
      if (W* w = top->findChild<W*>(name)) return w;
  return nullptr;
}

TEST(PreviewWindowOnX11, ShowsTheSheetAsThePngPreviewDrawsIt) {
  ASSERT_EQ(QGuiApplication::platformName(), "xcb");
  TRDprint rd{PrinterSettings{}};
  struct Nothing : PrinterSink {
    std::string describe() const override { return "nothing"; }
    void send(std::string_view) override { ADD_FAILURE() << "the preview was closed: nothing may be printed"; }
  } sink;
  rd.Sink = &sink;
  rd.OpcoesPreview.Preview = true;
  replay(kSource / "printing/outgoing/testdata/brenvale_6001.txt", rd);

  QImage shown, window;
  // Fechar() does not return while the preview is open, so the window is driven from a timer
  // started beforehand, which fires inside the modal loop.
  auto* poll = new QTimer;
  int waited = 0;
  QObject::connect(poll, &QTimer::timeout, [&] {
    auto* zoom = find<QComboBox>("CB_Zoom");
    // Gives up at the 500th poll without a window, after about 10 seconds at 20 ms each.
    if (!zoom && ++waited < 500) return;
    poll->stop();
    ASSERT_TRUE(zoom) << "the preview window never showed";
    zoom->setCurrentIndex(2);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a person's choice, so the
    // signal is sent by hand.
    emit zoom->activated(2);  // 100%, as a person picks it
    QApplication::processEvents();
    auto* area = find<QScrollArea>("PB_Folha");
    ASSERT_TRUE(area);
    // Grabs the widget inside the scroll area, not the viewport, so the parts scrolled out of
    // sight are included.
    shown = area->widget()->grab().toImage();
    window = area->window()->grab().toImage();
    // Comes last, because it ends the modal loop and lets Fechar() return.
    find<QToolButton>("B_Fechar")->click();
  });
  poll->start(20);
  rd.Fechar();
  delete poll;
  ASSERT_EQ(rd.history().back().outcome, ReportOutcome::Previewed);

  const auto dir = std::filesystem::temp_directory_path() / ("vorna-preview-x11-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::vector<std::string> files = renderPng(rd.history().back().model, dir.string(), "sheet", kScreenDpi);
  // The constructor reads the file at once, so the directory can be removed straight after.
  QImage png(QString::fromStdString(files.front()));
  std::filesystem::remove_all(dir);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.size(), png.size());
  // One common format for both, so that only differing pixels can make the images unequal.
  EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), png.convertToFormat(QImage::Format_RGB32));
  // The picture of the whole window is not compared with anything; it is only saved when this
  // variable is set.
  if (std::getenv("VORNA_UPDATE_GOLDEN")) window.save(QString::fromStdString((kSource / "platform/ui/testdata/preview_brenvale.png").string()));
}

// "Largura da página" makes the sheet as wide as the view leaves beside its scroll bar, so that its right edge
// shows; the window keeps its whole tool bar, "Fechar" included, however small it is made.
TEST(PreviewWindowOnX11, ThePageWidthFitsTheViewAndTheToolBarStaysWhole) {
  TRDprint rd{PrinterSettings{}};
  struct Nothing : PrinterSink {
    std::string describe() const override { return "nothing"; }
    void send(std::string_view) override {}
  } sink;
  rd.Sink = &sink;
  rd.OpcoesPreview.Preview = true;
  replay(kSource / "printing/outgoing/testdata/brenvale_6001.txt", rd);

  int sheetWidth = 0, viewWidth = 0, closeRight = 0, barWidth = 0;
  bool scrolls = false;
  QSize smallest;
  auto* poll = new QTimer;
  int waited = 0;
  QObject::connect(poll, &QTimer::timeout, [&] {
    auto* zoom = find<QComboBox>("CB_Zoom");
    if (!zoom && ++waited < 500) return;
    poll->stop();
    ASSERT_TRUE(zoom) << "the preview window never showed";
    zoom->setCurrentIndex(1);
    emit zoom->activated(1);
    QApplication::processEvents();
    auto* area = find<QScrollArea>("PB_Folha");
    ASSERT_TRUE(area);
    sheetWidth = area->widget()->width();
    viewWidth = area->viewport()->width();
    scrolls = area->verticalScrollBar()->isVisible();
    QWidget* window = area->window();
    // 500 is less than the 580 the tool bar needs, so the window must refuse to become that
    // narrow.
    window->resize(500, 400);
    QApplication::processEvents();
    smallest = window->size();
    auto* close = find<QToolButton>("B_Fechar");
    // geometry() is relative to the parent, so this edge can be compared with the width of the bar
    // itself.
    closeRight = close->geometry().right();
    barWidth = close->parentWidget()->width();
    close->click();
  });
  poll->start(20);
  rd.Fechar();
  delete poll;
  EXPECT_TRUE(scrolls) << "a sheet as wide as the view is taller than it";
  EXPECT_LE(sheetWidth, viewWidth);
  // Together with the line above, this lets the sheet be up to 2 pixels narrower than the view but
  // not wider.
  EXPECT_GE(sheetWidth, viewWidth - 2);
  EXPECT_GT(smallest.width(), 500);
  EXPECT_LT(closeRight, barWidth);
}

}  // namespace
}  // namespace vorna

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The widgets and timers of the tests need the application object, so it exists before they run.
  QApplication app(argc, argv);
  vorna::useQtViewsWhenAvailable();
  vorna::useWindowPreviewWhenWindowed();
  const int result = RUN_ALL_TESTS();
  return result;
}
