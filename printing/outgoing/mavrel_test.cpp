// Mavrel's pre-numbered form end to end: behind the window's print dialog, seventeen item lines a sheet where every
// line of a body text is an item line, the closing block with its foreign and domestic variants, and the write-back
// of every printed invoice.
#include <gtest/gtest.h>

#include "printing/engine/sql.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::OutgoingDatabase;
using testing::placedStarting;
using testing::RunEnd;

// Every database in this file is built from these scripts, so the invoice numbers, dates and texts
// expected below depend on their data.
std::vector<std::string> scripts() {
  return {"printing/outgoing/testdata/base.sql", "host/demo/outgoing_invoices.sql",
          "host/demo/multi_sheet_invoices_iii.sql"};
}

// Writes each placement whose text starts with the prefix as sheet@line,column:text, for example
// 2@20,1:SEGUNDA LINHA DO TEXTO. One comparison of the whole list then checks the count, the
// order, the places and the texts together.
std::vector<std::string> onde(const PageModel& m, const std::string& prefixo) {
  std::vector<std::string> r;
  for (const Placement& p : placedStarting(m, prefixo))
    r.push_back(std::to_string(p.sheet) + "@" + std::to_string(p.line) + "," + std::to_string(p.column) + ":" + p.text);
  return r;
}

// Looks for a text that starts exactly at this place; one that merely runs across the column is
// not found. The marker tells an unprinted place from an empty text that was printed there, a
// difference the carrier case in EdgeCases relies on.
std::string em(const PageModel& m, int folha, int linha, int coluna) {
  for (const Placement& p : m.placements)
    if (p.sheet == folha && p.line == linha && p.column == coluna) return p.text;
  return "(nothing)";
}

// The test framework builds a new fixture for each test, so the database is fresh and one test's
// write-backs and updates cannot reach another.
class Mavrel : public ::testing::Test {
 protected:
  OutgoingDatabase db{scripts()};
  // Prints the given invoices with the print dialog confirmed. The first one is the window's
  // current invoice, so the list must not be empty.
  testing::RunResultNota imprime(std::vector<double> notas) {
    db.keys(notas);
    return db.run(ImpressaoNotaSaidaMavrel, {.current = notas.front(), .printDialog = {true}});
  }
};

// The flag is true only when text remains after the last carriage return and at least one line
// came before it. A single line leaves it false, because its place was already taken by the item
// row itself.
TEST(MavrelTexto, LinesOfABodyText) {
  struct Case {
    const char* texto;
    std::vector<std::string> linhas;
    bool ultimaSemTeste;
  };
  const Case cases[] = {
      {"UMA LINHA", {"UMA LINHA"}, false},
      {"A\r\nB\r\nC", {"A", "B", "C"}, true},
      {"A\r\n\r\nC", {"A", "", "C"}, true},   // an empty line between two breaks is a line
      {"A\r\nB\r\n", {"A", "B"}, false},      // nothing after the last break: no further line
      {"A\nB", {"AB"}, false},                 // a line feed alone breaks nothing
  };
  for (const Case& c : cases) {
    const outgoing::LinhasTexto t = outgoing::LinhasDoTexto(c.texto);
    EXPECT_EQ(t.linhas, c.linhas) << c.texto;
    EXPECT_EQ(t.ultimaSemTeste, c.ultimaSemTeste) << c.texto;
  }
}

// Mavrel's statements are Castrel's with Mavrel's tag in place of Castrel's, on every line that carries one.
TEST(MavrelSql, TheFormsStatementsCarryItsTag) {
  // These are the four statements Mavrel names for itself: the series control and the mark in its
  // layout, the contract and the order note in its foreign block.
  for (const std::string nome : {"controle_numeracao_serie", "marca_nota_impressa_serie", "numero_contrato_nota",
                                 "observacao_pedido"}) {
    std::vector<std::string> esperado = Sql(nome);
    // Both tags are 12 characters long, so the replacement leaves the rest of the line as it was.
    // Lines without a tag must be equal as they stand.
    for (std::string& linha : esperado)
      if (const auto p = linha.find("/*PRG#6197*/"); p != std::string::npos) linha.replace(p, 12, "/*PRG#7592*/");
    EXPECT_EQ(Sql(nome + "_mavrel"), esperado) << nome;
  }
  // The comparison above would also hold if neither statement carried a tag; these two checks pin
  // the tag's actual place, right after the verb. The classifications statement is shared and gets
  // its tag at run time through ComEtiqueta.
  EXPECT_EQ(Sql("marca_nota_impressa_serie_mavrel")[5], " UPDATE /*PRG#7592*/ VORNA_VEN.PEDIDO ");
  EXPECT_EQ(engine::ComEtiqueta(Sql("classificacoes_fiscais_nota"), "/*PRG#7592*/")[0],
            " SELECT /*PRG#7592*/ DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, ");
}

