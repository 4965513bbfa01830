// The Brenvale group's general return form with its plant dispatch, and the Istrane and Sarvik return forms, run on
// the demo returns with the host's own returns window as the owner: golden placement lists, the database after each
// run, the messages shown.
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

// Item rows of a product the return's first outgoing invoice already has: each one more body line.
void acrescentaItens(BancoDevolucoes& banco, int devolucaoNota, int produto, int quantos, int primeiraChave) {
  for (int i = 0; i < quantos; ++i)
    banco.executa("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                  "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (" +
                  std::to_string(primeiraChave + i) + ", " + std::to_string(devolucaoNota) + ", " +
                  std::to_string(produto) + ", 1, 10, 1)");
}

// ---- the forms --------------------------------------------------------------------------------------------------

TEST(DevolucoesBrenvaleIstraneSarvik, EachFormAgainstItsGoldenWithItsWriteBack) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    double devolucao;
    const char* golden;
    int empresa;
    int linhaRotulo;
    std::size_t referencias;  // the lines below the label
    int colunaObservacao;
    std::vector<std::pair<int, std::size_t>> fatias;  // (line, length) of the observation's slices
  };
  const Caso casos[] = {
      // Brenvale: three products, two discounts and a text row of three lines from 33, a blank 41.
      {"Brenvale", ImpressaoNotaDevolucaoBrenvale, 43001, "brenvale_43001.txt", 43003, 72, 6, 11,
       {{42, 141}, {43, 1}}},
      {"Istrane", ImpressaoNotaDevolucaoIstrane, 43002, "istrane_43002.txt", 43001, 72, 6, 22, {{33, 133}, {34, 9}}},
      {"Sarvik", ImpressaoNotaDevolucaoSarvik, 43003, "sarvik_43003.txt", 43002, 74, 11, 22, {{30, 133}, {31, 9}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    BancoDevolucoes banco;
    ResultadoRun r = banco.roda(c.rotina, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 86);
    EXPECT_EQ(m.geometry.columns, 160);
    EXPECT_EQ(m.geometry.lpp, 1);
    EXPECT_EQ(m.geometry.pitch, 4);
    expectGoldenPage(m, c.golden);

    // The label, then at most the form's number of references of the twelve or seven.
    const auto bloco = naColuna(m, c.colunaObservacao == 11 ? 2 : 12);
    std::vector<std::pair<int, std::string>> referencias;
    for (const auto& l : bloco)
      if (l.first >= c.linhaRotulo) referencias.push_back(l);
    ASSERT_EQ(referencias.size(), 1 + c.referencias);
    EXPECT_EQ(referencias.front(), (std::pair<int, std::string>{c.linhaRotulo, "ENTRADA DEVOLUCAO REFERENTE A:"}));
    EXPECT_EQ(referencias.back().first, c.linhaRotulo + static_cast<int>(c.referencias));

    std::vector<std::pair<int, std::size_t>> fatias;
    for (const auto& [linha, texto] : naColuna(m, c.colunaObservacao))
      if (Length(texto) > 40) fatias.emplace_back(linha, Length(texto));
    ASSERT_FALSE(fatias.empty());
    EXPECT_EQ(fatias.front(), c.fatias.front());
    EXPECT_EQ(Length(textoEm(m, c.fatias.back().first, c.colunaObservacao)), c.fatias.back().second);

    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    EXPECT_EQ(banco.sequencia(c.empresa), numero);
  }
}

TEST(DevolucoesBrenvaleIstraneSarvik, OnlyBrenvalePrintsTheMarkTheTimeTheClassificationAndTheSubstitution) {
  BancoDevolucoes banco;
  const PageModel b = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001}).reports.at(0).model;
  EXPECT_EQ(textoEm(b, 6, 116), "XX");
  EXPECT_EQ(textoEm(b, 21, 140), "08:30:00");  // the server's clock
  EXPECT_EQ(textoEm(b, 33, 69), "0201.");
  EXPECT_EQ(textoEm(b, 56, 85), "3.027,02");
  EXPECT_EQ(textoEm(b, 56, 115), "212,10");
  EXPECT_EQ(textoEm(b, 59, 54), "0,00");  // the insurance box
  for (const Placement& p : b.placements) {
    if (p.line == 12 && p.column == 1) {
      EXPECT_EQ(p.fonts, FonteImpressao::Comprimir17);
    }
  }

  // Istrane's statement has no substitution columns: "0,00" although its entry invoice has a substitution row.
  const PageModel i = banco.roda(ImpressaoNotaDevolucaoIstrane, {43002}).reports.at(0).model;
  EXPECT_EQ(textoEm(i, 57, 83), "0,00");
  EXPECT_EQ(textoEm(i, 57, 111), "0,00");
  EXPECT_EQ(textoEm(i, 59, 52), "0,00");
  for (const Placement& p : i.placements) {
    EXPECT_NE(p.text, "XX");
    EXPECT_NE(p.text, "08:30:00");
    if (p.line == 14 && p.column == 12) {
      EXPECT_EQ(p.fonts, 0);  // Imp
    }
  }
}

