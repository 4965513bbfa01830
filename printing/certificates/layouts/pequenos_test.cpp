// The small certificates and guides (Rulmet, Belcor, Tarmell) through their routines, and the window's page printers
// on their own, on the host's certificate window and the demo database.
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

// Runs the three forms from end to end and then their page printers alone, checking what was
// placed by sheet, line and column. A test may first set the configuration in the database; it
// then has a certificate window built for an invoice, edits its fields and runs a routine on it.
// The resulting Corrida carries the placements, the refused positions and the error text that the
// checks read. PequenosTest drives whole layouts, while RodapesTest fills in by hand the window
// fields a layout would have left. The function here gives out the host's published windows by
// name.
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// Demo invoices: Rulmet (company 45400, its data printed), Belcor (45401, not printed), Tarmell (45402, printed).
constexpr long long kRulmet10 = 45410, kRulmet11 = 45411, kBelcor12 = 45412, kTarmell5 = 45413, kTarmell7 = 45414,
                    kTarmell8 = 45415, kTarmell9 = 45416, kTarmell10 = 45417, kTarmell11 = 45418;

auto comMemo(std::string memo) {
  // The memo is captured by value because the callback runs after this function has returned and
  // its parameter is gone.
  return [memo](Certificado& w) { w.Memo1->Text = memo; };
}

// The text placed on a sheet at the line and column, or "<none>".
std::string emLugar(const Corrida& c, int linha, int coluna, int folha = 1) {
  std::string r = "<none>";
  // There is no early exit, so when two fields land on the same place the later placement is the
  // one returned.
  for (const Placement& p : c.pagina.placements)
    if (p.sheet == folha && p.line == linha && p.column == coluna) r = p.text;
  return r;
}

class PequenosTest : public ::testing::Test {
 protected:
  // The update has no WHERE and changes whatever configuration row exists; on an empty table it
  // would change nothing. The value stays for later runs on this database, so a table of cases has
  // to set it again for each case.
  void metodoC(bool sim) {
    db.connection->execute(std::string("UPDATE VORNA.CONFIG_VORNA SET CALCULO_FATURAMENTO = ") +
                           (sim ? "'METODO_C'" : "'PESO'"));
    db.connection->commit();
  }

  // gtest builds a new fixture object for each test, so this member is constructed anew for each
  // one too.
  CertificadoDatabase db;
};

TEST_F(PequenosTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    long long nota;
    bool metodoC;
    std::string memo;
  };
  const std::string memo = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero.";
  // The row counts sit on both sides of the page limit. Ten Rulmet rows fill a page and the
  // eleventh opens a second; ten rows with a memo also break, but before the text instead of
  // before a goods row.
  const Caso casos[] = {
      {"rulmet_10.txt", ImpressaoCertificadoAvulsoRulmet, kRulmet10, false, ""},
      {"rulmet_10_metodo_c.txt", ImpressaoCertificadoAvulsoRulmet, kRulmet10, true, ""},
      {"rulmet_10_memo.txt", ImpressaoCertificadoAvulsoRulmet, kRulmet10, false, memo},
      {"rulmet_11.txt", ImpressaoCertificadoAvulsoRulmet, kRulmet11, false, ""},
      {"rulmet_11_metodo_c.txt", ImpressaoCertificadoAvulsoRulmet, kRulmet11, true, ""},
      {"belcor_12.txt", ImpressaoGuiaTransitoAvulsoBelcor, kBelcor12, false, memo},
      {"belcor_12_metodo_c.txt", ImpressaoGuiaTransitoAvulsoBelcor, kBelcor12, true, memo},
      {"tarmell_5_obs120.txt", ImpressaoGuiaTransitoAvulsoTarmell, kTarmell5, false, texto(120)},
      {"tarmell_11.txt", ImpressaoGuiaTransitoAvulsoTarmell, kTarmell11, false, ""},
      {"tarmell_10_memo.txt", ImpressaoGuiaTransitoAvulsoTarmell, kTarmell10, false, memo},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    metodoC(c.metodoC);
    const Corrida r = db.corre(c.rotina, {c.nota}, comMemo(c.memo));
    EXPECT_EQ(r.erro, "");
    // A refused position does not show up in the error text, so it is checked apart; otherwise a
    // field missing from the page could be written into a golden unnoticed.
    EXPECT_TRUE(r.recusadas.empty());
    expectGolden(placementList(r.pagina),
                 std::string(VORNA_SOURCE_DIR) + "/printing/certificates/layouts/testdata/" + c.golden);
  }
}

