// Bounds, transforms, lengths, nearest points and splits through the
// exports, on paths built knot by knot: tables of exact cases, the codes of
// bad input, and memory running out without a trace.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "kavrel.h"
#include "support/alloc_failure.h"
#include "support/path_handle.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::TableOf;

// The handle length, 4/3 (√2 - 1), with which a cubic segment follows a quarter of the unit
// circle. The middle of such a segment lies exactly on the circle, which the tests below use for
// their expected points.
constexpr double kKappa = 0.5522847498307935;
// Serves twice: as a bad argument, and in the nearest point cases as the mark for a parameter that
// is not checked.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Both direction points lie on the anchor, so a segment between two such knots is straight. Its
// speed is uneven, though: the part of the way covered at t is 3t² - 2t³, so 0.5 at t = 0.5 but
// about 0.16 at t = 0.25.
KVKnot Corner(double x, double y) { return KVKnot{{x, y}, {x, y}, {x, y}, KV_KNOT_SELECTED}; }

// The quarter circle about the origin from (100, 0) to (0, 100).
void AddQuarter(KVPATH path, int flags) {
  // The forward point of the first knot is (100, 55.23) and the backward point of the second
  // (55.23, 100). An ASSERT in this helper leaves just the helper, so the calling test goes on
  // even when the curve could not be added.
  const KVKnot knots[] = {
      {{100, 0}, {100, 0}, {100, 100 * kKappa}, KV_KNOT_SMOOTH | KV_KNOT_FORWARD_OUT},
      {{100 * kKappa, 100}, {0, 100}, {0, 100}, KV_KNOT_SMOOTH | KV_KNOT_BACKWARD_OUT}};
  ASSERT_EQ(KVPath_AddCurve(path, knots, 2, flags), KV_OK);
}

// A closed square of side 10 from (0, 0), clockwise on the screen.
void AddSquare(KVPATH path, int flags) {
  // Segment 0 is the top side, 1 the right, 2 the bottom, and 3 the closing side from (0, 10) back
  // to (0, 0), which has no knot of its own at its end. The tests rely on this numbering and on
  // the perimeter of 40.
  const KVKnot knots[] = {Corner(0, 0), Corner(10, 0), Corner(10, 10), Corner(0, 10)};
  ASSERT_EQ(KVPath_AddCurve(path, knots, 4, flags | KV_CURVE_CLOSED), KV_OK);
}

::testing::AssertionResult Near(const KVPoint& a, double x, double y, double within) {
  // A coordinate that is not a number makes d NaN, the comparison false and the check fail. With
  // within = 0 the point must match exactly.
  const double d = std::hypot(a.x - x, a.y - y);
  if (d <= within) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") is " << d << " from (" << x << ", " << y << ")";
}

