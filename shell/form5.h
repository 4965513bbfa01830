// The base windows of the library's ordinary windows (the billing-type maintenance window and its dialogs, the
// accounting-inconsistency window): a white tool-bar strip with a "Sair" button, Escape to close, Enter to move on.
//
// - TF_Global_Form5: the tool-bar strip (Panel_ToolBar holding Panel_TopToolBar, ToolBar1 with 70 x 26 buttons,
//   Bevel_Panel and Panel_Separator_1), caption "<Inserir um Título>", centred on the screen. A derived window puts
//   its tool-bar buttons on ToolBar1 (Parent = &ToolBar1) and its controls below the strip.
// - TF_Single_Form5: sizeable, system menu and minimise button, key preview on. B_Sair ("&Sair") closes the window;
//   PopupMenu3, the window's context menu, holds Sair1 ("&Sair", Escape), which clicks B_Sair.
//   FormKeyPress: only Enter counts. In a data grid the selected column moves one to the right, or back to the
//   first from the last, and the key goes on to the grid; in a memo Enter is left alone (a new line); anywhere else
//   the key is consumed and the focus moves to the next control in tab order.
//   FormCreate (run by the constructor) lets the pending window messages run first, then sets the shared
//   current-window flag to 1; FormShow (the form's OnShow) stores the window's component name as the shared
//   current-window name; FormDestroy (run when the window is freed) clears that name. A derived window's own
//   creation and show handlers call these first.
// A derived window's own creation handler runs in its constructor, after these.
#pragma once

#include <string>

#include "platform/ui/kit.h"

namespace vorna {

class TF_Global_Form5 : public TForm {
 public:
  explicit TF_Global_Form5(TComponent* owner, std::string name = "F_Global_Form5");

  TPanel Panel_ToolBar{this, "Panel_ToolBar"};
  TPanel Panel_TopToolBar{this, "Panel_TopToolBar"};
  TPanel ToolBar1{this, "ToolBar1"};
  TPanel Bevel_Panel{this, "Bevel_Panel"};
  TPanel Panel_Separator_1{this, "Panel_Separator_1"};

  // Puts a button on ToolBar1 with the strip's button size.
  void placeOnToolBar(TToolButton& button);
};

// What the library's windows share about the window in use.
int& CurrentWindowFlag();
std::string& CurrentWindowName();

class TF_Single_Form5 : public TF_Global_Form5 {
 public:
  explicit TF_Single_Form5(TComponent* owner, std::string name = "F_Single_Form5");
  ~TF_Single_Form5() override;

  TToolButton B_Sair{this, "B_Sair", "&Sair"};
  TPopupMenu PopupMenu3{this, "PopupMenu3"};
  TMenuItem Sair1{"Sair1", "&Sair", Key::Escape};

  void B_SairClick();
  void Sair1Click();
  void FormCreate();
  void FormKeyPress(char& key);
  void FormShow();
  void FormDestroy();
};

}  // namespace vorna
