#include "geometry/bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace kav {
std::ostream& operator<<(std::ostream& os, const FPoint& p) {
  return os << '(' << p.x << ',' << p.y << ')';
}
}  // namespace kav

namespace {

using kav::Bezier;
using kav::FPoint;
using kav::FRect;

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

}  // namespace
