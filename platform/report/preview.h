// The preview window's behaviour, free of any toolkit: the sheets of a closed report, the sheet shown, the zoom and
// the print button. A binding (the preview window of platform/ui) draws the current sheet at dotsPerInch() and
// feeds the person's actions back into the model.
//
// Contract:
// - Sheets are numbered from 1; a report with sheets shows sheet 1 first. first/previous/next/last move within the
//   report and answer whether the sheet changed (at an end they do nothing).
// - Zoom: FitPage (the whole sheet in the viewport), FitWidth (the sheet's width fills the viewport), Actual (one
//   inch of paper is kScreenDpi pixels) and Double (twice that). zoomIn/zoomOut step through them in that order and
//   stop at the ends. dotsPerInch(viewport) is the resolution to draw the current sheet at, never below 10 or above
//   the renderer's limit.
// - The print button follows OpcoesPreview.BotaoImprimir: 0 active, 1 shown but disabled, 2 hidden; any other value
//   is hidden (a value nobody defined does not let the report be printed).
// - print() ends the preview as Printed when the button is active and answers true; disabled or hidden, it changes
//   nothing and answers false. close() ends the preview as Closed (nothing is sent). The report component prints
//   the report when, and only when, the preview ended as Printed.
// - Keys: PageUp/PageDown previous/next sheet, Home/End first/last sheet, Ctrl+P print, Escape close.
#pragma once

#include "platform/report/rdprint.h"

namespace vorna {

inline constexpr double kScreenDpi = 96;

enum class PreviewZoom { FitPage, FitWidth, Actual, Double };
enum class PrintButton { Active, Disabled, Hidden };
enum class PreviewEnding { Open, Printed, Closed };
enum class PreviewKey { PageUp, PageDown, Home, End, CtrlP, Escape };

PrintButton printButtonFor(int botaoImprimir);

class PreviewModel {
 public:
  PreviewModel(const PageModel& model, int botaoImprimir);

  const PageModel& report() const { return model_; }
  int sheets() const { return model_.sheets; }
  int sheet() const { return sheet_; }
  bool first() { return moveTo(1); }
  bool previous() { return moveTo(sheet_ - 1); }
  bool next() { return moveTo(sheet_ + 1); }
  bool last() { return moveTo(model_.sheets); }

  PreviewZoom zoom() const { return zoom_; }
  void setZoom(PreviewZoom zoom) { zoom_ = zoom; }
  bool zoomIn();
  bool zoomOut();
  double dotsPerInch(int viewportWidth, int viewportHeight) const;

  PrintButton printButton() const { return button_; }
  bool print();
  void close() { ending_ = PreviewEnding::Closed; }
  PreviewEnding ending() const { return ending_; }

  // Answers whether the key did something.
  bool key(PreviewKey key);

 private:
  bool moveTo(int sheet);

  const PageModel& model_;
  PrintButton button_;
  int sheet_;
  PreviewZoom zoom_ = PreviewZoom::FitWidth;
  PreviewEnding ending_ = PreviewEnding::Open;
};

}  // namespace vorna
