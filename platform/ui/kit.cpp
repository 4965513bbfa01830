#include "platform/ui/kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/app/app.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/text/letter_case.h"
#include "platform/text/text.h"

namespace vorna {

namespace {

struct KitState {
  WindowPort* installed = nullptr;
  std::function<WindowPort*()> provider;
  ConsoleWindowPort console;
  std::vector<TForm*> released;
  TCursor cursor = TCursor::crDefault;
  TClipboard clipboard;
  int runDepth = 0;
  std::vector<TForm*> acting;  // the forms whose person's actions are running, innermost last
};
KitState& kit() {
  static KitState state;
  return state;
}

char characterOf(Key key) {
  switch (key) {
    case Key::Enter: return '\r';
    case Key::Escape: return '\x1b';
    case Key::Tab: return '\t';
    default: return 0;
  }
}

bool takesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ComboBox:
    case ControlKind::RadioButton:
    case ControlKind::CheckBox:
    case ControlKind::Button:
    case ControlKind::Memo:
    case ControlKind::Grid:
    case ControlKind::DateEdit:
    case ControlKind::PaintBox: return true;
    default: return false;
  }
}

}  // namespace

// ---- controls ----

TWinControl::TWinControl(TForm* form, std::string name, ControlKind kind)
    : TControl(std::move(name), ""), form_(form), kind_(kind) {
  if (form_) form_->controls_.push_back(this);
}

TWinControl::~TWinControl() {
  if (!form_) return;
  auto& v = form_->controls_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  if (form_->ActiveControl == this) form_->ActiveControl = nullptr;
}

bool TWinControl::Showing() const {
  for (const TWinControl* c = this; c; c = c->Parent)
    if (!c->Visible) return false;
  return true;
}

bool TWinControl::CanFocus() const {
  if (!takesFocus(kind_) || !Showing()) return false;
  for (const TWinControl* c = this; c; c = c->Parent)
    if (!c->Enabled) return false;
  return true;
}

TForm& TWinControl::Form() const {
  if (!form_) throw EInvalidOperation("O controle " + Name + " não está em nenhuma janela");
  return *form_;
}

bool TWinControl::Focused() const { return form_ && form_->ActiveControl == this; }

void TWinControl::SetFocus() {
  if (!CanFocus())
    throw EInvalidOperation("Não é possível dar o foco a um controle invisível ou desabilitado (" + Name + ")");
  TForm& form = Form();
  if (form.exiting_) {
    // Inside the exit handler of the focused control: putting the focus back keeps it there; another control is
    // focused without a second round of exit handlers.
    if (this == form.exiting_) form.refocused_ = true;
    else form.ActiveControl = this;
    return;
  }
  if (form.ActiveControl == this) return;
  if (TWinControl* leaving = form.ActiveControl; leaving && leaving->OnExit) {
    form.exiting_ = leaving;
    form.refocused_ = false;
    try {
      leaving->OnExit();
    } catch (...) {
      form.exiting_ = nullptr;
      form.ActiveControl = leaving;
      throw;
    }
    form.exiting_ = nullptr;
    if (form.refocused_) {
      form.ActiveControl = leaving;
      return;
    }
    if (form.ActiveControl != leaving) {  // the handler chose where the focus goes
      leaving->focusLeft();
      return;
    }
  }
  if (TWinControl* left = form.ActiveControl) left->focusLeft();
  form.ActiveControl = this;
  if (OnEnter) OnEnter();
}

void TWinControl::userFocus() {
  Form().run([this] {
    if (CanFocus()) SetFocus();
  });
}

void TWinControl::defaultKeyPress(char& ch) {
  if (ch == '\t' && form_) form_->SelectNext(this);
}

void TEdit::setText(const std::string& text) {
  std::string cased = CharCase == TEditCharCase::ecUpperCase   ? AnsiUpperCase(text)
                      : CharCase == TEditCharCase::ecLowerCase ? AnsiLowerCase(text)
                                                               : text;
  if (cased == Text) return;
  Text = std::move(cased);
  if (OnChange) OnChange();
}

void TEdit::SelectAll() {
  SelStart = 0;
  SelLength = static_cast<int>(Length(Text));
}

