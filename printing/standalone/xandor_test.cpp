// Xandor's standalone invoices end to end: the host's owner and report component over the demo database, the run
// through the layout routine, the printer text file it hands to the printer (byte-level goldens, read a second
// time against the form's columns), and the database state the run leaves.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/internal.h"
#include "tests/support/files.h"
#include "printing/standalone/layouts.h"
#include "shell/settings.h"
#include "tests/support/golden.h"
#include "tests/support/stored_bytes.h"
#include "tests/support/standalone_fixture.h"

extern "C" void* vorna_host_windows(const char* name) { return vorna::host::publishedWindow(name); }

namespace vorna {
namespace {

namespace fs = std::filesystem;
using testing::RunEnd;
using testing::StandaloneDatabase;

const std::string kTestdata = std::string(VORNA_SOURCE_DIR) + "/printing/standalone/testdata/";

std::string le(const fs::path& p) { return vorna::testing::readFile(p); }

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

// The golden of the first invoice read again against the form: every field at its columns and width, the control
// bytes alone on their lines or in front of the number, 16 header lines, the rows, the filling and the foot.
TEST(XandorFormulario, TheFirstInvoicesGoldenHoldsEveryFieldAtItsColumns) {
  const std::vector<std::string> l = linhasDoArquivo(testing::readGoldenFile(kTestdata + "xandor_28001.prn"));
  ASSERT_EQ(l.size(), 36u);
  EXPECT_EQ(l[0], "\x1b" "0");
  EXPECT_EQ(l[1], "\x1b" "2");
  EXPECT_EQ(l[2], "\x1b" "G");
  EXPECT_EQ(l[3].substr(0, 2), "\x1b\x12");
  EXPECT_EQ(colunas(l[3], 1, 69), std::string(69, ' '));
  EXPECT_EQ(colunas(l[3], 70, 77), "     501");
  EXPECT_EQ(l[4], "\x1b" "H");
  for (int i : {6, 9, 10, 15, 16}) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], "") << "line " << i;
  EXPECT_EQ(colunas(l[6], 61, 67), "5102   ");
  EXPECT_EQ(l[6].size(), 67u);
  EXPECT_EQ(colunas(l[7], 61, 70), "14/12/2026");
  EXPECT_EQ(colunas(l[10], 9, 52), "Supermercado Paran\xe1 Ltda                    ");
  EXPECT_EQ(colunas(l[10], 53, 56), "    ");
  EXPECT_EQ(colunas(l[10], 57, 65), "80230-010");
  EXPECT_EQ(colunas(l[11], 9, 43), "Avenida Sete de Setembro 2775      ");
  EXPECT_EQ(colunas(l[11], 57, 73), "Rebou\xe7" "as         ");
  EXPECT_EQ(colunas(l[12], 9, 35), "Curitiba                   ");
  EXPECT_EQ(colunas(l[12], 57, 58), "PR");
  EXPECT_EQ(colunas(l[13], 9, 31), "76.543.210/0001-98     ");
  EXPECT_EQ(colunas(l[13], 56, 71), "9012345678      ");
  // The rows in the order they come: items, the discount, the heading and the instalments.
  EXPECT_EQ(colunas(l[16], 2, 9), "      40");
  EXPECT_EQ(colunas(l[16], 11, 48), "PEITO DE FRANGO CONGELADO CAIXA 18 KG ");
  EXPECT_EQ(colunas(l[16], 50, 58), "  18,9000");
  EXPECT_EQ(colunas(l[16], 61, 70), "    756,00");
  EXPECT_EQ(colunas(l[17], 2, 9), "       0");  // quantity 0 prints
  EXPECT_EQ(colunas(l[18], 2, 9), "   1.250");
  EXPECT_EQ(colunas(l[19], 3, 42), "(#) DESCONTO ESPECIAL ( 12,50% )        ");
  EXPECT_EQ(colunas(l[19], 59, 70), "    1.242,19");
  EXPECT_EQ(colunas(l[20], 13, 26), "VENCIMENTO(s):");
  EXPECT_EQ(colunas(l[21], 1, 13), std::string(13, ' '));
  EXPECT_EQ(colunas(l[21], 14, 32), "C/APRES  -        8");
  EXPECT_EQ(colunas(l[22], 14, 40), "13/01/2027  -      3.850,66");  // two equal titles, one line
  for (int i = 24; i <= 30; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], "") << "line " << i;
  EXPECT_EQ(colunas(l[30], 2, 56).size(), 55u);
  EXPECT_EQ(colunas(l[32], 58, 69), "    8.600,00");  // with an observation
  EXPECT_EQ(l[32].size(), 69u);
  for (int i = 34; i <= 36; ++i) EXPECT_EQ(l[static_cast<std::size_t>(i - 1)], "") << "line " << i;
}

