// The continuous standalone-invoice forms end to end (Brenvale's Continuo, Nevrak and Kelvro, Umbreles' Valdix):
// each form against its golden placement list, the carry-forward by counted body lines on every form, the first
// sheet's and the foot's blocks, the plant dispatch, the error flow and what the runs leave in the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/text.h"
#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

// Runs the four continuous invoice routines in process on a demo database and checks both the page
// model they produce and the rows they leave. A Forma record holds the places where a form puts
// its texts, so one test body can serve all four. A test prepares rows with SQL, sets the keys,
// calls run with the form's routine and then reads the model by sheet, line and column. The
// function below passes window lookups by name on to the host's published windows; C linkage
// outside the namespaces keeps its exported name plain.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;

// Both labels are padded to 28 characters and the formatted total is appended directly, so the
// blanks are part of the text the tests compare.
const std::string kATransportar = "A TRANSPORTAR....           ";
const std::string kDeTransporte = "DE TRANSPORTE....           ";

// Where each form keeps what the tests read.
struct Forma {
  const char* nome;
  // The four routines share this signature, which lets a test hand whichever one it is on to the
  // fixture's run.
  void (*rotina)(TComponent*, TRDprint*);
  int linhaInicial;  // the line before the first body line
  // Counts lines, not items: a description that needs a second piece uses up two. A continuation
  // sheet has one line fewer for items, because the carried total takes its first body line.
  int limite;        // body lines of the first sheet
  int colunaCodigo;  // the item's code
  int colunaDescricao;
  int linhaNumero, colunaNumero;  // the number at the top
  int linhaTotais, colunaTotais;  // the first totals box (BASE_ICMS)
  int linhaProdutor;
};
const Forma kContinuo{"Continuo", ImpressaoNotaAvulsaBrenvaleContinuo, 27, 25, 2, 14, 4, 149, 57, 19, 71};
const Forma kNevrak{"Nevrak", ImpressaoNotaAvulsaBrenvaleNevrak, 27, 24, 1, 10, 1, 147, 53, 18, 68};
const Forma kKelvro{"Kelvro", ImpressaoNotaAvulsaBrenvaleKelvro, 26, 25, 2, 14, 3, 147, 52, 19, 64};
const Forma kValdix{"Valdix", ImpressaoNotaAvulsaUmbrelesValdix, 23, 32, 1, 10, 3, 147, 59, 17, 71};
// Holds the addresses of the constants above, not copies, so a test can recognise a form by
// comparing pointers.
const Forma* const kFormas[] = {&kContinuo, &kNevrak, &kKelvro, &kValdix};

// Invoice 40606 (company 15, a client without ICMS-group texts, FOB freight, no observation) with `n` items of
// 10,00 each, coded 1 to n; the descriptions of the items in `descricoes` (1-based) are theirs.
void corpoDeItens(StandaloneDatabase& db, int n, const std::vector<std::pair<int, std::string>>& descricoes = {}) {
  // The demo's own items must go first, or they would take body lines as well and the count of n
  // would no longer decide where the sheet breaks.
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 40606");
  for (int k = 1; k <= n; ++k) {
    std::string descricao = "ITEM " + std::to_string(k);
    // Numbers are matched against the 1-based item; an item without an entry keeps its "ITEM k"
    // text, which is short enough for one line.
    for (const auto& [item, texto] : descricoes)
      if (item == k) descricao = texto;
    // The description is pasted into an SQL literal as it stands, so a caller must double each
    // quote in it: '' is stored as a single quote.
    db.exec("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
            "CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(4060600 + k) + ", 40606, " + std::to_string(k) + ", '" + descricao + "', 1, 10, 10, 'KG')");
  }
}

// Right-aligns the code in eight places, so 1 becomes seven blanks and a "1". The number may have
// at most eight digits, since the count of blanks is an unsigned subtraction.
std::string codigo(int k) { return std::string(8 - std::to_string(k).size(), ' ') + std::to_string(k); }
// The mask sets no fixed width: 250 gives "250,00" with no blanks before it, which is why the
// labels bring their own padding.
std::string total(double valor) { return FormatFloat("##,###,##0.00", valor); }

