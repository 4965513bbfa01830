/*
 * Builds the frame that derived windows start from and handles their closing and Enter key.
 * Construction runs base first: the strip is laid out, then the exit button, context menu and form
 * events are wired, and FormCreate runs last. The current-window flag and name are single values
 * shared by all these windows, so showing another window replaces the name.
 */
#include "shell/form5.h"

#include <new>

namespace vorna {

TF_Global_Form5::TF_Global_Form5(TComponent* owner, std::string name) : TForm(owner, std::move(name)) {
  Caption = "<Inserir um Título>";
  Position = TPosition::poScreenCenter;
  Color = clWhite;
  Panel_ToolBar.Align = TAlign::alTop;
  Panel_ToolBar.Height = 36;
  Panel_ToolBar.Color = clWhite;
  Panel_TopToolBar.Parent = &Panel_ToolBar;
  Panel_TopToolBar.Align = TAlign::alTop;
  Panel_TopToolBar.Height = 2;
  Panel_TopToolBar.Color = clWhite;
  ToolBar1.Parent = &Panel_ToolBar;
  ToolBar1.Align = TAlign::alClient;
  ToolBar1.Color = clWhite;
  Bevel_Panel.Parent = &Panel_ToolBar;
  Bevel_Panel.Align = TAlign::alBottom;
  Bevel_Panel.Height = 2;
  Bevel_Panel.Color = 0xA0A0A0;
  Panel_Separator_1.Align = TAlign::alTop;
  Panel_Separator_1.Height = 4;
  Panel_Separator_1.Color = clWhite;
}

void TF_Global_Form5::placeOnToolBar(TToolButton& button) {
  button.Parent = &ToolBar1;
  button.Align = TAlign::alLeft;
  button.Width = 70;
  button.Height = 26;
  button.Color = clWhite;
}

TF_Single_Form5::TF_Single_Form5(TComponent* owner, std::string name) : TF_Global_Form5(owner, std::move(name)) {
  BorderStyle = TBorderStyle::bsSizeable;
  SystemMenu = true;
  MinimizeButton = true;
  MaximizeButton = false;
  KeyPreview = true;
  placeOnToolBar(B_Sair);
  B_Sair.Hint = "Fechar a tela";
  B_Sair.OnClick = [this] { B_SairClick(); };
  PopupMenu3.Add(Sair1);
  Sair1.OnClick = [this] { Sair1Click(); };
  PopupMenu = &PopupMenu3;
  OnKeyPress = [this](char& key) { FormKeyPress(key); };
  // FormShow isn't virtual, so this binds the version below; a derived window that needs its own
  // show handler must assign OnShow again after this constructor.
  OnShow = [this] { FormShow(); };
  FormCreate();
}

// By now the derived window's own members are already destroyed, so FormDestroy may not rely on
// them.
TF_Single_Form5::~TF_Single_Form5() { FormDestroy(); }

int& CurrentWindowFlag() {
  static int flag = 0;
  return flag;
}

std::string& CurrentWindowName() {
  // Never destroyed: windows still owned by the application object go when the module unloads, after its other
  // statics. FormDestroy gives its memory back, so nothing of it outlives the last window.
  alignas(std::string) static unsigned char storage[sizeof(std::string)];
  static std::string* name = new (storage) std::string;
  return *name;
}

void TF_Single_Form5::B_SairClick() { Close(); }

void TF_Single_Form5::Sair1Click() { B_Sair.Click(); }

void TF_Single_Form5::FormCreate() {
  processMessages();
  CurrentWindowFlag() = 1;
}

void TF_Single_Form5::FormKeyPress(char& key) {
  if (key != '\r') return;
  TWinControl* control = ActiveControl;
  if (control && control->Kind() == ControlKind::Grid) {
    auto& grid = static_cast<TDBGrid&>(*control);
    // The cast is unchecked; the Kind test above is its only guard.
    int columns = static_cast<int>(grid.VisibleColumns().size());
    // With 6 columns, index 4 moves to 5 and index 5 wraps to 0; with no visible columns the
    // result is also 0.
    grid.SelectedIndex = grid.SelectedIndex + 1 < columns ? grid.SelectedIndex + 1 : 0;
    return;
  }
  if (control && control->Kind() == ControlKind::Memo) return;
  key = 0;
  SelectNext(control);
}

void TF_Single_Form5::FormShow() { CurrentWindowName() = Name; }

// Swapping with a temporary releases the string's buffer, whereas clear() could keep its capacity
// allocated.
void TF_Single_Form5::FormDestroy() { std::string().swap(CurrentWindowName()); }

}  // namespace vorna
