// The window's statements on a small fixture (orders/testdata/base.sql and each test's own orders), sent as the
// window sends them: the statement's lines, its parameters bound by the window's rules, on "Data_Base" of a
// connection whose USER is the user of the case.
#include "orders/statements.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/schema/schema.h"
#include "tests/support/orders_fixture.h"

namespace vorna::orders {
namespace {

namespace fs = std::filesystem;


// The database layer's corpus test runs these same files on the host's schema.
TEST(WindowStatements, EveryFileIsAStatement) {
  // A file added to orders/sql without an entry in kAllStatements makes the two counts differ; an
  // entry without its file makes statementFile throw in the loop.
  EXPECT_EQ(embeddedStatements().size(), std::size(kAllStatements));
  for (Statement s : kAllStatements) {
    EXPECT_TRUE(fs::exists(fs::path(VORNA_SOURCE_DIR) / "orders/sql" / (statementFile(s) + ".sql")));
    EXPECT_FALSE(statementText(s).empty());
    // rfind with position 0 tests only the start of the text: it gives 0 when the text begins with
    // "--@" and npos otherwise.
    EXPECT_NE(statementText(s).rfind("--@", 0), 0u) << statementFile(s) << ": sent with its departures made";
  }
}

// The query holds another SQL line beforehand, so the count of 4 also proves that loading replaces
// the old text and does not append to it. The leading space of the last line has to survive, and
// the one parameter is :USUARIO.
TEST(WindowStatements, LoadKeepsOneSqlLinePerFileLine) {
  TQuery q;
  q.SQL().Add("SELECT 1 FROM DUAL");
  loadStatement(q, Statement::VerificaPermissao);
  ASSERT_EQ(q.SQL().Count(), 4);
  EXPECT_EQ(q.SQL()[3], " WHERE USERNAME = :USUARIO");
  EXPECT_EQ(q.ParamCount(), 1);
}

// What a statement returned, every value as its field's AsString.
struct Rows {
  // Column names in field order: values[r][i] belongs to names[i], which is the pairing that at()
  // relies on.
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> values;

  int count() const { return static_cast<int>(values.size()); }
  // Fails loudly on a wrong request: an unknown column throws runtime_error, and a row out of
  // range throws out_of_range through vector::at. A negative row does too, since the cast makes it
  // a huge index.
  std::string at(int row, const std::string& column) const {
    auto it = std::find(names.begin(), names.end(), column);
    if (it == names.end()) throw std::runtime_error("no column " + column);
    return values.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(it - names.begin()));
  }
  std::vector<std::string> column(const std::string& name) const {
    std::vector<std::string> out;
    for (int r = 0; r < count(); ++r) out.push_back(at(r, name));
    return out;
  }
  // As a set this drops both the row order and repeats, so an order listed twice goes unnoticed
  // here; compare column() or count() where that matters.
  std::set<int> orders() const {
    std::set<int> out;
    for (const std::string& seq : column("SEQUENCIAL_PEDIDO")) out.insert(std::stoi(seq));
    return out;
  }
  // The value of a column in the row of one order.
  std::string of(int seq, const std::string& column) const {
    // An order that is not listed gives a text of its own, not an empty one, because an empty
    // value is a valid expectation in several cases below.
    for (int r = 0; r < count(); ++r)
      if (at(r, "SEQUENCIAL_PEDIDO") == std::to_string(seq)) return at(r, column);
    return "<order " + std::to_string(seq) + " not listed>";
  }
};

// Covers 1 to 20 December 2026 for one company. Region, billing type and payment condition keep
// their defaults of 0, 0 and "0", so they restrict nothing until a test sets them.
SearchFilters filters(double empresa = 1) {
  SearchFilters f;
  f.codigoEmpresa = empresa;
  f.dataInicial = EncodeDate(2026, 12, 1);
  f.dataFinal = EncodeDate(2026, 12, 20);
  return f;
}

// Runs statements against a database file that belongs to one test. The base data is loaded once
// per suite into a template file, and each test works on its own copy, so orders added by one test
// cannot reach another. add() writes through one connection, open() reads through a fresh one, and
// run(), list() and totals() are layers over open() that load a statement and bind its parameters.
class WindowQueries : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time apart, and the name keeps the
  // files within one process apart.
  static fs::path temp(const std::string& name) {
    return fs::temp_directory_path() / ("vorna_orders_" + std::to_string(getpid()) + "_" + name + ".db");
  }
  static fs::path templatePath() { return temp("base"); }