TEST(MeasureExports, BoundsOfTheChosenCurves) {
  PathHandle path;
  AddQuarter(path.p, KV_CURVE_SELECTED);
  AddSquare(path.p, 0);
  ASSERT_EQ(KVPath_BeginGroup(path.p, 0), KV_OK);
  // A single knot in a sub-group, far from the other curves: it alone sets the left edge -50 and
  // the bottom edge 200 of the whole path, and it gives a box without width or height when chosen
  // by itself.
  const KVKnot lone = Corner(-50, 200);
  ASSERT_EQ(KVPath_AddCurve(path.p, &lone, 1, 0), KV_OK);
  ASSERT_EQ(KVPath_EndGroup(path.p), KV_OK);
  struct Case {
    const char* name;
    int flags;
    KVBounds tight, control;
  };
  // The flags choose by place and state together. The curve in the sub-group is not selected, so
  // the last case matches nothing; that is no error but gives KV_OK and a box of zeros.
  const Case cases[] = {
      {"everything", KV_FIND_ALL, {-50, 0, 100, 200}, {-50, 0, 100, 200}},
      {"the selected quarter",
       KV_FIND_CURVE | KV_FIND_SELECTED,
       {0, 0, 100, 100},
       {0, 0, 100, 100}},
      {"the closed square", KV_FIND_CURVE | KV_FIND_CLOSED, {0, 0, 10, 10}, {0, 0, 10, 10}},
      {"the lone knot", KV_FIND_GROUP, {-50, 200, -50, 200}, {-50, 200, -50, 200}},
      {"nothing", KV_FIND_GROUP | KV_FIND_SELECTED, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The box may be too large by up to the tolerance on each side but not too small: left and top
    // may only lie at or before the exact value, right and bottom at or after it. A box that cut
    // into the curve would fail even by a tiny amount.
    for (double tolerance : {1.0, 1e-6}) {
      KVBounds b;
      ASSERT_EQ(KVPath_GetBounds(path.p, c.flags, tolerance, &b), KV_OK);
      EXPECT_TRUE(b.left <= c.tight.left && b.left >= c.tight.left - tolerance) << c.name;
      EXPECT_TRUE(b.top <= c.tight.top && b.top >= c.tight.top - tolerance) << c.name;
      EXPECT_TRUE(b.right >= c.tight.right && b.right <= c.tight.right + tolerance) << c.name;
      EXPECT_TRUE(b.bottom >= c.tight.bottom && b.bottom <= c.tight.bottom + tolerance) << c.name;
    }
    KVBounds b;
    // Control bounds need no tolerance, being the least and greatest coordinates of the points
    // themselves, so they are compared exactly.
    ASSERT_EQ(KVPath_GetControlBounds(path.p, c.flags, &b), KV_OK);
    EXPECT_EQ(b.left, c.control.left) << c.name;
    EXPECT_EQ(b.top, c.control.top) << c.name;
    EXPECT_EQ(b.right, c.control.right) << c.name;
    EXPECT_EQ(b.bottom, c.control.bottom) << c.name;
  }
  // An arch's control points reach higher than the curve does.
  PathHandle arch;
  // The heights of the four points are 0, 100, 100, 0, so the curve's height is 300 t (1 - t),
  // which peaks at 75 for t = 0.5.
  const KVKnot knots[] = {{{0, 0}, {0, 0}, {0, 100}, KV_KNOT_FORWARD_OUT},
                          {{100, 100}, {100, 0}, {100, 0}, KV_KNOT_BACKWARD_OUT}};
  ASSERT_EQ(KVPath_AddCurve(arch.p, knots, 2, 0), KV_OK);
  KVBounds tight, control;
  ASSERT_EQ(KVPath_GetBounds(arch.p, KV_FIND_ALL, 0.01, &tight), KV_OK);
  ASSERT_EQ(KVPath_GetControlBounds(arch.p, KV_FIND_ALL, &control), KV_OK);
  // Accepts 75 to 75.01, the exact peak plus the tolerance of 0.01 outwards.
  EXPECT_NEAR(tight.bottom, 75.005, 0.005);
  EXPECT_EQ(control.bottom, 100);
}

TEST(MeasureExports, TransformMapsTheChosenCurvesAsSvgWritesIt) {
  PathHandle path;
  const RECT page = {0, 0, 600, 400};
  ASSERT_EQ(KVPath_SetPageRect(path.p, &page), KV_OK);
  // Three different points in one knot, so that a transform that missed or swapped one of them
  // would show.
  const KVKnot knot = {{1, 2}, {3, 4}, {5, 6}, KV_KNOT_SMOOTH};
  ASSERT_EQ(KVPath_AddCurve(path.p, &knot, 1, KV_CURVE_SELECTED), KV_OK);
  ASSERT_EQ(KVPath_AddCurve(path.p, &knot, 1, 0), KV_OK);
  // matrix(a b c d e f): x' = a x + c y + e, y' = b x + d y + f.
  ASSERT_EQ(KVPath_Transform(path.p, KV_FIND_CURVE | KV_FIND_SELECTED, 2, 1, 0, 3, 10, 20), KV_OK);
  // Curves are numbered in the order they were added: 0 is the selected one that was moved, 1 the
  // unselected one that must stay.
  KVKnot moved, kept;
  ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, 0, &moved, 1), KV_OK);
  ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, 1, &kept, 1), KV_OK);
  // The backward point (1, 2) goes to x = 2·1 + 0·2 + 10 = 12 and y = 1·1 + 3·2 + 20 = 27. These
  // whole numbers are exact in a double, hence the tolerance of 0. The uneven matrix would reveal
  // b and c being exchanged.
  EXPECT_TRUE(Near(moved.backward, 12, 27, 0));
  EXPECT_TRUE(Near(moved.anchor, 16, 35, 0));
  EXPECT_TRUE(Near(moved.forward, 20, 43, 0));
  EXPECT_EQ(moved.flags, unsigned(KV_KNOT_SMOOTH));
  EXPECT_TRUE(Near(kept.anchor, 3, 4, 0));
  // The page rectangle is not part of the chosen curves and keeps its size.
  RECT after;
  ASSERT_EQ(KVPath_GetPageRect(path.p, &after), KV_OK);
  EXPECT_EQ(after.right, 600);
  EXPECT_EQ(after.bottom, 400);
}

