// The Jorvel family's certificates (Jorvel, JorvelNorte, Castrel, Helvan) through their routines, on the host's
// certificate window and the demo database.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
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

// Demo invoices. Jorvel plant 45800 (its legal name is the city name's default): 12, 13 and 11 rows, and one not
// printed; Jorvel plant 45801: 3 rows, and 1 row to another customer that sorts between them; JorvelNorte: 3;
// Castrel: 11; Helvan: 10, 9, 11, and 3 with a description of 60 characters.
constexpr long long kJorvel12 = 45810, kJorvel13 = 45811, kJorvel11 = 45812, kJorvelVazia = 45813, kJorvel3 = 45814,
                    kOutroCliente = 45815, kJorvelNorte3 = 45816, kCastrel11 = 45817, kHelvan10 = 45818,
                    kHelvan9 = 45819, kHelvan11 = 45820, kHelvanLongos = 45821;

const std::string kObservacao = "Carga inspecionada e lacrada na origem.\r\nTemperatura mantida abaixo de zero.";

// The edits as a user fills them, and the memo.
auto preenche(std::string memo) {
  return [memo](Certificado& w) {
    w.edMeioTransporte->Text = "CAMINHÃO";
    w.edPlaca->Text = "ABC-1234";
    w.edNumeroLacre->Text = "778899";
    w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
    w.Memo1->Text = memo;
  };
}

class JorvelTest : public ::testing::Test {
 protected:
  CertificadoDatabase db;
};

TEST_F(JorvelTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    long long nota;
    std::string memo;
  };
  const Caso casos[] = {
      {"jorvel_12.txt", ImpressaoCertificadoAvulsoJorvel, kJorvel12, ""},
      {"jorvel_12_obs.txt", ImpressaoCertificadoAvulsoJorvel, kJorvel12, kObservacao},
      {"jorvel_13.txt", ImpressaoCertificadoAvulsoJorvel, kJorvel13, ""},
      {"jorvel_11_obs.txt", ImpressaoCertificadoAvulsoJorvel, kJorvel11, kObservacao},
      {"jorvel_vazia.txt", ImpressaoCertificadoAvulsoJorvel, kJorvelVazia, kObservacao},
      {"jorvelnorte_3.txt", ImpressaoCertificadoAvulsoJorvelNorte, kJorvelNorte3, ""},
      {"castrel_11.txt", ImpressaoCertificadoAvulsoCastrel, kCastrel11, ""},
      {"helvan_10.txt", ImpressaoCertificadoAvulsoHelvan, kHelvan10, ""},
      {"helvan_10_obs.txt", ImpressaoCertificadoAvulsoHelvan, kHelvan10, kObservacao},
      {"helvan_9_obs.txt", ImpressaoCertificadoAvulsoHelvan, kHelvan9, kObservacao},
      {"helvan_11.txt", ImpressaoCertificadoAvulsoHelvan, kHelvan11, ""},
      {"helvan_longos.txt", ImpressaoCertificadoAvulsoHelvan, kHelvanLongos, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    const Corrida r = db.corre(c.rotina, {c.nota}, preenche(c.memo));
    EXPECT_TRUE(r.recusadas.empty());
    golden(r, c.golden);
  }
}

