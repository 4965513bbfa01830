// FROM lists and outer joins: (+) conditions, inline views, set operators, ROWNUM and the order of NULLs.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

// Each case holds a name, a query and the expected answer, in which ';' parts columns, '|' parts
// rows and a NULL is empty text. "456;Transp A|457;|458;" is therefore three rows, the last two
// with no carrier name. A query without ORDER BY appears here just where one row comes back, so no
// answer depends on the engine's row order.
TEST_F(Answers, FromListsAndOuterJoins) {
  // The grouped ROWNUM case numbers the notes 1, 2 and 3 in the inline view's order. The first two
  // share 14/12/2026 and the third is of 15/12/2026, so the maxima are 2 and 3.
  const Case cases[] = {
      {"|| of NULLs is NULL", "SELECT COUNT(*) FROM DUAL WHERE NULL || '' IS NULL", "1"},
      {"(+) marker on the left",
       "SELECT N.NOTA_SAIDA, T.RAZAO_SOCIAL FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.TRANSPORTADORA T "
       "WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA ORDER BY N.NOTA_SAIDA",
       "456;Transp A|457;|458;"},
      {"(+) marker on the right, tables named without alias",
       "SELECT NOTA_SAIDA.NOTA_SAIDA, TRANSPORTADORA.RAZAO_SOCIAL FROM VORNA_VEN.TRANSPORTADORA, VORNA_MAT.NOTA_SAIDA "
       "WHERE NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA(+) ORDER BY 1",
       "456;Transp A|457;|458;"},
      {"(+) chain, FROM in any order",
       "SELECT N.NOTA_SAIDA, E.TIPO_ENTIDADE FROM VORNA_VEN.ENTIDADE E, VORNA_VEN.TRANSPORTADORA T, VORNA_MAT.NOTA_SAIDA N "
       "WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA AND T.ID_ENTIDADE = E.ID_ENTIDADE (+) "
       "ORDER BY 1",
       "456;J|457;|458;"},
      {"a WHERE condition on the optional table makes it inner",
       "SELECT N.NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.TRANSPORTADORA T "
       "WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA AND T.RAZAO_SOCIAL = 'Transp A'",
       "456"},
      {"a (+) condition with a constant stays in the join",
       "SELECT N.NOTA_SAIDA, T.RAZAO_SOCIAL FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.TRANSPORTADORA T "
       "WHERE T.SEQUENCIAL_TRANSPORTADORA (+) = N.SEQUENCIAL_TRANSPORTADORA AND T.RAZAO_SOCIAL (+) = 'Outra' ORDER BY 1",
       "456;|457;|458;"},
      {"ROWNUM in a GROUP BY",
       "SELECT DIA, MAX(ROWNUM) NUM FROM (SELECT TRUNC(DATA_EMISSAO) DIA FROM VORNA_MAT.NOTA_SAIDA ORDER BY NOTA_SAIDA) "
       "GROUP BY DIA ORDER BY 1",
       "14/12/2026;2|15/12/2026;3"},
      {"ROWNUM <= n", "SELECT COUNT(*) FROM (SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE ROWNUM <= 2)", "2"},
      {"NULLs last ascending", "SELECT VALOR FROM VORNA_MAT.NOTA_SAIDA ORDER BY VALOR", "2|7,5|"},
      {"NULLs first descending", "SELECT VALOR FROM VORNA_MAT.NOTA_SAIDA ORDER BY VALOR DESC", "|7,5|2"},
      {"UNION ALL in an inline view without alias",
       "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL) ORDER BY 1 DESC", "2|1"},
      {"UNION with ORDER BY position", "SELECT 'b' L FROM DUAL UNION SELECT 'a' FROM DUAL ORDER BY 1", "a|b"},
      {"schema.table.column", "SELECT VORNA_FIN.CLIENTE.NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1", "Ana"},
      {"names in any case", "select nome from vorna_fin.cliente where codigo_cliente = 3", "Bia"},
  };
  expectAnswers(cases);
}

// Nesting of 10,000 levels must end in an ordinary error that the caller can catch, because
// recursion that deep could exhaust the stack and take the whole process down.
TEST_F(Answers, DeepSubqueriesAreRefusedNotOverflowed) {
  using dbtest::nested;
  // Here the depth lies in the FROM clause, as inline views within inline views.
  dbtest::expectRefused(*conn, nested("SELECT * FROM (", "SELECT 1 X FROM DUAL", ")", 10000), "nested too deeply");
  // The same depth is reached through IN conditions, so subqueries inside expressions must be
  // counted as well.
  dbtest::expectRefused(*conn, "SELECT 1 FROM DUAL WHERE 1 IN " + nested("(SELECT 1 FROM DUAL WHERE 1 IN ", "(1)", ")", 10000),
                        "nested too deeply");
  // Ten levels still have to answer, which keeps the limit from being set so low that ordinary
  // queries fail.
  EXPECT_EQ(rows(nested("SELECT X FROM (", "SELECT 1 X FROM DUAL", ")", 10)), "1");
}

}  // namespace
}  // namespace vorna
