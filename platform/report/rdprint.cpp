/*
 * Turns the texts a print routine places by line and column into measured pieces of line, and runs
 * a report from opening to closing. Between Abrir and Fechar each text goes through place into one
 * page model; Fechar takes that model out, previews it or renders it to a byte stream for a sink,
 * and appends the outcome to the history. withLineBreaks splits texts at their line breaks,
 * layoutSegments sorts, measures and cuts them, and LinePlan decides, character by character, what
 * prints where texts meet. Positions stay whole steps of 1/120 inch until the layout's last loop.
 */
#include "platform/report/rdprint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "platform/report/layout.h"
#include "platform/settings/settings.h"
#include "platform/text/text.h"


namespace vorna {

// The result is never zero, which the divisions by cpi in columnUnits and sheetWidthInches rely
// on.
int pitchCpi(int fonteTamanhoPadrao) {
  static const int cpi[] = {5, 10, 12, 17, 20, 15};
  if (fonteTamanhoPadrao < 0 || fonteTamanhoPadrao > 5) return 10;
  return cpi[fonteTamanhoPadrao];
}

namespace report_detail {

// charUnits has no width for 5 cpi, so that form is taken as 10 cpi expanded: 2 * 12 = 24 steps,
// which is 120 / 5. This function and defaultExpanded must therefore change together.
int defaultBaseCpi(const Geometry& g) { return g.cpi() == 5 ? 10 : g.cpi(); }
bool defaultExpanded(const Geometry& g) { return g.cpi() == 5; }

int charUnits(int baseCpi, bool expanded) {
  int units = 12;
  switch (baseCpi) {
    case 12: units = 10; break;
    case 15: units = 8; break;
    case 17: units = 7; break;
    case 20: units = 6; break;
    default: units = 12;
  }
  return expanded ? 2 * units : units;
}

// Rounds the column's place to the nearest 1/60 inch, then doubles it into steps, so the result is
// even. Column 2 at 17 cpi: (120 + 17) / 34 = 4 sixtieths, 8 steps, while a character there is 7
// wide. The 64-bit product keeps a huge column from overflowing.
long columnUnits(const Geometry& g, int column) {
  const long long cpi = g.cpi();
  const long long sixtieths = (static_cast<long long>(column - 1) * 120 + cpi) / (2 * cpi);
  return static_cast<long>(2 * sixtieths);
}

// End of a default-pitch character in the last column: for 80 columns at 10 cpi, 948 + 12 = 960
// steps, 8 inches. It is built from columnUnits so that the edge and the text places share one
// rounding.
long rightEdgeUnits(const Geometry& g) {
  if (g.columns <= 0) return 0;
  return columnUnits(g, g.columns) + charUnits(defaultBaseCpi(g), defaultExpanded(g));
}
double sheetWidthInches(const Geometry& g) { return std::max(g.columns, 0) / static_cast<double>(g.cpi()); }

int sheetRows(const PageModel& model, int sheet) {
  // No form runs past line 999, whatever a component was set to.
  int rows = std::clamp(model.geometry.lines, 0, 999);
  for (const Placement& p : model.placements)
    if (p.sheet == sheet && p.line <= 999) rows = std::max(rows, p.line);
  return rows;
}

namespace {

// The pitch a font set selects: the lowest pitch bit, else none (0).
int fontCpi(int fonts) {
  // The table runs from the lowest bit up, which is why 15 cpi stands last, and the first match
  // wins: fonts 16 + 64 give 10 cpi. A new entry must keep that order.
  static const std::pair<int, int> bits[] = {{FonteImpressao::Normal10, 10},
                                             {FonteImpressao::Comprimir12, 12},
                                             {FonteImpressao::Comprimir17, 17},
                                             {FonteImpressao::Comprimir20, 20},
                                             {FonteImpressao::Comprimir15, 15}};
  for (auto [bit, cpi] : bits)
    if (fonts & bit) return cpi;
  return 0;
}

}  // namespace

// Returns model itself when no text has a line break, else buffer, so buffer must live as long as
// the result is used. It must also be a different object, since it is emptied before model's
// placements are read. After a split, indexes into the result no longer match those of model.
const PageModel& withLineBreaks(const PageModel& model, PageModel& buffer) {
  const auto breaks = [](const Placement& p) { return p.text.find("\r\n") != std::string::npos; };
  if (std::none_of(model.placements.begin(), model.placements.end(), breaks)) return model;
  buffer = model;
  buffer.placements.clear();
  buffer.placements.reserve(model.placements.size());
  for (const Placement& p : model.placements) {
    if (!breaks(p)) {
      buffer.placements.push_back(p);
      continue;
    }
    int line = p.line, column = p.column;
    for (std::size_t from = 0;;) {
      const std::size_t to = p.text.find("\r\n", from);
      Placement piece = p;
      piece.line = line;
      piece.column = column;
      piece.text = p.text.substr(from, to == std::string::npos ? std::string::npos : to - from);
      // The pair after the last line moves the head down and places nothing.
      if (to != std::string::npos || !piece.text.empty()) buffer.placements.push_back(std::move(piece));
      if (to == std::string::npos) break;
      from = to + 2;
      ++line;
      column = 1;
    }
  }
  return buffer;
}

// Works in four passes: sort what can print, measure each text and cut it at the right edge, take
// overlapped characters out line by line, then convert the places to inches. A placement may give
// no segment, one or several.
std::vector<Segment> layoutSegments(const PageModel& model) {
  const Geometry& g = model.geometry;
  const long edge = rightEdgeUnits(g);
  // Print order by a small key, so that sorting moves 16 bytes a text rather than whole segments.
  std::vector<std::pair<std::int64_t, std::size_t>> order;
  order.reserve(model.placements.size());
  for (std::size_t i = 0; i < model.placements.size(); ++i) {
    const Placement& p = model.placements[i];
    // Unprintable positions are dropped silently. The bounds also protect the packed key below: a
    // line of 1024 or more would carry into the sheet's bits and sort on the wrong sheet.
    if (p.sheet < 1 || p.sheet > model.sheets || p.line < 1 || p.line > 999 || p.column < 1) continue;
    // line <= 999 takes 10 bits, a positive int column 31.
    order.emplace_back((static_cast<std::int64_t>(p.sheet) << 41) | (static_cast<std::int64_t>(p.line) << 31) |
                           static_cast<std::int64_t>(p.column),
                       i);
  }
  // Stable, so texts at the same sheet, line and column stay in the order they were placed.
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Segment> segments;
  segments.reserve(order.size());
  for (const auto& [key, index] : order) {
    const Placement& p = model.placements[index];
    Segment s;
    s.sheet = p.sheet;
    s.line = p.line;
    s.column = p.column;
    // Zero means the text chose no pitch and takes the form's. On a 5 cpi form such a text is 10
    // cpi expanded, 24 steps a character, while one with font bit 64 is 7 steps wide and expands
    // only if bit 8 asks for it. The starting place still uses the form's pitch, whatever the
    // text's own.
    const int own = fontCpi(p.fonts);
    s.baseCpi = own ? own : defaultBaseCpi(g);
    s.expanded = (p.fonts & FonteImpressao::Expandido) || (!own && defaultExpanded(g));
    s.bold = p.fonts & FonteImpressao::Negrito;
    s.italic = p.fonts & FonteImpressao::Italico;
    s.underline = p.fonts & FonteImpressao::Sublinhado;
    s.units = columnUnits(g, p.column);
    s.charUnits = charUnits(s.baseCpi, s.expanded);
    // What passes the right edge would wrap on the printer and spoil the rest of the form: cut it.
    const long fit = charsBefore(edge, s.units, s.charUnits);
    if (fit <= 0) continue;
    s.placed = p.text;
    // A UTF-8 text never has fewer bytes than characters, so the byte count rules out a cut before
    // the characters need counting.
    if (static_cast<long>(p.text.size()) > fit && static_cast<long>(Length(p.text)) > fit) {
      s.changed = Copy(p.text, 1, fit);
      s.own = true;
    }
    // Runs after the cut, which stays right because plainLetters swaps one character for one
    // character.
    if (model.plainLetters) {
      s.changed = plainLetters(s.text());
      s.own = true;
    }
    // The placement's index survives the sort by column; the overlap step needs it to know which
    // text came later.
    s.order = index;
    segments.push_back(std::move(s));
  }
  // Lines where texts overlap: each text's characters that a later text covers are cut out of it.
  std::vector<Segment> out;
  out.reserve(segments.size());
  std::vector<Span> spans;
  std::vector<std::size_t> placed;
  LinePlan plan;
  for (std::size_t k = 0; k < segments.size();) {
    std::size_t e = k + 1;
    while (e < segments.size() && segments[e].sheet == segments[k].sheet && segments[e].line == segments[k].line) ++e;
    bool overlap = false;
    // The farthest right end seen so far on the line; the lowest value lets the first text pass. A
    // text of 5 characters of 12 steps from 0 reaches 60: a next text at 60 only touches it, one
    // at 48 overlaps.
    long reach = std::numeric_limits<long>::min();
    for (std::size_t j = k; j < e && !overlap; ++j) {
      const Segment& s = segments[j];
      overlap = s.units < reach;
      reach = std::max(reach, s.units + static_cast<long>(Length(s.text())) * s.charUnits);
    }
    if (!overlap) {
      std::move(segments.begin() + static_cast<std::ptrdiff_t>(k), segments.begin() + static_cast<std::ptrdiff_t>(e),
                std::back_inserter(out));
      k = e;
      continue;
    }
    placed.resize(e - k);
    for (std::size_t j = 0; j < placed.size(); ++j) placed[j] = k + j;
    // LinePlan treats a higher index as the text on top, so the group goes back from column order
    // to placement order. Spans are filled from placed in the same sequence, so r.text indexes
    // both.
    std::sort(placed.begin(), placed.end(),
              [&](std::size_t a, std::size_t b) { return segments[a].order < segments[b].order; });
    spans.clear();
    for (std::size_t j : placed)
      spans.push_back({segments[j].units, segments[j].charUnits, static_cast<long>(Length(segments[j].text())),
                       segments[j].text()});
    for (const Run& r : plan.plan(spans)) {
      Segment& whole = segments[placed[r.text]];
      if (r.from == 0 && r.count == spans[r.text].count) {
        out.push_back(whole);
        continue;
      }
      // A copy, since a text covered in its middle gives more than one run and the next one still
      // needs the whole.
      Segment piece = whole;
      // Copy counts from 1 and runs from 0: a run from character 3 of a text at column 10 starts
      // with its fourth character. The column becomes 13, one cell a character whatever the pitch;
      // the true place is in units.
      piece.changed = Copy(whole.text(), r.from + 1, r.count);
      piece.own = true;
      piece.units = r.x;
      piece.column = whole.column + static_cast<int>(r.from);
      out.push_back(std::move(piece));
    }
    k = e;
  }
  // Inches come last because cutting a text changes where its pieces begin.
  for (Segment& s : out) {
    // Drawn where the printer prints it: a piece that begins between two ESC $ places goes to the next one.
    s.x = 2 * escpPosition(s.units) / static_cast<double>(kUnitsPerInch);
    s.charWidth = s.charUnits / static_cast<double>(kUnitsPerInch);
  }
  return out;
}

namespace {

// Floor and ceiling of a / b for b > 0, whatever the sign of a.
long floorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long ceilDiv(long a, long b) { return a >= 0 ? (a + b - 1) / b : -(-a / b); }

}  // namespace

// Takes the texts of one line in placement order and returns the stretches of each that still
// print. One byte per character holds its state; a later text is then set against each earlier
// one. A text covered entirely gives no run. The result is a member reused by the next call, so
// read it before planning another line.
const std::vector<Run>& LinePlan::plan(const Span* spans, std::size_t n) {
  // The word-at-a-time loops below depend on these values: the blank test writes a 1 into each
  // blank's byte, and kAliveBits repeats the 2 eight times. Changing one means changing the other.
  constexpr unsigned char kBlank = 1, kAlive = 2;
  // One entry more than there are texts, so that first_[t + 1] - first_[t] is the cell count of
  // the last text too: counts 3, 0, 2 give 0, 3, 3, 5.
  first_.resize(n + 1);
  std::size_t cells = 0;
  for (std::size_t t = 0; t < n; ++t) {
    first_[t] = cells;
    cells += static_cast<std::size_t>(std::max(spans[t].count, 0L));
  }
  first_[n] = cells;
  cells_.assign(cells, kAlive);
  for (std::size_t t = 0; t < n; ++t) {
    const Span& s = spans[t];
    unsigned char* c = cells_.data() + first_[t];
    const std::size_t count = first_[t + 1] - first_[t];
    // Characters as Length counts them: byte by byte while the text is ASCII.
    const std::size_t ascii = std::min(count, s.text.size());
    std::size_t k = 0, b = 0;
    // Eight ASCII bytes at a time: each blank's cell gets kBlank (1) from the high bit of its byte's test.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    for (; k + 8 <= ascii; k += 8, b += 8) {
      std::uint64_t bytes, marks;
      std::memcpy(&bytes, s.text.data() + b, 8);
      if (bytes & kHigh) break;
      const std::uint64_t x = bytes ^ (kOnes * ' ');  // a blank's byte becomes 0
      // Adding 0x7F to a byte's low seven bits sets its high bit unless they are all zero, and
      // cannot carry into the next byte. A blank becomes 0, then 0x7F, and its inverted high bit
      // marks it; 'A' becomes 0x61, then 0xE0, and is not marked. Shifting by 7 turns the mark
      // into kBlank.
      const std::uint64_t blanks = ~(((x & ~kHigh) + ~kHigh) | x) & kHigh;
      std::memcpy(&marks, c + k, 8);
      marks |= blanks >> 7;
      std::memcpy(c + k, &marks, 8);
    }
    for (; k < ascii && static_cast<unsigned char>(s.text[b]) < 0x80; ++k, ++b)
      c[k] |= static_cast<unsigned char>(s.text[b] == ' ');  // kBlank
    // From the first non-ASCII byte on, bytes and characters no longer advance together, so the
    // rest is decoded before its blanks are marked.
    if (k < count && b < s.text.size()) {
      const std::u32string rest = toUtf32(s.text.substr(b));
      for (std::size_t r = 0; k < count && r < rest.size(); ++k, ++r)
        if (rest[r] == U' ') c[k] |= kBlank;
    }
  }
  // Later texts are taken in ascending order, so when a text is compared, the characters hidden by
  // texts between it and an earlier one are already gone. A cell that has lost kAlive never gets
  // it back.
  for (std::size_t t = 1; t < n; ++t) {
    const Span& a = spans[t];
    if (a.count <= 0) continue;
    unsigned char* later = cells_.data() + first_[t];
    const long aEnd = a.x + a.count * a.width;
    for (std::size_t u = 0; u < t; ++u) {
      const Span& b = spans[u];
      if (b.count <= 0) continue;
      const long bEnd = b.x + b.count * b.width;
      if (b.x >= aEnd || a.x >= bEnd) continue;  // no cell of one meets a cell of the other
      unsigned char* earlier = cells_.data() + first_[u];
      // The later characters over the earlier text, and for each the earlier characters under it.
      const long iFirst = std::max(0L, floorDiv(b.x - a.x, a.width));
      const long iLast = std::min(a.count - 1, ceilDiv(bEnd - a.x, a.width) - 1);
      // Texts of one pitch: each later character lies over the earlier ones from a fixed distance on, one or two.
      const bool alike = a.width == b.width;
      // A later text starting 30 steps after an earlier one, both 12 wide, has shift 2 and
      // straddles, so its character i covers i + 2 and i + 3. Starting 24 steps after, it lines up
      // and covers only i + 2.
      const long shift = alike ? floorDiv(a.x - b.x, a.width) : 0;
      const long straddles = alike && shift * a.width != a.x - b.x;
      for (long i = iFirst; i <= iLast; ++i) {
        const long a0 = a.x + i * a.width;
        const long jFirst = alike ? std::max(0L, i + shift) : std::max(0L, floorDiv(a0 - b.x, b.width));
        const long jLast = alike ? std::min(b.count - 1, i + shift + straddles)
                                 : std::min(b.count - 1, ceilDiv(a0 + a.width - b.x, b.width) - 1);
        const bool blank = later[i] & kBlank;
        for (long j = jFirst; j <= jLast; ++j) {
          if (!(earlier[j] & kAlive)) continue;
          // Two blanks also count as overwritten, so the place prints once; only a visible
          // character under a later blank wins.
          if (!blank || (earlier[j] & kBlank)) {
            earlier[j] &= static_cast<unsigned char>(~kAlive);  // the later character prints over it
          } else {
            later[i] &= static_cast<unsigned char>(~kAlive);  // a later blank leaves the character under it
            // The blank is gone and can hide nothing more, so the remaining characters under it
            // are left alone.
            break;
          }
        }
      }
    }
  }
  runs_.clear();
  for (std::size_t t = 0; t < n; ++t) {
    const Span& s = spans[t];
    // An empty text yields an empty run, which layoutSegments matches as a whole text and keeps.
    if (s.count <= 0) {
      runs_.push_back({t, 0, 0, s.x});
      continue;
    }
    const unsigned char* c = cells_.data() + first_[t];
    const long count = s.count;
    // Each unbroken stretch of printing characters becomes one run: a five-character text of
    // 12-step cells with its third covered gives characters 0 to 1 at s.x and 3 to 4 at s.x + 36.
    for (long from = 0; from < count;) {
      if (!(c[from] & kAlive)) {
        ++from;
        continue;
      }
      long to = from;
      // Eight cells at a time while all of them print.
      constexpr std::uint64_t kAliveBits = 0x0202020202020202ULL;
      for (std::uint64_t cells8; to + 8 <= count; to += 8) {
        std::memcpy(&cells8, c + to, 8);
        if ((cells8 & kAliveBits) != kAliveBits) break;
      }
      while (to < count && (c[to] & kAlive)) ++to;
      runs_.push_back({t, from, to - from, s.x + from * s.width});
      from = to;
    }
  }
  // From the left, runs at one place in the order placed (an insertion sort: a line holds a few runs).
  for (std::size_t k = 1; k < runs_.size(); ++k) {
    const Run r = runs_[k];
    std::size_t j = k;
    for (; j > 0 && runs_[j - 1].x > r.x; --j) runs_[j] = runs_[j - 1];
    runs_[j] = r;
  }
  return runs_;
}

}  // namespace report_detail

