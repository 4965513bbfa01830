// The banded page report: layout with cairo's text measurements, PDF with cairo.
#include "platform/report/banded.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/report/pdf.h"
#include "platform/report/rdprint.h"

namespace vorna {

namespace {

const char* const kFace = "DejaVu Sans";
constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr double kLineFactor = 1.25;  // line height over font size

// Points in, millimetres out: 8 pt gives 8 * 25.4 / 72 * 1.25, about 3.53 mm.
double lineHeight(double size) { return size * kMmPerPoint * kLineFactor; }

// The size is converted to millimetres because both contexts that use it, the measuring one and
// the scaled PDF one, count one unit as a millimetre.
void selectFont(cairo_t* cr, double size, bool bold, bool italic) {
  cairo_select_font_face(cr, kFace, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size * kMmPerPoint);
}

// Takes the advance, not the inked width, so blanks at the ends count too. The result depends on
// the font last selected on cr.
double advance(cairo_t* cr, const std::string& text) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  return e.x_advance;
}

// A measuring context in millimetres.
struct Measure {
  // One pixel is enough, as this surface is only measured on and never drawn to.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  ~Measure() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

// The longest prefix of text (whole characters) that fits in width.
std::string cutToWidth(cairo_t* cr, const std::string& text, double width) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    nextChar(text, i);
    // The whole prefix is measured again for each added character instead of summing single
    // widths. The result is empty when the first character is already too wide, which wrap has to
    // handle.
    std::string longer = out + text.substr(start, i - start);
    if (advance(cr, longer) > width) break;
    out = std::move(longer);
  }
  return out;
}

// Wraps at blanks (and at line breaks of the text); a word wider than the width is cut into pieces that fit.
std::vector<std::string> wrap(cairo_t* cr, const std::string& text, double width) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find_first_of("\r\n", start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string line;
    std::size_t p = 0;
    // An index of size() is still allowed, for the empty word after a closing blank; size() + 1
    // marks the end.
    while (p <= paragraph.size()) {
      std::size_t blank = paragraph.find(' ', p);
      std::string word = paragraph.substr(p, blank == std::string::npos ? std::string::npos : blank - p);
      p = blank == std::string::npos ? paragraph.size() + 1 : blank + 1;
      // Leading, trailing and repeated blanks vanish here: "a  b" comes out as "a b".
      if (word.empty()) continue;
      std::string candidate = line.empty() ? word : line + " " + word;
      if (advance(cr, candidate) <= width) {
        line = std::move(candidate);
        continue;
      }
      if (!line.empty()) lines.push_back(line);
      line.clear();
      // Each turn removes at least one character, so the loop ends even in a very narrow column.
      // The remainder starts the next line, and following words may join it.
      while (advance(cr, word) > width) {
        std::string piece = cutToWidth(cr, word, width);
        if (piece.empty()) {  // not even one character fits: it goes alone
          std::size_t one = 0;
          nextChar(word, one);
          piece = word.substr(0, one);
        }
        lines.push_back(piece);
        word.erase(0, piece.size());
      }
      line = word;
    }
    // Empty text still yields one empty line, so a cell has at least one. Later empty paragraphs
    // are dropped: "a\n\nb" gives two lines.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    if (end == std::string::npos) break;
    // CR LF counts as one break, so it is skipped as a pair.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
  return lines;
}

// A variable's value is appended to the fixed text, which serves as its prefix: "Pag.: " on page 3
// becomes "Pag.: 3".
std::string textOf(const BandText& t, TDateTime printDate, int page) {
  switch (t.variable) {
    case BandText::Variable::PrintDate: return t.text + FormatDateTime("dd/mm/yyyy", printDate);
    case BandText::Variable::PageNumber: return t.text + std::to_string(page);
    case BandText::Variable::None: break;
  }
  return t.text;
}

void placeBand(LaidOutPage& page, const std::vector<BandText>& band, double x0, double y0, TDateTime printDate,
               int number) {
  for (const BandText& t : band)
    page.texts.push_back({x0 + t.left, y0 + t.top, t.width, textOf(t, printDate, number), t.size, t.bold, t.italic,
                          t.align});
}

