// The Brenvale and Tolvern standalone-invoice exports as a user reaches them: vorna-host creates the demo database,
// loads the library and prints the demo invoices through each export by name. A plant's selection is printed by the
// plant's form, whose report is written, and the export then ends silently (exit code 8).
#include <gtest/gtest.h>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(BrenvaleTolvernHost, ExportsPrintTheDemoSelectionsOfEachCompanyAndForm) {
  HostDemo demo("vorna-avulsa-brenvale");
  ASSERT_TRUE(demo.created);
  struct Caso {
    const char* chaves;
    int saida;
  } casos[] = {{"7002", 8}, {"7003", 8}, {"27002", 0}, {"27001,27003,27004", 0}};
  int n = 0;
  for (const Caso& c : casos) {
    const fs::path escp = demo.dir / ("brenvale" + std::to_string(++n) + ".escp");
    EXPECT_EQ(runHost(std::string("print ex_impressao_nota_avulsa_brenvale --keys ") + c.chaves + demo.lib +
                      " --output " + escp.string()),
              c.saida)
        << c.chaves;
    ASSERT_TRUE(fs::exists(escp)) << c.chaves;
    EXPECT_GT(fs::file_size(escp), 1000u) << c.chaves;
  }
  EXPECT_EQ(runHost("print ex_ImpressaoNotaAvulsaTolvern --keys 27011,27013,27014" + demo.lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-027014-folha-1.png"));
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-027011-a-027014.pdf"));
  // 14 items: refused with the form's message.
  EXPECT_EQ(runHost("print ex_ImpressaoNotaAvulsaTolvern --keys 27012" + demo.lib + " --output " +
                    (demo.dir / "recusa.escp").string()),
            7);
}

}  // namespace
