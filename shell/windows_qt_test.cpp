// The library's windows through the Qt views on the offscreen platform: keys typed into the views reach the
// windows' models, and each window is grabbed as a picture (written to testdata with VORNA_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>

#include "tests/support/shell_windows_fixture.h"
#include "tests/support/qt_offscreen.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new testing::QtApplicationEnvironment);

class QtWindows : public testing::WindowsFixture {
 protected:
  QtWindows() { headless = false; }
  fs::path picture(const char* name) { return fs::path(VORNA_TEST_SOURCE_DIR) / "testdata" / name; }
  // A person's click on the check box drawn in a cell.
  static void clickCheckBox(QTableWidget& table, int row, int column) {
    QStyleOptionViewItem option;
    option.initFrom(table.viewport());
    option.rect = table.visualItemRect(table.item(row, column));
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QRect box = table.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &table);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, box.center());
  }
  void expectGrab(QWidget& view, const char* name, int width, int height) {
    QPixmap grab = testing::grabView(view, picture(name));
    EXPECT_EQ(grab.width(), width) << name;
    EXPECT_EQ(grab.height(), height) << name;
  }
};

TEST_F(QtWindows, LookupAnswersWhatIsTypedIntoItsView) {
  testing::whileShown(lookup(), [&](QWidget& view) {
    expectGrab(view, "pesquisa_global5.png", 540, 438);
    auto* edit = static_cast<QLineEdit*>(widgetOf(lookup().Word_Search));
    QTest::keyClicks(edit, "picanha");
    QTest::keyClick(edit, Qt::Key_Return);  // one hit: the dialog closes with it
  });
  EXPECT_EQ(lookup().Open("SELECT CODIGO, NOME FROM VORNA.PRODUTO", 1, 2, 3, pgStyle::pgWordSearch, "NOME")
                .toString(),
            "2");
}

TEST_F(QtWindows, OlderLookupSearchesWhatIsTypedAndConfirmsFromTheGrid) {
  TF_PesquisaGlobal& d = *F_PesquisaGlobal;
  d.Query.SQL().Add("SELECT CODIGO, NOME FROM VORNA.PRODUTO WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
  d.WordSearch = true;
  d.ResultField = 2;
  int rows = 0;
  testing::whileShown(d, [&](QWidget& view) {
    auto* edit = static_cast<QLineEdit*>(widgetOf(d.Word_Search));
    QTest::keyClicks(edit, "costela");
    QTest::keyClick(edit, Qt::Key_Return);  // searches, stays open, moves to the grid
    expectGrab(view, "pesquisa_global.png", 426, 336);
    auto* table = widgetOf(d.DBGrid1)->findChild<QTableWidget*>();
    rows = table->rowCount();
    QTest::keyClick(table, Qt::Key_Return);
  });
  EXPECT_EQ(d.Open().toString(), "Costela do dia");
  EXPECT_EQ(rows, 2);
}

TEST_F(QtWindows, SecondLookupOffersRowidAndConfirmsWithEnterInTheGrid) {
  TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
  QStringList columns;
  testing::whileShown(d, [&](QWidget& view) {
    auto* edit = static_cast<QLineEdit*>(widgetOf(d.Word_Search));
    QTest::keyClicks(edit, "alcatra");
    QTest::keyClick(edit, Qt::Key_Return);
    expectGrab(view, "pesquisa_global2.png", 705, 440);
    auto* combo = static_cast<QComboBox*>(widgetOf(d.ComboBox1));
    for (int i = 0; i < combo->count(); ++i) columns << combo->itemText(i);
    QTest::keyClick(widgetOf(d.DBGrid1)->findChild<QTableWidget*>(), Qt::Key_Return);
  });
  EXPECT_EQ(d.Open("SELECT CODIGO, ROWID_TEXTO ROWID, NOME FROM VORNA.PRODUTO", 1, 3, 1, pgStyle::pgWordSearch)
                .toString(),
            "1");
  EXPECT_EQ(columns, (QStringList{"CODIGO", "ROWID", "NOME"}));
}

TEST_F(QtWindows, ReportLookupShowsTheFilterTheSelectionAndTheRowColours) {
  TF_PesquisaGlobal5Report& d = *F_PesquisaGlobal5Report;
  QColor inactive, active;
  testing::whileShown(d, [&](QWidget& view) {
    QTest::mouseClick(widgetOf(d.chkInativos), Qt::LeftButton);  // both situations: every row
    auto* table = widgetOf(d.cxGrid1)->findChild<QTableWidget*>();
    clickCheckBox(*table, 1, 0);
    clickCheckBox(*table, 3, 0);
    table->setCurrentCell(0, 1);  // a person's click elsewhere
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 1)).center());
    expectGrab(view, "pesquisa_global5_report.png", 526, 380);
    inactive = table->item(2, 2)->foreground().color();
    active = table->item(3, 2)->foreground().color();
    QTest::mouseClick(widgetOf(d.B_OK), Qt::LeftButton);
  });
  d.parametrosPesquisa.Sql = "SELECT 0 SEL, CODIGO, DESCRICAO, ATIVO FROM VORNA.TIPO_CORTE ORDER BY CODIGO";
  d.parametrosPesquisa.utilizaMultiplasSelecao = true;
  d.parametrosPesquisa.ResultField = Variant::fromInteger(2);
  EXPECT_EQ(d.Open(), (std::optional<std::vector<std::string>>{{"Maminha", "Cupim"}}));
  EXPECT_EQ(inactive, QColor(255, 0, 0));
  EXPECT_EQ(active, QColor(0, 0, 0));
}

