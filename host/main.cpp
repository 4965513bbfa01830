// vorna-host: the host program that loads libvorna.so and drives it as the host of this system does. This file
// dispatches to the commands (one file each, host/commands.h) and holds the run's lifetime that those which call
// the library share.
#include <signal.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/commands.h"
#include "host/messages.h"
#include "host/paths.h"
#include "host/windows/published_windows.h"

// What the library finds in the host program (dlsym on the main program): the host's dialogs port and its open
// windows.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::host {

HostRun::~HostRun() {
  if (handedOver && library && demo.connection) {
    endOpenWork(*demo.connection, false);
    try {
      releaseLibrary(*library);
    } catch (...) {
    }
  }
  hostPort().windowed = nullptr;  // the session's Qt dialogs go with it
}

namespace {
// The settings file named to the library (it reads the file itself): 0 when it can be read (or none is named), else
// the exit code.
int nameSettingsFile(const Options& o) {
  if (!o.settings.empty()) {
    std::string why = unreadableSettings(o.settings);
    if (!why.empty()) return complain(kExitUsage, "--settings " + o.settings + ": " + why);
    setenv("VORNA_SETTINGS", o.settings.c_str(), 1);
  } else if (const char* named = std::getenv("VORNA_SETTINGS"); named && *named) {
    std::string why = unreadableSettings(named);
    if (!why.empty()) return complain(kExitUsage, std::string("VORNA_SETTINGS ") + named + ": " + why);
  }
  return kExitPrinted;
}
}  // namespace

int readSettings(Options& o) {
  if (int code = nameSettingsFile(o)) return code;
  if (std::string why = invalidSetting(); !why.empty()) return complain(kExitUsage, why);
  try {
    answersFromSettings(o);
  } catch (const UsageError& e) {
    return complain(kExitUsage, e.what());
  }
  return kExitPrinted;
}

int openDatabase(const Options& o, const std::string& database, HostRun& run) {
  if (std::string why = unopenableDatabase(database); !why.empty()) return complain(kExitNoDatabase, why);
  if (int code = nameSettingsFile(o)) return code;
  // Before the library loads: it looks for a Qt application when it shows a window.
  try {
    run.ui = std::make_unique<UiSession>(o.ui);
  } catch (const std::exception& e) {
    return complain(kExitUsage, e.what());
  }
  const ConsoleDialogs::Settings answers = hostAnswers(o);
  hostPort().settings = answers;
  hostPort().windowed = run.ui->dialogs(answers, o.smoke);

  std::string user;
  try {
    user = hostUserName();
  } catch (const std::invalid_argument& e) {
    return complain(kExitUsage, e.what());
  }
  try {
    run.demo = openDemoDatabase(database, user);
  } catch (const std::exception& e) {
    return complain(kExitNoDatabase, "não foi possível abrir " + describeDatabase(database) + ": " + errorText(e));
  }
  return kExitPrinted;
}

int handOver(const Options& o, const ExportInfo* info, const std::string& database, HostRun& run) {
  std::string path = libraryPath(o.library);
  try {
    run.library = std::make_unique<Library>(path, Library::Revision::host);
  } catch (const LoadError& e) {
    return complain(kExitNoLibrary, e.what());
  }
  // Every symbol the host calls: a library without one is not one the host can drive, whatever export is asked for.
  auto* dbSync = reinterpret_cast<exports::Connection*>(run.library->find("DBSync"));
  for (const char* needed : {"DBSync", "LibExit"})
    if (!run.library->find(needed)) return complain(kExitNoLibrary, path + " não tem o export " + needed);
  run.symbol = info ? run.library->find(info->name) : nullptr;
  if (!run.symbol && o.command != Command::smoke) {
    releaseLibrary(*run.library);
    return complain(kExitUnknownExport, "a biblioteca não tem o export " + o.exportName + " (veja vorna-host --help)");
  }
  Connection& connection = *run.demo.connection;
  run.handedOver = true;
  Outcome outcome = runExport(
      [&] {
        writeSessionParams(connection, database);
        dbSync(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
        if (o.company) setSessionCompany(connection, o.company);
      },
      connection, hostPort());
  if (outcome.ending != Ending::returned) {
    int code = report(outcome, "DBSync");
    run.handedOver = false;
    releaseLibrary(*run.library);
    run.demo = DemoDatabase{};
    return code == kExitPrinted ? kExitFailed : code;
  }
  return kExitPrinted;
}

int finish(HostRun& run, int code) {
  run.handedOver = false;
  Outcome exit = runExport([&] { releaseLibrary(*run.library); }, *run.demo.connection, hostPort());
  if (exit.ending == Ending::failed)
    code = complain(kExitFailed, "LibExit: " + exit.message + "\nvorna-host: " + rolledBack(exit.rollbackFailed));
  run.demo = DemoDatabase{};
  run.library.reset();
  return code;
}

namespace {
int command(int argc, char** argv) {
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const BadKeysError& e) {
    return complain(kExitBadKeys, e.what());
  } catch (const InputFileError& e) {
    return complain(kExitUsage, e.what());
  } catch (const UsageError& e) {
    std::cerr << "vorna-host: " << e.what() << "\n" << usageText();
    return kExitUsage;
  }
  switch (options.command) {
    case Command::help: return help(options);
    case Command::selfcheck: return selfcheck(options);
    case Command::init: return init(options);
    case Command::load: return load(options);
    case Command::print: return print(options);
    case Command::window: return window(options);
    case Command::smoke: return smoke(options);
  }
  return kExitUsage;
}
}  // namespace
}  // namespace vorna::host

// Whatever a command did not expect ends here, as exit 1 with its message: never a signal.
int main(int argc, char** argv) {
  // A printer that goes away mid-stream (a FIFO's reader, a port) is a write that fails and a report that failed, told
  // with its documents, not SIGPIPE. A handler rather than SIG_IGN: the commands the host starts get the default back.
  struct sigaction pipe {};
  pipe.sa_handler = [](int) {};
  sigemptyset(&pipe.sa_mask);
  sigaction(SIGPIPE, &pipe, nullptr);
  return vorna::host::exitCodeOf([&] { return vorna::host::command(argc, argv); }, std::cerr);
}
