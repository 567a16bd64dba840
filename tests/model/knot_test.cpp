/*
 * Builds single knots from literal points and flags, applies an operation, and compares points,
 * cached lengths and the whole flags word with expected values. Build turns offsets from the
 * anchor into absolute points and then writes the flags, so many tables give the start in offsets
 * and the result in absolute coordinates. KnotHolds often follows, to catch a stale cached length
 * or a side that left the anchor without its Out bit.
 */
#include "model/knot.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "model/model_checks.h"

namespace {

using kav::FPoint;
using kav::FRect;
using kav::Knot;
using kavtest::Build;
using kavtest::KnotData;
using kavtest::KnotHolds;

constexpr std::uint32_t kSel = Knot::Selected, kSmooth = Knot::Smooth, kFwd = Knot::ForwardOut,
                        kBwd = Knot::BackwardOut;

TEST(Knot, StartsSelectedAndSmoothAtTheOrigin) {
  const Knot k;
  EXPECT_EQ(k.GetFlags(), 3u);
  EXPECT_EQ(k.GetAnchor(), FPoint(0, 0));
  EXPECT_EQ(k.GetForward(), FPoint(0, 0));
  EXPECT_EQ(k.GetBackward(), FPoint(0, 0));
  EXPECT_EQ(k.GetForwardLength(), 0.0);
  EXPECT_EQ(k.GetBackwardLength(), 0.0);
}

// Moving one direction point: the other turns to the opposite side of the
// anchor keeping its length when the knot is smooth, and stays otherwise.
TEST(Knot, SmoothRule) {
  // Forward at (13, 24) is an offset of (3, 4), so a smooth knot turns its backward side of length
  // 5 to (-3, -4), which is (7, 16). In the second row the offset is (6, 8), twice as long, yet
  // backward still ends at (7, 16). In the mirrored row backward moves to offset (0, -3) and
  // forward, of length 5, turns to (0, 5).
  const struct {
    const char* name;
    KnotData knot;  // anchor (10, 20) throughout
    int part;
    FPoint to;
    FPoint forward, backward;  // afterwards, absolute
    std::uint32_t flags;
  } cases[] = {
      {"backward length 5 turns opposite",
       {{10, 20}, {1, 0}, {0, 5}, kSmooth | kFwd | kBwd},
       kav::PartForward,
       {13, 24},
       {13, 24},
       {7, 16},
       kSmooth | kFwd | kBwd},
      {"the other keeps its length, not the moved one's",
       {{10, 20}, {1, 0}, {0, 5}, kSmooth | kFwd | kBwd},
       kav::PartForward,
       {16, 28},
       {16, 28},
       {7, 16},
       kSmooth | kFwd | kBwd},
      {"not smooth: the other stays",
       {{10, 20}, {1, 0}, {0, 5}, kFwd | kBwd},
       kav::PartForward,
       {13, 24},
       {13, 24},
       {10, 25},
       kFwd | kBwd},
      {"other of length 0 stays on the anchor",
       {{10, 20}, {0, 0}, {0, 0}, kSel | kSmooth},
       kav::PartForward,
       {13, 24},
       {13, 24},
       {10, 20},
       kSel | kSmooth | kFwd},
      {"onto the anchor: marked out, the other stays",
       {{10, 20}, {3, 4}, {-3, -4}, kSmooth | kFwd | kBwd},
       kav::PartForward,
       {10, 20},
       {10, 20},
       {7, 16},
       kSmooth | kFwd | kBwd},
      {"backward side, mirrored",
       {{10, 20}, {5, 0}, {0, 1}, kSmooth | kFwd | kBwd},
       kav::PartBackward,
       {10, 17},
       {10, 25},
       {10, 17},
       kSmooth | kFwd | kBwd},
      {"backward side sets its own bit",
       {{10, 20}, {0, 0}, {0, 0}, 0},
       kav::PartBackward,
       {4, 20},
       {10, 20},
       {4, 20},
       kBwd},
  };
  for (const auto& c : cases) {
    Knot k;
    // Build applies no smooth rule, so a smooth knot can start with its sides at right angles, (1,
    // 0) and (0, 5); MoveTo is what lines them up.
    Build(k, c.knot);
    k.MoveTo(c.to, c.part);
    EXPECT_EQ(k.GetForward(), c.forward) << c.name;
    EXPECT_EQ(k.GetBackward(), c.backward) << c.name;
    EXPECT_EQ(k.GetAnchor(), FPoint(10, 20)) << c.name;
    EXPECT_EQ(k.GetFlags(), c.flags) << c.name;
    EXPECT_TRUE(KnotHolds(k)) << c.name;
  }
}

TEST(Knot, SmoothRuleKeepsTheLengthOnAnInexactTurn) {
  Knot k;
  Build(k, {{0.1, 0.7}, {0, 0}, {0.3, -2.9}, kSmooth | kBwd});
  const double before = k.GetBackwardLength();
  k.MoveTo({1.5, 0.34}, kav::PartForward);  // the turned point lands an ulp off
  // The length is about 2.915, where neighbouring doubles lie about 4.4e-16 apart, so the
  // tolerance allows two steps. KnotHolds is exact: the cached length must be measured again from
  // where the point landed.
  EXPECT_NEAR(k.GetBackwardLength(), before, 1e-15);
  EXPECT_TRUE(KnotHolds(k));
  // Opposite: the cross product of the two direction vectors vanishes and
  // their dot product is negative.
  const FPoint f = k.GetForward() - k.GetAnchor(), b = k.GetBackward() - k.GetAnchor();
  EXPECT_NEAR(f.x * b.y - f.y * b.x, 0.0, 1e-14);
  EXPECT_LT(f.x * b.x + f.y * b.y, 0.0);
}

TEST(Knot, MovingTheAnchorMovesTheWholeKnot) {
  for (int part : {kav::PartKnot, kav::PartAll}) {
    Knot k;
    // From (1, 2) to (-5, 7) is a shift of (-6, 5), which takes forward from (4, 2) to (-2, 7) and
    // backward from (1, -2) to (-5, 3).
    Build(k, {{1, 2}, {3, 0}, {0, -4}, kSmooth | kFwd | kBwd});
    k.MoveTo({-5, 7}, part);
    EXPECT_EQ(k.GetAnchor(), FPoint(-5, 7));
    EXPECT_EQ(k.GetForward(), FPoint(-2, 7));
    EXPECT_EQ(k.GetBackward(), FPoint(-5, 3));
    EXPECT_EQ(k.GetFlags(), kSmooth | kFwd | kBwd);
    EXPECT_TRUE(KnotHolds(k));
  }
  Knot k;
  Build(k, {{1, 2}, {3, 0}, {0, -4}, kFwd | kBwd});
  k.MoveTo({9, 9}, kav::PartControls);  // names no single point: nothing moves
  EXPECT_EQ(k.GetAnchor(), FPoint(1, 2));
  EXPECT_EQ(k.GetForward(), FPoint(4, 2));
}

TEST(Knot, PullOutMirrorsThroughTheAnchor) {
  for (bool forwardSide : {true, false}) {
    Knot k;
    Build(k, {{10, 10}, {0, 0}, {0, 0}, kSel});
    // The pulled point is (3, -4) from the anchor, so the other side lands at (-3, 4) from it.
    // Smooth and both Out bits start clear, and PullOut sets all three.
    k.PullOut({13, 6}, forwardSide);
    EXPECT_EQ(forwardSide ? k.GetForward() : k.GetBackward(), FPoint(13, 6));
    EXPECT_EQ(forwardSide ? k.GetBackward() : k.GetForward(), FPoint(7, 14));
    EXPECT_EQ(k.GetFlags(), kSel | kSmooth | kFwd | kBwd);
    EXPECT_EQ(k.GetForwardLength(), 5.0);
    EXPECT_TRUE(KnotHolds(k));
  }
}

TEST(Knot, SetOutMarksOrRetracts) {
  // In absolute terms forward is (5, 6) and backward (-4, -6). Retracting puts the named side back
  // on the anchor (2, 2), while PartCurve names no direction point and changes nothing.
  const KnotData out = {{2, 2}, {3, 4}, {-6, -8}, kSel | kSmooth | kFwd | kBwd};
  const struct {
    bool on;
    int part;
    FPoint forward, backward;
    std::uint32_t flags;
  } cases[] = {
      // Retracting clears Smooth as well as the Out bit.
      {false, kav::PartForward, {2, 2}, {-4, -6}, kSel | kBwd},
      {false, kav::PartBackward, {5, 6}, {2, 2}, kSel | kFwd},
      {false, kav::PartKnot, {2, 2}, {2, 2}, kSel},
      {false, kav::PartControls, {2, 2}, {2, 2}, kSel},
      {false, kav::PartAll, {2, 2}, {2, 2}, kSel},
      {false, kav::PartCurve, {5, 6}, {-4, -6}, kSel | kSmooth | kFwd | kBwd},
  };
  for (const auto& c : cases) {
    Knot k;
    Build(k, out);
    k.SetOut(c.on, c.part);
    EXPECT_EQ(k.GetForward(), c.forward) << c.part;
    EXPECT_EQ(k.GetBackward(), c.backward) << c.part;
    EXPECT_EQ(k.GetFlags(), c.flags) << c.part;
    EXPECT_TRUE(KnotHolds(k)) << c.part;
  }
  // Marking leaves Smooth as it was, where retracting clears it: these knots start without the bit
  // and do not gain it.
  const struct {
    int part;
    std::uint32_t flags;
  } marks[] = {
      {kav::PartForward, kSel | kFwd},     {kav::PartBackward, kSel | kBwd},
      {kav::PartKnot, kSel | kFwd | kBwd}, {kav::PartControls, kSel | kFwd | kBwd},
      {kav::PartAll, kSel | kFwd | kBwd},
  };
  for (const auto& m : marks) {
    Knot k;
    Build(k, {{2, 2}, {0, 0}, {0, 0}, kSel});
    k.SetOut(true, m.part);
    EXPECT_EQ(k.GetFlags(), m.flags) << m.part;
    EXPECT_EQ(k.GetForward(), FPoint(2, 2)) << m.part;  // setting a bit moves nothing
  }
}

TEST(Knot, HasOutAsksThePart) {
  const struct {
    std::uint32_t flags;
    bool knot, forward, backward;
  } cases[] = {
      {0, false, false, false},
      {kFwd, true, true, false},
      {kBwd, true, false, true},
      {kFwd | kBwd | kSmooth, true, true, true},
      {kSmooth | kSel, false, false, false},
  };
  for (const auto& c : cases) {
    Knot k;
    // The points all stay at the origin, so HasOut has to answer from the bits, not from where the
    // points lie. The parts that cover both sides are true when either bit is set.
    k.SetFlags(c.flags);
    EXPECT_EQ(k.HasOut(kav::PartKnot), c.knot) << c.flags;
    EXPECT_EQ(k.HasOut(kav::PartAll), c.knot) << c.flags;
    EXPECT_EQ(k.HasOut(kav::PartControls), c.knot) << c.flags;
    EXPECT_EQ(k.HasOut(kav::PartForward), c.forward) << c.flags;
    EXPECT_EQ(k.HasOut(kav::PartBackward), c.backward) << c.flags;
  }
}

TEST(Knot, SetPointLeavesTheBitsToTheCaller) {
  Knot k;
  // SetPoint writes the point and refreshes the length but leaves ForwardOut clear, so KnotHolds
  // would fail here until the caller sets the flags.
  k.SetPoint({3, 4}, kav::PartForward);
  EXPECT_EQ(k.GetForward(), FPoint(3, 4));
  EXPECT_EQ(k.GetFlags(), 3u);
  EXPECT_EQ(k.GetForwardLength(), 5.0);
  // Unlike MoveTo, SetPoint moves the anchor alone: forward stays at (3, 4) and its length becomes
  // the root of 4 + 9, about 3.606.
  k.SetPoint({1, 1}, kav::PartKnot);
  EXPECT_EQ(k.GetForwardLength(), Distance(FPoint(1, 1), FPoint(3, 4)));
  k.SetPoint({9, 9}, kav::PartAll);  // not one point: lengths only
  EXPECT_EQ(k.GetAnchor(), FPoint(1, 1));
  EXPECT_EQ(k.GetPoint(kav::PartForward), FPoint(3, 4));
  EXPECT_EQ(k.GetPoint(kav::PartBackward), FPoint(0, 0));
  EXPECT_EQ(k.GetPoint(kav::PartKnot), FPoint(1, 1));
}

TEST(Knot, MarqueeCommands) {
  const FRect rect(0, 0, 10, 10);
  const struct {
    FPoint anchor;
    int command;
    bool before, after;
  } cases[] = {
      {{5, 5}, kav::SelectOnly, false, true},
      {{5, 5}, kav::SelectAdd, false, true},
      {{5, 5}, kav::SelectToggle, false, true},
      {{5, 5}, kav::SelectToggle, true, false},
      {{5, 5}, kav::SelectRemove, true, false},
      {{5, 5}, kav::SelectEvery, false, false},  // not a marquee command
      {{0, 0}, kav::SelectAdd, false, true},     // the top-left edge is inside
      {{10, 5}, kav::SelectAdd, false, false},   // the right edge is outside
      {{5, 10}, kav::SelectRemove, true, true},  // the bottom edge too
  };
  for (const auto& c : cases) {
    Knot k;
    // MoveTo carries both direction points along with the anchor. The rows on the right and bottom
    // edges expect a knot outside the rectangle to keep the state it had.
    k.MoveTo(c.anchor, kav::PartKnot);
    k.SetSelected(c.before);
    k.SelectInRect(c.command, rect);
    EXPECT_EQ(k.IsSelected(), c.after) << c.anchor << " " << c.command;
    EXPECT_TRUE(k.IsSmooth());
  }
}

TEST(Knot, ReverseExchangesTheSidesAndTwiceRestores) {
  Knot k;
  // Reverse exchanges the two Out bits along with the points and lengths, and the 0x100 bit has to
  // come through unchanged. Forward at (3, 1) with length 2 becomes backward.
  Build(k, {{1, 1}, {2, 0}, {0, 0}, kSel | kFwd | 0x100});
  k.Reverse();
  EXPECT_EQ(k.GetBackward(), FPoint(3, 1));
  EXPECT_EQ(k.GetForward(), FPoint(1, 1));
  EXPECT_EQ(k.GetFlags(), kSel | kBwd | 0x100);
  EXPECT_EQ(k.GetBackwardLength(), 2.0);
  EXPECT_TRUE(KnotHolds(k));
  k.Reverse();
  EXPECT_EQ(k.GetForward(), FPoint(3, 1));
  EXPECT_EQ(k.GetFlags(), kSel | kFwd | 0x100);
}

TEST(Knot, CopyTakesTheWholeFlagsWord) {
  Knot a, b;
  Build(a, {{1, 2}, {3, 4}, {0, 0}, 0xF0F0 | kFwd});
  b.CopyFrom(a);
  EXPECT_EQ(b.GetFlags(), 0xF0F0u | kFwd);
  EXPECT_EQ(b.GetForward(), FPoint(4, 6));
  EXPECT_EQ(b.GetForwardLength(), 5.0);
  b.CopyFrom(b);
  EXPECT_EQ(b.GetForward(), FPoint(4, 6));
}

TEST(Knot, TransformMapsEveryPoint) {
  Knot k;
  Build(k, {{1, 2}, {1, 0}, {0, 1}, kSmooth | kFwd | kBwd});
  // The axes scale differently, so the lengths, both 1 before, become 2 and 3; they have to be
  // measured again from the mapped points, not multiplied by one factor.
  k.Transform({2, 0, 10, 0, -3, 5});  // x' = 2x + 10, y' = −3y + 5
  EXPECT_EQ(k.GetAnchor(), FPoint(12, -1));
  EXPECT_EQ(k.GetForward(), FPoint(14, -1));
  EXPECT_EQ(k.GetBackward(), FPoint(12, -4));
  EXPECT_EQ(k.GetForwardLength(), 2.0);
  EXPECT_EQ(k.GetBackwardLength(), 3.0);
  EXPECT_EQ(k.GetFlags(), kSmooth | kFwd | kBwd);
}

TEST(Knot, BoundsCoverTheLastPixel) {
  const struct {
    const char* name;
    KnotData knot;
    FRect expected;
  } cases[] = {
      {"three points", {{5, 5}, {3, -2}, {-1, 4}, kFwd | kBwd}, {4, 3, 9, 10}},
      {"one point", {{5, 5}, {0, 0}, {0, 0}, 0}, {5, 5, 6, 6}},
      // 1e17 + 1 rounds back to 1e17: the resolution makes the box non-empty.
      {"beyond adding 1", {{1e17, 2.0}, {0, 0}, {0, 0}, 0}, {1e17, 2, 1e17 + 64, 3}},
  };
  for (const auto& c : cases) {
    Knot k;
    Build(k, c.knot);
    // The far edges lie 1 beyond the greatest coordinates: points (5, 5), (8, 3) and (4, 9) give
    // (4, 3, 9, 10). The 64 matters where adding 1 is lost: doubles near 1e17 are 16 apart, so the
    // right edge becomes 1e17 + 64, while the bottom is still 2 + 1.
    EXPECT_EQ(k.GetBounds(64), c.expected) << c.name;
  }
}

}  // namespace
