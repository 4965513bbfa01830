// The billing-type window as a person uses it on a desktop: an X server of its own (Xvfb), a window manager
// (openbox) that activates and focuses the windows, and the keyboard and the mouse of xdotool, whose keys and clicks
// reach the window through the X server like a person's. The walk: a day typed after a click into the start date,
// the reversed range refused with the focus on the end date once the warning is closed, the end date typed from
// there and again, whole, after a click on its year, an order ticked, the change dialog's code accepted by Tab and
// the change stored. A second walk: the lookups and the change dialog in front of the window and modal (clicks on
// the window under the dialog and Alt+A change nothing), an impossible date refused with the date given back as it
// was before the edit, letters as a code told where typed, the lookup's presets, the session's company on opening,
// the calendar in Portuguese, and the error window of a database error in Portuguese, closed by Esc. A third walk
// goes by keyboard alone: Tab round every control with a focus mark on the choice list and the grids, the tick
// buttons' accelerators, the lookup's Enter after a letter case, and the smallest size the window manager can give
// the window. A fourth: an input box's default replaced by what is typed.
//
// The program starts Xvfb on a display number the server picks itself (-displayfd) and openbox on it, and ends both
// when it ends. Without Xvfb, openbox or xdotool it says which one is missing and exits with 77, which ctest counts
// as skipped. Every wait polls with a time limit; nothing sleeps for a fixed while.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "orders/manutencao_especie_cobranca_alterar.h"
#include "shell/erro.h"
#include "orders/remembering_port.h"
#include "tests/support/orders_window_fixture.h"
#include "platform/ui/qt_dialogs.h"
#include "platform/ui/qt_views.h"

extern char** environ;

namespace vorna {
namespace {

using Clock = std::chrono::steady_clock;

// The message boxes are the Qt dialogs port's, on the display; each text is also recorded.
struct ShownDialogs : QtDialogs {
  void messageBox(std::string_view text, MessageIcon icon) override {
    messages.emplace_back(text);
    QtDialogs::messageBox(text, icon);
  }
  std::vector<std::string> messages;  // read on the window's thread only
};
ShownDialogs* shownDialogs = nullptr;

// ---- programs ----

std::optional<std::string> onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= dirs.size();) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return std::nullopt;
}

std::string display;  // ":N" of the server this program started

// Starts a program that lives as long as this one (the X server, the window manager), with DISPLAY set to our
// server; `fd3` (when >= 0) becomes its descriptor 3. It gets SIGTERM when this program ends, also by a crash, so that
// no server outlives a failed test. Called before any thread starts.
pid_t start(const std::vector<std::string>& args, int fd3 = -1) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  if (!display.empty()) env.push_back("DISPLAY=" + display);
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("não foi possível iniciar " + args[0]);
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    if (fd3 == 3) fcntl(3, F_SETFD, 0);  // kept across exec
    else if (fd3 >= 0) dup2(fd3, 3);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct Ran {
  int code = -1;
  std::string out;
};

