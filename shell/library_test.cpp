/*
 * Tests the library's start-up, session hand-over and unload against a small host database, and
 * the reading of deployment settings. The fixture starts the library before each of its tests and
 * calls LibExit after it, so a test finds a fresh data module reached through the global
 * DataModule_Library. DBSync takes the host's session and turns the session table's rows into
 * connection parameters, while the after-connect handler sets role, NLS and company. Environment
 * variables and the executable directory belong to the whole process, so tests that change them
 * depend on the resets around them.
 */
#include "shell/library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/app/app.h"
#include "shell/datamodule_library.h"
#include "shell/pesquisa_global5_report.h"
#include "shell/settings.h"
#include "tests/support/shell_fixture.h"

namespace vorna {
namespace {

class ShellLibrary : public ::testing::Test {
 protected:
  // As a member it is built before SetUp and destroyed after TearDown, so LibExit still runs while
  // the host database exists.
  testing::ShellDatabase host;

  void SetUp() override {
    // A role password or settings file left in the environment would change which tests see the
    // handler fail, so each one starts without both.
    unsetenv("VORNA_ROLE_PASSWORD");
    unsetenv("VORNA_SETTINGS");
    LibraryStartUp();
    ASSERT_NE(DataModule_Library, nullptr);
  }
  void TearDown() override { LibExit(); }

  // Name and value are pasted into the statement as they are, so they must not contain an
  // apostrophe. Nothing is committed here; a test that rolls back later has to commit its rows
  // first.
  void session(const std::string& name, const std::string& value, int order) {
    host.connection->execute("INSERT INTO VORNA.VORNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('" + name + "', '" +
                             value + "', " + std::to_string(order) + ")");
  }
  TDatabase& db() { return *DataModule_Library->Database1; }
};

TEST_F(ShellLibrary, StartUpCreatesTheDataModuleAndSetsTheDateFormat) {
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(DataModule_Library->Owner(), &Application());
  EXPECT_EQ(db().DatabaseName(), "Data_Base");
  EXPECT_FALSE(db().LoginPrompt);
  EXPECT_EQ(db().Params()[0].rfind("SERVER NAME=", 0), 0u);
  EXPECT_EQ(db().Params().Values("DEFAULT COMPANY"), "1");
  EXPECT_EQ(db().Params().Count(), 21);
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 1);
  EXPECT_FALSE(DataModule_Library->cxLocalizer->Active());
  EXPECT_TRUE(dxInitialized());
}

// The prefix is matched by case, so the lower-case row is neither taken nor deleted. Both markers
// vanish from the name that carries two, which leaves PATH, and the order numbers 1, 2, 3 put
// LANGUAGE first although it was inserted second.
TEST_F(ShellLibrary, SessionRowsBecomeTheParameterListInOrderAndAreDeletedWithoutCommit) {
  session("*BDE*SERVER NAME", "X", 2);
  session("*BDE*LANGUAGE", "3", 1);
  session("*BDE*PATH*BDE*", "demo.db", 3);
  session("*bde*LOWER", "ignored", 0);
  session("OTHER", "kept", 4);
  // Without this commit the rollback at the end would remove the inserted rows too, and the count
  // of 5 could not show that only the deletion was undone.
  host.connection->commit();

  DBSync(0, host.word(), 0);
  EXPECT_EQ(db().Params().Text(), "LANGUAGE=3\r\nSERVER NAME=X\r\nPATH=demo.db\r\n");
  EXPECT_EQ(db().Handle(), host.handle());
  EXPECT_NE(Application().Handle(), 0u);
  EXPECT_TRUE(static_cast<bool>(Application().OnException));
  EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
  EXPECT_EQ(host.rows("select name from vorna.vorna_session order by n_value"),
            (std::vector<std::string>{"*bde*LOWER", "OTHER"}));
  EXPECT_TRUE(host.connection->engineTransactionOpen());  // the host decides when the deletion commits
  host.connection->rollback();
  EXPECT_EQ(host.rows("select name from vorna.vorna_session").size(), 5u);
}

TEST_F(ShellLibrary, LanguageParameter) {
  struct Case { const char* value; int expected; } cases[] = {{"3", 3}, {"2", 2}, {"x", 1}, {nullptr, 1}, {"", 1}};
  for (const Case& c : cases) {
    host.connection->execute("DELETE VORNA.VORNA_SESSION");
    if (c.value) session("*BDE*LANGUAGE", c.value, 1);
    // The language is set to 2 before each synchronization so that an expected 1 can only come
    // from the fallback, not from the previous case.
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(2);
    DBSync(0, host.word(), 0);
    EXPECT_EQ(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), c.expected) << (c.value ? c.value : "-");
  }
}

