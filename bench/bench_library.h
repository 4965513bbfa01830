// What the end-to-end benchmarks share: the source tree's files, the host's database with the bench's demo scripts,
// copies of a demo invoice (CopiaNota), a report component on the bench's sink (PrinterOnSink), and the library
// loaded with dlopen as a host loads it, handed the bench's connection, its exports found by name, LibExit and
// dlclose when it goes.
#pragma once

#include <dlfcn.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/schema/schema.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "tests/support/source_tree.h"
#include "vorna/exports.h"

#if !defined(VORNA_SOURCE_DIR) || !defined(VORNA_LIBRARY_PATH)
#error "VORNA_SOURCE_DIR and VORNA_LIBRARY_PATH must name the source tree and the library"
#endif

namespace vorna::bench {

using testing::readSource;

// An embedded database in the host's Oracle mode with the host's schema and routines, the session on company 1, and
// the source tree's scripts run in their order.
struct HostDatabase {
  explicit HostDatabase(std::initializer_list<const char*> scripts, const std::string& path = ":memory:") {
    open(path);
    routines->setCompany(Variant::fromInteger(1));
    run(scripts);
  }
  // The same with the session's company as the routines start it (none), as a host's own connection starts.
  struct NoCompany {};
  HostDatabase(NoCompany, std::initializer_list<const char*> scripts) {
    open(":memory:");
    run(scripts);
  }
  // The same database with the scripts given as texts (vorna-host's embedded demo), the session's company left as the
  // routines start it.
  template <class Scripts>
  explicit HostDatabase(const Scripts& scripts) {
    open(":memory:");
    for (const auto& file : scripts) connection->executeScript(file.text);
  }
  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;

 private:
  void open(const std::string& path) {
    ConnectionOptions options;
    options.path = path;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    routines = host::installHostDatabase(*connection);
  }
  void run(std::initializer_list<const char*> scripts) {
    for (const char* script : scripts) connection->executeScript(readSource(script));
  }
};

// A report component that prints to the bench's sink and asks its questions of recorded dialogs (answered as the
// bench fills `dialogs`), for one run of an export.
struct PrinterOnSink {
  explicit PrinterOnSink(PrinterSink& sink) {
    printer.Dialogs = &dialogs;
    printer.Sink = &sink;
  }
  PrinterOnSink(const PrinterOnSink&) = delete;
  PrinterOnSink& operator=(const PrinterOnSink&) = delete;
  // The run printed one report of `sheets` sheets.
  bool printed(int sheets) const {
    return printer.history().size() == 1 && printer.history()[0].model.sheets == sheets;
  }
  RecordingDialogs dialogs;
  TRDprint printer{PrinterSettings{}};
};

// Rows of one table that a copy of an invoice takes with it: the table and the columns copied beside
// SEQUENCIAL_NOTA_SAIDA.
struct LinhasDaNota {
  const char* tabela;
  std::string colunas;
};
// Copies invoice `origem` under the key `copia`: its VORNA_MAT.NOTA_SAIDA row (the columns `nota`) and its rows of
// each table of `linhas`. Not committed.
inline void CopiaNota(Connection& connection, int origem, int copia, const std::string& nota,
                      std::initializer_list<LinhasDaNota> linhas) {
  const std::string de = std::to_string(origem), para = std::to_string(copia);
  connection.execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + nota + ") SELECT " + para + ", " +
                     nota + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + de);
  for (const LinhasDaNota& l : linhas)
    connection.execute(std::string("INSERT INTO ") + l.tabela + " (SEQUENCIAL_NOTA_SAIDA, " + l.colunas + ") SELECT " +
                       para + ", " + l.colunas + " FROM " + l.tabela + " WHERE SEQUENCIAL_NOTA_SAIDA = " + de);
}

// A database of the bench's own named `name` over the bench's connection, for the statements a run sends; detached
// when it goes.
struct OwnDatabase {
  OwnDatabase(Connection& connection, const char* name) : database(nullptr) {
    database.setDatabaseName(name);
    database.Attach(&connection);
  }
  ~OwnDatabase() { database.Detach(); }
  OwnDatabase(const OwnDatabase&) = delete;
  OwnDatabase& operator=(const OwnDatabase&) = delete;
  TDatabase database;
};

class LoadedLibrary {
 public:
  explicit LoadedLibrary(Connection& connection)
      : connection_(connection), handle_(dlopen(VORNA_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) throw std::runtime_error(dlerror());
    export_<exports::Connection>("DBSync")(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
    connection.commit();
  }
  // LibExit lets go of what the library cached on the connection it is attached to, the last one handed to DBSync;
  // a bench that loads the library on several connections has the others' statements, prepared by the library's copy
  // of the database layer, dropped here too, before that code is unloaded.
  ~LoadedLibrary() {
    if (auto* exit = reinterpret_cast<exports::None*>(dlsym(handle_, "LibExit"))) exit();
    connection_.clearTranslationCache();
    dlclose(handle_);
  }
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  template <class Shape>
  Shape* export_(const char* name) const {
    auto* fn = reinterpret_cast<Shape*>(dlsym(handle_, name));
    if (!fn) throw std::runtime_error(std::string("export missing: ") + name);
    return fn;
  }

 private:
  Connection& connection_;
  void* handle_;
};

}  // namespace vorna::bench
