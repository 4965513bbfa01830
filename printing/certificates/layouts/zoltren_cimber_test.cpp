// The Zoltren certificate and guide, the window's Zoltren page printers on their own, and the Belcor Cimber guide,
// through their routines on the host's certificate window and the demo database, in the host's default report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/rodapes.h"
#include "shell/text_helpers.h"
#include "tests/support/golden.h"

// Prints the Zoltren certificate and guide, the two Zoltren page printers alone and the Belcor
// Cimber guide, and checks the captured placements against golden files and then place by place. A
// test first sets the company's data flag or a setting where the case needs it; the fixture then
// opens a window for the invoice, lets the case change it, runs the routine and returns what was
// printed. A window serves one run, while the database and the environment are shared by the cases
// of a loop, so their state must be set or cleared around each run.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// Demo invoices of the Zoltren plant (company 45600, its data printed) and Belcor's Cimber plant (45601, not
// printed; its legal name of 40 characters is the shipper).
constexpr long long kZoltrenEmpresa = 45600, kCimberEmpresa = 45601;
// The trailing number is the count of goods rows, chosen against the size of the block: 22 rows
// fill a Zoltren page and 5 leave 17 lines free; 12 rows fill Cimber's block and 11 leave one line
// for the closing line. Changing the rows of these invoices in the demo data moves nearly every
// line expected below.
constexpr long long kZoltren22 = 45610, kZoltren5 = 45611, kCimber12 = 45612, kCimber11 = 45613,
                    kCimberNaoImpressa = 45614;
// Longer than the 35 characters the Cimber footer keeps, so the expectations below can tell a cut
// name from a whole one.
const std::string kNomeCimber = "Frigorífico Belcor Cimber Carne e Couros";

// The page printers take the window by reference, while a Rotina takes a pointer to the window's
// pointer. These two adapters let the fixture run a page printer alone, like a layout.
void zoltren(Certificado** j) { certificados::ImprimeRodapeZoltren(**j); }
void zoltrenGuia(Certificado** j) { certificados::ImprimeRodapeZoltrenGuia(**j); }

class ZoltrenCimberTest : public ::testing::Test {
 protected:
  // Builds a new window for each call, so what prepara changes does not reach the next run. The
  // two checks do not stop the test: the run comes back even after an error or a refused place. A
  // test that expects an error has to call db.corre itself.
  Corrida corre(Rotina rotina, const std::vector<long long>& chaves,
                const std::function<void(Certificado&)>& prepara = {}) {
    auto w = db.janela(chaves);
    // An empty prepara leaves the window as the database and the host set it up.
    if (prepara) prepara(w->form());
    Corrida c = db.corre(rotina, *w);
    EXPECT_EQ(c.erro, "");
    EXPECT_TRUE(c.recusadas.empty());
    return c;
  }

  // GoogleTest builds the fixture again for each TEST_F, but the cases looped over inside one test
  // share this member.
  CertificadoDatabase db;
};

TEST_F(ZoltrenCimberTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    long long nota;
    std::string memo;
    bool dados = true;  // the Zoltren company's data printed
  };
  // Two lines on purpose: the goldens then also show how each layout joins the lines of the memo.
  const std::string obs = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero.";
  const Caso casos[] = {
      {"zoltren_certificado_22_obs.txt", ImpressaoCertificadoAvulsoZoltren, kZoltren22, obs},
      {"zoltren_guia_22_obs.txt", ImpressaoGuiaTransitoAvulsoZoltren, kZoltren22, obs},
      {"zoltren_certificado_5_obs400.txt", ImpressaoCertificadoAvulsoZoltren, kZoltren5, texto(400)},
      {"zoltren_guia_5.txt", ImpressaoGuiaTransitoAvulsoZoltren, kZoltren5, ""},
      {"rodape_zoltren_com_dados.txt", zoltren, kZoltren5, ""},
      {"rodape_zoltren_sem_dados.txt", zoltren, kZoltren5, "", false},
      {"cimber_12.txt", ImpressaoGuiaTransitoAvulsoBelcorCimber, kCimber12, ""},
      {"cimber_12_obs.txt", ImpressaoGuiaTransitoAvulsoBelcorCimber, kCimber12, obs},
      {"cimber_11_obs300.txt", ImpressaoGuiaTransitoAvulsoBelcorCimber, kCimber11, memo(300)},
      {"cimber_vazia.txt", ImpressaoGuiaTransitoAvulsoBelcorCimber, kCimberNaoImpressa, obs},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    // Written for both values, because a 0 left by one case would otherwise hold for the next one.
    db.imprimeDados(kZoltrenEmpresa, c.dados ? 1 : 0);
    const Corrida r = corre(c.rotina, {c.nota}, preencheJanela(c.memo));
    golden(r, c.golden);
    // Nothing is sent to the database and nothing is left to commit.
    EXPECT_EQ(r.comandos, 0u);
    EXPECT_FALSE(r.transacaoAberta);
  }
}

