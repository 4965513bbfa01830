// A run harness for the print exports of any family: the host's schema and routines over an embedded database with
// a small fixture, the library attached to it as a host attaches it, the printer component a host hands over, and
// the run of an export as the host ends it, with what it leaves: the reports (page models and what became of them),
// the messages shown, and the database state.
//
// - RunHarness(scripts, path): the schema, the host's routines (session company 1), then each fixture script (paths
//   from the source tree), committed (built once per test program and copied in for each case: fixture_database.h);
//   then LibraryStartUp and DBSync on the connection. LibExit when it goes. The database is private to the
//   connection, or the file at path (":memory:" by default) that a second connection may open.
// - keys(list, key): the documents of VORNA.CLAUSULA_IN under that key (committed).
// - value(sql): the first column of the first row as text ("" when none).
// - company(n): the session's company, as SET_EMPRESA sets it.
// - failWriteBack(key, block): the window's write-back block `block` (its SQL text) fails for the document `key`:
//   a call of VORNA.FALHA_ESCRITA_TESTE(:sequencial_nota_saida) goes in front of its statements, and that procedure
//   raises ORA-20001 for that key.
// - Impressora: a printer component with recording dialogs (setup answers given in advance), a sink that keeps
//   every stream or fails once `failAt` bytes were sent (the bytes before it are kept), and a preview that keeps
//   nothing.
// - endOf(call, error): calls it and says how it ended (returned, aborted, failed with its text in error).
// - run(call, printer): calls the export as the host does: a silent abort ends as `aborted`, any other error as
//   `failed` with its text; the host commits after a run that did not fail and rolls back after one that did.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "platform/db/db.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "shell/library.h"
#include "tests/support/fixture_database.h"
#include "tests/support/source_tree.h"

namespace vorna::testing {

// Keeps every printed stream in memory; with failAt set, the printer gives up once that many bytes were sent.
class MemorySink : public PrinterSink {
 public:
  std::string describe() const override { return "memory"; }
  void send(std::string_view bytes) override;
  std::vector<std::string> streams;
  std::size_t sent = 0;
  std::size_t failAt = std::numeric_limits<std::size_t>::max();
};

// A preview that keeps nothing and never asks to print.
class NullPreview : public PreviewTarget {
 public:
  bool show(const PageModel&, int) override;
};

// The server's clock stands still in tests, so that the printed departure time is known.
class FixedServerClock : public ServerClock {
 public:
  TDateTime now() const override;
};

enum class RunEnd { returned, aborted, failed };

// Calls `call` and says how it ended: a silent abort as `aborted`, any other error as `failed`, its text in `error`.
RunEnd endOf(const std::function<void()>& call, std::string& error);

struct RunResult {
  RunEnd end = RunEnd::returned;
  std::string error;
  std::vector<ClosedReport> reports;
  std::vector<std::string> messages;
};

struct Impressora {
  explicit Impressora(bool preview = false, std::vector<SetupChoice> setup = {});
  RecordingDialogs dialogs;
  MemorySink sink;
  NullPreview nullPreview;
  std::unique_ptr<TRDprint> printer;  // handed to the window; `component` stays valid while the window lives
};

class RunHarness {
 public:
  // The scripts are read here, where the test's VORNA_SOURCE_DIR names the source tree.
  explicit RunHarness(const std::vector<std::string>& scripts, const std::string& path = ":memory:") {
    std::vector<std::string> texts;
    for (const auto& script : scripts) texts.push_back(readSource(script));
    open(texts, path);
  }
  ~RunHarness();
  RunHarness(const RunHarness&) = delete;
  RunHarness& operator=(const RunHarness&) = delete;

  void keys(const std::vector<double>& list, int key = 0);

  void company(long long n);

  std::string value(const std::string& sql);

  void failWriteBack(double key, TQuery& block);

  RunResult run(const std::function<void()>& call, TRDprint& component, RecordingDialogs& dialogs);

  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;

 private:
  // The schema, the host's routines and the fixture's texts on a new connection, then the library attached to it.
  void open(const std::vector<std::string>& fixtureTexts, const std::string& path);
};

}  // namespace vorna::testing
