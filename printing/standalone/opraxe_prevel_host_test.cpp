// Pelgar's export as a user reaches it with invoices of its sister companies: vorna-host prints the demo selections
// through the export by name, the dispatch choosing the form (the sister runs end the export silently), and the
// sister forms number the invoices of companies 3 and 7 whatever the configuration says.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::values;

TEST(IrmasPelgarHost, TheExportPrintsEachSelectionOnItsForm) {
  HostDemo demo("vorna-pelgar-irmas");
  ASSERT_TRUE(demo.created);
  const struct {
    const char* nome;
    const char* chaves;
    int saida;  // 8: the silent end of a sister run
  } casos[] = {
      {"opraxe", "42411,42412", 8},  // company 3
      {"prevel", "42404,42401", 8},  // companies 2 and 7
      {"pelgar", "42411,42413", 0},  // companies 3 and 5
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const fs::path escp = demo.dir / (std::string(c.nome) + ".escp");
    EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_pelgar --keys " + std::string(c.chaves) + demo.lib +
                      " --output " + escp.string() + " --setup confirm"),
              c.saida);
    EXPECT_GT(fs::file_size(escp), 1000u);
  }
  // The sister runs numbered their invoices from the companies' sequences (the demo's configuration numbers nothing
  // on the Pelgar form); the Pelgar form then printed 42411 with that number and 42413 with its stored one.
  EXPECT_EQ(values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (42411, 42412) "
                            "ORDER BY NOTA_SAIDA"),
            "89 90");
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE "
                            "SEQUENCIAL_NOTA_SAIDA IN (42401, 42404, 42413) ORDER BY SEQUENCIAL_NOTA_SAIDA"),
            "I/31 I/321 I/11");
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (42411, 42412)"),
            "I I");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA IN (2, 3, 7) "
                            "ORDER BY CODIGO_EMPRESA"),
            "321 90 31");
}

}  // namespace
