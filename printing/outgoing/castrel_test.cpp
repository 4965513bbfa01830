// Castrel's pre-numbered forms end to end: the host's invoicing window over the embedded database, the multi-sheet
// run, the recorded pages compared with golden placement lists, and what the run leaves in the database.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;
using testing::RunResultNota;

// The path starts at the source root compiled in as VORNA_SOURCE_DIR, so the comparison does not
// depend on the directory the tests are started from.
void expectGolden(const PageModel& model, const std::string& name) {
  testing::expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

// Gives each match as "sheet@line:text" in the order of the model's placements, so comparing the
// list checks sheet, line, text and order together, but not the column. The rfind at position 0 is
// a prefix test.
std::vector<std::string> starting(const PageModel& m, const std::string& prefix) {
  std::vector<std::string> r;
  for (const auto& p : m.placements)
    if (p.text.rfind(prefix, 0) == 0) r.push_back(std::to_string(p.sheet) + "@" + std::to_string(p.line) + ":" + p.text);
  return r;
}

// Google Test builds a new fixture for each TEST_F, so each of these tests works through an
// OutgoingDatabase object of its own.
class Castrel : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  std::string v(const std::string& sql) { return db.value(sql); }
  // State of an invoice joined with slashes: "N//15200/" before printing, already numbered, and
  // "I/2/15200/15/12/2026 08:30" after it. The date brings slashes of its own, so the text cannot
  // simply be split on them.
  std::string estado(int nota) { return db.impressao(nota); }
  // Commits at once, so the change is in place before the run and is not left in a transaction the
  // run would meet.
  void exec(const std::string& sql) {
    db.connection->execute(sql);
    db.connection->commit();
  }
};

// The first sheet takes 14 items and a sheet that opens with a carried total takes 13, so 28 items
// split as 14 + 13 + 1.
TEST_F(Castrel, TwentyEightItemsPrintOnThreeMarkedSheetsAndAreMarkedPrinted) {
  db.keys({15001});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 3);
  EXPECT_EQ(starting(m, "Folha"), (std::vector<std::string>{"1@56:Folha 01 / 03 - Continua...",
                                                            "2@56:Folha 02 / 03 - Continua...", "3@56:Folha 03 / 03"}));
  expectGolden(m, "castrel_15001_28_itens.txt");
  EXPECT_EQ(estado(15001), "I/1/15201/15/12/2026 08:30");
  // The run ends on the invoice's own number, 15201, while company 1's sequence row reads 1500:
  // the number of a pre-numbered invoice does not come from the sequence.
  EXPECT_EQ(r.numeroProximaNota, 15201);
  EXPECT_EQ(v("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1"), "1500");
  EXPECT_FALSE(db.connection->engineTransactionOpen());
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(Castrel, FifteenItemsAndAForeignInvoice) {
  db.keys({15002, 15003});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15002, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  expectGolden(r.reports[0].model, "castrel_15002_15_itens.txt");
  expectGolden(r.reports[1].model, "castrel_15003_exterior.txt");
  EXPECT_EQ(estado(15002), "I/1/15202/15/12/2026 08:30");  // written back in preview too
  EXPECT_EQ(estado(15003), "I/1/15203/15/12/2026 08:30");
  // After several invoices the field holds the number of the last one, 15203, not the one after
  // it.
  EXPECT_EQ(r.numeroProximaNota, 15203);
}

// The end is "aborted" although both reports exist and both invoices are marked, so on this form
// the end alone does not tell a finished run from a stopped one.
TEST_F(Castrel, CompanySixPrintsTheWholeSelectionOnItsFormAndEndsSilently) {
  db.keys({15004, 15002});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15004});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.reports.size(), 2u);
  const PageModel& m = r.reports[0].model;  // 15004 has the lower number
  expectGolden(m, "castrel_15004_empresa6.txt");
  EXPECT_TRUE(starting(m, "NUMERO DO LACRE").empty());
  EXPECT_EQ(starting(m, "Folha"), std::vector<std::string>{});  // 15 items besides the seal row: one sheet
  EXPECT_EQ(estado(15004), "I/2/15200/15/12/2026 08:30");
  EXPECT_EQ(estado(15002), "I/1/15202/15/12/2026 08:30");  // company 1's invoice on company 6's form
  // Read from the second report, company 1's invoice, to show that the form does not change back
  // between invoices.
  EXPECT_EQ(r.reports[1].model.geometry.columns, 166);
}

// A refused dialog ends like a finished run of this form; the empty report list and the untouched
// "N" state are what tell them apart.
TEST_F(Castrel, CompanySixCancelledPrintDialogPrintsAndWritesNothing) {
  db.keys({15004});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15004, .printDialog = {false}});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(estado(15004), "N//15200/");
}

