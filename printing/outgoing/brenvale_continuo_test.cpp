// Brenvale's continuous forms (Brenvale's own, Nevrak's, Kelvro's) printed end to end through their routines on the
// host's invoicing window: golden placement lists, where the body leaves a form and what it carries, and the
// database state the runs leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::RunResultNota;
using testing::placedStarting;

using Rotina = void (*)(TF_Nota_Faturada**);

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
};

TEST_F(BrenvaleContinuo, GoldenForms) {
  struct Case {
    Rotina rotina;
    int nota;
    const char* golden;
    int folhas;
  };
  const Case cases[] = {
      {ImpressaoNotaSaidaBrenvaleContinuo, 20001, "continuo_20001.txt", 2},         // 26 body lines
      {ImpressaoNotaSaidaBrenvaleContinuo, 20002, "continuo_20002_ms.txt", 2},      // crossing text, "MS" freight
      {ImpressaoNotaSaidaBrenvaleNevrak, 20003, "nevrak_20003.txt", 2},             // 25 body lines, ten instalments
      {ImpressaoNotaSaidaBrenvaleKelvro, 20004, "kelvro_20004.txt", 1},             // fills its form exactly
      {ImpressaoNotaSaidaBrenvaleKelvro, 20005, "kelvro_20005_reimpressao.txt", 1}, // printed already
  };
  for (const Case& c : cases) {
    OutgoingDatabase::Options o;
    o.mode = 1;
    o.next = 5000;
    const PageModel model = imprime(db, c.rotina, c.nota, o);
    EXPECT_EQ(model.geometry.lines, 88) << c.golden;
    EXPECT_EQ(model.geometry.columns, 165) << c.golden;
    EXPECT_EQ(model.sheets, c.folhas) << c.golden;
    testing::expectOutgoingGolden(model, c.golden);
  }
}

