// The Jorvel family's forms printed end to end through the host's invoicing window over the embedded database: the
// recorded pages against golden placement lists, the numbering and the write-back the run leaves, and the gates.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "printing/outgoing/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::expectOutgoingGolden;

class Jorvel : public ::testing::Test {
 protected:
  // The family's billing method: items straight from the invoice, without the window's text rows.
  Jorvel() { exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_E'"); }
  OutgoingDatabase db{{"host/demo/outgoing_jorvel_invoices.sql"}};
  std::string v(const std::string& sql) { return db.value(sql); }
  void exec(const std::string& sql) {
    db.connection->execute(sql);
    db.connection->commit();
  }
  std::string situacao(int nota) {
    return v("SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(nota));
  }
  std::string sequencia(int empresa) {
    return v("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
             std::to_string(empresa));
  }
  // The texts placed at one line and column of the first sheet.
  static std::string at(const PageModel& m, int linha, int coluna) {
    std::string out;
    for (const auto& p : m.placements)
      if (p.sheet == 1 && p.line == linha && p.column == coluna) out += p.text;
    return out;
  }
  static int firstLineAtColumn(const PageModel& m, int coluna, int from) {
    for (const auto& p : m.placements)
      if (p.column == coluna && p.line >= from) return p.line;
    return 0;
  }
};

TEST_F(Jorvel, JorvelFormWithNineItemsSealObservationsCutAndSlaughterLines) {
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .rdprint4 = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  expectOutgoingGolden(r.reports[0].model, "jorvel_6101.txt");
  EXPECT_EQ(situacao(6101), "I/1501");
  EXPECT_EQ(sequencia(1), "1501");
}

TEST_F(Jorvel, JorvelNorteDueDatesAboveTheSlaughterLines) {
  db.keys({6102});
  auto r = db.run(ImpressaoNotaSaidaJorvelNorte, {.current = 6102, .setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  expectOutgoingGolden(r.reports[0].model, "jorvelnorte_6102.txt");
  EXPECT_EQ(at(r.reports[0].model, 55, 1), "Venc. 10/05/2024  10/06/2024  ");
  EXPECT_EQ(situacao(6102), "I/321");
}

TEST_F(Jorvel, GadrinTaxSummaryByPercentualBase) {
  exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_J'");  // Gadrin's method
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaGadrin, {.current = 6101});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  expectOutgoingGolden(r.reports[0].model, "gadrin_6101_base0.txt");

  exec("UPDATE VORNA_VEN.PARAMETROS SET PERCENTUAL_BASE = 20 WHERE CODIGO_EMPRESA = 1");
  db.keys({6101});
  auto c = db.run(ImpressaoNotaSaidaGadrin, {.current = 6101});
  ASSERT_EQ(c.end, RunEnd::returned) << c.error;
  expectOutgoingGolden(c.reports[0].model, "gadrin_6101_convenio.txt");
  EXPECT_EQ(at(c.reports[0].model, 54, 5), "BASE DE CALCULO    R$              200,00");
  EXPECT_EQ(at(c.reports[0].model, 55, 5), "ICMS A SER RETIDO  R$               24,00");

  exec("UPDATE VORNA_VEN.PARAMETROS SET PERCENTUAL_BASE = -1 WHERE CODIGO_EMPRESA = 1");
  db.keys({6101});
  auto n = db.run(ImpressaoNotaSaidaGadrin, {.current = 6101});
  ASSERT_EQ(n.end, RunEnd::returned) << n.error;
  EXPECT_EQ(at(n.reports[0].model, 52, 2), "");
}

TEST_F(Jorvel, ModeZeroSkipsSixZerosAndPrintsTheLastSixDigits) {
  exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .rdprint4 = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports[0].model, 3, 86), "000001");
  EXPECT_EQ(at(r.reports[0].model, 62, 86), "000001");
  EXPECT_EQ(situacao(6101), "I/1000001");
  EXPECT_EQ(sequencia(1), "1000001");
}

TEST_F(Jorvel, ModeAboveZeroNumbersFromTheWindowAndNeverLowersTheSequence) {
  db.keys({6101, 6102, 6002});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .mode = 1, .next = 500, .rdprint4 = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 3);  // one report, a sheet per invoice
  EXPECT_EQ(situacao(6002), "I/500");
  EXPECT_EQ(situacao(6101), "I/501");
  EXPECT_EQ(situacao(6102), "I/502");
  EXPECT_EQ(r.numeroProximaNota, 503);
  EXPECT_EQ(sequencia(1), "1500");  // 501 would lower it
  EXPECT_EQ(sequencia(2), "502");
}

