// Lusvar invoices end to end: 1,000 copies of the 21-row demo invoice selected in one list and printed through the
// export (loaded with dlopen, as a host loads it) on one report of two sheets each, into a file sink; each invoice
// numbered and committed in its own transaction.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "host/schema/schema.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 300000;

struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::Window<TF_Nota_Faturada>* lusvar = nullptr;
  std::string lista;

  BenchDatabase() : HostDatabase({"printing/outgoing/testdata/base.sql", "host/demo/lusvar_invoices.sql"}) {
    const std::string nota =
        "NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, ID_PROPRIEDADE_RURAL, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, "
        "SITUACAO, TIPO_FRETE, FRETE, VALOR_ICMS_FRETE, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, PESO_BRUTO, "
        "PESO_LIQUIDO, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES";
    const std::string item = "ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, "
                             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, ALIQUOTA_IPI, VALOR_IPI";
    for (int k = 0; k < kInvoices; ++k) {
      const std::string seq = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + nota + ") SELECT " + seq +
                          ", " + nota + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 22001");
      connection->execute("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, " + item + ") SELECT " +
                          seq + ", " + item + " FROM VORNA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 22001");
      lista += (lista.empty() ? "" : ",") + seq;
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    lusvar = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_lusvar");
  }

  void reset() {
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N', NOTA_SAIDA = 0 "
                        "WHERE SEQUENCIAL_NOTA_SAIDA >= " + std::to_string(kFirstCopy));
    connection->commit();
  }
};

void BM_LusvarThroughExport(benchmark::State& state) {
  static BenchDatabase db;
  auto sink = fileSink("bench_lusvar.escp");
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    RecordingDialogs dialogs;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = kFirstCopy;
    setup.dialogs = &dialogs;
    host::NotaFaturadaWindow w(*db.connection, std::move(setup));
    w.form().RDprint1->Dialogs = &dialogs;
    w.form().RDprint1->Sink = sink.get();
    w.form().ListaNotasSelecionadas = db.lista;
    state.ResumeTiming();
    db.lusvar(w.ref());
    db.connection->commit();
    state.PauseTiming();
    const auto& history = w.form().RDprint1->history();
    if (history.size() != 1 || history[0].model.sheets != 2 * kInvoices)
      state.SkipWithError("not every invoice was printed on its two sheets");
    state.ResumeTiming();
  }
  state.counters["invoices_per_second"] =
      benchmark::Counter(static_cast<double>(kInvoices) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LusvarThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
