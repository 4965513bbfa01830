// The Eskarn family's transit guides (Eskarn, Jastor, Ilvane's two forms, Hadrel) through their routines, on the host's
// certificate window and the demo database, in a report of the host's default size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/layouts.h"
#include "shell/text_helpers.h"
#include "tests/support/golden.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// Demo invoices of the Eskarn plant (company 46400, its data printed), Jastor (46401, not printed), Ilvane (46402,
// printed) and Hadrel (46403, not printed).
constexpr long long kEskarn10 = 46411, kEskarn11 = 46412, kEskarn3 = 46413, kEskarnNaoImpressa = 46414,
                    kSemProduto = 46415, kJastor16 = 46416, kJastor17 = 46417, kIlvane9 = 46418, kIlvane10 = 46419,
                    kIlvane12 = 46420, kIlvane13 = 46421, kHadrel12 = 46422, kHadrel13 = 46423, kUm = 46424,
                    kFilial = 46425, kMesmaCidade = 46426, kOutro = 46427;
constexpr const char* kConsignatario40 = "Cooperativa Agroindustrial Vale do Tocan";

// What the user types in the goldens' window.
auto preenche(std::string memo, int modelo = 0) {
  return [memo, modelo](Certificado& w) {
    w.Memo1->Text = memo;
    w.edMeioTransporte->Text = "CAMINHÃO FRIGORÍFICO";
    w.edPlaca->Text = "ABC1D23";
    w.edNumeroLacre->Text = "778899";
    w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
    w.ModeloAlternativo = modelo;
  };
}

// A form's goods block and where its footer and its marks go.
struct Forma {
  const char* nome;
  Rotina rotina;
  int modelo;
  int primeira, linhas, colunaFatia, largura;
  long long cheia;  // an invoice of exactly the block's rows
};
const Forma kFormas[] = {
    {"Eskarn", ImpressaoGuiaTransitoAvulsoEskarn, 0, 15, 10, 4, 133, kEskarn10},
    {"Jastor", ImpressaoGuiaTransitoAvulsoJastor, 0, 14, 16, 5, 132, kJastor16},
    {"Ilvane", ImpressaoGuiaTransitoAvulsoIlvane, 0, 15, 9, 8, 128, kIlvane9},
    {"Ilvane alternative", ImpressaoGuiaTransitoAvulsoIlvane, 1, 16, 12, 8, 128, kIlvane12},
    {"Hadrel", ImpressaoGuiaTransitoAvulsoHadrel, 0, 12, 12, 13, 125, kHadrel12},
};

class GuiasEskarnTest : public ::testing::Test {
 protected:
  Corrida corre(Rotina rotina, const std::vector<long long>& chaves,
                const std::function<void(Certificado&)>& prepara = {}) {
    auto w = db.janela(chaves);
    if (prepara) prepara(w->form());
    Corrida c = db.corre(rotina, *w);
    EXPECT_TRUE(c.recusadas.empty());
    return c;
  }
  void imprimeDados(long long empresa, int valor) {
    db.connection->execute("UPDATE VORNA_VEN.PARAMETROS SET IMPRIME_DADOS_CERTIFICADO = " + std::to_string(valor) +
                           " WHERE CODIGO_EMPRESA = " + std::to_string(empresa));
    db.connection->commit();
  }

  CertificadoDatabase db;
};

