// Golden-file comparison for tests: a rendered page, stream or list against the file checked in beside the test.
// With VORNA_UPDATE_GOLDEN=1 in the environment the file is rewritten instead (then read the diff before committing).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"

namespace vorna::testing {

std::string readGoldenFile(const std::filesystem::path& path);

void expectGolden(const std::string& actual, const std::filesystem::path& path);

}  // namespace vorna::testing
