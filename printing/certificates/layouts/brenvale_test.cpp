// The Brenvale family's certificates through their routines, on the host's certificate window and the demo database.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/layouts.h"

// C linkage keeps the symbol's name unmangled, so it can be found under exactly this name. It
// answers with the windows that the host publishes.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// The test framework builds a new fixture for each test, so every test has its own database
// object. The cases within one test share it.
class BrenvaleTest : public ::testing::Test {
 protected:
  CertificadoDatabase db;
};

TEST_F(BrenvaleTest, Goldens) {
  // Invoice 7104 goes through Brenvale, Abrisk and Fyldor, so the same goods are held against
  // three layouts. Invoice 7101 runs twice through Brenvale with only the last number changed, 0
  // and 1000.
  const CasoGolden casos[] = {
      {"brenvale_comestivel_5.txt", ImpressaoCertificadoAvulsoBrenvale, 7101, 0},
      {"brenvale_comestivel_20_memo130.txt", ImpressaoCertificadoAvulsoBrenvale, 7102, 130},
      {"brenvale_comestivel_34_obs2.txt", ImpressaoCertificadoAvulsoBrenvale, 7103, 200},
      {"brenvale_nao_comestivel_5.txt", ImpressaoCertificadoAvulsoBrenvale, 7104, 0},
      {"brenvale_sem_linhas.txt", ImpressaoCertificadoAvulsoBrenvale, 7106, 0},
      {"brenvale_memo1000.txt", ImpressaoCertificadoAvulsoBrenvale, 7101, 1000},
      {"nevrak_2_obs3.txt", ImpressaoCertificadoAvulsoBrenvaleNevrak, 7105, 300},
      {"abrisk_nao_comestivel.txt", ImpressaoCertificadoAvulsoBrenvaleAbrisk, 7104, 0},
      {"fyldor_comestivel.txt", ImpressaoCertificadoAvulsoFyldor, 7101, 0},
      {"fyldor_nao_comestivel.txt", ImpressaoCertificadoAvulsoFyldor, 7104, 0},
  };
  goldens(db, casos);
}

// The text placed on sheet 1 at the line and column, or "<none>".
std::string em(const Corrida& c, int linha, int coluna) { return em(c, 1, linha, coluna); }

// First line of the goods rows: 16 on the edible form, 19 on the non-edible one.
std::string primeiraLinha(const Corrida& c) {
  // Goods rows are recognised by column 8, where their description starts. The result is the first
  // such placement in the order of the list, not the smallest line number.
  for (const Placement& p : c.pagina.placements)
    if (p.column == 8) return std::to_string(p.line);
  return "<none>";
}

// Each case changes one field of the window, prints invoice 7101 and reads one footer position on
// sheet 1, so a failure points to a single rule.
TEST_F(BrenvaleTest, FooterRules) {
  struct Caso {
    const char* oque;
    std::function<void(Certificado&)> prepara;
    int linha, coluna;
    const char* texto;
  };
  // Blank input is not treated alike everywhere. A SIF of blanks counts as empty and gives way to
  // 2468, while a typed " 77" keeps its blank after "SIF - ". A transport of two blanks counts as
  // typed and prints as it is; only an empty one gives way to "ROD: " and the plate. Copies are
  // padded to two digits, and text that is no number becomes "00". A seal time of 0 is midnight
  // and means no time, so 00:00 never prints.
  const Caso casos[] = {
      {"temperature 0", [](Certificado& w) { w.edGrau1->Text = "0"; }, 35, 122, "<none>"},
      {"temperature 5", [](Certificado& w) { w.edGrau1->Text = "5"; }, 35, 122, "5 GRAUS"},
      {"SIF blank", [](Certificado& w) { w.EdtSif->Text = ""; }, 41, 49, "SIF - 2468"},
      {"SIF blanks only", [](Certificado& w) { w.EdtSif->Text = "   "; }, 41, 49, "SIF - 2468"},
      {"SIF typed", [](Certificado& w) { w.EdtSif->Text = " 77"; }, 41, 49, "SIF -  77"},
      {"transport empty", [](Certificado& w) { w.edPlaca->Text = "ABC1D23"; }, 43, 36, "ROD: ABC1D23"},
      {"transport blanks", [](Certificado& w) { w.edMeioTransporte->Text = "  "; }, 43, 36, "  "},
      {"transport typed", [](Certificado& w) { w.edMeioTransporte->Text = "RODOVIARIO"; }, 43, 36, "RODOVIARIO"},
      {"seal time 00:00", [](Certificado& w) { w.AdrockDateTimeEdit3->Time = 0; }, 45, 49, "<none>"},
      {"seal time 14:30", [](Certificado& w) { w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0); }, 45, 49,
       "14:30:00"},
      {"seal number", [](Certificado& w) { w.edNumeroLacre->Text = "L-991"; }, 45, 106, "L-991"},
      {"copies 3", [](Certificado& w) { w.edVias->Text = "3"; }, 47, 99, "03"},
      {"copies at its own name", [](Certificado& w) { w.edVias->Text = "edVias"; }, 47, 99, "00"},
      {"series as typed", [](Certificado& w) { w.edSerie->Text = "1"; }, 35, 60, "1"},
  };
  for (const Caso& c : casos) {
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoBrenvale, {7101}, c.prepara);
    EXPECT_EQ(em(r, c.linha, c.coluna), c.texto) << c.oque;
  }
}

