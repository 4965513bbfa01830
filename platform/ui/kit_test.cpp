#include "platform/ui/kit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/app/app.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"

namespace vorna {
namespace {

// The messages the kit itself puts to a person (through the program's dialogs port, as a host publishes it).
RecordingDialogs* kitDialogs = nullptr;

// A small window: an edit in a panel, a combo, a hidden edit, a memo, a grid and a tool-bar button, with menus.
struct Sample : TForm {
  TPanel Panel1{this, "Panel1"};
  TEdit Edit1{this, "Edit1"};
  TComboBox Combo1{this, "Combo1"};
  TEdit Hidden1{this, "Hidden1"};
  TMemo Memo1{this, "Memo1"};
  TQuery Query{nullptr};
  TDataSource Source{"Source", &Query};
  TDBGrid Grid{this, "Grid", &Source};
  TToolButton Button{this, "Button", "&Botão"};
  TPopupMenu FormMenu{this, "FormMenu"};
  TMenuItem Escape1{"Escape1", "Fechar", Key::Escape};
  TPopupMenu EditMenu{this, "EditMenu"};
  TMenuItem Enter1{"Enter1", "Procurar", Key::Enter};
  std::vector<std::string> log;

  explicit Sample(TComponent* owner = nullptr) : TForm(owner, "Sample") {
    Caption = "Amostra";
    Edit1.Parent = &Panel1;
    Hidden1.Visible = false;
    FormMenu.Add(Escape1);
    PopupMenu = &FormMenu;
    EditMenu.Add(Enter1);
    Escape1.OnClick = [this] { log.push_back("escape-menu"); Close(); };
    Enter1.OnClick = [this] { log.push_back("enter-menu"); };
    Query.setDatabaseName("kit_db");
    Button.OnClick = [this] { log.push_back("button"); };
  }
};

class Kit : public ::testing::Test {
 protected:
  std::unique_ptr<Connection> connection = std::make_unique<Connection>(ConnectionOptions{});
  TDatabase database{nullptr};
  HeadlessWindowPort port;
  std::vector<std::string> handled;

