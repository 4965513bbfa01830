// The Jorvel family's forms (Jorvel, JorvelNorte, Gadrin, Rulmet) printed end to end through the host's invoicing window over the embedded database: the
// recorded pages against golden placement lists, the numbering and the write-back the run leaves, and the gates.
#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "shell/text_helpers.h"
#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::expectOutgoingGolden;

// The recorded printer becomes the window's RDprint4, with that component's design settings (Jorvel prints there).
void naRDprint4(TF_Nota_Faturada& f) {
  // The settings are copied before the swap, while RDprint still names the recording printer.
  // After the swap that printer sits in RDprint4, where DocumentoJorvel::RD looks for it, and it
  // carries the page size and pitch of the component it replaces.
  f.RDprint->TamanhoQteLinhas = f.RDprint4->TamanhoQteLinhas;
  f.RDprint->TamanhoQteColunas = f.RDprint4->TamanhoQteColunas;
  f.RDprint->TamanhoQteLPP = f.RDprint4->TamanhoQteLPP;
  f.RDprint->FonteTamanhoPadrao = f.RDprint4->FonteTamanhoPadrao;
  std::swap(f.RDprint, f.RDprint4);
}

// Gives each test its own database, with helpers that read back what a run printed and wrote.
// Tests change rows freely with exec, and googletest builds a new fixture per test, so those
// changes last until the end of one test and not beyond. Within a test they add up from run to
// run.
class Jorvel : public ::testing::Test {
 protected:
  // The family's billing method: items straight from the invoice, without the window's text rows.
  Jorvel() { exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_E'"); }
  // As a member it is constructed before the constructor's body runs, even though it is declared
  // below it, so that body can already execute SQL.
  OutgoingDatabase db{{"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
                       "host/demo/outgoing_invoices_forms.sql", "host/demo/outgoing_jorvel_invoices.sql",
                       "host/demo/outgoing_rulmet_invoices.sql"}};
  std::string v(const std::string& sql) { return db.value(sql); }
  void exec(const std::string& sql) { db.sql(sql); }
  // Status and number joined by a slash: "N/" before printing, "I/1501" once printed as 1501.
  std::string situacao(int nota) { return db.situacao(nota); }
  std::string sequencia(int empresa) { return db.sequencia(empresa); }
  // The texts placed at one line and column of the first sheet.
  static std::string at(const PageModel& m, int linha, int coluna) {
    // Texts placed at the same spot are joined in print order, and an empty result means nothing
    // was placed there. Comparisons must allow for overprinting, since a second text lengthens the
    // result.
    std::string out;
    for (const auto& p : m.placements)
      if (p.sheet == 1 && p.line == linha && p.column == coluna) out += p.text;
    return out;
  }
  // The font set of the text placed at one line and column of the first sheet (0: Imp); -1 when none is there.
  static int fontAt(const PageModel& m, int linha, int coluna) {
    // Returns the fonts of the first text found at the spot, even when others were printed over
    // it.
    for (const auto& p : m.placements)
      if (p.sheet == 1 && p.line == linha && p.column == coluna) return p.fonts;
    return -1;
  }
  // Takes the first match in print order rather than the smallest line, and looks at every sheet,
  // so it suits reports of one invoice. Zero means no match.
  static int firstLineAtColumn(const PageModel& m, int coluna, int from) {
    for (const auto& p : m.placements)
      if (p.column == coluna && p.line >= from) return p.line;
    return 0;
  }
};

// Mode 0 run: the number comes from company 1's stored sequence, which stands at 1500, so the
// invoice becomes 1501 and the sequence moves with it.
TEST_F(Jorvel, JorvelFormWithNineItemsSealObservationsCutAndSlaughterLines) {
  db.keys({21001});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .janela = naRDprint4});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  expectOutgoingGolden(r.reports[0].model, "jorvel_21001.txt");
  EXPECT_EQ(situacao(21001), "I/1501");
  EXPECT_EQ(sequencia(1), "1501");
}

