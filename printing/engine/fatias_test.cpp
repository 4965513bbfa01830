#include "printing/engine/fatias.h"

#include <gtest/gtest.h>

namespace vorna::engine {
namespace {

TEST(Fatias, ConsecutiveSlicesUpToTheMaximumCountingCharacters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Fatias("abcdefg", 3, 4), (V{"abc", "def", "g"}));
  EXPECT_EQ(Fatias("abcdef", 3, 4), (V{"abc", "def"}));       // no empty slice after an exact fit
  EXPECT_EQ(Fatias("abcdefghij", 3, 2), (V{"abc", "def"}));   // the rest is not printed
  EXPECT_EQ(Fatias("ãçéíõú", 4, 2), (V{"ãçéí", "õú"}));       // characters, not bytes
  EXPECT_EQ(Fatias("", 3, 4), V{});
  EXPECT_EQ(Fatias("abc", 0, 4), V{});
  EXPECT_EQ(Fatias("abc", 3, 0), V{});
}

}  // namespace
}  // namespace vorna::engine
