// Internal to the report layer: how a placement sits on its sheet (pitch, width, attributes), shared by the ESC/P
// and picture renderers so that both draw the same form.
#pragma once

#include <string_view>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

namespace vorna::report_detail {

struct Segment {
  int sheet = 1, line = 1, column = 1;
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

// Every text of the model in print order: by sheet, line and column (texts at the same place keep their order).
// The segments point into the model's texts: the model must outlive them. Placements no component would have
// accepted (line outside 1..999, column below 1, sheet outside the model) are left out.
std::vector<Segment> layoutSegments(const PageModel& model);

}  // namespace vorna::report_detail