TEST_F(ZoltrenCimberTest, ZoltrensPagesAndWhereCONTINUAGoes) {
  // First line 15, shift -5, 22 rows a page; slices and fill lines of 150 at column 7; "CONTINUA..." at 120.
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    std::string memo;
    int folhas;
    std::vector<Lugar> marcas;
  };
  // The mark needs three things together: the guide, a page filled by the goods, and a memo with
  // at least one line. Blank lines count as lines, so they close the page although they give no
  // slice. With five rows the page is not full when the observation starts, so even the guide's 21
  // slices pass to page 2 without a mark.
  const Caso casos[] = {
      {"certificate, a full page and a memo: closed among the observation, no mark", ImpressaoCertificadoAvulsoZoltren,
       kZoltren22, "Carga lacrada.", 2, {}},
      {"guide, a full page and a memo: closed before it, with the mark", ImpressaoGuiaTransitoAvulsoZoltren,
       kZoltren22, "Carga lacrada.", 2, {{1, 36, "120"}}},
      {"guide, a full page and a memo of blank lines: closed, then fill lines only",
       ImpressaoGuiaTransitoAvulsoZoltren, kZoltren22, " \r\n ", 2, {{1, 36, "120"}}},
      {"certificate, a full page without memo: one page", ImpressaoCertificadoAvulsoZoltren, kZoltren22, "", 1, {}},
      {"guide, a full page without memo: one page", ImpressaoGuiaTransitoAvulsoZoltren, kZoltren22, "", 1, {}},
      // 3005 characters: 21 slices, 17 below the five rows, 4 on page 2, whichever layout.
      {"certificate, an observation over two pages", ImpressaoCertificadoAvulsoZoltren, kZoltren5, texto(3000), 2,
       {}},
      {"guide, an observation over two pages", ImpressaoGuiaTransitoAvulsoZoltren, kZoltren5, texto(3000), 2, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = corre(c.rotina, {c.nota}, preencheJanela(c.memo));
    EXPECT_EQ(r.pagina.sheets, c.folhas);
    // The whole list is compared, so a mark too many fails as well as one that is not printed.
    EXPECT_EQ(continua(r), c.marcas);
    // Every page ends with the printer's block and its goods block is full to its last line, 36.
    for (int folha = 1; folha <= c.folhas; ++folha) {
      EXPECT_NE(em(r, folha, 38, 25), "<none>") << folha;
      EXPECT_NE(lugar(r, folha, 36, 7), nullptr) << folha;
      EXPECT_EQ(lugar(r, folha, 37, 7), nullptr) << folha;
    }
  }
}

TEST_F(ZoltrenCimberTest, TheCertificatesFirstPageIsTheGuidesButForCONTINUA) {
  const std::string obs = "Carga lacrada na origem.";
  const Corrida certificado = corre(ImpressaoCertificadoAvulsoZoltren, {kZoltren22}, preencheJanela(obs));
  const Corrida guia = corre(ImpressaoGuiaTransitoAvulsoZoltren, {kZoltren22}, preencheJanela(obs));
  // Lists one sheet in printing order, here with line, column and the text joined to its fonts, so
  // a change of font or of order alone also breaks the equality. The sheet number is not part of
  // the entry.
  auto folha = [](const Corrida& c, int n, bool semContinua) {
    std::vector<Lugar> r;
    for (const Placement& p : c.pagina.placements)
      if (p.sheet == n && !(semContinua && p.text == "CONTINUA..."))
        r.emplace_back(p.line, p.column, p.text + "/" + std::to_string(p.fonts));
    return r;
  };
  EXPECT_EQ(folha(certificado, 1, false), folha(guia, 1, true));
  // Proves that the filter above removed exactly one placement; without this line the test would
  // also pass if the guide printed no mark at all.
  EXPECT_EQ(folha(certificado, 1, false).size() + 1, folha(guia, 1, false).size());
  EXPECT_EQ(folha(certificado, 2, false), folha(guia, 2, false));
}

