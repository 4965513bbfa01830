// Helvan's and Garvo's standalone forms end to end over the demo database: the forms against their golden placement
// lists, the two lists' carry at their places, the additional data of a public-body and of an ordinary sale, and
// what a run writes back in and out of the preview.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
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

// The set-up dialog switches the preview off: the run prints and writes back.
testing::RunResultAvulsa helvan(StandaloneDatabase& db, std::vector<double> notas,
                                std::vector<SetupChoice> setup = {SetupChoice::Print}) {
  db.keys(notas);
  return db.run(ImpressaoNotaAvulsaHelvan, {.setup = setup});
}
testing::RunResultAvulsa garvo(StandaloneDatabase& db, std::vector<double> notas, bool confirma = true,
                               std::vector<SetupChoice> setup = {SetupChoice::Print}) {
  db.keys(notas);
  return db.run(ImpressaoNotaAvulsaGarvo, {.setup = setup, .printDialog = {confirma}});
}

// Where a text was placed first: (sheet, line, column).
std::tuple<int, int, int> onde(const PageModel& m, const std::string& texto) {
  for (const Placement& p : m.placements)
    if (p.text == texto) return {p.sheet, p.line, p.column};
  return {0, 0, 0};
}
int quantas(const PageModel& m, const std::string& inicio) {
  int n = 0;
  for (const Placement& p : m.placements) n += p.text.rfind(inicio, 0) == 0;
  return n;
}
int exatas(const PageModel& m, const std::string& texto) {
  int n = 0;
  for (const Placement& p : m.placements) n += p.text == texto;
  return n;
}

