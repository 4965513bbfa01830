// The Marvix and Lomber return forms and the continuous-form dispatcher, run on the demo returns with the host's own
// returns window as the owner: golden placement lists, the database after each run, the messages shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/returns/layouts.h"
#include "tests/support/devolucao_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::RunEnd;
using testing::ResultadoRun;

using testing::expectGoldenPage;
using testing::naColuna;
using testing::textoEm;

// The tests below share this way of running a print routine on the demo returns. In their checks
// situacao reads as status, slash and number: "G/" is a return still to be printed and without a
// number, "I/801" a printed one with number 801. textoEm gives "<nada>" for a place where nothing
// was put.
struct Devolucoes : ::testing::Test {
  BancoDevolucoes banco;

  // The first report's page of a run that returned.
  PageModel pagina(void (*rotina)(TComponent*, TRDprint*), const std::vector<double>& chaves,
                   const testing::Opcoes& o = {}) {
    ResultadoRun r = banco.roda(rotina, chaves, o);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A run
    // without a report therefore goes on to the empty page below instead of reading reports[0] of
    // an empty list.
    EXPECT_EQ(r.end, RunEnd::returned) << r.error;
    return r.reports.empty() ? PageModel{} : r.reports[0].model;
  }

  // Makes return 29002 count `linhas` body lines: its twelve products and three observation pieces, plus product rows
  // of products its outgoing invoice already has (each gives one more row).
  // Rows already added count: a second call adds only what is missing, under item keys not used yet.
  void corpoDe(int linhas) {
    // The 15 is the twelve products plus three observation pieces the return already has.
    // corpoDe(20) adds five rows, keys 29801 to 29805; a later corpoDe(21) in the same test adds
    // only 29806. The blank line before the observation is not counted.
    for (; linhasAcrescentadas_ < linhas - 15; ++linhasAcrescentadas_)
      banco.executa("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, "
                    "ID_DEVOLUCAO_CLIENTE_NOTA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO) VALUES (" +
                    std::to_string(29801 + linhasAcrescentadas_) + ", 29208, " +
                    std::to_string(29001 + linhasAcrescentadas_) + ", 1, 10, 1)");
  }
  // gtest builds a new fixture for each test, so the count starts again at 0 there.
  int linhasAcrescentadas_ = 0;
};

// ---- the forms --------------------------------------------------------------------------------------------------

TEST_F(Devolucoes, MarvixWithEveryRowKindSevenReferencesAndTheStubsItemList) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.geometry.lines, 96);
  EXPECT_EQ(m.geometry.columns, 150);
  expectGoldenPage(m, "marvix_29001.txt");
  EXPECT_EQ(banco.situacao(29001), "I/801");
  // Company 4's sequence rises to the number the return was printed with.
  EXPECT_EQ(banco.sequencia(4), "801");
}

TEST_F(Devolucoes, MarvixTwelveProductsAndAnObservationOfTwoHundredFiftyCharacters) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29002});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  expectGoldenPage(m, "marvix_29002.txt");
  const auto codigos = naColuna(m, 6);
  ASSERT_EQ(codigos.size(), 12u);
  EXPECT_EQ(codigos.front().first, 22);
  EXPECT_EQ(codigos.back().first, 33);
  std::vector<std::pair<int, std::size_t>> pedacos;
  for (const auto& [linha, texto] : naColuna(m, 16))
    if (linha >= 34 && linha <= 42) pedacos.emplace_back(linha, Length(texto));
  EXPECT_EQ(pedacos, (std::vector<std::pair<int, std::size_t>>{{35, 122}, {36, 122}, {37, 6}}));
}

