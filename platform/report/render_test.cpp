// Renderers: golden ESC/P bytes, character grid and placement list of a small two-sheet report with every font bit,
// and the pictures.
#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/report/preview_files.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"
#include "tests/support/escp_dump.h"
#include "tests/support/golden.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

// cairo and fontconfig keep their font caches for the life of the process; releasing them at the end keeps the leak
// checker's report to what this code leaks.
class ReleaseFontCaches : public ::testing::Environment {
 public:
  void TearDown() override { releasePictureCaches(); }
};
const auto* const releaseFontCaches = ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

// Two sheets of 12 lines by 60 columns at 6 lpi and 10 cpi, every font bit, texts side by side in other pitches,
// accents, one text cut at the right edge and one line below the form's last.
PageModel twoSheets() {
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLinhas = 12;
  rd.TamanhoQteColunas = 60;
  rd.TamanhoQteLPP = 0;
  rd.FonteTamanhoPadrao = 1;
  rd.Abrir();
  rd.ImpF(1, 1, "NOTA FISCAL", FonteImpressao::Negrito);
  rd.ImpF(1, 40, "000123", FonteImpressao::Expandido);
  rd.ImpF(2, 1, "Itálico", FonteImpressao::Italico);
  rd.ImpF(3, 1, "Sublinhado", FonteImpressao::Sublinhado);
  rd.ImpF(4, 1, "10 cpi", FonteImpressao::Normal10);
  rd.ImpF(4, 15, "12 cpi", FonteImpressao::Comprimir12);
  rd.Imp(4, 30, "padrão");
  rd.ImpF(5, 1, "17 cpi", FonteImpressao::Comprimir17);
  rd.ImpF(5, 20, "20 cpi", FonteImpressao::Comprimir20);
  rd.ImpF(5, 40, "15 cpi", FonteImpressao::Comprimir15);
  rd.ImpF(6, 1, "TUDO", 1 | 2 | 4 | 8);
  rd.Imp(6, 20, "AÇÃO São Paulo \"aspas\" \\");
  rd.Imp(7, 55, "cortado aqui");
  rd.Imp(6, 10, "X");  // placed after a text further right on its line
  rd.NovaPagina();
  rd.Imp(1, 10, "DE TRANSPORTE....");
  rd.ImpF(12, 1, "última linha", 64);
  rd.Imp(13, 1, "abaixo do formulário");
  PageModel model = rd.current();
  model.geometry = rd.geometry();
  return model;
}

std::string readFile(const fs::path& p) { return vorna::testing::readGoldenFile(p); }

using vorna::testing::dumpEscp;

void expectGolden(const std::string& actual, const std::string& name) {
  vorna::testing::expectGolden(actual, fs::path("testdata") / name);
}

}  // namespace

TEST(Render, GoldenEscpBytes) {
  std::string bytes = renderEscp(twoSheets(), 850);
  expectGolden(bytes, "two_sheets.escp");
  expectGolden(dumpEscp(bytes), "two_sheets.escp.txt");
}

TEST(Render, GoldenCharacterGridAndPlacementList) {
  PageModel m = twoSheets();
  expectGolden(characterGrid(m), "two_sheets.grid");
  expectGolden(placementList(m), "two_sheets.list");
}

TEST(Render, EscpPlacesEveryTextAbsolutelyAndResetsFirst) {
  PageModel m;
  m.geometry = {66, 80, 1, 2};  // 8 lpi, 12 cpi
  m.sheets = 1;
  m.placements = {{1, 2, 1, "A", 64}, {1, 2, 13, "B", 0}};
  std::string b = renderEscp(m);
  // reset, 1/8 inch spacing, 66-line form, 12 cpi
  EXPECT_EQ(b.substr(0, 10), std::string("\x1b@\x1b" "0\x1b" "C\x42\x12\x1bM", 10));
  // B at column 13 of a 12-cpi form is one inch in (60/60), whatever pitch A was printed in
  EXPECT_NE(b.find(std::string("\x1b$\x3c\x00", 4) + "B"), std::string::npos);
  // line 2: one line feed, the two texts, a carriage return, then the form feed
  EXPECT_EQ(b.substr(b.size() - 2), "\r\f");
  EXPECT_EQ(std::count(b.begin(), b.end(), '\n'), 1);
}

// The printer's codes as the settings give them, however long, and an empty one: each change sends its code whole.
TEST(Render, EscpSendsTheSettingsCodesWhole) {
  PageModel m;
  m.geometry = {2, 40, 0, 1};
  m.sheets = 1;
  m.placements = {{1, 1, 1, "A", FonteImpressao::Negrito | FonteImpressao::Sublinhado}, {1, 1, 5, "B", 0}};
  ControlSequences codes;
  codes.Negrito = {"\x1b" "E" "\x1b" "!" "\x08" "\x1b" "w" "\x01" "\x1b" "x" "\x01", "\x1b" "F" "\x1b" "!" "\x02"};
  codes.Sublinhado = {"\x1b-\x01", ""};
  const std::string b = renderEscp(m, 850, codes);
  const std::string expected = codes.Negrito.on + codes.Sublinhado.on + std::string("\x1b$\0\0A", 5) +
                               codes.Negrito.off + std::string("\x1b$\x18\0B\r\f", 7);
  ASSERT_GE(b.size(), expected.size());
  EXPECT_EQ(b.substr(b.size() - expected.size()), expected);
}

