// Helvan's narrow pre-numbered form end to end: always previewed, eleven rows a sheet with its own carried lines, the
// tax notes, seller line and stub of the last sheet, and the write-back that passes over invoices already printed.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::OutgoingDatabase;
using testing::placedStarting;
using testing::RunEnd;

// Gives each place as "sheet@line,column", for example "1@36,8". Comparing the whole list also
// proves that the text appears nowhere else in the model.
std::vector<std::string> linhas(const PageModel& m, const std::string& prefixo) {
  std::vector<std::string> r;
  for (const Placement& p : placedStarting(m, prefixo))
    r.push_back(std::to_string(p.sheet) + "@" + std::to_string(p.line) + "," + std::to_string(p.column));
  return r;
}

// The match is on the exact starting place. "(nothing)" means that no text was placed there, which
// differs from "", a field that was placed with an empty value; the tests rely on telling the two
// apart.
std::string em(const PageModel& m, int folha, int linha, int coluna) {
  for (const Placement& p : m.placements)
    if (p.sheet == folha && p.line == linha && p.column == coluna) return p.text;
  return "(nothing)";
}

// GoogleTest builds a new fixture for each test, so the database changes and chosen keys of one
// test don't reach the next.
class Helvan : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  // The text reads situation, series, number, then print date and hour, separated by slashes; a
  // date never written leaves the text ending in a slash. The argument is the invoice's key, not
  // its printed number: key 24011 has number 24211.
  std::string estado(int nota) { return db.impressao(nota); }
};

TEST_F(Helvan, TwelveRowsTenInstalmentsAndTwoReducedBasesAlwaysPreviewed) {
  db.keys({24011});
  auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = 24011});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Previewed);
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(linhas(m, "A TRANSPORTAR"), std::vector<std::string>{"1@36,8"});
  EXPECT_EQ(linhas(m, "DE TRANSPORTE"), std::vector<std::string>{"2@25,8"});
  EXPECT_EQ(em(m, 1, 65, 13), "Folha 01 / 02 - Continua...");
  EXPECT_EQ(em(m, 2, 65, 13), "Folha 02 / 02");
  expectOutgoingGolden(m, "helvan_24011_12_linhas.txt");
  EXPECT_EQ(estado(24011), "I/1/24211/15/12/2026 08:30");  // the company does not control its numbering: series "1"
  // The run reports the number of the invoice just printed, not the one after it.
  EXPECT_EQ(r.numeroProximaNota, 24211);
}

// Twenty-two rows would fit two sheets of eleven, were it not for the carried-in line that takes a
// row's place on the second. That pushes the last row to a third sheet.
TEST_F(Helvan, TwentyTwoRowsOnThreeSheetsForAPublicBody) {
  db.keys({24012});
  auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = 24012});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 3);  // 11, 10 after the carried-in line, 1
  EXPECT_EQ(linhas(m, "A TRANSPORTAR"), (std::vector<std::string>{"1@36,8", "2@36,8"}));
  EXPECT_EQ(em(m, 2, 65, 13), "Folha 02 / 03 - Continua...");
  EXPECT_EQ(em(m, 3, 65, 13), "Folha 03 / 03");
  expectOutgoingGolden(m, "helvan_24012_22_linhas.txt");
  // One placement in the whole model shows that the discount isn't repeated on the continuation
  // sheets.
  EXPECT_EQ(placedStarting(m, "Valor do ICMS descontado R$ ").size(), 1u);
  EXPECT_EQ(em(m, 3, 52, 65), "");  // a company carrier without a CNPJ: an empty box, and the run goes on
  // Compares only the situation and the series, leaving the number and date out.
  EXPECT_EQ(estado(24012).substr(0, 4), "I/1/");
}

