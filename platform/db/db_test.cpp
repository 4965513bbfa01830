// The BDE model: databases by name, attach versus self-connect, queries, parameters and fields, transactions in
// both modes, locks between two connections and the routine registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "platform/db/db.h"
#include "tests/support/db_fixture.h"

namespace vorna {
namespace {

using ::testing::HasSubstr;


// Gives 0 when the statement runs, so a test can compare codes without its own try block. An
// exception that is not an EDBEngineError is not caught here and ends the calling test.
int oracleCodeOf(Connection& c, const std::string& sql) {
  try {
    c.execute(sql);
  } catch (const EDBEngineError& e) {
    return e.oracleCode();
  }
  return 0;
}

// The condition is appended as it stands, so it must bring its own WHERE. The count runs on the
// connection passed in and therefore includes that connection's uncommitted rows.
int count(Connection& c, const std::string& where = "") {
  return std::stoi(dbtest::firstValue(c, "SELECT COUNT(*) FROM VORNA.CLAUSULA_IN " + where));
}

TEST(Database, AttachRunsNoAfterConnectSelfConnectDoes) {
  auto host = dbtest::fixtureConnection();
  Session lib;
  TDatabase db(nullptr, &lib);
  db.setDatabaseName("Data_Base");
  int afterConnect = 0;
  // The handler builds its query on the sender's session, so "Data_Base" leads back to the
  // database that is just connecting. It counts its call before any statement can throw, so a
  // failed run is counted too.
  db.AfterConnect = [&](TDatabase& sender) {
    ++afterConnect;
    TQuery q(nullptr, sender.session());
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SET ROLE VORNA_USER IDENTIFIED BY SECRETPASSWORD0123456789ABCDEFG");
    q.ExecSQL();
    q.SQL().Clear();
    q.SQL().Add("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(:empresa); END;");
    // The company comes from the parameter list. The key is written in small letters here and in
    // capitals in the list below, so the lookup must ignore case: "DEFAULT COMPANY=7" gives 7.
    q.ParamByName("empresa").AsFloat(StrToFloat(sender.Params().Values("default company")));
    q.ExecSQL();
  };
  // The database borrows the connection through a plain pointer while host keeps ownership, which
  // is why host is declared first and outlives db.
  db.Attach(host.get());
  TQuery q(nullptr, &lib);
  q.setDatabaseName("data_base");  // the same database: names are matched regardless of case
  q.SQL().Add("select nome from vorna_fin.cliente where codigo_cliente = 1");
  q.Open();
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "Ana");
  EXPECT_EQ(afterConnect, 0);
  db.Detach();
  EXPECT_FALSE(q.Active());  // detaching closes the data sets
  EXPECT_EQ(dbtest::firstValue(*host, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE"), "3");  // the host's connection stays open

  // Not attached: opening a query connects from the parameter list and runs the after-connect handler.
  double company = 0;
  // Lines of NAME=value separated by CR LF. PATH selects a fresh in-memory database, and the
  // SQLPASSTHRU line decides the transaction mode that is checked on the handle further down.
  db.Params().SetText("PATH=:memory:\r\nDEFAULT COMPANY=7\r\nSQLPASSTHRU MODE=SHARED AUTOCOMMIT\r\n");
  q.SQL().Clear();
  q.SQL().Add("SELECT 1 X FROM DUAL");
  // The exception from the handler passes through Open, but the connection stays up. That is what
  // lets the test register the missing procedure on the handle afterwards.
  EXPECT_THROW(q.Open(), EDBEngineError);  // the procedure is not registered on a fresh database
  EXPECT_EQ(afterConnect, 1);
  ASSERT_TRUE(db.Connected());
  db.Handle()->registerProcedure("vorna.pkg_vorna.set_empresa", [&](Connection&, const std::vector<Variant>& a) {
    company = a.at(0).toDouble();
    return Variant();
  });
  // Closing ends this connection and its routines with it, so the next Open connects again, runs
  // the handler a second time and fails at the same call.
  db.Close();
  EXPECT_THROW(q.Open(), EDBEngineError);  // a new connection again has no routines
  EXPECT_EQ(afterConnect, 2);
  EXPECT_EQ(db.Handle()->mode(), TransactionMode::SharedAutoCommit);
  db.Handle()->registerProcedure("VORNA.PKG_VORNA.SET_EMPRESA", [&](Connection&, const std::vector<Variant>& a) {
    company = a.at(0).toDouble();
    return Variant();
  });
  // The connection is already open, so another Open would not run the handler. Calling it directly
  // shows that it passes 7 on to the procedure once that is registered.
  db.AfterConnect(db);
  EXPECT_EQ(company, 7);
  q.Open();
  EXPECT_EQ(q.FieldByName("x").AsInteger(), 1);
}

// Two sessions each hold a database whose name differs only in case. The query must find the one
// of the session given to its constructor, not the one that was set up last.
TEST(Database, QueriesKeepTheSessionTheyWereMadeWith) {
  auto hostConn = dbtest::fixtureConnection();
  auto otherConn = dbtest::fixtureConnection();
  // Emptying this table makes the two connections tell themselves apart: the query answers 3
  // through the host and would answer 0 through the other one.
  otherConn->execute("DELETE VORNA_FIN.CLIENTE");
  Session hostSession, libSession;
  TDatabase hostDb(nullptr, &hostSession), libDb(nullptr, &libSession);
  hostDb.setDatabaseName("Data_Base");
  libDb.setDatabaseName("DATA_BASE");
  hostDb.Attach(hostConn.get());
  libDb.Attach(otherConn.get());
  TQuery hostQuery(nullptr, &hostSession);  // made by the host, run by code that has its own session
  hostQuery.setDatabaseName("Data_Base");
  hostQuery.SQL().Add("SELECT COUNT(*) N FROM VORNA_FIN.CLIENTE");
  hostQuery.Open();
  EXPECT_EQ(hostQuery.FieldByName("N").AsInteger(), 3);
  TQuery unknown(nullptr, &libSession);
  // An unknown name is accepted here without complaint; it is looked up when the query opens, and
  // that is where the error comes.
  unknown.setDatabaseName("Outra");
  unknown.SQL().Add("SELECT 1 FROM DUAL");
  EXPECT_THROW(unknown.Open(), EDatabaseError);
}

TEST(Query, NavigationParametersFieldsAndOwnership) {
  auto conn = dbtest::fixtureConnection();
  Session s;
  TComponent owner;
  // Neither component is deleted by the test. The owner is declared after the connection and the
  // session, so it is destroyed before them and frees its components while both still exist.
  auto* db = new TDatabase(&owner, &s);
  db->setDatabaseName("Data_Base");
  db->Attach(conn.get());
  auto* q = new TQuery(&owner, &s);  // freed by its owner
  // The component's name becomes the prefix of its error messages, as the two texts checked below
  // show.
  q->Name = "Q_Nota";
  q->setDatabaseName("Data_Base");
  q->SQL().Add("SELECT NOTA_SAIDA, VALOR FROM VORNA_MAT.NOTA_SAIDA");
  q->SQL().Add("WHERE CODIGO_CLIENTE = :Cliente ORDER BY NOTA_SAIDA");
  // Parameters are gathered from the whole statement, here from its second line. They are found
  // regardless of case: ":Cliente" answers to "CLIENTE" and "cliente".
  ASSERT_EQ(q->ParamCount(), 1);
  q->ParamByName("CLIENTE").AsInteger(1);
  q->Open();
  EXPECT_TRUE(q->Active());
  EXPECT_EQ(q->RecordCount(), 2);
  EXPECT_FALSE(q->IsEmpty());
  EXPECT_EQ(q->Fields()[0].FieldName(), "NOTA_SAIDA");
  EXPECT_EQ(q->Fields()[1].FieldName(), "VALOR");
  EXPECT_EQ(q->FieldByName("nota_saida").AsString(), "456");
  EXPECT_DOUBLE_EQ(q->FieldByName("VALOR").AsFloat(), 7.5);
  // The rows are 456 and 458. The first Next reaches 458 and Eof is still false; the second finds
  // no further row, sets Eof and leaves the cursor where it is.
  q->Next();
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->FieldByName("NOTA_SAIDA").AsInteger(), 458);
  q->Next();
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->FieldByName("NOTA_SAIDA").AsInteger(), 458);  // stays on the last row
  q->First();
  EXPECT_EQ(q->FieldByName("NOTA_SAIDA").AsInteger(), 456);
  // FindField answers a missing column with a null pointer, while FieldByName throws, so a caller
  // of FindField has to test the result.
  EXPECT_EQ(q->FindField("NAO_EXISTE"), nullptr);
  try {
    q->FieldByName("NAO_EXISTE");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Q_Nota: Field 'NAO_EXISTE' not found");
  }
  try {
    q->ParamByName("OUTRO");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Q_Nota: Parameter 'OUTRO' not found");
  }
  q->Close();
  // A cleared parameter is NULL, and a comparison with NULL is never true in SQL, so no row
  // matches. The fields still exist on the empty result and read as NULL.
  q->ParamByName("cliente").Clear();
  q->Open();
  EXPECT_TRUE(q->IsEmpty());
  EXPECT_TRUE(q->Eof());
  EXPECT_TRUE(q->FieldByName("VALOR").IsNull());
  q->Close();
  q->SQL().Clear();
  // Replacing the statement also replaces the parameter list, so "chave" can be bound at once
  // without the old "Cliente" getting in the way.
  q->SQL().Add("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = :Chave");
  q->ParamByName("chave").AsInteger(9);
  q->ExecSQL();  // no rows: no error
  EXPECT_EQ(q->RowsAffected(), 0);
  EXPECT_THROW(q->Open(), EDatabaseError);  // a statement without rows has no cursor
}

TEST(Query, EventsRunAroundOpenAndCloseButNotWhileFreed) {
  auto conn = dbtest::fixtureConnection();
  Session s;
  TDatabase db(nullptr, &s);
  db.setDatabaseName("Data_Base");
  db.Attach(conn.get());
  // Declared outside the block so that it outlives the query: the list is compared after the
  // query's destructor has run, and an event fired from there would show up in it.
  std::vector<std::string> trail;
  {
    TQuery q(nullptr, &s);
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = :Cliente");
    q.BeforeOpen = [&](TQuery& self) {
      trail.push_back("before open");
      // The statement must take its parameter values after this handler returns. The two rows in
      // "after open 2" prove that the value bound here was used.
      self.ParamByName("Cliente").AsInteger(1);  // bound here, as a window binds its filters
    };
    q.AfterOpen = [&](TQuery& self) { trail.push_back("after open " + std::to_string(self.RecordCount())); };
    // The data set is still active when this runs, so the entry ends in "open". Were it closed
    // first, the entry would end in a blank and the comparison would fail.
    q.BeforeClose = [&](TQuery& self) { trail.push_back(std::string("before close ") + (self.Active() ? "open" : "")); };
    q.AfterClose = [&](TQuery&) { trail.push_back("after close"); };
    q.Close();  // closed already: no events
    q.Open();
    q.Open();   // open already: no events
    q.SQL().Add("ORDER BY 1");  // a change of the statement closes it
    q.Open();
    // A handler that throws stops the opening: the data set stays inactive and AfterOpen is not
    // called, so this attempt leaves nothing in the trail.
    q.BeforeOpen = [&](TQuery&) { throw EDatabaseError("recusado"); };
    q.Close();
    EXPECT_THROW(q.Open(), EDatabaseError);
    EXPECT_FALSE(q.Active());
    // Without the handler nothing binds the parameter again. It keeps the value 1 from the earlier
    // opening, so the query still finds two rows.
    q.BeforeOpen = nullptr;
    q.Open();
  }
  // Two full rounds of open and close, then one opening without "before open". The query is
  // destroyed while open, and no close entries follow the last one.
  EXPECT_EQ(trail, (std::vector<std::string>{"before open", "after open 2", "before close open", "after close",
                                              "before open", "after open 2", "before close open", "after close",
                                              "after open 2"}));
}

TEST(Query, CachedUpdatesStayInTheRowsAndNeverReachTheDatabase) {
  auto conn = dbtest::fixtureConnection();
  Session s;
  TDatabase db(nullptr, &s);
  db.setDatabaseName("Data_Base");
  db.Attach(conn.get());
  TQuery q(nullptr, &s);
  q.setDatabaseName("Data_Base");
  // FLAG is a constant 0 that exists in no table, the kind of column a window uses to mark rows.
  // ORDER BY 2 sorts by NOTA_SAIDA, so row 456 comes before 458.
  q.SQL().Add("SELECT 0 FLAG, NOTA_SAIDA, VALOR FROM VORNA_MAT.NOTA_SAIDA WHERE CODIGO_CLIENTE = 1 ORDER BY 2");
  const std::string nulls = "SELECT COUNT(*) FROM VORNA_MAT.NOTA_SAIDA WHERE VALOR IS NULL";
  // Counted through the connection itself, past the query, to have a figure from the database to
  // compare with after the edits.
  const std::string nullsBefore = dbtest::firstValue(*conn, nulls);
  q.Open();
  EXPECT_THROW(q.Edit(), EDatabaseError);  // no cached updates: read only
  EXPECT_THROW(q.FieldByName("FLAG").setAsFloat(1), EDatabaseError);  // not in edit mode
  TUpdateSQL update;  // an empty update object: the edits still go nowhere
  q.CachedUpdates = true;
  q.UpdateObject = &update;
  EXPECT_EQ(q.State(), TDataSetState::dsBrowse);
  q.Edit();
  EXPECT_EQ(q.State(), TDataSetState::dsEdit);
  q.FieldByName("FLAG").setAsInteger(1);
  EXPECT_EQ(q.FieldByName("FLAG").AsString(), "1");  // the edit is seen at once
  q.Post();
  q.Next();
  q.Edit();
  q.FieldByName("FLAG").setAsString("1");
  // Cancel gives up the edit of the second row, so its FLAG remains 0 while the first row keeps
  // the posted 1.
  q.Cancel();  // dropped
  q.Edit();
  q.FieldByName("VALOR").setAsString("");  // an empty text is NULL
  // The data set is still in edit mode here. Moving off the row posts the empty VALOR, which is
  // why no Post is called.
  q.First();   // moving posts
  EXPECT_TRUE(q.UpdatesPending());
  std::vector<std::string> seen;
  for (q.First(); !q.Eof(); q.Next())
    seen.push_back(q.FieldByName("FLAG").AsString() + "/" + (q.FieldByName("VALOR").IsNull() ? "null" : "v"));
  // Row 456 has its posted flag and its 7.5, giving "1/v". Row 458 lost its flag to Cancel but
  // kept the NULL that the move posted, giving "0/null".
  EXPECT_EQ(seen, (std::vector<std::string>{"1/v", "0/null"}));
  EXPECT_EQ(dbtest::firstValue(*conn, nulls), nullsBefore);

  // The format belongs to the field, not to the row: it is set at the end of the data and still
  // applies after First. The pattern is written with a decimal point, the shown text has a comma.
  q.FieldByName("VALOR").DisplayFormat = "#,##0.00";
  q.First();
  EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "7,50");
  q.Close();
  q.Open();  // read again: the cache is gone, and so is the format
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(q.FieldByName("FLAG").AsString(), "0");
  EXPECT_EQ(q.FieldByName("VALOR").DisplayText(), "7,5");
  q.Close();
  // CachedUpdates is still on, but a closed data set has no row to edit.
  EXPECT_THROW(q.Edit(), EDatabaseError);
}