TEST(DevolucoesBrenvaleIstraneSarvik, APersonsElevenDigitsAreMaskedAsACpf) {
  BancoDevolucoes banco;
  const PageModel s = banco.roda(ImpressaoNotaDevolucaoSarvik, {43003}).reports.at(0).model;
  EXPECT_EQ(textoEm(s, 15, 114), "123.456.789-09");
  const PageModel b = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001}).reports.at(0).model;
  EXPECT_EQ(textoEm(b, 16, 96), "12.345.678/0001-95");
}

// ---- the run and the database -----------------------------------------------------------------------------------

TEST(DevolucoesBrenvaleIstraneSarvik, PrintedAndCancelledReturnsPrintWithoutWriteBack) {
  for (Rotina rotina : {ImpressaoNotaDevolucaoBrenvale, ImpressaoNotaDevolucaoIstrane, ImpressaoNotaDevolucaoSarvik})
    for (const char* situacao : {"I", "C"}) {
      SCOPED_TRACE(situacao);
      BancoDevolucoes banco;
      banco.executa(std::string("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = '") + situacao +
                    "', NUMERO_NOTA_ENTRADA = 43002 WHERE ID_DEVOLUCAO_CLIENTE = 43002");
      for (bool preview : {false, true}) {
        ResultadoRun r = banco.roda(rotina, {43002}, {.preview = preview});
        ASSERT_EQ(r.end, RunEnd::returned) << r.error;
        EXPECT_EQ(r.reports.at(0).model.sheets, 1);
        EXPECT_EQ(banco.situacao(43002), std::string(situacao) + "/43002");
        EXPECT_EQ(banco.sequencia(43001), "43000");
      }
    }
}

TEST(DevolucoesBrenvaleIstraneSarvik, TwentyBodyLinesPrintAndTwentyOneAreRefusedAfterTheBodyIsPlaced) {
  // Return 43003 counts five body lines (two products, a discount, two observation slices) on every form.
  struct Caso {
    const char* nome;
    Rotina rotina;
  };
  for (const Caso& c : {Caso{"Brenvale", ImpressaoNotaDevolucaoBrenvale}, {"Istrane", ImpressaoNotaDevolucaoIstrane},
                        {"Sarvik", ImpressaoNotaDevolucaoSarvik}}) {
    SCOPED_TRACE(c.nome);
    {
      BancoDevolucoes banco;
      acrescentaItens(banco, 43181, 43001, 15, 43071);
      ResultadoRun r = banco.roda(c.rotina, {43002, 43003});
      ASSERT_EQ(r.end, RunEnd::returned) << r.error;
      EXPECT_EQ(r.reports.at(0).model.sheets, 2);
      EXPECT_EQ(banco.situacao(43003), "I/43003");
    }
    BancoDevolucoes banco;
    acrescentaItens(banco, 43181, 43001, 16, 43071);
    // The main query's order is the database's: 43002, then 43003.
    testing::esperaRecusaAposAPrimeira(banco.roda(c.rotina, {43002, 43003}));
    EXPECT_EQ(banco.situacao(43002), "I/43002");
    EXPECT_EQ(banco.situacao(43003), "G/");
    EXPECT_EQ(banco.sequencia(43002), "43000");
  }
}