TEST(Render, FivePitchIsTenExpandedAndLongFormsGoInInches) {
  PageModel m;
  m.geometry = {150, 40, 0, 0};
  m.sheets = 1;
  m.placements = {{1, 1, 3, "AB", 0}};
  std::string b = renderEscp(m);
  // 150 lines at 6 lpi are 25 inches: more than ESC C takes in lines, so the form is given in inches (at most 22)
  EXPECT_NE(b.find(std::string("\x1b" "C\0\x16", 4)), std::string::npos);
  EXPECT_NE(b.find("\x1bW\x01"), std::string::npos);
  EXPECT_NE(b.find(std::string("\x1b$\x18\x00", 4) + "AB"), std::string::npos);  // column 3 at 5 cpi = 0.4 in
}

TEST(Render, AccentsGoInThePrintersCodePage) {
  PageModel m;
  m.geometry = {10, 40, 0, 1};
  m.sheets = 1;
  m.placements = {{1, 1, 1, "ção", 0}};
  std::string b = renderEscp(m, 850);
  EXPECT_NE(b.find("\x87\xc6o"), std::string::npos);  // ç ã in code page 850
  b = renderEscp(m, 1252);
  EXPECT_NE(b.find("\xe7\xe3o"), std::string::npos);
}

TEST(Render, ModelsNoComponentWouldHoldAreRenderedWithoutThem) {
  PageModel m;
  m.geometry = {5, 10, 0, 1};
  m.sheets = 1;
  m.placements = {{1, 0, 1, "zero", 0}, {1, 1000, 1, "far", 0}, {1, 2, -3, "left", 0}, {3, 1, 1, "sheet", 0},
                  {1, 1, 1, "ok", 0}};
  EXPECT_EQ(characterGrid(m), "=== sheet 1 ===\nok\n\n\n\n\n");
  std::string b = renderEscp(m);
  EXPECT_EQ(b.find("zero"), std::string::npos);
  EXPECT_NE(b.find("ok\r\f"), std::string::npos);
}

TEST(Render, TextsAreCutAtTheRightEdge) {
  PageModel m;
  m.geometry = {10, 20, 0, 1};
  m.sheets = 1;
  m.placements = {{1, 1, 15, "123456789", 0}, {1, 2, 11, "ABCDEFGHIJ", 8}, {1, 3, 1, std::string(40, 'z'), 64}};
  std::string b = renderEscp(m);
  EXPECT_NE(b.find("123456\r"), std::string::npos);
  EXPECT_NE(b.find("ABCDE\r"), std::string::npos);  // expanded: two columns a character
  EXPECT_NE(b.find(std::string(34, 'z') + "\r"), std::string::npos);  // 2 inches at 17 cpi
  std::string grid = characterGrid(m);
  EXPECT_NE(grid.find("              123456\n"), std::string::npos);
}

// Each text, short or long, with its accents anywhere and bytes that are not UTF-8, comes out as the code page has
// it.
TEST(Render, EscpTextsOfEveryLengthInTheCodePage) {
  PageModel m;
  m.geometry = {10, 200, 0, 1};
  m.sheets = 1;
  for (const std::string& base : {std::string("ação"), std::string("É"), std::string("ÇÃ"), std::string("x€y"),
                                  std::string("ñ\xc3"), std::string("õ😀")})
    for (std::size_t size = 0; size <= 40; ++size)
      for (std::size_t at : {std::size_t{0}, size / 2, size}) {
        std::string text = std::string(size, 'a');
        text.insert(std::min(at, text.size()), base);
        m.placements = {{1, 1, 1, text, 0}};
        for (int codePage : {850, 1252}) {
          const std::string b = renderEscp(m, codePage);
          const std::string start = std::string("\x1b$\0\0", 4);
          const std::size_t from = b.find(start) + start.size();
          EXPECT_EQ(b.substr(from, b.size() - 2 - from), toCodePage(text, codePage)) << text << " " << codePage;
        }
      }
}

// A report's accented texts of one size with their accents at the same places, told apart by one letter anywhere in
// them, each come out as the code page has it (and none as an earlier one that looked alike).
TEST(Render, EscpAccentedTextsAlikeButForOneLetter) {
  PageModel m;
  m.geometry = {999, 200, 0, 1};
  std::vector<std::string> texts;
  for (const std::string& base : {std::string("ç"), std::string("ÇÃ"), std::string("€")})
    for (std::size_t size = base.size(); size <= 34; ++size)
      for (std::size_t at : {std::size_t{0}, (size - base.size()) / 2, size - base.size()}) {
        std::string text = std::string(size - base.size(), 'a');
        text.insert(at, base);
        for (std::size_t k = 0; k < text.size(); ++k) {
          if (text[k] != 'a') continue;
          texts.push_back(text);
          texts.push_back(text);
          texts.back()[k] = 'b';
        }
      }
  for (std::size_t i = 0; i < texts.size(); ++i)
    m.placements.push_back({static_cast<int>(i / 900) + 1, static_cast<int>(i % 900) + 1, 1, texts[i], 0});
  m.sheets = static_cast<int>(texts.size() / 900) + 1;
  for (int codePage : {850, 1252}) {
    const std::string b = renderEscp(m, codePage);
    std::size_t from = b.find("\x1b$");
    for (const std::string& text : texts) {
      ASSERT_NE(from, std::string::npos);
      const std::size_t next = b.find("\x1b$", from + 4);
      const std::size_t end = b.find_last_not_of("\r\n\f", next == std::string::npos ? b.size() : next - 1) + 1;
      ASSERT_EQ(b.substr(from + 4, end - from - 4), toCodePage(text, codePage)) << text << " " << codePage;
      from = next;
    }
    EXPECT_EQ(from, std::string::npos);
  }
}

