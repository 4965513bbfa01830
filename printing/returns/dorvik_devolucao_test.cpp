// The Dorvik return form, run on the demo returns with the host's own returns window as the owner: golden placement
// lists, the sheets and rows each edge gives, the print confirmation, the series-6 numbers and the database after a
// run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/text/text.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::ResultadoRun;
using testing::RunEnd;

using testing::esperaRelatorioLargo;
using testing::expectGoldenPage;
using testing::linhasComPrefixo;
using testing::linhasDe;
using testing::naColuna;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_dorvik_mavrel.sql") {}
  explicit Banco(const std::string& arquivo) : BancoDevolucoes("host/demo/returns_dorvik_mavrel.sql", arquivo) {}
  void controla(const char* valor) { executa(std::string("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = ") + valor); }
  ResultadoRun roda(const std::vector<double>& lista, const testing::Opcoes& o = {}) {
    return BancoDevolucoes::roda(ImpressaoNotaDevolucaoDorvik, lista, o);
  }
};

// The lines of a sheet whose text at column 2 is a product code (the item rows).
std::vector<int> linhasDeProduto(const PageModel& m, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, 2, folha))
    if (Trim(texto).rfind("438", 0) == 0 && Length(Trim(texto)) == 5) out.push_back(linha);
  return out;
}

// ---- the form ---------------------------------------------------------------------------------------------------

