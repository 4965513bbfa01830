// The Lusvar exports as a user reaches them: vorna-host creates the demo database, loads the library and prints the
// selected invoices through each export by name.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::runHost;

TEST(LusvarHost, BothFormsPrintTheSelectedInvoices) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-lusvar-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_TRUE(vorna::testing::initDemo(db));

  const fs::path escp = dir / "lusvar.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_lusvar --keys 22001,22002" + lib + " --output " + escp.string()), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  const fs::path novo = dir / "lusvar_novo.escp";
  EXPECT_EQ(runHost("print ex_ImpressaoNotaSaidaLusvarNovo --keys 22003" + lib + " --output " + novo.string()), 0);
  EXPECT_GT(fs::file_size(novo), 1000u);
  fs::remove_all(dir);
}

}  // namespace
