// Duplicatas written as printer text files: the file byte for byte against its golden, what the printer device got,
// the receivables marked, and the runs that stop (a printer that fails, a file place that cannot be written).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "printing/outgoing/layouts.h"
#include "tests/support/outgoing_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/stored_bytes.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;
using testing::OutgoingDatabase;
using testing::RunEnd;

class DuplicatasTexto : public ::testing::Test {
 protected:
  DuplicatasTexto() : db({"printing/outgoing/testdata/base.sql", "host/demo/duplicatas.sql"}) {
    dir = fs::temp_directory_path() / ("vorna-duptxt-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
    antes = fs::current_path();
    fs::current_path(dir);
  }
  ~DuplicatasTexto() override {
    fs::current_path(antes);
    fs::remove_all(dir);
    unsetenv("VORNA_DUPLICATA_FILE");
  }

  testing::RunResultNota run(void (*routine)(TF_Nota_Faturada**), double current,
                             std::size_t failAt = std::numeric_limits<std::size_t>::max()) {
    return db.run(routine, {.current = current, .failAt = failAt});
  }
  std::string situacao(int titulo) {
    return db.value("SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                    std::to_string(titulo));
  }
  static std::string le(const fs::path& p) { return testing::readGoldenFile(p); }
  static void golden(const std::string& bytes, const std::string& name) {
    testing::expectGolden(bytes, std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + name);
  }

  OutgoingDatabase db;
  fs::path dir, antes;
};

TEST_F(DuplicatasTexto, KelmorWritesABlockPerReceivableMarksWhatWasGeneratedAndSendsTheFile) {
  db.keys({17001});
  auto r = run(ImpressaoDuplicataKelmor, 17001);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const std::string arquivo = le(dir / "Dup.txt");
  golden(arquivo, "duplicata_kelmor_17001.txt");
  EXPECT_EQ(db.streams, std::vector<std::string>{arquivo});  // handed to the host's printer whole and unchanged
  EXPECT_EQ(situacao(17011), "I");
  EXPECT_EQ(situacao(17012), "I");  // already printed: printed again, left as it was
  EXPECT_EQ(situacao(17013), "G");  // another species: no duplicata
  EXPECT_TRUE(r.reports.empty());
}

TEST_F(DuplicatasTexto, RulmetAndGadrinWriteTheirOwnBlocksAtTheInstallationsPlace) {
  setenv("VORNA_DUPLICATA_FILE", (dir / "fila" / "dup.txt").c_str(), 1);
  fs::create_directories(dir / "fila");
  db.keys({17002});
  auto rulmet = run(ImpressaoDuplicataRulmet, 17002);
  ASSERT_EQ(rulmet.end, RunEnd::returned) << rulmet.error;
  golden(le(dir / "fila" / "dup.txt"), "duplicata_rulmet_17002.txt");
  EXPECT_EQ(situacao(17021), "I");

  // An invoice without receivables: one block per instalment of its payment condition; nothing is written back.
  db.keys({17003});
  auto gadrin = run(ImpressaoDuplicataGadrin, 17003);
  ASSERT_EQ(gadrin.end, RunEnd::returned) << gadrin.error;
  const std::string arquivo = le(dir / "fila" / "dup.txt");
  golden(arquivo, "duplicata_gadrin_17003.txt");
  EXPECT_EQ(db.streams, std::vector<std::string>{arquivo});
}

TEST_F(DuplicatasTexto, GadrinMarksNothing) {
  db.keys({17001});
  auto r = run(ImpressaoDuplicataGadrin, 17001);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(situacao(17011), "G");
}

TEST_F(DuplicatasTexto, MarchantLoadPrintsOneDuplicataPerInvoiceAndKeepsItsSql) {
  db.keys({17004});
  TF_Nota_Faturada* janela = nullptr;
  auto r = db.run(
      [&](TF_Nota_Faturada** f) {
        ImpressaoDuplicataKelmor(f);
        janela = *f;
        EXPECT_NE((*f)->SQLDuplicata.find("'-1' NUMERO_TITULO"), std::string::npos);
      },
      {.current = 17004});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const std::string arquivo = le(dir / "Dup.txt");
  EXPECT_NE(arquivo.find("4804-1"), std::string::npos);
  EXPECT_NE(arquivo.find("555,00"), std::string::npos);
  EXPECT_NE(arquivo.find("QUINHENTOS E CINQUENTA E CINCO REAIS"), std::string::npos);
}

TEST_F(DuplicatasTexto, AnEmptySelectionStillSendsTheEndOfCondensedPrint) {
  db.keys({17003});  // no titles, no marchant load
  auto r = run(ImpressaoDuplicataKelmor, 17003);
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(le(dir / "Dup.txt"), "\x1b\x12\r\n");
  EXPECT_EQ(db.streams, std::vector<std::string>{"\x1b\x12\r\n"});
}

// The marks are committed before the file leaves: a printer that fails then leaves them stored as printed.
TEST_F(DuplicatasTexto, AFailingPrinterRaisesAfterTheFileIsClosedAndTheMarksStay) {
  db.keys({17001});
  auto r = run(ImpressaoDuplicataKelmor, 17001, 0);
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find((dir / "Dup.txt").string()), std::string::npos) << r.error;
  EXPECT_NE(r.error.find("memory"), std::string::npos) << r.error;  // the sink that failed
  EXPECT_EQ(le(dir / "Dup.txt").substr(0, 2), "\x1b\x0f");
  EXPECT_EQ(le(dir / "Dup.txt").substr(le(dir / "Dup.txt").size() - 4), "\x1b\x12\r\n");  // closed whole
  EXPECT_EQ(situacao(17011), "I");  // committed before the file left: the host's rollback keeps it
}

TEST_F(DuplicatasTexto, AnUnwritableFilePlaceRaisesAndSendsNothing) {
  setenv("VORNA_DUPLICATA_FILE", (dir / "missing" / "dup.txt").c_str(), 1);
  db.keys({17002});
  auto r = run(ImpressaoDuplicataRulmet, 17002);
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("missing/dup.txt"), std::string::npos) << r.error;
  EXPECT_TRUE(db.streams.empty());
  EXPECT_EQ(situacao(17021), "G");
}