TEST_F(ZoltrenCimberTest, TheObservationOfAnyLength) {
  // Five goods rows (lines 15 to 19): the slices from line 20 at column 7, "OBS: " in front, the last one padded.
  struct Caso {
    const char* oque;
    std::string memo;
    std::vector<std::string> fatias;
  };
  const std::string t = "OBS: " + texto(400);
  // The 5 characters of "OBS: " count in the slice: 400 + 5 = 405 gives 150, 150 and 105, the last
  // padded with 45 asterisks, while 145 + 5 fills one slice exactly and opens no second. In the
  // joined case the empty middle line still brings its separator, hence two blanks between abc and
  // def, and 150 - 13 = 137 asterisks. Blank lines alone do not even print "OBS: ".
  const Caso casos[] = {
      {"405 characters", texto(400), {Copy(t, 1, 150), Copy(t, 151, 150), Copy(t, 301, 105) + RepeatChar(U'*', 45)}},
      {"lines joined, each trimmed", "  abc  \r\n\r\n def\n", {"OBS: abc  def" + RepeatChar(U'*', 137)}},
      {"exactly 150", texto(145), {"OBS: " + texto(145)}},
      {"blank lines only", " \r\n \r\n", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoZoltren, {kZoltren5}, preencheJanela(c.memo));
    std::vector<Lugar> esperadas;
    for (std::size_t i = 0; i < c.fatias.size(); ++i) esperadas.emplace_back(1, 20 + static_cast<int>(i), c.fatias[i]);
    // Fill lines take over where the slices end: after three slices on 20 to 22 they run from 23
    // to 36.
    for (int linha = 20 + static_cast<int>(c.fatias.size()); linha <= 36; ++linha)
      esperadas.emplace_back(1, linha, RepeatChar(U'*', 150));
    std::vector<Lugar> abaixo;  // below the goods rows, which share the column
    for (const Lugar& l : naColuna(r, 7))
      if (std::get<1>(l) >= 20) abaixo.push_back(l);
    EXPECT_EQ(abaixo, esperadas);
  }
}

// ---- the Zoltren printers on their own ---------------------------------------------------------------------------

TEST_F(ZoltrenCimberTest, TheZoltrenPrintersAreOneMapUnderEachCondition) {
  struct Caso {
    const char* oque;
    // The first is the company's flag in the database, the second the window's own flag; they act
    // on different fields of the block.
    bool dados, diversos;
    std::vector<std::tuple<int, int, std::string>> lugares;
  };
  const Caso casos[] = {
      {"data printed",
       true,
       false,
       {{44, 33, "Rodoviário - CAMINHÃO"}, {42, 103, "Primeiro Consignatário"},
        {44, 98, "São José dos Pinhais - PR"}}},
      {"data not printed: the inspection text", false, false, {{43, 41, "UNIDADE RIO VERDE- S.I.F "}, {44, 33, "CAMINHÃO"}}},
      {"DIVERSOS in both places", false, true, {{42, 103, "DIVERSOS"}, {44, 98, "DIVERSOS"}}},
  };
  for (const Caso& c : casos) {
    // Both names run under the same expectations, which is what holds them to one map.
    for (Rotina rodape : {zoltren, zoltrenGuia}) {
      SCOPED_TRACE(c.oque);
      db.imprimeDados(kZoltrenEmpresa, c.dados ? 1 : 0);
      // No goods rows run before the page printer here, so the consignee is put on the window by
      // hand.
      const Corrida r = corre(rodape, {kZoltren5}, [&](Certificado& w) {
        w.ConsignatarioAnterior = "Primeiro Consignatário";
        w.Diversos = c.diversos;
        w.edMeioTransporte->Text = "CAMINHÃO";
        w.AdrockDateTimeEdit3->Time = 0;
      });
      for (const auto& [linha, coluna, texto] : c.lugares) EXPECT_EQ(em(r, 1, linha, coluna), texto);
      // The seal time 0 is midnight; the plant's number goes under the company's name only with its data.
      EXPECT_EQ(em(r, 1, 45, 48), "00:00:00");
      std::vector<std::string> linha43;
      for (const Placement& p : r.pagina.placements)
        if (p.line == 43 && p.column == 41) linha43.push_back(p.text);
      const std::vector<std::string> esperada =
          c.dados ? std::vector<std::string>{"S.I.F. 2950", "Zoltren Alimentos Ltda"}
                  : std::vector<std::string>{"UNIDADE RIO VERDE- S.I.F "};
      EXPECT_EQ(linha43, esperada);
    }
  }
  // The window's offset moves every column; the plant number is an installation setting.
  SettingScope sif("VORNA_CERTIFICADO_SIF_ZOLTREN", "7777");
  // The last case of the loop left the flag at 0, and the plant number prints only with the
  // company's data.
  db.imprimeDados(kZoltrenEmpresa, 1);
  // An offset of 3 moves the invoice number from column 25 to 28, the year from 151 to 154 and the
  // plant number from 41 to 44.
  const Corrida r = corre(zoltren, {kZoltren5}, [](Certificado& w) { w.DeslocamentoColuna = 3; });
  EXPECT_EQ(em(r, 1, 38, 28), "45611");
  EXPECT_EQ(em(r, 1, 51, 154), "2026");
  EXPECT_EQ(lugar(r, 1, 43, 44)->text, "S.I.F. 7777");
}