void TEdit::userType(const std::string& text) {
  Form().run([&] {
    if (CanFocus()) {
      SetFocus();
      if (!Focused()) return;  // the control that had the focus kept it
    }
    setText(text);
  });
}

TDateEdit::TDateEdit(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::DateEdit) {
  Color = clWhite;
  Text = DateToStr(0);
}

void TDateEdit::setDate(TDateTime date) {
  TDateTime day = std::floor(date);
  Text = DateToStr(day);
  if (day == date_) return;
  date_ = day;
  if (OnChange) OnChange();
}

// A person's action on the field takes the focus first; false when the control that had it kept it.
bool TDateEdit::focusForPerson() {
  if (!CanFocus()) return true;
  SetFocus();
  return Focused();
}

void TDateEdit::userType(const std::string& text) {
  Form().run([&] {
    if (!focusForPerson()) return;
    const bool edited = editing_;
    editing_ = false;
    TDateTime day = 0;
    try {
      day = StrToDate(Trim(text));
    } catch (const EConvertError&) {
      // Refused where it is typed: a day that does not exist (31/02) is never taken for a neighbouring one, nor is
      // a day the keystrokes before showed on the way to it; the field gives back what it held before the edit.
      setDate(edited ? before_ : date_);
      hostDialogs().messageBox("Data inválida" + (Title.empty() ? std::string() : " em \"" + Title + "\"") + ": " +
                                   Trim(text) + ". Por favor verifique.",
                               MessageIcon::Warning);
      SilentAbort();
    }
    setDate(day);
  });
}

void TDateEdit::userSetDate(TDateTime date) {
  Form().run([&] {
    editing_ = false;
    if (focusForPerson()) setDate(date);
  });
}

void TDateEdit::userStartTyping() {
  Form().run([&] {
    if (!focusForPerson()) return;
    editing_ = true;
    before_ = date_;
  });
}

void TDateEdit::userTyping(TDateTime date) {
  Form().run([&] {
    if (!editing_ || !Focused()) before_ = date_;
    editing_ = true;
    if (focusForPerson()) setDate(date);
  });
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  Text.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) Text += "\r\n";
    Text += lines[i];
  }
}

int TMemo::LineCount() const {
  if (Text.empty()) return 0;
  int lines = 1;
  for (std::size_t i = 0; i < Text.size(); ++i)
    if (Text[i] == '\n' && i + 1 < Text.size()) ++lines;
  return lines;
}

void TMemo::defaultKeyPress(char& ch) {
  if (ch == '\r' && WantReturns && !ReadOnly) Text += "\r\n";
  else TWinControl::defaultKeyPress(ch);
}

std::string TComboBox::SelectedText() const {
  if (ItemIndex < 0 || ItemIndex >= static_cast<int>(Items.size())) return {};
  return Items[static_cast<std::size_t>(ItemIndex)];
}

int TComboBox::IndexOf(std::string_view item) const {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i] == item) return static_cast<int>(i);
  return -1;
}

void TComboBox::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(Items.size())) throw std::out_of_range("índice de item inválido");
  Items.erase(Items.begin() + index);
  if (ItemIndex == index) ItemIndex = -1;
  else if (ItemIndex > index) --ItemIndex;
}

void TComboBox::userSelect(int index) {
  Form().run([&] {
    if (index < -1 || index >= static_cast<int>(Items.size())) return;
    ItemIndex = index;
    if (OnChange) OnChange();
  });
}

void TRadioButton::setChecked(bool on) {
  if (on)
    for (TWinControl* c : Form().Controls())
      if (c != this && c->Kind() == ControlKind::RadioButton && c->Parent == Parent)
        static_cast<TRadioButton*>(c)->checked_ = false;
  checked_ = on;
}

void TRadioButton::userCheck() {
  Form().run([this] {
    if (!CanFocus()) return;
    SetFocus();
    setChecked(true);
    if (OnClick) OnClick();
  });
}

void TCheckBox::userClick() {
  Form().run([this] {
    if (!CanFocus()) return;
    SetFocus();
    if (!Focused()) return;  // the control that had the focus kept it
    Checked = !Checked;
    if (OnClick) OnClick();
  });
}