TEST(BrenvaleContinuoQuebra, WhereTheBodyLeavesTheForm) {
  struct Case {
    const char* nome;
    Rotina rotina;
    int nota;
    std::function<void(OutgoingDatabase&)> prepara;
    std::vector<Placement> aTransportar;  // empty: one sheet
    Placement deTransporte{};
  };
  const Case cases[] = {
      {"continuo 25", ImpressaoNotaSaidaBrenvaleContinuo, 20001,
       [](OutgoingDatabase& t) { t.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 20001"); },
       {}},
      {"continuo 26", ImpressaoNotaSaidaBrenvaleContinuo, 20001, nullptr,
       {{1, 53, 10, "A TRANSPORTAR....           203.804,53"}},
       {2, 28, 10, "DE TRANSPORTE....           203.804,53"}},
      // Twelve discounts of 1,00 entered before the promotional one, which is the 26th line: its 820,40 is not
      // carried.
      {"continuo 26, a row with a total", ImpressaoNotaSaidaBrenvaleContinuo, 20001,
       [](OutgoingDatabase& t) {
         t.sql("DELETE VORNA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 20001 AND TIPO = 'PR'");
         descontos(t, 20001, 12);
         t.sql("INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
               "VALUES (20001, 'PR', 2, 820.40)");
       },
       {{1, 53, 10, "A TRANSPORTAR....           202.996,13"}},
       {2, 28, 10, "DE TRANSPORTE....           202.996,13"}},
      {"nevrak 24", ImpressaoNotaSaidaBrenvaleNevrak, 20003,
       [](OutgoingDatabase& t) {
         t.sql("DELETE VORNA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = 20003 AND TIPO = 'PR'");
       },
       {}},
      {"nevrak 25", ImpressaoNotaSaidaBrenvaleNevrak, 20003, nullptr,
       {{1, 52, 10, "A TRANSPORTAR....           203.804,53"}},
       {2, 28, 10, "DE TRANSPORTE....           203.804,53"}},
      {"kelvro 25", ImpressaoNotaSaidaBrenvaleKelvro, 20004, nullptr, {}},
      {"kelvro 26 rows", ImpressaoNotaSaidaBrenvaleKelvro, 20004, [](OutgoingDatabase& t) { descontos(t, 20004, 3); },
       {{1, 52, 10, "A TRANSPORTAR....           203.807,53"}},
       {2, 27, 10, "DE TRANSPORTE....           203.807,53"}},
      {"kelvro blank line", ImpressaoNotaSaidaBrenvaleKelvro, 20004, [](OutgoingDatabase& t) { descontos(t, 20004, 1); },
       {{1, 53, 10, "A TRANSPORTAR....           203.805,53"}},
       {2, 27, 10, "DE TRANSPORTE....           203.805,53"}},
  };
  for (const Case& c : cases) {
    OutgoingDatabase db;  // every case on its own fixture
    if (c.prepara) c.prepara(db);
    const PageModel model = imprime(db, c.rotina, c.nota);
    EXPECT_EQ(placedStarting(model, "A TRANSPORTAR"), c.aTransportar) << c.nome;
    const auto de = placedStarting(model, "DE TRANSPORTE");
    if (c.aTransportar.empty()) {
      EXPECT_EQ(model.sheets, 1) << c.nome;
      EXPECT_TRUE(de.empty()) << c.nome;
    } else {
      EXPECT_EQ(model.sheets, 2) << c.nome;
      EXPECT_EQ(de, std::vector<Placement>{c.deTransporte}) << c.nome;
      // The asterisks follow the label: on Kelvro's form they share its line and print over it.
      const auto& p = model.placements;
      const auto primeiro = [&](const char* prefixo) {
        return std::find_if(p.begin(), p.end(), [&](const Placement& x) { return x.text.rfind(prefixo, 0) == 0; });
      };
      EXPECT_LT(primeiro("A TRANSPORTAR"), primeiro("********")) << c.nome;
      EXPECT_NE(primeiro("********"), p.end()) << c.nome;
    }
  }
}

TEST_F(BrenvaleContinuo, SuframaDiscountsPrintOnTheirTextAndCarryNothing) {
  descontos(db, 6002, 20);  // 2 products, 20 discounts, the seal, the two SUFRAMA texts: the observation is the 26th
  const PageModel model = imprime(db, ImpressaoNotaSaidaBrenvaleContinuo, 6002);
  EXPECT_EQ(placedStarting(model, "Desconto Referente ICMS Suframa"), (std::vector<Placement>{{1, 51, 11, "Desconto Referente ICMS Suframa"}}));
  EXPECT_EQ(placedStarting(model, "    120,00"), (std::vector<Placement>{{1, 51, 140, "    120,00"}}));
  EXPECT_EQ(placedStarting(model, "A TRANSPORTAR"), (std::vector<Placement>{{1, 53, 10, "A TRANSPORTAR....           3.331,00"}}));
  EXPECT_EQ(placedStarting(model, "DE TRANSPORTE"), (std::vector<Placement>{{2, 28, 10, "DE TRANSPORTE....           3.331,00"}}));
  EXPECT_EQ(placedStarting(model, "Isento de ICMS").at(0).line, 29);
  EXPECT_TRUE(placedStarting(model, "CADASTRO SUFRAMA").size() == 1);
}

TEST_F(BrenvaleContinuo, BodyTextsBreakAtCarriageReturnsOnly) {
  struct Case {
    std::string sql;  // OBSERVACOES_CORPO
    std::vector<Placement> pecas;
  };
  const Case cases[] = {
      {"'um' || CHR(10) || 'dois'", {{1, 43, 11, "um dois"}}},  // line feeds only: one piece
      {"'um' || CHR(13) || CHR(10) || 'dois' || CHR(13)", {{1, 43, 11, "um"}, {1, 44, 11, "dois"}}},  // no line more
      {"RPAD('x', 200, 'x')", {{1, 43, 11, std::string(130, 'x')}, {1, 44, 11, std::string(70, 'x')}}},
  };
  for (const Case& c : cases) {
    db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = " + c.sql + " WHERE SEQUENCIAL_NOTA_SAIDA = 20001");
    const PageModel model = imprime(db, ImpressaoNotaSaidaBrenvaleContinuo, 20001);
    std::vector<Placement> pecas;
    for (const auto& p : model.placements)
      if (p.sheet == 1 && p.column == 11 && p.line >= 43 && p.line <= 45) pecas.push_back(p);
    EXPECT_EQ(pecas, c.pecas) << c.sql;
  }
}

TEST_F(BrenvaleContinuo, ModeZeroGivesConsecutiveNumbersAndWritesBack) {
  db.keys({20001, 20003});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 20001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(db.situacao(20001), "I/321");
  EXPECT_EQ(db.situacao(20003), "I/322");
  EXPECT_EQ(db.sequencia(2), "322");
  EXPECT_EQ(db.titulos(20001), "321-1 321-6");
  EXPECT_EQ(db.titulos(20003), "322-1 322-9");  // "322-10" sorts before "322-2"
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST_F(BrenvaleContinuo, ModeAboveZeroAdvancesOnlyForInvoicesWrittenBackAndNeverLowersTheSequence) {
  db.keys({20001, 20003});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleNevrak, {.current = 20001, .mode = 1, .next = 100, .failWriteBack = 20003});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(db.situacao(20001), "I/100");
  EXPECT_EQ(db.situacao(20003), "N/");
  EXPECT_EQ(r.numeroProximaNota, 101);
  EXPECT_EQ(db.sequencia(2), "320");  // 100 would lower it
}

TEST_F(BrenvaleContinuo, AReprintKeepsItsNumberTakesNothingAndWritesNothing) {
  for (double modo : {0.0, 1.0}) {
    db.keys({20005});
    auto r = db.run(ImpressaoNotaSaidaBrenvaleKelvro, {.current = 20005, .mode = modo, .next = 900});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(placedStarting(r.reports[0].model, "004321").size(), 3u) << modo;  // top, stub, and once more at (69, 108)
    EXPECT_EQ(r.numeroProximaNota, 900) << modo;
    EXPECT_EQ(db.sequencia(9), "900") << modo;
    EXPECT_EQ(db.situacao(20005), "I/4321") << modo;
    EXPECT_EQ(db.titulos(20005), "4321-1 4321-1") << modo;
    EXPECT_EQ(v("SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 20005"), "") << modo;
  }
}

TEST_F(BrenvaleContinuo, PreviewMarksNothingAndShowsOneNumberInModeAboveZero) {
  db.keys({20001, 20003});
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 20001, .mode = 1, .next = 777, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  for (const auto& report : r.reports) {
    EXPECT_EQ(report.outcome, ReportOutcome::Previewed);
    EXPECT_EQ(report.model.placements.at(1).text, "000777");
  }
  EXPECT_EQ(db.situacao(20001), "N/");
  EXPECT_EQ(db.situacao(20003), "N/");
  EXPECT_EQ(r.numeroProximaNota, 777);
  EXPECT_EQ(db.sequencia(2), "320");
  EXPECT_EQ(db.titulos(20001), "777-1 777-6");  // the early renumbering runs in preview too
  EXPECT_EQ(db.titulos(20003), "777-1 777-9");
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
  auto r = db.run(ImpressaoNotaSaidaBrenvaleContinuo, {.current = 20001});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
}

}  // namespace
}  // namespace vorna
