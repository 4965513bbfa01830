// For tests of the Qt views: one QApplication for the test program (on the offscreen platform, unless the
// environment names another), a way to act on a form while it is shown modally, and PNG grabs of a window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/ui/kit.h"
#include "platform/ui/qt_views.h"

namespace vorna::testing {

class QtApplicationEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "vorna-test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    useQtViewsWhenAvailable();
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

// Runs `act` once the form's view is up and visible (inside its modal loop; `form` is called for it then, so a
// window made later, inside a handler, can be named). Whatever `act` leaves, the view is closed after a while, so
// that a failing test cannot hang in the modal loop.
inline void whileShown(std::function<TForm*()> form, std::function<void(QWidget& view)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, poll, [poll, form, act = std::move(act), waited = 0]() mutable {
    TForm* shown = form();
    QWidget* view = shown ? viewOf(*shown) : nullptr;
    if (view && view->isVisible()) {
      poll->stop();
      poll->deleteLater();
      act(*view);
      return;
    }
    if (++waited > 500) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "the window never showed";
    }
  });
  poll->start(20);
  QTimer::singleShot(20000, [form] {
    TForm* shown = form();
    if (auto* view = shown ? qobject_cast<QDialog*>(viewOf(*shown)) : nullptr) {
      ADD_FAILURE() << shown->Caption << " was still open";
      view->reject();
    }
  });
}
inline void whileShown(TForm& form, std::function<void(QWidget& view)> act) {
  whileShown([&form] { return &form; }, std::move(act));
}

// Grabs the view; with VORNA_UPDATE_GOLDEN the picture is written to path (to be looked at and checked in).
inline QPixmap grabView(QWidget& view, const std::filesystem::path& path) {
  QApplication::processEvents();
  QPixmap picture = view.grab();
  if (std::getenv("VORNA_UPDATE_GOLDEN")) picture.save(QString::fromStdString(path.string()), "PNG");
  return picture;
}

}  // namespace vorna::testing