TEST_F(Devolucoes, LomberNineReferencesAndNoTaxSubstitutionValues) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleLomber, {29003});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  expectGoldenPage(m, "lomber_29003.txt");
  EXPECT_EQ(textoEm(m, 39, 75), "0,00");
  EXPECT_EQ(textoEm(m, 39, 101), "0,00");
  // The six are operation, name, address and city in the header, then the carrier's name and
  // address. Nine references is the most this form's block takes.
  EXPECT_EQ(naColuna(m, 5).size(), 6u + 1u + 9u);  // six header and carrier fields, label, nine references
  EXPECT_EQ(banco.situacao(29003), "I/501");
  // Lomber frees what it created but the references query; Marvix leaves its queries to the owner (the return is
  // printed by now: no status block).
  EXPECT_EQ(r.componentesDoDono, 1);
  EXPECT_EQ(banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29003}).componentesDoDono, 4);
}

TEST_F(Devolucoes, RuralPropertyTakesTheCustomersAddressForEveryReturn) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29009}, {.propriedade = 29001});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  expectGoldenPage(m, "marvix_29009_propriedade.txt");
  EXPECT_EQ(textoEm(m, 13, 5), "Estrada do Sítio D'Ávila km 4");
  EXPECT_EQ(textoEm(m, 11, 5), "29001 - Casa de Carnes Pantanal Ltda");  // name, document and phone stay the customer's

  // Missing values print "0"; a property without a row leaves the customer's own address.
  const PageModel sem = pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29006}, {.propriedade = 29002});
  EXPECT_EQ(textoEm(sem, 13, 5), "Fazenda Santa Luzia");
  EXPECT_EQ(textoEm(sem, 13, 81), "0");
  EXPECT_EQ(textoEm(sem, 13, 104), "0");
  EXPECT_EQ(textoEm(sem, 15, 92), "0");
  const PageModel nenhuma = pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29006}, {.propriedade = 99});
  EXPECT_EQ(textoEm(nenhuma, 13, 5), "Avenida Lions Internacional 3300");
}

// ---- the run and the database -----------------------------------------------------------------------------------

TEST_F(Devolucoes, ThreeReturnsOneReportThreeSheetsEachWrittenAndCommitted) {
  // The host rolls back after the call: each status block committed by itself.
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001, 29002, 29009}, {.reverte = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  // Three sheets in one report that is sent once: the returns share a single print job.
  EXPECT_EQ(r.reports[0].model.sheets, 3);
  EXPECT_EQ(r.enviados, 1u);
  // These values are read after the host's rollback, so they hold only if the routine committed
  // each return itself.
  EXPECT_EQ(banco.situacao(29001), "I/801");
  EXPECT_EQ(banco.situacao(29002), "I/802");
  EXPECT_EQ(banco.situacao(29009), "I/5");
  EXPECT_EQ(banco.sequencia(4), "802");  // a stored number below the sequence leaves it
}

TEST_F(Devolucoes, PrintedAndCancelledReturnsPrintWithoutWriteBackAndAStoredNumberBelowTheSequenceLeavesIt) {
  // 29004 is already printed and 29005 cancelled, so they keep status and number, and their 803
  // and 804 never reach the sequence. 29009 is written back with its stored 5, which is below 10,
  // so the sequence stays at 10.
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29004, 29005, 29009});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).model.sheets, 3);
  EXPECT_EQ(banco.situacao(29004), "I/803");
  EXPECT_EQ(banco.situacao(29005), "C/804");
  EXPECT_EQ(banco.situacao(29009), "I/5");
  EXPECT_EQ(banco.sequencia(4), "10");
}

TEST_F(Devolucoes, PreviewWritesBackTooAndTheHostsPrinterSettingsStay) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001}, {.preview = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).outcome, ReportOutcome::Previewed);
  EXPECT_EQ(r.botao, 0);  // the preview keeps its print button
  EXPECT_EQ(banco.situacao(29001), "I/801");
  // The host's settings are given values here so that a routine that reset them would show; both
  // must come back as they went in.
  ResultadoRun l = banco.roda(ImpressaoNotaDevolucaoBrenvaleLomber, {29003}, {.gerenciador = true, .botao = 2});
  EXPECT_TRUE(l.gerenciador);
  EXPECT_EQ(l.botao, 2);
}

