// DML and DDL: DELETE without FROM, UPDATE with an alias, conversions on INSERT, the schema scripts' DDL and
// their row triggers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"
#include "tests/support/server_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

// Rows are joined with '|' and fields with ';', and a NULL shows as an empty field. With 458
// deleted, 456 and 457 remain; 456 ends at 15, so its VALOR was 7,5 before the update doubled it.
TEST_F(Answers, DmlForms) {
  conn->execute("DELETE VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 458");
  conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA N SET N.SITUACAO = 'I', N.VALOR = N.VALOR * 2 WHERE N.NOTA_SAIDA = 456");
  // The number arrives as a text with a decimal comma and the date as a day-first text. Each
  // INSERT leaves out the column the other one fills, so either row also shows one NULL.
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 0 , '1,5' )");
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 1 , '24/12/2026' )");
  EXPECT_EQ(rows("SELECT NOTA_SAIDA, SITUACAO, VALOR FROM VORNA_MAT.NOTA_SAIDA ORDER BY 1"), "456;I;15|457;N;");
  EXPECT_EQ(rows("SELECT CHAVE, NUMERO, DATA FROM VORNA.CLAUSULA_IN ORDER BY CHAVE"), "0;1,5;|1;;24/12/2026");
  // The joined text above would look the same for a text column, so the field type is checked on
  // its own.
  EXPECT_EQ(typeOf("SELECT DATA FROM VORNA.CLAUSULA_IN"), TFieldType::ftDateTime);
}

// The view is created twice on purpose: the second CREATE OR REPLACE has to replace the first. The
// INSERT names A alone, so D and S come from their defaults.
TEST(Script, DdlDefaultsViewsAndIndexes) {
  auto c = dbtest::fixtureConnection();
  c->executeScript(
      "CREATE TABLE VORNA.T2 (A NUMBER(10) DEFAULT 0 NOT NULL, D DATE DEFAULT SYSDATE, S VARCHAR2(10 CHAR) DEFAULT '',\n"
      "  CONSTRAINT PK_T2 PRIMARY KEY (A));\n"
      "CREATE UNIQUE INDEX VORNA.IX_T2 ON VORNA.T2 (D, A);\n"
      "CREATE OR REPLACE VIEW VORNA.V_T2 AS SELECT A, D, D + 1 AMANHA FROM VORNA.T2;\n"
      "CREATE OR REPLACE VIEW VORNA.V_T2 AS SELECT A, D, D + 1 AMANHA FROM VORNA.T2;\n"
      "INSERT INTO VORNA.T2 (A) VALUES (1);\n");
  // D was filled by its SYSDATE default, which makes the expected value the fixture connection's
  // clock. AMANHA adds the number 1 to a date, which is one day later at the same time.
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT D FROM VORNA.T2"), "14/12/2026 10:30:00");
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT AMANHA FROM VORNA.V_T2"), "15/12/2026 10:30:00");
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT COUNT(*) FROM VORNA.T2 WHERE S IS NULL"), "1");
  EXPECT_THROW(c->execute("INSERT INTO VORNA.T2 (A) VALUES (1)"), EDBEngineError);  // primary key
  EXPECT_THROW(c->execute("CREATE TABLE VORNA.T2 (A NUMBER)"), EDBEngineError);
  c->execute("DROP VIEW VORNA.V_T2");
  // The view is gone after DROP VIEW, and a query that names it must fail rather than answer with
  // no rows.
  EXPECT_THROW(dbtest::firstValue(*c, "SELECT * FROM VORNA.V_T2"), EDBEngineError);
}

