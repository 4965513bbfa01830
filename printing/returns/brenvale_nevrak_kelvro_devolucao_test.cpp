// The Nevrak and Kelvro return forms, run on the demo returns with the host's own returns window as the owner:
// golden placement lists, the sheet breaks that decide each edge, the plant dispatch, the database after each run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/text.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::ResultadoRun;
using testing::RunEnd;

using Rotina = void (*)(TComponent*, TRDprint*);

using testing::expectGoldenPage;
using testing::naColuna;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_brenvale_nevrak_kelvro.sql") {}
};

// The lines of one sheet that hold a text at a column, and those whose text begins with a prefix.
std::vector<int> linhas(const PageModel& m, int coluna, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha)) out.push_back(linha);
  return out;
}
std::vector<int> linhasCom(const PageModel& m, int coluna, int folha, const std::string& prefixo) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (texto.rfind(prefixo, 0) == 0) out.push_back(linha);
  return out;
}
// Observation slices: the texts at the observation column longer than a description.
std::vector<int> fatias(const PageModel& m, int coluna, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (Length(texto) > 40 && texto.rfind("A TRANSPORTAR", 0) != 0 && texto.rfind("DE TRANSPORTE", 0) != 0)
      out.push_back(linha);
  return out;
}
std::vector<int> de(int primeira, int ultima) {
  std::vector<int> out;
  for (int l = primeira; l <= ultima; ++l) out.push_back(l);
  return out;
}

// ---- the forms --------------------------------------------------------------------------------------------------

TEST(DevolucoesNevrakKelvro, EachFormAgainstItsGoldenWithItsWriteBackAfterTheLastSheet) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    double devolucao;
    const char* golden;
    int sheets;
  };
  const Caso casos[] = {
      {"Nevrak, 30 rows", ImpressaoNotaDevolucaoBrenvaleNevrak, 43201, "nevrak_43201.txt", 2},
      {"Kelvro, 26 rows", ImpressaoNotaDevolucaoBrenvaleKelvro, 43203, "kelvro_43203.txt", 2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(c.rotina, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 88);
    EXPECT_EQ(m.geometry.columns, 165);
    EXPECT_EQ(m.geometry.lpp, 1);
    EXPECT_EQ(m.geometry.pitch, 4);
    EXPECT_EQ(m.sheets, c.sheets);
    expectGoldenPage(m, c.golden);
    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    EXPECT_EQ(banco.sequencia(43201), numero);
  }
}

TEST(DevolucoesNevrakKelvro, TheCarriedTotalIsTheProductsOfTheSheetsBefore) {
  Banco banco;
  const PageModel n = banco.roda(ImpressaoNotaDevolucaoBrenvaleNevrak, {43201}).reports.at(0).model;
  // Rows 1 to 24 on 28 to 51, the carry line on 52; sheet 2 brings the same total on 28, rows 25 to 30 on 29 to 34.
  EXPECT_EQ(linhas(n, 1, 1), de(28, 51));
  EXPECT_EQ(textoEm(n, 52, 10, 1), "A TRANSPORTAR....           13.094,69");
  EXPECT_EQ(textoEm(n, 28, 10, 2), "DE TRANSPORTE....           13.094,69");
  EXPECT_EQ(linhas(n, 1, 2), de(29, 34));
  // The full header on every sheet, the foot and the references on the last one only.
  for (int folha : {1, 2}) {
    EXPECT_EQ(textoEm(n, 3, 112, folha), "XX");
    EXPECT_EQ(textoEm(n, 1, 147, folha), "043201");
    EXPECT_EQ(textoEm(n, 81, 147, folha), "043201");
  }
  EXPECT_EQ(textoEm(n, 53, 145, 1), "********");
  EXPECT_EQ(textoEm(n, 53, 145, 2), "14.715,50");
  EXPECT_EQ(textoEm(n, 68, 3, 1), "<nada>");
  EXPECT_EQ(textoEm(n, 68, 3, 2), "ENTRADA DEVOLUCAO REFERENTE A:");

  // Kelvro: rows 1 to 25 on 27 to 51, the carry line on 52 with the first totals line's asterisks printed after it.
  const PageModel k = banco.roda(ImpressaoNotaDevolucaoBrenvaleKelvro, {43203}).reports.at(0).model;
  EXPECT_EQ(linhas(k, 2, 1), de(27, 51));
  EXPECT_EQ(linhas(k, 2, 2), std::vector<int>{28});
  EXPECT_EQ(textoEm(k, 27, 10, 2).rfind("DE TRANSPORTE....           ", 0), 0u);
  std::vector<std::string> linha52;
  for (const Placement& p : k.placements)
    if (p.sheet == 1 && p.line == 52) linha52.push_back(std::to_string(p.column) + " " + p.text);
  ASSERT_GE(linha52.size(), 2u);
  EXPECT_EQ(linha52[0].rfind("10 A TRANSPORTAR....           ", 0), 0u);
  EXPECT_EQ(linha52[1], "19 ********");
  for (int folha : {1, 2}) {
    EXPECT_EQ(textoEm(k, 2, 115, folha), "XX");
    EXPECT_EQ(textoEm(k, 3, 147, folha), "043203");
    EXPECT_EQ(textoEm(k, 83, 147, folha), "043203");
  }
  EXPECT_EQ(textoEm(k, 69, 108, 1), "<nada>");
  EXPECT_EQ(textoEm(k, 69, 108, 2), "043203");
}

