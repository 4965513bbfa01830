// The Jorvel form end to end: 1,000 copies of the nine-item demo invoice printed in one run (one report, a sheet per
// invoice) through the library's export, loaded with dlopen as a host loads it, into a file sink.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "host/schema/schema.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/dialogs.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 200000;

struct JorvelDatabase {
  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::Window<TF_Nota_Faturada>* jorvel = nullptr;

  JorvelDatabase() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    routines = host::installHostDatabase(*connection);
    routines->setCompany(Variant::fromInteger(1));
    for (const char* s : {"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                          "host/demo/outgoing_jorvel_invoices.sql"})
      connection->executeScript(readSource(s));
    connection->execute("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_E'");
    const std::string nota =
        "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, "
        "DATA_EMISSAO, DATA_SAIDA, SITUACAO, TIPO_FRETE, FRETE, DESPESAS_ACESSORIAS, TOTAL_PRODUTOS, VALOR_TOTAL, "
        "PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, SELO_FISCAL, OBSERVACOES, OBSERVACOES_CORPO";
    const std::string item = "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, "
                             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA, "
                             "CODIGO_UNIDADE_MEDIDA_FATURAM";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < kInvoices; ++k) {
      const std::string seq = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + nota + ") SELECT " + seq +
                          ", " + nota + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6101");
      connection->execute("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, " + item + ") SELECT " +
                          seq + ", " + item + " FROM VORNA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 6101");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + seq + ")");
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    jorvel = library->symbol<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_jorvel");
  }

  void reset() {
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N', NOTA_SAIDA = NULL "
                        "WHERE SEQUENCIAL_NOTA_SAIDA >= " + std::to_string(kFirstCopy));
    connection->commit();
  }
};

void BM_JorvelOneRunThroughExport(benchmark::State& state) {
  static JorvelDatabase db;
  auto sink = fileSink("bench_jorvel.escp");
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    RecordingDialogs dialogs;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = kFirstCopy;
    setup.dialogs = &dialogs;
    auto w = std::make_unique<host::NotaFaturadaWindow>(*db.connection, std::move(setup));
    w->form().RDprint4->Dialogs = &dialogs;
    w->form().RDprint4->Sink = sink.get();
    state.ResumeTiming();
    db.jorvel(w->ref());
    db.connection->commit();
    state.PauseTiming();
    const auto& history = w->form().RDprint4->history();
    if (history.size() != 1 || history[0].model.sheets != kInvoices) state.SkipWithError("not every invoice printed");
    w.reset();
    state.ResumeTiming();
  }
  state.counters["invoices_per_second"] =
      benchmark::Counter(static_cast<double>(kInvoices) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_JorvelOneRunThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