TEST(MeasureExports, LengthAndThePointAtALength) {
  PathHandle path;
  AddSquare(path.p, 0);
  AddQuarter(path.p, 0);
  const KVKnot lone = Corner(7, 8);
  ASSERT_EQ(KVPath_AddCurve(path.p, &lone, 1, 0), KV_OK);
  // Two knots in the same place: one segment of length zero, which has no direction to give as a
  // tangent.
  const KVKnot same[] = {Corner(3, 3), Corner(3, 3)};
  ASSERT_EQ(KVPath_AddCurve(path.p, same, 2, 0), KV_OK);
  double length = -1;
  ASSERT_EQ(KVPath_GetLength(path.p, KV_FIND_ALL, 0, 1e-9, &length), KV_OK);
  EXPECT_NEAR(length, 40, 1e-9);  // the closing side counts
  ASSERT_EQ(KVPath_GetLength(path.p, KV_FIND_ALL, 1, 1e-6, &length), KV_OK);
  EXPECT_NEAR(length, 157.08, 0.05);  // a quarter of 2π·100, to the segment's accuracy
  ASSERT_EQ(KVPath_GetLength(path.p, KV_FIND_ALL, 2, 1e-6, &length), KV_OK);
  EXPECT_EQ(length, 0);
  struct Case {
    const char* name;
    int curve;
    double s;
    double x, y, tx, ty;
  };
  // The middle of the quarter circle: with weights 1, 3, 3, 1 over 8, x = (100 + 300 + 300·kKappa
  // + 0) / 8 = 70.71, and y is the same by symmetry. The tangent there has both parts of size
  // √0.5, x falling and y growing.
  const double diagonal = 100 * (4 + 3 * kKappa) / 8, r = std::sqrt(0.5);
  double half = 0;
  // Measured with a finer tolerance than the lookups below use, so that the error of half itself
  // stays well below the 1e-6 allowed for the point.
  ASSERT_EQ(KVPath_GetLength(path.p, KV_FIND_ALL, 1, 1e-9, &half), KV_OK);
  half /= 2;
  // Distances run along the sides: 15 is the top side of 10 and 5 down the right one, 35 is three
  // sides and 5 up the closing one. A distance below 0 gives the start, one past 40 the end with
  // the direction of the last side. At a corner, here 10, the tangent is that of the side ending
  // there. Curves without length give their point and a zero tangent.
  const Case cases[] = {
      {"square, second side", 0, 15, 10, 5, 0, 1},
      {"square, closing side", 0, 35, 0, 5, 0, -1},
      {"square, before the start", 0, -1, 0, 0, 1, 0},
      {"square, past the end", 0, 100, 0, 0, 0, -1},
      {"square, at a corner", 0, 10, 10, 0, 1, 0},
      {"quarter circle, middle", 1, half, diagonal, diagonal, -r, r},
      {"lone knot", 2, 5, 7, 8, 0, 0},
      {"zero length", 3, 1, 3, 3, 0, 0},
  };
  for (const Case& c : cases) {
    KVPoint p, t;
    ASSERT_EQ(KVPath_GetPointAtLength(path.p, KV_FIND_ALL, c.curve, c.s, 1e-7, &p, &t), KV_OK)
        << c.name;
    EXPECT_TRUE(Near(p, c.x, c.y, 1e-6)) << c.name;
    EXPECT_TRUE(Near(t, c.tx, c.ty, 1e-6)) << c.name;
  }
}

