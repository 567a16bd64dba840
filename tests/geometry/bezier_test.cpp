#include "geometry/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <new>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "support/alloc_failure.h"

namespace kav {
std::ostream& operator<<(std::ostream& os, const FPoint& p) {
  return os << '(' << p.x << ',' << p.y << ')';
}
}  // namespace kav

namespace {

using kav::Bezier;
using kav::FPoint;
using kav::FRect;
using kav::Interpolate;

struct Points {
  FPoint p0, p1, p2, p3;
};

void ExpectPiece(const Bezier& b, const Points& e, double start, double end) {
  EXPECT_EQ(b.GetStartPoint(), e.p0);
  EXPECT_EQ(b.GetStartControl(), e.p1);
  EXPECT_EQ(b.GetEndControl(), e.p2);
  EXPECT_EQ(b.GetEndPoint(), e.p3);
  EXPECT_EQ(b.startParam, start);
  EXPECT_EQ(b.endParam, end);
}

TEST(Bezier, NextOnAFreshSegmentChangesNothing) {
  Bezier b({1, 2}, {3, 4}, {5, 6}, {7, 8});
  EXPECT_FALSE(b.Next());
  ExpectPiece(b, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}, 0.0, 1.0);
  EXPECT_EQ(b.GetPendingCount(), 0u);
}

TEST(Bezier, DividesByDeCasteljauAndPopsTheSecondHalf) {
  Bezier b({0, 0}, {0, 0}, {10, 0}, {10, 0});
  EXPECT_TRUE(b.IsStraight());
  b.Divide(0.5);
  ExpectPiece(b, {{0.0, 0.0}, {0.0, 0.0}, {2.5, 0.0}, {5.0, 0.0}}, 0.0, 0.5);
  EXPECT_FALSE(b.IsStraight());  // P2 != P3 in the first half
  EXPECT_TRUE(b.Next());
  ExpectPiece(b, {{5.0, 0.0}, {7.5, 0.0}, {10.0, 0.0}, {10.0, 0.0}}, 0.5, 1.0);
  EXPECT_FALSE(b.Next());

  // At another parameter, as knot insertion does; hand-computed lerps.
  Bezier c({0, 0}, {4, 8}, {8, 8}, {12, 0});
  c.Divide(0.25);
  ExpectPiece(c, {{0.0, 0.0}, {1.0, 2.0}, {2.0, 3.5}, {3.0, 4.5}}, 0.0, 0.25);
  EXPECT_TRUE(c.Next());
  ExpectPiece(c, {{3.0, 4.5}, {6.0, 7.5}, {9.0, 6.0}, {12.0, 0.0}}, 0.25, 1.0);
}

TEST(Bezier, MeasuresTheControlRectangle) {
  Bezier b({3.0, -1.0}, {-2.0, 4.0}, {7.0, 0.5}, {1.0, 9.0});
  EXPECT_EQ(b.GetMinX(), -2);
  EXPECT_EQ(b.GetMaxX(), 7);
  EXPECT_EQ(b.GetMinY(), -1);
  EXPECT_EQ(b.GetMaxY(), 9);
  EXPECT_EQ(b.GetWidth(), 9);
  EXPECT_EQ(b.GetHeight(), 10);
  EXPECT_EQ(b.GetControlRect(), FRect(-2, -1, 7, 9));
  EXPECT_EQ(b.GetEndDistance({4, 13}, {1, 2}), std::hypot(3.0, 2.0));
}

// The control rectangle of every case below is [0,0,10,10].
Bezier Square() { return Bezier({0, 0}, {10, 0}, {0, 10}, {10, 10}); }

TEST(Bezier, SizeAndNearTestsAreStrictAndClosed) {
  const struct {
    FPoint size;
    bool smaller;
  } sizes[] = {
      {{10.5, 10.5}, true}, {{10.0, 11.0}, false}, {{11.0, 10.0}, false}, {{0.0, 0.0}, false}};
  for (const auto& c : sizes) EXPECT_EQ(Square().IsSmallerThan(c.size), c.smaller) << c.size;
  EXPECT_TRUE(Bezier({4, 4}, {4, 4}, {4, 4}, {4, 4}).IsSmallerThan({1e-300, 1e-300}));

  const struct {
    FPoint point, size;
    bool isNear;
  } points[] = {
      {{-1, 5}, {2, 2}, true},       {{11, 11}, {2, 2}, true},  // on the grown edges
      {{-1.01, 5.0}, {2, 2}, false}, {{5.0, 11.01}, {2, 2}, false}, {{10, 0}, {0, 0}, true},
      {{12, 5}, {4, 1}, true},       {{12, 5}, {3.9, 1.0}, false},
  };
  for (const auto& c : points) EXPECT_EQ(Square().IsNear(c.point, c.size), c.isNear) << c.point;
}

