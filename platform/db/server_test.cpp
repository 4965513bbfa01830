// The server engine's locks and its lost connections, on a database of the test server.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/server_fixture.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

int oracleCodeOf(Connection& c, const std::string& sql) {
  try {
    c.execute(sql);
  } catch (const EDBEngineError& e) {
    return e.oracleCode();
  }
  return 0;
}

int count(Connection& c) { return std::stoi(dbtest::firstValue(c, "SELECT COUNT(*) FROM VORNA.CLAUSULA_IN")); }

// A table lock, and a row locked by SELECT ... FOR UPDATE, make others wait up to their lock wait and then fail
// with ORA-00054; NOWAIT fails without waiting; queries go on under a table lock.
TEST(ServerLocks, WaitUpToTheSettingThenOra00054AndNowaitAtOnce) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto holder = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  holder->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)");
  holder->execute("COMMIT");
  ConnectionOptions o;
  o.path = database.conninfo();
  o.busyTimeoutMs = 200;
  Connection brief(o);
  o.busyTimeoutMs = 60000;
  Connection patient(o);

  holder->execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE");
  EXPECT_EQ(count(brief), 1);
  struct Attempt {
    Connection* by;
    const char* sql;
  };
  auto refused = [](const Attempt& a) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(oracleCodeOf(*a.by, a.sql), 54) << a.sql;
    // Far below the patient connection's minute: NOWAIT does not wait for the setting.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << a.sql;
  };
  for (const Attempt& a : {Attempt{&brief, "LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE"},
                           Attempt{&brief, "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (2)"},
                           Attempt{&patient, "LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE NOWAIT"}})
    refused(a);
  // The patient one waits for the lock and gets it when the holder commits.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder->execute("COMMIT");
  });
  EXPECT_EQ(oracleCodeOf(patient, "LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE"), 0);
  release.join();
  patient.execute("COMMIT");

  holder->execute("BEGIN FOR r IN (SELECT CHAVE FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1 FOR UPDATE) LOOP NULL; "
                  "END LOOP; END;");
  for (const Attempt& a : {Attempt{&brief, "UPDATE VORNA.CLAUSULA_IN SET NUMERO = 1 WHERE CHAVE = 1"},
                           Attempt{&patient, "BEGIN FOR r IN (SELECT CHAVE FROM VORNA.CLAUSULA_IN FOR UPDATE NOWAIT) "
                                             "LOOP NULL; END LOOP; END;"}})
    refused(a);
  holder->execute("ROLLBACK");
}

TEST(ServerTransactions, EachSessionKeepsItsOwnTemporaryRows) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  dbtest::expectSessionsKeepTheirOwnTemporaryRows(database.conninfo());
}

// A lock refused inside a transaction is undone alone: the work before it stays and the transaction goes on to take
// the lock once it is free. A refused lock that would have opened the transaction leaves none open.
TEST(ServerLocks, ARefusedLockLeavesTheTransactionAsItWas) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto holder = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  ConnectionOptions o;
  o.path = database.conninfo();
  o.mode = TransactionMode::Oracle;
  auto other = std::make_unique<Connection>(o);
  const std::string nowait = "LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE NOWAIT";
  holder->execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE");

  EXPECT_EQ(oracleCodeOf(*other, nowait), 54);
  EXPECT_FALSE(other->engineTransactionOpen());
  other->execute("INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE) VALUES (777)");
  EXPECT_EQ(oracleCodeOf(*other, nowait), 54);
  EXPECT_EQ(oracleCodeOf(*other, nowait), 54);
  holder->execute("COMMIT");
  EXPECT_EQ(oracleCodeOf(*other, nowait), 0);
  other->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5)");
  other->commit();
  Connection after(o);
  EXPECT_EQ(count(after), 1);
  EXPECT_EQ(dbtest::firstValue(after, "SELECT COUNT(*) FROM VORNA_VEN.ENTIDADE WHERE ID_ENTIDADE = 777"), "1");
}