TEST(ContinuoFormularios, EachFormPrintsItsInvoiceAtThePlacesOfItsTables) {
  struct Caso {
    const Forma* forma;
    int chave;
    const char* golden;
    int folhas;
  } casos[] = {
      {&kContinuo, 40601, "continuo_40601.txt", 2},
      {&kNevrak, 40602, "nevrak_40602.txt", 1},
      {&kKelvro, 40603, "kelvro_40603.txt", 2},
      {&kValdix, 40604, "valdix_40604.txt", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma->nome);
    // A new database for each case keeps the status and number written by one form's run out of
    // the next one's.
    StandaloneDatabase db;
    // An int variable may not turn into a double inside braces without a cast, while a literal
    // such as 40606 may.
    db.keys({static_cast<double>(c.chave)});
    auto r = db.run(c.forma->rotina);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    // Asserted, not merely expected, because the lines below read index 0. A failed ASSERT leaves
    // the whole test, so the remaining cases are not run either.
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
    EXPECT_EQ(r.reports[0].model.sheets, c.folhas);
    testing::expectGolden(r.reports[0].model, c.golden);
    ASSERT_EQ(r.calls.size(), 1u);  // the set-up dialog, and no other
    EXPECT_EQ(r.calls[0].kind, RecordingDialogs::Kind::Setup);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(db.nota(c.chave), "I/" + std::to_string(c.chave));
    // Every statement of the run carries the forms' tag.
    for (const std::string& sql : r.ownerSql) EXPECT_NE(sql.find("/*PRG#7962*/"), std::string::npos) << sql;
    EXPECT_FALSE(db.connection->engineTransactionOpen());
  }
}

// ---- the carry-forward by counted body lines ----

TEST(ContinuoTransporte, ABodyAtTheLimitFitsAndEveryLineMoreGoesOnUnderTheCarryLabels) {
  for (const Forma* f : kFormas) {
    SCOPED_TRACE(f->nome);
    const int rotulo = f->linhaInicial + f->limite + 1;  // under the last body line
    const int deTransporte = f->linhaInicial + 1;
    // With a limit of 25 the cases are 25, 26, 49 and 50 items: the last count that fits one
    // sheet, the first that needs two, the last that fits two (25 + 24) and the first that needs
    // three.
    struct Caso {
      int itens;
      int folhas;
    } casos[] = {
        {f->limite, 1},
        {f->limite + 1, 2},
        {f->limite + (f->limite - 1), 2},  // a continuation sheet holds one line fewer
        {f->limite + (f->limite - 1) + 1, 3},
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.itens);
      StandaloneDatabase db;
      corpoDeItens(db, c.itens);
      db.keys({40606});
      auto r = db.run(f->rotina);
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      const PageModel& m = r.reports.at(0).model;
      ASSERT_EQ(m.sheets, c.folhas);
      EXPECT_EQ(textoNaFolha(m, 1, f->linhaInicial + 1, f->colunaCodigo), codigo(1));
      if (c.folhas == 1) {
        EXPECT_EQ(textoNaFolha(m, 1, rotulo - 1, f->colunaCodigo), codigo(c.itens));
        // A body that just fits must not print the carry label; "<nada>" is the lookup's answer
        // for a place without text.
        EXPECT_EQ(textoNaFolha(m, 1, rotulo, 10), "<nada>");
        // The box reads 10.000,00 whatever the number of items, so it does not follow the sum of
        // the 10,00 lines.
        EXPECT_EQ(textoNaFolha(m, 1, f->linhaTotais, f->colunaTotais), "10.000,00");
        continue;
      }
      // The sheet left: the label with the items before the pending one, the boxes voided; the next sheet: the
      // whole header, the same total as its first body line, the pending item under it.
      EXPECT_EQ(textoNaFolha(m, 1, rotulo, 10), kATransportar + total(10.0 * f->limite));
      EXPECT_EQ(textoNaFolha(m, 1, f->linhaTotais, f->colunaTotais), "********");
      EXPECT_EQ(textoNaFolha(m, 2, f->linhaNumero, f->colunaNumero), "040606");
      EXPECT_EQ(textoNaFolha(m, 2, deTransporte, 10), kDeTransporte + total(10.0 * f->limite));
      EXPECT_EQ(textoNaFolha(m, 2, deTransporte + 1, f->colunaCodigo), codigo(f->limite + 1));
      const int naSegunda = c.itens - f->limite;
      if (c.folhas == 2) {
        EXPECT_EQ(textoNaFolha(m, 2, deTransporte + naSegunda, f->colunaCodigo), codigo(c.itens));
        EXPECT_EQ(textoNaFolha(m, 2, f->linhaTotais, f->colunaTotais), "10.000,00");
      } else {
        // The carried total runs on from sheet to sheet: 25 items and then 24 more make 490,00 at
        // the second break on Continuo.
        EXPECT_EQ(textoNaFolha(m, 2, rotulo, 10), kATransportar + total(10.0 * (2 * f->limite - 1)));
        EXPECT_EQ(textoNaFolha(m, 3, deTransporte + 1, f->colunaCodigo), codigo(c.itens));
      }
    }
  }
}

