// The continuous standalone-invoice exports as a user reaches them: vorna-host creates the demo database, loads the
// library and prints demo invoices through each of the four exports by name. A plant's selection through a Brenvale
// member is printed by the plant's form, whose report is written, and the export then ends silently (exit code 8).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(ContinuoHost, EachExportPrintsTheDemoInvoicesAndAPlantsSelectionEndsAfterThePlantsForm) {
  HostDemo demo("vorna-avulsa-continuo");
  ASSERT_TRUE(demo.created);
  struct Caso {
    const char* exportacao;
    const char* chaves;
    int saida;
  } casos[] = {
      {"ex_impressao_nota_avulsa_brenvale_continuo", "40601,40606", 0},
      {"ex_impressao_nota_avulsa_brenvale_nevrak", "40602,40607", 0},
      {"ex_impressao_nota_avulsa_brenvale_kelvro", "40603", 0},
      {"ex_ImpressaoNotaAvulsaUmbrelesValdix", "40604,40605", 0},
      {"ex_impressao_nota_avulsa_brenvale_continuo", "40605", 8},
      {"ex_impressao_nota_avulsa_brenvale_kelvro", "40605", 8},
  };
  int n = 0;
  for (const Caso& c : casos) {
    const fs::path escp = demo.dir / ("continuo" + std::to_string(++n) + ".escp");
    EXPECT_EQ(runHost(std::string("print ") + c.exportacao + " --keys " + c.chaves + demo.lib + " --output " +
                      escp.string()),
              c.saida)
        << c.exportacao << " " << c.chaves;
    ASSERT_TRUE(fs::exists(escp)) << c.exportacao;
    EXPECT_GT(fs::file_size(escp), 1000u) << c.exportacao;
  }
}

}  // namespace