TEST_F(Jorvel, JorvelNorteDueDatesAboveTheSlaughterLines) {
  db.keys({21002});
  // This form opens the set-up dialog instead of the print dialog, so the run needs a scripted
  // answer to it.
  auto r = db.run(ImpressaoNotaSaidaJorvelNorte, {.current = 21002, .setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  expectOutgoingGolden(r.reports[0].model, "jorvelnorte_21002.txt");
  // The two blanks after the last date belong to the placed text, so the comparison includes them.
  EXPECT_EQ(at(r.reports[0].model, 55, 1), "Venc. 10/05/2024  10/06/2024  ");
  EXPECT_EQ(situacao(21002), "I/321");

  // Without the slaughter lines the due dates take line 57; an order not collected by bank slip has none.
  struct Caso {
    const char* nome;
    const char* sql;
    int linha;  // 0: no due-date line
  };
  // The cases build on each other. Company 6 fails ComAbate, which frees the lower line, and the
  // second case still runs with company 6 while changing the way the order is collected.
  const Caso casos[] = {
      {"no slaughter lines", "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 6 WHERE SEQUENCIAL_NOTA_SAIDA = 21002", 57},
      {"not a bank slip", "UPDATE VORNA_VEN.PEDIDO SET ID_ESPECIE_COBRANCA = 21002 WHERE SEQUENCIAL_PEDIDO = 21002", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec(c.sql);
    db.keys({21002});
    // Mode 1 takes number 7 from the window, so the reprints do not depend on the stored sequence
    // of the company just assigned.
    auto n = db.run(ImpressaoNotaSaidaJorvelNorte,
                    {.current = 21002, .mode = 1, .next = 7, .setup = {SetupChoice::Confirm}});
    ASSERT_EQ(n.end, RunEnd::returned) << n.error;
    // The line is searched by prefix because its position is what varies; it stays 0 when no
    // due-date text was placed.
    int linha = 0;
    for (const auto& p : n.reports[0].model.placements)
      if (p.text.rfind("Venc. ", 0) == 0) linha = p.line;
    EXPECT_EQ(linha, c.linha);
    if (c.linha != 0) {
      EXPECT_EQ(at(n.reports[0].model, c.linha, 1), "Venc. 10/05/2024  10/06/2024  ");
    }
  }
}

TEST_F(Jorvel, GadrinTaxSummaryByPercentualBase) {
  exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_J'");  // Gadrin's method
  db.keys({21001});
  auto r = db.run(ImpressaoNotaSaidaGadrin, {.current = 21001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  // First of three runs on the same invoice that differ in PERCENTUAL_BASE, here with the value
  // the loaded data holds.
  expectOutgoingGolden(r.reports[0].model, "gadrin_21001_base0.txt");

  exec("UPDATE VORNA_VEN.PARAMETROS SET PERCENTUAL_BASE = 20 WHERE CODIGO_EMPRESA = 1");
  db.keys({21001});
  auto c = db.run(ImpressaoNotaSaidaGadrin, {.current = 21001});
  ASSERT_EQ(c.end, RunEnd::returned) << c.error;
  expectOutgoingGolden(c.reports[0].model, "gadrin_21001_convenio.txt");
  // The base is 20 percent of a FRETE of 1000, hence 200,00, and the retained tax is 12 percent of
  // that base, hence 24,00. LinhaConvenio computes both.
  EXPECT_EQ(at(c.reports[0].model, 54, 5), "BASE DE CALCULO    R$              200,00");
  EXPECT_EQ(at(c.reports[0].model, 55, 5), "ICMS A SER RETIDO  R$               24,00");

  exec("UPDATE VORNA_VEN.PARAMETROS SET PERCENTUAL_BASE = -1 WHERE CODIGO_EMPRESA = 1");
  db.keys({21001});
  auto n = db.run(ImpressaoNotaSaidaGadrin, {.current = 21001});
  ASSERT_EQ(n.end, RunEnd::returned) << n.error;
  EXPECT_EQ(at(n.reports[0].model, 52, 2), "");
}

TEST_F(Jorvel, ModeZeroSkipsSixZerosAndPrintsTheLastSixDigits) {
  // One below the skipped number: 999999 + 1 would be 1000000, so the run goes on to 1000001.
  exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999 WHERE CODIGO_EMPRESA = 1");
  db.keys({21001});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .janela = naRDprint4});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // 1000001 has seven digits: the box takes its last six in the page's pitch, not in the six-digit number's fonts.
  for (const auto& [linha, coluna] : {std::pair{3, 86}, {62, 86}}) {
    EXPECT_EQ(at(r.reports[0].model, linha, coluna), "000001") << linha;
    EXPECT_EQ(fontAt(r.reports[0].model, linha, coluna), 0) << linha;
  }
  // The cut to six digits affects the paper alone; the invoice and the sequence keep all seven.
  EXPECT_EQ(situacao(21001), "I/1000001");
  EXPECT_EQ(sequencia(1), "1000001");
}

TEST_F(Jorvel, ModeAboveZeroNumbersFromTheWindowAndNeverLowersTheSequence) {
  // The key order is not the print order. The selection sorts by stored number, so 6002 comes
  // first and takes 500, followed by 21001 and 21002.
  db.keys({21001, 21002, 6002});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .mode = 1, .next = 500, .janela = naRDprint4});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 3);  // one report, a sheet per invoice
  EXPECT_EQ(situacao(6002), "I/500");
  EXPECT_EQ(situacao(21001), "I/501");
  EXPECT_EQ(situacao(21002), "I/502");
  // Three invoices from 500 use 500 to 502, which leaves 503 as the window's next number.
  EXPECT_EQ(r.numeroProximaNota, 503);
  EXPECT_EQ(sequencia(1), "1500");  // 501 would lower it
  // Company 2's stored sequence was below 502, so here the write-back does raise it.
  EXPECT_EQ(sequencia(2), "502");
}

