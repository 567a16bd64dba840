/*
 * Fixes the rules that the floating-point and integer rectangles keep, running both through one
 * table for intersection. Left and top edges belong to a rectangle and right and bottom edges do
 * not, which decides containment, overlap and the size of squares. Inverted rectangles are valid
 * input: the set operations and containment treat them as if their edges were in order, while
 * inflating keeps them inverted.
 */
#include "geometry/rect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

namespace kav {
// The printers stand in namespace kav so that argument-dependent lookup finds them, both for the
// messages below and from inside gtest when a comparison fails.
std::ostream& operator<<(std::ostream& os, const FRect& r) {
  return os << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << '[' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ']';
}
}  // namespace kav

namespace {

using kav::FPoint;
using kav::FRect;
using kav::Rect;

TEST(Rect, LaidOutAsTheWin32Rect) {
  // Equal sizes mean that Rect adds no field and no virtual table pointer to the four 4-byte edges
  // of a RECT.
  static_assert(sizeof(Rect) == sizeof(RECT) && sizeof(RECT) == 16, "");
  static_assert(sizeof(FRect) == 32 && sizeof(FPoint) == 16, "");
  const RECT host = {1, 2, 3, 4};
  const Rect& r = static_cast<const Rect&>(host);
  EXPECT_EQ(r, Rect(1, 2, 3, 4));
}

TEST(Rect, IntersectsBothTypesAlike) {
  const struct {
    FRect a, b, expected;
    bool ok;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, {10, 0, 10, 10}, true},  // zero width still succeeds
      {{0, 0, 10, 10}, {11, 0, 20, 10}, {0, 0, 0, 0}, false},
      {{10, 10, 0, 0}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},  // inverted this
      {{5, 5, 20, 20}, {10, 10, 0, 0}, {5, 5, 10, 10}, true},  // inverted other
      {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}, true},
      {{0, 0, 10, 10}, {0, 11, 10, 20}, {0, 0, 0, 0}, false},
  };
  for (const auto& c : cases) {
    FRect f = c.a;
    EXPECT_EQ(f.Intersect(c.b), c.ok) << c.a << " " << c.b;
    EXPECT_EQ(f, c.expected) << c.a << " " << c.b;
    // The table holds whole numbers only, so these casts lose nothing and the integer type must
    // give the same answers. After a failed intersection the rectangle is all zeros, not its
    // former value.
    Rect i(int(c.a.left), int(c.a.top), int(c.a.right), int(c.a.bottom));
    const Rect other(int(c.b.left), int(c.b.top), int(c.b.right), int(c.b.bottom));
    EXPECT_EQ(i.Intersect(other), c.ok);
    EXPECT_EQ(i, Rect(int(c.expected.left), int(c.expected.top), int(c.expected.right),
                      int(c.expected.bottom)));
  }
}

TEST(Rect, NormalisesAndTestsEmptiness) {
  FRect r(10, 20, 0, 5);
  r.Normalize();
  EXPECT_EQ(r, FRect(0, 5, 10, 20));
  Rect i(3, 1, 1, 3);
  i.Normalize();
  EXPECT_EQ(i, Rect(1, 1, 3, 3));
  // One side of zero length is enough to be empty; the other may be of any length.
  EXPECT_TRUE(FRect(1, 1, 1, 5).IsEmpty());
  EXPECT_TRUE(FRect(1, 2, 9, 2).IsEmpty());
  EXPECT_FALSE(FRect(10, 10, 0, 0).IsEmpty());  // inverted, not empty
}

TEST(Rect, UnionSkipsEmptyRectangles) {
  FRect r(0, 0, 0, 0);
  r.Union(FRect(1, 2, 3, 4));
  EXPECT_EQ(r, FRect(1, 2, 3, 4));
  // Zero width makes this one empty. Were it counted, the right edge would move to 5 and the
  // bottom to 9.
  r.Union(FRect(5, 5, 5, 9));
  EXPECT_EQ(r, FRect(1, 2, 3, 4));
  r.Union(FRect(10, 10, 5, 0));  // inverted: normalised first
  EXPECT_EQ(r, FRect(1, 0, 10, 10));
}

TEST(Rect, ExtendFromAPointGivesTheBoundsOfThePoints) {
  // Begins as a zero-size rectangle on the first point. Extend has to count that point although
  // the rectangle is empty, which is where it differs from Union.
  FRect r(FPoint(3, 4), FPoint(3, 4));
  for (const FPoint& p : {FPoint(5, -1), FPoint(-2, 2), FPoint(4, 9)}) r.Extend(p);
  EXPECT_EQ(r, FRect(-2, -1, 5, 9));
}

