// What the benchmarks of the invoicing-window exports share: a database of the host's schema with many copies of
// one demo invoice, the library loaded as a host loads it, and one timed call of an export per iteration on a fresh
// window whose printer component sends into a file.
//
// - NotasCopiadas(scripts, exportName, source, first, count, notaColumns, itemColumns): the host's database with
//   the scripts (HostDatabase), then `count` copies of invoice `source` (CopiaNota: its NOTA_SAIDA row and
//   its items, with the columns named) under the keys first, first + 1, ... and the library with its export.
//   The overload with `linhas` copies the invoice's rows of each table named there instead of its items alone.
//   `lista` holds the copies' keys separated by commas; `keys()` puts them under key 0 of VORNA.CLAUSULA_IN.
// - reset(set): "UPDATE ... SET <set>" on the copies, committed (the invoices print again, not yet printed).
// - RunWindowExport(state, db, printer, sheets, file, configure): per iteration, untimed: reset by the caller's
//   `antes`, a window standing on the first copy with recording dialogs, its `printer` component sending into
//   `file`, `configure` on the window; timed: the export and the host's commit; untimed again: a run that did not
//   leave one report of `sheets` sheets is an error. Reports invoices per second.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace vorna::bench {

struct NotasCopiadas : HostDatabase {
  std::unique_ptr<LoadedLibrary> library;
  exports::Window<TF_Nota_Faturada>* exportacao = nullptr;
  int first = 0;
  int count = 0;
  std::string lista;

  NotasCopiadas(std::initializer_list<const char*> scripts, const char* exportName, int source, int first_,
                int count_, const std::string& nota, const std::string& item)
      : NotasCopiadas(scripts, exportName, source, first_, count_, nota, {{"VORNA_VEN.ITEM_SAIDA_PRODUTO", item}}) {}
  // The same with the rows of further tables of the invoice copied too.
  NotasCopiadas(std::initializer_list<const char*> scripts, const char* exportName, int source, int first_,
                int count_, const std::string& nota, std::initializer_list<LinhasDaNota> linhas)
      : HostDatabase(scripts), first(first_), count(count_) {
    for (int k = 0; k < count; ++k) {
      CopiaNota(*connection, source, first + k, nota, linhas);
      lista += (lista.empty() ? "" : ",") + std::to_string(first + k);
    }
    connection->commit();
    library = std::make_unique<LoadedLibrary>(*connection);
    exportacao = library->export_<exports::Window<TF_Nota_Faturada>>(exportName);
  }

  void keys() {
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < count; ++k)
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + std::to_string(first + k) + ")");
    connection->commit();
  }

  void reset(const std::string& set) {
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET " + set + " WHERE SEQUENCIAL_NOTA_SAIDA >= " +
                        std::to_string(first));
    connection->commit();
  }
};

inline void RunWindowExport(benchmark::State& state, NotasCopiadas& db, std::unique_ptr<TRDprint> TF_Nota_Faturada::*printer,
                            int sheets, const char* file, const std::function<void()>& antes,
                            const std::function<void(TF_Nota_Faturada&)>& configure = {}) {
  auto sink = fileSink(file);
  for (auto _ : state) {
    state.PauseTiming();
    antes();
    RecordingDialogs dialogs;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = db.first;
    setup.dialogs = &dialogs;
    auto w = std::make_unique<host::NotaFaturadaWindow>(*db.connection, std::move(setup));
    TRDprint& rd = *(w->form().*printer);
    rd.Dialogs = &dialogs;
    rd.Sink = sink.get();
    if (configure) configure(w->form());
    state.ResumeTiming();
    db.exportacao(w->ref());
    db.connection->commit();
    state.PauseTiming();
    const auto& history = rd.history();
    if (history.size() != 1 || history[0].model.sheets != sheets) state.SkipWithError("not every invoice was printed");
    w.reset();
    state.ResumeTiming();
  }
  state.counters["invoices_per_second"] = benchmark::Counter(
      static_cast<double>(db.count) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace vorna::bench
