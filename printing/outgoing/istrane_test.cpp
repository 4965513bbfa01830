// The Istrane group's forms (Istrane, Sarvik, Quessen) printed end to end: every block at its place, the body limit,
// the tax area's variants, Quessen's driver, and the database state the self-numbering run leaves.
#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "shell/text_helpers.h"
#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::FormaNaMensagem;
using testing::OutgoingDatabase;
using testing::placedAt;
using testing::RunEnd;

using Rotina = void (*)(TF_Nota_Faturada**);

TEST(Istrane, GoldensOfEachForm) {
  struct Case {
    Rotina rotina;
    double nota;
    const char* golden;
  };
  const Case cases[] = {
      {ImpressaoNotaSaidaIstrane, 6201, "istrane_6201.txt"},          // ICMS lines, two price blocks, 8 classes
      {ImpressaoNotaSaidaIstrane, 6002, "istrane_6002_suframa.txt"},  // no rate column, summary or price list
      {ImpressaoNotaSaidaSarvik, 6001, "sarvik_6001.txt"},            // twelve price entries of thirteen
      {ImpressaoNotaSaidaQuessen, 6301, "quessen_6301.txt"},          // driver, substitution totals
      {ImpressaoNotaSaidaQuessen, 6001, "quessen_6001.txt"},          // a driver without entity: no driver
  };
  for (const Case& c : cases) {
    OutgoingDatabase db;
    db.keys({c.nota});
    auto r = db.run(c.rotina, {.current = c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << c.golden << ": " << r.error;
    ASSERT_EQ(r.reports.size(), 1u) << c.golden;
    EXPECT_EQ(r.reports[0].model.geometry.lines, 100);
    expectOutgoingGolden(r.reports[0].model, c.golden);
    EXPECT_TRUE(r.messages.empty()) << c.golden;
  }
}

TEST(Istrane, TwentyBodyLinesPrintAndTwentyOneAreRefusedOnEveryForm) {
  struct Case {
    Rotina rotina;
    int ultimaLinha;  // of the body of 6201's twenty lines
  };
  const Case cases[] = {{ImpressaoNotaSaidaIstrane, 54}, {ImpressaoNotaSaidaSarvik, 51}, {ImpressaoNotaSaidaQuessen, 53}};
  for (const Case& c : cases) {
    OutgoingDatabase db;
    db.keys({6201});
    auto vinte = db.run(c.rotina, {.current = 6201, .preview = true});
    ASSERT_EQ(vinte.end, RunEnd::returned) << vinte.error;
    EXPECT_EQ(Length(placedAt(vinte, c.ultimaLinha, 20)), 133u) << c.ultimaLinha;  // the last observation slice
    EXPECT_EQ(placedAt(vinte, c.ultimaLinha + 1, 20), "(nothing)");

    db.sql("INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
           "VALUES (6201, 'CO', 1, 10)");
    FormaNaMensagem naRecusa;
    auto r = db.run(c.rotina, {.current = 6201, .janela = [&](TF_Nota_Faturada& f) { naRecusa.instala(*f.RDprint); }});
    EXPECT_EQ(r.end, RunEnd::aborted);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], "information: A nota possui mais itens que o permitido!");
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(Length(placedAt(naRecusa.modelo, c.ultimaLinha + 1, 20)), 133u);  // placed before the refusal
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Empty);                      // and not fed
    EXPECT_TRUE(db.streams.empty());
    EXPECT_EQ(db.situacao(6201), "N/");
    EXPECT_EQ(db.titulos(6201), "1501-1 1501-5");
  }
}

TEST(Istrane, TheLimitCountsEachInvoiceOnItsOwn) {
  OutgoingDatabase db;
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1 WHERE SEQUENCIAL_NOTA_SAIDA = 6001");
  db.keys({6001, 6201});  // 19 and 20 body lines
  auto r = db.run(ImpressaoNotaSaidaIstrane, {.current = 6201});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(db.value("SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (6001, 6201) "
                     "AND SITUACAO = 'I' AND NOTA_SAIDA IN (1501, 1502)"),
            "2");
  EXPECT_EQ(db.sequencia(1), "1502");
}