// ---- Belcor Cimber -----------------------------------------------------------------------------------------------

TEST_F(ZoltrenCimberTest, CimbersThreeSlices) {
  // Twelve goods rows fill page 1; any memo line breaks it before the closing line, the slices from line 11, col 10.
  struct Caso {
    const char* oque;
    std::string memo;
    std::vector<std::string> fatias;
  };
  // The characters of texto() each slice holds, as (first, count).
  const auto de = [](std::initializer_list<std::pair<int, int>> partes) {
    // Cuts the expected slices out of one long text, which works because a shorter texto(n) is the
    // beginning of a longer one.
    std::vector<std::string> r;
    for (const auto& [primeiro, n] : partes) r.push_back(Copy(texto(379), primeiro, n));
    return r;
  };
  // A slice holds 126 characters, so 127 needs a second one and 253 a third. A memo of one
  // character breaks the page yet prints no slice. In the case of leading blanks, the line break
  // and the two blanks use up 4 of the first 126 places: 122 characters of the text remain there
  // and the other 5 go to the second slice.
  const Caso casos[] = {
      {"1", texto(1), {}},
      {"126", texto(126), de({{1, 126}})},
      {"127", texto(127), de({{1, 126}, {127, 1}})},
      {"252", texto(252), de({{1, 126}, {127, 126}})},
      {"253", texto(253), de({{1, 126}, {127, 126}, {253, 1}})},
      {"leading blanks shift the slices", "\r\n  " + texto(127), de({{1, 122}, {123, 5}})},
      {"line breaks become blanks", "abc\r\ndef\nghi", {"abc  def ghi"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoBelcorCimber, {kCimber12}, preencheJanela(c.memo));
    std::vector<Lugar> esperadas;
    int linha = 11;
    for (const std::string& fatia : c.fatias) esperadas.emplace_back(2, linha++, fatia);
    // Column 10 is compared over both sheets without a filter, so a slice left on page 1 would
    // fail too.
    EXPECT_EQ(naColuna(r, 10), esperadas);
    EXPECT_EQ(r.pagina.sheets, 2);
    EXPECT_EQ(continua(r), (std::vector<Lugar>{{1, 22, "120"}}));
  }
}

TEST_F(ZoltrenCimberTest, CimbersFooterWithAndWithoutTheCompanysData) {
  struct Caso {
    const char* oque;
    int dados;
    std::string placa;
    std::vector<std::string> linha28;  // at column 22, in the order printed
    std::string cidade, transporte;
  };
  const std::string origem = "UNIDADE CIMBER- S.I.F ";
  // With the flag on, the name is printed over the origin text at the same place, the city
  // appears, and the transport becomes "Rodoviário - " plus the plate. With an empty plate the
  // prefix still prints.
  const Caso casos[] = {
      {"not printed", 0, "ABC1D23", {origem}, "<none>", "CAMINHÃO FRIGORÍFICO"},
      {"printed: the name cut to 35", 1, "ABC1D23", {origem, Copy(kNomeCimber, 1, 35)}, "Cascavel",
       "Rodoviário - ABC1D23"},
      {"printed, no plate", 1, "", {origem, Copy(kNomeCimber, 1, 35)}, "Cascavel", "Rodoviário - "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    db.imprimeDados(kCimberEmpresa, c.dados);
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoBelcorCimber, {kCimber11}, [&](Certificado& w) {
      // The common filling goes first, so the case's plate is the one that stands.
      preencheJanela("")(w);
      w.edPlaca->Text = c.placa;
    });
    std::vector<std::string> linha28;
    for (const Placement& p : r.pagina.placements)
      if (p.line == 28 && p.column == 22) linha28.push_back(p.text);
    EXPECT_EQ(linha28, c.linha28);
    EXPECT_EQ(em(r, 1, 28, 32), c.cidade);
    EXPECT_EQ(em(r, 1, 29, 21), c.transporte);
    EXPECT_EQ(em(r, 1, 28, 84), Copy(kNomeCimber, 1, 35));  // the shipper, cut the same
  }
}

TEST_F(ZoltrenCimberTest, CimberReadsTheIssuingCompanyOnlyWhenItsDataIsPrinted) {
  for (int dados : {0, 1}) {
    db.imprimeDados(kCimberEmpresa, dados);
    auto w = db.janela({kCimber11});
    // Takes the company query away from the window: the run can succeed only if the routine does
    // not touch it. With the flag at 1 the error has to name the query.
    w->notaAvulsa().Q_Empresa.reset();
    // Run through db directly, since the fixture's own corre would count the expected error as a
    // failure.
    const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoBelcorCimber, *w);
    if (dados == 1)
      EXPECT_NE(r.erro.find("Q_Empresa"), std::string::npos) << r.erro;
    else
      EXPECT_EQ(r.erro, "");
  }
}

