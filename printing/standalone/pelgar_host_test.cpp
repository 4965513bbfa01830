// Pelgar's export as a user reaches it: vorna-host prints the demo invoices through the export by name after the
// set-up dialog, to a preview and to a printer stream, a cancelled dialog prints nothing, and two hosts numbering
// invoices of one company at the same time wait on the sequence lock and take different numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

TEST(PelgarHost, TheExportPrintsTheDemoInvoicesAndACancelPrintsNothing) {
  HostDemo demo("vorna-pelgar");
  ASSERT_TRUE(demo.created);
  const std::string print = "print ex_impressao_nota_avulsa_pelgar --keys 41801,41802,41803,41804,41805,41806" + demo.lib;
  const fs::path cancelado = demo.dir / "cancelado.escp";
  EXPECT_EQ(runHost(print + " --output " + cancelado.string() + " --setup cancel"), 8);  // the silent end
  EXPECT_FALSE(fs::exists(cancelado) && fs::file_size(cancelado) > 0);
  const fs::path escp = demo.dir / "pelgar.escp";
  EXPECT_EQ(runHost(print + " --output " + escp.string() + " --setup confirm"), 0);
  EXPECT_GT(fs::file_size(escp), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_pelgar --keys 41802,41806" + demo.lib + " --setup preview --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-000182-folha-1.png"));  // the declaration
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-000186-folha-2.png"));  // two sheets
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN 41801 AND "
                            "41809 ORDER BY SEQUENCIAL_NOTA_SAIDA"),
            "I I I I I I F F I");
}

TEST(PelgarHost, TwoHostsNumberingOneCompanysInvoicesAtOnceTakeDifferentNumbers) {
  HostDemo demo("vorna-pelgar-dois");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  const pid_t a = startHost("print ex_impressao_nota_avulsa_pelgar --keys 41801,41802" + demo.lib +
                            " --setup confirm --output " + (demo.dir / "a.escp").string());
  const pid_t b = startHost("print ex_impressao_nota_avulsa_pelgar --keys 41805,41806" + demo.lib +
                            " --setup confirm --output " + (demo.dir / "b.escp").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  EXPECT_EQ(values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA IN (41801, 41802, 41805, 41806) ORDER BY NOTA_SAIDA"),
            "4181 4182 4183 4184");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 41801"),
            "4184");
}

}  // namespace