// A foreign client gets a CNPJ of zeros and "ISENTO" as registration in place of its own data, and
// a carrier of kind F has its document formatted as a CPF.
TEST_F(Helvan, AForeignClientByACarrierOfKindF) {
  db.keys({24013});
  auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = 24013});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  expectOutgoingGolden(m, "helvan_24013_exterior.txt");
  EXPECT_EQ(em(m, 1, 14, 53), "00.000.000/0000-00");
  EXPECT_EQ(em(m, 1, 18, 53), "ISENTO");
  EXPECT_EQ(em(m, 1, 52, 65), "529.982.247-25");
}

TEST_F(Helvan, TheLoadsSealLinePrintsOnItsFirstInvoiceOnly) {
  db.keys({24014, 24015});
  auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = 24014});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(linhas(r.reports[0].model, "NUMERO DO LACRE"), std::vector<std::string>{"1@27,8"});
  EXPECT_TRUE(linhas(r.reports[1].model, "NUMERO DO LACRE").empty());
  // On the load's second invoice the seal row's line stays empty.
  expectOutgoingGolden(r.reports[1].model, "helvan_24015_carga.txt");
}

// The first update makes 24014 look printed under series 9 with no print date. Both must survive
// the run, while 24015, still unprinted, is written with its series 7 instead of the fixed "1",
// because the second update turns numbering control on.
TEST_F(Helvan, AnInvoiceAlreadyPrintedIsPrintedButNotWrittenAndAControlledSeriesIsStored) {
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '9' WHERE SEQUENCIAL_NOTA_SAIDA = 24014");
  db.sql("UPDATE VORNA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1 WHERE CODIGO_EMPRESA = 2402");
  db.keys({24014, 24015});
  auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = 24014});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.size(), 2u);
  EXPECT_EQ(estado(24014), "I/9/24214/");
  EXPECT_EQ(estado(24015), "I/7/24215/15/12/2026 08:30");
}