TEST(Bezier, RectangleTestsTellTouchingFromOverlapping) {
  const struct {
    FRect rect;
    bool apart, overlaps;
  } cases[] = {
      {{10, 2, 20, 8}, false, false},    // shares the right edge
      {{-5, 10, 5, 20}, false, false},   // shares the bottom edge
      {{10, 10, 20, 20}, false, false},  // shares a corner
      {{20, 20, 10, 10}, false, false},  // the same, inverted
      {{10.5, 2, 20, 8}, true, false},   {{2, 3, 4, 5}, false, true},
      {{12, 5, 8, 3}, false, false},  // inverted: overlaps once normalised, not as stored
      {{-1, -1, 0.5, 0.5}, false, true}, {{5, -3, 5, 20}, false, true},  // no width, crossing
      {{0, -3, 0, 20}, false, false},  // no width, on the left edge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Square().IsApartFrom(c.rect), c.apart) << c.rect.left << "," << c.rect.top;
    EXPECT_EQ(Square().Overlaps(c.rect), c.overlaps) << c.rect.left << "," << c.rect.top;
  }
}

TEST(Bezier, RowAndStraightnessTests) {
  const struct {
    double y0, y1, scale;
    bool oneRow;
  } rows[] = {
      {1.30, 1.70, 4, true},                         // rows 5 and 6
      {1.20, 1.80, 4, false},                        // rows 4 to 7
      {1.25, 1.75, 4, false},                        // 5 to 7: the upper edge starts a row
      {1.25, 1.74, 4, true},  {-0.2, 0.1, 1, true},  // rows -1 and 0
  };
  for (const auto& c : rows) {
    Bezier b({0.0, c.y0}, {1.0, c.y1}, {2.0, c.y0}, {3.0, c.y1});
    EXPECT_EQ(b.IsWithinOneRow(c.scale), c.oneRow) << c.y0 << ".." << c.y1;
    EXPECT_TRUE(b.CoversY(c.y0) && b.CoversY(c.y1));
    EXPECT_FALSE(b.CoversY(std::nextafter(c.y1, 10.0)) || b.CoversY(std::nextafter(c.y0, -10.0)));
  }
  EXPECT_TRUE(Bezier({1, 1}, {1, 1}, {5, 6}, {5, 6}).IsStraight());  // the filler's line
  EXPECT_FALSE(Bezier({1, 1}, {1.0, 1.0000001}, {5, 6}, {5, 6}).IsStraight());
  EXPECT_FALSE(Bezier({1, 1}, {1, 1}, {5, 6}, {5.5, 6.0}).IsStraight());
}

// ---------------------------------------------------------------------------
// Walks and their invariants.

// The cubic in Bernstein form, evaluated directly: the independent route.
FPoint Evaluate(const Points& c, double t) {
  const double u = 1.0 - t;
  const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * c.p0.x + b1 * c.p1.x + b2 * c.p2.x + b3 * c.p3.x,
          b0 * c.p0.y + b1 * c.p1.y + b2 * c.p2.y + b3 * c.p3.y};
}

double Scale(const Points& c) {
  double m = 1.0;
  for (const FPoint& p : {c.p0, c.p1, c.p2, c.p3})
    m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
  return m;
}

// Representative segments, on a grid of 1/16 so that every sum the bounds
// take is exact in any floating-point evaluation.
const struct Named {
  const char* name;
  Points c;
} kSegments[] = {
    {"straight", {{10, 10}, {10, 10}, {50, 30}, {50, 30}}},
    {"straight, thirds", {{0, 0}, {40, 20}, {80, 40}, {120, 60}}},
    {"horizontal", {{10, 10}, {20, 10}, {40, 10}, {50, 10}}},
    {"vertical, overshooting", {{5, 0}, {5, -8}, {5, 48}, {5, 40}}},
    {"gentle", {{0, 0}, {30.0, -12.5}, {70.0, -12.5}, {100, 0}}},
    {"arch", {{0, 0}, {0, -10}, {10, -10}, {10, 0}}},
    {"S-shaped", {{0, 0}, {100, -60}, {-20, 120}, {80, 60}}},
    {"loop", {{0, 0}, {120, 80}, {-40, 80}, {80, 0}}},
    {"cusp", {{0, 0}, {60, 60}, {0, 60}, {60, 0}}},
    {"near-degenerate", {{20, 20}, {20.0625, 20.0}, {20.0, 20.0625}, {20.0625, 20.0625}}},
    {"point", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}},
    {"controls past the end", {{0, 0}, {0, 0}, {11, 0}, {10, 0}}},
    {"huge", {{-1e6, 3e6}, {4e6, -2e6}, {-3e6, -1e6}, {2e6, 4e6}}},
};

