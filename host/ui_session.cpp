#include "host/ui_session.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/ui/preview_window.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_views.h"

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
  // The system speaks Portuguese, also in the toolkit's own texts (the calendar), whatever the machine's locale.
  usePortugueseToolkitTexts();
  // A report the host closes itself (the certificates' RDprint1, which a layout may switch to preview) shows its
  // preview in the host's own preview window, as the library's reports show theirs.
  useQtViewsWhenAvailable();
  useWindowPreviewWhenWindowed();
}

struct UiSession::Watch {
  QTimer timer;
  std::function<void()> onClosed;
  bool smoke = false;
  std::vector<QPointer<QWidget>> shown;
  QEventLoop* loop = nullptr;

  static std::vector<QWidget*> showing() {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isWindow() && w->isVisible()) out.push_back(w);
    return out;
  }
  void tick() {
    std::vector<QWidget*> now = showing();
    // Windows that went since the last look.
    for (auto it = shown.begin(); it != shown.end();) {
      bool still = *it && std::find(now.begin(), now.end(), it->data()) != now.end();
      if (still) {
        ++it;
        continue;
      }
      it = shown.erase(it);
      if (onClosed) onClosed();
    }
    for (QWidget* w : now) {
      bool known = false;
      for (const auto& p : shown) known = known || p.data() == w;
      if (known) continue;
      shown.emplace_back(w);
      if (smoke && !w->property(kAnswersByItself).toBool()) {
        QPointer<QWidget> guard(w);
        QTimer::singleShot(300, w, [guard] {
          if (guard) guard->close();
        });
      }
    }
    if (loop && now.empty()) loop->quit();
  }
};

UiSession::~UiSession() = default;

void UiSession::watchWindows(std::function<void()> onClosed, bool smoke) {
  if (!app_) return;
  if (!onClosed && !smoke) {
    watch_.reset();
    return;
  }
  watch_ = std::make_unique<Watch>();
  watch_->onClosed = std::move(onClosed);
  watch_->smoke = smoke;
  Watch* w = watch_.get();
  QObject::connect(&w->timer, &QTimer::timeout, &w->timer, [w] { w->tick(); });
  w->timer.start(50);
}

Dialogs* UiSession::dialogs(const ConsoleDialogs::Settings& answers, bool smoke) {
  if (!app_) return nullptr;
  dialogs_ = std::make_unique<QtDialogs>(answers, smoke);
  return dialogs_.get();
}

void UiSession::runWhileWindowsShow() {
  if (!app_ || Watch::showing().empty()) return;
  if (!watch_) watchWindows([] {}, false);
  QEventLoop loop;
  watch_->loop = &loop;
  loop.exec();
  watch_->loop = nullptr;
}

}  // namespace vorna::host
