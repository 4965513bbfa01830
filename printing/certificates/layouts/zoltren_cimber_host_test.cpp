// The Zoltren certificate and guide and the Belcor Cimber guide as a user reaches them: vorna-host builds the
// certificate window from the demo database and the command line, opens the report, calls the export by name and
// closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(ZoltrenCimberHost, PrintToAPreviewAndAPrinterFileAndReportTheRefusedYear) {
  HostDemo demo("vorna-zoltren-cimber");
  ASSERT_TRUE(demo.created);

  // Twenty-two rows and a memo: the certificate's observation opens a second page.
  const HostOutput preview = runHostWithOutput("print ex_impressao_certificado_sanitario_zoltren --keys 45610" +
                                               demo.lib + " --memo 'Carga lacrada na origem.' --preview " +
                                               (demo.dir / "preview").string());
  EXPECT_EQ(preview.code, 0) << preview.text;
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-45610-folha-2.png"));
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-45610.pdf"));

  const fs::path escp = demo.dir / "guias.escp";
  const std::pair<const char*, const char*> guias[] = {{"ex_impressao_guia_transito_zoltren", "45611"},
                                                       {"ex_impressao_guia_transito_belcor_cimber", "45613"}};
  for (const auto& [exportName, nota] : guias) {
    const HostOutput s = runHostWithOutput(std::string("print ") + exportName + " --keys " + nota + demo.lib +
                                           " --memo 'Lacre conferido.' --plate ABC1D23 --output " + escp.string());
    EXPECT_EQ(s.code, 0) << exportName << s.text;
    EXPECT_GT(fs::file_size(escp), 500u) << exportName;
  }

  // The window's design width of 142 columns cannot take the Zoltren printer's year at 151: printed all the same,
  // the refused place named, code 9.
  const HostOutput estreito = runHostWithOutput("print ex_impressao_guia_transito_zoltren --keys 45611 --columns 142" +
                                                demo.lib + " --output " + escp.string());
  EXPECT_EQ(estreito.code, 9) << estreito.text;
  EXPECT_NE(estreito.text.find("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 51, Coluna 151"), std::string::npos)
      << estreito.text;
}

}  // namespace
}  // namespace vorna::testing
