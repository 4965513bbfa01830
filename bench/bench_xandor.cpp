// Xandor's standalone invoices end to end: 1,000 copies of the demo invoice of 13 rows (two pages) written in one
// run through the library's export (loaded with dlopen, as a host loads it) into the printer text file and handed
// to a file sink, and the database work of the same run on its own, whose ratio to the whole is the share of the
// database layer.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_library.h"
#include "host/demo_database.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/sql.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 28100000;

// The demo database with kInvoices copies of invoice 28003 (13 items) listed under key 0, numbered by series "U".
struct BenchDatabase : bench::HostDatabase {
  std::unique_ptr<bench::LoadedLibrary> library;
  exports::OwnerPrinter* xandor = nullptr;
  std::filesystem::path dir;

  BenchDatabase() : HostDatabase(host::embeddedSqlFiles()) {
    const std::string nota = "NOTA_SAIDA, SERIE, ESPECIE, CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_TRANSPORTADORA, "
                             "DATA_EMISSAO, DATA_SAIDA, SITUACAO, ORIGEM, UF, TIPO_FRETE, TOTAL_PRODUTOS, VALOR_TOTAL, "
                             "OBSERVACOES_CORPO";
    const std::string item = "CODIGO_PRODUTO, TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, IPI, IPI_VALOR, "
                             "DESCONTO_PERCENTUAL, DESCONTO_VALOR, CODIGO_UNIDADE_MEDIDA";
    const std::string tributo = "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, "
                                "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES";
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    for (int k = 0; k < kInvoices; ++k) {
      const std::string seq = std::to_string(kFirstCopy + k);
      connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + nota + ") SELECT " + seq +
                          ", " + nota + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 28003");
      connection->execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, "
                          "SEQUENCIAL_NOTA_SAIDA, " + item + ") SELECT SEQUENCIAL_ITEM_NOTA_SERVICO + " + seq +
                          " * 100, " + seq + ", " + item +
                          " FROM VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 28003");
      connection->execute("INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, " + tributo + ") SELECT " +
                          seq + ", " + tributo + " FROM VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 28003");
      connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, " + seq + ")");
    }
    connection->commit();
    dir = std::filesystem::temp_directory_path() / ("vorna-bench-xandor-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    setenv("VORNA_NOTA_TEXT_DIR", dir.c_str(), 1);

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    xandor = library->export_<exports::OwnerPrinter>("ex_impressao_nota_avulsa_xandor");
  }
  ~BenchDatabase() { std::filesystem::remove_all(dir); }

  // Every copy back to "not printed" and unnumbered, so that each run numbers and writes back all of them.
  void reset() {
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'F', SERIE = '1', NOTA_SAIDA = 0 "
                        "WHERE SEQUENCIAL_NOTA_SAIDA >= " + std::to_string(kFirstCopy));
    connection->commit();
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

void counters(benchmark::State& state) {
  state.counters["invoices_per_second"] =
      benchmark::Counter(static_cast<double>(kInvoices) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_XandorThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink((db.dir / "printer.prn").string());
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    auto owner = std::make_unique<TComponent>();
    TRDprint printer(PrinterSettings{});
    printer.Sink = sink.get();
    state.ResumeTiming();
    db.xandor(owner.get(), &printer);
    db.connection->commit();
    owner.reset();
    state.PauseTiming();
    if (std::filesystem::file_size(db.dir / "printer.prn") != std::filesystem::file_size(db.dir / "Nota.txt"))
      state.SkipWithError("the printer did not get the whole file");
    state.ResumeTiming();
  }
  counters(state);
}
BENCHMARK(BM_XandorThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The statements one run sends, for the same invoices, with nothing written: the invoice query, and per invoice the
// configuration, the next number of series "U", the row query and the numbered write-back.
void BM_XandorDatabaseWorkOnly(benchmark::State& state) {
  BenchDatabase& db = database();
  TDatabase own(nullptr);
  own.setDatabaseName("Data_Base");
  own.Attach(db.connection.get());
  auto query = [](const std::vector<std::string>& linhas) {
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName("Data_Base");
    for (const std::string& l : linhas) q->SQL().Add(l);
    return q;
  };
  using engine::Sql;
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
    auto notas = query(Sql("cabecalho_nota_avulsa_xandor"));
    auto config = query({"SELECT CONTROLA_FORMULARIO FROM VORNA.CONFIG_VORNA"});
    auto proxima = query(Sql("proxima_nota_serie_u"));
    auto linhas = query(Sql("linhas_nota_avulsa_xandor"));
    auto marca = query(Sql("marca_nota_avulsa_impressa_numero"));
    notas->Open();
    for (notas->First(); !notas->Eof(); notas->Next()) {
      const double seq = notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      config->Close();
      config->Open();
      proxima->Close();
      proxima->ParamByName("SEQ_NOTA").AsFloat(seq);
      proxima->Open();
      const double numero = proxima->FieldByName("PROXIMA_NOTA").AsFloat();
      linhas->Close();
      linhas->ParamByName("SEQ_NOTA").AsFloat(seq);
      linhas->Open();
      for (linhas->First(); !linhas->Eof(); linhas->Next()) linhas->FieldByName("DESCRICAO").AsString();
      marca->Close();
      marca->ParamByName("1").AsFloat(seq);
      marca->ParamByName("2").AsFloat(numero);
      marca->ExecSQL();
    }
    db.connection->commit();
  }
  own.Detach();
  counters(state);
}
BENCHMARK(BM_XandorDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