// Invoice 24014 (two products and the load's seal row, by the carrier 6001) changed one way each, and once the load's
// second invoice.
TEST(HelvanCasos, EdgeCases) {
  // The cases fill these members by position, so a new member belongs at the end with a default.
  // Sheet count and places are compared only when the run is expected to return; an aborted case
  // is checked for its end, messages and situation.
  struct Case {
    const char* nome;
    std::vector<std::string> sql;
    std::vector<SetupChoice> setup;
    RunEnd fim;
    std::vector<std::pair<std::pair<int, int>, std::string>> lugares;  // (line, column) of sheet 1 -> text
    std::vector<std::string> mensagens{};
    int folhas = 1;
    int nota = 24014;
  };
  // Ends after SET, so a case appends its own column, value and WHERE.
  const std::string transp = "UPDATE VORNA_VEN.TRANSPORTADORA SET ";
  // Moves the invoice to carrier 24001, the one whose document the carrier cases then change;
  // without it their update wouldn't show on this invoice.
  const std::string carga = "UPDATE VORNA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 24001 WHERE SEQUENCIAL_NOTA_SAIDA = 24014";
  const Case cases[] = {
      {"no port for type 3", {"DELETE VORNA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 3"}, {}, RunEnd::aborted, {},
       {std::string("warning: ") + outgoing::kMensagemSemPorta}, 0},
      {"set-up cancelled", {}, {SetupChoice::Cancel}, RunEnd::aborted, {}, {}, 0},
      {"products' total equal to the ICMS base: no observations",
       {"UPDATE VORNA_FIS.TRIBUTACAO_SAIDA SET BASE_CALCULO = 240.5 WHERE SEQUENCIAL_NOTA_SAIDA = 24014"}, {},
       RunEnd::returned, {{{60, 2}, "A-02013000"}}},
      {"the last row a seal line: no freight kind, the freight box empty of freight",
       {"UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 85 WHERE SEQUENCIAL_NOTA_SAIDA = 24014",
        "UPDATE VORNA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 0 WHERE CODIGO_EMPRESA = 1"},
       {}, RunEnd::returned, {{{49, 3}, "      0,00"}}},
      {"carrier \".\"", {carga, transp + "CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 24001"}, {}, RunEnd::returned,
       {{{52, 65}, "."}}},
      {"carrier of kind J", {carga, transp + "CGC = '11444777000161' WHERE SEQUENCIAL_TRANSPORTADORA = 24001"}, {},
       RunEnd::returned, {{{52, 65}, "11.444.777/0001-61"}, {{54, 66}, "(nothing)"}}},
      {"carrier of kind F", {"UPDATE VORNA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = 24002 WHERE SEQUENCIAL_NOTA_SAIDA = 24014"},
       {}, RunEnd::returned, {{{52, 65}, "529.982.247-25"}}},
      {"public body, discount of 0", {"UPDATE VORNA_VEN.PEDIDO SET VENDA_ORGAO_PUBLICO = 1 WHERE SEQUENCIAL_PEDIDO = 24014"},
       {}, RunEnd::returned, {{{59, 2}, "(nothing)"}, {{59, 27}, "(nothing)"}}},
      {"four reduced-base groups: three to a line, the fourth on the next, the observations below",
       {"UPDATE VORNA_FIS.TRIBUTACAO_SAIDA SET OBSERVACOES = 'Base reduzida', ALIQUOTA = 4 WHERE SEQUENCIAL_NOTA_SAIDA = 24014",
        "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, BASE_CALCULO, ALIQUOTA, OBSERVACOES) "
        "SELECT 24014, 10 * A, A, 'Base reduzida' FROM (SELECT 7 A FROM DUAL UNION ALL SELECT 12 FROM DUAL "
        "UNION ALL SELECT 18 FROM DUAL)"},
       {}, RunEnd::returned,
       {{{59, 2}, "Base C.Reduz.4%.R$"}, {{59, 27}, "Base C.Reduz.7%.R$"}, {{59, 52}, "Base C.Reduz.12%.R$"},
        {{59, 65}, "    120,00"}, {{60, 2}, "Base C.Reduz.18%.R$"}, {{60, 15}, "    180,00"},
        {{61, 2}, "ICMS reduzido conforme o artigo 39 do anexo II do regulamento do ICMS;"}}},
      {"the load's second invoice with eleven products: its empty seal line is a twelfth row",
       {"INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO_LIQUIDO, "
        "VALOR_UNITARIO, DESCONTO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_ICMS, TIPO_UNIDADE_MEDIDA, "
        "CODIGO_UNIDADE_MEDIDA_FATURAM) SELECT 24015, SEQUENCIAL_PRODUTO, 1, 1, 10, 0, '020', 12, 'U', 'CX' "
        "FROM VORNA_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO BETWEEN 6003 AND 6011"},
       {}, RunEnd::returned, {{{36, 8}, "A TRANSPORTAR..........................................."}}, {}, 2, 24015},
  };
  for (const Case& c : cases) {
    // Created anew on every pass, because the statements of one case would otherwise alter the
    // data of those after it.
    OutgoingDatabase db;
    for (const std::string& s : c.sql) db.sql(s);
    db.keys({static_cast<double>(c.nota)});
    auto r = db.run(ImpressaoNotaSaidaHelvan, {.current = static_cast<double>(c.nota), .setup = c.setup});
    EXPECT_EQ(r.end, c.fim) << c.nome << ": " << r.error;
    // Compared for aborted runs too: a missing port must warn, while a cancelled set-up must end
    // without a message.
    EXPECT_EQ(r.messages, c.mensagens) << c.nome;
    const bool impressa = c.fim == RunEnd::returned;
    // An aborted run must leave the invoice at "N", so that it still counts as not printed.
    EXPECT_EQ(db.situacao(c.nota).substr(0, 1), impressa ? "I" : "N") << c.nome;
    if (!impressa) continue;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas) << c.nome;
    for (const auto& [lugar, texto] : c.lugares)
      EXPECT_EQ(em(m, 1, lugar.first, lugar.second), texto) << c.nome << " at " << lugar.first << "," << lugar.second;
  }
}

}  // namespace
}  // namespace vorna
