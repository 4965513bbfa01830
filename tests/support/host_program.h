// Tests that drive vorna-host as a user does: a demo database of their own in a fresh temporary directory, and the
// program run with arguments (its output dropped, or kept), giving its exit code.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <system_error>

#include "tests/support/fixture_cache.h"

#if !defined(VORNA_HOST_PATH) || !defined(VORNA_LIBRARY_PATH)
#error "VORNA_HOST_PATH and VORNA_LIBRARY_PATH must name vorna-host and the library"
#endif

namespace vorna::testing {

// The text with every `what` replaced by `with` (the placeholders of a case's SQL or command line).
inline std::string replaced(std::string text, const std::string& what, const std::string& with) {
  for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
  return text;
}

// vorna-host's exit code for the arguments; -1 when it did not exit normally.
inline int runHost(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// vorna-host's exit code and what it wrote (standard output and error together), for tests that read its messages:
// with variables "NAME=value ..." for the program alone, and, when limitSeconds is above 0, ended after that long
// (timeout's exit 124), so that a run that waits fails its case instead of hanging it.
struct ProgramRun {
  int code = -1;
  std::string out;
};
inline ProgramRun runProgram(const std::string& arguments, const std::string& environment = "",
                             int limitSeconds = 0) {
  std::string command = environment.empty() ? "" : "env " + environment + " ";
  if (limitSeconds > 0) command += "timeout " + std::to_string(limitSeconds) + " ";
  command += "'" + std::string(VORNA_HOST_PATH) + "' " + arguments + " 2>&1";
  ProgramRun r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) r.out += buffer;
  const int status = ::pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
struct HostOutput {
  int code = -1;
  std::string text;
};
inline HostOutput runHostWithOutput(const std::string& args) {
  ProgramRun r = runProgram(args);
  return {r.code, std::move(r.out)};
}

// Whether a thread of the process waits in the kernel at one of these points (its wait channel): a host held at a
// FIFO printer, for the tests that kill it there.
inline bool waitsAt(pid_t pid, std::initializer_list<const char*> channels) {
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "wchan");
    std::string channel;
    std::getline(in, channel);
    for (const char* c : channels)
      if (channel == c) return true;
  }
  return false;
}

// `vorna-host init db`: the first time in a build as a copy kept in the build tree (fixture_cache.h), which every
// test program shares (it is vorna-host's work, named after vorna-host's file), then a copy of that file, which is
// what init writes. Whether the database was made.
inline bool initDemo(const std::string& db) {
  std::error_code ec;
  const std::string program = VORNA_HOST_PATH;
  const std::string identity =
      fixtureIdentity({"vorna-host init", program, std::to_string(std::filesystem::file_size(program, ec)),
                       std::to_string(std::filesystem::last_write_time(program, ec).time_since_epoch().count())},
                      FixtureMaker::Parts);
  const std::string copy =
      fixtureFile(identity, [](const std::string& path) { return runHost("init " + path) == 0; });
  if (copy.empty()) return runHost("init " + db) == 0;
  return std::filesystem::copy_file(copy, db, std::filesystem::copy_options::overwrite_existing, ec) && !ec;
}

// A directory with a preview folder and a demo database created by `vorna-host init`; removed when it goes.
// `lib` is " --database DB --library LIB", for the print commands.
struct HostDemo {
  explicit HostDemo(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "preview");
    db = (dir / "demo.db").string();
    lib = " --database " + db + " --library " + VORNA_LIBRARY_PATH;
    created = initDemo(db);
  }
  ~HostDemo() { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string db;
  std::string lib;
  bool created = false;
};

// A printer stream with the time and date of printing blanked, so that the streams of two runs compare: the forms
// print the time of printing (with seconds, or the hour and minute only) and today's date, which differs when the
// runs straddle midnight.
inline std::string withoutTheClock(std::string bytes) {
  auto digit = [&](std::size_t i) { return i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; };
  auto blank = [&](std::size_t at, const char* shape) {
    for (std::size_t k = 0; shape[k]; ++k)
      if (shape[k] == 'd' ? !digit(at + k) : at + k >= bytes.size() || bytes[at + k] != shape[k]) return;
    for (std::size_t k = 0; shape[k]; ++k)
      if (shape[k] == 'd') bytes[at + k] = '#';
  };
  std::time_t now = std::time(nullptr);
  std::set<std::string> days;
  for (std::time_t t : {now - 86400, now, now + 86400}) {
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", std::localtime(&t));
    days.insert(text);
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    blank(i, "dd:dd:dd");
    blank(i, "dd:dd");  // the forms that print the hour and minute only (Jorvel's server time)
    for (const auto& day : days)
      if (bytes.compare(i, day.size(), day) == 0) bytes.replace(i, day.size(), day.size(), '#');
  }
  return bytes;
}

}  // namespace vorna::testing