TEST_F(Jorvel, JorvelNortePrintsALongNumberWhole) {
  db.keys({6102});
  auto r = db.run(ImpressaoNotaSaidaJorvelNorte,
                  {.current = 6102, .mode = 1, .next = 1234567, .setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports[0].model, 2, 86), "1234567");
  EXPECT_EQ(at(r.reports[0].model, 61, 86), "1234567");
}

TEST_F(Jorvel, AnInvoiceAlreadyPrintedIsRenumberedAndWrittenBackInPreviewToo) {
  db.keys({6003});  // printed as 1490
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6003, .preview = true, .rdprint4 = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  EXPECT_EQ(situacao(6003), "I/1501");
  EXPECT_EQ(v("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6031"), "1501-1");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST_F(Jorvel, GatesCancelledLeaveEverythingUntouched) {
  struct Caso {
    const char* nome;
    void (*rotina)(TF_Nota_Faturada**);
    OutgoingDatabase::Options opcoes;
    RunEnd fim;
  };
  const Caso casos[] = {
      {"Jorvel", ImpressaoNotaSaidaJorvel, {.current = 6101, .printDialog = {false}, .rdprint4 = true},
       RunEnd::returned},
      {"Gadrin", ImpressaoNotaSaidaGadrin, {.current = 6101, .printDialog = {false}}, RunEnd::returned},
      {"JorvelNorte", ImpressaoNotaSaidaJorvelNorte, {.current = 6101, .setup = {SetupChoice::Cancel}},
       RunEnd::aborted},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db.keys({6101});
    auto r = db.run(c.rotina, c.opcoes);
    EXPECT_EQ(r.end, c.fim) << r.error;
    for (const auto& rep : r.reports) EXPECT_EQ(rep.model.placements.size(), 0u);
    EXPECT_EQ(situacao(6101), "N/");
    EXPECT_EQ(sequencia(1), "1500");
  }
}

TEST_F(Jorvel, BodyObservationStartLineByItemCount) {
  // 6101 has nine items; more are added as copies of its first.
  struct Caso {
    int itens;
    int jorvel, norte;
  };
  const Caso casos[] = {{9, 35, 34}, {10, 36, 35}, {11, 36, 35}, {13, 37, 36}};
  int atual = 9;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.itens);
    for (; atual < c.itens; ++atual)
      exec("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA) "
           "VALUES (6101, 6001, 1, 1, 1, 0, '000', 12, 'P')");
    db.keys({6101});
    auto j = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .mode = 1, .next = 7, .rdprint4 = true});
    ASSERT_EQ(j.end, RunEnd::returned) << j.error;
    EXPECT_EQ(firstLineAtColumn(j.reports[0].model, 11, 19), c.jorvel);
    db.keys({6101});
    auto n = db.run(ImpressaoNotaSaidaJorvelNorte,
                    {.current = 6101, .mode = 1, .next = 7, .setup = {SetupChoice::Confirm}});
    ASSERT_EQ(n.end, RunEnd::returned) << n.error;
    EXPECT_EQ(firstLineAtColumn(n.reports[0].model, 11, 23), c.norte);
  }
}

TEST_F(Jorvel, CarrierTaxNumberSlaughterLinesAndBillingMethod) {
  db.keys({6101});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .mode = 1, .next = 7, .rdprint4 = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports[0].model, 46, 75), "22.333.444/0001-81");
  EXPECT_EQ(at(r.reports[0].model, 57, 1), "GADO ABATIDO NO FRIGOIFICO JORVEL LTDA ");

  exec("UPDATE VORNA_VEN.TRANSPORTADORA SET CGC = '2233344400018' WHERE SEQUENCIAL_TRANSPORTADORA = 6101");
  exec("UPDATE VORNA_VEN.CATEGORIA_PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 210 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 110");
  exec("UPDATE VORNA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 210 WHERE SEQUENCIAL_PEDIDO = 6101");
  exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'");
  db.keys({6101});
  auto c = db.run(ImpressaoNotaSaidaJorvel, {.current = 6101, .mode = 1, .next = 7, .rdprint4 = true});
  ASSERT_EQ(c.end, RunEnd::returned) << c.error;
  EXPECT_EQ(at(c.reports[0].model, 46, 75), "2233344400018");
  EXPECT_EQ(at(c.reports[0].model, 57, 1), "");  // category 210: no slaughter line
  // METODO_C keeps the window's item SQL, whose body-text row makes ten rows: the text starts at 36, not 35.
  EXPECT_EQ(firstLineAtColumn(c.reports[0].model, 11, 19), 36);
}

}  // namespace
}  // namespace vorna
