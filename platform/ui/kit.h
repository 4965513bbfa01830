// The window kit: the library's own windows as toolkit-free models. All behaviour lives here and in the windows
// built on it; a binding (Qt 6 Widgets, headless for tests, console) only mirrors a model and feeds a person's
// actions back into it.
//
// Contract (what a window built on the kit may rely on):
// - A window is a TForm (a TComponent: its owner frees it) whose controls are members constructed with the form as
//   parent: `TEdit Word_Search{this, "Word_Search"};`. Controls register with their form in construction order, and
//   that order is the tab order (SelectNext walks it, skipping what cannot take the focus). A control may name a
//   container (TPanel) as Parent: a hidden or disabled container hides or disables what it holds.
// - Geometry follows the form designer: Left, Top, Width, Height, Align (alTop, alBottom, alClient, ...),
//   AnchorRight and Stretch per control, ClientWidth, ClientHeight and Constraints (the smallest size) per form.
//   Bindings lay controls out from these; no behaviour depends on them.
// - Two ways in. Code of a window calls the plain operations (Click, SetFocus, setText, Open, ShowModal ...), which
//   run the handlers and let every exception out, as a handler calling another does. A person's actions arrive
//   through the user* operations (userClick, userType, userKey, userTitleClick ...), which the bindings and tests
//   call: each runs its handlers under the form's guard, run(), which catches whatever escapes and passes it to
//   Application().HandleException (so the silent abort vorna::Abort ends the action quietly and every other error
//   reaches the application's exception handler, the error window once DBSync installed it).
// - Keys (userKey on the form, as pressed while the form's ActiveControl has the focus), in this order:
//   1. shortcuts of context menus: the focused control's PopupMenu, then its containers', then the form's; the first
//      enabled, visible item with that shortcut is clicked and the key is consumed;
//   2. key down: the form's OnKeyDown first when KeyPreview is on (it may clear the key), then the control's;
//   3. key press, for the keys that carry a character (Enter #13, Escape #27, Tab #9): the form's OnKeyPress first
//      when KeyPreview is on (setting the character to 0 consumes it), then the control's own reaction: Tab moves
//      to the next control, Enter in a memo that wants returns starts a new line.
// - Focus changes: SetFocus on another control first runs OnExit of the control that has the focus. An exception
//   there (the silent abort of a refused entry) leaves the focus where it was and ends the action; an OnExit that
//   calls SetFocus on its own control keeps the focus there, and the action that moved the focus goes on. OnEnter
//   of the control that takes the focus runs last. Every way the focus moves (Tab, Enter through SelectNext, a click
//   into a control, userType, a grid's row) goes through SetFocus.
// - Buttons: Click() runs OnClick whatever the button's state (as code clicking a button does); userClick() does
//   nothing on a hidden or disabled button, and a push button (TButton) takes the focus first, so a refused focus
//   change also refuses the click; speed and tool-bar buttons take no focus and click at once. Menu items likewise.
//   Radio buttons sharing a Parent are one group.
// - TDateEdit: a date without time (Date() is a whole day; Text is "dd/mm/yyyy"). A person's edit of the field runs
//   from the first key typed into it (userStartTyping; else the first keystroke that changes its day, userTyping)
//   until the next start, the focus leaving it, a day picked (userSetDate) or a whole text typed (userType). A
//   typed text that is no date (31/02/2026 included) gives back the day the field held before the edit (OnChange
//   when that differs from the day shown meanwhile): the warning "Data inválida em "<Title>": <text>. Por favor
//   verifique." (through the host's dialogs port) and the silent abort; the focus stays.
// - TDBLookupComboBox: a combo box whose items are the ListField texts of its ListSource's rows, refreshed with the
//   source; KeyValue is the KeyField of the chosen row (Null when none), setKeyValue chooses the row whose key
//   equals the value (by number when both are numbers, else by text), or none.
// - TDBGrid shows a TDataSource's TQuery read-only. Columns are declared (design-time columns, bound by field
//   name) or, when none are declared, made from the query's fields each time it opens (title = field name; a width
//   a person gave a column stays with its field until the query is closed). The
//   grid keeps a snapshot of the rows as text (a field's DisplayText), refreshed by TDataSource::Open/Close and
//   DataChanged; Row() is the query's current row (0-based, -1 when empty) and setRow moves the query's cursor.
//   SelectedIndex is the selected column among the visible ones. A column shows its Title as given (columns made
//   from the fields are titled with the field name). A footer, when FooterMask is set, shows the row count through
//   FormatFloat(FooterMask, count) under column FooterColumn.
// - Check-box columns (CheckBox on, ReadOnly off): the cell is checked when its text is ValueChecked. userToggle
//   puts the row in edit mode, sets the field to the other value, posts it to the query's cache at once (the query
//   needs CachedUpdates) and refreshes the grids.
// - Colours: CellStyle(row, column) is what a cell is drawn with, white on navy for the current row and black on
//   white for the others, as OnCustomDrawCell may change them. Column widths (ColumnWidths): a column's Width when
//   given, else its content's (heading and texts) with ColumnBestFit or ColumnAutoWidth, else the binding's
//   choice; with ColumnAutoWidth they are then scaled to fill the grid's width, and where they need more room than
//   the grid has, the widest give it up first (each one no narrower than the others' content), so that short texts
//   such as numbers still show whole. A binding sizes the columns each
//   time the data source opens (Openings), and an auto-width grid whenever its width changes; a person who drags a
//   column's border (userResizeColumn) sets that column's Width, which every later sizing keeps.
// - Footer items (FooterItems): one per column they stand under, a count of rows or a sum of the field over the
//   rows, formatted with FormatFloat(Format, value); OnGetText may replace the text (a label such as "Total").
// - TDataSource::Open closes and opens the query, refreshes the linked grids, then runs AfterOpen (where a window
//   hides columns). Declare a window's query and data source before its grid (members are destroyed in reverse).
// - Showing: ShowModal asks the window port for the modal loop and returns the ModalResult it ended with; setting
//   ModalResult to anything but mrNone (or Close) ends a modal showing. A modal showing is modal to the shown form
//   whose action opened it (Opener; a binding keeps it in front of that one and lets that one take no input); that
//   form opens no second dialog while one is open over it (ShowModal ends with the silent abort) and does not close
//   (Close does nothing) until its dialog has closed. Show shows modeless; Close on a modeless
//   form hides it, after OnClose, whose caFree releases the form as well. OnShow runs when a port shows the form
//   (inside run()). Release frees the form once the pending
//   messages have run (processMessages, which the port or LibExit calls); a released form must not be used again.
// - The window port is chosen at run time by windowPort(): the one a test installed (setWindowPort), else the
//   windowed binding's when its provider answers (the Qt binding answers when the process has a Qt application
//   object), else the console port: it shows nothing and lets each window answer through ShowModalOnConsole (by
//   default refused with EWindowUnavailable naming the window; the lookup answers Cancel, the error window writes
//   its text through the dialogs port).
// - The wait cursor (TCursorGuard) and the clipboard (Clipboard()) belong to this module; a binding mirrors them
//   (the Qt binding to the system clipboard and the override cursor).
//
// How a window is written on the kit (the lookup dialog in shell/pesquisa_global5.* is a full example):
//   class TF_X : public TF_Single_Form5 {            // or TForm for a dialog of its own
//     TToolButton B_Grava{this, "B_Grava", "&Grava"}; // controls as members, in tab order
//     TQuery Q_X{nullptr};                            // query and data source before the grid
//     TDataSource DS_X{"DS_X", &Q_X};
//     TDBGrid Grid{this, "Grid", &DS_X};
//     explicit TF_X(TComponent* owner);               // sets captions, geometry, menus, wires handlers:
//   };                                                //   B_Grava.OnClick = [this] { B_GravaClick(); };
// Handlers are plain methods named as the window's handlers are; they throw freely (the guard of the person's
// action reports it). Tests drive a window through HeadlessWindowPort::people and the user* operations; the Qt
// views need nothing per window. A new kind of control is a model here and a widget in qt_views.cpp.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/ui/control.h"

