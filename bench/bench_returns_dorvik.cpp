// Dorvik returns end to end: 1,000 copies of the demo's 14-row return (two sheets each) printed in one run through the
// library's export (loaded with dlopen, as a host loads it) into a file sink, with controla_formulario 0, so that
// each return is numbered under the sequence lock from the company's series-6 maximum, read over its invoices once
// per return, and its status block records the number. The database engine's share of the same run is counted beside
// the rate (engine_time.h).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "bench/engine_time.h"
#include "host/schema/schema.h"
#include "host/windows/devolucao_window.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kReturns = 1000;
constexpr int kFirstCopy = 600000;

// The demo database with kReturns copies of return 43801 (14 products of company 43801), each with an entry
// invoice of its own, all listed under key 0.
struct BenchDatabase {
  std::unique_ptr<Connection> connection;
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::OwnerPrinter* dorvik = nullptr;

  BenchDatabase() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    host::installHostDatabase(*connection);
    connection->executeScript(readSource("printing/returns/testdata/base.sql"));
    connection->executeScript(readSource("host/demo/returns.sql"));
    connection->executeScript(readSource("host/demo/returns_dorvik_mavrel.sql"));
    connection->execute("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    const std::string entrada =
        "CODIGO_EMPRESA, SERIE, ESPECIE, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, SITUACAO, "
        "TIPO_FRETE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESPESAS_ACESSORIAS, DESCONTOS, "
        "ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES";
    const std::string tributo = "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                "ALIQUOTA, IMPOSTO_CREDITADO";
    const std::string item = "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < kReturns; ++k) {
      const std::string id = std::to_string(kFirstCopy + k);
      const std::string itens = std::to_string((kFirstCopy + k) * 100);
      connection->execute("INSERT INTO VORNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, NOTA_ENTRADA, " + entrada +
                          ") SELECT " + id + ", " + id + ", " + entrada +
                          " FROM VORNA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 43801");
      connection->execute("INSERT INTO VORNA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, " + tributo +
                          ") SELECT " + id + ", " + tributo +
                          " FROM VORNA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 43801");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
                          "SITUACAO, TIPO_NOTA) VALUES (" + id + ", " + id + ", 'G', 'N')");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                          "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) VALUES (" + id + ", " + id + ", 43801)");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                          "ID_DEVOLUCAO_CLIENTE_NOTA, " + item + ") SELECT " + itens +
                          " + ID_DEVOLUCAO_CLIENTE_ITEM - 43800, " + id + ", " + item +
                          " FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = 43900");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + id + ")");
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    dorvik = library->export_<exports::OwnerPrinter>("ex_impressao_nota_devolucao_dorvik");
  }

  // Puts every copy back to "not printed" and the company's sequence where the demo has it, so that each run numbers
  // and writes back all of them from the same series-6 maximum.
  void reset() {
    connection->execute("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL "
                        "WHERE ID_DEVOLUCAO_CLIENTE >= " + std::to_string(kFirstCopy));
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 43800 WHERE CODIGO_EMPRESA = 43801");
    connection->commit();
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

void BM_DorvikReturnsNumberedThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink("bench_returns_dorvik.escp");
  double total = 0, banco = 0;
  for (auto _ : state) {
    db.reset();
    RecordingDialogs dialogs;
    dialogs.printDialogAnswers.push_back(true);
    TRDprint printer{PrinterSettings{}};
    printer.Dialogs = &dialogs;
    printer.Sink = sink.get();
    host::DevolucaoWindow window(*db.connection, {.devolucaoCorrente = kFirstCopy, .dialogs = &dialogs});
    bench::resetEngineTime();
    bench::countEngineTime(true);
    const auto inicio = std::chrono::steady_clock::now();
    db.dorvik(&window.form(), &printer);
    db.connection->commit();
    const auto fim = std::chrono::steady_clock::now();
    bench::countEngineTime(false);
    if (printer.history().size() != 1 || printer.history()[0].model.sheets != 2 * kReturns)
      state.SkipWithError("not every return was printed");
    const double run = std::chrono::duration<double>(fim - inicio).count();
    total += run;
    banco += static_cast<double>(bench::engineTime().engineNanos) / 1e9;
    state.SetIterationTime(run);
  }
  state.counters["returns_per_second"] =
      benchmark::Counter(static_cast<double>(kReturns) * static_cast<double>(state.iterations()) / total);
  state.counters["database_share"] = benchmark::Counter(banco / total);
}
BENCHMARK(BM_DorvikReturnsNumberedThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

}  // namespace
