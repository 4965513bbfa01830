// Quessen's standalone-invoice form end to end over the demo database: the form against its golden placement lists,
// the body-line limit, what a run leaves in the database, and the company-3 dispatch to Yeltar's form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/text/text.h"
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

// The due dates as first agreed, where the configuration says so.
constexpr const char* kVencimentoOriginal = "UPDATE VORNA.CONFIG_VORNA SET IMPRESSAO_VENCIMENTO_FAT = 'O'";

testing::RunResultAvulsa imprime(StandaloneDatabase& db, const std::vector<double>& notas,
                                 SetupChoice setup = SetupChoice::Confirm) {
  db.keys(notas);
  return db.run(ImpressaoNotaAvulsaQuessen, {.setup = {setup}});
}

bool pediuSetup(const testing::RunResultAvulsa& r) {
  for (const auto& call : r.calls)
    if (call.kind == RecordingDialogs::Kind::Setup) return true;
  return false;
}

TEST(QuessenFormulario, TheFormWithEveryBlock) {
  const struct {
    double nota;
    const char* golden;
  } casos[] = {
      // four of five instalments by due date, descriptions of 46 and 200 characters, a unit code "0", a body
      // observation of 134, two ICMS-group texts, CIF freight, additional data of 150
      {42001, "quessen_42001.txt"},
      {42002, "quessen_42002.txt"},  // a foreign customer, no carrier, FOB freight, ICMS 0 on its base
      {42003, "quessen_42003.txt"},  // a customer "F" on a rural property
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    db.exec(kVencimentoOriginal);
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].model.sheets, 1);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// What each invoice leaves: "I", its titles after its number, the sequence raised (never lowered); an invoice printed
// before is printed again and left as it was. One sheet an invoice, in one report.
TEST(QuessenEscrita, PrintedInvoicesAreMarkedAndTheirTitlesRenumbered) {
  StandaloneDatabase db;
  auto r = imprime(db, {42001, 42002, 42004});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 3);
  EXPECT_EQ(db.nota(42001), "I/42004");
  EXPECT_EQ(db.titulos(42001), "42004-1 42004-2 42004-3 42004-4 42004-5");
  EXPECT_EQ(db.nota(42002), "I/42002");
  EXPECT_EQ(db.titulos(42002), "42002");  // a title without "-" takes the number alone
  EXPECT_EQ(db.nota(42004), "I/42001");
  EXPECT_EQ(db.titulos(42004), "42001-1");
  EXPECT_EQ(db.sequencia(42000), "42004");  // 42004 raised it; 42002, below it, left it
  for (int folha = 1; folha <= 3; ++folha) EXPECT_NE(textoNaFolha(r.reports[0].model, folha, 7, 106), "<nada>");
}

// Each invoice's write-back is committed before the next one prints: when the second one's fails, the first stays
// written (and printed) although the host rolls the failed run back, and the second one's sheet is dropped.
TEST(QuessenEscrita, EachInvoiceIsCommittedBeforeTheNext) {
  StandaloneDatabase db;
  db.connection->registerFunction(
      "VORNA.POS", RoutineResult::Number, [](Connection&, const std::vector<Variant>& a) -> Variant {
        if (a.at(0).toString() == "7702") throw EDBEngineError(20001, "ORA-20001: títulos bloqueados");
        return Variant::fromDouble(static_cast<double>(Pos("-", a.at(0).toString())));
      });
  auto r = imprime(db, {42001, 42002});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-20001: títulos bloqueados"), std::string::npos) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(db.nota(42001), "I/42004");
  EXPECT_EQ(db.nota(42002), "F/42002");
  EXPECT_EQ(db.titulos(42002), "7702");
}

// The body's lines: items, further description lines, observation and ICMS-group slices, at most 20.
TEST(QuessenCorpo, TwentyBodyLinesPrintAndTwentyOneStop) {
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    std::string sql;  // run on the demo rows first
    RunEnd fim;
    std::vector<std::string> situacoes;
    int folhas;
    int ultimaLinha;  // the body's last line (column 20)
    std::string produtos;  // the products' total, printed after the body
  } casos[] = {
      {"nine 46-character items and two observation slices: 20 lines", {42005}, "", RunEnd::returned,
       {"I/42006"}, 1, 53, "900,00"},
      {"one item more: 21 lines stop after the invoice before", {42001, 42006}, "", RunEnd::aborted,
       {"I/42004", "F/42007"}, 1, 0, ""},
      {"an empty body observation takes no line", {42006},
       "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 42006",
       RunEnd::returned, {"I/42007"}, 1, 53, "1.000,00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = imprime(db, c.notas);
    EXPECT_EQ(r.end, c.fim) << r.error;
    for (std::size_t i = 0; i < c.notas.size(); ++i) EXPECT_EQ(db.nota(static_cast<int>(c.notas[i])), c.situacoes[i]);
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.sheets, c.folhas);  // a stopped invoice's sheet is dropped
    if (c.fim == RunEnd::aborted) {
      ASSERT_FALSE(r.calls.empty());
      EXPECT_EQ(r.calls.back().text, "A nota possui mais itens que o permitido!");
      EXPECT_EQ(r.calls.back().icon, MessageIcon::Information);
      EXPECT_EQ(textoNaFolha(m, 1, 7, 106), "042004");
      continue;
    }
    EXPECT_NE(textoNaFolha(m, 1, c.ultimaLinha, 20), "<nada>");
    EXPECT_EQ(textoNaFolha(m, 1, c.ultimaLinha + 1, 20), "<nada>");
    EXPECT_EQ(textoNaFolha(m, 1, 60, 141), c.produtos);
  }
}