std::string plainLetters(std::string_view text) {
  // U+00C0..U+00FF; '\0' keeps the character (multiplication and division signs, eth, thorn, sharp s).
  static const char plain[] =
      "AAAAAAACEEEEIIII" "\0NOOOOO\0OUUUUY\0\0"
      "aaaaaaaceeeeiiii" "\0nooooo\0ouuuuy\0y";
  std::u32string chars = toUtf32(text);
  bool changed = false;
  for (char32_t& c : chars) {
    // The table is indexed from U+00C0: "ç", U+00E7, is entry 39 and becomes "c".
    if (c >= 0xC0 && c <= 0xFF && plain[c - 0xC0] != '\0') {
      c = static_cast<char32_t>(plain[c - 0xC0]);
      changed = true;
    } else if (c == 0x178) {  // the capital of "ÿ", which an edit in capitals gives
      c = U'Y';
      changed = true;
    }
  }
  // An unchanged text is returned byte for byte instead of being encoded again.
  return changed ? fromUtf32(chars) : std::string(text);
}

// ---- settings ----

namespace {

std::string upperAscii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// An unset or empty setting gives the fallback. strtol alone would accept leading blanks and a
// sign, hence the test of the first character; the test of end refuses trailing text such as
// "60s". A number too long for strtol comes back as the largest long and fails the upper limit.
int intSetting(const char* name, int fallback, int largest = 100000) {
  const std::optional<std::string> v = settingValue(name);
  if (!v || v->empty()) return fallback;
  const char* text = v->c_str();
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (*end != '\0' || !(*text >= '0' && *text <= '9') || n <= 0 || n > largest)
    throw EReportError(std::string(name) + ": \"" + *v + "\" não é um número inteiro de 1 a " + std::to_string(largest));
  return static_cast<int>(n);
}

int codePageSetting(const char* name, int fallback) {
  const std::optional<std::string> v = settingValue(name);
  if (!v || v->empty()) return fallback;
  if (*v != "850" && *v != "1252") throw EReportError(std::string(name) + ": \"" + *v + "\" não é 850 nem 1252");
  return *v == "850" ? 850 : 1252;
}

}  // namespace

