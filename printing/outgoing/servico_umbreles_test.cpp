// Umbrel's service invoices end to end: the host's standalone-invoice window with its service queries as the owner,
// the one report of the run, the recorded pages compared with golden placement lists, and the electronic-invoice
// records the run authorises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/windows/nota_avulsa_window.h"
#include "printing/outgoing/layouts.h"
#include "tests/support/golden.h"
#include "tests/support/run_harness.h"

namespace vorna {
namespace {

using testing::RunEnd;
using testing::RunResult;

// Takes the bare file name: the golden lists lie in the testdata folder under the source root that
// the build passes in.
void expectGolden(const PageModel& model, const std::string& name) {
  testing::expectGolden(placementList(model), std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
}

// The texts placed at a line of a sheet, as "column:text".
std::vector<std::string> naLinha(const PageModel& m, int sheet, int line) {
  // Keeps the order in which the texts were placed, which the tests rely on when they take front()
  // of an item line: the product code in column 1 is printed first. Padding stays in the text, so
  // a six-digit code in a field of 7 reads "1: 000324".
  std::vector<std::string> r;
  for (const Placement& p : m.placements)
    if (p.sheet == sheet && p.line == line) r.push_back(std::to_string(p.column) + ":" + p.text);
  return r;
}

struct Resultado : RunResult {
  std::size_t enviados = 0;  // streams the printer received
};

class ServicoUmbreles : public ::testing::Test {
 protected:
  testing::RunHarness db{{"printing/outgoing/testdata/base.sql", "host/demo/service_invoices.sql"}};

  void exec(const std::string& sql) {
    // Committed at once, so that a rollback in a later run could not take the test's change back.
    db.connection->execute(sql);
    db.connection->commit();
  }

  Resultado roda(const std::vector<double>& notas, bool preview = false, std::vector<SetupChoice> setup = {}) {
    db.keys(notas, 3);
    testing::Impressora impressora(preview, std::move(setup));
    // The export casts its owner to this window and reads the queries through it, so the window
    // has to live until the run has ended.
    host::NotaAvulsaServicoWindow janela(*db.connection, {0, &impressora.dialogs});
    Resultado r;
    // Assigns only the inherited part of the result; the stream count is filled in separately once
    // the run is over.
    static_cast<RunResult&>(r) = db.run(
        [&] { ImpressaoNotaSaidaAvulsaServicoUmbreles(&janela.form(), impressora.printer.get()); },
        *impressora.printer, impressora.dialogs);
    r.enviados = impressora.sink.streams.size();
    return r;
  }

  // The situation of the electronic-invoice records 40201 to 40204, and what the run must leave as it was.
  std::string situacoes() {
    // DECODE gives null for the other records and MAX skips nulls, so each term yields the letter
    // of one record. "EAAE" thus means that 40202 and 40203 were authorised and the outer two were
    // not.
    return db.value("SELECT MAX(DECODE(ID_NOTA_FISCAL, 40201, SITUACAO)) || MAX(DECODE(ID_NOTA_FISCAL, 40202, SITUACAO))"
                    " || MAX(DECODE(ID_NOTA_FISCAL, 40203, SITUACAO)) || MAX(DECODE(ID_NOTA_FISCAL, 40204, SITUACAO))"
                    " FROM VORNA_NFE.NOTA_FISCAL");
  }
  std::string notas() {
    // A fingerprint of the invoice rows: their count, the sum of their numbers and the lowest and
    // highest situation, to be compared before and after a run.
    return db.value("SELECT COUNT(*) || '/' || SUM(NOTA_SAIDA) || '/' || MIN(SITUACAO) || MAX(SITUACAO) "
                    "FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 40200 AND 40399");
  }
};

TEST_F(ServicoUmbreles, EachDemoInvoiceMatchesItsGolden) {
  struct Caso {
    double nota;
    const char* golden;
    int folhas;
  };
  const Caso casos[] = {
      {40201, "servico_umbreles_40201_25_itens.txt", 2},
      {40202, "servico_umbreles_40202_descricoes_cpf.txt", 1},
      {40203, "servico_umbreles_40203_exterior.txt", 1},
  };
  for (const Caso& c : casos) {
    // One run per invoice, so that the sheet count belongs to that invoice alone.
    const Resultado r = roda({c.nota});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].model.sheets, c.folhas) << c.golden;
    expectGolden(r.reports[0].model, c.golden);
    EXPECT_TRUE(r.messages.empty());
  }
}

TEST_F(ServicoUmbreles, TwentyFiveItemsBreakOnlyBeforeTheTwentyFifthAndTwentyFourStayOnOnePage) {
  Resultado r = roda({40201});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(naLinha(m, 1, 45).front(), "1: 000324");
  EXPECT_EQ(naLinha(m, 2, 22).front(), "1: 000325");
  EXPECT_EQ(naLinha(m, 2, 13), naLinha(m, 1, 13));  // the header again, number and all
  // The tax line is printed once, after the last item, so the first of two sheets has nothing
  // there.
  EXPECT_TRUE(naLinha(m, 1, 54).empty());
  // The base is 9 characters in a field of 7 and comes out whole, not cut; the rate "005" is
  // padded with four spaces to 7, and the two amounts to 10.
  EXPECT_EQ(naLinha(m, 2, 54), (std::vector<std::string>{"30:39.162,50", "48:    005", "79:  1.958,12", "150: 39.162,50"}));

  // Without its 25th item the invoice fits on one sheet, and the tax line moves to that sheet.
  exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 4020125");
  r = roda({40201});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(naLinha(r.reports[0].model, 1, 45).front(), "1: 000324");
  EXPECT_EQ(naLinha(r.reports[0].model, 1, 54).size(), 4u);
}

TEST_F(ServicoUmbreles, ObservationsAtTheFootOneLinePerCarriageReturn) {
  struct Caso {
    const char* observacao;  // SQL text of OBSERVACOES_CORPO
    std::vector<std::vector<std::string>> linhas47a49;
  };
  const Caso casos[] = {
      // Line feeds are removed, with or without a carriage return in the text.
      {"'linha um' || CHR(10) || 'linha dois'", {{"2:linha umlinha dois"}, {}, {}}},
      {"'um' || CHR(13) || CHR(10) || 'dois' || CHR(13) || CHR(10)", {{"2:um"}, {"2:dois"}, {}}},
      {"'um' || CHR(13) || CHR(13) || 'três'", {{"2:um"}, {"2:"}, {"2:tres"}}},
  };
  for (const Caso& c : casos) {
    exec(std::string("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = ") + c.observacao +
         " WHERE SEQUENCIAL_NOTA_SAIDA = 40203");
    const Resultado r = roda({40203});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports[0].model;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(naLinha(m, 1, 47 + i), c.linhas47a49[i]) << c.observacao << " " << 47 + i;
    EXPECT_EQ(naLinha(m, 1, 54).size(), 4u) << c.observacao;
  }
}

TEST_F(ServicoUmbreles, TwoInvoicesStartOnSheetsOfTheirOwnAndAuthoriseOnlyWhatPrinted) {
  const std::string antes = notas();
  const Resultado r = roda({40202, 40203, 40204});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  const PageModel& m = r.reports[0].model;
  EXPECT_EQ(m.sheets, 2);
  EXPECT_EQ(naLinha(m, 1, 16), std::vector<std::string>{"13:40202 - Benedito Araújo Lima"});
  EXPECT_EQ(naLinha(m, 2, 16), std::vector<std::string>{"13:40203 - Frigorífico del Sur S.A."});
  // Both invoices go into the one report of the run, so the printer receives a single stream.
  EXPECT_EQ(r.enviados, 1u);
  EXPECT_EQ(situacoes(), "EAAE");  // 40204 is of another origin: not printed, not written
  // The run writes to the electronic-invoice records and leaves the invoices themselves alone.
  EXPECT_EQ(notas(), antes);
}

// Authorising follows the printing of an invoice, not the sending of paper: the preview sends no
// stream and still sets 40203 to "A", while a cancelled set-up ends the run before any record is
// written.
TEST_F(ServicoUmbreles, WhatARunWritesByHowItEnds) {
  struct Caso {
    const char* nome;
    std::vector<double> notas;
    bool preview;
    std::vector<SetupChoice> setup;
    RunEnd fim;
    std::size_t enviados;
    const char* situacoes;
  };
  const Caso casos[] = {
      {"printed", {40201, 40202}, false, {}, RunEnd::returned, 1, "AAEE"},
      {"previewed", {40203}, true, {SetupChoice::Preview}, RunEnd::returned, 0, "EEAE"},
      {"set-up cancelled", {40201, 40202, 40203}, false, {SetupChoice::Cancel}, RunEnd::aborted, 0, "EEEE"},
      {"no invoice listed", {}, false, {}, RunEnd::returned, 0, "EEEE"},
  };
  for (const Caso& c : casos) {
    // Every case starts from "E" throughout, since the cases share one database and the runs
    // before have left their "A" in it.
    exec("UPDATE VORNA_NFE.NOTA_FISCAL SET SITUACAO = 'E'");
    const Resultado r = roda(c.notas, c.preview, c.setup);
    EXPECT_EQ(r.end, c.fim) << c.nome << " " << r.error;
    EXPECT_EQ(r.enviados, c.enviados) << c.nome;
    EXPECT_EQ(situacoes(), c.situacoes) << c.nome;
    std::size_t colocados = 0;
    for (const ClosedReport& report : r.reports) colocados += report.model.placements.size();
    // Nothing is placed exactly when no invoice was listed or the run was aborted; the sum also
    // covers a run that left no report at all.
    EXPECT_EQ(colocados == 0, c.notas.empty() || c.fim == RunEnd::aborted) << c.nome;
    // The invoices are read with the report already open, so an empty selection still yields a
    // report.
    if (c.notas.empty()) {
      EXPECT_EQ(r.reports.size(), 1u);  // opened and closed, with nothing on it
    }
  }
}

TEST_F(ServicoUmbreles, AnOwnerThatIsNotTheStandaloneWindowIsRefusedBeforeAnythingOpens) {
  // The key is that of a printable invoice, so the refusal can only come from the owner.
  db.keys({40201}, 3);
  testing::Impressora impressora;
  TComponent outro;
  outro.Name = "F_Outra";
  const RunResult r = db.run([&] { ImpressaoNotaSaidaAvulsaServicoUmbreles(&outro, impressora.printer.get()); },
                             *impressora.printer, impressora.dialogs);
  EXPECT_EQ(r.end, RunEnd::failed);
  // The message names both the window class expected and the component received.
  EXPECT_NE(r.error.find("TF_Nota_Avulsa"), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("F_Outra"), std::string::npos) << r.error;
  EXPECT_TRUE(r.reports.empty());
  // The owner is checked while the document object is being built, before the printer is opened or
  // a record written.
  EXPECT_FALSE(impressora.printer->isOpen());
  EXPECT_EQ(situacoes(), "EEEE");
}

}  // namespace
}  // namespace vorna
