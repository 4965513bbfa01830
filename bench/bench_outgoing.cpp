// Outgoing invoices end to end: copies of the fullest demo invoice printed on the Brenvale form and on the Istrane
// form, invoices of 26 body lines on Brenvale's continuous form (two forms each), 1,000 pre-numbered invoices of 28
// items (three sheets each) on the Castrel form, 1,000 of 14 items (two sheets each) on the Dorvik form and 1,000
// of 18 item lines (two sheets each) on the Mavrel form, through
// the library's exports (loaded with dlopen, as a host loads it) into a printer that only counts the bytes, and the
// database work of the same runs on their own, whose ratio to the whole is the share of the database layer. The
// Brenvale export runs for 100, 1,000 and 5,000 invoices, each size in a database of its own, so that a cost that
// grows with the tables shows as a cost per invoice that grows; the engine's own time (its calls, engine_time.h) is
// counted in the same run (engine_time.h). The Brenvale export also runs on a database server, beside the embedded
// engine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "bench/bench_library.h"
#include "bench/engine_time.h"
#include "host/schema/schema.h"
#include "host/windows/nota_faturada_window.h"
#include "platform/db/db.h"
#include "tests/support/server_fixture.h"
#include "platform/report/rdprint.h"
#include "platform/port/abort.h"
#include "platform/port/dialogs.h"
#include "vorna/exports.h"