namespace vorna {

class TForm;
class TPopupMenu;
class TDataSource;
class TDBGrid;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TCursor { crDefault, crHourGlass, crSQLWait };
enum class Key { None, Enter, Escape, Tab, F3, Left, Right, Up, Down, PageUp, PageDown, Home, End, CtrlP };
enum class ControlKind { Edit, ComboBox, RadioButton, CheckBox, Button, SpeedButton, ToolButton, Memo, Panel, Grid,
                         Image, Label, PaintBox, DateEdit };

// Colours as the form designer gives them: 0x00BBGGRR.
using TColor = unsigned;
inline constexpr TColor clWhite = 0xFFFFFF, clBlack = 0x000000, clNavy = 0x800000, clRed = 0x0000FF,
                        clBtnFace = 0xF0F0F0;

// Raised for an operation a control cannot do in its state (focusing a hidden control).
class EInvalidOperation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when a window cannot be shown where the process runs (no windowed binding for it).
class EWindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFont {
  TColor Color = clBlack;
  bool Bold = false;
  bool Italic = false;
  int Size = 8;
};

// ---- controls ----

class TWinControl : public TControl {
 public:
  TWinControl(TForm* form, std::string name, ControlKind kind);
  ~TWinControl() override;
  TWinControl(const TWinControl&) = delete;
  TWinControl& operator=(const TWinControl&) = delete;