TEST(MeasureExports, NearestPointOfTheChosenCurves) {
  PathHandle path;
  AddSquare(path.p, KV_CURVE_SELECTED);
  AddQuarter(path.p, 0);
  const double diagonal = 100 * (4 + 3 * kKappa) / 8;
  // The expected curve is its number among the chosen curves, not in the whole path, and -1 when
  // nothing lies within reach.
  struct Case {
    const char* name;
    int flags;
    double x, y, reach;
    int curve, segment;
    double px, py;  // the nearest point
    double t;       // where it is known; NaN where the speed is uneven
  };
  // From (8, 4) the right side is 2 away, so a reach of 50 finds (10, 4) on segment 1 and a reach
  // of 1.5 finds nothing. The corner (10, 0) nearest to (11, -1) is both the end of segment 0 and
  // the start of segment 1; the earlier segment is reported, with t = 1. With the square left out
  // by the flags, the quarter becomes curve 0.
  const Case cases[] = {
      {"inside the square, nearer its right side", KV_FIND_ALL, 8, 4, 50, 0, 1, 10, 4, kNaN},
      {"on the closing side", KV_FIND_ALL, 0, 2.5, 50, 0, 3, 0, 2.5, kNaN},
      {"on the quarter's axis", KV_FIND_ALL, 200, 200, kInf, 1, 0, diagonal, diagonal, 0.5},
      {"past a corner: the segment ending there", KV_FIND_ALL, 11, -1, 50, 0, 0, 10, 0, 1},
      {"out of reach", KV_FIND_ALL, 8, 4, 1.5, -1, 0, 0, 0, 0},
      {"only the unselected quarter", KV_FIND_CURVE | KV_FIND_UNSELECTED, 100, -50, 60, 0, 0, 100,
       0, 0},
  };
  for (const Case& c : cases) {
    KVNearest n;
    ASSERT_EQ(KVPath_FindNearest(path.p, c.flags, c.x, c.y, c.reach, &n), KV_OK) << c.name;
    EXPECT_EQ(n.curve, c.curve) << c.name;
    // When nothing was found just the curve number is checked; the other expected values of that
    // case are fillers.
    if (c.curve < 0) continue;
    EXPECT_EQ(n.segment, c.segment) << c.name;
    if (!std::isnan(c.t)) {
      EXPECT_NEAR(n.t, c.t, 1e-8) << c.name;
    }
    EXPECT_TRUE(Near(n.point, c.px, c.py, 1e-8)) << c.name;
    EXPECT_NEAR(n.distance, std::hypot(c.px - c.x, c.py - c.y), 1e-8) << c.name;
  }
}

