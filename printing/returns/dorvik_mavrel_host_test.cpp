// The Dorvik and Mavrel return exports as a user reaches them: vorna-host creates the demo database, loads the
// library and prints through the export by name, with its returns window as the owner; two hosts at once number one
// company's returns.
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

TEST(DorvikMavrelHost, DorvikAndMavrelPrintTheirSheetsOnceConfirmed) {
  HostDemo demo("vorna-devolucao-dorvik-mavrel");
  ASSERT_TRUE(demo.created);
  const auto preview = demo.dir / "preview";
  // Dorvik's 14 rows over two sheets.
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_dorvik --keys 43801 --print-dialog yes" + demo.lib +
                    " --preview " + preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043801-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043801-folha-2.png"));
  const std::string mavrel = (demo.dir / "mavrel.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_mavrel --keys 43851,43852 --print-dialog yes" + demo.lib +
                    " --output " + mavrel),
            0);
  EXPECT_GT(std::filesystem::file_size(mavrel), 1000u);
  // The print confirmation declined: nothing is printed.
  for (const char* exportacao : {"ex_impressao_nota_devolucao_dorvik", "ex_impressao_nota_devolucao_mavrel"}) {
    const std::string nada = (demo.dir / (std::string(exportacao) + "-recusada.escp")).string();
    EXPECT_EQ(runHost(std::string("print ") + exportacao + " --keys 43804,43853 --print-dialog no" + demo.lib +
                      " --output " + nada),
              8);
    EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0) << exportacao;
  }
}

// Each host takes its series-6 numbers under the sequence lock, and the sequence records them, so the second host's
// maximum starts where the first one's left off.
TEST(DorvikMavrelHost, TwoHostsNumberingOneDorvikCompanysReturnsAtOnceNeverPrintOneNumber) {
  HostDemo demo("vorna-devolucao-dorvik-dois");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  const pid_t a = startHost("print ex_impressao_nota_devolucao_dorvik --keys 43801,43803 --print-dialog yes" +
                            demo.lib + " --output " + (demo.dir / "a.escp").string());
  const pid_t b = startHost("print ex_impressao_nota_devolucao_dorvik --keys 43804,43812 --print-dialog yes" +
                            demo.lib + " --output " + (demo.dir / "b.escp").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  EXPECT_EQ(values(demo.db, "SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                            "WHERE ID_DEVOLUCAO_CLIENTE IN (43801, 43803, 43804, 43812) ORDER BY NUMERO_NOTA_ENTRADA"),
            "43861 43862 43863 43864");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 43801"),
            "43864");
}

}  // namespace