void TButtonControl::Click() {
  if (OnClick) OnClick();
}

void TButtonControl::userClick() {
  Form().run([this] {
    if (!Showing()) return;
    for (const TWinControl* c = this; c; c = c->Parent)
      if (!c->Enabled) return;
    if (Kind() == ControlKind::Button) {
      SetFocus();
      if (!Focused()) return;  // the control that had the focus kept it
    }
    Click();
  });
}

// ---- data ----

TDataSource::~TDataSource() {
  for (TDBGrid* g : grids_) g->DataSource = nullptr;
  for (TDBLookupComboBox* l : lookups_) l->ListSource = nullptr;
}

void TDataSource::Open() {
  DataSet->Close();
  DataSet->Open();
  for (TDBGrid* g : grids_) ++g->openings_;
  DataChanged();
  if (AfterOpen) AfterOpen();
}

void TDataSource::Close() {
  DataSet->Close();
  DataChanged();
}

void TDataSource::DataChanged() {
  for (TDBGrid* g : grids_) g->refresh();
  for (TDBLookupComboBox* l : lookups_) l->refresh();
}

TDBLookupComboBox::TDBLookupComboBox(TForm* form, std::string name, TDataSource* listSource)
    : TComboBox(form, std::move(name)), ListSource(listSource) {
  if (ListSource) ListSource->lookups_.push_back(this);
}