  ControlKind Kind() const { return kind_; }
  // A control made without a form (nullptr) is one a host window holds as data: it keeps its text and properties,
  // and what needs a form (focus, a person's actions) raises EInvalidOperation.
  TForm& Form() const;

  TWinControl* Parent = nullptr;  // a container (panel), or none: the form itself
  int Left = 0, Top = 0, Width = 0, Height = 0;
  TAlign Align = TAlign::alNone;
  // An alNone control whose right edge keeps its distance from its container's right edge as laid out in the
  // designer (the form's ClientWidth, a panel's width there), so that it grows and shrinks with the window.
  bool AnchorRight = false;
  // Of the width its container gains over the designer's (or loses), the share that moves an alNone control's left
  // edge and the share that widens it, so that side-by-side columns share the room (AnchorRight: all of it widens).
  struct TStretch {
    double Left = 0, Width = 0;
  } Stretch;
  bool Visible = true;
  bool Enabled = true;
  std::string Hint;
  TFont Font;
  TColor Color = clBtnFace;
  TPopupMenu* PopupMenu = nullptr;
  int Tag = 0;

  // Visible and enabled, with every container; and of a kind that takes the focus.
  bool Showing() const;
  bool CanFocus() const;
  bool Focused() const;
  void SetFocus();  // a control that cannot take the focus raises EInvalidOperation

  std::function<void(Key& key)> OnKeyDown;
  std::function<void(char& ch)> OnKeyPress;
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

  // A person gives this control the focus (clicking into it).
  void userFocus();

 protected:
  // The control's own reaction to a key press that nobody consumed.
  virtual void defaultKeyPress(char& ch);
  // The focus went to another control (after this one's OnExit let it go).
  virtual void focusLeft() {}
  friend class TForm;

 private:
  TForm* form_;
  ControlKind kind_;
};

class TPanel : public TWinControl {
 public:
  TPanel(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::Panel) {}
  std::string Caption;
};

class TLabel : public TWinControl {
 public:
  TLabel(TForm* form, std::string name, std::string caption = {})
      : TWinControl(form, std::move(name), ControlKind::Label) { Text = std::move(caption); }
};

// A picture: what it shows is named (the binding draws it): "background" and "error-icon" are the kit's own.
class TImage : public TWinControl {
 public:
  TImage(TForm* form, std::string name, std::string picture = {})
      : TWinControl(form, std::move(name), ControlKind::Image), Picture(std::move(picture)) {}
  std::string Picture;
  bool Transparent = false;
};

// A picture the window draws itself: rows top down, each pixel 0x00RRGGBB.
struct TBitmap {
  int Width = 0, Height = 0;
  std::vector<std::uint32_t> Pixels;
};

// A surface whose picture comes from the window: OnPaint draws it for a viewport of the given size in pixels (the
// picture may be larger; the binding scrolls it). The binding asks again when the viewport's size changes or after
// Invalidate.
class TPaintBox : public TWinControl {
 public:
  TPaintBox(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::PaintBox) {
    Color = clWhite;
  }
  std::function<TBitmap(int width, int height)> OnPaint;
  void Invalidate() { ++revision_; }
  long Revision() const { return revision_; }

