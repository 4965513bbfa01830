// Overhead of the database layer over the engine's own API: reading 10,000 rows through TQuery versus
// sqlite3_step, and a statement whose translation is cached versus one translated on every run, each next to the
// same statement prepared and run directly on the engine. The layer's overhead is the ratio of the pairs. Then the
// billing-type window's order list and totals over 10,000 orders of the demo database's shape, and a change of
// 1,000 ticked orders of that list through the window's change dialog.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "host/demo_database.h"
#include "orders/manutencao_especie_cobranca.h"
#include "orders/manutencao_especie_cobranca_alterar.h"
#include "orders/statements.h"
#include "platform/db/db.h"
#include "platform/db/internal.h"
#include "platform/port/dialogs.h"
#include "shell/library.h"

// The dialogs port the window's messages go to, published as a host program does; the bench expects none.
static vorna::RecordingDialogs benchDialogs;
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &benchDialogs; }

namespace {

using namespace vorna;

constexpr int kRows = 10000;

struct Fixture {
  std::unique_ptr<Connection> conn;
  Session session;
  std::unique_ptr<TDatabase> db;
  Fixture() {
    conn = std::make_unique<Connection>(ConnectionOptions{});
    conn->execute("CREATE TABLE VORNA_MAT.ITEM (ID NUMBER(10), DESCRICAO VARCHAR2(60), VALOR NUMBER(15,2), DATA DATE)");
    conn->execute("CREATE TABLE VORNA_VEN.GRUPO (ID NUMBER(10), NOME VARCHAR2(60))");
    sqlite3* raw = conn->impl().db;
    sqlite3_exec(raw, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, "INSERT INTO \"VORNA_MAT__ITEM\" VALUES (?, ?, ?, ?)", -1, &st, nullptr);
    for (int i = 0; i < kRows; ++i) {
      std::string d = "Produto " + std::to_string(i);
      sqlite3_bind_int(st, 1, i);
      sqlite3_bind_text(st, 2, d.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_double(st, 3, i * 1.25);
      sqlite3_bind_double(st, 4, 46000 + i % 30);
      sqlite3_step(st);
      sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(raw, "INSERT INTO \"VORNA_VEN__GRUPO\" VALUES (1, 'Carnes'); COMMIT", nullptr, nullptr, nullptr);
    conn->execute("CREATE INDEX VORNA_MAT.IX_ITEM_ID ON VORNA_MAT.ITEM (ID)");
    db = std::make_unique<TDatabase>(nullptr, &session);
    db->setDatabaseName("Data_Base");
    db->Attach(conn.get());
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

const char* kScan = "SELECT ID, DESCRICAO, VALOR, DATA FROM VORNA_MAT.ITEM ORDER BY ID";

void BM_LayerOpenNextFields(benchmark::State& state) {
  Fixture& f = fixture();
  TQuery q(nullptr, &f.session);
  q.setDatabaseName("Data_Base");
  q.SQL().Add(kScan);
  for (auto _ : state) {
    q.Open();
    double sum = 0;
    std::size_t chars = 0;
    TField& id = q.FieldByName("ID");
    TField& desc = q.FieldByName("DESCRICAO");
    TField& valor = q.FieldByName("VALOR");
    TField& data = q.FieldByName("DATA");
    for (; !q.Eof(); q.Next()) {
      sum += id.AsFloat() + valor.AsFloat() + data.AsDateTime();
      chars += desc.AsString().size();
    }
    q.Close();
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LayerOpenNextFields)->Unit(benchmark::kMillisecond);

void BM_EngineStepColumns(benchmark::State& state) {
  Fixture& f = fixture();
  sqlite3* raw = f.conn->impl().db;
  std::string sql = translateOracleSql(*f.conn, kScan);
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
    double sum = 0;
    std::size_t chars = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
      sum += sqlite3_column_double(st, 0) + sqlite3_column_double(st, 2) + sqlite3_column_double(st, 3);
      chars += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))).size();
    }
    sqlite3_finalize(st);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_EngineStepColumns)->Unit(benchmark::kMillisecond);

// A header-style lookup: schema names, an outer join, DECODE, NVL, || and a bound key.
const char* kLookup =
    "SELECT I.ID, DECODE(G.NOME, NULL, 'SEM GRUPO', G.NOME) GRUPO, NVL(I.VALOR, 0) VALOR, "
    "I.DESCRICAO || ' - ' || TO_CHAR(I.VALOR, '999G990D00') TEXTO FROM VORNA_MAT.ITEM I, VORNA_VEN.GRUPO G "
    "WHERE G.ID (+) = I.ID AND I.ID = :ID";

void lookup(benchmark::State& state, bool cached) {
  Fixture& f = fixture();
  f.conn->setTranslationCacheEnabled(cached);
  TQuery q(nullptr, &f.session);
  q.setDatabaseName("Data_Base");
  q.SQL().Add(kLookup);
  int key = 0;
  for (auto _ : state) {
    q.ParamByName("ID").AsInteger(key++ % kRows);
    q.Open();
    benchmark::DoNotOptimize(q.FieldByName("TEXTO").AsString());
    q.Close();
  }
  f.conn->setTranslationCacheEnabled(true);
}
void BM_LayerLookupCached(benchmark::State& state) { lookup(state, true); }
void BM_LayerLookupUncached(benchmark::State& state) { lookup(state, false); }
BENCHMARK(BM_LayerLookupCached);
BENCHMARK(BM_LayerLookupUncached);

void BM_EngineLookupPrepared(benchmark::State& state) {  // the engine with its statement prepared once
  Fixture& f = fixture();
  sqlite3* raw = f.conn->impl().db;
  std::string sql = translateOracleSql(*f.conn, kLookup);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
  int key = 0;
  for (auto _ : state) {
    sqlite3_bind_int(st, 1, key++ % kRows);
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
}
BENCHMARK(BM_EngineLookupPrepared);

void BM_EngineLookupPrepareEachTime(benchmark::State& state) {  // the engine parsing the statement on every run
  Fixture& f = fixture();
  sqlite3* raw = f.conn->impl().db;
  std::string sql = translateOracleSql(*f.conn, kLookup);
  int key = 0;
  for (auto _ : state) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw, sql.c_str(), -1, &st, nullptr);
    sqlite3_bind_int(st, 1, key++ % kRows);
    while (sqlite3_step(st) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(st, 3));
    sqlite3_finalize(st);
  }
}
BENCHMARK(BM_EngineLookupPrepareEachTime);

// The demo database with its 20 window orders copied 500 times (new keys and numbers, the same rows otherwise):
// 10,000 orders and 11,000 items, of which the search below lists 6,500.
struct Portfolio {
  std::filesystem::path path = std::filesystem::temp_directory_path() / ("vorna_bench_orders_" +
                                                                         std::to_string(getpid()) + ".db");
  vorna::host::DemoDatabase demo;
  Session session;
  std::unique_ptr<TDatabase> db;
  Portfolio() {
    vorna::host::createDemoDatabase(path.string(), true);
    demo = vorna::host::openDemoDatabase(path.string(), "VORNA");
    db = std::make_unique<TDatabase>(nullptr, &session);
    db->setDatabaseName("Data_Base");
    db->Attach(demo.connection.get());
    const char* copies[] = {
        "INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, SITUACAO, FECHADO, "
        "DATA_EMISSAO, DATA_CRIACAO, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, SEQUENCIAL_CONDICAO_PAGAMENTO, "
        "SEQUENCIAL_TABELA_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, USUARIO_DIGITACAO, ID_EQUIPE_VENDA, "
        "SITUACAO_SINTEGRA) SELECT SEQUENCIAL_PEDIDO + :K * 100, NUMERO_PEDIDO + :K * 100, CODIGO_EMPRESA, SITUACAO, "
        "FECHADO, DATA_EMISSAO, DATA_CRIACAO, SEQUENCIAL_REGIAO_VENDA, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_TABELA_PRECO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE, "
        "USUARIO_DIGITACAO, ID_EQUIPE_VENDA, SITUACAO_SINTEGRA FROM VORNA_VEN.PEDIDO "
        "WHERE SEQUENCIAL_PEDIDO BETWEEN 9001 AND 9020",
        "INSERT INTO VORNA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, EXPEDIDO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, PESO_MEDIO_ESTOQUE, VALOR_UNITARIO) "
        "SELECT SEQUENCIAL_ITEM_PEDIDO + :K * 100, SEQUENCIAL_PEDIDO + :K * 100, SEQUENCIAL_PRODUTO, EXPEDIDO, "
        "TIPO_UNIDADE_MEDIDA, QUANTIDADE, QUANTIDADE_EXPEDIDO, QUANTIDADE_PESO, PESO_MEDIO_ESTOQUE, VALOR_UNITARIO "
        "FROM VORNA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO BETWEEN 9001 AND 9020",
        ("INSERT INTO VORNA_VEN.CONTAINER (SEQUENCIAL_PEDIDO) SELECT SEQUENCIAL_PEDIDO + :K * 100 "
         "FROM VORNA_VEN.CONTAINER WHERE SEQUENCIAL_PEDIDO BETWEEN 9001 AND 9020")};
    for (const char* sql : copies) {
      TQuery q(nullptr, &session);
      q.setDatabaseName("Data_Base");
      q.SQL().Add(sql);
      for (int k = 1; k < 500; ++k) {
        q.ParamByName("K").AsInteger(k * 1000);
        q.ExecSQL();
      }
    }
    demo.connection->commit();
  }
  ~Portfolio() {
    db->Detach();
    db.reset();
    demo = vorna::host::DemoDatabase{};
    std::filesystem::remove(path);
  }
};

Portfolio& portfolio() {
  static Portfolio p;
  return p;
}

void window(benchmark::State& state, vorna::orders::Statement statement, bool cached) {
  Portfolio& p = portfolio();
  TQuery q(nullptr, &p.session);
  q.setDatabaseName("Data_Base");
  vorna::orders::loadStatement(q, statement);
  vorna::orders::SearchFilters f;
  f.codigoEmpresa = 1;
  f.dataInicial = EncodeDate(2026, 12, 1);
  f.dataFinal = EncodeDate(2026, 12, 15);
  vorna::orders::bindSearchFilters(q, f);
  int rows = 0;
  for (auto _ : state) {
    if (!cached) p.demo.connection->clearTranslationCache();
    q.Open();
    rows = q.RecordCount();
    q.Close();
  }
  state.counters["rows"] = rows;
}
void BM_OrderListFirstRun(benchmark::State& s) { window(s, vorna::orders::Statement::EspecieCobranca, false); }
void BM_OrderListCached(benchmark::State& s) { window(s, vorna::orders::Statement::EspecieCobranca, true); }
void BM_OrderTotalsFirstRun(benchmark::State& s) { window(s, vorna::orders::Statement::PedidoCarteira, false); }
void BM_OrderTotalsCached(benchmark::State& s) { window(s, vorna::orders::Statement::PedidoCarteira, true); }
BENCHMARK(BM_OrderListFirstRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderListCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderTotalsFirstRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderTotalsCached)->Unit(benchmark::kMillisecond);

// The window on the portfolio's 6,500 listed orders, the library started on the portfolio's connection and the
// window kit headless. Made after the portfolio, so gone before it.
struct ChangeWindow {
  HeadlessWindowPort port;
  std::unique_ptr<TF_ManutencaoEspecieCobrancaPedidos> window;
  explicit ChangeWindow(Portfolio& p) {
    setWindowPort(&port);
    p.demo.connection->execute("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(1); END;");
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(p.demo.connection.get()), 0);
    window = std::make_unique<TF_ManutencaoEspecieCobrancaPedidos>(nullptr);
    window->Show();
    window->cmbEmpresa.setKeyValue(Variant::fromDouble(1));
    window->edtDataInicial.setDate(EncodeDate(2026, 12, 1));
    window->edtDataFinal.setDate(EncodeDate(2026, 12, 15));
  }
  ~ChangeWindow() {
    window.reset();
    LibExit();
    setWindowPort(nullptr);
  }
};

