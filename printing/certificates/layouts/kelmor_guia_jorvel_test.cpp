// The Kelmor certificate and the Jorvel transit guide through their routines, on the host's certificate window and
// the demo database: the observation block, one certificate per invoice, the guide's product order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/certificado_fixture.h"
#include "printing/certificates/layouts/layouts.h"
#include "shell/text_helpers.h"
#include "tests/support/font_caches.h"
#include "tests/support/golden.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::testing {
namespace {

// Demo invoices. Kelmor plant: 5, 12 and 25 rows (46100 and 46101 consecutive). Jorvel guide plants: 16 rows whose
// products do not follow the descriptions (46103), 3 rows of the plant without ESTABELECIMENTO_ORIGEM (46104), two
// invoices of two customers whose products interleave (46105 holds two rows of one product; 46106) and one not
// printed (46107).
constexpr long long kKelmor5 = 46100, kKelmor12 = 46101, kKelmor25 = 46102, kGuia16 = 46103,
                    kGuiaSemEstabelecimento = 46104, kGuiaCliente1 = 46105, kGuiaCliente2 = 46106, kVazia = 46107;

const std::string k126Asteriscos = RepeatChar(U'*', 126);
const std::string k126X = RepeatChar(U'X', 126);

auto preenche(std::string memo) {
  return [memo](Certificado& w) {
    w.edMeioTransporte->Text = "CAMINHÃO";
    w.edPlaca->Text = "ABC-1234";
    w.edNumeroLacre->Text = "778899";
    w.AdrockDateTimeEdit3->Time = EncodeTime(14, 30, 0, 0);
    w.Memo1->Text = memo;
  };
}

class KelmorGuiaJorvelTest : public ::testing::Test {
 protected:
  // The Kelmor certificate previews whatever the host asked: its sheets go to a folder of the test's own.
  KelmorGuiaJorvelTest() { std::filesystem::create_directories(previews_); }
  ~KelmorGuiaJorvelTest() override { std::filesystem::remove_all(previews_); }

  // The host's window with each row's own invoice number in NOTAS (vorna-host's --rows-per-invoice).
  std::unique_ptr<host::CertificadoWindow> janelaPorNota(const std::vector<long long>& chaves) {
    host::putDocumentKeys(*db.connection, chaves);
    db.connection->commit();
    host::CertificadoSetup setup;
    setup.notaCorrente = static_cast<double>(chaves.front());
    setup.dialogs = &db.dialogs;
    setup.linhasPorNota = true;
    auto w = std::make_unique<host::CertificadoWindow>(*db.connection, std::move(setup));
    w->form().EdtSif->Text.clear();
    return w;
  }