TEST_F(Mavrel, EighteenLinesOnTwoSheetsWithTheWeighedProductAndTheEmptyQuantity) {
  auto r = imprime({40401});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  // The caption with its dots and spaces is 21 characters long, and what follows is the amount,
  // taken here from the page itself. This line therefore checks the place, the caption and that
  // there is only one such line; the amount is left to the golden file.
  EXPECT_EQ(onde(m, "A TRANSPORTAR"), std::vector<std::string>{"1@36,28:A TRANSPORTAR....    " + em(m, 1, 36, 28).substr(21)});
  EXPECT_EQ(onde(m, "DE TRANSPORTE").size(), 1u);
  // Only the first eight characters, the sheet and the place, are compared.
  EXPECT_EQ(onde(m, "DE TRANSPORTE")[0].substr(0, 8), "2@19,10:");
  EXPECT_EQ(em(m, 1, 59, 2), "Folha 01 / 02 - Continua...");
  EXPECT_EQ(em(m, 2, 11, 148), "14/12/2026");  // the issue date two columns right on a later sheet
  EXPECT_EQ(em(m, 1, 29, 94), "(nothing)");    // a unit product of quantity 0: its quantity box stays empty
  expectOutgoingGolden(m, "mavrel_40401_18_linhas.txt");
  // The text joins situation, series, invoice number and time of printing with slashes; the date
  // brings two slashes of its own.
  EXPECT_EQ(db.impressao(40401), "I/1/404001/15/12/2026 08:30");  // no numbering control: series "1"
  EXPECT_EQ(r.numeroProximaNota, 404001);
}

TEST_F(Mavrel, ABodyTextChangesTheSheetBetweenItsLines) {
  auto r = imprime({40403});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(onde(m, "PRIMEIRA LINHA"), std::vector<std::string>{"1@35,1:PRIMEIRA LINHA DO TEXTO DO CORPO"});
  EXPECT_EQ(onde(m, "SEGUNDA LINHA"), std::vector<std::string>{"2@20,1:SEGUNDA LINHA DO TEXTO"});
  // The empty line takes line 21; the last line follows on 22.
  EXPECT_EQ(onde(m, "QUARTA LINHA"), std::vector<std::string>{"2@22,1:QUARTA LINHA, DEPOIS DA LINHA VAZIA"});
  // An empty line uses up its place but sends nothing to the page.
  EXPECT_EQ(em(m, 2, 21, 1), "(nothing)");
  expectOutgoingGolden(m, "mavrel_40403_texto.txt");
}

// Thirty-four is twice seventeen, so dividing the lines by a sheet's capacity would give two
// sheets. The carried-in line costs the second sheet one place, which leaves the last item line
// for a third.
TEST_F(Mavrel, ThirtyFourLinesOnThreeSheetsCountedByTheSheetsTheyTake) {
  auto r = imprime({40404});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 3);  // 17, 16 after the carried-in line, 1
  EXPECT_EQ(onde(m, "Folha"), (std::vector<std::string>{"1@59,2:Folha 01 / 03 - Continua...",
                                                         "2@59,2:Folha 02 / 03 - Continua...", "3@56,2:Folha 03 / 03"}));
  EXPECT_EQ(onde(m, "A TRANSPORTAR").size(), 2u);
  EXPECT_EQ(onde(m, "DE TRANSPORTE").size(), 2u);
  // The ICMS summary's one row on 55, the mark on the line below it.
  expectOutgoingGolden(m, "mavrel_40404_34_linhas.txt");
}

TEST_F(Mavrel, AForeignInvoiceWithItsContractAndOrderNote) {
  auto r = imprime({40405});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(em(m, 1, 52, 60), "EXP-4040/2026");
  EXPECT_EQ(onde(m, "Embarque").size(), 1u);
  EXPECT_EQ(em(m, 1, 55, 1).empty(), false);  // the note's second line
  EXPECT_EQ(em(m, 1, 11, 104), "00.000.000/0000-00");
  EXPECT_EQ(em(m, 1, 15, 106), "ISENTO");
  expectOutgoingGolden(m, "mavrel_40405_exterior.txt");
}

