// The Brenvale exports as a user reaches them: vorna-host creates the demo database, loads the library and prints
// through the export by name.
#include <span>
#include <utility>

#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;

// Each export with its keys and options prints to an ESC/P file of its own in the demo's directory.
void expectPrinted(const HostDemo& demo, std::span<const std::pair<const char*, const char*>> prints) {
  for (const auto& [name, keys] : prints) {
    const std::filesystem::path escp = demo.dir / (std::string(name) + ".escp");
    EXPECT_EQ(runHost(std::string("print ") + name + " --keys " + keys + demo.lib + " --output " + escp.string()), 0)
        << name;
    EXPECT_GT(std::filesystem::exists(escp) ? std::filesystem::file_size(escp) : 0, 1000u) << name;
  }
}

TEST(BrenvaleHost, ExportsPrintPreviewAndStopSilentlyAfterAPlantRun) {
  HostDemo demo("vorna-brenvale");
  ASSERT_TRUE(demo.created);
  const std::string& lib = demo.lib;
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6001,6002,6003" + lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  // A report per invoice: its pages and its PDF by its number.
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000321-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000321.pdf"));

  const std::string escp = (demo.dir / "notas.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6001 --company 2" + lib + " --output " + escp), 0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);

  // The grid stands on the first key: company 4 goes to the Marvix form and the run ends silently.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6004" + lib + " --output " + escp), 8);
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_lomber --keys 6005" + lib + " --output " + escp), 0);
}

TEST(OutgoingHost, TolvernTheIstraneGroupAndTheJorvelFamilyPrintFromTheDemoDatabase) {
  HostDemo demo("vorna-forms");
  ASSERT_TRUE(demo.created);
  const std::pair<const char*, const char*> prints[] = {
      {"ex_ImpressaoNotaSaidaTolvern", "6101"},
      {"ex_impressao_nota_saida_istrane", "6201,6002"},
      {"ex_ImpressaoNotaSaidaSarvik", "6001"},
      {"ex_impressao_nota_saida_quessen", "6301"},
      {"ex_impressao_nota_saida_jorvel", "21001"},
      {"ex_impressao_nota_saida_jorvelnorte", "21002"},
      {"ex_impressao_nota_saida_gadrin", "21001,21002"},
      {"ex_impressao_nota_saida_rulmet", "21011,21012,21013"},
  };
  expectPrinted(demo, prints);
}

TEST(BrenvaleHost, ContinuousFormsPrintToPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-continuo");
  ASSERT_TRUE(demo.created);
  // 26 body lines: two forms in the preview.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_continuo --keys 20001 --company 2" + demo.lib +
                    " --preview " + (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000321-folha-2.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000321.pdf"));

  const std::pair<const char*, const char*> prints[] = {
      {"ex_impressao_nota_saida_brenvale_continuo", "20002 --company 20001"},
      {"ex_impressao_nota_saida_nevrak", "20003 --company 2"},
      {"ex_impressao_nota_saida_brenvale_kelvro", "20004,20005 --company 9"},
  };
  expectPrinted(demo, prints);
}

}  // namespace
