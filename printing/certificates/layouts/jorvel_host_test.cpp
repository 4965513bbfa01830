// The Jorvel family's certificates as a user reaches them: vorna-host builds the certificate window from the demo
// database and the command line, opens the report, calls the export by name and closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(JorvelCertificadosHost, PrintsTheFourCertificatesToAPreviewAndAPrinterFile) {
  HostDemo demo("vorna-jorvel-certificados");
  ASSERT_TRUE(demo.created);

  const std::pair<const char*, const char*> certificados[] = {
      {"ex_impressao_certificado_sanitario_jorvel", "45811"},
      {"ex_impressao_certificado_sanitario_jorvelnorte", "45816"},  // one form; the others two
      {"ex_impressao_certificado_sanitario_castrel", "45817"},
      {"ex_impressao_certificado_sanitario_helvan", "45820"},
  };
  const fs::path escp = demo.dir / "certificado.escp";
  for (const auto& [exportName, nota] : certificados) {
    const fs::path preview = demo.dir / exportName;
    const HostOutput p = runHostWithOutput(std::string("print ") + exportName + " --keys " + nota + demo.lib +
                                           " --columns 142 --memo 'Carga lacrada na origem.' --preview " +
                                           preview.string());
    EXPECT_EQ(p.code, 0) << exportName << p.text;
    EXPECT_EQ(p.text.find("Erro #09"), std::string::npos) << exportName << p.text;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + nota + ".pdf"))) << exportName;

    const HostOutput s = runHostWithOutput(std::string("print ") + exportName + " --keys " + nota + demo.lib +
                                           " --columns 142 --output " + escp.string());
    EXPECT_EQ(s.code, 0) << exportName << s.text;
    EXPECT_EQ(s.text.find("Erro #09"), std::string::npos) << exportName << s.text;
    EXPECT_GT(fs::file_size(escp), 500u) << exportName;
  }
}

}  // namespace
}  // namespace vorna::testing