  // Removes a leftover first, since a process id can come round again and the base would then be
  // loaded on top of old data. The connection ends with this function, before SetUp copies the
  // file.
  static void SetUpTestSuite() {
    fs::remove(templatePath());
    ConnectionOptions o;
    o.path = templatePath().string();
    Connection c(o);
    loadOrdersBase(c);
  }
  static void TearDownTestSuite() { fs::remove(templatePath()); }

  void SetUp() override {
    // The name of the running test makes the path; add() and open() both use it, so they work on
    // the same copy.
    path_ = temp(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::copy_file(templatePath(), path_, fs::copy_options::overwrite_existing);
  }
  void TearDown() override { fs::remove(path_); }

  void add(const std::vector<Order>& orders) {
    ConnectionOptions o;
    o.path = path_.string();
    Connection c(o);
    addOrders(c, orders);
    // open() reads through another connection, which sees only committed rows; without this the
    // orders would be missing from the lists.
    c.commit();
  }

  // Opens the SQL that load puts into a query on "Data_Base" of a connection whose USER is user.
  Rows open(const std::string& user, const std::function<void(TQuery&)>& load) {
    // The query finds its connection by name: database and query share the session and the name
    // "Data_Base", and Attach puts the connection behind it. The locals are destroyed in reverse
    // order, so the query goes first and the connection outlives everything that uses it.
    ConnectionOptions o;
    o.path = path_.string();
    o.userName = user;
    Connection c(o);
    auto routines = host::registerHostRoutines(c);
    Session session;
    TDatabase db(nullptr, &session);
    db.setDatabaseName("Data_Base");
    db.Attach(&c);
    TQuery q(nullptr, &session);
    q.setDatabaseName("Data_Base");
    load(q);
    q.Open();
    Rows rows;
    // The names are read outside the row loop, so a result without rows still has its columns.
    for (int i = 0; i < q.FieldCount(); ++i) rows.names.push_back(q.Fields()[i].FieldName());
    for (q.First(); !q.Eof(); q.Next()) {
      rows.values.emplace_back();
      // Values are copied out as strings, so the Rows returned stay usable after the query and the
      // connection are gone.
      for (int i = 0; i < q.FieldCount(); ++i) rows.values.back().push_back(q.Fields()[i].AsString());
    }
    q.Close();
    db.Detach();
    return rows;
  }
  Rows run(const std::string& user, Statement s, const std::function<void(TQuery&)>& bind = {}) {
    return open(user, [&](TQuery& q) {
      // Loading comes before binding, because the parameters belong to the SQL just loaded. bind
      // may be left empty for statements without parameters, and calling an empty std::function
      // would throw.
      loadStatement(q, s);
      if (bind) bind(q);
    });
  }

  Rows list(const std::string& user, const SearchFilters& f, const std::function<void(TQuery&)>& more = {}) {
    return run(user, Statement::EspecieCobranca, [&](TQuery& q) {
      // The filters are bound first and more runs after them, so a test can overwrite a parameter,
      // for instance clear it to NULL.
      bindSearchFilters(q, f);
      if (more) more(q);
    });
  }
  Rows totals(const std::string& user, const SearchFilters& f, const std::function<void(TQuery&)>& more = {}) {
    // Takes the same filters in the same order as list(), so that a test can compare both
    // statements under equal conditions.
    return run(user, Statement::PedidoCarteira, [&](TQuery& q) {
      bindSearchFilters(q, f);
      if (more) more(q);
    });
  }

  fs::path path_;
};

// Each case is one order whose value shows which quantity the statement picked. The items cost 10
// a unit unless a case says otherwise, so 125 means the weighed 12.5 was taken and not the ordered
// 5; 150 means 5 units at the product's net weight of 3.
TEST_F(WindowQueries, OrderValueByQuantityRuleRoundedPerItem) {
  struct Case {
    const char* what;
    std::vector<Item> itens{};
    const char* valor;
  };
  // The rounding case tells rounding per item from rounding the sum: 2.5 x 1.15 is 2.875, which
  // becomes 2.88, and two of them make 5.76, while rounding the sum of 5.75 would leave 5.75.
  // Expected values carry a decimal comma, as AsString gives them.
  const std::vector<Case> cases = {
      {"shipped, by the unit, KG by weight unit: the weighed quantity",
       {{.expedido = "1", .tipo = "'U'", .produto = 1, .quantidade = "5", .peso = "12.5"}}, "125"},
      {"... weighed 0: the item's average weight",
       {{.expedido = "1", .tipo = "'U'", .produto = 1, .quantidade = "5", .peso = "0", .pesoMedio = "2"}}, "100"},
      {"... nothing weighed: the product's net weight",
       {{.expedido = "1", .tipo = "'U'", .produto = 1, .quantidade = "5"}}, "150"},
      {"... KG by measure unit, no weight anywhere: 0", {{.expedido = "1", .tipo = "'U'", .produto = 2, .quantidade = "5"}},
       "0"},
      {"shipped, by the unit, not KG (weight unit UN): the shipped quantity",
       {{.expedido = "1", .tipo = "'U'", .produto = 3, .quantidade = "5", .expedida = "4", .peso = "7"}}, "40"},
      {"... shipped 0: the ordered quantity",
       {{.expedido = "1", .tipo = "'U'", .produto = 3, .quantidade = "5", .expedida = "0"}}, "50"},
      {"shipped, not by the unit: the weighed quantity",
       {{.expedido = "1", .produto = 1, .quantidade = "5", .peso = "6"}}, "60"},
      {"... nothing weighed: the ordered quantity", {{.expedido = "1", .produto = 4, .quantidade = "5"}}, "50"},
      {"not shipped, by the unit, KG: the estimated weight, the weighed one left aside",
       {{.tipo = "'U'", .produto = 2, .quantidade = "5", .peso = "9", .pesoMedio = "1.5"}}, "75"},
      {"not shipped (empty), by the unit, KG: the product's net weight",
       {{.expedido = "NULL", .tipo = "'U'", .produto = 1, .quantidade = "4"}}, "120"},
      {"not shipped, by the unit, not KG: the ordered quantity",
       {{.tipo = "'U'", .produto = 4, .quantidade = "5", .expedida = "3"}}, "50"},
      {"not shipped, not by the unit: the ordered quantity", {{.produto = 1, .quantidade = "3", .peso = "8"}}, "30"},
      {"... no quantity: 0", {{.quantidade = "NULL"}}, "0"},
      {"no unit price: 0", {{.quantidade = "3", .unitario = "NULL"}}, "0"},
      {"each item rounded to the cent (2,875 each)",
       {{.quantidade = "2.5", .unitario = "1.15"}, {.quantidade = "2.5", .unitario = "1.15"}}, "5,76"},
      {"no items: 0", {}, "0"},
  };
  std::vector<Order> orders;
  // The index ties a case to its order: case 0 is order 100 and the last of the 16 is order 115.
  // Cases can be added or moved without renumbering, and one query serves them all.
  for (std::size_t i = 0; i < cases.size(); ++i)
    orders.push_back({.seq = 100 + static_cast<int>(i), .itens = cases[i].itens});
  add(orders);
  const Rows rows = list("TODAS", filters());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(rows.of(100 + static_cast<int>(i), "VALOR_TOTAL"), cases[i].valor) << cases[i].what;
}

// Several rules can fit one order, so the cases check precedence as well as each rule. A refused
// order that is not closed is "Reprovado", though an approved one that is not closed is
// "Incompleto".
TEST_F(WindowQueries, SituationIsTheFirstRuleThatHolds) {
  const Item item;  // 10,00, not shipped
  const Item shipped{.expedido = "1"};
  struct Case {
    const char* what;
    Order order;
    const char* situacao;
  };
  // An empty expectation means that the order is listed but no rule holds. Some cases differ in
  // one field only: with billing type 9 and a value of 10, the order is "Incompleto" for the
  // default customer, without a text for customer 2 and "Pendente" in company 12. An approved
  // order without items has its own case, since "every item shipped" is also true of no items at
  // all.
  const std::vector<Case> cases = {
      {"typed, closed, with items, mixed table", {.situacao = "'E'", .itens = {item}}, "Pendente"},
      {"... a table that is not mixed", {.situacao = "'E'", .tabela = 2, .itens = {item}}, "Pendente"},
      {"... under the minimum where the company cuts automatically",
       {.empresa = 12, .situacao = "'E'", .especie = 9, .itens = {item}}, "Pendente"},
      {"typed, not closed (empty)", {.situacao = "'E'", .fechado = "NULL", .itens = {item}}, "Incompleto"},
      {"approved but not closed", {.fechado = "0", .itens = {item}}, "Incompleto"},
      {"typed without items", {.situacao = "'E'"}, "Incompleto"},
      {"approved without items (not Expedido)", {}, "Incompleto"},
      {"under the representative's minimum", {.situacao = "'E'", .especie = 9, .itens = {item}}, "Incompleto"},
      {"under the minimum, the customer has one billing type of its own",
       {.situacao = "'E'", .especie = 9, .cliente = 2, .itens = {item}}, ""},
      {"approved, refused by Sintegra", {.sintegra = "'N'", .itens = {item}}, "Incompleto"},
      {"typed, mixed flag empty", {.situacao = "'E'", .tabela = 3, .itens = {item}}, ""},
      {"approved, every item shipped", {.itens = {shipped, shipped}}, "Expedido"},
      {"approved, one of two items weighed",
       {.itens = {{.expedido = "1", .peso = "3"}, item}}, "Em Expedição"},
      {"approved, a quantity shipped but no item marked", {.itens = {{.expedida = "2"}}}, "Em Expedição"},
      {"approved, nothing shipped", {.itens = {item}}, "Aprovado"},
      {"refused, even when not closed", {.situacao = "'R'", .fechado = "0"}, "Reprovado"},
      {"another status, closed", {.situacao = "'X'", .itens = {item}}, ""},
  };
  std::vector<Order> orders;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    orders.push_back(cases[i].order);
    // The number is set on the copy, so the cases need not carry one; it must follow the same 200
    // + i that the checks below use.
    orders.back().seq = 200 + static_cast<int>(i);
  }
  add(orders);
  // A search covers a single company, so the case set in company 12 needs a list of its own; the
  // loop below picks the list by the order's company.
  const Rows one = list("TODAS", filters(1));
  const Rows twelve = list("TODAS", filters(12));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int seq = 200 + static_cast<int>(i);
    const Rows& rows = cases[i].order.empresa == 12 ? twelve : one;
    EXPECT_EQ(rows.of(seq, "SITUACAO_PED"), cases[i].situacao) << cases[i].what;
  }
}

