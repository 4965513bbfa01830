// vorna-host's certificate call with an export of its own: the window the export sees and the report around it.
#include "host/certificado_call.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/print_call.h"
#include "host/windows/certificado_window.h"
#include "host/windows/published_windows.h"
#include "platform/report/rdprint.h"
#include "vorna/certificado_inspecao.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fixture_database.h"

// The test program publishes its dialogs port and its windows as vorna-host does, for the loaded library.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }
extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna::host {
namespace {

struct Visto {
  bool aberto = false;
  std::string sif, placa, origem, memo, serie;
  int linhas = 0, colunas = 0, deslocamento = 0;
  bool avulsaPublicada = false;
  bool falha = false;
};
// The export reaches the call as a bare symbol cast to a function pointer, so it can capture
// nothing and reports through this global.
Visto visto;

// Takes the window as buildCertificado's call passes it, a pointer to the form's reference, hence
// the double dereference.
void exportacao(TF_Rel_Nota_Avulsa_Certificado_Inspecao** ref) {
  TF_Rel_Nota_Avulsa_Certificado_Inspecao& w = **ref;
  visto.aberto = w.RDprint1->isOpen();
  visto.sif = w.EdtSif->Text;
  visto.placa = w.edPlaca->Text;
  visto.origem = w.edtEstabelecimentoOrigem->Text;
  visto.memo = w.Memo1->Text;
  visto.serie = w.edSerie->Text;
  visto.linhas = w.RDprint1->TamanhoQteLinhas;
  visto.colunas = w.RDprint1->TamanhoQteColunas;
  visto.deslocamento = w.DeslocamentoColuna;
  visto.avulsaPublicada = publishedWindow(kJanelaNotaAvulsa) != nullptr;
  w.RDprint1->ImpF(1, 1, "x", 64);
  // Column 500 lies beyond the default 160, so the report refuses it through OnError. The call
  // collects the message and goes on, which makes incomplete() true without an exception.
  w.RDprint1->ImpF(1, 500, "fora", 64);
  // Thrown after the placements, so that the call has a sheet already written on to drop.
  if (visto.falha) throw std::runtime_error("falhou");
}

class CertificadoCallTest : public ::testing::Test {
 protected:
  CertificadoCallTest() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    routines = registerHostRoutines(*connection);
    testing::runScriptsOnce(*connection, testing::hostDemoScripts());
    // The key list is committed before a test builds its call, and holds the same key, 7101, that
    // the tests give in setup.keys.
    putDocumentKeys(*connection, {7101});
    connection->commit();
    // The global outlives each fixture: without this, a falha set by one test would make the next
    // one's export throw.
    visto = {};
  }
  std::unique_ptr<Connection> connection;
  // Declared after connection, so this reference is released before the connection is destroyed.
  std::shared_ptr<HostSessionState> routines;
};

TEST_F(CertificadoCallTest, TheExportSeesTheCommandLineInAnOpenReport) {
  PrintSetup setup;
  setup.keys = {7101};
  setup.output = (std::filesystem::temp_directory_path() / "vorna-certificado-call.escp").string();
  setup.certificate.plate = "abc1d23";
  setup.certificate.origin = "unidade sul";
  // The break at the end adds no line: after "segunda" preencheMemo starts at 17, the text's size,
  // finds an empty rest and drops it. Two lines remain, joined by CR LF when the memo's text is
  // read.
  setup.certificate.memo = "primeira\nsegunda\n";
  setup.certificate.columnShift = 5;
  HostCall call = buildCertificado(reinterpret_cast<void*>(&exportacao), *connection, setup);
  call.run();
  EXPECT_TRUE(visto.aberto);
  EXPECT_EQ(visto.sif, "");  // cleared without --sif
  EXPECT_EQ(visto.placa, "ABC1D23");
  EXPECT_EQ(visto.origem, "UNIDADE SUL");
  EXPECT_EQ(visto.memo, "primeira\r\nsegunda");
  EXPECT_EQ(visto.serie, "1");  // the design text
  EXPECT_EQ(visto.linhas, kCertificadoLinhasPadrao);
  EXPECT_EQ(visto.colunas, kCertificadoColunasPadrao);
  EXPECT_EQ(visto.deslocamento, 5);
  EXPECT_TRUE(visto.avulsaPublicada);
  EXPECT_TRUE(call.incomplete());
  const std::vector<std::string> linhas = call.describe();
  // One line for the report and one for the single refused placement.
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0], "relatório 1: 1 folha(s), impresso: certificado 7101");  // the certificate by its invoice
  EXPECT_EQ(linhas[1], "recusado pelo relatório: Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 500");
  std::filesystem::remove(setup.output);
}

TEST_F(CertificadoCallTest, AnErrorDropsTheSheetsAndClosesTheReport) {
  PrintSetup setup;
  setup.keys = {7101};
  setup.output = (std::filesystem::temp_directory_path() / "vorna-certificado-falha.escp").string();
  // A file left by an earlier run would fail the check below that the dropped report wrote none.
  std::filesystem::remove(setup.output);
  visto.falha = true;
  HostCall call = buildCertificado(reinterpret_cast<void*>(&exportacao), *connection, setup);
  EXPECT_THROW(call.run(), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(setup.output));
  // The report can still be described after the error, because the call keeps the window alive;
  // its count shows that the sheets were dropped.
  EXPECT_NE(call.describe().at(0).find("0 folha(s)"), std::string::npos);
}

