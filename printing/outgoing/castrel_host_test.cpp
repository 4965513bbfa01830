// Castrel's export as a user reaches it: vorna-host prints the demo's pre-numbered invoices to a preview and to an
// ESC/P file; company 6's invoice goes to its own form and the run ends silently. Dorvik's and Helvan's the same way.
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(CastrelHost, DemoInvoicesPrintToPreviewAndFile) {
  HostDemo demo("vorna-castrel");
  ASSERT_TRUE(demo.created);
  const std::string& lib = demo.lib;
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_castrel --keys 15001,15003" + lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-015201-folha-3.png"));  // 15001 on three sheets

  const std::string escp = (demo.dir / "castrel.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_castrel --keys 15002" + lib + " --output " + escp), 0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  // The grid stands on company 6's invoice: its own form, after the print confirmation, then the silent end.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_castrel --keys 15004 --print-dialog yes" + lib + " --output " +
                    escp),
            8);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
}

}  // namespace

TEST(CastrelHost, DorvikAndHelvanDemoInvoices) {
  HostDemo demo("vorna-dorvik-helvan");
  ASSERT_TRUE(demo.created);
  const std::string& lib = demo.lib;
  const std::string escp = (demo.dir / "dorvik.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_dorvik --keys 24001,24002,24003 --setup confirm" + lib +
                    " --output " + escp),
            0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  // Helvan always shows its invoices in the preview.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_helvan --keys 24011,24012" + lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-024212-folha-3.png"));  // 24012 on three sheets
}
