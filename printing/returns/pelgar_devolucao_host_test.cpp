// The Pelgar return export as a user reaches it: vorna-host creates the demo database, loads the library and prints
// through the export by name; the set-up dialog cancelled prints and writes nothing.
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::values;

TEST(PelgarDevolucaoHost, PrintsTheReturnsWithTheDeclarationAndStampsTheBatches) {
  HostDemo demo("vorna-devolucao-pelgar");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  const auto preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_pelgar --keys 44201,44204 --setup preview" + demo.lib +
                    " --preview " + preview.string()),
            0);
  for (const char* folha : {"nota-1000001-folha-1.png", "nota-1000001-folha-3.png", "nota-044204-folha-1.png"})
    EXPECT_TRUE(std::filesystem::exists(preview / folha)) << folha;
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                            "WHERE ID_DEVOLUCAO_CLIENTE IN (44201, 44204) ORDER BY ID_DEVOLUCAO_CLIENTE"),
            "I/1000001 I/");
  EXPECT_EQ(values(demo.db, "SELECT DISTINCT DOCUMENTO FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO "
                            "WHERE SEQUENCIAL_CONTA_CORRENTE IN (SELECT SEQUENCIAL_CONTA_CORRENTE "
                            "FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE WHERE ID_DEVOLUCAO_CLIENTE_ITEM IN "
                            "(SELECT ID_DEVOLUCAO_CLIENTE_ITEM FROM VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM I, "
                            "VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA D WHERE I.ID_DEVOLUCAO_CLIENTE_NOTA = "
                            "D.ID_DEVOLUCAO_CLIENTE_NOTA AND D.ID_DEVOLUCAO_CLIENTE = 44201))"),
            "1000001");
  // The set-up dialog cancelled: the silent stop (exit code 8), no sheet, no number, no mark.
  const std::string nada = (demo.dir / "cancelada.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_pelgar --keys 44202 --setup cancel" + demo.lib +
                    " --output " + nada),
            8);
  EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0);
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                            "WHERE ID_DEVOLUCAO_CLIENTE = 44202"),
            "G/");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 44202"),
            "44250");
}

}  // namespace
