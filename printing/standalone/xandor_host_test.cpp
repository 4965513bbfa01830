// Xandor's export as a user reaches it: vorna-host creates the demo database, loads the library and prints the demo
// invoices by the export's name; the printer text file goes whole to the output file the host was given, and to
// the device VORNA_PORT_PRN names when it was given none.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

std::string le(const fs::path& p) { return vorna::testing::readFile(p); }

TEST(XandorHost, TheDemoRunGoesToTheOutputFileFirstThenToThePrnDevice) {
  HostDemo demo("vorna-xandor-host");
  ASSERT_TRUE(demo.created);
  setenv("VORNA_NOTA_TEXT_DIR", demo.dir.c_str(), 1);
  const fs::path saida = demo.dir / "xandor.prn";
  const fs::path prn = demo.dir / "prn-device";
  std::ofstream(prn).close();  // the device node VORNA_PORT_PRN maps "PRN" to
  setenv("VORNA_PORT_PRN", prn.c_str(), 1);
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_xandor --keys 28001,28002" + demo.lib + " --output " +
                    saida.string()),
            0);
  const std::string arquivo = le(demo.dir / "Nota.txt");
  EXPECT_GT(arquivo.size(), 3000u);
  EXPECT_EQ(le(saida), arquivo);
  EXPECT_EQ(le(prn), "");  // --output comes first

  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_xandor --keys 28003" + demo.lib), 0);
  EXPECT_EQ(le(prn), le(demo.dir / "Nota.txt"));
  EXPECT_GT(le(prn).size(), 2000u);
  unsetenv("VORNA_NOTA_TEXT_DIR");
  unsetenv("VORNA_PORT_PRN");
}

}  // namespace