// A small deterministic generator: the same numbers on every platform.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // A multiple of 1/16 in [-range, range].
  double Grid(int range) { return (int(Next() % (32u * range + 1)) - 16 * range) / 16.0; }
  FPoint GridPoint(int range) { return {Grid(range), Grid(range)}; }
  Points Segment(int range) {
    // Now and then make two points coincide, as knots with retracted
    // direction points do.
    Points c{GridPoint(range), GridPoint(range), GridPoint(range), GridPoint(range)};
    switch (Next() % 6) {
      case 0:
        c.p1 = c.p0;
        break;
      case 1:
        c.p2 = c.p3;
        break;
      case 2:
        c.p1 = c.p0, c.p2 = c.p3;
        break;
      case 3:
        c.p3.y = c.p0.y;
        break;
      default:
        break;
    }
    return c;
  }

 private:
  std::uint32_t state_;
};

std::vector<Points> RandomSegments(int count, std::uint32_t seed) {
  Random r(seed);
  std::vector<Points> v;
  for (const Named& n : kSegments) v.push_back(n.c);
  for (int i = 0; i < count; ++i) v.push_back(r.Segment(i % 2 ? 100 : 8));
  return v;
}

int Depth(const Bezier& b) { return -std::ilogb(b.endParam - b.startParam); }

// Walks c depth first, halving each piece until it is smaller than size (or
// deep enough), and checks every split and every consumed piece. Returns
// the first fault found, empty when none.
std::string WalkAndCheck(const Points& c, FPoint size, int maxDepth) {
  Bezier b(c.p0, c.p1, c.p2, c.p3);
  const double tolerance = 1e-12 * Scale(c);
  double expectedStart = 0.0;
  FPoint expectedP0 = c.p0;
  do {
    while (!b.IsSmallerThan(size) && Depth(b) < maxDepth) {
      b.Divide(0.5);
      const FPoint on = Evaluate(c, b.endParam);
      if (!(std::fabs(b.GetEndPoint().x - on.x) <= tolerance &&
            std::fabs(b.GetEndPoint().y - on.y) <= tolerance))
        return "split point off the cubic at t=" + std::to_string(b.endParam);
      // Never more pending pieces than divisions above the current one.
      if (b.GetPendingCount() > std::size_t(Depth(b))) return "stack deeper than the division";
    }
    // Consumed in increasing parameter order, each where the last one ended.
    if (b.startParam != expectedStart || !(b.startParam < b.endParam) ||
        b.GetStartPoint() != expectedP0)
      return "gap or overlap at t=" + std::to_string(b.startParam);
    expectedStart = b.endParam;
    expectedP0 = b.GetEndPoint();
  } while (b.Next());
  if (expectedStart != 1.0 || expectedP0 != c.p3) return "the walk stops short of the end";
  if (b.GetPendingCount() != 0) return "pieces left on the stack";
  return "";
}

TEST(Bezier, WalksCoverTheSegmentInOrderWithSplitPointsOnTheCubic) {
  for (const Points& c : RandomSegments(200, 17))
    for (const FPoint size : {FPoint(1e9, 1e9), FPoint(4.0, 4.0), FPoint(0.25, 3.0)})
      ASSERT_EQ(WalkAndCheck(c, size, 14), "") << c.p0 << c.p1 << c.p2 << c.p3 << " " << size;
}

TEST(Bezier, DividesDownToTheDeepestDivisionAndNoFurther) {
  Bezier b({0, 0}, {1, 3}, {2, -3}, {3, 0});
  for (int depth = 0; depth < Bezier::kMaxDepth; ++depth) {
    ASSERT_TRUE(b.IsDivisible()) << depth;
    b.Divide(0.5);
  }
  EXPECT_FALSE(b.IsDivisible());
  EXPECT_EQ(b.endParam, std::ldexp(1.0, -Bezier::kMaxDepth));  // exact: halving is exact
  EXPECT_EQ(b.GetPendingCount(), std::size_t(Bezier::kMaxDepth));
  int popped = 0;
  while (b.Next()) ++popped;
  EXPECT_EQ(popped, Bezier::kMaxDepth);
  EXPECT_EQ(b.startParam, 0.5);
  EXPECT_EQ(b.endParam, 1.0);
  EXPECT_EQ(b.GetEndPoint(), FPoint(3, 0));
}