 private:
  long revision_ = 0;
};

// The letter case an edit keeps its text in: setText and a person's typing convert every letter that has a partner
// in the other case (AnsiUpperCase/AnsiLowerCase), accented ones included.
enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TEdit : public TWinControl {
 public:
  TEdit(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::Edit) { Color = clWhite; }
  TEditCharCase CharCase = TEditCharCase::ecNormal;
  void setText(const std::string& text);  // in CharCase; runs OnChange when the text changes
  void SelectAll();
  int SelStart = 0, SelLength = 0;  // characters
  std::function<void()> OnChange;
  void userType(const std::string& text);  // a person replaces the text
};

class TMemo : public TWinControl {
 public:
  TMemo(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::Memo) { Color = clWhite; }
  bool ReadOnly = false;
  bool WantReturns = true;
  bool BorderNone = false;
  void setText(const std::string& text) { Text = text; }
  // Text is the lines joined with CR LF. LineCount splits Text at CR LF or LF: a break at the very end starts no
  // further line, and an empty memo has 0 lines.
  void SetLines(const std::vector<std::string>& lines);
  int LineCount() const;

 protected:
  void defaultKeyPress(char& ch) override;
};

class TComboBox : public TWinControl {
 public:
  TComboBox(TForm* form, std::string name) : TWinControl(form, std::move(name), ControlKind::ComboBox) {
    Color = clWhite;
  }
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string SelectedText() const;  // "" when nothing is selected
  void Clear() { Items.clear(); ItemIndex = -1; }
  int IndexOf(std::string_view item) const;  // -1 when absent
  // Deletes an item; the selection follows the item it was on, and is lost when that item goes.
  void Delete(int index);
  std::function<void()> OnChange;
  void userSelect(int index);
};

class TRadioButton : public TWinControl {
 public:
  TRadioButton(TForm* form, std::string name, std::string caption)
      : TWinControl(form, std::move(name), ControlKind::RadioButton), Caption(std::move(caption)) {}
  std::string Caption;
  bool Checked() const { return checked_; }
  void setChecked(bool on);  // checking one unchecks the others of its group (same Parent)
  std::function<void()> OnClick;
  void userCheck();

 private:
  bool checked_ = false;
};

// A check box: setChecked changes the state without OnClick; a person's click takes the focus, toggles the box and
// runs OnClick.
class TCheckBox : public TWinControl {
 public:
  TCheckBox(TForm* form, std::string name, std::string caption)
      : TWinControl(form, std::move(name), ControlKind::CheckBox), Caption(std::move(caption)) {}
  std::string Caption;
  bool Checked = false;
  void setChecked(bool on) { Checked = on; }
  std::function<void()> OnClick;
  void userClick();
};

class TDateEdit : public TWinControl {
 public:
  TDateEdit(TForm* form, std::string name);
  TDateTime Date() const { return date_; }
  void setDate(TDateTime date);  // the whole day; runs OnChange when the day changes
  std::function<void()> OnChange;
  void userType(const std::string& text);  // a person types a date, "dd/mm/yyyy"
  void userSetDate(TDateTime date);        // a person picks a day
  // A person starts typing into the field (the first key after a click or after it took the focus).
  void userStartTyping();
  // A person's keystroke, in the middle of typing a date, leaves a whole day shown: the field takes it.
  void userTyping(TDateTime date);
  std::string Title;  // how a message names the field

 protected:
  void focusLeft() override { editing_ = false; }

