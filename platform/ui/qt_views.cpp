#include "platform/ui/qt_views.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vorna {

namespace {

QString qs(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
std::string str(const QString& text) { return text.toUtf8().toStdString(); }
QColor qcolor(TColor c) { return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                                        static_cast<int>((c >> 16) & 0xFF)); }

Qt::Alignment qalign(TAlignment a) {
  switch (a) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignCenter;
    case TAlignment::taLeftJustify: break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

Key keyOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return Key::Enter;
    case Qt::Key_Escape: return Key::Escape;
    case Qt::Key_Tab: return Key::Tab;
    case Qt::Key_F3: return Key::F3;
    case Qt::Key_PageUp: return Key::PageUp;
    case Qt::Key_PageDown: return Key::PageDown;
    case Qt::Key_Home: return Key::Home;
    case Qt::Key_End: return Key::End;
    case Qt::Key_P: return e.modifiers() & Qt::ControlModifier ? Key::CtrlP : Key::None;
    default: return Key::None;
  }
}

void paintColor(QWidget* w, TColor color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, qcolor(color));
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

QPixmap picture(const std::string& name, QSize size, QStyle* style) {
  if (name == "error-icon") return style->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(size);
  // The background: white paper with a soft blue band on the left, the system's own picture.
  QPixmap pixmap(size.isEmpty() ? QSize(1, 1) : size);
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  QLinearGradient band(0, 0, size.width() * 0.2, 0);
  band.setColorAt(0, QColor(214, 226, 240));
  band.setColorAt(1, Qt::white);
  painter.fillRect(QRect(0, 0, size.width(), size.height()), band);
  return pixmap;
}

// A date field as a person expects one: a clerk types a date whole, so the first digit after a click or after the
// field took the focus starts at its first part (the day), wherever the caret stands, and the next ones go on
// through the month and the year; a click selects that first part, which the digits replace. Once a key moved the
// caret (the arrows), digits go where it stands.
class DateField : public QDateEdit {
 public:
  explicit DateField(QWidget* parent) : QDateEdit(parent) {
    lineEdit()->installEventFilter(this);
    QObject::connect(this, &QDateEdit::dateChanged, this, [this](const QDate& day) { dateTaken(day); });
  }
  // What the person has typed is no whole date yet (a year half typed).
  bool unfinished() const { return !hasAcceptableInput(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The click is the text's (the line edit places the caret); the selection follows once it is done with it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent&>(*event).button() == Qt::LeftButton) {
      placed_ = false;
      // Not once a key came meanwhile (a busy machine): it would select what the person is typing.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (hasFocus() && !placed_ && !lineEdit()->hasSelectedText()) setSelectedSection(sectionAt(0));
          },
          Qt::QueuedConnection);
    }
    return QDateEdit::eventFilter(watched, event);
  }
  void focusInEvent(QFocusEvent* event) override {
    placed_ = false;
    QDateEdit::focusInEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    // The first digit replaces the first part; the next ones go on with it (the field moves on once a part is full).
    const bool digit = !event->text().isEmpty() && event->text().at(0).isDigit();
    if (digit && !placed_) {
      setSelectedSection(sectionAt(0));
      if (onStart) onStart();
    }
    // The toolkit fits a day that the month or the year typed does not have (31 then 02 gives 28/02) or a day the
    // month does not have (29 in February 2026) to one it has, without a word: the date as typed goes to the
    // window instead, which refuses it.
    const Section section = currentSection();
    const QString day = sectionText(DaySection);
    if (!digit || section != DaySection || !typing_) typedDay_.clear();
    if (digit && section == DaySection) typedDay_ += event->text().at(0);
    holding_ = true;
    QDateEdit::keyPressEvent(event);
    holding_ = false;
    typing_ = digit;
    placed_ = true;
    const bool dayMoved = digit && section != DaySection && sectionText(DaySection) != day;
    const bool dayRefused = digit && section == DaySection && typedDay_.size() == 2 &&
                            sectionText(DaySection).toInt() != typedDay_.toInt();
    if (dayMoved || dayRefused) {
      const QString typed = (dayRefused ? typedDay_ : day) + "/" + sectionText(MonthSection) + "/" +
                            sectionText(YearSection);
      held_.reset();
      typedDay_.clear();
      typing_ = placed_ = false;
      if (onImpossible) onImpossible(typed);
      return;
    }
    if (held_) {
      const QDate taken = *held_;
      held_.reset();
      if (digit ? onTyping : onDate) (digit ? onTyping : onDate)(taken);
    }
  }

 public:
  std::function<void()> onStart;                     // the first digit after a click or the focus coming
  std::function<void(const QDate&)> onDate;          // a day taken whole (picked, stepped)
  std::function<void(const QDate&)> onTyping;        // a day shown on the way through the digits typed
  std::function<void(const QString&)> onImpossible;  // a day typed that does not exist, as typed

 private:
  void dateTaken(const QDate& day) {
    if (holding_) held_ = day;
    else if (onDate) onDate(day);
  }
  bool typing_ = false;  // the last key was a digit typed into the date
  bool placed_ = false;  // a key placed the caret since the last click or focus-in
  bool holding_ = false;  // a key is being handled: the day it gives waits until it is known to be the one typed
  std::optional<QDate> held_;
  QString typedDay_;  // the digits typed into the day section, in a row
};

// Focus moves that come from a person (a click, the keyboard) change the model's focus; the others (the window
// activated again, a popup or a message box closed) are the toolkit's, and the model's focus is put back.
bool byPerson(Qt::FocusReason reason) {
  return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason;
}

