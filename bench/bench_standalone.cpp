// Standalone invoices end to end: 1,000 copies of a full demo standalone invoice printed in one run through the
// library's export (loaded with dlopen, as a host loads it) into a file sink, and the database work of the same run
// on its own, whose ratio to the whole is the share of the database layer: on the Marvix form (invoice 7001) and on
// the Brenvale group's own form (invoice 27001, through the plant dispatch, which keeps it on the own form); and on
// the Continuo continuous form (invoice 40601, over two sheets each); on Istrane's form (invoice 40811); on Castrel's
// form (invoice 41411: 13 rows over two sheets each, one of them a service row, an ICMS-group text, an ICMS-table row,
// additional data), its print confirmation answered by the host's standalone-invoice window; each with the database
// engine's share of the run counted in the same run (engine_time.h); and on the Lusvar and Pelgar forms, each copy
// numbered in its own transaction.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_library.h"
#include "bench/engine_time.h"
#include "bench/standalone_bench.h"
#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "host/windows/nota_avulsa_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/port/dialogs.h"
#include "printing/engine/sql.h"
#include "printing/standalone/consultas.h"
#include "printing/engine/passos.h"
#include "vorna/exports.h"
#include "vorna/host_windows.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace {

using namespace vorna;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 100000;

// The demo database with kInvoices copies of one invoice, all listed under key 0: 7001 (nine items, observation,
// ICMS-group texts, CIF freight, five titles, two ICMS-table rows, nine classifications, producer line, additional
// data) or 27001 (eight items, the same texts, six titles, words on two lines, eight classifications).
struct BenchDatabase : bench::BancoNotasAvulsas {
  exports::OwnerPrinter* print = nullptr;
  BenchDatabase(int source, const char* exportName, const std::string& ajuste = "")
      : BancoNotasAvulsas(source, kFirstCopy, kInvoices, ajuste) {
    print = library->export_<exports::OwnerPrinter>(exportName);
  }
};

BenchDatabase& marvix() {
  static BenchDatabase db(7001, "ex_impressao_nota_avulsa_brenvale_marvix");
  return db;
}

BenchDatabase& brenvale() {
  static BenchDatabase db(27001, "ex_impressao_nota_avulsa_brenvale");
  return db;
}

BenchDatabase& continuo() {
  static BenchDatabase db(40601, "ex_impressao_nota_avulsa_brenvale_continuo");
  return db;
}

// Lusvar's form numbering every copy of 41202 (15 rows, two sheets) in its own transaction before it prints; each
// run starts from the company's sequence as the demo has it.
constexpr const char* kSequenciaLusvar =
    "UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1234566 WHERE CODIGO_EMPRESA = 41202";