TEST(Rect, InflatesByWholeAmounts) {
  // Amounts are cut towards zero before use: 2.7 moves an edge by 2, -1.5 by -1, and 0.99 not at
  // all. On an inverted axis the edges still move outward: left 10 and right 0 with dx = 1 become
  // 11 and -1.
  const struct {
    FRect r;
    double dx, dy;
    FRect expected;
  } cases[] = {
      {{0, 0, 10, 10}, 0.9, 2.7, {0, -2, 10, 12}},
      {{10, 0, 0, 10}, 1, 0, {11, 0, -1, 10}},
      {{0, 10, 10, 0}, -1.5, 2, {1, 12, 9, -2}},
      {{0, 0, 10, 10}, -0.99, 0.99, {0, 0, 10, 10}},
  };
  for (const auto& c : cases) {
    FRect r = c.r;
    r.Inflate(c.dx, c.dy);
    EXPECT_EQ(r, c.expected) << c.r << " by " << c.dx << "," << c.dy;
  }
}

TEST(Rect, OverlapAndContainmentAreHalfOpen) {
  const FRect a(0, 0, 10, 10);
  EXPECT_TRUE(a.Overlaps(FRect(9, 9, 20, 20)));
  EXPECT_FALSE(a.Overlaps(FRect(10, 0, 20, 10)));  // touching edges
  EXPECT_FALSE(a.Overlaps(FRect(0, 10, 10, 20)));
  EXPECT_TRUE(a.Contains(FPoint(0, 0)));
  EXPECT_FALSE(a.Contains(FPoint(10, 5)));
  EXPECT_FALSE(a.Contains(FPoint(5, 10)));
  EXPECT_TRUE(a.Contains(FPoint(9.999, 9.999)));
  const FRect inverted(10, 10, 0, 0);
  EXPECT_TRUE(inverted.Contains(FPoint(0, 0)));
  EXPECT_FALSE(inverted.Contains(FPoint(10, 10)));
}

TEST(Rect, SquaresHoldExactlyNPositionsPerAxis) {
  // The near edge is the centre less n / 2 in whole numbers, and the far edge is n further: for 5
  // that is 10 - 2 = 8 up to 13, holding the positions 8 to 12. An even n has one more position
  // before the centre than after it.
  EXPECT_EQ(FRect::Square(FPoint(10, 10), 5), FRect(8, 8, 13, 13));
  EXPECT_EQ(FRect::Square(FPoint(10, 10), 4), FRect(8, 8, 12, 12));
  POINT c = {10, 10};
  EXPECT_EQ(Rect::Square(c, 5), Rect(8, 8, 13, 13));
  for (int n = 0; n <= 6; ++n) {
    int inside = 0;
    for (int x = 0; x < 20; ++x) inside += FRect::Square(FPoint(10, 10), n).Contains(FPoint(x, 10));
    EXPECT_EQ(inside, n) << n;
  }
  EXPECT_TRUE(kav::IsNear(FPoint(12, 8), FPoint(10, 10), 5));
  EXPECT_FALSE(kav::IsNear(FPoint(13, 10), FPoint(10, 10), 5));
  EXPECT_FALSE(kav::IsNear(FPoint(10, 10), FPoint(10, 10), 0));
}

TEST(Rect, RoundsOutwardToWholeUnits) {
  // Left and top go down, right and bottom go up, so the result covers the original: -0.5 becomes
  // -1 and 4.0001 becomes 5.
  const RECT r = FRect(-0.5, 1.2, 3.0, 4.0001).RoundOut();
  EXPECT_EQ(static_cast<const Rect&>(r), Rect(-1, 1, 3, 5));
  const RECT whole = FRect(-2, 3, 4, 5).RoundOut();
  EXPECT_EQ(static_cast<const Rect&>(whole), Rect(-2, 3, 4, 5));
  // Edges beyond the int range are held at its ends, and NaN becomes 0, since converting such
  // values to int directly is undefined.
  const RECT huge = FRect(-1e300, std::nan(""), 3e9, HUGE_VAL).RoundOut();
  EXPECT_EQ(static_cast<const Rect&>(huge), Rect(INT_MIN, 0, INT_MAX, INT_MAX));
}

}  // namespace