// The focus mark a person looks for, under every style: a frame in the highlight colour. Some styles draw none on a
// closed choice list, on a grid whose current row the window colours itself, or on an option the window (not Tab)
// gave the focus to, and a person moving by the keyboard would not see where the keys go.
void drawFocusMark(QWidget& on, const QPalette& palette) {
  QPainter painter(&on);
  painter.setPen(QPen(palette.color(QPalette::Active, QPalette::Highlight), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(on.rect()).adjusted(1, 1, -1, -1));
}

template <class Base>
class FocusMarked : public Base {
 public:
  using Base::Base;

 protected:
  void paintEvent(QPaintEvent* event) override {
    Base::paintEvent(event);
    if (this->hasFocus()) drawFocusMark(*this, this->palette());
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    this->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    this->update();
  }
};

// A grid's table: its mark stands round the rows (what it paints is its viewport).
class FocusMarkedTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QTableWidget::paintEvent(event);
    if (hasFocus()) drawFocusMark(*viewport(), palette());
  }
  void focusInEvent(QFocusEvent* event) override {
    QTableWidget::focusInEvent(event);
    viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QTableWidget::focusOutEvent(event);
    viewport()->update();
  }
};

// A text longer than its room ends in "…" and the whole text is its tool tip (a window's hint stays the tip of a
// text that fits). Texts of several lines are shown as they are.
class ElidedLabel : public QLabel {
 public:
  using QLabel::QLabel;
  void setWhole(const QString& text, const QString& hint) {
    whole_ = text;
    hint_ = hint;
    fit();
  }
  const QString& whole() const { return whole_; }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QLabel::resizeEvent(event);
    fit();
  }

 private:
  void fit() {
    const int room = contentsRect().width();
    const bool cut = !whole_.contains('\n') && fontMetrics().horizontalAdvance(whole_) > room;
    const QString shown = cut ? fontMetrics().elidedText(whole_, Qt::ElideRight, room) : whole_;
    if (text() != shown) setText(shown);
    setToolTip(cut ? whole_ : hint_);
  }
  QString whole_, hint_;
};

// A choice list whose chosen text, longer than its room, ends in "…" with the whole text as its tool tip, as the
// items of its list do.
class ChoiceList : public FocusMarked<QComboBox> {
 public:
  using FocusMarked<QComboBox>::FocusMarked;
  void setHint(const QString& hint) {
    hint_ = hint;
    fit();
  }
  void fit() {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const bool cut = fontMetrics().horizontalAdvance(currentText()) > field.width();
    setToolTip(cut ? currentText() : hint_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    painter.end();
    if (hasFocus()) drawFocusMark(*this, palette());
  }
  void resizeEvent(QResizeEvent* event) override {
    FocusMarked<QComboBox>::resizeEvent(event);
    fit();
  }

 private:
  QString hint_;
};

class QtPort;
QtPort& port();

class FormView : public QDialog {
 public:
  explicit FormView(TForm& form);
  ~FormView() override;
  void sync();
  void layoutControls();
  QWidget* widgetFor(const TWinControl* c) const {
    auto it = widgets_.find(c);
    return it == widgets_.end() ? nullptr : it->second;
  }
  TForm& form() const { return form_; }
  bool closing = false;
  // The dialog opened by a click at `at`: for the double-click interval, a press there is the second click of a
  // double-click on what opened it, not the person's word to what now stands under the mouse.
  void openedByClickAt(QPoint at);
  // Where and how long ago a person last released the mouse on this window (nothing when never).
  std::optional<std::pair<QPoint, qint64>> lastClick() const {
    if (!clickedSince_.isValid()) return std::nullopt;
    return std::pair{clickedAt_, clickedSince_.elapsed()};
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void resizeEvent(QResizeEvent* event) override {
    QDialog::resizeEvent(event);
    layoutControls();
    for (TWinControl* c : form_.Controls())
      if (c->Kind() == ControlKind::PaintBox) syncPaintBox(static_cast<TPaintBox&>(*c));
  }

 private:
  void build(TWinControl* c);
  void watch(QWidget* w, TWinControl* c);
  void act(const std::function<void()>& action);
  void showMenu(TWinControl* c, QPoint at);
  void syncGrid(TDBGrid& grid, QTableWidget& table, QLabel& footer);
  void syncFooterItems(TDBGrid& grid, QTableWidget& table);
  void fitColumns(TDBGrid& grid, QTableWidget& table);
  void syncPaintBox(TPaintBox& box);
  void layoutChildren(QWidget* container, const TWinControl* parent, QRect area);
  int designWidth(const TWinControl* container) const;
  QWidget* focusWidgetFor(TWinControl* control) const;
  void restoreFocus();
  void restoreFocusLater();
  bool refusedUnfinishedDate();

  TForm& form_;
  std::map<const TWinControl*, QWidget*> widgets_;
  std::map<const TWinControl*, QTableWidget*> tables_;
  std::map<const TWinControl*, QLabel*> footers_;
  std::map<const TWinControl*, QTableWidget*> footerRows_;
  std::map<QObject*, TWinControl*> owners_;
  struct Painted {
    long revision = -1;
    QSize viewport;
  };
  std::map<const TWinControl*, Painted> painted_;
  // The opening of each grid's query its columns were last sized for.
  std::map<const TWinControl*, long> fitted_;
  std::map<QObject*, TDBGrid*> viewports_;
  bool syncing_ = false;
  bool fitting_ = false;
  bool restoring_ = false;
  QPoint clickedAt_;
  QElapsedTimer clickedSince_;
};

class QtPort : public WindowPort {
 public:
  TModalResult showModal(TForm& form) override {
    FormView view(form);
    views_[&form] = &view;
    form.shown(*this, true);
    syncAll();
    if (form.ModalResult == mrNone) {
      // In front of the window that opened it (not of the application's hidden leader window, which a window
      // manager keeps nowhere in particular), and the application takes no input but the dialog's while it shows.
      // The modality is set before the first show: a shown window's modality changes nothing.
      QWidget* opener = form.Opener() ? viewFor(form.Opener()) : QApplication::activeModalWidget();
      if (!opener) opener = QApplication::activeWindow();
      view.winId();
      if (opener && opener != &view && opener->windowHandle())
        view.windowHandle()->setTransientParent(opener->windowHandle());
      view.setWindowModality(Qt::ApplicationModal);
      // Opened by a click on the window it comes from, within the double-click interval.
      if (FormView* from = form.Opener() ? viewFor(form.Opener()) : nullptr)
        if (const auto click = from->lastClick(); click && click->second < QApplication::doubleClickInterval())
          view.openedByClickAt(click->first);
      view.exec();
    }
    views_.erase(&form);
    TModalResult result = form.ModalResult == mrNone ? mrCancel : form.ModalResult;
    form.ModalResult = result;
    form.hidden();
    return result;
  }
  void show(TForm& form) override {
    auto* view = new FormView(form);
    views_[&form] = view;
    form.shown(*this, false);
    syncAll();
    view->show();
  }
  void close(TForm& form) override { drop(form); }
  void forget(TForm& form) override { drop(form); }
  void processMessages() override { QCoreApplication::processEvents(); }
  void cursorChanged(TCursor cursor) override {
    bool wait = cursor != TCursor::crDefault;
    if (wait && !overridden_) QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!wait && overridden_) QApplication::restoreOverrideCursor();
    overridden_ = wait;
  }
  void setClipboardText(const std::string& text) override { QGuiApplication::clipboard()->setText(qs(text)); }

