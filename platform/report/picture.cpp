// Pictures of the sheets as they would come out of the printer: PNG per sheet and one PDF, drawn with cairo.
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <dirent.h>
#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/pdf.h"
#include "platform/report/preview_files.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

namespace {

using report_detail::Segment;

const char* const kFace = "DejaVu Sans Mono";

// The four faces of a report (bold, italic), looked up once, with their glyph advance at size 1, so that a text can
// be scaled to exactly its pitch.
struct Faces {
  cairo_font_face_t* face[4] = {};
  double advance[4] = {};
  Faces() {
    for (int k = 0; k < 4; ++k) {
      face[k] = cairo_toy_font_face_create(kFace, (k & 2) ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                           (k & 1) ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
      // Measured at a large size without hinted metrics, so that the advance is the face's own.
      constexpr double kSize = 1000;
      cairo_matrix_t size, identity;
      cairo_matrix_init_scale(&size, kSize, kSize);
      cairo_matrix_init_identity(&identity);
      cairo_font_options_t* options = cairo_font_options_create();
      cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
      cairo_scaled_font_t* font = cairo_scaled_font_create(face[k], &size, &identity, options);
      cairo_text_extents_t e;
      cairo_scaled_font_text_extents(font, "M", &e);
      advance[k] = e.x_advance > 0 ? e.x_advance / kSize : 0.6;
      cairo_scaled_font_destroy(font);
      cairo_font_options_destroy(options);
    }
  }
  ~Faces() {
    for (auto* f : face) cairo_font_face_destroy(f);
  }
  Faces(const Faces&) = delete;
  Faces& operator=(const Faces&) = delete;
};

// Draws one sheet with 1 user unit = 1 inch.
using SegmentIt = std::vector<Segment>::const_iterator;

void drawSheet(cairo_t* cr, const Faces& faces, const PageModel& model, SegmentIt begin, SegmentIt end, double width,
               double height) {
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
  std::vector<cairo_glyph_t> run;
  for (SegmentIt it = begin; it != end; ++it) {
    const Segment& s = *it;
    const double top = (s.line - 1) * lineHeight;
    const double baseline = top + lineHeight * 0.76;
    const int k = (s.bold ? 1 : 0) | (s.italic ? 2 : 0);
    cairo_set_font_face(cr, faces.face[k]);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, s.charWidth / faces.advance[k], glyphHeight);
    cairo_set_font_matrix(cr, &m);
    const std::u32string chars = toUtf32(s.text());
    const std::string_view text = s.text();
    // The whole text in one run of glyphs, each at its own cell of the pitch (blanks draw nothing).
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    run.clear();
    if (cairo_scaled_font_text_to_glyphs(font, s.x, baseline, text.data(), static_cast<int>(text.size()), &glyphs,
                                         &count, nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        static_cast<std::size_t>(count) == chars.size()) {
      for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ') continue;
        cairo_glyph_t g = glyphs[i];
        g.x = s.x + static_cast<double>(i) * s.charWidth;
        g.y = baseline;
        run.push_back(g);
      }
    } else {  // a text whose characters are not one glyph each: glyph by glyph
      for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == U' ') continue;
        const std::string one = fromCodePoint(chars[i]);
        cairo_glyph_t* single = nullptr;
        int n = 0;
        const double x = s.x + static_cast<double>(i) * s.charWidth;
        if (cairo_scaled_font_text_to_glyphs(font, x, baseline, one.data(), static_cast<int>(one.size()), &single, &n,
                                             nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS)
          run.insert(run.end(), single, single + n);
        cairo_glyph_free(single);
      }
    }
    cairo_glyph_free(glyphs);
    if (!run.empty()) {
      cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
      if (s.bold) {  // a second pass a dot to the right, as the printer strikes bold
        for (auto& g : run) g.x += s.charWidth * 0.08;
        cairo_show_glyphs(cr, run.data(), static_cast<int>(run.size()));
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

struct SheetSize {
  double width, height;  // inches
};

SheetSize sizeOf(const PageModel& model, int sheet) {
  double w = report_detail::sheetWidthInches(model.geometry);
  double h = report_detail::sheetRows(model, sheet) / static_cast<double>(model.geometry.linesPerInch());
  return {std::max(w, 0.5), std::max(h, 0.5)};
}

std::string statusText(cairo_status_t status) { return cairo_status_to_string(status); }

// A sheet holds white paper, the grey edge and the ink, each blended with the paper at the letters' edges: a palette
// of two ramps (paper to ink, paper to edge) keeps every colour, at a byte a pixel.
constexpr double kInk[3] = {0.08, 0.08, 0.12};
constexpr double kEdge = 0.75;

struct SheetPalette {
  png_color colours[256];
  unsigned char inkIndex[256];   // by the red value of an inked pixel
  unsigned char edgeIndex[256];  // by the value of a grey pixel
  SheetPalette() {
    for (int k = 0; k < 128; ++k) {
      const double a = k / 127.0;
      auto blend = [a](double c) { return static_cast<png_byte>(std::lround(255 * (1 - a) + 255 * c * a)); };
      colours[k] = {blend(kInk[0]), blend(kInk[1]), blend(kInk[2])};
      colours[128 + k] = {blend(kEdge), blend(kEdge), blend(kEdge)};
    }
    for (int v = 0; v < 256; ++v) {
      const double ink = std::clamp((255 - v) / (255 * (1 - kInk[0])), 0.0, 1.0);
      inkIndex[v] = static_cast<unsigned char>(std::lround(ink * 127));
      const double edge = (255 - v) / (255 * (1 - kEdge));
      edgeIndex[v] = edge > 1 ? inkIndex[v] : static_cast<unsigned char>(128 + std::lround(edge * 127));
    }
  }
};

const SheetPalette& sheetPalette() {
  static const SheetPalette palette;
  return palette;
}

// The palette entry of each pixel of a drawn sheet, row by row without padding. The window's preview and the PNG
// files both show these colours, so that a sheet looks the same wherever it is shown.
std::vector<unsigned char> paletteIndexes(cairo_surface_t* surface) {
  const SheetPalette& palette = sheetPalette();
  cairo_surface_flush(surface);
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::vector<unsigned char> indexes(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    unsigned char* out = indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t px = row[x];
      const unsigned r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
      out[x] = (r == g && g == b) ? palette.edgeIndex[r] : palette.inkIndex[r];
    }
  }
  return indexes;
}

// Writes the drawn sheet as an 8-bit palette PNG, with zlib's fastest level and no filter (filters do not pay on
// palette images). Returns an error text, empty when written.
std::string writeSheetPng(cairo_surface_t* surface, int fd) {
  const SheetPalette& palette = sheetPalette();
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  std::vector<unsigned char> indexes = paletteIndexes(surface);
  const int own = ::dup(fd);
  std::FILE* file = own >= 0 ? ::fdopen(own, "wb") : nullptr;
  if (!file) {
    const int error = errno;
    if (own >= 0) ::close(own);
    return std::strerror(error);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    std::fclose(file);
    return "out of memory";
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y) rows[static_cast<std::size_t>(y)] = indexes.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return "write error";
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, const_cast<png_colorp>(palette.colours), 256);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0) return std::strerror(errno);
  return {};
}

}  // namespace

