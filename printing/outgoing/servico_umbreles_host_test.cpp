// The service-invoice export as a user reaches it: vorna-host creates the demo database, loads the library and prints
// through the export by name, with its standalone-invoice window as the owner.
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(ServicoUmbrelesHost, PrintsTheDemoInvoicesToAPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-servico");
  ASSERT_TRUE(demo.created);
  const std::string exportacao = "print ex_impressao_nota_saida_avulsa_servico_Umbreles";
  EXPECT_EQ(runHost(exportacao + " --keys 40201,40202,40203 --setup preview" + demo.lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  // One report for the run: two pages for the first invoice, one for each other.
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-004201-folha-2.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-004203-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-004201-a-004203.pdf"));

  const std::string escp = (demo.dir / "servicos.escp").string();
  EXPECT_EQ(runHost(exportacao + " --keys 40201,40202,40203" + demo.lib + " --output " + escp), 0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  EXPECT_EQ(runHost(exportacao + " --keys 40201,40299" + demo.lib + " --output " + escp), 3);  // 40299 is no invoice
  EXPECT_EQ(runHost(exportacao + " --keys 40202 --setup cancel" + demo.lib), 8);
}

}  // namespace
