#include "host/window_call.h"

#include "host/ui_session.h"

namespace vorna::host {

Outcome runWindowRequest(void* symbol, Connection& connection, UiSession& ui, bool modal, bool smoke) {
  // Each time a window closes: what it changed is committed. A COMMIT that fails there is rolled back and ends the
  // command as failed once the windows are closed (never an exception through the windows' event loop).
  EndOfWork failed;
  auto commitOpenWork = [&] {
    const EndOfWork end = endOpenWork(connection, true);
    if (failed.commitFailed.empty() && !end.commitFailed.empty()) failed = end;
  };
  ui.watchWindows(commitOpenWork, smoke);
  auto* fn = reinterpret_cast<exports::WindowRequest*>(symbol);
  Outcome outcome = runExport([&] { fn(0, modal); }, connection, hostPort());
  if (outcome.ending == Ending::returned) {
    ui.runWhileWindowsShow();
    commitOpenWork();
  }
  if (outcome.ending != Ending::failed && !failed.commitFailed.empty()) {
    outcome.ending = Ending::failed;
    outcome.message = "a confirmação (COMMIT) do que uma janela gravou falhou: " + failed.commitFailed;
    outcome.databaseError = true;
    outcome.exportReturned = true;
    outcome.rollbackFailed = failed.rollbackFailed;
  }
  ui.watchWindows(nullptr, false);
  return outcome;
}

}  // namespace vorna::host