TEST_F(ZoltrenCimberTest, CimbersFooterFields) {
  struct Caso {
    const char* oque;
    std::function<void(Certificado&)> prepara;
    int linha, coluna;
    std::string texto;
  };
  const auto diversos = [](Certificado& w) {
    w.Diversos = true;
    w.DiversosVerificado = true;  // decided before the run: the check keeps it
  };
  // A case with nullptr prints the invoice's own values. Unlike the Zoltren block, this footer
  // gives the year in two digits and stays in its columns when the window's shift is set; a copy
  // count of "4" is filled up to "04".
  const Caso casos[] = {
      {"seal time 0 is midnight", [](Certificado& w) { w.AdrockDateTimeEdit3->Time = 0; }, 30, 31, "00:00:00"},
      {"seal time", [](Certificado& w) { w.AdrockDateTimeEdit3->Time = EncodeTime(6, 5, 0, 0); }, 30, 31, "06:05:00"},
      {"consignee DIVERSOS", diversos, 27, 85, "DIVERSOS"},
      {"destination DIVERSOS", diversos, 29, 82, "DIVERSOS"},
      {"the first consignee", nullptr, 27, 85, "Atacadão de Carnes Goiânia Ltda"},
      {"the destination", nullptr, 29, 82, "Goiânia - GO"},
      {"the firm in capitals", [](Certificado&) { setenv("VORNA_CERTIFICADO_FIRMA_CIMBER", "cimber sul", 1); }, 27, 20,
       "CIMBER SUL"},
      {"copies", [](Certificado& w) { w.edVias->Text = "4"; }, 31, 55, "04"},
      {"the place", nullptr, 34, 20, "                Cascavel,"},
      {"the year", nullptr, 34, 115, "26"},
      {"the column shift does not move it", [](Certificado& w) { w.DeslocamentoColuna = 4; }, 24, 20, "45613"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoBelcorCimber, {kCimber11}, c.prepara);
    // Runs after every case, so the firm set by one of them does not reach the next. It must come
    // after the run, which has to see the variable.
    unsetenv("VORNA_CERTIFICADO_FIRMA_CIMBER");
    EXPECT_EQ(em(r, 1, c.linha, c.coluna), c.texto);
  }
}

TEST_F(ZoltrenCimberTest, CimbersPagesRepeatTheTotalsOfTheLastGoodsRows) {
  // Eleven rows and a long memo: the closing line on 22 fills the block; the first slice opens page 2, whose
  // footer repeats page 1's totals; "CONTINUA..." on the last goods line, 21.
  const Corrida r = corre(ImpressaoGuiaTransitoAvulsoBelcorCimber, {kCimber11}, preencheJanela(memo(300)));
  EXPECT_EQ(em(r, 1, 22, 3), RepeatChar(U'*', 70));
  EXPECT_EQ(continua(r), (std::vector<Lugar>{{1, 21, "120"}}));
  EXPECT_EQ(r.pagina.sheets, 2);
  // Page 2 has no goods rows of its own, so its totals can only be those carried over from page 1.
  EXPECT_EQ(em(r, 2, 24, 68), em(r, 1, 24, 68));
  EXPECT_EQ(em(r, 2, 24, 91), em(r, 1, 24, 91));
  // Guards the two comparisons above, which would also hold if both pages printed a total of zero.
  EXPECT_NE(Trim(em(r, 1, 24, 68)), "0,000");
}

}  // namespace
}  // namespace vorna::testing