PrinterSettings PrinterSettings::fromEnvironment() {
  PrinterSettings s;
  s.codePage = codePageSetting("VORNA_PRINTER_CODEPAGE", s.codePage);
  s.textCodePage = codePageSetting("VORNA_TEXT_CODEPAGE", s.textCodePage);
  if (const auto v = settingValue("VORNA_PRN_SPOOLER"); v && !v->empty()) {
    if (*v != "0" && *v != "1") throw EReportError("VORNA_PRN_SPOOLER: \"" + *v + "\" não é 0 nem 1");
    s.prnSpooler = *v == "1";
  }
  // An empty value is accepted here and for the device, and switches that destination off; an
  // empty spooler command or preview folder keeps its default instead.
  if (const auto v = settingValue("VORNA_PRINTER_FILE")) s.outputFile = *v;
  if (const auto v = settingValue("VORNA_SPOOLER"); v && !v->empty()) s.spoolerCommand = *v;
  if (const auto v = settingValue("VORNA_PRINTER_DEVICE")) s.device = *v;
  if (const auto v = settingValue("VORNA_PREVIEW_DIR"); v && !v->empty()) s.previewDir = *v;
  s.previewDpi = intSetting("VORNA_PREVIEW_DPI", static_cast<int>(s.previewDpi), 1200);
  s.writeWaitSeconds = intSetting("VORNA_PRINTER_WAIT_SECONDS", s.writeWaitSeconds, 86400);
  static const char prefix[] = "VORNA_PORT_";
  for (const auto& [name, value] : settingsWithPrefix(prefix)) s.ports[upperAscii(name.substr(sizeof prefix - 1))] = value;
  // Must follow the loop above, so that PRN takes over an LPT1 device the settings have just
  // changed.
  if (!settingValue("VORNA_PORT_PRN")) s.ports["PRN"] = s.ports["LPT1"];
  return s;
}

