// The Eskarn family's transit guides as a user reaches them: vorna-host builds the certificate window from the demo
// database and the command line (Ilvane's form by --alternative-model), opens the report at the host's default size,
// calls the export by name and closes the report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_program.h"

namespace vorna::testing {
namespace {

namespace fs = std::filesystem;

TEST(GuiasEskarnHost, PrintTheFiveGuidesToAPreviewAndAPrinterFile) {
  HostDemo demo("vorna-guias-eskarn");
  ASSERT_TRUE(demo.created);

  struct Guia {
    const char* exportacao;
    const char* notas;
    const char* opcoes;
  };
  const Guia guias[] = {
      {"ex_ImpressaoGuiaTransitoEskarn", "46412", ""},  // eleven rows: two pages
      {"ex_impressao_guia_transito_jastor", "46417", ""},
      {"ex_impressao_guia_transito_avulso_ilvane", "46419", " --alternative-model 0"},
      {"ex_impressao_guia_transito_avulso_ilvane", "46421", " --alternative-model 1"},
      {"ex_impressao_guia_transito_hadrel", "46423", ""},
  };
  int n = 0;
  for (const Guia& g : guias) {
    const std::string nome = "guia-" + std::to_string(++n);
    const fs::path preview = demo.dir / nome;
    const HostOutput p = runHostWithOutput(std::string("print ") + g.exportacao + " --keys " + g.notas + demo.lib +
                                           g.opcoes + " --memo 'Carga lacrada na origem.' --preview " +
                                           preview.string());
    EXPECT_EQ(p.code, 0) << g.exportacao << p.text;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + g.notas + "-folha-2.png"))) << g.exportacao;
    EXPECT_TRUE(fs::exists(preview / (std::string("certificado-") + g.notas + ".pdf"))) << g.exportacao;

    const fs::path escp = demo.dir / (nome + ".escp");
    const HostOutput s = runHostWithOutput(std::string("print ") + g.exportacao + " --keys " + g.notas + demo.lib +
                                           g.opcoes + " --output " + escp.string());
    EXPECT_EQ(s.code, 0) << g.exportacao << s.text;
    EXPECT_GT(fs::file_size(escp), 1000u) << g.exportacao;
  }

  // The Eskarn guide's invoice without products: the refusal, code 7, nothing printed.
  const fs::path recusa = demo.dir / "recusa.escp";
  const HostOutput r = runHostWithOutput("print ex_ImpressaoGuiaTransitoEskarn --keys 46415" + demo.lib +
                                         " --output " + recusa.string());
  EXPECT_EQ(r.code, 7) << r.text;
  EXPECT_NE(r.text.find("Não há produtos para imprimir!"), std::string::npos) << r.text;
  EXPECT_FALSE(fs::exists(recusa));
}

}  // namespace
}  // namespace vorna::testing
