// The JorvelNorte and Rulmet return forms, run on the demo returns with the host's own returns window as the owner:
// golden placement lists, the observation's two lines, the entry-tax table, the numbering from the sequence and what
// the database holds after a run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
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

using Rotina = void (*)(TComponent*, TRDprint*);

class Banco : public BancoDevolucoes {
 public:
  explicit Banco(int controlaFormulario = 0) : BancoDevolucoes("host/demo/returns_lusvar_jorvelnorte_rulmet.sql") {
    executa("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = " + std::to_string(controlaFormulario));
  }
  // On a database file that a second connection opens.
  explicit Banco(const std::string& arquivo)
      : BancoDevolucoes("host/demo/returns_lusvar_jorvelnorte_rulmet.sql", arquivo) {
    executa("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = 0");
  }
};

struct Forma {
  const char* nome;
  Rotina rotina;
  int numero, observacao, colunaObservacao, rotulo, colunaRotulo, primeiroItem, colunaDescricao;
};
const Forma kJorvelNorte{"JorvelNorte", ImpressaoNotaDevolucaoJorvelNorte, 2, 36, 11, 52, 4, 22, 11};
const Forma kRulmet{"Rulmet", ImpressaoNotaDevolucaoRulmet, 7, 41, 9, 57, 10, 28, 18};
const Forma kFormas[] = {kJorvelNorte, kRulmet};

TEST(DevolucoesJorvelNorteRulmet, EachFormAgainstItsGoldenNumberedFromTheSequence) {
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(f.nome);
    Banco banco;
    ResultadoRun r = banco.roda(f.rotina, {43421});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.sheets, 1);
    EXPECT_EQ(m.geometry.lpp, 0);
    EXPECT_EQ(m.geometry.pitch, 4);
    expectGoldenPage(m, std::string(f.nome == std::string("Rulmet") ? "rulmet" : "jorvelnorte") + "_43421.txt");
    // Rulmet always goes to the preview, and writes there as well.
    EXPECT_EQ(r.reports[0].outcome, f.rotina == ImpressaoNotaDevolucaoRulmet ? ReportOutcome::Previewed
                                                                               : ReportOutcome::Printed);
    EXPECT_EQ(banco.situacao(43421), "I/43501");
    EXPECT_EQ(banco.sequencia(43405), "43501");
  }
}

// The observation: up to 120 characters whole on its line; 121 to 150 whole as well; past 150 the rest below.
TEST(DevolucoesJorvelNorteRulmet, TheObservationGoesOnOneOrTwoLines) {
  struct Caso {
    int devolucao;
    long primeira;       // the first line's length
    std::string segunda;  // the second line; "<nada>": none
  };
  const Caso casos[] = {{43423, 120, "<nada>"}, {43424, 121, "<nada>"}, {43425, 150, "Z"}, {43426, 0, "<nada>"}};
  for (const Forma& f : kFormas)
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.devolucao));
      Banco banco;
      const PageModel m = banco.roda(f.rotina, {static_cast<double>(c.devolucao)}).reports.at(0).model;
      EXPECT_EQ(static_cast<long>(Length(textoEm(m, f.observacao, f.colunaObservacao))), c.primeira);
      EXPECT_EQ(textoEm(m, f.observacao + 1, f.colunaObservacao), c.segunda);
    }
}

// The entry-tax label prints without rows too; its rows follow it without limit.
TEST(DevolucoesJorvelNorteRulmet, TheEntryTaxTableHasItsLabelAndItsRows) {
  const std::string rotulo = "Nat. Op. Base Calculo ICMS" + std::string(21, ' ') + "Valor do ICMS  Aliquota";
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(f.nome);
    Banco banco;
    const PageModel tres = banco.roda(f.rotina, {43421}).reports.at(0).model;
    EXPECT_EQ(textoEm(tres, f.rotulo, f.colunaRotulo), rotulo);
    std::vector<int> linhas;
    for (const auto& [linha, texto] : naColuna(tres, f.colunaRotulo))
      if (linha > f.rotulo) linhas.push_back(linha);
    EXPECT_EQ(linhas, (std::vector<int>{f.rotulo + 1, f.rotulo + 2, f.rotulo + 3}));
    const PageModel nenhuma = banco.roda(f.rotina, {43426}).reports.at(0).model;
    EXPECT_EQ(textoEm(nenhuma, f.rotulo, f.colunaRotulo), rotulo);
    EXPECT_EQ(textoEm(nenhuma, f.rotulo + 1, f.colunaRotulo), "<nada>");
  }
}

