/*
 * Pins the numeric values of the find flags and part codes, then checks the small functions that
 * read them. A mask combines kind bits, which say what may be found, with pairs of state bits,
 * which narrow it down. KindClass reduces a mask to one part code from its kind bits, Admits
 * applies one state pair as a filter, and StateBit turns a state into the matching bit.
 */
#include "model/find_flags.h"

#include <gtest/gtest.h>

namespace {

using namespace kav;

TEST(FindFlags, BitsAndNamedMasksHaveTheirValues) {
  const struct {
    FindFlags flag, value;
  } cases[] = {
      {FindInnerKnot, 0x1},
      {FindFirstKnot, 0x2},
      {FindLastKnot, 0x4},
      {FindForward, 0x8},
      {FindBackward, 0x10},
      {FindCurve, 0x20},
      {FindGroup, 0x40},
      {FindSelected, 0x80},
      {FindUnselected, 0x100},
      {FindClosed, 0x200},
      {FindOpen, 0x400},
      {FindWithControls, 0x800},
      {FindWithoutControls, 0x1000},
      {FindSmooth, 0x2000},
      {FindCorner, 0x4000},
      {FindEnds, 6},
      {FindKnots, 0x1f},
      {FindAll, 0x7f},
      {FindKnots | FindCurve, 0x3f},
      {FindKnots | FindGroup, 0x5f},
      {FindEnds | FindUnselected, 0x106},
  };
  // The combined masks are sums of the single bits: FindEnds is 2 + 4, FindKnots is 0x1 to 0x10
  // together, and FindAll adds 0x20 and 0x40. FindAll contains no state bit.
  for (const auto& c : cases) EXPECT_EQ(c.flag, c.value);
  static_assert(sizeof(FindFlags) == 4, "one 32-bit word");
}

TEST(FindFlags, PartCodesHaveTheirValues) {
  const struct {
    int code, value;
  } cases[] = {{PartKnot, 7}, {PartForward, 8}, {PartBackward, 16}, {PartControls, 24},
               {PartAll, 31}, {PartCurve, 32},  {PartGroup, 64}};
  // Part codes share the kind bits of the find flags: PartKnot is 1 + 2 + 4, PartControls 8 + 16,
  // and PartAll 7 + 24, without curve and group.
  for (const auto& c : cases) EXPECT_EQ(c.code, c.value);
}

TEST(FindFlags, KindClassTestsKnotsFirstThenControlsCurvesGroups) {
  const struct {
    FindFlags flags;
    int expected;
  } cases[] = {
      {0x01, PartKnot},
      {0x02, PartKnot},
      {0x04, PartKnot},
      {0x06, PartKnot},  // a one-knot curve's anchor
      {0x08, PartControls},
      {0x10, PartControls},
      {0x18, PartControls},
      {0x20, PartCurve},
      {0x40, PartGroup},
      {0x60, PartCurve},  // curve before group
      {0x28, PartControls},
      {0x7f, PartKnot},
      {0x11, PartKnot},
      {0x20 | FindSelected | FindClosed, PartCurve},  // state bits do not count
      {0, 0},
      {FindSelected | FindCorner, 0},
  };
  // The result is the class, not the bit that was set: 0x08 alone gives PartControls, which is 24.
  // With several kinds the first in the order wins, so 0x28 gives controls and not the curve.
  for (const auto& c : cases) EXPECT_EQ(KindClass(c.flags), c.expected) << std::hex << c.flags;
}

TEST(FindFlags, StatePairsFilterAndDescribe) {
  const struct {
    FindFlags mask;
    bool admitsOn, admitsOff;
  } cases[] = {
      {FindAll, true, true},  // no filter
      {FindAll | FindSelected, true, false},
      {FindAll | FindUnselected, false, true},
      {FindAll | FindSelected | FindUnselected, false, false},  // excludes both states
      {FindSelected | FindOpen, true, false},                   // another pair leaves it alone
  };
  for (const auto& c : cases) {
    // Each bit of a pair shuts out the opposite state. With neither bit set both states pass, and
    // with both set neither does.
    EXPECT_EQ(Admits(c.mask, FindSelected, FindUnselected, true), c.admitsOn) << std::hex << c.mask;
    EXPECT_EQ(Admits(c.mask, FindSelected, FindUnselected, false), c.admitsOff)
        << std::hex << c.mask;
  }
  EXPECT_TRUE(Admits(FindSmooth, FindSmooth, FindCorner, true));
  EXPECT_FALSE(Admits(FindSmooth, FindSmooth, FindCorner, false));
  EXPECT_EQ(StateBit(true, FindClosed, FindOpen), FindClosed);
  EXPECT_EQ(StateBit(false, FindClosed, FindOpen), FindOpen);
}

}  // namespace
