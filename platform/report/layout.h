// Internal to the report layer: how a placement sits on its sheet (pitch, width, attributes), shared by the ESC/P
// and picture renderers so that both draw the same form.
#pragma once

#include <cstddef>
#include <string_view>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

namespace vorna::report_detail {

struct Segment {
  int sheet = 1, line = 1, column = 1;
  std::size_t order = 0;  // the placement's place in the model: later ones overwrite earlier ones
  int baseCpi = 10;  // the pitch selected on the printer: 10, 12, 15, 17 or 20
  bool expanded = false, bold = false, italic = false, underline = false;
  double x = 0;          // inches from the left edge
  double charWidth = 0;  // inches per character (doubled when expanded)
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

// One text of a line as overwriteLine weighs it: where it begins (inches from the left edge), the width of one of
// its characters, how many characters it prints and its text (UTF-8; at least those characters), whose blanks it reads.
struct Span {
  double x = 0, charWidth = 0;
  long count = 0;
  std::string_view text;
};
// A run of characters that prints: characters [from, from + count) of text `text` of the line, `x` inches in.
struct Run {
  std::size_t text = 0;
  long from = 0, count = 0;
  double x = 0;
};
// The texts of one line as they print, given in the order they were placed: a later character overwrites every
// character of an earlier text whose cell it covers, even in part, except that a later blank leaves an earlier
// character that is not a blank and then prints nothing itself (a blank strikes nothing on paper); what is left of
// each text prints where it stood, so that no two runs share a cell. Returns the runs from the left (runs that begin
// at one place in the order placed). A text nothing covers is one run of all its characters; an empty text is one
// run of none.
std::vector<Run> overwriteLine(const std::vector<Span>& spans);
// Whether the runs are the texts whole, each once: nothing of the line was overwritten.
bool untouched(const std::vector<Run>& runs, const std::vector<Span>& spans);

// The model as it prints: a text that holds the pair CR LF is its lines, the first at the placement's place and each
// following one on the next line from column 1 (a leading blank of a piece puts its first letter in column 2), in
// the placement's font set. Gives `model` itself when no text holds the pair, else `buffer` filled with the lines.
const PageModel& withLineBreaks(const PageModel& model, PageModel& buffer);

// Every text of the model in print order: by sheet, line and column (texts at the same place keep their order),
// what later texts overwrite cut out (overwriteLine), so that the pieces left of a text are segments of their own.
// The segments point into the model's texts: the model must outlive them. Placements no component would have
// accepted (line outside 1..999, column below 1, sheet outside the model) are left out.
std::vector<Segment> layoutSegments(const PageModel& model);

}  // namespace vorna::report_detail
