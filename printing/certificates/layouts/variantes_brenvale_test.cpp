// The Kelvro certificate, the Umbrel guide and the Brenvale Abrisk guide through their routines, on the host's
// certificate window and the demo database.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/layouts.h"
#include "tests/support/escp_dump.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// The demo invoices (host/demo/certificates_kelvro_umbrel.sql).
constexpr long long kKelvro5 = 45210, kKelvro14 = 45211, kKelvro17 = 45212;
constexpr long long kUmbrel5 = 45220, kUmbrel13 = 45221, kUmbrel14 = 45222;
constexpr long long kAbriskComestivel19 = 45230, kAbriskNaoComestivel19 = 45231;
// Not printed, so they add no rows: the first key's products choose the form of the other keys' rows.
constexpr long long kSoComestivel = 45240, kSoNaoComestivel = 45241;

const Rotina kelvro = ImpressaoCertificadoAvulsoBrenvaleKelvro;
const Rotina umbrel = ImpressaoGuiaTransitoAvulsoUmbrel;
const Rotina abrisk = ImpressaoGuiaTransitoAvulsoBrenvaleAbrisk;

class VariantesBrenvaleTest : public ::testing::Test {
 protected:
  CertificadoDatabase db;
};

TEST_F(VariantesBrenvaleTest, Goldens) {
  const CasoGolden casos[] = {
      {"kelvro_5.txt", kelvro, kKelvro5, 0},
      {"kelvro_5_memo130.txt", kelvro, kKelvro5, 130},
      {"kelvro_14_obs2.txt", kelvro, kKelvro14, 200},
      {"kelvro_17.txt", kelvro, kKelvro17, 0},
      {"umbrel_5.txt", umbrel, kUmbrel5, 0},
      {"umbrel_13_memo100.txt", umbrel, kUmbrel13, 100},
      {"umbrel_14_memo100.txt", umbrel, kUmbrel14, 100},
      {"guia_brenvale_abrisk_nao_comestivel_19.txt", abrisk, kAbriskNaoComestivel19, 0},
      {"guia_brenvale_abrisk_comestivel_19.txt", abrisk, kAbriskComestivel19, 0},
  };
  goldens(db, casos);
}

TEST_F(VariantesBrenvaleTest, KelvroPrintsXsForASealTimeOfZeroAndTheSealNumberEitherWay) {
  const std::pair<double, const char*> casos[] = {{0, "XXXXXX"}, {EncodeTime(14, 30, 0, 0), "14:30:00"}};
  for (const auto& [hora, texto] : casos) {
    const Corrida r = db.corre(kelvro, {kKelvro5}, [hora = hora](Certificado& w) {
      w.AdrockDateTimeEdit3->Time = hora;
      w.edNumeroLacre->Text = "L-991";
    });
    EXPECT_EQ(em(r, 1, 48, 49), texto);
    EXPECT_EQ(em(r, 1, 48, 115), "L-991") << texto;
    EXPECT_EQ(em(r, 1, 53, 150), "26") << texto;  // the year in two digits
  }
}

// The two footer fields the goldens leave blank (temperature "0", no seal time), at each form's place: Umbrel's 7
// columns to the left.
TEST_F(VariantesBrenvaleTest, TheTemperatureAndTheSealTimePrintAtEachFormsPlace) {
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    int linhaTemperatura, colunaTemperatura, linhaHora, colunaHora;
  };
  const Caso casos[] = {
      {"Kelvro", kelvro, kKelvro5, 38, 130, 48, 49},
      {"Umbrel", umbrel, kUmbrel5, 33, 115, 44, 42},
      {"Abrisk guide", abrisk, kAbriskNaoComestivel19, 35, 122, 45, 49},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = db.corre(c.rotina, {c.nota}, [](Certificado& w) {
      w.edGrau1->Text = "5";
      w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
    });
    EXPECT_EQ(em(r, 1, c.linhaTemperatura, c.colunaTemperatura), "5 GRAUS");
    EXPECT_EQ(em(r, 1, c.linhaHora, c.colunaHora), "14:30:00");
  }
}

