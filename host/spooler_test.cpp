// Printing through a real CUPS scheduler: the one scripts/test-cups starts (CUPS_SERVER, its socket, and
// VORNA_TEST_CUPS_DIR), with queues of this program's own on the scheduler's capturing backend. A queue that cannot
// take the run (not there, rejecting jobs, the scheduler not answering) and a queue named to a layout that prints to
// a port are refused before anything is numbered; what a queue takes is byte for byte what --output writes; a paused
// queue takes the run and the summary says it holds it. Without the scheduler the cases skip.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/files.h"
#include "tests/support/host_program.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// Every row of every table, as text: what a run stored, whatever the file's pages look like.
std::string stored(const std::string& db) {
  std::string out;
  sqlite3* h = nullptr;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "cannot open " + db;
  std::vector<std::string> tables;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1, &st, nullptr);
  while (st && sqlite3_step(st) == SQLITE_ROW) tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
  sqlite3_finalize(st);
  for (const std::string& table : tables) {
    out += "[" + table + "]\n";
    st = nullptr;
    sqlite3_prepare_v2(h, ("SELECT * FROM \"" + table + "\" ORDER BY 1").c_str(), -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(st); ++i) {
        const unsigned char* v = sqlite3_column_text(st, i);
        out += (v ? reinterpret_cast<const char*>(v) : "~") + std::string("|");
      }
      out += "\n";
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(h);
  return out;
}

int shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

class Spooler : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const char* server = std::getenv("CUPS_SERVER");
    const char* dir = std::getenv("VORNA_TEST_CUPS_DIR");
    if (!server || !dir || !*server || !*dir) return;
    demo_ = new testing::HostDemo("vorna-spooler");
    // The backend runs as the scheduler's user: it may write the capture folder.
    capture_ = demo_->dir / "capture";
    fs::create_directories(capture_);
    fs::permissions(capture_, fs::perms::all);
    fs::permissions(demo_->dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const std::string prefix = "vorna" + std::to_string(::getpid());
    ok_ = prefix + "ok", rejecting_ = prefix + "rejecting", paused_ = prefix + "paused";
    for (const std::string& q : {ok_, rejecting_, paused_})
      ready_ = shell("lpadmin -p " + q + " -E -v capture:" + capture_.string()) == 0;
    ready_ = ready_ && shell("cupsreject " + rejecting_) == 0 && shell("cupsdisable " + paused_) == 0;
  }
  static void TearDownTestSuite() {
    for (const std::string& q : {ok_, rejecting_, paused_})
      if (!q.empty()) shell("lpadmin -x " + q);
    delete demo_;
    demo_ = nullptr;
  }
  void SetUp() override {
    if (!demo_) GTEST_SKIP() << "no CUPS scheduler (scripts/test-cups start sets CUPS_SERVER and VORNA_TEST_CUPS_DIR)";
    ASSERT_TRUE(demo_->created) << "vorna-host init failed";
    ASSERT_TRUE(ready_) << "the test queues could not be made on the scheduler";
    for (const auto& job : fs::directory_iterator(capture_)) fs::remove(job.path());
    db_ = (demo_->dir / "run.db").string();
    fs::copy_file(demo_->db, db_, fs::copy_options::overwrite_existing);
  }

  // The jobs a queue's backend has kept, in the order it took them, waited for until there are count of them.
  static std::string captured(const std::string& queue, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::vector<std::pair<long, fs::path>> jobs;
    while (std::chrono::steady_clock::now() < deadline) {
      jobs.clear();
      for (const auto& f : fs::directory_iterator(capture_)) {
        const std::string name = f.path().filename().string();
        if (name.rfind(queue + "-", 0) == 0 && f.path().extension() == ".prn")
          jobs.emplace_back(std::stol(name.substr(queue.size() + 1)), f.path());
      }
      if (jobs.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::sort(jobs.begin(), jobs.end());
    std::string bytes;
    for (const auto& [id, path] : jobs) bytes += testing::readFile(path);
    return jobs.size() == count ? bytes : "only " + std::to_string(jobs.size()) + " of " + std::to_string(count) + " jobs";
  }

  // One clock for every run: the forms print the time of day.
  testing::ProgramRun print(const std::string& arguments, const std::string& environment = "") const {
    return testing::runProgram("print " + arguments + " --database '" + db_ + "' --library '" + VORNA_LIBRARY_PATH + "'",
                               "VORNA_NOW='01/02/2025 10:00:00' " + environment, 120);
  }

  static inline testing::HostDemo* demo_ = nullptr;
  static inline fs::path capture_;
  static inline std::string ok_, rejecting_, paused_;
  static inline bool ready_ = true;
  std::string db_;
};

const std::string kBrenvale = "ex_impressao_nota_saida_brenvale --company 2 --keys 6001,6002,6003";

// The same invoices through --output and through a queue (named, and as LPDEST): the queue's jobs, one a report,
// are the file's bytes.
TEST_F(Spooler, AQueueTakesWhatTheOutputFileHolds) {
  const std::string file = (demo_->dir / "o.escp").string();
  const testing::ProgramRun toFile = print(kBrenvale + " --output '" + file + "'");
  ASSERT_EQ(toFile.code, 0) << toFile.out;
  const std::string expected = testing::readFile(file);
  ASSERT_FALSE(expected.empty());
  for (const std::string& how : {std::string("--printer"), std::string("LPDEST")}) {
    SCOPED_TRACE(how);
    SetUp();
    const testing::ProgramRun run = how == "LPDEST" ? print(kBrenvale, "LPDEST=" + ok_)
                                                    : print(kBrenvale + " --printer " + ok_);
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out.find("pausada"), std::string::npos) << run.out;
    EXPECT_TRUE(captured(ok_, 3) == expected) << captured(ok_, 3).substr(0, 200);
  }
}

