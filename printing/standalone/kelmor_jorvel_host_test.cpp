// The Kelmor and Jorvel exports as a user reaches them: vorna-host prints the demo invoices through each export by
// name, a refused print confirmation prints nothing, and two hosts printing invoices of one company at the same time
// never take the same number.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/host_database.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::execute;
using vorna::testing::HostDemo;
using vorna::testing::runHost;
using vorna::testing::startHost;
using vorna::testing::values;
using vorna::testing::waitHost;

// Each export runs twice over the same demo: the refused run comes first and must end with code 8,
// then the accepted run of the same keys ends with 0. The preview and the queries after the loop
// read what these runs left in the database, so they have to stay last.
TEST(KelmorJorvelHost, TheThreeExportsPrintTheDemoInvoicesAndARefusalPrintsNothing) {
  HostDemo demo("vorna-kelmor");
  ASSERT_TRUE(demo.created);
  const struct {
    const char* exportacao;
    const char* chaves;
  } casos[] = {{"ex_impressao_nota_avulsa_kelmor", "26001,26002,26003"},
               {"ex_impressao_nota_avulsa_jorvel", "26004,26005,26006"},
               {"ex_impressao_nota_avulsa_jorvelnorte", "26007"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exportacao);
    const fs::path recusa = demo.dir / (std::string(c.exportacao) + "_recusa.escp");
    EXPECT_EQ(runHost(std::string("print ") + c.exportacao + " --keys " + c.chaves + demo.lib + " --output " +
                      recusa.string() + " --print-dialog no"),
              8);
    // A refusal may leave no file or an empty one, and both pass. The existence test must come
    // first because file_size throws on a missing path.
    EXPECT_FALSE(fs::exists(recusa) && fs::file_size(recusa) > 0);
    const fs::path escp = demo.dir / (std::string(c.exportacao) + ".escp");
    EXPECT_EQ(runHost(std::string("print ") + c.exportacao + " --keys " + c.chaves + demo.lib + " --output " +
                      escp.string() + " --print-dialog yes"),
              0);
    EXPECT_GT(fs::file_size(escp), 1000u);
  }
  // The loop has already printed invoice 26001, so this preview covers an invoice whose status is
  // I; it still has to draw both sheets under number 812.
  EXPECT_EQ(runHost("print ex_impressao_nota_avulsa_kelmor --keys 26001" + demo.lib + " --preview " +
                    (demo.dir / "preview").string()),
            0);
  EXPECT_TRUE(fs::exists(demo.dir / "preview" / "nota-000812-folha-2.png"));  // two sheets
  // The demo's setting prints the stored numbers and raises the sequence to them, never lowers it.
  EXPECT_EQ(values(demo.db, "SELECT SITUACAO || '/' || NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                            "WHERE SEQUENCIAL_NOTA_SAIDA IN (26001, 26005) ORDER BY SEQUENCIAL_NOTA_SAIDA"),
            "I/812 I/999999");
  // Company 26001 ends at 813, above the 812 of invoice 26001, while company 26003 keeps 1000000
  // although its invoice 26005 carries 999999.
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA "
                            "WHERE CODIGO_EMPRESA IN (26001, 26003) ORDER BY CODIGO_EMPRESA"),
            "813 1000000");
}

TEST(KelmorJorvelHost, TwoHostsPrintingOneCompanysInvoicesAtOnceNeverTakeTheSameNumber) {
  HostDemo demo("vorna-kelmor-dois");
  ASSERT_TRUE(demo.created);
  // With 0 an unprinted invoice takes its company's next number instead of the stored one, so both
  // hosts need the sequence.
  execute(demo.db, "UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  // Puts 26003 in company 26001, so that the two hosts compete for one company's sequence.
  execute(demo.db, "UPDATE VORNA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 26001 WHERE SEQUENCIAL_NOTA_SAIDA = 26003");
  // Both hosts are started before either is waited for, which lets their runs overlap.
  const pid_t a = startHost("print ex_impressao_nota_avulsa_kelmor --keys 26001,26002" + demo.lib + " --output " +
                            (demo.dir / "a.escp").string());
  const pid_t b = startHost("print ex_impressao_nota_avulsa_kelmor --keys 26003" + demo.lib + " --output " +
                            (demo.dir / "b.escp").string());
  EXPECT_EQ(waitHost(a), 0);
  EXPECT_EQ(waitHost(b), 0);
  const std::string numeros = values(demo.db, "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA "
                                              "WHERE SEQUENCIAL_NOTA_SAIDA IN (26001, 26002, 26003) ORDER BY NOTA_SAIDA");
  // Which host gets its numbers first is open, so the query sorts by number and not by invoice. A
  // number taken twice would show as a repeated value.
  EXPECT_EQ(numeros, "812 813 814");
  // Three invoices numbered from 812 leave the sequence at 814, the last number taken.
  EXPECT_EQ(values(demo.db, "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 26001"),
            "814");
}

}  // namespace
