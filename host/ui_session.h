// How the library's own windows show while vorna-host runs an export (--ui): with "qt" the program runs a Qt
// application for the whole run, so the library finds it and opens its windows on the display; with "console" it
// runs none, and the library's windows answer on the console.
//
// UiSession("qt") needs a display: without DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM in the environment it throws
// std::runtime_error saying so, instead of letting Qt end the program. Any other value than "qt" starts nothing.
#pragma once

#include <memory>
#include <string>

class QApplication;

namespace vorna::host {

class UiSession {
 public:
  explicit UiSession(const std::string& ui);
  ~UiSession();
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;
  bool windowed() const { return app_ != nullptr; }

 private:
  std::unique_ptr<QApplication> app_;
};

}  // namespace vorna::host
