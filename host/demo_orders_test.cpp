// The demo database that vorna-host init creates, seen through the billing-type window's statements by each of
// its personas, and the setting that chooses the persona.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "orders/statements.h"

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

// Each row goes through the process environment, because hostUserName takes no argument. Not set
// and empty both give VORNA; a name that breaks the rule throws instead of falling back to it.
TEST(HostUser, ComesFromTheSettingInUpperCase) {
  struct Case {
    const char* value;  // nullptr: not set
    const char* user;   // nullptr: refused
  };
  // The refused rows each break one part of the rule: a leading digit, a space, a quote and
  // dashes, a letter outside ASCII, and 31 characters where 30 are allowed.
  for (const Case& k : {Case{nullptr, "VORNA"}, Case{"", "VORNA"}, Case{"ana_regioes", "ANA_REGIOES"},
                        Case{"U$1#", "U$1#"}, Case{"1ANA", nullptr}, Case{"ANA REGIOES", nullptr},
                        Case{"ANA'--", nullptr}, Case{"JOÃO", nullptr},
                        Case{"A23456789012345678901234567890X", nullptr}}) {
    // A null value has to become unsetenv: setenv needs a real string, and the row before has left
    // its own value behind.
    if (k.value)
      setenv("VORNA_HOST_USER", k.value, 1);
    else
      unsetenv("VORNA_HOST_USER");
    if (k.user)
      EXPECT_EQ(hostUserName(), k.user) << (k.value ? k.value : "(unset)");
    else
      EXPECT_THROW(hostUserName(), std::invalid_argument) << k.value;
  }
  // The setting outlives the test within the process, so the last refused name would make a later
  // hostUserName call throw.
  unsetenv("VORNA_HOST_USER");
}

// One database is made for the whole suite and shared by its tests, so a test must not commit a
// change: the expected lists below would then depend on the order of the tests.
class DemoPortfolio : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time from building over each other's
  // file.
  static fs::path path() { return fs::temp_directory_path() / ("vorna_demo_orders_" + std::to_string(getpid()) + ".db"); }
  // Replacing is allowed so that a database left by an earlier run with the same process id does
  // not raise DemoDatabaseExists.
  static void SetUpTestSuite() { createDemoDatabase(path().string(), true); }
  static void TearDownTestSuite() { fs::remove(path()); }

  // The rows of a window statement as the persona gets them, the values of one column.
  std::vector<std::string> column(const std::string& user, orders::Statement s, const std::string& name,
                                  const orders::SearchFilters* filters = nullptr) {
    // A fresh connection for each call: the persona is the name USER answers, fixed when the
    // database is opened.
    DemoDatabase demo = openDemoDatabase(path().string(), user);
    Session session;
    TDatabase db(nullptr, &session);
    // The query is never handed db itself; the two share only the session and this name.
    db.setDatabaseName("Data_Base");
    db.Attach(demo.connection.get());
    TQuery q(nullptr, &session);
    q.setDatabaseName("Data_Base");
    orders::loadStatement(q, s);
    if (filters) orders::bindSearchFilters(q, *filters);
    q.Open();
    std::vector<std::string> values;
    for (; !q.Eof(); q.Next()) values.push_back(q.FieldByName(name).AsString());
    q.Close();
    // Detached while demo still owns the connection that db was lent.
    db.Detach();
    return values;
  }
  // The orders in the billing-type list for 1 to 15 December 2026. As a set it ignores row order
  // and would hide a repeated order.
  std::set<std::string> listed(const std::string& user, double empresa = 1) {
    orders::SearchFilters f;
    f.codigoEmpresa = empresa;
    f.dataInicial = EncodeDate(2026, 12, 1);
    f.dataFinal = EncodeDate(2026, 12, 15);
    auto v = column(user, orders::Statement::EspecieCobranca, "SEQUENCIAL_PEDIDO", &f);
    return {v.begin(), v.end()};
  }
};

