// Returns end to end: 1,000 copies of the fullest demo return printed on the Marvix form in one run through the
// library's export (loaded with dlopen, as a host loads it) into a file sink; then, in the same iteration, the
// statements that run sends (the family's own texts) with nothing printed. Their ratio is the share of the database
// layer, reported beside the rate.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/bench_library.h"
#include "host/schema/schema.h"
#include "host/windows/devolucao_window.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kReturns = 1000;
constexpr int kFirstCopy = 500000;

// The demo database with kReturns copies of return 29001 (two products, a text row, three discounts, seven
// referenced invoices), each with an entry invoice of its own, all listed under key 0.
struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::OwnerPrinter* marvix = nullptr;

  BenchDatabase() : HostDatabase(NoCompany{}, {"printing/returns/testdata/base.sql", "host/demo/returns.sql"}) {
    const std::string entrada =
        "CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, SITUACAO, "
        "TIPO_FRETE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, DESPESAS_ACESSORIAS, DESCONTOS, "
        "ESPECIE_VOLUMES, PESO_BRUTO, PESO_LIQUIDO, OBSERVACOES";
    const std::string tributo = "CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, "
                                "ALIQUOTA, IMPOSTO_CREDITADO";
    const std::string item = "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < kReturns; ++k) {
      const std::string id = std::to_string(kFirstCopy + k);
      const std::string nota = std::to_string((kFirstCopy + k) * 10);  // the copies' referenced-invoice links
      connection->execute("INSERT INTO VORNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, " + entrada + ") SELECT " +
                          id + ", " + entrada + " FROM VORNA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 29001");
      connection->execute("INSERT INTO VORNA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, " + tributo +
                          ") SELECT " + id + ", " + tributo +
                          " FROM VORNA_MAT.TRIBUTACAO_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 29001");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, "
                          "SITUACAO, TIPO_NOTA) VALUES (" + id + ", " + id + ", 'G', 'N')");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, "
                          "ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_SAIDA) SELECT " + nota +
                          " + SEQUENCIAL_NOTA_SAIDA - 29101, " + id +
                          ", SEQUENCIAL_NOTA_SAIDA FROM VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA WHERE ID_DEVOLUCAO_CLIENTE = 29001");
      connection->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                          "ID_DEVOLUCAO_CLIENTE_NOTA, " + item + ") SELECT " + nota +
                          " + ID_DEVOLUCAO_CLIENTE_ITEM - 29300, " + nota + ", " + item +
                          " FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM WHERE ID_DEVOLUCAO_CLIENTE_NOTA = 29201");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + id + ")");
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    marvix = library->export_<exports::OwnerPrinter>("ex_impressao_nota_devolucao_brenvale_marvix");
  }

  // Puts every copy back to "not printed", so that each run writes back all of them.
  void reset() {
    connection->execute("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL "
                        "WHERE ID_DEVOLUCAO_CLIENTE >= " + std::to_string(kFirstCopy));
    connection->commit();
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

// A query of the bench's own with one of the statements the returns send (the family's sql/).
std::unique_ptr<TQuery> corpus(const char* file) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("bench_own");
  q->SQL().SetText(readSource(std::string("printing/returns/sql/") + file + ".sql"));
  return q;
}

// The statements of one run, with nothing printed: the rural property and the main query, and per return its items,
// its references and its status block.
void databaseWorkOnly(BenchDatabase& db) {
  TDatabase own(nullptr);
  own.setDatabaseName("bench_own");
  own.Attach(db.connection.get());
  auto propriedade = corpus("propriedade_rural_devolucao");
  propriedade->ParamByName("propriedade").AsFloat(0);
  propriedade->Open();
  auto cab = corpus("cabecalho_devolucao");
  cab->Open();
  auto referencias = corpus("referencias_devolucao");
  for (cab->First(); !cab->Eof(); cab->Next()) {
    const double id = cab->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
    auto itens = corpus("itens_devolucao");
    itens->ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(id);
    itens->Open();
    for (itens->First(); !itens->Eof(); itens->Next()) itens->FieldByName("DESCRICAO_PRODUTO").AsString();
    referencias->Close();
    referencias->ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(id);
    referencias->Open();
    for (referencias->First(); !referencias->Eof(); referencias->Next()) referencias->FieldByName("NOTA_SAIDA").AsString();
    auto atualiza = corpus("atualiza_devolucao_impressa");
    atualiza->ParamByName("nota").AsFloat(cab->FieldByName("NOTA_ENTRADA").AsFloat());
    atualiza->ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(id);
    atualiza->ParamByName("empresa").AsFloat(cab->FieldByName("CODIGO_EMPRESA").AsFloat());
    atualiza->ExecSQL();
  }
  cab->Close();
  referencias->Close();
  db.connection->commit();
  own.Detach();
}

void BM_MarvixReturnsThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink("bench_returns.escp");
  double total = 0, banco = 0;
  for (auto _ : state) {
    db.reset();
    bench::PrinterOnSink impressora(*sink);
    host::DevolucaoWindow window(*db.connection, {.devolucaoCorrente = kFirstCopy, .dialogs = &impressora.dialogs});
    const auto inicio = std::chrono::steady_clock::now();
    db.marvix(&window.form(), &impressora.printer);
    db.connection->commit();
    const auto meio = std::chrono::steady_clock::now();
    if (!impressora.printed(kReturns)) state.SkipWithError("not every return was printed");
    db.reset();
    const auto antes = std::chrono::steady_clock::now();
    databaseWorkOnly(db);
    const auto fim = std::chrono::steady_clock::now();
    const double run = std::chrono::duration<double>(meio - inicio).count();
    total += run;
    banco += std::chrono::duration<double>(fim - antes).count();
    state.SetIterationTime(run);
  }
  state.counters["returns_per_second"] =
      benchmark::Counter(static_cast<double>(kReturns) * static_cast<double>(state.iterations()) / total);
  state.counters["database_share"] = benchmark::Counter(banco / total);
}
BENCHMARK(BM_MarvixReturnsThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseManualTime();

}  // namespace