TEST_F(Jorvel, JorvelNortePrintsALongNumberWhole) {
  db.keys({21002});
  auto r = db.run(ImpressaoNotaSaidaJorvelNorte,
                  {.current = 21002, .mode = 1, .next = 1234567, .setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // The header and the stub carry the number separately, so both places are checked.
  EXPECT_EQ(at(r.reports[0].model, 2, 86), "1234567");
  EXPECT_EQ(at(r.reports[0].model, 61, 86), "1234567");
}

// A seven-digit number from the window (mode 1) on each form of the family: Jorvel's six-digit box takes the last
// six characters in the page's pitch (12 cpi) where a shorter number prints in its boxes' fonts (10 cpi in the
// header, condensed 12 cpi on the stub); JorvelNorte and Gadrin print every digit, in the page's pitch as always.
TEST_F(Jorvel, ANumberOfSevenDigitsOnEachFormOfTheFamily) {
  // The pairs hold line and column of the number in the header and on the stub; texto is what both
  // places must show.
  struct Caso {
    const char* golden;
    void (*rotina)(TF_Nota_Faturada**);
    const char* metodo;
    double nota;
    OutgoingDatabase::Options opcoes;
    std::pair<int, int> cabecalho, canhoto;
    const char* texto;
  };
  const Caso casos[] = {
      {"jorvel_21001_numero_longo.txt", ImpressaoNotaSaidaJorvel, "METODO_E", 21001,
       {.current = 21001, .mode = 1, .next = 1234567, .janela = naRDprint4}, {3, 86}, {62, 86}, "234567"},
      {"jorvelnorte_21002_numero_longo.txt", ImpressaoNotaSaidaJorvelNorte, "METODO_E", 21002,
       {.current = 21002, .mode = 1, .next = 1234567, .setup = {SetupChoice::Confirm}}, {2, 86}, {61, 86}, "1234567"},
      {"gadrin_21001_numero_longo.txt", ImpressaoNotaSaidaGadrin, "METODO_J", 21001,
       {.current = 21001, .mode = 1, .next = 1234567}, {2, 88}, {61, 86}, "1234567"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    // Set for each case because Gadrin runs under a different billing method from the other two,
    // and the database is shared by the whole loop.
    exec(std::string("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = '") + c.metodo + "'");
    db.keys({c.nota});
    auto r = db.run(c.rotina, c.opcoes);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    expectOutgoingGolden(r.reports[0].model, c.golden);
    for (const auto& [linha, coluna] : {c.cabecalho, c.canhoto}) {
      EXPECT_EQ(at(r.reports[0].model, linha, coluna), c.texto) << linha;
      // Font 0 means the text went through Imp, in the page's pitch, and not through ImpF with a
      // box font.
      EXPECT_EQ(fontAt(r.reports[0].model, linha, coluna), 0) << linha;
    }
    EXPECT_EQ(situacao(static_cast<int>(c.nota)), "I/1234567");  // written back whole
  }
}

TEST_F(Jorvel, AnInvoiceAlreadyPrintedIsRenumberedAndWrittenBackInPreviewToo) {
  db.keys({6003});  // printed as 1490
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 6003, .preview = true, .janela = naRDprint4});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  // The old number 1490 is replaced by the next of the sequence, 1500 + 1, although the run only
  // previewed.
  EXPECT_EQ(situacao(6003), "I/1501");
  // The receivable follows the invoice: its title number is rebuilt from the new number and keeps
  // a suffix.
  EXPECT_EQ(v("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 6031"), "1501-1");
  // The run must end its transaction itself, or the sequence lock would outlive it.
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

// A preview whose person presses the print button; it keeps the button's state it was shown with.
class PreviewQueImprime : public PreviewTarget {
 public:
  bool show(const PageModel&, int botao) override {
    botaoImprimir = botao;
    return true;
  }
  // Starts at -1 so that a preview that was never shown can be told from one shown with state 0.
  int botaoImprimir = -1;
};

TEST_F(Jorvel, JorvelNortePreviewedAfterItsSetupCanStillBePrinted) {
  // Declared before the run because the printer keeps a pointer to it while the report is shown.
  PreviewQueImprime preview;
  db.keys({21002});
  auto r = db.run(ImpressaoNotaSaidaJorvelNorte, {.current = 21002,
                                                  .setup = {SetupChoice::Preview},
                                                  .janela = [&](TF_Nota_Faturada& f) { f.RDprint->Preview = &preview; }});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  // The run leaves the print button as the component has it, and that state arrives here as 0.
  EXPECT_EQ(preview.botaoImprimir, 0);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::PreviewedAndPrinted);
  // Previewing and then printing still uses one number, because numbering and write-back happen
  // once, while the report is built.
  EXPECT_EQ(situacao(21002), "I/321");
}

TEST_F(Jorvel, GatesCancelledLeaveEverythingUntouched) {
  struct Caso {
    const char* nome;
    void (*rotina)(TF_Nota_Faturada**);
    OutgoingDatabase::Options opcoes;
    // A refused print dialog simply returns, while a cancelled set-up dialog ends in the silent
    // abort, so the expected ending differs by form.
    RunEnd fim;
  };
  const Caso casos[] = {
      {"Jorvel", ImpressaoNotaSaidaJorvel, {.current = 21001, .printDialog = {false}, .janela = naRDprint4},
       RunEnd::returned},
      {"Gadrin", ImpressaoNotaSaidaGadrin, {.current = 21001, .printDialog = {false}}, RunEnd::returned},
      {"JorvelNorte", ImpressaoNotaSaidaJorvelNorte, {.current = 21001, .setup = {SetupChoice::Cancel}},
       RunEnd::aborted},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    db.keys({21001});
    auto r = db.run(c.rotina, c.opcoes);
    EXPECT_EQ(r.end, c.fim) << r.error;
    // The set-up dialog comes after Abrir, so a cancelled run may leave a report behind. The check
    // is therefore for empty reports, not for their absence.
    for (const auto& rep : r.reports) EXPECT_EQ(rep.model.placements.size(), 0u);
    EXPECT_EQ(situacao(21001), "N/");
    // No number may be used up either: the sequence still stands at 1500.
    EXPECT_EQ(sequencia(1), "1500");
  }
}

TEST_F(Jorvel, BodyObservationStartLineByItemCount) {
  // 21001 has nine items; more are added as copies of its first.
  struct Caso {
    int itens;
    int jorvel, norte;
  };
  // Nine items test the first band, ten and eleven the second, thirteen the third. The two forms
  // share the bands and differ by one line in each.
  const Caso casos[] = {{9, 35, 34}, {10, 36, 35}, {11, 36, 35}, {13, 37, 36}};
  int atual = 9;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.itens);
    // Rows added for one case remain for the next, so only the difference is inserted: one, one
    // and then two.
    for (; atual < c.itens; ++atual)
      exec("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA) "
           "VALUES (21001, 6001, 1, 1, 1, 0, '000', 12, 'P')");
    db.keys({21001});
    auto j = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .mode = 1, .next = 7, .janela = naRDprint4});
    ASSERT_EQ(j.end, RunEnd::returned) << j.error;
    EXPECT_EQ(firstLineAtColumn(j.reports[0].model, 11, 19), c.jorvel);
    db.keys({21001});
    auto n = db.run(ImpressaoNotaSaidaJorvelNorte,
                    {.current = 21001, .mode = 1, .next = 7, .setup = {SetupChoice::Confirm}});
    ASSERT_EQ(n.end, RunEnd::returned) << n.error;
    EXPECT_EQ(firstLineAtColumn(n.reports[0].model, 11, 23), c.norte);
  }
}