// The observation slices and the filler lines of an Umbrel guide's only page, by their lines.
struct Observacao {
  std::vector<int> enchimento;
  std::vector<int> fatias;
  std::string ultimaFatia;
};
Observacao observacao(const Corrida& c) {
  Observacao o;
  for (const auto& [folha, linha, texto] : naColuna(c, 1)) {
    if (folha != 1 || linha < 22) continue;  // the five goods rows are on 17 to 21
    if (texto == std::string(131, 'x')) {
      o.enchimento.push_back(linha);
    } else {
      o.fatias.push_back(linha);
      o.ultimaFatia = texto;
    }
  }
  return o;
}

std::vector<int> linhas(int de, int ate) {
  std::vector<int> r;
  for (int l = de; l <= ate; ++l) r.push_back(l);
  return r;
}

TEST_F(VariantesBrenvaleTest, UmbrelCutsTheObservationInSlicesOf131UpToEightRows) {
  struct Caso {
    int comprimento;
    int linhasObservacao;
  };
  // 1100 characters take no band of their own: the text is cut to eight slices, every goods row prints and the run
  // ends.
  const Caso casos[] = {{1, 1}, {131, 1}, {132, 2}, {1048, 8}, {1100, 8}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.comprimento);
    const std::string memo = texto(c.comprimento);
    const Corrida r = db.corre(umbrel, {kUmbrel5}, [&](Certificado& w) { w.Memo1->Text = memo; });
    ASSERT_EQ(r.erro, "");
    const Observacao o = observacao(r);
    EXPECT_EQ(o.enchimento, linhas(22, 30 - c.linhasObservacao));
    EXPECT_EQ(o.fatias, linhas(31 - c.linhasObservacao, 30));
    const long ultima = (c.linhasObservacao - 1) * 131 + 1;
    EXPECT_EQ(o.ultimaFatia, Copy(memo, ultima, std::min<long>(131, c.comprimento - ultima + 1)));
    EXPECT_EQ(em(r, 1, 33, 18), "45220");  // the footer follows
  }
}

TEST_F(VariantesBrenvaleTest, UmbrelPrintsTheSeriesAsTyped) {
  for (const char* serie : {"1", "2", " 1"}) {
    const Corrida r = db.corre(umbrel, {kUmbrel5}, [&](Certificado& w) { w.edSerie->Text = serie; });
    EXPECT_EQ(em(r, 1, 33, 41), serie);
  }
}

TEST_F(VariantesBrenvaleTest, UmbrelPrintsTheFirmsShortNameOfTheInstallation) {
  EXPECT_EQ(em(db.corre(umbrel, {kUmbrel5}), 1, 38, 22), "UMBREL CARNE");
  const SettingScope firma("VORNA_CERTIFICADO_FIRMA_UMBREL", "UMBREL S.A.");
  EXPECT_EQ(em(db.corre(umbrel, {kUmbrel5}), 1, 38, 22), "UMBREL S.A.");
}

TEST_F(VariantesBrenvaleTest, UmbrelLeavesEightLinesPerInchAnd48LinesOnTheReportAlsoWhenRefused) {
  for (long long nota : {kUmbrel5, 7108LL}) {  // 7108 has no product line
    SCOPED_TRACE(nota);
    auto w = db.janela({nota});
    TRDprint& rd = *w->form().RDprint1;
    const Corrida r = db.corre(umbrel, *w);  // opened on 66 lines of 160 columns at 6 lines per inch
    EXPECT_EQ(r.abortada, nota == 7108);
    EXPECT_EQ(rd.TamanhoQteLPP, 1);
    EXPECT_EQ(rd.TamanhoQteLinhas, 48);
    EXPECT_EQ(rd.TamanhoQteColunas, 160);  // nothing else set
    EXPECT_EQ(rd.FonteTamanhoPadrao, TamanhoFonte::Cpi17);
    EXPECT_FALSE(rd.OpcoesPreview.Preview);
  }
}

// What the printer gets for a two-page guide: 8 lines per inch, a page of 48 lines, the footer's date line sent as
// the 49th line of each sheet before its form feed.
TEST_F(VariantesBrenvaleTest, UmbrelSendsEightLinesPerInchAndA48LinePageToThePrinter) {
  auto w = db.janela({kUmbrel14});
  w->form().Memo1->Text = memo(100);
  TRDprint& rd = *w->form().RDprint1;
  CapturaSink captura;
  rd.Dialogs = &db.dialogs;
  rd.Sink = &captura;
  rd.TamanhoQteLinhas = 66;
  rd.TamanhoQteColunas = 160;
  rd.Abrir();
  ImpressaoGuiaTransitoAvulsoUmbrel(w->ref());
  rd.Fechar();
  const std::string dump = dumpEscp(captura.bytes_);
  EXPECT_EQ(dump.rfind("<ESC @><ESC 0><ESC C 48>", 0), 0u) << dump.substr(0, 80);
  expectGolden(dump,
               std::string(VORNA_SOURCE_DIR) + "/printing/certificates/layouts/testdata/umbrel_14_memo100.escp.txt");
}