TEST_F(PequenosTest, TheMarkOfABreakGoesWhereWhatFollowsIt) {
  // Tarmell: first line 14, shift -3, ten lines a page; "CONTINUA..." at 125 before a goods row, 63 before the
  // closing line, 100, 90 and 90 before the slices, all on the last goods line.
  struct Caso {
    const char* oque;
    long long nota;
    int memo;
    // Sheet, line and column of the expected marks, the column written as text. An empty list
    // means that the run must stay on one sheet.
    std::vector<Lugar> marcas;
  };
  const Caso casos[] = {
      {"before a goods row", kTarmell11, 0, {{1, 23, "122"}}},
      {"before the closing line", kTarmell10, 5, {{1, 23, "60"}}},
      {"before slice 1", kTarmell9, 5, {{1, 22, "97"}}},
      {"before slice 2", kTarmell8, 120, {{1, 21, "87"}}},
      {"before slice 3", kTarmell7, 300, {{1, 20, "87"}}},
      {"no break", kTarmell5, 300, {}},
  };
  for (const Caso& c : casos) {
    const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoTarmell, {c.nota}, comMemo(c.memo ? texto(c.memo) : ""));
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(continua(r), c.marcas) << c.oque;
    EXPECT_EQ(r.pagina.sheets, c.marcas.empty() ? 1 : 2) << c.oque;
  }
}

TEST_F(PequenosTest, TheObservationInThreeSlices) {
  // Rulmet without METODO_C: ten goods rows fill page 1, so any memo starts page 2 at line 12, column 15.
  struct Caso {
    const char* oque;
    std::string memo;
    std::vector<std::string> fatias;
  };
  // 379 is three slices of 126 and one character more, the shortest text that leaves something
  // over. The expected slices are cut from this one string, so a shorter texto must be a prefix of
  // a longer one.
  const std::string t = texto(379);
  // A slice is printed when the length passes its threshold, not when it reaches it: 1 prints
  // nothing and 2 prints one slice, 126 one and 127 two, 252 two and 253 three. With two leading
  // blanks the trimmed length is 127, so there are two slices; the first takes the blanks and 124
  // characters, and the second starts at character 125.
  const Caso casos[] = {
      {"1", texto(1), {}},
      {"2", texto(2), {texto(2)}},
      {"126", texto(126), {texto(126)}},
      {"127", texto(127), {texto(126), Copy(t, 127, 1)}},
      {"252", texto(252), {texto(126), Copy(t, 127, 126)}},
      {"253", texto(253), {texto(126), Copy(t, 127, 126), Copy(t, 253, 1)}},
      {"379: the rest is not printed", t, {texto(126), Copy(t, 127, 126), Copy(t, 253, 126)}},
      // The length is the trimmed text's, the slices are cut from the text as typed: two leading blanks push the
      // slice boundaries two characters on.
      {"leading blanks", "  " + texto(127), {texto(124), Copy(t, 125, 3)}},
      {"line breaks become blanks", "abc\r\ndef\nghi", {"abc  def ghi"}},
      {"blank lines only", "  \r\n \r\n", {}},
  };
  for (const Caso& c : casos) {
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoRulmet, {kRulmet10}, comMemo(c.memo));
    EXPECT_EQ(r.erro, "") << c.oque;
    std::vector<Lugar> esperadas;
    for (std::size_t i = 0; i < c.fatias.size(); ++i)
      esperadas.emplace_back(2, 12 + static_cast<int>(i), c.fatias[i]);
    std::vector<Lugar> fatias;
    // Column 15 also holds the goods descriptions of page 1, so just the places of sheet 2 are
    // compared.
    for (const Lugar& l : naColuna(r, 15))
      if (std::get<0>(l) == 2) fatias.push_back(l);
    EXPECT_EQ(fatias, esperadas) << c.oque;
    // Any memo line, blank or not, breaks the full page before the closing line, which then is not printed.
    EXPECT_EQ(r.pagina.sheets, 2) << c.oque;
    EXPECT_EQ(continua(r), (std::vector<Lugar>{{1, 21, "125"}})) << c.oque;
  }
  // Without a memo the same ten full lines bring no break, which shows that the second sheet above
  // comes from the memo alone.
  const Corrida semMemo = db.corre(ImpressaoCertificadoAvulsoRulmet, {kRulmet10});
  EXPECT_EQ(semMemo.pagina.sheets, 1);
  EXPECT_TRUE(continua(semMemo).empty());
}