TDBLookupComboBox::~TDBLookupComboBox() {
  if (ListSource) {
    auto& v = ListSource->lookups_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

namespace {
bool sameKey(const Variant& a, const Variant& b) {
  if (a.isNull() || a.isEmpty() || b.isNull() || b.isEmpty()) return false;
  if (a.isNumeric() && b.isNumeric()) return a.toDouble() == b.toDouble();
  return a.toString() == b.toString();
}
}  // namespace

Variant TDBLookupComboBox::KeyValue() const {
  if (ItemIndex < 0 || ItemIndex >= static_cast<int>(keys_.size())) return Variant::Null();
  return keys_[static_cast<std::size_t>(ItemIndex)];
}

void TDBLookupComboBox::setKeyValue(const Variant& key) {
  ItemIndex = -1;
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (sameKey(keys_[i], key)) {
      ItemIndex = static_cast<int>(i);
      break;
    }
}

void TDBLookupComboBox::refresh() {
  Variant chosen = KeyValue();
  Items.clear();
  keys_.clear();
  ItemIndex = -1;
  TQuery* q = ListSource ? ListSource->DataSet : nullptr;
  if (!q || !q->Active()) return;
  TField& key = q->FieldByName(KeyField);
  TField& shown = q->FieldByName(ListField);
  for (q->First(); !q->Eof(); q->Next()) {
    keys_.push_back(key.Value());
    Items.push_back(shown.DisplayText());
  }
  q->First();
  setKeyValue(chosen);
}

TDBGrid::TDBGrid(TForm* form, std::string name, TDataSource* source)
    : TWinControl(form, std::move(name), ControlKind::Grid), DataSource(source) {
  Color = clWhite;
  if (DataSource) DataSource->grids_.push_back(this);
}

TDBGrid::~TDBGrid() {
  if (DataSource) {
    auto& v = DataSource->grids_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

void TDBGrid::refresh() {
  if (!declaredKnown_) {
    declared_ = !Columns.empty();
    declaredKnown_ = true;
  }
  rows_.clear();
  fieldNames_.clear();
  footerValues_.assign(FooterItems.size(), 0.0);
  TQuery* q = DataSource ? DataSource->DataSet : nullptr;
  if (!q || !q->Active()) {
    if (!declared_) Columns.clear();
    SelectedIndex = 0;
    return;
  }
  for (int i = 0; i < q->FieldCount(); ++i) fieldNames_.push_back(q->Fields()[i].FieldName());
  if (!declared_) {
    // Read again while open (a new search): a column a person widened keeps that width; a closed query forgets it.
    std::vector<TColumn> before = std::move(Columns);
    Columns.clear();
    for (const std::string& name : fieldNames_) {
      TColumn column{name, name};
      for (const TColumn& old : before)
        if (old.FieldName == name) column.Width = old.Width;
      Columns.push_back(std::move(column));
    }
  }
  int current = q->IsEmpty() ? -1 : q->RecNo() - 1;
  std::vector<TField*> summed;
  for (const TFooterItem& item : FooterItems)
    summed.push_back(item.Kind == TSummaryKind::skSum ? &q->FieldByName(item.FieldName) : nullptr);
  footerValues_.assign(FooterItems.size(), 0.0);
  for (q->First(); !q->Eof(); q->Next()) {
    std::vector<std::string> row;
    row.reserve(fieldNames_.size());
    for (int i = 0; i < q->FieldCount(); ++i) row.push_back(q->Fields()[i].DisplayText());
    rows_.push_back(std::move(row));
    for (std::size_t i = 0; i < FooterItems.size(); ++i) footerValues_[i] += summed[i] ? summed[i]->AsFloat() : 1.0;
  }
  if (current >= 0) setRow(std::min(current, RowCount() - 1));
  else q->First();
  int visible = static_cast<int>(VisibleColumns().size());
  if (SelectedIndex >= visible) SelectedIndex = visible > 0 ? visible - 1 : 0;
}

std::string TDBGrid::CellText(int row, const TColumn& column) const {
  if (row < 0 || row >= RowCount()) return {};
  for (std::size_t i = 0; i < fieldNames_.size(); ++i)
    if (equalsAsciiNoCase(fieldNames_[i], column.FieldName)) return rows_[static_cast<std::size_t>(row)][i];
  return {};
}

int TDBGrid::Row() const {
  TQuery* q = DataSource ? DataSource->DataSet : nullptr;
  if (!q || !q->Active() || q->IsEmpty()) return -1;
  return q->RecNo() - 1;
}

void TDBGrid::setRow(int row) {
  TQuery* q = DataSource ? DataSource->DataSet : nullptr;
  if (!q || !q->Active() || row < 0 || row >= q->RecordCount()) throw std::out_of_range("linha inexistente na grade");
  q->First();
  for (int i = 0; i < row; ++i) q->Next();
}

std::vector<int> TDBGrid::VisibleColumns() const {
  std::vector<int> out;
  for (std::size_t i = 0; i < Columns.size(); ++i)
    if (Columns[i].Visible) out.push_back(static_cast<int>(i));
  return out;
}

std::string TDBGrid::FooterText() const {
  if (FooterMask.empty()) return {};
  return FormatFloat(FooterMask, RowCount());
}

std::string TDBGrid::FooterItemText(int index) const {
  const TFooterItem& item = FooterItems.at(static_cast<std::size_t>(index));
  double value = static_cast<std::size_t>(index) < footerValues_.size() ? footerValues_[static_cast<std::size_t>(index)]
                                                                          : 0.0;
  std::string text = FormatFloat(item.Format, value);
  if (item.OnGetText) item.OnGetText(text);
  return text;
}

TCellStyle TDBGrid::CellStyle(int row, const TColumn& column) const {
  const bool selected = row == Row();
  TCellStyle style;
  if (selected) style = {clNavy, clWhite};
  if (OnCustomDrawCell) OnCustomDrawCell(row, column, selected, style);
  return style;
}

void TDBGrid::userToggle(int row, int visibleColumn) {
  Form().run([&] {
    std::vector<int> visible = VisibleColumns();
    if (!CanFocus() || visibleColumn < 0 || visibleColumn >= static_cast<int>(visible.size())) return;
    if (row < 0 || row >= RowCount()) return;
    const TColumn column = Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(visibleColumn)])];
    SetFocus();
    if (!Focused()) return;
    setRow(row);
    SelectedIndex = visibleColumn;
    if (!column.CheckBox || column.ReadOnly) return;
    TQuery& q = *DataSource->DataSet;
    TField& field = q.FieldByName(column.FieldName);
    bool checked = field.AsString() == column.ValueChecked;
    q.Edit();
    field.setAsString(checked ? column.ValueUnchecked : column.ValueChecked);
    q.Post();
    DataSource->DataChanged();
  });
}

void TDBGrid::userResizeColumn(int visibleColumn, int width) {
  const std::vector<int> visible = VisibleColumns();
  if (visibleColumn < 0 || visibleColumn >= static_cast<int>(visible.size()) || width <= 0) return;
  Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(visibleColumn)])].Width = width;
}