TEST(Render, PngAndPdfOfTheSampleSheet) {
  // An invoice-like sheet drawn at its real size: 33 lines at 6 lpi (5.5 in), 96 columns at 12 cpi (8 in).
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLinhas = 33;
  rd.TamanhoQteColunas = 96;
  rd.FonteTamanhoPadrao = 2;
  rd.Abrir();
  rd.ImpF(2, 60, "000123", FonteImpressao::Expandido | FonteImpressao::Negrito);
  rd.ImpF(2, 80, "XX", FonteImpressao::Negrito);
  rd.Imp(5, 3, "VENDA DE MERCADORIA");
  rd.Imp(5, 50, "5.101");
  rd.ImpF(8, 3, "FRIGORÍFICO SÃO JOSÉ LTDA", FonteImpressao::Negrito);
  rd.Imp(8, 70, "15/12/2026");
  rd.Imp(10, 3, "RUA DAS ACÁCIAS, 123 - CENTRO");
  rd.Imp(10, 70, "SÃO PAULO - SP");
  const char* items[][4] = {{"1001", "CARNE BOVINA TRASEIRO", " 1.250,500", "23.762,50"},
                            {"1002", "COSTELA BOVINA", "   480,000", " 9.120,00"},
                            {"2040", "MIÚDOS CONGELADOS", "   120,250", " 1.082,25"}};
  for (int i = 0; i < 3; ++i) {
    rd.ImpF(14 + i, 3, items[i][0], FonteImpressao::Comprimir17);
    rd.ImpF(14 + i, 10, items[i][1], FonteImpressao::Comprimir17);
    rd.Imp(14 + i, 60, items[i][2]);
    rd.Imp(14 + i, 82, items[i][3]);
  }
  rd.ImpF(19, 3, "DESCONTO CONCEDIDO.......:  2,00 %", FonteImpressao::Italico);
  rd.ImpF(24, 3, "VALOR TOTAL DA NOTA", FonteImpressao::Sublinhado);
  rd.ImpF(24, 80, "33.964,75", FonteImpressao::Negrito);
  rd.ImpF(28, 3, "trinta e três mil, novecentos e sessenta e quatro reais e setenta e cinco centavos",
          FonteImpressao::Comprimir20);
  rd.ImpF(31, 3, "A TRANSPORTAR....", FonteImpressao::Comprimir15);
  PageModel m = rd.current();
  m.geometry = rd.geometry();

  fs::path dir = fs::temp_directory_path() / ("vorna-picture-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto files = renderPng(m, dir.string(), "sample", 100);
  ASSERT_EQ(files.size(), 1u);
  cairo_surface_t* png = cairo_image_surface_create_from_png(files[0].c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 800);
  EXPECT_EQ(cairo_image_surface_get_height(png), 550);
  // Ink where the client's name stands (line 8, from column 3), paper where nothing was placed (line 21).
  auto darkPixels = [&](int x0, int y0, int x1, int y1) {
    int stride = cairo_image_surface_get_stride(png), dark = 0;
    unsigned char* data = cairo_image_surface_get_data(png);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint32_t px = *reinterpret_cast<uint32_t*>(data + y * stride + x * 4);
        if ((px & 0xff) < 128) ++dark;
      }
    return dark;
  };
  EXPECT_GT(darkPixels(17, 117, 200, 133), 100);
  EXPECT_EQ(darkPixels(0, 334, 800, 350), 0);
  cairo_surface_destroy(png);
  if (getenv("VORNA_UPDATE_GOLDEN")) fs::copy_file(files[0], "testdata/sample_sheet.png",
                                                    fs::copy_options::overwrite_existing);
  EXPECT_TRUE(fs::exists("testdata/sample_sheet.png"));

  // The PDF holds one page per sheet.
  rd.NovaPagina();
  rd.Imp(1, 1, "folha 2");
  m = rd.current();
  fs::path pdf = dir / "sample.pdf";
  renderPdf(m, pdf.string());
  std::string body = readFile(pdf);
  EXPECT_EQ(body.rfind("%PDF", 0), 0u);
  std::size_t pages = 0;
  for (std::size_t at = body.find("/Type /Page"); at != std::string::npos; at = body.find("/Type /Page", at + 1))
    if (body.compare(at, 12, "/Type /Pages") != 0) ++pages;
  EXPECT_EQ(pages, 2u);
  fs::remove_all(dir);
}