TEST(ContinuoTransporte, AnItemsValueIsCarriedOnceItsLineIsPrintedAndItsDescriptionGoesOnInPieces) {
  const std::string x45(45, 'X');
  struct Caso {
    const char* nome;
    std::string descricao;  // of the limit's item
    int folhas;
    std::string segundaPeca;  // on the line after the limit's item, first sheet
  } casos[] = {
      {"a second piece: carried with its item", x45 + "SEGUNDA", 2, "<nada>"},
      {"a rest of blanks and quotes takes no line", x45 + "  ''  ", 1, "<nada>"},
      {"45 characters: one line", x45, 1, "<nada>"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    // The long description belongs to item 25, whose first piece fills the last body line, 52. A
    // second piece can then only go on a new sheet, which makes the sheet count show whether the
    // rest took a line.
    corpoDeItens(db, kContinuo.limite, {{kContinuo.limite, c.descricao}});
    db.keys({40606});
    auto r = db.run(kContinuo.rotina);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, c.folhas);
    EXPECT_EQ(textoNaFolha(m, 1, 52, 14), x45);
    if (c.folhas == 2) {
      // The total is 250, not 240: the 25th item's value already counts although its description
      // is not finished. The next sheet opens with the same 250 and only the rest of the text
      // follows, so the value is not added twice.
      EXPECT_EQ(textoNaFolha(m, 1, 53, 10), kATransportar + total(250));
      EXPECT_EQ(textoNaFolha(m, 2, 28, 10), kDeTransporte + total(250));
      EXPECT_EQ(textoNaFolha(m, 2, 29, 14), "SEGUNDA");
    }
  }
}

// ---- the first sheet and the foot ----