BenchDatabase& lusvar() {
  static BenchDatabase db(41202, "ex_impressao_nota_avulsa_lusvar", "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  return db;
}

// Istrane's own form (invoice 40811: 15 item lines, 5 observation lines, five titles, an ICMS-table row), after the
// company dispatch, which keeps company 40801 on it.
BenchDatabase& istrane() {
  static BenchDatabase db(40811, "ex_impressao_nota_avulsa_istrane");
  return db;
}

// Pelgar's 41801 (three items on 13 body lines, five titles, body and additional observations), each copy numbered
// in its own transaction from its company's sequence, put back before every run.
constexpr const char* kSequenciaPelgar =
    "UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 4180 WHERE CODIGO_EMPRESA = 41801";
BenchDatabase& pelgar() {
  static BenchDatabase db(41801, "ex_impressao_nota_avulsa_pelgar", "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  return db;
}

BenchDatabase& castrel() {
  static BenchDatabase db(41411, "ex_impressao_nota_avulsa_castrel");
  return db;
}

void counters(benchmark::State& state) { bench::ContaNotas(state, kInvoices); }

// Each invoice prints on `folhas` sheets. Counter engine_share: the engine's prepare, step and exec calls over the
// whole of the timed runs. The host's standalone-invoice window is published and says yes to the print confirmation
// of the forms that ask for it.
void throughExport(benchmark::State& state, BenchDatabase& db, int folhas = 1, const std::string& reset = "",
                   const std::vector<SetupChoice>& setup = {}) {
  auto sink = fileSink("bench_standalone.escp");
  double segundos = 0;
  std::int64_t motor = 0;
  for (auto _ : state) {
    state.PauseTiming();
    db.reset(reset);
    bench::PrinterOnSink impressora(*sink);
    impressora.dialogs.printDialogAnswers.push_back(true);
    for (SetupChoice c : setup) impressora.dialogs.setupAnswers.push_back(c);
    auto owner = std::make_unique<TComponent>();
    TF_Nota_Avulsa& window = host::buildNotaAvulsa(*owner, *db.connection, {0, &impressora.dialogs});
    host::PublishedWindow published(kJanelaNotaAvulsa, &window);
    bench::resetEngineTime();
    bench::countEngineTime(true);
    const auto inicio = std::chrono::steady_clock::now();
    state.ResumeTiming();
    db.print(owner.get(), &impressora.printer);
    db.connection->commit();
    owner.reset();  // the queries the run left with the owner go with it, as the host frees its owner
    state.PauseTiming();
    segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    bench::countEngineTime(false);
    motor += bench::engineTime().engineNanos;
    if (!impressora.printed(kInvoices * folhas)) state.SkipWithError("not every invoice was printed");
    state.ResumeTiming();
  }
  counters(state);
  if (segundos > 0) state.counters["engine_share"] = static_cast<double>(motor) / 1e9 / segundos;
}

void BM_MarvixThroughExport(benchmark::State& state) { throughExport(state, marvix()); }
BENCHMARK(BM_MarvixThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_BrenvaleThroughExport(benchmark::State& state) { throughExport(state, brenvale()); }
BENCHMARK(BM_BrenvaleThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_ContinuoThroughExport(benchmark::State& state) { throughExport(state, continuo(), 2); }
BENCHMARK(BM_ContinuoThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_LusvarNumberedThroughExport(benchmark::State& state) { throughExport(state, lusvar(), 2, kSequenciaLusvar); }
BENCHMARK(BM_LusvarNumberedThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_IstraneThroughExport(benchmark::State& state) { throughExport(state, istrane()); }
BENCHMARK(BM_IstraneThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_PelgarThroughExport(benchmark::State& state) { throughExport(state, pelgar(), 1, kSequenciaPelgar); }
BENCHMARK(BM_PelgarThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_CastrelThroughExport(benchmark::State& state) { throughExport(state, castrel(), 2); }
BENCHMARK(BM_CastrelThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// Helvan's 41001 (twelve products and seven services over two sheets each), the set-up dialog switching the preview
// off, so every copy prints and is written back.
BenchDatabase& helvan() {
  static BenchDatabase db(41001, "ex_impressao_nota_avulsa_helvan");
  return db;
}
void BM_HelvanThroughExport(benchmark::State& state) {
  throughExport(state, helvan(), 2, "", {SetupChoice::Print});
}
BENCHMARK(BM_HelvanThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The statements one run sends, for the same invoices, with nothing printed: the invoice query, and per invoice the
// items (read twice by Marvix, body and foot; once by the own form), the instalments, the ICMS-group texts, the ICMS
// table, the NCM list and the post-print block; the own form's dispatch query before them.
struct Trabalho {
  const char* aliasSubstituicao;  // nullptr: the model's invoice query
  int passagensItens;
  bool despacho;
};

void databaseWorkOnly(benchmark::State& state, BenchDatabase& db, const Trabalho& t) {
  const auto query = bench::Consulta;
  using namespace vorna::standalone;
  bench::SoAsInstrucoes(state, db, [&] {
    if (t.despacho) engine::EmpresaDaSelecao(engine::Sql(kSqlEmpresaDaSelecao));
    std::vector<std::string> sqlNotas = engine::Sql(kSqlNotas);
    if (t.aliasSubstituicao) sqlNotas = ComAliasSubstituicao(sqlNotas, t.aliasSubstituicao);
    auto notas = query(sqlNotas);
    notas->Open();
    for (notas->First(); !notas->Eof(); notas->Next()) {
      const double seq = notas->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      auto itens = query(engine::Sql(kSqlItens));
      itens->ParamByName("SEQ_NOTA").AsFloat(seq);
      itens->Open();
      for (int pass = 0; pass < t.passagensItens; ++pass)
        for (itens->First(); !itens->Eof(); itens->Next()) itens->FieldByName("DESCRICAO").AsString();
      struct Per {
        std::vector<std::string> sql;
        const char* parametro;
      };
      for (const Per& p : {Per{engine::Sql(kSqlParcelas), "SEQUENCIAL_NOTA_SAIDA"},
                           Per{engine::Sql(kSqlTextosGrupoIcms), "sequencial_nota"},
                           Per{engine::Sql(kSqlTabelaIcms), "SEQUENCIAL_NOTA_SAIDA"},
                           Per{engine::Sql(kSqlNcm), "SEQ_NOTA"}}) {
        auto q = query(p.sql);
        q->ParamByName(p.parametro).AsFloat(seq);
        q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
        }
      }
      auto bloco = query(engine::Sql(kSqlAtualiza));
      bloco->ParamByName("sequencial_nota_saida").AsFloat(seq);
      bloco->ParamByName("nota").AsFloat(notas->FieldByName("NOTA_SAIDA").AsFloat());
      bloco->ParamByName("empresa").AsFloat(notas->FieldByName("CODIGO_EMPRESA").AsFloat());
      bloco->ExecSQL();
    }
    db.connection->commit();
  });
  counters(state);
}

void BM_MarvixDatabaseWorkOnly(benchmark::State& state) {
  databaseWorkOnly(state, marvix(), {.aliasSubstituicao = nullptr, .passagensItens = 2, .despacho = false});
}
BENCHMARK(BM_MarvixDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void BM_BrenvaleDatabaseWorkOnly(benchmark::State& state) {
  databaseWorkOnly(state, brenvale(),
                   {.aliasSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .passagensItens = 1, .despacho = true});
}
BENCHMARK(BM_BrenvaleDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