TEST_F(PequenosTest, ARunHandsTheLastGoodsRowsValuesToTheWindowAndWritesNothing) {
  // The window is built here and not by the run, so that the fields the run leaves in it can still
  // be read afterwards.
  auto w = db.janela({kRulmet11});
  Certificado& f = w->form();
  f.Memo1->Text = "observação";
  // With the cache off, a repeated statement counts as a miss again, so the difference in misses
  // gives the number of configuration reads.
  db.connection->setTranslationCacheEnabled(false);
  const std::size_t antes = db.connection->translationMisses();
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoRulmet, *w);
  EXPECT_EQ(r.erro, "");
  // The form's choice, then one configuration read per page printer call (pages 1 and 2).
  EXPECT_EQ(db.connection->translationMisses() - antes, 3u);
  EXPECT_FALSE(r.transacaoAberta);
  EXPECT_TRUE(f.Q_Relatorio->Eof());
  EXPECT_EQ(f.ConsignatarioAnterior, "Empório Gaúcho de Alimentos Ltda");
  EXPECT_EQ(f.DestinoAnterior, "Porto Alegre - RS");
  // Page 2 holds the eleventh row only: its running totals.
  f.Q_Relatorio->Last();
  // The totals equal one row's fields because they start again after a page break. Totals that ran
  // on over the whole report would hold eleven rows here.
  EXPECT_EQ(f.TotalPeso, f.Q_Relatorio->FieldByName("PESO").AsFloat());
  EXPECT_EQ(f.TotalQuantidade, f.Q_Relatorio->FieldByName("QUANTIDADE").AsFloat());
  // With Diversos false the footers print the consignee and destination handed over, not
  // "DIVERSOS".
  EXPECT_FALSE(f.Diversos);
  // Both footers print the totals the window held when each page closed: ten rows, then the eleventh.
  EXPECT_NE(emLugar(r, 23, 76, 1), emLugar(r, 23, 76, 2));
  // The footer pads the weight on the left, so it is trimmed before the comparison. Column 76 is
  // the weight's place without METODO_C; with it the Rulmet footer prints the weight at 66.
  EXPECT_EQ(Trim(emLugar(r, 23, 76, 2)), FormatFloat(",0.000", f.TotalPeso));
}

// ---- the page printers on their own ------------------------------------------------------------------------------

// A printer called on a window as a layout leaves it: page totals, the first row's consignee, the check's decision.
struct Chamada {
  long long nota;  // the window's invoice: its company says whether its data is printed
  bool metodoC, diversos;
};

