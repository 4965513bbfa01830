#include "host/ui_session.h"

#include <QApplication>

#include <cstdlib>
#include <stdexcept>

namespace vorna::host {

namespace {
bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
}
}  // namespace

UiSession::UiSession(const std::string& ui) {
  if (ui != "qt") return;
  if (!hasDisplay())
    throw std::runtime_error("--ui qt precisa de uma tela: defina DISPLAY ou WAYLAND_DISPLAY (ou QT_QPA_PLATFORM)");
  // QApplication keeps a reference to argc for its whole life.
  static int argc = 1;
  static char name[] = "vorna-host";
  static char* argv[] = {name, nullptr};
  app_ = std::make_unique<QApplication>(argc, argv);
}

UiSession::~UiSession() = default;

}  // namespace vorna::host
