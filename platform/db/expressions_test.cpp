// Expressions and functions: Oracle's answers case by case, bound values and the types of result columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

using dbtest::Answers;
using dbtest::Case;

// Each case is a title, a statement and its answer as text, with columns joined by ';' and rows by
// '|'. The answers rest on the fixture: NOTA_SAIDA holds 456, 457 and 458, with VALOR 7,5, NULL
// and 2, and SYSDATE stands at 14/12/2026 10:30:00. A change to those rows or to that clock
// changes expectations here and in the tests below.
TEST_F(Answers, ExpressionsAndFunctions) {
  // The function throws as soon as it runs, so the DECODE case naming it passes only if the
  // default stays unevaluated once 1 has matched 1.
  conn->registerFunction("VORNA.FAIL_IF_CALLED", RoutineResult::Number, [](Connection&, const std::vector<Variant>&) -> Variant {
    throw EDBEngineError(20001, "ORA-20001: the branch not chosen was evaluated");
  });
  // The TO_CHAR widths include one place for the sign: '9999' gives five characters, so 5 is
  // padded with four blanks and -3 has its minus next to the digit. 12345 does not fit '999' and
  // fills all four places with '#'. Decimals beyond the format are rounded, as 1234.56 to 1234.6.
  // G and D follow the session's characters, '.' and ',', unless the third argument swaps them.
  const Case cases[] = {
      {"DECODE: NULL matches NULL", "SELECT DECODE(NULL, NULL, 'null matched', 'no') FROM DUAL", "null matched"},
      {"DECODE: only the chosen branch counts", "SELECT DECODE(1, 1, 'one', VORNA.FAIL_IF_CALLED) FROM DUAL", "one"},
      {"DECODE: default", "SELECT DECODE('x', 'a', 1, 'b', 2, 3) FROM DUAL", "3"},
      {"DECODE: '' is NULL", "SELECT DECODE(UF, '', 'sem UF', UF) FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2", "sem UF"},
      {"NVL", "SELECT NVL(VALOR, 0) FROM VORNA_MAT.NOTA_SAIDA ORDER BY NOTA_SAIDA", "7,5|0|2"},
      {"NVL of ''", "SELECT NVL('', 'vazio') FROM DUAL", "vazio"},
      {"|| skips NULL", "SELECT 'a' || NULL || 'b' FROM DUAL", "ab"},
      {"|| number with decimal comma", "SELECT 'Base ' || 7.5 FROM DUAL", "Base 7,5"},
      {"|| with a date", "SELECT 'Em ' || DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456", "Em 14/12/2026"},
      {"RTRIM result '' is NULL", "SELECT COUNT(*) FROM DUAL WHERE RTRIM('  ') IS NULL", "1"},
      {"SUBSTR past the end is NULL", "SELECT COUNT(*) FROM DUAL WHERE SUBSTR('abc', 5) IS NULL", "1"},
      {"REPLACE to '' is NULL", "SELECT COUNT(*) FROM DUAL WHERE REPLACE('aa', 'aa', '') IS NULL", "1"},
      {"stored '' is NULL", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE OBSERVACOES IS NULL", "2"},
      {"LIKE is case-sensitive", "SELECT NOME FROM VORNA_FIN.CLIENTE WHERE NOME LIKE 'b%' ORDER BY 1", "bruno"},
      {"LIKE with upper case", "SELECT NOME FROM VORNA_FIN.CLIENTE WHERE NOME LIKE 'B%' ORDER BY 1", "Bia"},
      {"LIKE asterisks are plain", "SELECT COUNT(*) FROM DUAL WHERE '*BDE*X' LIKE '*BDE*%'", "1"},
      {"TO_CHAR 9999", "SELECT '[' || TO_CHAR(5, '9999') || ']' FROM DUAL", "[    5]"},
      {"TO_CHAR 9999.9", "SELECT TO_CHAR(1234.56, '9999.9') FROM DUAL", " 1234.6"},
      {"TO_CHAR 9999999", "SELECT TO_CHAR(5.102, '9999999') FROM DUAL", "       5"},
      {"TO_CHAR 990.00", "SELECT TRIM(TO_CHAR(0.5, '990.00')) FROM DUAL", "0.50"},
      {"TO_CHAR G and D", "SELECT TO_CHAR(1234567.891, '999G999G990D000') FROM DUAL", "   1.234.567,891"},
      {"TO_CHAR with NLS characters", "SELECT TO_CHAR(1234.5, '9G990D00', 'NLS_NUMERIC_CHARACTERS=''.,''') FROM DUAL", " 1,234.50"},
      {"TO_CHAR negative", "SELECT TO_CHAR(-3, '9999') FROM DUAL", "   -3"},
      {"TO_CHAR overflow", "SELECT TO_CHAR(12345, '999') FROM DUAL", "####"},
      {"TO_CHAR without format", "SELECT TO_CHAR(7.25) || '/' || TO_CHAR(456) FROM DUAL", "7,25/456"},
      {"TO_CHAR date", "SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY HH24:MI:SS') FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 457",
       "14/12/2026 10:30:00"},
      {"TO_CHAR date without format", "SELECT TO_CHAR(DATA_EMISSAO) FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456", "14/12/2026"},
      {"TO_CHAR SYSDATE time", "SELECT TO_CHAR(SYSDATE, 'HH24:MI:SS') FROM DUAL", "10:30:00"},
      {"date + days", "SELECT TO_DATE('14/12/2026', 'DD/MM/YYYY') + 1 FROM DUAL", "15/12/2026"},
      {"date - date in days", "SELECT TO_DATE('20/12/2026', 'DD/MM/YYYY') - DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456", "6"},
      {"SYSDATE keeps its time", "SELECT SYSDATE \"Data\" FROM DUAL", "14/12/2026 10:30:00"},
      {"TRUNC of a date", "SELECT TRUNC(DATA_EMISSAO) FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 457", "14/12/2026"},
      {"TRUNC of numbers (Oracle drops the zero before the comma)", "SELECT TRUNC(5.1 - TRUNC(5.1), 1) || ';' || TRUNC(-2.7) FROM DUAL", ",1;-2"},
      {"TRUNC of the small difference of large numbers keeps the digit it has",
       "SELECT TRUNC(1202.1 - TRUNC(1202.1), 1) || ';' || TRUNC(9999.9 - 9999, 1) || ';' || TRUNC(1202.19, 1) FROM DUAL",
       ",1;,9;1202,1"},
      {"ROUND half away from zero", "SELECT ROUND(2.675, 2) || ';' || ROUND(-0.5) FROM DUAL", "2,68;-1"},
      {"SUBSTR start 0 is 1", "SELECT SUBSTR('abcdef', 0, 2) || SUBSTR('ação', 2, 2) FROM DUAL", "abçã"},
      {"INSTR and LENGTH count characters", "SELECT INSTR('123-2', '-') || ';' || LENGTH('ação') FROM DUAL", "4;4"},
      {"LPAD/RPAD", "SELECT LPAD('7', 3, '0') || RPAD('ab', 4, '.') || LPAD('abcdef', 3) FROM DUAL", "007ab..abc"},
      {"TRANSLATE drops characters", "SELECT TRANSLATE('12.345.678/0001-90', '0123456789.-/', '0123456789') FROM DUAL",
       "12345678000190"},
      {"CHR", "SELECT REPLACE('a' || CHR(13) || 'b', CHR(13), '') FROM DUAL", "ab"},
      {"CASE", "SELECT (CASE WHEN (SEQUENCIAL_TRANSPORTADORA IS NULL) THEN 'O PROPRIO' ELSE 'OUTRO' END) FROM "
               "VORNA_MAT.NOTA_SAIDA ORDER BY NOTA_SAIDA", "OUTRO|O PROPRIO|OUTRO"},
      {"COUNT OVER ()", "SELECT NOTA_SAIDA, COUNT(1) OVER () TOTAL FROM VORNA_MAT.NOTA_SAIDA ORDER BY 1", "456;3|457;3|458;3"},
      {"SUM OVER () rounded", "SELECT ROUND(SUM(NVL(VALOR, 0)) OVER (), 2) FROM VORNA_MAT.NOTA_SAIDA WHERE ROWNUM = 1", "9,5"},
      {"USER", "select user \"USER\" from dual", "VORNA"},
      {"floats read with 15 digits", "SELECT 0.1 + 0.2 FROM DUAL", "0,3"},
      {"|| has the precedence of +", "SELECT 1 + 2 || 'x' FROM DUAL", "3x"},
      {"a date column compared with a text", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE DATA_EMISSAO >= '15/12/2026'", "1"},
  };
  // Several numeric cases fail under plain double arithmetic. 1202.1 - 1202 is slightly below 0.1
  // in binary, so a direct cut to one place would give 0 instead of ,1. Likewise 2.675 is stored
  // slightly below its decimal value and would round to 2,67, and 0.1 + 0.2 shows its error in the
  // 17th digit, which reading with 15 digits removes.
  expectAnswers(cases);
}

TEST_F(Answers, BoundValuesAndFieldTypes) {
  // A bound empty string must act as NULL, just as the literal '' does. The bind is written :p and
  // supplied as "P", so names match without regard to case.
  EXPECT_EQ(rows("SELECT COUNT(*) FROM DUAL WHERE :p IS NULL", "P", Variant::fromString("")), "1");
  // The code is bound as text, yet must find the same client that the literal 2 finds in the
  // DECODE case above.
  EXPECT_EQ(rows("SELECT NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", "C", Variant::fromString("2")), "bruno");
  // A whole double turns into text without a decimal part: 456, not 456,0.
  EXPECT_EQ(rows("SELECT TO_CHAR(:nota) || '-2' FROM DUAL", "NOTA", Variant::fromDouble(456)), "456-2");
  // Text compared with a number is read with the decimal comma, so '7,5' finds the row whose VALOR
  // is 7.5.
  EXPECT_EQ(rows("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE VALOR = :v", "V", Variant::fromString("7,5")), "456");
  // The bind stands to the left of the date column, so the conversion of text to date must not
  // depend on which side the column is on.
  EXPECT_EQ(rows("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE :d = DATA_EMISSAO", "D", Variant::fromString("15/12/2026")),
            "458");

  // The type of a result column comes from its expression: a date plus a number of days stays a
  // date, DECODE takes the type of its results and not of the value it compares, and a date minus
  // a date is a plain number of days.
  EXPECT_EQ(typeOf("SELECT DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA"), TFieldType::ftDateTime);
  EXPECT_EQ(typeOf("SELECT SYSDATE FROM DUAL"), TFieldType::ftDateTime);
  EXPECT_EQ(typeOf("SELECT TRUNC(SYSDATE) + 2 FROM DUAL"), TFieldType::ftDateTime);
  EXPECT_EQ(typeOf("SELECT DECODE(SITUACAO, 'I', DATA_EMISSAO, SYSDATE) D FROM VORNA_MAT.NOTA_SAIDA"), TFieldType::ftDateTime);
  EXPECT_EQ(typeOf("SELECT SYSDATE - DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA"), TFieldType::ftFloat);
  EXPECT_EQ(typeOf("SELECT * FROM VORNA_MAT.NOTA_SAIDA"), TFieldType::ftFloat);
  EXPECT_EQ(typeOf("SELECT NOME FROM VORNA_FIN.CLIENTE"), TFieldType::ftString);
  EXPECT_EQ(typeOf("SELECT MAX(NOTA_SAIDA) + 1 PROXIMA FROM VORNA_MAT.NOTA_SAIDA"), TFieldType::ftFloat);

  TQuery q(nullptr, &session);
  q.setDatabaseName("Data_Base");
  q.SQL().Add("select nota_saida, data_emissao \"Data\", valor from vorna_mat.nota_saida where nota_saida = 457");
  q.Open();
  // This one is an ASSERT because the lines below index Fields() and would read past the end if
  // columns were missing.
  ASSERT_EQ(q.FieldCount(), 3);
  // An unquoted name comes back in upper case although the statement has it in lower case, while
  // the quoted alias keeps its spelling. FieldByName then finds "Data" under either spelling.
  EXPECT_EQ(q.Fields()[0].FieldName(), "NOTA_SAIDA");
  EXPECT_EQ(q.Fields()[1].FieldName(), "Data");
  EXPECT_EQ(q.FieldByName("data").AsString(), "14/12/2026 10:30:00");
  EXPECT_EQ(q.FieldByName("Data").Value().type(), VarType::Date);
  // Row 457 is the one with no VALOR; the NULL must show both on the field and on the variant it
  // hands out.
  EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
  EXPECT_TRUE(q.FieldByName("VALOR").Value().isNull());
  EXPECT_EQ(q.FieldByName("NOTA_SAIDA").AsInteger(), 457);
  // Numbers travel as doubles even when whole, so AsInteger converts on reading and the variant's
  // own type stays Double.
  EXPECT_EQ(q.FieldByName("NOTA_SAIDA").Value().type(), VarType::Double);
}

// Arguments past what the engine's numbers hold get Oracle's errors, never an undefined conversion; texts stop at
// Oracle's limits instead of growing without bound.
TEST_F(Answers, NumbersOutOfRangeAndTextLimits) {
  struct Refused {
    const char* sql;
    const char* error;
  };
  // The expected error depends on where the value fails. 3e9 months is refused as a number,
  // ORA-01426, whereas 100000 months is a usable number but lands more than 8,333 years ahead,
  // past the year 9999, and gives ORA-01841. Joined or replaced text over 4,000 characters gives
  // ORA-01489.
  const Refused refused[] = {
      {"SELECT SUBSTR('abc', -9223372036874575808, 9223372036854775807) FROM DUAL", "ORA-01426"},
      {"SELECT SUBSTR('abc', 1, 1e300) FROM DUAL", "ORA-01426"},
      {"SELECT INSTR('abc', 'b', 1e300) FROM DUAL", "ORA-01426"},
      {"SELECT LPAD('x', -1e19) FROM DUAL", "ORA-01426"},
      {"SELECT CHR(1e300) FROM DUAL", "ORA-01426"},
      {"SELECT ROUND(1.5, 1e10) FROM DUAL", "ORA-01426"},
      {"SELECT TRUNC(1.5, -3e9) FROM DUAL", "ORA-01426"},
      {"SELECT ADD_MONTHS(SYSDATE, 3e9) FROM DUAL", "ORA-01426"},
      {"SELECT ADD_MONTHS(SYSDATE, 100000) FROM DUAL", "ORA-01841"},
      {"SELECT ADD_MONTHS(SYSDATE + 1e300, 1) FROM DUAL", "ORA-01841"},
      {"SELECT LAST_DAY(SYSDATE + 1e300) FROM DUAL", "ORA-01841"},
      {"SELECT TRUNC(SYSDATE + 1e300, 'MM') FROM DUAL", "ORA-01841"},
      {"SELECT LENGTH(RPAD('x', 4000, 'y') || 'z') FROM DUAL", "ORA-01489"},
      {"SELECT LENGTH(REPLACE(RPAD('x', 4000, 'x'), 'x', 'yy')) FROM DUAL", "ORA-01489"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.sql);
    try {
      rows(r.sql);
      // Reached only when the statement ran without an error. ADD_FAILURE does not end the test,
      // so the remaining statements are still tried, and the trace above tells which one failed.
      ADD_FAILURE() << "no error";
    } catch (const EDBEngineError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(r.error));
    }
  }
  // These are the neighbours of the refused calls: 1e15 is far beyond any text but still a usable
  // position or length, so it is cut to the text's end or finds nothing. The limit of 4,000 counts
  // characters, not bytes: 3,999 accented letters plus 'z' are still accepted. LPAD and RPAD stop
  // at the limit, where || raises an error.
  const Case cases[] = {
      {"a huge length reaches the end", "SELECT SUBSTR('abcdef', 3, 1e15) FROM DUAL", "cdef"},
      {"a start far past the end", "SELECT NVL(SUBSTR('abc', 1e15), 'nulo') FROM DUAL", "nulo"},
      {"INSTR from far past the end", "SELECT INSTR('abc', 'b', 1e15) || INSTR('abc', 'b', -1e15) FROM DUAL", "00"},
      {"places past the range change nothing", "SELECT ROUND(2.5, 400) || ';' || TRUNC(2.5, -400) FROM DUAL", "2,5;0"},
      {"LPAD stops at 4,000 characters", "SELECT LENGTH(LPAD('x', 2000000000, 'y')) FROM DUAL", "4000"},
      {"RPAD stops at 4,000 characters", "SELECT LENGTH(RPAD('ção', 9000)) FROM DUAL", "4000"},
      {"|| up to 4,000 characters", "SELECT LENGTH(RPAD('ã', 3999, 'é') || 'z') FROM DUAL", "4000"},
      {"the last month there is", "SELECT LAST_DAY(TO_DATE('15/12/9999', 'DD/MM/YYYY')) FROM DUAL", "31/12/9999"},
  };
  expectAnswers(cases);
  // A date field far out of range is a clear error when read as an integer, never a wrapped number.
  TQuery q(nullptr, &session);
  q.setDatabaseName("Data_Base");
  q.SQL().Add("SELECT 1e300 X FROM DUAL");
  q.Open();
  // The statement runs and opens normally; the error belongs to the conversion, which is why only
  // AsInteger is inside EXPECT_THROW.
  EXPECT_THROW(q.FieldByName("X").AsInteger(), EDBEngineError);
}

// A block's own expressions (IF conditions, call arguments) hold texts up to 32,767 characters, as PL/SQL's do.
TEST_F(Answers, BlockExpressionsHoldLongerTexts) {
  // The same 4,001 characters joined in a SELECT would give ORA-01489. The INSERT runs only if the
  // condition is true, so the row with key 7 proves that the length was computed in full.
  conn->execute("BEGIN IF LENGTH(RPAD('x', 4000) || 'y') = 4001 THEN "
                "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (7); END IF; END;");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 7"), "1");
  try {
    // Each RPAD is exactly at the limit and allowed; only joining them, 65,534 characters, goes
    // past it.
    conn->execute("BEGIN IF LENGTH(RPAD('x', 32767) || RPAD('y', 32767)) > 0 THEN NULL; END IF; END;");
    ADD_FAILURE() << "no error";
  } catch (const EDBEngineError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("ORA-06502"));
  }
}

