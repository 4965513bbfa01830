// Castrel's standalone-invoice forms (its own and the sister form of company 6) and Dorvik's, end to end over the
// demo database: each form against its golden placement list, the company dispatch, the carried sheets, the rules
// of the item rows and of the foot at their places, and what a run leaves in the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

// Runs the three invoice forms against a demo database and checks what lands on the recorded pages
// and what stays in the tables. A test alters the demo rows by SQL, selects invoices by key and
// runs an export with scripted dialog answers, then looks texts up by sheet, line and column. The
// cases in a table each build a database of their own, so their changes do not reach the next
// case. A run that goes through the sister form ends as aborted even when it printed, so shared
// checks refuse just the failed end. The C function here hands a window lookup by name on to the
// host's published windows.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::Routine;
using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;

// Sets the selection before the run and scripts a single "yes" for the print confirmation. A test
// about refusal calls db.run itself with a "no" instead.
testing::RunResultAvulsa imprime(StandaloneDatabase& db, const Routine& rotina, std::vector<double> notas) {
  db.keys(notas);
  return db.run(rotina, {.printDialog = {true}});
}

// The invoice's items replaced by n rows in KG of 10,00 each; the rows `outras` (from 1) of a type other than "P".
void linhas(StandaloneDatabase& db, int seq, int n, std::vector<int> outras = {}) {
  // The demo's own rows must go first: their keys follow the same pattern as the inserted ones
  // (4141101 is the first row of 41411), so the inserts could collide with them and the row counts
  // would be off.
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
  for (int i = 1; i <= n; ++i) {
    // Such a row gets type "S" but keeps quantity 1 and value 10. On Castrel's form the type alone
    // makes it a text row, so its 10 must not show up in a carried total.
    const bool outra = std::find(outras.begin(), outras.end(), i) != outras.end();
    // The item key is the invoice times 100 plus the row, so row 9 of 41411 is 4141109. Callers
    // rebuild the same key to change one row, and n has to stay below 100 or the keys run into the
    // next invoice's.
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, TIPO, DESCRICAO, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS, "
            "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(seq * 100 + i) + ", " + std::to_string(seq) + ", " + std::to_string(41450 + i) + ", '" +
            (outra ? "S" : "P") + "', 'ITEM " + std::to_string(i) + "', 1, 1, 10, 10, 12, '000', 'KG')");
  }
}

// Compares the whole text, so the spaces inside a carry label count, and gives the first match in
// placement order. A missing text yields 0, 0, which no expected place equals because sheets and
// lines are counted from 1.
std::pair<int, int> onde(const PageModel& m, const std::string& texto) {
  for (const Placement& p : m.placements)
    if (p.text == texto) return {p.sheet, p.line};
  return {0, 0};
}

// ---- the forms against their goldens -----------------------------------------------------------------------------

