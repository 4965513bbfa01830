// The report component's preview as a window on the kit: the sheets of a closed report page by page, the zoom, and
// the print button as the layout allowed it (OpcoesPreview.BotaoImprimir). All behaviour is the PreviewModel's; the
// window mirrors it and passes the person's actions on.
//
// - Buttons: first, previous, next and last sheet (disabled at the ends), the zoom list, "&Imprimir" (shown and
//   enabled for button 0, shown disabled for 1, hidden for 2) and "&Fechar". The label shows "Folha N de M".
// - Keys through the form's menu: PgUp/PgDn previous/next, Home/End first/last, Ctrl+P print, Esc close.
// - The window ends with mrOk when the person printed, else mrCancel (the close box, Esc, "&Fechar").
// - WindowPreview is a PreviewTarget that shows this window modally through the window port; a report component
//   uses it when the process can show windows (useWindowPreviewWhenWindowed), and writes files otherwise.
#pragma once

#include "platform/report/preview.h"
#include "platform/ui/kit.h"

namespace vorna {

class TF_Preview : public TForm {
 public:
  TF_Preview(TComponent* owner, PreviewModel& model);

  TPanel P_Barra{this, "P_Barra"};
  TToolButton B_Primeira{this, "B_Primeira", "|<"};
  TToolButton B_Anterior{this, "B_Anterior", "<"};
  TToolButton B_Proxima{this, "B_Proxima", ">"};
  TToolButton B_Ultima{this, "B_Ultima", ">|"};
  TComboBox CB_Zoom{this, "CB_Zoom"};
  TLabel L_Folha{this, "L_Folha"};
  TToolButton B_Imprimir{this, "B_Imprimir", "&Imprimir"};
  TToolButton B_Fechar{this, "B_Fechar", "&Fechar"};
  TPaintBox PB_Folha{this, "PB_Folha"};
  TPopupMenu PopupMenu1{this, "PopupMenu1"};
  TMenuItem M_Primeira{"M_Primeira", "Primeira folha", Key::Home};
  TMenuItem M_Anterior{"M_Anterior", "Folha anterior", Key::PageUp};
  TMenuItem M_Proxima{"M_Proxima", "Próxima folha", Key::PageDown};
  TMenuItem M_Ultima{"M_Ultima", "Última folha", Key::End};
  TMenuItem M_Imprimir{"M_Imprimir", "Imprimir", Key::CtrlP};
  TMenuItem M_Fechar{"M_Fechar", "Fechar", Key::Escape};

  PreviewModel& Model() { return model_; }
  // Nothing can be looked at on the console: the preview closes without printing.
  TModalResult ShowModalOnConsole() override { return mrCancel; }

 private:
  void act(PreviewKey key);
  void refresh();
  TBitmap paint(int width, int height);

  PreviewModel& model_;
};

class WindowPreview : public PreviewTarget {
 public:
  bool show(const PageModel& model, int botaoImprimir) override;
};

// Makes report components without a Preview of their own show WindowPreview while the windowed binding can show
// windows in this process.
void useWindowPreviewWhenWindowed();

}  // namespace vorna
