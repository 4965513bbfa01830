/*
 * Keeps the sheet shown, the zoom and how the preview ended, and derives the drawing resolution
 * from them and the report's geometry. Keys and sheet moves end in moveTo, print or close. Nothing
 * is cached, so dotsPerInch must be asked again after a change of sheet, zoom or viewport.
 */
#include "platform/report/preview.h"

#include <algorithm>

#include "platform/report/layout.h"

namespace vorna {

PrintButton printButtonFor(int botaoImprimir) {
  switch (botaoImprimir) {
    case 0: return PrintButton::Active;
    case 1: return PrintButton::Disabled;
    default: return PrintButton::Hidden;
  }
}

// Holds the report by reference, so it must outlive this object.
PreviewModel::PreviewModel(const PageModel& model, int botaoImprimir)
    : model_(model), button_(printButtonFor(botaoImprimir)), sheet_(model.sheets > 0 ? 1 : 0) {}

bool PreviewModel::moveTo(int sheet) {
  // An empty report gives the range 0..0, so the sheet stays 0.
  sheet = std::clamp(sheet, std::min(1, model_.sheets), model_.sheets);
  if (sheet == sheet_) return false;
  sheet_ = sheet;
  return true;
}

bool PreviewModel::zoomIn() {
  if (zoom_ == PreviewZoom::Double) return false;
  // Relies on PreviewZoom being declared from smallest step to largest.
  zoom_ = static_cast<PreviewZoom>(static_cast<int>(zoom_) + 1);
  return true;
}

bool PreviewModel::zoomOut() {
  if (zoom_ == PreviewZoom::FitPage) return false;
  zoom_ = static_cast<PreviewZoom>(static_cast<int>(zoom_) - 1);
  return true;
}

double PreviewModel::dotsPerInch(int viewportWidth, int viewportHeight) const {
  double dpi = kScreenDpi;
  if (zoom_ == PreviewZoom::Double) dpi = 2 * kScreenDpi;
  // Without a sheet, the fit modes keep kScreenDpi.
  if ((zoom_ == PreviewZoom::FitPage || zoom_ == PreviewZoom::FitWidth) && sheet_ > 0) {
    const double width = std::max(report_detail::sheetWidthInches(model_.geometry), 0.5);
    const double height =
        std::max(report_detail::sheetRows(model_, sheet_) / static_cast<double>(model_.geometry.linesPerInch()), 0.5);
    // An 800-pixel viewport and an 8-inch sheet give 100 dpi; FitPage lowers that to 50 if 550
    // pixels must hold 11 inches.
    dpi = viewportWidth / width;
    if (zoom_ == PreviewZoom::FitPage) dpi = std::min(dpi, viewportHeight / height);
  }
  // The renderer refuses more than 1200 dpi or 32000 pixels a side; a sheet of a few inches stays well inside.
  return std::clamp(dpi, 10.0, 600.0);
}

bool PreviewModel::print() {
  if (button_ != PrintButton::Active) return false;
  ending_ = PreviewEnding::Printed;
  return true;
}

bool PreviewModel::key(PreviewKey key) {
  switch (key) {
    case PreviewKey::PageUp: return previous();
    case PreviewKey::PageDown: return next();
    case PreviewKey::Home: return first();
    case PreviewKey::End: return last();
    case PreviewKey::CtrlP: return print();
    case PreviewKey::Escape: close(); return true;
  }
  return false;
}

}  // namespace vorna