TEST_F(GuiasEskarnTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    long long nota;
    std::string memo;
    int modelo = 0;
  };
  const std::string obs = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero.";
  const Caso casos[] = {
      // exactly a block of goods rows and a memo without lines: one page
      {"guia_eskarn_10.txt", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn10, ""},
      {"guia_jastor_16.txt", ImpressaoGuiaTransitoAvulsoJastor, kJastor16, ""},
      {"guia_ilvane_9.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane9, ""},
      {"guia_ilvane_alternativa_12.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane12, "", 1},
      {"guia_hadrel_12.txt", ImpressaoGuiaTransitoAvulsoHadrel, kHadrel12, ""},
      // the same with an observation: page 1 closed right after the goods, page 2 of slices and filler rows
      {"guia_eskarn_10_obs.txt", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn10, obs},
      {"guia_jastor_16_obs.txt", ImpressaoGuiaTransitoAvulsoJastor, kJastor16, obs},
      {"guia_ilvane_9_obs.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane9, obs},
      {"guia_ilvane_alternativa_12_obs.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane12, obs, 1},
      {"guia_hadrel_12_obs.txt", ImpressaoGuiaTransitoAvulsoHadrel, kHadrel12, obs},
      // a memo of blank lines: page 2 of filler rows only
      {"guia_eskarn_10_memo_branco.txt", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn10, " \r\n  \r\n"},
      // one goods row more than a page holds
      {"guia_eskarn_11.txt", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn11, ""},
      {"guia_jastor_17.txt", ImpressaoGuiaTransitoAvulsoJastor, kJastor17, ""},
      {"guia_ilvane_10.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane10, ""},
      {"guia_ilvane_alternativa_13.txt", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane13, "", 1},
      {"guia_hadrel_13.txt", ImpressaoGuiaTransitoAvulsoHadrel, kHadrel13, ""},
      // an observation longer than the rows left: the page closed without a mark, the slices go on at the top
      {"guia_eskarn_3_obs_longa.txt", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn3, texto(8 * 133 - 5)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    golden(corre(c.rotina, {c.nota}, preenche(c.memo, c.modelo)), c.golden);
  }

  // An invoice not printed, on a window that holds earlier totals: a page of filler rows whose footer prints them.
  auto w = db.janela({kEskarnNaoImpressa});
  preenche(obs)(w->form());
  w->form().TotalPeso = 1234.5;
  w->form().TotalQuantidade = 7;
  golden(db.corre(ImpressaoGuiaTransitoAvulsoEskarn, *w), "guia_eskarn_sem_linhas.txt");
}

TEST_F(GuiasEskarnTest, TheObservationInSlicesOfTheFormsWidth) {
  // Each form's full invoice and an observation of W and W + 1 characters with "OBS: ": page 2 from the first item
  // line, one slice with no "*", or a second slice of one character and W - 1 "*"; filler rows to the block's end.
  for (const Forma& f : kFormas) {
    for (int extra : {0, 1}) {
      const std::string t = texto(f.largura - 5 + extra);
      const Corrida r = corre(f.rotina, {f.cheia}, preenche(t, f.modelo));
      const std::string oque = std::string(f.nome) + " +" + std::to_string(extra);
      ASSERT_EQ(r.pagina.sheets, 2) << oque;
      std::vector<std::string> esperadas{"OBS: " + Copy(t, 1, f.largura - 5)};
      if (extra) esperadas.push_back(Copy(t, f.largura - 4, 1) + RepeatChar(U'*', f.largura - 1));
      for (int k = 0; k < f.linhas; ++k) {
        const auto i = static_cast<std::size_t>(k);
        EXPECT_EQ(em(r, 2, f.primeira + k, f.colunaFatia), i < esperadas.size() ? esperadas[i]
                                                                                 : RepeatChar(U'*', f.largura))
            << oque << " " << k;
      }
      EXPECT_EQ(em(r, 2, f.primeira + f.linhas, f.colunaFatia), "<none>") << oque;
    }
  }
}

TEST_F(GuiasEskarnTest, TheMarkOfEachBreak) {
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    std::string memo;
    int modelo;
    std::vector<Lugar> marcas;  // sheet, line, column
  };
  const Caso casos[] = {
      {"Eskarn, among the goods", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn11, "", 0, {{1, 24, "124"}}},
      {"Eskarn, after the goods", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn10, "x", 0, {{1, 24, "139"}}},
      {"Eskarn, a full page and a memo without lines", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn10, "", 0, {}},
      {"Eskarn, among the slices", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn3, texto(8 * 133), 0, {}},
      {"Jastor, among the goods", ImpressaoGuiaTransitoAvulsoJastor, kJastor17, "", 0, {{1, 29, "125"}}},
      {"Jastor, after the goods", ImpressaoGuiaTransitoAvulsoJastor, kJastor16, "x", 0, {{1, 29, "125"}}},
      {"Ilvane, after the goods", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane9, "x", 0, {{1, 23, "125"}}},
      {"Ilvane alternative, among the goods", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane13, "", 7, {{1, 27, "125"}}},
      {"Hadrel, after the goods", ImpressaoGuiaTransitoAvulsoHadrel, kHadrel12, "x", 0, {{1, 23, "125"}}},
  };
  for (const Caso& c : casos) {
    const Corrida r = corre(c.rotina, {c.nota}, preenche(c.memo, c.modelo));
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(continua(r), c.marcas) << c.oque;
  }
}

TEST_F(GuiasEskarnTest, TheFooterPrintsTheWindowsTotals) {
  // Eskarn, 11 rows: page 1's footer the first ten rows' totals; page 2's the eleventh row's. With an observation
  // that fills page 2 and runs onto page 3, page 3 (slices and filler rows only) repeats page 2's totals.
  auto w = db.janela({kEskarn11});
  TQuery& q = *w->form().Q_Relatorio;
  double peso = 0, quantidade = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    peso += q.FieldByName("PESO").AsFloat();
    quantidade += q.FieldByName("QUANTIDADE").AsFloat();
  }
  q.Last();
  const double peso11 = q.FieldByName("PESO").AsFloat(), quantidade11 = q.FieldByName("QUANTIDADE").AsFloat();
  preenche(texto(10 * 133))(w->form());
  const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoEskarn, *w);
  ASSERT_EQ(r.pagina.sheets, 3);
  const auto peso15 = [](double v) { return AlignRight(FormatFloat(",0.000", v), 15); };
  const auto qtde10 = [](double v) { return AlignRight(FormatFloat(",0.00", v), 10); };
  EXPECT_EQ(em(r, 1, 26, 76), peso15(peso - peso11));
  EXPECT_EQ(em(r, 1, 26, 96), qtde10(quantidade - quantidade11));
  for (int folha : {2, 3}) {
    EXPECT_EQ(em(r, folha, 26, 76), peso15(peso11)) << folha;
    EXPECT_EQ(em(r, folha, 26, 96), qtde10(quantidade11)) << folha;
  }
  EXPECT_DOUBLE_EQ(w->form().TotalPeso, peso11);
}

TEST_F(GuiasEskarnTest, AFooterAmongTheGoodsReadsTheRowThatOpensTheNextPage) {
  // Eskarn's ten rows and then the consignee's branch in another city: page 1 is full before the branch's row, so
  // its footer already prints that row's destination, with the totals of the ten rows before it.
  const Corrida r = corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn10, kFilial});
  ASSERT_EQ(r.pagina.sheets, 2);
  EXPECT_EQ(em(r, 1, 24, 4), "Fraldinha congelada");
  EXPECT_EQ(em(r, 2, 15, 4), "Picanha bovina congelada");
  EXPECT_EQ(continua(r), (std::vector<Lugar>{{1, 24, "124"}}));
  for (int folha : {1, 2}) {
    EXPECT_EQ(em(r, folha, 29, 89), "Casa de Carnes Paulista Ltda") << folha;
    EXPECT_EQ(em(r, folha, 31, 89), "Sorocaba - SP") << folha;
  }
  EXPECT_EQ(em(r, 1, 26, 76), "      3.631,250");
  EXPECT_EQ(em(r, 1, 26, 96), "     65,00");
  EXPECT_EQ(em(r, 2, 26, 76), "        235,500");
}

