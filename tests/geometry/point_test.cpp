/*
 * Checks the point arithmetic and the free functions built on it against results that can be
 * worked out by hand. Values that come out exactly in binary are compared for equality, while most
 * rotated or snapped ones get a small tolerance. Coincident points, division by zero, NaN and
 * values outside the int range each have a defined answer that callers can count on.
 */
#include "geometry/point.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

using kav::FPoint;
constexpr double kPi = 3.141592653589793;

TEST(FPoint, ArithmeticIsComponentWise) {
  FPoint a(1.0, 2.0);
  const FPoint b(3, -4);  // from ints, exactly
  EXPECT_EQ(a + b, FPoint(4.0, -2.0));
  EXPECT_EQ(a - b, FPoint(-2.0, 6.0));
  EXPECT_EQ(-a, FPoint(-1.0, -2.0));
  EXPECT_EQ(a * 2.5, FPoint(2.5, 5.0));
  EXPECT_EQ(b / 2.0, FPoint(1.5, -2.0));
  EXPECT_EQ((a += b), FPoint(4.0, -2.0));
  EXPECT_EQ((a -= b), FPoint(1.0, 2.0));
  const FPoint inf = FPoint(1.0, -1.0) / 0.0;  // IEEE, not guarded
  EXPECT_TRUE(std::isinf(inf.x) && inf.x > 0 && std::isinf(inf.y) && inf.y < 0);
  // Comparison is exact: 1e-15 is only a few units in the last place of 1.0 and still makes the
  // points differ.
  EXPECT_NE(FPoint(0.0, 1.0), FPoint(0.0, 1.0 + 1e-15));
}

TEST(FPoint, RoundsHalfAwayFromZero) {
  const struct {
    double v;
    int expected;
  } cases[] = {{0.5, 1},
               {-0.5, -1},
               {-0.49, 0},
               {2.5, 3},
               {-2.5, -3},
               {2.4999, 2},
               {-0.4, 0},
               {0.0, 0},
               {-1e-300, 0},
               {7.0, 7},
               // past the int range: held at its ends; NaN has no nearer end
               {2147483646.6, INT_MAX},
               {2147483647.5, INT_MAX},
               {1e300, INT_MAX},
               {HUGE_VAL, INT_MAX},
               {-2147483648.4, INT_MIN},
               {-2147483649.0, INT_MIN},
               {-HUGE_VAL, INT_MIN},
               {std::nan(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(kav::RoundToInt(c.v), c.expected) << c.v;
  const POINT p = kav::RoundPoint(FPoint(1.5, -1.5));
  EXPECT_EQ(p.x, 2);
  EXPECT_EQ(p.y, -2);
}

TEST(FPoint, DistanceInterpolationAndReflection) {
  EXPECT_EQ(kav::Distance(FPoint(1.0, 1.0), FPoint(4.0, 5.0)), 5.0);
  // Overflow-safe: the squares would overflow a double.
  EXPECT_DOUBLE_EQ(kav::Distance(FPoint(0.0, 0.0), FPoint(3e200, 4e200)), 5e200);
  EXPECT_EQ(kav::Interpolate(FPoint(0.0, 10.0), FPoint(10.0, 20.0), 0.25), FPoint(2.5, 12.5));
  EXPECT_EQ(kav::Reflect(FPoint(1.0, 2.0), FPoint(3.0, 3.0)), FPoint(5.0, 4.0));
  EXPECT_EQ(kav::PointAtDistance(FPoint(0.0, 0.0), FPoint(3.0, 4.0), 10.0), FPoint(6.0, 8.0));
  // Coincident points give no direction, so the start comes back instead of the NaN that dividing
  // by a zero distance would yield.
  EXPECT_EQ(kav::PointAtDistance(FPoint(2.0, 2.0), FPoint(2.0, 2.0), 10.0), FPoint(2.0, 2.0));
  const FPoint r = kav::Rotate(FPoint(1.0, 0.0), kPi / 2);
  EXPECT_NEAR(r.x, 0.0, 1e-15);
  EXPECT_NEAR(r.y, 1.0, 1e-15);
}

TEST(FPoint, SnapsToTheNearest45Degrees) {
  const FPoint o(0.0, 0.0);
  FPoint s = kav::SnapTo45(FPoint(10.0, 4.0), o);  // 21.8°: stays on 0°
  EXPECT_NEAR(s.x, std::sqrt(116.0), 1e-12);
  EXPECT_NEAR(s.y, 0.0, 1e-12);
  // The switch lies at tan 22.5°, about 0.4142: the slope 0.40 above stayed on the axis, 0.42
  // crosses over. The distance from the origin is kept.
  s = kav::SnapTo45(FPoint(10.0, 4.2), o);  // just past 22.5°: 45°
  EXPECT_NEAR(s.x, s.y, 1e-12);
  EXPECT_NEAR(kav::Distance(s, o), std::hypot(10.0, 4.2), 1e-12);

  // Angles are taken about the given origin: (12, 13) about (10, 10) is the offset (2, 3), at
  // 56.3°, which is nearer 45° than 90°.
  const struct {
    FPoint q, origin;
    double degrees;
  } cases[] = {
      {{-10.0, 1.0}, {0.0, 0.0}, 180.0}, {{0.0, -5.0}, {0.0, 0.0}, 270.0},
      {{-3.0, -3.2}, {0.0, 0.0}, 225.0}, {{12.0, 13.0}, {10.0, 10.0}, 45.0},
      {{1.0, -1.2}, {0.0, 0.0}, 315.0},  {{1.0, -2.5}, {0.0, 0.0}, 270.0},
  };
  for (const auto& c : cases) {
    const FPoint p = kav::SnapTo45(c.q, c.origin);
    const double rad = c.degrees * kPi / 180.0;
    const double d = kav::Distance(c.q, c.origin);
    EXPECT_NEAR(p.x, c.origin.x + std::cos(rad) * d, 1e-9) << c.degrees;
    EXPECT_NEAR(p.y, c.origin.y + std::sin(rad) * d, 1e-9) << c.degrees;
  }
  EXPECT_EQ(kav::SnapTo45(FPoint(3.0, 3.0), FPoint(3.0, 3.0)), FPoint(3.0, 3.0));
}

TEST(FPoint, MapsBetweenRectangles) {
  const RECT s = {10, 20, 110, 220}, d = {0, 400, 50, 0};  // d has a mirrored y axis
  EXPECT_EQ(kav::MapPoint(FPoint(10.0, 20.0), s, d), FPoint(0.0, 400.0));
  EXPECT_EQ(kav::MapPoint(FPoint(110.0, 220.0), s, d), FPoint(50.0, 0.0));
  // Each axis has its own fraction: x is 50/100 of 50, y is 50/200 of the way from 400 down to 0,
  // so 300.
  EXPECT_EQ(kav::MapPoint(FPoint(60.0, 70.0), s, d), FPoint(25.0, 300.0));
  // The width, 4000000000, does not fit an int, so the sides must be subtracted in a wider type.
  const RECT big = {-2000000000, -2000000000, 2000000000, 2000000000};
  EXPECT_EQ(kav::MapPoint(FPoint(0.0, 0.0), big, RECT{0, 0, 2, 2}), FPoint(1.0, 1.0));
}

}  // namespace