// A text placed as lines joined by CR LF is one placement whose lines every renderer shows: each piece on the next
// line from column 1 (its leading blank puts the first letter in column 2), in the placement's font set; a lone CR
// or LF is a blank, and so is the pair in a text placed on one line.
TEST(Render, ATextOfLinesPrintsItsLines) {
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLinhas = 8;
  rd.TamanhoQteColunas = 40;
  rd.FonteTamanhoPadrao = 1;
  rd.Abrir();
  rd.ImpLinhas(2, 5, "PRIMEIRA\r\n SEGUNDA\r\n TERCEIRA\r\n", FonteImpressao::Negrito);
  rd.Imp(6, 5, "A\rB\nC");
  rd.Imp(7, 5, "Rua\r\ndas\x1b" "Flores");
  PageModel m = rd.current();
  m.geometry = rd.geometry();
  ASSERT_EQ(m.placements.size(), 3u);
  EXPECT_EQ(m.placements[0].text, "PRIMEIRA\r\n SEGUNDA\r\n TERCEIRA\r\n");
  EXPECT_EQ(m.placements[1].text, "A B C");
  EXPECT_EQ(m.placements[2].text, "Rua das Flores");
  EXPECT_NE(placementList(m).find("\"PRIMEIRA\\r\\n SEGUNDA"), std::string::npos);
  EXPECT_EQ(characterGrid(m),
            "=== sheet 1 ===\n\n    PRIMEIRA\n SEGUNDA\n TERCEIRA\n\n    A B C\n    Rua das Flores\n\n");
  // The stream: the pieces on three lines, each placed at its own column, bold.
  const std::string escp = renderEscp(m, 850, ControlSequences{});
  const std::size_t primeira = escp.find("PRIMEIRA"), segunda = escp.find(" SEGUNDA"), terceira = escp.find(" TERCEIRA");
  ASSERT_NE(primeira, std::string::npos);
  ASSERT_NE(segunda, std::string::npos);
  ASSERT_NE(terceira, std::string::npos);
  EXPECT_EQ(escp.substr(primeira + 8, 2), "\r\n");
  EXPECT_EQ(escp.find("\x1b" "E"), escp.rfind("\x1b" "E"));  // bold once, for the three lines
  EXPECT_EQ(std::count(escp.begin() + static_cast<long>(primeira), escp.begin() + static_cast<long>(terceira), '\n'),
            2);
  // The picture: ink on the lines of the second and third pieces.
  const SheetPicture picture = renderSheetPicture(m, 1, 60);
  auto ink = [&](int line) {
    int dark = 0;
    for (int y = (line - 1) * 10; y < line * 10; ++y)
      for (int x = 0; x < picture.width; ++x) dark += (picture.pixels[static_cast<std::size_t>(y * picture.width + x)] & 0xff) < 128;
    return dark;
  };
  EXPECT_GT(ink(3), 0);
  EXPECT_GT(ink(4), 0);
  EXPECT_EQ(ink(5), 0);
}

TEST(Render, PictureErrorsAreClear) {
  PageModel m;
  m.sheets = 1;
  EXPECT_THROW(renderPng(m, "/nonexistent-dir-for-vorna", "x"), EReportError);
  m.geometry.columns = 100000;  // a component set to nonsense: refused, not a picture of gigabytes
  EXPECT_THROW(renderPng(m, "/tmp", "x", 300), EReportError);
  m.sheets = 0;
  EXPECT_THROW(renderPdf(m, "/tmp/never.pdf"), EReportError);
}