// A connection whose server session ends (a restart, a cut) fails with an engine error that names the loss, and
// its uncommitted work is not reported as committed.
TEST(ServerLocks, ALostConnectionIsAnEngineErrorAndItsWorkIsNotCommitted) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto lost = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  lost->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)");
  dbtest::serverAdmin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + database.name() +
                      "' AND pid <> pg_backend_pid()");
  try {
    lost->commit();
    ADD_FAILURE() << "a commit on a lost connection passed for done";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.oracleCode(), 3113) << e.what();
    EXPECT_NE(std::string(e.what()).find("o servidor encerrou a sessão"), std::string::npos) << e.what();
  }
  EXPECT_EQ(oracleCodeOf(*lost, "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (2)"), 3113);
  ConnectionOptions o;
  o.path = database.conninfo();
  Connection after(o);
  EXPECT_EQ(count(after), 0);
}

// A session that ends while a statement prepared before runs (in one pipeline with its savepoint): the statement, the
// rollback after it and every statement after that tell the lost connection in the clerk's language, never libpq's
// complaint about pipeline mode.
TEST(ServerLocks, ASessionEndedInAPreparedStatementIsTheLostConnectionToTheRollbackToo) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto lost = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  const std::string insert = "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)";
  lost->execute(insert);
  lost->execute(insert);  // prepared now: the next run is pipelined
  dbtest::serverAdmin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" + database.name() +
                      "' AND pid <> pg_backend_pid()");
  const auto expectLost = [](const std::function<void()>& step, const char* what) {
    try {
      step();
      ADD_FAILURE() << what << " passed on a lost connection";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.oracleCode(), 3113) << what << ": " << e.what();
      EXPECT_EQ(std::string(e.what()).find("pipeline"), std::string::npos) << what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("o servidor"), std::string::npos) << what << ": " << e.what();
    }
  };
  expectLost([&] { lost->execute(insert); }, "the statement");
  expectLost([&] { lost->rollback(); }, "the rollback");
  expectLost([&] { lost->execute("SELECT 1 FROM DUAL"); }, "a statement after it");
  ConnectionOptions o;
  o.path = database.conninfo();
  Connection after(o);
  EXPECT_EQ(count(after), 0);
}

// A planned failure on the server is a lost server: the N-th statement or commit fails with ORA-03113, and so does
// everything after it on that connection (the rollback too); what it held is not stored.
TEST(ServerLocks, APlannedFailureLosesTheServerAndItsWork) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo()).reset();
  ConnectionOptions o;
  o.path = database.conninfo();
  for (const PlannedFailure& planned : {PlannedFailure::of(PlannedFailure::At::statement, 2),
                                       PlannedFailure::of(PlannedFailure::At::commit, 1)}) {
    o.failure = planned;
    Connection c(o);
    c.execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)");
    EXPECT_EQ(oracleCodeOf(c, planned.at == PlannedFailure::At::commit ? "COMMIT" : "SELECT 1 FROM DUAL"), 3113);
    EXPECT_EQ(oracleCodeOf(c, "SELECT 1 FROM DUAL"), 3113);
    EXPECT_THROW(c.commit(), EDBEngineError);
    EXPECT_THROW(c.rollback(), EDBEngineError);
  }
  o.failure.reset();
  Connection after(o);
  EXPECT_EQ(count(after), 0);
}

// Inside a transaction a statement that fails is undone alone, whether the server sees it for the first time or runs
// the form it prepared for an earlier run: the work before it stays, and the transaction goes on.
TEST(ServerTransactions, AFailedStatementIsUndoneAloneTheFirstTimeAndWhenPrepared) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto c = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  // One row where the table is empty; a division by zero once it holds one.
  const std::string once = "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) SELECT 1 / (COUNT(*) - 1) FROM VORNA.CLAUSULA_IN";
  EXPECT_EQ(oracleCodeOf(*c, once), 0);
  EXPECT_EQ(oracleCodeOf(*c, once), 1476);
  EXPECT_EQ(oracleCodeOf(*c, once), 1476);
  EXPECT_EQ(count(*c), 1);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(oracleCodeOf(*c, "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (7)"), 0);
  c->commit();
  ConnectionOptions o;
  o.path = database.conninfo();
  Connection after(o);
  EXPECT_EQ(count(after), 3);
}

// Rows joined by '|', columns by ';', each value as its field's AsString; an error as its Oracle code.
std::string answer(Connection& c, const std::string& sql) {
  try {
    return dbtest::readQuery(c, sql, [](TQuery& q) {
      std::string out;
      for (bool first = true; !q.Eof(); q.Next(), first = false) {
        if (!first) out += '|';
        for (int i = 0; i < q.FieldCount(); ++i) out += (i ? ";" : "") + q.Fields()[i].AsString();
      }
      return out;
    });
  } catch (const EDBEngineError& e) {
    return "ORA-" + std::to_string(e.oracleCode());
  }
}

