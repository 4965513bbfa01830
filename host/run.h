// The run's lifetime that the commands which call the library share: a command opens the database (openDatabase),
// loads the library and hands it the connection (handOver), calls its exports, then ends (finish: LibExit, the
// library unloaded, the database closed). readSettings, openDatabase and handOver give 0 when ready, else the exit
// code the command ends with, its message told.
#pragma once

#include <memory>
#include <string>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/options.h"
#include "host/ui_session.h"

namespace vorna::host {

// What a command that calls the library holds while it runs. It ends in one order whichever way the command ends
// (run.cpp says why): LibExit, the library unloaded, the database closed, the windows' application last. A command
// that stops on an error it did not expect still rolls back and calls LibExit before the library is unloaded (what
// the library cached on the connection is its own).
struct HostRun {
  ~HostRun();
  std::unique_ptr<UiSession> ui;
  DemoDatabase demo;
  std::unique_ptr<Library> library;
  void* symbol = nullptr;
  bool handedOver = false;  // DBSync was called and LibExit not yet
};

// The settings file named to the library (it reads the file itself), every setting's value checked, and the
// console's answers the command line left out taken from the settings.
int readSettings(Options& o);
// The settings file, the windows (--ui) and the database, opened as the host's user.
int openDatabase(const Options& o, const std::string& database, HostRun& run);
// Loads the library, finds the export (none for smoke, which finds each itself) and hands the library the connection
// (then the session's company).
int handOver(const Options& o, const ExportInfo* info, const std::string& database, HostRun& run);
// Calls LibExit, unloads the library and closes the database; the code the command ends with.
int finish(HostRun& run, int code);

}  // namespace vorna::host
