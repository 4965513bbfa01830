// Mavrel's and Garvo's exports as a user reaches them: vorna-host prints the demo's invoices; Garvo goes to the
// preview it chooses before its set-up dialog, and with "--setup print" to an ESC/P file.
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(FolhasIIIHost, MavrelAndGarvoDemoInvoices) {
  HostDemo demo("vorna-mavrel-garvo");
  ASSERT_TRUE(demo.created);
  const std::string& lib = demo.lib;
  const std::string escp = (demo.dir / "mavrel.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_mavrel --keys 40401,40404 --print-dialog yes" + lib +
                    " --output " + escp),
            0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_garvo --keys 40411" + lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-404011-folha-2.png"));  // 21 rows on two sheets
  const std::string garvo = (demo.dir / "garvo.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_garvo --keys 40412 --setup print" + lib + " --output " + garvo), 0);
  EXPECT_GT(std::filesystem::file_size(garvo), 1000u);
}

}  // namespace
