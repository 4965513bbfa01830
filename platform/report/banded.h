// The banded page report: a heading band, one detail band per row of a data set and a footer band on A4 paper,
// rendered to PDF with cairo for a page printer. It stands beside the text-mode component (rdprint.h), which
// prints on continuous forms; this one is for the library's lists.
//
// Contract:
// - Units are millimetres from the top-left corner of the band (texts) or of the paper (margins). Font sizes are
//   points. Faces: DejaVu Sans, regular, bold or italic.
// - Every page repeats the heading band at the top margin and the footer band above the bottom margin; detail rows
//   fill the space between. A detail row is as tall as its tallest cell: a column marked stretch wraps its text at
//   blanks to its width (a word wider than the column is cut where it no longer fits) and takes as many lines as
//   it needs; other columns are one line, cut to their width. A row never splits across pages (a row taller than a
//   whole page is cut at the page's end).
// - Texts of the bands may be variables: the print date ("dd/mm/yyyy" of the date given to layout) or the page
//   number. Named texts (labels) are changed before printing through Label(name).
// - layoutBandedReport places everything and returns the pages; describePages turns them into lines of text for
//   tests; renderBandedPdf draws them (one PDF page per page) into a string of PDF bytes, without dates of its own
//   in the file, so that the same report gives the same bytes.
// - TBandedReport binds a layout to a TQuery (the data pipeline): Print() runs BeforePrint, reads the rows from the
//   first (each column's field by name, AsString; a missing field is the database layer's error), and sends the
//   PDF to the device: Printer runs PrinterCommand (argv, no shell) with the PDF on its standard input through the
//   report layer's command sink; Screen hands the PDF bytes to Preview, and without a Preview throws EReportError.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/text/text.h"

namespace vorna {

enum class BandAlign { Left, Right, Center };

struct BandText {
  enum class Variable { None, PrintDate, PageNumber };
  std::string name;  // for Label(); may be empty
  std::string text;
  double left = 0, top = 0, width = 0;
  double size = 9;
  bool bold = false, italic = false;
  BandAlign align = BandAlign::Left;
  Variable variable = Variable::None;
};

struct BandColumn {
  std::string heading;
  std::string field;
  double left = 0, width = 0;
  BandAlign align = BandAlign::Left;
  bool stretch = false;
};

struct BandedReportLayout {
  double pageWidth = 210, pageHeight = 297;
  double marginLeft = 6.35, marginRight = 6.35, marginTop = 6.35, marginBottom = 19.05;
  double headerHeight = 30;
  std::vector<BandText> header;
  double headingTop = 24;  // column headings, inside the heading band
  double headingSize = 8;
  std::vector<BandColumn> columns;
  double detailSize = 8;
  double footerHeight = 8;
  std::vector<BandText> footer;
};

struct PlacedText {
  double x = 0, y = 0, width = 0;  // mm from the paper's top-left; y is the top of the line
  std::string text;
  double size = 9;
  bool bold = false, italic = false;
  BandAlign align = BandAlign::Left;
};
struct PlacedLine {
  double x1, y1, x2, y2;
};
struct LaidOutPage {
  std::vector<PlacedText> texts;
  std::vector<PlacedLine> lines;
};

// rows: one text per column of the layout, in column order.
std::vector<LaidOutPage> layoutBandedReport(const BandedReportLayout& layout,
                                            const std::vector<std::vector<std::string>>& rows, TDateTime printDate);
std::vector<std::string> describePages(const std::vector<LaidOutPage>& pages);
std::string renderBandedPdf(const BandedReportLayout& layout, const std::vector<LaidOutPage>& pages);

class TBandedReport {
 public:
  enum class Device { Screen, Printer };

  BandedReportLayout Layout;
  TQuery* DataPipeline = nullptr;
  Device DeviceType = Device::Screen;
  std::vector<std::string> PrinterCommand = {"lp"};
  std::function<void()> BeforePrint;
  std::function<void(const std::string& pdf)> Preview;

  // The heading or footer text of that name; std::out_of_range when there is none.
  BandText& Label(const std::string& name);
  // BeforePrint, the rows, the pages (the print date is today's date of the module's clock).
  std::vector<LaidOutPage> Prepare();
  void Print();
};

}  // namespace vorna