TEST(ContinuoBlocos, InstalmentsWordsAndTheFootFollowEachForm) {
  struct Caso {
    const char* nome;
    const Forma* forma;
    int chave;
    // Changes the demo rows before the run; a case that leaves it empty prints the invoice as the
    // demo holds it.
    std::string sql;
    int folha, linha, coluna;
    // Compared in full, blanks included. The additional data is cut every 70 characters without
    // regard to words: the first piece ends in the blank after "Conservar", the second in the
    // middle of a word at "lacrad".
    std::string texto;
  } casos[] = {
      {"Continuo: the fourth instalment", &kContinuo, 40601, "", 1, 24, 107, "40601-4"},
      {"Continuo: no fifth", &kContinuo, 40601, "", 1, 25, 107, "<nada>"},
      {"Nevrak: the fourth instalment", &kNevrak, 40602, "", 1, 25, 22, "40602-4"},
      {"Nevrak: no fifth", &kNevrak, 40602, "", 1, 26, 22, "<nada>"},
      {"Kelvro: the sixth instalment", &kKelvro, 40603, "", 1, 24, 107, "40603-6"},
      {"Kelvro: no seventh", &kKelvro, 40603, "", 1, 25, 107, "<nada>"},
      {"Valdix: the seventh instalment", &kValdix, 40604, "", 1, 24, 107, "40604-7"},
      {"Valdix: no eighth", &kValdix, 40604, "", 1, 25, 107, "<nada>"},
      {"words cut inside a word", &kContinuo, 40601, "", 1, 21, 17, "NTAVOS"},
      {"Nevrak: no words", &kNevrak, 40602, "", 1, 20, 17, "<nada>"},
      {"150 characters of additional data: 70", &kContinuo, 40601, "", 2, 72, 3,
       "Regime especial de ICMS conforme termo de acordo 1234/2026. Conservar "},
      {"150 characters of additional data: 140", &kContinuo, 40601, "", 2, 73, 3,
       "entre 0 e 4 graus, sem pilhas. Transporte em veículo isotérmico lacrad"},
      {"company 2: the fixed name", &kContinuo, 40601, "", 2, 71, 3,
       "MERCADORIA PRODUZIDA POR FRIGORIFICO BRENVALE S/A SIF 1893"},
      {"company 9 on Continuo: its own name", &kContinuo, 40603, "", 2, 71, 3,
       "MERCADORIA PRODUZIDA POR Unidade Industrial Nove SIF 5120"},
      {"company 9 on Kelvro: the fixed name", &kKelvro, 40603, "", 2, 64, 3,
       "MERCADORIA PRODUZIDA POR BRENVALE ALIMENTOS DO PANTANAL LTDA SIF 5120"},
      {"company 6 with a SIF: the fixed name", &kNevrak, 40607,
       "UPDATE VORNA_FIS.EMPRESA SET SIF = '8642' WHERE CODIGO_EMPRESA = 6", 2, 68, 3,
       "MERCADORIA PRODUZIDA POR BRENVALE CARNES DO NORTE LTDA SIF 8642"},
      {"company 6 without a SIF: none", &kNevrak, 40607, "", 2, 68, 3, "<nada>"},
      {"company 15 with a SIF: none", &kContinuo, 40606, "", 1, 71, 3, "<nada>"},
      {"Valdix: company 15 prints its own", &kValdix, 40606, "", 1, 71, 3,
       "MERCADORIA PRODUZIDA POR Frigorífico Demonstração Unidade Quinze SIF 3579"},
      {"Valdix: without a SIF the line ends in SIF", &kValdix, 40604,
       "UPDATE VORNA_FIS.EMPRESA SET SIF = NULL WHERE CODIGO_EMPRESA = 4", 2, 71, 3,
       "MERCADORIA PRODUZIDA POR Unidade Industrial Quatro SIF "},
      {"Continuo: the fifth NCM entry on the next line", &kContinuo, 40601, "", 2, 77, 88, "E-02062200"},
      {"Nevrak: the third NCM entry", &kNevrak, 40602, "", 1, 75, 3, "E-02062200"},
      {"Kelvro: the number in the foot", &kKelvro, 40603, "", 2, 69, 108, "040603"},
      {"Valdix: no ICMS table", &kValdix, 40604, "", 2, 72, 87, "<nada>"},
      {"Nevrak with CIF freight: no CIF line", &kNevrak, 40602, "", 1, 31, 11, "<nada>"},
      {"Valdix: the quantity's mask", &kValdix, 40605, "", 1, 24, 85, "    0010"},
      {"Valdix: the ICMS-group text's column", &kValdix, 40604, "", 1, 55, 11,
       "Base de cálculo do ICMS reduzida nos termos do artigo 8º, inciso XV, do anexo IX do regulamento do ICMS de "
       "Goiás, carga tributária de 12%."},
      {"a foreign client", &kKelvro, 40606,
       "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7003 WHERE SEQUENCIAL_NOTA_SAIDA = 40606", 1, 16, 103,
       "ISENTO"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys({static_cast<double>(c.chave)});
    auto r = db.run(c.forma->rotina);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, c.folha, c.linha, c.coluna), c.texto);
  }
}

TEST(ContinuoBlocos, AnInvoiceWithoutItemsOrObservationsPrintsOneSheet) {
  StandaloneDatabase db;
  db.exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 40606");
  // The keys and the database serve all four runs, so each later form meets the invoice as the
  // form before it left it.
  db.keys({40606});
  for (const Forma* f : kFormas) {
    SCOPED_TRACE(f->nome);
    auto r = db.run(f->rotina);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, 1);
    EXPECT_EQ(textoNaFolha(m, 1, f->linhaInicial + 1, f->colunaCodigo), "<nada>");
    // The amount itself is left open; what matters is that the boxes are filled in on the only
    // sheet, neither voided with asterisks as on a sheet that carries over nor left out.
    EXPECT_NE(textoNaFolha(m, 1, f->linhaTotais, f->colunaTotais), "********");
    EXPECT_NE(textoNaFolha(m, 1, f->linhaTotais, f->colunaTotais), "<nada>");
  }
}

// ---- the run: dispatch, several invoices, errors, the database ----

TEST(ContinuoRun, ThePlantsGoToTheirFormsFromEachBrenvaleMemberAndPrintOnValdix) {
  // 40605 of company 4 goes to Marvix, of company 5 to Lomber.
  for (const char* empresa : {"4", "5"})
    for (const Forma* f : kFormas) {
      SCOPED_TRACE(std::string(f->nome) + " " + empresa);
      StandaloneDatabase db;
      db.exec(std::string("UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = ") + empresa +
              " WHERE SEQUENCIAL_NOTA_SAIDA = 40605");
      db.keys({40605});
      auto r = db.run(f->rotina);
      // Valdix prints the plants' invoices itself and returns. The other three hand them to the
      // plant's form and end as aborted, yet with one finished report and the invoice marked as
      // printed.
      const bool valdix = f == &kValdix;
      ASSERT_EQ(r.end, valdix ? RunEnd::returned : RunEnd::aborted) << r.error;
      ASSERT_EQ(r.reports.size(), 1u);
      // The sheet's height shows which form printed: 88 lines for Valdix, 96 for the plant's form.
      EXPECT_EQ(r.reports[0].model.geometry.lines, valdix ? 88 : 96);
      EXPECT_EQ(db.nota(40605), "I/40605");
    }
}

