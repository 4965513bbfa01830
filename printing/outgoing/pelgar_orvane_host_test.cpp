// The Pelgar and Orvane exports as a user reaches them: vorna-host prints the selected demo invoices through each
// export by name after the set-up dialog, a cancelled dialog prints and writes nothing, and two hosts numbering Pelgar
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

std::string situacoes(const HostDemo& demo, const std::string& chaves) {
  return values(demo.db, "SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA "
                         "IN (" + chaves + ") ORDER BY SEQUENCIAL_NOTA_SAIDA");
}

TEST(PelgarOrvaneHost, BothExportsPrintTheSelectedInvoicesAndACancelPrintsNothing) {
  HostDemo demo("vorna-pelgar-orvane");
  ASSERT_TRUE(demo.created);
  const fs::path cancelado = demo.dir / "cancelado.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_pelgar --keys 40000" + demo.lib + " --setup cancel --output " +
                    cancelado.string()),
            8);  // the silent end
  EXPECT_FALSE(fs::exists(cancelado) && fs::file_size(cancelado) > 0);
  EXPECT_EQ(situacoes(demo, "40000"), "N/0");

  const fs::path pelgar = demo.dir / "pelgar.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_pelgar --keys 40000,40001,40002" + demo.lib +
                    " --setup confirm --output " + pelgar.string()),
            0);
  EXPECT_GT(fs::file_size(pelgar), 1000u);
  EXPECT_EQ(situacoes(demo, "40000, 40001, 40002"), "I/1000001 I/1000002 I/1000003");

  const fs::path orvane = demo.dir / "orvane.escp";
  EXPECT_EQ(runHost("print ex_impressao_nota_saida_orvane --keys 40100,40103" + demo.lib + " --setup confirm --output " +
                    orvane.string()),
            0);
  EXPECT_GT(fs::file_size(orvane), 1000u);
  EXPECT_EQ(situacoes(demo, "40100, 40103"), "I/1234 I/4322");
}

TEST(PelgarOrvaneHost, TwoHostsNumberingOneCompanysInvoicesAtOnceTakeDifferentNumbers) {
  HostDemo demo("vorna-pelgar-duas");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  const pid_t a = startHost("print ex_impressao_nota_saida_pelgar --keys 40000" + demo.lib + " --setup confirm --output " +
                            (demo.dir / "a.escp").string());
  const pid_t b = startHost("print ex_impressao_nota_saida_pelgar --keys 40001,40002" + demo.lib +
                            " --setup confirm --output " + (demo.dir / "b.escp").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  EXPECT_EQ(values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA IN (40000, 40001, 40002) ORDER BY NOTA_SAIDA"),
            "1000001 1000002 1000003");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 40000"),
            "1000003");
}

}  // namespace
