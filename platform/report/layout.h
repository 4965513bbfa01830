// Internal to the report layer: how a placement sits on its sheet (pitch, width, attributes), shared by the ESC/P
// writer and the picture renderers so that paper and preview show the same form.
#pragma once

#include <cstddef>
#include <string_view>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

namespace vorna::report_detail {

// Across a line the layer measures in the printer's own steps, 1/120 inch: ESC $ places a text in 1/60 inch, and
// every pitch the writer selects prints its characters a whole number of these steps wide.
inline constexpr int kUnitsPerInch = 120;

// The width of a character as the printer prints it, in 1/120 inch: 10 cpi 12, 12 cpi 10, 15 cpi 8, condensed
// 10 cpi (ESC P with SI, 17.14 cpi; "17") 7, condensed 12 cpi (ESC M with SI, 20 cpi) 6; expanded twice as wide.
int charUnits(int baseCpi, bool expanded);
// Where a text at `column` begins, in 1/120 inch: the writer's ESC $ position, (column - 1) / default cpi inches
// rounded to 1/60 inch.
long columnUnits(const Geometry& g, int column);
// The ESC $ argument (1/60 inch) of a place in 1/120 inch (half a step rounds up).
inline long escpPosition(long units) { return (units + 1) / 2; }
// The right edge of the sheet, in 1/120 inch: where a character of the default pitch at the last column ends.
long rightEdgeUnits(const Geometry& g);
// How many characters `width` steps wide fit from `x` to the right edge `edge` (0 when none).
inline long charsBefore(long edge, long x, long width) { return x < edge && width > 0 ? (edge - x) / width : 0; }

struct Segment {
  int sheet = 1, line = 1, column = 1;
  std::size_t order = 0;  // the placement's place in the model: later ones overwrite earlier ones
  int baseCpi = 10;  // the pitch selected on the printer: 10, 12, 15, 17 (condensed 10) or 20 (condensed 12)
  bool expanded = false, bold = false, italic = false, underline = false;
  long units = 0;        // where it begins, 1/120 inch from the left edge (an ESC $ place, or a piece's own)
  long charUnits = 0;    // the width of one of its characters in 1/120 inch
  double x = 0;          // the same, in inches
  double charWidth = 0;
  // UTF-8, already cut to what fits on the sheet: the placement's own text, or a changed copy in `changed`.
  std::string_view text() const { return own ? std::string_view(changed) : placed; }
  std::string_view placed;
  std::string changed;
  bool own = false;
};

// The default pitch as the printer selects it: 5 cpi is 10 cpi expanded.
int defaultBaseCpi(const Geometry& g);
bool defaultExpanded(const Geometry& g);
double sheetWidthInches(const Geometry& g);
// Rows of a sheet: TamanhoQteLinhas, or the last line placed on it when that is further down.
int sheetRows(const PageModel& model, int sheet);

// One text of a line as the line plan weighs it: where it begins and the width of one of its characters (1/120
// inch), how many characters it prints and its text (UTF-8; at least those characters), whose blanks it reads.
struct Span {
  long x = 0, width = 0;
  long count = 0;
  std::string_view text;
};
// A run of characters that prints: characters [from, from + count) of text `text` of the line, `x` (1/120 inch) in.
struct Run {
  std::size_t text = 0;
  long from = 0, count = 0;
  long x = 0;
};
// The texts of one line as they print, given in the order they were placed: a later character overwrites every
// character of an earlier text whose cell it covers, even in part, except that a later blank leaves an earlier
// character that is not a blank and then prints nothing itself (a blank strikes nothing on paper); what is left of
// each text prints where it stood, so that no two runs share a cell. Two cells meet when they share more than an
// edge. The plan gives the runs from the left (runs that begin at one place in the order placed). A text nothing
// covers is one run of all its characters; an empty text is one run of none. Each character is weighed only
// against the few characters of each earlier text under it, and the plan keeps its buffers from line to line.
class LinePlan {
 public:
  const std::vector<Run>& plan(const Span* spans, std::size_t n);
  const std::vector<Run>& plan(const std::vector<Span>& spans) { return plan(spans.data(), spans.size()); }

 private:
  std::vector<unsigned char> cells_;  // per character of each text: 1 a blank, 2 still printing
  std::vector<std::size_t> first_;    // where each text's characters begin in cells_
  std::vector<Run> runs_;
};

// The model as it prints: a text that holds the pair CR LF is its lines, the first at the placement's place and each
// following one on the next line from column 1 (a leading blank of a piece puts its first letter in column 2), in
// the placement's font set. Gives `model` itself when no text holds the pair, else `buffer` filled with the lines.
const PageModel& withLineBreaks(const PageModel& model, PageModel& buffer);

// Every text of the model in print order: by sheet, line and column (texts at the same place keep their order),
// what later texts overwrite cut out (LinePlan), so that the pieces left of a text are segments of their own.
// The segments point into the model's texts: the model must outlive them. Placements no component would have
// accepted (line outside 1..999, column below 1, sheet outside the model) are left out.
std::vector<Segment> layoutSegments(const PageModel& model);

}  // namespace vorna::report_detail