TEST(CastrelFormulario, EachFormPrintsItsInvoiceAtItsPlaces) {
  struct Caso {
    Routine rotina;
    double nota;
    const char* golden;
  } casos[] = {
      {ImpressaoNotaAvulsaCastrel, 41411, "castrel_41411.txt"},
      {ImpressaoNotaAvulsaCastrel, 41421, "castrel_quimica_41421.txt"},  // company 6: the sister form
      {ImpressaoNotaAvulsaDorvik, 41431, "dorvik_41431.txt"},
  };
  // The check before the golden comparison accepts an aborted end, since 41421 goes through
  // Castrel's export and ends that way after printing. A fatal check leaves the whole test, so
  // later forms are not compared once one has failed.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = imprime(db, c.rotina, {c.nota});
    ASSERT_NE(r.end, RunEnd::failed) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// ---- the dispatch: the highest company of the selection, of any origin ----------------------------------------------

TEST(CastrelDespacho, TheHighestCompanyChoosesTheFormForTheWholeSelection) {
  // 41411 belongs to company 7, 41421 to company 6 and 41424 to company 2. The redirect asks for a
  // highest company of exactly 6, so adding 41411 brings the selection back to Castrel's form. In
  // the last case 41423 raises the highest company to 6 without being printed itself, hence one
  // number instead of two.
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    bool irma;
    int notasImpressas;
  } casos[] = {
      {"empty: Castrel's form, nothing printed", {}, false, 0},
      {"companies 2 and 6: the sister prints both", {41424, 41421}, true, 2},
      {"companies 6 and 7: Castrel's form prints both", {41421, 41411}, false, 2},
      {"an outgoing company-6 invoice sends company 2's to the sister", {41423, 41424}, true, 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    auto r = imprime(db, ImpressaoNotaAvulsaCastrel, c.notas);
    ASSERT_NE(r.end, RunEnd::failed) << r.error;
    // After the sister form has printed, Castrel's export stops by a silent abort; without the
    // redirect it returns normally. The end of the run therefore tells which path was taken.
    EXPECT_EQ(r.end, c.irma ? RunEnd::aborted : RunEnd::returned);
    // Castrel's form asks for its set-up dialog; the sister's does not.
    bool setup = false;
    for (const auto& call : r.calls) setup = setup || call.kind == RecordingDialogs::Kind::Setup;
    EXPECT_EQ(setup, !c.irma);
    if (c.notasImpressas == 0) {
      // An empty selection may leave either no report or a report without placements. The loop
      // moves on here because the checks below read the first report.
      EXPECT_TRUE(r.reports.empty() || r.reports[0].model.placements.empty());
      continue;
    }
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    // The customer's box: at column 5 on the sister's form, at 2 on Castrel's.
    EXPECT_NE(textoNaFolha(m, 1, 12, c.irma ? 5 : 2), "<nada>");
    EXPECT_EQ(textoNaFolha(m, 1, 12, c.irma ? 2 : 5), "<nada>");
    // The header prints the invoice number again on each carried sheet, so counting placements
    // would count sheets. A set keeps one entry per number: 41421 fills two sheets and still
    // counts once.
    std::set<std::string> numeros;
    for (const Placement& p : m.placements)
      if (p.line == 4 && p.column == 144) numeros.insert(p.text);
    EXPECT_EQ(numeros.size(), static_cast<std::size_t>(c.notasImpressas));
  }
}

// By the time the question is asked the selection has already gone to the sister form, so a "no"
// there still ends in the abort. On a form reached without the redirect a refusal returns
// normally. The invoice keeps its status F and its number.
TEST(CastrelDespacho, ARefusalInTheSisterStillEndsCastrelsRunSilently) {
  StandaloneDatabase db;
  db.keys({41421});
  auto r = db.run(ImpressaoNotaAvulsaCastrel, {.printDialog = {false}});
  EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(db.nota(41421), "F/9301");
}

// ---- the rows: carried sheets ------------------------------------------------------------------------------------

// A description of five slices of 40.
const std::string k5Fatias = std::string(40, 'A') + std::string(40, 'B') + std::string(40, 'C') +
                             std::string(40, 'D') + std::string(40, 'E');

TEST(CastrelCorpo, RowsOnTheirSheets) {
  struct Caso {
    const char* nome;
    Routine rotina;
    int nota;
    int itens;
    std::vector<int> outras;
    int folhas;
    // Text and its expected sheet and line. The member shares its name with the lookup function;
    // inside the test body the bare name still means the function.
    std::vector<std::pair<std::string, std::pair<int, int>>> onde;
    std::vector<std::pair<int, std::string>> descricoes = {};  // row (from 1) -> its description
  } casos[] = {
      {"Castrel: 12 rows on one sheet", ImpressaoNotaAvulsaCastrel, 41411, 12, {}, 1,
       {{"ITEM 1", {1, 20}}, {"ITEM 12", {1, 31}}}},
      {"Castrel: 13 rows, the 13th under the brought-forward line", ImpressaoNotaAvulsaCastrel, 41411, 13, {}, 2,
       {{"ITEM 12", {1, 31}}, {"A TRANSPORTAR....    120,00", {1, 32}}, {"DE TRANSPORTE .....  120,00", {2, 21}},
        {"ITEM 13", {2, 22}}}},
      {"Castrel: 23 rows leave a last sheet without rows", ImpressaoNotaAvulsaCastrel, 41411, 23, {}, 3,
       {{"ITEM 23", {2, 32}}, {"A TRANSPORTAR....    230,00", {2, 33}}, {"DE TRANSPORTE .....  230,00", {3, 21}}}},
      // Rows that add nothing carry 0: no brought-forward line until a product line has a value.
      {"Castrel: a carry at total 0", ImpressaoNotaAvulsaCastrel, 41411, 14, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
       2,
       {{"A TRANSPORTAR....    0,00", {1, 32}}, {"ITEM 13", {2, 21}}, {"DE TRANSPORTE .....  10,00", {2, 22}},
        {"ITEM 14", {2, 23}}}},
      {"sister: 13 rows on one sheet", ImpressaoNotaAvulsaCastrel, 41421, 13, {}, 1, {{"ITEM 13", {1, 32}}}},
      {"sister: 14 rows, the continuation a line higher", ImpressaoNotaAvulsaCastrel, 41421, 14, {}, 2,
       {{"A TRANSPORTAR....    130,00", {1, 33}}, {"DE TRANSPORTE .....  130,00", {2, 20}}, {"ITEM 14", {2, 21}}}},
      {"Dorvik: 10 rows on one sheet", ImpressaoNotaAvulsaDorvik, 41431, 10, {}, 1,
       {{"ITEM 1", {1, 24}}, {"ITEM 10", {1, 33}}}},
      {"Dorvik: 11 rows", ImpressaoNotaAvulsaDorvik, 41431, 11, {}, 2,
       {{"A TRANSPORTAR....    100,00", {1, 34}}, {"DE TRANSPORTE .....  100,00", {2, 25}}, {"ITEM 11", {2, 26}}}},
      {"Dorvik: 19 rows leave a last sheet without rows", ImpressaoNotaAvulsaDorvik, 41431, 19, {}, 3,
       {{"ITEM 19", {2, 34}}, {"A TRANSPORTAR....    190,00", {2, 35}}, {"DE TRANSPORTE .....  190,00", {3, 25}}}},
      // A description's further line that would take the sheet's last place once the count passes N goes to the
      // next sheet: the carry line takes that place, the other slices follow the brought-forward line.
      {"Dorvik: five slices from the ninth row", ImpressaoNotaAvulsaDorvik, 41431, 11, {}, 2,
       {{k5Fatias.substr(0, 40), {1, 32}}, {"A TRANSPORTAR....    90,00", {1, 33}},
        {"DE TRANSPORTE .....  90,00", {2, 25}}, {k5Fatias.substr(40, 40), {2, 26}}, {k5Fatias.substr(160), {2, 29}},
        {"ITEM 10", {2, 30}}, {"ITEM 11", {2, 31}}},
       {{9, k5Fatias}}},
      {"Dorvik: five slices from the tenth row", ImpressaoNotaAvulsaDorvik, 41431, 11, {}, 2,
       {{k5Fatias.substr(0, 40), {1, 33}}, {"A TRANSPORTAR....    100,00", {1, 34}},
        {"DE TRANSPORTE .....  100,00", {2, 25}}, {k5Fatias.substr(40, 40), {2, 26}}, {"ITEM 11", {2, 30}}},
       {{10, k5Fatias}}},
      // Before the count passes N a further line takes the last place all the same.
      {"Dorvik: five slices on a body that the count keeps on one sheet", ImpressaoNotaAvulsaDorvik, 41431, 6, {}, 1,
       {{"ITEM 5", {1, 28}}, {k5Fatias.substr(0, 40), {1, 29}}, {k5Fatias.substr(160), {1, 33}}},
       {{6, k5Fatias}}},
      {"Castrel: five slices from the eleventh row", ImpressaoNotaAvulsaCastrel, 41411, 13, {}, 2,
       {{k5Fatias.substr(0, 40), {1, 30}}, {"A TRANSPORTAR....    110,00", {1, 31}},
        {"DE TRANSPORTE .....  110,00", {2, 21}}, {k5Fatias.substr(40, 40), {2, 22}}, {"ITEM 12", {2, 26}}},
       {{11, k5Fatias}}},
      {"sister: five slices from the twelfth row", ImpressaoNotaAvulsaCastrel, 41421, 14, {}, 2,
       {{k5Fatias.substr(0, 40), {1, 31}}, {"A TRANSPORTAR....    120,00", {1, 32}},
        {"DE TRANSPORTE .....  120,00", {2, 20}}, {k5Fatias.substr(40, 40), {2, 21}}, {"ITEM 13", {2, 25}}},
       {{12, k5Fatias}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    linhas(db, c.nota, c.itens, c.outras);
    // Has to follow the replacement of the rows, which deletes and inserts them again and would
    // wipe out a description set earlier. An 200-character description makes five slices of 40, so
    // one item takes five lines of the body.
    for (const auto& [linha, descricao] : c.descricoes)
      db.exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + descricao +
              "' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = " + std::to_string(c.nota * 100 + linha));
    auto r = imprime(db, c.rotina, {static_cast<double>(c.nota)});
    ASSERT_NE(r.end, RunEnd::failed) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
  }
}

// ---- the fields' rules, each at the place that shows it ---------------------------------------------------------

const std::string k201 = std::string(140, 'A') + std::string(61, 'B');
const std::string k491 = std::string(70, 'a') + std::string(70, 'b') + std::string(70, 'c') + std::string(70, 'd') +
                         std::string(70, 'e') + std::string(70, 'f') + std::string(70, 'g') + "h";

TEST(CastrelCampos, EachRuleAtItsPlace) {
  const std::string descricao201 =
      "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = '" + k201 + "' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = ";
  // Without a condition this changes all the invoices, which does no harm because the case has a
  // database to itself.
  const std::string adicionais491 = "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = '" + k491 + "'";
  // With no tax rows the ICMS table prints none, and the additional data start on the line of the
  // table's heading instead of the line kept for the text after a filled table.
  const std::string semTabela = "DELETE VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (41411, 41421, 41431)";
  struct Caso {
    const char* nome;
    Routine rotina;
    double nota;
    std::vector<std::string> sql;
    int folha, linha, coluna;
    std::string texto;
  } casos[] = {
      {"Castrel: a product line's columns", ImpressaoNotaAvulsaCastrel, 41411, {}, 1, 20, 120, "    231,00"},
      {"Castrel: a service row prints its code", ImpressaoNotaAvulsaCastrel, 41411, {}, 1, 26, 2, "  41490"},
      {"Castrel: a service row prints no columns", ImpressaoNotaAvulsaCastrel, 41411, {}, 1, 26, 120, "<nada>"},
      {"Castrel: 201 characters: ranges of 140", ImpressaoNotaAvulsaCastrel, 41411, {descricao201 + "4141101"}, 1, 20,
       12, std::string(140, 'A')},
      {"Castrel: 201 characters: the second range", ImpressaoNotaAvulsaCastrel, 41411, {descricao201 + "4141101"}, 1,
       21, 12, std::string(61, 'B')},
      {"Castrel: 201 characters: no columns", ImpressaoNotaAvulsaCastrel, 41411, {descricao201 + "4141101"}, 1, 20, 120,
       "<nada>"},
      {"Castrel: a 300-character ICMS-group text, third line", ImpressaoNotaAvulsaCastrel, 41411, {}, 2, 34, 6,
       "m."},
      {"Castrel: additional data after the table from 53", ImpressaoNotaAvulsaCastrel, 41411, {adicionais491}, 2, 57, 2,
       std::string(70, 'e')},
      {"Castrel: after the table at most 350", ImpressaoNotaAvulsaCastrel, 41411, {adicionais491}, 2, 58, 2, "<nada>"},
      {"Castrel: without table rows from 50, 490", ImpressaoNotaAvulsaCastrel, 41411, {adicionais491, semTabela}, 2, 56,
       2, std::string(70, 'g')},
      {"Castrel: the table's heading", ImpressaoNotaAvulsaCastrel, 41411, {}, 2, 50, 2,
       "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota"},
      {"sister: an IPI rate of its own", ImpressaoNotaAvulsaCastrel, 41421, {}, 1, 21, 142, "5"},
      {"sister: the regime-1 text for a customer in the regime", ImpressaoNotaAvulsaCastrel, 41421, {}, 2, 26, 6,
       "ICMS: contribuinte credenciado no regime especial do decreto 49.113"},
      {"sister: no regime-1 text for another customer", ImpressaoNotaAvulsaCastrel, 41421,
       {"UPDATE VORNA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 0 WHERE CODIGO_CLIENTE = 41412"}, 2, 26, 6,
       "<nada>"},
      {"sister: several due dates", ImpressaoNotaAvulsaCastrel, 41421, {}, 2, 56, 5,
       "Data Vencimento:  / 13/01/2027 / 12/02/2027"},
      {"sister: one due date", ImpressaoNotaAvulsaCastrel, 41422, {}, 1, 56, 5, "Data Vencimento: 20/01/2027"},
      {"sister: none", ImpressaoNotaAvulsaCastrel, 41422,
       {"DELETE VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = 41422"}, 1, 56, 5,
       "Data Vencimento: "},
      {"sister: additional data after the table at most 280", ImpressaoNotaAvulsaCastrel, 41421, {adicionais491}, 2,
       57, 3, std::string(70, 'd')},
      {"sister: without table rows from 51", ImpressaoNotaAvulsaCastrel, 41421, {adicionais491, semTabela}, 2, 51, 3,
       std::string(70, 'a')},
      {"Dorvik: the district on the first sheet", ImpressaoNotaAvulsaDorvik, 41431, {}, 1, 19, 79, "Vila Operária"},
      {"Dorvik: the district on a carried sheet", ImpressaoNotaAvulsaDorvik, 41431, {}, 2, 19, 90, "Vila Operária"},
      {"Dorvik: a description over 200 characters, its fifth line", ImpressaoNotaAvulsaDorvik, 41431,
       {descricao201 + "4143101"}, 1, 28, 12, std::string(40, 'B')},
      {"Dorvik: nothing beyond 200: the next row", ImpressaoNotaAvulsaDorvik, 41431, {descricao201 + "4143101"}, 1, 29,
       12, "FARELO DE SOJA"},
      {"Dorvik: additional data after the table from 59", ImpressaoNotaAvulsaDorvik, 41431, {adicionais491}, 2, 62, 2,
       std::string(70, 'd')},
      {"Dorvik: without table rows from 53, five ranges", ImpressaoNotaAvulsaDorvik, 41431, {adicionais491, semTabela},
       2, 57, 2, std::string(70, 'e')},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    for (const std::string& s : c.sql) db.exec(s);
    auto r = imprime(db, c.rotina, {c.nota});
    ASSERT_NE(r.end, RunEnd::failed) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, c.folha, c.linha, c.coluna), c.texto);
  }
}