TEST(ContinuoRun, EachInvoiceStartsOnANewSheetWithItsOwnTotal) {
  StandaloneDatabase db;
  db.keys({40601, 40607});
  auto r = db.run(ImpressaoNotaAvulsaBrenvaleContinuo);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  ASSERT_EQ(m.sheets, 4);
  const char* numeros[] = {"040601", "040601", "040607", "040607"};
  // The number is repeated at the top of each of an invoice's sheets, so the list also proves the
  // order and that no sheet is shared between the two invoices.
  for (int folha = 1; folha <= 4; ++folha) EXPECT_EQ(textoNaFolha(m, folha, 4, 149), numeros[folha - 1]);
  // 40601's 24 items and the one whose second piece is carried, then 40607's first 25: no total runs on.
  EXPECT_EQ(textoNaFolha(m, 1, 53, 10), kATransportar + "177.627,77");
  EXPECT_EQ(textoNaFolha(m, 3, 53, 10), kATransportar + "51.700,00");
  EXPECT_EQ(db.nota(40601), "I/40601");
  EXPECT_EQ(db.nota(40607), "I/40607");
}

TEST(ContinuoRun, AFailureInTheSecondInvoicePrintsTheFirstAndDropsTheSecondsSheets) {
  StandaloneDatabase db;
  // The second invoice's post-print block fails on its first title.
  db.connection->registerFunction(
      "VORNA.POS", RoutineResult::Number, [](Connection&, const std::vector<Variant>& a) -> Variant {
        // rfind with position 0 is a starts-with test, so "40607-1" raises the error. Other titles
        // get the position of their dash, 6 for "40601-1", and the first invoice goes through.
        if (a.at(0).toString().rfind("40607-", 0) == 0) throw EDBEngineError(20001, "ORA-20001: títulos bloqueados");
        return Variant::fromDouble(static_cast<double>(Pos("-", a.at(0).toString())));
      });
  db.keys({40601, 40607});
  auto r = db.run(ImpressaoNotaAvulsaBrenvaleContinuo);
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001: títulos bloqueados"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  // The second invoice's sheets were already laid out when its block failed, and they must not
  // reach the report.
  EXPECT_EQ(r.reports[0].model.sheets, 2);  // 40601's two sheets
  EXPECT_FALSE(r.reportLeftOpen);
  // The first invoice keeps its printed status despite the later error, so its changes do not hang
  // on the whole run succeeding; the second still has status F.
  EXPECT_EQ(db.nota(40601), "I/40601");
  EXPECT_EQ(db.nota(40607), "F/40607");
}

TEST(ContinuoRun, TheStoredNumberIsWrittenBackAndThePrintedInvoicesAreNot) {
  StandaloneDatabase db;
  // The stored number now differs from the key 40601, so the checks below can tell which of the
  // two is printed and written back.
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 777 WHERE SEQUENCIAL_NOTA_SAIDA = 40601");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 40603");
  // The three sequences are chosen against the invoices' numbers: 500 is below 777 and must rise,
  // 50000 is above 40607 and must stay, and 100 is below 40603 but must stay because that invoice
  // is already printed.
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 500 WHERE CODIGO_EMPRESA = 2");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 50000 WHERE CODIGO_EMPRESA = 6");
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 9");
  db.keys({40601, 40603, 40607});
  auto r = db.run(ImpressaoNotaAvulsaBrenvaleContinuo);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, 4, 149), "000777");
  EXPECT_EQ(db.nota(40601), "I/777");
  // All five titles are renumbered, including the fifth, for which Continuo prints no instalment.
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER "
                      "BETWEEN 4060101 AND 4060105 ORDER BY 1"),
            "777-1 777-2 777-3 777-4 777-5");
  EXPECT_EQ(db.sequencia(2), "777");
  // Printed again, not written: its titles and its company's sequence stay.
  EXPECT_EQ(db.nota(40603), "I/40603");
  EXPECT_EQ(db.sequencia(9), "100");
  // A number below the sequence leaves it.
  EXPECT_EQ(db.nota(40607), "I/40607");
  EXPECT_EQ(db.sequencia(6), "50000");
}

}  // namespace
}  // namespace vorna
