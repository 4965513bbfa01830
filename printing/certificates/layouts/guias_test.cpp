// The Brenvale family's transit guides through their routines, on the host's certificate window and the demo
// database: the Brenvale and Nevrak guides and the Abrisk plant's guide.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// Takes the highest sheet number among the placements, so it gives 0 when nothing was placed and
// does not count a sheet left blank at the end.
int folhas(const Corrida& c) {
  int n = 0;
  for (const Placement& p : c.pagina.placements) n = std::max(n, p.sheet);
  return n;
}

class GuiasTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each test, so this member is constructed afresh
  // each time; runs inside one test share it.
  CertificadoDatabase db;
};

TEST_F(GuiasTest, Goldens) {
  const Rotina brenvale = ImpressaoGuiaTransitoAvulsoBrenvale;
  const Rotina abrisk = ImpressaoGuiaTransitoAvulsoAbrisk;
  // The last number is the memo's size, 0 for none. The row counts in the file names matter to the
  // page-break tests below, which reuse some of these invoices.
  const CasoGolden casos[] = {
      {"guia_brenvale_nao_comestivel_5.txt", brenvale, 7104, 0},
      {"guia_brenvale_comestivel_5.txt", brenvale, 7101, 0},
      {"guia_brenvale_nao_comestivel_17_memo100.txt", brenvale, 45017, 100},
      {"guia_brenvale_comestivel_34_obs2.txt", brenvale, 7103, 200},
      {"guia_brenvale_sem_linhas.txt", brenvale, 45018, 0},
      {"guia_nevrak_2_obs3.txt", ImpressaoGuiaTransitoAvulsoBrenvaleNevrak, 7105, 300},
      {"guia_abrisk_comestivel_5.txt", abrisk, 45010, 0},
      {"guia_abrisk_comestivel_12.txt", abrisk, 45011, 0},
      {"guia_abrisk_comestivel_14.txt", abrisk, 45012, 0},
      {"guia_abrisk_comestivel_5_memo100.txt", abrisk, 45010, 100},
      {"guia_abrisk_comestivel_12_memo100.txt", abrisk, 45011, 100},
      {"guia_abrisk_sem_linhas.txt", abrisk, 45014, 0},
      {"guia_abrisk_memo_nao_cabe.txt", abrisk, 45010, 600},
      {"guia_abrisk_nao_comestivel_5.txt", abrisk, 45015, 0},
      {"guia_abrisk_nao_comestivel_13.txt", abrisk, 45016, 0},
      {"guia_abrisk_nao_comestivel_5_memo300.txt", abrisk, 45015, 300},
  };
  goldens(db, casos);
}

TEST_F(GuiasTest, TheSeriesOneIsPrintedAsThreeAnyOtherTextAsTyped) {
  struct Lugar {
    const char* guia;
    Rotina rotina;
    long long nota;
    int linha, coluna;
  };
  const Lugar lugares[] = {
      {"Brenvale", ImpressaoGuiaTransitoAvulsoBrenvale, 7104, 35, 60},
      {"Nevrak", ImpressaoGuiaTransitoAvulsoBrenvaleNevrak, 7105, 29, 60},
      {"Abrisk", ImpressaoGuiaTransitoAvulsoAbrisk, 45010, 27, 53},
  };
  const std::pair<const char*, const char*> series[] = {{"1", "3"}, {"2", "2"}, {"01", "01"}, {" 1", " 1"}, {"", ""}};
  for (const Lugar& l : lugares)
    for (const auto& [digitada, impressa] : series) {
      const Corrida r = db.corre(l.rotina, {l.nota}, [&](Certificado& w) { w.edSerie->Text = digitada; });
      EXPECT_EQ(em(r, 1, l.linha, l.coluna), impressa) << l.guia << " \"" << digitada << "\"";
    }

  // The edible Abrisk page-break footer moves only the "3", to column 60.
  const std::tuple<const char*, const char*, const char*> quebra[] = {{"1", "<none>", "3"}, {"2", "2", "<none>"}};
  // 45012 fills two sheets, and only the first closes among the goods. There a typed "1" leaves
  // column 53 empty and puts "3" at 60, while a typed "2" stays at 53; the last footer uses column
  // 53 for both.
  for (const auto& [digitada, em53, em60] : quebra) {
    const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, {45012}, [&](Certificado& w) {
      w.edSerie->Text = digitada;
    });
    EXPECT_EQ(em(r, 1, 27, 53), em53) << digitada;
    EXPECT_EQ(em(r, 1, 27, 60), em60) << digitada;
    // The `std::string` makes this compare the characters; two `const char*` would compare
    // addresses.
    EXPECT_EQ(em(r, 2, 27, 53), digitada == std::string("1") ? "3" : digitada) << digitada;
    EXPECT_EQ(em(r, 2, 27, 60), "<none>") << digitada;
  }
}

