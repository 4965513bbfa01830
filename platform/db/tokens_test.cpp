// Tokens: literals, comments and the split of scripts into statements.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

TEST_F(Answers, LiteralsAndComments) {
  const Case cases[] = {
      {"'' literal is NULL", "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", "1"},
      {"IN subquery and comments", "SELECT /*PRG#1*/ COUNT(*) FROM VORNA_MAT.NOTA_SAIDA -- tail\n WHERE NOTA_SAIDA IN (SELECT 456 FROM DUAL)", "1"},
  };
  expectAnswers(cases);
}

TEST(Script, SplitsStatementsAndBlocks) {
  Connection c(ConnectionOptions{});
  c.executeScript(
      "CREATE TABLE VORNA.T (A NUMBER, B VARCHAR2(5));\n"
      "INSERT INTO VORNA.T (A) VALUES (1);\n"
      "BEGIN\n  INSERT INTO VORNA.T (A) VALUES (2);\n  IF 1 = 1 THEN INSERT INTO VORNA.T (A) VALUES (3); END IF;\nEND;\n/\n"
      "-- a comment; with a semicolon\n"
      "INSERT INTO VORNA.T VALUES (4, ';');\n");
  EXPECT_EQ(dbtest::firstValue(c, "SELECT COUNT(*) || B FROM VORNA.T WHERE B IS NOT NULL GROUP BY B"), "1;");
  EXPECT_EQ(dbtest::firstValue(c, "SELECT COUNT(*) FROM VORNA.T"), "4");
}

}  // namespace
}  // namespace vorna