// The sheet breaks of the Nevrak form, each with the placements that decide it.
TEST(DevolucoesNevrakKelvro, TheLastRowStaysWithItsObservationWheneverBothFitOnASheet) {
  struct Caso {
    const char* nome;
    double devolucao;
    int sheets;
    std::vector<int> codigos1, codigos2;  // product rows of sheets 1 and 2
    int aTransportar;                     // the carry line on sheet 1; 0: none
    std::vector<int> observacao1, observacao2;
  };
  const Caso casos[] = {
      {"24 rows: one full sheet, no carry", 43202, 1, de(28, 51), {}, 0, {}, {}},
      {"20 rows and five observation lines: the break comes before row 20", 43204, 2, de(28, 46), {29}, 47, {},
       de(30, 34)},
      {"19 rows and five observation lines: one sheet", 43205, 1, de(28, 46), {}, 0, de(47, 51), {}},
      // 25 observation lines: sheet 1 holds the header and a carry of 0,00 only; the observation runs into the
      // totals' lines, as it has no break test.
      {"one row and 25 observation lines", 43206, 2, {}, {29}, 28, {}, de(30, 54)},
      {"no item rows: no observation", 43207, 1, {}, {}, 0, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleNevrak, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, c.sheets);
    EXPECT_EQ(linhas(m, 1, 1), c.codigos1);
    EXPECT_EQ(fatias(m, 10, 1), c.observacao1);
    if (c.aTransportar > 0) {
      EXPECT_EQ(linhasCom(m, 10, 1, "A TRANSPORTAR"), std::vector<int>{c.aTransportar});
      EXPECT_EQ(linhasCom(m, 10, 2, "DE TRANSPORTE"), std::vector<int>{28});
      EXPECT_EQ(textoEm(m, 53, 18, 1), "********");
      EXPECT_EQ(linhas(m, 1, 2), c.codigos2);
      EXPECT_EQ(fatias(m, 10, 2), c.observacao2);
    } else {
      EXPECT_TRUE(linhasCom(m, 10, 1, "A TRANSPORTAR").empty());
    }
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + std::to_string(static_cast<int>(c.devolucao)));
  }
  Banco banco;
  const PageModel um = banco.roda(ImpressaoNotaDevolucaoBrenvaleNevrak, {43206}).reports.at(0).model;
  EXPECT_EQ(textoEm(um, 28, 10, 1), "A TRANSPORTAR....           0,00");
  EXPECT_EQ(textoEm(um, 28, 10, 2), "DE TRANSPORTE....           0,00");
}

TEST(DevolucoesNevrakKelvro, ATextRowsPiecesAreSheetLinesAndADiscountRowAddsNothing) {
  // 43208: 21 products with the discount row twelfth, the text row 23rd (three pieces), two products after it.
  Banco banco;
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleNevrak, {43208});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  ASSERT_EQ(m.sheets, 2);
  // The discount among the products, sorted by its description, its value at 135 but not in the carried total.
  EXPECT_EQ(textoEm(m, 39, 10, 1), "DESCONTO CONCEDIDO.......:  1.00%");
  EXPECT_EQ(textoEm(m, 39, 135, 1), "     12,34");
  EXPECT_EQ(textoEm(m, 39, 1, 1), "<nada>");
  // Two pieces on the first sheet's last lines; the third leaves the sheet and goes on the second's first body line.
  EXPECT_EQ(linhas(m, 8, 1), (std::vector<int>{50, 51}));
  EXPECT_EQ(linhas(m, 8, 2), std::vector<int>{29});
  EXPECT_EQ(linhas(m, 1, 2), (std::vector<int>{30, 31}));
  const std::string carried = textoEm(m, 52, 10, 1);
  EXPECT_EQ(carried.rfind("A TRANSPORTAR....           ", 0), 0u);
  EXPECT_EQ(textoEm(m, 28, 10, 2), "DE TRANSPORTE" + carried.substr(13));
}

