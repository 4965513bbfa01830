/*
 * Lays out a short page with two columns and checks wrapping, page flow, repeated bands, identical
 * PDF bytes and delivery to a printer command or a preview. The layout tests read the placed texts
 * by position or through describePages, with no drawing involved. The delivery test runs a real
 * command that writes its input to a temporary file.
 */
#include "platform/report/banded.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/report/rdprint.h"

#include "tests/support/font_caches.h"

namespace vorna {
namespace {

// The body runs from 26.35 to 52.95 mm, which holds seven detail lines of about 3.53 mm.
BandedReportLayout smallLayout() {
  BandedReportLayout l;
  l.pageHeight = 80;  // a short page, so that a few rows fill it
  l.header = {{"title", "Lista", 0, 0, 197.3, 14, true, false, BandAlign::Right},
              {"who", "", 0, 8, 100, 9, false, true}};
  l.headerHeight = 20;
  l.headingTop = 14;
  l.columns = {{"Código", "CODIGO", 0, 20, BandAlign::Right}, {"Texto", "TEXTO", 25, 40, BandAlign::Left, true}};
  l.footer = {{"", "Emissão: ", 0, 0, 60, 8, false, false, BandAlign::Left, BandText::Variable::PrintDate},
              {"", "Pag.: ", 160, 0, 37, 8, false, false, BandAlign::Right, BandText::Variable::PageNumber}};
  return l;
}

// The pointers refer into the page, so it must outlive the result. The height filter matters
// because header and footer texts share the x of the first column.
std::vector<const PlacedText*> textsAt(const LaidOutPage& page, double x) {
  std::vector<const PlacedText*> out;
  for (const PlacedText& t : page.texts)
    // Detail texts only: below the heading band (6.35 + 20) and above the footer band (80 - 19.05 - 8).
    if (std::abs(t.x - x) < 0.01 && t.y >= 26.35 && t.y < 52.95) out.push_back(&t);
  return out;
}

TEST(BandedReport, StretchedTextWrapsAndRowsFlowOntoPagesWithTheirBands) {
  std::vector<std::vector<std::string>> rows = {
      {"1", "curto"},
      {"2", "uma descrição bem mais longa que a largura da coluna de texto, com muitas palavras a quebrar"},
      {"3", "Conta_contábil_sem_espaço_algum_que_passa_da_largura"},
  };
  for (int i = 4; i <= 12; ++i) rows.push_back({std::to_string(i), "linha"});
  auto pages = layoutBandedReport(smallLayout(), rows, EncodeDate(2026, 12, 14));
  // Twelve rows need at least twelve lines and a page holds seven, so one page cannot be enough.
  ASSERT_GE(pages.size(), 2u);

  // Row 2 wraps over several lines under its own code; row 3's single word is cut into pieces that fit.
  auto texts = textsAt(pages[0], 6.35 + 25);
  ASSERT_GE(texts.size(), 5u);
  EXPECT_EQ(texts[0]->text, "curto");
  EXPECT_EQ(texts[1]->text.rfind("uma descrição", 0), 0u);
  EXPECT_GT(texts[2]->y, texts[1]->y);
  std::string rejoined;
  for (const auto& page : pages)
    for (const PlacedText* t : textsAt(page, 6.35 + 25)) rejoined += t->text;
  // Pieces are joined without separators. The word has no blanks, so it reappears whole only if
  // cutting lost no character and kept the order.
  EXPECT_NE(rejoined.find("Conta_contábil_sem_espaço_algum_que_passa_da_largura"), std::string::npos);

  // Every page carries the heading band, the column headings and a footer with its own page number.
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // Each page is described alone, so a band missing here cannot be covered by another page's.
    auto lines = describePages({pages[p]});
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    EXPECT_NE(all.find("\"Lista\""), std::string::npos);
    // Two blanks follow "right": one pads the name to six characters, the other separates it from
    // the text.
    EXPECT_NE(all.find("bold right  \"Código\""), std::string::npos);
    EXPECT_NE(all.find("\"Emissão: 14/12/2026\""), std::string::npos);
    EXPECT_NE(all.find("\"Pag.: " + std::to_string(p + 1) + "\""), std::string::npos);
  }
  // No row splits: the code of every row stands on the page its first text line stands on.
  int codes = 0;
  // The code column does not stretch, so each row places one code however many lines its text
  // takes.
  for (const auto& page : pages) codes += static_cast<int>(textsAt(page, 6.35).size());
  EXPECT_EQ(codes, 12);
}

TEST(BandedReport, PdfIsTheSameForTheSameReport) {
  auto pages = layoutBandedReport(smallLayout(), {{"1", "Alcatra"}}, EncodeDate(2026, 12, 14));
  std::string a = renderBandedPdf(smallLayout(), pages);
  std::string b = renderBandedPdf(smallLayout(), pages);
  EXPECT_EQ(a.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(a, b);
}

TEST(BandedReport, PrinterGetsThePdfOnItsInputAndScreenNeedsAPreview) {
  TBandedReport report;
  report.Layout = smallLayout();
  int before = 0;
  report.BeforePrint = [&] {
    ++before;
    report.Label("who").text = "Empresa X";
  };
  auto path = std::filesystem::temp_directory_path() / ("banded_" + std::to_string(::getpid()) + ".pdf");
  report.DeviceType = TBandedReport::Device::Printer;
  // dd copies its standard input to the file, which shows what the command received; status=none
  // silences its summary.
  report.PrinterCommand = {"dd", "of=" + path.string(), "status=none"};
  report.Print();
  // Reading at once relies on Print returning only after the command has finished.
  std::ifstream in(path, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str().rfind("%PDF-", 0), 0u);
  std::filesystem::remove(path);
  EXPECT_EQ(report.Layout.header[1].text, "Empresa X");

  report.DeviceType = TBandedReport::Device::Screen;
  EXPECT_THROW(report.Print(), EReportError);
  std::string shown;
  report.Preview = [&](const std::string& pdf) { shown = pdf; };
  report.Print();
  EXPECT_FALSE(shown.empty());
  // The printer run, the failed screen run and the previewed run each called BeforePrint once.
  EXPECT_EQ(before, 3);
  EXPECT_THROW(report.Label("nenhum"), std::out_of_range);
}

}  // namespace
}  // namespace vorna
