// The Lusvar and Orvane exports as a user reaches them: vorna-host prints the demo invoices through each export by
// name, Lusvar's with the rural property the host's window holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(LusvarOrvaneHost, EachExportPrintsTheDemoInvoices) {
  HostDemo demo("vorna-lusvar-orvane");
  ASSERT_TRUE(demo.created);
  const struct {
    const char* exportacao;
    const char* opcoes;
    const char* arquivo;
  } casos[] = {
      {"ex_impressao_nota_avulsa_lusvar", " --keys 41200,41201 --rural-property 41200", "lusvar.escp"},
      {"ex_ImpressaoNotaAvulsaLusvarNovo", " --keys 41200 --rural-property 41201", "lusvar_novo.escp"},
      {"ex_impressao_nota_avulsa_orvane", " --keys 41210,41212", "orvane.escp"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const fs::path escp = demo.dir / c.arquivo;
    EXPECT_EQ(runHost(std::string("print ") + c.exportacao + c.opcoes + demo.lib + " --output " + escp.string()), 0);
    EXPECT_GT(fs::file_size(escp), 1000u);
  }
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_lusvar --keys 41200 --rural-property 41200" + demo.lib +
                    " --preview " + (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-004711-folha-2.png"));  // two sheets
}

}  // namespace
