// Castrel's export as a user reaches it: vorna-host prints the demo's pre-numbered invoices to a preview and to an
// ESC/P file; company 6's invoice goes to its own form and the run ends silently.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

int run(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CastrelHost, DemoInvoicesPrintToPreviewAndFile) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-castrel-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_EQ(run("init " + db), 0);

  EXPECT_EQ(run("print ex_impressao_nota_saida_castrel --keys 6101,6103" + lib + " --preview " +
                (dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(dir / "preview" / "report1-003.png"));  // 6101 on three sheets

  const fs::path escp = dir / "castrel.escp";
  EXPECT_EQ(run("print ex_impressao_nota_saida_castrel --keys 6102" + lib + " --output " + escp.string()), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  EXPECT_EQ(run("print ex_impressao_nota_saida_castrel --keys 6104 --print-dialog yes" + lib + " --output " +
                escp.string()),
            8);
  EXPECT_GT(fs::file_size(escp), 1000u);
  fs::remove_all(dir);
}

}  // namespace
