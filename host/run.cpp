#include "host/run.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/messages.h"
#include "host/paths.h"

namespace vorna::host {

namespace {
// The one order in which a run lets go of the library and the database, once LibExit has run (or the library was
// never handed the connection): the library is unloaded while the connection is still open, then the database is
// closed. LibExit dropped what the library had cached on the connection (its statements, prepared by the library's
// own copy of the database layer), so the close that follows runs none of the library's code; while the library is
// loaded it may still hold objects that reach the connection (the lookup its application object frees as it
// unloads), and a database closed first would leave them pointing at a connection that is gone.
void unloadThenClose(HostRun& run) {
  run.library.reset();
  run.demo = DemoDatabase{};
}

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

HostRun::~HostRun() {
  if (handedOver && library && demo.connection) {
    endOpenWork(*demo.connection, false);
    try {
      releaseLibrary(*library);
    } catch (...) {
    }
  }
  hostPort().windowed = nullptr;  // the session's Qt dialogs go with it
  unloadThenClose(*this);
}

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
    unloadThenClose(run);
    return code == kExitPrinted ? kExitFailed : code;
  }
  return kExitPrinted;
}

int finish(HostRun& run, int code) {
  run.handedOver = false;
  Outcome exit = runExport([&] { releaseLibrary(*run.library); }, *run.demo.connection, hostPort());
  if (exit.ending == Ending::failed)
    code = complain(kExitFailed, "LibExit: " + exit.message + "\nvorna-host: " + rolledBack(exit.rollbackFailed));
  unloadThenClose(run);
  return code;
}

}  // namespace vorna::host