class RodapesTest : public PequenosTest {
 protected:
  // Does by hand what a layout's run would have done before calling the printer. The configuration
  // is written first because the printer reads it for itself during the call, and the window's
  // fields are filled before the routine runs.
  Corrida chama(Rotina rodape, const Chamada& c, const std::function<void(Certificado&)>& prepara = {}) {
    metodoC(c.metodoC);
    auto w = db.janela({c.nota});
    Certificado& f = w->form();
    // 1234.5 and 12 show the formats: the footers print them as 1.234,500 and 12,00, padded on the
    // left.
    f.TotalPeso = 1234.5;
    f.TotalQuantidade = 12;
    f.ConsignatarioAnterior = "Primeiro Consignatário";
    f.Diversos = c.diversos;
    f.edMeioTransporte->Text = "CAMINHÃO";
    // Runs after the defaults, so a case can override any of them. An empty function is skipped,
    // which lets a case pass nullptr.
    if (prepara) prepara(f);
    return db.corre(rodape, *w);
  }
};

// The three wrappers give the printers, which take a window by reference, the pointer-to-pointer
// signature that corre runs.
void rulmet(Certificado** j) { certificados::ImprimeRodapeRulmet(**j); }
void belcor(Certificado** j) { certificados::ImprimeRodapeBelcor(**j); }
void tarmell(Certificado** j) { certificados::ImprimeRodapeTarmell(**j); }

// The printer's places under M (METODO_C), I (the company's data printed) and D (DIVERSOS): (line, column, text),
// "<none>" where nothing may print.
struct Caso {
  Chamada chamada;
  std::vector<std::tuple<int, int, std::string>> lugares;
};

void confere(const Corrida& r, const Caso& c, const char* rodape) {
  EXPECT_EQ(r.erro, "") << rodape;
  for (const auto& [linha, coluna, texto] : c.lugares)
    EXPECT_EQ(emLugar(r, linha, coluna), texto) << rodape << " M=" << c.chamada.metodoC << " nota " << c.chamada.nota
                                           << " D=" << c.chamada.diversos << " at " << linha << "/" << coluna;
}

// The invoice decides the company, not the printer: Belcor's printer run on kComDados prints
// Rulmet's name and data.
constexpr long long kComDados = kRulmet10, kSemDados = kBelcor12;
const std::string kNomeRulmet = "Frigorífico Rulmet Ltda", kNomeBelcor = "Belcor Alimentos S/A";

TEST_F(RodapesTest, RulmetUnderEachCondition) {
  const std::string primeiro = "Primeiro Consignatário";
  // The eight cases cover the three conditions in full. METODO_C moves the invoice numbers from 32
  // to 24 and the weight from 76 to 66. Without the company's data the bare transport text goes to
  // 28 or 35; with it the longer text stays at 39. The destination is at 92 under METODO_C and at
  // 96 without it, but "DIVERSOS" is at 96 in both.
  const Caso casos[] = {
      {{kComDados, true, true},
       {{23, 24, "45410"}, {23, 32, "<none>"}, {23, 66, "      1.234,500"}, {23, 87, "     12,00"},
        {26, 31, "Três Lagoas - MS"}, {26, 37, "Três Lagoas"}, {26, 103, kNomeRulmet}, {27, 25, "BELCOR"},
        {27, 89, "DIVERSOS"}, {27, 99, "<none>"}, {28, 47, "S.I.F. 4021"}, {28, 97, kNomeRulmet},
        {29, 39, "Rodoviário - CAMINHÃO"}, {29, 28, "<none>"}, {29, 96, "DIVERSOS"}, {29, 92, "<none>"}}},
      {{kComDados, true, false},
       {{27, 89, "<none>"}, {27, 99, primeiro}, {29, 96, "<none>"}, {29, 92, "Curitiba - PR"}}},
      {{kComDados, false, true},
       {{23, 24, "<none>"}, {23, 32, "45410"}, {23, 76, "      1.234,500"}, {23, 97, "     12,00"},
        {26, 31, "<none>"}, {26, 95, "<none>"}, {26, 103, kNomeRulmet}, {27, 33, "BELCOR"}, {27, 103, "DIVERSOS"},
        {28, 97, "<none>"}, {29, 39, "Rodoviário - CAMINHÃO"}, {29, 35, "<none>"}, {29, 96, "DIVERSOS"}}},
      {{kComDados, false, false}, {{26, 95, primeiro}, {27, 103, "<none>"}, {29, 96, "Curitiba - PR"}}},
      {{kSemDados, true, true},
       {{26, 37, "<none>"}, {26, 103, "<none>"}, {28, 47, "<none>"}, {28, 103, "<none>"}, {29, 39, "<none>"},
        {29, 28, "CAMINHÃO"}, {26, 95, kNomeBelcor}, {23, 24, "45412"}}},
      {{kSemDados, true, false}, {{29, 28, "CAMINHÃO"}, {27, 99, primeiro}, {29, 92, "Curitiba - PR"}}},
      {{kSemDados, false, true}, {{29, 35, "CAMINHÃO"}, {29, 28, "<none>"}, {27, 103, "DIVERSOS"}}},
      {{kSemDados, false, false}, {{29, 35, "CAMINHÃO"}, {26, 95, primeiro}, {29, 96, "Curitiba - PR"}}},
  };
  for (const Caso& c : casos) confere(chama(rulmet, c.chamada), c, "Rulmet");
}

