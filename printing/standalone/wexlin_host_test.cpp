// Wexlin's export as a user reaches it: vorna-host prints the demo invoices to the preview after the print
// confirmation and marks them printed; a refusal prints and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::values;

TEST(WexlinHost, TheExportPrintsTheDemoInvoicesToThePreviewAndARefusalWritesNothing) {
  HostDemo demo("vorna-wexlin");
  ASSERT_TRUE(demo.created);
  const std::string wexlin = "print ex_impressao_nota_avulsa_wexlin --keys 41600,41601,41608" + demo.lib;
  const std::string estado = "SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                             "WHERE SEQUENCIAL_NOTA_SAIDA IN (41600, 41601, 41608) ORDER BY SEQUENCIAL_NOTA_SAIDA";
  const fs::path recusa = demo.dir / "recusa";
  EXPECT_EQ(runHost(wexlin + " --print-dialog no --preview " + recusa.string()), 8);
  EXPECT_FALSE(fs::exists(recusa) && !fs::is_empty(recusa));
  EXPECT_EQ(values(demo.db, estado), "F/41600 F/41601 F/41608");
  const fs::path preview = demo.dir / "preview";
  EXPECT_EQ(runHost(wexlin + " --print-dialog yes --preview " + preview.string()), 0);
  EXPECT_TRUE(fs::exists(preview / "nota-041601-folha-2.png"));  // fourteen goods over two sheets
  EXPECT_EQ(values(demo.db, estado), "I/41600 I/41601 I/41608");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41600"),
            "41500");
}

}  // namespace
