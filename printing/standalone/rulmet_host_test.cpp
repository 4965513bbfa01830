// Rulmet's export as a user reaches it: vorna-host prints the demo invoices into the preview on its invoice printer's
// design settings, a refused print confirmation prints nothing, and two hosts numbering one company's invoices at the
// same time never take the same number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

TEST(RulmetHost, TheDemoInvoicesGoToThePreviewAndARefusalPrintsNothing) {
  HostDemo demo("vorna-rulmet");
  ASSERT_TRUE(demo.created);
  const fs::path recusa = demo.dir / "recusa";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_rulmet --keys 42201,42202,42203" + demo.lib + " --preview " +
                    recusa.string() + " --print-dialog no"),
            8);
  EXPECT_FALSE(fs::exists(recusa) && !fs::is_empty(recusa));
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 42201"), "F");

  const fs::path preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_rulmet --keys 42201,42202,42203" + demo.lib + " --preview " +
                    preview.string() + " --print-dialog yes"),
            0);
  EXPECT_TRUE(fs::exists(preview / "nota-000456-folha-1.png"));
  EXPECT_TRUE(fs::exists(preview / "nota-000046-folha-1.png"));
  EXPECT_TRUE(fs::exists(preview / "nota-000071-folha-2.png"));  // two sheets
  // The demo's setting prints the stored numbers, renumbers the titles and raises the sequence to them.
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA IN (42201, 42203) ORDER BY SEQUENCIAL_NOTA_SAIDA"),
            "I/456 I/71");
  EXPECT_EQ(values(demo.db, "SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER "
                            "WHERE SEQUENCIAL_TITULO_RECEBER IN (42201, 42202) ORDER BY SEQUENCIAL_TITULO_RECEBER"),
            "456-1 456");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 42201"),
            "71");
}

TEST(RulmetHost, TwoHostsNumberingOneCompanysInvoicesAtOnceNeverTakeTheSameNumber) {
  HostDemo demo("vorna-rulmet-dois");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  execute(demo.db, "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 42201 WHERE SEQUENCIAL_NOTA_SAIDA = 42205");
  const pid_t a = startHost("print ex_impressao_nota_avulsa_rulmet --keys 42203 --print-dialog yes" + demo.lib +
                            " --preview " + (demo.dir / "a").string());
  const pid_t b = startHost("print ex_impressao_nota_avulsa_rulmet --keys 42205 --print-dialog yes" + demo.lib +
                            " --preview " + (demo.dir / "b").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  EXPECT_EQ(values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA IN (42203, 42205) ORDER BY NOTA_SAIDA"),
            "71 72");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 42201"),
            "72");
}

}  // namespace