TEST_F(RodapesTest, BelcorUnderEachCondition) {
  const std::string primeiro = "Primeiro Consignatário";
  const Caso casos[] = {
      {{kComDados, true, true},
       {{23, 25, "45410"}, {24, 31, "Três Lagoas - MS"}, {26, 41, "UNIDADE TRES LAGOAS- S.I.F "},
        {26, 103, kNomeRulmet}, {25, 28, "BELCOR"}, {25, 98, "DIVERSOS"}, {27, 103, "<none>"},
        {28, 47, "S.I.F. 4021"}, {29, 39, "Rodoviário - CAMINHÃO"}, {27, 92, "DIVERSOS"},
        {32, 25, "             Três Lagoas,"}, {32, 77, "15"}, {32, 95, "Dezembro"}, {32, 126, "2026"}}},
      {{kComDados, true, false}, {{25, 98, primeiro}, {27, 92, "Curitiba - PR"}, {29, 96, "<none>"}}},
      {{kComDados, false, true},
       {{23, 32, "45410"}, {26, 41, "<none>"}, {27, 33, "BELCOR"}, {27, 103, "DIVERSOS"}, {25, 98, "<none>"},
        {27, 92, "DIVERSOS"}, {32, 25, "<none>"}, {34, 94, "15"}, {34, 106, "Dezembro"}, {34, 135, "2026"}}},
      {{kComDados, false, false}, {{27, 103, primeiro}, {27, 92, "<none>"}, {29, 96, "Curitiba - PR"}}},
      {{kSemDados, true, false},
       {{26, 37, "<none>"}, {28, 47, "<none>"}, {29, 39, "<none>"}, {27, 30, "CAMINHÃO"}, {28, 35, "<none>"}}},
      {{kSemDados, true, true}, {{27, 30, "CAMINHÃO"}, {25, 98, "DIVERSOS"}, {27, 92, "DIVERSOS"}}},
      {{kSemDados, false, true}, {{27, 30, "<none>"}, {28, 35, "CAMINHÃO"}, {27, 92, "DIVERSOS"}}},
      {{kSemDados, false, false}, {{28, 35, "CAMINHÃO"}, {27, 103, primeiro}, {29, 96, "Curitiba - PR"}}},
  };
  for (const Caso& c : casos) confere(chama(belcor, c.chamada), c, "Belcor");
}

