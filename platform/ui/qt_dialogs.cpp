#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/db/messages_pt.h"

namespace vorna {

namespace {

constexpr int kTitleBarRoom = 160;

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// Shows the dialog modally; when it answers by itself, `answer` ends it a moment after it shows.
int runModal(QDialog& dialog, const QtDialogs& port, const std::function<void()>& answer) {
  // In front of the window the question comes from: the dialog that is open, else the active window. Through the
  // native window only, so that the box never belongs to a window that may go while it shows.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = QApplication::activeWindow();
  dialog.winId();
  if (over && over != &dialog && over->windowHandle())
    dialog.windowHandle()->setTransientParent(over->windowHandle());
  dialog.setWindowModality(Qt::ApplicationModal);
  if (port.answerByItself) {
    dialog.setProperty(kAnswersByItself, true);
    QTimer::singleShot(port.answerAfterMs, &dialog, answer);
  }
  return dialog.exec();
}

void message(const QtDialogs& port, std::string_view text, std::string_view caption, MessageIcon icon) {
  // A database error passed on as it came (a handler's own failure, a window's message) reads in Portuguese too.
  QMessageBox box(qtIcon(icon), qt(caption), qt(databaseMessageInPortuguese(text)), QMessageBox::Ok);
  runModal(box, port, [&box] { box.button(QMessageBox::Ok)->click(); });
}

// "OK" accepts, "Cancelar" rejects.
void addOkCancel(QDialog& dialog, QVBoxLayout& layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  buttons->button(QDialogButtonBox::Cancel)->setText("Cancelar");
  layout.addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}

// Wide enough for its caption: a window manager cuts a title longer than the title bar in its middle. The room
// beside the text is the window manager's (the icon and the buttons of the title bar), a generous guess.
void fitCaption(QDialog& dialog) {
  const int text = dialog.fontMetrics().horizontalAdvance(dialog.windowTitle());
  dialog.setMinimumWidth(std::max(dialog.minimumWidth(), text + kTitleBarRoom));
}

}  // namespace

QtDialogs::QtDialogs(ConsoleDialogs::Settings answers, bool answerByItself)
    : answers(std::move(answers)), answerByItself(answerByItself) {}

void QtDialogs::messageBox(std::string_view text, MessageIcon icon) { message(*this, text, "VORNA", icon); }

void QtDialogs::systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  message(*this, text, caption, icon);
}

std::string QtDialogs::inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) {
  QDialog dialog;
  dialog.setWindowTitle(qt(caption));
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(qt(prompt)));
  auto* edit = new QLineEdit(qt(answers.answer ? *answers.answer : std::string(defaultValue)));
  layout->addWidget(edit);
  addOkCancel(dialog, *layout);
  // The default selected, so that what the person types replaces it instead of standing after it; the focus it
  // takes with the window keeps the selection.
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
  fitCaption(dialog);
  const bool given = answers.answer.has_value();
  int result = runModal(dialog, *this, [&dialog, given] { given ? dialog.accept() : dialog.reject(); });
  return result == QDialog::Accepted ? edit->text().toStdString() : std::string(defaultValue);
}

bool QtDialogs::executePrintDialog() {
  QMessageBox box(QMessageBox::Question, "Imprimir", "Imprimir o documento?");
  QPushButton* print = box.addButton("&Imprimir", QMessageBox::AcceptRole);
  QPushButton* cancel = box.addButton("&Cancelar", QMessageBox::RejectRole);
  box.setDefaultButton(answers.printDialog ? print : cancel);
  box.setEscapeButton(cancel);
  QPushButton* chosen = answers.printDialog ? print : cancel;
  runModal(box, *this, [chosen] { chosen->click(); });
  return box.clickedButton() == print;
}

SetupAnswer QtDialogs::reportSetup(const SetupRequest& request) {
  const SetupAnswer offered = answerFor(answers.setup, request);
  QDialog dialog;
  dialog.setWindowTitle("Configurar impressão");
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(QString("Porta: %1%2\nLinhas: %3   Colunas: %4")
                                   .arg(qt(request.port), request.spooler ? " (spooler)" : "")
                                   .arg(request.lines)
                                   .arg(request.columns)));
  auto* preview = new QCheckBox("&Visualizar");
  preview->setChecked(offered.confirmed ? offered.preview : request.preview);
  layout->addWidget(preview);
  addOkCancel(dialog, *layout);
  fitCaption(dialog);
  int result =
      runModal(dialog, *this, [&dialog, offered] { offered.confirmed ? dialog.accept() : dialog.reject(); });
  if (result != QDialog::Accepted) return SetupAnswer{false, false};
  return SetupAnswer{true, preview->isChecked()};
}

void usePortugueseToolkitTexts() {
  const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brazil);
  // One translator for the process: a second QApplication (tests) installs the same again.
  static QTranslator* toolkit = [&] {
    auto* t = new QTranslator;
    if (!t->load(brazil, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete t;
      return static_cast<QTranslator*>(nullptr);
    }
    return t;
  }();
  if (toolkit) QCoreApplication::installTranslator(toolkit);
}

}  // namespace vorna
