// Mavrel's export as a user reaches it: vorna-host prints the demo invoices through the export by name after the
// print confirmation, and a refused confirmation prints nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(MavrelHost, TheExportPrintsTheDemoInvoicesAndARefusalPrintsNothing) {
  HostDemo demo("vorna-mavrel");
  ASSERT_TRUE(demo.created);
  const std::string print = "print ex_impressao_nota_avulsa_mavrel --keys 41401,41402,41403,41404,41405" + demo.lib;
  const fs::path recusa = demo.dir / "recusa.escp";
  EXPECT_EQ(runHost(print + " --output " + recusa.string() + " --print-dialog no"), 8);
  EXPECT_FALSE(fs::exists(recusa) && fs::file_size(recusa) > 0);
  const fs::path escp = demo.dir / "mavrel.escp";
  EXPECT_EQ(runHost(print + " --output " + escp.string() + " --print-dialog yes"), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_mavrel --keys 41401" + demo.lib + " --print-dialog yes --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-009101-folha-2.png"));  // two sheets
}

}  // namespace
