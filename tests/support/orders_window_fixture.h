// The billing-type window's tests: the orders fixture with a few orders of the server's day, the library started
// and handed a connection whose USER is the user of the case, and a recording dialogs port that the test program
// publishes as a host program does.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "orders/manutencao_especie_cobranca.h"
#include "tests/support/orders_fixture.h"
#include "platform/app/app.h"
#include "platform/port/dialogs.h"
#include "shell/erro.h"
#include "shell/library.h"
#include "shell/pesquisa_global5.h"

namespace vorna::testing {

namespace fs = std::filesystem;
using orders::Item;
using orders::Order;

// The dialogs port the test program publishes as vorna_host_dialogs (each program defines that function).
inline RecordingDialogs* publishedDialogs = nullptr;

inline const TDateTime kServer = EncodeDate(2026, 12, 14) + EncodeTime(10, 0, 0, 0);

class Clock14 : public ServerClock {
 public:
  TDateTime now() const override { return kServer; }
};

// Three orders of company 1 issued on the server's day, one of company 12 and one of another day.
inline const std::vector<Order> kOrders = {
    {.seq = 31001, .emissao = "14/12/2026", .regiao = 10, .especie = 1, .condicao = 1,
     .itens = {{.quantidade = "1", .unitario = "10"}}},
    {.seq = 31002, .emissao = "14/12/2026", .regiao = 20, .especie = 7, .condicao = 2,
     .itens = {{.quantidade = "1", .unitario = "1234.5"}}},
    {.seq = 31003, .emissao = "14/12/2026", .regiao = 10, .especie = 7, .condicao = 1,
     .itens = {{.quantidade = "2", .unitario = "50"}}},
    {.seq = 31004, .empresa = 12, .emissao = "14/12/2026"},
    {.seq = 31005, .emissao = "10/12/2026"},
};

class WindowFixture : public ::testing::Test {
 protected:
  static fs::path temp(const std::string& name) {
    return fs::temp_directory_path() / ("vorna_orders_window_" + std::to_string(getpid()) + "_" + name + ".db");
  }
  static void SetUpTestSuite() {
    fs::remove(temp("base"));
    ConnectionOptions o;
    o.path = temp("base").string();
    Connection c(o);
    orders::loadOrdersBase(c);
    orders::addOrders(c, kOrders);
    c.commit();
  }
  static void TearDownTestSuite() { fs::remove(temp("base")); }

  void SetUp() override {
    path_ = temp(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::copy_file(temp("base"), path_, fs::copy_options::overwrite_existing);
    publishedDialogs = &dialogs;
    if (headless) setWindowPort(&port);
    previousClock = setClock(fixedClock(kServer));
  }
  void TearDown() override {
    if (started) LibExit();
    setWindowPort(nullptr);
    setClock(previousClock);
    publishedDialogs = nullptr;
    connection.reset();
    fs::remove(path_);
  }

  // Starts the library on a connection of the user, with company 1 as the session's.
  void start(const std::string& user = "TODAS") {
    ConnectionOptions o;
    o.path = path_.string();
    o.userName = user;
    connection = std::make_unique<Connection>(o);
    routines = host::registerHostRoutines(*connection);
    connection->setClock(std::make_shared<Clock14>());
    connection->execute("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(1); END;");
    LibraryStartUp();
    DBSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
    started = true;
  }
  // A window shown without waiting, as a person finds it.
  TF_ManutencaoEspecieCobrancaPedidos& open(const std::string& user = "TODAS") {
    start(user);
    window.reset(new TF_ManutencaoEspecieCobrancaPedidos(nullptr));
    window->Show();
    return *window;
  }
  int windowsOfTheApplication() const {
    int n = 0;
    for (int i = 0; i < Application().ComponentCount(); ++i)
      n += dynamic_cast<TF_ManutencaoEspecieCobrancaPedidos*>(Application().Components(i)) != nullptr;
    return n;
  }
  std::vector<std::string> column(TDBGrid& grid, const std::string& field) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.RowCount(); ++r) out.push_back(grid.CellText(r, TColumn{field, field}));
    return out;
  }
  std::vector<std::string> flags() { return column(window->grdPedido, "FLAG"); }
  TF_PesquisaGlobal5& lookup() { return *F_PesquisaGlobal5; }

  fs::path path_;
  RecordingDialogs dialogs;
  HeadlessWindowPort port;
  std::shared_ptr<Clock> previousClock;
  std::unique_ptr<Connection> connection;
  std::shared_ptr<host::HostSessionState> routines;
  std::unique_ptr<TF_ManutencaoEspecieCobrancaPedidos> window;
  bool started = false;
  bool headless = true;  // false: the views the process has (Qt)
};

}  // namespace vorna::testing
