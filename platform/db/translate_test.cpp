// The statement forms as a whole: the translation cache, and bad input that must fail with an error, never a crash.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

TEST(Translation, CachedByTextAndReused) {
  auto conn = dbtest::fixtureConnection();
  std::size_t before = conn->translationMisses();
  for (int i = 0; i < 5; ++i) dbtest::firstValue(*conn, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE WHERE UF = 'SP'");
  EXPECT_EQ(conn->translationMisses(), before + 1);
  std::size_t cached = conn->translationsCached();
  conn->execute("SET ROLE VORNA_USER IDENTIFIED BY SEGREDO");
  EXPECT_EQ(conn->translationsCached(), cached);  // a text with a password is never kept
  conn->clearTranslationCache();
  EXPECT_EQ(conn->translationsCached(), 0u);
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE WHERE UF = 'SP'"), "1");
}

// Bad input gets an error, never a crash: malformed statements and deterministic token soup.
TEST(Translation, MalformedInputFailsCleanly) {
  auto conn = dbtest::fixtureConnection();
  const char* bad[] = {
      "SELECT", "SELECT FROM", "SELECT * FROM", "SELECT (+) FROM DUAL", "SELECT 1 FROM DUAL WHERE (+) = 1",
      "SELECT 1 FROM DUAL WHERE X(+)", "SELECT 'a' || FROM DUAL", "SELECT || 'a' FROM DUAL", "SELECT DECODE() FROM DUAL",
      "SELECT CASE WHEN FROM DUAL", "SELECT ((1) FROM DUAL", "SELECT 1) FROM DUAL", "UPDATE", "UPDATE VORNA.CLAUSULA_IN",
      "UPDATE VORNA.CLAUSULA_IN SET", "UPDATE VORNA.CLAUSULA_IN SET = 1", "DELETE", "DELETE FROM", "INSERT INTO",
      "INSERT INTO VORNA.CLAUSULA_IN VALUES", "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1, 2)", "BEGIN",
      "BEGIN END", "BEGIN FOR R IN (SELECT 1 X FROM DUAL) LOOP NULL; END;", "BEGIN IF THEN END IF; END;",
      "LOCK TABLE", "LOCK TABLE VORNA.CLAUSULA_IN", "CREATE TABLE VORNA.X", "CREATE TABLE VORNA.X (", "DROP",
      "SELECT 1 FROM DUAL ORDER BY", "SELECT 1 FROM DUAL GROUP BY", "SELECT 1 FROM DUAL UNION", "SELECT :", "SELECT \"a",
      "SELECT 1 FROM DUAL WHERE ROWNUM", "SELECT X.Y.Z.W(1) FROM DUAL", "SELECT VORNA.(1) FROM DUAL", ";", "(", ")",
      "SELECT 1 FROM DUAL WHERE 1 BETWEEN 0", "SELECT -(+) FROM DUAL", "SELECT 1 x || 2 FROM DUAL", "WITH A AS (SELECT 1 FROM DUAL) SELECT * FROM A",
  };
  for (const char* sql : bad) {
    try {
      conn->execute(sql);
    } catch (const EDatabaseError&) {
    }
  }
  const char* vocab[] = {"SELECT", "FROM", "WHERE", "DUAL", "VORNA_MAT.NOTA_SAIDA", "N", "N.NOTA_SAIDA", "(", ")", ",",
                         "(+)", "=", "||", "'x'", "''", "1", ":p", "AND", "OR", "CASE", "WHEN", "THEN", "END", "DECODE",
                         "NVL", "ORDER", "BY", "GROUP", "UNION", "ALL", "-", "*", "/", "BEGIN", "LOOP", "FOR", "IN", ";",
                         "ROWNUM", "SYSDATE", "TO_CHAR", "IS", "NULL", "AS", "\"A\"", "UPDATE", "SET", "INSERT", "INTO",
                         "VALUES", "DELETE", "LOCK", "TABLE", "MODE", "IF", "ELSE", "COMMIT"};
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int k = 0; k < 3000; ++k) {
    std::string sql;
    int n = 1 + static_cast<int>(next() % 14);
    for (int i = 0; i < n; ++i) sql += std::string(vocab[next() % (sizeof vocab / sizeof vocab[0])]) + " ";
    try {
      translateOracleSql(*conn, sql);
    } catch (const EDatabaseError&) {
    } catch (const EConvertError&) {
    }
  }
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE"), "3");
}

}  // namespace
}  // namespace vorna