TEST(DevolucoesDorvik, EachReturnAgainstItsGoldenWithItsWriteBack) {
  struct Caso {
    double devolucao;
    const char* golden;
    int sheets;
  };
  for (const Caso& c : {Caso{43801, "dorvik_43801.txt", 2}, Caso{43802, "dorvik_43802.txt", 2}}) {
    SCOPED_TRACE(c.golden);
    Banco banco;
    ResultadoRun r = banco.roda({c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.messages.empty());
    esperaRelatorioLargo(r.reports, 166, c.sheets);
    if (HasFatalFailure()) return;
    const PageModel& m = r.reports[0].model;
    expectGoldenPage(m, c.golden);
    // The setting is not 0: the stored number, written back with the sequence following it.
    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    EXPECT_EQ(banco.sequencia(43801), numero);
  }
}

// The sheets, each edge with the placements that decide it: the rows per sheet, the carry lines, the sheet marks.
TEST(DevolucoesDorvik, RowsRunOverSheetsOfFourteenThenThirteenUnderTheBroughtForwardLine) {
  struct Caso {
    const char* nome;
    double devolucao;
    int sheets;
    std::vector<std::vector<int>> produtos;  // the product rows' lines per sheet
    std::vector<std::vector<int>> deTransporte;
    int aTransportar;  // its line on sheet 1; 0: none
  };
  const Caso casos[] = {
      {"no item rows: one sheet", 43803, 1, {{}}, {{}}, 0},
      {"13 rows: no break", 43804, 1, {linhasDe(25, 37)}, {{}}, 0},
      {"14 rows: a second sheet without rows, the carry on the authorisation's line", 43801, 2, {linhasDe(25, 38), {}},
       {{}, {}}, 39},
      {"26 rows: the brought-forward line on 22, twelve rows under it", 43802, 2, {linhasDe(25, 38), linhasDe(23, 34)},
       {{}, {22}}, 39},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda({c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, c.sheets);
    const std::string numero = "0" + std::to_string(static_cast<int>(c.devolucao));
    for (int folha = 1; folha <= c.sheets; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const auto f = static_cast<std::size_t>(folha - 1);
      EXPECT_EQ(linhasDeProduto(m, folha), c.produtos[f]);
      EXPECT_EQ(linhasComPrefixo(m, 10, folha, "DE TRANSPORTE .....  "), c.deTransporte[f]);
      // The header and the foot's number on every sheet.
      EXPECT_EQ(textoEm(m, 8, 102, folha), "XX");
      EXPECT_EQ(textoEm(m, 4, 144, folha), numero);
      EXPECT_EQ(textoEm(m, 63, 144, folha), numero);
      const std::string total = FormatFloat("00", c.sheets);
      const std::string marca = folha < c.sheets ? "Folha " + FormatFloat("00", folha) + " / " + total + " - Continua..."
                                : c.sheets > 1   ? "Folha " + total + " / " + total
                                                 : "<nada>";
      EXPECT_EQ(textoEm(m, 52, 2, folha), marca);
      // The continued sheets fill the boxes with asterisks and carry the authorisation text; the last its totals.
      EXPECT_EQ(textoEm(m, 42, 138, folha).rfind("*", 0) == 0, folha < c.sheets);
      EXPECT_EQ(textoEm(m, 39, 12, folha) != "<nada>", folha < c.sheets);
      EXPECT_EQ(textoEm(m, 51, 50, folha) == "CASTREL", folha == c.sheets);
    }
    EXPECT_EQ(linhasComPrefixo(m, 28, 1, "A TRANSPORTAR....    "),
              c.aTransportar ? std::vector<int>{c.aTransportar} : std::vector<int>{});
  }
}

// The body observations of the referenced invoices as rows at column 2, the references and the customer's number.
TEST(DevolucoesDorvik, BodyObservationsReferencesAndTheCustomersMaskedNumber) {
  struct Caso {
    const char* nome;
    double devolucao;
    std::vector<int> linhas;  // the lines of column 2 from the first row on
    int ultima;               // the length of the last observation row
  };
  const Caso casos[] = {
      {"131 characters: two rows, the second of one", 43805, {25, 26, 27}, 1},
      {"400 characters: three rows, the last ten characters lost", 43806, {25, 26, 27, 28}, 130},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.roda({c.devolucao}).reports.at(0).model;
    std::vector<int> linhas;
    std::string ultima;
    for (const auto& [linha, texto] : naColuna(m, 2, 1))
      if (linha >= 25 && linha < 39) {
        linhas.push_back(linha);
        ultima = texto;
      }
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(Length(ultima), static_cast<std::size_t>(c.ultima));
    EXPECT_EQ(ultima.find("0123456789"), std::string::npos);
  }
  Banco banco;
  const PageModel r = banco.roda({43807}).reports.at(0).model;
  EXPECT_EQ(textoEm(r, 53, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(linhasComPrefixo(r, 23, 1, "NOTA FISCAL Nro. "), linhasDe(54, 57));
  EXPECT_EQ(textoEm(r, 17, 104), "67.890.123/0001-45");
  // No CNPJ: the separators of the mask alone.
  EXPECT_EQ(textoEm(banco.roda({43808}).reports.at(0).model, 17, 104), "../-");
}

TEST(DevolucoesDorvik, ARefusedConfirmationReadsPrintsAndWritesNothing) {
  Banco banco;
  banco.controla("0");
  ResultadoRun r = banco.roda({43801}, {.printDialog = {false}});
  EXPECT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_TRUE(r.reports.empty());
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(banco.situacao(43801), "G/");
  EXPECT_EQ(banco.sequencia(43801), "43800");
}

// ---- the series-6 numbers and the database -------------------------------------------------------------------------

TEST(DevolucoesDorvik, UnprintedReturnsTakeSeriesSixNumbersThatAreRecorded) {
  struct Caso {
    const char* nome;
    const char* controla;
    std::vector<double> lista;
    std::vector<std::string> impressos;  // the number each return prints, in order
    std::vector<std::string> depois;     // SITUACAO/NUMERO_NOTA_ENTRADA of each afterwards
    std::string sequencia;               // the company's sequence afterwards
    int empresa = 43801;
  };
  const Caso casos[] = {
      {"two unprinted returns of one company: two consecutive numbers, both recorded", "0", {43803, 43812},
       {"043861", "043862"}, {"I/43861", "I/43862"}, "43862"},
      // The status block skips a cancelled entry invoice; its number still moves the sequence.
      {"an entry invoice \"C\": its number moves the sequence, the next return takes the next", "0", {43810, 43812},
       {"043861", "043862"}, {"G/", "I/43862"}, "43862"},
      // The return's status decides the number, the entry invoice's the write-back.
      {"a printed return: its entry invoice's number, nothing taken", "0", {43811}, {"043811"}, {"I/43811"}, "43811"},
      {"a company without series-6 invoices: its sequence's next", "0", {43809}, {"043901"}, {"I/43901"}, "43901",
       43802},
      {"the setting not 0: the stored number", "1", {43804}, {"043804"}, {"I/43804"}, "43804"},
      {"the setting NULL: the stored number", "NULL", {43812}, {"043812"}, {"I/43812"}, "43812"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    banco.controla(c.controla);
    ResultadoRun r = banco.roda(c.lista, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    std::vector<std::string> impressos;
    for (int folha = 1; folha <= m.sheets; ++folha) impressos.push_back(textoEm(m, 63, 144, folha));
    EXPECT_EQ(impressos, c.impressos);
    std::vector<std::string> depois;
    for (double d : c.lista) depois.push_back(banco.situacao(static_cast<int>(d)));
    EXPECT_EQ(depois, c.depois);
    EXPECT_EQ(banco.sequencia(c.empresa), c.sequencia);
  }
}

TEST(DevolucoesDorvik, ACompanyWithoutASequenceIsRefusedOnlyWhenItWouldBeNumbered) {
  for (const char* controla : {"0", "1"}) {
    SCOPED_TRACE(controla);
    Banco banco;
    banco.controla(controla);
    banco.executa("DELETE FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 43801");
    ResultadoRun r = banco.roda({43812});
    if (std::string(controla) == "0") {
      EXPECT_EQ(r.end, RunEnd::failed);
      EXPECT_NE(r.error.find("43801"), std::string::npos) << r.error;
      EXPECT_EQ(banco.situacao(43812), "G/");
    } else {
      EXPECT_EQ(r.end, RunEnd::returned) << r.error;
      EXPECT_EQ(banco.situacao(43812), "I/43812");
    }
  }
}

// ---- the sequence lock on a database file that a second connection opens ----------------------------------------

class DevolucoesDorvikTrava : public ::testing::Test {
 protected:
  DevolucoesDorvikTrava()
      : arquivo(std::filesystem::temp_directory_path() / ("vorna_dorvik_" + std::to_string(::getpid()) + ".db")) {
    std::filesystem::remove(arquivo);
    ::setenv("VORNA_LOCK_WAIT_SECONDS", "1", 1);  // a lock that should not be taken makes the run fail soon
    banco = std::make_unique<Banco>(arquivo.string());
    ::unsetenv("VORNA_LOCK_WAIT_SECONDS");
    banco->controla("0");
    ConnectionOptions o;
    o.path = arquivo.string();
    o.mode = TransactionMode::Oracle;
    o.busyTimeoutMs = 100;
    segunda = std::make_unique<Connection>(o);
  }
  ~DevolucoesDorvikTrava() override {
    segunda.reset();
    banco.reset();
    std::filesystem::remove(arquivo);
  }
  static constexpr const char* kTrava = "BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;";

  std::filesystem::path arquivo;
  std::unique_ptr<Banco> banco;
  std::unique_ptr<Connection> segunda;
};

TEST_F(DevolucoesDorvikTrava, APrintedReturnTakesNoLock) {
  // Its entry invoice printed as well: nothing of the run writes.
  banco->executa("UPDATE VORNA_MAT.NOTA_ENTRADA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_ENTRADA = 43811");
  banco->keys({43811});
  segunda->execute(kTrava);  // another workstation holds the sequence (on this engine: the whole file for writing)
  ResultadoRun r = banco->roda({43811}, {.chavesGravadas = true});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  EXPECT_EQ(textoEm(r.reports.at(0).model, 63, 144), "043811");
  segunda->rollback();
}

// The lock taken for a new number ends with the commit that records it: the status block's, or the sequence's advance
// where the block is skipped.
TEST_F(DevolucoesDorvikTrava, TheLockEndsWithTheCommitThatRecordsTheNumber) {
  for (double devolucao : {43812.0, 43810.0}) {
    SCOPED_TRACE(devolucao);
    ResultadoRun r = banco->roda({devolucao}, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_NO_THROW(segunda->execute(kTrava));
    segunda->rollback();
  }
  EXPECT_EQ(banco->sequencia(43801), "43862");
}

}  // namespace
}  // namespace vorna
