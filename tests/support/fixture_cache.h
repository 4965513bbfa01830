// Fixture databases built once and copied for every case. ctest runs each case of a test program as a process of
// its own, so building the demo data's thousands of statements for each case is most of a layout test's time; the
// first case builds the fixture and leaves a copy of it in the build tree, the others load that copy into their own
// connection, which then holds exactly what a fresh build would (the copy is the engine's own pages).
//
// - fixtureIdentity(parts): the name of a fixture: a hash of the texts that make it (its scripts, or anything else it
//   depends on) and of this test program's file (its path, size and time: a rebuilt program, which may translate the
//   same scripts otherwise, makes copies of its own). A fixture that another program makes (vorna-host init) names
//   that program's file among its parts instead and is made with `FixtureMaker::Parts`: every test program of the
//   build then shares one copy.
// - fixtureFile(identity, make): the copies live in $VORNA_BUILD_DIR/test-databases under their identity; the first
//   case makes one under a temporary name and renames it, so cases running side by side never read half of one.
//   Without VORNA_BUILD_DIR (a test program started by hand) there are no copies.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace vorna::testing {

enum class FixtureMaker { ThisProgram, Parts };

inline std::string fixtureIdentity(const std::vector<std::string>& parts,
                                   FixtureMaker maker = FixtureMaker::ThisProgram) {
  // FNV-1a over each part and its length, so that parts cannot run into each other.
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    for (std::size_t n = text.size(), i = 0; i < sizeof n; ++i, n >>= 8) hash = (hash ^ (n & 0xff)) * 1099511628211ull;
  };
  add("fixture-copy-1");
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (maker == FixtureMaker::ThisProgram && !ec) {
    add(self.string());
    add(std::to_string(std::filesystem::file_size(self, ec)));
    add(std::to_string(std::filesystem::last_write_time(self, ec).time_since_epoch().count()));
  }
  for (const std::string& part : parts) add(part);
  static const char* digits = "0123456789abcdef";
  std::string name;
  for (int shift = 60; shift >= 0; shift -= 4) name += digits[(hash >> shift) & 0xf];
  return name;
}

// The copy named `identity` in the build tree, made the first time by `make(path)` (it writes the file at `path` and
// says whether it did); empty without VORNA_BUILD_DIR or when `make` did not make it.
inline std::string fixtureFile(const std::string& identity, const std::function<bool(const std::string&)>& make) {
  const char* buildDir = std::getenv("VORNA_BUILD_DIR");
  if (!buildDir || !*buildDir) return {};
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(buildDir) / "test-databases";
  const fs::path copy = dir / (identity + ".db");
  std::error_code ec;
  if (fs::exists(copy, ec)) return copy.string();
  fs::create_directories(dir, ec);
  const fs::path partial = dir / (identity + "." + std::to_string(::getpid()) + ".partial");
  fs::remove(partial, ec);
  if (!make(partial.string())) {
    fs::remove(partial, ec);
    return {};
  }
  fs::rename(partial, copy, ec);  // a case beside this one may have renamed its own first: either copy is whole
  if (ec) {
    fs::remove(partial, ec);
    return fs::exists(copy, ec) ? copy.string() : std::string();
  }
  return copy.string();
}

}  // namespace vorna::testing