TEST_F(JorvelTest, TheObservationInThreeSlices) {
  // Three goods rows: the closing line, then the slices from the next line (Jorvel at 9, Helvan at 4).
  struct Forma {
    Rotina rotina;
    long long nota;
    int largura, primeiraFatia, coluna;
  };
  const Forma formas[] = {{ImpressaoCertificadoAvulsoJorvel, kJorvel3, 126, 15, 9},
                          {ImpressaoCertificadoAvulsoHelvan, kHelvanLongos, 86, 16, 4}};
  for (const Forma& f : formas) {
    const std::string t = texto(3 * f.largura + 1);
    const int w = f.largura;
    const std::vector<std::pair<int, std::vector<std::string>>> casos = {
        {1, {}},
        {w, {Copy(t, 1, w)}},
        {w + 1, {Copy(t, 1, w), Copy(t, w + 1, 1)}},
        {2 * w + 1, {Copy(t, 1, w), Copy(t, w + 1, w), Copy(t, 2 * w + 1, 1)}},
        {3 * w + 1, {Copy(t, 1, w), Copy(t, w + 1, w), Copy(t, 2 * w + 1, w)}},
    };
    for (const auto& [n, fatias] : casos) {
      SCOPED_TRACE(std::to_string(w) + " wide, " + std::to_string(n) + " characters");
      const Corrida r = db.corre(f.rotina, {f.nota}, preenche(texto(n)));
      EXPECT_EQ(r.erro, "");
      std::vector<Lugar> esperadas;
      for (std::size_t i = 0; i < fatias.size(); ++i)
        esperadas.emplace_back(1, f.primeiraFatia + static_cast<int>(i), fatias[i]);
      std::vector<Lugar> achadas;
      for (const Lugar& l : naColuna(r, f.coluna))
        if (std::get<1>(l) >= f.primeiraFatia && std::get<1>(l) < 24) achadas.push_back(l);
      EXPECT_EQ(achadas, esperadas);
      EXPECT_EQ(r.pagina.sheets, 1);
    }
  }
}

TEST_F(JorvelTest, AMemoOfBlankLinesOnAFullFormClosesItAndPrintsNoObservation) {
  struct Caso {
    Rotina rotina;
    long long nota;
    Lugar marca;
    int linhaRodape, colunaRodape;  // the invoice numbers of the footer
  };
  const Caso casos[] = {{ImpressaoCertificadoAvulsoJorvel, kJorvel12, {1, 22, "124"}, 24, 22},
                        {ImpressaoCertificadoAvulsoHelvan, kHelvan10, {1, 22, "4"}, 24, 12}};
  for (const Caso& c : casos) {
    const Corrida r = db.corre(c.rotina, {c.nota}, preenche("  \r\n \r\n"));
    EXPECT_EQ(r.erro, "");
    ASSERT_EQ(r.pagina.sheets, 2);
    EXPECT_EQ(continua(r), std::vector<Lugar>{c.marca});
    // The second form holds only its footer: nothing above line 24.
    for (const Placement& p : r.pagina.placements)
      if (p.sheet == 2) {
        EXPECT_GE(p.line, 24) << p.line << "/" << p.column << " " << p.text;
      }
    EXPECT_EQ(em(r, 2, c.linhaRodape, c.colunaRodape), std::to_string(c.nota));
  }
}

TEST_F(JorvelTest, TheSenderRule) {
  const std::string empresa3 = "Distribuidora de Carnes Exemplo S.A.";
  struct Caso {
    const char* oque;
    const char* cidade;  // the setting; null: its default, which is the plant's legal name
    bool semEmpresa3;
    std::string remetente, embarcador;
  };
  const Caso casos[] = {
      {"exact match", nullptr, false, empresa3, "JORVEL ALIMENTOS S/A"},
      {"differs in case", "Campo Verde", false, "CAMPO VERDE", "CAMPO VERDE"},
      {"differs by a trailing blank", "CAMPO VERDE ", false, "CAMPO VERDE", "CAMPO VERDE"},
      {"company 3 missing", nullptr, true, "", "JORVEL ALIMENTOS S/A"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    std::unique_ptr<SettingScope> cidade;
    if (c.cidade) cidade = std::make_unique<SettingScope>("VORNA_CERTIFICADO_CIDADE_JORVEL", c.cidade);
    if (c.semEmpresa3) db.connection->execute("UPDATE VORNA_FIS.EMPRESA SET CODIGO_EMPRESA = 45899 WHERE CODIGO_EMPRESA = 3");
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoJorvel, {kJorvel13});
    if (c.semEmpresa3) db.connection->execute("UPDATE VORNA_FIS.EMPRESA SET CODIGO_EMPRESA = 3 WHERE CODIGO_EMPRESA = 45899");
    EXPECT_EQ(r.erro, "");
    for (int folha : {1, 2}) {
      EXPECT_EQ(em(r, folha, 26, 86), c.remetente) << folha;
      EXPECT_EQ(em(r, folha, 28, 86), c.embarcador) << folha;
    }
  }
  // The other plant prints its own sender and shipper; it sends no statement.
  const Corrida outra = db.corre(ImpressaoCertificadoAvulsoJorvel, {kJorvel3});
  EXPECT_EQ(em(outra, 1, 26, 86), "Jorvel Alimentos - Unidade Sorriso");
  EXPECT_EQ(em(outra, 1, 28, 86), "Jorvel Alimentos - Unidade Sorriso");
  EXPECT_EQ(outra.comandos, 0u);
}