TEST_F(GuiasEskarnTest, ConsigneeAndDestinationOrDiversos) {
  // Eskarn: consignee 29/89, destination 31/89.
  struct Caso {
    const char* oque;
    std::vector<long long> notas;
    const char* consignatario;
    const char* destino;
  };
  const Caso casos[] = {
      {"one row", {kUm}, "Casa de Carnes Paulista Ltda", "Campinas - SP"},
      {"a second row of the consignee's branch", {kUm, kFilial}, "Casa de Carnes Paulista Ltda", "Sorocaba - SP"},
      {"a second row of another firm in its city", {kUm, kMesmaCidade}, "Casa de Carnes Paulista Ltda",
       "Campinas - SP"},
      {"a second row of another firm elsewhere", {kUm, kOutro}, "DIVERSOS", "DIVERSOS"},
  };
  for (const Caso& c : casos) {
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoEskarn, c.notas);
    EXPECT_EQ(em(r, 1, 29, 89), c.consignatario) << c.oque;
    EXPECT_EQ(em(r, 1, 31, 89), c.destino) << c.oque;
  }
}

TEST_F(GuiasEskarnTest, TheBrandAndTheInspectionLine) {
  // Every plant with IMPRIME_DADOS_CERTIFICADO 1 and invoices without a brand.
  for (long long empresa : {46400, 46401, 46402, 46403}) imprimeDados(empresa, 1);
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    int linhaMarca, colunaMarca, linhaInspecao, colunaInspecao;
    std::string marca, inspecao;
  };
  const Caso casos[] = {
      {"Eskarn", ImpressaoGuiaTransitoAvulsoEskarn, kEskarn3, 29, 33, 30, 33, "SIF 2784", "  - S.I.F 2790"},
      {"Jastor", ImpressaoGuiaTransitoAvulsoJastor, kJastor16, 35, 34, 36, 34, "SIF 3051", "  - S.I.F 3060"},
      {"Ilvane", ImpressaoGuiaTransitoAvulsoIlvane, kIlvane10, 28, 30, 29, 37, " ", "  - S.I.F 1940"},
      {"Hadrel", ImpressaoGuiaTransitoAvulsoHadrel, kHadrel13, 26, 34, 27, 44, " ", "  - S.I.F 4420"},
      {"Jastor with a brand", ImpressaoGuiaTransitoAvulsoJastor, kJastor17, 35, 34, 36, 34, "JASTOR PREMIUM",
       "JASTOR PREMIUM - S.I.F 3060"},
  };
  for (const Caso& c : casos) {
    const Corrida r = corre(c.rotina, {c.nota});
    EXPECT_EQ(em(r, 1, c.linhaMarca, c.colunaMarca), c.marca) << c.oque;
    EXPECT_EQ(em(r, 1, c.linhaInspecao, c.colunaInspecao), c.inspecao) << c.oque;
  }
  // Each guide reads its own setting, not the certificate's.
  const SettingScope eskarn("VORNA_CERTIFICADO_MARCA_GUIA_ESKARN", "SIF 9001");
  const SettingScope certificado("VORNA_CERTIFICADO_MARCA_JASTOR", "SIF 9002");
  EXPECT_EQ(em(corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn3}), 1, 29, 33), "SIF 9001");
  EXPECT_EQ(em(corre(ImpressaoGuiaTransitoAvulsoJastor, {kJastor16}), 1, 35, 34), "SIF 3051");
  // Without the flag: the plant's establishment and the window's SIF edit.
  imprimeDados(46400, 0);
  const Corrida semDados =
      corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn3}, [](Certificado& w) { w.EdtSif->Text = "0931"; });
  EXPECT_EQ(em(semDados, 1, 30, 33), "UNIDADE JATAI- S.I.F 0931");
}