// Fields whose text depends on the row: the customer's tax number by its kind, the unit code "0", the freight box.
TEST(QuessenCampos, TextsThatDependOnTheRow) {
  struct Caso {
    const char* nome;
    double nota;
    std::string sql;
    int linha;
    int coluna;
    std::string texto;
  } casos[] = {
      {"a \"J\" customer: 2.3.3/4-2", 42001, "", 17, 110, "45.678.901/0001-23"},
      {"any other kind: the first eleven characters 3.3.3-2", 42001,
       "UPDATE VORNA_FIN.CLIENTE SET TIPO_PESSOA = 'X' WHERE CODIGO_CLIENTE = 42001", 17, 110, "456.789.010-00"},
      {"\"E\": the zero CNPJ", 42002, "", 17, 110, "00.000.000/0000-00"},
      {"\"E\": exempt", 42002, "", 22, 104, "ISENTO"},
      {"unit code \"0\": zero quantity", 42001, "", 40, 79, "    000"},
      {"unit code \"0\": zero price", 42001, "", 40, 124, "    0,0000"},
      {"CIF: no freight in the box", 42001, "", 63, 23, "0,00"},
      {"CIF: freight type 1", 42001, "", 67, 99, "1"},
      {"FOB: the freight", 42002, "", 63, 23, "35,00"},
      {"no ICMS: no base", 42002, "", 60, 23, "0,00"},
      {"no carrier: a blank name", 42002, "", 67, 12, " "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, c.linha, c.coluna), c.texto);
  }
}

TEST(QuessenRun, EmptySelectionAndCancelledSetup) {
  {
    SCOPED_TRACE("empty selection: the report is opened, set up and closed without a page");
    StandaloneDatabase db;
    auto r = imprime(db, {});
    EXPECT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(pediuSetup(r));
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Empty);
  }
  {
    SCOPED_TRACE("cancelled set-up: nothing printed or written");
    StandaloneDatabase db;
    auto r = imprime(db, {42001, 42002}, SetupChoice::Cancel);
    EXPECT_EQ(r.end, RunEnd::aborted) << r.error;
    for (const ClosedReport& report : r.reports) EXPECT_TRUE(report.model.placements.empty());
    EXPECT_EQ(db.nota(42001), "F/42004");
    EXPECT_EQ(db.titulos(42001), "9001-1 9001-2 9001-3 9001-4 9001-5");
    EXPECT_EQ(db.sequencia(42000), "42003");
  }
}

// The highest company of the selection decides, for the whole selection; company 3 goes whole to Yeltar's form, which
// asks its own confirmation, and the run ends silently when it returns.
TEST(QuessenDespacho, CompanyThreeGoesToYeltar) {
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    bool confirma;
    RunEnd fim;
    const char* golden;  // nullptr: no report
    std::vector<std::string> situacoes;
    bool setup;          // Quessen's own run asks for its set-up dialog; Yeltar's never does
  } casos[] = {
      {"companies 2 and 3: all on Yeltar", {42007, 42008}, true, RunEnd::aborted, "quessen_yeltar_42007_42008.txt",
       {"I/301", "I/81"}, false},
      {"Yeltar's confirmation refused: nothing, and the run ends silently", {42007, 42008}, false, RunEnd::aborted,
       nullptr, {"F/301", "F/81"}, false},
      {"companies 3 and 42000: all on Quessen's form, company 3 included", {42008, 42001}, true, RunEnd::returned,
       nullptr, {"I/81", "I/42004"}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.keys(c.notas);
    testing::RunOptions o;
    o.printDialog = {c.confirma};
    o.setup = {SetupChoice::Confirm};
    auto r = db.run(ImpressaoNotaAvulsaQuessen, o);
    EXPECT_EQ(r.end, c.fim) << r.error;
    for (std::size_t i = 0; i < c.notas.size(); ++i) EXPECT_EQ(db.nota(static_cast<int>(c.notas[i])), c.situacoes[i]);
    EXPECT_EQ(pediuSetup(r), c.setup);
    if (c.setup) {
      ASSERT_EQ(r.reports.size(), 1u);
      const PageModel& m = r.reports[0].model;
      ASSERT_EQ(m.sheets, 2);
      // in the database's order (the invoice query has none)
      std::vector<std::string> numeros = {textoNaFolha(m, 1, 7, 106), textoNaFolha(m, 2, 7, 106)};
      std::sort(numeros.begin(), numeros.end());
      EXPECT_EQ(numeros, (std::vector<std::string>{"000081", "042004"}));
    } else if (c.golden) {
      ASSERT_EQ(r.reports.size(), 1u);
      testing::expectGolden(r.reports[0].model, c.golden);
    } else {
      EXPECT_TRUE(r.reports.empty());
    }
  }
}

}  // namespace
}  // namespace vorna
