// How vorna-host ends when something fails under it: a COMMIT or ROLLBACK that fails, an allocation that fails, any
// error of the library or the database; the files it reads and writes on a user's word; what it tells of the
// documents of a run that failed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

#include "host/demo_database.h"
#include "host/host.h"
#include "host/options.h"
#include "host/paths.h"
#include "host/reports.h"
#include "tests/support/server_fixture.h"
#include "platform/report/rdprint.h"
#include "platform/port/abort.h"
#include "tests/support/host_program.h"

// The test program publishes its dialogs port as vorna-host does.
extern "C" vorna::Dialogs* vorna_host_dialogs() { return &vorna::host::hostPort(); }

namespace vorna::host {
namespace {

namespace fs = std::filesystem;

// A scratch folder of the case, removed when it goes.
struct Scratch {
  Scratch() {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '_';
    dir = fs::temp_directory_path() / ("vorna_failures_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// No English text of the system or the platform inside the host's Portuguese.
void expectPortugueseOnly(const std::string& text) {
  for (const char* english : {"No such file", "Is a directory", "File exists", "Permission denied", "filesystem error",
                              "Operation aborted", "std::bad_alloc", "General SQL error", "cannot ", "failed"})
    EXPECT_EQ(text.find(english), std::string::npos) << english << " in:\n" << text;
}

// ---- the end of a call's work ----

TEST(HostEndOfWork, ACommitThatFailsIsRolledBackAndARollbackThatFailsIsTold) {
  struct Case {
    const char* name;
    bool keep, commitThrows, rollbackThrows;
    bool rolledBack;  // the rollback was tried
    const char* commitSays;
    const char* rollbackSays;
  };
  const Case cases[] = {
      {"commit", true, false, false, false, "", ""},
      {"commit fails", true, true, false, true, "bloqueio", ""},
      {"commit and rollback fail", true, true, true, true, "bloqueio", "perdida"},
      {"rollback", false, false, false, true, "", ""},
      {"rollback fails", false, false, true, true, "", "perdida"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool rolledBack = false;
    const EndOfWork end = endWork(
        [&] {
          if (c.commitThrows) throw EDBEngineError(54, "ORA-00054: resource busy and acquire with NOWAIT specified");
        },
        [&] {
          rolledBack = true;
          if (c.rollbackThrows) throw EDBEngineError(3113, "ORA-03113: end-of-file on communication channel");
        },
        c.keep);
    EXPECT_EQ(rolledBack, c.rolledBack);
    EXPECT_EQ(end.commitFailed.empty(), *c.commitSays == '\0') << end.commitFailed;
    EXPECT_NE(end.commitFailed.find(c.commitSays), std::string::npos) << end.commitFailed;
    EXPECT_EQ(end.rollbackFailed.empty(), *c.rollbackSays == '\0') << end.rollbackFailed;
    EXPECT_NE(end.rollbackFailed.find(c.rollbackSays), std::string::npos) << end.rollbackFailed;
  }
  // An allocation that fails in the commit is told as such.
  const EndOfWork noMemory = endWork([] { throw std::bad_alloc(); }, [] {}, true);
  EXPECT_EQ(noMemory.commitFailed, "memória insuficiente");
}

// The program's last handler: every kind of exception is an exit code and a Portuguese line naming what failed.
TEST(HostEndOfWork, TheProgramsHandlerTurnsEveryExceptionIntoAnExitCode) {
  struct Case {
    const char* name;
    std::function<int()> command;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"returns", [] { return 7; }, 7, ""},
      {"database", [] () -> int { throw EDBEngineError(54, "ORA-00054: resource busy and acquire with NOWAIT specified"); },
       kExitFailed, "vorna-host: erro do banco de dados: outro processo ou estação segura um bloqueio"},
      {"component", [] () -> int { throw EDatabaseError("campo inexistente"); }, kExitFailed,
       "vorna-host: erro do banco de dados: campo inexistente"},
      {"allocation", [] () -> int { throw std::bad_alloc(); }, kExitFailed, "vorna-host: memória insuficiente\n"},
      {"library", [] () -> int { throw std::runtime_error("a nota 12 não tem itens"); }, kExitFailed,
       "vorna-host: erro: a nota 12 não tem itens"},
      {"system", [] () -> int { throw std::runtime_error("cannot write x: No such file or directory"); }, kExitFailed,
       "não foi possível gravar x: arquivo ou pasta inexistente"},
      {"silent abort", [] () -> int { throw Abort(); }, kExitStopped, "vorna-host: interrompido sem mensagem"},
      {"not an exception", [] () -> int { throw 42; }, kExitFailed, "vorna-host: erro: erro desconhecido"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream err;
    EXPECT_EQ(exitCodeOf(c.command, err), c.code);
    EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    if (c.code == kExitFailed) {
      EXPECT_NE(err.str().find("desfeito (rollback)"), std::string::npos) << err.str();
    }
    expectPortugueseOnly(err.str());
  }
}

// ---- a call whose COMMIT fails on the embedded file ----

class HostCommit : public ::testing::Test {
 protected:
  Scratch scratch;
  std::string file = scratch.path("t.db");
  std::unique_ptr<Connection> connection;
  void SetUp() override {
    ConnectionOptions options;
    options.path = file;
    options.mode = TransactionMode::Oracle;
    options.busyTimeoutMs = 200;
    connection = std::make_unique<Connection>(options);
    connection->execute("CREATE TABLE VORNA.T (X NUMBER)");
    connection->commit();
  }
  int rows() {
    sqlite3* h = nullptr;
    sqlite3_open(file.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(h, "SELECT COUNT(*) FROM VORNA__T", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(h);
    return n;
  }
};

// Another process reads the file in a transaction of its own: the call's COMMIT cannot take its lock. The call ends
// failed, what it wrote is rolled back (not left pending for the next statement to commit), nothing is thrown.
TEST_F(HostCommit, ACommitThatCannotTakeItsLockEndsTheCallFailedAndRolledBack) {
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT COUNT(*) FROM VORNA__T;", nullptr, nullptr, nullptr), SQLITE_OK);
  std::ostringstream sink;
  HostDialogs dialogs(ConsoleDialogs::Settings{}, sink);
  Outcome outcome;
  EXPECT_NO_THROW(outcome = runExport([&] { connection->execute("INSERT INTO VORNA.T (X) VALUES (1)"); }, *connection,
                                      dialogs));
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_EQ(outcome.ending, Ending::failed);
  EXPECT_TRUE(outcome.exportReturned);
  EXPECT_TRUE(outcome.databaseError);
  EXPECT_NE(outcome.message.find("COMMIT"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.message.find("segura um bloqueio"), std::string::npos) << outcome.message;
  EXPECT_EQ(outcome.rollbackFailed, "");
  EXPECT_FALSE(connection->engineTransactionOpen());
  EXPECT_EQ(rows(), 0);
  // The connection goes on: the next call commits as usual.
  Outcome next = runExport([&] { connection->execute("INSERT INTO VORNA.T (X) VALUES (2)"); }, *connection, dialogs);
  EXPECT_EQ(next.ending, Ending::returned) << next.message;
  EXPECT_EQ(rows(), 1);
}

// An export that runs out of memory fails as any error does: its work rolled back, the message Portuguese.
TEST_F(HostCommit, AnAllocationThatFailsInTheExportIsAFailedCall) {
  std::ostringstream sink;
  HostDialogs dialogs(ConsoleDialogs::Settings{}, sink);
  const Outcome outcome = runExport(
      [&] {
        connection->execute("INSERT INTO VORNA.T (X) VALUES (1)");
        throw std::bad_alloc();
      },
      *connection, dialogs);
  EXPECT_EQ(outcome.ending, Ending::failed);
  EXPECT_EQ(outcome.message, "memória insuficiente");
  EXPECT_FALSE(outcome.exportReturned);
  EXPECT_EQ(rows(), 0);
}

// On the server: the connection is lost while the call holds work. Its COMMIT fails, the ROLLBACK after it fails too,
// and both are told; the server has dropped the work.
TEST(HostServerCommit, ALostConnectionFailsTheCommitAndTheRollbackWithoutAThrow) {
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  dbtest::ServerDatabase server;
  dbtest::serverAdmin("CREATE SCHEMA vorna; CREATE TABLE vorna.t (x numeric)", server.conninfo());
  ConnectionOptions options;
  options.path = server.conninfo();
  options.mode = TransactionMode::Oracle;
  Connection connection(options);
  std::ostringstream sink;
  HostDialogs dialogs(ConsoleDialogs::Settings{}, sink);
  Outcome outcome;
  EXPECT_NO_THROW(outcome = runExport(
                      [&] {
                        connection.execute("INSERT INTO VORNA.T (X) VALUES (1)");
                        dbtest::serverAdmin("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                                            server.name() + "' AND pid <> pg_backend_pid()");
                      },
                      connection, dialogs));
  EXPECT_EQ(outcome.ending, Ending::failed);
  EXPECT_NE(outcome.message.find("COMMIT"), std::string::npos) << outcome.message;
  EXPECT_NE(outcome.rollbackFailed, "") << outcome.message;
  EXPECT_EQ(dbtest::serverSelect("SELECT count(*) FROM vorna.t", server.conninfo()).at(0).at(0), "0");
}

// ---- the program ----

using HostRunOutput = testing::ProgramRun;
// vorna-host with the arguments (and variables "NAME=value ..."); at most a minute, so that a read that waits fails
// the case instead of hanging it (timeout's exit 124).
HostRunOutput program(const std::string& arguments, const std::string& environment = "") {
  return testing::runProgram(arguments, environment, 60);
}

// A node made in the scratch folder, never one of the system's: false when this user may not make it.
bool makeDevice(const std::string& path, unsigned minor) {
  return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0;
}

class HostProgramFailures : public ::testing::Test {
 protected:
  Scratch scratch;
  std::string db = scratch.path("demo.db");
  std::string lib = std::string(" --library '") + VORNA_LIBRARY_PATH + "'";
  std::string on() const { return " --database '" + db + "'" + lib + " "; }
  std::string situacao(int key) {
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    std::string s = "?";
    const std::string sql = "SELECT SITUACAO FROM VORNA_MAT__NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key);
    if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      s = v ? reinterpret_cast<const char*>(v) : "";
    }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return s;
  }
};

// Another process holds a read transaction on the demo file, so the host's COMMIT cannot take its
// lock. The host ends with exit 1 and says what failed (never a signal), the invoice is not marked printed, and once
// the reader has gone the same run prints.
TEST_F(HostProgramFailures, ACommitThatCannotTakeItsLockIsExitOneNotASignal) {
  ASSERT_TRUE(testing::initDemo(db));
  sqlite3* reader = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &reader), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT 1 FROM VORNA_MAT__NOTA_SAIDA;", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string before = situacao(6001);
  const std::string print = "print ex_impressao_nota_saida_brenvale --keys 6001 --company 2" + on() + "--output '" +
                            scratch.path("s.escp") + "'";
  const HostRunOutput locked = program(print, "VORNA_LOCK_WAIT_SECONDS=1");
  sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(reader);
  EXPECT_EQ(locked.code, kExitFailed) << locked.out;
  EXPECT_NE(locked.out.find("COMMIT"), std::string::npos) << locked.out;
  EXPECT_NE(locked.out.find("segura um bloqueio no banco de dados"), std::string::npos) << locked.out;
  EXPECT_NE(locked.out.find("desfeito (rollback)"), std::string::npos) << locked.out;
  EXPECT_EQ(locked.out.find("terminate"), std::string::npos) << locked.out;
  EXPECT_EQ(situacao(6001), before);
  const HostRunOutput next = program(print);
  EXPECT_EQ(next.code, kExitPrinted) << next.out;
  EXPECT_EQ(situacao(6001), "I");
}

// Every file the host reads on a user's word is a regular file within its limit; anything else is exit 2 at once,
// naming the file, and nothing is read from it (a FIFO without a writer, a device that never ends).
TEST_F(HostProgramFailures, FilesReadOnAUsersWordAreRegularAndBounded) {
  ASSERT_TRUE(testing::initDemo(db));
  const std::string fifo = scratch.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = scratch.path("zero");
  const bool devices = makeDevice(zero, 5);  // what /dev/zero is
  const std::string folder = scratch.path("pasta");
  fs::create_directories(folder);
  const std::string big = scratch.path("grande.txt");
  std::ofstream(big) << std::string(kMemoFileLimit + 1, 'x');
  const std::string bigSettings = scratch.path("grande.env");
  std::ofstream(bigSettings) << std::string(kSettingsFileLimit + 1, '#');
  const std::string certificate = "print ex_impressao_certificado_sanitario_brenvale --keys 7102" + on() + "--output '" +
                                  scratch.path("c.escp") + "' ";
  struct Attempt {
    std::string arguments;
    std::string names;  // the file the message names
    const char* says;
    bool needsDevice = false;
  };
  const Attempt attempts[] = {
      {certificate + "--memo-file '" + fifo + "'", fifo, "não é um arquivo comum (é um FIFO)"},
      {certificate + "--memo-file '" + zero + "'", zero, "é um dispositivo de caracteres", true},
      {certificate + "--memo-file '" + folder + "'", folder, "é uma pasta"},
      {certificate + "--memo-file '" + big + "'", big, "maior que o limite de 65536 bytes"},
      {certificate + "--memo-file '" + scratch.path("nada") + "'", scratch.path("nada"), "o arquivo não existe"},
      {certificate + "--settings '" + fifo + "'", fifo, "é um FIFO"},
      {certificate + "--settings '" + bigSettings + "'", bigSettings, "maior que o limite"},
      {certificate + "--settings '" + zero + "'", zero, "é um dispositivo de caracteres", true},
      {"smoke --table '" + fifo + "' --out '" + scratch.path("smoke") + "'" + lib, fifo, "é um FIFO"},
      {"smoke --table '" + zero + "' --out '" + scratch.path("smoke") + "'" + lib, zero, "dispositivo", true},
  };
  for (const Attempt& a : attempts) {
    if (a.needsDevice && !devices) continue;
    SCOPED_TRACE(a.arguments);
    const auto start = std::chrono::steady_clock::now();
    const HostRunOutput r = program(a.arguments, "VORNA_SETTINGS=");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)) << "a refusal that took its time";
    EXPECT_EQ(r.code, kExitUsage) << r.out;
    EXPECT_NE(r.out.find(a.names), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(a.says), std::string::npos) << r.out;
    expectPortugueseOnly(r.out);
  }
  EXPECT_FALSE(fs::exists(scratch.path("c.escp")));
  EXPECT_FALSE(fs::exists(scratch.path("smoke")));
  if (devices) {
    EXPECT_TRUE(fs::is_character_file(zero));
  }
}

TEST(HostReadFile, ReadsUpToItsLimitAndNoFurther) {
  Scratch scratch;
  const std::string file = scratch.path("memo.txt");
  std::ofstream(file, std::ios::binary) << std::string(kMemoFileLimit, 'a');
  const Options o = parseOptions({"print", "X", "--keys", "1", "--memo-file", file});
  EXPECT_EQ(o.certificate.memo, std::string(kMemoFileLimit, 'a'));
  std::ofstream(file, std::ios::app) << "b";
  EXPECT_THROW(parseOptions({"print", "X", "--keys", "1", "--memo-file", file}), InputFileError);
  std::string text;
  EXPECT_EQ(readRegularFile(file, kMemoFileLimit + 1, text), "");
  EXPECT_EQ(text.size(), kMemoFileLimit + 1);
}

// init --force replaces only what is a database of ours to replace: an SQLite file or an empty file. Anything else
// is exit 2, named, and stays as it was; a device made here stands for the system's null device.
TEST_F(HostProgramFailures, InitReplacesOnlyAnSQLiteFileOrAnEmptyOne) {
  ASSERT_TRUE(testing::initDemo(db));
  const std::string device = scratch.path("null");
  const bool devices = makeDevice(device, 3);  // what /dev/null is
  const std::string folder = scratch.path("pasta");
  fs::create_directories(fs::path(folder) / "dentro");
  const std::string text = scratch.path("notas.txt");
  std::ofstream(text) << "as notas do usuário\n";
  const std::string link = scratch.path("link.db");
  fs::create_symlink(db, link);
  const std::string fifo = scratch.path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string dbBytes = bytesOf(db);
  struct Attempt {
    std::string path;
    const char* says;
    std::function<bool()> unchanged;
  };
  const Attempt refused[] = {
      {device, "é um dispositivo de caracteres", [&] { return fs::is_character_file(device); }},
      {folder, "é uma pasta", [&] { return fs::is_directory(fs::path(folder) / "dentro"); }},
      {text, "é um arquivo que não é um banco de dados SQLite", [&] { return bytesOf(text) == "as notas do usuário\n"; }},
      {link, "é um link simbólico", [&] { return fs::is_symlink(link) && bytesOf(db) == dbBytes; }},
      {fifo, "é um FIFO", [&] { return fs::is_fifo(fifo); }},
  };
  for (const Attempt& a : refused) {
    if (a.path == device && !devices) continue;
    for (const char* force : {" --force", ""}) {  // without --force, told what it is (not "use --force")
      SCOPED_TRACE(a.path + force);
      const HostRunOutput r = program("init '" + a.path + "'" + force);
      EXPECT_EQ(r.code, kExitUsage) << r.out;
      EXPECT_NE(r.out.find(a.path), std::string::npos) << r.out;
      EXPECT_NE(r.out.find(a.says), std::string::npos) << r.out;
      EXPECT_TRUE(a.unchanged()) << "it was replaced";
      expectPortugueseOnly(r.out);
    }
  }
  // Nothing of a half-made database is left beside them.
  for (const auto& entry : fs::directory_iterator(scratch.dir))
    EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos) << entry.path();
  if (devices) {
    struct stat st {};
    ASSERT_EQ(::lstat(device.c_str(), &st), 0);
    EXPECT_EQ(st.st_rdev, makedev(1, 3));
  }
  // A database and an empty file are replaced by a new database.
  const std::string empty = scratch.path("vazio.db");
  std::ofstream{empty};
  for (const std::string& path : {db, empty}) {
    const HostRunOutput r = program("init '" + path + "' --force");
    EXPECT_EQ(r.code, kExitPrinted) << r.out;
    EXPECT_EQ(bytesOf(path).substr(0, 16), std::string("SQLite format 3\0", 16)) << path;
  }
  // The journal of the database it replaced goes with it: the new file's first opening would roll it back into it.
  std::ofstream(db + "-journal") << std::string(4096, '\x5a');
  const HostRunOutput r = program("init '" + db + "' --force");
  EXPECT_EQ(r.code, kExitPrinted) << r.out;
  EXPECT_FALSE(fs::exists(db + "-journal"));
}

// Every path the host writes is checked before anything is numbered: a folder or a block device is no printer
// stream, a file is no preview folder. A character device and a FIFO are printers, as README's "Where a run goes"
// says.
TEST_F(HostProgramFailures, PathsWrittenAreCheckedBeforeAnythingIsWritten) {
  ASSERT_TRUE(testing::initDemo(db));
  const std::string folder = scratch.path("pasta");
  fs::create_directories(folder);
  const std::string file = scratch.path("arquivo");
  std::ofstream(file) << "x";
  const std::string device = scratch.path("null");
  const bool devices = makeDevice(device, 3);
  const std::string brenvale = "print ex_impressao_nota_saida_brenvale --company 2" + on();
  const std::string before = situacao(6001);
  struct Attempt {
    std::string arguments;
    const char* says;
  };
  const Attempt refused[] = {
      {brenvale + "--keys 6001 --output '" + folder + "'", "é uma pasta"},
      {brenvale + "--keys 6001 --printer '" + folder + "'", "é uma pasta"},
      {brenvale + "--keys 6001 --preview '" + file + "'", "não é uma pasta (é um arquivo comum)"},
      {"smoke --out '" + file + "'" + lib, "não é uma pasta (é um arquivo comum)"},
  };
  for (const Attempt& a : refused) {
    SCOPED_TRACE(a.arguments);
    const HostRunOutput r = program(a.arguments);
    EXPECT_EQ(r.code, kExitUsage) << r.out;
    EXPECT_NE(r.out.find(a.says), std::string::npos) << r.out;
    expectPortugueseOnly(r.out);
  }
  EXPECT_EQ(situacao(6001), before) << "a refused run marked the invoice";
  EXPECT_EQ(bytesOf(file), "x");
  if (devices) {
    const HostRunOutput r = program(brenvale + "--keys 6001 --output '" + device + "'");
    EXPECT_EQ(r.code, kExitPrinted) << r.out;
    EXPECT_TRUE(fs::is_character_file(device));
  }
}

using testing::waitsAt;

// A FIFO printer whose reader goes away in the middle of the stream: the write fails, the report failed, and the host
// ends with exit 1 and the summary of its documents, not by SIGPIPE.
TEST_F(HostProgramFailures, APrinterThatGoesAwayMidStreamIsAFailedReportNotASignal) {
  ASSERT_TRUE(testing::initDemo(db));
  const std::string fifo = scratch.path("printer");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // the host must not hold it too
  ASSERT_GE(reader, 0);
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 0);
  // Kelmor's three invoices as one report of six sheets: more than the FIFO holds.
  const std::string shell = "exec '" + std::string(VORNA_HOST_PATH) + "' print ex_impressao_nota_avulsa_kelmor --keys " +
                            "26001,26002,26003 --print-dialog yes" + on() + "--output '" + fifo + "' >'" +
                            scratch.path("host.log") + "' 2>&1";
  const char* argv[] = {"sh", "-c", shell.c_str(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ), 0);
  bool held = false, ended = false;
  int status = 0;
  for (int polls = 0; !held && !ended && polls < 3000; ++polls) {
    // The printer's write waits for room in poll, for at most its setting's time.
    held = waitsAt(pid, {"pipe_write", "anon_pipe_write", "pipe_wait", "poll_schedule_timeout",
                         "poll_schedule_timeout.constprop.0", "do_sys_poll"});
    ended = !held && waitpid(pid, &status, WNOHANG) == pid;
    if (!held && !ended) usleep(20000);
  }
  ::close(reader);  // the printer goes away
  for (int polls = 0; !ended && polls < 3000; ++polls) {
    ended = waitpid(pid, &status, WNOHANG) == pid;
    if (!ended) usleep(20000);
  }
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  ASSERT_TRUE(ended) << "the host did not end once its printer went away";
  const std::string log = bytesOf(scratch.path("host.log"));
  ASSERT_TRUE(held) << "the host never waited at its printer:\n" << log;
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n" << log;
  EXPECT_EQ(WEXITSTATUS(status), kExitFailed) << log;
  EXPECT_NE(log.find("a outra ponta fechou a conexão"), std::string::npos) << log;
  EXPECT_NE(log.find("relatório 1: 6 folha(s), falhou"), std::string::npos) << log;
}

// ---- what reached paper ----

// A printer sink that takes the stream, or fails as a printer that went away.
class Sink : public PrinterSink {
 public:
  explicit Sink(bool fails) : fails_(fails) {}
  std::string describe() const override { return "a impressora de teste"; }
  void send(std::string_view bytes) override {
    if (fails_) throw EReportError("a impressora de teste não respondeu");
    sent += bytes;
  }
  std::string sent;

 private:
  bool fails_;
};

// One report of the documents (label, key, stored) on a sheet each, closed to the sink.
void report(TRDprint& rd, const std::vector<std::tuple<std::string, std::string, bool>>& documents) {
  rd.Abrir();
  int sheet = 0;
  for (const auto& [label, key, stored] : documents) {
    if (++sheet > 1) rd.NovaPagina();
    rd.labelDocument(sheet, DocumentKind::Nota, label, key);
    rd.Imp(1, 1, "NOTA " + label);
    if (stored) rd.markDocumentStored(sheet);
  }
  try {
    rd.Fechar();
  } catch (const EReportError&) {
  }
}

TEST(HostSummary, EachReportNamesItsDocuments) {
  Sink sink(false);
  TRDprint rd(PrinterSettings{});
  rd.Sink = &sink;
  report(rd, {{"000501", "6001", true}, {"000502", "6002", true}});
  report(rd, {{"6003", "6003", false}});
  EXPECT_EQ(describeReports(rd),
            (std::vector<std::string>{"relatório 1: 2 folha(s), impresso: nota 000501 (chave 6001), nota 000502 (chave 6002)",
                                      "relatório 2: 1 folha(s), impresso: nota com a chave 6003"}));
  // A run that ended well says nothing more.
  EXPECT_EQ(describeFailure({&rd}, {6001, 6002, 6003}, Outcome{}), std::vector<std::string>{});
}

// After a failure: the documents stored whose sheets did not reach the printer (a report that failed, one left open)
// are to print again; the keys asked for that no stored document and no printed report holds were not stored.
TEST(HostSummary, AfterAFailureItSaysWhatToPrintAgainAndWhatWasNotStored) {
  Sink good(false), broken(false);
  Sink failing(true);
  Outcome failed;
  failed.ending = Ending::failed;
  failed.message = "ORA-20001: falha";

  TRDprint printed(PrinterSettings{});
  printed.Sink = &good;
  report(printed, {{"000501", "6001", true}});
  TRDprint lost(PrinterSettings{});
  lost.Sink = &failing;
  report(lost, {{"000502", "6002", true}, {"000503", "6003", true}});
  EXPECT_EQ(describeReports(lost).at(0).rfind("relatório 1: 2 folha(s), falhou (a impressora de teste não respondeu)", 0),
            0u);

  // A run whose documents carry no key: the reports cannot tell which keys were stored.
  TRDprint keyless(PrinterSettings{});
  keyless.Sink = &failing;
  report(keyless, {{"000812", "", false}});

  struct Case {
    const char* name;
    std::vector<const TRDprint*> printers;
    std::vector<long long> keys;
    Outcome outcome;
    std::vector<std::string> lines;
  };
  Outcome returned;
  Outcome commitFailed = failed;
  commitFailed.exportReturned = true;
  const std::string again = "gravados como impressos, mas sem chegar inteiros ao papel (imprima-os de novo): "
                            "nota 000502 (chave 6002), nota 000503 (chave 6003)";
  const Case cases[] = {
      {"a report that did not reach the printer", {&printed, &lost}, {6001, 6002, 6003, 6004}, returned,
       {again, "documento da chave 6004 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      {"an export that failed after the first document", {&printed}, {6001, 6002, 6003}, failed,
       {"documentos das chaves 6002, 6003 não gravados: nada deles saiu para a impressora (imprima-os como de costume)"}},
      {"an export that failed before any report", {}, {6001}, failed,
       {"documento da chave 6001 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}},
      // The export returned and only the host's commit failed: with no report the paper went another way (a text
      // file), so nothing is said of keys the reports do not hold.
      {"a commit after an export without a report", {}, {6001}, commitFailed, {}},
      // A stored document under a key not asked for: the keys are of another kind, nothing is said of them.
      {"documents of another key", {&lost}, {17052, 17053}, failed, {again}},
      {"documents without a key", {&keyless}, {26001}, failed, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describeFailure(c.printers, c.keys, c.outcome), c.lines);
  }

  // A report the failed run left open: its stored document never reached the printer.
  TRDprint open(PrinterSettings{});
  open.Sink = &broken;
  open.Abrir();
  open.labelDocument(1, DocumentKind::Duplicata, "000777", "17052");
  open.markDocumentStored(1);
  EXPECT_EQ(describeFailure({&open}, {17052, 17053}, failed),
            (std::vector<std::string>{
                "gravado como impresso, mas sem chegar inteiro ao papel (imprima-o de novo): duplicata 000777 (chave 17052)",
                "documento da chave 17053 não gravado: nada dele saiu para a impressora (imprima-o como de costume)"}));
  EXPECT_EQ(broken.sent, "");
}

}  // namespace
}  // namespace vorna::host