TEST(Istrane, NumberingAndWriteBackFollowTheSelfNumberingRun) {
  {  // mode above 0: the window's numbers, advanced after each write-back; a lower number leaves the sequence
    OutgoingDatabase db;
    db.keys({6201});
    auto r = db.run(ImpressaoNotaSaidaSarvik, {.current = 6201, .mode = 1, .next = 777});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placedAt(r, 1, 127), "000777");
    EXPECT_EQ(db.situacao(6201), "I/777");
    EXPECT_EQ(r.numeroProximaNota, 778);
    EXPECT_EQ(db.sequencia(1), "1500");
    EXPECT_EQ(db.titulos(6201), "777-1 777-5");
  }
  {  // preview in mode 0: the next number on the form, only the early renumbering written
    OutgoingDatabase db;
    db.keys({6201});
    auto r = db.run(ImpressaoNotaSaidaQuessen, {.current = 6201, .preview = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placedAt(r, 7, 106), "001501");
    EXPECT_EQ(db.situacao(6201), "N/");
    EXPECT_EQ(db.sequencia(1), "1500");
    EXPECT_EQ(db.titulos(6201), "1501-1 1501-5");
  }
  {  // an invoice already printed, of a foreign client: its stored number, the zero CNPJ and ISENTO, no write-back
    OutgoingDatabase db;
    db.keys({6003});
    auto r = db.run(ImpressaoNotaSaidaIstrane, {.current = 6003, .mode = 1, .next = 900});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placedAt(r, 4, 106), "001490");
    EXPECT_EQ(placedAt(r, 18, 110), "00.000.000/0000-00");
    EXPECT_EQ(placedAt(r, 23, 104), "ISENTO");
    EXPECT_EQ(r.numeroProximaNota, 900);
    EXPECT_EQ(db.value("SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6003"), "");
  }
}

TEST(Istrane, ALoneDotKeepsItsLineEmpty) {
  OutgoingDatabase db;
  db.keys({6201});
  // The host's seal row described as a lone "."
  const auto ponto = [](TF_Nota_Faturada& f) {
    f.Q_Item_Nota_Frig->SQL().SetText(
        ReplaceAllText(f.Q_Item_Nota_Frig->SQL().Text(), "'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE", "'.'"));
  };
  auto r = db.run(ImpressaoNotaSaidaIstrane, {.current = 6201, .preview = true, .janela = ponto});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(placedAt(r, 46, 20), "(nothing)");
  EXPECT_EQ(placedAt(r, 47, 20), "Entrega agendada com o centro de distribuicao.");
  EXPECT_EQ(Length(placedAt(r, 54, 20)), 133u);  // the line was still counted and taken
}

TEST(Istrane, QuessensDriverTakesTheMaskOfHisEntity) {
  struct Case {
    const char* tipo;
    const char* numero;
    const char* impresso;
  };
  const Case cases[] = {
      {"J", "12345678000190", "12.345.678/0001-90"},
      {"F", "12345678909", "123.456.789-09"},
      {"E", "98765432100", "987.654.321-00"},  // "J" or not: a foreign entity takes the CPF pieces
      {"F", "1234", "123.4.-"},                // pieces of the stored text, whatever its length
  };
  for (const Case& c : cases) {
    OutgoingDatabase db;
    db.sql(std::string("UPDATE VORNA_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.tipo + "', CPF_CNPJ = '" + c.numero +
           "' WHERE ID_ENTIDADE = 6301");
    db.keys({6301});
    auto r = db.run(ImpressaoNotaSaidaQuessen, {.current = 6301, .preview = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(placedAt(r, 67, 133), c.impresso) << c.tipo << " " << c.numero;
    EXPECT_EQ(placedAt(r, 67, 12), "Sebastião Conceição Lima");
  }
  // A load without a driver: still the freight type and the plate.
  OutgoingDatabase db;
  db.sql("UPDATE VORNA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL WHERE SEQUENCIAL_ROMANEIO = 6301");
  db.keys({6301});
  auto r = db.run(ImpressaoNotaSaidaQuessen, {.current = 6301, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(placedAt(r, 67, 12), "(nothing)");
  EXPECT_EQ(placedAt(r, 67, 133), "(nothing)");
  EXPECT_EQ(placedAt(r, 67, 99), "2");
  EXPECT_EQ(placedAt(r, 67, 104), "QSN-8D10");
}

}  // namespace
}  // namespace vorna
