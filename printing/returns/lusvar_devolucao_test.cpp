// The Lusvar return forms, run on the demo returns: golden placement lists, the sheets each count of lines gives,
// the numbering in a transaction before the return prints, and what the database holds after a run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/db/internal.h"
#include "platform/text/text.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::expectGoldenPage;
using testing::naColuna;
using testing::Opcoes;
using testing::ResultadoRun;
using testing::RunEnd;
using testing::textoEm;

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_lusvar_jorvelnorte_rulmet.sql") {}
};

std::vector<int> de(int primeira, int ultima) {
  std::vector<int> out;
  for (int l = primeira; l <= ultima; ++l) out.push_back(l);
  return out;
}
// The lines of a sheet holding a product code at column 24 (the item rows).
std::vector<int> linhasDeProduto(const PageModel& m, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, 24, folha))
    if (Trim(texto).rfind("434", 0) == 0 && Length(Trim(texto)) == 5) out.push_back(linha);
  return out;
}
std::vector<int> linhasCom(const PageModel& m, int coluna, int folha, const std::string& prefixo) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (texto.rfind(prefixo, 0) == 0) out.push_back(linha);
  return out;
}

TEST(DevolucoesLusvar, EachFormAgainstItsGoldenNumberedFromItsSequence) {
  struct Caso {
    const char* nome;
    void (*rotina)(TComponent*, TRDprint*);
    int devolucao;
    const char* golden;
    int sheets;
    const char* impresso;  // the number as the form prints it
    const char* gravado;   // the number stored and the company's sequence after the run
  };
  const Caso casos[] = {
      // The sequence at 999999: 1000000 is passed over, and prints by its last six digits.
      {"Lusvar, 21 items", ImpressaoNotaDevolucaoLusvar, 43401, "lusvar_43401.txt", 2, "000001", "1000001"},
      {"Lusvar novo, IPI", ImpressaoNotaDevolucaoLusvarNovo, 43402, "lusvar_novo_43402.txt", 1, "234567", "1234567"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const int empresa = c.devolucao;  // each of these returns is of the company of its own code
    ResultadoRun r = banco.roda(c.rotina, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.chamadas.empty());  // no set-up dialog, no print confirmation
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 68);
    EXPECT_EQ(m.geometry.columns, 137);
    EXPECT_EQ(m.geometry.lpp, 1);
    EXPECT_EQ(m.sheets, c.sheets);
    expectGoldenPage(m, c.golden);
    for (int folha = 1; folha <= c.sheets; ++folha) {
      EXPECT_EQ(textoEm(m, 3, 130, folha), c.impresso);
      EXPECT_EQ(textoEm(m, 64, 124, folha), c.impresso);
    }
    EXPECT_EQ(banco.situacao(c.devolucao), std::string("I/") + c.gravado);
    EXPECT_EQ(banco.sequencia(empresa), c.gravado);
  }
}

// The sheets: 19 counted lines on the first, 18 under the brought-forward line of the others; a return that counts
// more than 19 lines leaves its last full sheet for one with the header and the foot.
TEST(DevolucoesLusvar, ItemsRunOverSheetsOfNineteenCountedLines) {
  struct Caso {
    const char* nome;
    int devolucao;
    std::vector<std::vector<int>> produtos;
    std::vector<int> aTransportar;  // per sheet: its line, 0 none
    std::vector<int> deTransporte;
  };
  const Caso casos[] = {
      {"19 items: one sheet", 43403, {de(19, 37)}, {0}, {0}},
      {"20 items: two sheets", 43404, {de(19, 37), {20}}, {38, 0}, {0, 19}},
      {"21 items", 43401, {de(19, 37), {20, 21}}, {38, 0}, {0, 19}},
      {"37 items: a third sheet with the header and the foot", 43405, {de(19, 37), de(20, 37), {}}, {38, 38, 0},
       {0, 19, 0}},
      // The first 19 items are of no value: no brought-forward line, 19 places on the next sheet.
      {"a carried total of 0", 43406, {de(19, 37), {19, 21}}, {38, 0}, {0, 20}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, {static_cast<double>(c.devolucao)});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, static_cast<int>(c.aTransportar.size()));
    for (int folha = 1; folha <= m.sheets; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const auto f = static_cast<std::size_t>(folha - 1);
      EXPECT_EQ(linhasDeProduto(m, folha), c.produtos[f]);
      EXPECT_EQ(linhasCom(m, 32, folha, "A TRANSPORTAR"),
                c.aTransportar[f] ? std::vector<int>{c.aTransportar[f]} : std::vector<int>{});
      EXPECT_EQ(linhasCom(m, 32, folha, "DE TRANSPORTE"),
                c.deTransporte[f] ? std::vector<int>{c.deTransporte[f]} : std::vector<int>{});
      // A continued sheet fills its boxes; the last one prints the totals.
      const bool continua = folha < m.sheets;
      EXPECT_EQ(textoEm(m, 50, 64, folha) == "DIVERSAS", continua);
      EXPECT_EQ(textoEm(m, 53, 78, folha), "CODIGO DO POSTO FISCAL: 0417");
      EXPECT_NE(textoEm(m, 3, 112, folha), "<nada>");
    }
  }
}

