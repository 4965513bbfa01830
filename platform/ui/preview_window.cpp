/*
 * Turns clicks, menu keys and zoom choices into calls on a PreviewModel and copies the model's
 * state back into the controls. Buttons and menu items go through act(), which hands a PreviewKey
 * to the model and then calls refresh(). refresh() invalidates the paint box, whose OnPaint
 * handler, paint(), renders the current sheet for the size it is given. When the model has ended,
 * refresh() sets ModalResult, but WindowPreview::show takes its answer from the model.
 */
#include "platform/ui/preview_window.h"

#include <cmath>

namespace vorna {

TF_Preview::TF_Preview(TComponent* owner, PreviewModel& model) : TForm(owner, "F_Preview"), model_(model) {
  Caption = "Visualização do relatório";
  ClientWidth = 900;
  ClientHeight = 700;
  Position = TPosition::poScreenCenter;
  KeyPreview = true;

  P_Barra.Align = TAlign::alTop;
  P_Barra.Height = 32;
  int left = 0;
  for (TWinControl* c : std::initializer_list<TWinControl*>{&B_Primeira, &B_Anterior, &B_Proxima, &B_Ultima, &CB_Zoom,
                                                            &L_Folha, &B_Imprimir, &B_Fechar}) {
    c->Parent = &P_Barra;
    c->Top = 4;
    c->Height = 24;
    c->Left = left;
    c->Width = c == &CB_Zoom ? 140 : c == &L_Folha ? 120 : c == &B_Imprimir || c == &B_Fechar ? 80 : 32;
    // Widths of 4 x 32, 140, 120 and 2 x 80 make 548; with eight gaps of 4, left ends at 580, the
    // minimum width.
    left += c->Width + 4;
  }
  // The whole tool bar, "Fechar" at its end included, and a strip of the sheet under it.
  Constraints.MinWidth = left;
  Constraints.MinHeight = 240;
  PB_Folha.Align = TAlign::alClient;
  CB_Zoom.Items = {"Página inteira", "Largura da página", "100%", "200%"};
  ActiveControl = &PB_Folha;

  B_Primeira.OnClick = [this] { act(PreviewKey::Home); };
  B_Anterior.OnClick = [this] { act(PreviewKey::PageUp); };
  B_Proxima.OnClick = [this] { act(PreviewKey::PageDown); };
  B_Ultima.OnClick = [this] { act(PreviewKey::End); };
  B_Imprimir.OnClick = [this] { act(PreviewKey::CtrlP); };
  B_Fechar.OnClick = [this] { act(PreviewKey::Escape); };
  CB_Zoom.OnChange = [this] {
    // The list position is cast to the enum, so Items must keep the order of PreviewZoom. A
    // negative index, nothing chosen, leaves the zoom as it is, and refresh() selects it again.
    if (CB_Zoom.ItemIndex >= 0) model_.setZoom(static_cast<PreviewZoom>(CB_Zoom.ItemIndex));
    refresh();
  };
  for (auto [item, key] : {std::pair{&M_Primeira, PreviewKey::Home}, std::pair{&M_Anterior, PreviewKey::PageUp},
                           std::pair{&M_Proxima, PreviewKey::PageDown}, std::pair{&M_Ultima, PreviewKey::End},
                           std::pair{&M_Imprimir, PreviewKey::CtrlP}, std::pair{&M_Fechar, PreviewKey::Escape}}) {
    item->OnClick = [this, key = key] { act(key); };
    PopupMenu1.Add(*item);
  }
  PopupMenu = &PopupMenu1;
  PB_Folha.OnPaint = [this](int width, int height) { return paint(width, height); };
  refresh();
}

void TF_Preview::act(PreviewKey key) {
  model_.key(key);
  refresh();
}

// The window shows what the model holds; the sheet is drawn again when it or the zoom changed.
void TF_Preview::refresh() {
  const bool atFirst = model_.sheet() <= 1, atLast = model_.sheet() >= model_.sheets();
  B_Primeira.Enabled = M_Primeira.Enabled = B_Anterior.Enabled = M_Anterior.Enabled = !atFirst;
  B_Proxima.Enabled = M_Proxima.Enabled = B_Ultima.Enabled = M_Ultima.Enabled = !atLast;
  const PrintButton button = model_.printButton();
  B_Imprimir.Visible = M_Imprimir.Visible = button != PrintButton::Hidden;
  B_Imprimir.Enabled = M_Imprimir.Enabled = button == PrintButton::Active;
  CB_Zoom.ItemIndex = static_cast<int>(model_.zoom());
  L_Folha.Text = "Folha " + std::to_string(model_.sheet()) + " de " + std::to_string(model_.sheets());
  PB_Folha.Invalidate();
  switch (model_.ending()) {
    case PreviewEnding::Printed: ModalResult = mrOk; break;
    case PreviewEnding::Closed: ModalResult = mrCancel; break;
    case PreviewEnding::Open: break;
  }
}

TBitmap TF_Preview::paint(int width, int height) {
  TBitmap bitmap;
  // A report without sheets stands at sheet 0 and gets an empty bitmap, since there is nothing to
  // render.
  if (model_.sheet() < 1) return bitmap;
  SheetPicture picture = renderSheetPicture(model_.report(), model_.sheet(), model_.dotsPerInch(width, height));
  bitmap.Width = picture.width;
  bitmap.Height = picture.height;
  bitmap.Pixels = std::move(picture.pixels);
  return bitmap;
}

bool WindowPreview::show(const PageModel& model, int botaoImprimir) {
  // Declared before the window, which keeps a reference to it, so that it is destroyed after the
  // window.
  PreviewModel preview(model, botaoImprimir);
  TF_Preview window(nullptr, preview);
  window.ShowModal();
  return preview.ending() == PreviewEnding::Printed;
}

void useWindowPreviewWhenWindowed() {
  setWindowedPreviewProvider([]() -> PreviewTarget* {
    // The caller gets a bare pointer, so the object is static. The port is asked on each call, so
    // the answer follows the port in use then.
    static WindowPreview preview;
    return windowedPort() ? &preview : nullptr;
  });
}

}  // namespace vorna