// A customer without CGC prints the separators alone; items run past the item area, one line each.
TEST(DevolucoesJorvelNorteRulmet, EmptyDocumentsAndItemsPastTheArea) {
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(f.nome);
    Banco banco;
    const int colunaCgc = f.rotina == ImpressaoNotaDevolucaoRulmet ? 115 : 110;
    const int linhaCgc = f.rotina == ImpressaoNotaDevolucaoRulmet ? 17 : 10;
    EXPECT_EQ(textoEm(banco.roda(f.rotina, {43427}).reports.at(0).model, linhaCgc, colunaCgc), "..-");
    EXPECT_EQ(textoEm(banco.roda(f.rotina, {43428}).reports.at(0).model, linhaCgc, colunaCgc), "../-");
    const PageModel m = banco.roda(f.rotina, {43432}).reports.at(0).model;
    EXPECT_EQ(m.sheets, 1);
    std::vector<int> linhas;
    for (const auto& [linha, texto] : naColuna(m, f.colunaDescricao))
      if (texto.find("RESFRIADO LUSVAR") != std::string::npos) linhas.push_back(linha);
    ASSERT_EQ(linhas.size(), 25u);
    EXPECT_EQ(linhas.front(), f.primeiroItem);
    EXPECT_EQ(linhas.back(), f.primeiroItem + 24);
  }
}

// Numbering: the sequence while controla_formulario is 0 and the entry invoice is not printed; otherwise the stored
// number. Every new number is recorded: by the status block, or, where the status test passes the return over, by
// the sequence's advance, so the next return takes the next number.
TEST(DevolucoesJorvelNorteRulmet, EveryNewNumberIsRecorded) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    int controla;
    std::vector<double> devolucoes;
    std::set<std::string> impressos;
    std::vector<std::string> situacoes;
    std::string sequencia;
  };
  const Caso casos[] = {
      // The database gives 43423 first: it takes 43501 and is marked; 43429 then takes 43502, which only the
      // sequence records.
      {"JorvelNorte, entry invoice cancelled: the sequence moves on", ImpressaoNotaDevolucaoJorvelNorte, 0,
       {43429, 43423}, {"43501", "43502"}, {"G/", "I/43501"}, "43502"},
      {"Rulmet writes a cancelled entry invoice's return", ImpressaoNotaDevolucaoRulmet, 0, {43429}, {"43501"},
       {"I/43501"}, "43501"},
      {"entry invoice printed: its stored number, nothing written", ImpressaoNotaDevolucaoJorvelNorte, 0, {43430},
       {"43430"}, {"G/"}, "43500"},
      {"controla_formulario 1: the stored number, the sequence never lowered", ImpressaoNotaDevolucaoJorvelNorte, 1,
       {43423}, {"43423"}, {"I/43423"}, "43500"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco(c.controla);
    ResultadoRun r = banco.roda(c.rotina, c.devolucoes, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    std::set<std::string> impressos;
    for (int folha = 1; folha <= m.sheets; ++folha) {
      const Forma& f = c.rotina == ImpressaoNotaDevolucaoRulmet ? kRulmet : kJorvelNorte;
      const int coluna = c.rotina == ImpressaoNotaDevolucaoRulmet ? 144 : 145;
      impressos.insert(textoEm(m, f.numero, coluna, folha));
    }
    EXPECT_EQ(impressos, c.impressos);
    for (std::size_t i = 0; i < c.devolucoes.size(); ++i)
      EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucoes[i])), c.situacoes[i]);
    EXPECT_EQ(banco.sequencia(43405), c.sequencia);
  }
}

// Refusals: a declined print confirmation reads, prints and writes nothing; a company without a sequence row is
// refused with a clear error and nothing is written.
TEST(DevolucoesJorvelNorteRulmet, RefusalsWriteNothing) {
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(f.nome);
    Banco banco;
    ResultadoRun nao = banco.roda(f.rotina, {43421}, {.printDialog = {false}});
    EXPECT_EQ(nao.end, RunEnd::returned);
    EXPECT_TRUE(nao.reports.empty());
    EXPECT_EQ(banco.situacao(43421), "G/");
    ResultadoRun semSequencia = banco.roda(f.rotina, {43431}, {.reverte = true});
    EXPECT_EQ(semSequencia.end, RunEnd::failed);
    EXPECT_NE(semSequencia.error.find("A empresa 43404 não possui sequência"), std::string::npos);
    EXPECT_EQ(banco.situacao(43431), "G/");
  }
}

