// Yeltar's, Istrane's and Sarvik's exports as a user reaches them: vorna-host prints the demo invoices through the
// exports by name; Yeltar's form always goes to the preview after the print confirmation, and a refusal prints
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(YeltarHost, TheExportsPrintTheDemoInvoices) {
  HostDemo demo("vorna-yeltar");
  ASSERT_TRUE(demo.created);
  const std::string yeltar = "print ex_impressao_nota_avulsa_yeltar --keys 40801,40802,40803" + demo.lib;
  const fs::path recusa = demo.dir / "recusa";
  EXPECT_EQ(runHost(yeltar + " --print-dialog no --preview " + recusa.string()), 8);
  EXPECT_FALSE(fs::exists(recusa) && !fs::is_empty(recusa));
  const fs::path preview = demo.dir / "preview";
  EXPECT_EQ(runHost(yeltar + " --print-dialog yes --preview " + preview.string()), 0);
  EXPECT_TRUE(fs::exists(preview / "nota-040801-folha-2.png"));  // the worked example's second sheet
  for (const char* exportacao : {"ex_impressao_nota_avulsa_istrane", "ex_ImpressaoNotaAvulsaSarvik"}) {
    const fs::path escp = demo.dir / (std::string(exportacao) + ".escp");
    EXPECT_EQ(runHost(std::string("print ") + exportacao + " --keys 40811" + demo.lib + " --setup confirm --output " +
                      escp.string()),
              0);
    EXPECT_GT(fs::file_size(escp), 1000u) << exportacao;
  }
}

}  // namespace