const char* alignName(BandAlign a) {
  switch (a) {
    case BandAlign::Right: return "right";
    case BandAlign::Center: return "center";
    case BandAlign::Left: break;
  }
  return "left";
}

// cairo hands over the PDF in chunks; the closure is the string collecting them, which must
// outlive the surface.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<LaidOutPage> layoutBandedReport(const BandedReportLayout& layout,
                                            const std::vector<std::vector<std::string>>& rows, TDateTime printDate) {
  Measure m;
  const double x0 = layout.marginLeft;
  const double right = layout.pageWidth - layout.marginRight;
  // With the default layout the footer starts at 297 - 19.05 - 8 = 269.95 mm and the body at 36.35
  // mm, leaving room for 66 lines of 8 pt.
  const double footerTop = layout.pageHeight - layout.marginBottom - layout.footerHeight;
  const double bodyTop = layout.marginTop + layout.headerHeight;
  const double step = lineHeight(layout.detailSize);
  // Ensures that an empty page holds at least one line; otherwise the cut at the footer would drop
  // every detail text.
  if (footerTop - bodyTop < step) throw EReportError("the report's bands leave no room for a detail line");

  std::vector<LaidOutPage> pages;
  double y = 0;
  // Opens a page with both bands and moves y back to the top of the body. The page number is the
  // count after adding the page, so it starts at 1.
  auto newPage = [&] {
    pages.emplace_back();
    LaidOutPage& page = pages.back();
    int number = static_cast<int>(pages.size());
    placeBand(page, layout.header, x0, layout.marginTop, printDate, number);
    for (const BandColumn& c : layout.columns)
      page.texts.push_back({x0 + c.left, layout.marginTop + layout.headingTop, c.width, c.heading,
                            layout.headingSize, true, false, c.align});
    double under = layout.marginTop + layout.headingTop + lineHeight(layout.headingSize) + 0.5;
    page.lines.push_back({x0, under, right, under});
    page.lines.push_back({x0, footerTop, right, footerTop});
    placeBand(page, layout.footer, x0, footerTop + 1, printDate, number);
    y = bodyTop;
  };
  // Done before the rows, so a report without rows still has one page with its bands.
  newPage();

  for (const auto& row : rows) {
    // Wrapping and cutting measure with the current font, so it has to be the one the detail texts
    // are drawn in.
    selectFont(m.cr, layout.detailSize, false, false);
    std::vector<std::vector<std::string>> cells;
    std::size_t tallest = 1;
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
      const BandColumn& column = layout.columns[c];
      // A row shorter than the column list gets empty cells, and surplus texts are ignored.
      std::string text = c < row.size() ? row[c] : std::string();
      if (column.stretch) cells.push_back(wrap(m.cr, text, column.width));
      else cells.push_back({cutToWidth(m.cr, text, column.width)});
      tallest = std::max(tallest, cells.back().size());
    }
    double height = static_cast<double>(tallest) * step;
    // The row moves whole to a new page, except when it already stands at the top: a fresh page
    // would offer no more room, so it stays and is cut.
    if (y + height > footerTop && y > bodyTop) newPage();
    for (std::size_t c = 0; c < layout.columns.size(); ++c) {
      const BandColumn& column = layout.columns[c];
      for (std::size_t l = 0; l < cells[c].size(); ++l) {
        double top = y + static_cast<double>(l) * step;
        if (top + step > footerTop) break;  // a row taller than a page is cut at its end
        pages.back().texts.push_back({x0 + column.left, top, column.width, cells[c][l], layout.detailSize, false,
                                      false, column.align});
      }
    }
    // After a cut row y lies beyond the footer, which makes the next row open a page.
    y += height;
  }
  return pages;
}

std::vector<std::string> describePages(const std::vector<LaidOutPage>& pages) {
  std::vector<std::string> out;
  char buffer[128];
  for (std::size_t p = 0; p < pages.size(); ++p) {
    out.push_back("=== page " + std::to_string(p + 1) + " ===");
    for (const PlacedText& t : pages[p].texts) {
      // Only the numbers and flags pass through the fixed buffer; the text is appended afterwards,
      // so its length is not limited.
      std::snprintf(buffer, sizeof buffer, "%7.2f %7.2f %6.2f %4.1f%s%s %-6s ", t.x, t.y, t.width, t.size,
                    t.bold ? " bold" : "", t.italic ? " italic" : "", alignName(t.align));
      out.push_back(buffer + ("\"" + t.text + "\""));
    }
  }
  return out;
}