// Runs a program to its end (at most `seconds`), with what it writes on its standard output.
Ran run(std::vector<std::string> args, int seconds = 10) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  args.insert(args.begin(), {"timeout", std::to_string(seconds)});
  std::vector<std::string> env;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (char** e = environ; *e; ++e)
    if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
  env.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, out[1], 2);  // its complaints too, kept off the test's output
  posix_spawn_file_actions_addclose(&actions, out[0]);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  Ran r;
  if (failed) {
    close(out[0]);
    return r;
  }
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) r.out.append(buffer, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// ---- the X session ----

class XSession {
 public:
  // Xvfb writes the display number it took to descriptor 3 once it takes clients; openbox runs its start-up
  // command once it manages the screen.
  std::string start() {
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0) return "pipe";
    display.clear();
    xvfb_ = vorna::start({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, ready[1]);
    close(ready[1]);
    std::string number;
    const auto limit = Clock::now() + std::chrono::seconds(15);
    pollfd p{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && Clock::now() < limit) {
      if (poll(&p, 1, 100) <= 0) continue;
      char c[16];
      const ssize_t n = read(ready[0], c, sizeof c);
      if (n <= 0) break;
      number.append(c, static_cast<std::size_t>(n));
    }
    close(ready[0]);
    if (number.find('\n') == std::string::npos) return "Xvfb não informou seu display";
    display = ":" + number.substr(0, number.find('\n'));
    marker_ = (std::filesystem::temp_directory_path() / ("vorna_openbox_" + std::to_string(getpid()))).string();
    std::filesystem::remove(marker_);
    openbox_ = vorna::start({"openbox", "--startup", "touch " + marker_});
    for (auto until = Clock::now() + std::chrono::seconds(15); !std::filesystem::exists(marker_);) {
      if (Clock::now() > until) return "openbox não assumiu a tela";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return "";
  }
  ~XSession() {
    stop(openbox_);
    stop(xvfb_);
    if (!marker_.empty()) std::filesystem::remove(marker_);
  }

 private:
  pid_t xvfb_ = -1, openbox_ = -1;
  std::string marker_;
};

// ---- the person at the keyboard ----

// Runs on a thread of its own: xdotool for the keys and clicks, the window's thread for every look at the window.
class Person {
 public:
  // What is asked of the window runs on its thread, between its events (also inside a message box's loop).
  template <class F>
  auto onWindow(F f) -> decltype(f()) {
    using R = decltype(f());
    if constexpr (std::is_void_v<R>) {
      QMetaObject::invokeMethod(qApp, f, Qt::BlockingQueuedConnection);
    } else {
      R result{};
      QMetaObject::invokeMethod(qApp, [&] { result = f(); }, Qt::BlockingQueuedConnection);
      return result;
    }
  }

  static std::string xdo(const std::vector<std::string>& args, int seconds = 10) {
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    const Ran r = run(all, seconds);
    if (r.code != 0) {
      std::string command;
      for (const auto& a : args) command += " " + a;
      throw std::runtime_error("xdotool" + command + " falhou (" + std::to_string(r.code) + "): " + r.out);
    }
    return r.out;
  }
  // The first line that is a window's number ("" when none is).
  static std::string windowIn(const std::string& out) {
    for (std::size_t start = 0; start < out.size();) {
      std::size_t end = out.find('\n', start);
      if (end == std::string::npos) end = out.size();
      const std::string line = out.substr(start, end - start);
      if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
      start = end + 1;
    }
    return "";
  }
  // The first visible window whose name matches, as soon as the window manager shows it.
  static std::string waitWindow(const std::string& name) {
    const std::string window = windowIn(xdo({"search", "--sync", "--onlyvisible", "--name", name}));
    if (window.empty()) throw std::runtime_error("nenhuma janela " + name);
    return window;
  }
  static void waitGone(const std::string& window) {
    for (auto until = Clock::now() + std::chrono::seconds(10);;) {
      const Ran r = run({"xdotool", "getwindowname", window}, 2);
      if (r.code != 0) return;  // the window no longer exists
      const Ran visible = run({"xdotool", "search", "--onlyvisible", "--name", "."}, 2);
      if (visible.out.find(window + "\n") == std::string::npos) return;
      if (Clock::now() > until) throw std::runtime_error("a janela " + window + " não fechou");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  static void waitActive(const std::string& window) {
    for (auto until = Clock::now() + std::chrono::seconds(10);;) {
      const Ran r = run({"xdotool", "getactivewindow"}, 2);
      if (r.code == 0 && windowIn(r.out) == window) return;
      if (Clock::now() > until) throw std::runtime_error("a janela " + window + " não ficou ativa");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // Polls `holds` on the window's thread until it holds, at most `seconds`; the walk stops when it never does.
  void waitFor(const char* what, const std::function<bool()>& holds, int seconds = 15) {
    for (auto until = Clock::now() + std::chrono::seconds(seconds);;) {
      if (onWindow([&] { return holds(); })) return;
      if (Clock::now() > until) throw std::runtime_error(std::string("esperado em vão: ") + what);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  // A click at a point of a widget (its own coordinates; the centre by default).
  void click(const std::function<QWidget*()>& widget, std::optional<QPoint> at = std::nullopt) {
    std::string window, x, y;
    onWindow([&] {
      QWidget* w = widget();
      const QPoint local = at ? *at : w->rect().center();
      const QPoint inWindow = w->mapTo(w->window(), local);
      window = std::to_string(w->window()->winId());
      x = std::to_string(inWindow.x());
      y = std::to_string(inWindow.y());
    });
    xdo({"mousemove", "--window", window, x, y});
    xdo({"click", "1"});
  }
  // A person's pace between keys: the window answers each key before the next, even in a slow (sanitized) build.
  static void type(const std::string& text) { xdo({"type", "--delay", "150", text}); }
  static void key(const std::string& key) { xdo({"key", "--delay", "40", key}); }
};

// ---- the walk ----

using testing::RememberingPort;

class WindowUnderAWindowManager : public testing::WindowFixture {
 protected:
  WindowUnderAWindowManager() { headless = false; }
  void SetUp() override {
    WindowFixture::SetUp();
    shownDialogs = &dialogsOnScreen;
    setWindowPort(&remembering);
  }
  void TearDown() override {
    shownDialogs = nullptr;
    WindowFixture::TearDown();
  }
  ShownDialogs dialogsOnScreen;
  RememberingPort remembering;
};

// What the person saw; checked once the window is closed.
struct Seen {
  std::string failure;
  TDateTime startAfterClick = 0;
  std::vector<std::string> messages;
  std::string focusAfterWarning, focusAWhileAfter;
  TDateTime endTyped = 0, endAfterYearClick = 0;
  int rows = 0;
  std::string ticked;
  std::string dialogFocus;
  bool alterarBeforeTab = true, alterarAfterTab = false, buttonAfterTab = false;
  std::string labelAfterTab;
  bool dialogClosed = false;
  int ticksAfterChange = -1;
};

QDateEdit* dateWidget(TDateEdit& date) { return static_cast<QDateEdit*>(widgetOf(date)); }

const char* const kChangeCaption = "Alterar Espécie Cobrança";

// Each walked order with the billing type the database holds for it ("31001:9").
std::vector<std::string> storedBillingTypes() {
  TQuery q;
  q.setDatabaseName("Data_Base");
  q.SQL().Add("SELECT SEQUENCIAL_PEDIDO, ID_ESPECIE_COBRANCA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO < 31004 "
              "ORDER BY 1");
  std::vector<std::string> stored;
  for (q.Open(); !q.Eof(); q.Next()) stored.push_back(q.Fields()[0].AsString() + ":" + q.Fields()[1].AsString());
  return stored;
}

// Runs `walk` on a person's thread while `show` shows something modally on this one; once the walk is over, each
// tick of `closeLeftOver` closes one thing it left open, until `show` returns. What the walk could not do is its
// failure.
std::string walkWhile(const std::function<void()>& show, const std::function<void()>& closeLeftOver,
                      const std::function<void()>& walk) {
  std::string failure;
  std::atomic<bool> walked{false};
  std::thread person([&] {
    try {
      walk();
    } catch (const std::exception& e) {
      failure = e.what();
    }
    walked = true;
  });
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (walked) closeLeftOver();
  });
  closer.start(50);
  show();
  closer.stop();
  while (!walked) {
    QApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  person.join();
  return failure;
}

// The walk while `w` is shown modally; what it leaves open closes: the message boxes, the dialogs from the last one
// shown, then the window.
std::string walkWhileShown(TF_ManutencaoEspecieCobrancaPedidos& w, RememberingPort& remembering,
                           const std::function<void()>& walk) {
  return walkWhile([&] { w.ShowModal(); },
                   [&] {
                     for (QWidget* top : QApplication::topLevelWidgets())
                       if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) return box->reject();
                     for (auto f = remembering.shown.rbegin(); f != remembering.shown.rend(); ++f)
                       if (auto* view = qobject_cast<QDialog*>(viewOf(**f)); view && view->isVisible())
                         return view->reject();
                     if (auto* view = qobject_cast<QDialog*>(viewOf(w)); view && view->isVisible()) view->reject();
                   },
                   walk);
}

TEST_F(WindowUnderAWindowManager, ByKeysAndClicksFromTheDatesToTheStoredChange) {
  start();
  window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
  TF_ManutencaoEspecieCobrancaPedidos& w = *window;
  Seen seen;
  auto walk = [&] {
    Person p;
    const std::string main = Person::waitWindow("Manuten.*Pedidos");
    Person::waitActive(main);

    // A click into the start date's day, then digits: they replace the day, and the range is reversed.
    auto clickInto = [&](TDateEdit& date, const char* before) {
      p.click([&] { return static_cast<QWidget*>(dateWidget(date)); }, p.onWindow([&] {
        QDateEdit* d = dateWidget(date);
        return QPoint(d->fontMetrics().horizontalAdvance(before) + 4, d->height() / 2);
      }));
      // The digits go in once the click has reached the date (its focus and its day part), as a person types after
      // seeing the caret: on a busy machine the keys could otherwise overtake the click.
      p.waitFor("the date clicked", [&] {
        QDateEdit* d = dateWidget(date);
        const auto* text = d->findChild<QLineEdit*>();
        return d->hasFocus() && d->currentSection() == QDateTimeEdit::DaySection && text && text->hasSelectedText();
      });
    };
    clickInto(w.edtDataInicial, "1");
    Person::type("16");
    p.waitFor("the day typed", [&] { return w.edtDataInicial.Date() == EncodeDate(2026, 12, 16); });
    seen.startAfterClick = p.onWindow([&] { return w.edtDataInicial.Date(); });

    // The reversed range: the warning, closed by Enter; the focus is then on the end date and stays there once the
    // window manager has activated the window again.
    p.click([&] { return widgetOf(w.B_Localizar); });
    const std::string box = Person::waitWindow("^VORNA$");
    Person::waitActive(box);
    Person::key("Return");
    Person::waitGone(box);
    Person::waitActive(main);
    auto focus = [&] {
      return (w.ActiveControl ? w.ActiveControl->Name : std::string("none")) + "|" +
             (QApplication::focusWidget() == dateWidget(w.edtDataFinal) ? "edtDataFinal" : "another widget");
    };
    try {
      p.waitFor("the focus on the end date", [&] { return focus() == "edtDataFinal|edtDataFinal"; });
    } catch (const std::runtime_error&) {
      // Seen below as it is.
    }
    seen.focusAfterWarning = p.onWindow(focus);
    // What the window manager and the toolkit still do about the activation has happened a while later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    seen.focusAWhileAfter = p.onWindow(focus);
    seen.messages = p.onWindow([&] { return dialogsOnScreen.messages; });

    // Typed from there, section after section: the end date mended; then the start date's day again.
    Person::type("16122026");
    p.waitFor("the end date typed", [&] { return w.edtDataFinal.Date() == EncodeDate(2026, 12, 16); });
    seen.endTyped = p.onWindow([&] { return w.edtDataFinal.Date(); });
    // A click on its year, then the date typed whole: it goes in from the day.
    clickInto(w.edtDataFinal, "16/12/20");
    Person::type("15122026");
    try {
      p.waitFor("the end date typed after a click on its year",
                [&] { return w.edtDataFinal.Date() == EncodeDate(2026, 12, 15); });
    } catch (const std::runtime_error&) {
      // Seen below as it is.
    }
    seen.endAfterYearClick = p.onWindow([&] { return w.edtDataFinal.Date(); });
    clickInto(w.edtDataInicial, "1");
    Person::type("14");
    p.waitFor("the day typed again", [&] { return w.edtDataInicial.Date() == EncodeDate(2026, 12, 14); });

    // The search, and a tick on order 31001 (its billing type is 1; the others' 7).
    p.click([&] { return widgetOf(w.B_Localizar); });
    p.waitFor("three orders listed", [&] { return w.grdPedido.RowCount() == 3; });
    seen.rows = p.onWindow([&] { return w.grdPedido.RowCount(); });
    const int row = p.onWindow([&] {
      for (int r = 0; r < w.grdPedido.RowCount(); ++r)
        if (w.grdPedido.CellText(r, TColumn{"SEQUENCIAL_PEDIDO", ""}) == "31001") return r;
      return -1;
    });
    if (row < 0) throw std::runtime_error("o pedido 31001 não foi listado");
    QTableWidget* table = p.onWindow([&] { return widgetOf(w.grdPedido)->findChild<QTableWidget*>(); });
    p.click([&] { return table->viewport(); },
            p.onWindow([&] { return table->visualItemRect(table->item(row, 0)).center(); }));
    p.waitFor("the tick", [&] { return w.grdPedido.CellText(row, TColumn{"FLAG", ""}) == "1"; });
    seen.ticked = p.onWindow([&] { return w.grdPedido.CellText(row, TColumn{"FLAG", ""}); });

    // The change dialog: the code typed, Tab checks it and enables "&Alterar", which stores the change.
    p.click([&] { return widgetOf(w.B_Altera); });
    const std::string dialog = Person::waitWindow("Alterar Esp.*Cobran");
    Person::waitActive(dialog);
    auto* d = p.onWindow([&] {
      return dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosAlterar*>(remembering.withCaption(kChangeCaption));
    });
    if (!d) throw std::runtime_error("o diálogo de alteração não foi encontrado");
    QWidget* code = p.onWindow([&] { return widgetOf(d->edt_EspecieCobranca_Altera); });
    p.waitFor("the focus in the code", [&] { return QApplication::focusWidget() == code; });
    seen.dialogFocus = p.onWindow([&] {
      return (d->ActiveControl ? d->ActiveControl->Name : std::string("none")) + "|" +
             (QApplication::focusWidget() == code ? "edit" : "another widget");
    });
    seen.alterarBeforeTab = p.onWindow([&] { return d->B_Altera.Enabled; });
    Person::type("9");
    Person::key("Tab");
    p.waitFor("\"&Alterar\" enabled", [&] { return d->B_Altera.Enabled && widgetOf(d->B_Altera)->isEnabled(); });
    p.onWindow([&] {
      seen.alterarAfterTab = d->B_Altera.Enabled;
      seen.buttonAfterTab = widgetOf(d->B_Altera)->isEnabled();
      seen.labelAfterTab = d->Lb_EspecieCobrancaAltera.Text;
    });
    p.click([&] { return widgetOf(d->B_Altera); });
    Person::waitGone(dialog);
    seen.dialogClosed = p.onWindow([&] { return remembering.withCaption(kChangeCaption) == nullptr; });
    // The list read again: no ticks.
    p.waitFor("the list read again", [&] { return w.Q_EspecieCobranca.Active() && w.grdPedido.RowCount() == 3; });
    seen.ticksAfterChange = p.onWindow([&] {
      int ticks = 0;
      for (int r = 0; r < w.grdPedido.RowCount(); ++r) ticks += w.grdPedido.CellText(r, TColumn{"FLAG", ""}) == "1";
      return ticks;
    });
    Person::waitActive(main);
    Person::key("Escape");
  };

  seen.failure = walkWhileShown(w, remembering, walk);

  EXPECT_EQ(seen.failure, "");
  EXPECT_EQ(seen.startAfterClick, EncodeDate(2026, 12, 16)) << "the day typed after a click into it";
  EXPECT_EQ(seen.messages, (std::vector<std::string>{"Data Final deve ser maior que a Data Inicial!"}));
  EXPECT_EQ(seen.focusAfterWarning, "edtDataFinal|edtDataFinal");
  EXPECT_EQ(seen.focusAWhileAfter, "edtDataFinal|edtDataFinal");
  EXPECT_EQ(seen.endTyped, EncodeDate(2026, 12, 16));
  EXPECT_EQ(seen.endAfterYearClick, EncodeDate(2026, 12, 15)) << "the date typed whole after a click on its year";
  EXPECT_EQ(seen.rows, 3);
  EXPECT_EQ(seen.ticked, "1");
  EXPECT_EQ(seen.dialogFocus, "edt_EspecieCobranca_Altera|edit");
  EXPECT_FALSE(seen.alterarBeforeTab);
  EXPECT_TRUE(seen.alterarAfterTab);
  EXPECT_TRUE(seen.buttonAfterTab);
  EXPECT_EQ(seen.labelAfterTab, "Depósito");
  EXPECT_TRUE(seen.dialogClosed);
  EXPECT_EQ(seen.ticksAfterChange, 0);
  // The change is in the database: the ticked order only.
  EXPECT_EQ(storedBillingTypes(), (std::vector<std::string>{"31001:9", "31002:7", "31003:7"}));
  EXPECT_FALSE(w.Visible());
}

// What the person met in the second walk; checked once the window is closed.
struct SeenUnderDialogs {
  std::string failure;
  std::string company;
  bool calendarInPortuguese = false;
  std::vector<std::string> dateMessages;
  TDateTime startAfterImpossible = 0;
  bool lookupInFrontOfWindow = false, lookupUpperFirst = false, lookupUpperAgain = false;
  bool dialogInFrontOfWindow = false, dialogModal = false;
  int changeDialogs = 0;
  std::string ticksUnderDialog;
  long openingsUnderDialog = -1;
  std::vector<std::string> codeMessages;
  bool alterarAfterLetters = true;
  bool windowShownAfterEscape = false;
  std::string errorShown;
  bool errorClosedByEscape = false;
};

// Whether `dialog`'s window stands in front of `window`'s for the window manager (its transient window).
bool inFrontOf(QWidget* dialog, QWidget* window) {
  return dialog && window && dialog->windowHandle() && dialog->windowHandle()->transientParent() == window->windowHandle();
}

// The dialogs over the window: each in front of it and the only one taking input; what is clicked or pressed on the
// window under a dialog changes nothing. Bad input gets its message: an impossible date, letters as a code. The
// lookup opens with its presets, the window on the session's company, the calendar in Portuguese.
TEST_F(WindowUnderAWindowManager, DialogsKeepTheWindowUnderThemAndBadInputIsToldWhereTyped) {
  start();
  window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
  TF_ManutencaoEspecieCobrancaPedidos& w = *window;
  SeenUnderDialogs seen;
  auto changeDialogs = [&] {
    int n = 0;
    for (TForm* f : remembering.shown) n += f->Caption == kChangeCaption;
    return n;
  };
  auto walk = [&] {
    Person p;
    const std::string main = Person::waitWindow("Manuten.*Pedidos");
    Person::waitActive(main);
    p.onWindow([&] {
      seen.company = static_cast<QComboBox*>(widgetOf(w.cmbEmpresa))->currentText().toStdString();
      QCalendarWidget* calendar = dateWidget(w.edtDataInicial)->calendarWidget();
      seen.calendarInPortuguese = calendar->locale().language() == QLocale::Portuguese &&
                                  calendar->locale().monthName(2) == "fevereiro";
    });

    // 31, then 02 as the month: refused where typed, with the field named; the date stays as it was.
    p.click([&] { return static_cast<QWidget*>(dateWidget(w.edtDataInicial)); }, p.onWindow([&] {
      QDateEdit* d = dateWidget(w.edtDataInicial);
      return QPoint(d->fontMetrics().horizontalAdvance("1") + 4, d->height() / 2);
    }));
    Person::type("3102");
    const std::string box = Person::waitWindow("^VORNA$");
    Person::waitActive(box);
    Person::key("Return");
    Person::waitGone(box);
    seen.dateMessages = p.onWindow([&] { return dialogsOnScreen.messages; });
    seen.startAfterImpossible = p.onWindow([&] { return w.edtDataInicial.Date(); });
    // The start day mended: the orders' day.
    Person::waitActive(main);
    p.click([&] { return static_cast<QWidget*>(dateWidget(w.edtDataInicial)); }, p.onWindow([&] {
      QDateEdit* d = dateWidget(w.edtDataInicial);
      return QPoint(d->fontMetrics().horizontalAdvance("1") + 4, d->height() / 2);
    }));
    Person::type("14");
    p.waitFor("the day typed again", [&] { return w.edtDataInicial.Date() == EncodeDate(2026, 12, 14); });

    // The region's lookup: in front of the window; "Idêntico" chosen there does not carry over to the next lookup.
    p.click([&] { return widgetOf(w.Btn_RegiaoVenda); });
    std::string lookup = Person::waitWindow("^Pesquisa $");
    Person::waitActive(lookup);
    p.onWindow([&] {
      TForm* l = remembering.withCaption("Pesquisa ");
      seen.lookupInFrontOfWindow = l && inFrontOf(viewOf(*l), viewOf(w));
      seen.lookupUpperFirst = F_PesquisaGlobal5->RadioMaiuscula.Checked();
    });
    p.click([&] { return widgetOf(F_PesquisaGlobal5->RadioIdentico); });
    p.waitFor("\"Idêntico\" chosen", [&] { return F_PesquisaGlobal5->RadioIdentico.Checked(); });
    Person::key("Escape");
    Person::waitGone(lookup);
    Person::waitActive(main);
    p.click([&] { return widgetOf(w.Btn_EspecieCobranca); });
    lookup = Person::waitWindow("^Pesquisa $");
    Person::waitActive(lookup);
    seen.lookupUpperAgain = p.onWindow([&] { return F_PesquisaGlobal5->RadioMaiuscula.Checked(); });
    Person::key("Escape");
    Person::waitGone(lookup);
    Person::waitActive(main);

    // The list, a tick, the change dialog.
    p.click([&] { return widgetOf(w.B_Localizar); });
    p.waitFor("three orders listed", [&] { return w.grdPedido.RowCount() == 3; });
    QTableWidget* table = p.onWindow([&] { return widgetOf(w.grdPedido)->findChild<QTableWidget*>(); });
    p.click([&] { return table->viewport(); },
            p.onWindow([&] { return table->visualItemRect(table->item(0, 0)).center(); }));
    p.waitFor("the tick", [&] { return w.grdPedido.CellText(0, TColumn{"FLAG", ""}) == "1"; });
    p.click([&] { return widgetOf(w.B_Altera); });
    const std::string dialog = Person::waitWindow("Alterar Esp.*Cobran");
    Person::waitActive(dialog);
    auto* d = p.onWindow([&] {
      return dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosAlterar*>(remembering.withCaption(kChangeCaption));
    });
    if (!d) throw std::runtime_error("o diálogo de alteração não foi encontrado");
    p.onWindow([&] {
      seen.dialogInFrontOfWindow = inFrontOf(viewOf(*d), viewOf(w));
      seen.dialogModal = viewOf(*d)->isModal() && QApplication::activeModalWidget() == viewOf(*d);
    });

    // Under the dialog the window takes nothing: a click on "Localizar" and on "Nenhum", then Alt+A.
    const long openings = p.onWindow([&] { return w.grdPedido.Openings(); });
    p.click([&] { return widgetOf(w.B_Localizar); });
    p.click([&] { return widgetOf(w.btnDesmarcarTodos); });
    Person::key("alt+a");
    // Whatever the clicks and the key did has been done once the window's thread answers again a while later.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    p.onWindow([&] {
      seen.changeDialogs = changeDialogs();
      seen.openingsUnderDialog = w.grdPedido.Openings() - openings;
      seen.ticksUnderDialog = w.grdPedido.CellText(0, TColumn{"FLAG", ""});
    });

    // Letters as the code: the warning of a billing type not found, "&Alterar" stays disabled.
    Person::waitActive(dialog);
    p.waitFor("the focus in the code", [&] {
      return QApplication::focusWidget() == widgetOf(d->edt_EspecieCobranca_Altera);
    });
    const std::size_t before = p.onWindow([&] { return dialogsOnScreen.messages.size(); });
    Person::type("abc");
    Person::key("Tab");
    const std::string warning = Person::waitWindow("^VORNA$");
    Person::waitActive(warning);
    Person::key("Return");
    Person::waitGone(warning);
    p.onWindow([&] {
      seen.codeMessages.assign(dialogsOnScreen.messages.begin() + static_cast<std::ptrdiff_t>(before),
                               dialogsOnScreen.messages.end());
      seen.alterarAfterLetters = d->B_Altera.Enabled;
    });

    // Esc closes the dialog, then the window.
    Person::waitActive(dialog);
    Person::key("Escape");
    Person::waitGone(dialog);
    Person::waitActive(main);
    seen.windowShownAfterEscape = p.onWindow([&] { return w.Visible(); });

    // The change log gone, the history of the ticked order fails: the error window tells it in Portuguese, and
    // Esc closes it.
    p.onWindow([&] { connection->execute("DROP TABLE VORNA.PARAMETRO_LOG"); });
    p.click([&] { return widgetOf(w.B_Historico); });
    const std::string error = Person::waitWindow("^Mensagem$");
    p.waitFor("the error window shown", [&] { return F_Erro->Visible(); });
    seen.errorShown = p.onWindow([&] { return F_Erro->Memo1.Text; });
    p.waitFor("the keys in the error window", [&] { return QApplication::activeWindow() == viewOf(*F_Erro); });
    Person::key("Escape");
    try {
      p.waitFor("the error window closed", [&] { return !F_Erro->Visible(); });
    } catch (const std::runtime_error&) {
      // Seen below as it is.
    }
    seen.errorClosedByEscape = p.onWindow([&] { return !F_Erro->Visible(); });
    if (seen.errorClosedByEscape) Person::waitGone(error);
    Person::waitActive(main);
    Person::key("Escape");
  };

  seen.failure = walkWhileShown(w, remembering, walk);

  EXPECT_EQ(seen.failure, "");
  EXPECT_EQ(seen.company, "( 01) Frigorífico Alfa Ltda") << "the session's company";
  EXPECT_TRUE(seen.calendarInPortuguese);
  EXPECT_EQ(seen.dateMessages, (std::vector<std::string>{
                                   "Data inválida em \"Data de Emissão (inicial)\": 31/02/2026. Por favor verifique."}));
  EXPECT_EQ(seen.startAfterImpossible, EncodeDate(2026, 12, 14))
      << "the date as it was before the edit, not the 31/12 shown on the way";
  EXPECT_TRUE(seen.lookupInFrontOfWindow);
  EXPECT_TRUE(seen.lookupUpperFirst);
  EXPECT_TRUE(seen.lookupUpperAgain) << "the case chosen in the last lookup carried over";
  EXPECT_TRUE(seen.dialogInFrontOfWindow);
  EXPECT_TRUE(seen.dialogModal);
  EXPECT_EQ(seen.changeDialogs, 1);
  EXPECT_EQ(seen.openingsUnderDialog, 0) << "a search ran under the dialog";
  EXPECT_EQ(seen.ticksUnderDialog, "1") << "the ticks changed under the dialog";
  EXPECT_EQ(seen.codeMessages,
            (std::vector<std::string>{"ATENÇÃO! Espécie de Cobrança não localizada. Por favor verifique."}));
  EXPECT_FALSE(seen.alterarAfterLetters);
  EXPECT_TRUE(seen.windowShownAfterEscape) << "Esc in the dialog closed the window";
  EXPECT_EQ(seen.errorShown, "tabela ou visão inexistente (VORNA.PARAMETRO_LOG)");
  EXPECT_TRUE(seen.errorClosedByEscape);
  // Nothing was changed: every order keeps its billing type.
  EXPECT_EQ(storedBillingTypes(), (std::vector<std::string>{"31001:1", "31002:7", "31003:7"}));
  EXPECT_FALSE(w.Visible());
}

// The whole job by keyboard: Tab walks the controls as the window lays them out (the filters, the order list,
// then the totals) with a focus mark on each, the tick buttons answer Alt+T, Alt+N and Alt+I, a letter case chosen
// in the lookup (Alt+I there) and Enter search, and the window manager cannot make the window smaller than the
// size at which its controls keep their room.
TEST_F(WindowUnderAWindowManager, TabAcceleratorsAndTheSmallestSizeByKeyboard) {
  start();
  window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
  TF_ManutencaoEspecieCobrancaPedidos& w = *window;
  std::vector<std::string> tabbed;
  std::string comboMark;
  std::vector<std::string> gridMarks;
  std::vector<int> ticks;
  std::string chosen;
  QSize smallest;
  const std::string failure = walkWhileShown(w, remembering, [&] {
    Person p;
    const std::string main = Person::waitWindow("Manuten.*Pedidos");
    Person::waitActive(main);
    // Keys go where the toolkit has the focus: the window's, once it has taken the activation.
    p.waitFor("the window takes keys", [&] { return viewOf(w)->isActiveWindow() && QApplication::focusWidget(); });
    Person::key("alt+l");
    p.waitFor("three orders listed", [&] { return w.grdPedido.RowCount() == 3; });

    // From the region's code, Tab by Tab round the window.
    p.click([&] { return widgetOf(w.edt_RegiaoVenda); });
    p.waitFor("the focus in the region", [&] { return w.ActiveControl == &w.edt_RegiaoVenda; });
    for (int i = 0; i < 8; ++i) {
      TWinControl* before = p.onWindow([&] { return w.ActiveControl; });
      Person::key("Tab");
      p.waitFor("the focus moved", [&] { return w.ActiveControl != before; });
      // The widget focus follows the model's (a grid's focus is its table's, inside the control's widget).
      p.waitFor("the widget focus", [&] {
        QWidget* f = QApplication::focusWidget();
        QWidget* c = widgetOf(*w.ActiveControl);
        return f && c && (f == c || c->isAncestorOf(f));
      });
      tabbed.push_back(p.onWindow([&] { return w.ActiveControl->Name; }));
      // The grid with the focus shows it, the totals' too, whose current row the window colours itself; the one
      // left behind shows none.
      p.onWindow([&] {
        for (TDBGrid* grid : {&w.grdPedido, &w.grdCarteira}) {
          QTableWidget* table = widgetOf(*grid)->findChild<QTableWidget*>();
          const QImage drawn = table->viewport()->grab().toImage();
          const bool marked = drawn.pixelColor(1, drawn.height() / 2) ==
                              table->palette().color(QPalette::Active, QPalette::Highlight);
          if (w.ActiveControl == grid || tabbed.back() == "cmbEmpresa")
            gridMarks.push_back(tabbed.back() + ":" + grid->Name + (marked ? " marked" : " no mark"));
        }
      });
      if (tabbed.back() == "cmbEmpresa")
        comboMark = p.onWindow([&] {
          QWidget* combo = widgetOf(w.cmbEmpresa);
          const QColor edge = combo->grab().toImage().pixelColor(1, combo->height() / 2);
          return edge == combo->palette().color(QPalette::Active, QPalette::Highlight) ? "marked" : "no mark";
        });
    }

    // The tick buttons by their accelerators.
    auto count = [&] {
      int n = 0;
      for (int r = 0; r < w.grdPedido.RowCount(); ++r) n += w.grdPedido.CellText(r, TColumn{"FLAG", ""}) == "1";
      return n;
    };
    for (auto [keys, expected] : {std::pair{"alt+t", 3}, std::pair{"alt+n", 0}, std::pair{"alt+i", 3}}) {
      Person::key(keys);
      try {
        p.waitFor(keys, [&] { return count() == expected; }, 2);
      } catch (const std::runtime_error&) {
        // Seen below as it is.
      }
      ticks.push_back(p.onWindow(count));
    }

    // The lookup on the billing types: "Dep" typed, the letter case chosen by Alt+I, Enter searches and answers
    // the one row found.
    p.click([&] { return widgetOf(w.edt_EspecieCobranca); });
    p.waitFor("the focus in the billing type", [&] { return w.ActiveControl == &w.edt_EspecieCobranca; });
    Person::key("F3");
    const std::string look = Person::waitWindow("^Pesquisa");
    Person::waitActive(look);
    p.waitFor("the focus in the search text", [&] {
      return QApplication::focusWidget() == widgetOf(lookup().Word_Search);
    });
    Person::type("Dep");
    Person::key("alt+i");
    p.waitFor("the letter case chosen", [&] { return lookup().RadioIdentico.Checked(); });
    Person::key("Return");
    Person::waitGone(look);
    p.waitFor("the code answered", [&] { return w.edt_EspecieCobranca.Text != "0"; }, 2);
    chosen = p.onWindow([&] { return w.edt_EspecieCobranca.Text; });

    // Made small through the window manager: the window stops at its minimum size.
    Person::waitActive(main);
    Person::xdo({"windowsize", main, "400", "250"});
    const QSize before = p.onWindow([&] { return viewOf(w)->size(); });
    try {
      p.waitFor("the window resized", [&] { return viewOf(w)->size() != before; }, 2);
    } catch (const std::runtime_error&) {
      // Already at its smallest, or the window manager refused: seen below as it is.
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    smallest = p.onWindow([&] { return viewOf(w)->size(); });
    Person::key("Escape");
  });

  EXPECT_EQ(failure, "");
  EXPECT_EQ(tabbed, (std::vector<std::string>{"edt_CondicaoPagamento", "edt_EspecieCobranca", "grdPedido",
                                              "grdCarteira", "cmbEmpresa", "edtDataInicial", "edtDataFinal",
                                              "edt_RegiaoVenda"}));
  EXPECT_EQ(comboMark, "marked");
  EXPECT_EQ(gridMarks, (std::vector<std::string>{"grdPedido:grdPedido marked", "grdCarteira:grdCarteira marked",
                                                 "cmbEmpresa:grdPedido no mark", "cmbEmpresa:grdCarteira no mark"}));
  EXPECT_EQ(ticks, (std::vector<int>{3, 0, 3}));
  EXPECT_EQ(chosen, "9");
  EXPECT_GE(smallest.width(), w.Constraints.MinWidth);
  EXPECT_GE(smallest.height(), w.Constraints.MinHeight);
  EXPECT_FALSE(w.Visible());
}

// The input box of a form's special conditions: it opens with its default, typing replaces it, Enter answers it.
TEST_F(WindowUnderAWindowManager, TypingIntoAnInputBoxReplacesItsDefault) {
  std::string answer;
  const std::string failure = walkWhile(
      [&] { answer = dialogsOnScreen.inputBox("Condições Especiais", "", "5,00%"); },
      [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()); d && d->isVisible()) d->reject();
      },
      [] {
        const std::string box = Person::waitWindow("^Condi.*Especiais$");
        Person::waitActive(box);
        Person::type("3,50%");
        Person::key("Return");
        Person::waitGone(box);
      });
  EXPECT_EQ(failure, "");
  EXPECT_EQ(answer, "3,50%") << "the default kept beside what was typed";
}

}  // namespace
}  // namespace vorna

extern "C" vorna::Dialogs* vorna_host_dialogs() { return vorna::shownDialogs; }

int main(int argc, char** argv) {
  for (const char* program : {"Xvfb", "openbox", "xdotool", "timeout"})
    if (!vorna::onPath(program)) {
      std::printf("SKIPPED: %s is missing (Debian's xvfb, openbox, xdotool); the walk needs an X server, a window "
                  "manager and xdotool\n", program);
      return 77;
    }
  vorna::XSession session;
  const std::string failed = session.start();
  if (!failed.empty()) {
    std::fprintf(stderr, "%s\n", failed.c_str());
    return 1;
  }
  setenv("DISPLAY", vorna::display.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::testing::InitGoogleTest(&argc, argv);
  int code = 0;
  {
    QApplication app(argc, argv);
    // As the host's application speaks: the toolkit's own texts in Portuguese, whatever the machine's locale.
    vorna::usePortugueseToolkitTexts();
    vorna::useQtViewsWhenAvailable();
    code = RUN_ALL_TESTS();
  }
  return code;
}