 private:
  bool focusForPerson();
  TDateTime date_ = 0;
  bool editing_ = false;   // a person's edit is under way
  TDateTime before_ = 0;   // the day the field held when it began
};

// Buttons: a push button takes the focus; speed (flat) and tool-bar buttons never do.
class TButtonControl : public TWinControl {
 public:
  TButtonControl(TForm* form, std::string name, ControlKind kind, std::string caption)
      : TWinControl(form, std::move(name), kind), Caption(std::move(caption)) {}
  std::string Caption;
  bool Flat = false;
  std::function<void()> OnClick;
  void Click();
  void userClick();
};
class TButton : public TButtonControl {
 public:
  TButton(TForm* form, std::string name, std::string caption)
      : TButtonControl(form, std::move(name), ControlKind::Button, std::move(caption)) {}
};
class TSpeedButton : public TButtonControl {
 public:
  TSpeedButton(TForm* form, std::string name, std::string caption)
      : TButtonControl(form, std::move(name), ControlKind::SpeedButton, std::move(caption)) { Flat = true; }
};
class TToolButton : public TButtonControl {
 public:
  TToolButton(TForm* form, std::string name, std::string caption)
      : TButtonControl(form, std::move(name), ControlKind::ToolButton, std::move(caption)) { Flat = true; }
};

// ---- data ----

class TDBLookupComboBox;

class TDataSource {
 public:
  TDataSource(std::string name, TQuery* dataSet) : Name(std::move(name)), DataSet(dataSet) {}
  ~TDataSource();
  std::string Name;
  TQuery* DataSet;
  void Open();   // Close, Open, refresh the grids, AfterOpen
  void Close();  // Close, refresh the grids
  void DataChanged();
  std::function<void()> AfterOpen;

 private:
  friend class TDBGrid;
  friend class TDBLookupComboBox;
  std::vector<TDBGrid*> grids_;
  std::vector<TDBLookupComboBox*> lookups_;
};

class TDBLookupComboBox : public TComboBox {
 public:
  TDBLookupComboBox(TForm* form, std::string name, TDataSource* listSource);
  ~TDBLookupComboBox() override;
  TDataSource* ListSource;
  std::string KeyField;
  std::string ListField;
  Variant KeyValue() const;
  void setKeyValue(const Variant& key);
  void refresh();  // re-reads the list (TDataSource calls it); the chosen key stays chosen while listed

 private:
  std::vector<Variant> keys_;
};

// Members without a default of their own get {} so that an aggregate naming only some members is complete.
struct TColumn {
  std::string FieldName{};
  std::string Title{};  // shown heading, as given
  bool Visible = true;
  TAlignment Alignment = TAlignment::taLeftJustify;
  TAlignment TitleAlignment = TAlignment::taLeftJustify;
  int Width = 0;  // 0: the binding chooses
  std::string Name{};           // the column's own component name
  bool CheckBox = false;        // shown as a check box
  bool ReadOnly = true;         // a check-box column with ReadOnly off is toggled by a person
  std::string ValueChecked = "1", ValueUnchecked = "0";
};

// What a cell is drawn with.
struct TCellStyle {
  TColor Color = clWhite;  // the background
  TColor FontColor = clBlack;
};

enum class TSummaryKind { skCount, skSum };

struct TFooterItem {
  std::string FieldName{};  // the column it stands under, and the field it sums
  TSummaryKind Kind = TSummaryKind::skSum;
  std::string Format{};     // FormatFloat mask of the value
  std::function<void(std::string& text)> OnGetText{};
};

class TDBGrid : public TWinControl {
 public:
  TDBGrid(TForm* form, std::string name, TDataSource* source);
  ~TDBGrid() override;

  TDataSource* DataSource;
  std::vector<TColumn> Columns;  // declared ones are kept; otherwise rebuilt from the fields at each refresh
  bool ReadOnly = true;
  bool TitleClickable = true;
  std::string FooterMask;        // e.g. "Total:,0"; empty: no footer
  std::string FooterColumn;      // field name of the column the footer stands under
  std::vector<TFooterItem> FooterItems;
  std::string FooterItemText(int index) const;  // std::out_of_range outside the items
  bool ColumnAutoWidth = false;  // the columns share the grid's width
  bool ColumnBestFit = false;    // without ColumnAutoWidth: each column as wide as its heading and cells

  // Snapshot of the rows: one text per field of the query, in field order.
  int RowCount() const { return static_cast<int>(rows_.size()); }
  const std::vector<std::string>& FieldNames() const { return fieldNames_; }
  std::string CellText(int row, const TColumn& column) const;  // "" for a column no field fills
  int Row() const;
  void setRow(int row);  // moves the query's cursor; std::out_of_range outside the rows
  std::vector<int> VisibleColumns() const;  // indexes into Columns
  int SelectedIndex = 0;                    // among the visible columns
  std::string FooterText() const;