// Every control byte, a CR LF pair and bytes that are not UTF-8 stored in the clients' name, address, district and
// billing address: each family's file holds them as text only, the layout's own codes and line ends kept, and as
// many lines as with the clean texts (no stored line end, no form feed).
TEST_F(DuplicatasTexto, NoStoredByteReachesThePrinterAsACommand) {
  db.sql("UPDATE VORNA_FIN.CLIENTE SET RAZAO_SOCIAL = RAZAO_SOCIAL || " + testing::controlesC0Sql() +
         ", ENDERECO = ENDERECO || " + testing::quebraEInvalidosSql() + ", BAIRRO = BAIRRO || " +
         testing::controlesC1Sql() + ", ENDERECO_COBRANCA = ENDERECO_COBRANCA || " + testing::controlesC0Sql() +
         " WHERE CODIGO_CLIENTE IN (17001, 17002)");
  setenv("VORNA_DUPLICATA_FILE", (dir / "dup.txt").c_str(), 1);
  const struct {
    void (*rotina)(TF_Nota_Faturada**);
    double nota;
    fs::path arquivo;
    const char* golden;
  } casos[] = {{ImpressaoDuplicataKelmor, 17001, dir / "Dup.txt", "duplicata_kelmor_17001.txt"},
               {ImpressaoDuplicataRulmet, 17002, dir / "dup.txt", "duplicata_rulmet_17002.txt"},
               {ImpressaoDuplicataGadrin, 17003, dir / "dup.txt", "duplicata_gadrin_17003.txt"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden);
    db.keys({c.nota});
    auto r = run(c.rotina, c.nota);
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const std::string arquivo = le(c.arquivo);
    const std::string limpo = le(std::string(VORNA_SOURCE_DIR) + "/printing/outgoing/testdata/" + c.golden);
    EXPECT_EQ(testing::comandoAlheioNoArquivo(arquivo), "");
    EXPECT_NE(arquivo.find("< "), std::string::npos);  // the stored texts are in it
    const auto linhas = [](const std::string& t) { return std::count(t.begin(), t.end(), '\n'); };
    EXPECT_EQ(linhas(arquivo), linhas(limpo));
    EXPECT_EQ(arquivo.find('\f'), std::string::npos);
    EXPECT_EQ(db.streams, std::vector<std::string>{arquivo});
  }
}

}  // namespace
}  // namespace vorna