// ---- edge cases, each on one invoice of the demo data --------------------------------------------------------

// Every control byte, a CR LF pair and bytes that are not UTF-8 stored in the client's name, address, district and
// city, an item's description and the invoice's observation: Nota.txt holds them as text only, its own printer
// codes and line ends kept, with as many lines as the clean invoice's.
TEST_F(Xandor, NoStoredByteReachesThePrinterAsACommand) {
  db->exec("UPDATE VORNA_FIN.CLIENTE SET RAZAO_SOCIAL = RAZAO_SOCIAL || " + testing::controlesC0Sql() +
           ", ENDERECO = " + testing::quebraEInvalidosSql() + ", BAIRRO = " + testing::controlesC1Sql() +
           ", CIDADE = " + testing::controlesC0Sql() +
           " WHERE CODIGO_CLIENTE = (SELECT CODIGO_CLIENTE FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 28001)");
  db->exec("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = " + testing::controlesC0Sql() + " || " +
           testing::controlesC1Sql() + " || " + testing::quebraEInvalidosSql() + " WHERE SEQUENCIAL_NOTA_SAIDA = 28001");
  db->exec("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET DESCRICAO = " + testing::quebraEInvalidosSql() +
           " WHERE SEQUENCIAL_NOTA_SAIDA = 28001");
  auto e = imprime({28001});
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  EXPECT_EQ(testing::comandoAlheioNoArquivo(e.arquivo), "");
  EXPECT_NE(e.arquivo.find("< "), std::string::npos);  // the stored texts are in it
  EXPECT_EQ(linhasDoArquivo(e.arquivo).size(), 36u);
  EXPECT_EQ(e.arquivo.find('\f'), std::string::npos);
  EXPECT_EQ(e.enviados, std::vector<std::string>{e.arquivo});
}

