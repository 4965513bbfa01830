// The keys the host keeps unique: `vorna-host init` gives a database, on a file and on a database server, where no
// key of the host holds two rows; a second row with a key that is there is refused on both engines with Oracle's
// ORA-00001 naming the table and the key; and the demo's Pelgar returns print each of their items once, at the
// places of the form.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/server_fixture.h"
#include "tests/support/files.h"
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace vorna {
namespace {

// A key of the host and a statement that gives it a second row. The statements that reuse a value take one that
// the demo holds; the others insert their own row first (`before`).
struct Key {
  const char* table;
  const char* columns;
  const char* named;  // how the refusal names it
  const char* before;
  const char* second;
};
const Key kKeys[] = {
    {"VORNA_MAT.ESTADO", "UF", "VORNA_MAT.ESTADO.UF", "",
     "INSERT INTO VORNA_MAT.ESTADO (CODIGO_REGIAO_UF, DESCRICAO, UF) VALUES (98, 'Mato Grosso do Sul', 'MS')"},
    {"VORNA_MAT.ESTADO", "CODIGO_REGIAO_UF", "VORNA_MAT.ESTADO.CODIGO_REGIAO_UF", "",
     "INSERT INTO VORNA_MAT.ESTADO (CODIGO_REGIAO_UF, DESCRICAO, UF) VALUES (50, 'Outro', 'ZZ')"},
    {"VORNA_VEN.PRODUTO", "CODIGO_PRODUTO", "VORNA_VEN.PRODUTO.CODIGO_PRODUTO", "",
     "INSERT INTO VORNA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO) VALUES (987654321, 1001)"},
    {"VORNA_VEN.ENTIDADE", "ID_ENTIDADE", "VORNA_VEN.ENTIDADE.ID_ENTIDADE", "",
     "INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE) SELECT MIN(ID_ENTIDADE) FROM VORNA_VEN.ENTIDADE"},
    {"VORNA_VEN.CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
     "VORNA_VEN.CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO", "",
     "INSERT INTO VORNA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO) "
     "SELECT MIN(SEQUENCIAL_CONDICAO_PAGAMENTO) FROM VORNA_VEN.CONDICAO_PAGAMENTO"},
    {"VORNA_FIN.LOCAL_ENTREGA", "SEQUENCIAL_LOCAL_ENTREGA", "VORNA_FIN.LOCAL_ENTREGA.SEQUENCIAL_LOCAL_ENTREGA",
     "INSERT INTO VORNA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CIDADE) VALUES (987654321, 'Dourados')",
     "INSERT INTO VORNA_FIN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CIDADE) VALUES (987654321, 'Maracaju')"},
    {"VORNA_VEN.CONTAINER", "ID_CONTAINER", "VORNA_VEN.CONTAINER.ID_CONTAINER", "",
     "INSERT INTO VORNA_VEN.CONTAINER (ID_CONTAINER) SELECT MIN(ID_CONTAINER) FROM VORNA_VEN.CONTAINER"},
    {"VORNA_VEN.INVOICE", "ID_INVOICE", "VORNA_VEN.INVOICE.ID_INVOICE", "",
     "INSERT INTO VORNA_VEN.INVOICE (ID_INVOICE) SELECT MIN(ID_INVOICE) FROM VORNA_VEN.INVOICE"},
    {"VORNA_VEN.ORDEM_VENDA", "ID_ORDEM_VENDA", "VORNA_VEN.ORDEM_VENDA.ID_ORDEM_VENDA", "",
     "INSERT INTO VORNA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA) SELECT MIN(ID_ORDEM_VENDA) FROM VORNA_VEN.ORDEM_VENDA"},
    // Primary keys are named the same way, one column or several.
    {"VORNA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "VORNA_MAT.NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA", "",
     "INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA) SELECT MIN(SEQUENCIAL_NOTA_SAIDA) "
     "FROM VORNA_MAT.NOTA_SAIDA"},
    {"VORNA_MAT.FAMILIA", "CODIGO_GRUPO, CODIGO_FAMILIA",
     "VORNA_MAT.FAMILIA.CODIGO_GRUPO, VORNA_MAT.FAMILIA.CODIGO_FAMILIA", "",
     "INSERT INTO VORNA_MAT.FAMILIA (CODIGO_GRUPO, CODIGO_FAMILIA, DESCRICAO) VALUES (44201, 1, 'OUTRA')"},
};

std::unique_ptr<Connection> connect(const std::string& database) {
  ConnectionOptions o;
  o.path = database;
  o.mode = TransactionMode::Oracle;
  return std::make_unique<Connection>(o);
}

// The demo database made by `vorna-host init`, on a file or on a database of the test server of its own.
class FreshDemo : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam()) {
      demo = std::make_unique<testing::HostDemo>("vorna-schema-keys");
      ASSERT_TRUE(demo->created);
      database = demo->db;
      return;
    }
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    server = std::make_unique<dbtest::ServerDatabase>();
    database = server->conninfo();
    const testing::HostOutput init = testing::runHostWithOutput("init '" + database + "'");
    ASSERT_EQ(init.code, 0) << init.text;
  }
  std::unique_ptr<testing::HostDemo> demo;
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::string database;
};