// Splitting keeps the drawn curve: the old segment at t·u and at t + (1-t)·u
// is where the two new ones are at u.
TEST(MeasureExports, SplitTracesTheSameCurve) {
  // A fixed seed makes a failure come back on the next run.
  std::mt19937 random(2024);
  std::uniform_real_distribution<double> coordinate(-100, 100), unit(0, 1);
  for (int round = 0; round < 100; ++round) {
    PathHandle path;
    std::vector<KVKnot> knots(4);
    for (KVKnot& k : knots)
      k = {{coordinate(random), coordinate(random)},
           {coordinate(random), coordinate(random)},
           {coordinate(random), coordinate(random)},
           KV_KNOT_SELECTED | KV_KNOT_FORWARD_OUT | KV_KNOT_BACKWARD_OUT};
    // Odd rounds are closed and have four segments, even rounds are open and have three. The
    // choice of segment below depends on it.
    const bool closed = round % 2 == 1;
    ASSERT_EQ(KVPath_AddCurve(path.p, knots.data(), 4, closed ? KV_CURVE_CLOSED : 0), KV_OK);
    const int segment = int(random() % (closed ? 4 : 3));
    // Rounds 0 and 2 force the two ends of the range, where one of the new segments shrinks to a
    // point; random values would hardly hit them.
    const double t = round == 0 ? 0.0 : round == 2 ? 1.0 : unit(random);
    const KVKnot& a = knots[std::size_t(segment)];
    // The remainder leads the closing segment 3 back to knot 0.
    const KVKnot& b = knots[std::size_t((segment + 1) % 4)];
    // The point of a cubic segment at u, computed here independently of the library from the
    // anchors p0 and p3 and the direction points p1 and p2.
    const auto point = [](const KVPoint& p0, const KVPoint& p1, const KVPoint& p2,
                          const KVPoint& p3, double u) {
      const double v = 1 - u;
      return KVPoint{
          v * v * v * p0.x + 3 * v * v * u * p1.x + 3 * v * u * u * p2.x + u * u * u * p3.x,
          v * v * v * p0.y + 3 * v * v * u * p1.y + 3 * v * u * u * p2.y + u * u * u * p3.y};
    };
    int at = -1;
    ASSERT_EQ(KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, segment, t, &at), KV_OK);
    // The new knot directly follows the one that starts the segment. For the closing segment 3
    // that is index 4, the end of the list, and not index 0.
    ASSERT_EQ(at, segment + 1);
    KVKnot after[5];
    ASSERT_EQ(KVPath_GetKnots(path.p, KV_FIND_ALL, 0, after, 5), KV_OK);
    const KVKnot& first = after[segment];
    const KVKnot& middle = after[segment + 1];
    // There are five knots now, so the remainder is taken by 5: after splitting segment 3 the next
    // knot is (3 + 2) % 5 = 0.
    const KVKnot& last = after[(segment + 2) % 5];
    // The new knot is smooth, since the two halves meet in one direction. It is also expected to
    // be selected, as its neighbours all are here.
    EXPECT_NE(middle.flags & KV_KNOT_SMOOTH, 0u);
    EXPECT_NE(middle.flags & KV_KNOT_SELECTED, 0u);
    // With t = 0.4 and u = 0.5, for example, the first half is compared with the old segment at
    // 0.2 and the second with it at 0.4 + 0.6·0.5 = 0.7.
    for (double u : {0.0, 0.25, 0.5, 0.9, 1.0}) {
      const KVPoint old1 = point(a.anchor, a.forward, b.backward, b.anchor, t * u);
      const KVPoint old2 = point(a.anchor, a.forward, b.backward, b.anchor, t + (1 - t) * u);
      EXPECT_TRUE(Near(point(first.anchor, first.forward, middle.backward, middle.anchor, u),
                       old1.x, old1.y, 1e-9));
      EXPECT_TRUE(Near(point(middle.anchor, middle.forward, last.backward, last.anchor, u), old2.x,
                       old2.y, 1e-9));
    }
  }
}