TEST(DevolucoesBrenvaleIstraneSarvik, ATextRowWithCarriageReturnsTakesSeveralLinesAndCountsOnce) {
  // 43001 counts eight body lines: three products, two discounts, the text row, two observation slices; twelve
  // more rows make twenty, printed on twenty-two lines.
  BancoDevolucoes banco;
  acrescentaItens(banco, 43151, 43001, 12, 43071);
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  const auto texto = naColuna(m, 8);
  ASSERT_EQ(texto.size(), 3u);
  EXPECT_EQ(texto[2].first, texto[0].first + 2);
  const auto corpo = naColuna(m, 11);  // descriptions and observation slices; the volumes on 68
  ASSERT_GE(corpo.size(), 2u);
  EXPECT_EQ(corpo[corpo.size() - 2].first, 33 + 22);  // the last observation slice
  EXPECT_EQ(banco.situacao(43001), "I/43001");
}

TEST(DevolucoesBrenvaleIstraneSarvik, BrenvaleHandsItsPlantsToTheirFormsAndPrintsAnyOtherCompany) {
  struct Caso {
    double corrente;
    const char* forma;
    RunEnd fim;
  };
  // Marvix puts its entry mark on (3, 100), Lomber on (2, 85), Brenvale on (6, 116).
  const Caso casos[] = {{43011, "Marvix", RunEnd::aborted},
                        {43012, "Lomber", RunEnd::aborted},
                        {43001, "Brenvale", RunEnd::returned},
                        {43013, "Brenvale", RunEnd::returned}};  // no referenced invoice: company 0
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.corrente);
    BancoDevolucoes banco;
    // The whole list goes to the chosen form, whatever the companies of its other returns.
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001, 43013}, {.corrente = c.corrente});
    EXPECT_EQ(r.end, c.fim) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.sheets, 2);
    const std::string forma = c.forma;
    EXPECT_EQ(m.geometry.lines, forma == "Brenvale" ? 86 : 96);
    EXPECT_EQ(textoEm(m, 3, 100), forma == "Marvix" ? "XX" : "<nada>");
    EXPECT_EQ(textoEm(m, 2, 85), forma == "Lomber" ? "XX" : "<nada>");
    EXPECT_EQ(textoEm(m, 6, 116), forma == "Brenvale" ? "XX" : "<nada>");
    EXPECT_EQ(banco.situacao(43013), "I/43013");
  }
}

TEST(DevolucoesBrenvaleIstraneSarvik, AFailingCompanyLookupReachesTheHostWithNothingPrinted) {
  {
    SCOPED_TRACE("the window stands on no return");
    BancoDevolucoes banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001}, {.gradeFechada = true});
    EXPECT_EQ(r.end, RunEnd::failed);
    EXPECT_NE(r.error.find("Q_Devolucao"), std::string::npos) << r.error;
    EXPECT_TRUE(r.chamadas.empty());
    EXPECT_TRUE(r.reports.empty());
    EXPECT_EQ(banco.situacao(43001), "G/");
  }
  {
    SCOPED_TRACE("the database refuses the lookup");
    BancoDevolucoes banco;
    banco.executa("DROP TABLE VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA");
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001});
    EXPECT_EQ(r.end, RunEnd::failed);
    EXPECT_NE(r.error.find("DEVOLUCAO_CLIENTE_NOTA"), std::string::npos) << r.error;
    EXPECT_TRUE(r.chamadas.empty());
    EXPECT_TRUE(r.reports.empty());
  }
}

TEST(DevolucoesBrenvaleIstraneSarvik, BrenvaleFreesItsQueriesIstraneAndSarvikLeaveThemToTheOwner) {
  BancoDevolucoes banco;
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoBrenvale, {43001}).componentesDoDono, 0);
  // The property, the main query, the items, the references and the status block.
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoIstrane, {43002}).componentesDoDono, 5);
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoSarvik, {43003}).componentesDoDono, 5);
  // Also when the run stops: a refused return.
  acrescentaItens(banco, 43181, 43001, 16, 43071);
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvale, {43003});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.componentesDoDono, 0);
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoIstrane, {43003}).componentesDoDono, 3);  // property, main, items
}

}  // namespace
}  // namespace vorna