TEST_F(JorvelTest, DiversosOnceTheConsigneeAndTheDestinationChange) {
  // Jorvel and Castrel print the first row's consignee and the current row's destination; Helvan the current row's
  // of both. With the second invoice's row second, both places print "DIVERSOS" on every footer.
  struct Caso {
    Rotina rotina;
    std::vector<long long> notas;
    int linhaConsignatario, colunaConsignatario, linhaDestino, colunaDestino;
    std::string consignatario, destino;
  };
  const Caso casos[] = {
      {ImpressaoCertificadoAvulsoJorvel, {kJorvel3}, 27, 86, 29, 86, "Açougue Boi de Ouro Ltda", "Goiânia - GO"},
      {ImpressaoCertificadoAvulsoJorvel, {kJorvel3, kOutroCliente}, 27, 86, 29, 86, "DIVERSOS", "DIVERSOS"},
      {ImpressaoCertificadoAvulsoJorvelNorte, {kJorvelNorte3}, 27, 86, 29, 86, "Supermercados Cuiabá S/A",
       "Cuiabá - MT"},
      {ImpressaoCertificadoAvulsoCastrel, {kCastrel11}, 27, 90, 29, 90, "Açougue Boi de Ouro Ltda", "Goiânia - GO"},
      {ImpressaoCertificadoAvulsoHelvan, {kHelvan11}, 26, 56, 29, 53, "Supermercados Cuiabá S/A", "Cuiabá - MT"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.notas.size() == 1 ? std::to_string(c.notas[0]) : "two invoices");
    auto w = db.janela(c.notas);
    const Corrida r = db.corre(c.rotina, *w);
    EXPECT_EQ(r.erro, "");
    EXPECT_EQ(w->form().Diversos, c.consignatario == "DIVERSOS");
    for (int folha = 1; folha <= r.pagina.sheets; ++folha) {
      EXPECT_EQ(em(r, folha, c.linhaConsignatario, c.colunaConsignatario), c.consignatario) << folha;
      EXPECT_EQ(em(r, folha, c.linhaDestino, c.colunaDestino), c.destino) << folha;
    }
  }
}

TEST_F(JorvelTest, TheSenderQueryIsTheOnlyStatementAndIsFreedWhenItFails) {
  auto w = db.janela({kJorvel13});
  Certificado& f = w->form();
  f.TotalPeso = 12.5;
  f.TotalQuantidade = 3;
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoJorvel, *w);
  EXPECT_EQ(r.erro, "");
  EXPECT_EQ(r.comandos, 1u);
  EXPECT_FALSE(r.transacaoAberta);
  EXPECT_EQ(f.TotalPeso, 12.5);
  EXPECT_EQ(f.TotalQuantidade, 3);
  EXPECT_TRUE(f.Q_Relatorio->Eof());
  w.reset();

  // The company table gone under the window: the read fails, the error reaches the host, nothing is printed and
  // the query goes with the run (the leak check of the build would name it).
  auto w2 = db.janela({kJorvel13});
  db.connection->execute("DROP TABLE VORNA_FIS.EMPRESA");
  const Corrida falha = db.corre(ImpressaoCertificadoAvulsoJorvel, *w2);
  w2.reset();
  EXPECT_NE(falha.erro, "");
  EXPECT_TRUE(falha.pagina.placements.empty());
}

TEST_F(JorvelTest, CastrelPrintsTheCurrentRowsBrandAndPlaceOnEveryFooter) {
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoCastrel, {kCastrel11}, preenche(""));
  ASSERT_EQ(r.pagina.sheets, 2);
  for (int folha : {1, 2}) {
    EXPECT_EQ(em(r, folha, 27, 35), "CASTREL-RV") << folha;
    EXPECT_EQ(em(r, folha, 34, 55), "Rio Verde,") << folha;
    EXPECT_EQ(em(r, folha, 24, 110), "Temp.: 0 GRAUS") << folha;
    EXPECT_EQ(em(r, folha, 29, 50), "ABC-1234") << folha;
  }
}