std::string renderBandedPdf(const BandedReportLayout& layout, const std::vector<LaidOutPage>& pages) {
  std::string bytes;
  const double points = 72.0 / 25.4;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(appendBytes, &bytes, layout.pageWidth * points, layout.pageHeight * points);
  // The same report gives the same file: no creation date.
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, "");
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "VORNA");
  cairo_t* cr = cairo_create(surface);
  for (const LaidOutPage& page : pages) {
    // Save and restore keep the scale from multiplying from page to page.
    cairo_save(cr);
    // From here one unit is a millimetre, so layout positions, font sizes and the line width are
    // used unchanged.
    cairo_scale(cr, points, points);
    cairo_set_source_rgb(cr, 0.4, 0.4, 0.4);
    cairo_set_line_width(cr, 0.2);
    for (const PlacedLine& l : page.lines) {
      cairo_move_to(cr, l.x1, l.y1);
      cairo_line_to(cr, l.x2, l.y2);
      cairo_stroke(cr);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PlacedText& t : page.texts) {
      selectFont(cr, t.size, t.bold, t.italic);
      cairo_font_extents_t fe;
      cairo_font_extents(cr, &fe);
      double w = advance(cr, t.text);
      double x = t.x;
      // A text 3 mm wide in a 20 mm box at 6.35 starts at 23.35. One wider than its box sticks out
      // to the left.
      if (t.align == BandAlign::Right) x = t.x + t.width - w;
      else if (t.align == BandAlign::Center) x = t.x + (t.width - w) / 2;
      // cairo places text by its baseline, while t.y is the top of the line, hence the ascent.
      cairo_move_to(cr, x, t.y + fe.ascent);
      cairo_show_text(cr, t.text.c_str());
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  // cairo's drawing calls report nothing themselves and keep the error in the context or surface,
  // so one check at the end covers all pages. The bytes are complete only once the surface is
  // finished.
  const cairo_status_t status = report_detail::finishPdf(cr, surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EReportError(std::string("cannot draw the report: ") + cairo_status_to_string(status));
  return bytes;
}

// The header is searched first, so it wins when a name occurs in both bands. The reference points
// into Layout and lasts only while that band's vector is not resized or replaced.
BandText& TBandedReport::Label(const std::string& name) {
  for (auto* band : {&Layout.header, &Layout.footer})
    for (BandText& t : *band)
      if (t.name == name) return t;
  throw std::out_of_range("o relatório não tem o rótulo " + name);
}

std::vector<LaidOutPage> TBandedReport::Prepare() {
  // Runs before Layout or the query is read, so it can still change labels, columns or the data
  // set.
  if (BeforePrint) BeforePrint();
  std::vector<std::vector<std::string>> rows;
  // Without an active query there are no rows, and the result is a page with bands only.
  if (DataPipeline && DataPipeline->Active()) {
    for (DataPipeline->First(); !DataPipeline->Eof(); DataPipeline->Next()) {
      std::vector<std::string> row;
      for (const BandColumn& c : Layout.columns) row.push_back(DataPipeline->FieldByName(c.field).AsString());
      rows.push_back(std::move(row));
    }
    // Leaves the query on its first row instead of at the end.
    DataPipeline->First();
  }
  return layoutBandedReport(Layout, rows, Date());
}

void TBandedReport::Print() {
  // Layout is passed by reference and Prepare finishes before drawing starts, so a page size set
  // in BeforePrint still counts.
  std::string pdf = renderBandedPdf(Layout, Prepare());
  if (DeviceType == Device::Printer) {
    commandSink(PrinterCommand)->send(pdf);
    return;
  }
  // Checked only after the PDF is built, so BeforePrint has already run when this throws.
  if (!Preview) throw EReportError("não há onde mostrar o relatório na tela");
  Preview(pdf);
}

}  // namespace vorna
