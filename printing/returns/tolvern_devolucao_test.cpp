// The Tolvern return form, run on the demo returns: its golden with every row kind, the 13-line refusal, the
// observation's slices, the spooler whatever the host set, and the family's status block.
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
using testing::esperaRelatorioLargo;
using testing::expectGoldenPage;
using testing::linhasDe;
using testing::naColuna;
using testing::ResultadoRun;
using testing::RunEnd;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_orvante_tolvern.sql") {}
};

// The body lines (22 to 40) holding a text at the column.
std::vector<int> linhasDoCorpo(const PageModel& m, int coluna) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna))
    if (linha >= 22 && linha <= 40) out.push_back(linha);
  return out;
}

TEST(DevolucoesTolvern, EveryRowKindAgainstItsGoldenThroughTheSpooler) {
  Banco banco;
  // The host's spooler setting off: the form sets it on.
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoTolvern, {44422}, {.gerenciador = false});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  esperaRelatorioLargo(r.reports, 160, 1);
  EXPECT_TRUE(r.gerenciador);
  ASSERT_EQ(r.chamadas.size(), 1u);  // the set-up dialog
  EXPECT_EQ(r.chamadas[0].kind, RecordingDialogs::Kind::Setup);
  const PageModel& m = r.reports[0].model;
  expectGoldenPage(m, "tolvern_44422.txt");
  // A six-digit code prints whole, the description still at column 9.
  EXPECT_EQ(textoEm(m, 24, 1), "444410");
  EXPECT_EQ(textoEm(m, 24, 9), "CHARQUE BOVINO TOLVERN PACOTE 500 G");
  EXPECT_EQ(banco.situacao(44422), "I/44422");
}

// The body-line count: product rows and observation slices one line each; more than 13 is refused once the body is
// placed, the return's sheet dropped and nothing written.
TEST(DevolucoesTolvern, ABodyOfMoreThanThirteenLinesIsRefused) {
  struct Caso {
    const char* nome;
    int devolucao;
    bool recusada;
    std::vector<int> produtos;     // the lines holding a product code
    std::vector<int> observacoes;  // the lines holding an observation slice at column 11
  };
  const Caso casos[] = {
      {"13 product rows", 44421, false, linhasDe(22, 34), {}},
      {"12 rows and an observation of 142 characters: 14 lines", 44423, true, {}, {}},
      {"an observation of 141 characters: one slice", 44424, false, {22}, {24}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoTolvern, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.reports.size(), 1u);
    if (c.recusada) {
      EXPECT_EQ(r.end, RunEnd::aborted);
      EXPECT_EQ(r.messages, std::vector<std::string>{"information: A nota possui mais itens que o permitido!"});
      EXPECT_EQ(r.enviados, 0u);
      EXPECT_EQ(banco.situacao(c.devolucao), "G/");
      continue;
    }
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(linhasDoCorpo(m, 1), c.produtos);
    EXPECT_EQ(linhasDoCorpo(m, 11), c.observacoes);
    EXPECT_EQ(banco.situacao(c.devolucao), "I/" + std::to_string(c.devolucao));
  }
}

// The family's status block: a return printed or cancelled is not written; the sequence is never lowered to a
// stored number below it. The layout frees every query it made when its run ends.
TEST(DevolucoesTolvern, TheStatusBlockPassesPrintedAndCancelledReturnsOver) {
  Banco banco;
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoTolvern, {44421, 44425, 44426});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(r.reports.at(0).model.sheets, 3);
  EXPECT_EQ(banco.situacao(44421), "I/44421");
  EXPECT_EQ(banco.situacao(44425), "I/44425");
  EXPECT_EQ(banco.situacao(44426), "C/");
  EXPECT_EQ(banco.sequencia(44402), "44500");
  // What the layout made last of each name is freed; the item queries of the first two returns stay with the owner.
  EXPECT_EQ(r.componentesDoDono, 2);
}

}  // namespace
}  // namespace vorna