namespace {

using namespace vorna;
using bench::readSource;

constexpr int kInvoices = 1000;
constexpr int kFirstCopy = 100000;
constexpr int kFirstContinuous = 200000;  // copies of demo invoice 20001 (26 body lines)
constexpr int kFirstCastrel = 300000;     // copies of the demo's Castrel invoice 15001, numbered from 400000
constexpr int kFirstDorvik = 500000;      // copies of the demo's Dorvik invoice 24001, numbered from 600000
constexpr int kFirstMavrel = 700000;      // copies of the demo's Mavrel invoice 40401 (18 lines), from 800000
bool preNumberedCopies(int first) { return first == kFirstCastrel || first == kFirstDorvik || first == kFirstMavrel; }

// Copies [first, first + count) of a table's rows of invoice `source`, doubling the copies made so far with each
// statement, so that setting up 5,000 invoices takes a few statements a table.
void copyInvoice(Connection& c, const std::string& table, const std::string& columns, int source, int first,
                 int count) {
  c.execute("INSERT INTO " + table + " (SEQUENCIAL_NOTA_SAIDA, " + columns + ") SELECT " + std::to_string(first) +
            ", " + columns + " FROM " + table + " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(source));
  for (int made = 1; made < count;) {
    const int more = std::min(made, count - made);
    c.execute("INSERT INTO " + table + " (SEQUENCIAL_NOTA_SAIDA, " + columns + ") SELECT SEQUENCIAL_NOTA_SAIDA + " +
              std::to_string(made) + ", " + columns + " FROM " + table + " WHERE SEQUENCIAL_NOTA_SAIDA >= " +
              std::to_string(first) + " AND SEQUENCIAL_NOTA_SAIDA < " + std::to_string(first + more));
    made += more;
  }
}

// The demo database with `invoices` copies of the fullest demo invoice (13 items, discount, seal, body text,
// observations, CIF freight, price list, nine classifications), as many copies of the continuous-form invoice 20001
// (the same with an eight-line body text), and kInvoices copies of the 28-item pre-numbered invoice (two ICMS lines,
// price list, delivery place, body note); each run lists its own copies under key 0.
struct BenchDatabase : bench::HostDatabase {
  int invoices;
  std::unique_ptr<bench::LoadedLibrary> library;  // goes first: LibExit drops what it cached on the connection
  exports::Window<TF_Nota_Faturada>* brenvale = nullptr;
  exports::Window<TF_Nota_Faturada>* istrane = nullptr;
  exports::Window<TF_Nota_Faturada>* continuo = nullptr;
  exports::Window<TF_Nota_Faturada>* castrel = nullptr;
  exports::Window<TF_Nota_Faturada>* dorvik = nullptr;
  exports::Window<TF_Nota_Faturada>* mavrel = nullptr;

  std::string path;

  explicit BenchDatabase(int count, const std::string& at = ":memory:")
      : HostDatabase({"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                      "host/demo/outgoing_invoices_continuous.sql", "host/demo/pre_numbered_invoices.sql",
                      "host/demo/multi_sheet_invoices_ii.sql",
                      "host/demo/multi_sheet_invoices_iii.sql"},
                     at),
        invoices(count),
        path(at) {
    const std::string nota =
        "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_TRANSPORTADORA, "
        "DATA_EMISSAO, DATA_SAIDA, SITUACAO, TIPO_FRETE, FRETE, DESPESAS_ACESSORIAS, TOTAL_PRODUTOS, VALOR_TOTAL, "
        "PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, OBSERVACOES_CORPO";
    const std::string item = "SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, "
                             "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA, "
                             "CODIGO_UNIDADE_MEDIDA_FATURAM";
    const std::string tributo = "CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, "
                                "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES";
    for (const auto& [source, first] : {std::pair{6001, kFirstCopy}, std::pair{20001, kFirstContinuous}}) {
      copyInvoice(*connection, "VORNA_MAT.NOTA_SAIDA", nota, source, first, invoices);
      copyInvoice(*connection, "VORNA_VEN.ITEM_SAIDA_PRODUTO", item, source, first, invoices);
      copyInvoice(*connection, "VORNA_FIS.TRIBUTACAO_SAIDA", tributo, source, first, invoices);
      copyInvoice(*connection, "VORNA_MAT.NOTA_SAIDA_DESCONTO", "TIPO, PERCENTUAL, VALOR", source, first, invoices);
    }
    const std::string folhas = "CODIGO_EMPRESA, CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO, "
                               "SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, SITUACAO, ESPECIE, TIPO_FRETE, "
                               "FRETE, DESPESAS_ACESSORIAS, TOTAL_PRODUTOS, VALOR_TOTAL, PESO_BRUTO, PESO_LIQUIDO, "
                               "QUANTIDADE_VOLUMES, ESPECIE_VOLUMES, MARCA, OBSERVACOES";
    // A pre-numbered copy keeps a number of its own (first + 100000 on).
    for (const auto& [source, first] :
         {std::pair{15001, kFirstCastrel}, std::pair{24001, kFirstDorvik}, std::pair{40401, kFirstMavrel}}) {
      copyInvoice(*connection, "VORNA_MAT.NOTA_SAIDA", folhas, source, first, kInvoices);
      connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA + 100000 "
                          "WHERE SEQUENCIAL_NOTA_SAIDA >= " + std::to_string(first) +
                          " AND SEQUENCIAL_NOTA_SAIDA < " + std::to_string(first + kInvoices));
      copyInvoice(*connection, "VORNA_VEN.ITEM_SAIDA_PRODUTO", item, source, first, kInvoices);
      copyInvoice(*connection, "VORNA_FIS.TRIBUTACAO_SAIDA", tributo, source, first, kInvoices);
    }
    connection->commit();

    library = std::make_unique<bench::LoadedLibrary>(*connection);
    brenvale = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_brenvale");
    istrane = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_istrane");
    continuo = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_brenvale_continuo");
    castrel = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_castrel");
    dorvik = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_dorvik");
    mavrel = library->export_<exports::Window<TF_Nota_Faturada>>("ex_impressao_nota_saida_mavrel");
  }

  // Lists the self-numbering copies from `first` under key 0 and puts them back to "not printed", so that each run
  // numbers and writes back all of them.
  void reset(int first = kFirstCopy) { select(first, "SITUACAO = 'N', NOTA_SAIDA = NULL", invoices); }
  // The same for the pre-numbered copies from `first`, which keep their numbers.
  void resetPreNumbered(int first) { select(first, "SITUACAO = 'N'", kInvoices); }

  std::unique_ptr<host::NotaFaturadaWindow> window(RecordingDialogs& dialogs, PrinterSink& sink, int current) {
    auto printer = std::make_unique<TRDprint>(PrinterSettings{});
    printer->Dialogs = &dialogs;
    printer->Sink = &sink;
    host::NotaFaturadaSetup setup;
    setup.notaCorrente = current;
    setup.printer = std::move(printer);
    setup.dialogs = &dialogs;
    return std::make_unique<host::NotaFaturadaWindow>(*connection, std::move(setup));
  }

 private:
  void select(int first, const std::string& set, int count) {
    const std::string range = " BETWEEN " + std::to_string(first) + " AND " + std::to_string(first + count - 1);
    connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET " + set + " WHERE SEQUENCIAL_NOTA_SAIDA" + range);
    connection->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0");
    connection->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA "
                        "FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA" + range);
    connection->commit();
  }
};

