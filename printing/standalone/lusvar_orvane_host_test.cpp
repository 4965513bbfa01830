// The Lusvar and Orvane exports as a user reaches them: vorna-host prints the demo invoices through each export by
// name, Lusvar's with the rural property the host's window holds; two hosts numbering invoices of one company on
// Lusvar's form at the same time wait on the sequence lock and take different numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::execute;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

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

TEST(LusvarOrvaneHost, TwoHostsNumberingOneCompanysInvoicesAtOnceTakeDifferentNumbers) {
  HostDemo demo("vorna-lusvar-dois");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  execute(demo.db, "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 41200 WHERE SEQUENCIAL_NOTA_SAIDA = 41202");
  const pid_t a = startHost("print ex_impressao_nota_avulsa_lusvar --keys 41200" + demo.lib + " --output " +
                            (demo.dir / "a.escp").string());
  const pid_t b = startHost("print ex_impressao_nota_avulsa_lusvar --keys 41202" + demo.lib + " --output " +
                            (demo.dir / "b.escp").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  EXPECT_EQ(values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (41200, 41202) "
                            "ORDER BY NOTA_SAIDA"),
            "4711 4712");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41200"),
            "4712");
}

}  // namespace
