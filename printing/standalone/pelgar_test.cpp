// Pelgar's standalone form printed end to end over the demo database: the recorded pages against golden placement
// lists, the numbers each invoice takes in its own transaction and what that transaction leaves behind when a later
// step fails, and the run's edge cases as a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/common/janelas_do_host.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;

const testing::Routine kPelgar = ImpressaoNotaAvulsaPelgar;
constexpr auto at = testing::textoNaFolha;

testing::RunResultAvulsa imprime(StandaloneDatabase& db, std::vector<double> notas,
                                 std::vector<SetupChoice> setup = {SetupChoice::Confirm}) {
  db.keys(notas);
  return db.run(kPelgar, {.setup = setup});
}

std::string nota(StandaloneDatabase& db, int seq) {
  return db.values("SELECT SITUACAO || '/' || NOTA_SAIDA || '/' || UF FROM VORNA_MAT.NOTA_SAIDA "
                   "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
}

TEST(PelgarFormulario, EachInvoicePrintsAtItsPlaces) {
  const struct {
    double nota;
    const char* golden;
  } casos[] = {
      {41801, "pelgar_41801.txt"},            // every block, one full sheet
      {41802, "pelgar_41802_declaracao.txt"},  // the packaging declaration in place of the additional observations
      {41803, "pelgar_41803_exterior.txt"},    // a foreign firm, a null product code
      {41804, "pelgar_41804_rural.txt"},       // a rural property
      {41805, "pelgar_41805_sem_transportadora.txt"},
      {41806, "pelgar_41806_transporte.txt"},  // over two sheets
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    StandaloneDatabase db;
    auto r = imprime(db, {c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    testing::expectGolden(r.reports[0].model, c.golden);
  }
}

TEST(PelgarFormulario, TheDeclarationIsOneTextOfSevenSlices) {
  const std::string d = common::DeclaracaoEmbalagem();
  std::vector<std::string> fatias;
  for (std::size_t de = 0, ate; (ate = d.find("\r\n", de)) != std::string::npos; de = ate + 2)
    fatias.push_back(d.substr(de, ate - de));
  ASSERT_EQ(fatias.size(), 7u);
  EXPECT_EQ(fatias[0], "Declaramos que o(s) produto(s) está(ao) adequadamente embala");
  for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(Length(fatias[i]), 61) << i;  // its blank and 60 characters
  EXPECT_EQ(fatias[5], " O INDUSTRIAL - DOURADOS/MS - TELEFONE PARA AGENDAMENTO      ");  // 301-360
  EXPECT_EQ(fatias[6], " (67) 3421-5500");
  EXPECT_EQ(d.substr(d.size() - 2), "\r\n");
}

// ---- numbers: taken and committed in the invoice's transaction ------------------------------------------------------

TEST(PelgarNumeracao, UnprintedInvoicesTakeTheirCompanysNextNumberBeforeTheyPrint) {
  const struct {
    const char* nome;
    int nota, empresa;
    double sequenciaAntes;
    const char* depois;
    const char* sequencia;
    const char* titulos;
    const char* canhoto;  // the number's mark on the sheet left for the continuation
  } casos[] = {
      {"999999 é usado", 41803, 41802, 999998, "I/999999/MS", "999999", "", "<nada>"},
      {"1000000 é saltado", 41803, 41802, 999999, "I/1000001/MS", "1000001", "", "<nada>"},
      {"1000001 é usado", 41803, 41802, 1000000, "I/1000001/MS", "1000001", "", "<nada>"},
      {"títulos renumerados", 41801, 41801, 4180, "I/4181/MS", "4181", "4181-1 4181-2 4181-3 4181-4 4181-5", "<nada>"},
      {"título sem hífen", 41802, 41801, 455, "I/456/MS", "456", "456", "<nada>"},
      {"a folha deixada leva o número", 41806, 41801, 1234566, "I/1234567/MS", "1234567", "", "234567"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + std::to_string(c.sequenciaAntes) +
            " WHERE CODIGO_EMPRESA = " + std::to_string(c.empresa));
    // the foreign customer's empty UF keeps the stored one
    db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET UF = 'MS' WHERE SEQUENCIAL_NOTA_SAIDA = 41803");
    auto r = imprime(db, {static_cast<double>(c.nota)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(nota(db, c.nota), c.depois);
    EXPECT_EQ(db.sequencia(c.empresa), c.sequencia);
    EXPECT_EQ(db.titulos(c.nota), c.titulos);
    EXPECT_EQ(at(r.reports.at(0).model, 1, 63, 5), c.canhoto);
    EXPECT_FALSE(db.connection->engineTransactionOpen());
  }
}

TEST(PelgarNumeracao, TwoInvoicesOfACompanyGetConsecutiveNumbersAndOwnSheets) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  auto r = imprime(db, {41806, 41805});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  // 41806 over two sheets, 41805 on the third; whichever comes first in the database's order takes 4181.
  ASSERT_EQ(m.sheets, 3);
  const std::string a = nota(db, 41806), b = nota(db, 41805);
  EXPECT_TRUE((a == "I/4181/MS" && b == "I/4182/MS") || (a == "I/4182/MS" && b == "I/4181/MS")) << a << " " << b;
  EXPECT_EQ(db.sequencia(41801), "4182");
  // The other invoice starts afresh: one carry in the run, the two-sheet invoice's.
  int aTransportar = 0, deTransporte = 0;
  for (const Placement& p : m.placements) {
    aTransportar += p.text.rfind("A TRANSPORTAR", 0) == 0;
    deTransporte += p.text.rfind("DE TRANSPORTE", 0) == 0;
  }
  EXPECT_EQ(aTransportar, 1);
  EXPECT_EQ(deTransporte, 1);
}

TEST(PelgarNumeracao, StoredNumbersWithoutTransactionOrWrite) {
  const struct {
    const char* nome;
    const char* controla;
    int nota;
    const char* depois;
  } casos[] = {
      {"já impressa: o número guardado, nada escrito", "0", 41809, "I/170/MS"},
      {"outra configuração: o número guardado, marcada depois da impressão", "1", 41801, "I/181/MS"},
      {"configuração NULL: como outra", "NULL", 41801, "I/181/MS"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec(std::string("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = ") + c.controla);
    auto r = imprime(db, {static_cast<double>(c.nota)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(nota(db, c.nota), c.depois);
    EXPECT_EQ(db.sequencia(41801), "4180");
    EXPECT_EQ(db.titulos(41801), "180-1 180-2 180-3 180-4 180-5");
  }
}

// A failure after the numbering step leaves the number committed and the invoice marked, with nothing of it printed;
// one inside the numbering block rolls the whole step back; a company without a sequence is refused after the
// rollback.
TEST(PelgarNumeracao, FailuresAroundTheNumberingTransaction) {
  const struct {
    const char* nome;
    const char* preparo;
    const char* erro;
    const char* depois;
    const char* sequencia;
    const char* titulos;
  } casos[] = {
      {"a consulta dos itens falha depois do número", "DROP TABLE VORNA_VEN.LINHA", "LINHA", "I/4181/MS", "4181",
       "4181-1 4181-2 4181-3 4181-4 4181-5"},
      {"o bloco de numeração falha", "DROP TABLE VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER", "RELACIONAMENTO",
       "F/181/MS", "4180", "<sem tabela>"},
      {"empresa sem sequência", "DELETE VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41801", "A empresa 41801",
       "F/181/MS", "", "180-1 180-2 180-3 180-4 180-5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    db.exec(c.preparo);
    auto r = imprime(db, {41801});
    ASSERT_EQ(r.end, RunEnd::failed);
    EXPECT_NE(r.error.find(c.erro), std::string::npos) << r.error;
    EXPECT_FALSE(db.connection->engineTransactionOpen());
    EXPECT_EQ(nota(db, 41801), c.depois);
    EXPECT_EQ(db.sequencia(41801), c.sequencia);
    if (std::string(c.titulos) != "<sem tabela>") {
      EXPECT_EQ(db.titulos(41801), c.titulos);
    }
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_TRUE(r.reports[0].model.placements.empty());  // the sheets of the invoice that stopped are dropped
    EXPECT_FALSE(r.reportLeftOpen);
  }
}

// The host rolls back after a failed run: a change it left open before the export was committed by the numbering
// step all the same, with the number.
TEST(PelgarNumeracao, ATransactionTheHostLeftOpenIsCommittedByTheStep) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  db.exec("DROP TABLE VORNA_VEN.LINHA");  // the items fail once the number is taken
  db.keys({41801});
  db.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET PLACA_VEICULO = 'HOST-01' WHERE SEQUENCIAL_NOTA_SAIDA = 41805");
  auto r = db.run(kPelgar, {.setup = {SetupChoice::Confirm}});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_EQ(db.values("SELECT PLACA_VEICULO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 41805"), "HOST-01");
  EXPECT_EQ(nota(db, 41801), "I/4181/MS");
}

// ---- the run's edge cases ----------------------------------------------------------------------------------------------

TEST(PelgarExecucao, EdgeCasesOfTheRun) {
  const struct {
    const char* nome;
    std::vector<double> notas;
    std::vector<SetupChoice> setup;
    RunEnd fim;
    ReportOutcome desfecho;
    int folhas;
    const char* situacoes;  // SITUACAO of 41801, 41807, 41808 after the run
  } casos[] = {
      {"setup cancelado: nada lido nem escrito", {41801}, {SetupChoice::Cancel}, RunEnd::aborted, ReportOutcome::Dropped, 0, "F F F"},
      {"seleção vazia: relatório aberto e fechado, sem formulário", {}, {SetupChoice::Confirm}, RunEnd::returned, ReportOutcome::Empty, 0, "F F F"},
      {"sem categoria e de outra origem: nem impressas nem numeradas", {41807, 41808}, {SetupChoice::Confirm}, RunEnd::returned, ReportOutcome::Empty, 0,
       "F F F"},
      {"em preview também marcada", {41801}, {SetupChoice::Preview}, RunEnd::returned, ReportOutcome::Previewed, 1, "I F F"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
    auto r = imprime(db, c.notas, c.setup);
    ASSERT_EQ(r.end, c.fim) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, c.desfecho);
    EXPECT_EQ(static_cast<int>(r.reports[0].model.placements.empty() ? 0 : r.reports[0].model.sheets), c.folhas);
    EXPECT_EQ(db.values("SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (41801, 41807, 41808) "
                        "ORDER BY SEQUENCIAL_NOTA_SAIDA"),
              c.situacoes);
    if (std::string(c.nome).rfind("setup", 0) == 0) {
      EXPECT_TRUE(r.ownerSql.empty());
    }
  }
}

TEST(PelgarExecucao, ABatchItemWithoutObservationAsksForNoDeclaration) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_VEN.PRODUTO SET OBSERVACAO = NULL WHERE SEQUENCIAL_PRODUTO = 41804");
  auto r = imprime(db, {41802});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(at(m, 1, 54, 2), "<nada>");
  EXPECT_EQ(at(m, 1, 54, 1), "Observação que cede lugar à declaração.");
}

}  // namespace
}  // namespace vorna