TEST_F(ShellLibrary, AttachingRunsNoAfterConnectStatements) {
  session("*BDE*DEFAULT COMPANY", "4", 1);
  DBSync(0, host.word(), 0);  // the role password is not set: running the handler would fail
  TQuery q;
  q.setDatabaseName("Data_Base");
  q.SQL().Add("select * from dual");
  q.Open();
  EXPECT_TRUE(host.calls.empty());
}

// The handler is called directly because attaching to a host session does not run it. A company
// that is not a number falls back to 1, as the second round with "abc" shows.
TEST_F(ShellLibrary, AfterConnectSetsRoleNlsAndCompany) {
  setenv("VORNA_ROLE_PASSWORD", "ABC123", 1);
  db().Attach(host.handle());
  db().Detach();
  db().Params().Clear();
  db().Params().Add("DEFAULT COMPANY=4");
  db().Attach(host.handle());
  DataModule_Library->Database1AfterConnect(db());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SET_NLS_PARAMETERS", "SET_EMPRESA(4)"}));

  host.calls.clear();
  db().Detach();
  db().Params().Clear();
  db().Params().Add("DEFAULT COMPANY=abc");
  db().Attach(host.handle());
  DataModule_Library->Database1AfterConnect(db());
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SET_NLS_PARAMETERS", "SET_EMPRESA(1)"}));

  host.calls.clear();
  DataModule_Library->SetEmpresa(7);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"SET_EMPRESA(7)"}));
}

TEST_F(ShellLibrary, SelfConnectRunsTheHandlerWhichNeedsTheRolePassword) {
  TQuery q;
  q.setDatabaseName("Data_Base");
  q.SQL().Add("select * from dual");
  try {
    q.Open();
    FAIL() << "the after-connect handler did not run";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("VORNA_ROLE_PASSWORD"), std::string::npos) << e.what();
  }
  // Closing makes the next Open connect anew, which is what runs the handler again.
  db().Close();

  // With the password the handler gets past the role (the private database has no session routines).
  setenv("VORNA_ROLE_PASSWORD", "S3CRETROLEPASSWORD", 1);
  try {
    q.Open();
    FAIL() << "the after-connect handler did not run";
  } catch (const EDBEngineError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("SET_NLS_PARAMETERS"), std::string::npos) << message;
    // The engine's error text may name the failing routine but must not carry the role password.
    EXPECT_EQ(message.find("S3CRETROLEPASSWORD"), std::string::npos) << message;
  }
  db().Close();

  setenv("VORNA_ROLE_PASSWORD", "abc'; drop", 1);
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(std::string(e.what()).find("drop"), std::string::npos) << e.what();
  }
}

// The file has a comment line and one setting with blanks around the equals sign. Two recorded
// calls, NLS and company, mean the handler found the role password and went on.
TEST_F(ShellLibrary, RolePasswordFromTheSettingsFileTheHostNames) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("vorna_settings_" + std::to_string(getpid()));
  std::ofstream(file) << "# deployment\nVORNA_DB_USER_NAME = demo\nVORNA_ROLE_PASSWORD=ABC123\n";
  setenv("VORNA_SETTINGS", file.c_str(), 1);
  db().Attach(host.handle());
  DataModule_Library->Database1AfterConnect(db());
  EXPECT_EQ(host.calls.size(), 2u);
  unsetenv("VORNA_SETTINGS");
  std::filesystem::remove(file);
}

