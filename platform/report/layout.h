// Internal to the report layer: how a placement sits on its sheet (pitch, width, attributes), shared by the ESC/P
// and picture renderers so that both draw the same form.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/report/rdprint.h"

namespace vorna::report_detail {

struct Segment {
  int column = 1;
  std::string text;  // UTF-8, already cut to what fits on the sheet
  int baseCpi = 10;  // the pitch selected on the printer: 10, 12, 15, 17 or 20
  bool expanded = false, bold = false, italic = false, underline = false;
  double x = 0;          // inches from the left edge
  double charWidth = 0;  // inches per character (doubled when expanded)
};

// The default pitch as the printer selects it: 5 cpi is 10 cpi expanded.
int defaultBaseCpi(const Geometry& g);
bool defaultExpanded(const Geometry& g);
double sheetWidthInches(const Geometry& g);
// Rows of a sheet: TamanhoQteLinhas, or the last line placed on it when that is further down.
int sheetRows(const PageModel& model, int sheet);

// One sheet: line -> segments in column order (placements at the same column keep their order).
using SheetLayout = std::map<int, std::vector<Segment>>;
// Every sheet of the model, index 0 = sheet 1.
std::vector<SheetLayout> layoutSheets(const PageModel& model);

}  // namespace vorna::report_detail
