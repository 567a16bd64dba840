/*
 * Tests the operations of a curve that work on its segments: inserting a knot, opening, splitting,
 * selecting by rectangle, bounds and hits. Fixtures lay out known knots, an operation runs, and
 * the result is compared either with exact numbers or with points from a separate evaluation of
 * the cubic; where the operation changes the curve, the old segment is copied first. Expected
 * errors go through a helper that turns the thrown exception into its code. The last test repeats
 * the changing operations while memory runs out. Some tests alter global settings and must put
 * them back, or later tests would start from different ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/exception.h"
#include "geometry/bezier.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/find_flags.h"
#include "model/model_checks.h"
#include "support/alloc_failure.h"

namespace {

using kav::Curve;
using kav::FPoint;
using kav::FRect;
using kav::IndexLast;
using kav::Knot;
using kavtest::CurveHolds;
using kavtest::Describe;
using kavtest::KnotData;

constexpr std::uint32_t kSel = Knot::Selected, kSmooth = Knot::Smooth, kFwd = Knot::ForwardOut,
                        kBwd = Knot::BackwardOut;

using Segment = std::array<FPoint, 4>;

// The segment must exist; nothing here checks it. On a closed curve the knot after the last one is
// knot 0, which yields the closing segment. The result is a copy, so it outlives a change to the
// curve.
Segment SegmentAt(const Curve& c, int i) {
  const Knot& a = *c.GetKnot(i);
  const Knot& b = *c.GetNextKnot(i);
  return {a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()};
}

// The cubic's polynomial, evaluated independently of the subdivision.
FPoint Evaluate(const Segment& s, double u) {
  // The four weights sum to 1; at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double v = 1 - u;
  const double w0 = v * v * v, w1 = 3 * v * v * u, w2 = 3 * v * u * u, w3 = u * u * u;
  return {w0 * s[0].x + w1 * s[1].x + w2 * s[2].x + w3 * s[3].x,
          w0 * s[0].y + w1 * s[1].y + w2 * s[2].y + w3 * s[3].y};
}

// Only the library's own exception is turned into a code; another type passes through and fails
// the test.
int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return KV_OK;
}

// Three knots; the segment from knot 0 to knot 1 is curved as chosen, the
// one from knot 1 to knot 2 has direction points on both sides.
void Three(Curve& c, std::uint32_t firstFlags, std::uint32_t secondFlags) {
  // The second and third pairs are offsets from the anchor, forward then backward, so knot 1's
  // direction points are given as (110, -20) and (80, 60).
  kavtest::AddKnots(c, {
                           {{0, 0}, {30, 40}, {-20, 30}, firstFlags},
                           {{100, 0}, {10, -20}, {-20, 60}, secondFlags},
                           {{150, 50}, {10, 20}, {5, -30}, kSel | kBwd},
                       });
  // A direction point that is not out lies on its anchor.
  for (int i = 0; i < 3; ++i) {
    Knot& k = *c.GetKnot(i);
    // Without these two lines an offset could stay on a side whose flag is clear. With secondFlags
    // lacking kBwd, for one, knot 1's backward point belongs at (100, 0) and not at (80, 60).
    if (!(k.GetFlags() & kFwd)) k.SetPoint(k.GetAnchor(), kav::PartForward);
    if (!(k.GetFlags() & kBwd)) k.SetPoint(k.GetAnchor(), kav::PartBackward);
  }
}

TEST(CurveSegments, ASegmentIsBuiltFromTwoKnots) {
  Knot a, b;
  kavtest::Build(a, {{1, 2}, {3, 4}, {-5, -6}, kFwd | kBwd});
  kavtest::Build(b, {{10, 20}, {7, 8}, {-9, -1}, kFwd | kBwd});
  // The segment uses the forward side of a and the backward side of b: (1, 2) + (3, 4) = (4, 6)
  // and (10, 20) + (-9, -1) = (1, 19). The other two offsets must leave no trace.
  const kav::Bezier s(a, b);
  EXPECT_EQ(s.GetStartPoint(), FPoint(1, 2));
  EXPECT_EQ(s.GetStartControl(), FPoint(4, 6));
  EXPECT_EQ(s.GetEndControl(), FPoint(1, 19));
  EXPECT_EQ(s.GetEndPoint(), FPoint(10, 20));
  EXPECT_EQ(s.startParam, 0.0);
  EXPECT_EQ(s.endParam, 1.0);
}

TEST(CurveSegments, InsertingIntoACurvedSegmentKeepsItsShape) {
  const struct {
    const char* name;
    std::uint32_t first, second;
    bool closed;
    int index;
  } cases[] = {
      {"both sides out", kSel | kFwd, kSel | kSmooth | kFwd | kBwd, false, 0},
      {"only the first side out", kSel | kFwd, kSel | kFwd, false, 0},
      {"only the second side out", kSel, kSel | kSmooth | kFwd | kBwd, false, 0},
      {"the second segment", kSel | kFwd, kSel | kSmooth | kFwd | kBwd, false, kav::IndexSecond},
      {"the closing segment", kSel | kFwd | kBwd, kSel | kFwd | kBwd, true, IndexLast},
  };
  for (const auto& c : cases) {
    for (double t : {0.5, 0.25, 0.9}) {
      Curve curve;
      Three(curve, c.first, c.second);
      curve.SetClosed(c.closed);
      // Resolved while there are still three knots, so IndexLast means 2 here.
      const int i = kav::ResolveIndex(c.index, 3);
      const Segment old = SegmentAt(curve, i);
      const int k = curve.InsertKnot(0, t, c.index);
      // The new knot follows the one that starts the cut segment. For the closing segment that is
      // index 3, behind the last knot, and its next knot is then knot 0.
      ASSERT_EQ(k, i + 1) << c.name;
      ASSERT_EQ(curve.GetKnotCount(), 4);
      const Knot& inserted = *curve.GetKnot(k);
      EXPECT_EQ(inserted.GetFlags(), kSel | kSmooth | kFwd | kBwd) << c.name;
      EXPECT_TRUE(CurveHolds(curve)) << c.name << " t=" << t;
      // Sample both new pieces: piece one covers [0, t] of the old segment,
      // piece two [t, 1].
      const Segment one = SegmentAt(curve, i), two = SegmentAt(curve, k);
      for (int j = 0; j <= 16; ++j) {
        // Each piece runs over its own 0 to 1 and has to be mapped back: with t = 0.25 and u = 0.5
        // the first piece is compared with the old segment at 0.125 and the second at 0.25 + 0.75
        // * 0.5 = 0.625.
        const double u = j / 16.0;
        const FPoint a = Evaluate(one, u), b = Evaluate(old, t * u);
        const FPoint c2 = Evaluate(two, u), d = Evaluate(old, t + (1 - t) * u);
        EXPECT_NEAR(a.x, b.x, 1e-9) << c.name << " t=" << t << " u=" << u;
        EXPECT_NEAR(a.y, b.y, 1e-9) << c.name << " t=" << t << " u=" << u;
        EXPECT_NEAR(c2.x, d.x, 1e-9) << c.name << " t=" << t << " u=" << u;
        EXPECT_NEAR(c2.y, d.y, 1e-9) << c.name << " t=" << t << " u=" << u;
      }
    }
  }
}

TEST(CurveSegments, InsertingIntoAStraightSegment) {
  const double f = kav::GetConfigDouble(kav::ConfigInsertHandle);
  // Mode 7 gives the same as mode 0: both direction points stay on the new anchor, though the knot
  // is marked smooth.
  const struct {
    int mode;
    FPoint forward, backward;
    std::uint32_t flags;
  } cases[] = {
      // Mode 1: direction points along the line, at the configured fraction
      // of the way to each neighbour.
      {1, {50 + 50 * f, 25 + 25 * f}, {50 - 50 * f, 25 - 25 * f}, kSel | kSmooth | kFwd | kBwd},
      {0, {50, 25}, {50, 25}, kSel | kSmooth},
      {7, {50, 25}, {50, 25}, kSel | kSmooth},
  };
  for (const auto& c : cases) {
    Curve curve;
    kavtest::AddAnchors(curve, {{0.0, 0.0}, {100.0, 50.0}});
    EXPECT_EQ(curve.InsertKnot(c.mode, 0.5, 0), 1);
    const Knot& k = *curve.GetKnot(1);
    EXPECT_EQ(k.GetAnchor(), FPoint(50, 25)) << c.mode;
    EXPECT_EQ(k.GetForward(), c.forward) << c.mode;
    EXPECT_EQ(k.GetBackward(), c.backward) << c.mode;
    EXPECT_EQ(k.GetFlags(), c.flags) << c.mode;
    // The neighbours keep their corners.
    EXPECT_EQ(curve.GetKnot(0)->GetForward(), FPoint(0, 0));
    EXPECT_EQ(curve.GetKnot(2)->GetBackward(), FPoint(100, 50));
    EXPECT_TRUE(CurveHolds(curve));
  }
  // The setting is global, so f keeps the old value for the line that restores it. A quarter of
  // the 50 units to the neighbour gives 50 + 12.5 = 62.5.
  kav::SetConfigDouble(kav::ConfigInsertHandle, 0.25);
  Curve curve;
  kavtest::AddAnchors(curve, {{0.0, 0.0}, {100.0, 0.0}});
  curve.InsertKnot(1, 0.5, 0);
  EXPECT_EQ(curve.GetKnot(1)->GetForward(), FPoint(62.5, 0.0));  // read at the moment of use
  kav::SetConfigDouble(kav::ConfigInsertHandle, f);
}

TEST(CurveSegments, InsertingNeedsASegment) {
  Curve curve;
  kavtest::AddAnchors(curve, {{0.0, 0.0}, {100.0, 0.0}});
  const std::string before = Describe(curve);
  // Two knots of an open curve make one segment, so the last knot starts none, and index 2 names
  // no knot at all.
  EXPECT_EQ(ErrorOf([&] { curve.InsertKnot(0, 0.5, IndexLast); }), KV_ERROR_INDEX);
  EXPECT_EQ(ErrorOf([&] { curve.InsertKnot(0, 0.5, 2); }), KV_ERROR_INDEX);
  EXPECT_EQ(Describe(curve), before);
  Curve lone;
  kavtest::AddAnchors(lone, {{0.0, 0.0}});
  lone.SetClosed(true);  // a closed curve of one knot has no segment
  EXPECT_EQ(ErrorOf([&] { lone.InsertKnot(0, 0.5, 0); }), KV_ERROR_INDEX);
}

// Closed: three knots at x = 0, 100, 150 (Three), cut at t = 0.5.
TEST(CurveSegments, OpenAtStartsAndEndsAtTheCut) {
  for (int index : {0, int(kav::IndexSecond), int(IndexLast)}) {
    Curve curve;
    Three(curve, kSel | kFwd, kSel | kSmooth | kFwd | kBwd);
    curve.SetClosed(true);
    const int i = kav::ResolveIndex(index, 3);
    const FPoint cut = Evaluate(SegmentAt(curve, i), 0.5);
    std::vector<FPoint> ring;  // the anchors from the knot after the cut on
    // Indices run round modulo 3: a cut in segment 2 gives knots 0, 1, 2, a cut in segment 0 gives
    // 1, 2, 0.
    for (int j = 1; j <= 3; ++j) ring.push_back(curve.GetKnot((i + j) % 3)->GetAnchor());
    curve.OpenAt(0.5, index);
    // Three old knots, the one inserted at the cut and its copy: the curve runs cut, ring, cut.
    ASSERT_EQ(curve.GetKnotCount(), 5) << index;
    EXPECT_FALSE(curve.IsClosed());
    const Knot& first = *curve.GetKnot(0);
    const Knot& last = *curve.GetKnot(4);
    EXPECT_NEAR(first.GetAnchor().x, cut.x, 1e-9);
    EXPECT_NEAR(first.GetAnchor().y, cut.y, 1e-9);
    EXPECT_EQ(last.GetAnchor(), first.GetAnchor());
    EXPECT_EQ(last.GetForward(), first.GetForward());
    EXPECT_EQ(last.GetBackward(), first.GetBackward());
    for (int j = 0; j < 3; ++j) EXPECT_EQ(curve.GetKnot(1 + j)->GetAnchor(), ring[j]) << index;
    // Of the two knots lying on the same point only the last ends up selected.
    for (int j = 0; j < 4; ++j) EXPECT_FALSE(curve.GetKnot(j)->IsSelected()) << index << " " << j;
    EXPECT_TRUE(last.IsSelected());
    EXPECT_TRUE(CurveHolds(curve));
  }
}

TEST(CurveSegments, SplitAtSharesTheCutPoint) {
  const struct {
    int index;
    std::vector<double> xs, newXs;  // anchors, the cut written as −1
  } cases[] = {
      {0, {0, -1}, {-1, 100, 150}},
      {1, {0, 100, -1}, {-1, 150}},
  };
  for (const auto& c : cases) {
    Curve curve, newCurve;
    Three(curve, kSel | kFwd, kSel | kSmooth | kFwd | kBwd);
    // Has to come before SplitAt, which takes the end of this segment away from curve.
    const FPoint cut = Evaluate(SegmentAt(curve, c.index), 0.5);
    curve.SplitAt(0.5, c.index, newCurve);
    const auto xs = [&](const Curve& k) {
      std::vector<double> v;
      for (int i = 0; i < k.GetKnotCount(); ++i) {
        const FPoint a = k.GetKnot(i)->GetAnchor();
        // The cut's x is a computed value, 53.75 on segment 0, so it is replaced by -1, which no
        // anchor of Three has. Both coordinates have to match within 1e-9.
        v.push_back(std::abs(a.x - cut.x) < 1e-9 && std::abs(a.y - cut.y) < 1e-9 ? -1 : a.x);
      }
      return v;
    };
    EXPECT_EQ(xs(curve), c.xs) << c.index;
    EXPECT_EQ(xs(newCurve), c.newXs) << c.index;
    EXPECT_FALSE(curve.IsSelected());
    EXPECT_TRUE(newCurve.IsSelected());
    const Knot& end = *curve.GetKnot(IndexLast);
    EXPECT_EQ(end.GetAnchor(), newCurve.GetKnot(0)->GetAnchor());
    EXPECT_FALSE(end.IsSelected());
    EXPECT_TRUE(newCurve.GetKnot(0)->IsSelected());
    EXPECT_TRUE(CurveHolds(curve));
    EXPECT_TRUE(CurveHolds(newCurve));
  }
}

// A curve through (0, 0), (100, 0), (100, 100), curved nowhere.
void Corner(Curve& c) { kavtest::AddAnchors(c, {{0.0, 0.0}, {100.0, 0.0}, {100.0, 100.0}}); }

TEST(CurveSegments, MarqueeSelection) {
  // A rectangle that touches the curve selects it, even under SelectRemove; a curve neither
  // touched nor selected keeps its knots as they were, while a selected one has its knots
  // processed even when missed. In the toggle case the rectangle holds the anchors (0, 0) and
  // (100, 0), so knot 0 goes on and knot 1, selected before, goes off.
  const struct {
    const char* name;
    bool selectedBefore;
    FRect rect;
    int command;
    bool selected;
    std::array<bool, 3> knots;  // before: knot 1 selected only
  } cases[] = {
      {"touched, an anchor inside",
       false,
       {-10, -10, 10, 10},
       kav::SelectAdd,
       true,
       {true, true, false}},
      {"touched, only clears",
       false,
       {40, -10, 60, 10},
       kav::SelectOnly,
       true,
       {false, false, false}},
      {"touched, removes",
       false,
       {90, -10, 110, 10},
       kav::SelectRemove,
       true,
       {false, false, false}},
      {"touched, toggles two",
       false,
       {-10, -10, 101, 10},
       kav::SelectToggle,
       true,
       {true, false, false}},
      {"untouched and unselected",
       false,
       {200, 200, 300, 300},
       kav::SelectOnly,
       false,
       {false, true, false}},
      {"untouched but selected: knots processed",
       true,
       {200, 200, 300, 300},
       kav::SelectOnly,
       true,
       {false, false, false}},
      {"inside the corner, touching nothing",
       false,
       {10, 10, 90, 90},
       kav::SelectAdd,
       false,
       {false, true, false}},
  };
  for (const auto& c : cases) {
    // Deselecting the curve must not wipe the bit just set on knot 1, so the setting is off during
    // preparation. It is back on before the call under test.
    kav::SetConfigBool(kav::ConfigDeselectKnots, false);
    Curve curve;
    Corner(curve);
    curve.SelectAllKnots(false);
    curve.GetKnot(1)->SetSelected(true);
    curve.SetSelected(c.selectedBefore);
    kav::SetConfigBool(kav::ConfigDeselectKnots, true);
    curve.SelectInRect(c.command, c.rect);
    EXPECT_EQ(curve.IsSelected(), c.selected) << c.name;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(curve.GetKnot(i)->IsSelected(), c.knots[i]) << c.name;
  }
  // A lone knot has no segment: its anchor alone makes it touched.
  Curve lone;
  kavtest::AddAnchors(lone, {{5.0, 5.0}});
  lone.SetSelected(false);
  lone.SelectInRect(kav::SelectAdd, {0, 0, 10, 10});
  EXPECT_TRUE(lone.IsSelected());
  EXPECT_TRUE(lone.GetKnot(0)->IsSelected());
  EXPECT_FALSE(lone.Touches({0, 0, 10, 10}));
}

TEST(CurveSegments, TouchesAnySegmentButNoMissingOne) {
  Curve curve;
  Corner(curve);
  EXPECT_TRUE(curve.Touches({95, 40, 105, 60}));
  EXPECT_FALSE(curve.Touches({40, 40, 60, 60}));  // on the closing chord, not yet drawn
  curve.SetClosed(true);
  EXPECT_TRUE(curve.Touches({40, 40, 60, 60}));
  EXPECT_TRUE(curve.SegmentTouches(IndexLast, {40, 40, 60, 60}));
  // Segment 0 runs along y = 0 and stays clear of a rectangle that starts at y = 40.
  EXPECT_FALSE(curve.SegmentTouches(0, {40, 40, 60, 60}));
}

TEST(CurveSegments, Bounds) {
  using kav::FindCurve;
  using kav::FindKnots;
  using kav::FindSelected;
  using kav::FindUnselected;
  // Only knot 1, at (100, 0), is selected, so its box alone is {100, 0, 101, 1}, while knots 0 and
  // 2 already span the full square. In the segments case the upright one at x = 100 is widened to
  // 101 but still ends at y = 100, which is why the bottom differs from the knots' 101.
  const struct {
    const char* name;
    std::uint32_t flags;
    FRect expected;
  } cases[] = {
      // Knot boxes reach one unit past the largest coordinate.
      {"every knot", FindKnots, {0, 0, 101, 101}},
      {"one knot bit is enough", kav::FindInnerKnot, {0, 0, 101, 101}},
      {"selected knots", FindKnots | FindSelected, {100, 0, 101, 1}},
      {"unselected knots", FindKnots | FindUnselected, {0, 0, 101, 101}},
      {"both filters take nothing", FindKnots | FindSelected | FindUnselected, {0, 0, 0, 0}},
      // Knot bits win over FindCurve.
      {"knots and segments", FindKnots | FindCurve, {0, 0, 101, 101}},
      // The segments' bounds: each straight segment spans its anchors, and
      // the flat side of its box is one tolerance thick.
      {"segments", FindCurve, {0, 0, 101, 100}},
      {"nothing asked", kav::FindGroup, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    Curve curve;
    Corner(curve);
    curve.SelectAllKnots(false);
    curve.GetKnot(1)->SetSelected(true);
    EXPECT_EQ(curve.GetBounds(c.flags, 1.0), c.expected) << c.name;
  }
  Curve curved;
  Three(curved, kSel | kFwd, kSel | kSmooth | kFwd | kBwd);
  // Beginning from an empty rectangle at the origin adds nothing foreign, since knot 0 of Three
  // lies there.
  FRect expected(0, 0, 0, 0);
  for (int i = 0; i < 2; ++i) expected.Union(curved.GetSegmentBounds(i, 1.0));
  EXPECT_EQ(curved.GetBounds(FindCurve, 1.0), expected);
  for (int i = 0; i < 2; ++i) {
    // Segment 0 leaves the line y = 0 on which both its anchors lie, so a box drawn around the
    // anchors alone would fail here.
    for (int j = 0; j <= 32; ++j) {
      const FPoint p = Evaluate(SegmentAt(curved, i), j / 32.0);
      EXPECT_TRUE(expected.left <= p.x && p.x <= expected.right && expected.top <= p.y &&
                  p.y <= expected.bottom)
          << p << " outside " << expected;
    }
  }
  Curve lone;
  kavtest::AddAnchors(lone, {{5.0, 5.0}});
  // No segment, but drawn at its anchor: the outline holds that point.
  EXPECT_EQ(lone.GetBounds(FindCurve, 1.0), FRect(5, 5, 6, 6));
  EXPECT_EQ(lone.GetBounds(FindKnots, 1.0), FRect(5, 5, 6, 6));
}

TEST(CurveSegments, HitsASegmentNearAPoint) {
  Curve curve;
  kavtest::AddAnchors(curve, {{0.0, 0.0}, {100.0, 0.0}});
  // Lies outside 0 to 1, so a miss that wrote to param would show.
  double param = -7;
  EXPECT_TRUE(curve.HitSegment(0, {50.0, 0.5}, {2, 2}, param));
  EXPECT_NEAR(param, 0.5, 0.02);
  param = -7;
  EXPECT_FALSE(curve.HitSegment(0, {50, 10}, {2, 2}, param));
  EXPECT_EQ(param, -7);
  // A missing segment is an error and not a miss: the open curve has no segment after knot 1.
  EXPECT_EQ(ErrorOf([&] { curve.HitSegment(IndexLast, {50, 0}, {2, 2}, param); }), KV_ERROR_INDEX);
}

// One-curve fixtures for the shared check.
void ExpectAtomicUnderMemoryFailure(const char* name, const std::function<void(Curve&)>& fixture,
                                    const std::function<void(Curve&, Curve&)>& operation) {
  // The shared check hands its fixture two curves; a one-curve fixture prepares the first and
  // leaves the second as it comes. The qualified name picks the shared function over this one.
  kavtest::ExpectAtomicUnderMemoryFailure(
      name, [&](Curve& a, Curve&) { fixture(a); }, operation);
}

TEST(CurveSegments, RunningOutOfMemoryChangesNothing) {
  const auto curved = [](Curve& a) {
    Three(a, kSel | kFwd, kSel | kSmooth | kFwd | kBwd);
    a.AddKnot({200.0, 0.0}, IndexLast);  // a full ring of four
  };
  const auto closed = [&](Curve& a) {
    curved(a);
    a.SetClosed(true);
  };
  ExpectAtomicUnderMemoryFailure("InsertKnot", curved,
                                 [](Curve& a, Curve&) { a.InsertKnot(0, 0.5, 1); });
  ExpectAtomicUnderMemoryFailure("InsertKnot with handles", curved,
                                 [](Curve& a, Curve&) { a.InsertKnot(1, 0.5, 2); });
  ExpectAtomicUnderMemoryFailure("OpenAt", closed, [](Curve& a, Curve&) { a.OpenAt(0.3, 1); });
  // Three knots: the insertion fills the ring, so the end's copy needs room.
  ExpectAtomicUnderMemoryFailure(
      "OpenAt three",
      [](Curve& a) {
        // The insertion makes four knots and the copy five, so a failure at the copy has to take
        // the inserted knot back out as well.
        Three(a, kSel | kFwd, kSel | kSmooth | kFwd | kBwd);
        a.SetClosed(true);
      },
      [](Curve& a, Curve&) { a.OpenAt(0.3, 1); });
  ExpectAtomicUnderMemoryFailure("SplitAt", curved,
                                 [](Curve& a, Curve& b) { a.SplitAt(0.3, 1, b); });
  const auto unselected = [&](Curve& a) {
    curved(a);
    a.SetSelected(false);
  };
  ExpectAtomicUnderMemoryFailure("SelectInRect", unselected, [](Curve& a, Curve&) {
    // The rectangle holds the anchor (100, 0), so the call would change the curve's flag and its
    // knots' bits together; a failure must leave both as they were.
    a.SelectInRect(kav::SelectOnly, {90, -10, 110, 10});
  });
}

}  // namespace