TEST_F(GuiasEskarnTest, TheTransportTextAndTheWindowsEdits) {
  // Eskarn: transport 31/33, seal time 32/33, copies 34/69, temperature 26/113.
  struct Caso {
    int imprimeDados;
    const char* meio;
    const char* placa;
    std::string transporte;
  };
  const Caso casos[] = {
      {1, "", "  ", "RODOVIARIO"},
      {0, " ", "", ""},
      {0, "", "ABC1D23", "RODOVIARIO - ABC1D23"},
  };
  for (const Caso& c : casos) {
    imprimeDados(46400, c.imprimeDados);
    const Corrida r = corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn3}, [&](Certificado& w) {
      w.edMeioTransporte->Text = c.meio;
      w.edPlaca->Text = c.placa;
    });
    EXPECT_EQ(em(r, 1, 31, 33), c.transporte) << c.imprimeDados << " '" << c.meio << "' '" << c.placa << "'";
  }
  const Corrida padrao = corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn3});
  EXPECT_EQ(em(padrao, 1, 32, 33), "<none>");  // seal time 0
  EXPECT_EQ(em(padrao, 1, 26, 113), "0 GRAUS");
  const Corrida vazias = corre(ImpressaoGuiaTransitoAvulsoEskarn, {kEskarn3}, [](Certificado& w) {
    w.edVias->Text = "edVias";  // never filled: its own name
    w.edGrau1->Text.clear();
    w.edGrau2->Text.clear();
  });
  EXPECT_EQ(em(vazias, 1, 34, 69), "00");
  EXPECT_EQ(em(vazias, 1, 26, 113), " ");
}