TEST_P(FreshDemo, HoldsEveryKeyOnceAndRefusesASecondRowNamingTheTableAndTheKey) {
  auto c = connect(database);
  for (const Key& k : kKeys) {
    std::string notNull;
    for (std::string rest = k.columns; !rest.empty();) {
      const auto comma = rest.find(", ");
      notNull += (notNull.empty() ? "" : " AND ") + rest.substr(0, comma) + " IS NOT NULL";
      rest = comma == std::string::npos ? "" : rest.substr(comma + 2);
    }
    EXPECT_EQ(testing::values(database, std::string("SELECT COUNT(*) FROM (SELECT ") + k.columns + " FROM " +
                                            k.table + " WHERE " + notNull + " GROUP BY " + k.columns +
                                            " HAVING COUNT(*) > 1)"),
              "0")
        << k.named;
    if (*k.before) c->execute(k.before);
    try {
      c->execute(k.second);
      ADD_FAILURE() << "a second row of " << k.named << " was taken";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.oracleCode(), 1) << e.what();
      EXPECT_NE(std::string(e.what()).find(std::string("ORA-00001: unique constraint (") + k.named + ") violated"),
                std::string::npos)
          << e.what();
    }
    c->rollback();
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, FreshDemo, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Server" : "File"; });

// ---- the Pelgar returns against their form ----

// A text of the printer stream where the printer puts it: the sheet, the line (1 at the top, one a line feed) and
// the column of the form's 12-cpi cells where it begins (the position of ESC $ in sixtieths of an inch).
struct Placed {
  int sheet;
  int line;
  int column;
  std::string text;
  int last() const { return column + static_cast<int>(text.size()) - 1; }
};

std::vector<Placed> placedTexts(const std::string& b) {
  std::vector<Placed> out;
  int sheet = 1, line = 1, column = 1;
  bool open = false;
  for (std::size_t i = 0; i < b.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b && i + 1 < b.size()) {
      open = false;
      const char cmd = b[i + 1];
      if (cmd == '$' && i + 3 < b.size()) {
        column = (static_cast<unsigned char>(b[i + 2]) + 256 * static_cast<unsigned char>(b[i + 3])) / 5 + 1;
        i += 3;
      } else if (cmd == 'C') {
        i += b[i + 2] == '\0' ? 3 : 2;
      } else if (cmd == 'W' || cmd == '-' || cmd == 'J' || cmd == '!' || cmd == 'x' || cmd == 't') {
        i += 2;
      } else {
        i += 1;
      }
    } else if (c == '\n') {
      ++line;
      open = false;
    } else if (c == '\f') {
      ++sheet;
      line = 1;
      open = false;
    } else if (c >= 32) {
      if (!open) out.push_back({sheet, line, column, ""});
      out.back().text += static_cast<char>(c);
      open = true;
    } else {
      open = false;  // CR, SI, DC2: the next text is placed by its own ESC $
    }
  }
  return out;
}

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// "###,###,##0.00" and "##0.000#" with the workstation's separators (the demo's: "." thousands, "," decimals).
std::string money(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  std::string digits = buffer;
  const auto point = digits.find('.');
  std::string whole = digits.substr(0, point), grouped;
  for (std::size_t k = 0; k < whole.size(); ++k) {
    if (k > 0 && (whole.size() - k) % 3 == 0) grouped += '.';
    grouped += whole[k];
  }
  return grouped + "," + digits.substr(point + 1);
}
std::string quantity(double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", v);
  std::string text = buffer;
  if (text.back() == '0') text.pop_back();
  text[text.find('.')] = ',';
  return text;
}

