// The Kelmor certificate and the Jorvel transit guide as a user reaches them: vorna-host builds the certificate
// window from the demo database and the command line, opens the report, calls the export by name and closes it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(KelmorGuiaJorvelHost, TheCertificateInPreviewOnePerInvoiceAndTheGuideToAPrinterFile) {
  HostDemo demo("vorna-kelmor-guia-jorvel");
  ASSERT_TRUE(demo.created);

  // No --preview: the certificate switches the report to preview itself, which goes to VORNA_PREVIEW_DIR.
  const fs::path preview = demo.dir / "preview";
  setenv("VORNA_PREVIEW_DIR", preview.string().c_str(), 1);
  const HostOutput kelmor = runHostWithOutput("print ex_impressao_certificado_sanitario_kelmor --keys 46100" +
                                              demo.lib + " --columns 142 --memo 'Carga lacrada na origem.'");
  EXPECT_EQ(kelmor.code, 0) << kelmor.text;
  EXPECT_NE(kelmor.text.find("visualizado"), std::string::npos) << kelmor.text;
  EXPECT_TRUE(fs::exists(preview / "certificado-46100.pdf")) << kelmor.text;

  // With a window interface the same preview is the preview window (closed at once by --smoke), no files.
  fs::remove(preview / "certificado-46100.pdf");
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const HostOutput janela = runHostWithOutput("print ex_impressao_certificado_sanitario_kelmor --keys 46100" +
                                              demo.lib + " --columns 142 --ui qt --smoke");
  unsetenv("QT_QPA_PLATFORM");
  EXPECT_EQ(janela.code, 0) << janela.text;
  EXPECT_NE(janela.text.find("visualizado"), std::string::npos) << janela.text;
  EXPECT_FALSE(fs::exists(preview / "certificado-46100.pdf")) << janela.text;

  // Two invoices, each row with its own number: two certificates on two forms.
  const HostOutput porNota = runHostWithOutput("print ex_impressao_certificado_sanitario_kelmor --keys 46100,46101" +
                                               demo.lib + " --columns 142 --rows-per-invoice");
  EXPECT_EQ(porNota.code, 0) << porNota.text;
  EXPECT_NE(porNota.text.find("2 folha(s), visualizado: certificado 46100, certificado 46101"), std::string::npos)
      << porNota.text;
  // Each certificate is named by its own invoice, the report by the first and the last.
  for (const char* page : {"certificado-46100-folha-1.png", "certificado-46101-folha-1.png", "certificado-46100-a-46101.pdf"})
    EXPECT_TRUE(fs::exists(preview / page)) << page << "\n" << porNota.text;

  // Without --rows-per-invoice the rows carry the selection's range: the clear error, nothing printed.
  const HostOutput faixa = runHostWithOutput("print ex_impressao_certificado_sanitario_kelmor --keys 46100,46101" +
                                             demo.lib + " --columns 142");
  EXPECT_EQ(faixa.code, 1) << faixa.text;
  EXPECT_NE(faixa.text.find("NOTAS \"46100 a 46101\""), std::string::npos) << faixa.text;
  unsetenv("VORNA_PREVIEW_DIR");

  const fs::path escp = demo.dir / "guia.escp";
  const HostOutput guia = runHostWithOutput("print ex_impressao_guia_transito_jorvel --keys 46103" + demo.lib +
                                            " --columns 142 --memo 'Lacre conferido.' --output " + escp.string());
  EXPECT_EQ(guia.code, 0) << guia.text;
  EXPECT_EQ(guia.text.find("Erro #09"), std::string::npos) << guia.text;
  EXPECT_GT(fs::file_size(escp), 500u);
}

}  // namespace
}  // namespace vorna::testing