  std::filesystem::path previews_ = std::filesystem::temp_directory_path() / ("kelmor-" + std::to_string(::getpid()));
  SettingScope previewDir_{"VORNA_PREVIEW_DIR", previews_.c_str()};
  CertificadoDatabase db;
};

TEST_F(KelmorGuiaJorvelTest, Goldens) {
  struct Caso {
    const char* golden;
    Rotina rotina;
    long long nota;
    std::string memo;
  };
  const Caso casos[] = {
      {"kelmor_5.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor5, ""},
      {"kelmor_5_obs3.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor5, "abc"},
      {"kelmor_25_obs122.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor25, memo(122)},
      {"kelmor_12.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor12, ""},
      {"kelmor_25_obs12linhas.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor25, memo(1300)},
      {"kelmor_25_resta1.txt", ImpressaoCertificadoAvulsoKelmor, kKelmor25, memo(123)},
      {"guia_jorvel_16.txt", ImpressaoGuiaTransitoAvulsoJorvel, kGuia16, ""},
      {"guia_jorvel_16_obs3.txt", ImpressaoGuiaTransitoAvulsoJorvel, kGuia16, "abc"},
      {"guia_jorvel_sem_estabelecimento.txt", ImpressaoGuiaTransitoAvulsoJorvel, kGuiaSemEstabelecimento, ""},
      {"guia_jorvel_vazia.txt", ImpressaoGuiaTransitoAvulsoJorvel, kVazia, "abc"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.golden);
    const Corrida r = db.corre(c.rotina, {c.nota}, preenche(c.memo));
    EXPECT_TRUE(r.recusadas.empty());
    golden(r, c.golden);
    // Nothing is written; the guide sends its re-sort, the plants' own sender needs no read.
    EXPECT_EQ(r.comandos, c.rotina == ImpressaoGuiaTransitoAvulsoJorvel ? 1u : 0u);
    EXPECT_FALSE(r.transacaoAberta);
  }
}

TEST_F(KelmorGuiaJorvelTest, TheBlockAfterTheGoodsOfTheLastForm) {
  // Five goods rows on lines 11 to 15: the closing asterisks, or the block and "X" lines to line 22, at column 9.
  struct Caso {
    const char* oque;
    std::string memo;
    std::vector<std::string> linhas;  // from line 16 on
  };
  const std::string x = RepeatChar(U'X', 116);
  const Caso casos[] = {
      {"no memo", "", {k126Asteriscos}},
      {"a memo of blanks", "  \r\n ", {k126Asteriscos}},
      {"three letters", "abc", {k126Asteriscos, "Obs:abc" + RepeatChar(U'X', 119), k126X, k126X, k126X, k126X, k126X}},
      {"a line break kept until its line prints", " ab\r\ncd \r\n",
       {k126Asteriscos, "Obs:ab  cd" + x, k126X, k126X, k126X, k126X, k126X}},
      {"accented letters fill as one character each", "pé ação",
       {k126Asteriscos, "Obs:pé ação" + RepeatChar(U'X', 115), k126X, k126X, k126X, k126X, k126X}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoKelmor, {kKelmor5}, preenche(c.memo));
    EXPECT_EQ(r.erro, "");
    std::vector<Lugar> esperadas;
    for (std::size_t i = 0; i < c.linhas.size(); ++i) esperadas.emplace_back(1, 16 + static_cast<int>(i), c.linhas[i]);
    std::vector<Lugar> achadas;
    for (const Lugar& l : naColuna(r, 9))
      if (std::get<1>(l) >= 16 && std::get<1>(l) < 24) achadas.push_back(l);
    EXPECT_EQ(achadas, esperadas);
    EXPECT_EQ(r.pagina.sheets, 1);
  }
}

TEST_F(KelmorGuiaJorvelTest, AFullFormsBlockKeepsItsLastCharacter) {
  // 253 characters of block text: three lines after 9 goods rows; the third holds the memo's last character.
  const std::string m = memo(123);
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoKelmor, {kKelmor25}, preenche(m));
  EXPECT_EQ(r.erro, "");
  ASSERT_EQ(r.pagina.sheets, 3);
  for (int folha : {1, 2}) {
    EXPECT_EQ(em(r, folha, 20, 9), k126Asteriscos) << folha;
    EXPECT_EQ(em(r, folha, 22, 9), "!" + RepeatChar(U'X', 125)) << folha;
    EXPECT_EQ(em(r, folha, 23, 124), "CONTINUA...") << folha;
  }
  // The next row opens the next form: the second form's first goods line is the tenth row.
  EXPECT_NE(em(r, 2, 11, 9), "<none>");
  EXPECT_EQ(em(r, 1, 22, 76), "<none>");
}

TEST_F(KelmorGuiaJorvelTest, OneCertificatePerInvoice) {
  // 5 rows of 46100, then 12 of 46101: the first certificate's footer shows its own number and no "CONTINUA...";
  // the second starts on line 11 of a new form; both show the first row's consignee, sender and shipper.
  auto w = janelaPorNota({kKelmor5, kKelmor12});
  preenche("")(w->form());
  const Corrida r = db.corre(ImpressaoCertificadoAvulsoKelmor, *w);
  golden(r, "kelmor_mudanca.txt");
  EXPECT_TRUE(w->form().RDprint1->OpcoesPreview.Preview);
  ASSERT_EQ(r.pagina.sheets, 2);
  EXPECT_EQ(em(r, 1, 24, 22), "46100");
  EXPECT_EQ(em(r, 2, 24, 22), "46101");
  EXPECT_TRUE(continua(r).empty());
  EXPECT_EQ(em(r, 1, 16, 9), "<none>");  // no closing line for the certificate closed by the change
  for (int folha : {1, 2}) {
    EXPECT_EQ(em(r, folha, 26, 86), "Kelmor Frigorífico Ltda") << folha;
    EXPECT_EQ(em(r, folha, 27, 86), "Casa de Carnes Araguaia Ltda") << folha;
    EXPECT_EQ(em(r, folha, 28, 86), "Kelmor Frigorífico Ltda") << folha;
  }
  // The page totals start again: 5 rows of 2 to 6 boxes, then 12 of 2 to 13.
  EXPECT_EQ(em(r, 1, 24, 97), "     20,00");
  EXPECT_EQ(em(r, 2, 24, 97), "     90,00");
}

TEST_F(KelmorGuiaJorvelTest, KelmorRefusesANotasThatIsNoNumberBeforePrintingInPreview) {
  struct Caso {
    const char* oque;
    std::vector<long long> notas;
    std::string notasTexto;
  };
  const Caso casos[] = {
      {"an empty query", {kVazia}, ""},
      {"the range of several invoices", {kKelmor5, kKelmor12}, "46100 a 46101"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.oque);
    auto w = db.janela(c.notas);
    const Corrida r = db.corre(ImpressaoCertificadoAvulsoKelmor, *w);
    EXPECT_EQ(r.erro, "NOTAS \"" + c.notasTexto +
                          "\" não é o número de uma nota fiscal (o certificado Kelmor sai um por nota)");
    EXPECT_TRUE(r.pagina.placements.empty());
    EXPECT_TRUE(w->form().RDprint1->OpcoesPreview.Preview);
  }
}

TEST_F(KelmorGuiaJorvelTest, TheGuideSortsTheWindowsQueryByProductForLaterRunsToo) {
  auto w = db.janela({kGuia16});
  const Corrida primeira = db.corre(ImpressaoGuiaTransitoAvulsoJorvel, *w);
  const Corrida segunda = db.corre(ImpressaoGuiaTransitoAvulsoJorvel, *w);
  EXPECT_EQ(segunda.erro, "");
  EXPECT_EQ(naColuna(segunda, 5), naColuna(primeira, 5));
  const std::string sql = w->form().Q_Relatorio->SQL().Text();
  EXPECT_EQ(sql.rfind("SELECT * FROM ( SELECT * FROM ( SELECT", 0), 0u) << sql;
  EXPECT_NE(sql.find(" ORDER BY DESCRICAO\r\n ) ORDER BY PRODUTO\r\n ) ORDER BY PRODUTO\r\n"), std::string::npos)
      << sql;

  // A Jorvel certificate on the same window prints the guide's order, not the descriptions'.
  std::vector<std::string> guia, certificado;
  for (const Lugar& l : naColuna(primeira, 5))
    if (std::get<1>(l) < 27 && std::get<2>(l).find("***") == std::string::npos) guia.push_back(std::get<2>(l));
  const Corrida jorvel = db.corre(ImpressaoCertificadoAvulsoJorvel, *w);
  for (const Lugar& l : naColuna(jorvel, 9))
    if (std::get<1>(l) < 23 && std::get<2>(l).find("***") == std::string::npos) certificado.push_back(std::get<2>(l));
  ASSERT_EQ(guia.size(), 16u);
  EXPECT_EQ(certificado, guia);
  std::vector<std::string> porDescricao = guia;
  std::sort(porDescricao.begin(), porDescricao.end());
  EXPECT_NE(guia, porDescricao);
}

TEST_F(KelmorGuiaJorvelTest, TheGuideOnRowsOfTwoCustomersAndTwoRowsOfOneProduct) {
  // Sorted by product, the first two rows are of two customers: "DIVERSOS" in both places at column 84 on every
  // footer. Both rows of one product print.
  auto w = db.janela({kGuiaCliente1, kGuiaCliente2});
  preenche("")(w->form());
  const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoJorvel, *w);
  golden(r, "guia_jorvel_diversos.txt");
  EXPECT_EQ(em(r, 1, 31, 84), "DIVERSOS");
  EXPECT_EQ(em(r, 1, 34, 84), "DIVERSOS");
  int mesmoProduto = 0;
  for (const Lugar& l : naColuna(r, 5))
    if (std::get<2>(l) == "Filé mignon bovino" || std::get<2>(l) == "Aparas de filé mignon bovino") ++mesmoProduto;
  EXPECT_EQ(mesmoProduto, 2);
}

TEST_F(KelmorGuiaJorvelTest, TheGuideOnAQueryWithoutProdutoLeavesItClosedWithTheWrappedText) {
  auto w = db.janela({kGuia16});
  TQuery& q = *w->form().Q_Relatorio;
  q.SQL().SetText("SELECT DESCRICAO FROM VORNA_MAT.ITEM_NOTA_SERVICO");
  q.Open();
  const Corrida r = db.corre(ImpressaoGuiaTransitoAvulsoJorvel, *w);
  EXPECT_NE(r.erro.find("ORA-"), std::string::npos) << r.erro;
  EXPECT_TRUE(r.pagina.placements.empty());
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.SQL().Text(),
            "SELECT * FROM ( SELECT DESCRICAO FROM VORNA_MAT.ITEM_NOTA_SERVICO\r\n ) ORDER BY PRODUTO\r\n");
}

}  // namespace
}  // namespace vorna::testing