// An item as the return holds it (code, quantity, unit price, total) and as a product line of the form shows it:
// the code at column 2, the quantity right-aligned in 10 cells from column 53, the unit price in 10 from 65 and the
// item total in 11 from 79; the product lines begin at line 22.
using Item = std::vector<std::string>;

std::multiset<Item> itemsOfTheSheets(const std::vector<Placed>& texts, int from, int to) {
  std::map<std::pair<int, int>, std::vector<const Placed*>> lines;
  for (const Placed& p : texts)
    if (p.sheet >= from && p.sheet <= to) lines[{p.sheet, p.line}].push_back(&p);
  std::multiset<Item> items;
  for (const auto& [where, placed] : lines) {
    const Placed* code = nullptr;
    for (const Placed* p : placed)
      if (p->column == 2 && where.second >= 22 && trimmed(p->text).find_first_not_of("0123456789") == std::string::npos)
        code = p;
    if (!code) continue;
    auto endingAt = [&](int last) {
      for (const Placed* p : placed)
        if (p->last() == last && p->column > code->column) return trimmed(p->text);
      return std::string("(nothing ends at column " + std::to_string(last) + ")");
    };
    items.insert({trimmed(code->text), endingAt(62), endingAt(74), endingAt(89)});
  }
  return items;
}

TEST(PelgarReturnsOfTheDemo, PrintEachItemOnceAtItsPlaceOnTheForm) {
  testing::HostDemo demo("vorna-schema-keys-pelgar");
  ASSERT_TRUE(demo.created);
  const std::string escp = (demo.dir / "pelgar.escp").string();
  const testing::HostOutput run = testing::runHostWithOutput(
      "print ex_impressao_nota_devolucao_pelgar --keys 44201,44202" + demo.lib + " --output '" + escp + "'");
  ASSERT_EQ(run.code, 0) << run.text;
  const std::vector<Placed> texts = placedTexts(testing::readFile(escp));

  // The returns in the order of their entry invoices; each ends on the sheet with its number at line 61, column 5.
  const std::string order = testing::values(
      demo.db, "SELECT D.ID_DEVOLUCAO_CLIENTE FROM VORNA_VEN.DEVOLUCAO_CLIENTE D, VORNA_MAT.NOTA_ENTRADA N "
               "WHERE D.ID_DEVOLUCAO_CLIENTE IN (44201, 44202) "
               "AND N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA ORDER BY N.NOTA_ENTRADA");
  std::vector<int> lastSheets;
  for (const Placed& p : texts)
    if (p.line == 61 && p.column == 5) lastSheets.push_back(p.sheet);
  ASSERT_EQ(lastSheets.size(), 2u) << order;

  int first = 1;
  std::size_t at = 0;
  for (int last : lastSheets) {
    const std::string id = order.substr(at, order.find(' ', at) - at);
    at = order.find(' ', at) + 1;
    std::multiset<Item> expected;
    ConnectionOptions o;
    o.path = demo.db;
    Connection c(o);
    TDatabase database(nullptr);
    database.setDatabaseName("pelgar");
    database.Attach(&c);
    TQuery q;
    q.setDatabaseName("pelgar");
    q.SQL().Add("SELECT P.CODIGO_PRODUTO, I.QUANTIDADE, I.VALOR_UNITARIO "
                "FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM I, VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA D, VORNA_VEN.PRODUTO P "
                "WHERE I.ID_DEVOLUCAO_CLIENTE_NOTA = D.ID_DEVOLUCAO_CLIENTE_NOTA AND D.ID_DEVOLUCAO_CLIENTE = " + id +
                " AND P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO");
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      const double n = q.Fields()[1].AsFloat(), price = q.Fields()[2].AsFloat();
      expected.insert({q.Fields()[0].AsString(), quantity(n), money(price), money(n * price)});
    }
    q.Close();
    database.Detach();
    ASSERT_FALSE(expected.empty()) << id;
    EXPECT_EQ(itemsOfTheSheets(texts, first, last), expected) << "return " << id << ", sheets " << first << "-" << last;
    first = last + 1;
  }
}

}  // namespace
}  // namespace vorna