std::unique_ptr<PrinterSink> PrinterSettings::sinkFor(bool usaGerenciadorImpr, const std::string& porta) const {
  // Always replaces the file. Fechar makes its own file sink for this case, so that a component's
  // later reports can be appended.
  if (!outputFile.empty()) return fileSink(outputFile, false, writeWaitSeconds, runFiles);
  if (usaGerenciadorImpr) {
    std::vector<std::string> argv;
    std::string word;
    // Several blanks in a row give no empty argument, and quotes are ordinary characters. word is
    // cleared after being moved from, since its content is then unspecified; the last word has no
    // blank after it and is added below.
    for (char c : spoolerCommand) {
      if (c == ' ' || c == '\t') {
        if (!word.empty()) argv.push_back(std::move(word));
        word.clear();
      } else {
        word += c;
      }
    }
    if (!word.empty()) argv.push_back(std::move(word));
    if (argv.empty()) throw EReportError("no spooler command is set (VORNA_SPOOLER)");
    if (!printer.empty()) {
      argv.push_back("-d");
      argv.push_back(printer);
    }
    return commandSink(std::move(argv), writeWaitSeconds, spooler);
  }
  if (!printer.empty()) {
    // A report that prints to a port takes the printer named as a port or as a device's path; a bare name that is
    // neither (a queue's) never becomes a file in the current folder.
    auto named = ports.find(upperAscii(printer));
    // "lpt2" finds the LPT2 entry through its capitals. A port mapped to an empty device falls
    // through to the next test and, having no slash, is refused.
    if (named != ports.end() && !named->second.empty()) return deviceSink(named->second, writeWaitSeconds, runFiles);
    if (printer.find('/') == std::string::npos)
      throw EReportError("a impressora " + printer + " não é uma porta (VORNA_PORT_" + upperAscii(printer) +
                             ") nem um dispositivo (o seu caminho, como /dev/usb/lp0): este relatório imprime numa "
                             "porta, não numa fila do spooler");
    return deviceSink(printer, writeWaitSeconds, runFiles);
  }
  if (!device.empty()) return deviceSink(device, writeWaitSeconds, runFiles);
  auto it = ports.find(upperAscii(porta));
  if (it == ports.end() || it->second.empty())
    throw EReportError("printer port \"" + porta + "\" is not mapped to a device (set VORNA_PORT_" +
                       upperAscii(porta) + ")");
  return deviceSink(it->second, writeWaitSeconds, runFiles);
}

