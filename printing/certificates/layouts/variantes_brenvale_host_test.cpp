// The Kelvro certificate, the Umbrel guide and the Brenvale Abrisk guide as a user reaches them: vorna-host builds the
// certificate window from the demo database and the command line, opens the report, calls the export by name and
// closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(VariantesBrenvaleHost, PrintsTheThreeToAPreviewAndAPrinterFileAndReportsWhatThePageRefused) {
  HostDemo demo("vorna-variantes-brenvale");
  ASSERT_TRUE(demo.created);

  struct Forma {
    const char* exportacao;
    const char* nota;
  };
  const Forma formas[] = {{"ex_impressao_certificado_sanitario_brenvale_kelvro", "45212"},
                          {"ex_impressao_guia_transito_umbrel", "45222"},
                          {"ex_ImpressaoGuiaTransitoBrenvaleAbrisk", "45231"}};
  for (const Forma& f : formas) {  // each over two pages
    const fs::path preview = demo.dir / "preview" / f.nota;
    fs::create_directories(preview);
    const HostOutput p = runHostWithOutput(std::string("print ") + f.exportacao + " --keys " + f.nota + demo.lib +
                                           " --memo 'Carga lacrada na origem.' --seal-time 00:00 --preview " +
                                           preview.string());
    EXPECT_EQ(p.code, 0) << f.exportacao << p.text;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + f.nota + "-folha-2.png"))) << f.exportacao;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + f.nota + ".pdf"))) << f.exportacao;

    const fs::path escp = demo.dir / (std::string("certificado-") + f.nota + ".escp");
    const HostOutput s = runHostWithOutput(std::string("print ") + f.exportacao + " --keys " + f.nota + demo.lib +
                                           " --output " + escp.string());
    EXPECT_EQ(s.code, 0) << f.exportacao << s.text;
    EXPECT_GT(fs::file_size(escp), 1000u) << f.exportacao;
  }

  // On the window's design width Kelvro's two-digit year does not fit: printed all the same, the refused place named.
  const HostOutput estreito =
      runHostWithOutput("print ex_impressao_certificado_sanitario_brenvale_kelvro --keys 45210" + demo.lib +
                        " --columns 142 --output " + (demo.dir / "estreito.escp").string());
  EXPECT_EQ(estreito.code, 9) << estreito.text;
  EXPECT_NE(estreito.text.find("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 53, Coluna 150"), std::string::npos)
      << estreito.text;

  // An invoice without products: the message, the silent stop, the report dropped.
  const HostOutput recusa = runHostWithOutput("print ex_impressao_guia_transito_umbrel --keys 7108" + demo.lib +
                                              " --output " + (demo.dir / "recusa.escp").string());
  EXPECT_EQ(recusa.code, 7) << recusa.text;
  EXPECT_NE(recusa.text.find("Não há produtos para imprimir!"), std::string::npos);
  EXPECT_FALSE(fs::exists(demo.dir / "recusa.escp"));
}

}  // namespace
}  // namespace vorna::testing
