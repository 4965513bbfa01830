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

TEST(QuebraPalavras, BreaksAtTheLastBlankOrTabWithinTheWidthAndLosesNothingElse) {
  using V = std::vector<std::string>;
  EXPECT_EQ(QuebraPalavras("aaa bbb ccc", 7), (V{"aaa bbb", "ccc"}));     // the blank right after the width
  EXPECT_EQ(QuebraPalavras("aaa bbb ccc", 6), (V{"aaa", "bbb", "ccc"}));
  EXPECT_EQ(QuebraPalavras("aa\tbb cc", 5), (V{"aa\tbb", "cc"}));          // tab breaks too
  EXPECT_EQ(QuebraPalavras("abcdefghij kl", 4), (V{"abcdefghij", "kl"}));  // a long word stays whole
  EXPECT_EQ(QuebraPalavras("ab abcdefghij", 4), (V{"ab", "abcdefghij"}));
  EXPECT_EQ(QuebraPalavras("ãçé íõú", 3), (V{"ãçé", "íõú"}));              // characters, not bytes
  EXPECT_EQ(QuebraPalavras("curto", 61), V{"curto"});
  EXPECT_EQ(QuebraPalavras("", 61), V{});
}

}  // namespace
}  // namespace vorna::engine
