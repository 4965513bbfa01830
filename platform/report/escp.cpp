// ESC/P output for Epson-compatible dot-matrix printers.
//
// The stream is written from the layout the preview draws (layoutSegments): the texts in print order, cut at the
// right edge, with what a later text overwrites left out, so that paper and preview cannot tell two stories. Every
// text is placed with ESC $ (absolute position from the left margin, in 1/60 inch), so a text in another pitch or
// expanded never shifts the texts after it on its line. The printer's state (pitch, expanded, bold, italic,
// underline) is tracked and only the changes a text needs are sent.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/report/layout.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

namespace {

using report_detail::Segment;

struct PrinterState {
  int baseCpi = 10;
  bool expanded = false, bold = false, italic = false, underline = false;
};

const std::string& pitchCode(const ControlSequences& codes, int cpi) {
  switch (cpi) {
    case 12: return codes.Comprimir12.on;
    case 15: return codes.Comprimir15.on;
    case 17: return codes.Comprimir17.on;
    case 20: return codes.Comprimir20.on;
    default: return codes.Normal10.on;
  }
}

void toggle(std::string& out, bool& current, bool wanted, const ControlSequence& code) {
  if (current == wanted) return;
  out += wanted ? code.on : code.off;
  current = wanted;
}

// The changes that take the printer to what a text needs: pitch first, then expanded, bold, italic, underline.
void changeTo(std::string& out, PrinterState& state, const Segment& s, const ControlSequences& codes) {
  if (s.baseCpi != state.baseCpi) {
    out += pitchCode(codes, s.baseCpi);
    state.baseCpi = s.baseCpi;
  }
  toggle(out, state.expanded, s.expanded, codes.Expandido);
  toggle(out, state.bold, s.bold, codes.Negrito);
  toggle(out, state.italic, s.italic, codes.Italico);
  toggle(out, state.underline, s.underline, codes.Sublinhado);
}

}  // namespace

std::string renderEscp(const PageModel& model, int codePage, const ControlSequences& codes) {
  const Geometry& g = model.geometry;
  // The CR LF pairs a caller placed as lines (ImpLinhas) are the writer's own line movement: the model as it prints
  // has its lines apart.
  PageModel split;
  const std::vector<Segment> segments =
      report_detail::layoutSegments(report_detail::withLineBreaks(model, split));
  std::string out;
  // The texts and a few bytes a text for its place and changes, and a few a sheet for its feeds.
  std::size_t bytes = 16;
  for (const Segment& s : segments) bytes += s.text().size() + 8;
  out.reserve(bytes + static_cast<std::size_t>(std::max(model.sheets, 0)) * 64);
  out += "\x1b@";
  out += g.linesPerInch() == 8 ? "\x1b" "0" : "\x1b" "2";
  // Page length in lines (ESC C n, n up to 127); a longer form is given in whole inches (ESC C NUL n, up to 22).
  const int lines = std::max(g.lines, 1);
  if (lines <= 127) {
    out += "\x1b" "C";
    out += static_cast<char>(lines);
  } else {
    int inches = std::min(22, (lines + g.linesPerInch() - 1) / g.linesPerInch());
    out += "\x1b" "C";
    out += '\0';
    out += static_cast<char>(inches);
  }
  PrinterState state;  // after ESC @: 10 cpi, nothing on
  const int baseCpi = report_detail::defaultBaseCpi(g);
  out += pitchCode(codes, baseCpi);
  state.baseCpi = baseCpi;
  toggle(out, state.expanded, report_detail::defaultExpanded(g), codes.Expandido);

  auto next = segments.begin();
  for (int sheet = 1; sheet <= model.sheets; ++sheet) {
    int at = 1;  // the line the print head stands on, from the top of the form
    while (next != segments.end() && next->sheet == sheet) {
      const int line = next->line;
      out.append(static_cast<std::size_t>(line - at), '\n');
      at = line;
      for (; next != segments.end() && next->sheet == sheet && next->line == line; ++next) {
        const Segment& s = *next;
        changeTo(out, state, s, codes);
        const long units = report_detail::escpPosition(s.units);
        out += "\x1b$";
        out += static_cast<char>(units % 256);
        out += static_cast<char>(units / 256);
        out += toCodePage(s.text(), codePage);
      }
      out += '\r';
    }
    out += '\f';
  }
  return out;
}

}  // namespace vorna