TEST_F(Mavrel, TheIcmsSummaryAndTheLastSheetsMarkBelowIt) {
  auto r = imprime({40406});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(em(m, 2, 54, 1), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
  EXPECT_EQ(em(m, 2, 55, 1), "  5101");
  EXPECT_EQ(em(m, 2, 57, 1), "  5405");
  // The summary's last row is on 57 and the mark goes one line lower. Both start at the left edge,
  // so on the same line the mark would cover the operation code.
  EXPECT_EQ(em(m, 2, 58, 2), "Folha 02 / 02");
  expectOutgoingGolden(m, "mavrel_40406_resumo.txt");
}

TEST_F(Mavrel, EveryPrintedInvoiceIsWrittenBackAndADeclinedDialogLeavesAllAsItWas) {
  // This invoice starts as already printed with series 9, so the write-back of a reprint shows as
  // a change to series 3.
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '9' WHERE SEQUENCIAL_NOTA_SAIDA = 40402");
  // With numbering control on, the series comes from the company's parameters instead of the fixed
  // 1.
  db.sql("UPDATE VORNA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 40401");
  db.keys({40401, 40402});
  // Declining is a normal return, not an error: no report is made and the invoice keeps its
  // situation N and its empty series.
  auto nao = db.run(ImpressaoNotaSaidaMavrel, {.current = 40401, .printDialog = {false}});
  EXPECT_EQ(nao.end, RunEnd::returned) << nao.error;
  EXPECT_TRUE(nao.reports.empty());
  EXPECT_EQ(db.impressao(40401), "N//404001/");
  auto r = db.run(ImpressaoNotaSaidaMavrel, {.current = 40401, .printDialog = {true}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.size(), 2u);
  // A reprint is written back as well, with the company's series.
  EXPECT_EQ(db.impressao(40401), "I/3/404001/15/12/2026 08:30");
  EXPECT_EQ(db.impressao(40402), "I/3/404002/15/12/2026 08:30");
  // After several invoices this is the number of the last one printed, not the number following
  // it.
  EXPECT_EQ(r.numeroProximaNota, 404002);
}

// Invoice 40402 (17 products) changed one way each.
TEST(MavrelCasos, EdgeCases) {
  // Each case names its changes to the data and the places to check on the first sheet only; a
  // second sheet is checked just by the count.
  struct Case {
    const char* nome;
    std::vector<std::string> sql;
    int folhas;
    std::vector<std::pair<std::pair<int, int>, std::string>> lugares;  // (line, column) of sheet 1 -> text
    long long empresa = 1;
  };
  // Seventeen products fill one sheet exactly, so the first case is the upper limit without a
  // sheet change and the last case, with one text row more, is the first beyond it. The carrier
  // case expects an empty text rather than the marker, since the box is still printed.
  const Case cases[] = {
      {"seventeen lines: one sheet, no carry lines", {}, 1,
       {{{36, 28}, "(nothing)"}, {{59, 2}, "(nothing)"}, {{16, 10}, "(nothing)"}}},
      {"the company's seal", {}, 1, {{{16, 10}, "ESTA NF ACOMPANHA SELO FISCAL N. 0040402"}}, 40401},
      {"the products' total equal to the ICMS base: no observations",
       {"UPDATE VORNA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = (SELECT TOTAL_PRODUTOS FROM VORNA_MAT.NOTA_SAIDA "
        "WHERE SEQUENCIAL_NOTA_SAIDA = 40402) WHERE SEQUENCIAL_NOTA_SAIDA = 40402"},
       1, {{{37, 1}, "(nothing)"}}},
      {"an observation of 196 characters on two lines", {}, 1,
       {{{38, 1}, "ento nas saídas internas de carnes bovinas frescas."},
        {{39, 1}, "(nothing)"}}},
      {"a percentage of the base: no ICMS summary",
       {"UPDATE VORNA_VEN.PARAMETROS SET PERCENTUAL_BASE = 20 WHERE CODIGO_EMPRESA = 1"}, 1, {{{54, 1}, "(nothing)"}}},
      {"a carrier of kind J without digits: an empty box",
       {"UPDATE VORNA_VEN.TRANSPORTADORA SET CGC = '-' WHERE SEQUENCIAL_TRANSPORTADORA = 40401"}, 1,
       {{{47, 128}, ""}}},
      {"an eighteenth line as a text row: two sheets",
       {"UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'ENTREGAR PELA MANHA' WHERE SEQUENCIAL_NOTA_SAIDA = 40402"},
       2, {{{59, 2}, "Folha 01 / 02 - Continua..."}}},
  };
  for (const Case& c : cases) {
    // A new database for each case keeps its updates from adding up with those of the cases
    // before.
    OutgoingDatabase db{scripts()};
    db.company(c.empresa);
    for (const std::string& s : c.sql) db.sql(s);
    db.keys({40402});
    auto r = db.run(ImpressaoNotaSaidaMavrel, {.current = 40402, .printDialog = {true}});
    // A failure here leaves the whole test, so the cases after it do not run.
    ASSERT_EQ(r.end, RunEnd::returned) << c.nome << ": " << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas) << c.nome;
    for (const auto& [lugar, texto] : c.lugares)
      EXPECT_EQ(em(m, 1, lugar.first, lugar.second), texto) << c.nome << " at " << lugar.first << "," << lugar.second;
  }
}

}  // namespace
}  // namespace vorna