// ---------------------------------------------------------------------------
// Memory.

TEST(Bezier, DividesWithoutAllocatingOnceTheStackHasReachedItsDepth) {
  // The first block of the stack comes with the segment.
  Bezier b({0, 0}, {100, 50}, {-50, 100}, {60, 60});
  {
    kavtest::FailingAllocation failing(1);
    for (std::size_t i = 0; i < kav::PieceStack::kBlockSize; ++i) b.Divide(0.5);
    while (b.Next()) {
    }
    EXPECT_FALSE(failing.Reached());
  }
  // Deeper, the stack grows by one block per block size of depth, once...
  Bezier d({0, 0}, {100, 50}, {-50, 100}, {60, 60});
  const long blocks = kavtest::ForEachFailingAllocation([&] {
    try {
      while (Depth(d) < 40) d.Divide(0.5);
    } catch (const std::bad_alloc&) {
    }
  });
  EXPECT_EQ(blocks, long((40 - 1) / kav::PieceStack::kBlockSize));
  EXPECT_EQ(Depth(d), 40);
  // ...and keeps its blocks: a walk that keeps crossing block boundaries,
  // popping and dividing again, allocates nothing.
  kavtest::FailingAllocation failing(1);
  for (int round = 0; round < 50; ++round) {
    ASSERT_TRUE(d.Next());
    while (Depth(d) < 40) d.Divide(0.5);
  }
  while (d.Next()) {
  }
  EXPECT_FALSE(failing.Reached());
}

TEST(Bezier, AFailedAllocationLeavesTheWalkAsItWas) {
  Bezier b({0, 0}, {100, 50}, {-50, 100}, {60, 60});
  while (b.GetPendingCount() < kav::PieceStack::kBlockSize) b.Divide(0.5);
  const Points before{b.GetStartPoint(), b.GetStartControl(), b.GetEndControl(), b.GetEndPoint()};
  const double end = b.endParam;
  {
    kavtest::FailingAllocation failing(1);
    EXPECT_THROW(b.Divide(0.5), std::bad_alloc);
    EXPECT_TRUE(failing.Reached());
  }
  ExpectPiece(b, before, 0.0, end);
  EXPECT_EQ(b.GetPendingCount(), kav::PieceStack::kBlockSize);
  b.Divide(0.5);  // and goes on once memory is there
  EXPECT_EQ(b.GetPendingCount(), kav::PieceStack::kBlockSize + 1);
  EXPECT_EQ(WalkAndCheck({{0, 0}, {100, 50}, {-50, 100}, {60, 60}}, {1, 1}, 30), "");
}

// ---------------------------------------------------------------------------
// The segment algorithms.

Bezier Make(const Points& c) { return Bezier(c.p0, c.p1, c.p2, c.p3); }

TEST(Bezier, HitTestReportsTheEndOfTheNearestSmallPiece) {
  const Points line = {{0, 0}, {0, 0}, {8, 0}, {8, 0}};  // x(t) = 8(3t² − 2t³)
  const Points point = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
  const Points shortLine = {{0, 0}, {0, 0}, {1.984375, 1.984375}, {1.984375, 1.984375}};
  const struct {
    const char* why;
    Points c;
    FPoint q, size;
    bool hit;
    double param;
  } cases[] = {
      // Pieces of width below 4 end at x = 1.25, 4, 6.75 and 8 (t = 1/4 ... 1).
      {"on the curve", line, {3.75, 0.0}, {4, 4}, true, 0.5},
      {"equally far from two ends: the first wins", line, {5.375, 0.0}, {4, 4}, true, 0.5},
      {"just past half-way", line, {5.4375, 0.0}, {4, 4}, true, 0.75},
      {"off to the side, still near", line, {7.0, 1.9375}, {4, 4}, true, 0.75},
      {"beyond the grown rectangle", line, {4.0, 2.0625}, {4, 4}, false, 0},
      {"beyond the end", line, {10.0625, 0.0}, {4, 4}, false, 0},
      // Four equal points are small at once; only that point counts.
      {"a point segment", point, {5.5, 5.5}, {1, 1}, true, 1.0},
      {"a point segment, outside", point, {5.5625, 5.0}, {1, 1}, false, 0},
      // A small piece is measured from its end point alone: at the far
      // corner of its grown rectangle, 1.49 sizes off its end in both axes
      // (about 2.11), is no hit...
      {"1.49 sizes off the end", shortLine, {-1.0, -1.0}, {2, 2}, false, 0},
      // ...while 0.85 sizes off (about 1.2) is, with t = 1.
      {"0.85 sizes off the end", shortLine, {0.284375, 0.284375}, {2, 2}, true, 1.0},
      {"no size", line, {4.0, 0.0}, {0, 4}, false, 0},
      {"negative size", line, {4.0, 0.0}, {-4, -4}, false, 0},
      {"size not a number", line, {4.0, 0.0}, {NAN, 4.0}, false, 0},
  };
  for (const auto& c : cases) {
    Bezier b = Make(c.c);
    double param = 42.0;
    EXPECT_EQ(kav::HitSegment(b, c.q, c.size, param), c.hit) << c.why;
    EXPECT_EQ(param, c.hit ? c.param : 42.0) << c.why;  // untouched without a hit
  }
}