// The series is checked invoice by invoice: 15001 is printed and marked before 15005 stops the
// run, and that mark is not undone.
TEST_F(Castrel, ACompanyWithoutSeriesStopsBeforeItsInvoicePrints) {
  db.keys({15001, 15005});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15001});
  EXPECT_EQ(r.end, RunEnd::aborted);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_EQ(r.messages[0], "warning: É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba "
                           "Faturamento, para a empresa 1501.");
  ASSERT_EQ(r.reports.size(), 1u);  // 15005 was never opened
  EXPECT_EQ(estado(15001), "I/1/15201/15/12/2026 08:30");
  EXPECT_EQ(estado(15005), "N//15299/");
}

TEST_F(Castrel, AnInvoicingTypeWithoutPortStopsAndEarlierInvoicesStayMarked) {
  // These four statements lead 15002 to a type that has no row: "NA" with category 150 gives type
  // 5, and type 5 is then deleted. The category row gets key 150 before the order is pointed at
  // it.
  exec("UPDATE VORNA_MAT.NOTA_SAIDA SET ESPECIE = 'NA' WHERE SEQUENCIAL_NOTA_SAIDA = 15002");
  exec("UPDATE VORNA_VEN.CATEGORIA_PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 150 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 15001");
  exec("UPDATE VORNA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 150 WHERE SEQUENCIAL_PEDIDO = 15002");
  exec("DELETE VORNA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 5");
  db.keys({15001, 15002});
  auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15001});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{std::string("warning: ") + outgoing::kMensagemSemPorta});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(estado(15001), "I/1/15201/15/12/2026 08:30");
  EXPECT_EQ(estado(15002), "N//15202/");
}

// Type 4 needs "NS" with "99" and type 5 needs "NA" with "150"; crossed pairs and empty texts fall
// to 3. "099" gives 3 as well, so the category is compared as text, not as a number.
TEST(CastrelTipoFaturamento, EspecieAndCategoryChooseTheType) {
  struct Case {
    const char* especie;
    const char* categoria;
    int tipo;
  };
  for (const Case& c : {Case{"NS", "99", 4}, Case{"NS", "150", 3}, Case{"NA", "150", 5}, Case{"NA", "99", 3},
                        Case{"", "", 3}, Case{"NS", "099", 3}})
    EXPECT_EQ(outgoing::TipoFaturamento(c.especie, c.categoria), c.tipo) << c.especie << "/" << c.categoria;
}

// Item counts around the sheet limit on 15002's form: the marks, the labels and that the invoice is still written.
TEST_F(Castrel, SheetBreaksAroundTheLimit) {
  struct Case {
    int itens;
    double preco;
    int folhas;
    std::size_t deTransporte;
  };
  // At price 10 the 28th item needs a third sheet. At price 0 no carry line takes a row, so 14 +
  // 14 fills exactly two. An invoice without items still gets one sheet.
  const Case cases[] = {{0, 10, 1, 0}, {14, 10, 1, 0}, {15, 10, 2, 1}, {27, 10, 2, 1}, {28, 10, 3, 2},
                        {28, 0, 2, 0}};  // nothing carried: the next sheet holds 14 again
  // The cases share one database, so each one has to replace the items and reset the state the
  // case before it left.
  for (const Case& c : cases) {
    exec("DELETE VORNA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 15002");
    for (int i = 0; i < c.itens; ++i)
      exec("INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, "
           "PESO_LIQUIDO, VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA) "
           "VALUES (15002, 6001, 1, 1, " + std::to_string(c.preco) + ", 0, '000', 12, 'P')");
    // Without this reset the "I/" check below could pass on the mark of the previous case.
    exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'N' WHERE SEQUENCIAL_NOTA_SAIDA = 15002");
    db.keys({15002});
    auto r = db.run(ImpressaoNotaSaidaCastrel, {.current = 15002});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // at() throws when the run gave no report, where plain indexing would read past the end.
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas) << c.itens;
    EXPECT_EQ(starting(m, "DE TRANSPORTE").size(), c.deTransporte) << c.itens;
    // A single sheet carries no mark, so the expected count goes from 0 straight to 2.
    EXPECT_EQ(starting(m, "Folha").size(), c.folhas > 1 ? static_cast<std::size_t>(c.folhas) : 0u) << c.itens;
    EXPECT_EQ(estado(15002).substr(0, 2), "I/") << c.itens;
  }
}

}  // namespace
}  // namespace vorna