// An item observation takes the line below its item and a place of the sheet: 18 items and one observation fill the
// first sheet, and the sheet stays one.
TEST(DevolucoesLusvar, AnItemObservationTakesTheLineBelowAndAPlace) {
  Banco banco;
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, {43412});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  EXPECT_EQ(m.sheets, 1);
  std::vector<int> esperadas = {19, 20};
  for (int l = 22; l <= 37; ++l) esperadas.push_back(l);
  EXPECT_EQ(linhasDeProduto(m, 1), esperadas);
  const std::string observacao = textoEm(m, 21, 33);
  EXPECT_EQ(Length(observacao), 80u);
  EXPECT_EQ(observacao.rfind("Diferimento parcial do ICMS", 0), 0u);
}

// Numbering: a return already printed keeps its number and takes no lock; a new number whose entry invoice is
// printed or cancelled is not written on the return, but the sequence moves on to it, so the next return takes the
// next one.
TEST(DevolucoesLusvar, EveryPrintedNumberIsRecordedOnTheSequence) {
  struct Caso {
    const char* nome;
    std::vector<double> devolucoes;
    std::vector<std::string> impressos;  // per return, in the run's order
    std::vector<std::string> situacoes;
    std::string sequencia;
  };
  const Caso casos[] = {
      {"return already printed", {43407}, {"43407"}, {"I/43407"}, "43450"},
      {"entry invoice printed, then cancelled", {43408, 43409}, {"43451", "43452"}, {"G/", "G/"}, "43452"},
      // The run goes by the entry invoice's number: 43403 first.
      {"a return marked, then a new number", {43403, 43408}, {"43451", "43452"}, {"I/43451", "G/"}, "43452"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, c.devolucoes, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, static_cast<int>(c.devolucoes.size()));
    for (std::size_t i = 0; i < c.devolucoes.size(); ++i) {
      EXPECT_EQ(textoEm(m, 3, 130, static_cast<int>(i) + 1), c.impressos[i]);
      // What stays after the host's rollback was committed by the run itself.
      EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucoes[i])), c.situacoes[i]);
    }
    EXPECT_EQ(banco.sequencia(43403), c.sequencia);
  }
}

// A company without a sequence row is refused with a clear error; the return before it stays printed and marked.
TEST(DevolucoesLusvar, ACompanyWithoutSequenceIsRefusedAndTheEarlierReturnStays) {
  Banco banco;
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, {43403, 43411}, {.reverte = true});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("A empresa 43404 não possui sequência"), std::string::npos) << r.error;
  EXPECT_EQ(banco.situacao(43403), "I/43451");
  EXPECT_EQ(banco.situacao(43411), "G/");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);  // the first return's sheet went out
}