TEST(Bezier, EveryPointOfTheCurveHitsWithinTwoSizes) {
  // A point on the curve lies in the hull of the small piece around it, so
  // the end of that piece is less than one size off per axis.
  Random r(5);
  for (const Points& c : RandomSegments(100, 23)) {
    const FPoint size(0.5 + r.Next() % 8, 0.5 + r.Next() % 8);
    for (double t = 0.0; t <= 1.0; t += 1.0 / 64) {
      const FPoint q = Evaluate(c, t);
      Bezier b = Make(c);
      double param = -1.0;
      ASSERT_TRUE(kav::HitSegment(b, q, size, param)) << c.p0 << c.p1 << c.p2 << c.p3 << t;
      ASSERT_GT(param, 0.0);
      ASSERT_LE(param, 1.0);
      const FPoint end = Evaluate(c, param);
      ASSERT_LT(std::hypot((q.x - end.x) / size.x, (q.y - end.y) / size.y), 2.0 + 1e-9);
    }
  }
}

// The touches walk with nothing to stop a piece that keeps touching, run
// for at most steps steps: empty
// when it would go on.
std::optional<bool> PlainTouches(const Points& c, const FRect& r, long steps) {
  Bezier b = Make(c);
  while (steps-- > 0) {
    if (!b.IsApartFrom(r)) {
      b.Divide(0.5);
      if (b.Overlaps(r)) return true;
    }
    if (!b.Next()) return false;
  }
  return std::nullopt;
}

TEST(Bezier, TouchesTestAnswersByTheHalvesOfTheSegment) {
  const Points arch = {{0, 0}, {0, -10}, {10, -10}, {10, 0}};  // top at (5, −7.5)
  const Points flat = {{0, 0}, {3, 0}, {7, 0}, {10, 0}};
  const struct {
    const char* why;
    Points c;
    FRect r;
    bool touches;
  } cases[] = {
      {"across the top", arch, {4, -8, 6, -7}, true},
      {"around the start", arch, {-1, -1, 1, 1}, true},
      {"apart", arch, {11, -5, 12, 5}, false},
      {"inside the control rectangle, above the curve", arch, {4, -9.9, 6, -9}, false},
      // The test is by control rectangles: a rectangle in the first half's
      // one touches, though the curve is 4 away.
      {"inside a half's control rectangle", arch, {0.2, -7.4, 0.4, -7}, true},
      {"no width, crossing", arch, {3, -20, 3, 20}, true},
      // Through the split point at t = 1/2: each half only touches it.
      {"no width, crossing at the top", arch, {5, -20, 5, 20}, false},
      {"inverted", arch, {6, -7, 4, -8}, false},  // Overlaps takes it as stored
      // These keep a piece touching for ever without the depth bound.
      {"ending on the border", arch, {10, -5, 20, 5}, false},
      {"ending on the border, from inside", arch, {9.9375, -5, 20, 5}, true},
      // x(1 − h) ≈ 10 − 30h²: the half that reaches in lies some 24 divisions down.
      {"ending just inside the border", arch, {10 - 0x1p-40, -5, 20, 5}, true},
      {"no height, along the segment", flat, {2, 0, 8, 0}, false},
      {"no height or width, on the curve", flat, {5, 0, 5, 0}, false},
      {"a point segment on the border",
       {{10, 0}, {10, 0}, {10, 0}, {10, 0}},
       {10, -5, 20, 5},
       false},
  };
  for (const auto& c : cases) {
    Bezier b = Make(c.c);
    EXPECT_EQ(kav::SegmentTouchesRect(b, c.r), c.touches) << c.why;
    const auto plain = PlainTouches(c.c, c.r, 5000);
    if (plain) {
      EXPECT_EQ(*plain, c.touches) << c.why;
    }
  }
}