TEST(MeasureExports, BadInputGivesItsCodeAndChangesNothing) {
  PathHandle path;
  AddSquare(path.p, 0);
  // The path has three curves: 0 the square, 1 a single knot without segments, 2 an empty curve.
  // So index 3 is the first one out of range, and curves 1 and 2 are valid numbers that still
  // cannot be split or give a point.
  const KVKnot lone = Corner(1, 1);
  ASSERT_EQ(KVPath_AddCurve(path.p, &lone, 1, 0), KV_OK);
  const KVKnot none = Corner(0, 0);
  ASSERT_EQ(KVPath_AddCurve(path.p, &none, 0, 0), KV_OK);  // curve 2 has no knots
  const Bytes before = TableOf(path.p);
  // The outputs all start at -7, which none of the calls below would give, so that a write before
  // the arguments are refused can be seen at the end.
  KVBounds b = {-7, -7, -7, -7};
  KVPoint p = {-7, -7}, t = {-7, -7};
  KVNearest n = {-7, -7, -7, -7, {-7, -7}};
  double length = -7;
  int knot = -7;
  // The calls are made while the table of cases is being built, so got already holds the code each
  // one returned. The loop merely compares, and the checks after it see the effect of the whole
  // list.
  struct Case {
    const char* what;
    int got, expected;
  };
  const Case cases[] = {
      {"bounds null path", KVPath_GetBounds(nullptr, KV_FIND_ALL, 1, &b), KV_ERROR_NULL_POINTER},
      {"bounds null out", KVPath_GetBounds(path.p, KV_FIND_ALL, 1, nullptr), KV_ERROR_NULL_POINTER},
      {"bounds tolerance 0", KVPath_GetBounds(path.p, KV_FIND_ALL, 0, &b), KV_ERROR_RESOLUTION},
      {"bounds tolerance NaN", KVPath_GetBounds(path.p, KV_FIND_ALL, kNaN, &b),
       KV_ERROR_RESOLUTION},
      {"control bounds null", KVPath_GetControlBounds(path.p, KV_FIND_ALL, nullptr),
       KV_ERROR_NULL_POINTER},
      {"transform null", KVPath_Transform(nullptr, KV_FIND_ALL, 1, 0, 0, 1, 0, 0),
       KV_ERROR_NULL_POINTER},
      {"transform NaN", KVPath_Transform(path.p, KV_FIND_ALL, 1, 0, 0, 1, kNaN, 0), KV_ERROR_INDEX},
      {"transform infinite", KVPath_Transform(path.p, KV_FIND_ALL, kInf, 0, 0, 1, 0, 0),
       KV_ERROR_INDEX},
      {"length null", KVPath_GetLength(path.p, KV_FIND_ALL, 0, 1, nullptr), KV_ERROR_NULL_POINTER},
      {"length index", KVPath_GetLength(path.p, KV_FIND_ALL, 3, 1, &length), KV_ERROR_INDEX},
      {"length negative index", KVPath_GetLength(path.p, KV_FIND_ALL, -1, 1, &length),
       KV_ERROR_INDEX},
      {"length tolerance", KVPath_GetLength(path.p, KV_FIND_ALL, 0, -1, &length),
       KV_ERROR_RESOLUTION},
      {"point null tangent", KVPath_GetPointAtLength(path.p, KV_FIND_ALL, 0, 1, 1, &p, nullptr),
       KV_ERROR_NULL_POINTER},
      {"point NaN distance", KVPath_GetPointAtLength(path.p, KV_FIND_ALL, 0, kNaN, 1, &p, &t),
       KV_ERROR_INDEX},
      {"point no knots", KVPath_GetPointAtLength(path.p, KV_FIND_ALL, 2, 0, 1, &p, &t),
       KV_ERROR_INDEX},
      {"point tolerance", KVPath_GetPointAtLength(path.p, KV_FIND_ALL, 0, 0, 0, &p, &t),
       KV_ERROR_RESOLUTION},
      {"nearest null", KVPath_FindNearest(path.p, KV_FIND_ALL, 0, 0, 1, nullptr),
       KV_ERROR_NULL_POINTER},
      {"nearest negative reach", KVPath_FindNearest(path.p, KV_FIND_ALL, 0, 0, -1, &n),
       KV_ERROR_INDEX},
      {"nearest NaN reach", KVPath_FindNearest(path.p, KV_FIND_ALL, 0, 0, kNaN, &n),
       KV_ERROR_INDEX},
      {"nearest NaN point", KVPath_FindNearest(path.p, KV_FIND_ALL, kNaN, 0, 1, &n),
       KV_ERROR_INDEX},
      {"split null", KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, 0, 0.5, nullptr),
       KV_ERROR_NULL_POINTER},
      {"split curve", KVPath_SplitSegment(path.p, KV_FIND_ALL, 3, 0, 0.5, &knot), KV_ERROR_INDEX},
      {"split segment past", KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, 4, 0.5, &knot),
       KV_ERROR_INDEX},
      {"split segment -1", KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, -1, 0.5, &knot),
       KV_ERROR_INDEX},
      {"split lone knot", KVPath_SplitSegment(path.p, KV_FIND_ALL, 1, 0, 0.5, &knot),
       KV_ERROR_INDEX},
      {"split t above 1", KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, 0, 1.5, &knot),
       KV_ERROR_INDEX},
      {"split t NaN", KVPath_SplitSegment(path.p, KV_FIND_ALL, 0, 0, kNaN, &knot), KV_ERROR_INDEX},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // The refused calls have written none of these outputs, and the table shows that the failed
  // transforms and splits left the path as it was.
  EXPECT_EQ(b.left, -7);
  EXPECT_EQ(p.x, -7);
  EXPECT_EQ(t.x, -7);
  EXPECT_EQ(n.curve, -7);
  EXPECT_EQ(length, -7);
  EXPECT_EQ(knot, -7);
  EXPECT_EQ(TableOf(path.p), before);
}