TEST_F(RodapesTest, TarmellAndTheWindowsEdits) {
  struct Edicao {
    const char* oque;
    Rotina rodape;
    std::function<void(Certificado&)> prepara;
    int linha, coluna;
    const char* texto;
  };
  // The inspection text stands in for an origin left empty, and EdtSif is printed as it is, even
  // with its design text. A seal time of 0 still prints as 00:00:00, and a column shift of 5 takes
  // the invoice numbers from 32 to 37.
  const Edicao casos[] = {
      {"origin typed", tarmell, [](Certificado& w) { w.edtEstabelecimentoOrigem->Text = "FILIAL NORTE"; }, 29, 36,
       "FILIAL NORTE"},
      {"origin empty: the inspection text", tarmell, [](Certificado& w) { w.EdtSif->Text = "4455"; }, 29, 36,
       "UNIDADE CHAPECO- S.I.F 4455"},
      {"the firm and its plant number", tarmell, nullptr, 28, 26, "TARMELL - S.I.F.: 3318"},
      {"the date of issue", tarmell, nullptr, 35, 73, "03"},
      {"the month of issue", tarmell, nullptr, 35, 96, "Dezembro"},
      {"the place", tarmell, nullptr, 35, 28, "                 Chapecó,"},
      {"EdtSif at its design text", belcor, [](Certificado& w) { w.EdtSif->Text = "EdtSif"; }, 26, 41,
       "UNIDADE TRES LAGOAS- S.I.F EdtSif"},
      {"seal time 0", rulmet, [](Certificado& w) { w.AdrockDateTimeEdit3->Time = 0; }, 30, 47, "00:00:00"},
      {"seal time 14:30", rulmet, [](Certificado& w) { w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0); }, 30,
       47, "14:30:00"},
      {"copies", rulmet, [](Certificado& w) { w.edVias->Text = "3"; }, 31, 87, "03"},
      {"temperature 0 is printed", rulmet, nullptr, 23, 113, "0 GRAUS"},
      {"column shift 5", rulmet, [](Certificado& w) { w.DeslocamentoColuna = 5; }, 23, 37, "45410"},
  };
  for (const Edicao& c : casos) {
    const long long nota = c.rodape == tarmell ? kTarmell5 : kComDados;
    // Belcor alone runs under METODO_C, since its inspection text at 26/41 is not printed without
    // it. The Rulmet cases expect the places without METODO_C.
    const Corrida r = chama(c.rodape, {nota, c.rodape == belcor, false}, c.prepara);
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(emLugar(r, c.linha, c.coluna), c.texto) << c.oque;
  }

  // With METODO_C a shift of -30 brings the invoice numbers (24) and "BELCOR" (25) off the page: the report refuses
  // those two fields and the printer goes on.
  const Corrida r = chama(rulmet, {kComDados, true, false}, [](Certificado& w) { w.DeslocamentoColuna = -30; });
  EXPECT_EQ(r.erro, "");
  // The field at column 44 lands on 14 and is still printed, although the invoice numbers on the
  // same line were refused at 24 - 30 = -6.
  EXPECT_EQ(emLugar(r, 23, 14), "1");
  EXPECT_EQ(r.recusadas, (std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 23, Coluna -6",
                                                   "Erro #09 - (POSIÇÃO INVÁLIDA) Linha 27, Coluna -5"}));
}

TEST_F(RodapesTest, TheHostCompanyIsReadOnlyWhenItsDataIsPrinted) {
  for (long long nota : {kComDados, kSemDados}) {
    auto w = db.janela({nota});
    // Taking the dataset away turns a read of the host company into an error. The run must fail
    // where the data is printed and pass where it is not, which proves that the second case does
    // not touch it.
    w->empresa().HostCompanyDataset.reset();
    const Corrida r = db.corre(rulmet, *w);
    if (nota == kComDados)
      EXPECT_NE(r.erro.find("GlobalCompanyWindow"), std::string::npos) << r.erro;
    else
      EXPECT_EQ(r.erro, "");
  }
}

TEST_F(RodapesTest, WithoutAConfigurationRowItIsNotMetodoC) {
  db.connection->execute("DELETE VORNA.CONFIG_VORNA");
  db.connection->commit();
  auto w = db.janela({kComDados});
  const Corrida r = db.corre(rulmet, *w);
  EXPECT_EQ(r.erro, "");
  // Column 32 is the place without METODO_C and 24 the place with it, so the pair shows which
  // branch a missing row takes.
  EXPECT_EQ(emLugar(r, 23, 32), "45410");
  EXPECT_EQ(emLugar(r, 23, 24), "<none>");
}

}  // namespace
}  // namespace vorna::testing
