// Castrel's and Dorvik's exports as a user reaches them: vorna-host prints the demo invoices through the exports by
// name after the print confirmation (company 6's through Castrel's export, on its sister form), and a refused
// confirmation prints nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

TEST(CastrelDorvikHost, TheExportsPrintTheDemoInvoicesAndARefusalPrintsNothing) {
  HostDemo demo("vorna-castrel");
  ASSERT_TRUE(demo.created);
  struct Caso {
    const char* nome;
    std::string print;
    const char* folha;  // a sheet of the preview
    int saida;          // the sister's run ends with Castrel's silent abort
  } casos[] = {
      {"castrel", "print ex_impressao_nota_avulsa_castrel --keys 41411,41412,41413", "nota-009201-folha-2.png", 0},
      {"irma", "print ex_impressao_nota_avulsa_castrel --keys 41421,41422", "nota-009301-folha-2.png", 8},
      {"dorvik", "print ex_impressao_nota_avulsa_dorvik --keys 41431,41432,41433", "nota-009403-folha-3.png", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const std::string print = c.print + demo.lib;
    const fs::path recusa = demo.dir / (std::string(c.nome) + "-recusa.escp");
    EXPECT_EQ(runHost(print + " --output " + recusa.string() + " --print-dialog no"), 8);
    EXPECT_FALSE(fs::exists(recusa) && fs::file_size(recusa) > 0);
    const fs::path preview = demo.dir / (std::string(c.nome) + "-preview");
    EXPECT_EQ(runHost(print + " --print-dialog yes --setup confirm --preview " + preview.string()), c.saida);
    EXPECT_TRUE(fs::exists(preview / c.folha));
  }
  // The printer stream.
  const fs::path escp = demo.dir / "castrel.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_castrel --keys 41411" + demo.lib + " --print-dialog yes --output " +
                    escp.string()),
            0);
  EXPECT_GT(fs::file_size(escp), 1000u);
}

}  // namespace
