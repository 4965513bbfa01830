// The Orvante and Tolvern return exports as a user reaches them: vorna-host creates the demo database, loads the
// library and prints through the export by name, with its returns window as the owner.
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::values;

// Orvante's status update has no commit of its own: the host's commit after the export makes it hold, so another
// connection sees the returns printed once vorna-host is done; the entry invoice cancelled stays unmarked.
TEST(OrvanteTolvernHost, OrvanteMarksItsReturnsThroughTheHostsCommit) {
  HostDemo demo("vorna-devolucao-orvante");
  ASSERT_TRUE(demo.created);
  const std::string escp = (demo.dir / "orvante.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_orvante --keys 44401,44405" + demo.lib + " --output " + escp),
            0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                            "WHERE ID_DEVOLUCAO_CLIENTE IN (44401, 44405) ORDER BY ID_DEVOLUCAO_CLIENTE"),
            "I/ G/");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 44401"),
            "44450");
}

TEST(OrvanteTolvernHost, TolvernPrintsToAFileAndToAPreview) {
  HostDemo demo("vorna-devolucao-tolvern");
  ASSERT_TRUE(demo.created);
  const std::string escp = (demo.dir / "tolvern.escp").string();
  EXPECT_EQ(runHost("print ex_ImpressaoNotaDevolucaoTolvern --keys 44421" + demo.lib + " --output " + escp), 0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  const auto preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_ImpressaoNotaDevolucaoTolvern --keys 44422" + demo.lib + " --preview " +
                    preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-044422-folha-1.png"));
  // More than 13 body lines: refused with the form's message.
  EXPECT_EQ(runHost("print ex_ImpressaoNotaDevolucaoTolvern --keys 44423" + demo.lib + " --output " + escp), 7);
}

}  // namespace
