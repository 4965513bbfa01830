// The bank-slip exports as a user reaches them: vorna-host creates the demo database, lists the chosen receivables,
// loads the library and prints every form from the first slip number given, to a preview and to an ESC/P file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(BoletosHost, EveryFormPrintsTheDemoReceivablesToAPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-boletos");
  ASSERT_TRUE(demo.created);
  const char* exports[] = {"ex_imprime_boletos_nota_saida_banco_do_brasil", "ex_imprime_boletos_nota_saida_bradesco",
                           "ex_imprime_boletos_nota_saida_credinosp", "ex_imprime_boletos_nota_saida_real",
                           "ex_impressao_boleto_rulmet"};
  const std::string keys = " --keys 23001,23002,23003,23004";
  int first = 1000;
  for (const std::string name : exports) {
    SCOPED_TRACE(name);
    const fs::path preview = demo.dir / "preview" / name;
    fs::create_directories(preview);
    EXPECT_EQ(runHost("print " + name + keys + " --first-slip " + std::to_string(first) + demo.lib + " --preview " +
                      preview.string()),
              0);
    // One report for the run: a page per slip, named by its number (six digits), one PDF.
    const auto number = [](int n) { return "00" + std::to_string(n); };
    EXPECT_TRUE(fs::exists(preview / ("boleto-" + number(first) + "-a-" + number(first + 3) + ".pdf")));
    EXPECT_TRUE(fs::exists(preview / ("boleto-" + number(first + 1) + "-folha-1.png")));
    const fs::path escp = demo.dir / (name + ".escp");
    EXPECT_EQ(runHost("print " + name + keys + " --first-slip " + std::to_string(first + 10) + demo.lib +
                      " --output " + escp.string()),
              0);
    EXPECT_GT(fs::file_size(escp), 200u);
    first += 100;
  }
  // The slip numbers are the bank's: never guessed.
  EXPECT_EQ(runHost("print ex_impressao_boleto_rulmet" + keys + demo.lib + " --output " + (demo.dir / "x").string()), 2);
  EXPECT_EQ(runHost("print ex_impressao_boleto_rulmet --keys 99999 --first-slip 1" + demo.lib), 3);
}

}  // namespace
