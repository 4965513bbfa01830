// The Eskarn family's certificates (Eskarn's edible and non-edible forms, Jastor, Ilvane, Hadrel) through their
// routines, on the host's certificate window and the demo database, in a report of the window's design size.
#include <gtest/gtest.h>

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

// Demo invoices of the Eskarn plant (company 46200, its data printed), Jastor (46201, not printed), Ilvane (46202,
// printed) and Hadrel (46203, not printed).
constexpr long long kEskarn10 = 46212, kEskarn11 = 46213, kEskarnNao12 = 46214, kEskarnNao13 = 46215, kEskarn3 = 46216,
                    kEskarnNaoImpressa = 46217, kEskarnSemProduto = 46218, kEskarnNao3 = 46219, kJastor16 = 46220,
                    kJastor17 = 46221, kIlvane10 = 46222, kIlvane11 = 46223, kHadrel11 = 46224, kHadrel12 = 46225,
                    kHadrelBlumenau = 46226, kHadrelJoinville = 46227;
constexpr const char* kConsignatarioLongo = "Distribuidora de Carnes e Derivados do Vale do Itajaí Ltda";

// What the user types in the goldens' window.
auto preenche(std::string memo) {
  return [memo](Certificado& w) {
    w.Memo1->Text = memo;
    w.edMeioTransporte->Text = "CAMINHÃO FRIGORÍFICO";
    w.edPlaca->Text = "ABC1D23";
    w.edNumeroLacre->Text = "778899";
    w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
  };
}

using Marca = std::tuple<int, int, int>;  // sheet, line, column
std::vector<Marca> marcasContinua(const Corrida& c) {
  std::vector<Marca> r;
  for (const Placement& p : c.pagina.placements)
    if (p.text == "CONTINUA...") r.emplace_back(p.sheet, p.line, p.column);
  return r;
}

