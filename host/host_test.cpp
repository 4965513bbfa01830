#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/options.h"
#include "host/windows.h"
#include "host/windows/published_windows.h"
#include "platform/ui/abort.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

// The test program publishes its dialogs port as vorna-host does, so that the loaded library's messages reach it.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }

namespace vorna::host {
namespace {

TEST(HostOptions, KeysAreWholePositiveNumbersOnly) {
  EXPECT_EQ(parseKeys("1,2,30"), (std::vector<long long>{1, 2, 30}));
  EXPECT_EQ(parseKeys("7"), (std::vector<long long>{7}));
  for (const char* bad : {"", "1,,2", "1,", ",1", "a", "-1", "+1", "1.5", " 1", "0", "99999999999999999999", "1;2"})
    EXPECT_THROW(parseKeys(bad), BadKeysError) << bad;
}

TEST(HostOptions, CommandLine) {
  Options o = parseOptions({"print", "ex_x", "--keys", "5,6", "--preview", "/tmp/p", "--setup", "cancel",
                            "--print-dialog", "no", "--answer", "texto", "--mode", "1", "--next", "120", "--ui", "qt",
                            "--rural-property", "44"});
  EXPECT_EQ(o.command, Command::print);
  EXPECT_EQ(o.exportName, "ex_x");
  EXPECT_EQ(o.keys, (std::vector<long long>{5, 6}));
  EXPECT_EQ(o.preview, "/tmp/p");
  EXPECT_EQ(o.setup, "cancel");
  EXPECT_FALSE(o.printDialog);
  EXPECT_EQ(o.answer, "texto");
  EXPECT_EQ(o.mode, 1);
  EXPECT_EQ(o.next, 120);
  EXPECT_EQ(o.ui, "qt");
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "1"}).ui, "console");
  EXPECT_EQ(o.ruralProperty, 44);
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "5"}).ruralProperty, 0);
  EXPECT_FALSE(o.company);
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "5", "--company", "2"}).company, 2);
  EXPECT_EQ(parseOptions({"init", "demo.db", "--force"}).database, "demo.db");
  EXPECT_EQ(parseOptions({"selfcheck", "--library", "x.so"}).library, "x.so");

  EXPECT_THROW(parseOptions({"print", "ex_x"}), BadKeysError);
  EXPECT_THROW(parseOptions({"print", "ex_x", "--keys", "x"}), BadKeysError);
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"init"}, {"print", "--keys", "1"}, {"print", "a", "--keys", "1", "--bogus"},
           {"print", "a", "--keys", "1", "--output", "f", "--printer", "/dev/lp0"},
           {"print", "a", "--keys", "1", "--setup", "maybe"}, {"print", "a", "--keys", "1", "--mode"},
           {"print", "a", "--keys", "1", "--ui", "gtk"},
           {"print", "a", "--keys", "1", "--mode", "x"}, {"print", "a", "--keys", "1", "--company", "0"},
           {"print", "a", "--keys", "1", "--rural-property", "-2"}, {"print", "a", "--keys", "1", "--rural-property"},
           {"selfcheck", "extra"}, {"init", "a.db", "--keys", "1"}})
    EXPECT_THROW(parseOptions(bad), UsageError) << (bad.empty() ? "" : bad[0]);
}

// An owner-and-printer export finds the host's standalone-invoice window while it runs, and only then.
struct SeenByExport {
  TComponent* owner = nullptr;
  TF_Nota_Avulsa* window = nullptr;
  double propriedadeRural = -1;
  bool confirmed = false;
};
SeenByExport seen;
void standaloneExport(TComponent* owner, TRDprint*) {
  seen.owner = owner;
  seen.window = static_cast<TF_Nota_Avulsa*>(publishedWindow(kJanelaNotaAvulsa));
  if (!seen.window) return;
  seen.propriedadeRural = seen.window->PropriedadeRural;
  seen.confirmed = seen.window->PrintDialog1->Execute();
}

