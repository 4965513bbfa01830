// vorna-host window: a window export called with Modal as given; the program then runs while any of the library's
// windows shows, committing what is open when the export returns and each time a window closes.
#include <string>

#include "host/commands.h"
#include "host/messages.h"
#include "host/run.h"
#include "host/window_call.h"

namespace vorna::host {

int window(Options o) {
  const ExportInfo* info = findExport(o.exportName);
  if (info && info->shape != exports::Shape::window_request)
    return complain(kExitUsage, o.exportName + " não abre uma janela (use vorna-host print)");
  if (int code = readSettings(o)) return code;
  std::string database = o.database.empty() ? defaultDatabasePath() : o.database;
  HostRun run;
  if (int code = openDatabase(o, database, run)) return code;
  if (int code = handOver(o, info, database, run)) return code;
  int code = report(runWindowRequest(run.symbol, *run.demo.connection, *run.ui, o.modal, o.smoke), o.exportName);
  return finish(run, code);
}

}  // namespace vorna::host