// The same user and region go through the list and the totals, so a change to the rights in one
// statement but not in the other fails here.
TEST_F(WindowQueries, RightsDecideWhichOrdersAUserSees) {
  add({{.seq = 401},                                 // region 10, neither typed nor represented by the user
       {.seq = 402, .regiao = 20},                   // another region
       {.seq = 403, .digitacao = "'PROPRIO'"},       // typed by PROPRIO
       {.seq = 404, .representante = 51}});          // represented by PROPRIO
  struct Case {
    const char* user;
    double regiao;
    std::set<int> visible;
  };
  // The region filter narrows what a user may see and never widens it: VENDA_SUL gets the same
  // three orders for 0 and for 10, and nothing for 20, although order 402 is there.
  const std::vector<Case> cases = {
      {"TODAS", 0, {401, 402, 403, 404}},  // every region, every order
      {"VENDA_SUL", 0, {401, 403, 404}},   // his region only
      {"VENDA_SUL", 10, {401, 403, 404}},
      {"VENDA_SUL", 20, {}},               // another region's code lists nothing
      {"DOIS", 0, {}},                     // region flag 2
      {"NULO", 0, {}},                     // region flag empty
      {"SEMFUNC", 0, {}},                  // no employee row
      {"PROPRIO", 0, {403, 404}},          // own orders: typed or represented
      {"VPU2", 0, {}},                     // own-orders flag 2
  };
  for (const Case& k : cases) {
    SearchFilters f = filters();
    f.regiaoVenda = k.regiao;
    EXPECT_EQ(list(k.user, f).orders(), k.visible) << k.user << " region " << k.regiao;
    // The totals have a row per billing type, so the counts are summed before the comparison. A
    // user who sees nothing gets no rows, and the sum stays 0.
    int counted = 0;
    for (const std::string& n : totals(k.user, f).column("QTDE_COBRANCA")) counted += std::stoi(n);
    EXPECT_EQ(counted, static_cast<int>(k.visible.size())) << k.user << " region " << k.regiao << " (totals)";
  }
}

