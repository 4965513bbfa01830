// Oracle's answers, case by case, through TDatabase/TQuery over the fixture database.
#include <gtest/gtest.h>

#include "platform/db/db.h"
#include "platform/db/test_fixture.h"

namespace vorna {
namespace {

class Semantics : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = dbtest::fixtureConnection();
    db = std::make_unique<TDatabase>(nullptr, &session);
    db->setDatabaseName("Data_Base");
    db->Attach(conn.get());
  }
  // Rows joined by '|', columns by ';', each value as its field's AsString.
  std::string rows(const std::string& sql, const std::string& param = "", const Variant& value = Variant()) {
    TQuery q(nullptr, &session);
    q.setDatabaseName("data_base");
    q.SQL().Add(sql);
    if (!param.empty()) q.ParamByName(param).setValue(value);
    q.Open();
    std::string out;
    bool first = true;
    for (; !q.Eof(); q.Next()) {
      if (!first) out += '|';
      first = false;
      for (int i = 0; i < q.FieldCount(); ++i) out += (i ? ";" : "") + q.Fields()[i].AsString();
    }
    return out;
  }
  TFieldType typeOf(const std::string& sql) {
    TQuery q(nullptr, &session);
    q.setDatabaseName("Data_Base");
    q.SQL().Add(sql);
    q.Open();
    return q.Fields()[0].DataType();
  }
  Session session;
  std::unique_ptr<Connection> conn;
  std::unique_ptr<TDatabase> db;
};

struct Case {
  const char* what;
  const char* sql;
  const char* expected;
};