TEST_F(Devolucoes, ACancelledSetupStopsSilentlyAndWritesNothing) {
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001}, {.setup = {SetupChoice::Cancel}});
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.enviados, 0u);
  // The number is still empty: the cancelled setup ended the run before any write-back.
  EXPECT_EQ(banco.situacao(29001), "G/");
}

TEST_F(Devolucoes, TwentyBodyLinesPrintAndTwentyOneAreRefusedAfterTheBodyIsPlaced) {
  corpoDe(20);
  ResultadoRun vinte = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29002});
  ASSERT_EQ(vinte.end, RunEnd::returned) << vinte.error;
  EXPECT_EQ(naColuna(vinte.reports.at(0).model, 16).back().first, 42);  // the last observation piece
  EXPECT_EQ(banco.situacao(29002), "I/802");

  // The first run left 29002 printed, and a printed return is not written back. Set back to
  // unprinted, its "G/" after the second run shows that the refusal came before the write-back.
  banco.executa("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL "
                "WHERE ID_DEVOLUCAO_CLIENTE = 29002");
  corpoDe(21);  // one more row
  // The main query's order is the database's: 29001, then 29002, then 29009.
  testing::esperaRecusaAposAPrimeira(banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001, 29002, 29009}));
  // 29001 was committed before the refusal and stays printed; the run ends at 29002, so 29009 is
  // not reached.
  EXPECT_EQ(banco.situacao(29001), "I/801");
  EXPECT_EQ(banco.situacao(29002), "G/");
  EXPECT_EQ(banco.situacao(29009), "G/");
}

