// Tests that drive vorna-host as a user does: a demo database of their own in a fresh temporary directory, and the
// program run with arguments (its output dropped), giving its exit code.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#if !defined(VORNA_HOST_PATH) || !defined(VORNA_LIBRARY_PATH)
#error "VORNA_HOST_PATH and VORNA_LIBRARY_PATH must name vorna-host and the library"
#endif

namespace vorna::testing {

// vorna-host's exit code for the arguments; -1 when it did not exit normally.
inline int runHost(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// vorna-host's exit code (-1 when it did not exit normally) and what it wrote to its output and error streams.
struct SaidaHost {
  int codigo = -1;
  std::string texto;
};
inline SaidaHost runHostSaida(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " 2>&1";
  SaidaHost s;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return s;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe)) s.texto += buffer.data();
  const int status = pclose(pipe);
  s.codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return s;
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
    created = runHost("init " + db) == 0;
  }
  ~HostDemo() { std::filesystem::remove_all(dir); }

  std::filesystem::path dir;
  std::string db;
  std::string lib;
  bool created = false;
};

}  // namespace vorna::testing
