// The embedded database of the outgoing-invoice tests and benchmarks: the host's schema and routines, the group's
// companies, the demo invoices, the library attached to it as a host attaches it, and runs of a layout through the
// host's own invoicing window.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/abort.h"
#include "platform/ui/dialogs.h"
#include "shell/library.h"
#include "tests/support/source_tree.h"

#ifndef VORNA_SOURCE_DIR
#error "VORNA_SOURCE_DIR must name the source tree"
#endif

namespace vorna::testing {


// Keeps every printed stream in memory.
class MemorySink : public PrinterSink {
 public:
  std::string describe() const override { return "memory"; }
  void send(std::string_view bytes) override { streams.emplace_back(bytes); }
  std::vector<std::string> streams;
};

// A preview that keeps nothing and never asks to print.
class NullPreview : public PreviewTarget {
 public:
  bool show(const PageModel&, int) override { return false; }
};

// The server's clock stands still in tests, so that the printed departure time is known.
class FixedServerClock : public ServerClock {
 public:
  TDateTime now() const override { return EncodeDate(2026, 12, 15) + EncodeTime(8, 30, 0, 0); }
};

enum class RunEnd { returned, aborted, failed };

struct RunResult {
  RunEnd end = RunEnd::returned;
  std::string error;
  std::vector<ClosedReport> reports;
  std::vector<std::string> messages;
  double numeroProximaNota = 0;
};

class OutgoingDatabase {
 public:
  OutgoingDatabase() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    options.clock = std::make_shared<FixedServerClock>();
    connection = std::make_unique<Connection>(options);
    routines = host::installHostDatabase(*connection);
    routines->setCompany(Variant::fromInteger(1));
    connection->executeScript(readSource("printing/outgoing/testdata/base.sql"));
    connection->executeScript(readSource("host/demo/outgoing_invoices.sql"));
    connection->commit();
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
    connection->commit();
  }
  ~OutgoingDatabase() { LibExit(); }

  void keys(const std::vector<double>& list) {
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (double k : list)
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + FloatToText(k) + ")");
    connection->commit();
  }

  // The first column of the first row as text ("" when none).
  std::string value(const std::string& sql) {
    TDatabase db(nullptr);
    db.setDatabaseName("fixture_value");
    db.Attach(connection.get());
    TQuery q;
    q.setDatabaseName("fixture_value");
    q.SQL().Add(sql);
    q.Open();
    std::string out = q.IsEmpty() ? std::string() : q.Fields()[0].AsString();
    q.Close();
    db.Detach();
    return out;
  }

  struct Options {
    double current = 0;
    double mode = 0;
    double next = 0;
    bool preview = false;
    std::vector<SetupChoice> setup;
  };

  // Runs the routine on the host's window for the current invoice and ends the call as the host does.
  RunResult run(const std::function<void(TF_Nota_Faturada**)>& routine, const Options& o) {
    RecordingDialogs dialogs;
    for (SetupChoice c : o.setup) dialogs.setupAnswers.push_back(c);
    MemorySink sink;
    NullPreview preview;
    auto printer = std::make_unique<TRDprint>(PrinterSettings{});
    printer->Dialogs = &dialogs;
    printer->Sink = &sink;
    printer->Preview = &preview;
    printer->OpcoesPreview.Preview = o.preview;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = o.current;
    setup.modoNumeracao = o.mode;
    setup.numeroProximaNota = o.next;
    setup.printer = std::move(printer);
    setup.dialogs = &dialogs;
    host::NotaFaturadaWindow window(*connection, std::move(setup));
    RunResult r;
    try {
      routine(window.ref());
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
    r.reports = window.form().RDprint->history();
    r.messages = dialogs.messages();
    r.numeroProximaNota = window.form().NumeroProximaNota;
    return r;
  }

  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;
};

}  // namespace vorna::testing
