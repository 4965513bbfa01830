// How the library's own windows show while vorna-host runs an export (--ui): with "qt" the program runs a Qt
// application for the whole run, so the library finds it and opens its windows on the display; with "console" it
// runs none, and the library's windows answer on the console.
//
// watchWindows(onClosed, smoke): while the application runs, onClosed runs each time a top-level window that was
// shown is hidden or gone again; with smoke each window is closed once it has shown for a moment. Without a Qt
// application it does nothing. runWhileWindowsShow() runs the event loop until no top-level window shows (at once
// when none does). watchWindows(nullptr, false) stops watching.
//
// dialogs(answers, smoke): with a Qt application, the dialogs port's Qt form (platform/ui/qt_dialogs.h) starting
// from the command line's answers, answering by itself under smoke; nullptr without one. The watch of a smoke run
// leaves those dialogs to answer themselves.
//
// UiSession("qt") needs a display: without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM in the environment it throws
// std::runtime_error saying so, instead of letting Qt end the program. Any other value than "qt" starts nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/port/dialogs.h"

class QApplication;

namespace vorna::host {

class UiSession {
 public:
  explicit UiSession(const std::string& ui);
  ~UiSession();
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;
  bool windowed() const { return app_ != nullptr; }
  void watchWindows(std::function<void()> onClosed, bool smoke);
  void runWhileWindowsShow();
  Dialogs* dialogs(const ConsoleDialogs::Settings& answers, bool smoke);

 private:
  struct Watch;
  std::unique_ptr<QApplication> app_;
  std::unique_ptr<Watch> watch_;
  std::unique_ptr<Dialogs> dialogs_;
};

}  // namespace vorna::host
