// Helvan's and Garvo's exports as a user reaches them: vorna-host prints the demo invoices through the exports by
// name, to the preview as the forms choose, and to an ESC/P file once the set-up dialog switches the preview off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(HelvanGarvoHost, TheExportsPrintTheDemoInvoices) {
  HostDemo demo("vorna-helvan-garvo");
  ASSERT_TRUE(demo.created);
  const struct {
    const char* exportacao;
    const char* chaves;
    const char* folha;  // a sheet the preview shows
  } casos[] = {
      {"ex_impressao_nota_avulsa_helvan", "41001,41002", "nota-041001-folha-2.png"},
      {"ex_impressao_nota_avulsa_garvo", "41011,41012", "nota-041012-folha-2.png"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const std::string print = std::string("print ") + c.exportacao + " --keys " + c.chaves + demo.lib +
                              " --print-dialog yes";
    const fs::path preview = demo.dir / (std::string(c.exportacao) + "-preview");
    EXPECT_EQ(runHost(print + " --setup confirm --preview " + preview.string()), 0);
    EXPECT_TRUE(fs::exists(preview / c.folha));
    const fs::path escp = demo.dir / (std::string(c.exportacao) + ".escp");
    EXPECT_EQ(runHost(print + " --setup print --output " + escp.string()), 0);
    ASSERT_TRUE(fs::exists(escp));
    EXPECT_GT(fs::file_size(escp), 1000u);
  }
}

}  // namespace