// ---- the run: the confirmation after the invoice query, stored numbers, the write-back ---------------------------

TEST(CastrelRun, ARefusalPrintsAndWritesNothing) {
  // Both exports ask on a form of their own here, so the refusal ends as a normal return. The
  // column count is compared with that of a fresh report object: a run that had gone on would have
  // set the form's 166.
  for (auto [rotina, nota] : {std::pair<Routine, int>{ImpressaoNotaAvulsaCastrel, 41411},
                              {ImpressaoNotaAvulsaDorvik, 41431}}) {
    StandaloneDatabase db;
    db.keys({static_cast<double>(nota)});
    auto r = db.run(rotina, {.printDialog = {false}});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(r.columns, TRDprint(PrinterSettings{}).TamanhoQteColunas);  // no geometry
    EXPECT_FALSE(r.ownerSql.empty());  // the invoice query ran before the question
    EXPECT_EQ(db.nota(nota).substr(0, 2), "F/");
  }
}

TEST(CastrelRun, StoredNumbersWrittenBackButForInvoicesAlreadyPrinted) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 41412");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 6");
  auto r = imprime(db, ImpressaoNotaAvulsaCastrel, {41411, 41412});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(db.nota(41411) + " " + db.nota(41412), "I/9201 I/9202");
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 41411"),
            "9201-1");
  // Castrel tags its own statements but the post-print block.
  bool bloco = false;
  // The post-print block is recognised by a statement that begins with " BEGIN"; anything else the
  // owner ran must carry the tag. The flag makes sure a block was seen at all, as the check for
  // its missing tag would otherwise pass without having looked at one.
  for (const std::string& primeira : r.ownerSql) {
    if (primeira.rfind(" BEGIN", 0) == 0) {
      bloco = true;
      EXPECT_EQ(primeira.find("PRG#"), std::string::npos) << primeira;
    } else {
      EXPECT_NE(primeira.find("/*PRG#6201*/"), std::string::npos) << primeira;
    }
  }
  EXPECT_TRUE(bloco);
  // The sister's and Dorvik's carry no tag at all.
  for (auto [rotina, nota] : {std::pair<Routine, double>{ImpressaoNotaAvulsaCastrel, 41422},
                              {ImpressaoNotaAvulsaDorvik, 41432}}) {
    // Runs on the database the first part has already changed, which is why the lowered sequence
    // is still in place for 41422. The end is only checked for failure because the sister's run
    // finishes as aborted.
    auto s = imprime(db, rotina, {nota});
    ASSERT_NE(s.end, RunEnd::failed) << s.error;
    for (const std::string& primeira : s.ownerSql) EXPECT_EQ(primeira.find("PRG#"), std::string::npos) << primeira;
  }
  EXPECT_EQ(db.nota(41422), "I/9302");
  EXPECT_EQ(db.sequencia(6), "9302");
}