TEST_F(GuiasTest, EveryFooterHasTheFirstRowsConsigneeAndShipperAndTheCurrentRowsOtherFields) {
  // 45011's twelve rows, then two of another plant and customer: the page breaks before row 14.
  const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, {45011, 45013}, [](Certificado& w) {
    w.EdtSif->Text = "9999";  // not read: the SIF is the row's
  });
  ASSERT_EQ(r.erro, "");
  ASSERT_EQ(folhas(r), 2);
  // Row 13 already belongs to 45013, so the current row is the second plant's when page 1 closes.
  // That is why its footer shows SIF 4680, and why both pages expect the same values.
  for (int folha : {1, 2}) {
    SCOPED_TRACE(folha);
    EXPECT_EQ(em(r, folha, 27, 26), "45011 a 45013");
    EXPECT_EQ(em(r, folha, 29, 40), "Cascavel - PR");
    EXPECT_EQ(em(r, folha, 29, 104), "Frigorífico Abrisk Ltda - Filial Cascavel");
    EXPECT_EQ(em(r, folha, 30, 104), "Distribuidora de Carnes Litoral Ltda");
    EXPECT_EQ(em(r, folha, 31, 40), "SIF - 4680");
    EXPECT_EQ(em(r, folha, 31, 104), "Frigorífico Abrisk Ltda");
    EXPECT_EQ(em(r, folha, 32, 104), "Curitiba - PR");
  }
  EXPECT_EQ(em(r, 1, 15, 7), "45004/3579");
  EXPECT_EQ(em(r, 2, 15, 7), "45004/4680");

  // The brand of the selection, a blank without one; never the firm's name.
  EXPECT_EQ(em(db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, {45012}), 1, 30, 40), "ABRISK");
  EXPECT_EQ(em(db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, {45011}), 1, 30, 40), " ");
}

TEST_F(GuiasTest, AReportWithoutTheProductsSifCodeEndsTheAbriskGuideBeforeAnythingPrints) {
  auto w = db.janela({45010});
  TQuery& q = *w->form().Q_Relatorio;
  std::vector<std::string> linhas;
  // The lines are copied out first because `Clear` empties the query they are read from.
  for (int i = 0; i < q.SQL().Count(); ++i) linhas.push_back(q.SQL()[i]);
  q.SQL().Clear();
  for (const std::string& l : linhas) {
    if (l.find("CODIGO_PRODUTO_SIF") != std::string::npos) {
      // This line takes the place of the last column of the select list, so it must end without a
      // comma.
      q.SQL().Add("       ITEM.CODIGO_PRODUTO PRODUTO");
      continue;
    }
    // The product column now comes from the replacement line, so its original line is dropped to
    // keep PRODUTO from appearing twice.
    if (l.find("ITEM.CODIGO_PRODUTO PRODUTO,") != std::string::npos) continue;
    q.SQL().Add(l);
  }
  q.Open();  // as the host opens it before the call
  // The prepared window is passed instead of the keys, so that the routine meets the altered
  // query.
  const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, *w);
  EXPECT_NE(r.erro.find("CODIGO_PRODUTO_SIF"), std::string::npos) << r.erro;
  EXPECT_TRUE(r.pagina.placements.empty());
}

// The font of what is placed on the sheet at the line and column; -1 for nothing there.
int fonte(const Corrida& c, int folha, int linha, int coluna) {
  const Placement* p = lugar(c, folha, linha, coluna);
  return p ? p->fonts : -1;
}

TEST_F(GuiasTest, TheAbriskFooterTakesItsCopiesColumnAndDatePitchFromWhereItClosesThePage) {
  struct Caso {
    const char* oque;
    std::vector<long long> notas;
    int memo;
    int folha;
    int colunaVias;
    int fonteData;
  };
  // The two kinds mirror each other. The edible footer keeps its copies at column 89 and goes from
  // compressed to normal on the last page. The non-edible one moves its copies from 89 to 104 once
  // the goods are over, and is compressed only on the last page. The 35 rows are 5 + 13 + 17 from
  // the three invoices.
  const Caso casos[] = {
      {"edible, among the goods", {45012}, 0, 1, 89, FonteImpressao::Comprimir17},
      {"edible, last", {45012}, 0, 2, 89, FonteImpressao::Normal10},
      // 35 non-edible rows and one observation row: goods break pages 1 and 2, the observation page 3.
      {"non-edible, among the goods", {45015, 45016, 45017}, 100, 2, 89, FonteImpressao::Normal10},
      {"non-edible, before the observation", {45015, 45016, 45017}, 100, 3, 104, FonteImpressao::Normal10},
      {"non-edible, last", {45015, 45016, 45017}, 100, 4, 104, FonteImpressao::Comprimir17},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, c.notas, comMemo(c.memo));
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(em(r, c.folha, 34, c.colunaVias), "03");
    for (int coluna : {49, 99, 113, 143}) EXPECT_EQ(fonte(r, c.folha, 40, coluna), c.fonteData) << coluna;
  }
}