// A failure inside the numbering transaction, after the status block marked the return: the step rolls back, so the
// return and the sequence are as they were; the return before it stays printed, numbered and marked.
TEST(DevolucoesLusvar, AFailureInTheNumberingTransactionRollsItBack) {
  Banco banco;
  // The second return's write of its number to the sequence fails in the database.
  ASSERT_EQ(sqlite3_exec(banco.connection->impl().db,
                         "CREATE TRIGGER FALHA_SEQUENCIA BEFORE UPDATE ON VORNA_MAT__NOTA_SAIDA_SEQUENCIA "
                         "WHEN NEW.SEQUENCIA_NOTA = 43452 BEGIN SELECT RAISE(ABORT, 'sequencia recusada'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, {43403, 43404}, {.reverte = true});
  ASSERT_EQ(r.end, RunEnd::failed);
  EXPECT_NE(r.error.find("sequencia recusada"), std::string::npos) << r.error;
  EXPECT_EQ(banco.situacao(43403), "I/43451");
  EXPECT_EQ(banco.situacao(43404), "G/");
  EXPECT_EQ(banco.sequencia(43403), "43451");
  ASSERT_EQ(r.reports.size(), 1u);
  EXPECT_EQ(r.reports[0].model.sheets, 1);
  EXPECT_EQ(textoEm(r.reports[0].model, 3, 130), "43451");
}

// The number, the status and the sequence are written and committed (the status block's COMMIT follows its writes in
// the one block) before the return's first placement: when the block marks a return, the report holds only what the
// returns before it placed.
struct Colocacoes {
  TRDprint* impressora = nullptr;
  std::vector<std::size_t> aCadaMarca;  // the report's placements each time a return is marked
};
void marcada(sqlite3_context* contexto, int, sqlite3_value**) {
  auto* c = static_cast<Colocacoes*>(sqlite3_user_data(contexto));
  c->aCadaMarca.push_back(c->impressora ? c->impressora->current().placements.size() : 999999);
  sqlite3_result_null(contexto);
}

TEST(DevolucoesLusvar, EachReturnIsNumberedAndCommittedBeforeItsFirstPlacement) {
  Banco banco;
  Colocacoes colocacoes;
  sqlite3* db = banco.connection->impl().db;
  ASSERT_EQ(sqlite3_create_function(db, "vorna_teste_marcada", 0, SQLITE_UTF8, &colocacoes, marcada, nullptr, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TEMP TRIGGER MARCADA AFTER UPDATE OF SITUACAO ON VORNA_VEN__DEVOLUCAO_CLIENTE "
                         "BEGIN SELECT vorna_teste_marcada(); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // 43403 (19 items, one sheet), then 43404 (20 items, two sheets).
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoLusvar, {43403, 43404},
                              {.aoComecar = [&](TRDprint& rd) { colocacoes.impressora = &rd; }});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  ASSERT_EQ(m.sheets, 3);
  std::size_t daPrimeira = 0;
  for (const Placement& p : m.placements) daPrimeira += p.sheet == 1;
  EXPECT_GT(daPrimeira, 0u);
  EXPECT_EQ(colocacoes.aCadaMarca, (std::vector<std::size_t>{0, daPrimeira}));
}

// The header's sources: the entry invoice's rural property wins over the customer's columns; a customer abroad without
// property prints no CEP, UF or registration; the continued sheet masks the CEP.
TEST(DevolucoesLusvar, TheHeaderReadsThePropertyOrTheCustomer) {
  Banco banco;
  const PageModel m = banco.roda(ImpressaoNotaDevolucaoLusvar, {43401}).reports.at(0).model;
  EXPECT_EQ(textoEm(m, 11, 24), "43401- Açougue e Mercearia Boi Gordo Ltda");
  EXPECT_EQ(textoEm(m, 11, 101), "34567890000156");
  EXPECT_EQ(textoEm(m, 15, 75), "(37) 3242-4301");
  EXPECT_EQ(textoEm(m, 13, 109, 1), "35681000");
  EXPECT_EQ(textoEm(m, 13, 109, 2), "35681-000");
  EXPECT_EQ(textoEm(m, 13, 126), "15/12/2026");
  EXPECT_EQ(textoEm(m, 15, 126), " 08:15:30");
  const PageModel ex = banco.roda(ImpressaoNotaDevolucaoLusvar, {43410}).reports.at(0).model;
  EXPECT_EQ(textoEm(ex, 13, 24), "Avenida Corrientes 1234");
  for (const auto& [linha, coluna] : {std::pair{13, 109}, {15, 92}, {15, 102}, {11, 101}})
    EXPECT_EQ(textoEm(ex, linha, coluna), "") << linha << "," << coluna;
  EXPECT_EQ(textoEm(ex, 50, 30), "0");
}

}  // namespace
}  // namespace vorna