// Statement forms whose translation the server once refused or misread: each gives the embedded engine's answer,
// also when it runs again from the form the server prepared for its first run.
TEST(ServerTranslation, FormsTheServerReadsAsTheEmbeddedEngine) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  auto server = dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  auto embedded = dbtest::fixtureConnection();
  const dbtest::Case cases[] = {
      {"a quotient as a function's first argument", "SELECT ROUND(VALOR / 7, 3) FROM VORNA_MAT.NOTA_SAIDA "
                                                    "WHERE NOTA_SAIDA = 456", "1,071"},
      {"quotients inside nested functions' arguments",
       "SELECT ROUND((VALOR - ROUND(VALOR * (10 / 100), 2)) * (50 / 100), 2) FROM VORNA_MAT.NOTA_SAIDA "
       "WHERE NOTA_SAIDA = 458", "0,9"},
      {"a window of quotients rounded", "SELECT ROUND(SUM(NVL(VALOR, 0) / 3) OVER (), 2) FROM VORNA_MAT.NOTA_SAIDA "
                                        "WHERE NOTA_SAIDA = 456", "2,5"},
      {"a zero divisor inside a function's argument", "SELECT ROUND(VALOR / (VALOR - 2), 2) FROM VORNA_MAT.NOTA_SAIDA "
                                                      "WHERE NOTA_SAIDA = 458", "ORA-1476"},
      {"a text compared with a number column", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA "
                                               "WHERE NOTA_SAIDA || NULL = NOTA_SAIDA", "3"},
      {"a text below a number column, as numbers ('2' < 11)", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA "
                                                             "WHERE CODIGO_CLIENTE || NULL < SEQUENCIAL_NOTA_SAIDA", "3"},
      {"a number column above a text, as numbers", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA "
                                                   "WHERE SEQUENCIAL_NOTA_SAIDA > CODIGO_CLIENTE || ''", "3"},
      {"a text literal compared with a text", "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE WHERE UF = 'SP'", "1"},
      {"a NULL of a DISTINCT part takes the number's type",
       "SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456 UNION ALL "
       "SELECT DISTINCT NULL FROM VORNA_FIN.CLIENTE ORDER BY 1", "456|"},
      {"'' of a DISTINCT part takes the date's type",
       "SELECT DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456 UNION ALL SELECT DISTINCT '' FROM DUAL",
       "14/12/2026|"},
      {"a text of a two-digit year is that year, as Oracle reads the session's format",
       "SELECT TO_CHAR(TO_DATE('11/03/27'), 'DD/MM/YYYY') FROM DUAL", "11/03/0027"},
      {"a text of the session's format with other punctuation", "SELECT TO_CHAR(TO_DATE('11-03-2027'), 'DD/MM/YYYY') "
                                                                "FROM DUAL", "11/03/2027"},
      {"ROWNUM inside aggregates numbers the rows once each",
       "SELECT MAX(ROWNUM), SUM(ROWNUM), COUNT(*) FROM VORNA_MAT.NOTA_SAIDA", "3;6;3"},
      {"ROWNUM inside a grouped aggregate numbers the rows before they are grouped",
       "SELECT SUM(N), COUNT(*) FROM (SELECT CODIGO_CLIENTE, SUM(ROWNUM) N FROM VORNA_MAT.NOTA_SAIDA "
       "GROUP BY CODIGO_CLIENTE)", "6;2"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    const std::string expected = answer(*embedded, k.sql);
    EXPECT_EQ(expected, k.expected) << k.sql;
    for (int run = 0; run < 2; ++run) EXPECT_EQ(answer(*server, k.sql), expected) << k.sql << " (run " << run << ")";
  }
}