void countInvoices(benchmark::State& state, int invoices = kInvoices) {
  state.counters["invoices_per_second"] =
      benchmark::Counter(static_cast<double>(invoices) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// The printer of the export: takes the stream and keeps its size, so that the file system's time is not the run's.
class CountingSink : public PrinterSink {
 public:
  std::string describe() const override { return "bench printer"; }
  void send(std::string_view bytes) override { sent += bytes.size(); }
  std::size_t sent = 0;
};

// One database at a time, made again when a benchmark asks for another size.
std::unique_ptr<BenchDatabase>& currentDatabase() {
  static std::unique_ptr<BenchDatabase> db;
  return db;
}
BenchDatabase& database(int invoices = kInvoices, const std::string& path = ":memory:") {
  std::unique_ptr<BenchDatabase>& db = currentDatabase();
  if (!db || db->invoices != invoices || db->path != path) {
    db.reset();
    db = std::make_unique<BenchDatabase>(invoices, path);
    // The holder was made before the library was loaded, so at exit it would go after the library's own statics:
    // the database (and with it LibExit) goes first.
    std::atexit([] { currentDatabase().reset(); });
  }
  return *db;
}

// What one run of an export took: the whole run and the engine's share (engine_time.h).
struct RunTime {
  double seconds = 0;
  bench::EngineTime engine;
};

// The copies from `first` through the export once; each invoice must have printed on `sheets` forms (0: any
// number). With `timed`, the benchmark's clock runs for the export alone (the reset and the window's making stay
// outside it); errors go to `state`.
RunTime exportOnce(benchmark::State& state, bool timed, BenchDatabase& db,
                   exports::Window<TF_Nota_Faturada>* BenchDatabase::*routine, int first, int invoices, int sheets,
                   PrinterSink& printer) {
  const bool preNumbered = preNumberedCopies(first);
  preNumbered ? db.resetPreNumbered(first) : db.reset(first);
  RecordingDialogs dialogs;
  auto w = db.window(dialogs, printer, first);
  bench::resetEngineTime();
  bench::countEngineTime(true);
  const auto started = std::chrono::steady_clock::now();
  if (timed) state.ResumeTiming();
  if (timed) bench::countInstructions(true);
  (db.*routine)(w->ref());
  db.connection->commit();
  bench::countInstructions(false);
  if (timed) state.PauseTiming();
  RunTime run;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  bench::countEngineTime(false);
  run.engine = bench::engineTime();
  const auto& history = w->form().RDprint->history();
  if (history.size() != static_cast<std::size_t>(invoices) || (sheets != 0 && history.back().model.sheets != sheets))
    state.SkipWithError("not every invoice was printed as it should");
  return run;
}

// The export of the copies from `first`, timed over the benchmark's iterations after one run of its own: the first
// run on a database just built, with the library just loaded, also grows the process's heap to what a run keeps (the
// printed history, about 20 KB an invoice), and pays for memory touched for the first time; were it among the timed
// runs, it would weigh on the 5,000 invoices' single run and be spread over the 100 invoices' five. Its time per
// invoice is shown apart (first_run_ms_per_invoice).
// Counters: ms_per_invoice; engine_ms_per_invoice, the engine's calls of the same runs (engine_time.h);
// library_over_engine, the rest of the run (the library, its database layer and the report) over the engine's time.
// With `replayed`, a second untimed run keeps the server's answers, and a third and the timed runs are answered with
// them (engine_time.h): the library's own time on the server, without the waits for it.
void throughExport(benchmark::State& state, exports::Window<TF_Nota_Faturada>* BenchDatabase::*routine,
                   int first = kFirstCopy, int sheets = 0, const std::string& path = ":memory:",
                   bool replayed = false) {
  const bool preNumbered = preNumberedCopies(first);
  const int invoices = preNumbered ? kInvoices : static_cast<int>(state.range(0));
  BenchDatabase& db = database(preNumbered ? kInvoices : invoices, path);
  CountingSink printer;
  double wholeSeconds = 0;
  bench::EngineTime engine;
  const RunTime firstRun = exportOnce(state, false, db, routine, first, invoices, sheets, printer);
  if (printer.sent == 0) state.SkipWithError("nothing reached the printer");
  if (replayed) {
    // The recording run, then one replayed run untimed, as the first live run is: keeping the answers grows the heap,
    // and the first replay would pay for the new pages its own allocations touch.
    bench::recordAnswers();
    exportOnce(state, false, db, routine, first, invoices, sheets, printer);
    bench::replayAnswers();
    exportOnce(state, false, db, routine, first, invoices, sheets, printer);
  }
  for (auto _ : state) {
    state.PauseTiming();
    if (replayed) bench::replayAnswers();
    const RunTime run = exportOnce(state, true, db, routine, first, invoices, sheets, printer);
    if (replayed && !bench::replayedAll()) state.SkipWithError("the replayed run left recorded answers unasked");
    wholeSeconds += run.seconds;
    engine.engineNanos += run.engine.engineNanos;
    engine.functionNanos += run.engine.functionNanos;
    engine.calls += run.engine.calls;
    state.ResumeTiming();
  }
  if (replayed) bench::liveAnswers();
  countInvoices(state, invoices);
  const double n = static_cast<double>(invoices) * static_cast<double>(state.iterations());
  const double engineSeconds = static_cast<double>(engine.engineNanos) * 1e-9;
  state.counters["ms_per_invoice"] = wholeSeconds * 1e3 / n;
  state.counters["first_run_ms_per_invoice"] = firstRun.seconds * 1e3 / invoices;
  state.counters["engine_ms_per_invoice"] = engineSeconds * 1e3 / n;
  state.counters["library_ms_per_invoice"] = (wholeSeconds - engineSeconds) * 1e3 / n;
  state.counters["functions_ms_per_invoice"] = static_cast<double>(engine.functionNanos) * 1e-6 / n;
  state.counters["engine_calls_per_invoice"] = static_cast<double>(engine.calls) / n;
  state.counters["library_over_engine"] = engineSeconds > 0 ? (wholeSeconds - engineSeconds) / engineSeconds : 0;
}
void BM_BrenvaleThroughExport(benchmark::State& state) { throughExport(state, &BenchDatabase::brenvale); }
BENCHMARK(BM_BrenvaleThroughExport)->Arg(100)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BrenvaleThroughExport)->Arg(kInvoices)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_BrenvaleThroughExport)->Arg(5000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
// The same 1,000 Brenvale invoices on the embedded engine (0) and on a database of the server that
// VORNA_TEST_SERVER names (1), reached over its local socket: the library's own time per invoice against the
// engine's, which on the server is the whole round trip of each statement. With 2, the server's answers are
// recorded once and the timed runs are answered with them: the library's own time on the server path without the
// waits, whose cost (the library resumes after each round trip on caches the wait has cooled, and on a busy machine
// after waiting for a core) a wall clock charges to whatever code runs next.
void BM_BrenvaleOnBothEngines(benchmark::State& state) {
  std::string path = ":memory:";
  static std::unique_ptr<dbtest::ServerDatabase> server;
  const bool onServer = state.range(1) >= 1;
  if (onServer) {
    if (dbtest::testServer().empty()) return state.SkipWithError(dbtest::kNoServer);
    if (!server) server = std::make_unique<dbtest::ServerDatabase>();
    path = server->conninfo();
  }
  state.SetLabel(state.range(1) == 2 ? "server, answers replayed" : onServer ? "server" : "embedded");
  throughExport(state, &BenchDatabase::brenvale, kFirstCopy, 0, path, state.range(1) == 2);
}
BENCHMARK(BM_BrenvaleOnBothEngines)->Args({kInvoices, 0})->Args({kInvoices, 1})->Args({kInvoices, 2})->Iterations(2)
    ->Unit(benchmark::kSecond)->UseRealTime();
// The same invoices on the Istrane form: no company dispatch, no driver, the summary's heading with every row.
void BM_IstraneThroughExport(benchmark::State& state) { throughExport(state, &BenchDatabase::istrane); }
BENCHMARK(BM_IstraneThroughExport)->Arg(kInvoices)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
// Invoices of 26 body lines on Brenvale's continuous form: the 26th line carries the total to a second form.
void BM_BrenvaleContinuousThroughExport(benchmark::State& state) {
  throughExport(state, &BenchDatabase::continuo, kFirstContinuous, 2);
}
BENCHMARK(BM_BrenvaleContinuousThroughExport)->Arg(kInvoices)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
// The 28-item pre-numbered invoices on the Castrel form: three sheets each, the port and series lookups, the price
// list's two lookups per item, the write-back block.
void BM_CastrelThroughExport(benchmark::State& state) { throughExport(state, &BenchDatabase::castrel, kFirstCastrel); }
BENCHMARK(BM_CastrelThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
// The 14-item pre-numbered invoices on the Dorvik form: two sheets each, the set-up dialog before each, the port and
// series lookups, the price list, the write-back block.
void BM_DorvikThroughExport(benchmark::State& state) {
  throughExport(state, &BenchDatabase::dorvik, kFirstDorvik, 2);
}
BENCHMARK(BM_DorvikThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
// The 18-line pre-numbered invoices on the Mavrel form: two sheets each behind the print dialog, the series lookup,
// the ICMS summary, the write-back block.
void BM_MavrelThroughExport(benchmark::State& state) {
  throughExport(state, &BenchDatabase::mavrel, kFirstMavrel, 2);
}
BENCHMARK(BM_MavrelThroughExport)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The statements a layout creates for the purpose, on a database of the bench's own over the same connection.
constexpr const char* kOwnDatabase = "bench_own";
std::unique_ptr<TQuery> ownQuery(const std::string& sql) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName(kOwnDatabase);
  q->SQL().SetText(sql);
  return q;
}

// The header selection of every run: the window's SQL with the invoices of key 0, in the order of their numbers.
TQuery& selectInvoices(TF_Nota_Faturada& F) {
  TQuery& cab = *F.Q_Imprime_Nota;
  cab.Close();
  cab.SQL().SetText(F.SQLImprimeNota);
  cab.SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)");
  cab.SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
  cab.Open();
  return cab;
}

void reopen(TQuery& q, const char* parameter, double value) {
  q.Close();
  q.ParamByName(parameter).AsFloat(value);
  q.Open();
}

// The statements one run sends, for the same invoices, with nothing printed: the header selection, and per invoice
// the dispatch lookup, the numbering, the items, instalments, observations, parameters, freight, ICMS lines, the
// price list (one lookup per item), the classifications, the driver and both write-back blocks. The Istrane form
// sends the same but the dispatch lookup and the driver.
void databaseWork(benchmark::State& state, bool grupoBrenvale) {
  BenchDatabase& db = database();
  CountingSink printer;
  for (auto _ : state) {
    state.PauseTiming();
    db.reset();
    RecordingDialogs dialogs;
    auto w = db.window(dialogs, printer, kFirstCopy);
    TF_Nota_Faturada& F = w->form();
    bench::OwnDatabase own(*db.connection, kOwnDatabase);
    state.ResumeTiming();
    TQuery& cab = selectInvoices(F);
    double numero = 1000;
    for (cab.First(); !cab.Eof(); cab.Next()) {
      const double seq = cab.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      const double pedido = cab.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
      if (grupoBrenvale) {
        reopen(*ownQuery("SELECT codigo_empresa FROM vorna_mat.nota_saida WHERE sequencial_nota_saida = :n"), "n",
               seq);
      }
      ownQuery("Begin lock table vorna_mat.nota_saida_sequencia in exclusive mode; End;")->ExecSQL();
      auto proxima = ownQuery("Select Max(sequencia_nota) + 1 proxima_nota from vorna_mat.nota_saida_sequencia "
                              "where codigo_empresa = :empresa");
      proxima->ParamByName("empresa").AsFloat(2);
      proxima->Open();
      numero = proxima->FieldByName("proxima_nota").AsFloat();
      TQuery& titulo = *F.Q_Atualiza_Titulo;
      titulo.ParamByName("nota").AsFloat(numero);
      titulo.ParamByName("sequencial_pedido").AsFloat(pedido);
      titulo.ParamByName("sequencial_nota_saida").AsFloat(seq);
      titulo.ExecSQL();
      for (TQuery* q : {F.Q_Fatura.get(), F.Q_Item_Nota.get(), F.Q_Observacao.get(), F.Q_Resumo.get()})
        reopen(*q, "sequencial_nota_saida", seq);
      reopen(*F.Q_Parametros, "codigo_empresa", 1);
      F.Q_Frete->Close();
      F.Q_Frete->ParamByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(seq);
      F.Q_Frete->ParamByName("tipo_frete").AsString("1");
      F.Q_Frete->Open();
      ownQuery("SELECT C.tabela_pauta FROM vorna.config_vorna C")->Open();
      TQuery& item = *F.Q_Item_Nota;
      for (item.First(); !item.Eof(); item.Next()) {
        F.Q_VerificaPauta->Close();
        F.Q_VerificaPauta->ParamByName("sequencial_produto").AsFloat(item.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        F.Q_VerificaPauta->ParamByName("sequencial_tabela_preco").AsFloat(6009);
        F.Q_VerificaPauta->Open();
      }
      auto classificacoes = ownQuery(
          "SELECT DISTINCT CF.Codigo_Classificacao, CF.CODIGO_NCM FROM Vorna_Fis.Classificacao_Fiscal CF, "
          "VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_SAIDA_PRODUTO NS WHERE CF.Id_Classificacao_Fiscal = "
          "P.Id_Classificacao_Fiscal AND P.Sequencial_Produto = NS.Sequencial_Produto AND NS.SEQUENCIAL_NOTA_SAIDA = :s");
      classificacoes->ParamByName("s").AsFloat(seq);
      classificacoes->Open();
      if (grupoBrenvale) {
        auto motorista = ownQuery("SELECT F.NOME FROM VORNA_VEN.ROMANEIO R, VORNA_RH.FUNCIONARIO F "
                                  "WHERE R.CODIGO_MOTORISTA = F.CODIGO_FUNCIONARIO AND R.SEQUENCIAL_ROMANEIO = :r");
        motorista->ParamByName("r").AsFloat(6001);
        motorista->Open();
      }
      TQuery& nota = *F.Q_Atualiza_NotaC;
      nota.ParamByName("nota").AsFloat(numero);
      nota.ParamByName("empresa").AsFloat(2);
      nota.ParamByName("sequencial_pedido").AsFloat(pedido);
      nota.ParamByName("sequencial_nota_saida").AsFloat(seq);
      nota.ParamByName("serie").AsString("1");
      nota.ParamByName("especie").AsString("NF");
      nota.ExecSQL();
    }
    db.connection->commit();
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  countInvoices(state);
}
void BM_BrenvaleDatabaseWorkOnly(benchmark::State& state) { databaseWork(state, true); }
BENCHMARK(BM_BrenvaleDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();
void BM_IstraneDatabaseWorkOnly(benchmark::State& state) { databaseWork(state, false); }
BENCHMARK(BM_IstraneDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

// The statements the Castrel run sends for the same invoices, with nothing printed: the header selection, the
// company dispatch, and per invoice the port and series lookups, the items, the NCM list, the observations and the
// order's body note, parameters and freight, the ICMS lines, the price list (two lookups per item) and the
// write-back block.
void BM_CastrelDatabaseWorkOnly(benchmark::State& state) {
  BenchDatabase& db = database();
  CountingSink printer;
  for (auto _ : state) {
    state.PauseTiming();
    db.resetPreNumbered(kFirstCastrel);
    RecordingDialogs dialogs;
    auto w = db.window(dialogs, printer, kFirstCastrel);
    TF_Nota_Faturada& F = w->form();
    bench::OwnDatabase own(*db.connection, kOwnDatabase);
    state.ResumeTiming();
    reopen(*ownQuery("SELECT codigo_empresa FROM vorna_mat.nota_saida WHERE sequencial_nota_saida = :n"), "n",
           kFirstCastrel);
    TQuery& cab = selectInvoices(F);
    for (cab.First(); !cab.Eof(); cab.Next()) {
      const double seq = cab.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat();
      const double pedido = cab.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
      reopen(*ownQuery("SELECT porta_impressora FROM VORNA_VEN.TIPO_FATURAMENTO WHERE id_tipo_faturamento = :t"),
             "t", 3);
      reopen(*ownQuery("select controla_numeracao_nota, serie from vorna_ven.parametros where codigo_empresa = :e"),
             "e", 1);
      TQuery& item = *F.Q_Item_Nota;
      item.Close();
      item.SQL().SetText(F.Q_Item_Nota_Frig->SQL().Text());
      reopen(item, "sequencial_nota_saida", seq);
      reopen(*ownQuery("SELECT DISTINCT CF.Codigo_Classificacao, CF.CODIGO_NCM FROM Vorna_Fis.Classificacao_Fiscal CF, "
                       "VORNA_VEN.PRODUTO P, VORNA_VEN.ITEM_SAIDA_PRODUTO NS WHERE CF.Id_Classificacao_Fiscal = "
                       "P.Id_Classificacao_Fiscal AND P.Sequencial_Produto = NS.Sequencial_Produto AND "
                       "NS.SEQUENCIAL_NOTA_SAIDA = :s"),
             "s", seq);
      TQuery& obs = *F.Q_Observacao;
      obs.Close();
      obs.SQL().SetText(F.Q_Observacao_MetodoC->SQL().Text());
      reopen(obs, "sequencial_nota_saida", seq);
      reopen(*ownQuery("SELECT SUBSTR(REPLACE(PEDIDO.OBSERVACAO_CORPO_NOTA,CHR(13),''),1,85) OBSERVACAO FROM "
                       "VORNA_VEN.PEDIDO PEDIDO, VORNA_MAT.NOTA_SAIDA NOTA_SAIDA WHERE PEDIDO.SEQUENCIAL_PEDIDO = "
                       "NOTA_SAIDA.SEQUENCIAL_PEDIDO AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = :s"),
             "s", seq);
      reopen(*F.Q_Parametros, "codigo_empresa", 1);
      F.Q_Frete->Close();
      F.Q_Frete->ParamByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(seq);
      F.Q_Frete->ParamByName("tipo_frete").AsString("C");
      F.Q_Frete->Open();
      reopen(*F.Q_Resumo, "sequencial_nota_saida", seq);
      ownQuery("SELECT C.tabela_pauta FROM vorna.config_vorna C")->Open();
      for (item.First(); !item.Eof(); item.Next()) {
        const double produto = item.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
        F.Q_VerificaReducao->Close();
        F.Q_VerificaReducao->ParamByName("sequencial_produto").AsFloat(produto);
        F.Q_VerificaReducao->ParamByName("sequencial_pedido").AsFloat(pedido);
        F.Q_VerificaReducao->Open();
        F.Q_VerificaPauta->Close();
        F.Q_VerificaPauta->ParamByName("sequencial_produto").AsFloat(produto);
        F.Q_VerificaPauta->ParamByName("sequencial_tabela_preco").AsFloat(0);
        F.Q_VerificaPauta->Open();
      }
      auto escrita = ownQuery(
          " BEGIN UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie WHERE SEQUENCIAL_NOTA_SAIDA = :n; "
          "UPDATE VORNA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE WHERE SEQUENCIAL_PEDIDO = :p; COMMIT; END; ");
      escrita->ParamByName("serie").AsString("1");
      escrita->ParamByName("n").AsFloat(seq);
      escrita->ParamByName("p").AsFloat(pedido);
      escrita->ExecSQL();
    }
    db.connection->commit();
    state.PauseTiming();
    w.reset();
    state.ResumeTiming();
  }
  countInvoices(state);
}
BENCHMARK(BM_CastrelDatabaseWorkOnly)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

}  // namespace