  void syncAll() {
    for (auto& [form, view] : views_) {
      view->sync();
      if (form->Modal() && form->ModalResult != mrNone && view->isVisible()) view->done(form->ModalResult);
    }
  }
  FormView* viewFor(const TForm* form) const {
    auto it = views_.find(form);
    return it == views_.end() ? nullptr : it->second;
  }

 private:
  void drop(TForm& form) {
    auto it = views_.find(&form);
    if (it == views_.end() || form.Modal()) return;
    FormView* view = it->second;
    views_.erase(it);
    // The view may be in one of its own event handlers (its close box): it goes once that is over.
    view->closing = true;
    view->hide();
    view->deleteLater();
  }
  std::map<const TForm*, FormView*> views_;
  bool overridden_ = false;
};

QtPort& port() {
  static QtPort instance;
  return instance;
}

FormView::FormView(TForm& form) : QDialog(nullptr), form_(form) {
  setWindowTitle(qs(form.Caption));
  Qt::WindowFlags flags = Qt::Dialog;
  if (form.BorderStyle == TBorderStyle::bsNone) flags |= Qt::FramelessWindowHint;
  else {
    flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    if (form.SystemMenu) flags |= Qt::WindowSystemMenuHint;
    if (form.MinimizeButton) flags |= Qt::WindowMinimizeButtonHint;
    if (form.MaximizeButton) flags |= Qt::WindowMaximizeButtonHint;
  }
  setWindowFlags(flags);
  paintColor(this, form.Color);
  resize(form.ClientWidth > 0 ? form.ClientWidth : 400, form.ClientHeight > 0 ? form.ClientHeight : 300);
  setMinimumSize(std::max(form.Constraints.MinWidth, 0), std::max(form.Constraints.MinHeight, 0));
  if (form.Position == TPosition::poScreenCenter)
    if (QScreen* screen = QGuiApplication::primaryScreen())
      move(screen->availableGeometry().center() - rect().center());
  installEventFilter(this);
  for (TWinControl* c : form.Controls()) build(c);
  // Pictures stay behind what stands on them, the first declared at the back.
  const auto& controls = form.Controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it)
    if ((*it)->Kind() == ControlKind::Image) widgets_[*it]->lower();
  layoutControls();
}

FormView::~FormView() {
  for (auto& [control, widget] : widgets_) widget->removeEventFilter(this);
}