  void SetUp() override {
    connection->execute("CREATE TABLE VORNA.ITEM (CODIGO NUMBER, NOME VARCHAR2(40))");
    connection->execute("INSERT INTO VORNA.ITEM VALUES (1, 'Alcatra')");
    connection->execute("INSERT INTO VORNA.ITEM VALUES (2, 'Picanha')");
    connection->execute("INSERT INTO VORNA.ITEM VALUES (3, 'Cupim')");
    database.setDatabaseName("kit_db");
    database.Attach(connection.get());
    setWindowPort(&port);
    Application().OnException = [this](TComponent*, const std::exception& e) { handled.push_back(e.what()); };
  }
  void TearDown() override {
    setWindowPort(nullptr);
    Application().OnException = nullptr;
    database.Detach();
  }
};

TEST_F(Kit, KeysReachMenusThenThePreviewThenTheControl) {
  Sample form;
  form.KeyPreview = true;
  form.OnKeyPress = [&](char& ch) {
    form.log.push_back("form-press");
    if (ch == '\r') ch = 0;
  };
  form.Edit1.OnKeyDown = [&](Key&) { form.log.push_back("edit-down"); };
  form.Edit1.SetFocus();

  form.userKey(Key::Enter);  // no menu of the edit has Enter: the preview consumes it
  EXPECT_EQ(form.log, (std::vector<std::string>{"edit-down", "form-press"}));

  form.log.clear();
  form.Edit1.PopupMenu = &form.EditMenu;
  form.userKey(Key::Enter);  // the edit's own menu takes it first
  form.Panel1.PopupMenu = &form.EditMenu;
  form.Edit1.PopupMenu = nullptr;
  form.userKey(Key::Enter);  // then its container's
  form.Enter1.Enabled = false;
  form.userKey(Key::Escape);  // a disabled item is skipped; the form's menu answers Escape
  EXPECT_EQ(form.log, (std::vector<std::string>{"enter-menu", "enter-menu", "escape-menu"}));
}

TEST_F(Kit, TabOrderSkipsWhatCannotTakeTheFocus) {
  Sample form;
  form.Edit1.SetFocus();
  std::vector<std::string> order;
  for (int i = 0; i < 5; ++i) {
    form.userKey(Key::Tab);
    order.push_back(form.ActiveControl->Name);
  }
  // Panels, hidden controls and tool-bar buttons never take the focus; the order wraps.
  EXPECT_EQ(order, (std::vector<std::string>{"Combo1", "Memo1", "Grid", "Edit1", "Combo1"}));
  form.Panel1.Enabled = false;
  EXPECT_FALSE(form.Edit1.CanFocus());
  EXPECT_THROW(form.Edit1.SetFocus(), EInvalidOperation);
  EXPECT_EQ(form.FindNextControl(&form.Grid)->Name, "Combo1");
}

TEST_F(Kit, MemoKeepsEnterUnlessReadOnly) {
  Sample form;
  form.Memo1.SetFocus();
  form.Memo1.Text = "a";
  form.userKey(Key::Enter);
  EXPECT_EQ(form.Memo1.Text, "a\r\n");
  form.Memo1.ReadOnly = true;
  form.userKey(Key::Enter);
  EXPECT_EQ(form.Memo1.Text, "a\r\n");
}

TEST_F(Kit, ButtonsAndItemsIgnoreAPersonWhenDisabledButNotCode) {
  Sample form;
  form.Button.Enabled = false;
  form.Button.userClick();
  form.Button.Click();
  form.Button.Enabled = true;
  form.Panel1.Visible = false;
  form.Button.Parent = &form.Panel1;
  form.Button.userClick();
  EXPECT_EQ(form.log, (std::vector<std::string>{"button"}));
}

TEST_F(Kit, ErrorsOfAPersonsActionGoToTheApplicationAndTheSilentAbortIsDropped) {
  Sample form;
  form.Button.OnClick = [] { throw std::runtime_error("falhou"); };
  form.Button.userClick();
  form.Button.OnClick = [] { SilentAbort(); };
  form.Button.userClick();
  EXPECT_EQ(handled, (std::vector<std::string>{"falhou"}));
  // Code calling a handler sees the error itself.
  form.Button.OnClick = [] { throw std::runtime_error("direto"); };
  EXPECT_THROW(form.Button.Click(), std::runtime_error);
}

TEST_F(Kit, GridMirrorsTheQuery) {
  Sample form;
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Grid.FooterMask = "Total:,0";
  form.Source.Open();
  ASSERT_EQ(form.Grid.Columns.size(), 2u);
  EXPECT_EQ(form.Grid.Columns[1].Title, "NOME");
  EXPECT_EQ(form.Grid.RowCount(), 3);
  EXPECT_EQ(form.Grid.CellText(2, form.Grid.Columns[1]), "Cupim");
  EXPECT_EQ(form.Grid.Row(), 0);
  form.Grid.userSelect(1, 1);
  EXPECT_EQ(form.Query.FieldByName("NOME").AsString(), "Picanha");
  EXPECT_EQ(form.Grid.SelectedIndex, 1);
  EXPECT_EQ(form.Grid.FooterText(), "Total:3");

  std::vector<std::string> clicked;
  form.Grid.OnTitleClick = [&](TColumn& c) { clicked.push_back(c.FieldName); };
  form.Grid.Columns[0].Visible = false;
  form.Grid.userTitleClick(0);
  EXPECT_EQ(clicked, (std::vector<std::string>{"NOME"}));
  // A person widens a column made from the fields: read again it keeps the width, closed it forgets it.
  form.Grid.userResizeColumn(0, 150);
  form.Source.Open();
  EXPECT_EQ(form.Grid.Columns[1].Width, 150);
  EXPECT_EQ(form.Grid.Columns[0].Width, 0);

  form.Source.Close();
  EXPECT_EQ(form.Grid.RowCount(), 0);
  EXPECT_TRUE(form.Grid.Columns.empty());
  EXPECT_EQ(form.Grid.Row(), -1);
  form.Source.Open();
  EXPECT_EQ(form.Grid.Columns[1].Width, 0);
}

TEST_F(Kit, DeclaredColumnsStayAndNameTheirFields) {
  Sample form;
  form.Grid.Columns = {TColumn{"NOME", "Nome"}, TColumn{"FALTA", "Falta"}};
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM WHERE CODIGO > 5");
  form.Source.Open();
  EXPECT_EQ(form.Grid.Columns.size(), 2u);
  EXPECT_EQ(form.Grid.Row(), -1);
  form.Query.SQL().Clear();
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Source.Open();
  EXPECT_EQ(form.Grid.CellText(0, form.Grid.Columns[0]), "Alcatra");
  EXPECT_EQ(form.Grid.CellText(0, form.Grid.Columns[1]), "");
}

TEST_F(Kit, ColumnWidthsFollowTheContentFillTheWidthAndKeepAPersonsWidening) {
  Sample form;
  form.Grid.Columns = {TColumn{"CODIGO", "Código"}, TColumn{"NOME", "Nome"}, TColumn{"FALTA", "Falta"}};
  form.Grid.Columns[2].Visible = false;
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  const std::vector<int> content = {40, 120};
  struct Case {
    const char* name;
    bool bestFit, autoWidth;
    int available;
    std::vector<int> widths;
  };
  for (const Case& c : {Case{"binding's choice", false, false, 500, {0, 0}},
                        Case{"to the content", true, false, 500, {40, 120}},
                        Case{"filling the width", false, true, 500, {125, 375}},
                        Case{"filling it, rounding to the widest", false, true, 301, {75, 226}},
                        Case{"no room known yet", false, true, 0, {40, 120}},
                        // Too little room: the wide column gives it up, the narrow one (a number) stays whole.
                        Case{"too narrow, the widest cut", false, true, 100, {40, 60}},
                        Case{"too narrow for both, shared", false, true, 50, {25, 25}}}) {
    form.Grid.ColumnBestFit = c.bestFit;
    form.Grid.ColumnAutoWidth = c.autoWidth;
    EXPECT_EQ(form.Grid.ColumnWidths(content, c.available), c.widths) << c.name;
  }
  // A person widens the first column: it keeps its width through the next opening, and the filling shares out the
  // rest around it.
  form.Source.Open();
  const long openings = form.Grid.Openings();
  form.Grid.userResizeColumn(0, 200);
  form.Grid.userResizeColumn(5, 10);  // no such column: nothing
  form.Source.Open();
  EXPECT_EQ(form.Grid.Openings(), openings + 1);
  form.Grid.ColumnAutoWidth = false;
  form.Grid.ColumnBestFit = true;
  EXPECT_EQ(form.Grid.ColumnWidths(content, 500), (std::vector<int>{200, 120}));
  form.Grid.ColumnAutoWidth = true;
  EXPECT_EQ(form.Grid.ColumnWidths(content, 640), (std::vector<int>{400, 240}));
}

TEST_F(Kit, ExitHandlersAcceptPutBackOrRefuseAFocusChange) {
  Sample form;
  TButton push(&form, "Push", "&Empurrar");
  push.OnClick = [&] { form.log.push_back("push"); };
  std::string outcome = "accept";
  form.Edit1.OnExit = [&] {
    form.log.push_back("exit:" + outcome);
    if (outcome == "back") form.Edit1.SetFocus();
    if (outcome == "refuse") SilentAbort();
  };
  form.Combo1.OnEnter = [&] { form.log.push_back("enter-combo"); };
  struct Case {
    const char* outcome;
    std::function<void()> move;
    const char* focused;
    std::vector<std::string> log;
  };
  const std::vector<Case> cases = {
      {"accept", [&] { form.userKey(Key::Tab); }, "Combo1", {"exit:accept", "enter-combo"}},
      {"back", [&] { form.userKey(Key::Tab); }, "Edit1", {"exit:back"}},
      {"refuse", [&] { form.userKey(Key::Tab); }, "Edit1", {"exit:refuse"}},
      {"refuse", [&] { form.Memo1.userFocus(); }, "Edit1", {"exit:refuse"}},
      {"back", [&] { form.Grid.userSelect(0, 0); }, "Edit1", {"exit:back"}},
      // A push button takes the focus before it clicks: put back, it does not click; a tool-bar button clicks at once.
      {"back", [&] { push.userClick(); }, "Edit1", {"exit:back"}},
      {"refuse", [&] { form.Button.userClick(); }, "Edit1", {"button"}},
      {"accept", [&] { push.userClick(); }, "Push", {"exit:accept", "push"}},
  };
  for (const Case& c : cases) {
    form.ActiveControl = &form.Edit1;
    form.log.clear();
    outcome = c.outcome;
    c.move();
    EXPECT_EQ(form.ActiveControl->Name, c.focused) << c.outcome;
    EXPECT_EQ(form.log, c.log) << c.outcome;
  }
  // Typing into another control whose focus change was refused types nothing.
  form.ActiveControl = &form.Edit1;
  outcome = "refuse";
  TEdit other(&form, "Other");
  other.userType("x");
  EXPECT_EQ(other.Text, "");
  EXPECT_TRUE(handled.empty());  // the silent abort reaches nobody
}

TEST_F(Kit, AnEditInOneCaseConvertsWhatIsTypedAndSet) {
  Sample form;
  TEdit upper(&form, "Upper1"), lower(&form, "Lower1");
  upper.CharCase = TEditCharCase::ecUpperCase;
  lower.CharCase = TEditCharCase::ecLowerCase;
  int changes = 0;
  upper.OnChange = [&] { ++changes; };
  upper.userType("Caminhão baú");
  EXPECT_EQ(upper.Text, "CAMINHÃO BAÚ");
  upper.setText("caminhão BAÚ");  // the same text once converted: no change
  EXPECT_EQ(changes, 1);
  lower.setText("ÁGUA Ÿ");
  EXPECT_EQ(lower.Text, "água ÿ");
  // A host window's edit, without a form, converts the same way.
  TEdit held(nullptr, "edPlaca");
  held.CharCase = TEditCharCase::ecUpperCase;
  held.setText("abç1d23");
  EXPECT_EQ(held.Text, "ABÇ1D23");
  form.Edit1.setText("Baú");  // an edit of no case keeps the text as given
  EXPECT_EQ(form.Edit1.Text, "Baú");
}

TEST_F(Kit, DateEditKeepsWholeDaysAndRefusesWhatIsNoDate) {
  Sample form;
  TDateEdit date(&form, "Date1");
  int changes = 0;
  date.OnChange = [&] { ++changes; };
  date.setDate(EncodeDate(2026, 12, 15) + 0.75);
  EXPECT_EQ(date.Date(), EncodeDate(2026, 12, 15));
  EXPECT_EQ(date.Text, "15/12/2026");
  RecordingDialogs dialogs;
  kitDialogs = &dialogs;
  date.Title = "Data de Emissão";
  date.userType("01/12/2026");
  date.userType("31/02/2026");  // no such day: the date stays, and the person is told, the field named
  date.userType("amanhã");
  kitDialogs = nullptr;
  EXPECT_EQ(date.Text, "01/12/2026");
  date.userSetDate(EncodeDate(2026, 12, 1) + 0.5);  // the same day: no change
  EXPECT_EQ(changes, 2);
  EXPECT_TRUE(date.Focused());
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[0].text, "Data inválida em \"Data de Emissão\": 31/02/2026. Por favor verifique.");
  EXPECT_EQ(dialogs.calls[1].text, "Data inválida em \"Data de Emissão\": amanhã. Por favor verifique.");
  EXPECT_EQ(dialogs.calls[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(handled.empty());  // refused silently after the warning
}

// A date typed key by key shows days on the way (31 typed into 14/12 shows 31/12); refused, it gives back the day
// the field held before the edit, not one of those. The edit ends where the focus leaves or a day is picked.
TEST_F(Kit, ARefusedDateGivesBackTheDayTheFieldHeldBeforeTheEdit) {
  Sample form;
  TDateEdit date(&form, "Date1");
  std::vector<std::string> changes;
  date.OnChange = [&] { changes.push_back(date.Text); };
  date.setDate(EncodeDate(2026, 12, 14));
  changes.clear();
  RecordingDialogs dialogs;
  kitDialogs = &dialogs;
  date.Title = "Data de Emissão (final)";
  date.userTyping(EncodeDate(2026, 12, 3));   // "3", then "31": the day shown on the way
  date.userTyping(EncodeDate(2026, 12, 31));
  date.userType("31/02/2026");                // then the month 02: no such day
  const TDateTime afterRefusal = date.Date();
  // A day picked is the edit's end: a refusal after it gives that day back.
  date.userSetDate(EncodeDate(2026, 12, 20));
  date.userTyping(EncodeDate(2026, 12, 29));
  date.userType("29/02/2026");
  const TDateTime afterPick = date.Date();
  // So is the focus leaving: the next edit starts from the day it left with.
  date.userTyping(EncodeDate(2026, 12, 30));
  form.Edit1.userFocus();
  date.userTyping(EncodeDate(2026, 12, 31));
  date.userType("31/04/2026");
  // And a new start (a click, then digits) begins another edit, even one refused before its first day shows.
  date.userStartTyping();
  date.userType("30/02/2026");
  kitDialogs = nullptr;
  EXPECT_EQ(afterRefusal, EncodeDate(2026, 12, 14));
  EXPECT_EQ(afterPick, EncodeDate(2026, 12, 20));
  EXPECT_EQ(date.Date(), EncodeDate(2026, 12, 30));
  EXPECT_EQ(date.Text, "30/12/2026");
  EXPECT_EQ(changes, (std::vector<std::string>{"03/12/2026", "31/12/2026", "14/12/2026", "20/12/2026", "29/12/2026",
                                               "20/12/2026", "30/12/2026", "31/12/2026", "30/12/2026"}));
  ASSERT_EQ(dialogs.calls.size(), 4u);
  EXPECT_EQ(dialogs.calls[0].text,
            "Data inválida em \"Data de Emissão (final)\": 31/02/2026. Por favor verifique.");
  EXPECT_TRUE(date.Focused());
  EXPECT_TRUE(handled.empty());
}

// A dialog is modal to the form whose action opened it: that form neither closes nor opens a second dialog while
// it is open, and is free again once it has closed.
TEST_F(Kit, AFormUnderItsDialogStaysAndOpensNoSecondOne) {
  Sample window, dialog, second;
  dialog.Caption = "Diálogo";
  window.Show();
  window.Button.OnClick = [&] { dialog.ShowModal(); };
  TForm* opener = nullptr;
  port.people.push_back([&](TForm& d) {
    opener = d.Opener();
    window.userKey(Key::Escape);  // the window's Esc closes it, unless a dialog is open over it
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.OpenDialog(), &dialog);
    window.run([&] { second.ShowModal(); });  // a second dialog over the window: refused silently
    EXPECT_FALSE(second.Visible());
  });
  window.Button.userClick();
  EXPECT_EQ(opener, &window);
  EXPECT_EQ(port.shownCaptions, (std::vector<std::string>{"Amostra", "Diálogo"}));
  EXPECT_EQ(window.OpenDialog(), nullptr);
  EXPECT_EQ(dialog.Opener(), nullptr);
  EXPECT_TRUE(handled.empty());
  // A dialog that could not be shown at all leaves the window free as well.
  setWindowPort(nullptr);  // the console: no window
  window.Button.userClick();
  setWindowPort(&port);
  EXPECT_EQ(handled.size(), 1u);
  EXPECT_EQ(window.OpenDialog(), nullptr);
  window.userKey(Key::Escape);
  EXPECT_FALSE(window.Visible());
}

TEST_F(Kit, LookupComboListsTheSourceAndChoosesByKey) {
  Sample form;
  TQuery list(nullptr);
  list.setDatabaseName("kit_db");
  list.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY NOME");
  TDataSource source("DS", &list);
  TDBLookupComboBox combo(&form, "Combo2", &source);
  combo.KeyField = "CODIGO";
  combo.ListField = "NOME";
  source.Open();
  EXPECT_EQ(combo.Items, (std::vector<std::string>{"Alcatra", "Cupim", "Picanha"}));
  EXPECT_TRUE(combo.KeyValue().isNull());
  combo.setKeyValue(Variant::fromInteger(2));  // an integer finds the number 2
  EXPECT_EQ(combo.SelectedText(), "Picanha");
  combo.userSelect(1);
  EXPECT_EQ(combo.KeyValue().toInteger(), 3);
  source.Open();  // listed again: the choice stays
  EXPECT_EQ(combo.SelectedText(), "Cupim");
  combo.setKeyValue(Variant::fromInteger(9));
  EXPECT_EQ(combo.ItemIndex, -1);
}

TEST_F(Kit, CheckBoxColumnsPostToTheCacheAndFootersSum) {
  Sample form;
  form.Query.CachedUpdates = true;
  form.Query.SQL().Add("SELECT 0 FLAG, CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Grid.Columns = {TColumn{.FieldName = "FLAG", .CheckBox = true, .ReadOnly = false},
                       TColumn{.FieldName = "CODIGO", .Title = "Código", .CheckBox = true},
                       TColumn{.FieldName = "NOME", .Title = "Nome"}};
  form.Grid.FooterItems = {{.FieldName = "NOME", .Kind = TSummaryKind::skCount, .Format = ",0"},
                           {.FieldName = "CODIGO", .Format = ",0.00"},
                           {.FieldName = "FLAG", .Format = ",0", .OnGetText = [](std::string& t) { t = "Total"; }}};
  EXPECT_EQ(form.Grid.FooterItemText(1), "0,00");  // closed: nothing summed
  form.Source.Open();
  form.Grid.userToggle(1, 0);
  form.Grid.userToggle(2, 0);
  form.Grid.userToggle(2, 0);
  form.Grid.userToggle(0, 1);  // a read-only column only selects
  std::vector<std::string> flags;
  for (int r = 0; r < form.Grid.RowCount(); ++r) flags.push_back(form.Grid.CellText(r, form.Grid.Columns[0]));
  EXPECT_EQ(flags, (std::vector<std::string>{"0", "1", "0"}));
  EXPECT_EQ(form.Grid.Row(), 0);
  EXPECT_EQ(form.Query.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(form.Grid.FooterItemText(0), "3");
  EXPECT_EQ(form.Grid.FooterItemText(1), "6,00");
  EXPECT_EQ(form.Grid.FooterItemText(2), "Total");
  EXPECT_THROW(form.Grid.FooterItemText(3), std::out_of_range);
  EXPECT_TRUE(handled.empty());
}

TEST_F(Kit, CellsTakeTheRowsStyleThenTheWindows) {
  Sample form;
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Grid.Columns = {TColumn{.FieldName = "CODIGO"}, TColumn{.FieldName = "NOME"}};
  form.Source.Open();
  form.Grid.setRow(1);
  struct Style {
    TColor color, font;
    bool operator==(const Style&) const = default;
  };
  auto styles = [&] {
    std::vector<Style> out;
    for (int r = 0; r < form.Grid.RowCount(); ++r) {
      TCellStyle s = form.Grid.CellStyle(r, form.Grid.Columns[0]);
      out.push_back({s.Color, s.FontColor});
    }
    return out;
  };
  EXPECT_EQ(styles(), (std::vector<Style>{{clWhite, clBlack}, {clNavy, clWhite}, {clWhite, clBlack}}));
  std::vector<std::string> drawn;
  form.Grid.OnCustomDrawCell = [&](int row, const TColumn& column, bool selected, TCellStyle& style) {
    drawn.push_back(std::to_string(row) + column.FieldName + (selected ? "*" : ""));
    if (selected) style.Color = 0x6A240A;
    else if (form.Grid.CellText(row, form.Grid.Columns[1]) == "Cupim") style.FontColor = clRed;
  };
  EXPECT_EQ(styles(), (std::vector<Style>{{clWhite, clBlack}, {0x6A240A, clWhite}, {clWhite, clRed}}));
  EXPECT_EQ(drawn, (std::vector<std::string>{"0CODIGO", "1CODIGO*", "2CODIGO"}));
}

TEST_F(Kit, CheckBoxTogglesForAPersonAndNotForCode) {
  struct Boxes : TForm {
    TEdit Edit1{this, "Edit1"};
    TCheckBox Box{this, "Box", "Ativos"};
    int clicks = 0;
    Boxes() : TForm(nullptr, "Boxes") { Box.OnClick = [this] { ++clicks; }; }
  } form;
  form.Box.setChecked(true);
  EXPECT_EQ(form.clicks, 0);
  form.Box.userClick();
  EXPECT_FALSE(form.Box.Checked);
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(form.ActiveControl, &form.Box);
  form.Edit1.SetFocus();
  form.Edit1.OnExit = [&] { form.Edit1.SetFocus(); };  // the edit keeps the focus: the click is refused
  form.Box.userClick();
  form.Edit1.OnExit = nullptr;
  form.Box.Enabled = false;
  form.Box.userClick();
  EXPECT_FALSE(form.Box.Checked);
  EXPECT_EQ(form.clicks, 1);
}

TEST_F(Kit, AFormShownOnAPortThatIsGoneCanStillBeFreed) {
  // A window the application object frees at unload may last have shown on a port that no longer exists.
  auto form = std::make_unique<Sample>();
  auto shortLived = std::make_unique<HeadlessWindowPort>();
  setWindowPort(shortLived.get());
  EXPECT_EQ(form->ShowModal(), mrCancel);
  setWindowPort(&port);
  shortLived.reset();
  form.reset();  // must not reach the freed port
}

TEST_F(Kit, ComboSelectionFollowsDeletions) {
  Sample form;
  form.Combo1.Items = {"A", "ROWID", "B", "C"};
  form.Combo1.ItemIndex = 2;
  form.Combo1.Delete(1);
  EXPECT_EQ(form.Combo1.SelectedText(), "B");
  form.Combo1.Delete(1);
  EXPECT_EQ(form.Combo1.ItemIndex, -1);
  EXPECT_THROW(form.Combo1.Delete(5), std::out_of_range);
}

TEST_F(Kit, ModalShowingEndsWithTheResultOrCancel) {
  Sample form;
  int shows = 0;
  form.OnShow = [&] { ++shows; };
  port.people.push_back([](TForm& f) { f.ModalResult = mrOk; });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.ShowModal(), mrCancel);  // nobody acted: the person closed the window
  port.people.push_back([](TForm& f) { f.userKey(Key::Escape); });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(shows, 3);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(port.shownCaptions.size(), 3u);
}

TEST_F(Kit, ConsoleRefusesWindowsThatHaveNoConsoleAnswer) {
  setWindowPort(nullptr);
  Sample form;
  try {
    form.ShowModal();
    FAIL() << "shown without a window port";
  } catch (const EWindowUnavailable& e) {
    EXPECT_NE(std::string(e.what()).find("\"Amostra\""), std::string::npos);
  }
  EXPECT_THROW(form.Show(), EWindowUnavailable);
}

TEST_F(Kit, ReleasedFormsAreFreedAfterTheAction) {
  Sample host;
  auto* released = new Sample(&Application());
  bool freed = false;
  struct Watch : TComponent {
    Watch(TComponent* owner, bool* flag) : TComponent(owner), flag(flag) {}
    ~Watch() override { *flag = true; }
    bool* flag;
  };
  new Watch(released, &freed);
  host.Button.OnClick = [&] {
    released->Release();
    EXPECT_FALSE(freed);
  };
  host.Button.userClick();
  EXPECT_TRUE(freed);
}

TEST_F(Kit, CursorGuardRestoresOnFailureAndClipboardReplaces) {
  EXPECT_EQ(ScreenCursor(), TCursor::crDefault);
  try {
    TCursorGuard wait(TCursor::crSQLWait);
    EXPECT_EQ(ScreenCursor(), TCursor::crSQLWait);
    throw std::runtime_error("x");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(ScreenCursor(), TCursor::crDefault);
  Clipboard().setAsText("um");
  Clipboard().setAsText("dois");
  EXPECT_EQ(Clipboard().AsText(), "dois");
}

}  // namespace
}  // namespace vorna

extern "C" vorna::Dialogs* vorna_host_dialogs() { return vorna::kitDialogs; }
