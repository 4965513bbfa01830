// The small certificates and guides as a user reaches them: vorna-host builds the certificate window from the demo
// database and the command line, opens the report, calls the export by name and closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(PequenosCertificadosHost, PrintToAPreviewAndAPrinterFileAndReportWhatThePageRefused) {
  HostDemo demo("vorna-pequenos");
  ASSERT_TRUE(demo.created);

  const HostOutput preview = runHostWithOutput("print ex_impressao_certificado_sanitario_rulmet --keys 45411" +
                                               demo.lib + " --memo 'Carga lacrada na origem.' --preview " +
                                               (demo.dir / "preview").string());
  EXPECT_EQ(preview.code, 0) << preview.text;
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-45411-folha-2.png"));  // eleven rows: two pages
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-45411.pdf"));

  const fs::path escp = demo.dir / "guias.escp";
  const std::pair<const char*, const char*> guias[] = {{"ex_impressaoGuiaTransitoBelcor", "45412"},
                                                       {"ex_impressao_guia_transito_tarmell", "45413"}};
  for (const auto& [exportName, nota] : guias) {
    const HostOutput s = runHostWithOutput(std::string("print ") + exportName + " --keys " + nota + demo.lib +
                                           " --memo 'Lacre conferido.' --output " + escp.string());
    EXPECT_EQ(s.code, 0) << exportName << s.text;
    EXPECT_GT(fs::file_size(escp), 500u) << exportName;
  }

  // A shift of -30 brings four of the Tarmell footer's columns off the page: printed all the same, the refused
  // places named, code 9.
  const HostOutput deslocado = runHostWithOutput("print ex_impressao_guia_transito_tarmell --keys 45413 --column-shift -30" +
                                                 demo.lib + " --output " + escp.string());
  EXPECT_EQ(deslocado.code, 9) << deslocado.text;
  for (const char* lugar : {"Linha 24, Coluna -5", "Linha 27, Coluna -2", "Linha 28, Coluna -4", "Linha 35, Coluna -2"})
    EXPECT_NE(deslocado.text.find(std::string("Erro #09 - (POSIÇÃO INVÁLIDA) ") + lugar), std::string::npos)
        << lugar << "\n" << deslocado.text;
}

}  // namespace
}  // namespace vorna::testing