// The personas' lists overlap: 9003 is in both ANA_REGIOES's and JOAO_REPRES's, while 9005, 9017
// and 9018 are in VORNA's alone. A new demo order in this period changes these sets.
TEST_F(DemoPortfolio, EachPersonaSeesItsOwnOrders) {
  using S = std::set<std::string>;
  EXPECT_EQ(listed("VORNA"), (S{"9001", "9002", "9003", "9004", "9005", "9006", "9007", "9014", "9015", "9017",
                                "9018", "9019", "9020"}));
  EXPECT_EQ(listed("ANA_REGIOES"), (S{"9001", "9002", "9003", "9004", "9007", "9014", "9015", "9019"}));
  EXPECT_EQ(listed("JOAO_REPRES"), (S{"9003", "9006", "9020"}));
  // A user without orders gets an empty list, not an error.
  EXPECT_EQ(listed("VISITANTE"), S{});
  EXPECT_EQ(listed("VORNA", 2), S{"9012"});

  // The companies offered are the same for these three, however much their orders differ; as a
  // vector, order and repeats count too.
  for (const char* user : {"VORNA", "ANA_REGIOES", "JOAO_REPRES"})
    EXPECT_EQ(column(user, orders::Statement::Empresa, "CODIGO_EMPRESA", nullptr),
              (std::vector<std::string>{"1", "2"})) << user;
  EXPECT_EQ(column("ANA_REGIOES", orders::Statement::RegioesVendaUsuario, "Nome"),
            (std::vector<std::string>{"< Todas >", "Capital", "Interior"}));
}

TEST_F(DemoPortfolio, OrdersOfEverySituationAndTheTeamInTheTotals) {
  orders::SearchFilters f;
  f.codigoEmpresa = 1;
  f.dataInicial = EncodeDate(2026, 12, 1);
  f.dataFinal = EncodeDate(2026, 12, 15);
  // Kept as a vector because its size, one entry per listed row, is needed for the totals below;
  // the set only checks which situations occur. The empty text is one of them.
  auto situations = column("VORNA", orders::Statement::EspecieCobranca, "SITUACAO_PED", &f);
  EXPECT_EQ(std::set<std::string>(situations.begin(), situations.end()),
            (std::set<std::string>{"", "Aprovado", "Em Expedição", "Expedido", "Incompleto", "Pendente",
                                   "Reprovado"}));
  int counted = 0;
  for (const std::string& n : column("VORNA", orders::Statement::PedidoCarteira, "QTDE_COBRANCA", &f))
    counted += std::stoi(n);
  // The totals count one order more than the list has rows: 13 rows would need counts that add up
  // to 14.
  EXPECT_EQ(counted, static_cast<int>(situations.size()) + 1);  // the sales team's order
}

// The billing-type history the demo comes with, and the log row the database writes for a change of its own.
TEST_F(DemoPortfolio, TheChangeLogOfTheBillingTypes) {
  // Opened as ANA_REGIOES, not the default user, so that the log row made below shows whose change
  // it records.
  DemoDatabase demo = openDemoDatabase(path().string(), "ANA_REGIOES");
  Session session;
  TDatabase db(nullptr, &session);
  db.setDatabaseName("Data_Base");
  db.Attach(demo.connection.get());
  // One text per log row, "USER old>new", in the order the statement returns them.
  auto history = [&](const char* order) {
    TQuery q(nullptr, &session);
    q.setDatabaseName("Data_Base");
    orders::loadStatement(q, orders::Statement::HistoricoAlteracao);
    q.ParamByName("SEQUENCIAL_PEDIDO").AsString(order);
    std::vector<std::string> rows;
    for (q.Open(); !q.Eof(); q.Next())
      rows.push_back(q.FieldByName("USUARIO").AsString() + " " + q.FieldByName("VALOR_ANTERIOR").AsString() + ">" +
                     q.FieldByName("VALOR_ATUAL").AsString());
    return rows;
  };
  // Newest change first: read from the end, the type went from 91 to 92, then from 92 to 93.
  EXPECT_EQ(history("9003"), (std::vector<std::string>{"VORNA 92>93", "ANA_REGIOES 91>92"}));
  // Empty before the update, so the row found after it can only come from that update.
  EXPECT_EQ(history("9001"), std::vector<std::string>{});
  // Not committed: the suite's database stays as the demo made it.
  demo.connection->execute("UPDATE VORNA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 94 WHERE SEQUENCIAL_PEDIDO = 9001");
  // The update names only the order table, so the log row is the database's own work; it is
  // visible before any commit because the query uses the same connection.
  EXPECT_EQ(history("9001"), std::vector<std::string>{"ANA_REGIOES 91>94"});
  db.Detach();
}

}  // namespace
}  // namespace vorna::host
