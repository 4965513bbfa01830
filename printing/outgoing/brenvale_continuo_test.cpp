// Brenvale's continuous forms (Brenvale's own, Nevrak's, Kelvro's) printed end to end through their routines on the
// host's invoicing window: golden placement lists, where the body leaves a form and what it carries, and the
// database state the runs leave.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "printing/outgoing/layouts.h"
#include "printing/outgoing/outgoing_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::RunResultNota;

using Rotina = void (*)(TF_Nota_Faturada**);

void expectGolden(const PageModel& model, const std::string& name) {
  testing::expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

struct Lugar {
  int folha, linha, coluna;
  std::string texto;
  bool operator==(const Lugar&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Lugar& l) {
  return os << l.folha << "/" << l.linha << "/" << l.coluna << " \"" << l.texto << "\"";
}

// The placements whose text starts with `prefixo`, in order.
std::vector<Lugar> comecando(const PageModel& model, const std::string& prefixo) {
  std::vector<Lugar> out;
  for (const auto& p : model.placements)
    if (p.text.rfind(prefixo, 0) == 0) out.push_back({p.sheet, p.line, p.column, p.text});
  return out;
}

void sql(OutgoingDatabase& db, const std::string& s) {
  db.connection->execute(s);
  db.connection->commit();
}
void descontos(OutgoingDatabase& db, int nota, int n, double valor = 1) {
  for (int i = 0; i < n; ++i)
    db.connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                           "VALUES (" + std::to_string(nota) + ", 'CO', 0.01, " + FloatToText(valor) + ")");
  db.connection->commit();
}
// One invoice through a routine; the report it left.
PageModel imprime(OutgoingDatabase& db, Rotina rotina, int nota, OutgoingDatabase::Options o = {}) {
  db.keys({static_cast<double>(nota)});
  o.current = nota;
  auto r = db.run(rotina, o);
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.size(), 1u);
  return r.reports.empty() ? PageModel{} : r.reports[0].model;
}

class BrenvaleContinuo : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  std::string v(const std::string& s) { return db.value(s); }
  std::string situacao(int nota) { return db.situacao(nota); }
  std::string sequencia(int empresa) { return db.sequencia(empresa); }
  std::string titulos(int pedido) { return db.titulos(pedido); }
};

TEST_F(BrenvaleContinuo, GoldenForms) {
  struct Case {
    Rotina rotina;
    int nota;
    const char* golden;
    int folhas;
  };
  const Case cases[] = {
      {ImpressaoNotaSaidaBrenvaleContinuo, 6101, "continuo_6101.txt", 2},         // 26 body lines
      {ImpressaoNotaSaidaBrenvaleContinuo, 6102, "continuo_6102_ms.txt", 2},      // crossing text, "MS" freight
      {ImpressaoNotaSaidaBrenvaleNevrak, 6103, "nevrak_6103.txt", 2},             // 25 body lines, ten instalments
      {ImpressaoNotaSaidaBrenvaleKelvro, 6104, "kelvro_6104.txt", 1},             // fills its form exactly
      {ImpressaoNotaSaidaBrenvaleKelvro, 6105, "kelvro_6105_reimpressao.txt", 1}, // printed already
  };
  for (const Case& c : cases) {
    OutgoingDatabase::Options o;
    o.mode = 1;
    o.next = 5000;
    const PageModel model = imprime(db, c.rotina, c.nota, o);
    EXPECT_EQ(model.geometry.lines, 88) << c.golden;
    EXPECT_EQ(model.geometry.columns, 165) << c.golden;
    EXPECT_EQ(model.sheets, c.folhas) << c.golden;
    expectGolden(model, c.golden);
  }
}

