// For test programs that draw pictures: cairo and fontconfig keep their font caches for the life of the process;
// releasing them when the tests end keeps the leak checker's report to what the project's code leaks.
#pragma once

#include <gtest/gtest.h>

#include "platform/report/rdprint.h"

namespace vorna::testing {

class ReleaseFontCaches : public ::testing::Environment {
 public:
  void TearDown() override { releasePictureCaches(); }
};
inline const auto* const releaseFontCaches = ::testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

}  // namespace vorna::testing