// A member of the family with a final footer of its own prints it last; without one, its text footer.
const engine::Campo kTexto[] = {{.linha = 40, .coluna = 10, .dado = engine::Lit("TEXTO"), .fonte = 64}};
// Same line and column as the text footer, so the word found there tells which of the two was
// printed.
const engine::Campo kFinal[] = {{.linha = 40, .coluna = 10, .dado = engine::Lit("FINAL"), .fonte = 64}};
const auto kItem = certificados::LinhaItemBrenvale({.descricao = 8, .peso = 80, .quantidade = 103, .embalagem = 122});
const certificados::FormularioCertificado kSemFinal{
    .primeiraLinha = 16, .linhasBloco = 4, .item = kItem, .rodape = kTexto};
// Differs from the form above only in its final footer, so a different last page can come only
// from that.
const certificados::FormularioCertificado kComFinal{
    .primeiraLinha = 16, .linhasBloco = 4, .item = kItem, .rodape = kTexto, .rodapeFinal = kFinal};
// A `Rotina` receives just the window, so each form is bound in a function of its own. The same
// form fills both arguments, and the result does not depend on which one the run picks.
void SemFinal(Certificado** j) { engine::ExecutaNoDocumento(certificados::Brenvale(kSemFinal, kSemFinal), j); }
void ComFinal(Certificado** j) { engine::ExecutaNoDocumento(certificados::Brenvale(kComFinal, kComFinal), j); }

TEST_F(GuiasTest, TheLastPagesFooterIsTheFormsFinalFooterWhenItHasOne) {
  // 7101's five rows on blocks of four: the text footer closes page 1, the last footer closes page 2.
  const std::pair<Rotina, const char*> casos[] = {{SemFinal, "TEXTO"}, {ComFinal, "FINAL"}};
  // Rows one to four fill page 1 and the fifth goes to page 2. Page 1 must read "TEXTO" in both
  // cases, since the final footer may not replace the one at a break.
  for (const auto& [rotina, ultimo] : casos) {
    const Corrida r = db.corre(rotina, {7101});
    ASSERT_EQ(r.erro, "");
    EXPECT_EQ(em(r, 1, 40, 10), "TEXTO");
    EXPECT_EQ(em(r, 2, 40, 10), ultimo);
  }
}

TEST_F(GuiasTest, TheAbriskYearPastTheDesignWidthIsRefusedByTheReport) {
  const Corrida desenho = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, *db.janela({45010}), 44, 142);
  // With 142 columns the year at column 143 is one too far. Comparing the whole list also shows
  // that no other field is refused.
  EXPECT_EQ(desenho.recusadas, std::vector<std::string>{"Erro #09 - (POSIÇÃO INVÁLIDA) Linha 40, Coluna 143"});
  const Corrida host = db.corre(ImpressaoGuiaTransitoAvulsoAbrisk, *db.janela({45010}));
  EXPECT_TRUE(host.recusadas.empty());
  // On the fixture's default width the same field fits; the expected text relies on the run's date
  // falling in a year ending in 26.
  EXPECT_EQ(em(host, 1, 40, 143), "26");
}

TEST_F(GuiasTest, AnInvoiceWithoutProductsIsRefused) {
  // All three routines must stop in the same way: aborted, with exactly one message and nothing
  // placed, not even a footer.
  for (Rotina rotina : {ImpressaoGuiaTransitoAvulsoBrenvale, ImpressaoGuiaTransitoAvulsoBrenvaleNevrak,
                        ImpressaoGuiaTransitoAvulsoAbrisk}) {
    const Corrida r = db.corre(rotina, {7108});
    EXPECT_TRUE(r.abortada);
    EXPECT_EQ(r.mensagens, std::vector<std::string>{"error: Não há produtos para imprimir!"});
    EXPECT_TRUE(r.pagina.placements.empty());
  }
}

}  // namespace
}  // namespace vorna::testing