// LibExit runs twice here and once more in TearDown, so it has to accept globals that are already
// null.
TEST_F(ShellLibrary, LibExitClearsTheGlobalsAndFinalizesTheSuite) {
  DBSync(0, host.word(), 0);
  LibExit();
  EXPECT_EQ(DataModule_Library, nullptr);
  EXPECT_FALSE(dxInitialized());
  // Only the report lookups stay with the application object (one per start-up of this test program).
  for (int i = 0; i < Application().ComponentCount(); ++i)
    EXPECT_NE(dynamic_cast<TF_PesquisaGlobal5Report*>(Application().Components(i)), nullptr) << i;
  LibExit();  // a second call finds nothing to free
}

TEST_F(ShellLibrary, DBSyncFailuresLeaveAsExceptions) {
  EXPECT_THROW(DBSync(0, 0, 0), EDatabaseError);
  host.connection->execute("DROP TABLE VORNA.VORNA_SESSION");
  EXPECT_THROW(DBSync(0, host.word(), 0), EDBEngineError);
}

TEST(ShellLocalizer, LoadedFromBesideTheExecutableWhenPresent) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vorna_exe_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "traducaodevexpress.ini") << "[Português]\nscxGridNoDataInfoText=<Sem dados>\n[English]\n";
  // The directory must be set before the module is built, because the localizer is already active
  // or inactive when the constructor returns. That is why the case without the file needs a second
  // module.
  setExecutableDirectory(dir.string());
  {
    TDataModule_Library module(nullptr);
    EXPECT_TRUE(module.cxLocalizer->Active());
    EXPECT_EQ(module.cxLocalizer->LanguageIndex(), 1);
    EXPECT_EQ(module.cxLocalizer->Translate("scxGridNoDataInfoText"), "<Sem dados>");
  }
  std::filesystem::remove(dir / "traducaodevexpress.ini");
  TDataModule_Library module(nullptr);
  EXPECT_FALSE(module.cxLocalizer->Active());
  setExecutableDirectory("");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vorna

namespace vorna {
namespace {

TEST(ShellSettings, EnvironmentFirstThenTheNamedFileAndAnUnreadableFileIsAnError) {
  std::filesystem::path file = std::filesystem::temp_directory_path() / ("vorna_cfg_" + std::to_string(getpid()));
  std::ofstream(file) << "VORNA_DB_USER_NAME=arquivo\r\n# VORNA_DB_PASSWORD=comentario\nVORNA_DB_SERVER_NAME = ALIAS\n";
  setenv("VORNA_SETTINGS", file.c_str(), 1);
  unsetenv("VORNA_DB_USER_NAME");
  unsetenv("VORNA_DB_PASSWORD");
  unsetenv("VORNA_DB_SERVER_NAME");
  // The first line of the file ends in CR LF, and the CR must not become part of the value. The
  // commented-out password counts as absent, which gives nullopt here and an empty parameter
  // below.
  EXPECT_EQ(DeploymentSetting("VORNA_DB_USER_NAME"), "arquivo");
  EXPECT_EQ(DeploymentSetting("VORNA_DB_SERVER_NAME"), "ALIAS");
  EXPECT_EQ(DeploymentSetting("VORNA_DB_PASSWORD"), std::nullopt);
  setenv("VORNA_DB_USER_NAME", "ambiente", 1);
  EXPECT_EQ(DeploymentSetting("VORNA_DB_USER_NAME"), "ambiente");
  TStrings params = DesignTimeDatabaseParams();
  EXPECT_EQ(params.Values("USER NAME"), "ambiente");
  EXPECT_EQ(params.Values("SERVER NAME"), "ALIAS");
  EXPECT_EQ(params.Values("PASSWORD"), "");
  std::filesystem::remove(file);
  // The variable still names the removed file. That is an error rather than an absent setting, and
  // it shows that the file is read again on a later call.
  EXPECT_THROW(DeploymentSetting("VORNA_ROLE_PASSWORD"), std::runtime_error);
  setenv("VORNA_SETTINGS", std::filesystem::temp_directory_path().c_str(), 1);  // a directory reads nothing
  EXPECT_THROW(DeploymentSetting("VORNA_ROLE_PASSWORD"), std::runtime_error);
  unsetenv("VORNA_SETTINGS");
  unsetenv("VORNA_DB_USER_NAME");
}

}  // namespace
}  // namespace vorna