// ---- the component ----

TRDprint::TRDprint() : TRDprint(PrinterSettings::fromEnvironment()) {}

TRDprint::TRDprint(PrinterSettings settings) : Settings(std::move(settings)) {
  ControlSequences d;
  Negrito = d.Negrito;
  Italico = d.Italico;
  Sublinhado = d.Sublinhado;
  Expandido = d.Expandido;
  Normal10 = d.Normal10;
  Comprimir12 = d.Comprimir12;
  Comprimir17 = d.Comprimir17;
  Comprimir20 = d.Comprimir20;
  Comprimir15 = d.Comprimir15;
}

TRDprint::~TRDprint() = default;

Geometry TRDprint::geometry() const {
  // Filled by position: the order must follow Geometry's members, lines, columns, lpp, pitch.
  return Geometry{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao};
}

ControlSequences TRDprint::controlSequences() const {
  // Also filled by position, in the order ControlSequences declares its members; a swap would
  // compile and print with the wrong attributes.
  return ControlSequences{Negrito,     Italico,     Sublinhado,  Expandido,  Normal10,
                          Comprimir12, Comprimir17, Comprimir20, Comprimir15};
}

void TRDprint::report(const std::string& message) {
  if (OnError) OnError(*this, message);
}

void TRDprint::Abrir() {
  if (open_) throw EReportError("Erro - (ABRIR) Já existe um relatório aberto; feche-o antes de abrir outro.");
  model_ = PageModel{};
  model_.geometry = geometry();
  model_.sheets = 1;
  open_ = true;
}