// A row trigger of an updated column, as the host's schema writes its change logs: it fires for each row the update
// touches, sees :OLD and :NEW, and takes USER and SYSDATE from the connection whose update fires it.
TEST(Script, ARowTriggerOfAnUpdatedColumn) {
  // A file and not ":memory:", because a second connection opens the same database further down.
  // The process id keeps parallel runs apart, and a file left under that name is removed first.
  const std::string path = ::testing::TempDir() + "vorna_trigger_" + std::to_string(::getpid()) + ".db";
  std::remove(path.c_str());
  // DECODE matches NULL with NULL, so its result is 1 just when the old and new TIPO differ,
  // including a change from NULL. The second INSERT has no condition and so counts how often the
  // trigger fires.
  const std::string trigger =
      "CREATE OR REPLACE TRIGGER VORNA.T_PED_LOG\n"
      "AFTER UPDATE OF TIPO ON VORNA.T_PED\n"
      "FOR EACH ROW\n"
      "BEGIN\n"
      "  INSERT INTO VORNA.T_LOG (CHAVE, QUANDO, QUEM, ANTES, DEPOIS)\n"
      "  SELECT TO_CHAR(:OLD.ID), SYSDATE, USER, TO_CHAR(:OLD.TIPO), TO_CHAR(:NEW.TIPO) FROM DUAL\n"
      "   WHERE DECODE(:OLD.TIPO, :NEW.TIPO, 0, 1) = 1;\n"
      "  INSERT INTO VORNA.T_VISTO (ID) VALUES (:NEW.ID);\n"
      "END T_PED_LOG;\n"
      "/\n";
  {
    // The block ends this connection before the second one opens the same path.
    auto c = dbtest::fixtureConnection(TransactionMode::Oracle, path);
    c->executeScript("CREATE TABLE VORNA.T_PED (ID NUMBER, TIPO NUMBER, NOME VARCHAR2(10));\n"
                     "CREATE TABLE VORNA.T_VISTO (ID NUMBER);\n"
                     "CREATE TABLE VORNA.T_LOG (CHAVE VARCHAR2(20), QUANDO DATE, QUEM VARCHAR2(30), "
                     "ANTES VARCHAR2(20), DEPOIS VARCHAR2(20));\n" +
                     trigger + trigger +  // OR REPLACE: a second run replaces it
                     "INSERT INTO VORNA.T_PED (ID, TIPO) VALUES (700, 3);\n"
                     "INSERT INTO VORNA.T_PED (ID, TIPO) VALUES (701, 1.5);\n"
                     "INSERT INTO VORNA.T_PED (ID, TIPO) VALUES (702, NULL);\n"
                     "INSERT INTO VORNA.T_PED (ID, TIPO) VALUES (703, 4);\n");
    // Four rows are touched here and four again by the TIPO + 0 update, while the NOME update
    // fires nothing: 4 + 4 = 8 rows in T_VISTO. T_LOG gets three rows, for 700, 701 and 702.
    c->execute("UPDATE VORNA.T_PED SET TIPO = 4");          // 703 keeps its 4: no row for it
    c->execute("UPDATE VORNA.T_PED SET NOME = 'x'");        // another column: nothing
    c->execute("UPDATE VORNA.T_PED SET TIPO = TIPO + 0");   // the same values: nothing
    // The second connection reads and updates these rows, so they have to be committed before this
    // one closes.
    c->commit();
    // Each statement of the body runs for every row the update of the column touched.
    EXPECT_EQ(dbtest::firstValue(*c, "SELECT COUNT(*) FROM VORNA.T_VISTO"), "8");
  }
  // Another user and a clock set to the next day at 08:00 make it visible whose USER and SYSDATE
  // the trigger takes. The trigger itself is read back from the file.
  ConnectionOptions o;
  o.path = path;
  o.userName = "MARIA";
  o.clock = std::make_shared<dbtest::FixedServerClock>(EncodeDate(2026, 12, 15) + EncodeTime(8, 0, 0, 0));
  Connection maria(o);
  maria.execute("UPDATE VORNA.T_PED SET TIPO = 5 WHERE ID = 700");
  // The query finds its database through the shared session and the name "X"; Attach makes that
  // database work on the connection opened above.
  Session s;
  TDatabase db(nullptr, &s);
  db.setDatabaseName("X");
  db.Attach(&maria);
  TQuery q(nullptr, &s);
  q.setDatabaseName("X");
  // QUANDO comes first, so the second change of 700, made a day later, is listed last.
  q.SQL().Add("SELECT CHAVE, QUANDO, QUEM, ANTES, DEPOIS FROM VORNA.T_LOG ORDER BY QUANDO, CHAVE");
  std::vector<std::string> rows;
  for (q.Open(); !q.Eof(); q.Next()) {
    std::string row;
    for (int k = 0; k < q.FieldCount(); ++k) row += (k ? ";" : "") + q.Fields()[k].AsString();
    rows.push_back(row);
  }
  // The empty field of 702 is its old NULL, and 1,5 shows that TO_CHAR writes a decimal comma. The
  // last row starts from 4, the value the first connection left in 700.
  EXPECT_EQ(rows, (std::vector<std::string>{"700;14/12/2026 10:30:00;VORNA;3;4", "701;14/12/2026 10:30:00;VORNA;1,5;4",
                                            "702;14/12/2026 10:30:00;VORNA;;4",
                                            "700;15/12/2026 08:00:00;MARIA;4;5"}));
  q.Close();
  db.Detach();

  // Each text departs from the accepted form in one point: BEFORE, no FOR EACH ROW, a bind that is
  // neither :OLD nor :NEW, a DELETE in the body, an empty body.
  struct Refused {
    const char* sql;
    const char* part;
  };
  for (const Refused& r :
       {Refused{"CREATE TRIGGER VORNA.X BEFORE UPDATE OF TIPO ON VORNA.T_PED FOR EACH ROW BEGIN "
                "INSERT INTO VORNA.T_VISTO (ID) VALUES (1); END;", "ORA-00900"},
        Refused{"CREATE TRIGGER VORNA.X AFTER UPDATE OF TIPO ON VORNA.T_PED BEGIN "
                "INSERT INTO VORNA.T_VISTO (ID) VALUES (1); END;", "ORA-00900"},
        Refused{"CREATE TRIGGER VORNA.X AFTER UPDATE OF TIPO ON VORNA.T_PED FOR EACH ROW BEGIN "
                "INSERT INTO VORNA.T_VISTO (ID) VALUES (:ID); END;", "ORA-00900"},
        Refused{"CREATE TRIGGER VORNA.X AFTER UPDATE OF TIPO ON VORNA.T_PED FOR EACH ROW BEGIN "
                "DELETE VORNA.T_VISTO; END;", "ORA-00900"},
        Refused{"CREATE TRIGGER VORNA.X AFTER UPDATE OF TIPO ON VORNA.T_PED FOR EACH ROW BEGIN END;", "ORA-00900"}})
    dbtest::expectRefused(maria, r.sql, r.part);
  std::remove(path.c_str());
}