TEST(Query, ErrorsCarryOracleTexts) {
  auto conn = dbtest::fixtureConnection();
  struct Case {
    const char* sql;
    // A fragment that has to occur somewhere in the error text, not the full message.
    const char* message;
  } cases[] = {
      {"SELECT * FROM VORNA_MAT.NAO_EXISTE", "ORA-00942"},
      {"SELECT COLUNA_NENHUMA FROM VORNA_FIN.CLIENTE", "ORA-00904"},
      {"SELECT LEVEL FROM DUAL CONNECT BY LEVEL < 3", "unsupported SQL construct: CONNECT BY"},
      {"SELECT FUNCAO_NENHUMA(1) FROM DUAL", "unsupported SQL construct: function FUNCAO_NENHUMA"},
      {"SELECT * FROM VORNA_FIN.CLIENTE C JOIN VORNA_MAT.NOTA_SAIDA N ON N.CODIGO_CLIENTE = C.CODIGO_CLIENTE", "ANSI JOIN"},
      {"DECLARE X NUMBER; BEGIN NULL; END;", "unsupported SQL construct: DECLARE"},
      {"BEGIN X := 1; END;", "assignment"},
      {"MERGE INTO VORNA.CLAUSULA_IN USING DUAL ON (1 = 1)", "unsupported SQL construct: statement MERGE"},
      {"SELECT * FROM VORNA_MAT.NOTA_SAIDA N, VORNA_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA(+) = N.SEQUENCIAL_TRANSPORTADORA OR N.NOTA_SAIDA = 1",
       "ORA-01719"},
      {"BEGIN VORNA.NAO_REGISTRADA; END;", "PLS-00201"},
      {"SELECT VORNA.SEQ_NOTA.NEXTVAL FROM DUAL", "unsupported SQL construct: sequence NEXTVAL"},
      {"SELECT 'abc FROM DUAL", "ORA-01756"},
  };
  // Constructs the engine does not support are reported with the same exception type as Oracle's
  // own errors. Another type would pass this catch and end the test at that case.
  for (const auto& c : cases) {
    try {
      conn->execute(c.sql);
      ADD_FAILURE() << "no error for " << c.sql;
    } catch (const EDBEngineError& e) {
      EXPECT_THAT(e.what(), HasSubstr("General SQL error.\n")) << c.sql;
      EXPECT_THAT(e.what(), HasSubstr(c.message)) << c.sql;
    }
  }
}