TEST_F(QtWindows, ErrorWindowShowsTheExplanationAndClosesOnEnter) {
  std::string shown;
  testing::whileShown(*F_Erro, [&](QWidget& view) {
    expectGrab(view, "erro.png", 479, 208);
    shown = static_cast<QPlainTextEdit*>(widgetOf(F_Erro->Memo1))->toPlainText().toStdString();
    QTest::keyClick(widgetOf(F_Erro->Memo1), Qt::Key_Return);
  });
  failInAWindow("ORA-00001: chave duplicada");
  EXPECT_EQ(shown, "Explicado: ORA-00001: chave duplicada");
  EXPECT_FALSE(F_Erro->Visible());
}

TEST_F(QtWindows, InconsistencyWindowListsTheRows) {
  pending(1, "Centro de custo inválido");
  pending(2, "Conta contábil não informada para o lançamento de vendas de carne bovina");
  pending(3, "Espécie sem histórico padrão");
  int rows = 0;
  // The window is made inside the handler.
  testing::whileShown([]() -> TForm* { return F_ProcessarContabilizacaoInconsistencia; }, [&](QWidget& view) {
    expectGrab(view, "inconsistencias_contabeis.png", 885, 560);
    rows = widgetOf(F_ProcessarContabilizacaoInconsistencia->cxGrid1)->findChild<QTableWidget*>()->rowCount();
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  failInAWindow("CTB_ONLINE");
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

TEST_F(QtWindows, BaseWindowMovesOnWithEnterAndClosesWithEscape) {
  struct Window : TF_Single_Form5 {
    TEdit Edit1{this, "Edit1"};
    TEdit Edit2{this, "Edit2"};
    explicit Window() : TF_Single_Form5(nullptr) {
      ClientWidth = 400;
      ClientHeight = 200;
      Edit1.Left = 8, Edit1.Top = 50, Edit1.Width = 200, Edit1.Height = 22;
      Edit2.Left = 8, Edit2.Top = 80, Edit2.Width = 200, Edit2.Height = 22;
    }
  } window;
  std::string focused;
  testing::whileShown(window, [&](QWidget& view) {
    expectGrab(view, "single_form5.png", 400, 200);
    QTest::keyClick(widgetOf(window.Edit1), Qt::Key_Return);
    focused = window.ActiveControl->Name;
    QTest::keyClick(widgetOf(window.Edit2), Qt::Key_Escape);
  });
  EXPECT_EQ(window.ShowModal(), mrCancel);
  EXPECT_EQ(focused, "Edit2");
}

}  // namespace
}  // namespace vorna
