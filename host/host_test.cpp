#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>
#include <sstream>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/options.h"
#include "platform/port/dialogs.h"
#include "host/export_facts.h"
#include "host/print_call.h"
#include "host/windows/published_windows.h"
#include "platform/port/abort.h"
#include "host/schema/schema.h"
#include "tests/support/server_fixture.h"
#include "tests/support/host_program.h"
#include "vorna/devolucao_nota_saida.h"
#include "vorna/host_windows.h"
#include "vorna/nota_avulsa.h"

// The test program publishes its dialogs port as vorna-host does, so that the loaded library's messages reach it.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }

namespace vorna::host {
namespace {

using testing::withoutTheClock;

TEST(HostOptions, KeysAreWholePositiveNumbersOnly) {
  EXPECT_EQ(parseKeys("1,2,30"), (std::vector<long long>{1, 2, 30}));
  EXPECT_EQ(parseKeys("7"), (std::vector<long long>{7}));
  EXPECT_EQ(parseKeys("9007199254740992"), (std::vector<long long>{9007199254740992LL}));  // 2^53, exact as a double
  for (const char* bad : {"", "1,,2", "1,", ",1", "a", "-1", "+1", "1.5", " 1", "0", "99999999999999999999", "1;2",
                          "9007199254740993", "6002,9223372036854775807"})
    EXPECT_THROW(parseKeys(bad), BadKeysError) << bad;
}

// --mode and --next are whole numbers in the range the window holds; a numbering mode needs its first number.
TEST(HostOptions, ModeAndNextAreParsedInTheirRange) {
  auto print = [](std::vector<std::string> extra) {
    std::vector<std::string> args{"print", "ex_x", "--keys", "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return parseOptions(args);
  };
  EXPECT_EQ(print({"--mode", "2147483647", "--next", "1"}).mode, 2147483647);
  EXPECT_EQ(print({"--mode", "0"}).mode, 0);
  EXPECT_EQ(print({"--mode", "1", "--next", "9007199254740992"}).next, 9007199254740992LL);
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"--mode", "1"}, {"--mode", "2147483648", "--next", "1"}, {"--mode", "4294967296", "--next", "1"},
           {"--mode", "-1"}, {"--mode", "1", "--next", "0"}, {"--mode", "1", "--next", "9007199254740993"},
           {"--next", "1e3"}}) {
    EXPECT_THROW(print(bad), UsageError) << bad[1];
    try {
      print(bad);
    } catch (const BadKeysError&) {
      ADD_FAILURE() << "a bad --mode or --next is a usage error, not bad keys";
    } catch (const UsageError&) {
    }
  }
}

// A layout that sets the preview on before its set-up dialog prints on paper only when the dialog answers "print".
TEST(HostOptions, SetupAnswersPrint) {
  const Options o = parseOptions({"print", "ex_x", "--keys", "5", "--setup", "print"});
  EXPECT_EQ(o.setup, "print");
  EXPECT_EQ(parseSetupChoice(o.setup), SetupChoice::Print);
  EXPECT_NE(usageText().find("--setup confirm|cancel|preview|print"), std::string::npos);
}

TEST(HostOptions, CommandLine) {
  Options o = parseOptions({"print", "ex_x", "--keys", "5,6", "--preview", "/tmp/p", "--setup", "cancel",
                            "--print-dialog", "no", "--answer", "texto", "--mode", "1", "--next", "120", "--ui", "qt",
                            "--rural-property", "44", "--current", "6"});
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
  EXPECT_EQ(o.current, 6);
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "5"}).ruralProperty, 0);
  EXPECT_FALSE(parseOptions({"print", "ex_x", "--keys", "5"}).current.has_value());
  EXPECT_FALSE(o.company);
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "5", "--company", "2"}).company, 2);
  EXPECT_EQ(parseOptions({"print", "ex_x", "--keys", "5", "--first-slip", "1000"}).firstSlip, 1000);
  EXPECT_FALSE(parseOptions({"print", "ex_x", "--keys", "5"}).firstSlip.has_value());
  EXPECT_EQ(parseOptions({"init", "demo.db", "--force"}).database, "demo.db");
  EXPECT_EQ(parseOptions({"selfcheck", "--library", "x.so"}).library, "x.so");

  // No --keys at all is a usage error (exit 2); keys that are there but bad are bad keys (exit 3).
  try {
    parseOptions({"print", "ex_x"});
    ADD_FAILURE() << "print without --keys was accepted";
  } catch (const BadKeysError&) {
    ADD_FAILURE() << "print without --keys is a usage error, not bad keys";
  } catch (const UsageError&) {
  }
  EXPECT_THROW(parseOptions({"print", "ex_x", "--keys", "x"}), BadKeysError);
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {}, {"frobnicate"}, {"init"}, {"print", "--keys", "1"}, {"print", "a", "--keys", "1", "--bogus"},
           {"print", "a", "--keys", "1", "--output", "f", "--printer", "/dev/lp0"},
           {"print", "a", "--keys", "1", "--setup", "maybe"}, {"print", "a", "--keys", "1", "--mode"},
           {"print", "a", "--keys", "1", "--ui", "gtk"},
           {"print", "a", "--keys", "1", "--mode", "x"}, {"print", "a", "--keys", "1", "--company", "0"},
           {"print", "a", "--keys", "1", "--rural-property", "-2"}, {"print", "a", "--keys", "1", "--rural-property"},
           {"print", "a", "--keys", "1", "--current", "0"}, {"print", "a", "--keys", "1", "--first-slip", "0"},
           {"print", "a", "--keys", "1", "--first-slip", "1.5"},
           {"selfcheck", "extra"}, {"init", "a.db", "--keys", "1"}, {"init", ""}, {"--ui", "gtk", "window", "w"}, {"--ui", "qt"},
           {"window"}, {"window", "w", "--keys", "1"}, {"print", "a", "--keys", "1", "--modal"}})
    EXPECT_THROW(parseOptions(bad), UsageError) << (bad.empty() ? "" : bad[0]);
}

TEST(HostOptions, WindowCommandWithOptionsBeforeIt) {
  const Options o = parseOptions({"--ui", "qt", "--database", "d.db", "window", "Ex_F_Janela", "--modal", "--smoke",
                                  "--company", "2"});
  EXPECT_EQ(o.command, Command::window);
  EXPECT_EQ(o.exportName, "Ex_F_Janela");
  EXPECT_EQ(o.ui, "qt");
  EXPECT_EQ(o.database, "d.db");
  EXPECT_TRUE(o.modal);
  EXPECT_TRUE(o.smoke);
  EXPECT_EQ(o.company, 2);
  const Options plain = parseOptions({"window", "Ex_F_Janela"});
  EXPECT_FALSE(plain.modal);
  EXPECT_EQ(plain.ui, "console");
}

TEST(HostOptions, CertificateWindow) {
  const Options o = parseOptions({"print", "ex_x", "--keys", "5", "--series", "2", "--temperature", "-18",
                                  "--temperature-unit", "C", "--copies", "4", "--memo", "linha 1\nlinha 2",
                                  "--transport", "rod", "--plate", "abc", "--seal", "L1", "--seal-time", "14:30",
                                  "--sif", " 77", "--origin", "orig", "--column-shift", "-3", "--alternative-model",
                                  "1", "--lines", "44", "--columns", "142"});
  const CertificateInput& c = o.certificate;
  EXPECT_EQ(c.series, "2");
  EXPECT_EQ(c.temperature, "-18");
  EXPECT_EQ(c.temperatureUnit, "C");
  EXPECT_EQ(c.copies, "4");
  EXPECT_EQ(c.memo, "linha 1\nlinha 2");
  EXPECT_EQ(c.sif, " 77");
  EXPECT_DOUBLE_EQ(c.sealTime, (14 * 60 + 30) / 1440.0);
  EXPECT_EQ(c.columnShift, -3);
  EXPECT_EQ(c.alternativeModel, 1);
  EXPECT_EQ(c.lines, 44);
  EXPECT_EQ(c.columns, 142);
  EXPECT_DOUBLE_EQ(parseOptions({"print", "a", "--keys", "1", "--seal-time", "07:05:09"}).certificate.sealTime,
                   (7 * 3600 + 5 * 60 + 9) / 86400.0);
  EXPECT_FALSE(parseOptions({"print", "a", "--keys", "1"}).certificate.sif.has_value());
  // --rows-per-invoice is a flag: the next argument stays an option of its own.
  const Options porNota = parseOptions({"print", "a", "--keys", "1,2", "--rows-per-invoice", "--columns", "142"});
  EXPECT_TRUE(porNota.certificate.rowsPerInvoice);
  EXPECT_EQ(porNota.certificate.columns, 142);
  EXPECT_FALSE(parseOptions({"print", "a", "--keys", "1"}).certificate.rowsPerInvoice);
  for (const char* bad : {"25:00", "12", "12:60", "1:2:3:4", "ab:cd", "12:30:", ""})
    EXPECT_THROW(parseOptions({"print", "a", "--keys", "1", "--seal-time", bad}), UsageError) << bad;
  for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
           {"print", "a", "--keys", "1", "--column-shift", "x"}, {"print", "a", "--keys", "1", "--lines", "0"},
           {"print", "a", "--keys", "1", "--memo-file", "/nonexistent/memo.txt"},
           {"print", "a", "--keys", "1", "--series"}})
    EXPECT_THROW(parseOptions(bad), UsageError) << bad[3];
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

