// The Brenvale plants' standalone-invoice exports as a user reaches them: vorna-host creates the demo database, loads
// the library and prints the demo invoices through each export by name, to a preview and to an ESC/P file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::runHost;

TEST(BrenvalePlantasHost, ExportsPrintTheDemoInvoicesToAPreviewAndAPrinterFile) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-avulsa-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_TRUE(vorna::testing::initDemo(db));

  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_brenvale_marvix --keys 7001,7002,7003,7004,7005" + lib +
                " --preview " + (dir / "preview").string()),
            0);
  // One report for the run, first and last invoice in the PDF's name.
  EXPECT_TRUE(fs::exists(dir / "preview" / "nota-000001-folha-1.png"));
  EXPECT_TRUE(fs::exists(dir / "preview" / "nota-000456-a-000001.pdf"));

  const fs::path escp = dir / "notas.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_brenvale_lomber --keys 7001,7002,7003" + lib + " --output " +
                escp.string()),
            0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  // A cancelled set-up dialog stops silently.
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_brenvale_marvix --keys 7005" + lib + " --setup cancel"), 8);
  fs::remove_all(dir);
}

}  // namespace