// Every queue that cannot take the run, however it is named, and a queue's name given to a layout that prints to a
// port (a report form, a printer text file, the certificate): exit 2, nothing stored, nothing created in the current
// folder under the queue's name (a file of that name there is left as it was), nothing sent.
TEST_F(Spooler, WhatCannotTakeTheRunIsRefusedBeforeAnythingIsNumbered) {
  const std::string stopped = "CUPS_SERVER='" + (demo_->dir / "no-scheduler.sock").string() + "'";
  struct Case {
    std::string arguments, environment, says;
  };
  const Case cases[] = {
      {kBrenvale + " --printer " + ok_ + "missing", "", "não é conhecida do spooler"},
      {kBrenvale + " --printer " + rejecting_, "", "não aceita trabalhos"},
      {kBrenvale, "LPDEST=" + ok_ + "missing", "(LPDEST) não é conhecida do spooler"},
      {kBrenvale, "PRINTER=" + rejecting_, "(PRINTER) não aceita trabalhos"},
      {kBrenvale + " --printer " + ok_, stopped, "não responde"},
      {kBrenvale, stopped + " LPDEST=" + ok_, "não responde"},
      {"ex_impressao_nota_saida_castrel --keys 15002 --printer " + ok_, "", "não é uma porta"},
      {"ex_impressao_nota_saida_lusvar --keys 22001,22002 --printer " + ok_, "", "não é uma porta"},
      {"ex_impressao_nota_avulsa_xandor --keys 28001 --printer " + ok_, "", "não é uma porta"},
      {"ex_impressao_certificado_sanitario_fyldor --keys 7102 --printer " + ok_, "", "não é uma porta"},
  };
  const fs::path before = fs::current_path();
  fs::current_path(demo_->dir);
  std::ofstream(demo_->dir / ok_) << "a file of the queue's name";
  const std::string state = stored(db_);
  ASSERT_EQ(state.find("cannot open"), std::string::npos) << state;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments + " / " + c.environment);
    const testing::ProgramRun run = print(c.arguments, c.environment);
    EXPECT_EQ(run.code, 2) << run.out;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_TRUE(stored(db_) == state) << "something was stored";
    EXPECT_EQ(testing::readFile(demo_->dir / ok_), "a file of the queue's name");
    EXPECT_FALSE(fs::exists(demo_->dir / (ok_ + "missing")));
  }
  fs::current_path(before);
  EXPECT_EQ(captured(ok_, 0), "");
}

// A paused queue takes the jobs and holds them: the run prints (the spooler took it), the summary says the queue is
// paused, and the jobs come out as they were once it is resumed.
TEST_F(Spooler, APausedQueueTakesTheRunAndTheSummarySaysItHoldsIt) {
  const std::string file = (demo_->dir / "o.escp").string();
  ASSERT_EQ(print(kBrenvale + " --output '" + file + "'").code, 0);
  SetUp();
  const testing::ProgramRun run = print(kBrenvale + " --printer " + paused_);
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("a fila " + paused_ + " está pausada"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("cupsenable " + paused_), std::string::npos) << run.out;
  ASSERT_EQ(shell("cupsenable " + paused_), 0);
  EXPECT_TRUE(captured(paused_, 3) == testing::readFile(file));
  ASSERT_EQ(shell("cupsdisable " + paused_), 0);
}

}  // namespace
}  // namespace vorna
