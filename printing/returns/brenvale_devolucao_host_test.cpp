// The return exports as a user reaches them: vorna-host creates the demo database, loads the library and prints
// through the export by name, with its returns window as the owner.
#include "tests/support/host_program.h"

namespace {

using vorna::testing::HostDemo;
using vorna::testing::runHost;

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
            8);
  EXPECT_FALSE(std::filesystem::exists(nada) && std::filesystem::file_size(nada) > 0);
}

}  // namespace
