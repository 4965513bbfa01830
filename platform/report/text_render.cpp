// The renderers tests compare: the placement list and the character grid.
#include <algorithm>
#include <string>

#include "platform/report/layout.h"
#include "platform/report/rdprint.h"
#include "platform/text/text.h"

namespace vorna {

std::string placementList(const PageModel& model) {
  const Geometry& g = model.geometry;
  std::string out = "report lines=" + std::to_string(g.lines) + " columns=" + std::to_string(g.columns) +
                    " lpi=" + std::to_string(g.linesPerInch()) + " cpi=" + std::to_string(g.cpi()) +
                    " sheets=" + std::to_string(model.sheets) + "\n";
  char head[64];
  for (const Placement& p : model.placements) {
    std::snprintf(head, sizeof head, "%d %3d %3d %3d \"", p.sheet, p.line, p.column, p.fonts);
    out += head;
    for (char c : p.text) {
      // The line break a text may hold is written as its escapes, so that the list stays one line a placement.
      if (c == '\r' || c == '\n') {
        out += c == '\r' ? "\\r" : "\\n";
        continue;
      }
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += "\"\n";
  }
  return out;
}

std::string characterGrid(const PageModel& placed) {
  PageModel split;
  const PageModel& model = report_detail::withLineBreaks(placed, split);
  const int columns = std::clamp(model.geometry.columns, 0, 999);
  std::string out;
  for (int sheet = 1; sheet <= model.sheets; ++sheet) {
    const int rows = report_detail::sheetRows(model, sheet);
    std::vector<std::u32string> grid(static_cast<std::size_t>(rows), std::u32string(columns, U' '));
    for (const Placement& p : model.placements) {
      if (p.sheet != sheet || p.line < 1 || p.line > 999 || p.column < 1) continue;
      std::u32string text = toUtf32(p.text);
      auto& row = grid[static_cast<std::size_t>(p.line - 1)];
      for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t cell = static_cast<std::size_t>(p.column - 1) + i;
        if (cell >= row.size()) break;
        // A blank strikes nothing: the character under it stays, as on paper.
        if (text[i] != U' ') row[cell] = text[i];
      }
    }
    out += "=== sheet " + std::to_string(sheet) + " ===\n";
    for (auto& row : grid) {
      auto end = row.find_last_not_of(U' ');
      row.erase(end == std::u32string::npos ? 0 : end + 1);
      out += fromUtf32(row);
      out += '\n';
    }
  }
  return out;
}

}  // namespace vorna