// The embedded file refuses what the server refuses, with one message: a text longer than its column (counted in
// characters, as the server's VARCHAR(n) counts them) on every form of write, and a double-quoted name that names no
// column, which the file's engine would otherwise store as a text. A refused write changes nothing.
class Refusals : public ::testing::TestWithParam<bool> {
 protected:
  // The parameter picks the engine: true for the server, false for the embedded one. GTEST_SKIP
  // leaves SetUp at once, so conn stays null and the test body does not run.
  void SetUp() override {
    if (GetParam()) {
      if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
      server = std::make_unique<dbtest::ServerDatabase>();
    }
    conn = dbtest::fixtureConnection(TransactionMode::Oracle, server ? server->conninfo() : ":memory:");
  }
  // Declared before conn, so it is destroyed after it: the connection closes while its server
  // database still exists.
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::unique_ptr<Connection> conn;
};

TEST_P(Refusals, TooLongAndUnknownNamesAsOnTheServer) {
  const std::string uf = "ORA-12899: value too large for column \"VORNA_FIN\".\"CLIENTE\".\"UF\" ";
  // Lengths are in characters: 'São Paulo!' is 10, though UTF-8 needs 11 bytes for it, and 'SP' ||
  // 'Ç' is 3. The cases cover INSERT with and without a column list, UPDATE, INSERT from SELECT,
  // and a loop in a block.
  const struct {
    const char* sql;
    int code;
    std::string says;
  } cases[] = {
      {"INSERT INTO VORNA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (4, 'São Paulo!')", 12899,
       uf + "(actual: 10, maximum: 2)"},
      {"INSERT INTO VORNA_FIN.CLIENTE VALUES (4, 'Ana', 'SPX', NULL)", 12899, uf + "(actual: 3, maximum: 2)"},
      {"UPDATE VORNA_FIN.CLIENTE C SET C.UF = C.UF || 'Ç' WHERE CODIGO_CLIENTE = 1", 12899, uf + "(actual: 3, maximum: 2)"},
      {"INSERT INTO VORNA_FIN.CLIENTE (CODIGO_CLIENTE, UF) SELECT 4, NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2",
       12899, uf + "(actual: 5, maximum: 2)"},
      {"BEGIN FOR R IN (SELECT NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2) LOOP UPDATE VORNA_FIN.CLIENTE SET "
       "UF = R.NOME WHERE CODIGO_CLIENTE = 1; END LOOP; END;",
       12899, uf + "(actual: 5, maximum: 2)"},
      {"INSERT INTO VORNA_FIN.CLIENTE (CODIGO_CLIENTE, NOME) VALUES (4, \"NOVO NOME\")", 904,
       "ORA-00904: \"NOVO NOME\": invalid identifier"},
      {"UPDATE VORNA_FIN.CLIENTE SET NOME = \"NOVO NOME\" WHERE CODIGO_CLIENTE = 1", 904,
       "ORA-00904: \"NOVO NOME\": invalid identifier"},
  };
  for (const auto& c : cases) {
    try {
      conn->execute(c.sql);
      ADD_FAILURE() << "no error: " << c.sql;
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.oracleCode(), c.code) << c.sql << "\n" << e.oracleMessage();
      // rfind from position 0 tests for a prefix, so an engine may add text after the expected
      // message.
      EXPECT_EQ(e.oracleMessage().rfind(c.says, 0), 0u) << c.sql << "\n" << e.oracleMessage();
    }
  }
  // All INSERT cases use key 4 and the UPDATE cases use client 1, so an unchanged count and an
  // unchanged row show that no refused write left a trace.
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE"), "3");
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT NOME || '/' || UF FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), "Ana/SP");
  // Two characters of two bytes each fit in two; sixty of them in sixty.
  conn->execute("UPDATE VORNA_FIN.CLIENTE SET UF = 'ÁÉ', NOME = RPAD('ç', 60, 'ç') WHERE CODIGO_CLIENTE = 1");
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT UF || LENGTH(NOME) FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1"), "ÁÉ60");
}

INSTANTIATE_TEST_SUITE_P(Engines, Refusals, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Server" : "Embedded"; });

}  // namespace
}  // namespace vorna