TEST(Bezier, TouchesTestAlwaysEndsAndAgreesWhereThePlainLoopEnds) {
  Random r(99);
  int endless = 0;
  for (const Points& c : RandomSegments(200, 31)) {
    Bezier whole = Make(c);
    const FRect control = whole.GetControlRect();
    // Rectangles on the segment's own edges and end points, and at random.
    const FRect rects[] = {
        {c.p3.x, c.p3.y - 2, c.p3.x + 5, c.p3.y + 2},
        {c.p3.x, c.p3.y, c.p3.x, c.p3.y},
        {control.right, control.top, control.right + 4, control.bottom},
        {control.left, control.top, control.right, control.top},
        {r.Grid(50), r.Grid(50), r.Grid(50), r.Grid(50)},
        {c.p0.x - 1, c.p0.y - 1, c.p0.x, c.p0.y},
    };
    for (const FRect& rect : rects) {
      Bezier b = Make(c);
      const bool touches = kav::SegmentTouchesRect(b, rect);
      const auto plain = PlainTouches(c, rect, 2000);
      if (plain) {
        ASSERT_EQ(touches, *plain) << c.p0 << c.p1 << c.p2 << c.p3;
      } else {
        ++endless;
        ASSERT_FALSE(touches);
      }
    }
  }
  EXPECT_GT(endless, 0);  // the cases the bound is for did come up
}

// The bounds walk with the half-open test alone and no depth bound, run
// for at most steps steps: empty when it
// would go on.
std::optional<FRect> PlainBounds(const Points& c, double d, long steps) {
  Bezier b = Make(c);
  FRect box(c.p0, c.p3);
  box.Normalize();
  if (box.left == box.right) box.right += d;
  if (box.top == box.bottom) box.bottom += d;
  while (steps-- > 0) {
    FRect grown(box);
    grown.Inflate(d, d);
    if (grown.Contains(b.GetStartControl()) && grown.Contains(b.GetEndControl())) {
      box.Extend(b.GetStartControl());
      box.Extend(b.GetEndControl());
      if (!b.Next()) return box;
    } else {
      b.Divide(0.5);
      box.Extend(b.GetEndPoint());
    }
  }
  return std::nullopt;
}

FRect Bounds(const Points& c, double d) { return kav::SegmentBounds(c.p0, c.p1, c.p2, c.p3, d); }

// The tight box, from the zeros of the derivative: the independent route.
FRect TightBox(const Points& c) {
  FRect box(c.p0, c.p0);
  box.Extend(c.p3);
  auto axis = [&](double p0, double p1, double p2, double p3, std::vector<double>& ts) {
    const double a = -p0 + 3 * p1 - 3 * p2 + p3, b = 2 * (p0 - 2 * p1 + p2), k = p1 - p0;
    if (a == 0) {
      if (b != 0) ts.push_back(-k / b);
      return;
    }
    const double disc = b * b - 4 * a * k;
    if (disc < 0) return;
    ts.push_back((-b + std::sqrt(disc)) / (2 * a));
    ts.push_back((-b - std::sqrt(disc)) / (2 * a));
  };
  std::vector<double> ts;
  axis(c.p0.x, c.p1.x, c.p2.x, c.p3.x, ts);
  axis(c.p0.y, c.p1.y, c.p2.y, c.p3.y, ts);
  for (double t : ts) {
    if (t > 0 && t < 1) box.Extend(Evaluate(c, t));
  }
  return box;
}