std::vector<int> TDBGrid::ColumnWidths(const std::vector<int>& contentWidths, int available) const {
  const std::vector<int> visible = VisibleColumns();
  std::vector<int> widths(visible.size(), 0);
  long long total = 0;
  for (std::size_t v = 0; v < visible.size(); ++v) {
    const int given = Columns[static_cast<std::size_t>(visible[v])].Width;
    const int content = v < contentWidths.size() ? std::max(contentWidths[v], 1) : 1;
    widths[v] = given > 0 ? given : ColumnBestFit || ColumnAutoWidth ? content : 0;
    total += widths[v];
  }
  if (!ColumnAutoWidth || available <= 0 || total <= 0) return widths;
  if (total > available) {
    // Too little room: the widest columns are cut down to one common width, the narrow ones keep their content.
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    long long narrower = 0;
    int cap = 1;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      const long long rest = static_cast<long long>(sorted.size() - i);
      const long long share = (available - narrower) / rest;
      if (share < sorted[i]) {
        cap = static_cast<int>(std::max<long long>(1, share));
        break;
      }
      narrower += sorted[i];
    }
    long long placed = 0;
    for (int& w : widths) placed += (w = std::min(w, cap));
    // The rounding's rest to the first of the cut columns, so that they end at the edge.
    for (int& w : widths)
      if (w == cap) {
        w = static_cast<int>(std::max<long long>(1, w + available - placed));
        break;
      }
    return widths;
  }
  // Shared out in proportion, the rounding's rest to the widest column, so that they end exactly at the edge.
  const std::size_t widest = static_cast<std::size_t>(std::max_element(widths.begin(), widths.end()) - widths.begin());
  long long placed = 0;
  for (int& w : widths) {
    w = static_cast<int>(std::max<long long>(1, w * static_cast<long long>(available) / total));
    placed += w;
  }
  widths[widest] = static_cast<int>(std::max<long long>(1, widths[widest] + available - placed));
  return widths;
}

void TDBGrid::userSelect(int row, int visibleColumn) {
  Form().run([&] {
    if (CanFocus()) {
      SetFocus();
      if (!Focused()) return;
    }
    if (row >= 0 && row < RowCount()) setRow(row);
    if (visibleColumn >= 0 && visibleColumn < static_cast<int>(VisibleColumns().size())) SelectedIndex = visibleColumn;
  });
}

void TDBGrid::userTitleClick(int visibleColumn) {
  Form().run([&] {
    std::vector<int> visible = VisibleColumns();
    if (!TitleClickable || visibleColumn < 0 || visibleColumn >= static_cast<int>(visible.size())) return;
    // The handler may reopen the query, which rebuilds Columns: hand it a copy.
    TColumn column = Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(visibleColumn)])];
    if (OnTitleClick) OnTitleClick(column);
  });
}

void TDBGrid::userDblClick() {
  Form().run([this] {
    if (OnDblClick) OnDblClick();
  });
}

// ---- menus ----

void TMenuItem::Click() {
  if (OnClick) OnClick();
}

TPopupMenu::TPopupMenu(TForm* form, std::string name) : Name(std::move(name)), form_(form) {}

TMenuItem* TPopupMenu::ItemForShortCut(Key key) const {
  if (key == Key::None) return nullptr;
  for (TMenuItem* item : Items)
    if (item->ShortCut == key && item->Enabled && item->Visible) return item;
  return nullptr;
}

void TPopupMenu::userClick(TMenuItem& item) {
  form_->run([&] {
    if (item.Enabled && item.Visible && !item.IsSeparator()) item.Click();
  });
}

std::string ShortCutText(Key key) {
  switch (key) {
    case Key::Enter: return "Enter";
    case Key::Escape: return "Esc";
    case Key::Tab: return "Tab";
    case Key::F3: return "F3";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::PageUp: return "PgUp";
    case Key::PageDown: return "PgDn";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::CtrlP: return "Ctrl+P";
    case Key::None: break;
  }
  return {};
}

// ---- the form ----

TForm::TForm(TComponent* owner, std::string name) : TComponent(owner) { Name = std::move(name); }