TEST(Routines, CallbacksAndSqlBodiesFromSqlAndBlocks) {
  auto conn = dbtest::fixtureConnection();
  // Shared by the two callbacks, like a package variable. It starts at 1, so reading 7 later
  // proves that the procedure ran.
  double company = 1;
  conn->registerProcedure("VORNA.PKG_VORNA.SET_EMPRESA", [&](Connection&, const std::vector<Variant>& a) {
    company = a.at(0).toDouble();
    return Variant();
  });
  conn->registerFunction("VORNA.PKG_VORNA.GET_EMPRESA", RoutineResult::Number,
                         [&](Connection&, const std::vector<Variant>&) { return Variant::fromDouble(company); });
  // A routine without a callback: its body is a SELECT in which the parameter names appear as
  // placeholders, filled from the call's arguments in order.
  RoutineInfo base;
  base.name = "vorna_fis.base_icms";
  base.result = RoutineResult::Number;
  base.params = {"P_VALOR", "P_REDUCAO"};
  base.body = "SELECT ROUND(:P_VALOR * (1 - :P_REDUCAO / 100), 2) FROM DUAL";
  conn->registerSqlRoutine(base);
  conn->registerFunction("VORNA.PKG_ERRO.MENSAGEM_ERRO", RoutineResult::String, [](Connection&, const std::vector<Variant>&) -> Variant {
    throw EDBEngineError(20001, "ORA-20001: falha da rotina");
  });

  // The argument is an expression, so it must be worked out before the callback gets it: 3 + 4
  // arrives as 7.
  conn->execute("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(3 + 4); END;");
  EXPECT_EQ(company, 7);
  // A function without arguments is called without parentheses, as Oracle allows, and its name is
  // matched regardless of case.
  EXPECT_EQ(dbtest::firstValue(*conn, "select VORNA.PKG_VORNA.Get_Empresa EMPRESA from dual"), "7");
  // 200 * (1 - 10 / 100) is 180; the result comes back as text without decimals.
  EXPECT_EQ(dbtest::firstValue(*conn, "SELECT VORNA_FIS.BASE_ICMS(200, 10) FROM DUAL"), "180");
  try {
    // An error thrown inside a callback has to come out of the SELECT with its code and text
    // intact.
    dbtest::firstValue(*conn, "select vorna.pkg_erro.mensagem_erro(:1) mensagem from dual");
    FAIL();
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.oracleCode(), 20001);
    EXPECT_THAT(e.what(), HasSubstr("falha da rotina"));
  }
}