namespace {

// One sheet drawn on an image surface at the resolution asked, from its segments [first, end); the caller owns the
// surface.
cairo_surface_t* drawSheetImage(const PageModel& model, SegmentIt first, SegmentIt end, int sheet, double dotsPerInch,
                                const Faces& faces) {
  if (dotsPerInch <= 0 || dotsPerInch > 1200) throw EReportError("picture resolution must be within 1..1200 dpi");
  if (sheet < 1 || sheet > model.sheets)
    throw EReportError("the report has no sheet " + std::to_string(sheet));
  SheetSize size = sizeOf(model, sheet);
  const double pixels = size.width * dotsPerInch * size.height * dotsPerInch;
  if (size.width * dotsPerInch > 32000 || size.height * dotsPerInch > 32000 || pixels > 64e6)
    throw EReportError("sheet " + std::to_string(sheet) + " is too large for a picture at " +
                       std::to_string(static_cast<int>(dotsPerInch)) + " dpi");
  int w = static_cast<int>(size.width * dotsPerInch + 0.5);
  int h = static_cast<int>(size.height * dotsPerInch + 0.5);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, dotsPerInch, dotsPerInch);
  drawSheet(cr, faces, model, first, end, size.width, size.height);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

}  // namespace

SheetPicture renderSheetPicture(const PageModel& placed, int sheet, double dotsPerInch) {
  PageModel split;
  const PageModel& model = report_detail::withLineBreaks(placed, split);
  const auto segments = report_detail::layoutSegments(model);
  auto first = std::find_if(segments.begin(), segments.end(), [&](const Segment& s) { return s.sheet == sheet; });
  auto end = std::find_if(first, segments.end(), [&](const Segment& s) { return s.sheet != sheet; });
  const Faces faces;
  cairo_surface_t* surface = drawSheetImage(model, first, end, sheet, dotsPerInch, faces);
  SheetPicture picture;
  cairo_status_t status = cairo_surface_status(surface);
  if (status == CAIRO_STATUS_SUCCESS) {
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    const std::vector<unsigned char> indexes = paletteIndexes(surface);
    std::uint32_t colours[256];
    const SheetPalette& palette = sheetPalette();
    for (int k = 0; k < 256; ++k)
      colours[k] = (std::uint32_t{palette.colours[k].red} << 16) |
                   (std::uint32_t{palette.colours[k].green} << 8) | palette.colours[k].blue;
    picture.pixels.resize(indexes.size());
    std::transform(indexes.begin(), indexes.end(), picture.pixels.begin(), [&](unsigned char k) { return colours[k]; });
  }
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) throw EReportError("cannot draw sheet " + std::to_string(sheet) + ": " +
                                                         statusText(status));
  return picture;
}

