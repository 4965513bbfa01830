// The Lusvar duplicata: the form's placements against the golden, the special conditions asked once per window, and
// the mark that only a confirmed set-up writes.
#include <gtest/gtest.h>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::OutgoingDatabase;
using testing::RunEnd;

class Lusvar : public ::testing::Test {
 protected:
  Lusvar() : db({"printing/outgoing/testdata/base.sql", "host/demo/duplicatas.sql"}) {}

  struct Saida {
    testing::RunResult r;
    std::vector<ClosedReport> reports;
    std::string condicoes;
    int perguntas = 0;
  };
  // Runs the layout `vezes` times on one window, the input box answering from `respostas`.
  Saida run(std::vector<std::optional<std::string>> respostas, std::vector<SetupChoice> setup, int vezes = 1) {
    Saida s;
    s.r = db.run(
        [&](TF_Nota_Faturada** f) {
          auto& d = *static_cast<RecordingDialogs*>((*f)->RDprint->Dialogs);
          for (auto& a : respostas) d.inputAnswers.push_back(a);
          (*f)->RDPrintDup->Dialogs = &d;
          (*f)->RDPrintDup->Sink = (*f)->RDprint->Sink;
          for (int i = 0; i < vezes; ++i) ImpressaoDuplicataLusvar(f);
          s.reports = (*f)->RDPrintDup->history();
          s.condicoes = (*f)->CondicoesEspeciais;
          for (const auto& e : d.calls) s.perguntas += e.kind == RecordingDialogs::Kind::Input;
        },
        {.current = 17005, .setup = std::move(setup)});
    return s;
  }
  std::string situacao(int titulo) {
    return db.value("SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    std::to_string(titulo));
  }
  OutgoingDatabase db;
};

TEST_F(Lusvar, AbatementRuralPropertyAndObservationsOnTheForm) {
  db.keys({17052}, 2);
  auto s = run({std::string("2%")}, {SetupChoice::Print});
  ASSERT_EQ(s.r.end, RunEnd::returned) << s.r.error;
  ASSERT_EQ(s.reports.size(), 1u);
  testing::expectGolden(placementList(s.reports[0].model),
                        std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/duplicata_lusvar_17052.txt");
  EXPECT_EQ(situacao(17052), "I");
}

TEST_F(Lusvar, SpecialConditionsOnceAndTheMarkOnlyWhenConfirmed) {
  struct Case {
    std::optional<std::string> resposta;
    std::string condicoes;
  };
  const Case cases[] = {
      {std::string("2%"), "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 2% AO MES"},
      {std::string("   "), ""},
      {std::nullopt, "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"},  // cancelled: the default
  };
  for (const auto& c : cases) {
    db.keys({17053, 17054}, 2);  // 17054 is settled: not printed
    auto s = run({c.resposta}, {SetupChoice::Cancel, SetupChoice::Print}, 2);
    ASSERT_EQ(s.r.end, RunEnd::returned) << s.r.error;
    EXPECT_EQ(s.condicoes, c.condicoes);
    EXPECT_EQ(s.perguntas, 1);     // the second run asks nothing
    EXPECT_EQ(s.reports.size(), 2u);  // one form per run
    EXPECT_EQ(s.reports[0].outcome, ReportOutcome::Dropped);
    EXPECT_EQ(situacao(17053), "I");  // marked by the second, confirmed run
    EXPECT_EQ(situacao(17054), "G");
    db.connection->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET SITUACAO_DUPLICATA = 'G' WHERE SEQUENCIAL_TITULO_RECEBER = 17053");
    db.connection->commit();
  }
}

}  // namespace
}  // namespace vorna