TEST(Bezier, BoundsFollowTheSplitPointsAndTheControlPoints) {
  const Points arch = {{0, 0}, {0, -10}, {10, -10}, {10, 0}};
  const struct {
    const char* why;
    Points c;
    double d;
    FRect expected;
  } cases[] = {
      // One split at t = 1/2 reaches the top, (5, −7.5); the bottom edge is
      // the degenerate box's, moved down by the tolerance itself.
      {"arch", arch, 1, {0, -7.5, 10, 1}},
      {"arch, tolerance 5", arch, 5, {0, -7.5, 10, 5}},
      {"arch, tolerance 2.9 grows by 2", arch, 2.9, {0, -7.5, 10, 2.9}},
      {"horizontal", {{10, 10}, {10, 10}, {50, 10}, {50, 10}}, 1, {10, 10, 50, 11}},
      {"horizontal, tolerance 0.5",
       {{10, 10}, {10, 10}, {50, 10}, {50, 10}},
       0.5,
       {10, 10, 50, 10.5}},
      {"vertical", {{5, 40}, {5, 30}, {5, 20}, {5, 0}}, 2.5, {5, 0, 7.5, 40}},
      {"a point", {{7, 7}, {7, 7}, {7, 7}, {7, 7}}, 2, {7, 7, 9, 9}},
      // Controls on the end points: inside the box grown by 1, and on its
      // edge with nothing to grow by, where only the closed test ends.
      {"straight, tolerance 1", {{10, 10}, {10, 10}, {50, 30}, {50, 30}}, 1, {10, 10, 50, 30}},
      {"straight, tolerance 0.5", {{10, 10}, {10, 10}, {50, 30}, {50, 30}}, 0.5, {10, 10, 50, 30}},
      {"straight, tolerance 1e-300",
       {{10, 10}, {10, 10}, {50, 30}, {50, 30}},
       1e-300,
       {10, 10, 50, 30}},
      {"arch, tolerance 0.5 finds the exact top", arch, 0.5, {0, -7.5, 10, 0.5}},
      {"no tolerance is read as none", arch, -3, {0, -7.5, 10, 0}},
      {"tolerance not a number", arch, NAN, {0, -7.5, 10, 0}},
  };
  for (const auto& c : cases) {
    const FRect box = Bounds(c.c, c.d);
    EXPECT_EQ(box, c.expected) << c.why << ": " << box.left << "," << box.top << "," << box.right
                               << "," << box.bottom;
    if (c.d >= 1) {
      EXPECT_EQ(PlainBounds(c.c, c.d, 100000), c.expected) << c.why;
    }
  }
  // The case that needs the closed edge: the plain loop does not end.
  EXPECT_FALSE(PlainBounds(cases[8].c, 0.5, 100000));
}

TEST(Bezier, BoundsFromToleranceOneOnAreExactlyThoseOfThePlainWalk) {
  for (const Points& c : RandomSegments(300, 41)) {
    for (const double d : {1.0, 1.5, 2.0, 3.75, 10.0, 100.0}) {
      const auto plain = PlainBounds(c, d, 1000000);
      ASSERT_TRUE(plain) << c.p0 << c.p1 << c.p2 << c.p3 << " " << d;
      ASSERT_EQ(Bounds(c, d), *plain) << c.p0 << c.p1 << c.p2 << c.p3 << " " << d;
    }
  }
}

TEST(Bezier, BoundsCoverTheCurveWithinTheTolerance) {
  int endless = 0;
  for (const Points& c : RandomSegments(300, 43)) {
    const FRect tight = TightBox(c);
    const double eps = 1e-9 * Scale(c);
    for (const double d : {1e-300, 0.25, 0.5, 0.999, 1.0, 2.0, 5.0}) {
      if (d < 1 && !PlainBounds(c, d, 3000)) ++endless;
      const FRect box = Bounds(c, d);
      for (int i = 0; i <= 256; ++i) {
        const FPoint p = Evaluate(c, i / 256.0);
        ASSERT_TRUE(box.left - eps <= p.x && p.x <= box.right + eps && box.top - eps <= p.y &&
                    p.y <= box.bottom + eps)
            << c.p0 << c.p1 << c.p2 << c.p3 << " " << d << " t=" << i / 256.0;
      }
      // Below 1 the box is tight but for the growth of a degenerate box by
      // the tolerance. From 1 on, control points within the box grown by
      // the tolerance's whole part join it; where the end points share a
      // coordinate, that growth comes on top of the degenerate one.
      const bool shared = c.p0.x == c.p3.x || c.p0.y == c.p3.y;
      const double slack = (d >= 1 && shared ? 2 * d : d) + eps;
      ASSERT_TRUE(box.left >= tight.left - slack && box.top >= tight.top - slack &&
                  box.right <= tight.right + slack && box.bottom <= tight.bottom + slack)
          << c.p0 << c.p1 << c.p2 << c.p3 << " " << d << ": " << box.left << "," << box.top << ","
          << box.right << "," << box.bottom << " tight " << tight.left << "," << tight.top << ","
          << tight.right << "," << tight.bottom;
    }
  }
  EXPECT_GT(endless, 0);  // the cases the closed test is for did come up
}