// ---- transactions ----

struct TxCase {
  const char* what;
  TransactionMode mode;
  // Whether the case calls StartTransaction on the database before its statements.
  bool explicitTx;
  const char* statements;  // run one by one through Connection::execute (split at '#')
  bool rollbackAfter;
  // Rows with CHAVE 5 that remain after the optional rollback, so committed work is told from
  // pending work.
  int rowsLeft;
  // InTransaction follows StartTransaction, not pending work: a bare insert in Oracle mode leaves
  // a change waiting and still expects false, and a COMMIT inside a block does not end an explicit
  // transaction.
  bool inTransactionAfterStatements;
};

TEST(Transactions, CommitAndRollbackInAndOutsideExplicitTransactions) {
  const char* ins = "INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (5, 1)";
  const TxCase cases[] = {
      {"oracle: a change waits for a commit", TransactionMode::Oracle, false, ins, true, 0, false},
      {"oracle: bare commit", TransactionMode::Oracle, false, "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5)#commit", true, 1, false},
      {"oracle: COMMIT in a block", TransactionMode::Oracle, false,
       "BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5); COMMIT; END;", true, 1, false},
      {"oracle: explicit, COMMIT in a block keeps InTransaction", TransactionMode::Oracle, true,
       "BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5); COMMIT; END;#INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5)",
       true, 1, true},
      {"oracle: explicit then rollback", TransactionMode::Oracle, true, ins, true, 0, true},
      {"oracle: ROLLBACK statement", TransactionMode::Oracle, false, "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5)#ROLLBACK", false, 0, false},
      {"autocommit: each statement commits", TransactionMode::SharedAutoCommit, false, ins, true, 1, false},
      {"autocommit: a block commits as a whole", TransactionMode::SharedAutoCommit, false,
       "BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5); INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5); END;", true, 2, false},
      {"autocommit: explicit then rollback", TransactionMode::SharedAutoCommit, true, ins, true, 0, true},
      {"autocommit: explicit, COMMIT in a block", TransactionMode::SharedAutoCommit, true,
       "BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5); COMMIT; END;#INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (5)",
       true, 1, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new fixture for each case, so rows committed by one cannot add to the count of the next.
    auto conn = dbtest::fixtureConnection(c.mode);
    Session s;
    TDatabase db(nullptr, &s);
    db.setDatabaseName("Data_Base");
    db.Attach(conn.get());
    if (c.explicitTx) db.StartTransaction();
    std::string all = c.statements;
    std::size_t start = 0;
    // For "INSERT ...#commit" the first pass runs the insert and moves start past the '#'; the
    // second finds no '#', runs "commit" and leaves the loop. No statement may therefore contain a
    // '#' of its own.
    while (start <= all.size()) {
      std::size_t hash = all.find('#', start);
      conn->execute(all.substr(start, hash == std::string::npos ? std::string::npos : hash - start));
      if (hash == std::string::npos) break;
      start = hash + 1;
    }
    EXPECT_EQ(db.InTransaction(), c.inTransactionAfterStatements);
    // Called without an explicit transaction too: in Oracle mode it undoes the waiting insert, in
    // autocommit mode there is nothing left to undo. With a COMMIT inside the block, the row
    // before it stays and the later insert goes, leaving 1.
    if (c.rollbackAfter) db.Rollback();
    EXPECT_FALSE(db.InTransaction());
    EXPECT_EQ(count(*conn, "WHERE CHAVE = 5"), c.rowsLeft);
  }
}

// A copy loaded into a connection that had already read its own catalog: the copy's tables, rows and trigger are
// what the connection sees afterwards, and its own routines still answer.
TEST(Copies, ALoadedCopyIsTheSavedDatabaseWithTheConnectionsOwnRoutines) {
  // The process id keeps test runs that happen at the same time from sharing a file.
  const std::filesystem::path file = std::filesystem::temp_directory_path() / ("db-copy-" + std::to_string(::getpid()));
  {
    auto source = dbtest::fixtureConnection();
    source->execute("CREATE TABLE VORNA.SO_NA_COPIA (N NUMBER(10))");
    source->execute("INSERT INTO VORNA.SO_NA_COPIA VALUES (7)");
    source->execute("DELETE VORNA_FIN.CLIENTE WHERE CODIGO_CLIENTE = 2");
    EXPECT_THROW(source->saveCopy(file.string()), EDatabaseError);  // uncommitted work is not copied
    source->commit();
    source->saveCopy(file.string());
    source->execute("INSERT INTO VORNA.SO_NA_COPIA VALUES (8)");  // after the copy: not in it
    source->commit();
  }
  auto target = dbtest::fixtureConnection();
  // Registered before the load, because a routine lives in the connection and not in the copied
  // data; the load must not drop it.
  target->registerFunction("VORNA.DOBRO", RoutineResult::Number,
                           [](Connection&, const std::vector<Variant>& a) { return Variant::fromDouble(a[0].toDouble() * 2); });
  EXPECT_EQ(dbtest::firstValue(*target, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE"), "3");
  target->loadCopy(file.string());
  EXPECT_EQ(dbtest::firstValue(*target, "SELECT COUNT(*) FROM VORNA_FIN.CLIENTE"), "2");
  // The copied 7 doubled is 14, so the copy's table and the connection's own function work in one
  // statement.
  EXPECT_EQ(dbtest::firstValue(*target, "SELECT VORNA.DOBRO(N) FROM VORNA.SO_NA_COPIA"), "14");
  EXPECT_EQ(dbtest::firstValue(*target, "SELECT COUNT(*) FROM VORNA.SO_NA_COPIA"), "1");

  target->execute("INSERT INTO VORNA.SO_NA_COPIA VALUES (9)");
  EXPECT_THROW(target->loadCopy(file.string()), EDatabaseError);  // would throw away uncommitted work
  target->rollback();
  std::filesystem::remove(file);
  EXPECT_THROW(target->loadCopy(file.string()), EDatabaseError);
  // A failed load must leave the current contents alone. The 9 went with the rollback, so the one
  // copied row remains.
  EXPECT_EQ(dbtest::firstValue(*target, "SELECT COUNT(*) FROM VORNA.SO_NA_COPIA"), "1");
}

// A block counts as one statement: when its second insert fails, its first is taken back as well,
// while the earlier row and the open transaction survive for the caller to commit.
TEST(Transactions, AFailingBlockUndoesItsOwnWorkOnly) {
  auto conn = dbtest::fixtureConnection(TransactionMode::Oracle);
  conn->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)");
  EXPECT_THROW(conn->execute("BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (2); "
                             "INSERT INTO VORNA.NAO_EXISTE (A) VALUES (1); END;"),
               EDBEngineError);
  EXPECT_EQ(count(*conn, "WHERE CHAVE = 1"), 1);
  EXPECT_EQ(count(*conn, "WHERE CHAVE = 2"), 0);
  EXPECT_TRUE(conn->engineTransactionOpen());
  conn->commit();
  EXPECT_EQ(count(*conn, "WHERE CHAVE = 1"), 1);
}

TEST(Transactions, ALockHeldByOneConnectionIsSeenByAnother) {
  std::string path = (std::filesystem::temp_directory_path() / ("vorna_db_lock_" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  {
    // A file is needed here, since two connections have to work on the same database.
    auto a = dbtest::fixtureConnection(TransactionMode::Oracle, path);
    ConnectionOptions o;
    o.path = path;
    // A short wait keeps the refused writes of b quick.
    o.busyTimeoutMs = 50;
    Connection b(o);
    a->execute("lock table vorna.clausula_in in exclusive mode");
    try {
      b.execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (8)");
      FAIL() << "the second connection wrote through a lock";
    } catch (const EDBEngineError& e) {
      EXPECT_EQ(e.oracleCode(), 54);
    }
    EXPECT_EQ(count(b), 0);  // reading is not blocked
    EXPECT_THROW(b.execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE NOWAIT"), EDBEngineError);
    Connection late(o);  // opening another connection needs no lock
    EXPECT_EQ(count(late), 0);
    a->execute("COMMIT");
    b.execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (8)");  // Oracle mode: holds the lock until commit
    // No row is visible to a at this point, yet its UPDATE is refused: the lock stops writing as
    // such, not just changes to rows that exist.
    EXPECT_THROW(a->execute("UPDATE VORNA.CLAUSULA_IN SET NUMERO = 1"), EDBEngineError);
    EXPECT_EQ(count(*a), 0);  // the uncommitted row is not seen
    b.commit();
    EXPECT_EQ(count(*a), 1);
  }
  std::filesystem::remove(path);
}




TEST(TemporaryTables, EachConnectionToAFileKeepsItsOwnRows) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vorna_db_temporary_" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  dbtest::expectSessionsKeepTheirOwnTemporaryRows(path);
  // A copy of the file brings the table without anyone's rows, and the connection that loads it keeps its own.
  {
    ConnectionOptions o;
    // Opens the file that the helper above has left behind.
    o.path = path;
    Connection file(o);
    // PRESERVE ROWS lets the row survive the commit in its own session. The 0 found after loading
    // is therefore due to the copy leaving rows out, not to the commit clearing them.
    file.execute("CREATE GLOBAL TEMPORARY TABLE VORNA.COPIA (NUMERO NUMBER) ON COMMIT PRESERVE ROWS");
    file.execute("INSERT INTO VORNA.COPIA (NUMERO) VALUES (5)");
    file.commit();
    const std::string copy = path + ".copy";
    file.saveCopy(copy);
    Connection memory(ConnectionOptions{});
    memory.loadCopy(copy);
    EXPECT_EQ(dbtest::firstValue(memory, "SELECT COUNT(*) FROM VORNA.COPIA"), "0");
    memory.execute("INSERT INTO VORNA.COPIA (NUMERO) VALUES (6)");
    EXPECT_EQ(dbtest::firstValue(memory, "SELECT SUM(NUMERO) FROM VORNA.COPIA"), "6");
    std::filesystem::remove(copy);
  }
  std::filesystem::remove(path);
}

// A planned failure fails the N-th statement (a block's own statements counted) or the N-th commit of the
// connection once, as a locked file fails it, before the engine runs it; the setting names it, and a bad one is
// refused.
TEST(PlannedFailure, FailsTheNthStatementOrCommitOnceAsALockedFile) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("vorna_db_planned_" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  // Creates the schema in the file and closes it at once, so the connections below open a finished
  // database and spend no counted statement on setting it up.
  dbtest::fixtureConnection(TransactionMode::Oracle, path).reset();
  ConnectionOptions o;
  o.path = path;
  const std::string insert = "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)";
  const std::string block = "BEGIN INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (2); "
                            "INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (3); END;";
  {
    // The single insert is statement 1, the block itself 2 and its first INSERT 3.
    o.failure = PlannedFailure::of(PlannedFailure::At::statement, 3);  // the block's first INSERT
    Connection c(o);
    c.execute(insert);
    EXPECT_EQ(oracleCodeOf(c, block), 54);
    EXPECT_EQ(count(c), 1) << "the block is undone whole, the statement before it stays";
    // The failure is used up after firing once, so the same block now passes and adds two rows to
    // the one already there.
    c.execute(block);
    c.commit();
    EXPECT_EQ(count(c), 3);
    // Leaves the table empty in the file, since the next part counts from zero.
    c.execute("DELETE VORNA.CLAUSULA_IN");
    c.commit();
  }
  {
    o.failure = PlannedFailure::of(PlannedFailure::At::commit, 2);
    Connection c(o);
    c.execute(insert);
    c.commit();
    c.execute(block);
    EXPECT_EQ(oracleCodeOf(c, "COMMIT"), 54);
    // The transaction is still open after the failed commit. Rolling back drops the block's two
    // rows and leaves the one from the first commit.
    c.rollback();
    EXPECT_EQ(count(c), 1) << "the failed commit stored nothing";
    c.execute(block);
    c.commit();
    EXPECT_EQ(count(c), 3);
  }
  // With no failure given in the options, the environment setting is read when a connection is
  // made.
  o.failure.reset();
  setenv("VORNA_DB_FAULT", "commit:1", 1);
  EXPECT_EQ(Connection(o).options().failure->at, PlannedFailure::At::commit);
  // In turn: no number, zero, a negative number, an unknown kind, and text after the number.
  for (const char* bad : {"commit", "statement:0", "statement:-1", "row:2", "commit:1x"}) {
    setenv("VORNA_DB_FAULT", bad, 1);
    EXPECT_THROW(Connection{o}, EDatabaseError) << bad;
  }
  // A statement named by a fragment of its text, the first or the N-th that holds it.
  for (const auto& [setting, n] : {std::pair{"match:clausula_in (chave) values (3)", 1ull},
                                   std::pair{"match:2:CLAUSULA_IN (CHAVE) VALUES", 2ull}}) {
    setenv("VORNA_DB_FAULT", setting, 1);
    Connection c(o);
    EXPECT_EQ(c.options().failure->n, n) << setting;
    // Names the table but does not contain the fragment, so it must not count as a match.
    c.execute("SELECT COUNT(*) FROM VORNA.CLAUSULA_IN");
    c.execute(insert);
    EXPECT_EQ(oracleCodeOf(c, block), 54) << setting;
    // Drops the single insert, so the file is unchanged and unlocked for the next setting.
    c.rollback();
  }
  for (const char* bad : {"match:", "match:0:X", "statement:1+up"}) {
    setenv("VORNA_DB_FAULT", bad, 1);
    EXPECT_THROW(Connection{o}, EDatabaseError) << bad;
  }
  // The variable holds for the whole process; left in place, it would make later connections fail
  // too.
  unsetenv("VORNA_DB_FAULT");
  EXPECT_EQ(Connection(o).options().failure->at, PlannedFailure::At::nothing);
  std::filesystem::remove(path);
}

// A held lock makes the next connection wait, as LOCK TABLE without NOWAIT does in Oracle, up to the setting; only
// then, or at once with NOWAIT, it fails with ORA-00054.
TEST(Transactions, ALockIsWaitedForUpToTheSetting) {
  std::string path = (std::filesystem::temp_directory_path() / ("vorna_db_wait_" + std::to_string(::getpid()) + ".db")).string();
  std::filesystem::remove(path);
  auto a = dbtest::fixtureConnection(TransactionMode::Oracle, path);
  ConnectionOptions o;
  o.path = path;
  // Removes a value the test run may have inherited, so that the default of two minutes is what
  // gets checked.
  unsetenv("VORNA_LOCK_WAIT_SECONDS");
  EXPECT_EQ(Connection(o).options().busyTimeoutMs, 120000);
  setenv("VORNA_LOCK_WAIT_SECONDS", "soon", 1);
  EXPECT_THROW(Connection{o}, EDatabaseError);
  setenv("VORNA_LOCK_WAIT_SECONDS", "0", 1);
  // The wait is read once, on construction, so these two connections keep different waits although
  // the variable changes in between.
  Connection impatient(o);
  setenv("VORNA_LOCK_WAIT_SECONDS", "60", 1);
  Connection patient(o);
  unsetenv("VORNA_LOCK_WAIT_SECONDS");

  a->execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE");
  try {
    impatient.execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE");
    ADD_FAILURE() << "locked through another's lock";
  } catch (const EDBEngineError& e) {
    EXPECT_EQ(e.oracleCode(), 54);
  }
  // NOWAIT overrides the 60 seconds of this connection. Without it the call would wait for a lock
  // that nobody releases at this point.
  EXPECT_THROW(patient.execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE NOWAIT"), EDBEngineError);
  // The patient one waits for the lock, then writes after what the holder committed.
  std::thread holder([&] {
    // Gives the main thread time to start waiting, and stays far below its 60 seconds. From here
    // until the join, a is used by this thread alone.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    a->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE) VALUES (1)");
    a->execute("COMMIT");
  });
  patient.execute("LOCK TABLE VORNA.CLAUSULA_IN IN EXCLUSIVE MODE");
  EXPECT_EQ(count(patient), 1);
  patient.execute("COMMIT");
  // The thread works on a, so it has to end before a is destroyed.
  holder.join();
  a.reset();
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vorna

namespace vorna {
namespace {
// What an error says of the run: the statement's own refusal, or a failure of the run that no caller may pass over.
TEST(DatabaseErrors, AStatementsRefusalIsToldFromAFailureOfTheRun) {
  const struct {
    int code;
    DatabaseFailure kind;
  } cases[] = {{942, DatabaseFailure::refusal},         {904, DatabaseFailure::refusal},
               {1722, DatabaseFailure::refusal},        {1858, DatabaseFailure::refusal},
               {900, DatabaseFailure::refusal},         {3113, DatabaseFailure::connectionLost},
               {3114, DatabaseFailure::connectionLost}, {54, DatabaseFailure::lockWait},
               {60, DatabaseFailure::lockWait},         {1013, DatabaseFailure::timeout},
               {2091, DatabaseFailure::transactionAborted}, {20999, DatabaseFailure::other},
               {1, DatabaseFailure::other}};
  for (const auto& c : cases) {
    // The message carries the code without leading zeros, unlike Oracle's own form.
    const EDBEngineError e(c.code, "ORA-" + std::to_string(c.code) + ": x");
    EXPECT_EQ(classifyDatabaseError(e), c.kind) << c.code;
    EXPECT_EQ(isStatementRefusal(e), c.kind == DatabaseFailure::refusal) << c.code;
  }
  // An error of a component with no Oracle code in its text counts as a refusal of the statement.
  EXPECT_TRUE(isStatementRefusal(EDatabaseError("Field 'X' not found")));
  // A component's error that passes on the engine's text keeps its meaning.
  EXPECT_EQ(classifyDatabaseError(EDatabaseError("ORA-03113: end-of-file on communication channel")),
            DatabaseFailure::connectionLost);
}
}  // namespace
}  // namespace vorna
