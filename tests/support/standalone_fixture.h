// The embedded demo database of the standalone-invoice tests and benchmarks: the host's schema and routines and all
// of the demo data, the library attached to it as a host attaches it, and runs of a layout routine with the host's
// owner, its report component and its standalone-invoice window published as the host publishes it.
//
// A program that uses it publishes the host's windows as vorna-host does: it defines vorna_host_windows (forwarding to
// host::publishedWindow) and exports it (link with host/vorna-host.dynlist).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "host/windows/nota_avulsa_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "shell/library.h"
#include "tests/support/report_doubles.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

namespace vorna::testing {

struct RunResult {
  RunEnd end = RunEnd::returned;
  std::string error;
  std::vector<ClosedReport> reports;
  std::vector<RecordingDialogs::Call> calls;
  std::vector<std::string> messages;
  bool reportLeftOpen = false;
  std::vector<std::string> ownerSql;  // the first line of each query the run left with the owner
};

using Routine = std::function<void(TComponent*, TRDprint*)>;

struct RunOptions {
  bool preview = false;
  std::vector<SetupChoice> setup{};
  std::vector<bool> printDialog{};
  double ruralProperty = 0;
  bool publishWindow = true;
};

class StandaloneDatabase {
 public:
  // ":memory:", or a file that a second connection may open.
  explicit StandaloneDatabase(const std::string& path = ":memory:") {
    ConnectionOptions options;
    options.path = path;
    options.mode = TransactionMode::Oracle;
    options.clock = std::make_shared<FixedServerClock>();
    options.busyTimeoutMs = 200;
    connection = std::make_unique<Connection>(options);
    routines = host::installHostDatabase(*connection);
    for (const host::SqlFile& file : host::embeddedSqlFiles()) connection->executeScript(file.text);
    connection->commit();
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
    connection->commit();
  }
  ~StandaloneDatabase() { LibExit(); }

  void keys(const std::vector<int>& list) {
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k : list)
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(k) + ")");
    connection->commit();
  }

  void exec(const std::string& sql) {
    connection->execute(sql);
    connection->commit();
  }

  // The first column of each row, joined by " ".
  std::string value(const std::string& sql) {
    TDatabase db(nullptr);
    db.setDatabaseName("fixture_value");
    db.Attach(connection.get());
    TQuery q;
    q.setDatabaseName("fixture_value");
    q.SQL().Add(sql);
    q.Open();
    std::string out;
    for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? "" : " ") + q.Fields()[0].AsString();
    q.Close();
    db.Detach();
    return out;
  }

  // Runs the routine with the host's objects and ends the call as the host does (rollback after an error).
  RunResult run(const Routine& routine, const RunOptions& o = RunOptions()) {
    RecordingDialogs dialogs;
    for (SetupChoice c : o.setup) dialogs.setupAnswers.push_back(c);
    for (bool b : o.printDialog) dialogs.printDialogAnswers.push_back(b);
    MemorySink sink;
    NullPreview preview;
    TComponent owner;
    TRDprint printer(PrinterSettings{});
    printer.Dialogs = &dialogs;
    printer.Sink = &sink;
    printer.Preview = &preview;
    printer.OpcoesPreview.Preview = o.preview;
    TF_Nota_Avulsa& window = host::buildNotaAvulsa(owner, *connection, {o.ruralProperty, &dialogs});
    std::optional<host::PublishedWindow> published;
    if (o.publishWindow) published.emplace(kJanelaNotaAvulsa, &window);
    RunResult r;
    try {
      routine(&owner, &printer);
    } catch (const Abort&) {
      r.end = RunEnd::aborted;
    } catch (const std::exception& e) {
      r.end = RunEnd::failed;
      r.error = e.what();
    }
    if (r.end == RunEnd::failed)
      connection->rollback();
    else
      connection->commit();
    r.reports = printer.history();
    r.calls = dialogs.calls;
    r.messages = dialogs.messages();
    r.reportLeftOpen = printer.isOpen();
    for (int i = 0; i < owner.ComponentCount(); ++i)
      if (auto* q = dynamic_cast<TQuery*>(owner.Components(i)); q && !q->SQL().Text().empty())
        r.ownerSql.push_back(q->SQL().Text().substr(0, q->SQL().Text().find('\r')));
    return r;
  }

  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;
};

}  // namespace vorna::testing