TEST(HostWindows, OwnerAndPrinterCallsPublishTheStandaloneInvoiceWindowForTheCall) {
  ConnectionOptions options;
  Connection connection(options);
  ExportInfo info{"ex_probe", 1, exports::Shape::owner_printer, ""};
  PrintSetup setup;
  setup.ruralProperty = 44;
  hostPort().settings.printDialog = false;
  {
    HostCall call = prepareCall(info, reinterpret_cast<void*>(&standaloneExport), connection, setup);
    call.run();
    ASSERT_NE(seen.window, nullptr);
    EXPECT_EQ(seen.window->Owner(), seen.owner);  // freed with the owner
    EXPECT_EQ(seen.propriedadeRural, 44);
    EXPECT_FALSE(seen.confirmed);  // --print-dialog no, through the host's port
    EXPECT_THROW(PublishedWindow(kJanelaNotaAvulsa, nullptr), std::logic_error);  // one call's window at a time
  }
  EXPECT_EQ(publishedWindow(kJanelaNotaAvulsa), nullptr);
  hostPort().settings.printDialog = true;
}

// ---- errors and endings across the library boundary ----

class HostBoundary : public ::testing::Test {
 protected:
  std::unique_ptr<Connection> connection;
  void SetUp() override {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    connection->execute("CREATE TABLE VORNA.T (X NUMBER)");
    connection->commit();
  }
  int rows() {
    TDatabase db;
    db.setDatabaseName("t");
    db.Attach(connection.get());
    TQuery q;
    q.setDatabaseName("t");
    q.SQL().Add("select count(*) N from vorna.t");
    q.Open();
    int n = static_cast<int>(q.FieldByName("N").AsInteger());
    q.Close();
    db.Detach();
    return n;
  }
};

TEST_F(HostBoundary, HostCatchesTheLibrarysAbortAndDatabaseErrorAsItsOwnTypes) {
  Library probe(VORNA_PROBE_PATH);
  auto* abortFn = reinterpret_cast<exports::None*>(probe.find("probe_abort"));
  auto* dbErrorFn = reinterpret_cast<exports::None*>(probe.find("probe_db_error"));
  ASSERT_TRUE(abortFn && dbErrorFn);
  EXPECT_THROW(abortFn(), vorna::Abort);
  try {
    dbErrorFn();
    FAIL();
  } catch (const vorna::EDBEngineError& e) {
    EXPECT_EQ(e.oracleCode(), 942);
    EXPECT_EQ(e.oracleMessage(), "ORA-00942: table or view does not exist");
  }
  try {
    dbErrorFn();
  } catch (const vorna::EDatabaseError& e) {  // and as its base
    EXPECT_NE(std::string(e.what()).find("ORA-00942"), std::string::npos);
  }
}

TEST_F(HostBoundary, EndingsCommitOrRollBack) {
  std::ostringstream sink;
  HostDialogs dialogs(ConsoleDialogs::Settings{}, sink);
  auto insert = [&] { connection->execute("INSERT INTO VORNA.T (X) VALUES (1)"); };

  Outcome returned = runExport(insert, *connection, dialogs);
  EXPECT_EQ(returned.ending, Ending::returned);
  EXPECT_FALSE(connection->engineTransactionOpen());

  Outcome stopped = runExport([&] { insert(); throw Abort(); }, *connection, dialogs);
  EXPECT_EQ(stopped.ending, Ending::stopped);

  Outcome refused = runExport(
      [&] {
        dialogs.messageBox("Nota já impressa!", MessageIcon::Information);
        insert();
        SilentAbort();
      },
      *connection, dialogs);
  EXPECT_EQ(refused.ending, Ending::refused);
  EXPECT_EQ(refused.message, "Nota já impressa!");
  EXPECT_EQ(rows(), 3);

  Library probe(VORNA_PROBE_PATH);
  auto* dbErrorFn = reinterpret_cast<exports::None*>(probe.find("probe_db_error"));
  Outcome failed = runExport([&] { insert(); dbErrorFn(); }, *connection, dialogs);
  EXPECT_EQ(failed.ending, Ending::failed);
  EXPECT_TRUE(failed.databaseError);
  EXPECT_EQ(rows(), 3);  // the insert before the error was rolled back
}

