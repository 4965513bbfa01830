// vorna-host's certificate call with an export of its own: the window the export sees and the report around it.
#include "host/certificado_call.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/windows/certificado_window.h"
#include "host/windows/published_windows.h"
#include "vorna/certificado_inspecao.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fixture_database.h"

namespace vorna::host {
namespace {

struct Visto {
  bool aberto = false;
  std::string sif, placa, origem, memo, serie;
  int linhas = 0, colunas = 0, deslocamento = 0;
  bool avulsaPublicada = false;
  bool falha = false;
};
Visto visto;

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
  w.RDprint1->ImpF(1, 500, "fora", 64);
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
    putDocumentKeys(*connection, {7101});
    connection->commit();
    visto = {};
  }
  std::unique_ptr<Connection> connection;
  std::shared_ptr<HostSessionState> routines;
};

TEST_F(CertificadoCallTest, TheExportSeesTheCommandLineInAnOpenReport) {
  PrintSetup setup;
  setup.keys = {7101};
  setup.output = (std::filesystem::temp_directory_path() / "vorna-certificado-call.escp").string();
  setup.certificate.plate = "abc1d23";
  setup.certificate.origin = "unidade sul";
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
  ASSERT_EQ(linhas.size(), 2u);
  EXPECT_EQ(linhas[0], "relatório 1: 1 folha(s), impresso: certificado 7101");  // the certificate by its invoice
  EXPECT_EQ(linhas[1], "recusado pelo relatório: Erro #09 - (POSIÇÃO INVÁLIDA) Linha 1, Coluna 500");
  std::filesystem::remove(setup.output);
}

TEST_F(CertificadoCallTest, AnErrorDropsTheSheetsAndClosesTheReport) {
  PrintSetup setup;
  setup.keys = {7101};
  setup.output = (std::filesystem::temp_directory_path() / "vorna-certificado-falha.escp").string();
  std::filesystem::remove(setup.output);
  visto.falha = true;
  HostCall call = buildCertificado(reinterpret_cast<void*>(&exportacao), *connection, setup);
  EXPECT_THROW(call.run(), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(setup.output));
  EXPECT_NE(call.describe().at(0).find("0 folha(s)"), std::string::npos);
}

}  // namespace
}  // namespace vorna::host
