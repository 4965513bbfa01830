// Duplicatas as printer text files end to end: 1,000 Kelmor duplicatas written through the library's export (loaded
// with dlopen, as a host loads it) to the text file and handed to a file sink, and the database work of the same run
// on its own (the selection and the marks), whose ratio to the whole is the share of the database layer.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/bench_library.h"
#include "host/schema/schema.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kDuplicatas = 1000;
constexpr int kFirstCopy = 200000;

// kDuplicatas copies of receivable 17011 of invoice 17001 beside its own two, every one a duplicata of that invoice.
struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::Window<TF_Nota_Faturada>* kelmor = nullptr;

  BenchDatabase() : HostDatabase({"printing/outgoing/testdata/base.sql", "host/demo/duplicatas.sql"}) {
    const std::string titulo = "NUMERO_TITULO, SEQUENCIAL_ESPECIE_TITULO, DATA_EMISSAO, DATA_VENCIMENTO, "
                               "DATA_VENCIMENTO_ORIGINAL, VALOR, DESCONTO, SITUACAO_DUPLICATA";
    for (int k = 0; k < kDuplicatas; ++k) {
      const std::string seq = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, " + titulo + ") SELECT " +
                          seq + ", " + titulo + " FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 17011");
      connection->execute("INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_NOTA_SAIDA, "
                          "SEQUENCIAL_PEDIDO, SEQUENCIAL_TITULO_RECEBER) VALUES (17001, 17001, " + seq + ")");
    }
    connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 17001)");
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    kelmor = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_duplicata_kelmor");
    // The text file goes to the printer device, here a file.
    setenv("VORNA_PRINTER_FILE", "bench_duplicatas.prn", 1);
  }

  // One run's start: every copy unprinted again, and the invoicing window on invoice 17001.
  std::unique_ptr<host::NotaFaturadaWindow> window(RecordingDialogs& dialogs) {
    connection->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' "
                        "WHERE SEQUENCIAL_TITULO_RECEBER >= " + std::to_string(kFirstCopy));
    connection->commit();
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = 17001;
    setup.dialogs = &dialogs;
    return std::make_unique<host::NotaFaturadaWindow>(*connection, std::move(setup));
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

void BM_KelmorThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  for (auto _ : state) {
    state.PauseTiming();
    RecordingDialogs dialogs;
    auto w = db.window(dialogs);
    state.ResumeTiming();
    db.kelmor(w->ref());
    db.connection->commit();
    state.PauseTiming();
    if (std::filesystem::file_size("bench_duplicatas.prn") != std::filesystem::file_size("Dup.txt"))
      state.SkipWithError("the printer did not get the whole file");
    w.reset();
    state.ResumeTiming();
  }
  state.counters["duplicatas_per_second"] =
      benchmark::Counter(static_cast<double>(kDuplicatas + 2) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KelmorThroughExport)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The statements the same run sends, with nothing written: the selection and one mark per duplicata.
void BM_KelmorDatabaseWorkOnly(benchmark::State& state) {
  BenchDatabase& db = database();
  for (auto _ : state) {
    state.PauseTiming();
    RecordingDialogs dialogs;
    auto w = db.window(dialogs);
    TF_Nota_Faturada& F = w->form();
    TDatabase own(nullptr);
    own.setDatabaseName("bench_own");
    own.Attach(db.connection.get());
    state.ResumeTiming();
    TQuery& q = *F.Q_Impressao_Duplicata;
    q.Close();
    q.SQL().SetText(F.SQLDuplicata);
    q.SQL().Add("and nf.sequencial_nota_saida in ( SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0) ");
    q.SQL().Add("order by nf.nota_saida");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      TQuery marca;
      marca.setDatabaseName("bench_own");
      marca.SQL().SetText("UPDATE vorna_fin.titulo_receber tr SET tr.situacao_duplicata = 'I' "
                          "WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber "
                          "AND tr.situacao_duplicata = 'G'");
      marca.ParamByName("p_sequencial_titulo_receber").AsFloat(q.FieldByName("sequencial_titulo_receber").AsFloat());
      marca.ExecSQL();
    }
    db.connection->commit();
    state.PauseTiming();
    q.Close();
    own.Detach();
    w.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KelmorDatabaseWorkOnly)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