TEST_F(Jorvel, CarrierTaxNumberSlaughterLinesAndBillingMethod) {
  db.keys({21001});
  auto r = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .mode = 1, .next = 7, .janela = naRDprint4});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(at(r.reports[0].model, 46, 75), "22.333.444/0001-81");
  EXPECT_EQ(at(r.reports[0].model, 57, 1), "GADO ABATIDO NO FRIGOIFICO JORVEL LTDA ");

  // Thirteen characters, one short of a CNPJ, so CnpjTransportadora must return the value as
  // stored instead of splitting it into pieces.
  exec("UPDATE VORNA_VEN.TRANSPORTADORA SET CGC = '2233344400018' WHERE SEQUENCIAL_TRANSPORTADORA = 21001");
  // The category row gets its new key first, so that 210 exists when the order is pointed to it.
  // 210 is the first value that ComAbate refuses for company 1.
  exec("UPDATE VORNA_VEN.CATEGORIA_PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 210 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 121");
  exec("UPDATE VORNA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 210 WHERE SEQUENCIAL_PEDIDO = 21001");
  exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'");
  db.keys({21001});
  auto c = db.run(ImpressaoNotaSaidaJorvel, {.current = 21001, .mode = 1, .next = 7, .janela = naRDprint4});
  ASSERT_EQ(c.end, RunEnd::returned) << c.error;
  EXPECT_EQ(at(c.reports[0].model, 46, 75), "2233344400018");
  EXPECT_EQ(at(c.reports[0].model, 57, 1), "");  // category 210: no slaughter line
  // METODO_C keeps the window's item SQL, whose body-text row makes ten rows: the text starts at 36, not 35.
  EXPECT_EQ(firstLineAtColumn(c.reports[0].model, 11, 19), 36);
}

