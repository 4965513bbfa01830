// Bank slips end to end: 1,000 Banco do Brasil slips in one run through the library's export (loaded with dlopen, as
// a host loads it) into a file sink, each slip recorded on its receivable and committed before the next.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "host/windows/impressao_boleto.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;

// Builds a database of copied receivables once, then times one export call over all of them in
// each iteration. The constructor fills the database before it loads the library on the same
// connection, and the function static keeps both alive for the whole process. Each iteration first
// undoes the previous run's marks off the clock, then times the export together with the host's
// commit, and last checks the printer's history.
constexpr int kSlips = 1000;
constexpr int kFirstCopy = 23100000;

// The demo database with kSlips copies of receivable 23001 (of invoice 23001, with its observations), all listed
// under key 2.
struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::Slip* bancoDoBrasil = nullptr;

  BenchDatabase() : HostDatabase(host::embeddedSqlFiles()) {
    const std::string titulo = "NUMERO_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_VENCIMENTO_ORIGINAL, VALOR, "
                               "MORA_DIARIA, TAXA_MORA, SITUACAO";
    // Clears key 2 first, so that the list holds exactly the copies and the sheet count can be
    // compared with kSlips.
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 2");
    for (int k = 0; k < kSlips; ++k) {
      // Keys run from 23100000 to 23100999, well above the source row 23001, so reset() can select
      // the copies with a single >= test.
      const std::string seq = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, " + titulo + ") SELECT " +
                          seq + ", " + titulo + " FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 23001");
      connection->execute("INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, "
                          "SEQUENCIAL_PEDIDO, SEQUENCIAL_TITULO_RECEBER, TITULO_ADIANTAMENTO) VALUES (23001, 23001, " +
                          seq + ", 0)");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, " + seq + ")");
    }
    connection->commit();
    library = std::make_unique<bench::LoadedLibrary>(*connection);
    bancoDoBrasil = library->export_<exports::Slip>("ex_imprime_boletos_nota_saida_banco_do_brasil");
  }

  void reset() {
    connection->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL, SITUACAO = 'A' "
                        "WHERE SEQUENCIAL_TITULO_RECEBER >= " + std::to_string(kFirstCopy));
    connection->commit();
  }
};

// Built on the first call, which comes before the timed loop, so the setup is not measured.
BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

void BM_BancoDoBrasilThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink("bench_boletos.escp");
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    RecordingDialogs dialogs;
    host::ImpressaoBoleto boletos(*db.connection, 100000);
    // A new printer for each iteration starts with an empty history, which the check for exactly
    // one report relies on.
    auto printer = std::make_unique<TRDprint>(PrinterSettings{});
    printer->Dialogs = &dialogs;
    printer->Sink = sink.get();
    // The export takes the address of a pointer variable; ownership stays with the unique_ptr.
    TRDprint* variable = printer.get();
    state.ResumeTiming();
    db.bancoDoBrasil(boletos.ref(), &variable);
    db.connection->commit();
    state.PauseTiming();
    if (printer->history().size() != 1 || printer->history()[0].model.sheets != kSlips)
      state.SkipWithError("not every slip was printed");
    state.ResumeTiming();
  }
  // Three iterations give 3 * 1000 slips, divided by the timed wall-clock seconds because of
  // UseRealTime.
  state.counters["slips_per_second"] = benchmark::Counter(
      static_cast<double>(kSlips) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BancoDoBrasilThroughExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
