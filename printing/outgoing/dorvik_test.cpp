// Dorvik's pre-numbered form end to end: Castrel's run behind the set-up dialog, the lower blocks further down, the
// new-registration lines of the "NS" category-99 invoices and the long note of a foreign order.
#include <gtest/gtest.h>

#include <set>

#include "printing/common/outgoing_texts.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/nota_folhas.h"
#include "tests/support/outgoing_fixture.h"

namespace vorna {
namespace {

using testing::expectOutgoingGolden;
using testing::OutgoingDatabase;
using testing::placedStarting;
using testing::RunEnd;

class Dorvik : public ::testing::Test {
 protected:
  OutgoingDatabase db;
  std::string estado(int nota) { return db.impressao(nota); }
};

TEST_F(Dorvik, FourteenItemsPrintOnTwoSheetsAndEveryInvoiceIsMarked) {
  db.sql("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 24001");
  db.keys({24001});
  auto r = db.run(ImpressaoNotaSaidaDorvik, {.current = 24001, .preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(m.geometry.lines, 66);
  expectOutgoingGolden(m, "dorvik_24001_14_itens.txt");
  // An invoice already printed, and printed to the preview, is written back all the same.
  EXPECT_EQ(estado(24001), "I/4/24201/15/12/2026 08:30");
  EXPECT_EQ(r.numeroProximaNota, 24201);
  EXPECT_TRUE(r.messages.empty());
}

TEST_F(Dorvik, NsCategory99AndAForeignInvoice) {
  db.keys({24002, 24003});
  auto r = db.run(ImpressaoNotaSaidaDorvik, {.current = 24002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 2u);
  expectOutgoingGolden(r.reports[0].model, "dorvik_24002_ns_99.txt");
  expectOutgoingGolden(r.reports[1].model, "dorvik_24003_exterior.txt");
  const auto cadastro = outgoing::NovoCadastroDorvik();
  EXPECT_EQ(placedStarting(r.reports[0].model, "NOVA INSCRIÇÃO ESTADUAL: ").size(), 1u);
  EXPECT_TRUE(placedStarting(r.reports[0].model, "Pauta Fiscal").empty());
  EXPECT_EQ(placedStarting(r.reports[1].model, cadastro[0]).size(), 0u);
  EXPECT_EQ(db.streams.size(), 2u);
  EXPECT_EQ(estado(24002), "I/4/24202/15/12/2026 08:30");
  EXPECT_EQ(estado(24003), "I/4/24203/15/12/2026 08:30");
}

// ---- text rows of several lines in the item area ---------------------------------------------------------------------

// The item rows of a body, as the window's item query would give them, in this order: 'P' a product of 10,00, '1' to
// '3' a body text of that many lines broken by CR LF, 'L' a text line. Row i's texts: "ITEM i", "Ti.j" (its j-th
// line), "LINHA i".
std::string itensDe(const std::string& linhas) {
  std::string sql = "SELECT X.* FROM VORNA_MAT.NOTA_SAIDA N, (";
  for (std::size_t k = 0; k < linhas.size(); ++k) {
    const std::string i = std::to_string(k + 1);
    const char c = linhas[k];
    std::string codigo = "NULL", descricao = "'LINHA " + i + "'", total = "0", corpo = "NULL";
    if (c == 'P') {
      codigo = "1001";
      descricao = "'ITEM " + i + "'";
      total = "10";
    } else if (c >= '1' && c <= '3') {
      descricao = "NULL";
      corpo = "'T" + i + ".1'";
      for (int j = 2; j <= c - '0'; ++j) corpo += " || CHR(13) || CHR(10) || 'T" + i + "." + std::to_string(j) + "'";
    }
    if (k > 0) sql += " UNION ALL ";
    sql += "SELECT " + i + " ORDEM, " + codigo + " CODIGO_PRODUTO, " + (c == 'P' ? "6001" : "NULL") +
           " SEQUENCIAL_PRODUTO, " + descricao + " DESCRICAO, 1 PESO_LIQUIDO, 'A' CODIGO_CLASSIFICACAO, "
           "'020' CODIGO_SITUACAO_TRIBUTARIA, 'CX' CODIGO_UNIDADE_MEDIDA, 1 QUANTIDADE, " + total +
           " VALOR_UNITARIO, " + total + " TOTAL_ITEM, 12 ALIQUOTA_ICMS, " + corpo + " OBSERVACAO_CORPO, 1 TIPO_FRETE"
           " FROM DUAL";
  }
  return sql + ") X WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA ORDER BY X.ORDEM";
}

// Sheet and line of the text placed at column `coluna`, {0, 0} when none.
std::pair<int, int> ondeEsta(const PageModel& m, const std::string& texto, int coluna) {
  for (const Placement& p : m.placements)
    if (p.text == texto && p.column == coluna) return {p.sheet, p.line};
  return {0, 0};
}

// A body text of several lines is one row of the sheet, and the row after it, the carry line or the NCM line go
// below its last line.
TEST(DorvikCorpo, TextRowsOfSeveralLinesLeaveTheLineAtTheirLast) {
  struct Caso {
    const char* nome;
    std::string linhas;
    int folhas;
    std::vector<std::pair<std::string, std::pair<int, int>>> onde;  // text at column 3 (texts) or 12 -> sheet, line
    std::pair<int, int> aTransportar = {0, 0};
    std::pair<int, int> ncm = {0, 0};
  };
  const std::string dez(10, 'P'), onze(11, 'P'), doze(12, 'P'), treze(13, 'P');
  const Caso casos[] = {
      {"one line, then an item and a text line", "P1PL", 1,
       {{"T2.1", {1, 26}}, {"ITEM 3", {1, 27}}, {"LINHA 4", {1, 28}}}, {}, {1, 29}},
      {"two lines, then an item", "P2P", 1, {{"T2.1", {1, 26}}, {"T2.2", {1, 27}}, {"ITEM 3", {1, 28}}}, {}, {1, 29}},
      {"three lines, then items and text lines", "P3PL", 1,
       {{"T2.1", {1, 26}}, {"T2.3", {1, 28}}, {"ITEM 3", {1, 29}}, {"LINHA 4", {1, 30}}}, {}, {1, 31}},
      {"texts after texts", "2L31", 1,
       {{"T1.2", {1, 26}}, {"LINHA 2", {1, 27}}, {"T3.1", {1, 28}}, {"T3.3", {1, 30}}, {"T4.1", {1, 31}}}, {},
       {1, 32}},
      // The delivery place after a three-line observation: five lines, the NCM line after them.
      {"a three-line text and two one-line texts after ten items", dez + "311", 1,
       {{"T11.1", {1, 35}}, {"T11.3", {1, 37}}, {"T12.1", {1, 38}}, {"T13.1", {1, 39}}}, {}, {1, 40}},
      // The sheet counts the text as one row: the thirteenth row fills it whatever its lines, the carry line goes
      // below its last line and the next row starts the next sheet.
      {"one line as the sheet's last row", doze + "1P", 2, {{"T13.1", {1, 37}}, {"ITEM 14", {2, 26}}}, {1, 38}, {2, 27}},
      {"two lines as the sheet's last row", doze + "2P", 2,
       {{"T13.1", {1, 37}}, {"T13.2", {1, 38}}, {"ITEM 14", {2, 26}}}, {1, 39}, {2, 27}},
      {"three lines as the sheet's last row", doze + "3L", 2,
       {{"T13.1", {1, 37}}, {"T13.3", {1, 39}}, {"LINHA 14", {2, 26}}}, {1, 40}, {2, 27}},
      {"two texts at the sheet's end", onze + "23P", 2,
       {{"T12.2", {1, 37}}, {"T13.1", {1, 38}}, {"T13.3", {1, 40}}, {"ITEM 14", {2, 26}}}, {1, 41}, {2, 27}},
      {"three lines as the next sheet's first row", treze + "3L", 2,
       {{"ITEM 13", {1, 37}}, {"T14.1", {2, 26}}, {"T14.3", {2, 28}}, {"LINHA 15", {2, 29}}}, {1, 38}, {2, 30}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    OutgoingDatabase db;
    db.keys({24001});
    const std::string sql = itensDe(c.linhas);
    auto r = db.run(ImpressaoNotaSaidaDorvik, {.current = 24001, .janela = [&](TF_Nota_Faturada& f) {
                      f.Q_Item_Nota_Frig->SQL().SetText(sql);
                    }});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde)
      EXPECT_EQ(ondeEsta(m, texto, texto[0] == 'T' ? 3 : 12), lugar) << texto;
    const auto aTransportar = placedStarting(m, "A TRANSPORTAR");
    if (c.aTransportar.first == 0) {
      EXPECT_TRUE(aTransportar.empty());
    } else {
      ASSERT_EQ(aTransportar.size(), 1u);
      EXPECT_EQ(std::pair(aTransportar[0].sheet, aTransportar[0].line), c.aTransportar);
    }
    const auto ncm = placedStarting(m, "NCM: ");
    ASSERT_EQ(ncm.size(), 1u);
    EXPECT_EQ(std::pair(ncm[0].sheet, ncm[0].line), c.ncm);
    // No two of the body's texts (rows, carry line) on one line.
    std::set<std::pair<int, int>> ocupadas;
    for (const Placement& p : m.placements) {
      const bool doCorpo = (p.column == 3 && p.text.rfind('T', 0) == 0) || p.text.rfind("ITEM ", 0) == 0 ||
                           p.text.rfind("LINHA ", 0) == 0 || p.text.rfind("A TRANSPORTAR", 0) == 0;
      if (doCorpo) {
        EXPECT_TRUE(ocupadas.insert({p.sheet, p.line}).second) << p.text << " on " << p.sheet << "/" << p.line;
      }
    }
  }
}

// A run that stops: nothing of the stopping invoice is written, earlier invoices stay marked.
TEST(DorvikRun, SilentStops) {
  struct Case {
    const char* nome;
    std::vector<SetupChoice> setup;
    bool semPorta;
    std::size_t relatorios;  // reports that reached the printer
    std::vector<std::string> mensagens;
  };
  const Case cases[] = {
      {"setup cancelled on the second invoice", {SetupChoice::Confirm, SetupChoice::Cancel}, false, 1, {}},
      {"no port for type 4", {}, true, 1, {std::string("warning: ") + outgoing::kMensagemSemPorta}},
  };
  for (const Case& c : cases) {
    OutgoingDatabase fresh;
    if (c.semPorta) fresh.sql("DELETE VORNA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    fresh.keys({24001, 24002});
    auto r = fresh.run(ImpressaoNotaSaidaDorvik, {.current = 24001, .setup = c.setup});
    EXPECT_EQ(r.end, RunEnd::aborted) << c.nome;
    std::size_t impressos = 0;
    for (const auto& rel : r.reports) impressos += rel.outcome == ReportOutcome::Printed ? 1 : 0;
    EXPECT_EQ(impressos, c.relatorios) << c.nome;
    EXPECT_EQ(r.messages, c.mensagens) << c.nome;
    EXPECT_EQ(fresh.situacao(24001), "I/24201") << c.nome;
    EXPECT_EQ(fresh.situacao(24002), "N/24202") << c.nome;
  }
}

}  // namespace
}  // namespace vorna