// Both invoices belong to company 6, so the sister form prints them. The error has to come out as
// a failed run, not be hidden by the silent abort that normally follows the sister. Work finished
// for the first invoice stays: its two sheets and its status I. The second keeps status F and
// loses the sheets already placed for it.
TEST(CastrelRun, AFailureInTheSecondInvoicePrintsTheFirstAndDropsTheSecondsSheets) {
  StandaloneDatabase db;
  // The second invoice's post-print block fails on its title.
  db.connection->registerFunction(
      "VORNA.POS", RoutineResult::Number, [](Connection&, const std::vector<Variant>& a) -> Variant {
        // Fails just for a text beginning with "901-", so the first invoice's block gets through.
        // Other texts get the position of their dash counted from 1, for example 5 for "9201-1".
        if (a.at(0).toString().rfind("901-", 0) == 0) throw EDBEngineError(20001, "ORA-20001: títulos bloqueados");
        return Variant::fromDouble(static_cast<double>(Pos("-", a.at(0).toString())));
      });
  auto r = imprime(db, ImpressaoNotaAvulsaCastrel, {41421, 41422});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001: títulos bloqueados"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 2);  // 41421's two sheets
  // The failure must not leave the report open, or the sheets of the first invoice would not be
  // finished.
  EXPECT_FALSE(r.reportLeftOpen);
  EXPECT_EQ(db.nota(41421), "I/9301");
  EXPECT_EQ(db.nota(41422), "F/9302");
}

}  // namespace
}  // namespace vorna