// Order 300 is the plain one; those from 301 to -306 each differ from it in one respect that keeps
// them off the list. Orders 307 and 308 show that a load or a return that cannot be found does not
// drop the order.
TEST_F(WindowQueries, ExcludedOrdersAndTheSalesTeamInTheTotals) {
  add({{.seq = 300, .itens = {Item{}}},
       {.seq = 301, .container = true, .itens = {Item{}}},
       {.seq = 302, .situacao = "'C'", .itens = {Item{}}},
       {.seq = 303, .situacao = "'F'", .itens = {Item{}}},
       {.seq = 304, .empresa = 3, .itens = {Item{}}},
       {.seq = 305, .equipe = "7", .itens = {Item{}}},
       {.seq = -306, .itens = {Item{}}},
       {.seq = 307, .romaneio = "900", .devolucao = "3001", .itens = {Item{}}},  // load and return found
       {.seq = 308, .romaneio = "901", .devolucao = "3999", .itens = {Item{}}}});  // neither found
  EXPECT_EQ(list("TODAS", filters()).orders(), (std::set<int>{300, 307, 308}));
  const Rows t = totals("TODAS", filters());
  // Ends the test here if the row count is wrong, since at() would throw on a missing row. One row
  // is right because these orders share a billing type.
  ASSERT_EQ(t.count(), 1);
  EXPECT_EQ(t.at(0, "QTDE_COBRANCA"), "4");  // the sales team's order counts
  // Orders 300, 305, 307 and 308 at 10 each; 305 is the one that the list leaves out.
  EXPECT_EQ(t.at(0, "VALOR_TOTAL"), "40");
}

