// The Helvan and Garvo return exports as a user reaches them: vorna-host creates the demo database, loads the
// library and prints through the export by name, with its returns window as the owner.
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::values;

TEST(HelvanGarvoHost, HelvanOnceConfirmedAndGarvoToThePreview) {
  HostDemo demo("vorna-devolucao-helvan-garvo");
  ASSERT_TRUE(demo.created);
  // Helvan's print confirmation declined: nothing is printed or written.
  const std::string nada = (demo.dir / "helvan-recusada.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_helvan --keys 44001 --print-dialog no" + demo.lib +
                    " --output " + nada),
            8);
  EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0);
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 44001"),
            "G");
  // Confirmed: the 12 rows on two sheets, written back.
  const std::string helvan = (demo.dir / "helvan.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_helvan --keys 44001,44002 --print-dialog yes" + demo.lib +
                    " --output " + helvan),
            0);
  EXPECT_GT(std::filesystem::file_size(helvan), 1000u);
  // Garvo always previews, and writes back all the same.
  const auto preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_garvo --keys 44051 " + demo.lib + " --preview " +
                    preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-044051-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-044051-folha-2.png"));
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE IN "
                            "(44001, 44002, 44051) ORDER BY ID_DEVOLUCAO_CLIENTE"),
            "I I I");
}

}  // namespace
