// Pictures of the sheets as they would come out of the printer: PNG per sheet and one PDF, drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/report/layout.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

namespace {

using report_detail::Segment;

const char* const kFace = "DejaVu Sans Mono";

// Glyph advance of the face at size 1, so that a text can be scaled to exactly its pitch.
double unitAdvance(cairo_t* cr, bool bold, bool italic) {
  cairo_select_font_face(cr, kFace, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 1.0);
  cairo_text_extents_t e;
  cairo_text_extents(cr, "M", &e);
  return e.x_advance > 0 ? e.x_advance : 0.6;
}

// Draws one sheet with 1 user unit = 1 inch.
using SegmentIt = std::vector<Segment>::const_iterator;

void drawSheet(cairo_t* cr, const PageModel& model, SegmentIt begin, SegmentIt end, double width, double height) {
  const double lineHeight = 1.0 / model.geometry.linesPerInch();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
  // The edge of the form, so that a viewer shows where the sheet ends.
  cairo_set_source_rgb(cr, 0.75, 0.75, 0.75);
  cairo_set_line_width(cr, 0.01);
  cairo_rectangle(cr, 0.005, 0.005, width - 0.01, height - 0.01);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.08, 0.08, 0.12);
  // Dot-matrix letters fill most of the line's height whatever the pitch; the pitch only narrows them.
  const double glyphHeight = std::min(lineHeight * 0.82, 0.16);
  for (SegmentIt it = begin; it != end; ++it) {
    const Segment& s = *it;
    const double top = (s.line - 1) * lineHeight;
    const double baseline = top + lineHeight * 0.76;
    {
      const double advance = unitAdvance(cr, s.bold, s.italic);
      cairo_matrix_t m;
      cairo_matrix_init_scale(&m, s.charWidth / advance, glyphHeight);
      cairo_set_font_matrix(cr, &m);
      std::u32string chars = toUtf32(s.text());
      for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ') continue;
        std::string one = fromCodePoint(chars[i]);
        double x = s.x + static_cast<double>(i) * s.charWidth;
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, one.c_str());
        if (s.bold) {  // a second pass a dot to the right, as the printer strikes bold
          cairo_move_to(cr, x + s.charWidth * 0.08, baseline);
          cairo_show_text(cr, one.c_str());
        }
      }
      if (s.underline && !chars.empty()) {
        cairo_set_line_width(cr, lineHeight * 0.06);
        double y = baseline + lineHeight * 0.1;
        cairo_move_to(cr, s.x, y);
        cairo_line_to(cr, s.x + static_cast<double>(chars.size()) * s.charWidth, y);
        cairo_stroke(cr);
      }
    }
  }
}

struct SheetSize {
  double width, height;  // inches
};

SheetSize sizeOf(const PageModel& model, int sheet) {
  double w = report_detail::sheetWidthInches(model.geometry);
  double h = report_detail::sheetRows(model, sheet) / static_cast<double>(model.geometry.linesPerInch());
  return {std::max(w, 0.5), std::max(h, 0.5)};
}

std::string statusText(cairo_status_t status) { return cairo_status_to_string(status); }

}  // namespace

namespace {

// One sheet drawn on an image surface at the resolution asked; the caller owns the surface.
cairo_surface_t* drawSheetImage(const PageModel& model, const std::vector<Segment>& segments, int sheet,
                                double dotsPerInch) {
  if (dotsPerInch <= 0 || dotsPerInch > 1200) throw EReportError("picture resolution must be within 1..1200 dpi");
  if (sheet < 1 || sheet > model.sheets)
    throw EReportError("the report has no sheet " + std::to_string(sheet));
  SheetSize size = sizeOf(model, sheet);
  const double pixels = size.width * dotsPerInch * size.height * dotsPerInch;
  if (size.width * dotsPerInch > 32000 || size.height * dotsPerInch > 32000 || pixels > 64e6)
    throw EReportError("sheet " + std::to_string(sheet) + " is too large for a picture at " +
                       std::to_string(static_cast<int>(dotsPerInch)) + " dpi");
  auto first = std::find_if(segments.begin(), segments.end(), [&](const Segment& s) { return s.sheet == sheet; });
  auto end = std::find_if(first, segments.end(), [&](const Segment& s) { return s.sheet != sheet; });
  int w = static_cast<int>(size.width * dotsPerInch + 0.5);
  int h = static_cast<int>(size.height * dotsPerInch + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, dotsPerInch, dotsPerInch);
  drawSheet(cr, model, first, end, size.width, size.height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace

SheetPicture renderSheetPicture(const PageModel& model, int sheet, double dotsPerInch) {
  cairo_surface_t* surface = drawSheetImage(model, report_detail::layoutSegments(model), sheet, dotsPerInch);
  SheetPicture picture;
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      std::copy(row, row + picture.width, picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    }
  }
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw EReportError("cannot draw sheet " + std::to_string(sheet) + ": " +
                                                         statusText(status));
  return picture;
}

std::vector<std::string> renderPng(const PageModel& model, const std::string& dir, const std::string& stem,
                                   double dotsPerInch) {
  const auto segments = report_detail::layoutSegments(model);
  std::vector<std::string> paths;
  for (int n = 1; n <= model.sheets; ++n) {
    cairo_surface_t* surface = drawSheetImage(model, segments, n, dotsPerInch);
    char name[32];
    std::snprintf(name, sizeof name, "-%03d.png", n);
    std::string path = dir + "/" + stem + name;
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) throw EReportError("cannot write " + path + ": " + statusText(status));
    paths.push_back(std::move(path));
  }
  return paths;
}

void renderPdf(const PageModel& model, const std::string& path) {
  if (model.sheets < 1) throw EReportError("cannot write " + path + ": the report has no sheet");
  const auto segments = report_detail::layoutSegments(model);
  auto next = segments.begin();
  SheetSize first = sizeOf(model, 1);
  cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), first.width * 72, first.height * 72);
  cairo_t* cr = cairo_create(surface);
  for (int n = 1; n <= model.sheets; ++n) {
    auto first = next;
    while (next != segments.end() && next->sheet == n) ++next;
    SheetSize size = sizeOf(model, n);
    cairo_pdf_surface_set_size(surface, size.width * 72, size.height * 72);
    cairo_save(cr);
    cairo_scale(cr, 72, 72);
    drawSheet(cr, model, first, next, size.width, size.height);
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw EReportError("cannot write " + path + ": " + statusText(status));
}

void releasePictureCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

FilePreview::FilePreview(std::string dir, std::string stem, double dotsPerInch)
    : dir_(std::move(dir)), stem_(std::move(stem)), dpi_(dotsPerInch) {}

bool FilePreview::show(const PageModel& model, int) {
  const std::string stem = stem_ + std::to_string(++shown_);
  files_ = renderPng(model, dir_, stem, dpi_);
  std::string pdf = dir_ + "/" + stem + ".pdf";
  renderPdf(model, pdf);
  files_.push_back(pdf);
  return false;
}

}  // namespace vorna