TEST_F(WindowQueries, FiltersAndDateBounds) {
  // The orders numbered from 601 belong to company 12 and serve the filter cases, those numbered
  // from 501 belong to company 1 and serve the date cases, so neither half disturbs the other.
  add({{.seq = 601, .empresa = 12, .especie = 7},
       {.seq = 602, .empresa = 12, .regiao = 20, .especie = 7, .condicao = 2},
       {.seq = 603, .empresa = 12, .especie = 8},
       {.seq = 604, .empresa = 12, .especie = 9},
       {.seq = 501, .emissao = "30/11/2026"},
       {.seq = 502, .emissao = "01/12/2026"},
       {.seq = 503, .emissao = "20/12/2026"},
       {.seq = 504, .emissao = "20/12/2026 10:00:00"},
       {.seq = 505, .emissao = "21/12/2026"}});
  const std::set<int> all12 = {601, 602, 603, 604};
  struct Case {
    const char* what;
    std::function<void(SearchFilters&)> filter;
    std::function<void(TQuery&)> param;  // a value the window never binds
    std::set<int> listed;
  };
  // NULL and an empty text both stand for every payment condition, while "av" finds nothing
  // because the code is compared with its case: only "AV" matches order 602.
  const std::vector<Case> cases = {
      {"every region", [](SearchFilters&) {}, {}, all12},
      {"region 20", [](SearchFilters& f) { f.regiaoVenda = 20; }, {}, {602}},
      {"region without orders", [](SearchFilters& f) { f.regiaoVenda = 30; }, {}, {}},
      {"billing type 8", [](SearchFilters& f) { f.especieCobranca = 8; }, {}, {603}},
      {"billing type empty", {}, [](TQuery& q) { q.ParamByName("ESPECIE_COBRANCA").Clear(); }, all12},
      {"payment condition AV", [](SearchFilters& f) { f.condicaoPagamento = "AV"; }, {}, {602}},
      {"payment condition ''", [](SearchFilters& f) { f.condicaoPagamento = ""; }, {}, all12},
      {"payment condition empty", {}, [](TQuery& q) { q.ParamByName("CONDICAO_PAGAMENTO").Clear(); }, all12},
      {"payment condition without orders", [](SearchFilters& f) { f.condicaoPagamento = "av"; }, {}, {}},
  };
  for (const Case& k : cases) {
    SearchFilters f = filters(12);
    // A case that changes only a parameter leaves its filter empty, and calling an empty
    // std::function would throw.
    if (k.filter) k.filter(f);
    EXPECT_EQ(list("TODAS", f, k.param).orders(), k.listed) << k.what;
  }

  struct Range {
    const char* what;
    TDateTime from, to;
    std::set<int> listed;
  };
  const TDateTime first = EncodeDate(2026, 12, 1), last = EncodeDate(2026, 12, 20);
  // Order 504, issued at 10:00 on the 20th, lies after the upper bound of midnight on that day.
  // The last case adds 0.75 of a day, which is 18:00. Bound as given, the range would lose 502,
  // issued at midnight on the 1st, and gain 504; cut to whole days it gives 502 and 503 again.
  const std::vector<Range> ranges = {
      {"both bounds included; a time on the end day falls outside", first, last, {502, 503}},
      {"equal dates", last, last, {503}},
      {"equal dates, first day", first, first, {502}},
      {"dates given with a time are bound at midnight", first + 0.75, last + 0.75, {502, 503}},
  };
  for (const Range& r : ranges) {
    SearchFilters f = filters(1);
    f.dataInicial = r.from;
    f.dataFinal = r.to;
    EXPECT_EQ(list("TODAS", f).orders(), r.listed) << r.what;
  }
}

