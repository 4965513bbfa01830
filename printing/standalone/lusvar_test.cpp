// Lusvar's standalone forms printed end to end over the demo database: the recorded pages against golden placement
// lists, the numbering committed before the first placement of each invoice, a failure in the numbering block, the
// UF an invoice keeps, two workstations numbering one company at once, and the form's edge cases as a table.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/report/rdprint.h"
#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

const testing::Routine kLusvar = ImpressaoNotaAvulsaLusvar;
const testing::Routine kLusvarNovo = ImpressaoNotaAvulsaLusvarNovo;
constexpr auto at = testing::textoNaFolha;

testing::RunResultAvulsa imprime(StandaloneDatabase& db, const testing::Routine& rotina, std::vector<double> notas,
                                 double propriedade = 0) {
  db.keys(notas);
  return db.run(rotina, {.ruralProperty = propriedade});
}

std::string titulos(StandaloneDatabase& db, int seq) {
  return db.values("SELECT T.NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                   "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = " +
                   std::to_string(seq) + " ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
}
std::string uf(StandaloneDatabase& db, int seq) {
  return db.values("SELECT UF FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
}
void numeraPelaSequencia(StandaloneDatabase& db) { db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0"); }

TEST(LusvarFormulario, EachModelPrintsTheInvoiceOfTheRuralPropertyAtItsPlaces) {
  struct Caso {
    testing::Routine rotina;
    const char* golden;
  } casos[] = {{kLusvar, "lusvar_41200.txt"}, {kLusvarNovo, "lusvar_novo_41200.txt"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = imprime(db, c.rotina, {41200}, 41200);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.columns, 137);
    testing::expectGolden(r.reports[0].model, c.golden);
    EXPECT_EQ(db.nota(41200), "F/4711");  // another setting: nothing written
  }
}

// With controla_formulario 0 the invoice's number, status, UF, titles and the company's sequence are committed
// before anything of it prints: an items query that fails leaves them so after the host's rollback.
TEST(LusvarNumeracao, TheNumberIsCommittedBeforeTheInvoicePrints) {
  StandaloneDatabase db;
  numeraPelaSequencia(db);
  db.exec("DROP TABLE VORNA_VEN.ITEM_GRUPO_ICMS");
  auto r = imprime(db, kLusvar, {41200});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_FALSE(r.reportLeftOpen);
  EXPECT_EQ(db.nota(41200) + " " + db.sequencia(41200) + " " + titulos(db, 41200) + " " + uf(db, 41200),
            "I/4711 4711 4711-1 4711-2 SP");
}

TEST(LusvarNumeracao, SequenceNumbersTitlesAndTheUfKeptOrWritten) {
  StandaloneDatabase db;
  numeraPelaSequencia(db);
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET UF = 'MS' WHERE SEQUENCIAL_NOTA_SAIDA IN (41200, 41201, 41202)");
  auto r = imprime(db, kLusvar, {41200, 41201, 41202, 41203});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports[0].model;
  // 41200: 4711 from the sequence 4710; 41201: 1000000 passed over; 41202: 1234567 prints its last six; 41203 was
  // printed before: its stored number, nothing written.
  EXPECT_EQ(db.nota(41200) + " " + db.nota(41201) + " " + db.nota(41202) + " " + db.nota(41203),
            "I/4711 I/1000001 I/1234567 I/4700");
  EXPECT_EQ(db.sequencia(41200) + " " + db.sequencia(41201) + " " + db.sequencia(41202), "4711 1000001 1234567");
  EXPECT_EQ(titulos(db, 41200), "4711-1 4711-2");
  EXPECT_EQ(titulos(db, 41202), "1234567");  // a title without "-" takes the number alone
  EXPECT_EQ(uf(db, 41200) + " " + uf(db, 41202), "SP MS");  // written; a foreign customer's UF kept
  EXPECT_EQ(at(m, 1, 3, 130), "4711");
  EXPECT_EQ(at(m, 1, 16, 45), "Titulo : 4711-1  VENC : 13/01/2027 Valor : 2969,1");
  EXPECT_EQ(at(m, 3, 3, 130), "000001");
  EXPECT_EQ(at(m, 3, 64, 124), "000001");
  EXPECT_EQ(at(m, 3, 16, 45), "<nada>");  // no titles, no line
  EXPECT_EQ(at(m, 4, 3, 130), "234567");
  EXPECT_EQ(at(m, 5, 64, 124), "234567");
  // The title renumbered before print, without "-": its whole text after the number.
  EXPECT_EQ(at(m, 4, 16, 45), "Titulo : 1234567-1234567  VENC : 20/01/2027 Valor : 1500");
  EXPECT_EQ(at(m, 6, 3, 130), "4700");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST(LusvarNumeracao, APropertyWithoutUfKeepsTheInvoicesUf) {
  StandaloneDatabase db;
  numeraPelaSequencia(db);
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET UF = 'MS' WHERE SEQUENCIAL_NOTA_SAIDA = 41200");
  auto r = imprime(db, kLusvar, {41200}, 41201);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports[0].model, 1, 15, 92), ".");
  EXPECT_EQ(uf(db, 41200), "MS");
  EXPECT_EQ(db.nota(41200), "I/4711");
}

// A failure in the numbering block rolls its transaction back, closes the report without the invoice's sheets and
// reaches the host; the invoice numbered before it stays committed.
// The position of "-" in a title, as the host's VORNA.POS gives it; the title "777" fails.
Variant posOuFalha(Connection&, const std::vector<Variant>& args) {
  const std::string titulo = args.at(0).toString();
  if (titulo == "777") throw EDBEngineError(20003, "ORA-20003: titulo bloqueado");
  const auto p = titulo.find(args.at(1).toString());
  return Variant::fromDouble(p == std::string::npos ? 0 : static_cast<double>(p + 1));
}

TEST(LusvarNumeracao, AFailureInTheBlockRollsBackAndReachesTheHost) {
  StandaloneDatabase db;
  numeraPelaSequencia(db);
  db.connection->registerFunction("VORNA.POS", RoutineResult::Number, posOuFalha);
  auto r = imprime(db, kLusvar, {41200, 41202});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20003"), std::string::npos) << r.error;
  EXPECT_FALSE(r.reportLeftOpen);
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 2);  // the first invoice's two sheets
  EXPECT_EQ(db.nota(41200) + " " + db.nota(41202), "I/4711 F/0");
  EXPECT_EQ(db.sequencia(41202), "1234566");
  EXPECT_EQ(titulos(db, 41202), "777");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

// ---- two workstations on one database file ----------------------------------------------------------------------

class LusvarTrava : public ::testing::Test {
 protected:
  LusvarTrava()
      : arquivo(std::filesystem::temp_directory_path() / ("vorna_lusvar_" + std::to_string(::getpid()) + ".db")) {
    std::filesystem::remove(arquivo);
    ::setenv("VORNA_LOCK_WAIT_SECONDS", "1", 1);
    db = std::make_unique<StandaloneDatabase>(arquivo.string());
    ::unsetenv("VORNA_LOCK_WAIT_SECONDS");
    numeraPelaSequencia(*db);
    ConnectionOptions o;
    o.path = arquivo.string();
    o.mode = TransactionMode::Oracle;
    o.busyTimeoutMs = 100;
    segunda = std::make_unique<Connection>(o);
  }
  ~LusvarTrava() override {
    segunda.reset();
    db.reset();
    std::filesystem::remove(arquivo);
  }
  static constexpr const char* kTrava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";

  std::filesystem::path arquivo;
  std::unique_ptr<StandaloneDatabase> db;
  std::unique_ptr<Connection> segunda;
};

// While the run numbers its invoice the other connection cannot take the sequence; once the run committed, it reads
// the sequence the run left and takes the next number.
TEST_F(LusvarTrava, TwoConnectionsNumberingOneCompanyGetDifferentNumbers) {
  bool bloqueada = false;
  db->connection->registerFunction("VORNA.POS", RoutineResult::Number,
                                   [&](Connection& c, const std::vector<Variant>& args) {
                                     try {
                                       segunda->execute(kTrava);
                                     } catch (const EDatabaseError& e) {
                                       bloqueada = std::string(e.what()).find("ORA-00054") != std::string::npos;
                                     }
                                     return posOuFalha(c, args);
                                   });
  auto r = imprime(*db, kLusvar, {41200});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(bloqueada);
  segunda->execute(kTrava);
  std::string proxima;
  {
    TDatabase outra(nullptr);
    outra.setDatabaseName("segunda_estacao");
    outra.Attach(segunda.get());
    TQuery q;
    q.setDatabaseName("segunda_estacao");
    q.SQL().Add("SELECT MAX(SEQUENCIA_NOTA) + 1 FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41200");
    q.Open();
    proxima = q.Fields()[0].AsString();
    q.Close();
    outra.Detach();
  }
  segunda->rollback();
  EXPECT_EQ(db->nota(41200), "I/4711");
  EXPECT_EQ(proxima, "4712");
}

TEST(LusvarFormulario, EdgeCases) {
  struct Caso {
    const char* nome;
    testing::Routine rotina;
    std::vector<double> notas;
    double propriedade;
    int folhas;
    std::vector<std::tuple<int, int, int, std::string>> textos;  // sheet, line, column, text
  } casos[] = {
      {"nothing selected: the report opened and closed", kLusvar, {}, 41200, 0, {}},
      {"no property: the customer's data", kLusvar, {41200}, 0, 2,
       {{1, 13, 24, "Rua Marechal Rondon 1200"}, {1, 11, 101, "23456789000110"}, {1, 13, 109, "79002000"},
        {2, 13, 109, "79002-000"}}},
      {"a key naming no property", kLusvar, {41200}, 41399, 2, {{1, 13, 24, "Rua Marechal Rondon 1200"}}},
      {"a property without UF, district, city and CNPJ", kLusvar, {41200}, 41201, 2,
       {{1, 13, 24, "Sítio Boa Esperança"}, {1, 13, 81, "."}, {1, 15, 24, "."}, {1, 15, 92, "."},
        {1, 15, 102, "28.300.552-1"}, {1, 11, 101, "23456789000110"}}},
      {"a foreign customer prints no CNPJ, also with a property", kLusvar, {41202}, 41200, 2,
       {{1, 11, 101, ""}, {1, 13, 24, "Fazenda Santa Clara, Estrada MS-080 km 40"}}},
      {"rates: a null one and 12 on the earlier model", kLusvar, {41200}, 0, 2,
       {{1, 19, 133, "  12%"}, {1, 20, 133, "    %"}}},
      {"rates: on the new model", kLusvarNovo, {41200}, 0, 2, {{1, 19, 123, "12%"}, {1, 20, 123, "  %"}}},
      {"14 rows counted print on one sheet", kLusvar, {41201}, 0, 1, {{1, 34, 32, "<nada>"}, {1, 32, 24, "  41213"}}},
      {"15 items: 14 on the first sheet, the 15th under the brought-forward line", kLusvar, {41202}, 0, 2,
       {{1, 32, 24, "  41213"}, {1, 34, 32, "A TRANSPORTAR....    13.924,75"},
        {2, 18, 32, "DE TRANSPORTE .....  13.924,75"}, {2, 19, 24, "  41214"}}},
      {"two invoices in the database's order, each its own carry", kLusvar, {41201, 41200}, 0, 3,
       {{1, 3, 130, "4711"}, {3, 3, 130, "0"}, {3, 34, 32, "<nada>"}, {3, 32, 24, "  41213"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    auto r = imprime(db, c.rotina, c.notas, c.propriedade);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(c.notas.empty() ? 0 : m.sheets, c.folhas);
    for (const auto& [folha, linha, coluna, texto] : c.textos) EXPECT_EQ(at(m, folha, linha, coluna), texto);
  }
}

}  // namespace
}  // namespace vorna
