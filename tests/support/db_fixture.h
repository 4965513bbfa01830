// A small database for the database layer's tests (customers, invoices, carriers, entities) and a fixture that
// reads Oracle's answers from it through TDatabase/TQuery.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/db.h"

namespace vorna::dbtest {

class FixedServerClock : public ServerClock {
 public:
  explicit FixedServerClock(TDateTime t) : t_(t) {}
  TDateTime now() const override { return t_; }

 private:
  TDateTime t_;
};

inline const char* kFixtureScript = R"(
CREATE TABLE VORNA_FIN.CLIENTE (CODIGO_CLIENTE NUMBER(10) NOT NULL, NOME VARCHAR2(60 BYTE), UF CHAR(2),
  DATA_CADASTRO DATE);
CREATE TABLE VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(10) PRIMARY KEY, CODIGO_CLIENTE NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10), NOTA_SAIDA NUMBER(10), VALOR NUMBER(15,2), DATA_EMISSAO DATE,
  SITUACAO CHAR(1), OBSERVACOES VARCHAR2(400));
CREATE TABLE VORNA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA NUMBER(10), RAZAO_SOCIAL VARCHAR2(60),
  ID_ENTIDADE NUMBER(10));
CREATE TABLE VORNA_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10), TIPO_ENTIDADE CHAR(1));
CREATE TABLE VORNA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(200), DATA DATE);
INSERT INTO VORNA_FIN.CLIENTE VALUES (1, 'Ana', 'SP', '01/02/2020');
INSERT INTO VORNA_FIN.CLIENTE VALUES (2, 'bruno', NULL, NULL);
INSERT INTO VORNA_FIN.CLIENTE VALUES (3, 'Bia', 'EX', NULL);
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (10, 1, 100, 456, 7.5, '14/12/2026', 'N', 'primeira');
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (11, 2, NULL, 457, NULL, '14/12/2026 10:30:00', 'N', '');
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (12, 1, 999, 458, 2, '15/12/2026', 'I', NULL);
INSERT INTO VORNA_VEN.TRANSPORTADORA VALUES (100, 'Transp A', 500);
INSERT INTO VORNA_VEN.ENTIDADE VALUES (500, 'J');
COMMIT;
)";

inline std::unique_ptr<Connection> fixtureConnection(TransactionMode mode = TransactionMode::Oracle,
                                                     const std::string& path = ":memory:") {
  ConnectionOptions o;
  o.path = path;
  o.mode = mode;
  o.busyTimeoutMs = 100;
  o.clock = std::make_shared<FixedServerClock>(EncodeDate(2026, 12, 14) + EncodeTime(10, 30, 0, 0));
  auto c = std::make_unique<Connection>(o);
  c->executeScript(kFixtureScript);
  return c;
}

// Opens `sql` on the connection through a TDatabase and TQuery of their own and hands the query to `read`.
template <typename Read>
auto readQuery(Connection& c, const std::string& sql, Read read) {
  Session s;
  TDatabase db(nullptr, &s);
  db.setDatabaseName("X");
  db.Attach(&c);
  TQuery q(nullptr, &s);
  q.setDatabaseName("X");
  q.SQL().Add(sql);
  q.Open();
  return read(q);
}

// The first column of the first row as text, or "<none>".
inline std::string firstValue(Connection& c, const std::string& sql) {
  return readQuery(c, sql, [](TQuery& q) { return q.IsEmpty() ? std::string("<none>") : q.Fields()[0].AsString(); });
}

// A global temporary table on the database at `path` (a file, or a database of the server): each session sees the
// rows it wrote, also after its commits, and no other session's statements read or change them; a session that
// comes later starts with none. Its index is taken on both engines, and it is dropped with its rows.
inline void expectSessionsKeepTheirOwnTemporaryRows(const std::string& path) {
  ConnectionOptions o;
  o.path = path;
  o.mode = TransactionMode::Oracle;
  o.busyTimeoutMs = 5000;
  auto sum = [](Connection& c) { return firstValue(c, "SELECT NVL(SUM(NUMERO), 0) S FROM VORNA.LISTA WHERE CHAVE = 0"); };
  {
    Connection maker(o);
    maker.execute("CREATE GLOBAL TEMPORARY TABLE VORNA.LISTA (CHAVE NUMBER, NUMERO NUMBER) ON COMMIT PRESERVE ROWS");
    maker.execute("CREATE INDEX VORNA.IX_LISTA_CHAVE_NUMERO ON VORNA.LISTA (CHAVE, NUMERO)");
    maker.execute("INSERT INTO VORNA.LISTA (CHAVE, NUMERO) VALUES (0, 1)");
    maker.commit();
    EXPECT_EQ(sum(maker), "1");
  }
  Connection a(o), b(o);
  EXPECT_EQ(sum(a), "0") << "an ended session's rows";
  a.execute("INSERT INTO VORNA.LISTA (CHAVE, NUMERO) VALUES (0, 10)");
  a.execute("INSERT INTO VORNA.LISTA (CHAVE, NUMERO) VALUES (0, 11)");
  a.commit();
  EXPECT_EQ(sum(a), "21");
  EXPECT_EQ(sum(b), "0") << "another session's committed rows";
  b.execute("DELETE VORNA.LISTA WHERE CHAVE = 0");
  b.execute("INSERT INTO VORNA.LISTA (CHAVE, NUMERO) VALUES (0, 20)");
  b.commit();
  EXPECT_EQ(sum(a), "21") << "another session's delete";
  a.execute("UPDATE VORNA.LISTA SET NUMERO = NUMERO + 100");
  a.commit();
  EXPECT_EQ(sum(b), "20") << "another session's update";
  EXPECT_EQ(sum(a), "221");
  Connection later(o);
  EXPECT_EQ(sum(later), "0");
  later.execute("DROP TABLE VORNA.LISTA");
  try {
    later.execute("SELECT COUNT(*) FROM VORNA.LISTA");
    ADD_FAILURE() << "the dropped table is still there";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.oracleCode(), 942) << e.what();
  }
}

// `open` n times, then `core`, then `close` n times: a statement nested n levels deep.
inline std::string nested(const std::string& open, const std::string& core, const std::string& close, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += open;
  s += core;
  for (int i = 0; i < n; ++i) s += close;
  return s;
}

// Runs `sql` and expects an error whose text holds `part`.
inline void expectRefused(Connection& c, const std::string& sql, const std::string& part) {
  try {
    c.execute(sql);
    ADD_FAILURE() << "no error: " << sql.substr(0, 80);
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
  }
}

// One query and the rows Oracle answers, as Answers::rows writes them.
struct Case {
  const char* what;
  const char* sql;
  const char* expected;
};

class Answers : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = fixtureConnection();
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
  template <std::size_t N>
  void expectAnswers(const Case (&cases)[N]) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(rows(c.sql), c.expected) << c.sql;
    }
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

}  // namespace vorna::dbtest