void FormView::build(TWinControl* c) {
  if (widgetFor(c)) return;
  // A container may be declared after what it holds: its widget comes first.
  if (c->Parent) build(c->Parent);
  QWidget* parent = c->Parent ? widgetFor(c->Parent) : this;
  QWidget* w = nullptr;
  switch (c->Kind()) {
    case ControlKind::Panel: {
      auto* frame = new QFrame(parent);
      paintColor(frame, c->Color);
      w = frame;
      break;
    }
    case ControlKind::Label: w = new ElidedLabel(parent); break;
    case ControlKind::Image: w = new QLabel(parent); break;
    case ControlKind::PaintBox: {
      auto* area = new QScrollArea(parent);
      area->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      area->setBackgroundRole(QPalette::Dark);
      area->setWidget(new QLabel);
      area->setFocusPolicy(Qt::StrongFocus);
      w = area;
      break;
    }
    case ControlKind::Edit: {
      auto* edit = new QLineEdit(parent);
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, c](const QString& text) {
        if (!syncing_) act([&] { static_cast<TEdit*>(c)->userType(str(text)); });
      });
      w = edit;
      break;
    }
    case ControlKind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      auto& model = static_cast<TMemo&>(*c);
      if (model.BorderNone) memo->setFrameShape(QFrame::NoFrame);
      memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, memo, c] {
        if (!syncing_) act([&] { c->Text = str(memo->toPlainText()); });
      });
      w = memo;
      break;
    }
    case ControlKind::DateEdit: {
      auto* date = new DateField(parent);
      date->setDisplayFormat("dd/MM/yyyy");
      date->setCalendarPopup(true);
      date->onDate = [this, c](const QDate& day) {
        if (syncing_ || !day.isValid()) return;
        act([&] { static_cast<TDateEdit*>(c)->userSetDate(EncodeDate(day.year(), day.month(), day.day())); });
      };
      date->onStart = [this, c] {
        if (!syncing_) act([&] { static_cast<TDateEdit*>(c)->userStartTyping(); });
      };
      date->onTyping = [this, c](const QDate& day) {
        if (syncing_ || !day.isValid()) return;
        act([&] { static_cast<TDateEdit*>(c)->userTyping(EncodeDate(day.year(), day.month(), day.day())); });
      };
      date->onImpossible = [this, c](const QString& typed) {
        if (!syncing_) act([&] { static_cast<TDateEdit*>(c)->userType(str(typed)); });
      };
      w = date;
      break;
    }
    case ControlKind::ComboBox: {
      auto* combo = new ChoiceList(parent);
      combo->view()->setTextElideMode(Qt::ElideRight);
      QObject::connect(combo, &QComboBox::activated, combo, [this, c](int index) {
        if (!syncing_) act([&] { static_cast<TComboBox*>(c)->userSelect(index); });
      });
      w = combo;
      break;
    }
    case ControlKind::RadioButton: {
      auto* radio = new FocusMarked<QRadioButton>(parent);
      radio->setAutoExclusive(false);  // the model keeps the group
      QObject::connect(radio, &QRadioButton::clicked, radio, [this, c] {
        if (!syncing_) act([&] { static_cast<TRadioButton*>(c)->userCheck(); });
      });
      w = radio;
      break;
    }
    case ControlKind::CheckBox: {
      auto* check = new FocusMarked<QCheckBox>(parent);
      QObject::connect(check, &QCheckBox::clicked, check, [this, c] {
        if (!syncing_) act([&] { static_cast<TCheckBox*>(c)->userClick(); });
      });
      w = check;
      break;
    }
    case ControlKind::Button:
    case ControlKind::SpeedButton:
    case ControlKind::ToolButton: {
      auto* button = new QToolButton(parent);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      button->setAutoRaise(static_cast<TButtonControl*>(c)->Flat);
      button->setFocusPolicy(c->Kind() == ControlKind::Button ? Qt::StrongFocus : Qt::NoFocus);
      QObject::connect(button, &QToolButton::clicked, button, [this, c] {
        if (!syncing_) act([&] { static_cast<TButtonControl*>(c)->userClick(); });
      });
      w = button;
      break;
    }
    case ControlKind::Grid: {
      auto* box = new QWidget(parent);
      auto* layout = new QVBoxLayout(box);
      layout->setContentsMargins(0, 0, 0, 0);
      layout->setSpacing(0);
      auto* table = new FocusMarkedTable(box);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table->setSelectionMode(QAbstractItemView::SingleSelection);
      table->verticalHeader()->setDefaultSectionSize(20);
      table->verticalHeader()->setVisible(false);
      auto* footer = new QLabel(box);
      // The footer items stand in a row of their own under their columns.
      auto* footerRow = new QTableWidget(box);
      footerRow->setEditTriggers(QAbstractItemView::NoEditTriggers);
      footerRow->setSelectionMode(QAbstractItemView::NoSelection);
      footerRow->setFocusPolicy(Qt::NoFocus);
      footerRow->horizontalHeader()->setVisible(false);
      footerRow->verticalHeader()->setVisible(false);
      footerRow->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      footerRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      footerRow->setRowCount(1);
      footerRow->verticalHeader()->setDefaultSectionSize(20);
      footerRow->setFixedHeight(24);
      layout->addWidget(table);
      layout->addWidget(footerRow);
      layout->addWidget(footer);
      auto& grid = static_cast<TDBGrid&>(*c);
      QObject::connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, footerRow->horizontalScrollBar(),
                       &QScrollBar::setValue);
      QObject::connect(table, &QTableWidget::itemChanged, table, [this, &grid](QTableWidgetItem* item) {
        if (syncing_ || !(item->flags() & Qt::ItemIsUserCheckable)) return;
        int row = item->row(), column = item->column();
        act([&] { grid.userToggle(row, column); });
      });
      QObject::connect(table, &QTableWidget::currentCellChanged, table, [this, &grid](int row, int column, int, int) {
        if (!syncing_ && row >= 0) act([&] { grid.userSelect(row, column); });
      });
      QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [this, &grid](int row, int column) {
        if (!syncing_) act([&] {
            grid.userSelect(row, column);
            grid.userDblClick();
          });
      });
      QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table, [this, &grid](int column) {
        if (!syncing_) act([&] { grid.userTitleClick(column); });
      });
      QObject::connect(table->horizontalHeader(), &QHeaderView::sectionResized, table,
                       [this, &grid, footerRow](int column, int, int width) {
                         footerRow->setColumnWidth(column, width);
                         // Dragged by a person: the column keeps that width from now on.
                         if (!syncing_ && !fitting_) grid.userResizeColumn(column, width);
                       });
      table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
      viewports_[table->viewport()] = &grid;
      table->viewport()->installEventFilter(this);
      tables_[c] = table;
      footers_[c] = footer;
      footerRows_[c] = footerRow;
      watch(table, c);
      w = box;
      break;
    }
  }
  QFont font = w->font();
  font.setBold(c->Font.Bold);
  font.setItalic(c->Font.Italic);
  w->setFont(font);
  if (c->Font.Color != clBlack) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, qcolor(c->Font.Color));
    p.setColor(QPalette::Text, qcolor(c->Font.Color));
    p.setColor(QPalette::ButtonText, qcolor(c->Font.Color));
    w->setPalette(p);
  }
  w->setObjectName(qs(c->Name));
  widgets_[c] = w;
  watch(w, c);
}