// The placements of `a` that `b` does not have, as "sheet/line/column text".
std::vector<std::string> apenasEm(const Corrida& a, const Corrida& b) {
  std::vector<std::string> r;
  for (const Placement& p : a.pagina.placements)
    if (std::find(b.pagina.placements.begin(), b.pagina.placements.end(), p) == b.pagina.placements.end())
      r.push_back(std::to_string(p.sheet) + "/" + std::to_string(p.line) + "/" + std::to_string(p.column) + " " +
                  p.text);
  return r;
}

TEST_F(VariantesBrenvaleTest, TheSameRowsPrintTheSameForEdibleAndNonEdibleGoodsButTheAbriskGuidesBreakFooter) {
  const std::string remetente = "Frigorífico Brenvale S/A - Unidade Abrisk";
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    std::vector<std::string> soComestivel, soNaoComestivel;
  };
  const Caso casos[] = {
      {"Kelvro, two pages", kelvro, kKelvro17, {}, {}},
      {"Umbrel, two pages", umbrel, kUmbrel14, {}, {}},
      {"Abrisk guide, 17 rows", abrisk, kKelvro17, {}, {}},
      // Page 1 closes among the goods: the sender at 106 for edible goods, at 107 for the others.
      {"Abrisk guide, 19 rows", abrisk, kAbriskComestivel19, {"1/37/106 " + remetente}, {"1/37/107 " + remetente}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida comestivel = db.corre(c.rotina, {kSoComestivel, c.nota});
    const Corrida naoComestivel = db.corre(c.rotina, {kSoNaoComestivel, c.nota});
    ASSERT_EQ(comestivel.erro, "");
    ASSERT_EQ(naoComestivel.erro, "");
    ASSERT_GT(comestivel.pagina.placements.size(), 50u);
    EXPECT_EQ(apenasEm(comestivel, naoComestivel), c.soComestivel);
    EXPECT_EQ(apenasEm(naoComestivel, comestivel), c.soNaoComestivel);
  }
}

TEST_F(VariantesBrenvaleTest, TheAbriskGuidesBreakFooterHasTheConsigneeAt107AndTheOtherFootersBothAt106) {
  const std::string remetente = "Frigorífico Brenvale S/A - Unidade Abrisk";
  const std::string consignatario = "Distribuidora Oeste Paulista de Alimentos Ltda";
  struct Caso {
    long long nota;
    int folha;
    int colunaRemetente, colunaConsignatario;
  };
  const Caso casos[] = {
      {kAbriskNaoComestivel19, 1, 107, 107},
      {kAbriskNaoComestivel19, 2, 106, 106},
      {kAbriskComestivel19, 1, 106, 107},
      {kAbriskComestivel19, 2, 106, 106},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.nota) + " sheet " + std::to_string(c.folha));
    const Corrida r = db.corre(abrisk, {c.nota});
    EXPECT_EQ(em(r, c.folha, 37, c.colunaRemetente), remetente);
    EXPECT_EQ(em(r, c.folha, 39, c.colunaConsignatario), consignatario);
    EXPECT_EQ(em(r, c.folha, 41, 106), remetente);  // the shipper stays at 106
  }
}

TEST_F(VariantesBrenvaleTest, AnInvoiceWithoutProductsIsRefused) {
  for (Rotina rotina : {kelvro, umbrel, abrisk}) {
    const Corrida r = db.corre(rotina, {7108});
    EXPECT_TRUE(r.abortada);
    EXPECT_EQ(r.mensagens, std::vector<std::string>{"error: Não há produtos para imprimir!"});
    EXPECT_TRUE(r.pagina.placements.empty());
    EXPECT_EQ(r.comandos, 1u);
  }
}

}  // namespace
}  // namespace vorna::testing
