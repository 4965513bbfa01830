// The billing-type window through the Qt views: keys and clicks typed into its widgets reach the model, a refused
// focus change keeps the widget focus in the edit, and the captions and hints are the window's. The screenshot test
// runs on a real X display (Xvfb) as well, after a search with rows and ticks; its picture is
// orders/testdata/manutencao_especie_cobranca.png (written with VORNA_UPDATE_GOLDEN=1, looked at, checked in); so do
// the screenshots of the change and history dialogs (manutencao_especie_cobranca_alterar.png, ..._historico.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "orders/manutencao_especie_cobranca_alterar.h"
#include "orders/manutencao_especie_cobranca_historico.h"
#include "orders/remembering_port.h"
#include "tests/support/orders_window_fixture.h"
#include "tests/support/qt_offscreen.h"

extern "C" vorna::Dialogs* vorna_host_dialogs() { return vorna::testing::publishedDialogs; }

namespace vorna {
namespace {

namespace fs = std::filesystem;

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new testing::QtApplicationEnvironment);

// The room a cell's text needs: the text and the margins the style keeps on either side of it.
int roomFor(const QWidget& w, const QString& text) {
  return w.fontMetrics().horizontalAdvance(text) + 2 * (w.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

// Names as long as a plant's: the regions and billing types of the fixture with a long tail.
void lengthenNames(Connection& c) {
  c.execute("UPDATE VORNA_FIN.REGIAO_VENDA SET NOME = NOME || ' - Grandes Contas do Atacado e Distribuidores'");
  c.execute("UPDATE VORNA_FIN.ESPECIE_COBRANCA SET DESCRICAO = DESCRICAO || ' Banco com Registro e Protesto em 5 Dias'");
}

class QtWindow : public testing::WindowFixture {
 protected:
  QtWindow() { headless = false; }
  TF_ManutencaoEspecieCobrancaPedidos& make(const std::string& user = "TODAS") {
    start(user);
    window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
    return *window;
  }
  QWidget* widget(TWinControl& c) { return widgetOf(c); }
  static void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
  }
  void type(TEdit& edit, const char* text) {
    auto* line = static_cast<QLineEdit*>(widget(edit));
    line->setFocus();
    settle();
    line->selectAll();
    QTest::keyClicks(line, text);
  }
};

TEST_F(QtWindow, KeysAndFocusThroughTheViews) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  bool lookedUp = false;
  std::string afterEnter, afterRefusal, afterClick;
  bool focusAfterClick = false;
  testing::whileShown(w, [&](QWidget& view) {
    // F3 in a code edit opens the lookup dialog; Escape there cancels it.
    testing::whileShown(lookup(), [&](QWidget& dialog) {
      lookedUp = true;
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    type(w.edt_RegiaoVenda, "20");
    QTest::keyClick(widget(w.edt_RegiaoVenda), Qt::Key_F3);
    // Enter checks the region and moves on.
    QTest::keyClick(widget(w.edt_RegiaoVenda), Qt::Key_Return);
    settle();
    afterEnter = w.ActiveControl->Name + ":" + static_cast<QLabel*>(widget(w.Lb_RegiaoVenda))->text().toStdString();
    // A billing type not found: Tab is refused and the focus stays in the edit.
    type(w.edt_EspecieCobranca, "5");
    QTest::keyClick(widget(w.edt_EspecieCobranca), Qt::Key_Tab);
    settle();
    afterRefusal = w.ActiveControl->Name;
    // So is a click into another control.
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    settle();
    QTest::mouseClick(widget(w.edt_CondicaoPagamento), Qt::LeftButton);
    settle();
    afterClick = w.ActiveControl->Name;
    focusAfterClick = QApplication::focusWidget() == widget(w.edt_EspecieCobranca);
    type(w.edt_EspecieCobranca, "7");
    QTest::keyClick(&view, Qt::Key_Escape);  // Esc closes the window
  });
  EXPECT_EQ(w.ShowModal(), mrCancel);
  EXPECT_TRUE(lookedUp);
  EXPECT_EQ(afterEnter, "edt_CondicaoPagamento:Norte");
  EXPECT_EQ(afterRefusal, "edt_EspecieCobranca");
  EXPECT_EQ(afterClick, "edt_EspecieCobranca");
  EXPECT_TRUE(focusAfterClick);
  EXPECT_FALSE(w.Visible());
  EXPECT_EQ(dialogs.messages(),
            (std::vector<std::string>(2, "warning: ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique.")));
}

// A clerk types a date whole: after a click anywhere in it, the digits start at the day; a year left half typed is
// refused by Tab, the field named, the focus and the date staying.
TEST_F(QtWindow, ADateTypedAfterAClickStartsAtItsDayAndAHalfTypedYearIsRefused) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  TDateTime afterYear = 0, afterDay = 0, afterHalf = 0;
  std::string focused, focusAfterHalf, shownAfterHalf;
  testing::whileShown(w, [&](QWidget& view) {
    view.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&view));
    auto* date = static_cast<QDateEdit*>(widget(w.edtDataInicial));
    auto* text = date->findChild<QLineEdit*>();
    // The field has the focus before the first click, as a person's click on a shown window gives it: the toolkit's
    // own focus-in selection then cannot land after the click, whatever the machine's speed.
    date->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(date->hasFocus());
    settle();
    auto clickAt = [&](const char* before) {
      QTest::mouseClick(text, Qt::LeftButton, {},
                        QPoint(text->fontMetrics().horizontalAdvance(before) + 4, text->height() / 2));
      settle();
    };
    clickAt("14/12/20");  // into the year
    QTest::keyClicks(date, "15122025");
    settle();
    afterYear = w.edtDataInicial.Date();
    clickAt("15/1");  // into the month
    QTest::keyClicks(date, "03");
    settle();
    afterDay = w.edtDataInicial.Date();
    focused = w.ActiveControl->Name;
    // "20/11/202" and Tab: no date yet.
    clickAt("1");
    QTest::keyClicks(date, "2011202");
    settle();
    QTest::keyClick(date, Qt::Key_Tab);
    settle();
    afterHalf = w.edtDataInicial.Date();
    focusAfterHalf = w.ActiveControl->Name;
    shownAfterHalf = date->text().toStdString();
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_EQ(afterYear, EncodeDate(2025, 12, 15));
  EXPECT_EQ(afterDay, EncodeDate(2025, 12, 3));
  EXPECT_EQ(focused, "edtDataInicial");
  EXPECT_EQ(afterHalf, EncodeDate(2025, 12, 3)) << "the day before the edit";
  EXPECT_EQ(focusAfterHalf, "edtDataInicial");
  EXPECT_EQ(shownAfterHalf, "03/12/2025");
  const std::vector<std::string> messages = dialogs.messages();
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "warning: Data inválida em \"Data de Emissão (inicial)\": 20/11/202. Por favor verifique."}));
}