  // The cell's style: white on navy in the current row, black on white elsewhere, then OnCustomDrawCell's say.
  TCellStyle CellStyle(int row, const TColumn& column) const;

  std::function<void(TColumn& column)> OnTitleClick;
  std::function<void()> OnDblClick;
  // row: the row drawn (0-based); selected: it is the current row; style: what it will be drawn with.
  std::function<void(int row, const TColumn& column, bool selected, TCellStyle& style)> OnCustomDrawCell;

  void userSelect(int row, int visibleColumn);
  void userTitleClick(int visibleColumn);
  void userDblClick();
  void userToggle(int row, int visibleColumn);  // a person clicks a check box
  void userResizeColumn(int visibleColumn, int width);  // a person drags the column's border

  // The widths of the visible columns, given each one's content width and the room the grid has (see above); 0 for
  // a column the binding sizes as it likes.
  std::vector<int> ColumnWidths(const std::vector<int>& contentWidths, int available) const;
  // How many times the data source opened the grid's query.
  long Openings() const { return openings_; }

  void refresh();  // re-reads the query (TDataSource calls it)

 private:
  friend class TDataSource;
  bool declared_ = false, declaredKnown_ = false;
  std::vector<std::string> fieldNames_;
  std::vector<std::vector<std::string>> rows_;
  std::vector<double> footerValues_;
  long openings_ = 0;
};

// ---- menus ----

class TMenuItem {
 public:
  TMenuItem(std::string name, std::string caption, Key shortCut = Key::None)
      : Name(std::move(name)), Caption(std::move(caption)), ShortCut(shortCut) {}
  std::string Name;
  std::string Caption;  // "-" is a separator
  Key ShortCut;
  bool Enabled = true;
  bool Visible = true;
  std::function<void()> OnClick;
  void Click();
  bool IsSeparator() const { return Caption == "-"; }
};

class TPopupMenu {
 public:
  TPopupMenu(TForm* form, std::string name);
  std::string Name;
  std::vector<TMenuItem*> Items;  // the form's members, in menu order
  void Add(TMenuItem& item) { Items.push_back(&item); }
  // The enabled, visible item with that shortcut, or none.
  TMenuItem* ItemForShortCut(Key key) const;
  void userClick(TMenuItem& item);  // a person picks an item of the menu

 private:
  TForm* form_;
};

// Text of a shortcut as menus show it: "Enter", "Esc", "F3".
std::string ShortCutText(Key key);

// ---- the form ----

enum class TBorderStyle { bsSizeable, bsDialog, bsNone, bsSingle };
enum class TCloseAction { caHide, caFree };
enum class TPosition { poDesigned, poScreenCenter };

class WindowPort;

class TForm : public TComponent {
 public:
  explicit TForm(TComponent* owner, std::string name = {});
  ~TForm() override;

  std::string Caption;
  int ClientWidth = 0, ClientHeight = 0;
  // The smallest client area the window may be given (0: no limit), where every control still has its room.
  struct TSizeConstraints {
    int MinWidth = 0, MinHeight = 0;
  } Constraints;
  TColor Color = clBtnFace;
  TBorderStyle BorderStyle = TBorderStyle::bsSizeable;
  TPosition Position = TPosition::poDesigned;
  bool KeyPreview = false;
  bool SystemMenu = true, MinimizeButton = true, MaximizeButton = true;
  TPopupMenu* PopupMenu = nullptr;
  int Tag = 0;

  TModalResult ModalResult = mrNone;
  TWinControl* ActiveControl = nullptr;

  std::function<void()> OnShow;
  std::function<void(TCloseAction& action)> OnClose;  // a modeless form closing: caFree releases it
  std::function<void(Key& key)> OnKeyDown;
  std::function<void(char& ch)> OnKeyPress;

  // Controls in tab order (construction order).
  const std::vector<TWinControl*>& Controls() const { return controls_; }
  TWinControl* FindControl(std::string_view name) const;
  // The next control after `from` (or the first) that can take the focus, wrapping; none when no control can.
  TWinControl* FindNextControl(TWinControl* from, bool forward = true) const;
  void SelectNext(TWinControl* from, bool forward = true);

