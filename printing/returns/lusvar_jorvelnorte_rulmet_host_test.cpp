// The Lusvar, Lusvar novo, JorvelNorte and Rulmet return exports as a user reaches them: vorna-host creates the demo
// database, loads the library and prints through the export by name, with its returns window as the owner; two hosts
// at once number one JorvelNorte company's returns from its sequence.
#include <string>
#include <vector>

#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

std::string situacoes(const std::string& db, const std::string& devolucoes) {
  return values(db, "SELECT SITUACAO || '/' || NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE "
                    "WHERE ID_DEVOLUCAO_CLIENTE IN (" + devolucoes + ") ORDER BY ID_DEVOLUCAO_CLIENTE");
}

// The sheet pictures a preview folder holds.
int pictures(const std::filesystem::path& folder) {
  int n = 0;
  for (const auto& f : std::filesystem::directory_iterator(folder)) n += f.path().extension() == ".png";
  return n;
}

TEST(LusvarJorvelNorteRulmetHost, TheFourFormsPrintFromTheDemoDatabase) {
  HostDemo demo("vorna-devolucao-lusvar-jorvelnorte-rulmet");
  ASSERT_TRUE(demo.created);
  const auto preview = demo.dir / "preview";
  // Lusvar: 21 items over two sheets, numbered and marked before they print; the sequence at 999999 passes over
  // 1000000.
  const std::string lusvar = (demo.dir / "lusvar.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_lusvar --keys 43401" + demo.lib + " --output " + lusvar), 0);
  EXPECT_GT(std::filesystem::file_size(lusvar), 1000u);
  EXPECT_EQ(situacoes(demo.db, "43401"), "I/1000001");
  EXPECT_EQ(runHost("print ex_ImpressaoNotaDevolucaoLusvarNovo --keys 43402" + demo.lib + " --preview " +
                    preview.string()),
            0);
  EXPECT_EQ(pictures(preview), 1);
  EXPECT_EQ(situacoes(demo.db, "43402"), "I/1234567");
  // JorvelNorte and Rulmet after the print confirmation; the demo's controla_formulario is 1: the stored numbers.
  const std::string jorvelnorte = (demo.dir / "jorvelnorte.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_jorvelnorte --keys 43421,43426 --print-dialog yes" + demo.lib +
                    " --output " + jorvelnorte),
            0);
  EXPECT_GT(std::filesystem::file_size(jorvelnorte), 1000u);
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_rulmet --keys 43423 --print-dialog yes" + demo.lib +
                    " --preview " + preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043423-folha-1.png"));
  EXPECT_EQ(situacoes(demo.db, "43421,43423,43426"), "I/43421 I/43423 I/43426");
}

// The print confirmation declined: nothing is printed, previewed or written.
TEST(LusvarJorvelNorteRulmetHost, ADeclinedConfirmationPrintsAndWritesNothing) {
  HostDemo demo("vorna-devolucao-jorvelnorte-rulmet-recusa");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  // JorvelNorte to a printer file, Rulmet to its preview.
  const std::string nada = (demo.dir / "recusada.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_jorvelnorte --keys 43421,43423 --print-dialog no" + demo.lib +
                    " --output " + nada),
            8);
  EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0);
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_rulmet --keys 43421,43423 --print-dialog no" + demo.lib +
                    " --preview " + (demo.dir / "preview").string()),
            8);
  EXPECT_EQ(pictures(demo.dir / "preview"), 0);
  EXPECT_EQ(situacoes(demo.db, "43421,43423"), "G/ G/");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 43405"),
            "43500");
}

// Each host takes its numbers under the sequence lock, held until the status block's COMMIT, so neither reads the
// sequence while the other holds a number it has not recorded yet.
TEST(LusvarJorvelNorteRulmetHost, TwoHostsNumberingOneJorvelNorteCompanysReturnsAtOnceNeverPrintOneNumber) {
  HostDemo demo("vorna-devolucao-jorvelnorte-dois");
  ASSERT_TRUE(demo.created);
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  std::vector<pid_t> hosts;
  for (const char* chaves : {"43421,43423,43424", "43425,43426,43427"})
    hosts.push_back(startHost(std::string("print ex_impressao_nota_devolucao_jorvelnorte --print-dialog yes --keys ") +
                              chaves + demo.lib + " --output " + (demo.dir / (std::string(chaves) + ".escp")).string()));
  for (const pid_t host : hosts) EXPECT_EQ(waitHost(host), 0);
  EXPECT_EQ(values(demo.db, "SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE "
                            "IN (43421, 43423, 43424, 43425, 43426, 43427) ORDER BY NUMERO_NOTA_ENTRADA"),
            "43501 43502 43503 43504 43505 43506");
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 43405"),
            "43506");
}

}  // namespace