// Order 801 has a bank, a representative and an item; order 802 has no items, another customer and
// a creation time. Together they show each kind of text both filled and empty.
TEST_F(WindowQueries, ListColumnsAndTexts) {
  add({{.seq = 801, .empresa = 12, .especie = 7, .representante = 51, .itens = {{.quantidade = "1", .unitario = "1234.5"}}},
       {.seq = 802, .empresa = 12, .criacao = "09/12/2026 08:05:09", .cliente = 2}});
  const Rows rows = list("TODAS", filters(12));
  // Compares the names with their order, so a column that is renamed, moved or added in the SQL
  // fails here.
  EXPECT_EQ(rows.names,
            (std::vector<std::string>{
                "FLAG", "CODIGO_EMPRESA", "SITUACAO", "SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "SEQUENCIAL_ROMANEIO",
                "DATA_EMISSAO", "CRIACAO", "CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO",
                "ID_ESPECIE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA", "ESPECIE_COBRANCA_DETALHE", "CODIGO_BANCO", "NOME",
                "VALOR_TOTAL", "CODIGO_CLIENTE", "NOME_FANTASIA_CLIENTE", "RAZAO_SOCIAL_CLIENTE",
                "CODIGO_REPRESENTANTE", "CODIGO_ENTIDADE_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE",
                "NOME_FANTASIA_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA", "REGIAO_VENDA", "VALOR_TOTAL_GERAL",
                "SITUACAO_PED", "VALOR_TOTAL_GERAL_FORMATADO", "VALOR_TOTAL_FORMATADO"}));
  ASSERT_EQ(rows.count(), 2);
  EXPECT_EQ(rows.column("NUMERO_PEDIDO"), (std::vector<std::string>{"10802", "10801"}));
  // The formatted values are 16 characters wide with leading blanks, so the spaces in the expected
  // texts count.
  const std::vector<std::pair<const char*, const char*>> first = {
      {"FLAG", "0"}, {"CODIGO_EMPRESA", "12"}, {"SITUACAO", "A"}, {"SEQUENCIAL_ROMANEIO", ""},
      {"DATA_EMISSAO", "10/12/2026"}, {"CRIACAO", "10/12/2026 00:00:00"}, {"CODIGO_CONDICAO_PAGAMENTO", "30/60"},
      {"DESCRICAO_CONDICAO_PAGAMENTO", "30/60 dias"}, {"ESPECIE_COBRANCA_DETALHE", "7 - Boleto"},
      {"CODIGO_BANCO", "101"}, {"NOME", "Banco Alvorada"}, {"VALOR_TOTAL", "1234,5"}, {"CODIGO_CLIENTE", "1"},
      {"NOME_FANTASIA_CLIENTE", "Bom Corte"}, {"RAZAO_SOCIAL_CLIENTE", "Açougue Bom Corte Ltda"},
      {"CODIGO_REPRESENTANTE", "51"}, {"CODIGO_ENTIDADE_REPRESENTANTE", "9500"},
      {"RAZAO_SOCIAL_REPRESENTANTE", "Fábio Próprio Representações"}, {"NOME_FANTASIA_REPRESENTANTE", "Próprio"},
      {"SEQUENCIAL_REGIAO_VENDA", "10"}, {"REGIAO_VENDA", "Sul"}, {"VALOR_TOTAL_GERAL", "1234,5"},
      {"VALOR_TOTAL_GERAL_FORMATADO", "       1.234,500"}, {"VALOR_TOTAL_FORMATADO", "       1.234,500"}};
  for (const auto& [column, text] : first) EXPECT_EQ(rows.of(801, column), text) << column;
  // Order 802 is worth 0 but still carries 1234,5 in VALOR_TOTAL_GERAL: that column is the sum of
  // the whole list, repeated on each row.
  const std::vector<std::pair<const char*, const char*>> second = {
      {"CRIACAO", "09/12/2026 08:05:09"}, {"ESPECIE_COBRANCA_DETALHE", "1 - Carteira"}, {"CODIGO_BANCO", ""},
      {"NOME", ""}, {"NOME_FANTASIA_CLIENTE", ""}, {"VALOR_TOTAL", "0"}, {"VALOR_TOTAL_GERAL", "1234,5"},
      {"VALOR_TOTAL_FORMATADO", "           0,000"}};
  for (const auto& [column, text] : second) EXPECT_EQ(rows.of(802, column), text) << column;
}

