// The Qt views on the offscreen platform: they mirror the models, and keys and clicks reach the models.
#include "platform/ui/qt_views.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "platform/app/app.h"
#include "tests/support/qt_offscreen.h"

namespace vorna {
namespace {

// The initialiser does the work: it registers the environment during static initialisation,
// because GoogleTest needs it before the tests run. GoogleTest takes ownership of the object, so
// nothing here may delete it.
const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new testing::QtApplicationEnvironment);

struct Sample : TForm {
  TEdit Edit1{this, "Edit1"};
  TComboBox Combo1{this, "Combo1"};
  // Declaration order matters: Source takes the address of Query and Grid that of Source, and
  // destruction runs in reverse, so each pointer's target outlives its holder.
  TQuery Query{nullptr};
  TDataSource Source{"Source", &Query};
  TDBGrid Grid{this, "Grid", &Source};
  TToolButton Button{this, "Button", "&Botão"};
  TPopupMenu Menu{this, "Menu"};
  TMenuItem Close1{"Close1", "Fechar", Key::Escape};
  std::vector<std::string> log;

  Sample() : TForm(nullptr, "Sample") {
    Caption = "Amostra";
    ClientWidth = 320;
    ClientHeight = 240;
    Edit1.Left = 8, Edit1.Top = 8, Edit1.Width = 150, Edit1.Height = 22;
    Combo1.Left = 166, Combo1.Top = 8, Combo1.Width = 140, Combo1.Height = 22;
    Combo1.Items = {"um", "dois"};
    Button.Align = TAlign::alBottom;
    Button.Height = 26;
    Grid.Left = 8, Grid.Top = 40, Grid.Width = 300, Grid.Height = 160;
    // With the fixture's two rows this mask is expected to give "Total:2": the number of rows, not
    // the sum of CODIGO, which would be 3.
    Grid.FooterMask = "Total:,0";
    Menu.Add(Close1);
    PopupMenu = &Menu;
    // Setting ModalResult is what lets ShowModal return. Escape gets here through the form's
    // PopupMenu, whichever control has the focus.
    Close1.OnClick = [this] { ModalResult = mrCancel; };
    // Runs for typed text and for setText alike, so the log shows both directions between view and
    // model.
    Edit1.OnChange = [this] { log.push_back("change:" + Edit1.Text); };
    // "click" is logged before setText fires OnChange, which fixes their order in the expected
    // log.
    Button.OnClick = [this] {
      log.push_back("click");
      Edit1.setText("mudado");  // the view follows the model
    };
    Grid.OnTitleClick = [this](TColumn& c) { log.push_back("title:" + c.FieldName); };
    Grid.OnDblClick = [this] { ModalResult = mrOk; };
    // Must be the name the fixture gives its database, as the query is tied to its connection by
    // this name alone.
    Query.setDatabaseName("qt_db");
  }
};

// GoogleTest builds a new fixture for each test, so rows one test adds to its connection are not
// counted on by another.
class QtViews : public ::testing::Test {
 protected:
  std::unique_ptr<Connection> connection = std::make_unique<Connection>(ConnectionOptions{});
  TDatabase database{nullptr};
  void SetUp() override {
    connection->execute("CREATE TABLE VORNA.ITEM (CODIGO NUMBER, NOME VARCHAR2(40))");
    connection->execute("INSERT INTO VORNA.ITEM VALUES (1, 'Alcatra')");
    connection->execute("INSERT INTO VORNA.ITEM VALUES (2, 'Picanha')");
    database.setDatabaseName("qt_db");
    database.Attach(connection.get());
  }
  // Detaches while the connection still exists; the members are destroyed only after TearDown.
  void TearDown() override { database.Detach(); }
};

TEST_F(QtViews, KeysAndClicksReachTheModelAndTheViewFollowsIt) {
  Sample form;
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Source.Open();
  // Results are copied into locals because the widgets are gone once ShowModal returns.
  std::string typedText, mirrored, footer;
  int rows = 0;
  // Registered before ShowModal, which blocks; the callback runs while the form is on screen. It
  // captures by reference, so what it uses must live until ShowModal has returned.
  testing::whileShown(form, [&](QWidget&) {
    auto* edit = static_cast<QLineEdit*>(widgetOf(form.Edit1));
    // Sends one key at a time, hence three changes in the log: "b", "bo", "boi".
    QTest::keyClicks(edit, "boi");
    typedText = form.Edit1.Text;
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(form.ActiveControl, &form.Combo1);
    QTest::mouseClick(static_cast<QToolButton*>(widgetOf(form.Button)), Qt::LeftButton);
    // Read with no event processing in between: the view must already be up to date when the click
    // returns.
    mirrored = edit->text().toStdString();
    auto* table = widgetOf(form.Grid)->findChild<QTableWidget*>();
    rows = table->rowCount();
    footer = widgetOf(form.Grid)->findChild<QLabel*>()->text().toStdString();
    // Emits the header's signal directly instead of aiming a mouse click. Sections count from 0,
    // so 1 is NOME.
    table->horizontalHeader()->sectionClicked(1);
    // Has to come last, since it ends the modal showing. It is sent to the table to prove that a
    // key pressed in the grid still reaches the form.
    QTest::keyClick(table, Qt::Key_Escape);  // the form's menu closes it
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_EQ(typedText, "boi");
  EXPECT_EQ(mirrored, "mudado");
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(footer, "Total:2");
  EXPECT_EQ(form.log, (std::vector<std::string>{"change:b", "change:bo", "change:boi", "click", "change:mudado",
                                                "title:NOME"}));
  EXPECT_EQ(viewOf(form), nullptr);
}

TEST_F(QtViews, ADoubleClickedRowBecomesCurrentAndEndsTheShowing) {
  Sample form;
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Source.Open();
  testing::whileShown(form, [&](QWidget&) {
    auto* table = widgetOf(form.Grid)->findChild<QTableWidget*>();
    // Row 1 is the second row, Picanha, only because the query orders by CODIGO. The double click
    // must move the query there before OnDblClick closes the form.
    table->cellDoubleClicked(1, 1);
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_EQ(form.Query.FieldByName("NOME").AsString(), "Picanha");
}

TEST_F(QtViews, CheckBoxesColoursAndBestWidthsFollowTheModel) {
  struct Marks : TForm {
    TCheckBox Box{this, "Box", "Ativos"};
    TQuery Query{nullptr};
    TDataSource Source{"Source", &Query};
    TDBGrid Grid{this, "Grid", &Source};
    int clicks = 0;
    Marks() : TForm(nullptr, "Marks") {
      ClientWidth = 320;
      ClientHeight = 200;
      Box.Left = 8, Box.Top = 8, Box.Width = 100, Box.Height = 20;
      Box.OnClick = [this] { ++clicks; };
      Grid.Left = 8, Grid.Top = 36, Grid.Width = 300, Grid.Height = 150;
      Grid.ColumnBestFit = true;
      // The selected row is left to its own style. Picanha is row 1 while the query opens on row
      // 0, so it is drawn red.
      Grid.OnCustomDrawCell = [this](int row, const TColumn&, bool selected, TCellStyle& style) {
        if (!selected && Grid.CellText(row, Grid.Columns[1]) == "Picanha") style.FontColor = clRed;
      };
      Query.setDatabaseName("qt_db");
    }
  } form;
  // Added before the query opens, because columns are sized on opening; this is the longest name
  // and so sets the width.
  connection->execute("INSERT INTO VORNA.ITEM VALUES (3, 'Contrafilé de novilho precoce')");
  form.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM ORDER BY CODIGO");
  form.Source.Open();
  QColor picanha, current;
  int nameWidth = 0, nameContent = 0;
  bool boxShown = true;
  testing::whileShown(form, [&](QWidget& view) {
    auto* box = static_cast<QCheckBox*>(widgetOf(form.Box));
    QTest::mouseClick(box, Qt::LeftButton);
    boxShown = box->isChecked();
    auto* table = widgetOf(form.Grid)->findChild<QTableWidget*>();
    picanha = table->item(1, 1)->foreground().color();
    current = table->palette().color(QPalette::Active, QPalette::Highlight);
    nameWidth = table->columnWidth(1);
    nameContent = table->fontMetrics().horizontalAdvance(table->item(2, 1)->text());
    view.close();
  });
  EXPECT_EQ(form.ShowModal(), mrCancel);
  EXPECT_TRUE(form.Box.Checked);
  EXPECT_TRUE(boxShown);
  // One click counts once: bringing the box up to date from Checked must not fire OnClick again.
  EXPECT_EQ(form.clicks, 1);
  EXPECT_EQ(picanha, QColor(255, 0, 0));
  EXPECT_EQ(current, QColor(0, 0, 128));  // the current row's style, navy
  // Only a lower bound, as cell margins may add to the width of the text.
  EXPECT_GE(nameWidth, nameContent);
}

// A choice list, an option and a grid taking the focus show it (a frame in the highlight colour), whatever the style
// draws itself and also where the window colours the grid's current row; a label anchored at the right grows with
// its window; a window is never made smaller than its constraints.
TEST_F(QtViews, FocusMarksAnchoredLabelsAndMinimumSizes) {
  struct Marks : TForm {
    // Declaration order is also the Tab order the test walks: Edit1, Combo1, Radio1, Grid.
    TEdit Edit1{this, "Edit1"};
    TComboBox Combo1{this, "Combo1"};
    TRadioButton Radio1{this, "Radio1", "Maiúsculas"};
    TQuery Query{nullptr};
    TDataSource Source{"Source", &Query};
    TDBGrid Grid{this, "Grid", &Source};
    TPanel Top{this, "Top"};
    TLabel Name{this, "Name", "Frigorífico de Carnes Nobres do Vale do Rio Grande"};
    Marks() : TForm(nullptr, "Marks") {
      ClientWidth = 320;
      ClientHeight = 200;
      Constraints.MinWidth = 300;
      Constraints.MinHeight = 150;
      Edit1.Left = 8, Edit1.Top = 8, Edit1.Width = 100, Edit1.Height = 22;
      Combo1.Left = 116, Combo1.Top = 8, Combo1.Width = 120, Combo1.Height = 22;
      Combo1.Items = {"um", "dois"};
      Radio1.Left = 244, Radio1.Top = 8, Radio1.Width = 70, Radio1.Height = 22;
      Grid.Left = 8, Grid.Top = 40, Grid.Width = 300, Grid.Height = 100;
      Grid.OnCustomDrawCell = [](int, const TColumn&, bool, TCellStyle&) {};
      Query.setDatabaseName("qt_db");
      Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.ITEM");
      Top.Align = TAlign::alBottom;
      Top.Height = 30;
      // Left and Top now count from the panel, which spans the form's width, so the label follows
      // the panel's right edge.
      Name.Parent = &Top;
      Name.Left = 8, Name.Top = 6, Name.Width = 300, Name.Height = 16;  // 12 pixels short of the right edge
      Name.AnchorRight = true;
    }
  } form;
  QColor unfocused, focused, highlight;
  std::vector<std::string> marks;
  int narrow = 0, wide = 0, wideRoom = 0;
  QSize smallest;
  testing::whileShown(form, [&](QWidget& view) {
    view.activateWindow();
    // Without an active window no widget has the keyboard focus, and the focus checks below would
    // fail.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* combo = widgetOf(form.Combo1);
    // Pixel 1 at half height lies on the left frame, clear of corners and text.
    unfocused = combo->grab().toImage().pixelColor(1, combo->height() / 2);
    QTest::keyClick(widgetOf(form.Edit1), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(combo->hasFocus());
    focused = combo->grab().toImage().pixelColor(1, combo->height() / 2);
    highlight = combo->palette().color(QPalette::Active, QPalette::Highlight);
    // The option and the grid, by Tab, each marked while it has the focus and not once it has gone on.
    auto mark = [&](QWidget* w) { return w->grab().toImage().pixelColor(1, w->height() / 2) == highlight; };
    QWidget* radio = widgetOf(form.Radio1);
    auto* table = widgetOf(form.Grid)->findChild<QTableWidget*>();
    for (QWidget* next : {radio, static_cast<QWidget*>(table)}) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      // A table paints its cells in its viewport, so the frame is looked for there and not on the
      // outer widget.
      QWidget* drawn = next == table ? table->viewport() : next;
      marks.push_back(std::string(next->hasFocus() ? "focus" : "no focus") + (mark(drawn) ? " marked" : ""));
    }
    // By now the grid has the focus, so the option must have lost its frame.
    marks.push_back(std::string("option left") + (mark(radio) ? " marked" : ""));
    narrow = widgetOf(form.Name)->width();
    view.resize(820, 200);
    QApplication::processEvents();
    wide = widgetOf(form.Name)->width();
    // QRect::right() is left + width - 1, hence the extra 1: 820 - 807 - 1 = 12.
    wideRoom = widgetOf(form.Top)->width() - widgetOf(form.Name)->geometry().right() - 1;
    // Asks for less than the constraints; the view must stop at 300 by 150.
    view.resize(100, 60);
    QApplication::processEvents();
    smallest = view.size();
    view.close();
  });
  form.ShowModal();
  EXPECT_EQ(focused, highlight);
  // Guards the check above: a style that always painted this pixel in the highlight colour would
  // pass it without any focus mark.
  EXPECT_NE(unfocused, highlight);
  EXPECT_EQ(marks, (std::vector<std::string>{"focus marked", "focus marked", "option left"}));
  EXPECT_EQ(narrow, 300);
  // 820 wide, less 8 on the left and the designed 12 on the right, leaves 800.
  EXPECT_EQ(wide, 800);
  EXPECT_EQ(wideRoom, 12);
  EXPECT_EQ(smallest, QSize(300, 150));
}

}  // namespace
}  // namespace vorna