TEST_F(Devolucoes, EdgeCasesOfTheRunAndItsData) {
  {
    // The blocks of this test share one database, so each sees what the earlier ones changed;
    // their order matters.
    SCOPED_TRACE("no return under key 0: opened and closed, nothing sent or written");
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleMarvix, {}, {.corrente = 29001});
    EXPECT_EQ(r.end, RunEnd::returned);
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].model.sheets, 0);
    EXPECT_EQ(r.enviados, 0u);
  }
  {
    SCOPED_TRACE("discount rows after all products; a type of its own prints its percentage; value 0 no value");
    const PageModel m = pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29001});
    EXPECT_EQ(naColuna(m, 16).at(2), (std::pair<int, std::string>{24, "DESCONTO CONCEDIDO.......:  2.00%"}));
    EXPECT_EQ(textoEm(m, 24, 122), "<nada>");
    EXPECT_EQ(naColuna(m, 16).at(4), (std::pair<int, std::string>{26, "5.00%"}));
    EXPECT_EQ(textoEm(m, 26, 122), "     72,95");
  }
  {
    SCOPED_TRACE("observations of 122, 123 characters and none");
    // The pieces are 122 characters wide: 122 fill one, 123 spill one character into a second, and
    // an empty observation gives none.
    for (auto [tamanho, pedacos] : {std::pair{122, 1u}, {123, 2u}, {0, 0u}}) {
      // RPAD puts one x first and y after it, so the character that spills over at length 123 is a
      // y.
      banco.executa("UPDATE VORNA_MAT.NOTA_ENTRADA SET OBSERVACOES = " +
                    (tamanho ? "RPAD('x', " + std::to_string(tamanho) + ", 'y')" : std::string("NULL")) +
                    " WHERE SEQUENCIAL_NOTA_ENTRADA = 29009");
      // Unprinted again, so that each round takes the same path, write-back included.
      banco.executa("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G' WHERE ID_DEVOLUCAO_CLIENTE = 29009");
      const PageModel m = pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29009});
      const auto obs = naColuna(m, 16);  // one product row on 22, a blank 23, the pieces from 24
      ASSERT_EQ(obs.size(), 1u + pedacos) << tamanho;
      if (pedacos > 0u) {
        EXPECT_EQ(obs[1].first, 24);
      }
      if (pedacos == 2u) {
        EXPECT_EQ(obs[2].second, "y");
      }
    }
  }
  {
    SCOPED_TRACE("'METODO_C' with an entity of UF EX: the document is its separators");
    banco.executa("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'METODO_C'");
    banco.executa("UPDATE VORNA_VEN.ENTIDADE SET UF = 'EX' WHERE ID_ENTIDADE = 29001");
    const PageModel m = pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29009});
    EXPECT_EQ(textoEm(m, 11, 92), "../-");
    banco.executa("UPDATE VORNA_VEN.ENTIDADE SET UF = 'MS' WHERE ID_ENTIDADE = 29001");
    EXPECT_EQ(textoEm(pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29002}), 11, 92),
              "987.654.321-00");  // a person: the CPF pieces of the entity's digits
    // Put back for the blocks that follow.
    banco.executa("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = 'PESO'");
  }
  {
    SCOPED_TRACE("kept as the database gives them: two configuration rows print every return twice, a return "
                 "without entry invoice is not printed");
    banco.executa("INSERT INTO VORNA.CONFIG_VORNA (CALCULO_FATURAMENTO) VALUES ('PESO')");
    // One key, two sheets: the return comes once for each configuration row.
    EXPECT_EQ(pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29004}).sheets, 2);
    // The row added above leaves CONTROLA_FORMULARIO unset, which tells it apart from the one that
    // must stay.
    banco.executa("DELETE VORNA.CONFIG_VORNA WHERE CONTROLA_FORMULARIO IS NULL");
    banco.executa("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SEQUENCIAL_NOTA_ENTRADA = NULL "
                  "WHERE ID_DEVOLUCAO_CLIENTE = 29005");
    // Of the two keys only 29004 gives a sheet, now that 29005 has no entry invoice.
    EXPECT_EQ(pagina(ImpressaoNotaDevolucaoBrenvaleMarvix, {29004, 29005}).sheets, 1);
  }
  {
    SCOPED_TRACE("an owner that is not the returns window: a clear error before the report is opened");
    TComponent outro;
    outro.Name = "Form1";
    // Declared before the report, which keeps a pointer to it, so that it is destroyed after the
    // report.
    RecordingDialogs dialogs;
    TRDprint rd{PrinterSettings{}};
    rd.Dialogs = &dialogs;
    try {
      ImpressaoNotaDevolucaoBrenvaleMarvix(&outro, &rd);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
      // The message must name the window class the routine expects as its owner.
      EXPECT_NE(std::string(e.what()).find("TF_Devolucao_Nota_Saida"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(rd.isOpen());
    EXPECT_TRUE(rd.history().empty());
  }
}

TEST_F(Devolucoes, TheContinuousFormHandsCompanyFourToMarvixAndAnyOtherToLomber) {
  struct Caso {
    double corrente;
    bool marvix;
  };
  // Marvix puts its entry mark on (3, 100), Lomber on (2, 85).
  for (const Caso& c : {Caso{29001, true}, {29003, false}, {29006, false}, {29007, false}, {29008, false}}) {
    // The printed key is 29009 each time and only the current return changes, so the form can
    // follow nothing but the current return's company.
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoBrenvaleContinuo, {29009}, {.corrente = c.corrente});
    ASSERT_EQ(r.end, RunEnd::returned) << c.corrente << r.error;
    const PageModel& m = r.reports.at(0).model;
    EXPECT_EQ(textoEm(m, 3, 100), c.marvix ? "XX" : "<nada>") << c.corrente;
    EXPECT_EQ(textoEm(m, 2, 85), c.marvix ? "<nada>" : "XX") << c.corrente;
    // Each round starts with 29009 unprinted, and the last reset lets the "G/" at the end show
    // that the dispatcher's notice wrote nothing.
    banco.executa("UPDATE VORNA_VEN.DEVOLUCAO_CLIENTE SET SITUACAO = 'G', NUMERO_NOTA_ENTRADA = NULL "
                  "WHERE ID_DEVOLUCAO_CLIENTE = 29009");
  }
  testing::esperaAvisoDoDespacho(banco.roda(ImpressaoNotaDevolucaoBrenvaleContinuo, {29009}, {.gradeFechada = true}));
  EXPECT_EQ(banco.situacao(29009), "G/");
}

}  // namespace
}  // namespace vorna