TEST(BrenvaleContinuoQuebra, WhereTheBodyLeavesTheForm) {
  struct Case {
    const char* nome;
    Rotina rotina;
    int nota;
    std::function<void(OutgoingDatabase&)> prepara;
    std::vector<Lugar> aTransportar;  // empty: one sheet
    Lugar deTransporte{};
  };
  const Case cases[] = {
      {"continuo 25", ImpressaoNotaSaidaBrenvaleContinuo, 6101,
       [](OutgoingDatabase& t) { sql(t, "UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 6101"); },
       {}},
      {"continuo 26", ImpressaoNotaSaidaBrenvaleContinuo, 6101, nullptr,
       {{1, 53, 10, "A TRANSPORTAR....           203.804,53"}},
       {2, 28, 10, "DE TRANSPORTE....           203.804,53"}},
      // Twelve discounts of 1,00 go before the promotional one, which is the 26th line: its 820,40 is not carried.
      {"continuo 26, a row with a total", ImpressaoNotaSaidaBrenvaleContinuo, 6101,
       [](OutgoingDatabase& t) { descontos(t, 6101, 12); },
       {{1, 53, 10, "A TRANSPORTAR....           202.996,13"}},
       {2, 28, 10, "DE TRANSPORTE....           202.996,13"}},
      {"nevrak 24", ImpressaoNotaSaidaBrenvaleNevrak, 6103,
       [](OutgoingDatabase& t) {
         sql(t, "DELETE VORNA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 6103 AND TIPO = 'PR'");
       },
       {}},
      {"nevrak 25", ImpressaoNotaSaidaBrenvaleNevrak, 6103, nullptr,
       {{1, 52, 10, "A TRANSPORTAR....           203.804,53"}},
       {2, 28, 10, "DE TRANSPORTE....           203.804,53"}},
      {"kelvro 25", ImpressaoNotaSaidaBrenvaleKelvro, 6104, nullptr, {}},
      {"kelvro 26 rows", ImpressaoNotaSaidaBrenvaleKelvro, 6104, [](OutgoingDatabase& t) { descontos(t, 6104, 3); },
       {{1, 52, 10, "A TRANSPORTAR....           203.807,53"}},
       {2, 27, 10, "DE TRANSPORTE....           203.807,53"}},
      {"kelvro blank line", ImpressaoNotaSaidaBrenvaleKelvro, 6104, [](OutgoingDatabase& t) { descontos(t, 6104, 1); },
       {{1, 53, 10, "A TRANSPORTAR....           203.805,53"}},
       {2, 27, 10, "DE TRANSPORTE....           203.805,53"}},
  };
  for (const Case& c : cases) {
    OutgoingDatabase db;  // every case on its own fixture
    if (c.prepara) c.prepara(db);
    const PageModel model = imprime(db, c.rotina, c.nota);
    EXPECT_EQ(comecando(model, "A TRANSPORTAR"), c.aTransportar) << c.nome;
    const auto de = comecando(model, "DE TRANSPORTE");
    if (c.aTransportar.empty()) {
      EXPECT_EQ(model.sheets, 1) << c.nome;
      EXPECT_TRUE(de.empty()) << c.nome;
    } else {
      EXPECT_EQ(model.sheets, 2) << c.nome;
      EXPECT_EQ(de, std::vector<Lugar>{c.deTransporte}) << c.nome;
      EXPECT_FALSE(comecando(model, "********").empty()) << c.nome;
    }
  }
}

TEST_F(BrenvaleContinuo, SuframaDiscountsPrintOnTheirTextAndCarryNothing) {
  descontos(db, 6002, 20);  // 2 products, 20 discounts, the seal, the two SUFRAMA texts: the observation is the 26th
  const PageModel model = imprime(db, ImpressaoNotaSaidaBrenvaleContinuo, 6002);
  EXPECT_EQ(comecando(model, "Desconto Referente ICMS Suframa"), (std::vector<Lugar>{{1, 51, 11, "Desconto Referente ICMS Suframa"}}));
  EXPECT_EQ(comecando(model, "    120,00"), (std::vector<Lugar>{{1, 51, 140, "    120,00"}}));
  EXPECT_EQ(comecando(model, "A TRANSPORTAR"), (std::vector<Lugar>{{1, 53, 10, "A TRANSPORTAR....           3.331,00"}}));
  EXPECT_EQ(comecando(model, "DE TRANSPORTE"), (std::vector<Lugar>{{2, 28, 10, "DE TRANSPORTE....           3.331,00"}}));
  EXPECT_EQ(comecando(model, "Isento de ICMS").at(0).linha, 29);
  EXPECT_TRUE(comecando(model, "CADASTRO SUFRAMA").size() == 1);
}