void FormView::watch(QWidget* w, TWinControl* c) {
  owners_[w] = c;
  w->installEventFilter(this);
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(w, &QWidget::customContextMenuRequested, w,
                   [this, w, c](const QPoint& at) { showMenu(c, w->mapToGlobal(at)); });
}

void FormView::act(const std::function<void()>& action) {
  action();
  port().syncAll();
}

void FormView::showMenu(TWinControl* c, QPoint at) {
  TPopupMenu* popup = nullptr;
  for (TWinControl* p = c; p && !popup; p = p->Parent) popup = p->PopupMenu;
  if (!popup) popup = form_.PopupMenu;
  if (!popup) return;
  QMenu menu;
  for (TMenuItem* item : popup->Items) {
    if (!item->Visible) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    QString text = qs(item->Caption);
    if (item->ShortCut != Key::None) text += "\t" + qs(ShortCutText(item->ShortCut));
    QAction* a = menu.addAction(text);
    a->setEnabled(item->Enabled);
    QObject::connect(a, &QAction::triggered, &menu, [this, popup, item] { act([&] { popup->userClick(*item); }); });
  }
  menu.exec(at);
}

// Swallows, for the double-click interval, the mouse's presses on one window at one place. It goes with the window
// (no timer of its own: a pending one would outlive the library that made it).
class SecondClickGuard : public QObject {
 public:
  SecondClickGuard(QWidget& window, QPoint at) : QObject(&window), window_(window), at_(at) {
    since_.start();
    qApp->installEventFilter(this);
  }
  ~SecondClickGuard() override { qApp->removeEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
      return false;
    auto* target = qobject_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent&>(*event).globalPosition().toPoint();
    return target && target->window() == &window_ && since_.elapsed() < QApplication::doubleClickInterval() &&
           (at - at_).manhattanLength() <= QApplication::startDragDistance();
  }

 private:
  QWidget& window_;
  QPoint at_;
  QElapsedTimer since_;
};

void FormView::openedByClickAt(QPoint at) { new SecondClickGuard(*this, at); }

bool FormView::eventFilter(QObject* watched, QEvent* event) {
  if (closing) return false;
  if (event->type() == QEvent::MouseButtonRelease) {
    clickedAt_ = static_cast<QMouseEvent&>(*event).globalPosition().toPoint();
    clickedSince_.start();
    return false;
  }
  if (event->type() == QEvent::Resize) {
    // An auto-width grid's columns follow the width of its view.
    auto grid = viewports_.find(watched);
    if (grid != viewports_.end() && grid->second->ColumnAutoWidth) fitColumns(*grid->second, *tables_[grid->second]);
    return false;
  }
  if (watched == this && event->type() == QEvent::WindowActivate) {
    // The window manager activates the window again (a message box or a dialog closed): the toolkit gives the focus
    // back to the widget that had it before, the model may have moved it since.
    restoreFocusLater();
    return false;
  }
  if (event->type() == QEvent::FocusIn) {
    auto it = owners_.find(watched);
    if (it == owners_.end() || syncing_ || restoring_ || form_.ActiveControl == it->second) return false;
    if (!byPerson(static_cast<QFocusEvent&>(*event).reason())) {
      restoreFocusLater();
      return false;
    }
    // A person moved the focus: the model decides (exit handlers may keep it where it was; the sync that follows
    // puts the widget focus back then).
    if (it->second->CanFocus()) {
      TWinControl* control = it->second;
      QMetaObject::invokeMethod(
          this,
          [this, control] {
            if (!closing && !refusedUnfinishedDate()) act([&] { control->userFocus(); });
          },
          Qt::QueuedConnection);
    }
    return false;
  }
  if (event->type() == QEvent::KeyPress) {
    auto& e = static_cast<QKeyEvent&>(*event);
    Key key = keyOf(e);
    if (e.key() == Qt::Key_Backtab) {
      if (!refusedUnfinishedDate()) act([&] { form_.SelectNext(form_.ActiveControl, false); });
      return true;
    }
    if (key == Key::None) return false;
    // Keys that move within a widget (pages, ends) stay with it unless a menu of the form binds them.
    const bool formKey = key == Key::Enter || key == Key::Escape || key == Key::Tab || key == Key::F3;
    if (!formKey && !form_.ShortCutItem(key)) return false;
    if ((key == Key::Tab || key == Key::Enter) && refusedUnfinishedDate()) return true;
    act([&] { form_.userKey(key); });
    return true;
  }
  return false;
}

void FormView::closeEvent(QCloseEvent* event) {
  if (closing) return QDialog::closeEvent(event);
  event->ignore();
  act([&] { form_.userClose(); });
}

void FormView::reject() {
  if (closing) return QDialog::reject();
  act([&] { form_.userClose(); });
}