TEST_F(Xandor, PagesCarryLinesAndTheFoot) {
  const struct Caso {
    const char* nome;
    double chave;
    std::size_t linhas;
    std::vector<std::pair<int, std::string>> esperado;  // file line (from 1) and its text after the control bytes
  } casos[] = {
      // 12 rows: the carry line after the twelfth, a continuation page without brought-forward line whose 13 body
      // lines are empty, then the foot with the total alone.
      {"12 itens", 28002, 71,
       {{29, "     A TRANSPORTAR" + std::string(40, ' ') + "      780,00"}, {53, ""}, {65, ""},
        {68, std::string(58, ' ') + "      780,00"}}},
      // 13 rows: page 2 begins with the brought-forward line of the first page's sum, then row 13.
      {"13 itens", 28003, 72,
       {{53, "       DE TRANSPORTE" + std::string(40, ' ') + "      780,00"},
        {54, "       13 CARNE MO\xcd" "DA BANDEJA 500 G LOTE 13        10,0000      130,00"}}},
      // 25 rows: three pages; each carry and brought-forward line shows the running total.
      {"25 itens", 28004, 108,
       {{29, "     A TRANSPORTAR" + std::string(40, ' ') + "      780,00"},
        {53, "       DE TRANSPORTE" + std::string(40, ' ') + "      780,00"},
        {65, "     A TRANSPORTAR" + std::string(40, ' ') + "    2.760,00"},
        {89, "       DE TRANSPORTE" + std::string(40, ' ') + "    2.760,00"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    reinicia();
    auto e = imprime({c.chave});
    ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
    const auto l = linhasDoArquivo(e.arquivo);
    ASSERT_EQ(l.size(), c.linhas);
    for (const auto& [linha, texto] : c.esperado)
      EXPECT_EQ(colunas(l[static_cast<std::size_t>(linha - 1)], 1, 999), texto) << "line " << linha;
  }
}

// The instalment heading as the twelfth place of a page: the page is carried before the instalment itself, so no
// row ever runs on below the carry line.
TEST_F(Xandor, AHeadingThatFillsThePageSendsItsInstalmentsToTheNext) {
  db->exec("DELETE VORNA_MAT.ITEM_NOTA_SERVICO WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 28112");
  for (int k : {28011, 28012})
    db->exec("INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, DATA_VENCIMENTO, "
             "VALOR) VALUES (" + std::to_string(k) + ", 28002, TO_DATE('" + std::to_string(k - 28000) +
             "/01/2027', 'DD/MM/YYYY'), 330)");
  auto e = imprime({28002});
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  const auto l = linhasDoArquivo(e.arquivo);
  ASSERT_EQ(l.size(), 72u);
  EXPECT_EQ(l[27], "            VENCIMENTO(s):");
  EXPECT_EQ(colunas(l[28], 1, 99), "     A TRANSPORTAR" + std::string(40, ' ') + "      660,00");
  EXPECT_EQ(colunas(l[52], 1, 99), "       DE TRANSPORTE" + std::string(40, ' ') + "      660,00");
  EXPECT_EQ(l[53], "             11/01/2027  -        330,00");
  EXPECT_EQ(l[54], "             12/01/2027  -        330,00");
}

TEST_F(Xandor, ContinuationHeaderCepAndTheTotalsColumns) {
  auto e = imprime({28003});
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  const auto l = linhasDoArquivo(e.arquivo);
  EXPECT_EQ(colunas(l[10], 57, 65), "80230-010");       // first page: from column 57
  EXPECT_EQ(colunas(l[46], 57, 65), "         ");
  EXPECT_EQ(colunas(l[46], 66, 74), "80230-010");       // continuation page: from column 66
  EXPECT_EQ(colunas(l[28], 59, 70), "      780,00");    // the carry line's amount
  EXPECT_EQ(colunas(l[52], 61, 72), "      780,00");    // the brought-forward line's
  EXPECT_EQ(colunas(l[68], 59, 70), "      910,00");    // the total without observation
}

// ---- the database state ---------------------------------------------------------------------------------------

TEST_F(Xandor, StoredNumbersWithControlaFormularioZeroEveryInvoiceMarkedAgain) {
  controla(0);
  auto e = imprime({28001, 28005});
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  EXPECT_EQ(nota(28001), "I/1/0");
  EXPECT_EQ(nota(28005), "I/1/77");
  const auto l = linhasDoArquivo(e.arquivo);
  EXPECT_EQ(colunas(l[3], 70, 77), "       0");
  EXPECT_EQ(colunas(l[39], 70, 77), "      77");
}

TEST_F(Xandor, NumbersFollowTheHighestOfSeriesUAndARunNeverRepeatsOne) {
  auto e = imprime({28001, 28002, 28005});
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  EXPECT_EQ(nota(28001), "I/U/501");
  EXPECT_EQ(nota(28002), "I/U/502");  // consecutive in the run
  EXPECT_EQ(nota(28005), "I/1/77");   // already printed: its number and series stay
  db->exec("UPDATE VORNA_MAT.NOTA_SAIDA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_SAIDA = 28003");
  auto segunda = imprime({28003});
  ASSERT_EQ(segunda.r.end, RunEnd::returned) << segunda.r.error;
  EXPECT_EQ(nota(28003), "I/U/503");
  // A NULL setting numbers too.
  db->exec("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = NULL");
  auto nula = imprime({28004});
  ASSERT_EQ(nula.r.end, RunEnd::returned) << nula.r.error;
  EXPECT_EQ(nota(28004), "I/U/504");
}

// Another workstation holds the sequence lock (it is numbering an invoice of its own): the run waits for it before
// it reads the highest number of series "U", so two workstations never read the same one. Here the wait runs out:
// the run stops at the lock, before its first invoice is placed, and numbers nothing.
TEST_F(Xandor, TheHighestNumberOfSeriesUIsReadUnderTheSequenceLock) {
  const fs::path arquivo = dir / "demo.db";
  setenv("VORNA_LOCK_WAIT_SECONDS", "0", 1);
  db.reset();
  db = std::make_unique<StandaloneDatabase>(arquivo.string());
  unsetenv("VORNA_LOCK_WAIT_SECONDS");
  db->keys({28001});
  ConnectionOptions outra;
  outra.path = arquivo.string();
  outra.mode = TransactionMode::Oracle;
  Connection segunda(outra);
  segunda.execute("BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;");
  auto r = db->run([](TComponent* owner, TRDprint* printer) { ImpressaoNotaAvulsaXandor(owner, printer); });
  segunda.rollback();
  EXPECT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("ORA-00054"), std::string::npos) << r.error;
  EXPECT_EQ(le(dir / "Nota.txt"), "");
  EXPECT_EQ(nota(28001), "F/1/0");
  db.reset();
}

// ---- the file and its hand-over --------------------------------------------------------------------------------

TEST_F(Xandor, AnEmptySelectionCreatesAndSendsAnEmptyFile) {
  std::ofstream(dir / "Nota.txt") << "an earlier run";
  auto e = imprime({28006});  // of another origin
  ASSERT_EQ(e.r.end, RunEnd::returned) << e.r.error;
  EXPECT_EQ(e.arquivo, "");
  EXPECT_EQ(e.enviados, std::vector<std::string>{""});
}

TEST_F(Xandor, AFileThatCannotBeCreatedEndsTheRunBeforeAnyQuery) {
  fs::create_directories(dir / "Nota.txt");  // a directory where the file should go
  auto e = imprime({28001});
  EXPECT_EQ(e.r.end, RunEnd::failed);
  EXPECT_NE(e.r.error.find("Nota.txt"), std::string::npos) << e.r.error;
  EXPECT_TRUE(e.enviados.empty());
  EXPECT_EQ(nota(28001), "F/1/0");
}

// Each invoice's number and mark are committed before the file leaves: a printer that fails then leaves them
// stored as printed (a reprint prints them with their stored numbers), and no number in the file is given again.
TEST_F(Xandor, AFailingPrinterRaisesAndTheInvoicesStayStoredWithTheirNumbers) {
  auto e = imprime({28001, 28002}, 100);
  EXPECT_EQ(e.r.end, RunEnd::failed);
  EXPECT_NE(e.r.error.find("Nota.txt"), std::string::npos) << e.r.error;
  EXPECT_NE(e.r.error.find("memory"), std::string::npos) << e.r.error;
  EXPECT_EQ(nota(28001), "I/U/501");
  EXPECT_EQ(nota(28002), "I/U/502");
  EXPECT_EQ(linhasDoArquivo(e.arquivo).size(), 36u + 71u);  // the closed file stays
}

// The second invoice fails at its write-back: the file goes out with the first invoice alone, committed with the
// number it bears; the second keeps nothing, and printed next it takes the following number.
TEST_F(Xandor, AFailureAtTheSecondInvoiceSendsTheFirstAloneWithItsCommittedNumber) {
  ASSERT_EQ(sqlite3_exec(db->connection->impl().db,
                         "CREATE TRIGGER FALHA BEFORE UPDATE ON VORNA_MAT__NOTA_SAIDA WHEN OLD.SEQUENCIAL_NOTA_SAIDA = "
                         "28002 BEGIN SELECT RAISE(ABORT, 'falha de disco'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  auto e = imprime({28001, 28002});
  EXPECT_EQ(e.r.end, RunEnd::failed);
  EXPECT_NE(e.r.error.find("falha de disco"), std::string::npos) << e.r.error;
  EXPECT_EQ(nota(28001), "I/U/501");
  EXPECT_EQ(nota(28002), "F/1/0");
  ASSERT_EQ(e.enviados.size(), 1u);
  EXPECT_EQ(linhasDoArquivo(e.enviados[0]).size(), 36u);  // the first invoice's page alone
  EXPECT_NE(e.enviados[0].find("501"), std::string::npos);
  ASSERT_EQ(sqlite3_exec(db->connection->impl().db, "DROP TRIGGER FALHA", nullptr, nullptr, nullptr), SQLITE_OK);
  auto proxima = imprime({28002});
  ASSERT_EQ(proxima.r.end, RunEnd::returned) << proxima.r.error;
  EXPECT_EQ(nota(28002), "I/U/502");
}

TEST_F(Xandor, ADatabaseErrorSendsNothingAndKeepsTheFile) {
  db->connection->execute("DROP TABLE VORNA_MAT.NOTA_SAIDA_DESCONTO");
  auto e = imprime({28001});
  EXPECT_EQ(e.r.end, RunEnd::failed);
  EXPECT_NE(e.r.error.find("NOTA_SAIDA_DESCONTO"), std::string::npos) << e.r.error;
  EXPECT_TRUE(e.enviados.empty());
  EXPECT_TRUE(fs::is_regular_file(dir / "Nota.txt"));
  EXPECT_EQ(nota(28001), "F/1/0");
}

}  // namespace
}  // namespace vorna