TEST_F(BrenvaleContinuo, BodyTextsBreakAtCarriageReturnsOnly) {
  struct Case {
    std::string sql;  // OBSERVACOES_CORPO
    std::vector<Lugar> pecas;
  };
  const Case cases[] = {
      {"'um' || CHR(10) || 'dois'", {{1, 43, 11, "um dois"}}},  // line feeds only: one piece
      {"'um' || CHR(13) || CHR(10) || 'dois' || CHR(13)", {{1, 43, 11, "um"}, {1, 44, 11, "dois"}}},  // no line more
      {"RPAD('x', 200, 'x')", {{1, 43, 11, std::string(130, 'x')}, {1, 44, 11, std::string(70, 'x')}}},
  };
  for (const Case& c : cases) {
    sql(db, "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = " + c.sql + " WHERE SEQUENCIAL_NOTA_SAIDA = 6101");
    const PageModel model = imprime(db, ImpressaoNotaSaidaBrenvaleContinuo, 6101);
    std::vector<Lugar> pecas;
    for (const auto& p : model.placements)
      if (p.sheet == 1 && p.column == 11 && p.line >= 43 && p.line <= 45) pecas.push_back({p.sheet, p.line, p.column, p.text});
    EXPECT_EQ(pecas, c.pecas) << c.sql;
  }
}

TEST_F(BrenvaleContinuo, ModeZeroGivesConsecutiveNumbersAndWritesBack) {
  db.keys({6101, 6103});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 6101});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(situacao(6101), "I/321");
  EXPECT_EQ(situacao(6103), "I/322");
  EXPECT_EQ(sequencia(2), "322");
  EXPECT_EQ(titulos(6101), "321-1 321-6");
  EXPECT_EQ(titulos(6103), "322-1 322-9");  // "322-10" sorts before "322-2"
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST_F(BrenvaleContinuo, ModeAboveZeroAdvancesOnlyForInvoicesWrittenBackAndNeverLowersTheSequence) {
  db.keys({6101, 6103});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleNevrak, {.current = 6101, .mode = 1, .next = 100, .failWriteBack = 6103});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(situacao(6101), "I/100");
  EXPECT_EQ(situacao(6103), "N/");
  EXPECT_EQ(r.numeroProximaNota, 101);
  EXPECT_EQ(sequencia(2), "320");  // 100 would lower it
}

TEST_F(BrenvaleContinuo, AReprintKeepsItsNumberTakesNothingAndWritesNothing) {
  for (double modo : {0.0, 1.0}) {
    db.keys({6105});
    auto r = db.run(ImpressaoNotaSaidaBrenvaleKelvro, {.current = 6105, .mode = modo, .next = 900});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(comecando(r.reports[0].model, "004321").size(), 3u) << modo;  // top, stub, and once more at (69, 108)
    EXPECT_EQ(r.numeroProximaNota, 900) << modo;
    EXPECT_EQ(sequencia(9), "900") << modo;
    EXPECT_EQ(situacao(6105), "I/4321") << modo;
    EXPECT_EQ(titulos(6105), "4321-1 4321-1") << modo;
    EXPECT_EQ(v("SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6105"), "") << modo;
  }
}

TEST_F(BrenvaleContinuo, PreviewMarksNothingAndShowsOneNumberInModeAboveZero) {
  db.keys({6101, 6103});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 6101, .mode = 1, .next = 777, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& report : r.reports) {
    EXPECT_EQ(report.outcome, ReportOutcome::Previewed);
    EXPECT_EQ(report.model.placements.at(1).text, "000777");
  }
  EXPECT_EQ(situacao(6101), "N/");
  EXPECT_EQ(situacao(6103), "N/");
  EXPECT_EQ(r.numeroProximaNota, 777);
  EXPECT_EQ(sequencia(2), "320");
  EXPECT_EQ(titulos(6101), "777-1 777-6");  // the early renumbering runs in preview too
  EXPECT_EQ(titulos(6103), "777-1 777-9");
}

TEST_F(BrenvaleContinuo, AGridOnAPlantInvoiceHandsTheRunToThePlant) {
  for (Rotina rotina : {ImpressaoNotaSaidaBrenvaleContinuo, ImpressaoNotaSaidaBrenvaleNevrak,
                        ImpressaoNotaSaidaBrenvaleKelvro}) {
    db.keys({6004, 6001});
    auto r = db.run(rotina, {.current = 6004});
    EXPECT_EQ(r.end, RunEnd::aborted);
    ASSERT_EQ(r.reports.size(), 2u);
    EXPECT_EQ(r.reports[0].model.geometry.lines, 96);  // the Marvix form, for the whole selection
    EXPECT_EQ(r.reports[1].model.geometry.lines, 96);
    EXPECT_TRUE(r.messages.empty());
  }
}

TEST_F(BrenvaleContinuo, AnEmptySelectionOpensNoReport) {
  db.keys({});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 6101});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
}

}  // namespace
}  // namespace vorna
