// Xandor's standalone invoices end to end: the host's owner and report component over the demo database, the run
// through the layout routine, the printer text file it hands to the printer (byte-level goldens, read a second
// time against the form's columns), and the database state the run leaves.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "printing/standalone/layouts.h"
#include "printing/standalone/xandor.h"
#include "shell/settings.h"
#include "tests/support/golden.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

namespace fs = std::filesystem;
using testing::RunEnd;
using testing::StandaloneDatabase;

const std::string kTestdata = std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/";

std::string le(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The file's lines without their CR LF; a line that does not end in CR LF fails the test.
std::vector<std::string> linhasDoArquivo(const std::string& bytes) {
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    const std::size_t fim = bytes.find("\r\n", inicio);
    if (fim == std::string::npos) {
      ADD_FAILURE() << "a line without CR LF at byte " << inicio;
      break;
    }
    linhas.push_back(bytes.substr(inicio, fim - inicio));
    inicio = fim + 2;
  }
  return linhas;
}

// Columns c1..c2 (from 1) of a line, counted after its control bytes (ESC and the byte after it). The files are in
// code page 1252, one byte a character.
std::string colunas(std::string linha, int c1, int c2) {
  while (linha.size() >= 2 && linha[0] == '\x1b') linha.erase(0, 2);
  if (static_cast<int>(linha.size()) < c1) return "";
  return linha.substr(static_cast<std::size_t>(c1 - 1), static_cast<std::size_t>(c2 - c1 + 1));
}

class Xandor : public ::testing::Test {
 protected:
  Xandor() {
    dir = fs::temp_directory_path() / ("vorna-xandor-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv(kSettingDiretorioNotaTexto, dir.c_str(), 1);
  }
  ~Xandor() override {
    unsetenv(kSettingDiretorioNotaTexto);
    fs::remove_all(dir);
  }

  struct Execucao {
    testing::RunResultAvulsa r;
    std::vector<std::string> enviados;  // what the printer took
    std::string arquivo;                // Nota.txt as left in its directory
  };
  Execucao imprime(std::vector<double> chaves, std::size_t falhaApos = std::string::npos) {
    db->keys(chaves);
    Execucao e;
    e.r = db->run(
        [&](TComponent* owner, TRDprint* printer) {
          auto* sink = dynamic_cast<testing::MemorySink*>(printer->Sink);
          if (sink) sink->failAt = falhaApos;
          try {
            ImpressaoNotaAvulsaXandor(owner, printer);
          } catch (...) {
            if (sink) e.enviados = sink->streams;
            throw;
          }
          if (sink) e.enviados = sink->streams;
        });
    e.arquivo = le(dir / "Nota.txt");
    return e;
  }
  void controla(int valor) { db->exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(valor)); }
  std::string nota(int seq) {
    return db->values("SELECT SITUACAO || '/' || SERIE || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(seq));
  }

  // The demo data as loaded, for a run that must not see an earlier one.
  void reinicia() {
    db.reset();
    db = std::make_unique<StandaloneDatabase>();
  }

  fs::path dir;
  std::unique_ptr<StandaloneDatabase> db = std::make_unique<StandaloneDatabase>();
};

TEST_F(Xandor, GoldenFilesOfOneInvoiceATwoPageInvoiceAndARunOfThree) {
  const struct {
    std::vector<double> chaves;
    const char* golden;
    std::size_t linhas;
  } casos[] = {
      {{28001}, "xandor_28001.prn", 36},
      {{28003}, "xandor_28003.prn", 72},
      {{28001, 28002, 28003}, "xandor_run.prn", 36 + 71 + 72},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    reinicia();
    auto e = imprime(c.chaves);
    ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
    ASSERT_EQ(e.enviados.size(), 1u);  // once, after the file was closed
    EXPECT_EQ(e.enviados[0], e.arquivo);
    EXPECT_EQ(linhasDoArquivo(e.arquivo).size(), c.linhas);
    EXPECT_EQ(e.arquivo.find('\f'), std::string::npos);
    EXPECT_TRUE(e.r.reports.empty());  // nothing went through the report component
    testing::expectGolden(e.arquivo, kTestdata + c.golden);
  }
}

}  // namespace
}  // namespace vorna
