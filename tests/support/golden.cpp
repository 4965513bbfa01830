#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "tests/support/files.h"

namespace vorna::testing {

std::string readGoldenFile(const std::filesystem::path& path) { return readFile(path); }

void expectGolden(const std::string& actual, const std::filesystem::path& path) {
  if (std::getenv("VORNA_UPDATE_GOLDEN")) {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden " << path;
  EXPECT_EQ(actual, readGoldenFile(path)) << "differs from golden " << path;
}

}  // namespace vorna::testing