TEST(Render, FilePreviewNamesPagesByDocumentAndSheet) {
  fs::path dir = fs::temp_directory_path() / ("vorna-preview-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  PrinterSettings s;
  s.previewDir = dir.string();
  TRDprint rd{s};
  rd.OpcoesPreview.Preview = true;
  auto names = [&] {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
    return out;
  };
  // A report nobody labelled is a document of its own, numbered by report.
  for (int report = 0; report < 2; ++report) {
    rd.Abrir();
    rd.Imp(1, 1, "x");
    rd.NovaPagina();
    rd.Fechar();
  }
  EXPECT_EQ(names(), (std::set<std::string>{"documento-1-folha-1.png", "documento-1-folha-2.png", "documento-1.pdf",
                                            "documento-2-folha-1.png", "documento-2-folha-2.png", "documento-2.pdf"}));
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Previewed);
  EXPECT_EQ(removePreviewFiles(dir.string()), 6);

  // One report for the run: each document's sheets count from 1; a label is named again once the number is known,
  // a dropped document takes its mark with it, and a label that comes again in the run does not overwrite.
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Nota, "26001");
  rd.labelDocument(1, DocumentKind::Nota, "006001");
  rd.NovaPagina();
  rd.labelDocument(2, DocumentKind::Nota, " 006//002.");  // letters and digits, single dashes between them
  rd.NovaPagina();
  rd.labelDocument(3, DocumentKind::Nota, "006003");
  rd.dropSheetsFrom(3);
  rd.NovaPagina();
  rd.labelDocument(3, DocumentKind::Nota, "006001");
  rd.NovaPagina();
  rd.Fechar();
  EXPECT_EQ(rd.history().back().model.documents.size(), 3u);
  EXPECT_EQ(names(), (std::set<std::string>{"nota-006001-folha-1.png", "nota-006-002-folha-1.png",
                                            "nota-006001-2-folha-1.png", "nota-006001-2-folha-2.png",
                                            "nota-006001-a-006001.pdf"}));
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Boleto, "123");
  rd.Fechar();
  EXPECT_TRUE(fs::exists(dir / "boleto-123-folha-1.png"));
  EXPECT_TRUE(fs::exists(dir / "boleto-123.pdf"));
  rd.labelDocument(1, DocumentKind::Boleto, "9");  // no report open: nothing to name

  // A new run clears what the preview wrote, and only that: other names, folders and links stay. The names by
  // report index that earlier builds wrote go too.
  const char* ours[] = {"report1-001.png", "report1.pdf", "preview12-1000.png", "certificado-7101-folha-3.png",
                        "duplicata-4804-1-folha-1.png", "documento-4.pdf", "nota-1-a-3-2.pdf"};
  for (const char* name : ours) std::ofstream(dir / name) << "x";
  const char* others[] = {"notas.txt", "report1.txt", "reportx.png", "report1-01.png", "Report1.pdf", "report-001.png",
                          "preview.pdf", "nota-006001.png", "nota-006001-folha-.png", "nota-0060.01.pdf",
                          "notas-006001.pdf", "nota-006001-folha-1.png.bak", "Nota-006001.pdf", "nota--folha-1.png",
                          "nota-folha-1.png", "nota.pdf", "nota-4804--1.pdf"};
  for (const char* name : others) std::ofstream(dir / name) << "x";
  fs::create_directory(dir / "nota-7.pdf");
  fs::create_symlink(dir / "notas.txt", dir / "nota-8.pdf");
  EXPECT_EQ(removePreviewFiles(dir.string()), 7 + 7);
  for (const char* name : others) EXPECT_TRUE(fs::exists(dir / name)) << name;
  EXPECT_TRUE(fs::is_directory(dir / "nota-7.pdf"));
  EXPECT_TRUE(fs::is_symlink(dir / "nota-8.pdf"));
  EXPECT_FALSE(isPreviewFileName("nota-../x.pdf"));
  EXPECT_FALSE(isPreviewFileName("nota-1/folha-1.png"));

  // A document stored as printed keeps that mark when it is named again.
  rd.Abrir();
  rd.labelDocument(1, DocumentKind::Nota, "40100", "40100");
  rd.markDocumentStored(1);
  rd.labelDocument(1, DocumentKind::Nota, "000501", "40100");
  rd.NovaPagina();
  rd.labelDocument(2, DocumentKind::Nota, "40103", "40103");
  rd.markDocumentStored(5);  // no document begins there
  rd.Fechar();
  const std::vector<DocumentMark> marcas = rd.history().back().model.documents;
  ASSERT_EQ(marcas.size(), 2u);
  EXPECT_EQ(marcas[0], (DocumentMark{1, DocumentKind::Nota, "000501", "40100", true}));
  EXPECT_EQ(marcas[1], (DocumentMark{2, DocumentKind::Nota, "40103", "40103", false}));

  fs::remove_all(dir);
}

// ---- texts that overlap ----

namespace {

// What a printer does with a stream, as texts: each run of characters at the place and in the fonts it prints
// with (the pitch as its FonteImpressao bit, so that a model of them places each run where the printer did).
struct Printed {
  int sheet, line;
  long units;  // 1/60 inch from the left margin
  int fonts;
  std::string text;
};
std::vector<Printed> printedBy(const std::string& b, int codePage) {
  std::vector<Printed> out;
  int sheet = 1, line = 1, base = 10, fonts = 0;
  bool condensed = false, expanded = false, bold = false, italic = false, underline = false, open = false;
  long units = 0;
  auto pitchBit = [&] {
    const int cpi = condensed ? (base == 10 ? 17 : base == 12 ? 20 : base) : base;
    switch (cpi) {
      case 12: return FonteImpressao::Comprimir12;
      case 15: return FonteImpressao::Comprimir15;
      case 17: return FonteImpressao::Comprimir17;
      case 20: return FonteImpressao::Comprimir20;
      default: return FonteImpressao::Normal10;
    }
  };
  auto end = [&] { open = false; };
  for (std::size_t i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      const char cmd = b[++i];
      end();
      if (cmd == '$') {
        units = static_cast<unsigned char>(b[i + 1]) + 256 * static_cast<unsigned char>(b[i + 2]);
        i += 2;
      } else if (cmd == 'C') {
        i += b[i + 1] == '\0' ? 2 : 1;
      } else if (cmd == '-' || cmd == 'W') {
        (cmd == '-' ? underline : expanded) = b[++i] != 0;
      } else if (cmd == 'P' || cmd == 'M' || cmd == 'g') {
        base = cmd == 'P' ? 10 : cmd == 'M' ? 12 : 15;
      } else if (cmd == 'E' || cmd == 'F') {
        bold = cmd == 'E';
      } else if (cmd == '4' || cmd == '5') {
        italic = cmd == '4';
      }
    } else if (c == 0x0f || c == 0x12) {
      end();
      condensed = c == 0x0f;
    } else if (c == '\r') {
      end();
    } else if (c == '\n') {
      end();
      ++line;
    } else if (c == '\f') {
      end();
      ++sheet;
      line = 1;
    } else {
      fonts = pitchBit() | (expanded ? FonteImpressao::Expandido : 0) | (bold ? FonteImpressao::Negrito : 0) |
              (italic ? FonteImpressao::Italico : 0) | (underline ? FonteImpressao::Sublinhado : 0);
      if (!open) out.push_back({sheet, line, units, fonts, ""});
      open = true;
      out.back().text += fromCodePage(std::string(1, static_cast<char>(c)), codePage);
    }
  }
  return out;
}