void FormView::syncGrid(TDBGrid& grid, QTableWidget& table, QLabel& footer) {
  std::vector<int> visible = grid.VisibleColumns();
  table.setColumnCount(static_cast<int>(visible.size()));
  table.setRowCount(grid.RowCount());
  for (int v = 0; v < static_cast<int>(visible.size()); ++v) {
    const TColumn& column = grid.Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(v)])];
    auto* heading = new QTableWidgetItem(qs(column.Title));
    heading->setTextAlignment(qalign(column.TitleAlignment));
    table.setHorizontalHeaderItem(v, heading);
    for (int r = 0; r < grid.RowCount(); ++r) {
      QTableWidgetItem* item = nullptr;
      if (column.CheckBox) {
        item = new QTableWidgetItem;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (!column.ReadOnly) flags |= Qt::ItemIsUserCheckable;
        item->setFlags(flags);
        item->setCheckState(grid.CellText(r, column) == column.ValueChecked ? Qt::Checked : Qt::Unchecked);
      } else {
        item = new QTableWidgetItem(qs(grid.CellText(r, column)));
        item->setTextAlignment(qalign(column.Alignment));
      }
      if (grid.OnCustomDrawCell) {
        TCellStyle style = grid.CellStyle(r, column);
        item->setBackground(qcolor(style.Color));
        item->setForeground(qcolor(style.FontColor));
      }
      table.setItem(r, v, item);
    }
  }
  if (grid.OnCustomDrawCell) {
    // The current row is drawn as the window says, not in the style's selection colours.
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    if (grid.Row() >= 0 && !visible.empty()) {
      TCellStyle current = grid.CellStyle(grid.Row(), grid.Columns[static_cast<std::size_t>(visible.front())]);
      QPalette p = table.palette();
      for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, qcolor(current.Color));
        p.setColor(group, QPalette::HighlightedText, qcolor(current.FontColor));
      }
      table.setPalette(p);
    }
  }
  table.horizontalHeader()->setSectionsClickable(grid.TitleClickable);
  if (auto f = fitted_.find(&grid); f == fitted_.end() || f->second != grid.Openings()) fitColumns(grid, table);
  table.setCurrentCell(grid.Row(), grid.Row() >= 0 ? grid.SelectedIndex : -1);
  footer.setVisible(!grid.FooterMask.empty());
  footer.setText(qs(grid.FooterText()));
  // The footer stands under its column.
  int indent = 0;
  for (int v = 0; v < static_cast<int>(visible.size()); ++v) {
    if (grid.Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(v)])].FieldName == grid.FooterColumn) {
      indent = table.columnViewportPosition(v);
      break;
    }
  }
  footer.setIndent(indent + 4);
  syncFooterItems(grid, table);
}

// The columns as the grid's model sizes them: on each opening of its query to their contents (the texts on show and
// the heading), an auto-width grid's to fill its view; a width the model leaves open stays as it is.
void FormView::fitColumns(TDBGrid& grid, QTableWidget& table) {
  const int columns = table.columnCount();
  std::vector<int> content(static_cast<std::size_t>(columns)), before(content);
  fitting_ = true;
  for (int v = 0; v < columns; ++v) {
    before[static_cast<std::size_t>(v)] = table.columnWidth(v);
    table.resizeColumnToContents(v);
    content[static_cast<std::size_t>(v)] = table.columnWidth(v);
  }
  // A total under a column is one of its texts too: a sum is often wider than any of the values it adds up.
  const std::vector<int> visible = grid.VisibleColumns();
  const QFontMetrics metrics(table.font());
  const int margin = 2 * table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 8;
  for (std::size_t i = 0; i < grid.FooterItems.size(); ++i)
    for (int v = 0; v < columns && static_cast<std::size_t>(v) < visible.size(); ++v)
      if (grid.Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(v)])].FieldName ==
          grid.FooterItems[i].FieldName) {
        auto& width = content[static_cast<std::size_t>(v)];
        width = std::max(width, metrics.horizontalAdvance(qs(grid.FooterItemText(static_cast<int>(i)))) + margin);
      }
  const std::vector<int> widths = grid.ColumnWidths(content, table.viewport()->width());
  for (int v = 0; v < columns; ++v) {
    const auto i = static_cast<std::size_t>(v);
    table.setColumnWidth(v, i < widths.size() && widths[i] > 0 ? widths[i] : before[i]);
  }
  fitting_ = false;
  fitted_[&grid] = grid.Openings();
}

void FormView::syncFooterItems(TDBGrid& grid, QTableWidget& table) {
  QTableWidget& row = *footerRows_[&grid];
  row.setVisible(!grid.FooterItems.empty());
  if (grid.FooterItems.empty()) return;
  std::vector<int> visible = grid.VisibleColumns();
  row.setColumnCount(static_cast<int>(visible.size()));
  for (int v = 0; v < static_cast<int>(visible.size()); ++v) {
    const TColumn& column = grid.Columns[static_cast<std::size_t>(visible[static_cast<std::size_t>(v)])];
    row.setColumnWidth(v, table.columnWidth(v));
    QString text;
    for (std::size_t i = 0; i < grid.FooterItems.size(); ++i)
      if (grid.FooterItems[i].FieldName == column.FieldName) text = qs(grid.FooterItemText(static_cast<int>(i)));
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(qalign(column.Alignment));
    row.setItem(0, v, item);
  }
}