TEST(Bezier, BoundsMayPassTheToleranceWhereTheEndPointsShareACoordinate) {
  // The end points share y: the box starts 1 below them, the test box 1
  // further, and the end control 3.5 gets in. The tight bottom is 2.4974.
  const Points c = {{-5.4375, 1.5625}, {-0.875, 1.875}, {-5.25, 3.5}, {2.5625, 1.5625}};
  EXPECT_EQ(Bounds(c, 1).bottom, 3.5);
  EXPECT_NEAR(TightBox(c).bottom, 2.4974, 1e-4);
  EXPECT_EQ(PlainBounds(c, 1, 100000)->bottom, 3.5);
}

TEST(Bezier, WalksEndOnCoordinatesAndSizesBeyondResolution) {
  const double inf = INFINITY, nan = NAN;
  const Points cases[] = {
      {{0, 0}, {nan, 5.0}, {10, 10}, {20, 0}},
      {{0, 0}, {10, 10}, {10, 10}, {nan, nan}},
      {{0, 0}, {inf, 0.0}, {10, 10}, {20, 0}},
      {{-inf, 0.0}, {0, 0}, {10, 10}, {inf, 0.0}},
      {{-1e308, 0.0}, {1e308, 1e308}, {-1e308, -1e308}, {1e308, 0.0}},  // differences overflow
      {{1e15, 1e15}, {1e15 + 0.125, 1e15}, {1e15, 1e15 + 0.25}, {1e15 + 0.5, 1e15 + 0.5}},
      {{0, 0}, {1e-300, 0.0}, {0.0, 1e-300}, {1e-300, 1e-300}},
  };
  for (const Points& c : cases) {
    double param = 0;
    for (const FPoint size : {FPoint(1e-300, 1e-300), FPoint(3, 3), FPoint(inf, inf)}) {
      Bezier b = Make(c);
      kav::HitSegment(b, c.p3, size, param);
    }
    for (const FRect& r : {FRect(0, 0, 5, 5), FRect(c.p3, c.p3), FRect(-inf, -inf, inf, inf)}) {
      Bezier b = Make(c);
      kav::SegmentTouchesRect(b, r);
    }
    for (const double d : {1e-300, 0.5, 1.0, 3.0}) {
      const FRect box = Bounds(c, d);
      // Whatever is finite of the control points is covered.
      for (const FPoint& p : {c.p0, c.p1, c.p2, c.p3}) {
        EXPECT_TRUE(!std::isfinite(p.x) || (box.left <= p.x && p.x <= box.right)) << p;
        EXPECT_TRUE(!std::isfinite(p.y) || (box.top <= p.y && p.y <= box.bottom)) << p;
      }
    }
  }
  // Beyond 2^53 a growth by 1 is lost in rounding, so from tolerance 1 on
  // an end control on the box's edge would never get in under the plain
  // half-open test.
  const Points distant = {{1e17, 0.0}, {1e17, 0.0}, {2e17, 1e17}, {2e17, 1e17}};
  EXPECT_FALSE(PlainBounds(distant, 1, 100000));
  EXPECT_EQ(Bounds(distant, 1), FRect(1e17, 0, 2e17, 1e17));
  for (const Points& grid : RandomSegments(100, 47)) {
    const double k = 0x1p57;  // exact: every coordinate is a multiple of 2^53
    const Points c = {grid.p0 * k, grid.p1 * k, grid.p2 * k, grid.p3 * k};
    const double eps = 1e-9 * Scale(c);
    for (const double d : {0.5, 1.0, 2.0}) {
      const FRect box = Bounds(c, d);
      for (int i = 0; i <= 64; ++i) {
        const FPoint p = Evaluate(c, i / 64.0);
        ASSERT_TRUE(box.left - eps <= p.x && p.x <= box.right + eps && box.top - eps <= p.y &&
                    p.y <= box.bottom + eps)
            << c.p0 << c.p1 << c.p2 << c.p3 << " " << d;
      }
    }
  }

  // A hit size far below the resolution of the coordinates: the walk stops
  // at the deepest division, and a point of the curve still hits.
  const Points big = {{1e6, 1e6}, {2e6, 0.0}, {3e6, 3e6}, {4e6, 1e6}};
  Bezier b = Make(big);
  double param = -1;
  EXPECT_TRUE(kav::HitSegment(b, big.p3, {1e-300, 1e-300}, param));
  EXPECT_EQ(param, 1.0);
}

}  // namespace