namespace {

// Writes the file `name` of the folder open at dir: first as a new file under a name nobody else has, then renamed
// over `name`. So a link or a file planted at that name is replaced, never written through, and a reader never sees
// half a page. write(fd) answers an error text, empty when it wrote.
std::string writeBeside(int dir, const std::string& name, const std::function<std::string(int)>& write) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 64; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(random()));
    temporary = "." + name + suffix;
    fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return std::strerror(errno);
  }
  if (fd < 0) return std::strerror(EEXIST);
  std::string error = write(fd);
  if (::close(fd) != 0 && error.empty()) error = std::strerror(errno);
  if (error.empty() && ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0) error = std::strerror(errno);
  if (!error.empty()) ::unlinkat(dir, temporary.c_str(), 0);
  return error;
}

// A folder a picture is written in: the host's descriptor for it (files), else opened here and closed with it.
class PictureFolder {
 public:
  PictureFolder(const std::string& dir, const RunFiles* files) {
    std::string why;
    fd_ = files ? files->find(dir, true, why) : openRunFolder(dir, why);
    own_ = !files;
    if (fd_ < 0) throw EReportError("cannot write " + dir + ": " + why);
  }
  PictureFolder(const PictureFolder&) = delete;
  PictureFolder& operator=(const PictureFolder&) = delete;
  ~PictureFolder() {
    if (own_) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
  bool own_ = false;
};

// Draws every sheet of the model into the PNG file of the folder open at dir that nameOf(sheet) names (dirName
// before it in the paths answered); throws EReportError naming a file it could not write.
std::vector<std::string> writeSheetPngs(const PageModel& placed, int dir, const std::string& dirName,
                                        const std::function<std::string(int)>& nameOf, double dotsPerInch) {
  PageModel split;
  const PageModel& model = report_detail::withLineBreaks(placed, split);
  const auto segments = report_detail::layoutSegments(model);
  const Faces faces;
  std::vector<std::string> paths;
  auto next = segments.begin();
  for (int n = 1; n <= model.sheets; ++n) {
    auto first = next;
    while (next != segments.end() && next->sheet == n) ++next;
    cairo_surface_t* surface = drawSheetImage(model, first, next, n, dotsPerInch, faces);
    const std::string name = nameOf(n);
    std::string path = dirName + "/" + name;
    cairo_status_t status = cairo_surface_status(surface);
    std::string error = status == CAIRO_STATUS_SUCCESS
                            ? writeBeside(dir, name, [&](int fd) { return writeSheetPng(surface, fd); })
                            : statusText(status);
    cairo_surface_destroy(surface);
    if (!error.empty()) throw EReportError("cannot write " + path + ": " + error);
    paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace

std::vector<std::string> renderPng(const PageModel& model, const std::string& dir, const std::string& stem,
                                   double dotsPerInch) {
  const PictureFolder folder(dir, nullptr);
  return writeSheetPngs(
      model, folder.fd(), dir,
      [&](int n) {
        char name[32];
        std::snprintf(name, sizeof name, "-%03d.png", n);
        return stem + name;
      },
      dotsPerInch);
}

cairo_status_t report_detail::finishPdf(cairo_t* cr, cairo_surface_t* surface) {
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status;
}

namespace {

cairo_status_t writeToDescriptor(void* closure, const unsigned char* data, unsigned int length) {
  const int fd = *static_cast<const int*>(closure);
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return CAIRO_STATUS_WRITE_ERROR;
    data += n;
    length -= static_cast<unsigned int>(n);
  }
  return CAIRO_STATUS_SUCCESS;
}

// The report as one PDF, into the file of the folder open at dir called name (path names it in the error).
void writePdf(const PageModel& placed, int dir, const std::string& name, const std::string& path) {
  PageModel split;
  const PageModel& model = report_detail::withLineBreaks(placed, split);
  if (model.sheets < 1) throw EReportError("cannot write " + path + ": the report has no sheet");
  const auto segments = report_detail::layoutSegments(model);
  const std::string error = writeBeside(dir, name, [&](int fd) -> std::string {
    auto next = segments.begin();
    SheetSize first = sizeOf(model, 1);
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(writeToDescriptor, &fd, first.width * 72, first.height * 72);
    cairo_t* cr = cairo_create(surface);
    const Faces faces;
    for (int n = 1; n <= model.sheets; ++n) {
      auto first = next;
      while (next != segments.end() && next->sheet == n) ++next;
      SheetSize size = sizeOf(model, n);
      cairo_pdf_surface_set_size(surface, size.width * 72, size.height * 72);
      cairo_save(cr);
      cairo_scale(cr, 72, 72);
      drawSheet(cr, faces, model, first, next, size.width, size.height);
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    const cairo_status_t status = report_detail::finishPdf(cr, surface);
    return status == CAIRO_STATUS_SUCCESS ? "" : statusText(status);
  });
  if (!error.empty()) throw EReportError("cannot write " + path + ": " + error);
}

}  // namespace

void renderPdf(const PageModel& placed, const std::string& path) {
  const std::filesystem::path file(path);
  const std::string dir = file.has_parent_path() ? file.parent_path().string() : ".";
  const PictureFolder folder(dir, nullptr);
  writePdf(placed, folder.fd(), file.filename().string(), path);
}

void releasePictureCaches() {
  cairo_debug_reset_static_data();
  FcFini();
}

const char* documentKindWord(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::Nota: return "nota";
    case DocumentKind::Duplicata: return "duplicata";
    case DocumentKind::Boleto: return "boleto";
    case DocumentKind::Certificado: return "certificado";
    case DocumentKind::Documento: break;
  }
  return "documento";
}

FilePreview::FilePreview(std::string dir, double dotsPerInch, std::shared_ptr<RunFiles> files)
    : dir_(std::move(dir)), dpi_(dotsPerInch), runFiles_(std::move(files)) {}

namespace {

// A label as it goes into a file name: letters and digits, every other run of characters one dash ("4804/1" ->
// "4804-1"), none at either end, so that it can never leave the folder.
std::string fileLabel(std::string_view label) {
  std::string out;
  bool gap = false;
  for (char c : label) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      if (gap && !out.empty()) out += '-';
      out += c;
      gap = false;
    } else {
      gap = true;
    }
  }
  return out.empty() ? "0" : out;
}

}  // namespace

