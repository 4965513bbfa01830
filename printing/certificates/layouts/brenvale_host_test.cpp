// The Brenvale certificates as a user reaches them: vorna-host builds the certificate window from the demo database
// and the command line, opens the report, calls the export by name and closes the report.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;

struct Saida {
  int codigo = -1;
  std::string texto;
};

Saida run(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " 2>&1";
  Saida s;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return s;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) s.texto += buffer.data();
  const int status = pclose(pipe);
  s.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
}

TEST(BrenvaleCertificadoHost, PrintsToAPreviewAndAPrinterFileAndReportsWhatThePageRefused) {
  const fs::path dir = fs::temp_directory_path() / ("vorna-certificado-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "preview");
  const std::string db = (dir / "demo.db").string();
  const std::string lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
  ASSERT_TRUE(vorna::testing::initDemo(db));

  const Saida preview = run("print ex_impressao_certificado_sanitario_brenvale --keys 7102" + lib +
                            " --memo 'Carga lacrada na origem.' --temperature -18 --temperature-unit GRAUS"
                            " --plate abc1d23 --seal 778899 --seal-time 14:30 --preview " +
                            (dir / "preview").string());
  EXPECT_EQ(preview.codigo, 0) << preview.texto;
  EXPECT_TRUE(fs::exists(dir / "preview" / "certificado-7102-folha-2.png"));  // two pages, named by the invoice
  EXPECT_TRUE(fs::exists(dir / "preview" / "certificado-7102.pdf"));

  const fs::path escp = dir / "certificados.escp";
  for (const char* exportName : {"ex_impressao_certificado_sanitario_brenvale_nevrak",
                                 "ex_ImpressaoCertificadoSanitarioBrenvaleAbrisk",
                                 "ex_impressao_certificado_sanitario_fyldor"}) {
    const Saida s = run(std::string("print ") + exportName + " --keys 7101" + lib + " --output " + escp.string());
    EXPECT_EQ(s.codigo, 0) << exportName << s.texto;
    EXPECT_GT(fs::file_size(escp), 1000u) << exportName;
  }

  // On the window's design width the year does not fit: printed all the same, the refused place named, code 9.
  const Saida estreito = run("print ex_impressao_certificado_sanitario_brenvale --keys 7101" + lib + " --columns 142"
                             " --output " + escp.string());
  EXPECT_EQ(estreito.codigo, 9) << estreito.texto;
  EXPECT_NE(estreito.texto.find("Erro #09 - (POSIÇÃO INVÁLIDA) Linha 50, Coluna 150"), std::string::npos);

  // An invoice without products: the message, the silent stop, the report dropped.
  const Saida recusa = run("print ex_impressao_certificado_sanitario_brenvale --keys 7108" + lib + " --output " +
                           (dir / "recusa.escp").string());
  EXPECT_EQ(recusa.codigo, 7) << recusa.texto;
  EXPECT_NE(recusa.texto.find("Não há produtos para imprimir!"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "recusa.escp"));

  EXPECT_EQ(run("print ex_impressao_certificado_sanitario_brenvale --keys 7101 --seal-time 25:00" + lib).codigo, 2);
  fs::remove_all(dir);
}

}  // namespace