TEST_F(JorvelTest, TheSealTimeAndTheCopiesAsTheEditsStand) {
  // A seal time of 0 is midnight on the Jorvel forms and nothing on Helvan's; copies are a number on the Jorvel
  // forms ("00" while the edit still shows its own name) and the edit's text on Helvan's.
  struct Caso {
    const char* oque;
    Rotina rotina;
    long long nota;
    std::function<void(Certificado&)> prepara;
    int linha, coluna;
    const char* texto;
  };
  const auto horaZero = [](Certificado& w) { w.AdrockDateTimeEdit3->Time = 0; };
  const auto viasSemNumero = [](Certificado& w) { w.edVias->Text = "edVias"; };
  const Caso casos[] = {
      {"Jorvel, seal time 0", ImpressaoCertificadoAvulsoJorvel, kJorvel3, horaZero, 30, 30, "00:00:00"},
      {"Castrel, seal time 0", ImpressaoCertificadoAvulsoCastrel, kCastrel11, horaZero, 30, 35, "00:00:00"},
      {"Helvan, seal time 0", ImpressaoCertificadoAvulsoHelvan, kHelvanLongos, horaZero, 30, 24, "<none>"},
      {"Jorvel, copies never typed", ImpressaoCertificadoAvulsoJorvel, kJorvel3, viasSemNumero, 31, 61, "00"},
      {"Helvan, copies never typed", ImpressaoCertificadoAvulsoHelvan, kHelvanLongos, viasSemNumero, 32, 55, "edVias"},
      {"Castrel prints no copies", ImpressaoCertificadoAvulsoCastrel, kCastrel11, nullptr, 31, 61, "<none>"},
  };
  for (const Caso& c : casos) {
    const Corrida r = db.corre(c.rotina, {c.nota}, c.prepara);
    EXPECT_EQ(r.erro, "") << c.oque;
    EXPECT_EQ(em(r, 1, c.linha, c.coluna), c.texto) << c.oque;
  }
}

TEST_F(JorvelTest, HelvanSetsItsFormOnTheReportAndPrintsTheDescriptionCompressed) {
  auto w = db.janela({kHelvan10});
  TRDprint& rd = *w->form().RDprint1;
  CapturaSink captura;
  rd.Dialogs = &db.dialogs;
  rd.Sink = &captura;
  rd.TamanhoQteLPP = 1;
  rd.UsaGerenciadorImpr = false;
  rd.Abrir();
  ImpressaoCertificadoAvulsoHelvan(w->ref());
  EXPECT_EQ(rd.TamanhoQteLinhas, 44);
  EXPECT_EQ(rd.TamanhoQteColunas, 94);
  EXPECT_EQ(rd.FonteTamanhoPadrao, TamanhoFonte::Cpi10);
  EXPECT_EQ(rd.TamanhoQteLPP, 1);
  EXPECT_FALSE(rd.UsaGerenciadorImpr);
  EXPECT_FALSE(rd.OpcoesPreview.Preview);
  rd.Fechar();
  // The first goods line: the description at 17 cpi, then its weight back at 10 cpi, on one line.
  const std::string& s = captura.bytes_;
  const std::size_t descricao = s.find("CARNE BOVINA RESFRIADA COM OSSO");
  ASSERT_NE(descricao, std::string::npos);
  const std::size_t antes = s.rfind('\x0f', descricao);
  ASSERT_NE(antes, std::string::npos);
  EXPECT_EQ(s.find_first_of("\r\n", antes), s.find_first_of("\r\n", descricao));  // the same line
  const std::size_t peso = s.find("400,000", descricao);
  ASSERT_NE(peso, std::string::npos);
  EXPECT_LT(s.find('\x12', descricao), peso);
  EXPECT_EQ(s.find_first_of("\r\n", descricao), s.find_first_of("\r\n", peso));
}

}  // namespace
}  // namespace vorna::testing