TEST_F(WindowQueries, NumberTextsAsOracleWritesThem) {
  struct Case {
    const char* sql;
    const char* text;
  };
  // A format mask keeps one place in front for the sign, blank for a positive number. The 15
  // characters of the long mask therefore give 16, and '09' turns 1 into " 01", the blank seen in
  // "( 01)" in the company list. In the last case 2.875 is rounded up to 2.88.
  const std::vector<Case> cases = {
      {"TO_CHAR(0, '999G999G990D000', 'NLS_Numeric_characters=,.')", "           0,000"},
      {"TO_CHAR(1234.5, '999G999G990D000', 'NLS_Numeric_characters=,.')", "       1.234,500"},
      {"TO_CHAR(999999999.999, '999G999G990D000', 'NLS_Numeric_characters=,.')", " 999.999.999,999"},
      {"TO_CHAR(1, '09')", " 01"},
      {"TO_CHAR(12, '09')", " 12"},
      {"ROUND(1.15 * 2.5, 2)", "2,88"},
  };
  for (const Case& k : cases) {
    // Puts the SQL straight into the empty query without a statement file; the alias V gives the
    // value a column name to ask for.
    const Rows r = open("TODAS", [&](TQuery& q) { q.SQL().Add(std::string("SELECT ") + k.sql + " V FROM DUAL"); });
    EXPECT_EQ(r.at(0, "V"), k.text) << k.sql;
  }
}

// Type 7 adds 100 and 200, type 8 adds 10 and 20, and type 9 adds 1234.5, 5 and 1. The rows are
// expected from the largest sum down: 1240.5, 300 and 30. Type 9 has three orders but counts two,
// because 707 has no number.
TEST_F(WindowQueries, TotalsPerBillingType) {
  const Item cem{.quantidade = "10"};
  add({{.seq = 701, .empresa = 12, .especie = 7, .itens = {cem}},
       {.seq = 702, .empresa = 12, .especie = 7, .itens = {cem, cem}},
       {.seq = 703, .empresa = 12, .especie = 8, .itens = {Item{}}},
       {.seq = 704, .empresa = 12, .especie = 8, .itens = {Item{}, Item{}}},
       {.seq = 705, .empresa = 12, .especie = 9, .itens = {{.unitario = "1234.5"}}},
       {.seq = 706, .empresa = 12, .especie = 9, .equipe = "3", .itens = {{.unitario = "5"}}},
       {.seq = 707, .empresa = 12, .especie = 9, .numero = "NULL", .itens = {{.unitario = "1"}}}});
  const Rows t = totals("TODAS", filters(12));
  EXPECT_EQ(t.names, (std::vector<std::string>{"QTDE_COBRANCA", "DESCRICAO_ESPECIE_COBRANCA", "VALOR_TOTAL",
                                               "VALOR_TOTAL_FORMATADO"}));
  // Two billing types described "Boleto" keep a row each; an order without a number adds its value, not a count.
  EXPECT_EQ(t.values, (std::vector<std::vector<std::string>>{
                          {"2", "Depósito", "1240,5", "       1.240,500"},
                          {"2", "Boleto", "300", "         300,000"},
                          {"2", "Boleto", "30", "          30,000"}}));

  const Rows l = list("TODAS", filters(12));
  // Order 706 is absent because it has a sales team, and 707, the one without a number, comes
  // first.
  EXPECT_EQ(l.column("SEQUENCIAL_PEDIDO"), (std::vector<std::string>{"707", "705", "704", "703", "702", "701"}));
  // The list's sum is 100 + 200 + 10 + 20 + 1234.5 + 1 = 1565.5. It is 5 less than the three
  // totals together, which include order 706. Checking the first and the last row shows that the
  // sum does not build up from row to row.
  EXPECT_EQ(l.at(0, "VALOR_TOTAL_GERAL"), "1565,5");
  EXPECT_EQ(l.at(5, "VALOR_TOTAL_GERAL_FORMATADO"), "       1.565,500");

  SearchFilters none = filters(12);
  none.dataInicial = none.dataFinal = EncodeDate(2026, 11, 1);
  // A search that finds nothing gives no totals row at all, not a row of zeros, so a reader of the
  // totals has to allow for an empty result.
  EXPECT_EQ(totals("TODAS", none).count(), 0);
}

