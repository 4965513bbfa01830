// Anonymous blocks: cursor FOR loops, nested statements and their commits.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

// The query text is one block run by a single ExecSQL. In '123-1' the dash is at position 4, so
// SUBSTR keeps '-1', and the bound 456 in front of it gives '456-1'.
TEST_F(Answers, ForLoopBlockRenumbersTitles) {
  conn->execute("CREATE TABLE VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER, NUMERO_TITULO VARCHAR2(20))");
  conn->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER VALUES (1, '123-1')");
  conn->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER VALUES (2, '123-2')");
  // The SQL passes the text first and the piece sought second, while Pos takes the piece first, so
  // the arguments are swapped.
  conn->registerFunction("VORNA.POS", RoutineResult::Number, [](Connection&, const std::vector<Variant>& a) {
    return Variant::fromDouble(static_cast<double>(Pos(a.at(1).toString(), a.at(0).toString())));
  });
  TQuery q(nullptr, &session);
  q.setDatabaseName("Data_Base");
  q.SQL().Add(" BEGIN ");
  q.SQL().Add("FOR REG IN (SELECT T.SEQUENCIAL_TITULO_RECEBER,");
  q.SQL().Add("TO_CHAR(:nota)||SUBSTR(T.NUMERO_TITULO,VORNA.POS(T.NUMERO_TITULO,'-'),LENGTH(T.NUMERO_TITULO)) NUMERO_TITULO");
  q.SQL().Add("FROM VORNA_FIN.TITULO_RECEBER T) LOOP");
  q.SQL().Add("UPDATE VORNA_FIN.TITULO_RECEBER");
  q.SQL().Add("SET NUMERO_TITULO = REG.NUMERO_TITULO");
  q.SQL().Add("WHERE SEQUENCIAL_TITULO_RECEBER = REG.SEQUENCIAL_TITULO_RECEBER;");
  q.SQL().Add("END LOOP;");
  q.SQL().Add(" COMMIT; ");
  q.SQL().Add(" END; ");
  // Set under another case than the :nota of the text; parameter names are matched without case.
  q.ParamByName("NOTA").AsFloat(456);
  q.ExecSQL();
  EXPECT_EQ(rows("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER ORDER BY 1"), "456-1|456-2");
  // Fails if the COMMIT inside the block left the transaction of its UPDATE open.
  EXPECT_FALSE(conn->engineTransactionOpen());
}

// 10000 levels of blocks, IFs, loops and parentheses must each end in an error, not exhaust the
// stack.
TEST_F(Answers, DeepBlocksAreRefusedNotOverflowed) {
  using dbtest::nested;
  dbtest::expectRefused(*conn, nested("BEGIN ", "NULL;", " END;", 10000), "nested too deeply");
  dbtest::expectRefused(*conn, "BEGIN " + nested("IF 1 = 1 THEN ", "NULL;", " END IF;", 10000) + " END;", "nested too deeply");
  dbtest::expectRefused(*conn, "BEGIN " + nested("FOR R IN (SELECT 1 X FROM DUAL) LOOP ", "NULL;", " END LOOP;", 10000) + " END;",
                        "nested too deeply");
  dbtest::expectRefused(*conn, "BEGIN IF " + nested("(", "1 = 1", ")", 10000) + " THEN NULL; END IF; END;", "nested too deeply");
  // Twenty levels must still run, and the count of 1 shows that the innermost INSERT ran once.
  conn->execute("BEGIN " + nested("IF 1 = 1 THEN ", "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (9);", " END IF;", 20) + " END;");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 9"), "1");
}

}  // namespace
}  // namespace vorna