// Nesting takes stack: a statement nested past the limit is refused with a clear error, one within it runs.
TEST_F(Answers, DeepExpressionsAreRefusedNotOverflowed) {
  using dbtest::nested;
  // Each entry nests through a different construct (function call, parentheses, CASE, DECODE, the
  // right side of ||, NOT), so a construct that recursed without counting its depth would show up
  // here.
  const std::string tooDeep[] = {
      "SELECT " + nested("NVL(", "1", ", 0)", 10000) + " FROM DUAL",
      "SELECT " + nested("(", "1", ")", 10000) + " FROM DUAL",
      "SELECT " + nested("CASE WHEN 1 = 1 THEN ", "1", " END", 10000) + " FROM DUAL",
      "SELECT " + nested("DECODE(1, 1, ", "1", ")", 10000) + " FROM DUAL",
      "SELECT " + nested("'a' || (", "'b'", ")", 10000) + " FROM DUAL",
      "SELECT 1 FROM DUAL WHERE " + nested("NOT (", "1 = 1", ")", 10000),
  };
  for (const auto& sql : tooDeep) dbtest::expectRefused(*conn, sql, "nested too deeply");
  EXPECT_EQ(rows("SELECT " + nested("NVL(", "1", ", 0)", 20) + " FROM DUAL"), "1");
  // The engine's parser holds fewer levels than the translator: the same error.
  dbtest::expectRefused(*conn, "SELECT " + nested("NVL(", "1", ", 0)", 200) + " FROM DUAL", "nested too deeply");
  // A long chain of || is no nesting.
  EXPECT_EQ(rows("SELECT LENGTH(" + nested("", "'x'", " || 'x'", 3000) + ") FROM DUAL"), "3001");
}

}  // namespace
}  // namespace vorna