// Rulmet bills by entity: the items come from Q_Item_Nota_MetodoC. The session's company (1) gives the parameters.
class Rulmet : public Jorvel {
 protected:
  // Runs after the base constructor and so replaces the METODO_E set there.
  Rulmet() { exec("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'"); }
  // The text is placed directly after SET, so it may hold any assignment list.
  void parametros(const std::string& set) { exec("UPDATE VORNA_VEN.PARAMETROS SET " + set + " WHERE CODIGO_EMPRESA = 1"); }
  testing::RunResultNota imprime(double nota, OutgoingDatabase::Options o = {}) {
    db.keys({nota});
    // The options are a copy, and current is overwritten so that it matches the one selected key.
    o.current = nota;
    return db.run(ImpressaoNotaSaidaRulmet, o);
  }
  void copiasDoPrimeiroItem(int nota, int quantas) {
    // A count of zero or less inserts nothing.
    for (int k = 0; k < quantas; ++k)
      exec("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA) "
           "VALUES (" + std::to_string(nota) + ", 6001, 1, 1, 1, 0, '000', 12, 'P')");
  }
};

TEST_F(Rulmet, CompanySixWithAndWithoutTheIpiColumnsDiscountAndIcmsBase) {
  // The value 1 selects the layout's ordinary item map; the second half of the test sets 0 to get
  // the one without the IPI columns.
  parametros("IMPRIME_IPI_NOTA = 1");
  auto com = imprime(21011);
  ASSERT_EQ(com.end, RunEnd::returned) << com.error;
  ASSERT_EQ(com.reports.size(), 1u);
  expectOutgoingGolden(com.reports[0].model, "rulmet_21011_ipi.txt");
  const PageModel& m = com.reports[0].model;
  EXPECT_EQ(at(m, 35, 121), "SUBTOTAL.........: ");
  EXPECT_EQ(at(m, 36, 121), "DESCONTO (5,00%) :");
  EXPECT_EQ(at(m, 36, 147), "     50,00");
  EXPECT_EQ(at(m, 37, 147), "................. ");
  EXPECT_EQ(at(m, 38, 121), "VALOR TOTAL......: ");
  // This body wraps at 150 and not at the family's 61, so 200 characters give one line of 150 and
  // one of 50.
  EXPECT_EQ(Length(at(m, 39, 9)), 150);  // the body observation of 200 characters
  EXPECT_EQ(Length(at(m, 40, 9)), 50);

  parametros("IMPRIME_IPI_NOTA = 0");
  // The same invoice printed again in mode 0 is renumbered, so this run carries the number after
  // the first run's.
  auto sem = imprime(21011);
  ASSERT_EQ(sem.end, RunEnd::returned) << sem.error;
  expectOutgoingGolden(sem.reports[0].model, "rulmet_21011_sem_ipi.txt");
}

