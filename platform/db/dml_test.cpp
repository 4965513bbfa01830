// DML and DDL: DELETE without FROM, UPDATE with an alias, conversions on INSERT, the schema scripts' DDL.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "platform/db/test_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

TEST_F(Answers, DmlForms) {
  conn->execute("DELETE VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 458");
  conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA N SET N.SITUACAO = 'I', N.VALOR = N.VALOR * 2 WHERE N.NOTA_SAIDA = 456");
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 0 , '1,5' )");
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 1 , '24/12/2026' )");
  EXPECT_EQ(rows("SELECT NOTA_SAIDA, SITUACAO, VALOR FROM VORNA_MAT.NOTA_SAIDA ORDER BY 1"), "456;I;15|457;N;");
  EXPECT_EQ(rows("SELECT CHAVE, NUMERO, DATA FROM VORNA.CLAUSULA_IN ORDER BY CHAVE"), "0;1,5;|1;;24/12/2026");
  EXPECT_EQ(typeOf("SELECT DATA FROM VORNA.CLAUSULA_IN"), TFieldType::ftDateTime);
}

TEST(Script, DdlDefaultsViewsAndIndexes) {
  auto c = dbtest::fixtureConnection();
  c->executeScript(
      "CREATE TABLE VORNA.T2 (A NUMBER(10) DEFAULT 0 NOT NULL, D DATE DEFAULT SYSDATE, S VARCHAR2(10 CHAR) DEFAULT '',\n"
      "  CONSTRAINT PK_T2 PRIMARY KEY (A));\n"
      "CREATE UNIQUE INDEX VORNA.IX_T2 ON VORNA.T2 (D, A);\n"
      "CREATE OR REPLACE VIEW VORNA.V_T2 AS SELECT A, D, D + 1 AMANHA FROM VORNA.T2;\n"
      "CREATE OR REPLACE VIEW VORNA.V_T2 AS SELECT A, D, D + 1 AMANHA FROM VORNA.T2;\n"
      "INSERT INTO VORNA.T2 (A) VALUES (1);\n");
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT D FROM VORNA.T2"), "14/12/2026 10:30:00");
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT AMANHA FROM VORNA.V_T2"), "15/12/2026 10:30:00");
  EXPECT_EQ(dbtest::firstValue(*c, "SELECT COUNT(*) FROM VORNA.T2 WHERE S IS NULL"), "1");
  EXPECT_THROW(c->execute("INSERT INTO VORNA.T2 (A) VALUES (1)"), EDBEngineError);  // primary key
  EXPECT_THROW(c->execute("CREATE TABLE VORNA.T2 (A NUMBER)"), EDBEngineError);
  c->execute("DROP VIEW VORNA.V_T2");
  EXPECT_THROW(dbtest::firstValue(*c, "SELECT * FROM VORNA.V_T2"), EDBEngineError);
}

}  // namespace
}  // namespace vorna