// The form is told by the line of its first goods row: 16 for Brenvale's edible form, 19 for its
// non-edible one.
TEST_F(BrenvaleTest, TheEdibleProductsQueryChoosesTheFormOrRefuses) {
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    const char* primeira;
  };
  // An invoice with no flag counts as non-edible. Abrisk stays on 16 with flag 0 because both its
  // forms are the edible one. Both Fyldor forms start on 18, so that case shows that the goods
  // printed, and the golden files tell the two forms apart.
  const Caso casos[] = {
      {"flag 1", ImpressaoCertificadoAvulsoBrenvale, 7101, "16"},
      {"flag 0", ImpressaoCertificadoAvulsoBrenvale, 7104, "19"},
      {"no flag", ImpressaoCertificadoAvulsoBrenvale, 7105, "19"},
      // Plant 8's invoice 3101 has non-edible goods only: plant 7's 3101 is edible all the same, and the reverse.
      {"same number, other plant", ImpressaoCertificadoAvulsoBrenvale, 7107, "19"},
      {"Abrisk, flag 0", ImpressaoCertificadoAvulsoBrenvaleAbrisk, 7104, "16"},
      {"Fyldor, flag 0", ImpressaoCertificadoAvulsoFyldor, 7104, "18"},
  };
  for (const Caso& c : casos) {
    const Corrida r = db.corre(c.rotina, {c.nota});
    // Checked before the line, so that a run ended by an error shows its text and not just a
    // missing row.
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(primeiraLinha(r), c.primeira) << c.oque;
  }

  // An invoice without a product line: the message with the error icon, the silent stop, nothing printed.
  for (Rotina rotina : {ImpressaoCertificadoAvulsoBrenvale, ImpressaoCertificadoAvulsoBrenvaleNevrak,
                        ImpressaoCertificadoAvulsoBrenvaleAbrisk, ImpressaoCertificadoAvulsoFyldor}) {
    const Corrida r = db.corre(rotina, {7108});
    EXPECT_TRUE(r.abortada);
    EXPECT_EQ(r.mensagens, std::vector<std::string>{"error: Não há produtos para imprimir!"});
    EXPECT_TRUE(r.pagina.placements.empty());
    // The one statement is the edible-products query: its result alone decides the refusal, before
    // anything is placed on the page.
    EXPECT_EQ(r.comandos, 1u);
  }
}

// The window is built here and not inside the run, because its fields are read again afterwards.
// The previous pair and the totals get values that no row would give, so any write to them by the
// routine would show.
TEST_F(BrenvaleTest, ARunReadsOneStatementWritesNothingAndLeavesTheWindowAsTheCheckLeftIt) {
  auto w = db.janela({7102});
  // A reference into the window that w holds, so w has to outlive every check below.
  Certificado& f = w->form();
  f.ConsignatarioAnterior = "anterior";
  f.DestinoAnterior = "destino anterior";
  f.TotalPeso = 7;
  f.TotalQuantidade = 8;
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoBrenvale, *w);
  EXPECT_EQ(r.erro, "");
  EXPECT_EQ(r.comandos, 1u);  // the edible-products query
  EXPECT_FALSE(r.transacaoAberta);
  // The run reads the window's own query through to its end and leaves it there, without
  // rewinding.
  EXPECT_TRUE(f.Q_Relatorio->Eof());
  // The current pair comes from the rows, unlike the previous pair, which must still hold the
  // texts set above.
  EXPECT_EQ(f.ConsignatarioAtual, "Supermercados Boa Compra S.A. - Unidade de Distribuição Regional Centro-Oeste");
  EXPECT_EQ(f.DestinoAtual, "Goiânia - GO");
  EXPECT_TRUE(f.DiversosVerificado);
  EXPECT_TRUE(f.Diversos);  // the stored pair differs from the rows in both
  EXPECT_EQ(f.ConsignatarioAnterior, "anterior");
  EXPECT_EQ(f.DestinoAnterior, "destino anterior");
  EXPECT_EQ(f.TotalPeso, 7);
  EXPECT_EQ(f.TotalQuantidade, 8);
}

TEST_F(BrenvaleTest, TheYearPastTheDesignWidthIsRefusedByTheReportAndPrintsOnTheHostsSize) {
  // With 142 columns the year's column 150 lies outside the page. The report records the refusal
  // and the run goes on, so the list holds this one message.
  const Corrida desenho = db.corre(ImpressaoCertificadoAvulsoBrenvale, *db.janela({7101}), 44, 142);
  EXPECT_EQ(desenho.recusadas, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"});
  EXPECT_EQ(em(desenho, 50, 150), "<none>");
  // Without explicit sizes the run uses the host's, which are wide enough for column 150, so the
  // same invoice prints its year and nothing is refused.
  const Corrida host = db.corre(ImpressaoCertificadoAvulsoBrenvale, *db.janela({7101}));
  EXPECT_TRUE(host.recusadas.empty());
  EXPECT_EQ(em(host, 50, 150), "2026");
}

}  // namespace
}  // namespace vorna::testing
