// The Brenvale family's transit guides as a user reaches them: vorna-host builds the certificate window from the demo
// database and the command line, opens the report, calls the export by name and closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHostWithOutput;
using vorna::testing::HostOutput;

TEST(GuiasHost, PrintsTheThreeGuidesToAPreviewAndAPrinterFileAndReportsWhatThePageRefused) {
  HostDemo demo("vorna-guias-host");
  ASSERT_TRUE(demo.created);

  struct Guia {
    const char* exportacao;
    const char* nota;
  };
  const Guia guias[] = {{"ex_impressao_guia_transito_brenvale", "7102"},
                        {"ex_impressao_guia_transito_brenvale_nevrak", "7105"},
                        {"ex_impressao_guia_transito_abrisk", "45012"}};
  for (const Guia& g : guias) {
    const fs::path preview = demo.dir / "preview" / g.nota;
    fs::create_directories(preview);
    const HostOutput p = runHostWithOutput(std::string("print ") + g.exportacao + " --keys " + g.nota + demo.lib +
                                     " --memo 'Carga lacrada na origem.' --series 1 --preview " + preview.string());
    EXPECT_EQ(p.code, 0) << g.exportacao << p.text;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + g.nota + ".pdf"))) << g.exportacao;

    const fs::path escp = demo.dir / (std::string("guia-") + g.nota + ".escp");
    const HostOutput s = runHostWithOutput(std::string("print ") + g.exportacao + " --keys " + g.nota + demo.lib +
                                     " --output " + escp.string());
    EXPECT_EQ(s.code, 0) << g.exportacao << s.text;
    EXPECT_GT(fs::file_size(escp), 1000u) << g.exportacao;
  }

  // On the window's design width the two-digit year does not fit: printed all the same, the refused place named.
  const HostOutput estreito = runHostWithOutput("print ex_impressao_guia_transito_abrisk --keys 45010" + demo.lib +
                                          " --columns 142 --output " + (demo.dir / "estreito.escp").string());
  EXPECT_EQ(estreito.code, 9) << estreito.text;
  EXPECT_NE(estreito.text.find("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 40, Coluna 143"), std::string::npos);

  // An invoice without products: the message, the silent stop, the report dropped.
  const HostOutput recusa = runHostWithOutput("print ex_impressao_guia_transito_abrisk --keys 7108" + demo.lib +
                                        " --output " + (demo.dir / "recusa.escp").string());
  EXPECT_EQ(recusa.code, 7) << recusa.text;
  EXPECT_NE(recusa.text.find("Não há produtos para imprimir!"), std::string::npos);
  EXPECT_FALSE(fs::exists(demo.dir / "recusa.escp"));
}

}  // namespace