void FormView::sync() {
  syncing_ = true;
  setWindowTitle(qs(form_.Caption));
  layoutControls();
  for (TWinControl* c : form_.Controls()) {
    QWidget* w = widgetFor(c);
    if (!w) continue;
    w->setVisible(c->Visible);
    w->setEnabled(c->Enabled);
    w->setToolTip(qs(c->Hint));
    switch (c->Kind()) {
      case ControlKind::Label: static_cast<ElidedLabel*>(w)->setWhole(qs(c->Text), qs(c->Hint)); break;
      case ControlKind::Image:
        static_cast<QLabel*>(w)->setPixmap(picture(static_cast<TImage*>(c)->Picture, w->size(), style()));
        break;
      case ControlKind::Edit: {
        auto* edit = static_cast<QLineEdit*>(w);
        if (edit->text() != qs(c->Text)) {
          // The model's own form of what was typed (an edit in capitals): the caret stays where the person typed.
          const int caret = edit->cursorPosition();
          edit->setText(qs(c->Text));
          if (edit->hasFocus()) edit->setCursorPosition(std::min(caret, static_cast<int>(edit->text().size())));
        }
        auto& model = static_cast<TEdit&>(*c);
        if (model.SelLength > 0) edit->setSelection(model.SelStart, model.SelLength);
        break;
      }
      case ControlKind::Memo: {
        auto* memo = static_cast<QPlainTextEdit*>(w);
        if (memo->toPlainText() != qs(c->Text)) memo->setPlainText(qs(c->Text));
        memo->setReadOnly(static_cast<TMemo*>(c)->ReadOnly);
        break;
      }
      case ControlKind::DateEdit: {
        auto* date = static_cast<QDateEdit*>(w);
        DateParts day = DecodeDateTime(static_cast<TDateEdit*>(c)->Date());
        // Set again only when the model's day differs: setting it resets what the person is typing.
        if (date->date() != QDate(day.year, day.month, day.day)) date->setDate(QDate(day.year, day.month, day.day));
        break;
      }
      case ControlKind::ComboBox: {
        auto* combo = static_cast<QComboBox*>(w);
        auto& model = static_cast<TComboBox&>(*c);
        QStringList items;
        for (const auto& i : model.Items) items << qs(i);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
        if (items != shown) {
          combo->clear();
          combo->addItems(items);
          for (int i = 0; i < combo->count(); ++i) combo->setItemData(i, items[i], Qt::ToolTipRole);
        }
        combo->setCurrentIndex(model.ItemIndex);
        static_cast<ChoiceList*>(combo)->setHint(qs(c->Hint));
        break;
      }
      case ControlKind::RadioButton: {
        auto* radio = static_cast<QRadioButton*>(w);
        auto& model = static_cast<TRadioButton&>(*c);
        radio->setText(qs(model.Caption));
        radio->setChecked(model.Checked());
        break;
      }
      case ControlKind::CheckBox: {
        auto* check = static_cast<QCheckBox*>(w);
        auto& model = static_cast<TCheckBox&>(*c);
        check->setText(qs(model.Caption));
        check->setChecked(model.Checked);
        break;
      }
      case ControlKind::Button:
      case ControlKind::SpeedButton:
      case ControlKind::ToolButton:
        static_cast<QToolButton*>(w)->setText(qs(static_cast<TButtonControl*>(c)->Caption));
        break;
      case ControlKind::Grid: syncGrid(static_cast<TDBGrid&>(*c), *tables_[c], *footers_[c]); break;
      case ControlKind::PaintBox: syncPaintBox(static_cast<TPaintBox&>(*c)); break;
      case ControlKind::Panel: break;
    }
  }
  restoreFocus();
  syncing_ = false;
}

QWidget* FormView::focusWidgetFor(TWinControl* control) const {
  if (!control) return nullptr;
  auto table = tables_.find(control);
  return table != tables_.end() ? table->second : widgetFor(control);
}

// The widget focus where the model has it.
void FormView::restoreFocus() {
  QWidget* w = focusWidgetFor(form_.ActiveControl);
  if (!w || !w->isVisible() || w->hasFocus()) return;
  restoring_ = true;
  w->setFocus(Qt::OtherFocusReason);
  restoring_ = false;
}

// Once the toolkit is done with what it does on activation (its own focus restoring comes after this event).
void FormView::restoreFocusLater() {
  QMetaObject::invokeMethod(
      this, [this] { if (!closing && isActiveWindow()) restoreFocus(); }, Qt::QueuedConnection);
}

// A date left half typed (a year of one digit, of three) is the person's word too: before the focus moves on, the
// window takes it as a typed date or refuses it, the focus staying, instead of the toolkit putting the old date back
// without a word. True when it was refused.
bool FormView::refusedUnfinishedDate() {
  TWinControl* c = form_.ActiveControl;
  if (!c || c->Kind() != ControlKind::DateEdit) return false;
  auto* field = dynamic_cast<DateField*>(widgetFor(c));
  if (!field || !field->unfinished()) return false;
  const std::string typed = str(field->text());
  bool refused = false;
  try {
    StrToDate(typed);
  } catch (const EConvertError&) {
    refused = true;
  }
  act([&] { static_cast<TDateEdit*>(c)->userType(typed); });
  // Refused, the day given back may be the one the field still had underneath: its text shows it again.
  if (field->unfinished()) {
    syncing_ = true;
    const DateParts day = DecodeDateTime(static_cast<TDateEdit*>(c)->Date());
    field->setDate(QDate(day.year, day.month, day.day));
    syncing_ = false;
  }
  return refused;
}