// A server that takes the connection and never answers: the connection ends after its connect timeout, the
// string's connect_timeout winning over the setting, as ORA-12154 naming the time.
TEST(ServerTimeouts, ASilentServerEndsAfterTheConnectTimeout) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vorna_silent_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = (dir / ".s.PGSQL.5432").string();
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 16), 0);  // connections wait in the backlog, never answered
  struct Case {
    const char* setting;
    std::string extra;
    const char* said;
  };
  for (const Case& k : {Case{"2", "", "não respondeu em 2 s"}, Case{"30", " connect_timeout=3", "não respondeu em 3 s"}}) {
    ::setenv("VORNA_CONNECT_TIMEOUT_SECONDS", k.setting, 1);
    ConnectionOptions o;
    o.path = "host=" + dir.string() + " dbname=vorna user=vorna" + k.extra;
    const auto start = std::chrono::steady_clock::now();
    try {
      Connection c(o);
      ADD_FAILURE() << "connected to a server that never answers";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.oracleCode(), 12154);
      EXPECT_NE(std::string(e.what()).find(k.said), std::string::npos) << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << o.path;
  }
  ::setenv("VORNA_CONNECT_TIMEOUT_SECONDS", "0", 1);
  ConnectionOptions bad;
  bad.path = "host=" + dir.string() + " dbname=vorna";
  EXPECT_THROW(Connection c(bad), EDatabaseError);  // not a time: refused before connecting
  ::unsetenv("VORNA_CONNECT_TIMEOUT_SECONDS");
  ::close(listener);
  std::filesystem::remove_all(dir);
}

// A statement that runs past its time beyond the lock wait is cancelled by the server: ORA-01013, the connection
// still usable.
TEST(ServerTimeouts, AStatementPastItsTimeIsCancelled) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  dbtest::serverAdmin("CREATE VIEW vorna.espera AS SELECT 1 AS x FROM pg_sleep(30)", database.conninfo());
  ::setenv("VORNA_STATEMENT_TIMEOUT_SECONDS", "1", 1);
  ConnectionOptions o;
  o.path = database.conninfo();
  o.busyTimeoutMs = 0;
  Connection c(o);
  ::unsetenv("VORNA_STATEMENT_TIMEOUT_SECONDS");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(oracleCodeOf(c, "SELECT X FROM VORNA.ESPERA"), 1013);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  EXPECT_EQ(dbtest::firstValue(c, "SELECT 7 FROM DUAL"), "7");
}

// A routine's function that the database lacks is made at first use by one connection, under the install's lock in
// a transaction of its own: connections that meet it at once all run, none fails on another's copy, the print's own
// transaction makes nothing (its rollback keeps the function), and its name is the same for every user.
TEST(ServerFunctions, MadeOnceAtFirstUseByConnectionsThatMeetItTogether) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase database;
  dbtest::fixtureConnection(TransactionMode::Oracle, database.conninfo());
  RoutineInfo routine;
  routine.name = "VORNA.DOBRO";
  routine.result = RoutineResult::Number;
  routine.params = {"N"};
  routine.body = "SELECT TO_NUMBER(:N) * 2 FROM DUAL";
  const std::string functions = "SELECT count(*) FROM pg_proc WHERE proname LIKE 'ora_fn_vorna_dobro_%'";
  std::vector<std::unique_ptr<Connection>> sessions;
  for (int k = 0; k < 6; ++k) {
    ConnectionOptions o;
    o.path = database.conninfo();
    o.userName = "CAIXA" + std::to_string(k % 3);
    sessions.push_back(std::make_unique<Connection>(o));
    sessions.back()->registerSqlRoutine(routine);
  }
  std::vector<std::string> answers(sessions.size());
  std::vector<std::thread> together;
  for (std::size_t k = 0; k < sessions.size(); ++k)
    together.emplace_back([&, k] {
      try {
        Connection& c = *sessions[k];
        c.execute("UPDATE VORNA.CLAUSULA_IN SET NUMERO = 1 WHERE 1 = 0");  // a transaction open, as a print's
        answers[k] = dbtest::firstValue(c, "SELECT VORNA.DOBRO(" + std::to_string(k) + ") FROM DUAL");
        c.rollback();
      } catch (const std::exception& e) {
        answers[k] = e.what();
      }
    });
  for (auto& t : together) t.join();
  for (std::size_t k = 0; k < sessions.size(); ++k) EXPECT_EQ(answers[k], std::to_string(2 * k)) << "session " << k;
  EXPECT_EQ(dbtest::serverSelect(functions, database.conninfo()).at(0).at(0), "1");
}

}  // namespace
}  // namespace vorna