TEST_F(HostBoundary, ALibraryMessageReachesTheHostsPortAndMakesTheStopARefusal) {
  Library probe(VORNA_PROBE_PATH);
  auto* refuse = reinterpret_cast<exports::None*>(probe.find("probe_refuse"));
  ASSERT_NE(refuse, nullptr);
  Outcome outcome = runExport(refuse, *connection, hostPort());
  EXPECT_EQ(outcome.ending, Ending::refused);
  EXPECT_EQ(outcome.message, "Nota fiscal já impressa!");
  EXPECT_EQ(hostPort().shown, (std::vector<std::string>{"Nota fiscal já impressa!"}));
}

TEST_F(HostBoundary, RealLibraryHandOverAndItsDatabaseError) {
  {
  Library library(VORNA_LIBRARY_PATH);
  auto* dbSync = reinterpret_cast<exports::Connection*>(library.find("DBSync"));
  auto* libExit = reinterpret_cast<exports::None*>(library.find("LibExit"));
  ASSERT_TRUE(dbSync && libExit);
  // No session table here: the library's database error reaches the host.
  EXPECT_THROW(dbSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0), vorna::EDBEngineError);
  connection->rollback();
  connection->execute("CREATE TABLE VORNA.VORNA_SESSION (NAME VARCHAR2(100), C_VALUE VARCHAR2(400), N_VALUE NUMBER)");
  writeSessionParams(*connection, "demo.db");
  dbSync(0, reinterpret_cast<std::uintptr_t>(connection.get()), 0);
  TDatabase db;
  db.setDatabaseName("s");
  db.Attach(connection.get());
  TQuery q;
  q.setDatabaseName("s");
  q.SQL().Add("select count(*) N from vorna.vorna_session");
  q.Open();
  EXPECT_EQ(q.FieldByName("N").AsInteger(), 0);  // the library read and deleted the host's rows
  q.Close();
  db.Detach();
  libExit();
  }
  // LibExit dropped what the library had cached on the host's connection, so the host may go on using it and close
  // it after the library is unloaded.
  connection->execute("DELETE VORNA.VORNA_SESSION");
  connection.reset();
}

// ---- the program ----

struct ProgramRun {
  int code;
  std::string out;
};
ProgramRun run(const std::string& arguments) {
  std::string command = std::string("'") + VORNA_HOST_PATH + "' " + arguments + " 2>&1";
  ProgramRun r{-1, {}};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class HostProgram : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("vorna_host_" + std::to_string(getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::string lib = std::string(" --library '") + VORNA_LIBRARY_PATH + "'";
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string db() const { return "'" + (dir / "demo.db").string() + "'"; }
};

TEST_F(HostProgram, HelpListsTheLibrarysExports) {
  ProgramRun r = run("--help" + lib);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("DBSync  (ordinal 116, connection)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("LibExit  (ordinal 117, none)"), std::string::npos) << r.out;
  EXPECT_EQ(run("selfcheck" + lib).code, 0);
  EXPECT_EQ(run("selfcheck --library /nonexistent/libvorna.so").code, kExitNoLibrary);
}

TEST_F(HostProgram, InitThenPrintTellsItsErrorsApart) {
  ProgramRun init = run("init " + db());
  ASSERT_EQ(init.code, 0) << init.out;
  EXPECT_EQ(run("init " + db()).code, kExitNoDatabase);  // an existing database is not replaced silently
  EXPECT_EQ(run("init " + db() + " --force").code, 0);

  EXPECT_EQ(run("print ex_nothing --keys 1 --database " + db() + lib).code, kExitUnknownExport);
  EXPECT_EQ(run("print LibExit --keys 1,x --database " + db() + lib).code, kExitBadKeys);
  EXPECT_EQ(run("print LibExit --keys 1 --database '" + (dir / "missing.db").string() + "'" + lib).code,
            kExitNoDatabase);
  EXPECT_EQ(run("print LibExit --keys 1 --database " + db() + " --library /nonexistent.so").code, kExitNoLibrary);
  EXPECT_EQ(run("print --keys 1").code, kExitUsage);
  ProgramRun ok = run("print LibExit --keys 1,2 --database " + db() + lib);
  EXPECT_EQ(ok.code, 0) << ok.out;
}

}  // namespace
}  // namespace vorna::host
