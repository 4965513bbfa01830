// Mavrel's standalone-invoice form end to end over the demo database: the form against its golden placement list,
// the body observation line by line, the carry-forward's edge cases, the item and carrier rules at their places, and
// what a run leaves in the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;

testing::RunResultAvulsa imprime(StandaloneDatabase& db, std::vector<double> notas) {
  db.keys(notas);
  return db.run(ImpressaoNotaAvulsaMavrel, {.printDialog = {true}});
}

// The invoice's items replaced by n rows in KG of 10,00 each.
void linhas(StandaloneDatabase& db, int seq, int n) {
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
  for (int i = 1; i <= n; ++i)
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(seq * 100 + i) + ", " + std::to_string(seq) + ", " + std::to_string(41500 + i) +
            ", 'ITEM " + std::to_string(i) + "', 1, 1, 10, 10, 12, '000', 'KG')");
}

std::pair<int, int> onde(const PageModel& m, const std::string& texto) {
  for (const Placement& p : m.placements)
    if (p.text == texto) return {p.sheet, p.line};
  return {0, 0};
}

TEST(MavrelFormulario, TheFormPrintsItsInvoiceOverTwoSheetsAtItsPlaces) {
  StandaloneDatabase db;
  auto r = imprime(db, {41401});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  testing::expectGolden(r.reports[0].model, "mavrel_41401.txt");
}

// ---- the rows: carried sheets and the body observation ----------------------------------------------------------