TEST_F(Rulmet, WritesBackWithTheCategorySeriesAndStampsTheCurrentAccountInPreviewToo) {
  auto r = imprime(21011, {.preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  EXPECT_EQ(situacao(21011), "I/46");
  EXPECT_EQ(v("SELECT SERIE || '/' || ESPECIE FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 21011"), "2/NF-S2");
  // Equal minimum and maximum show that the current-account rows with a document all carry 46,
  // without listing them.
  EXPECT_EQ(v("SELECT MIN(DOCUMENTO) || ' ' || MAX(DOCUMENTO) FROM VORNA_VEN.CONTA_CORRENTE_ENTIDADE "
              "WHERE SEQUENCIAL_NOTA_SAIDA = 21011"),
            "46 46");
  // Rulmet's block renumbers advance receivables too.
  EXPECT_EQ(v("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 21011"), "46-1");
  EXPECT_EQ(sequencia(6), "46");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
}

TEST_F(Rulmet, AFailedWriteBackDropsItsSheetAndKeepsTheInvoicesBefore) {
  db.keys({21011, 21013});
  // The failure is set for the second invoice, so the first has completed its write-back before
  // the error occurs.
  auto r = db.run(ImpressaoNotaSaidaRulmet, {.current = 21011, .failWriteBack = 21013});
  EXPECT_EQ(r.end, RunEnd::failed);
  // The database's own error text must reach the caller after the report has been cleaned up.
  EXPECT_NE(r.error.find("ORA-20001"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the first invoice's sheet only
  EXPECT_EQ(situacao(21011), "I/46");
  // The invoice that failed keeps its unprinted status and has no number.
  EXPECT_EQ(situacao(21013), "N/");
}

TEST_F(Rulmet, SoapCompanyNaturalPersonAndIcmsSubstitution) {
  auto r = imprime(21012);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  expectOutgoingGolden(r.reports[0].model, "rulmet_21012_soap.txt");
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(at(m, 21, 120), "ISENTO");
  EXPECT_EQ(at(m, 54, 34), "DIVERSOS");  // a blank species
  EXPECT_EQ(at(m, 45, 26), "400,00");    // a company that retains the tax shows its own ICMS
  // 48,00 is 12 percent of the base of 400,00 shown beside it.
  EXPECT_EQ(at(m, 45, 60), "48,00");

  // Two changes go in before a single further run, so the checks below cover their joint effect:
  // base and tax print as 0,00 and the recipient text disappears.
  exec("UPDATE VORNA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'DISTRIBUIDOR' WHERE CODIGO_EMPRESA = 21001");
  exec("UPDATE VORNA_VEN.CATEGORIA_PEDIDO SET DESTACA_ICMS = 0 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 21011");
  auto outra = imprime(21012);
  ASSERT_EQ(outra.end, RunEnd::returned) << outra.error;
  EXPECT_EQ(at(outra.reports[0].model, 45, 26), "0,00");
  EXPECT_EQ(at(outra.reports[0].model, 45, 60), "0,00");
  // Every placement is searched, since the text must be absent from the whole report and not just
  // from one spot.
  for (const auto& p : outra.reports[0].model.placements) EXPECT_EQ(p.text.find("DESTINATARIO"), std::string::npos);
}

TEST_F(Rulmet, CompanySixtyFreightServiceByTheStates) {
  // Twenty percent of a freight of 1000 gives the base of 200,00 expected below.
  parametros("PERCENTUAL_BASE = 20");
  auto r = imprime(21013);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  expectOutgoingGolden(r.reports[0].model, "rulmet_21013_empresa60.txt");
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(at(m, 57, 10), "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
  EXPECT_EQ(at(m, 59, 10), "RESPONSAVEL PELO ICMS - BELCOR EXPORT. DE ALIM. E LOGISTICA LTDA");  // its own state
  EXPECT_EQ(at(m, 69, 115), "Pedido No. - 71013");

  struct Caso {
    const char* nome;
    const char* sql;
    const char* icms;
    const char* responsavel;
  };
  // Freight kind "F" finds no freight price of its kind for the state: no rate, no retained ICMS.
  const Caso casos[] = {
      {"another state", "UPDATE VORNA_FIS.EMPRESA SET UF = 'MG' WHERE CODIGO_EMPRESA = 60", "24,00",
       "RESPONSAVEL PELO ICMS - BELCOR EXPORT. DE ALIM. E LOGISTICA LTDA"},
      {"FOB freight", "UPDATE VORNA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 21013", "0,00",
       " "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    exec(c.sql);
    auto n = imprime(21013);
    ASSERT_EQ(n.end, RunEnd::returned) << n.error;
    EXPECT_EQ(at(n.reports[0].model, 59, 10), "BASE DE CALCULO    R$              200,00");
    // The amount is padded to twelve places, so 24,00 and 0,00 end in the same column.
    EXPECT_EQ(at(n.reports[0].model, 60, 10), "ICMS A SER RETIDO  R$        " + AlignRight(c.icms, 12));
    // A single blank is expected in the second case: something is placed there, unlike an empty
    // spot, for which at returns an empty string.
    EXPECT_EQ(at(n.reports[0].model, 61, 10), c.responsavel);
  }
}

TEST_F(Rulmet, InvoiceTypeMarkAndStartLinesByItemCount) {
  // Types 1 and 3 print the mark and type 2 leaves its place empty, so all three values are run on
  // one invoice.
  for (const auto& [tipo, xx] : {std::pair{1, "XX"}, {2, ""}, {3, "XX"}}) {
    SCOPED_TRACE(tipo);
    parametros("IMPRIME_TIPO_NOTA = " + std::to_string(tipo));
    auto r = imprime(21011, {.mode = 1, .next = 7});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(at(r.reports[0].model, 8, 105), xx);
  }
  struct Caso {
    int itens;
    int desconto, observacoes;
  };
  int atual = 9;
  // The two start lines move separately. The test of company six finds the subtotal at 35 and the
  // observation at 39; ten items move only the former, to 36, and thirteen give 37 and 41.
  for (const Caso& c : {Caso{10, 36, 39}, Caso{13, 37, 41}}) {
    SCOPED_TRACE(c.itens);
    // Adds just the difference to the rows already present: one copy, then three.
    copiasDoPrimeiroItem(21011, c.itens - atual);
    atual = c.itens;
    auto r = imprime(21011, {.mode = 1, .next = 7});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // The block prints over the last item rows (no overflow handling).
    EXPECT_NE(at(r.reports[0].model, c.desconto, 121).find("SUBTOTAL.........: "), std::string::npos);
    EXPECT_EQ(Length(at(r.reports[0].model, c.observacoes, 9)), 150);
  }
}

}  // namespace
}  // namespace vorna
