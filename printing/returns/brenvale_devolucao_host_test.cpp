// The return exports as a user reaches them: vorna-host creates the demo database, loads the library and prints
// through the export by name, with its returns window as the owner.
#include "tests/support/host_database.h"
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::execute;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

TEST(ReturnsHost, ExportsPrintToAPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-devolucao");
  ASSERT_TRUE(demo.created);
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_marvix --keys 29001,29002" + demo.lib +
                    " --preview " + (demo.dir / "preview").string()),
            0);
  // One report for the run: a page per return, one PDF.
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000801-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000802-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(demo.dir / "preview" / "nota-000801-a-000802.pdf"));

  const std::string escp = (demo.dir / "devolucoes.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_lombar --keys 29003 --rural-property 29001" +
                    demo.lib + " --output " + escp),
            0);
  EXPECT_GT(std::filesystem::file_size(escp), 1000u);
  // The current return chooses the form; the continuous form returns after the plant's run.
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_continuo --keys 29006,29007 --current 29007" +
                    demo.lib + " --output " + escp),
            0);
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_continuo --keys 29006 --current 99" + demo.lib +
                    " --output " + escp),
            1);  // a return the window cannot stand on
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_marvix --keys 29009 --setup cancel" + demo.lib), 8);
}

TEST(ReturnsHost, BrenvaleIstraneAndSarvikPrintToAPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-devolucao-86x160");
  ASSERT_TRUE(demo.created);
  const auto preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale --keys 43001 --current 43001" + demo.lib +
                    " --preview " + preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043001-folha-1.png"));
  EXPECT_EQ(runHost("print ex_ImpressaoNotaDevolucaoSarvik --keys 43003" + demo.lib + " --preview " + preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043003-folha-1.png"));

  const std::string istrane = (demo.dir / "istrane.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_istrane --keys 43002" + demo.lib + " --output " + istrane), 0);
  EXPECT_GT(std::filesystem::file_size(istrane), 1000u);
  // A current return of company 4: the Marvix form prints the whole list, then Brenvale stops silently.
  const std::string marvix = (demo.dir / "brenvale-marvix.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale --keys 43001,43011 --current 43011" + demo.lib +
                    " --output " + marvix),
            8);
  EXPECT_GT(std::filesystem::file_size(marvix), 1000u);
}

TEST(ReturnsHost, NevrakAndKelvroPrintTheirSheetsToAPreviewAndToAPrinterFile) {
  HostDemo demo("vorna-devolucao-88x165");
  ASSERT_TRUE(demo.created);
  const auto preview = demo.dir / "preview";
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_nevrak --keys 43201 --current 43201" + demo.lib +
                    " --preview " + preview.string()),
            0);
  // Thirty rows take two sheets.
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043201-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043201-folha-2.png"));
  const std::string kelvro = (demo.dir / "kelvro.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_kelvro --keys 43203 --current 43203" + demo.lib +
                    " --output " + kelvro),
            0);
  EXPECT_GT(std::filesystem::file_size(kelvro), 1000u);
  // A current return of company 5: the Lomber form prints the list, then Kelvro stops silently.
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_brenvale_kelvro --keys 43210 --current 43210" + demo.lib +
                    " --output " + kelvro),
            8);
}

TEST(ReturnsHost, CastrelPrintsItsSheetsOnTheFormOfTheCurrentReturnsCompany) {
  HostDemo demo("vorna-devolucao-castrel");
  ASSERT_TRUE(demo.created);
  const auto preview = demo.dir / "preview";
  // Another company: Castrel's form, 14 rows over two sheets.
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_castrel --keys 43601 --current 43601" + demo.lib +
                    " --preview " + preview.string()),
            0);
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043601-folha-1.png"));
  EXPECT_TRUE(std::filesystem::exists(preview / "nota-043601-folha-2.png"));
  // Company 6: its form prints the list, then Castrel's routine stops silently.
  const std::string seis = (demo.dir / "castrel-empresa6.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_castrel --keys 43606,43604 --current 43606" + demo.lib +
                    " --output " + seis),
            8);
  EXPECT_GT(std::filesystem::file_size(seis), 1000u);
  // The print confirmation declined: nothing is printed.
  const std::string nada = (demo.dir / "castrel-recusada.escp").string();
  EXPECT_EQ(runHost("print ex_impressao_nota_devolucao_castrel --keys 43602 --current 43602 --print-dialog no" +
                    demo.lib + " --output " + nada),
            0);
  EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0);
}

TEST(ReturnsHost, DorvikAndMavrelPrintTheirSheetsOnceConfirmed) {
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
              0);
    EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0) << exportacao;
  }
}

// Each host takes its series-6 numbers under the sequence lock, and the sequence records them, so the second host's
// maximum starts where the first one's left off.
TEST(ReturnsHost, TwoHostsNumberingOneDorvikCompanysReturnsAtOnceNeverPrintOneNumber) {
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
