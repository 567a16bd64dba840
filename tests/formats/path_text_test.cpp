// The short text form of the tests' path tables gives the same bytes as the
// builder, item for item.
#include "support/path_text.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using kavtest::PathText;
using kavtest::PathTextOf;
using kavtest::Table;

// Builds one page twice, by builder calls and by text, and compares the raw bytes. The flag words
// add up as bits: "selected smooth" is 0x3, "selected forward" 0x5 and "forward backward" 0xc, so
// selected is 1, smooth 2, forward 4 and backward 8.
TEST(PathText, GivesTheBuildersBytes) {
  Table built;
  built.Begin(-5, 0, 600, 400)
      .Curve(true, true)
      .Knot(1.5, 2.25, 3, 4, 5.125, -6, 0x3)
      .Knot(0, 0, 1e300, -1e-300, 7, 8, 0xffffffffu)
      .Corner(9, 9, 0)
      .Corner(10, 10)
      .Curve(false, false)
      .Knot(-1, -2, -3, -4, -5, -6, 0xc)
      .Group(false)
      .Curve(true, false)
      .Corner(11, 12, 0x5)
      .Group(true)
      .GroupEnd()
      .GroupEnd()
      .Curve(false, true)
      .End();
  // "none" matches an explicit 0, while a corner with no word matches the call that omits the
  // flags. Each "end" matches a GroupEnd; the final End has no word.
  const Table text = PathText(
      "page -5 0 600 400 / curve selected closed / knot 1.5 2.25 3 4 5.125 -6 selected smooth"
      " / knot 0 0 1e300 -1e-300 7 8 0xffffffff / corner 9 9 none / corner 10 10"
      " / curve / knot -1 -2 -3 -4 -5 -6 forward backward"
      " / group / curve selected / corner 11 12 selected forward / group selected / end / end"
      " / curve closed");
  EXPECT_EQ(text.bytes, built.bytes);
}

TEST(PathText, WritesBackWhatItReads) {
  // These must be spelled just as PathTextOf writes them, since the strings are compared: hence
  // 1.0000000000000001e+300, not 1e300.
  const char* const texts[] = {
      "page 0 0 0 0",
      "page -5 0 600 400 / curve selected closed / knot 1.5 2.25 3 4 5.125 -6 selected smooth"
      " / knot 0 0 1.0000000000000001e+300 -1e-300 7 8 0xffffffff / corner 9 9 none"
      " / curve / corner 10 10 forward backward / group / curve selected / corner 1 2 smooth"
      " / group selected / end / end / group selected / end",
  };
  for (const char* text : texts) {
    EXPECT_EQ(PathTextOf(PathText(text).bytes), text);
    // Compares bytes, so it can still hold when only the spelling above differs.
    EXPECT_EQ(PathText(PathTextOf(PathText(text).bytes)).bytes, PathText(text).bytes) << text;
  }
}

TEST(PathText, RefusesWhatItDoesNotKnow) {
  // A page takes four numbers.
  EXPECT_THROW(PathText("page 0 0 1"), std::invalid_argument);
  EXPECT_THROW(PathText("page 0 0 1 1 / curve round"), std::invalid_argument);
  EXPECT_THROW(PathText("page 0 0 1 1 / corner 1 x"), std::invalid_argument);
  // Only flag words may follow the coordinates, so the trailing number is refused.
  EXPECT_THROW(PathText("page 0 0 1 1 / corner 1 1 smooth 3"), std::invalid_argument);
  EXPECT_THROW(PathText("page 0 0 1 1 / line 1 1"), std::invalid_argument);
}

}  // namespace
