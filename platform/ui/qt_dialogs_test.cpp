// The dialogs port's Qt form on the offscreen platform: each dialog shows and, answering by itself, gives what the
// answers say.
#include "platform/ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include "tests/support/qt_offscreen.h"

namespace vorna {
namespace {

const auto* const qtApplication = ::testing::AddGlobalTestEnvironment(new testing::QtApplicationEnvironment);

// The title of every dialog that showed, and whether it answered by itself.
struct Shown {
  std::vector<std::string> titles;
  bool allByThemselves = true;
  QTimer timer;
  Shown() {
    QObject::connect(&timer, &QTimer::timeout, [this] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
          std::string title = d->windowTitle().toStdString();
          if (titles.empty() || titles.back() != title) titles.push_back(title);
          allByThemselves = allByThemselves && d->property(kAnswersByItself).toBool();
        }
    });
    timer.start(20);
  }
};

TEST(QtDialogs, EachDialogShowsAndAnswersAsTheAnswersSay) {
  const SetupRequest request{false, true, "LPT1", 66, 80};
  struct Case {
    SetupChoice setup;
    SetupAnswer expected;
  };
  for (const Case& c : {Case{SetupChoice::Confirm, {true, false}}, Case{SetupChoice::Preview, {true, true}},
                        Case{SetupChoice::Print, {true, false}}, Case{SetupChoice::Cancel, {false, false}}}) {
    Shown shown;
    QtDialogs port({c.setup, true, std::nullopt}, true);
    SetupAnswer a = port.reportSetup(request);
    EXPECT_EQ(a.confirmed, c.expected.confirmed);
    EXPECT_EQ(a.preview, c.expected.preview);
    EXPECT_EQ(shown.titles, std::vector<std::string>{"Configurar impressão"});
    EXPECT_TRUE(shown.allByThemselves);
  }
  for (bool yes : {true, false}) {
    QtDialogs port({SetupChoice::Confirm, yes, std::nullopt}, true);
    EXPECT_EQ(port.executePrintDialog(), yes);
  }
  QtDialogs typed({SetupChoice::Confirm, true, std::string("2%")}, true);
  EXPECT_EQ(typed.inputBox("Desconto", "Informe", "0"), "2%");
  QtDialogs cancelled({SetupChoice::Confirm, true, std::nullopt}, true);
  EXPECT_EQ(cancelled.inputBox("Desconto", "Informe", "0"), "0");
  Shown shown;
  cancelled.messageBox("Nota já impressa", MessageIcon::Warning);
  cancelled.systemMessageBox("Erro", "Atenção", MessageIcon::Error);
  EXPECT_EQ(shown.titles, (std::vector<std::string>{"VORNA", "Atenção"}));
}

// A dialog is wide enough for its caption beside what the window manager puts in the title bar; the print
// confirmation answers its accelerators.
TEST(QtDialogs, CaptionsFitAndThePrintConfirmationHasAccelerators) {
  std::vector<std::string> narrow, buttons;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && !d->property("looked").toBool()) {
        d->setProperty("looked", true);
        if (d->width() < d->fontMetrics().horizontalAdvance(d->windowTitle()) + 120)
          narrow.push_back(d->windowTitle().toStdString());
        for (auto* b : d->findChildren<QPushButton*>()) buttons.push_back(b->text().toStdString());
      }
  });
  look.start(5);
  QtDialogs port({SetupChoice::Confirm, true, std::nullopt}, true);
  port.answerAfterMs = 200;
  port.inputBox("Condições Especiais de Pagamento", "Informe", "0");
  port.reportSetup(SetupRequest{false, true, "LPT1", 66, 80});
  buttons.clear();
  port.executePrintDialog();
  EXPECT_TRUE(narrow.empty()) << narrow.front();
  std::sort(buttons.begin(), buttons.end());
  EXPECT_EQ(buttons, (std::vector<std::string>{"&Cancelar", "&Imprimir"}));
}

// A person at the boxes: typing into the input box replaces its default, which opens selected; a message that passes
// on a database error reads in Portuguese.
TEST(QtDialogs, TypingReplacesTheInputBoxsDefaultAndDatabaseErrorsReadInPortuguese) {
  std::string boxText;
  QTimer person;
  QObject::connect(&person, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal->property("done").toBool()) return;
    modal->setProperty("done", true);
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      boxText = box->text().toStdString();
      box->button(QMessageBox::Ok)->click();
      return;
    }
    // Keys go where the dialog put the focus, as a person's do.
    QWidget* focused = QApplication::focusWidget();
    if (!focused) focused = modal->findChild<QLineEdit*>();
    QTest::keyClicks(focused, "3,50%");
    QTest::keyClick(focused, Qt::Key_Return);
  });
  person.start(20);
  QtDialogs port({SetupChoice::Confirm, true, std::nullopt}, false);
  EXPECT_EQ(port.inputBox("Condições Especiais", "", "5,00%"), "3,50%");
  port.messageBox("ORA-00942: table or view does not exist (VORNA.PARAMETRO_LOG)", MessageIcon::Error);
  EXPECT_EQ(boxText, "ORA-00942: tabela ou visão inexistente (VORNA.PARAMETRO_LOG)");
}

}  // namespace
}  // namespace vorna