class EskarnTest : public ::testing::Test {
 protected:
  // A run in a report of the window's design size (44 lines of 142 columns), which takes every place.
  Corrida corre(Rotina rotina, const std::vector<long long>& chaves,
                const std::function<void(Certificado&)>& prepara = {}) {
    auto w = db.janela(chaves);
    if (prepara) prepara(w->form());
    Corrida c = db.corre(rotina, *w, 44, 142);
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

TEST_F(EskarnTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    std::vector<long long> notas;
    std::string memo;
  };
  const std::string obs = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero.";
  const Caso casos[] = {
      // exactly one form of goods rows, no memo
      {"eskarn_comestivel_10.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarn10}, ""},
      {"eskarn_nao_comestivel_12.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarnNao12}, ""},
      {"jastor_16.txt", ImpressaoCertificadoAvulsoJastor, {kJastor16}, ""},
      {"ilvane_10.txt", ImpressaoCertificadoAvulsoIlvane, {kIlvane10}, ""},
      {"hadrel_11.txt", ImpressaoCertificadoAvulsoHadrel, {kHadrel11}, ""},
      // the same with an observation: a form of its own
      {"eskarn_comestivel_10_obs.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarn10}, obs},
      {"eskarn_nao_comestivel_12_obs.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarnNao12}, obs},
      {"jastor_16_obs.txt", ImpressaoCertificadoAvulsoJastor, {kJastor16}, obs},
      {"ilvane_10_obs.txt", ImpressaoCertificadoAvulsoIlvane, {kIlvane10}, obs},
      {"hadrel_11_obs.txt", ImpressaoCertificadoAvulsoHadrel, {kHadrel11}, obs},
      // one goods row more than a form holds
      {"eskarn_comestivel_11.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarn11}, ""},
      {"eskarn_nao_comestivel_13.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarnNao13}, ""},
      {"jastor_17.txt", ImpressaoCertificadoAvulsoJastor, {kJastor17}, ""},
      {"ilvane_11.txt", ImpressaoCertificadoAvulsoIlvane, {kIlvane11}, ""},
      {"hadrel_12.txt", ImpressaoCertificadoAvulsoHadrel, {kHadrel12}, ""},
      // an invoice not printed: no goods rows
      {"eskarn_sem_linhas.txt", ImpressaoCertificadoAvulsoEskarn, {kEskarnNaoImpressa}, obs},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    golden(corre(c.rotina, c.notas, preenche(c.memo)), c.golden);
  }
}

TEST_F(EskarnTest, AFlagOtherThanZeroAndOneGivesTheNonEdibleFormWithItsFooterOneLineHigher) {
  // Three non-edible rows and an observation of ten slices: nine fill form 1 from line 15, the tenth opens form 2.
  db.connection->execute("UPDATE VORNA_VEN.PRODUTO SET COMESTIVEL = 2 WHERE CODIGO_PRODUTO IN (46210, 46211)");
  db.connection->commit();
  golden(corre(ImpressaoCertificadoAvulsoEskarn, {kEskarnNao3}, preenche(texto(10 * 132 - 5))), "eskarn_flag_2_obs.txt");
}

TEST_F(EskarnTest, TheFormAndTheMarksOfEachBreak) {
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    int memo;
    int primeira;              // the line of the first goods row
    std::vector<Marca> marcas;
  };
  const Caso casos[] = {
      {"Eskarn edible, a goods break", ImpressaoCertificadoAvulsoEskarn, kEskarn11, 0, 15, {{1, 24, 124}}},
      {"Eskarn non-edible, a goods break", ImpressaoCertificadoAvulsoEskarn, kEskarnNao13, 0, 12, {{1, 23, 124}}},
      {"Eskarn edible, an observation break", ImpressaoCertificadoAvulsoEskarn, kEskarn10, 5, 15, {{1, 25, 124}}},
      {"Eskarn non-edible, an observation break", ImpressaoCertificadoAvulsoEskarn, kEskarnNao12, 5, 12,
       {{1, 25, 124}}},
      {"Jastor, an observation break", ImpressaoCertificadoAvulsoJastor, kJastor16, 5, 14, {{1, 33, 125}}},
      {"Ilvane, an observation break", ImpressaoCertificadoAvulsoIlvane, kIlvane10, 5, 14, {{1, 25, 125}}},
      {"Hadrel, an observation break", ImpressaoCertificadoAvulsoHadrel, kHadrel11, 5, 12, {{1, 25, 125}}},
      {"Hadrel, a goods break", ImpressaoCertificadoAvulsoHadrel, kHadrel12, 0, 12, {{1, 22, 125}}},
      {"Jastor, a goods break", ImpressaoCertificadoAvulsoJastor, kJastor17, 0, 14, {{1, 29, 125}}},
      {"Ilvane, a goods break", ImpressaoCertificadoAvulsoIlvane, kIlvane11, 0, 14, {{1, 23, 125}}},
      {"a form that holds the rows and the text", ImpressaoCertificadoAvulsoEskarn, kEskarn3, 5, 15, {}},
  };
  for (const Caso& c : casos) {
    const Corrida r = corre(c.rotina, {c.nota}, preenche(c.memo ? texto(c.memo) : ""));
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(marcasContinua(r), c.marcas) << c.oque;
    EXPECT_EQ(r.pagina.sheets, c.marcas.empty() ? 1 : 2) << c.oque;
    EXPECT_NE(em(r, 1, c.primeira, c.rotina == ImpressaoCertificadoAvulsoHadrel ? 7
                                   : c.rotina == ImpressaoCertificadoAvulsoEskarn ? 4 : 5),
              "<none>")
        << c.oque;
  }
}

TEST_F(EskarnTest, TheObservationInFullWidthSlicesPaddedWithAsterisks) {
  // Eskarn edible: 3 goods rows from line 15, the slices from line 18 at column 4, rows of 132 "*" to line 24.
  // Hadrel: 2 goods rows from line 12, the slices from line 14 at column 7, rows of 130 "*" to line 22.
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    std::string memo;
    std::vector<std::string> fatias;
  };
  const std::string t127 = texto(127), t125 = texto(125);
  const Caso casos[] = {
      {"132 with OBS", ImpressaoCertificadoAvulsoEskarn, kEskarn3, t127, {"OBS: " + t127}},
      {"133 with OBS", ImpressaoCertificadoAvulsoEskarn, kEskarn3, texto(128),
       {"OBS: " + t127, Copy(texto(128), 128, 1) + RepeatChar(U'*', 131)}},
      {"lines joined and trimmed", ImpressaoCertificadoAvulsoEskarn, kEskarn3, "  Carga\r\n  lacrada  \r\n\r\nok \r\n",
       {"OBS: Carga lacrada  ok" + RepeatChar(U'*', 110)}},
      {"blank lines only", ImpressaoCertificadoAvulsoEskarn, kEskarn3, " \r\n  \r\n", {}},
      {"Hadrel 130 with OBS", ImpressaoCertificadoAvulsoHadrel, kHadrelBlumenau, t125, {"OBS: " + t125}},
      {"Hadrel 131 with OBS", ImpressaoCertificadoAvulsoHadrel, kHadrelBlumenau, texto(126),
       {"OBS: " + t125, Copy(texto(126), 126, 1) + RepeatChar(U'*', 129)}},
  };
  for (const Caso& c : casos) {
    const bool hadrel = c.rotina == ImpressaoCertificadoAvulsoHadrel;
    const int coluna = hadrel ? 7 : 4, de = hadrel ? 14 : 18, ate = hadrel ? 22 : 24;
    const std::string enchimento = RepeatChar(U'*', hadrel ? 130 : 132);
    const Corrida r = corre(c.rotina, {c.nota}, preenche(c.memo));
    EXPECT_EQ(r.erro, "") << c.oque;
    for (int linha = de; linha <= ate; ++linha) {
      const auto k = static_cast<std::size_t>(linha - de);
      EXPECT_EQ(em(r, 1, linha, coluna), k < c.fatias.size() ? c.fatias[k] : enchimento) << c.oque << " " << linha;
    }
    EXPECT_EQ(em(r, 1, ate + 1, coluna), "<none>") << c.oque;
    EXPECT_EQ(r.pagina.sheets, 1) << c.oque;
  }
}

TEST_F(EskarnTest, TheBrandPrintsMarcaOrThePlantsText) {
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    int linha, coluna;
    std::string marca;
  };
  const Caso casos[] = {
      {"Eskarn edible with a brand", ImpressaoCertificadoAvulsoEskarn, kEskarn10, 28, 33, "FRIBOM"},
      {"Eskarn edible without", ImpressaoCertificadoAvulsoEskarn, kEskarn3, 28, 33, "SIF 2784"},
      {"Jastor with a brand", ImpressaoCertificadoAvulsoJastor, kJastor17, 35, 34, "JASTOR PREMIUM"},
      {"Jastor without", ImpressaoCertificadoAvulsoJastor, kJastor16, 35, 34, "SIF 3051"},
      {"Ilvane with a brand", ImpressaoCertificadoAvulsoIlvane, kIlvane10, 27, 24, "ILVANE"},
      {"Ilvane without: MARCA's blank", ImpressaoCertificadoAvulsoIlvane, kIlvane11, 27, 24, " "},
      {"Hadrel with a brand", ImpressaoCertificadoAvulsoHadrel, kHadrel11, 27, 23, "HADREL"},
      {"Hadrel without: MARCA's blank", ImpressaoCertificadoAvulsoHadrel, kHadrel12, 27, 23, " "},
      {"Eskarn non-edible: no brand", ImpressaoCertificadoAvulsoEskarn, kEskarnNao13, 28, 33, "<none>"},
  };
  for (const Caso& c : casos) {
    const Corrida r = corre(c.rotina, {c.nota});
    EXPECT_EQ(em(r, 1, c.linha, c.coluna), c.marca) << c.oque;
  }
}

TEST_F(EskarnTest, TheInspectionLineAndTheTransportText) {
  // Eskarn edible (invoice without a brand: MARCA is a blank), inspection line on 29,33, transport on 30,33.
  struct Caso {
    int imprimeDados;
    const char* meio;
    const char* placa;
    std::string transporte;
  };
  const Caso casos[] = {
      {1, "", "", "RODOVIARIO"},
      {1, "CARRETA ", "", "RODOVIARIO - CARRETA "},
      {1, "  ", "ABC1D23", "RODOVIARIO - ABC1D23"},
      {1, "CARRETA", "ABC1D23", "RODOVIARIO - CARRETA - ABC1D23"},
      {0, "  ", "  ", ""},
      {0, "CARRETA", "", "CARRETA"},
      {0, "", "ABC1D23", "RODOVIARIO - ABC1D23"},
      {0, "CARRETA", " ABC1D23", "CARRETA -  ABC1D23"},
  };
  for (const Caso& c : casos) {
    imprimeDados(46200, c.imprimeDados);
    const Corrida r = corre(ImpressaoCertificadoAvulsoEskarn, {kEskarn3}, [&](Certificado& w) {
      w.edMeioTransporte->Text = c.meio;
      w.edPlaca->Text = c.placa;
      w.EdtSif->Text = "0931";
    });
    const std::string oque = std::to_string(c.imprimeDados) + " '" + c.meio + "' '" + c.placa + "'";
    EXPECT_EQ(em(r, 1, 30, 33), c.transporte) << oque;
    EXPECT_EQ(em(r, 1, 29, 33), c.imprimeDados ? "  - S.I.F 2784" : "UNIDADE RIO VERDE- S.I.F 0931") << oque;
  }
}

TEST_F(EskarnTest, TheWindowsEditsAtTheirDefaultsAndBlank) {
  // Eskarn edible: temperature 25,109, seal time 31,33, copies 33,71, place 35,62.
  const Corrida padrao = corre(ImpressaoCertificadoAvulsoEskarn, {kEskarn3});
  EXPECT_EQ(em(padrao, 1, 25, 109), "0 GRAUS");
  EXPECT_EQ(em(padrao, 1, 31, 33), "<none>");  // seal time 0
  EXPECT_EQ(em(padrao, 1, 33, 71), "03");
  EXPECT_EQ(em(padrao, 1, 35, 62), RepeatChar(U' ', 20) + "Rio Verde,");
  const Corrida vazias = corre(ImpressaoCertificadoAvulsoEskarn, {kEskarn3}, [](Certificado& w) {
    w.edGrau1->Text.clear();
    w.edGrau2->Text.clear();
    w.edVias->Text = "edVias";  // never filled: its own name
    w.AdrockDateTimeEdit3->Time = EncodeTime(6, 5, 0, 0);
  });
  EXPECT_EQ(em(vazias, 1, 25, 109), " ");
  EXPECT_EQ(em(vazias, 1, 33, 71), "00");
  EXPECT_EQ(em(vazias, 1, 31, 33), "06:05:00");
}

TEST_F(EskarnTest, DiversosOnEveryFooterAndHadrelsLongConsigneeWithTwoDestinations) {
  // Two Eskarn invoices of other customers in other cities: the first two rows differ in both, 21 rows, three forms.
  const Corrida diversos = corre(ImpressaoCertificadoAvulsoEskarn, {kEskarn10, kEskarn11});
  ASSERT_EQ(diversos.pagina.sheets, 3);
  for (int folha = 1; folha <= 3; ++folha) {
    EXPECT_EQ(em(diversos, folha, 28, 89), "DIVERSOS") << folha;
    EXPECT_EQ(em(diversos, folha, 30, 89), "DIVERSOS") << folha;
    EXPECT_EQ(em(diversos, folha, 25, 22), "46212 a 46213") << folha;
  }
  // Hadrel: one consignee of 58 characters in two cities. The whole name goes to the check, which finds it unchanged:
  // no "DIVERSOS"; the footer prints it cut to 34 and the destination of the last row.
  auto w = db.janela({kHadrelBlumenau, kHadrelJoinville});
  const Corrida hadrel = db.corre(ImpressaoCertificadoAvulsoHadrel, *w, 44, 142);
  EXPECT_EQ(hadrel.erro, "");
  EXPECT_FALSE(w->form().Diversos);
  EXPECT_EQ(w->form().ConsignatarioAnterior, kConsignatarioLongo);
  EXPECT_EQ(em(hadrel, 1, 27, 89), Copy(kConsignatarioLongo, 1, 34));
  EXPECT_EQ(em(hadrel, 1, 29, 84), "Joinville - SC");
}

TEST_F(EskarnTest, TheWindowFieldsAfterEveryRowAndNoneWithoutRows) {
  {
    auto w = db.janela({kEskarn11});
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoEskarn, *w, 44, 142);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(r.comandos, 1u);  // the edible-products query, nothing else
    EXPECT_FALSE(r.transacaoAberta);
    Certificado& f = w->form();
    EXPECT_TRUE(f.Q_Relatorio->Eof());
    EXPECT_TRUE(f.DiversosVerificado);
    EXPECT_EQ(f.ConsignatarioAnterior, "Açougue Central de Ourinhos Ltda");
    EXPECT_EQ(f.DestinoAnterior, "Ourinhos - SP");
    // The last form's one row: its weight and count.
    f.Q_Relatorio->Last();
    EXPECT_DOUBLE_EQ(f.TotalPeso, f.Q_Relatorio->FieldByName("PESO").AsFloat());
    EXPECT_DOUBLE_EQ(f.TotalQuantidade, f.Q_Relatorio->FieldByName("QUANTIDADE").AsFloat());
  }

  auto vazia = db.janela({kEskarnNaoImpressa});
  Certificado& v = vazia->form();
  v.ConsignatarioAnterior = "anterior";
  v.TotalPeso = 7;
  const Corrida semLinhas = db.corre(ImpressaoCertificadoAvulsoEskarn, *vazia, 44, 142);
  EXPECT_EQ(semLinhas.erro, "");
  EXPECT_EQ(v.ConsignatarioAnterior, "anterior");
  EXPECT_EQ(v.TotalPeso, 7);
  EXPECT_FALSE(v.DiversosVerificado);
}

TEST_F(EskarnTest, AnInvoiceWithoutProductsIsRefusedBeforeAnythingPrints) {
  for (Rotina rotina : {ImpressaoCertificadoAvulsoEskarn, ImpressaoCertificadoAvulsoJastor,
                        ImpressaoCertificadoAvulsoIlvane, ImpressaoCertificadoAvulsoHadrel}) {
    const Corrida r = corre(rotina, {kEskarnSemProduto});
    EXPECT_TRUE(r.abortada);
    EXPECT_EQ(r.mensagens, std::vector<std::string>{"error: Não há produtos para imprimir!"});
    EXPECT_TRUE(r.pagina.placements.empty());
    EXPECT_EQ(r.comandos, 1u);  // the edible-products query
    EXPECT_FALSE(r.transacaoAberta);
  }
}

TEST_F(EskarnTest, AGoodsBreaksFooterPrintsTheRowThatOpensTheNextForm) {
  // Hadrel's two branches of one consignee: rows by description, then destination, so that form 1's last row (the
  // 11th) and the row that opens form 2 (the 12th) go to different cities.
  auto w = db.janela({kHadrel11, kHadrel12});
  TQuery& q = *w->form().Q_Relatorio;
  std::vector<std::string> destinos;
  for (q.First(); !q.Eof(); q.Next()) destinos.push_back(q.FieldByName("DESTINO").AsString());
  ASSERT_GE(destinos.size(), 12u);
  ASSERT_NE(destinos[10], destinos[11]);
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoHadrel, *w, 44, 142);
  EXPECT_EQ(r.erro, "");
  EXPECT_FALSE(w->form().Diversos);
  EXPECT_EQ(em(r, 1, 29, 84), destinos[11]);
  EXPECT_EQ(em(r, 1, 22, 125), "CONTINUA...");
}

}  // namespace
}  // namespace vorna::testing