// What a person types into the guide's edits in capitals, and what the Brenvale guide prints: the edits put every
// letter in capitals, accented ones included, and the report's plain letters (SemAcento) drop the accents. Paper and
// preview are byte for byte those of a run where the plain capitals themselves were typed.
class TypedIntoTheGuide : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's files.
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorna_certificado_digitado_" + std::to_string(getpid()));
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    releasePictureCaches();  // the previews' fonts, as vorna-host frees them at its end
  }

  static std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  struct Printed {
    std::string paper;
    std::vector<std::string> pictures;  // the preview's sheets
  };
  // Runs the guide twice on the same input, first to a file and then as a preview. The name must
  // differ between calls, or the pictures of one would be counted with the other's.
  Printed print(Library& library, Connection& connection, const CertificateInput& typed, const std::string& name) {
    const char* guia = "ex_impressao_guia_transito_brenvale";
    Printed printed;
    for (bool preview : {false, true}) {
      PrintSetup setup;
      setup.keys = {7102};
      setup.certificate = typed;
      const std::filesystem::path out = dir / name;
      if (preview) {
        setup.preview = out.string();
        std::filesystem::create_directories(out);
      } else {
        // The suffix keeps the paper's file apart from the preview's directory, which takes the
        // bare name.
        setup.output = out.string() + ".escp";
      }
      putDocumentKeys(connection, setup.keys);
      HostCall call = prepareCall(*findExport(guia), library.find(guia), connection, setup);
      const Outcome outcome = runExport(call.run, connection, hostPort());
      // EXPECT and not ASSERT: a fatal assertion returns without a value, which this function
      // cannot do.
      EXPECT_EQ(outcome.ending, Ending::returned) << name << ": " << outcome.message;
      if (!preview) printed.paper = contents(setup.output);
    }
    auto sheet = [&](int n) { return dir / name / ("certificado-7102-folha-" + std::to_string(n) + ".png"); };
    // Sheets are numbered from 1 and the first gap ends the count, so a preview that wrote nothing
    // gives an empty list.
    for (int n = 1; std::filesystem::exists(sheet(n)); ++n) printed.pictures.push_back(contents(sheet(n)));
    return printed;
  }
};

TEST_F(TypedIntoTheGuide, PrintsTheUpperCaseEditsInPlainCapitalsOnPaperAndInThePreview) {
  const std::string database = (dir / "demo.db").string();
  createDemoDatabase(database, false);
  DemoDatabase demo = openDemoDatabase(database);
  Connection& connection = *demo.connection;
  // Declared after demo, so it is destroyed first, while the connection whose address DBSync
  // receives still exists.
  Library library(VORNA_LIBRARY_PATH);
  auto* dbSync = reinterpret_cast<exports::Connection*>(library.find("DBSync"));
  auto* libExit = reinterpret_cast<exports::None*>(library.find("LibExit"));
  ASSERT_TRUE(dbSync && libExit);
  ASSERT_EQ(runExport(
                [&] {
                  writeSessionParams(connection, database);
                  dbSync(0, reinterpret_cast<std::uintptr_t>(&connection), 0);
                },
                connection, hostPort())
                .ending,
            Ending::returned);

  struct Case {
    const char* name;
    CertificateInput typed;
    CertificateInput plain;  // the same in plain capitals
    const char* onPaper;
  };
  auto transport = [](const char* text) {
    CertificateInput c;
    c.transport = text;
    return c;
  };
  // The transport is set to empty text, not left out: preenche skips an absent option, and the
  // edit would keep its design text.
  auto plate = [](const char* text) {
    CertificateInput c;
    c.transport = "";
    c.plate = text;
    return c;
  };
  const Case cases[] = {
      {"caminhao", transport("Caminhão baú"), transport("CAMINHAO BAU"), "CAMINHAO BAU"},
      {"rodoviario", transport("rodoviário ônibus"), transport("RODOVIARIO ONIBUS"), "RODOVIARIO ONIBUS"},
      {"latin1", transport("àéîõü çñ"), transport("AEIOU CN"), "AEIOU CN"},
      {"placa", plate("abç-1d23"), plate("ABC-1D23"), "ROD: ABC-1D23"},
  };
  for (const Case& c : cases) {
    const Printed typed = print(library, connection, c.typed, c.name);
    const Printed plain = print(library, connection, c.plain, std::string(c.name) + "-plain");
    // Needed beside the comparison: two papers that both lost the text would still be equal.
    EXPECT_NE(typed.paper.find(c.onPaper), std::string::npos) << c.name;
    EXPECT_EQ(typed.paper, plain.paper) << c.name;
    // Two empty lists would compare equal, so at least one sheet must have been drawn.
    EXPECT_FALSE(typed.pictures.empty()) << c.name;
    EXPECT_EQ(typed.pictures, plain.pictures) << c.name;
  }
  runExport([&] { libExit(); }, connection, hostPort());
}

}  // namespace
}  // namespace vorna::host