// The printed runs as a model of their own, on the form's own grid (at 10 cpi 6 units a column, at 20 cpi 3): what
// reached the paper.
PageModel paperOf(const PageModel& m, int codePage = 850) {
  PageModel paper;
  paper.geometry = m.geometry;
  paper.sheets = m.sheets;
  const long perColumn = 60 / m.geometry.cpi();
  for (const Printed& p : printedBy(renderEscp(m, codePage), codePage))
    if (!p.text.empty())
      paper.placements.push_back({p.sheet, p.line, static_cast<int>(p.units / perColumn) + 1, p.text, p.fonts});
  return paper;
}

// An item line of 20 columns whose totals line is placed over it, a blank field over a text, a text covered whole
// and one cut in three, in bold, italic and underline.
PageModel plantedOverlap() {
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLinhas = 6;
  rd.TamanhoQteColunas = 40;
  rd.FonteTamanhoPadrao = 1;
  rd.Abrir();
  rd.Imp(1, 1, "ITEM 20 QUEIJO MINAS PADRÃO");
  rd.ImpF(1, 15, "TOTAL 1.250,00", FonteImpressao::Negrito);
  rd.ImpF(2, 5, "SUBLINHADO AQUI", FonteImpressao::Sublinhado);
  rd.Imp(2, 9, "    ");
  rd.Imp(3, 10, "COBERTO");
  rd.ImpF(3, 8, "POR INTEIRO", FonteImpressao::Italico);
  rd.Imp(4, 1, "0123456789012345678901234567890123456789");
  rd.ImpF(4, 11, "MEIO", FonteImpressao::Negrito | FonteImpressao::Sublinhado);
  rd.Imp(4, 30, "fim");
  rd.Imp(5, 20, "direita primeiro");
  rd.Imp(5, 1, "esquerda depois, longa");
  PageModel m = rd.current();
  m.geometry = rd.geometry();
  return m;
}

std::vector<std::uint32_t> pixelsOf(const PageModel& m) { return renderSheetPicture(m, 1, 100).pixels; }

}  // namespace

// A later text overwrites the cells of an earlier one on paper as in the grid (its blanks leave what is under them),
// and the preview draws what the printer gets: the stream's texts, placed as a model of their own, give the same grid
// and the same picture.
TEST(Render, OverlappingTextsPrintAsTheGridAndThePreviewShowThem) {
  const PageModel m = plantedOverlap();
  const std::string bytes = renderEscp(m);
  expectGolden(dumpEscp(bytes), "overlap.escp.txt");
  expectGolden(characterGrid(m), "overlap.grid");
  const PageModel paper = paperOf(m);
  EXPECT_EQ(characterGrid(paper), characterGrid(m));
  EXPECT_TRUE(pixelsOf(paper) == pixelsOf(m)) << "the preview differs from the paper";
  // The texts letter by letter (SemAcento): the same cells, in plain letters.
  PageModel plain = m;
  plain.plainLetters = true;
  EXPECT_EQ(characterGrid(paperOf(plain)), plainLetters(characterGrid(m)));
}

// Different pitches: the later text prints whole, the earlier one without each character reaching under it, on
// paper and in the picture.
TEST(Render, OverlapsAcrossPitchesLeaveOutWhatTheLaterTextTouches) {
  PageModel m;
  m.geometry = {3, 40, 0, 1};
  m.sheets = 1;
  // 10 cpi cells of 6 units; the 17 cpi text at column 3 spans 12 to 12 + 3 * 60 / 17 units: C and D reach under it.
  m.placements = {{1, 1, 1, "ABCDEFGHIJ", 0}, {1, 1, 3, "xyz", FonteImpressao::Comprimir17},
                  // 17 cpi cells of 60 / 17 units; the 10 cpi text at column 3 spans 12 to 24 units: d to g.
                  {1, 2, 1, "abcdefghij", FonteImpressao::Comprimir17}, {1, 2, 3, "XY", 0}};
  std::vector<std::string> runs;
  for (const Printed& p : printedBy(renderEscp(m), 850))
    runs.push_back(std::to_string(p.line) + "@" + std::to_string(p.units) + " " + p.text);
  EXPECT_EQ(runs, (std::vector<std::string>{"1@0 AB", "1@12 xyz", "1@24 EFGHIJ", "2@0 abc", "2@12 XY", "2@25 hij"}));
  PageModel first = m;
  first.placements.resize(2);
  EXPECT_TRUE(pixelsOf(paperOf(first)) == pixelsOf(first)) << "the preview differs from the paper";
}

