// Service invoices end to end: 1,000 copies of the demo's 25-item service invoice (two pages each) printed in one run
// through the library's export (loaded with dlopen, as a host loads it), with the host's standalone-invoice window
// as the owner, into a file sink. The database engine's share of the run is counted apart (engine_time.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "bench/engine_time.h"
#include "host/schema/schema.h"
#include "host/windows/nota_avulsa_window.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 600000;

// The demo database with kInvoices copies of service invoice 40201 (25 one-line items, its ISS line and its
// electronic-invoice record), all listed under key 3.
struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::OwnerPrinter* servico = nullptr;

  BenchDatabase()
      : HostDatabase(NoCompany{}, {"printing/outgoing/testdata/base.sql", "host/demo/service_invoices.sql"}) {
    const std::string nota = "NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, DATA_EMISSAO, DATA_SAIDA, ORIGEM, SITUACAO, "
                             "OBSERVACOES_CORPO, TOTAL_PRODUTOS, VALOR_TOTAL";
    const std::string item = "CODIGO_PRODUTO, CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, "
                             "DESCRICAO";
    const std::string tributo = "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, "
                                "ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 3");
    for (int k = 0; k < kInvoices; ++k) {
      const std::string id = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (" + id + ", 'E')");
      connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, ID_NOTA_FISCAL, " + nota +
                          ") SELECT " + id + ", " + id + ", " + nota +
                          " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 40201");
      connection->execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                          "SEQUENCIAL_NOTA_SAIDA, " + item + ") SELECT " + id + " * 100 + SEQUENCIAL_ITEM_NOTA_SERVICO"
                          " - 4020100, " + id + ", " + item +
                          " FROM VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 40201");
      connection->execute("INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + tributo + ") SELECT " +
                          id + ", " + tributo + " FROM VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 40201");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (3, " + id + ")");
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    servico = library->export_<exports::OwnerPrinter>("ex_impressao_nota_saida_avulsa_servico_Umbreles");
  }

  void reset() {
    connection->execute("UPDATE VORNA_NFE.NOTA_FISCAL SET SITUACAO = 'E' WHERE ID_NOTA_FISCAL >= " +
                        std::to_string(kFirstCopy));
    connection->commit();
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

// Counters: invoices_per_second; engine_share, the engine's prepare, step and exec calls over the whole run.
void BM_ServiceInvoicesThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink("bench_servicos.escp");
  double total = 0;
  bench::EngineTime engine;
  for (auto _ : state) {
    db.reset();
    bench::PrinterOnSink impressora(*sink);
    host::NotaAvulsaServicoWindow window(*db.connection, {0, &impressora.dialogs});
    bench::resetEngineTime();
    bench::countEngineTime(true);
    const auto inicio = std::chrono::steady_clock::now();
    db.servico(&window.form(), &impressora.printer);
    db.connection->commit();
    const auto fim = std::chrono::steady_clock::now();
    bench::countEngineTime(false);
    engine.engineNanos += bench::engineTime().engineNanos;
    if (!impressora.printed(2 * kInvoices)) state.SkipWithError("not every invoice was printed on its two pages");
    const double segundos = std::chrono::duration<double>(fim - inicio).count();
    total += segundos;
    state.SetIterationTime(segundos);
  }
  state.counters["invoices_per_second"] =
      benchmark::Counter(static_cast<double>(kInvoices) * static_cast<double>(state.iterations()) / total);
  state.counters["engine_share"] = benchmark::Counter(static_cast<double>(engine.engineNanos) * 1e-9 / total);
}
BENCHMARK(BM_ServiceInvoicesThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

}  // namespace