std::string FilePreview::unused(std::vector<std::string>& written, const std::string& stem) {
  std::string name = stem;
  for (int k = 2; std::find(written.begin(), written.end(), name) != written.end(); ++k)
    name = stem + "-" + std::to_string(k);
  written.push_back(name);
  return name;
}

bool FilePreview::show(const PageModel& model, int) {
  ++shown_;
  // The document of each sheet, and where its sheets count from.
  struct Part {
    int firstSheet;
    std::string kind, label, stem;
  };
  std::vector<Part> parts;
  const bool unlabelledStart = model.documents.empty() || model.documents.front().firstSheet > 1;
  if (unlabelledStart) parts.push_back({1, "documento", std::to_string(shown_), ""});
  for (const DocumentMark& mark : model.documents)
    if (mark.firstSheet <= model.sheets)
      parts.push_back({std::max(mark.firstSheet, 1), documentKindWord(mark.kind), fileLabel(mark.label), ""});
  for (Part& part : parts) part.stem = unused(pages_, part.kind + "-" + part.label);
  std::size_t at = 0;
  const PictureFolder folder(dir_, runFiles_.get());
  files_ = writeSheetPngs(
      model, folder.fd(), dir_,
      [&](int n) {
        while (at + 1 < parts.size() && parts[at + 1].firstSheet <= n) ++at;
        return parts[at].stem + "-folha-" + std::to_string(n - parts[at].firstSheet + 1) + ".png";
      },
      dpi_);
  std::string pdfStem = parts.front().kind + "-" + parts.front().label;
  if (parts.size() > 1) pdfStem += "-a-" + parts.back().label;
  const std::string pdfName = unused(pdfs_, pdfStem) + ".pdf";
  std::string pdf = dir_ + "/" + pdfName;
  writePdf(model, folder.fd(), pdfName, pdf);
  files_.push_back(pdf);
  return false;
}