#ifdef KAVTEST_SHARED_ALLOCATOR
// Natively the library's allocations reach this program's operator new.
TEST(MeasureExports, RunningOutOfMemoryLosesNothing) {
  PathHandle path;
  // Curve 0 is the selected square and curve 1 the quarter in the sub-group, so that calls on the
  // whole path also have to go through a sub-group. The cases that name curve 1 with KV_FIND_ALL
  // work on the quarter.
  AddSquare(path.p, KV_CURVE_SELECTED);
  ASSERT_EQ(KVPath_BeginGroup(path.p, 1), KV_OK);
  AddQuarter(path.p, 0);
  ASSERT_EQ(KVPath_EndGroup(path.p), KV_OK);
  const Bytes before = TableOf(path.p);
  // A plain function pointer is enough, because the lambdas capture nothing and take the path as
  // their argument. Their outputs are local and dropped: this test is about the code and the path.
  struct Case {
    const char* name;
    int (*call)(KVPATH);
  };
  const Case cases[] = {
      {"transform", [](KVPATH p) { return KVPath_Transform(p, KV_FIND_ALL, 2, 0, 0, 2, 1, 1); }},
      {"split",
       [](KVPATH p) {
         int knot;
         return KVPath_SplitSegment(p, KV_FIND_ALL, 1, 0, 0.5, &knot);
       }},
      {"bounds",
       [](KVPATH p) {
         KVBounds b;
         return KVPath_GetBounds(p, KV_FIND_ALL, 0.1, &b);
       }},
      {"nearest",
       [](KVPATH p) {
         KVNearest n;
         return KVPath_FindNearest(p, KV_FIND_ALL, 50, 50, kInf, &n);
       }},
      {"length",
       [](KVPATH p) {
         double l;
         return KVPath_GetLength(p, KV_FIND_ALL, 1, 0.1, &l);
       }},
      // Reading walks the sub-groups with a stack of its own.
      {"count",
       [](KVPATH p) {
         int n;
         return KVPath_CountCurves(p, KV_FIND_GROUP, &n);
       }},
      {"curve",
       [](KVPATH p) {
         KVCurveInfo info;
         return KVPath_GetCurve(p, KV_FIND_CURVE | KV_FIND_SELECTED | KV_FIND_GROUP, 1, &info);
       }},
      {"group",
       [](KVPATH p) {
         KVGroupInfo info;
         return KVPath_GetGroup(p, 0, &info);
       }},
      {"add curve",
       [](KVPATH p) {
         const KVKnot k = Corner(1, 2);
         return KVPath_AddCurve(p, &k, 1, 0);
       }},
  };
  for (const Case& c : cases) {
    const long failures = kavtest::ForEachFailingAllocation([&] {
      const int code = c.call(path.p);
      // A run that succeeds may have changed the path, by a transform or a split, so it is not
      // compared. A run that fails must have left the whole table as it was, with no half-done
      // change.
      if (code == KV_OK) return;
      EXPECT_EQ(code, KV_ERROR_NO_MEMORY) << c.name;
      EXPECT_EQ(TableOf(path.p), before) << c.name;
    });
    // Shows that the case was really tested: a call that allocated nothing would pass the checks
    // above without a single failure.
    EXPECT_GT(failures, 0) << c.name;
    PathHandle fresh;  // the successful call may have changed the path
    // Puts the starting path back for the next case, which compares with the same table.
    ASSERT_EQ(KVTableToPath(path.p, before.data(), int(before.size())), KV_OK);
  }
}
#endif

}  // namespace
