// Tolvern's standalone-invoice form end to end: the form against its golden placement list, the instalments running
// along the lines above the items, the body limit of 13 lines counted over items, texts and the CIF line, and what
// a run leaves in the database and with the owner.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/text.h"
#include "printing/common/janelas_do_host.h"
#include "printing/standalone/layouts.h"
#include "tests/support/dialogo_espia.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

using testing::RunEnd;
using testing::StandaloneDatabase;
using testing::textoNaFolha;

constexpr const char* kMensagem = "information: A nota possui mais itens que o permitido!";

// The report's page as it stood when the refusal message was shown (the run drops that sheet afterwards).
testing::Routine espiada(testing::FormaNaMensagem& espia) {
  return [&espia](TComponent* owner, TRDprint* rd) {
    espia.instala(*rd);
    ImpressaoNotaAvulsaTolvern(owner, rd);
  };
}

TEST(TolvernFormulario, TheFormPrintsEveryBlockOfAnInvoiceAtItsPlaces) {
  StandaloneDatabase db;
  db.keys({27014});
  auto r = db.run(ImpressaoNotaAvulsaTolvern);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  const PageModel& m = r.reports[0].model;
  testing::expectGolden(placementList(m),
                        std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/tolvern_27014.txt");
  // Texts of 40 characters: columns 1, 51 and 101; the fourth would pass 146 from 151 and goes to line 19.
  const std::pair<int, int> lugares[] = {{18, 1}, {18, 51}, {18, 101}, {19, 1}};
  for (const auto& [linha, coluna] : lugares)
    EXPECT_EQ(Length(textoNaFolha(m, 1, linha, coluna)), 40u) << linha << "," << coluna;
  // Items on 22 and 23, the texts right after them, one blank line (below 12 body lines), the CIF line.
  EXPECT_EQ(textoNaFolha(m, 1, 24, 9), "Pedido 27014: conferir as caixas na descarga.");
  EXPECT_EQ(textoNaFolha(m, 1, 25, 9).rfind("Base de cálculo do ICMS", 0), 0u);
  EXPECT_EQ(textoNaFolha(m, 1, 27, 11),
            "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 60,00");
  EXPECT_EQ(db.nota(27014), "I/27014");
  EXPECT_EQ(db.sequencia(3), "27014");
  // The run freed its invoice and item queries: none is left with the owner.
  for (const std::string& primeira : r.ownerSql) {
    EXPECT_EQ(primeira.rfind("SELECT NS.CODIGO_PRODUTO", 0), std::string::npos) << primeira;
    EXPECT_EQ(primeira.rfind("SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA", 0), std::string::npos) << primeira;
  }
}

// ---- the limit: items, observation lines, ICMS-group lines and the CIF line count; more than 13 are refused ----

TEST(TolvernCorpo, ThirteenBodyLinesPrintAndAFourteenthIsRefusedAfterItWasSent) {
  struct Caso {
    const char* nome;
    double chave;
    std::string sql;
    bool recusa;
    int linhaCif = 0;  // where the CIF line went (0: none)
  } casos[] = {
      {"13 itens", 27011, "", false},
      {"14 itens", 27012, "", true},
      {"12 itens e o CIF, sem linha em branco", 27013, "", false, 34},
      {"12 itens, uma observação e o CIF", 27013,
       "UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = 'Entregar cedo' WHERE SEQUENCIAL_NOTA_SAIDA = 27013", true,
       35},
      {"11 itens e o CIF: a linha em branco antes dele", 27013,
       "DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = (SELECT MAX(SEQUENCIAL_ITEM_NOTA_SERVICO) "
       "FROM VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_NOTA_SAIDA = 27013)",
       false, 34},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    if (!c.sql.empty()) db.exec(c.sql);
    db.keys({c.chave});
    testing::FormaNaMensagem espia;
    auto r = db.run(espiada(espia));
    ASSERT_EQ(r.end, c.recusa ? RunEnd::aborted : RunEnd::returned) << r.error;
    EXPECT_EQ(r.messages, c.recusa ? std::vector<std::string>{kMensagem} : std::vector<std::string>{});
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = c.recusa ? espia.modelo : r.reports[0].model;
    if (c.linhaCif > 0) {
      EXPECT_EQ(textoNaFolha(m, 1, c.linhaCif, 11).rfind("VENDA SOB. CLAUSULA CIF.", 0), 0u);
    }
    // The last item's row was sent; the totals only when the invoice printed.
    const int itens = std::stoi(db.values("SELECT COUNT(*) FROM VORNA_MAT.ITEM_NOTA_SERVICO WHERE "
                                          "SEQUENCIAL_NOTA_SAIDA = " + FloatToText(c.chave)));
    EXPECT_NE(textoNaFolha(m, 1, 21 + itens, 1), "<nada>");
    EXPECT_EQ(textoNaFolha(m, 1, 43, 140) == "<nada>", c.recusa);
    EXPECT_EQ(r.reports[0].model.sheets, c.recusa ? 0 : 1);
    EXPECT_EQ(db.nota(static_cast<int>(c.chave)).substr(0, 1), c.recusa ? "F" : "I");
    EXPECT_FALSE(r.reportLeftOpen);
  }
}

TEST(TolvernCorpo, TheFirstInvoiceStaysWrittenBackAndPrintedWhenTheSecondIsRefused) {
  StandaloneDatabase db;
  db.keys({27011, 27012});  // the database returns them in that order
  auto r = db.run(ImpressaoNotaAvulsaTolvern);
  EXPECT_EQ(r.end, RunEnd::aborted);
  EXPECT_EQ(r.messages, std::vector<std::string>{kMensagem});
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the refused invoice's sheet was dropped
  EXPECT_EQ(textoNaFolha(r.reports[0].model, 1, 4, 128), "027011");
  EXPECT_EQ(db.nota(27011), "I/27011");
  EXPECT_EQ(db.nota(27012), "F/27012");
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER T, VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R "
                      "WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND R.SEQUENCIAL_NOTA_SAIDA = 27012"),
            "27012-1");
  for (const std::string& primeira : r.ownerSql)  // the refused invoice's items query was freed as well
    EXPECT_EQ(primeira.rfind("SELECT NS.CODIGO_PRODUTO", 0), std::string::npos) << primeira;
}