namespace {
bool digitsThen(std::string_view& rest, std::size_t least) {
  std::size_t n = 0;
  while (n < rest.size() && rest[n] >= '0' && rest[n] <= '9') ++n;
  rest.remove_prefix(n);
  return n >= least;
}
}  // namespace

bool isPreviewFileName(std::string_view name) {
  // A page or a PDF by document: kind, the labels (letters and digits between single dashes), then the sheet.
  static const std::regex byDocument(
      "(nota|duplicata|boleto|certificado|documento)(-[0-9A-Za-z]+)+(-folha-[0-9]+\\.png|\\.pdf)");
  if (std::regex_match(name.begin(), name.end(), byDocument)) return true;
  // Pages that earlier builds of this program wrote, by report index.
  std::string_view rest = name;
  bool stem = false;
  for (std::string_view s : {"report", "preview"})
    if (rest.substr(0, s.size()) == s) {
      rest.remove_prefix(s.size());
      stem = true;
      break;
    }
  if (!stem || !digitsThen(rest, 1)) return false;
  if (rest == ".pdf") return true;
  if (rest.substr(0, 1) != "-") return false;
  rest.remove_prefix(1);
  return digitsThen(rest, 3) && rest == ".png";
}

int removePreviewFiles(const std::string& dir) {
  const PictureFolder folder(dir, nullptr);
  return removePreviewFiles(folder.fd(), dir);
}

int removePreviewFiles(int dir, const std::string& name) {
  // A descriptor of its own: reading the folder moves its offset.
  const int own = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = own >= 0 ? ::fdopendir(own) : nullptr;
  if (!listing) {
    const int error = errno;
    if (own >= 0) ::close(own);
    throw EReportError("cannot remove " + name + ": " + std::strerror(error));
  }
  std::vector<std::string> pages;
  while (const dirent* entry = ::readdir(listing))
    if (isPreviewFileName(entry->d_name)) pages.emplace_back(entry->d_name);
  ::closedir(listing);
  int removed = 0;
  for (const std::string& page : pages) {
    // Only a regular file: a link, a folder or anything else at such a name is not the preview's.
    struct stat st {};
    if (::fstatat(dir, page.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(dir, page.c_str(), 0) != 0 && errno != ENOENT)
      throw EReportError("cannot remove " + name + "/" + page + ": " + std::strerror(errno));
    ++removed;
  }
  return removed;
}

}  // namespace vorna