TEST_F(QtWindow, ColumnsFitTheirContentsOnOpeningTheTotalsFillTheirWidthAndAWideningStays) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  std::vector<std::string> cut;
  int widened = 0, totalsWidth = 0, totalsRoom = 0, description = 0, count = 0;
  testing::whileShown(w, [&](QWidget& view) {
    QTest::mouseClick(widget(w.B_Localizar), Qt::LeftButton);
    settle();
    auto* table = widget(w.grdPedido)->findChild<QTableWidget*>();
    QHeaderView* header = table->horizontalHeader();
    for (int c = 1; c < table->columnCount(); ++c) {
      int needed = header->sectionSizeHint(c);
      for (int r = 0; r < table->rowCount(); ++r)
        needed = std::max(needed, table->fontMetrics().horizontalAdvance(table->item(r, c)->text()));
      if (table->columnWidth(c) < needed) cut.push_back(table->horizontalHeaderItem(c)->text().toStdString());
    }
    // A person widens "Condição Pagamento"; the next search keeps it so.
    header->resizeSection(7, 320);
    QTest::mouseClick(widget(w.B_Localizar), Qt::LeftButton);
    settle();
    widened = table->columnWidth(7);
    auto* totals = widget(w.grdCarteira)->findChild<QTableWidget*>();
    for (int c = 0; c < totals->columnCount(); ++c) totalsWidth += totals->columnWidth(c);
    totalsRoom = totals->viewport()->width();
    description = totals->columnWidth(0);
    count = totals->columnWidth(1);
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_TRUE(cut.empty()) << cut.front();
  EXPECT_EQ(widened, 320);
  EXPECT_EQ(totalsWidth, totalsRoom);
  EXPECT_GT(description, count);
}

TEST_F(QtWindow, TotalsAndTheLookupShowTheirTextsWholeBesideLongNames) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  lengthenNames(*connection);
  std::vector<std::string> cut;
  int fitted = 0, needed = 0, reopened = 0;
  std::string chosen;
  testing::whileShown(w, [&](QWidget& view) {
    QTest::mouseClick(widget(w.B_Localizar), Qt::LeftButton);
    settle();
    // The counts and values at the right show whole, in their rows and in the totals under them; the long name
    // gives up the room.
    auto* totals = widget(w.grdCarteira)->findChild<QTableWidget*>();
    const auto rows = widget(w.grdCarteira)->findChildren<QTableWidget*>();
    QTableWidget* footer = rows.size() > 1 && rows[1] != totals ? rows[1] : rows.front();
    for (int c = 1; c < totals->columnCount(); ++c) {
      for (int r = 0; r < totals->rowCount(); ++r)
        if (totals->columnWidth(c) < roomFor(*totals, totals->item(r, c)->text()))
          cut.push_back(totals->item(r, c)->text().toStdString());
      if (footer->item(0, c) && footer->columnWidth(c) < roomFor(*footer, footer->item(0, c)->text()))
        cut.push_back("total " + footer->item(0, c)->text().toStdString());
    }
    // The lookup's description column as wide as its longest text at each opening, a person's widening forgotten
    // at the next one.
    auto* code = widget(w.edt_EspecieCobranca);
    type(w.edt_EspecieCobranca, "0");  // the focus in the code, where F3 opens its lookup
    settle();
    testing::whileShown(lookup(), [&](QWidget& dialog) {
      auto* table = widget(lookup().DBGrid1)->findChild<QTableWidget*>();
      fitted = table->columnWidth(1);
      for (int r = 0; r < table->rowCount(); ++r) needed = std::max(needed, roomFor(*table, table->item(r, 1)->text()));
      table->horizontalHeader()->resizeSection(1, fitted + 150);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::keyClick(code, Qt::Key_F3);
    settle();
    // Opened again: a letter case chosen, then Enter searches ("Dep" finds one row, which it answers) instead of
    // confirming the first row ("< Todas >").
    testing::whileShown(lookup(), [&](QWidget&) {
      reopened = widget(lookup().DBGrid1)->findChild<QTableWidget*>()->columnWidth(1);
      QTest::keyClicks(widget(lookup().Word_Search), "Dep");
      settle();
      auto* radio = static_cast<QRadioButton*>(widget(lookup().RadioIdentico));
      QTest::mouseClick(radio, Qt::LeftButton);
      settle();
      QTest::keyClick(radio, Qt::Key_Return);
      settle();
    });
    QTest::keyClick(code, Qt::Key_F3);
    settle();
    chosen = w.edt_EspecieCobranca.Text;
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_TRUE(cut.empty()) << cut.front();
  EXPECT_GT(needed, 200) << "the descriptions are not long enough to show anything";
  EXPECT_GE(fitted, needed);
  EXPECT_EQ(reopened, fitted);
  EXPECT_EQ(chosen, "9");
}

TEST_F(QtWindow, AtItsMinimumSizeEveryControlKeepsItsRoom) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  QSize smallest;
  std::vector<std::string> outside, covered;
  testing::whileShown(w, [&](QWidget& view) {
    view.resize(400, 250);
    settle();
    smallest = view.size();
    for (TWinControl* c : w.Controls()) {
      QWidget* x = widget(*c);
      if (!x || !c->Visible || !x->parentWidget()) continue;
      if (!x->parentWidget()->rect().contains(x->geometry())) outside.push_back(c->Name);
    }
    // The totals at the right stand beside the tick buttons, not over them.
    const QRect totals(widget(w.GB_PedidoCarteira)->mapTo(&view, QPoint(0, 0)), widget(w.GB_PedidoCarteira)->size());
    for (TSpeedButton* b : {&w.btnMarcarTodos, &w.btnDesmarcarTodos, &w.btnInverterTodos})
      if (QRect(widget(*b)->mapTo(&view, QPoint(0, 0)), widget(*b)->size()).intersects(totals))
        covered.push_back(b->Name);
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_EQ(smallest, QSize(w.Constraints.MinWidth, w.Constraints.MinHeight));
  EXPECT_TRUE(outside.empty()) << outside.front();
  EXPECT_TRUE(covered.empty()) << covered.front();
}

TEST_F(QtWindow, CaptionsHintsAndColumnsAsTheWindowGivesThem) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  std::string title;
  std::vector<std::string> buttons, headings;
  testing::whileShown(w, [&](QWidget& view) {
    title = view.windowTitle().toStdString();
    for (TToolButton* b : {&w.B_Altera, &w.B_Localizar, &w.B_Historico, &w.B_Sair}) {
      auto* button = static_cast<QToolButton*>(widget(*b));
      buttons.push_back(button->text().toStdString() + "|" + button->toolTip().toStdString() + "|" +
                        (button->isEnabled() ? "on" : "off"));
    }
    for (TSpeedButton* b : {&w.btnMarcarTodos, &w.btnDesmarcarTodos, &w.btnInverterTodos})
      buttons.push_back(static_cast<QToolButton*>(widget(*b))->toolTip().toStdString());
    auto* table = widget(w.grdPedido)->findChild<QTableWidget*>();
    for (int c = 0; c < table->columnCount(); ++c)
      headings.push_back(table->horizontalHeaderItem(c)->text().toStdString());
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_EQ(title, "Manutenção Espécie Cobrança Pedidos");
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Alterar|Alterar Espécie de Cobrança|off", "&Localizar|Localizar|on",
                                               "&Histórico|Histórico de Alteração de Espécie de Cobrança|off",
                                               "&Sair|Fechar a tela|on", "Selecionar Todos", "Desmarcar Todos",
                                               "Inverter Seleção"}));
  EXPECT_EQ(headings, (std::vector<std::string>{"", "Empresa", "Situação", "Pedido", "Romaneio", "Emissão", "Código",
                                                "Condição Pagamento", "Código", "Espécie de Cobrança", "Banco", "Nome",
                                                "Valor", "Cliente", "Razão Social", "Agente", "Nome"}));
}

TEST_F(QtWindow, ScreenshotAfterASearchWithTicks) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  int rows = 0, checked = 0;
  QSize size;
  testing::whileShown(w, [&](QWidget& view) {
    QTest::mouseClick(widget(w.B_Localizar), Qt::LeftButton);
    settle();
    auto* table = widget(w.grdPedido)->findChild<QTableWidget*>();
    rows = table->rowCount();
    // Ticks as a person sets them: the first row's check box, then invert.
    table->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(widget(w.btnInverterTodos), Qt::LeftButton);
    settle();
    for (int r = 0; r < table->rowCount(); ++r) checked += table->item(r, 0)->checkState() == Qt::Checked;
    size = testing::grabView(view, fs::path(VORNA_TEST_SOURCE_DIR) / "testdata/manutencao_especie_cobranca.png")
               .size();
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  w.ShowModal();
  EXPECT_EQ(rows, 3);
  EXPECT_EQ(checked, 2);
  EXPECT_EQ(size, QSize(1100, 600));
}

using testing::RememberingPort;

class QtDialogs : public QtWindow {
 protected:
  void SetUp() override {
    QtWindow::SetUp();
    setWindowPort(&remembering);
  }
  // Lists the window's orders, ticks the first, clicks `button` of the window and runs `act` in the dialog that
  // shows (captioned `caption`), then closes the window.
  void inDialog(TF_ManutencaoEspecieCobrancaPedidos& w, TToolButton& button, const std::string& caption,
                std::function<void(TForm& dialog, QWidget& view)> act) {
    testing::whileShown(w, [&](QWidget& view) {
      QTest::mouseClick(widget(w.B_Localizar), Qt::LeftButton);
      settle();
      auto* table = widget(w.grdPedido)->findChild<QTableWidget*>();
      table->item(1, 0)->setCheckState(Qt::Checked);
      settle();
      testing::whileShown([this, caption] { return remembering.withCaption(caption); },
                          [&, caption](QWidget& dialog) { act(*remembering.withCaption(caption), dialog); });
      QTest::mouseClick(widget(button), Qt::LeftButton);
      settle();
      QTest::keyClick(&view, Qt::Key_Escape);
    });
    w.ShowModal();
  }
  RememberingPort remembering;
};

TEST_F(QtDialogs, F3InTheChangeDialogOpensTheLookupAndEscapeLeavesWithoutAChange) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  bool lookedUp = false, closed = false;
  std::string title, label;
  inDialog(w, w.B_Altera, "Alterar Espécie Cobrança", [&](TForm& form, QWidget& view) {
    auto& d = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosAlterar&>(form);
    title = view.windowTitle().toStdString();
    label = static_cast<QLabel*>(widget(d.Label_EspecieCobranca))->text().toStdString();
    testing::whileShown(lookup(), [&](QWidget& dialog) {
      lookedUp = true;
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    type(d.edt_EspecieCobranca_Altera, "9");
    QTest::keyClick(widget(d.edt_EspecieCobranca_Altera), Qt::Key_F3);
    settle();
    QTest::keyClick(&view, Qt::Key_Escape);
    settle();
    closed = !view.isVisible();
  });
  EXPECT_TRUE(lookedUp);
  EXPECT_TRUE(closed);
  EXPECT_EQ(title, "Alterar Espécie Cobrança");
  EXPECT_EQ(label, "Para");
  EXPECT_TRUE(dialogs.calls.empty());
  TQuery q;
  q.setDatabaseName("Data_Base");
  q.SQL().Add("SELECT COUNT(*) FROM VORNA_VEN.PEDIDO WHERE ID_ESPECIE_COBRANCA = 9");
  q.Open();
  EXPECT_EQ(q.Fields()[0].AsString(), "0");
}

TEST_F(QtDialogs, ScreenshotOfTheChangeDialog) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  QSize size;
  std::vector<std::string> buttons;
  inDialog(w, w.B_Altera, "Alterar Espécie Cobrança", [&](TForm& form, QWidget& view) {
    auto& d = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosAlterar&>(form);
    type(d.edt_EspecieCobranca_Altera, "7");
    QTest::keyClick(widget(d.edt_EspecieCobranca_Altera), Qt::Key_Return);
    settle();
    for (TToolButton* b : {&d.B_Altera, &d.B_Sair}) {
      auto* button = static_cast<QToolButton*>(widget(*b));
      buttons.push_back(button->text().toStdString() + "|" + (button->isEnabled() ? "on" : "off"));
    }
    size = testing::grabView(view, fs::path(VORNA_TEST_SOURCE_DIR) / "testdata/manutencao_especie_cobranca_alterar.png")
               .size();
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Alterar|on", "&Sair|on"}));
  EXPECT_EQ(size, QSize(460, 110));
}

// The history's header lines grow with the dialog: a long company name (73 characters), region and billing type
// end in "…" with the whole text as their tool tip while the room is short, and read whole in a wide dialog. The
// window's company list does the same with its chosen text.
TEST_F(QtDialogs, TheHistoryHeaderGrowsWithTheDialogAndLongTextsAreElidedWithTheirTip) {
  const std::string company = "Frigorífico Alfa Indústria e Comércio de Carnes Bovinas e Suínas do Oeste";
  start();
  connection->execute("UPDATE VORNA_FIS.EMPRESA SET RAZAO_SOCIAL = '" + company + "' WHERE CODIGO_EMPRESA = 1");
  window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
  TF_ManutencaoEspecieCobrancaPedidos& w = *window;
  lengthenNames(*connection);
  std::vector<std::string> narrow, wide;
  std::string comboTip;
  inDialog(w, w.B_Historico, "Histórico de Alteração", [&](TForm& form, QWidget& view) {
    auto& d = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosHistorico&>(form);
    comboTip = widget(w.cmbEmpresa)->toolTip().toStdString();
    // What a label shows: whole, or cut with its whole text as the tip.
    auto shown = [&](TLabel& l) {
      auto* label = static_cast<QLabel*>(widget(l));
      const bool fits = label->width() >= label->fontMetrics().horizontalAdvance(label->text());
      if (label->text().toStdString() == l.Text) return std::string(fits ? "whole" : "cut without a mark");
      const bool marked = label->text().endsWith(QChar(0x2026)) && label->toolTip().toStdString() == l.Text;
      return std::string(fits && marked ? "elided" : "cut badly");
    };
    for (TLabel* l : {&d.DBText_Empresa, &d.DBText_RegiaoVenda, &d.DBText_EspecieCobranca}) narrow.push_back(shown(*l));
    view.resize(1280, view.height());
    settle();
    for (TLabel* l : {&d.DBText_Empresa, &d.DBText_RegiaoVenda, &d.DBText_EspecieCobranca}) wide.push_back(shown(*l));
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  EXPECT_EQ(narrow, (std::vector<std::string>{"elided", "elided", "elided"}));
  EXPECT_EQ(wide, (std::vector<std::string>{"whole", "whole", "whole"}));
  EXPECT_EQ(comboTip, "( 01) " + company);
}

TEST_F(QtDialogs, ScreenshotOfTheHistoryDialog) {
  TF_ManutencaoEspecieCobrancaPedidos& w = make();
  connection->execute("INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, "
                      "USUARIO, VALOR_ANTERIOR, VALOR_ATUAL) VALUES ('VORNA_VEN.PEDIDO', 'ID_ESPECIE_COBRANCA', "
                      "'31002', TO_DATE('12/12/2026 15:20:00', 'DD/MM/YYYY HH24:MI:SS'), 'TODAS', '1', '7')");
  QSize size;
  std::vector<std::string> headings;
  inDialog(w, w.B_Historico, "Histórico de Alteração", [&](TForm& form, QWidget& view) {
    auto& d = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosHistorico&>(form);
    auto* table = widget(d.grdHistorico)->findChild<QTableWidget*>();
    for (int c = 0; c < table->columnCount(); ++c)
      headings.push_back(table->horizontalHeaderItem(c)->text().toStdString());
    size = testing::grabView(view,
                             fs::path(VORNA_TEST_SOURCE_DIR) / "testdata/manutencao_especie_cobranca_historico.png")
               .size();
    QTest::keyClick(&view, Qt::Key_Escape);
  });
  EXPECT_EQ(headings, (std::vector<std::string>{"Data", "Usuário", "Valor Anterior", "Valor Atual"}));
  EXPECT_EQ(size, QSize(700, 420));
}

}  // namespace
}  // namespace vorna