TEST(MavrelCorpo, RowsAndBodyTextLinesOnTheirSheets) {
  struct Caso {
    const char* nome;
    int itens;  // 0: the demo's
    const char* observacao;  // SQL expression; nullptr: none
    int folhas;
    std::vector<std::pair<std::string, std::pair<int, int>>> onde;
    const char* preparo = nullptr;  // run after the rows are made
    std::vector<int> semNada = {};  // lines of the first sheet left blank
  } casos[] = {
      {"17 rows on one sheet", 17, nullptr, 1, {{"ITEM 1", {1, 19}}, {"ITEM 17", {1, 35}}}},
      {"18 rows: the 18th under the brought-forward line", 18, nullptr, 2,
       {{"ITEM 17", {1, 35}}, {"A TRANSPORTAR....    170,00", {1, 36}}, {"DE TRANSPORTE .....  170,00", {2, 19}},
        {"ITEM 18", {2, 20}}}},
      {"33 rows: a full last sheet is not carried", 33, nullptr, 2, {{"ITEM 33", {2, 35}}}},
      {"CR LF: two lines", 1, "'AB' || CHR(13) || CHR(10) || 'CD'", 1, {{"AB", {1, 20}}, {"CD", {1, 21}}}},
      {"two CRs in a row: a blank line", 1, "'AB' || CHR(13) || CHR(13) || 'CD'", 1, {{"AB", {1, 20}}, {"CD", {1, 22}}}},
      {"a line feed without any CR: one line", 1, "'AB' || CHR(10) || 'CD'", 1, {{"ABCD", {1, 20}}}},
      {"the text as stored", 1, "'Ação \"já\"'", 1, {{"Ação \"já\"", {1, 20}}}},
      {"300 characters: three slices after the items", 1,
       "RPAD('A', 130, 'A') || RPAD('B', 130, 'B') || RPAD('C', 40, 'C')", 1,
       {{std::string(130, 'A'), {1, 20}}, {std::string(130, 'B'), {1, 21}}, {std::string(40, 'C'), {1, 22}}}},
      // The observation's break lines are steps of their own: its second line leaves the full sheet.
      {"a break on a full sheet", 16, "'AB' || CHR(13) || 'CD' || CHR(13) || 'EF'", 2,
       {{"AB", {1, 35}}, {"A TRANSPORTAR....    160,00", {1, 36}}, {"DE TRANSPORTE .....  160,00", {2, 19}},
        {"CD", {2, 20}}, {"EF", {2, 21}}}},
      // Its last piece takes its line without the step: the sheet holds one line over its count.
      {"the last piece without the step", 15, "'AB' || CHR(13) || 'CD'", 1, {{"AB", {1, 34}}, {"CD", {1, 35}}}},
      // A row without a code and without a text still runs its step: its line stays blank, the next row below it.
      {"a code-less row without a text between two items", 3, nullptr, 1, {{"ITEM 1", {1, 19}}, {"ITEM 3", {1, 21}}},
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 4140402",
       {20}},
      // It takes no place: 17 items and such a row fit one sheet, the last item on the line after the sheet's 17th.
      {"a code-less row without a text takes no place", 18, nullptr, 1, {{"ITEM 18", {1, 36}}},
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 4140405",
       {23}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    linhas(db, 41404, c.itens);
    db.exec(std::string("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = ") +
            (c.observacao ? c.observacao : "NULL") + " WHERE SEQUENCIAL_NOTA_SAIDA = 41404");
    if (c.preparo != nullptr) db.exec(c.preparo);
    auto r = imprime(db, {41404});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
    for (int linha : c.semNada)
      for (const Placement& p : m.placements) EXPECT_FALSE(p.sheet == 1 && p.line == linha) << linha << ": " << p.text;
  }
}

// ---- the fields' rules, each at the place that shows it ---------------------------------------------------------

TEST(MavrelCampos, EachRuleAtItsPlace) {
  struct Caso {
    const char* nome;
    double nota;
    std::string sql;
    int folha, linha, coluna;
    const char* texto;
  } casos[] = {
      {"KG: the quantity at 58", 41404, "", 1, 19, 58, "    011"},
      {"KG: the weight at 91", 41404, "", 1, 19, 91, "      11,000"},
      {"KG: nothing at 94", 41404, "", 1, 19, 94, "<nada>"},
      {"CX: the quantity at 94", 41402, "", 1, 21, 94, "    003"},
      {"CX: nothing at 58", 41402, "", 1, 21, 58, "<nada>"},
      {"CX with quantity 0: nothing at 94", 41403, "", 1, 21, 94, "<nada>"},
      {"a carrier of kind J", 41401, "", 2, 47, 128, "11.222.333/0001-81"},
      {"a carrier of kind F without digits: an empty box", 41402, "", 1, 47, 128, ""},
      {"a carrier whose number is '.'", 41403, "", 1, 47, 128, "."},
      {"the gross weight to the gram", 41401, "", 2, 51, 116, "412,500"},
      {"the net weight to the gram", 41401, "", 2, 51, 142, "398,250"},
      {"no carrier", 41404, "", 1, 47, 1, "O PROPRIO"},
      {"no carrier: no document", 41404, "", 1, 47, 128, ""},
      {"a line feed without a carriage return", 41405, "", 1, 21, 1, "Carga paletizadaem caixas de papelão"},
      {"a 200-character ICMS-group text on two lines", 41404, "", 1, 38, 1,
       "a tributária final de sete por cento na operação"},
      {"a foreign recipient", 41404, "UPDATE VORNA_FIN.CLIENTE SET TIPO_PESSOA = 'E' WHERE CODIGO_CLIENTE = 41401", 1,
       15, 106, "ISENTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, c.folha, c.linha, c.coluna), c.texto);
  }
}

// ---- the run: the confirmation after the invoice query, stored numbers, the write-back ---------------------------

TEST(MavrelRun, ARefusalPrintsAndWritesNothing) {
  StandaloneDatabase db;
  db.keys({41401});
  auto r = db.run(ImpressaoNotaAvulsaMavrel, {.printDialog = {false}});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(r.columns, TRDprint(PrinterSettings{}).TamanhoQteColunas);  // no geometry
  EXPECT_FALSE(r.ownerSql.empty());  // the invoice query ran before the question
  EXPECT_EQ(db.nota(41401), "F/9101");
}

TEST(MavrelRun, StoredNumbersWrittenBackButForInvoicesAlreadyPrinted) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '55-1' WHERE SEQUENCIAL_TITULO_RECEBER = 41401");
  auto r = imprime(db, {41401, 41403});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 3);
  EXPECT_EQ(db.nota(41401) + " " + db.nota(41403), "I/9101 I/9103");
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN "
                      "(41401, 41402) ORDER BY SEQUENCIAL_TITULO_RECEBER"),
            "9101-1 9101-2");
  EXPECT_EQ(db.sequencia(41401), "9101");  // 41403 was already printed: nothing of it is written
  for (const std::string& primeira : r.ownerSql)  // the post-print block bears it on its UPDATE line
    if (primeira.rfind(" BEGIN", 0) != 0) {
      EXPECT_NE(primeira.find("/*PRG#7593*/"), std::string::npos) << primeira;
    }
}

}  // namespace
}  // namespace vorna