TEST(DevolucoesNevrakKelvro, ReferencesUpToEachFormsLimitOnTheLastSheet) {
  // 43207 refers to fourteen outgoing invoices.
  struct Caso {
    Rotina rotina;
    int rotulo;
    std::vector<int> referencias;
  };
  for (const Caso& c : {Caso{ImpressaoNotaDevolucaoBrenvaleNevrak, 68, de(69, 77)},
                        Caso{ImpressaoNotaDevolucaoBrenvaleKelvro, 64, de(65, 77)}}) {
    Banco banco;
    const PageModel m = banco.roda(c.rotina, {43207}).reports.at(0).model;
    EXPECT_EQ(textoEm(m, c.rotulo, 3), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(linhasCom(m, 3, 1, "NOTA FISCAL Nro. "), c.referencias);
    EXPECT_EQ(textoEm(m, c.rotulo + 1, 3), "NOTA FISCAL Nro. 43271 EMITIDA EM: 12/11/2026");
  }
}

// ---- the run and the database -----------------------------------------------------------------------------------

TEST(DevolucoesNevrakKelvro, PrintedAndCancelledReturnsPrintAllTheirSheetsWithoutWriteBack) {
  for (Rotina rotina : {ImpressaoNotaDevolucaoBrenvaleNevrak, ImpressaoNotaDevolucaoBrenvaleKelvro})
    for (const char* situacao : {"I", "C"}) {
      SCOPED_TRACE(situacao);
      Banco banco;
      banco.executa(std::string("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '") + situacao +
                    "', NUMERO_NOTA_ENTRADA = 43201 WHERE ID_DEVOLUCAO_CLIENTE = 43201");
      ResultadoRun r = banco.roda(rotina, {43201, 43202});
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      EXPECT_EQ(r.reports.at(0).model.sheets, 3);
      EXPECT_EQ(banco.situacao(43201), std::string(situacao) + "/43201");
      EXPECT_EQ(banco.situacao(43202), "I/43202");
      EXPECT_EQ(banco.sequencia(43201), "43202");
    }
}

TEST(DevolucoesNevrakKelvro, TheReferencesAndEachStatusBlockAreFreedOnceUsed) {
  Banco banco;
  // What stays with the owner: the property, the main query and each return's items.
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoBrenvaleNevrak, {43201}).componentesDoDono, 3);
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoBrenvaleKelvro, {43201, 43202, 43207}).componentesDoDono, 5);
}

TEST(DevolucoesNevrakKelvro, ThePlantsGoToTheirFormsAndAFailingLookupWarnsWithNothingPrinted) {
  struct Caso {
    Rotina rotina;
    double corrente;
    int linhas;  // the form's geometry: 96 Marvix and Lomber, 88 the own form
    RunEnd fim;
  };
  const Caso casos[] = {{ImpressaoNotaDevolucaoBrenvaleNevrak, 43209, 96, RunEnd::aborted},
                        {ImpressaoNotaDevolucaoBrenvaleKelvro, 43210, 96, RunEnd::aborted},
                        {ImpressaoNotaDevolucaoBrenvaleNevrak, 43207, 88, RunEnd::returned},
                        {ImpressaoNotaDevolucaoBrenvaleKelvro, 43207, 88, RunEnd::returned}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.corrente);
    Banco banco;
    // The whole list goes to the chosen form.
    ResultadoRun r = banco.roda(c.rotina, {43207, 43209}, {.corrente = c.corrente});
    EXPECT_EQ(r.end, c.fim) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].model.geometry.lines, c.linhas);
    EXPECT_EQ(banco.situacao(43207), "I/43207");
    EXPECT_EQ(banco.situacao(43209), "I/43209");
  }
  for (Rotina rotina : {ImpressaoNotaDevolucaoBrenvaleNevrak, ImpressaoNotaDevolucaoBrenvaleKelvro}) {
    Banco banco;
    testing::esperaAvisoDoDespacho(banco.roda(rotina, {43201}, {.gradeFechada = true}));
    EXPECT_EQ(banco.situacao(43201), "G/");
    EXPECT_EQ(banco.sequencia(43201), "43200");
  }
}

}  // namespace
}  // namespace vorna
