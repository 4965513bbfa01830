// The Brenvale exports (sheet and continuous forms) as a user reaches them: vorna-host creates the demo database,
// loads the library and prints through the export by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::runHost;

TEST(BrenvaleHost, ExportsPrintPreviewAndStopSilentlyAfterAPlantRun) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-brenvale-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_EQ(runHost("init " + db), 0);

  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6001,6002,6003" + lib + " --preview " +
                (dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(dir / "preview" / "report1-001.png"));
  EXPECT_TRUE(fs::exists(dir / "preview" / "report1.pdf"));

  const fs::path escp = dir / "notas.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6001 --company 2" + lib + " --output " + escp.string()), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);

  // The grid stands on the first key: company 4 goes to the Marvix form and the run ends silently.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale --keys 6004" + lib + " --output " + escp.string()), 8);
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_lomber --keys 6005" + lib + " --output " + escp.string()), 0);
  fs::remove_all(dir);
}

TEST(BrenvaleHost, ContinuousFormsPrintToPreviewAndToAPrinterFile) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-continuo-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_EQ(runHost("init " + db), 0);

  // 26 body lines: two forms in the preview.
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_continuo --keys 6101 --company 2" + lib + " --preview " +
                (dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(dir / "preview" / "report1-002.png"));
  EXPECT_TRUE(fs::exists(dir / "preview" / "report1.pdf"));

  const fs::path escp = dir / "notas.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_continuo --keys 6102 --company 7" + lib + " --output " +
                escp.string()),
            0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_nevrak --keys 6103 --company 2" + lib + " --output " + escp.string()), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_brenvale_kelvro --keys 6104,6105 --company 9" + lib + " --output " +
                escp.string()),
            0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  fs::remove_all(dir);
}

}  // namespace
