// The Kelmor form end to end: 1,000 invoices of 15 rows (two sheets each, carried from the first to the second)
// printed in one run through the library's export (loaded with dlopen, as a host loads it, its print confirmation
// answered by the host's standalone-invoice window) into a file sink, numbered from their company's sequence; and the
// database work of the same run on its own, whose ratio to the whole is the share of the database layer.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_library.h"
#include "bench/standalone_bench.h"
#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "host/windows/nota_avulsa_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "printing/engine/sql.h"
#include "printing/standalone/consultas.h"
#include "vorna/exports.h"
#include "vorna/host_windows.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 260000;
constexpr int kCompany = 26001;

// The demo database with kInvoices copies of Kelmor's demo invoice 26001 (15 rows, one description of three lines,
// observation, additional data, two titles) of one company, listed under key 0, numbered from the sequence.
struct BenchDatabase : bench::BancoNotasAvulsas {
  exports::OwnerPrinter* kelmor = nullptr;
  BenchDatabase()
      : BancoNotasAvulsas(26001, kFirstCopy, kInvoices, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0") {
    kelmor = library->export_<exports::OwnerPrinter>("ex_impressao_nota_avulsa_kelmor");
  }
  // Every copy numbered again from the same sequence.
  void reset() {
    BancoNotasAvulsas::reset("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 811 WHERE CODIGO_EMPRESA = " +
                             std::to_string(kCompany));
  }
};

BenchDatabase& database() {
  static BenchDatabase db;
  return db;
}

void counters(benchmark::State& state) { bench::ContaNotas(state, kInvoices); }

void BM_KelmorThroughExport(benchmark::State& state) {
  BenchDatabase& db = database();
  auto sink = fileSink("bench_standalone_kelmor.escp");
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    bench::PrinterOnSink impressora(*sink);
    impressora.dialogs.printDialogAnswers.push_back(true);
    auto owner = std::make_unique<TComponent>();
    TF_Nota_Avulsa& window = host::buildNotaAvulsa(*owner, *db.connection, {0, &impressora.dialogs});
    host::PublishedWindow published(kJanelaNotaAvulsa, &window);
    state.ResumeTiming();
    db.kelmor(owner.get(), &impressora.printer);
    db.connection->commit();
    state.PauseTiming();
    if (!impressora.printed(2 * kInvoices)) state.SkipWithError("not every invoice was printed on its two sheets");
    owner.reset();
    state.ResumeTiming();
  }
  counters(state);
}
BENCHMARK(BM_KelmorThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The statements one run sends, for the same invoices, with nothing printed: the invoice query, and per invoice the
// setting, the lock and the next number, the items, the state registration of each of its two sheets and the
// numbering post-print block.
void BM_KelmorDatabaseWorkOnly(benchmark::State& state) {
  const auto query = bench::Consulta;
  using namespace vorna::standalone;
  bench::SoAsInstrucoes(state, database(), [&] {
    auto notas = query(engine::Sql("cabecalho_nota_avulsa_kelmor"));
    notas->Open();
    for (notas->First(); !notas->Eof(); notas->Next()) {
      const double seq = notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      auto config = query({"SELECT controla_formulario FROM VORNA.CONFIG_VORNA"});
      config->Open();
      query({"Begin ", "lock table vorna_mat.nota_saida_sequencia in exclusive mode; ", "End; "})->ExecSQL();
      auto proxima = query({"Select Max(sequencia_nota) + 1 proxima_nota ", "  from vorna_mat.nota_saida_sequencia ",
                            " where codigo_empresa = :empresa "});
      proxima->ParamByName("empresa").AsFloat(kCompany);
      proxima->Open();
      const double numero = proxima->FieldByName("proxima_nota").AsFloat();
      auto itens = query(engine::Sql("itens_nota_avulsa_kelmor"));
      itens->ParamByName("SEQ_NOTA").AsFloat(seq);
      itens->Open();
      for (itens->First(); !itens->Eof(); itens->Next()) itens->FieldByName("DESCRICAO").AsString();
      for (int folha = 0; folha < 2; ++folha) {
        auto inscricao = query(engine::Sql(kSqlInscricaoFormatada));
        inscricao->ParamByName("inscricao").AsString(notas->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString());
        inscricao->ParamByName("tipo_pessoa").AsString(notas->FieldByName("TIPO_PESSOA").AsString());
        inscricao->ParamByName("uf").AsString(notas->FieldByName("UF_CLIENTE").AsString());
        inscricao->Open();
      }
      auto bloco = query(engine::Sql(kSqlAtualizaNumerada));
      bloco->ParamByName("sequencial_nota_saida").AsFloat(seq);
      bloco->ParamByName("nota").AsFloat(numero);
      bloco->ParamByName("empresa").AsFloat(kCompany);
      bloco->ExecSQL();
    }
  });
  counters(state);
}
BENCHMARK(BM_KelmorDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