// ---- the sequence lock on a database file that a second connection opens ----------------------------------------

// Another workstation asks for the sequence while the run holds it for a new number: from inside the run's write of
// that number to the sequence (the status block's, or the advance's where the status test passes the return over),
// before its COMMIT, a second connection on a thread of its own takes the lock, waiting as long as it must, and reads
// the sequence.
class DevolucoesJorvelNorteTrava : public ::testing::Test {
 protected:
  DevolucoesJorvelNorteTrava()
      : arquivo(std::filesystem::temp_directory_path() /
                ("vorna_jorvelnorte_" + std::to_string(::getpid()) + ".db")) {
    std::filesystem::remove(arquivo);
    ::setenv("VORNA_LOCK_WAIT_SECONDS", "1", 1);  // a lock that should not be taken makes the run fail soon
    banco = std::make_unique<Banco>(arquivo.string());
    ::unsetenv("VORNA_LOCK_WAIT_SECONDS");
    sqlite3* db = banco->connection->impl().db;
    EXPECT_EQ(sqlite3_create_function(db, "vorna_teste_outra_estacao", 0, SQLITE_UTF8, this, &DevolucoesJorvelNorteTrava::gancho,
                                      nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "CREATE TEMP TRIGGER OUTRA_ESTACAO AFTER UPDATE OF SEQUENCIA_NOTA ON "
                           "VORNA_MAT__NOTA_SAIDA_SEQUENCIA BEGIN SELECT vorna_teste_outra_estacao(); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ConnectionOptions o;
    o.path = arquivo.string();
    o.mode = TransactionMode::Oracle;
    o.busyTimeoutMs = 30000;
    segunda = std::make_unique<Connection>(o);
  }
  ~DevolucoesJorvelNorteTrava() override {
    if (outra.joinable()) outra.join();
    segunda.reset();
    banco.reset();
    std::filesystem::remove(arquivo);
  }

  static void gancho(sqlite3_context* contexto, int, sqlite3_value**) {
    auto* self = static_cast<DevolucoesJorvelNorteTrava*>(sqlite3_user_data(contexto));
    if (!self->outra.joinable()) {
      self->outra = std::thread([self] { self->outraEstacao(); });
      // Time enough for the second connection to take a lock nobody held.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      self->tomadaAntesDoCommit = self->tomada.load();
    }
    sqlite3_result_null(contexto);
  }
  // On the second connection, opened before the run, so that the thread does nothing but ask for the lock.
  void outraEstacao() {
    segunda->execute("BEGIN LOCK TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA IN EXCLUSIVE MODE; END;");
    tomada = true;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(segunda->impl().db,
                       "SELECT SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 43405", -1, &q,
                       nullptr);
    if (q != nullptr && sqlite3_step(q) == SQLITE_ROW) sequenciaLida = sqlite3_column_int64(q, 0);
    sqlite3_finalize(q);
    segunda->rollback();
  }

  std::filesystem::path arquivo;
  std::unique_ptr<Banco> banco;
  std::unique_ptr<Connection> segunda;
  std::thread outra;
  std::atomic<bool> tomada{false};
  bool tomadaAntesDoCommit = true;
  long long sequenciaLida = 0;
};

TEST_F(DevolucoesJorvelNorteTrava, ASecondConnectionWaitsForTheCommitThatRecordsTheNumberAndTakesTheNext) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    double devolucao;
  };
  const Caso casos[] = {
      {"JorvelNorte: the status block's COMMIT", ImpressaoNotaDevolucaoJorvelNorte, 43423},
      {"JorvelNorte, entry invoice cancelled: the advance's COMMIT", ImpressaoNotaDevolucaoJorvelNorte, 43429},
      {"Rulmet: the status block's COMMIT", ImpressaoNotaDevolucaoRulmet, 43421},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    banco->executa("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 43500 WHERE CODIGO_EMPRESA = 43405");
    if (outra.joinable()) outra.join();
    outra = std::thread();
    tomada = false;
    tomadaAntesDoCommit = true;
    sequenciaLida = 0;
    ResultadoRun r = banco->roda(c.rotina, {c.devolucao}, {.reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    ASSERT_TRUE(outra.joinable()) << "the run wrote no number to the sequence";
    outra.join();
    EXPECT_FALSE(tomadaAntesDoCommit);  // it waited on the run's lock
    EXPECT_EQ(sequenciaLida, 43501);    // and then found the run's number recorded: its next is 43502
    EXPECT_EQ(banco->sequencia(43405), "43501");
  }
}

}  // namespace
}  // namespace vorna
