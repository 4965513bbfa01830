// The shell's windows over a small host database: products and cuts to look up, a company, the inconsistency tables and
// the host routines of the error window (which record their calls), on the shell's test connection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/app.h"
#include "platform/ui/kit.h"
#include "shell/erro.h"
#include "shell/library.h"
#include "shell/pesquisa_global.h"
#include "shell/pesquisa_global2.h"
#include "shell/pesquisa_global5.h"
#include "shell/pesquisa_global5_report.h"
#include "tests/support/shell_fixture.h"

namespace vorna::testing {

// Stands one day behind the process clock that SetUp installs: 14 December 2026 at 09:15 here, 15
// December there. A date taken from the wrong clock therefore shows up as a different day.
class FixedServerClock : public ServerClock {
 public:
  TDateTime now() const override { return EncodeDate(2026, 12, 14) + EncodeTime(9, 15, 0, 0); }
};

// The leading :: on the base is needed, because inside this namespace a plain testing means
// vorna::testing, not GoogleTest.
class WindowsFixture : public ::testing::Test {
 protected:
  testing::ShellDatabase host;
  HeadlessWindowPort port;
  // Read once, in SetUp, so a derived fixture has to change it before calling this SetUp; setting
  // it in a test body has no effect on the port.
  bool headless = true;  // false: the views the process has (Qt)
  std::vector<std::string> explained;  // what mensagem_erro was asked
  std::vector<std::string> procedures;
  // Looked at on each call of the routine, so a test may switch it on and off midway.
  bool explanationFails = false;
  std::shared_ptr<Clock> previousClock;

  void SetUp() override {
    Connection& c = *host.connection;
    c.setClock(std::make_shared<FixedServerClock>());
    // setClock returns the clock it replaces, kept so that TearDown can put it back for the tests
    // that follow.
    previousClock = setClock(fixedClock(EncodeDate(2026, 12, 15)));
    c.execute("CREATE TABLE VORNA.PRODUTO (CODIGO NUMBER, NOME VARCHAR2(60), ROWID_TEXTO VARCHAR2(10))");
    // Each entry is pasted into VALUES as SQL, hence the doubled quote: row 4 is stored as Pão
    // d'alho. Rows 3 and 5 differ in the case of their first letter, so a case-sensitive search
    // for "costela" finds only 5.
    const char* products[] = {"1, 'Alcatra', 'a'", "2, 'Picanha', 'b'", "3, 'Costela do dia', 'c'",
                              "4, 'Pão d''alho', 'd'", "5, 'costela magra', 'e'"};
    for (const char* p : products) c.execute(std::string("INSERT INTO VORNA.PRODUTO VALUES (") + p + ")");
    c.execute("INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'Frigorífico Vorna Ltda')");
    // Cuts with an active flag (1, 0 and none) for the report lookup.
    c.execute("CREATE TABLE VORNA.TIPO_CORTE (CODIGO NUMBER, DESCRICAO VARCHAR2(60), ATIVO NUMBER)");
    // ATIVO = 1 selects codes 1, 2 and 4, and ATIVO = 0 selects 3 and 5. Code 6 meets neither, nor
    // ATIVO <> 1, because comparing with NULL is never true.
    const char* cuts[] = {"1, 'Acém', 1", "2, 'Maminha', 1", "3, 'Músculo traseiro', 0", "4, 'Cupim', 1",
                          "5, 'Fraldinha', 0", "6, 'Lagarto', NULL"};
    for (const char* cut : cuts) c.execute(std::string("INSERT INTO VORNA.TIPO_CORTE VALUES (") + cut + ")");
    // Both tables need the same columns in the same order, since the recording procedure below
    // copies rows with SELECT *.
    for (const char* table : {"INCONSISTENCIA_CONTABILIZACAO", "INCONSISTENCIA_PENDENTE"})
      c.execute(std::string("CREATE TABLE VORNA_FIS.") + table +
                " (CHAVE NUMBER, CODIGO_EMPRESA NUMBER, DATA DATE, DESCRICAO_ERRO VARCHAR2(2000), DOCUMENTO NUMBER, "
                "ESPECIE VARCHAR2(20))");
    c.registerFunction("VORNA.PKG_ERRO.MENSAGEM_ERRO", RoutineResult::String,
                       [this](Connection&, const std::vector<Variant>& args) {
                         // Recorded before the failure check, so a call that ends in the error is
                         // still listed.
                         explained.push_back(args.at(0).toString());
                         if (explanationFails) throw EDBEngineError(6550, "ORA-06550: MENSAGEM_ERRO inválida");
                         if (args.at(0).toString() == "vazio") return Variant::Null();
                         return Variant::fromString("Explicado: " + args.at(0).toString());
                       });
    c.registerProcedure("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA",
                        [this](Connection& conn, const std::vector<Variant>&) {
                          procedures.push_back("grava");
                          // Copies the pending rows without removing them; a second call before
                          // the clearing procedure would copy them again.
                          conn.execute("INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO SELECT * FROM "
                                       "VORNA_FIS.INCONSISTENCIA_PENDENTE");
                          return Variant();
                        });
    c.registerProcedure("VORNA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA",
                        [this](Connection& conn, const std::vector<Variant>&) {
                          procedures.push_back("zera");
                          conn.execute("DELETE VORNA_FIS.INCONSISTENCIA_PENDENTE");
                          return Variant();
                        });
    if (headless) setWindowPort(&port);
    LibraryStartUp();
    // Comes after the tables and routines are in place, so whatever it looks up on the connection
    // already exists.
    DBSync(0, host.word(), 0);
  }
  void TearDown() override {
    // Runs while the port and the fixed clock are still installed. The port is a member of this
    // fixture, so the global pointer to it must be cleared before the fixture is destroyed.
    LibExit();
    setWindowPort(nullptr);
    setClock(previousClock);
  }

  // Raises an error inside a person's action, as a window's handler would.
  void failInAWindow(const std::string& message) {
    TForm somewhere(nullptr);
    TToolButton button(&somewhere, "B", "B");
    button.OnClick = [&] { throw EDatabaseError(message); };
    button.userClick();
  }
  // The key also gives the day and the document number: key 3 yields 13/12/2026 and document 5003.
  // Keys must be single digits, as 10 would build the day 110, and a quote in the description must
  // arrive doubled.
  void pending(int key, const std::string& description) {
    host.connection->execute(
        "INSERT INTO VORNA_FIS.INCONSISTENCIA_PENDENTE VALUES (" + std::to_string(key) +
        ", 1, TO_DATE('1" + std::to_string(key) + "/12/2026', 'DD/MM/YYYY'), '" + description + "', " +
        std::to_string(5000 + key) + ", 'NF')");
  }
  TF_PesquisaGlobal5& lookup() { return *F_PesquisaGlobal5; }
};


}  // namespace vorna::testing
