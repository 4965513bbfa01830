// The Eskarn family's certificates as a user reaches them: vorna-host builds the certificate window from the demo
// database and the command line, opens the report at the window's design size, calls the export by name and closes
// the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(EskarnCertificadosHost, PrintTheFourCertificatesToAPreviewAndAPrinterFile) {
  HostDemo demo("vorna-eskarn");
  ASSERT_TRUE(demo.created);
  const std::string tamanho = " --lines 44 --columns 142";

  const HostOutput preview = runHostWithOutput("print ex_impressao_certificado_sanitario_eskarn --keys 46213" +
                                               demo.lib + tamanho + " --memo 'Carga lacrada na origem.' --preview " +
                                               (demo.dir / "preview").string());
  EXPECT_EQ(preview.code, 0) << preview.text;
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-46213-folha-2.png"));  // eleven rows: two forms
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "certificado-46213.pdf"));

  const fs::path escp = demo.dir / "certificado.escp";
  const std::pair<const char*, const char*> certificados[] = {
      {"ex_impressao_certificado_sanitario_eskarn", "46214"},  // the non-edible form
      {"ex_impressao_certificado_sanitario_jastor", "46221"},
      {"ex_impressao_certificado_sanitario_avulso_ilvane", "46222"},
      {"ex_impressao_certificado_sanitario_hadrel", "46226,46227"},
  };
  for (const auto& [exportName, notas] : certificados) {
    const HostOutput s = runHostWithOutput(std::string("print ") + exportName + " --keys " + notas + demo.lib +
                                           tamanho + " --memo 'Lacre conferido.' --output " + escp.string());
    EXPECT_EQ(s.code, 0) << exportName << s.text;
    EXPECT_GT(fs::file_size(escp), 500u) << exportName;
  }

  // The invoice without products: the refusal, code 7.
  const HostOutput recusa = runHostWithOutput("print ex_impressao_certificado_sanitario_eskarn --keys 46218" +
                                              demo.lib + tamanho + " --output " + escp.string());
  EXPECT_EQ(recusa.code, 7) << recusa.text;
  EXPECT_NE(recusa.text.find("Não há produtos para imprimir!"), std::string::npos) << recusa.text;
}

}  // namespace
}  // namespace vorna::testing