  TModalResult ShowModal();
  void Show();
  void Close();
  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }
  // While the form shows modally: the form it was opened from (whose action showed it), the one it is modal to;
  // nullptr when no shown form's action opened it.
  TForm* Opener() const { return opener_; }
  // The modal dialog open over this form, or nullptr.
  TForm* OpenDialog() const { return dialog_; }
  void Release();

  // What the form answers where no window can be shown (the console port).
  virtual TModalResult ShowModalOnConsole();

  // Runs an action of a person on this form: exceptions go to the application's exception handler.
  void run(const std::function<void()>& action);
  void userKey(Key key);
  // The menu item a key would click (the first of step 1 of userKey), or none.
  TMenuItem* ShortCutItem(Key key) const;
  void userClose();  // the window's close box

  // Called by the ports.
  void shown(WindowPort& port, bool modal);
  void hidden();

 private:
  friend class TWinControl;
  std::vector<TWinControl*> controls_;
  TWinControl* exiting_ = nullptr;  // the control whose OnExit runs
  bool refocused_ = false;          // it called SetFocus on itself meanwhile
  WindowPort* port_ = nullptr;
  bool visible_ = false;
  bool modal_ = false;
  TForm* opener_ = nullptr;
  TForm* dialog_ = nullptr;
};

// ---- the window port ----

class WindowPort {
 public:
  virtual ~WindowPort() = default;
  // Shows the form modally; returns when its ModalResult is set (the person's close box gives mrCancel).
  virtual TModalResult showModal(TForm& form) = 0;
  virtual void show(TForm& form) = 0;
  virtual void close(TForm& form) = 0;
  // The form is going away: forget its view.
  virtual void forget(TForm& form) = 0;
  // Lets pending window messages run (the kit's released forms are freed after).
  virtual void processMessages() {}
  // Mirrors the wait cursor.
  virtual void cursorChanged(TCursor) {}
  // The clipboard the port reaches; the kit's own memory when none.
  virtual void setClipboardText(const std::string&) {}
};

// The console port: shows nothing; each form answers through ShowModalOnConsole.
class ConsoleWindowPort : public WindowPort {
 public:
  TModalResult showModal(TForm& form) override;
  void show(TForm& form) override;
  void close(TForm& form) override;
  void forget(TForm&) override {}
};

// The headless port for tests: a modal showing runs OnShow, then the next scripted person (if any), and ends with
// the ModalResult the form was given, or mrCancel when nobody closed it. Modeless shows are recorded.
class HeadlessWindowPort : public WindowPort {
 public:
  using Person = std::function<void(TForm& form)>;
  std::vector<Person> people;  // used first in, first out, one per modal showing
  std::vector<std::string> shownCaptions;  // every form shown, modal or not, in order
  TModalResult showModal(TForm& form) override;
  void show(TForm& form) override;
  void close(TForm& form) override;
  void forget(TForm&) override {}
  void processMessages() override {}
};

WindowPort& windowPort();
// A port installed by a test (nullptr removes it).
void setWindowPort(WindowPort* port);
// The windowed binding's provider: answers its port, or nullptr when it cannot show windows in this process.
void setWindowedPortProvider(std::function<WindowPort*()> provider);
// The windowed binding's port when it can show windows in this process (whatever a test installed), else nullptr.
WindowPort* windowedPort();

// Frees the released forms (after the port's pending messages ran).
void processMessages();

// ---- screen and clipboard ----

TCursor ScreenCursor();
// Sets the cursor for its lifetime and puts the previous one back, also when an exception leaves the scope.
class TCursorGuard {
 public:
  explicit TCursorGuard(TCursor cursor);
  ~TCursorGuard();
  TCursorGuard(const TCursorGuard&) = delete;
  TCursorGuard& operator=(const TCursorGuard&) = delete;

 private:
  TCursor previous_;
};

class TClipboard {
 public:
  void setAsText(const std::string& text);  // replaces the content
  const std::string& AsText() const { return text_; }

 private:
  std::string text_;
};
TClipboard& Clipboard();

}  // namespace vorna