// A later blank strikes nothing: the earlier character under it stays, while a later character that is not a blank
// still replaces it; paper, grid and picture agree.
TEST(Render, ALaterBlankLeavesTheCharacterUnderIt) {
  struct Caso {
    const char* nome;
    std::vector<std::pair<int, std::string>> textos;  // column and text, in the order placed
    std::string linha;                                // the grid's row
  };
  const Caso casos[] = {
      {"a blank field over a text", {{1, "ABCDEF"}, {3, "  "}}, "ABCDEF"},
      {"a right-aligned value over a rate's last column", {{1, " 5%"}, {3, "  12,00"}}, " 5% 12,00"},
      {"blanks and letters over a text", {{1, "ABCDEF"}, {2, "x y"}}, "AxCyEF"},
      {"letters over the earlier text's blanks", {{1, "AB  EF"}, {1, "  CD"}}, "ABCDEF"},
      {"letters over letters", {{1, "ABC"}, {2, "xy"}}, "Axy"},
      {"a text over a blank field", {{1, "      "}, {2, "ab"}}, " ab"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PageModel m;
    m.geometry = {2, 20, 0, 1};
    m.sheets = 1;
    for (const auto& [coluna, texto] : c.textos) m.placements.push_back({1, 1, coluna, texto, 0});
    EXPECT_EQ(characterGrid(m), "=== sheet 1 ===\n" + c.linha + "\n\n");
    EXPECT_EQ(characterGrid(paperOf(m)), characterGrid(m));
    EXPECT_TRUE(pixelsOf(paperOf(m)) == pixelsOf(m)) << "the preview differs from the paper";
  }
}

// Random lines of texts in the report's own pitch that overlap every way: the paper's cells are the grid's.
TEST(Render, OverlapsOfEveryShapeGiveThePaperTheGridsCells) {
  std::mt19937 random(40);
  auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  const char* pieces[] = {"A", "bc", " ", "ção", "1.250,00", "   ", "É"};
  for (int run = 0; run < 300; ++run) {
    PageModel m;
    m.geometry = {4, between(5, 60), 0, 1};
    m.sheets = between(1, 2);
    for (int i = between(1, 30); i > 0; --i) {
      std::string text;
      for (int k = between(0, 5); k > 0; --k) text += pieces[between(0, static_cast<int>(std::size(pieces)) - 1)];
      m.placements.push_back({between(1, m.sheets), between(1, 4), between(1, m.geometry.columns + 2), text,
                              between(0, 1) ? FonteImpressao::Negrito : 0});
    }
    ASSERT_EQ(characterGrid(paperOf(m)), characterGrid(m)) << "run " << run << "\n" << placementList(m);
  }
}

// Random reports in the form's own pitch, in any order of placement, over several sheets, with attributes, accents,
// blanks, line breaks, texts past the right edge and placements no component would hold: in either code page, and
// letter by letter (SemAcento), what the printer gets is the preview's grid. A 17 cpi form is left out: its columns
// are rounded to the printer's 1/60-inch places and drift from the grid's cells.
TEST(Render, EscpOfAnyReportPrintsThePreviewsGrid) {
  const char* pieces[] = {"A", "abc", "1.250,00", "0123456789ABCDEF", "  ", " ", "ª", "º", "°", "×", "ß", "ção",
                          "É", "\x7f", "\r\n"};
  // The form's pitch, and a font set that selects it again.
  const std::pair<int, int> pitches[] = {{TamanhoFonte::Cpi5, FonteImpressao::Normal10 | FonteImpressao::Expandido},
                                         {TamanhoFonte::Cpi10, FonteImpressao::Normal10},
                                         {TamanhoFonte::Cpi12, FonteImpressao::Comprimir12},
                                         {TamanhoFonte::Cpi20, FonteImpressao::Comprimir20},
                                         {TamanhoFonte::Cpi15, FonteImpressao::Comprimir15}};
  std::mt19937 random(13);
  auto between = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int run = 0; run < 200; ++run) {
    const auto [pitch, same] = pitches[between(0, static_cast<int>(std::size(pitches)) - 1)];
    PageModel m;
    // At least 60 lines: no line break takes a text below the form, where the grid would count a line of nothing.
    m.geometry = {between(60, 100), between(1, 200), between(0, 1), pitch};
    m.sheets = between(0, 5);
    int sheet = 1;
    for (int i = between(0, 80); i > 0; --i) {
      if (between(0, 12) == 0) ++sheet;
      const int s = between(0, 15) == 0 ? between(0, m.sheets + 1) : std::min(sheet, std::max(m.sheets, 1));
      const int line = between(0, 25) == 0 ? (between(0, 1) ? 0 : 1000) : between(1, 40);
      const int column = between(0, 20) == 0 ? between(0, 3000000) : between(1, m.geometry.columns + 10);
      std::string text;
      for (int k = between(0, 12) == 0 ? between(0, 20) : between(0, 6); k > 0; --k)
        text += pieces[between(0, static_cast<int>(std::size(pieces)) - 1)];
      m.placements.push_back({s, line, column, text, between(0, 7) | (between(0, 1) ? same : 0)});
    }
    PageModel plain = m;
    plain.plainLetters = true;
    const std::string grid = characterGrid(m), plainGrid = plainLetters(grid);
    for (int codePage : {850, 1252}) {
      ASSERT_EQ(characterGrid(paperOf(m, codePage)), grid) << "run " << run << "\n" << placementList(m);
      ASSERT_EQ(characterGrid(paperOf(plain, codePage)), plainGrid) << "run " << run;
    }
  }
}