// A return export gets the returns window as its owner, standing on the current return (default: the first key).
struct SeenByReturnExport {
  TF_Devolucao_Nota_Saida* window = nullptr;
  double current = 0;
  bool confirmed = true;
};
SeenByReturnExport seenReturn;
void returnExport(TComponent* owner, TRDprint*) {
  seenReturn.window = dynamic_cast<TF_Devolucao_Nota_Saida*>(owner);
  if (!seenReturn.window) return;
  seenReturn.current = seenReturn.window->Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
  seenReturn.confirmed = seenReturn.window->PrintDialog1->Execute();
}

TEST(HostWindows, ReturnExportsGetTheReturnsWindowAsTheirOwner) {
  ConnectionOptions options;
  Connection connection(options);
  installHostDatabase(connection);
  for (int id : {5, 6, 7})
    connection.execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SITUACAO) VALUES (" +
                       std::to_string(id) + ", 'G')");
  ExportInfo info{"ex_probe", 1, exports::Shape::owner_printer, "TF_Devolucao_Nota_Saida"};
  PrintSetup setup;
  setup.keys = {6, 5};
  setup.ruralProperty = 44;
  hostPort().settings.printDialog = false;
  for (auto [current, expected] : {std::pair<std::optional<long long>, double>{std::nullopt, 6}, {7, 7}}) {
    setup.current = current;
    HostCall call = prepareCall(info, reinterpret_cast<void*>(&returnExport), connection, setup);
    call.run();
    ASSERT_NE(seenReturn.window, nullptr);
    EXPECT_EQ(seenReturn.current, expected);
    EXPECT_EQ(seenReturn.window->PropriedadeRural, 44);
    EXPECT_FALSE(seenReturn.confirmed);  // --print-dialog no, through the host's port
  }
  hostPort().settings.printDialog = true;
  setup.current = 9;
  EXPECT_THROW(prepareCall(info, reinterpret_cast<void*>(&returnExport), connection, setup), std::runtime_error);
  info.window = "TF_Desconhecida";
  EXPECT_THROW(prepareCall(info, reinterpret_cast<void*>(&returnExport), connection, setup), std::runtime_error);
}

// A slip export gets the host's slip query over the receivables under key 2, in the order of their due dates, with
// the first slip number, and the host's printer; without a first number it is refused.
struct SeenBySlipExport {
  std::string titulos;
  double primeiro = 0;
  TRDprint* printer = nullptr;
};
SeenBySlipExport seenSlips;
void slipExport(TQuery** slips, TRDprint** printer) {
  TQuery& q = **slips;
  q.Open();
  seenSlips.primeiro = q.FieldByName("numero_primeiro_boleto").AsFloat();
  for (q.First(); !q.Eof(); q.Next()) seenSlips.titulos += q.FieldByName("sequencial_titulo_receber").AsString() + " ";
  q.Close();
  seenSlips.printer = *printer;
}

TEST(HostWindows, SlipExportsGetTheSlipQueryOfTheReceivablesAndThePrinter) {
  ConnectionOptions options;
  Connection connection(options);
  installHostDatabase(connection);
  for (const SqlFile& file : embeddedSqlFiles()) connection.executeScript(file.text);
  const ExportInfo& info = *findExport("ex_impressao_boleto_rulmet");  // a slip row: its keys under 2, as the table says
  EXPECT_EQ(documentKeyOf(info), 2);
  putDocumentKeys(connection, {23004, 23002, 23001}, documentKeyOf(info));
  PrintSetup setup;
  EXPECT_THROW(prepareCall(info, reinterpret_cast<void*>(&slipExport), connection, setup), std::runtime_error);
  setup.firstSlip = 1000;
  HostCall call = prepareCall(info, reinterpret_cast<void*>(&slipExport), connection, setup);
  call.run();
  EXPECT_EQ(seenSlips.titulos, "23001 23002 23004 ");
  EXPECT_EQ(seenSlips.primeiro, 1000);
  EXPECT_NE(seenSlips.printer, nullptr);
  EXPECT_EQ(missingDocuments(info, connection, {23001, 99999}), std::vector<long long>{99999});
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

using testing::ProgramRun;
ProgramRun run(const std::string& arguments, const std::string& environment = "") {
  return testing::runProgram(arguments, environment);
}

class HostProgram : public ::testing::Test {
 protected:
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vorna_host_" + std::to_string(getpid()) + "_" +
                                                                      caseName());
  // The case's name as one file name (a case of a table is named "Case/Row").
  static std::string caseName() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    return name;
  }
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

// The Jorvel family writes its invoices back in preview too, and the host says so.
TEST_F(HostProgram, APreviewThatWritesBackSaysSo) {
  ASSERT_TRUE(testing::initDemo((dir / "demo.db").string())) << "vorna-host init failed";
  std::filesystem::create_directories(dir / "preview");
  const std::string preview = " --preview '" + (dir / "preview").string() + "'";
  ProgramRun jorvel = run("print ex_impressao_nota_saida_gadrin --keys 21001 --database " + db() + lib + preview);
  EXPECT_EQ(jorvel.code, 0) << jorvel.out;
  EXPECT_NE(jorvel.out.find("nota 21001 gravada como impressa (número 1501) mesmo em visualização"), std::string::npos)
      << jorvel.out;
  ProgramRun brenvale =
      run("print ex_impressao_nota_saida_brenvale --keys 6001 --company 2 --database " + db() + lib + preview);
  EXPECT_EQ(brenvale.code, 0) << brenvale.out;
  // Brenvale stores no invoice in preview; what the preview did write, its receivables' numbers, is told as such.
  EXPECT_EQ(brenvale.out.find(" gravada como impressa ("), std::string::npos) << brenvale.out;
  EXPECT_NE(brenvale.out.find("nota com a chave 6001 não gravada como impressa, mas seus títulos foram renumerados mesmo "
                              "em visualização: 321-1"),
            std::string::npos)
      << brenvale.out;
}