// The picture is drawn again only when the window asked for it or the room it has changed.
void FormView::syncPaintBox(TPaintBox& box) {
  auto* area = static_cast<QScrollArea*>(widgetFor(&box));
  if (!area || !box.OnPaint) return;
  const QSize room = area->maximumViewportSize();
  Painted& last = painted_[&box];
  if (last.revision == box.Revision() && last.viewport == room) return;
  last = {box.Revision(), room};
  TBitmap bitmap;
  form_.run([&] { bitmap = box.OnPaint(room.width(), room.height()); });
  // A picture taller than the room brings a vertical scroll bar, which takes its width from the room: drawn again
  // for what is left, so that a picture made to fit the width does fit it.
  const int bar = area->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area->verticalScrollBar());
  if (bitmap.Height > room.height() && bitmap.Width <= room.width() + 1 && bitmap.Width > room.width() - bar &&
      room.width() > bar)
    form_.run([&] { bitmap = box.OnPaint(room.width() - bar, room.height()); });
  QImage image(bitmap.Width, bitmap.Height, QImage::Format_RGB32);
  for (int y = 0; y < bitmap.Height; ++y)
    std::copy_n(bitmap.Pixels.begin() + static_cast<std::ptrdiff_t>(y) * bitmap.Width, bitmap.Width,
                reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
  auto* label = static_cast<QLabel*>(area->widget());
  label->setPixmap(QPixmap::fromImage(image));
  label->resize(image.size());
}

void FormView::layoutChildren(QWidget* container, const TWinControl* parent, QRect area) {
  std::vector<TWinControl*> clients;
  for (TWinControl* c : form_.Controls()) {
    if (c->Parent != parent) continue;
    QWidget* w = widgetFor(c);
    if (!w) continue;
    if (!c->Visible && c->Align != TAlign::alNone) continue;
    switch (c->Align) {
      case TAlign::alTop:
        w->setGeometry(area.left(), area.top(), area.width(), c->Height);
        area.setTop(area.top() + c->Height);
        break;
      case TAlign::alBottom:
        w->setGeometry(area.left(), area.bottom() - c->Height + 1, area.width(), c->Height);
        area.setBottom(area.bottom() - c->Height);
        break;
      case TAlign::alLeft:
        w->setGeometry(area.left(), area.top(), c->Width, area.height());
        area.setLeft(area.left() + c->Width);
        break;
      case TAlign::alRight:
        w->setGeometry(area.right() - c->Width + 1, area.top(), c->Width, area.height());
        area.setRight(area.right() - c->Width);
        break;
      case TAlign::alClient: clients.push_back(c); break;
      case TAlign::alNone: {
        int left = c->Left, width = c->Width;
        const int gained = container->width() - designWidth(parent);
        if (c->AnchorRight) {
          width = std::max(1, c->Width + gained);
        } else if (c->Stretch.Left != 0 || c->Stretch.Width != 0) {
          left += static_cast<int>(std::lround(gained * c->Stretch.Left));
          width = std::max(1, c->Width + static_cast<int>(std::lround(gained * c->Stretch.Width)));
        }
        w->setGeometry(left, c->Top, width, c->Height);
        break;
      }
    }
  }
  for (TWinControl* c : clients) widgetFor(c)->setGeometry(area);
  for (TWinControl* c : form_.Controls())
    if (c->Parent == parent && c->Kind() == ControlKind::Panel)
      if (QWidget* w = widgetFor(c)) layoutChildren(w, c, QRect(QPoint(0, 0), w->size()));
}

// A container's width as the designer laid it out: the form's client width, a panel's own width, or, for a panel
// stretched along the top, the bottom or the rest, its container's.
int FormView::designWidth(const TWinControl* container) const {
  if (!container) return form_.ClientWidth;
  switch (container->Align) {
    case TAlign::alNone:
    case TAlign::alLeft:
    case TAlign::alRight: return container->Width;
    case TAlign::alTop:
    case TAlign::alBottom:
    case TAlign::alClient: break;
  }
  return designWidth(container->Parent);
}

void FormView::layoutControls() { layoutChildren(this, nullptr, rect()); }

}  // namespace

namespace {
// Qt's libraries keep process-wide state from their load on and are not made to be unloaded: when a plug-in that
// brought them into the process is unloaded, they stay.
// The object is found by its load segments, not with dladdr, which also looks for the nearest symbol through the
// whole of Qt's symbol table and costs more than the rest of the library's start-up.
void keepLoaded(const void* address) {
  struct Search {
    std::uintptr_t address;
    std::string file;
  } search{reinterpret_cast<std::uintptr_t>(address), {}};
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* data) -> int {
        auto& s = *static_cast<Search*>(data);
        for (int i = 0; i < info->dlpi_phnum; ++i) {
          const ElfW(Phdr)& segment = info->dlpi_phdr[i];
          const std::uintptr_t start = info->dlpi_addr + segment.p_vaddr;
          if (segment.p_type == PT_LOAD && s.address >= start && s.address - start < segment.p_memsz) {
            if (info->dlpi_name) s.file = info->dlpi_name;
            return 1;
          }
        }
        return 0;
      },
      &search);
  if (!search.file.empty()) dlopen(search.file.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
}  // namespace

void useQtViewsWhenAvailable() {
  keepLoaded(reinterpret_cast<const void*>(&qVersion));
  keepLoaded(reinterpret_cast<const void*>(&QGuiApplication::clipboard));
  keepLoaded(reinterpret_cast<const void*>(&QApplication::style));
  setWindowedPortProvider([]() -> WindowPort* {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    return &port();
  });
}

QWidget* viewOf(const TForm& form) { return port().viewFor(&form); }

QWidget* widgetOf(const TWinControl& control) {
  FormView* view = port().viewFor(&control.Form());
  return view ? view->widgetFor(&control) : nullptr;
}

}  // namespace vorna