TForm::~TForm() {
  if (dialog_) dialog_->opener_ = nullptr;
  if (opener_ && opener_->dialog_ == this) opener_->dialog_ = nullptr;
  auto& acting = kit().acting;
  std::replace(acting.begin(), acting.end(), static_cast<TForm*>(this), static_cast<TForm*>(nullptr));
  if (port_) port_->forget(*this);
  auto& released = kit().released;
  released.erase(std::remove(released.begin(), released.end(), this), released.end());
}

TWinControl* TForm::FindControl(std::string_view name) const {
  for (TWinControl* c : controls_)
    if (equalsAsciiNoCase(c->Name, name)) return c;
  return nullptr;
}

TWinControl* TForm::FindNextControl(TWinControl* from, bool forward) const {
  const int n = static_cast<int>(controls_.size());
  if (n == 0) return nullptr;
  int start = -1;
  for (int i = 0; i < n; ++i)
    if (controls_[static_cast<std::size_t>(i)] == from) start = i;
  if (start < 0) start = forward ? -1 : n;
  for (int k = 1; k <= n; ++k) {
    int i = ((start + (forward ? k : -k)) % n + n) % n;
    if (controls_[static_cast<std::size_t>(i)]->CanFocus()) return controls_[static_cast<std::size_t>(i)];
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* from, bool forward) {
  if (TWinControl* next = FindNextControl(from, forward)) next->SetFocus();
}

TModalResult TForm::ShowModal() {
  if (visible_) throw EInvalidOperation("Não é possível mostrar de forma modal uma janela visível (" + Caption + ")");
  // The window whose action opens the dialog is the one it is modal to: the innermost shown form whose action is
  // running. A window already under a dialog of its own opens no second one (its action came from elsewhere than
  // its person, who cannot reach it).
  TForm* opener = nullptr;
  const auto& acting = kit().acting;
  for (auto it = acting.rbegin(); it != acting.rend() && !opener; ++it)
    if (*it && *it != this && (*it)->visible_) opener = *it;
  if (opener && opener->dialog_) SilentAbort();
  ModalResult = mrNone;
  opener_ = opener;
  if (opener) opener->dialog_ = this;
  // The window is free again once the showing is over, however it ended (a port that could not show the dialog).
  struct Free {
    TForm& dialog;
    ~Free() {
      if (dialog.opener_ && dialog.opener_->dialog_ == &dialog) dialog.opener_->dialog_ = nullptr;
      dialog.opener_ = nullptr;
    }
  } free{*this};
  return windowPort().showModal(*this);
}

void TForm::Show() {
  if (visible_) return;
  windowPort().show(*this);
}

void TForm::Close() {
  // A window under an open dialog stays: closing it would leave the dialog alone, working on a window gone.
  if (dialog_) return;
  if (modal_) {
    ModalResult = mrCancel;
    return;
  }
  if (!visible_) return;
  TCloseAction action = TCloseAction::caHide;
  if (OnClose) OnClose(action);
  if (port_) port_->close(*this);
  hidden();
  if (action == TCloseAction::caFree) Release();
}

void TForm::Release() {
  if (visible_ && !modal_) Close();
  auto& released = kit().released;
  if (std::find(released.begin(), released.end(), this) == released.end()) released.push_back(this);
}

TModalResult TForm::ShowModalOnConsole() {
  throw EWindowUnavailable("A janela \"" + Caption +
                           "\" precisa de uma interface gráfica (vorna-host --ui qt); este processo não tem uma.");
}

void TForm::run(const std::function<void()>& action) {
  KitState& k = kit();
  ++k.runDepth;
  k.acting.push_back(this);
  try {
    action();
  } catch (...) {
    try {
      Application().HandleException(this);
    } catch (const std::exception& e) {
      // The handler of last resort failed: nothing above a person's action could take the error.
      std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
      std::fprintf(stderr, "Erro desconhecido\n");
    }
  }
  k.acting.pop_back();
  --k.runDepth;
  // Released forms are freed once the outermost action is over (nothing of theirs is on the stack then).
  if (k.runDepth == 0) vorna::processMessages();
}

TMenuItem* TForm::ShortCutItem(Key key) const {
  for (TWinControl* c = ActiveControl; c; c = c->Parent)
    if (c->PopupMenu)
      if (TMenuItem* item = c->PopupMenu->ItemForShortCut(key)) return item;
  return PopupMenu ? PopupMenu->ItemForShortCut(key) : nullptr;
}

void TForm::userKey(Key key) {
  run([&] {
    TWinControl* control = ActiveControl;
    if (TMenuItem* item = ShortCutItem(key)) return item->Click();

    Key k = key;
    if (KeyPreview && OnKeyDown) OnKeyDown(k);
    if (k == Key::None) return;
    if (control && control->OnKeyDown) control->OnKeyDown(k);
    if (k == Key::None) return;

    char ch = characterOf(k);
    if (!ch) return;
    if (KeyPreview && OnKeyPress) OnKeyPress(ch);
    if (!ch) return;
    if (!control) {
      if (ch == '\t') SelectNext(nullptr);
      return;
    }
    if (control->OnKeyPress) control->OnKeyPress(ch);
    if (ch) control->defaultKeyPress(ch);
  });
}

void TForm::userClose() {
  run([this] { Close(); });
}

void TForm::shown(WindowPort& port, bool modal) {
  port_ = &port;
  visible_ = true;
  modal_ = modal;
  if (!ActiveControl || !ActiveControl->CanFocus()) ActiveControl = FindNextControl(nullptr);
  if (OnShow) run(OnShow);
}

void TForm::hidden() {
  if (opener_ && opener_->dialog_ == this) opener_->dialog_ = nullptr;
  opener_ = nullptr;
  visible_ = false;
  modal_ = false;
  // A hidden form has no view on its port; a form that outlives the port it showed on must not reach it.
  port_ = nullptr;
}

// ---- ports ----

TModalResult ConsoleWindowPort::showModal(TForm& form) { return form.ShowModalOnConsole(); }

void ConsoleWindowPort::show(TForm& form) {
  throw EWindowUnavailable("A janela \"" + form.Caption +
                           "\" precisa de uma interface gráfica (vorna-host --ui qt); este processo não tem uma.");
}

void ConsoleWindowPort::close(TForm&) {}

TModalResult HeadlessWindowPort::showModal(TForm& form) {
  shownCaptions.push_back(form.Caption);
  form.shown(*this, true);
  if (!people.empty() && form.ModalResult == mrNone) {
    Person person = std::move(people.front());
    people.erase(people.begin());
    person(form);
  }
  TModalResult result = form.ModalResult == mrNone ? mrCancel : form.ModalResult;
  form.ModalResult = result;
  form.hidden();
  return result;
}

void HeadlessWindowPort::show(TForm& form) {
  shownCaptions.push_back(form.Caption);
  form.shown(*this, false);
}

void HeadlessWindowPort::close(TForm&) {}

WindowPort& windowPort() {
  KitState& k = kit();
  if (k.installed) return *k.installed;
  if (k.provider)
    if (WindowPort* port = k.provider()) return *port;
  return k.console;
}

WindowPort* windowedPort() {
  KitState& k = kit();
  return k.provider ? k.provider() : nullptr;
}

void setWindowPort(WindowPort* port) { kit().installed = port; }

void setWindowedPortProvider(std::function<WindowPort*()> provider) { kit().provider = std::move(provider); }

void processMessages() {
  KitState& k = kit();
  windowPort().processMessages();
  while (!k.released.empty()) {
    std::vector<TForm*> released;
    released.swap(k.released);
    for (TForm* form : released) delete form;
  }
}

// ---- screen and clipboard ----

TCursor ScreenCursor() { return kit().cursor; }

TCursorGuard::TCursorGuard(TCursor cursor) : previous_(kit().cursor) {
  kit().cursor = cursor;
  windowPort().cursorChanged(cursor);
}

TCursorGuard::~TCursorGuard() {
  kit().cursor = previous_;
  windowPort().cursorChanged(previous_);
}

void TClipboard::setAsText(const std::string& text) {
  text_ = text;
  windowPort().setClipboardText(text);
}

TClipboard& Clipboard() { return kit().clipboard; }

}  // namespace vorna