TEST_F(HostProgram, InitThenPrintTellsItsErrorsApart) {
  ProgramRun init = run("init " + db());
  ASSERT_EQ(init.code, 0) << init.out;
  EXPECT_EQ(run("init " + db()).code, kExitUsage);  // an existing database is not replaced silently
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

// Every attempt ends in a clear error with its exit code before anything is written, and the database stays as it
// was: an output over the database or its journal (also through a link), keys that name no invoice, a settings
// path that is no file, a library without DBSync.
TEST_F(HostProgram, RefusalsLeaveTheDatabaseUntouched) {
  ASSERT_TRUE(testing::initDemo((dir / "demo.db").string())) << "vorna-host init failed";
  const std::string database = (dir / "demo.db").string();
  auto bytes = [&] {
    std::ifstream in(database, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  std::filesystem::create_symlink(database, dir / "link.db");
  std::filesystem::create_symlink(database + "-journal", dir / "journal-link");
  std::filesystem::create_hard_link(database, dir / "hard.db");
  const std::string print = "print ex_impressao_nota_saida_brenvale --database " + db() + lib + " ";
  struct Attempt {
    std::string arguments;
    int code;
    const char* says;
  };
  const Attempt attempts[] = {
      {"--keys 6002 --output " + db(), kExitUsage, "banco de dados"},
      {"--keys 6002 --output '" + (dir / "link.db").string() + "'", kExitUsage, "banco de dados"},
      {"--keys 6002 --output '" + (dir / "hard.db").string() + "'", kExitUsage, "banco de dados"},
      {"--keys 6002 --output '" + (dir / "journal-link").string() + "'", kExitUsage, "banco de dados"},
      {"--keys 6002 --output '" + database + "-journal'", kExitUsage, "banco de dados"},
      {"--keys 6002 --preview " + db(), kExitUsage, "banco de dados"},
      {"--keys 6002 --printer " + db(), kExitUsage, "banco de dados"},
      {"--keys 6002,12345 --preview '" + dir.string() + "'", kExitBadKeys, "12345"},
      {"--keys 12345,6002 --preview '" + dir.string() + "'", kExitBadKeys, "12345"},
      {"--keys 9007199254740993", kExitBadKeys, "9007199254740993"},
      {"--keys 6002 --mode 1", kExitUsage, "--next"},
      {"--keys 6002 --settings '" + dir.string() + "'", kExitUsage, "--settings"},
  };
  for (const auto& a : attempts) {
    ProgramRun r = run(print + a.arguments);
    EXPECT_EQ(r.code, a.code) << a.arguments << "\n" << r.out;
    EXPECT_NE(r.out.find(a.says), std::string::npos) << a.arguments << "\n" << r.out;
  }
  ProgramRun noDbSync = run("print ex_impressao_nota_saida_brenvale --keys 6002 --database " + db() +
                            " --library '" + VORNA_NO_DBSYNC_PATH + "'");
  EXPECT_EQ(noDbSync.code, kExitNoLibrary) << noDbSync.out;
  EXPECT_NE(noDbSync.out.find("DBSync"), std::string::npos) << noDbSync.out;
  EXPECT_TRUE(bytes() == before) << "the database changed";
  // A printer named that is not there is refused before anything is numbered.
  ProgramRun missing = run(print + "--keys 6002 --printer '" + (dir / "no-such-printer").string() + "'");
  EXPECT_EQ(missing.code, kExitUsage) << missing.out;
  EXPECT_TRUE(bytes() == before) << "the database changed";
  EXPECT_NE(missing.out.find("no-such-printer"), std::string::npos) << missing.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "no-such-printer"));
}

// Every row of the exit-code table, each run speaking Portuguese only: no English text of the system, the loader,
// the database engine or the platform's sinks comes through.
TEST_F(HostProgram, EveryExitCodeHasItsCaseAndEveryMessageOneLanguage) {
  ASSERT_TRUE(testing::initDemo((dir / "demo.db").string())) << "vorna-host init failed";
  std::ofstream(dir / "bad.env") << "# comentário\nVORNA_PRINTER_CODEPAGE=850\nVORNA_PORT_LPT1 /dev/null\n";
  std::ofstream(dir / "a-file") << "x";
  {
    // The first pages of a database, the rest lost: the engine finds it damaged.
    std::ifstream whole(dir / "demo.db", std::ios::binary);
    std::string head(8192, '\0');
    whole.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(dir / "torn.db", std::ios::binary) << head;
  }
  const std::string on = " --database " + db() + lib + " ";
  const std::string brenvale = "print ex_impressao_nota_saida_brenvale --company 2" + on;
  struct Row {
    std::string arguments;
    int code;
    const char* says;
    std::string environment = "";
  };
  const Row rows[] = {
      {"print LibExit --keys 1" + on, kExitPrinted, "LibExit: concluído"},
      {brenvale + "--keys 6002 --printer Q", kExitUsage, "o comando lp do spooler não foi encontrado", "PATH=/nonexistent"},
      // A folder that is missing is found before anything is numbered.
      {brenvale + "--keys 6002 --output '" + (dir / "nodir" / "x.escp").string() + "'", kExitUsage,
       "nodir não existe"},
      {"init " + db(), kExitUsage, "já existe"},
      {"print LibExit" + on, kExitUsage, "--keys"},
      {"print LibExit --keys 1 --bogus" + on, kExitUsage, "opção desconhecida"},
      {brenvale + "--keys 6002 --settings '" + (dir / "nosuch.env").string() + "'", kExitUsage, "não existe"},
      {brenvale + "--keys 6002 --settings '" + (dir / "bad.env").string() + "'", kExitUsage, "linha 3"},
      {brenvale + "--keys 6002 --preview '" + (dir / "a-file" / "p").string() + "'", kExitUsage, "--preview"},
      {brenvale + "--keys 6002 --ui qt", kExitUsage, "precisa de uma tela",
       "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"},
      {"print LibExit --keys 1,x" + on, kExitBadKeys, "--keys"},
      {"print ex_nothing --keys 1" + on, kExitUnknownExport, "ex_nothing"},
      {"print LibExit --keys 1 --database '" + (dir / "missing.db").string() + "'" + lib, kExitNoDatabase,
       "não encontrado"},
      {"print LibExit --keys 1 --database " + db() + " --library /nonexistent.so", kExitNoLibrary,
       "não foi possível abrir a biblioteca"},
      {"print ex_impressao_nota_avulsa_kelmor --keys 26001 --database " + db() + " --library '" +
           VORNA_NO_DBSYNC_PATH + "'",
       kExitNoLibrary, "não tem o export DBSync"},
      {"print LibExit --keys 1 --database '" + dir.string() + "'" + lib, kExitNoDatabase, "(é uma pasta)"},
      {"print LibExit --keys 1 --database /dev/null" + lib, kExitNoDatabase, "(é um dispositivo de caracteres)"},
      {"print LibExit --keys 1 --database '" + (dir / "torn.db").string() + "'" + lib, kExitNoDatabase, "corrompido"},
      {"print LibExit --keys 1 --database 'host=/nonexistent dbname=x password=y'" + lib, kExitNoDatabase,
       "traz uma senha"},
      {"print ex_impressao_nota_saida_brenvale --keys 99999,88888" + on, kExitBadKeys, "com as chaves 99999, 88888"},
      {"print ex_ImpressaoNotaAvulsaTolvern --keys 27012" + on + "--output '" + (dir / "t.escp").string() + "'",
       kExitRefused, "recusado"},
      {"print ex_impressao_nota_saida_brenvale --keys 6004" + on + "--output '" + (dir / "x.escp").string() + "'",
       kExitStopped, "interrompido sem mensagem"},
      {"print ex_impressao_certificado_sanitario_brenvale --keys 7101 --columns 142" + on + "--output '" +
           (dir / "c.escp").string() + "'",
       kExitIncomplete, "POSIÇÃO INVÁLIDA"},
      // A bank's slip numbers run past 10^15: the summary names the slip by its number still.
      {"print ex_imprime_boletos_nota_saida_real --keys 23001 --first-slip 1000000000000000" + on + "--output '" +
           (dir / "b.escp").string() + "'",
       kExitPrinted, "boleto 1000000000000000 (chave 23001)"},
  };
  const char* english[] = {"No such file", "Permission denied", "Not a directory", "cannot ", "failed",
                           "unable to", "shared object", "exit status"};
  for (const Row& row : rows) {
    ProgramRun r = run(row.arguments, row.environment);
    EXPECT_EQ(r.code, row.code) << row.arguments << "\n" << r.out;
    EXPECT_NE(r.out.find(row.says), std::string::npos) << row.arguments << "\n" << r.out;
    for (const char* fragment : english) EXPECT_EQ(r.out.find(fragment), std::string::npos) << fragment << "\n" << r.out;
  }
}

// A preview folder shows one run: an earlier run's pages go first (only the files the preview writes), and a
// folder that cannot be used stops the run before anything is numbered or marked.
TEST_F(HostProgram, PreviewFoldersHoldOneRunAndAreCheckedFirst) {
  ASSERT_TRUE(testing::initDemo((dir / "demo.db").string())) << "vorna-host init failed";
  namespace fs = std::filesystem;
  const fs::path d2 = dir / "D2";
  using Names = std::set<std::string>;
  auto names = [&] {
    Names out;
    for (const auto& e : fs::directory_iterator(d2)) out.insert(e.path().filename().string());
    return out;
  };
  const std::string on = " --database " + db() + lib + " --preview '" + d2.string() + "'";
  // Kelmor prints its three invoices (numbers 812, 813 and 41) as one report: pages by invoice and sheet, one PDF.
  ProgramRun kelmor = run("print ex_impressao_nota_avulsa_kelmor --keys 26001,26002,26003 --print-dialog yes" + on);
  ASSERT_EQ(kelmor.code, 0) << kelmor.out;
  EXPECT_EQ(names(), (Names{"nota-000812-folha-1.png", "nota-000812-folha-2.png", "nota-000813-folha-1.png",
                            "nota-000041-folha-1.png", "nota-000041-folha-2.png", "nota-000041-folha-3.png",
                            "nota-000812-a-000041.pdf"}));
  std::ofstream(d2 / "anotacoes.txt") << "do usuário";
  ProgramRun brenvale = run("print ex_impressao_nota_avulsa_brenvale --keys 27002" + on);
  ASSERT_EQ(brenvale.code, 0) << brenvale.out;
  EXPECT_EQ(names(), (Names{"nota-027002-folha-1.png", "nota-027002.pdf", "anotacoes.txt"}));

  // The Jorvel family marks printed in preview too: with a folder that cannot be made, nothing changes.
  const std::string database = (dir / "demo.db").string();
  auto bytes = [&] {
    std::ifstream in(database, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytes();
  std::ofstream(dir / "a-file") << "x";
  ProgramRun refused = run("print ex_impressao_nota_saida_gadrin --keys 21001 --database " + db() + lib +
                           " --preview '" + (dir / "a-file" / "nodir").string() + "'");
  EXPECT_EQ(refused.code, kExitUsage) << refused.out;
  EXPECT_TRUE(bytes() == before) << "the database changed";
}

// ---- workstations that print at the same time ----

// Hosts are started together on one demo database (each its own process and connection, as workstations are) and
// the database is checked afterwards: no number issued twice, no sequence below a printed number, every number
// printed in its stream. The hosts meet at the sequence lock, so the outcome does not depend on who comes first.
// VORNA_WORKSTATION_TRIES repeats each case (default 1; an acceptance run uses 50).
class Workstations : public HostProgram {
 protected:
  // The server cases run the same hosts on a database of their own on the test server.
  virtual bool onServer() const { return false; }
  void SetUp() override {
    HostProgram::SetUp();
    const char* t = std::getenv("VORNA_WORKSTATION_TRIES");
    tries = t && *t ? std::atoi(t) : 1;
    if (!onServer()) {
      database = db();
      ASSERT_TRUE(testing::initDemo((dir / "demo.db").string())) << "vorna-host init failed";
      return;
    }
    if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
    server = std::make_unique<dbtest::ServerDatabase>(serverTemplate());
    database = "'" + server->conninfo() + "'";
  }
  // The demo database made once per server by vorna-host init, copied by each case; named after what it holds.
  static std::string serverTemplate() {
    std::string all;
    for (const auto& [file, text] : hostSchemaScripts()) all += text;
    for (const SqlFile& file : embeddedSqlFiles()) all += file.text;
    std::string name = "vorna_host_demo_" + std::to_string(std::hash<std::string>{}(all) % 1000000007u);
    dbtest::ensureTemplate(name, [](const std::string& conninfo) {
      ProgramRun init = run("init '" + conninfo + "'");
      if (init.code != 0) throw std::runtime_error(init.out);
    });
    return name;
  }
  int tries = 1;
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::string database;  // as the hosts' command lines name it

  // A table as the raw statements below name it: the embedded file's flattened name, or the server's schema.
  std::string table(const std::string& qualified) const {
    if (onServer()) return qualified;
    std::string name = qualified;
    name.replace(name.find('.'), 1, "__");
    return name;
  }
  // Raw access to the database, for what the test sets up and reads back around the hosts.
  void sql(const std::string& text) {
    if (onServer()) {
      ASSERT_NO_THROW(dbtest::serverAdmin(text, server->conninfo())) << text;
      return;
    }
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "demo.db").c_str(), &h), SQLITE_OK);
    char* err = nullptr;
    int rc = sqlite3_exec(h, text.c_str(), nullptr, nullptr, &err);
    std::string why = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(h);
    ASSERT_EQ(rc, SQLITE_OK) << why << "\n" << text;
  }
  std::vector<std::vector<std::string>> select(const std::string& text) {
    if (onServer()) return dbtest::serverSelect(text, server->conninfo());
    std::vector<std::vector<std::string>> out;
    sqlite3* h = nullptr;
    sqlite3_open((dir / "demo.db").c_str(), &h);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, text.c_str(), -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int i = 0; i < sqlite3_column_count(st); ++i) {
          const unsigned char* v = sqlite3_column_text(st, i);
          row.emplace_back(v ? reinterpret_cast<const char*>(v) : "");
        }
        out.push_back(row);
      }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
  }
  // Copies of invoice `from` (every row that names it), keys first, first + 1, ...; all of them not yet printed.
  void copyInvoice(int from, int first, int count) {
    auto tables =
        onServer()
            ? select("SELECT c.table_schema || '.' || c.table_name FROM information_schema.columns c JOIN "
                     "information_schema.tables t USING (table_schema, table_name) WHERE t.table_type = 'BASE TABLE' "
                     "AND c.column_name = 'sequencial_nota_saida' AND c.table_name <> 'relacionamento_titulo_receber'")
            : select("SELECT m.name FROM sqlite_master m, pragma_table_info(m.name) p WHERE m.type = 'table' AND "
                     "p.name = 'SEQUENCIAL_NOTA_SAIDA' AND m.name <> 'VORNA_FIN__RELACIONAMENTO_TITULO_RECEBER'");
    std::string script = "BEGIN;";
    for (int k = first; k < first + count; ++k)
      for (const auto& t : tables) {
        const std::string& name = t[0];
        script += "CREATE TEMP TABLE C AS SELECT * FROM " + name + " WHERE SEQUENCIAL_NOTA_SAIDA = " +
                  std::to_string(from) + "; UPDATE C SET SEQUENCIAL_NOTA_SAIDA = " + std::to_string(k) +
                  "; INSERT INTO " + name + " SELECT * FROM C; DROP TABLE C;";
      }
    sql(script + "UPDATE " + table("VORNA_MAT.NOTA_SAIDA") + " SET SITUACAO = 'N', NOTA_SAIDA = NULL WHERE SEQUENCIAL_NOTA_SAIDA >= " +
        std::to_string(first) + "; COMMIT;");
  }
  // Starts every host before reading any of them; host k with the variables environments[k] ("NAME='value'").
  std::vector<ProgramRun> together(const std::vector<std::string>& argumentLists,
                                   const std::vector<std::string>& environments = {}) {
    std::vector<FILE*> pipes;
    for (std::size_t k = 0; k < argumentLists.size(); ++k)
      pipes.push_back(popen(((k < environments.size() ? environments[k] + " '" : std::string("'")) + VORNA_HOST_PATH +
                             "' " + argumentLists[k] + " 2>&1")
                                .c_str(),
                            "r"));
    std::vector<ProgramRun> runs;
    for (FILE* pipe : pipes) {
      ProgramRun r{-1, {}};
      char buffer[512];
      while (pipe && std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
      int status = pipe ? pclose(pipe) : -1;
      r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      runs.push_back(r);
    }
    return runs;
  }
  std::string printing(const std::string& keys, const std::string& stream,
                       const std::string& exportName = "ex_impressao_nota_saida_brenvale") {
    return "print " + exportName + " --keys " + keys + " --database " + database + lib + " --output '" +
           (dir / stream).string() + "'";
  }
  std::string contents(const std::string& stream) {
    std::ifstream in(dir / stream, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Checks the printed invoices of a company: distinct numbers, the sequence at or above each. Only the copies
  // from `first` to `last` count.
  void expectSound(int company, std::size_t printed, int first = 7000, int last = 20999) {
    auto rows = select("SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA FROM " + table("VORNA_MAT.NOTA_SAIDA") +
                       " WHERE SITUACAO = 'I' AND CODIGO_EMPRESA = " + std::to_string(company) + " AND SEQUENCIAL_NOTA_SAIDA BETWEEN " +
                       std::to_string(first) + " AND " + std::to_string(last));
    EXPECT_EQ(rows.size(), printed);
    std::set<std::string> numbers;
    long long highest = 0;
    for (const auto& r : rows) {
      EXPECT_TRUE(numbers.insert(r[1]).second) << "number " << r[1] << " issued twice";
      highest = std::max(highest, std::stoll(r[1]));
    }
    auto seq = select("SELECT SEQUENCIA_NOTA FROM " + table("VORNA_MAT.NOTA_SAIDA_SEQUENCIA") +
                      " WHERE CODIGO_EMPRESA = " + std::to_string(company));
    ASSERT_EQ(seq.size(), 1u);
    EXPECT_GE(std::stoll(seq[0][0]), highest);
    // The client's account entries of each invoice name its own number (the entries are the invoice's; no key of
    // theirs is taken by a run).
    auto entries = select("SELECT N.NOTA_SAIDA, C.DOCUMENTO FROM " + table("VORNA_MAT.NOTA_SAIDA") + " N, " +
                          table("VORNA_VEN.CONTA_CORRENTE_ENTIDADE") + " C WHERE C.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA "
                          "AND N.SITUACAO = 'I' AND N.CODIGO_EMPRESA = " + std::to_string(company) +
                          " AND N.SEQUENCIAL_NOTA_SAIDA BETWEEN " + std::to_string(first) + " AND " +
                          std::to_string(last));
    for (const auto& e : entries) EXPECT_EQ(std::stoll(e[1]), std::stoll(e[0])) << "an account entry of invoice " << e[0];
  }
};

TEST_F(Workstations, TwoHostsStartedTogetherTakeTheirOwnNumbers) {
  for (int company : {1, 2}) {
    int source = company == 1 ? 6002 : 6001;
    for (int t = 0; t < tries; ++t) {
      int a = 7000 + company * 1000 + t * 2;
      copyInvoice(source, a, 2);
      auto runs = together({printing(std::to_string(a), "a.escp"), printing(std::to_string(a + 1), "b.escp")});
      for (const auto& r : runs) ASSERT_EQ(r.code, 0) << r.out;
      auto numbers = select("SELECT NOTA_SAIDA FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                            std::to_string(a) + ", " + std::to_string(a + 1) + ") ORDER BY SEQUENCIAL_NOTA_SAIDA");
      ASSERT_EQ(numbers.size(), 2u);
      EXPECT_NE(numbers[0][0], numbers[1][0]) << "company " << company << ", try " << t;
      // Each number reached its own stream.
      EXPECT_NE(contents("a.escp").find(numbers[0][0]), std::string::npos);
      EXPECT_NE(contents("b.escp").find(numbers[1][0]), std::string::npos);
    }
    expectSound(company, static_cast<std::size_t>(2 * tries));
  }
}

TEST_F(Workstations, FourHostsWithFiveInvoicesEach) {
  for (int t = 0; t < tries; ++t) {
    const int first = 10000 + t * 20;
    copyInvoice(6002, first, 20);
    std::vector<std::string> hosts;
    for (int h = 0; h < 4; ++h) {
      std::string keys;
      for (int k = 0; k < 5; ++k) keys += (k ? "," : "") + std::to_string(first + h * 5 + k);
      hosts.push_back(printing(keys, "h" + std::to_string(h) + ".escp"));
    }
    for (const auto& r : together(hosts)) ASSERT_EQ(r.code, 0) << r.out;
    expectSound(1, static_cast<std::size_t>(20 * (t + 1)));
  }
}

// The Jorvel form: one report for all its invoices, each numbered and written back before the next; two runs at
// once still take their own numbers.
TEST_F(Workstations, TwoJorvelRunsStartedTogetherTakeTheirOwnNumbers) {
  for (int t = 0; t < tries; ++t) {
    const int a = 21500 + t * 4;
    copyInvoice(21001, a, 4);
    const std::string jorvel = "ex_impressao_nota_saida_jorvel";
    auto runs = together({printing(std::to_string(a) + "," + std::to_string(a + 1), "a.escp", jorvel),
                          printing(std::to_string(a + 2) + "," + std::to_string(a + 3), "b.escp", jorvel)});
    for (const auto& r : runs) ASSERT_EQ(r.code, 0) << r.out;
  }
  expectSound(1, static_cast<std::size_t>(4 * tries), 21500, 21999);
}

// The same invoice from two workstations: the one that takes the lock first numbers and prints it; the other finds
// it printed and prints it again with its stored number, taking none.
TEST_F(Workstations, TheSameInvoiceFromTwoHostsGetsOneNumber) {
  for (int t = 0; t < tries; ++t) {
    int key = 7500 + t;
    copyInvoice(6002, key, 1);
    auto before = select("SELECT SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    auto runs = together({printing(std::to_string(key), "a.escp"), printing(std::to_string(key), "b.escp")});
    for (const auto& r : runs) ASSERT_EQ(r.code, 0) << r.out;
    auto after = select("SELECT SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
    auto number = select("SELECT NOTA_SAIDA FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key));
    EXPECT_EQ(std::stoll(after[0][0]), std::stoll(before[0][0]) + 1);  // one number taken
    EXPECT_EQ(number[0][0], after[0][0]);
    EXPECT_NE(contents("a.escp").find(number[0][0]), std::string::npos);
    EXPECT_NE(contents("b.escp").find(number[0][0]), std::string::npos);
  }
}

// Xandor's standalone invoices take one more than the company's highest number of series "U", and the run commits
// nothing of its own: the host's commit after the export ends it. Two hosts that each print one of two copies at
// once must not both take the same number. (Here the host's key list, written first and committed with the run,
// already keeps two Xandor runs apart; the library test of the sequence lock shows the run reads the highest number
// under it.)
TEST_F(Workstations, XandorHostsTakeTheirOwnSeriesUNumbers) {
  std::set<std::string> numbers;
  for (int t = 0; t < tries; ++t) {
    const int a = 90000 + t * 2;
    // Copies of an invoice's header alone (its items and receivables have keys of their own); the numbers are what
    // counts here.
    for (int k = a; k < a + 2; ++k)
      sql("BEGIN; CREATE TEMP TABLE C AS SELECT * FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 28002; "
          "UPDATE C SET SEQUENCIAL_NOTA_SAIDA = " + std::to_string(k) + ", SITUACAO = 'N', NOTA_SAIDA = NULL; "
          "INSERT INTO VORNA_MAT__NOTA_SAIDA SELECT * FROM C; DROP TABLE C; COMMIT;");
    std::vector<std::string> hosts, environments;
    for (int h = 0; h < 2; ++h) {
      const std::filesystem::path text = dir / ("texto" + std::to_string(h));  // each its own "Nota.txt"
      std::filesystem::create_directories(text);
      hosts.push_back("print ex_impressao_nota_avulsa_xandor --keys " + std::to_string(a + h) + " --database " + db() +
                      lib + " --output '" + (dir / ("x" + std::to_string(h) + ".prn")).string() + "'");
      environments.push_back("VORNA_NOTA_TEXT_DIR='" + text.string() + "'");
    }
    for (const auto& r : together(hosts, environments)) ASSERT_EQ(r.code, 0) << r.out;
    auto rows = select("SELECT SERIE || '/' || NOTA_SAIDA FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                       std::to_string(a) + ", " + std::to_string(a + 1) + ")");
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& r : rows) EXPECT_TRUE(numbers.insert(r[0]).second) << r[0] << " issued twice, try " << t;
  }
}

// Overlapping selections: each host reads its invoices before it numbers the first, so an invoice the other host
// prints in the meantime must keep the number it got there. The sequence then moves once per invoice.
TEST_F(Workstations, OverlappingSelectionsNumberEachInvoiceOnce) {
  for (int hosts : {2, 4}) {
    for (int t = 0; t < tries; ++t) {
      const int first = 30000 + hosts * 2000 + t * 20;
      const int invoices = 3 * hosts + 3;  // host h prints first + 3h .. first + 3h + 5
      copyInvoice(6002, first, invoices);
      auto before = select("SELECT SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
      std::vector<std::string> runs;
      for (int h = 0; h < hosts; ++h) {
        std::string keys;
        for (int k = 0; k < 6; ++k) keys += (k ? "," : "") + std::to_string(first + 3 * h + k);
        runs.push_back(printing(keys, "o" + std::to_string(h) + ".escp"));
      }
      for (const auto& r : together(runs)) ASSERT_EQ(r.code, 0) << r.out;
      auto after = select("SELECT SEQUENCIA_NOTA FROM VORNA_MAT__NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
      EXPECT_EQ(std::stoll(after[0][0]) - std::stoll(before[0][0]), invoices)
          << hosts << " hosts, try " << t << ": numbers taken beyond one per invoice";
      expectSound(1, static_cast<std::size_t>(invoices), first, first + invoices - 1);
    }
  }
}

// ---- workstations on a database server ----

class ServerWorkstations : public Workstations {
 protected:
  bool onServer() const override { return true; }
  // `hosts` hosts started together, `each` copies of invoice 6002 apiece from key `first`; each number reaches the
  // stream of the host that took it.
  void numberTogether(int hosts, int each, int first) {
    copyInvoice(6002, first, hosts * each);
    std::vector<std::string> commands;
    for (int h = 0; h < hosts; ++h) {
      std::string keys;
      for (int k = 0; k < each; ++k) keys += (k ? "," : "") + std::to_string(first + h * each + k);
      commands.push_back(printing(keys, "h" + std::to_string(h) + ".escp"));
    }
    for (const auto& r : together(commands)) ASSERT_EQ(r.code, 0) << r.out;
    for (int h = 0; h < hosts; ++h) {
      auto numbers = select("SELECT NOTA_SAIDA FROM " + table("VORNA_MAT.NOTA_SAIDA") +
                            " WHERE SEQUENCIAL_NOTA_SAIDA BETWEEN " + std::to_string(first + h * each) + " AND " +
                            std::to_string(first + h * each + each - 1));
      ASSERT_EQ(numbers.size(), static_cast<std::size_t>(each));
      for (const auto& n : numbers)
        EXPECT_NE(contents("h" + std::to_string(h) + ".escp").find(n[0]), std::string::npos) << "number " << n[0];
    }
  }
};

TEST_F(ServerWorkstations, TwoFourAndEightHostsTakeTheirOwnNumbers) {
  std::size_t printed = 0;
  int first = 30000;
  for (int t = 0; t < tries; ++t)
    for (int hosts : {2, 4, 8}) {
      numberTogether(hosts, 2, first);
      first += hosts * 2;
      printed += static_cast<std::size_t>(hosts * 2);
      expectSound(1, printed, 30000, 39999);
      if (HasFatalFailure()) return;
    }
}

// A workstation killed while it holds the sequence lock takes neither the lock nor its number with it: the server
// rolls its transaction back, and the next host takes the number it had reserved. The test holds the invoice's row,
// so the host stops inside its numbering, the lock taken, until it is killed.
TEST_F(ServerWorkstations, AKilledHostLeavesNoLockBehind) {
  const int key = 49990;  // no demo invoice has this key
  copyInvoice(6002, key, 1);
  const std::string seq =
      "SELECT SEQUENCIA_NOTA FROM " + table("VORNA_MAT.NOTA_SAIDA_SEQUENCIA") + " WHERE CODIGO_EMPRESA = 1";
  const std::string before = select(seq).at(0).at(0);

  PGconn* holder = PQconnectdb(server->conninfo().c_str());
  ASSERT_EQ(PQstatus(holder), CONNECTION_OK) << PQerrorMessage(holder);
  auto exec = [&](const std::string& text) {
    PGresult* r = PQexec(holder, text.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    return ok;
  };
  ASSERT_TRUE(exec("BEGIN; SELECT 1 FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key) +
                   " FOR UPDATE"))
      << PQerrorMessage(holder);

  const std::string command = "exec '" + std::string(VORNA_HOST_PATH) + "' " + printing(std::to_string(key), "a.escp") +
                              " >'" + (dir / "a.log").string() + "' 2>&1";
  const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
  pid_t host = 0;
  ASSERT_EQ(posix_spawn(&host, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  // The host's session holds the sequence lock and waits for the row.
  const std::string holding =
      "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation JOIN pg_stat_activity a ON a.pid = l.pid "
      "WHERE c.relname = 'nota_saida_sequencia' AND l.mode = 'ExclusiveLock' AND l.granted AND "
      "a.wait_event_type = 'Lock' AND l.pid <> " + std::to_string(PQbackendPID(holder));
  bool held = false;
  int status = 0;
  for (int i = 0; i < 1200 && !held; ++i) {
    held = select(holding).at(0).at(0) != "0";
    if (!held && waitpid(host, &status, WNOHANG) == host) break;
    if (!held) usleep(100000);
  }
  if (held) {
    kill(host, SIGKILL);
    waitpid(host, &status, 0);
  }
  exec("ROLLBACK");
  PQfinish(holder);
  ASSERT_TRUE(held) << "the host never waited inside its numbering:\n" << contents("a.log");

  setenv("VORNA_LOCK_WAIT_SECONDS", "30", 1);  // a lock left behind fails the next host soon
  ProgramRun next = run("print ex_impressao_nota_saida_brenvale --keys " + std::to_string(key) + " --database " +
                        database + lib + " --output '" + (dir / "b.escp").string() + "'");
  ASSERT_EQ(next.code, 0) << next.out;
  const std::string after = select(seq).at(0).at(0);
  EXPECT_EQ(std::stoll(after), std::stoll(before) + 1);  // the killed host's number was not kept
  auto number = select("SELECT NOTA_SAIDA FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key));
  EXPECT_EQ(number.at(0).at(0), after);
  // The killed host's server process learns that its client is gone only when it next reads from it, so it may end
  // a moment after the next host has finished: a lock it still held would stay, one it is dropping goes soon.
  const std::string locks = "SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE c.relname = "
                            "'nota_saida_sequencia' AND l.mode = 'ExclusiveLock'";
  std::string left = select(locks).at(0).at(0);
  for (int i = 0; i < 100 && left != "0"; ++i) {
    usleep(100000);
    left = select(locks).at(0).at(0);
  }
  EXPECT_EQ(left, "0");
}

// Exports of several families print the same bytes from the database server as from the embedded file (both demo
// databases fresh, so that each numbers alike), the time and date of printing blanked.
TEST_F(ServerWorkstations, ExportsPrintTheSameBytesOnBothEngines) {
  ProgramRun init = run("init " + db());
  ASSERT_EQ(init.code, 0) << init.out;
  const std::string exports[] = {
      "ex_impressao_nota_saida_brenvale --keys 6001,6002,6003 --company 2",
      "ex_impressao_nota_saida_jorvel --keys 21001",
      "ex_impressao_nota_avulsa_kelmor --keys 26001,26002",
      "ex_impressao_duplicata_rulmet --keys 17002",
      // One return only: the returns' header query has no ORDER BY, so the order of several is the engine's.
      "ex_impressao_nota_devolucao_brenvale_continuo --keys 29007 --current 29007",
  };
  for (const std::string& e : exports) {
    std::string printed[2];
    for (int engine = 0; engine < 2; ++engine) {
      const std::string stream = (dir / ("engine" + std::to_string(engine) + ".escp")).string();
      // The text-file duplicatas write their file at the installed place: here, not the working directory.
      ProgramRun r = run("print " + e + " --database " + (engine ? database : db()) + lib + " --output '" + stream + "'",
                         "VORNA_DUPLICATA_FILE='" + (dir / "Dup.txt").string() + "'");
      ASSERT_EQ(r.code, 0) << e << (engine ? " on the server\n" : " on the embedded file\n") << r.out;
      printed[engine] = contents(std::filesystem::path(stream).filename().string());
    }
    EXPECT_FALSE(printed[0].empty()) << e;
    EXPECT_TRUE(withoutTheClock(printed[0]) == withoutTheClock(printed[1]))
        << e << ": the server's bytes differ from the embedded file's";
  }
}


// The first prints of a database fresh from init, started together: none makes anything on the server (init made
// every function they call), so none fails on another's making, with one user for all and with a user each (the
// functions do not depend on the session's user).
TEST_F(ServerWorkstations, HostsStartedTogetherOnADatabaseNoPrintHasUsed) {
  const std::string functions =
      "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public'";
  const int hosts = 8;
  for (bool userEach : {false, true}) {
    server = std::make_unique<dbtest::ServerDatabase>(serverTemplate());
    database = "'" + server->conninfo() + "'";
    const int first = 30000;
    copyInvoice(6002, first, hosts * 2);
    const std::string made = select(functions).at(0).at(0);
    std::vector<std::string> commands, environments;
    for (int h = 0; h < hosts; ++h) {
      commands.push_back(printing(std::to_string(first + 2 * h) + "," + std::to_string(first + 2 * h + 1),
                                  "h" + std::to_string(h) + ".escp"));
      environments.push_back(userEach ? "VORNA_HOST_USER=CAIXA" + std::to_string(h + 1) : "");
    }
    for (const auto& r : together(commands, environments))
      ASSERT_EQ(r.code, 0) << hosts << " hosts" << (userEach ? ", a user each\n" : ", one user\n") << r.out;
    expectSound(1, static_cast<std::size_t>(hosts * 2), first, first + hosts * 2 - 1);
    EXPECT_EQ(select(functions).at(0).at(0), made) << "a print made a function on the server";
  }
}

// The README's recipe for a server, run as it is written there, from the source folder, with the test server for
// "dbserver" and the test server's administrator (reached through its socket) for "sudo -u postgres": the
// administrator makes the owner, the database and a workstation's role, init runs as the owner, the role gets its
// rights from the project's grant file and prints. Before the grant the role is refused with the server's first error; after
// it, with row rights alone, it prints every export of the smoke table and makes nothing on the server.
class ServerRecipe : public HostProgram {};

TEST_F(ServerRecipe, TheReadmeRecipeFromTheRoleToAWorkstationsPrint) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  std::string readme;
  {
    std::ifstream in(std::string(VORNA_SOURCE_DIR) + "/README.md");
    readme.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto section = readme.find("### A database server for several workstations");
  ASSERT_NE(section, std::string::npos);
  const auto open = readme.find("```\n", section), close = readme.find("```\n", open + 4);
  ASSERT_NE(close, std::string::npos);
  std::vector<std::string> lines;
  std::istringstream block(readme.substr(open + 4, close - open - 4));
  for (std::string line; std::getline(block, line);)
    if (!line.empty()) lines.push_back(line);
  // The test server: its socket folder for "dbserver", its administrator as the one who runs the first commands.
  const std::string server = dbtest::testServer();
  auto value = [&](const std::string& key) {
    const auto at = server.find(key + "=");
    return at == std::string::npos ? std::string() : server.substr(at + key.size() + 1, server.find(' ', at) - at - key.size() - 1);
  };
  const std::string host = value("host"), admin = value("user");
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
    return text;
  };
  // What the recipe names is made afresh: the database, the owner and the workstation's role.
  auto clean = [] {
    for (const char* sql : {"DROP DATABASE IF EXISTS vorna WITH (FORCE)", "DROP ROLE IF EXISTS caixa1",
                            "DROP ROLE IF EXISTS vorna_dono"})
      dbtest::serverAdmin(sql);
  };
  ASSERT_NO_THROW(clean());
  const std::string environment = "cd '" + std::string(VORNA_SOURCE_DIR) + "' && PGHOST='" + host + "' PGUSER='" + admin + "' PATH='" +
                                  std::filesystem::path(VORNA_HOST_PATH).parent_path().string() + ":'\"$PATH\" ";
  const std::string output = (dir / "s.escp").string();
  auto shell = [&](const std::string& line) {
    std::string command = replaced(replaced(replaced(line, "sudo -u postgres ", ""), "dbserver", host), "s.escp", output);
    command = command.substr(0, command.find("  #"));
    FILE* pipe = ::popen((environment + command + " 2>&1").c_str(), "r");
    ProgramRun r;
    char buffer[512];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
    const int status = pipe ? ::pclose(pipe) : -1;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  };
  const std::string workstation = "'host=" + host + " dbname=vorna user=caixa1'";
  bool granted = false;
  for (const std::string& line : lines) {
    if (line.find("-f scripts/server-grant.sql") != std::string::npos) {
      // Without its rights the role is refused with the server's own first error (in Portuguese).
      ProgramRun refused = run("print ex_impressao_nota_saida_brenvale --keys 6001 --company 2 --database " + workstation +
                               lib + " --output '" + output + "'");
      EXPECT_EQ(refused.code, 5) << refused.out;
      EXPECT_NE(refused.out.find("permissão negada para a tabela ora_dialect"), std::string::npos) << refused.out;
      EXPECT_EQ(refused.out.find("current transaction is aborted"), std::string::npos) << refused.out;
      granted = true;
    }
    ProgramRun r = shell(line);
    ASSERT_EQ(r.code, 0) << line << "\n" << r.out;
  }
  ASSERT_TRUE(granted) << "the recipe grants no role with scripts/server-grant.sql";
  auto rights = dbtest::serverSelect(
      "SELECT has_database_privilege('caixa1', 'vorna', 'CREATE'), has_schema_privilege('caixa1', 'public', 'CREATE')",
      server + " dbname=vorna");
  EXPECT_EQ(rights.at(0), (std::vector<std::string>{"f", "f"}));
  const std::string functions =
      "SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'public'";
  const std::string made = dbtest::serverSelect(functions, server + " dbname=vorna").at(0).at(0);
  ProgramRun smoke = run("smoke --out '" + (dir / "smoke").string() + "' --database " + workstation + lib);
  EXPECT_EQ(smoke.code, 0) << smoke.out;
  EXPECT_EQ(dbtest::serverSelect(functions, server + " dbname=vorna").at(0).at(0), made)
      << "a print made a function on the server";
  // Rows are written only where printing and the billing-type window write them: the window's change of an order's
  // billing type, and its log, go through; any other change, and a lock of any other table, is refused.
  const std::string role = server + " dbname=vorna user=caixa1";
  EXPECT_NO_THROW(dbtest::serverSelect("SET vorna.usuario = 'CAIXA1'; UPDATE vorna_ven.pedido SET id_especie_cobranca = "
                                       "92 WHERE sequencial_pedido = 9001", role));
  EXPECT_EQ(dbtest::serverSelect("SELECT count(*) FROM vorna.parametro_log WHERE usuario = 'CAIXA1'", role).at(0).at(0),
            "1");
  for (const char* sql : {"UPDATE vorna_fin.cliente SET fone = fone", "DELETE FROM vorna_mat.nota_saida",
                          "INSERT INTO vorna_mat.nota_saida (sequencial_nota_saida) VALUES (999999)",
                          "DELETE FROM vorna_ven.pedido", "DELETE FROM vorna_mat.nota_saida_sequencia",
                          "UPDATE vorna.parametro_log SET usuario = 'X'", "DELETE FROM public.dual",
                          "UPDATE public.ora_dialect SET version = 0", "TRUNCATE vorna.parametro_log",
                          "BEGIN; LOCK TABLE vorna_fin.cliente IN EXCLUSIVE MODE; COMMIT",
                          "BEGIN; LOCK TABLE vorna_ven.entidade IN SHARE MODE; COMMIT"}) {
    try {
      dbtest::serverSelect(sql, role);
      ADD_FAILURE() << "caixa1 may: " << sql;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("permission denied"), std::string::npos) << e.what();
    }
  }
  clean();
}


// ---- a failure after the paper ----

// Every export that takes its invoices' numbers from the company's sequence, with a demo invoice it prints and the
// options it prints it with; the self-numbering forms first.
struct NumberingExport {
  const char* name;
  int invoice;
  const char* options = "";
  // The form prints the invoice's number (Pelgar's prints it only in its receivables, which the copies lack).
  bool numberOnForm = true;
};
void PrintTo(const NumberingExport& e, std::ostream* os) { *os << e.name; }
const NumberingExport kNumberingExports[] = {
    {"ex_impressao_nota_saida_brenvale", 6001, "--company 2"},
    {"ex_impressao_nota_saida_brenvale_lomber", 6005},
    {"ex_impressao_nota_saida_brenvale_marvix", 6004},
    {"ex_impressao_nota_saida_brenvale_continuo", 20001, "--company 2"},
    {"ex_impressao_nota_saida_nevrak", 20003, "--company 2"},
    {"ex_impressao_nota_saida_brenvale_kelvro", 20004, "--company 9"},
    {"ex_ImpressaoNotaSaidaTolvern", 6101},
    {"ex_impressao_nota_saida_istrane", 6201},
    {"ex_ImpressaoNotaSaidaSarvik", 6002},
    {"ex_impressao_nota_saida_quessen", 6301},
    {"ex_impressao_nota_saida_jorvel", 21001},
    {"ex_impressao_nota_saida_jorvelnorte", 21002},
    {"ex_impressao_nota_saida_gadrin", 21001},
    {"ex_impressao_nota_saida_rulmet", 21011},
    {"ex_ImpressaoNotaSaidaLusvarNovo", 22003},
    {"ex_impressao_nota_saida_lusvar", 22001},
    {"ex_impressao_nota_saida_pelgar", 40000, "--setup confirm", false},
};

// A write statement of a numbering run made to fail, as a full disk or a lost connection would: `install` puts a
// trigger that aborts it, `remove` takes it away ({K}: the invoice that fails). On the embedded file the statement
// itself fails; on the server the trigger is deferred to the commit, so that the commit fails.
struct FailurePoint {
  const char* what;
  const char* install;
  const char* remove;
  bool everyRunWrites = false;  // every numbering run writes it: the run must fail
};
#define VORNA_FAILS(event) "CREATE TRIGGER FALHA " event " BEGIN SELECT RAISE(ABORT, 'falha de disco'); END;"
const FailurePoint kFailurePoints[] = {
    {"the invoice's status",
     VORNA_FAILS("BEFORE UPDATE OF SITUACAO ON VORNA_MAT__NOTA_SAIDA WHEN NEW.SEQUENCIAL_NOTA_SAIDA = {K}"),
     "DROP TRIGGER FALHA", true},
    {"the invoice's number",
     VORNA_FAILS("BEFORE UPDATE OF NOTA_SAIDA ON VORNA_MAT__NOTA_SAIDA WHEN NEW.SEQUENCIAL_NOTA_SAIDA = {K}"),
     "DROP TRIGGER FALHA"},
    {"the receivables", VORNA_FAILS("BEFORE UPDATE OF NUMERO_TITULO ON VORNA_FIN__TITULO_RECEBER"), "DROP TRIGGER FALHA"},
    {"the sequence", VORNA_FAILS("BEFORE UPDATE ON VORNA_MAT__NOTA_SAIDA_SEQUENCIA"), "DROP TRIGGER FALHA"},
    {"the client's account", VORNA_FAILS("BEFORE UPDATE ON VORNA_VEN__CONTA_CORRENTE_ENTIDADE"), "DROP TRIGGER FALHA"},
    {"the order", VORNA_FAILS("BEFORE UPDATE ON VORNA_VEN__PEDIDO"), "DROP TRIGGER FALHA"},
};
#undef VORNA_FAILS
#define VORNA_FAILS_AT_COMMIT(table, when)                                                                         \
  "CREATE OR REPLACE FUNCTION public.falha_de_disco() RETURNS trigger LANGUAGE plpgsql AS "                       \
  "$$BEGIN RAISE EXCEPTION 'falha de disco'; END$$; CREATE CONSTRAINT TRIGGER falha AFTER UPDATE ON " table        \
  " DEFERRABLE INITIALLY DEFERRED FOR EACH ROW " when " EXECUTE FUNCTION public.falha_de_disco()"
const FailurePoint kFailingCommits[] = {
    {"the commit of the invoice's status",
     VORNA_FAILS_AT_COMMIT("vorna_mat.nota_saida", "WHEN (NEW.sequencial_nota_saida = {K} AND NEW.situacao = 'I')"),
     "DROP TRIGGER falha ON vorna_mat.nota_saida", true},
    {"the commit of the sequence", VORNA_FAILS_AT_COMMIT("vorna_mat.nota_saida_sequencia", ""),
     "DROP TRIGGER falha ON vorna_mat.nota_saida_sequencia", true},
};
#undef VORNA_FAILS_AT_COMMIT

// Helpers of the cases that look for fiscal numbers on paper: the sequence is set to a number no demo text holds,
// so that its next numbers are found in a printer stream by their text.
class NumbersOnPaper : public Workstations {
 protected:
  struct Invoice {
    std::string situacao;
    long long numero = 0;
  };
  Invoice invoice(int key) {
    auto rows = select("SELECT SITUACAO, NOTA_SAIDA FROM " + table("VORNA_MAT.NOTA_SAIDA") +
                       " WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key));
    if (rows.size() != 1) return {};
    return {rows[0][0], rows[0][1].empty() ? 0 : std::stoll(rows[0][1])};
  }
  int companyOf(int key) {
    auto rows = select("SELECT CODIGO_EMPRESA FROM " + table("VORNA_MAT.NOTA_SAIDA") + " WHERE SEQUENCIAL_NOTA_SAIDA = " +
                       std::to_string(key));
    return rows.size() == 1 ? std::stoi(rows[0][0]) : 0;
  }
  long long sequence(int company) {
    auto rows = select("SELECT SEQUENCIA_NOTA FROM " + table("VORNA_MAT.NOTA_SAIDA_SEQUENCIA") +
                       " WHERE CODIGO_EMPRESA = " + std::to_string(company));
    return rows.size() == 1 ? std::stoll(rows[0][0]) : -1;
  }
  void setSequence(int company, long long value) {
    sql("UPDATE " + table("VORNA_MAT.NOTA_SAIDA_SEQUENCIA") + " SET SEQUENCIA_NOTA = " + std::to_string(value) +
        " WHERE CODIGO_EMPRESA = " + std::to_string(company));
  }
  // The numbers from first to last that a printer stream bears.
  static std::set<long long> numbersIn(const std::string& paper, long long first, long long last) {
    std::set<long long> found;
    for (long long n = first; n <= last; ++n)
      if (paper.find(std::to_string(n)) != std::string::npos) found.insert(n);
    return found;
  }
  std::string command(const NumberingExport& e, const std::string& keys, const std::string& output,
                      const std::string& more = "") {
    return std::string("print ") + e.name + " --keys " + keys + " " + e.options + " --mode 0 --setup confirm " + more +
           " --database " + database + lib + " --output '" + output + "'";
  }
  void printSharedTitlesTogether();
  void expectNoNumberOnTwoForms(const NumberingExport& e, std::span<const FailurePoint> points);
};

// A run that fails at any of its writes leaves no number on two forms: whatever its stream holds is stored for its
// invoice or the sequence has passed it for good, and the next invoice, printed fine, bears a number of its own.
void NumbersOnPaper::expectNoNumberOnTwoForms(const NumberingExport& e, std::span<const FailurePoint> points) {
  int key = 95000;
  long long base = 910000;
  for (const FailurePoint& point : points) {
    SCOPED_TRACE(std::string(e.name) + ", failing at " + point.what);
    const int failing = key, next = key + 1;
    key += 10;
    copyInvoice(e.invoice, failing, 2);
    const int company = companyOf(failing);
    ASSERT_GE(sequence(company), 0) << "company " << company << " has no sequence";
    setSequence(company, base);
    const long long taken = base + 1;  // the number the failing run takes
    base += 10000;
    std::string install = point.install;
    if (std::size_t at = install.find("{K}"); at != std::string::npos) install.replace(at, 3, std::to_string(failing));
    sql(install);
    const std::filesystem::path failed = dir / "failed.escp", fine = dir / "fine.escp";
    std::filesystem::remove(failed);
    ProgramRun first = run(command(e, std::to_string(failing), failed.string()));
    sql(point.remove);
    if (point.everyRunWrites) {
      EXPECT_NE(first.code, 0) << "the failure never came\n" << first.out;
    }
    const std::string paper = contents("failed.escp");
    const long long afterFailure = sequence(company);
    const Invoice stored = invoice(failing);
    if (paper.find(std::to_string(taken)) != std::string::npos) {
      EXPECT_GE(afterFailure, taken) << "number " << taken << " reached paper and the sequence gives it again\n"
                                     << first.out;
    }
    if (stored.situacao == "I") {
      EXPECT_LE(stored.numero, afterFailure) << "a printed number above the sequence";
    }

    ProgramRun second = run(command(e, std::to_string(next), fine.string()));
    ASSERT_EQ(second.code, 0) << second.out;
    const Invoice printed = invoice(next);
    ASSERT_EQ(printed.situacao, "I");
    if (e.numberOnForm) {
      ASSERT_NE(contents("fine.escp").find(std::to_string(printed.numero)), std::string::npos)
          << "number " << printed.numero << " is not found on its own form";
    }
    EXPECT_EQ(paper.find(std::to_string(printed.numero)), std::string::npos)
        << "number " << printed.numero << " is on the failed run's form and on the next invoice's\n"
        << first.out;
  }
}

class FailedRun : public NumbersOnPaper, public ::testing::WithParamInterface<NumberingExport> {};
class FailedRunOnTheServer : public FailedRun {
 protected:
  bool onServer() const override { return true; }
};

TEST_P(FailedRun, LeavesNoNumberOnTwoForms) { expectNoNumberOnTwoForms(GetParam(), kFailurePoints); }
TEST_P(FailedRunOnTheServer, LeavesNoNumberOnTwoFormsWhenItsCommitFails) {
  expectNoNumberOnTwoForms(GetParam(), kFailingCommits);
}

std::string exportName(const ::testing::TestParamInfo<NumberingExport>& info) { return info.param.name; }
INSTANTIATE_TEST_SUITE_P(Exports, FailedRun, ::testing::ValuesIn(kNumberingExports), exportName);
INSTANTIATE_TEST_SUITE_P(Exports, FailedRunOnTheServer, ::testing::ValuesIn(kNumberingExports), exportName);

// ---- one order's invoices on several workstations ----

class ServerNumbersOnPaper : public NumbersOnPaper {
 protected:
  bool onServer() const override { return true; }
};

// Copies of one order's invoice printed on 2, 4 and 8 workstations at once, two each: the copies share the order's
// receivables (those that name no invoice), which every run renumbers. Each invoice is printed once, by its own
// host, with a number of its own; no host fails on a deadlock; every number on a host's paper is stored for one of
// that host's invoices.
void NumbersOnPaper::printSharedTitlesTogether() {
  const NumberingExport& brenvale = kNumberingExports[0];  // invoice 6001 of company 2
  int key = 60000;
  long long base = 700000;
  for (int round = 0; round < tries; ++round)
    for (int hosts : {2, 4, 8}) {
      SCOPED_TRACE(std::to_string(hosts) + " hosts, round " + std::to_string(round));
      const int each = 2;
      copyInvoice(brenvale.invoice, key, hosts * each);
      setSequence(2, base);
      std::vector<std::string> commands;
      for (int h = 0; h < hosts; ++h) {
        std::string keys;
        for (int k = 0; k < each; ++k) keys += (k ? "," : "") + std::to_string(key + h * each + k);
        commands.push_back(command(brenvale, keys, (dir / ("h" + std::to_string(h) + ".escp")).string()));
      }
      const std::vector<ProgramRun> runs = together(commands);
      for (const ProgramRun& r : runs) {
        EXPECT_EQ(r.out.find("ORA-00060"), std::string::npos) << r.out;
        EXPECT_EQ(r.code, 0) << r.out;
      }
      std::set<long long> numbers;
      for (int h = 0; h < hosts; ++h) {
        std::set<long long> stored;
        for (int k = 0; k < each; ++k) {
          const Invoice printed = invoice(key + h * each + k);
          EXPECT_EQ(printed.situacao, "I") << "invoice " << key + h * each + k;
          stored.insert(printed.numero);
          EXPECT_TRUE(numbers.insert(printed.numero).second) << "number " << printed.numero << " issued twice";
        }
        EXPECT_EQ(numbersIn(contents("h" + std::to_string(h) + ".escp"), base + 1, base + 2 * hosts * each), stored)
            << "host " << h << " printed numbers that are not its invoices'";
      }
      EXPECT_EQ(sequence(2), base + hosts * each);
      key += hosts * each;
      base += 1000;
    }
}

TEST_F(NumbersOnPaper, SharedTitlesFromTwoFourAndEightHosts) { printSharedTitlesTogether(); }
TEST_F(ServerNumbersOnPaper, SharedTitlesFromTwoFourAndEightHosts) { printSharedTitlesTogether(); }

// ---- a host killed while it prints ----

using testing::waitsAt;

// A host killed with SIGKILL at a known point of its run, its printer a FIFO that the test reads: in the middle of its
// forms (the FIFO's buffer full). A FIFO nobody reads is refused before anything is numbered. Three invoices, so that
// a later one is on its way while an earlier one has gone out. No number on paper that the database does not hold
// for its invoice; nothing marked printed that did not reach paper, but an invoice whose number was committed before
// its form went out: a reprint prints that stored number, taking none. The next invoice takes a number of its own.
TEST_F(NumbersOnPaper, KilledHostsLeaveNoNumberThatIsNotStored) {
  int key = 80000;
  long long base = 810000;
  // Brenvale's continuous form (two sheets to an invoice: a stream longer than the FIFO holds) and the Jorvel form
  // (one report for the run).
  for (const NumberingExport& e : {kNumberingExports[3], kNumberingExports[10]}) {
    struct Point {
      const char* what;
      bool readerFirst;  // the test opens the FIFO (and shrinks its buffer) before the host
    };
    for (const Point point : {Point{"before its printer opens", false}, Point{"in the middle of its forms", true}}) {
      SCOPED_TRACE(std::string(e.name) + " killed " + point.what);
      const int first = key;
      key += 10;
      copyInvoice(e.invoice, first, 4);
      const int company = companyOf(first);
      setSequence(company, base);
      const long long low = base + 1, high = base + 20;
      base += 10000;
      const std::filesystem::path fifo = dir / "printer";
      std::filesystem::remove(fifo);
      ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
      int reader = -1;
      if (point.readerFirst) {
        reader = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);  // never blocks, and the host's open finds a reader
        ASSERT_GE(reader, 0);
        ASSERT_GE(fcntl(reader, F_SETPIPE_SZ, 4096), 0);
      }
      const std::string keys = std::to_string(first) + "," + std::to_string(first + 1) + "," + std::to_string(first + 2);
      if (!point.readerFirst) {
        const ProgramRun refused = run(command(e, keys, fifo.string()));
        EXPECT_EQ(refused.code, 2) << refused.out;
        EXPECT_NE(refused.out.find("FIFO sem leitor"), std::string::npos) << refused.out;
        EXPECT_EQ(sequence(company), low - 1) << "a number was taken for a printer nobody reads";
        for (int k = first; k < first + 3; ++k) EXPECT_NE(invoice(k).situacao, "I") << k;
        continue;
      }
      const std::string shell = "exec '" + std::string(VORNA_HOST_PATH) + "' " + command(e, keys, fifo.string()) +
                                " >'" + (dir / "killed.log").string() + "' 2>&1";
      const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
      pid_t host = 0;
      ASSERT_EQ(posix_spawn(&host, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
      bool held = false, ended = false;
      int status = 0;
      // The names of the kernel's wait channels differ between its versions; a host that waits elsewhere for long
      // is given up on (and killed) rather than waited for without end.
      for (int polls = 0; !held && !ended && polls < 6000; ++polls) {
        // A full FIFO: the printer's write waits for room (in poll, for at most its setting's time).
        held = waitsAt(host, {"pipe_write", "anon_pipe_write", "pipe_wait", "poll_schedule_timeout",
                              "poll_schedule_timeout.constprop.0", "do_sys_poll"});
        ended = !held && waitpid(host, &status, WNOHANG) == host;
        if (!held && !ended) usleep(20000);
      }
      if (!ended) {
        kill(host, SIGKILL);
        waitpid(host, &status, 0);
      }
      std::string paper;
      if (reader >= 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) paper.append(buffer, static_cast<std::size_t>(n));
        ::close(reader);
      }
      ASSERT_TRUE(held) << "the host was never seen waiting at its printer:\n" << contents("killed.log");

      const long long afterKill = sequence(company);
      const std::set<long long> onPaper = numbersIn(paper, low, high);
      std::map<long long, int> storedFor;
      for (int k = first; k < first + 3; ++k) {
        const Invoice stored = invoice(k);
        if (stored.situacao == "I") storedFor[stored.numero] = k;
      }
      for (long long n : onPaper) {
        EXPECT_TRUE(storedFor.count(n)) << "number " << n << " reached paper and no invoice holds it";
        EXPECT_GE(afterKill, n) << "number " << n << " reached paper and the sequence gives it again";
      }
      for (const auto& [number, invoiceKey] : storedFor) {
        if (onPaper.count(number)) continue;
        // Committed before its form went out: a reprint prints the number stored for it. That is its number, no
        // other taken, where a form keeps the number of a printed invoice; a form that numbers every print afresh
        // (the Jorvel family's) leaves the stored number unprinted for good, the sequence being past it.
        ProgramRun reprint = run(command(e, std::to_string(invoiceKey), (dir / "reprint.escp").string()));
        EXPECT_EQ(reprint.code, 0) << reprint.out;
        const Invoice reprinted = invoice(invoiceKey);
        EXPECT_EQ(reprinted.situacao, "I");
        EXPECT_NE(contents("reprint.escp").find(std::to_string(reprinted.numero)), std::string::npos)
            << "the reprint of invoice " << invoiceKey << " does not bear its number " << reprinted.numero;
        if (reprinted.numero == number) {
          EXPECT_EQ(sequence(company), afterKill) << "the reprint took a number";
        } else {
          EXPECT_GT(reprinted.numero, afterKill) << "the reprint's number was given before";
        }
      }
      ProgramRun next = run(command(e, std::to_string(first + 3), (dir / "next.escp").string()));
      ASSERT_EQ(next.code, 0) << next.out;
      const long long taken = invoice(first + 3).numero;
      EXPECT_FALSE(onPaper.count(taken)) << "number " << taken << " is on the killed host's paper too";
      EXPECT_FALSE(storedFor.count(taken)) << "number " << taken << " is stored twice";
    }
  }
}
}  // namespace
}  // namespace vorna::host