TEST_F(GuiasEskarnTest, HadrelsTwoModelsAreOneAndItsLongConsigneeIsCutOnEveryFooter) {
  const Corrida modelo1 =
      corre(ImpressaoGuiaTransitoAvulsoHadrel, {kHadrel13}, [](Certificado& w) { w.ModeloAlternativo = 1; });
  auto zero = db.janela({kHadrel13});
  const Corrida modelo0 = db.corre(ImpressaoGuiaTransitoAvulsoHadrel, *zero);
  EXPECT_EQ(placementList(modelo0.pagina), placementList(modelo1.pagina));
  ASSERT_EQ(modelo0.pagina.sheets, 2);
  for (int folha : {1, 2}) EXPECT_EQ(em(modelo0, folha, 26, 104), Copy(kConsignatario40, 1, 34)) << folha;
  // The whole name went to the check, which found it unchanged.
  EXPECT_EQ(zero->form().ConsignatarioAnterior, kConsignatario40);
  EXPECT_FALSE(zero->form().Diversos);
}

TEST_F(GuiasEskarnTest, AnInvoiceWithoutProducts) {
  // Eskarn and Jastor refuse it before anything prints; Ilvane and Hadrel send no statement and print it.
  for (Rotina rotina : {ImpressaoGuiaTransitoAvulsoEskarn, ImpressaoGuiaTransitoAvulsoJastor}) {
    const Corrida r = corre(rotina, {kSemProduto});
    EXPECT_TRUE(r.abortada);
    EXPECT_EQ(r.mensagens, std::vector<std::string>{"error: Não há produtos para imprimir!"});
    EXPECT_TRUE(r.pagina.placements.empty());
    EXPECT_EQ(r.comandos, 1u);
    EXPECT_FALSE(r.transacaoAberta);
  }
  for (Rotina rotina : {ImpressaoGuiaTransitoAvulsoIlvane, ImpressaoGuiaTransitoAvulsoHadrel}) {
    const Corrida r = corre(rotina, {kSemProduto});
    EXPECT_EQ(r.erro, "");
    EXPECT_FALSE(r.abortada);
    EXPECT_TRUE(r.mensagens.empty());
    EXPECT_FALSE(r.pagina.placements.empty());
    EXPECT_EQ(r.comandos, 0u);
    EXPECT_FALSE(r.transacaoAberta);
  }
}

}  // namespace
}  // namespace vorna::testing