// Timed: "&Alterar" of the window with 1,000 orders ticked, the dialog given a billing type and its "&Alterar"
// (key 1 cleared and filled, the change run, the list and totals read again). Before each run, untimed, the last
// one is rolled back, the list read again and its first 1,000 ticked again, so that every run changes the same
// orders from the demo's types.
void BM_ChangeOfTickedOrders(benchmark::State& state) {
  Portfolio& p = portfolio();
  static ChangeWindow w(p);
  TF_ManutencaoEspecieCobrancaPedidos& janela = *w.window;
  constexpr int kTicked = 1000;
  int listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.demo.connection->rollback();
    janela.B_Localizar.userClick();
    listed = janela.grdPedido.RowCount();
    for (int r = 0; r < kTicked && r < listed; ++r) janela.grdPedido.userToggle(r, 0);
    w.port.people.push_back([](TForm& form) {
      auto& d = dynamic_cast<TF_ManutencaoEspecieCobrancaPedidosAlterar&>(form);
      d.edt_EspecieCobranca_Altera.userType("94");
      d.userKey(Key::Enter);
      d.B_Altera.userClick();
    });
    state.ResumeTiming();
    janela.B_Altera.userClick();
  }
  // After the loop, untimed: the last run's key 1, then the portfolio as it was.
  TQuery changed(nullptr, &p.session);
  changed.setDatabaseName("Data_Base");
  changed.SQL().Add("SELECT COUNT(*) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1");
  changed.Open();
  const auto keyOne = changed.Fields()[0].AsInteger();
  changed.Close();
  p.demo.connection->rollback();
  janela.B_Localizar.userClick();
  if (!benchDialogs.calls.empty() || keyOne != kTicked)
    state.SkipWithError("the change did not run on the ticked orders");
  state.counters["listed"] = listed;
  state.counters["ticked"] = kTicked;
}
BENCHMARK(BM_ChangeOfTickedOrders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