bool TRDprint::Setup() {
  SetupRequest request{OpcoesPreview.Preview, UsaGerenciadorImpr, PortaComunicacao, TamanhoQteLinhas,
                       TamanhoQteColunas};
  SetupAnswer answer = dialogsOf(*this).reportSetup(request);
  if (answer.confirmed) {
    // Set before the check, because ensurePrinterReady reads it and asks nothing of the printer
    // for a preview. If the check throws, the report stays open and the choice stays set.
    OpcoesPreview.Preview = answer.preview;
    ensurePrinterReady();
    return true;
  }
  if (open_) {
    model_.geometry = geometry();
    history_.push_back({model_, ReportOutcome::Dropped, "", false, ""});
    model_ = PageModel{};
    // The report is closed before OnCancel runs, so a handler may open another one.
    open_ = false;
  }
  if (OnCancel) OnCancel(*this);
  return false;
}

// Builds a sink only to ask it, then lets it go. A failure to choose one is turned into the same
// exception as a printer that is not ready, so callers handle a single type.
void TRDprint::ensurePrinterReady() const {
  if (OpcoesPreview.Preview || Sink) return;
  std::string why;
  try {
    why = Settings.sinkFor(UsaGerenciadorImpr, PortaComunicacao)->notReady();
  } catch (const EReportError& e) {
    why = e.what();  // a port without a device, a printer named that is no port: nothing to send to
  }
  if (!why.empty()) throw EPrinterNotReady("a impressora não pode receber o relatório: " + why);
}

