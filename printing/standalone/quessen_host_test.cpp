// Quessen's export as a user reaches it: vorna-host prints the demo invoices through the export by name to a printer
// file after the set-up dialog, and hands a selection of companies 2 and 3 to Yeltar's form, which goes to its
// preview after the print confirmation; the export then ends silently.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(QuessenHost, TheExportPrintsTheDemoInvoicesAndHandsCompanyThreeToYeltar) {
  HostDemo demo("vorna-quessen");
  ASSERT_TRUE(demo.created);
  const fs::path escp = demo.dir / "quessen.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_quessen --keys 42001,42002,42003" + demo.lib +
                    " --setup confirm --output " + escp.string()),
            0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  const fs::path preview = demo.dir / "yeltar";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_quessen --keys 42007,42008" + demo.lib +
                    " --print-dialog yes --preview " + preview.string()),
            8);
  EXPECT_TRUE(fs::exists(preview / "nota-000301-folha-1.png"));
  EXPECT_TRUE(fs::exists(preview / "nota-000081-folha-1.png"));
}

}  // namespace