TEST_F(Semantics, TableOfOracleAnswers) {
  conn->registerFunction("VORNA.FAIL_IF_CALLED", RoutineResult::Number, [](Connection&, const std::vector<Variant>&) -> Variant {
    throw EDBEngineError(20001, "ORA-20001: the branch not chosen was evaluated");
  });
  const Case cases[] = {
      {"DECODE: NULL matches NULL", "SELECT DECODE(NULL, NULL, 'null matched', 'no') FROM DUAL", "null matched"},
      {"DECODE: only the chosen branch counts", "SELECT DECODE(1, 1, 'one', VORNA.FAIL_IF_CALLED) FROM DUAL", "one"},
      {"DECODE: default", "SELECT DECODE('x', 'a', 1, 'b', 2, 3) FROM DUAL", "3"},
      {"DECODE: '' is NULL", "SELECT DECODE(UF, '', 'sem UF', UF) FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2", "sem UF"},
      {"NVL", "SELECT NVL(VALOR, 0) FROM VORNA_MAT.NOTA_SAIDA ORDER BY NOTA_SAIDA", "7,5|0|2"},
      {"NVL of ''", "SELECT NVL('', 'vazio') FROM DUAL", "vazio"},
      {"|| skips NULL", "SELECT 'a' || NULL || 'b' FROM DUAL", "ab"},
      {"|| number with decimal comma", "SELECT 'Base ' || 7.5 FROM DUAL", "Base 7,5"},
      {"|| of NULLs is NULL", "SELECT COUNT(*) FROM DUAL WHERE NULL || '' IS NULL", "1"},
      {"|| with a date", "SELECT 'Em ' || DATA_EMISSAO FROM VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 456", "Em 14/12/2026"},
      {"'' literal is NULL", "SELECT COUNT(*) FROM DUAL WHERE '' IS NULL", "1"},
      {"RTRIM result '' is NULL", "SELECT COUNT(*) FROM DUAL WHERE RTRIM('  ') IS NULL", "1"},
      {"SUBSTR past the end is NULL", "SELECT COUNT(*) FROM DUAL WHERE SUBSTR('abc', 5) IS NULL", "1"},
      {"REPLACE to '' is NULL", "SELECT COUNT(*) FROM DUAL WHERE REPLACE('aa', 'aa', '') IS NULL", "1"},
      {"stored '' is NULL", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE OBSERVACOES IS NULL", "2"},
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
      {"UNION ALL in an inline view without alias",
       "SELECT X FROM (SELECT 1 X FROM DUAL UNION ALL SELECT 2 FROM DUAL) ORDER BY 1 DESC", "2|1"},
      {"UNION with ORDER BY position", "SELECT 'b' L FROM DUAL UNION SELECT 'a' FROM DUAL ORDER BY 1", "a|b"},
      {"schema.table.column", "SELECT VORNA_FIN.CLIENTE.NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 1", "Ana"},
      {"names in any case", "select nome from vorna_fin.cliente where codigo_cliente = 3", "Bia"},
      {"USER", "select user \"USER\" from dual", "VORNA"},
      {"floats read with 15 digits", "SELECT 0.1 + 0.2 FROM DUAL", "0,3"},
      {"|| has the precedence of +", "SELECT 1 + 2 || 'x' FROM DUAL", "3x"},
      {"a date column compared with a text", "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE DATA_EMISSAO >= '15/12/2026'", "1"},
      {"IN subquery and comments", "SELECT /*PRG#1*/ COUNT(*) FROM VORNA_MAT.NOTA_SAIDA -- tail\n WHERE NOTA_SAIDA IN (SELECT 456 FROM DUAL)", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(rows(c.sql), c.expected) << c.sql;
  }
}

TEST_F(Semantics, BoundValuesAndFieldTypes) {
  EXPECT_EQ(rows("SELECT COUNT(*) FROM DUAL WHERE :p IS NULL", "P", Variant::fromString("")), "1");
  EXPECT_EQ(rows("SELECT NOME FROM VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :c", "C", Variant::fromString("2")), "bruno");
  EXPECT_EQ(rows("SELECT TO_CHAR(:nota) || '-2' FROM DUAL", "NOTA", Variant::fromDouble(456)), "456-2");
  EXPECT_EQ(rows("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE VALOR = :v", "V", Variant::fromString("7,5")), "456");
  EXPECT_EQ(rows("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE :d = DATA_EMISSAO", "D", Variant::fromString("15/12/2026")),
            "458");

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
  ASSERT_EQ(q.FieldCount(), 3);
  EXPECT_EQ(q.Fields()[0].FieldName(), "NOTA_SAIDA");
  EXPECT_EQ(q.Fields()[1].FieldName(), "Data");
  EXPECT_EQ(q.FieldByName("data").AsString(), "14/12/2026 10:30:00");
  EXPECT_EQ(q.FieldByName("Data").Value().type(), VarType::Date);
  EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
  EXPECT_TRUE(q.FieldByName("VALOR").Value().isNull());
  EXPECT_EQ(q.FieldByName("NOTA_SAIDA").AsInteger(), 457);
  EXPECT_EQ(q.FieldByName("NOTA_SAIDA").Value().type(), VarType::Double);
}

TEST_F(Semantics, DmlForms) {
  conn->execute("DELETE VORNA_MAT.NOTA_SAIDA WHERE NOTA_SAIDA = 458");
  conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA N SET N.SITUACAO = 'I', N.VALOR = N.VALOR * 2 WHERE N.NOTA_SAIDA = 456");
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( 0 , '1,5' )");
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( 1 , '24/12/2026' )");
  EXPECT_EQ(rows("SELECT NOTA_SAIDA, SITUACAO, VALOR FROM VORNA_MAT.NOTA_SAIDA ORDER BY 1"), "456;I;15|457;N;");
  EXPECT_EQ(rows("SELECT CHAVE, NUMERO, DATA FROM VORNA.CLAUSULA_IN ORDER BY CHAVE"), "0;1,5;|1;;24/12/2026");
  EXPECT_EQ(typeOf("SELECT DATA FROM VORNA.CLAUSULA_IN"), TFieldType::ftDateTime);
}

TEST_F(Semantics, ForLoopBlockRenumbersTitles) {
  conn->execute("CREATE TABLE VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER NUMBER, NUMERO_TITULO VARCHAR2(20))");
  conn->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER VALUES (1, '123-1')");
  conn->execute("INSERT INTO VORNA_FIN.TITULO_RECEBER VALUES (2, '123-2')");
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
  q.ParamByName("NOTA").AsFloat(456);
  q.ExecSQL();
  EXPECT_EQ(rows("SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER ORDER BY 1"), "456-1|456-2");
  EXPECT_FALSE(conn->engineTransactionOpen());
}

}  // namespace
}  // namespace vorna