TEST(HelvanGarvoFormulario, TheFormsAtTheirPlaces) {
  const struct {
    bool garvo;
    double nota;
    const char* golden;
  } casos[] = {
      {false, 41001, "helvan_41001.txt"},  // twelve products and seven services over two sheets
      {false, 41002, "helvan_41002.txt"},  // a public-body sale with its deducted ICMS
      {false, 41003, "helvan_41003.txt"},  // an ordinary sale with its reduced-base lines
      {true, 41011, "garvo_41011.txt"},    // three products and two ICMS-group texts
      {true, 41012, "garvo_41012.txt"},    // twelve products over two sheets
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = c.garvo ? garvo(db, {c.nota}) : helvan(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

// ---- the two lists on the form ---------------------------------------------------------------------------------

TEST(HelvanGarvoCorpo, RowsAndLabelsOnTheirSheets) {
  using Lugares = std::vector<std::pair<std::string, std::tuple<int, int, int>>>;
  struct Caso {
    const char* nome;
    bool garvo;
    double nota;
    std::string sql;  // run on the demo rows first
    int folhas;
    Lugares onde;
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"eight products, no service: one sheet", false, 41004, "", 1,
       {{"PATINHO BOVINO", {1, 32, 8}}}, {"A TRANSPORTAR", "DE TRANSPORTE", "*"}},
      {"twelve products: the carry on line 35, products 11-12 under the brought-forward line", false, 41006, "", 2,
       {{"LAGARTO BOVINO", {1, 33, 8}}, {"COSTELA BOVINA", {1, 34, 8}}, {"A TRANSPORTAR....    5.085,00", {1, 35, 28}},
        {"DE TRANSPORTE ..... 5.085,00", {2, 25, 8}}, {"MUSCULO BOVINO", {2, 26, 8}}, {"PEITO BOVINO", {2, 27, 8}},
        // the only service waits while products remain, then prints on the second sheet
        {"SERVICO DE DESOSSA - LOTE 1", {2, 39, 8}}, {"******", {1, 42, 70}}}},
      {"three products and seven services: five, then two after the brought-forward line", false, 41005, "", 2,
       {{"SERVICO DE DESOSSA - LOTE 1", {1, 39, 8}}, {"SERVICO DE DESOSSA - LOTE 5", {1, 43, 8}},
        {"A TRANSPORTAR....    1.025,00", {1, 28, 28}}, {"A TRANSPORTAR....    650,00", {1, 44, 28}},
        {"DE TRANSPORTE ..... 650,00", {2, 39, 2}}, {"SERVICO DE DESOSSA - LOTE 6", {2, 40, 8}},
        {"SERVICO DE DESOSSA - LOTE 7", {2, 41, 8}}}},
      // 27 characters, 27 more without accents, the last six in the next step, then the running withholding.
      {"the withholding runs on; a 60-character service on three lines", false, 41001, "", 2,
       {{"Imposto de Renda Retido na Fonte 15,00", {1, 40, 8}}, {"SERVICO DE EMBALAGEM A VACU", {1, 41, 8}},
        {"O E ROTULAGEM DAS PECAS POR", {1, 42, 8}}, {" LOTES", {1, 43, 8}},
        {"Imposto de Renda Retido na Fonte 45,00", {1, 44, 8}}}},
      {"a 100-character product on four lines", false, 41003, "", 1,
       {{"PICANHA BOVINA RESFRIADA EM", {1, 25, 8}}, {"BALADA A VACUO EM PECAS INTEIRAS", {1, 26, 8}},
        {"ALCATRA BOVINA", {1, 29, 8}}}},
      {"Garvo's second service pass under the services' brought-forward line", true, 41013, "", 2,
       {{"SERVICO DE DESOSSA - LOTE 5", {1, 49, 8}}, {"DE TRANSPORTE ..... 650,00", {2, 45, 2}},
        {"SERVICO DE DESOSSA - LOTE 6", {2, 46, 8}}}},
      {"Garvo's text rows take the lines after the products", true, 41011, "", 1,
       {{"CONTRAFILE BOVINO", {1, 33, 11}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    auto r = c.garvo ? garvo(db, {c.nota}) : helvan(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(m.sheets, c.folhas);
    for (const auto& [texto, lugar] : c.onde) EXPECT_EQ(onde(m, texto), lugar) << texto;
    for (const std::string& a : c.ausentes) EXPECT_EQ(quantas(m, a), 0) << a;
  }
}

// One product with thirteen single-line services: the product waits while more than twelve are to come, the first
// pass goes on without it, the product opens the second sheet, and every row prints once.
TEST(HelvanGarvoCorpo, TheHeldBackProductPrintsOnceAndTheRunEnds) {
  StandaloneDatabase db;
  auto r = helvan(db, {41007});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 3);
  EXPECT_EQ(onde(m, "SERVICO DE DESOSSA LOTE 5"), std::make_tuple(1, 43, 8));
  EXPECT_EQ(onde(m, "PICANHA BOVINA RESFRIADA"), std::make_tuple(2, 25, 8));
  EXPECT_EQ(exatas(m, "PICANHA BOVINA RESFRIADA"), 1);
  for (int i = 1; i <= 13; ++i) {
    const std::string servico = "SERVICO DE DESOSSA LOTE " + std::to_string(i);
    EXPECT_EQ(exatas(m, servico), 1) << servico;
  }
}

// Two invoices in one run: the second starts a new sheet and carries only its own rows.
TEST(HelvanGarvoCorpo, EachInvoiceCarriesItsOwnTotals) {
  StandaloneDatabase db;
  auto r = helvan(db, {41006, 41005});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 4);
  EXPECT_EQ(quantas(m, "A TRANSPORTAR....    5.085,00"), 1);
  EXPECT_EQ(quantas(m, "A TRANSPORTAR....    1.025,00"), 1);
  EXPECT_EQ(quantas(m, "DE TRANSPORTE ..... 650,00"), 1);
}

// ---- the additional data and the boxes -------------------------------------------------------------------------

TEST(HelvanDadosAdicionais, ByKindOfSale) {
  struct Caso {
    const char* nome;
    double nota;
    std::string sql;
    std::vector<std::pair<int, std::string>> linhas;  // (line, text at column 2) on the last sheet
    std::vector<std::string> ausentes{};
  } casos[] = {
      {"a public body: the deducted ICMS, then the observations", 41002, "",
       {{59, "Valor do ICMS descontado R$ 147,00"}, {60, "Empenho 2026/4417 de 01/12/2026; pagamento em 30 dias após o atesto da"}}},
      {"a public body whose deducted ICMS is 0: the observations from line 59", 41008, "",
       {{59, "Empenho 2026/4417 de 01/12/2026; pagamento em 30 dias após o atesto da"}}, {"Valor do ICMS"}},
      // The IPI list joins when the IPI is recovered: 1000 - 10 % at 5 % adds 45,00.
      {"the recovered IPI adds to the deducted ICMS", 41002,
       "UPDATE VORNA.CONFIG_VORNA SET RECUPERA_IPI = 1; UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET IPI = 5 WHERE "
       "SEQUENCIAL_ITEM_NOTA_SERVICO = 4100201",
       {{59, "Valor do ICMS descontado R$ 192,00"}}},
      {"an ordinary sale with reduced bases prints them", 41003, "",
       {{59, "Base Calc.Reduzida7%.R$"}, {60, "Base Calc.Reduzida12%.R$"}}, {"Empenho"}},
      {"an ordinary sale whose items name products prints no observations", 41004, "", {}, {"Empenho"}},
      {"a services invoice prints its observations", 41004,
       "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = NULL WHERE SEQUENCIAL_NOTA_SAIDA = 41004; "
       "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_ADICIONAIS = 'Serviços prestados' WHERE SEQUENCIAL_NOTA_SAIDA = "
       "41004",
       {{59, "Serviços prestados"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) {
      std::size_t inicio = 0;
      for (std::size_t fim; (fim = c.sql.find("; ", inicio)) != std::string::npos; inicio = fim + 2)
        db.exec(c.sql.substr(inicio, fim - inicio));
      db.exec(c.sql.substr(inicio));
    }
    auto r = helvan(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    for (const auto& [linha, texto] : c.linhas) EXPECT_EQ(textoNaFolha(m, m.sheets, linha, 2), texto) << linha;
    for (const std::string& a : c.ausentes) EXPECT_EQ(quantas(m, a), 0) << a;
  }
}

TEST(HelvanGarvoCaixas, TheCarrierTaxNumberAndGarvosFoot) {
  {
    StandaloneDatabase db;
    auto r = helvan(db, {41002, 41004});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(textoNaFolha(m, 1, 52, 65), "<nada>");  // "ISENTO" holds no digit
    EXPECT_EQ(textoNaFolha(m, 2, 52, 65), "21.334.556/0001-07");
  }
  StandaloneDatabase db;
  auto r = garvo(db, {41011});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  // 150 characters of additional observations: 60 and 60, the rest not printed.
  EXPECT_EQ(textoNaFolha(m, 1, 82, 26), "Pedido do cliente 41011: entregar na doca 3 até as 7h, com a");
  EXPECT_EQ(textoNaFolha(m, 1, 83, 26), " nota e o romaneio assinados pelo conferente da portaria, e ");
  EXPECT_EQ(exatas(m, "******"), 0);
}

// ---- the run -------------------------------------------------------------------------------------------------------

// A preview that records the print button's state it was shown with and never prints.
class PreviewQueGuarda : public PreviewTarget {
 public:
  bool show(const PageModel&, int botao) override {
    botaoImprimir = botao;
    return false;
  }
  int botaoImprimir = -1;
};

TEST(HelvanGarvoRun, WrittenBackOnlyOutsideThePreview) {
  for (bool eGarvo : {false, true}) {
    SCOPED_TRACE(eGarvo ? "Garvo" : "Helvan");
    const auto rotina = eGarvo ? ImpressaoNotaAvulsaGarvo : ImpressaoNotaAvulsaHelvan;
    const double a = eGarvo ? 41011 : 41004, b = eGarvo ? 41012 : 41005;
    {
      // Printed: every invoice not yet "I" is written back; the one already printed is not.
      StandaloneDatabase db;
      db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = " + FloatToText(b));
      auto r = eGarvo ? garvo(db, {a, b}) : helvan(db, {a, b});
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      EXPECT_EQ(r.reports.at(0).outcome, ReportOutcome::Printed);
      EXPECT_EQ(db.nota(static_cast<int>(a)), "I/" + FloatToText(a));
      EXPECT_EQ(db.titulos(static_cast<int>(b)), FloatToText(b) + "-1");
    }
    // Previewed: nothing is written and the preview's print button is inactive.
    StandaloneDatabase db;
    db.keys({a});
    PreviewQueGuarda preview;
    auto r = db.run(
        [&](TComponent* o, TRDprint* p) {
          p->Preview = &preview;
          rotina(o, p);
        },
        {.setup = {SetupChoice::Confirm}, .printDialog = {true}});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.reports.at(0).outcome, ReportOutcome::Previewed);
    EXPECT_EQ(preview.botaoImprimir, 1);
    EXPECT_EQ(db.nota(static_cast<int>(a)), "F/" + FloatToText(a));
  }
}

TEST(HelvanGarvoRun, GarvosRefusedConfirmationLeavesEverything) {
  StandaloneDatabase db;
  auto r = garvo(db, {41011}, false);
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_EQ(r.columns, TRDprint(PrinterSettings{}).TamanhoQteColunas);  // the geometry untouched
  EXPECT_EQ(db.nota(41011), "F/41011");
}

}  // namespace
}  // namespace vorna