bool TRDprint::place(int linha, int coluna, std::string texto, int fonte) {
  if (!open_) {
    report("Erro #06 - (IMP/IMPF) Relatório não foi aberto...");
    return false;
  }
  if (linha < 1 || linha > 999 || coluna < 1 || coluna > TamanhoQteColunas) {
    char message[96];
    std::snprintf(message, sizeof message, "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d", linha, coluna);
    report(message);
    return false;
  }
  // After dropSheetsFrom(1) the count is 0; a text placed then starts sheet 1 again.
  if (model_.sheets < 1) model_.sheets = 1;
  model_.geometry = geometry();
  model_.placements.push_back({model_.sheets, linha, coluna, std::move(texto), fonte & 511});
  return true;
}

// Line breaks are not kept here, so a text placed with ImpLinhas becomes a single line when
// replaced.
bool TRDprint::replaceText(std::size_t placement, std::string_view texto) {
  if (!open_ || placement >= model_.placements.size()) return false;
  model_.placements[placement].text = printableText(texto);
  return true;
}

bool TRDprint::Imp(int linha, int coluna, std::string_view texto) {
  return place(linha, coluna, printableText(texto), 0);
}

bool TRDprint::ImpF(int linha, int coluna, std::string_view texto, int fonte) {
  return place(linha, coluna, printableText(texto), fonte);
}

// The only placing call that keeps CR LF pairs; withLineBreaks later turns them into lines.
bool TRDprint::ImpLinhas(int linha, int coluna, std::string_view texto, int fonte) {
  return place(linha, coluna, printableText(texto, LineBreaks::Kept), fonte);
}

void TRDprint::NovaPagina() {
  if (open_) ++model_.sheets;
}

// Sheets only grow as texts are placed, so what goes is the tail of the list, and indexes kept for
// replaceText on earlier sheets stay valid. Dropping from sheet 3 of 5 leaves 2; from sheet 1
// leaves none, which Fechar records as Empty unless a sheet is started again.
void TRDprint::dropSheetsFrom(int sheet) {
  if (!open_ || sheet < 1 || sheet > model_.sheets) return;
  std::erase_if(model_.placements, [sheet](const Placement& p) { return p.sheet >= sheet; });
  std::erase_if(model_.documents, [sheet](const DocumentMark& d) { return d.firstSheet >= sheet; });
  model_.sheets = sheet - 1;
}