TEST_F(WindowQueries, CompaniesPermissionAndLookupLists) {
  const Rows empresas = run("TODAS", Statement::Empresa);
  EXPECT_EQ(empresas.names, (std::vector<std::string>{"CODIGO_EMPRESA", "RAZAO_SOCIAL"}));
  EXPECT_EQ(empresas.values, (std::vector<std::vector<std::string>>{{"1", "( 01) Frigorífico Alfa Ltda"},
                                                                     {"12", "( 12) Entreposto Doze S.A."}}));
  EXPECT_EQ(run("VENDA_SUL", Statement::Empresa).column("CODIGO_EMPRESA"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(run("SEMFUNC", Statement::Empresa).count(), 0);  // a right to a company that does not exist

  // Binds the same name that the connection uses, so each call asks for the permissions of the
  // connected user.
  auto permission = [&](const char* usuario) {
    return run(usuario, Statement::VerificaPermissao,
               [&](TQuery& q) { q.ParamByName("USUARIO").AsString(usuario); });
  };
  const Rows sul = permission("VENDA_SUL");  // a LIKE would also match VENDAXSUL, who sees every region
  EXPECT_EQ(sul.names, (std::vector<std::string>{"VISUALIZAR_PEDIDOS", "VISUALIZA_PEDIDOS_USUARIO", "ALTERAR_PEDIDOS",
                                                 "ALTERA_PEDIDO_APROVADO", "CANCELAR_PEDIDO", "VISUALIZAR_REGIOES"}));
  EXPECT_EQ(sul.values, (std::vector<std::vector<std::string>>{{"0", "0", "1", "0", "0", "0"}}));
  EXPECT_EQ(permission("SEMFUNC").count(), 0);
  // As a pattern "%" would match every user name; no rows means that it is compared as plain text.
  EXPECT_EQ(permission("%").count(), 0);

  using Table = std::vector<std::vector<std::string>>;
  const Rows regioes = run("TODAS", Statement::RegioesVenda);
  EXPECT_EQ(regioes.names, (std::vector<std::string>{"Código", "Nome"}));
  // The regions come by code, not by name: Sul, Norte and Centro-Oeste are not in alphabetical
  // order. The row 0 stays in front.
  EXPECT_EQ(regioes.values, (Table{{"0", "< Todas >"}, {"10", "Sul"}, {"20", "Norte"}, {"30", "Centro-Oeste"}}));
  EXPECT_EQ(run("VENDA_SUL", Statement::RegioesVendaUsuario).values, (Table{{"0", "< Todas >"}, {"10", "Sul"}}));
  // A user without regions still gets the row 0, so this lookup list is not empty even then.
  EXPECT_EQ(run("SEMFUNC", Statement::RegioesVendaUsuario).values, (Table{{"0", "< Todas >"}}));

  const Rows condicoes = run("TODAS", Statement::CondicoesPagamento);
  EXPECT_EQ(condicoes.names, (std::vector<std::string>{"Código", "Descrição"}));
  // The codes are texts such as "30/60", which is why the search filter holds the payment
  // condition as a string with "0" for all.
  EXPECT_EQ(condicoes.values, (Table{{"0", "< Todas >"}, {"30/60", "30/60 dias"}, {"AV", "À vista"}}));
  const Rows especies = run("TODAS", Statement::EspeciesCobranca);
  EXPECT_EQ(especies.names, (std::vector<std::string>{"Código", "Descrição"}));
  // Types 7 and 8 share the description "Boleto" and both stay, so only the code tells them apart.
  EXPECT_EQ(especies.values,
            (Table{{"0", "< Todas >"}, {"1", "Carteira"}, {"7", "Boleto"}, {"8", "Boleto"}, {"9", "Depósito"}}));

  auto region = [&](const char* user, double code) {
    return run(user, Statement::RegiaoVendaDoUsuario,
               [&](TQuery& q) { q.ParamByName("SEQUENCIAL_REGIAO_VENDA").AsFloat(code); });
  };
  // One region can come back in several rows, so a caller should ask whether there is a row, not
  // whether there is exactly one.
  EXPECT_EQ(region("VENDA_SUL", 10).column("NOME"), (std::vector<std::string>{"Sul", "Sul"}));
  EXPECT_EQ(region("VENDA_SUL", 20).count(), 0);
  // TODAS sees every region in the order list and still gets no row here: the statement knows only
  // regions assigned to the user. An empty result therefore does not by itself mean that the user
  // may not see the region.
  EXPECT_EQ(region("TODAS", 10).count(), 0);
}

}  // namespace
}  // namespace vorna::orders
