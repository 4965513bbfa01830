// The library's windows through the Qt views on the offscreen platform: keys typed into the views reach the
// windows' models, and each window is grabbed as a picture (written to testdata with VORNA_UPDATE_GOLDEN=1).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include <filesystem>

#include "shell/windows_fixture.h"
#include "tests/support/qt_offscreen.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new testing::QtApplicationEnvironment);

class QtWindows : public testing::WindowsFixture {
 protected:
  QtWindows() { headless = false; }
  fs::path picture(const char* name) { return fs::path(__FILE__).parent_path() / "testdata" / name; }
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