void TRDprint::labelDocument(int firstSheet, DocumentKind kind, std::string label, std::string key) {
  if (!open_) return;
  firstSheet = std::max(firstSheet, 1);
  // Read before the old mark is erased, so a relabelled document stays stored. Erasing the marks
  // from this sheet on also keeps the list sorted: with marks at 1, 3 and 5, labelling 3 leaves 1
  // and 3.
  bool stored = false;
  for (const DocumentMark& d : model_.documents)
    if (d.firstSheet == firstSheet) stored = d.stored;
  std::erase_if(model_.documents, [firstSheet](const DocumentMark& d) { return d.firstSheet >= firstSheet; });
  model_.documents.push_back({firstSheet, kind, std::move(label), std::move(key), stored});
}

void TRDprint::markDocumentStored(int firstSheet) {
  if (!open_) return;
  for (DocumentMark& d : model_.documents)
    if (d.firstSheet == std::max(firstSheet, 1)) d.stored = true;
}

namespace {
// A local static exists from its first use, so a provider can be installed while other sources are
// still initialising.
std::function<PreviewTarget*()>& previewProvider() {
  static std::function<PreviewTarget*()> provider;
  return provider;
}
PreviewTarget* windowedPreview() { return previewProvider() ? previewProvider()() : nullptr; }
}  // namespace

void setWindowedPreviewProvider(std::function<PreviewTarget*()> provider) { previewProvider() = std::move(provider); }

void TRDprint::Fechar() {
  if (!open_) return;
  // The component is closed and its model taken out before anything can fail, so a new report can
  // be opened even after an exception. Each close adds one entry to the history.
  open_ = false;
  ClosedReport closed{std::move(model_), ReportOutcome::Printed, "", false, ""};
  model_ = PageModel{};
  closed.model.geometry = geometry();
  closed.model.plainLetters = Acentuacao == TAcentuacao::SemAcento;
  if (closed.model.sheets < 1) {
    closed.outcome = ReportOutcome::Empty;
    history_.push_back(std::move(closed));
    return;
  }
  bool print = true;
  bool sending = false;  // the sink has the stream: from here on the printer may have taken some of it
  try {
    if (OpcoesPreview.Preview) {
      PreviewTarget* target = Preview;
      if (!target) target = windowedPreview();
      if (!target) {
        // Kept for the component's life, so its names stay distinct from one report to the next.
        // It takes the folder and resolution at first use; later changes to those settings do not
        // reach it.
        if (!filePreview_)
          filePreview_ = std::make_unique<FilePreview>(Settings.previewDir, Settings.previewDpi, Settings.runFiles);
        target = filePreview_.get();
      }
      bool pressed = target->show(closed.model, OpcoesPreview.BotaoImprimir);
      print = pressed && OpcoesPreview.BotaoImprimir == 0;
      closed.outcome = print ? ReportOutcome::PreviewedAndPrinted : ReportOutcome::Previewed;
    }
    if (print) {
      // Rendered before a sink is involved, so an error here counts as nothing taken by the
      // printer.
      std::string bytes = renderEscp(closed.model, Settings.codePage, controlSequences());
      std::unique_ptr<PrinterSink> own;
      PrinterSink* sink = Sink;
      const bool toOutputFile = !sink && !Settings.outputFile.empty();
      if (toOutputFile) {
        own = fileSink(Settings.outputFile, wroteOutputFile_, Settings.writeWaitSeconds, Settings.runFiles);
        sink = own.get();
      } else if (!sink) {
        own = Settings.sinkFor(UsaGerenciadorImpr, PortaComunicacao);
        sink = own.get();
      }
      sending = true;
      sink->send(bytes);
      closed.held = sink->held();
      // Set only after a complete send: if the first report fails, the next one replaces the file
      // rather than adding to it.
      if (toOutputFile) wroteOutputFile_ = true;
    }
  } catch (const std::exception& e) {
    closed.outcome = ReportOutcome::Failed;
    closed.error = e.what();
    // True for a failed preview, rendering or choice of sink. Once sending has begun, only
    // EPrinterTookNothing gives that assurance; any other error means part of the report may be on
    // paper.
    closed.tookNothing = !sending || dynamic_cast<const EPrinterTookNothing*>(&e) != nullptr;
    history_.push_back(std::move(closed));
    throw;
  }
  history_.push_back(std::move(closed));
}

}  // namespace vorna