// Each pitch is as wide as the printer prints it (in 1/120 inch: 10 cpi 12, 12 cpi 10, 15 cpi 8, condensed 10 cpi
// 7, condensed 12 cpi 6, expanded twice): a text that ends where the next one begins keeps every character, one
// that passes it loses what the next one reaches.
TEST(Render, ATextIsAsWideAsThePrinterPrintsItsPitch) {
  struct Caso {
    const char* nome;
    int pitch;                 // FonteTamanhoPadrao of the form
    int fonts;                 // of the earlier text, from column 1
    int length;                // its characters
    int next;                  // the column of the later text
    std::vector<std::string> runs;  // what prints, from the left, as line@units text
  };
  const std::string a12(12, 'a'), a13(13, 'a');
  const Caso casos[] = {
      {"condensed 10 cpi, 12 characters end at 0.7 inch, column 15 of a 20 cpi form", TamanhoFonte::Cpi20,
       FonteImpressao::Comprimir17, 12, 15, {"1@0 " + a12, "1@42 X"}},
      {"one more reaches under the next field", TamanhoFonte::Cpi20, FonteImpressao::Comprimir17, 13, 15,
       {"1@0 " + a12, "1@42 X"}},
      {"condensed 12 cpi on a 10 cpi form", TamanhoFonte::Cpi10, FonteImpressao::Comprimir20, 12, 7,
       {"1@0 " + a12, "1@36 X"}},
      {"15 cpi on a 12 cpi form, ending where the field begins", TamanhoFonte::Cpi12, FonteImpressao::Comprimir15, 5,
       5, {"1@0 aaaaa", "1@20 X"}},
      {"15 cpi on a 12 cpi form, a field earlier", TamanhoFonte::Cpi12, FonteImpressao::Comprimir15, 5, 4,
       {"1@0 aaa", "1@15 X"}},
      {"expanded condensed on a 20 cpi form", TamanhoFonte::Cpi20,
       FonteImpressao::Comprimir17 | FonteImpressao::Expandido, 5, 13, {"1@0 aaaaa", "1@36 X"}},
      {"expanded condensed, a column short", TamanhoFonte::Cpi20,
       FonteImpressao::Comprimir17 | FonteImpressao::Expandido, 5, 12, {"1@0 aaaa", "1@33 X"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    PageModel m;
    m.geometry = {2, 60, 0, c.pitch};
    m.sheets = 1;
    m.placements = {{1, 1, 1, std::string(static_cast<std::size_t>(c.length), 'a'), c.fonts}, {1, 1, c.next, "X", 0}};
    std::vector<std::string> runs;
    for (const Printed& p : printedBy(renderEscp(m), 850))
      runs.push_back(std::to_string(p.line) + "@" + std::to_string(p.units) + " " + p.text);
    EXPECT_EQ(runs, c.runs);
  }
}

// A condensed text of 40 characters from column 2 of a 20 cpi form ends 2.383 inches in, before the field at column
// 49 (2.40 inches): the stream and the picture hold all 40 characters, beside the field.
TEST(Render, ACondensedTextBeforeTheNextFieldKeepsAllItsCharacters) {
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLinhas = 4;
  rd.TamanhoQteColunas = 160;
  rd.FonteTamanhoPadrao = TamanhoFonte::Cpi20;
  rd.Abrir();
  const std::string natureza = "VENDA DE MERCADORIA ADQUIRIDA OU RECEBID";
  ASSERT_EQ(natureza.size(), 40u);
  rd.ImpF(2, 2, natureza, FonteImpressao::Comprimir17);
  rd.Imp(2, 49, "5.102");
  PageModel m = rd.current();
  m.geometry = rd.geometry();
  expectGolden(dumpEscp(renderEscp(m)), "condensed_before_field.escp.txt");
  const PageModel paper = paperOf(m);
  ASSERT_EQ(paper.placements.size(), 2u);
  EXPECT_EQ(paper.placements[0].text, natureza);
  EXPECT_EQ(characterGrid(paper), characterGrid(m));
  // The picture: what the paper got, and the 40th character inked.
  EXPECT_TRUE(pixelsOf(paper) == pixelsOf(m)) << "the preview differs from the paper";
  PageModel shorter = m;
  shorter.placements[0].text.pop_back();
  EXPECT_FALSE(pixelsOf(shorter) == pixelsOf(m)) << "the 40th character is not drawn";
}