// ---- conventions, each at the place that shows it ----

TEST(TolvernConvencoes, EachConventionPrintsAtItsPlace) {
  struct Caso {
    const char* nome;
    std::string sql;
    int linha, coluna;
    const char* texto;
  } casos[] = {
      {"estrangeiro: CNPJ zero",
       "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7003 WHERE SEQUENCIAL_NOTA_SAIDA = 27014", 12, 96,
       "00.000.000/0000-00"},
      {"estrangeiro: ISENTO", "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 7003 WHERE SEQUENCIAL_NOTA_SAIDA = 27014",
       16, 96, "ISENTO"},
      {"a unidade do próprio item", "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_UNIDADE_MEDIDA = 'CXA' "
       "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 27052", 22, 93, "CXA"},
      {"descrição inteira, sem limpeza", "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = 'PICANHA \"PREMIUM\" "
       "BOVINA RESFRIADA EMBALADA A VÁCUO EM PEÇAS INTEIRAS DE 1 A 2 KG' WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 27052",
       22, 9, "PICANHA \"PREMIUM\" BOVINA RESFRIADA EMBALADA A VÁCUO EM PEÇAS INTEIRAS DE 1 A 2 KG"},
      {"CIF com frete 0: sem linha do CIF", "UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 27014",
       27, 11, "<nada>"},
      {"CIF com frete 0: caixa 0,00", "UPDATE VORNA_MAT.NOTA_SAIDA SET FRETE = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 27014",
       43, 19, "0,00"},
      {"FOB: o frete na caixa", "UPDATE VORNA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 27014",
       43, 19, "60,00"},
      {"FOB: sem linha do CIF", "UPDATE VORNA_MAT.NOTA_SAIDA SET TIPO_FRETE = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 27014",
       27, 11, "<nada>"},
      {"controla_formulario 0: o número guardado", "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0", 4, 128,
       "027014"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    StandaloneDatabase db;
    db.exec(c.sql);
    db.keys({27014});
    auto r = db.run(ImpressaoNotaAvulsaTolvern);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, c.linha, c.coluna), c.texto);
  }
}

TEST(TolvernConvencoes, AnInvoiceAlreadyPrintedPrintsAgainAndWritesNothing) {
  StandaloneDatabase db;
  db.exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = 27014");
  db.exec("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '99-1' WHERE SEQUENCIAL_TITULO_RECEBER = 27014");
  db.keys({27014});
  auto r = db.run(ImpressaoNotaAvulsaTolvern);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(textoNaFolha(r.reports.at(0).model, 1, 4, 128), "027014");
  EXPECT_EQ(db.values("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 27014"),
            "99-1");
  EXPECT_EQ(db.sequencia(3), "88");
}

}  // namespace
}  // namespace vorna
