// Measuring one segment: each answer against a value worked out by hand, by
// symmetry or by an independent integration, within the tolerance asked.
#include "geometry/cubic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using kav::Cubic;
using kav::FPoint;

constexpr double kKappa = 0.5522847498307935;  // quarter circle by one segment
constexpr double kPi = 3.14159265358979323846;

// The segment from (100, 0) to (0, 100) about the origin.
const Cubic kQuarter = {{100, 0}, {100.0, 100 * kKappa}, {100 * kKappa, 100.0}, {0, 100}};
const Cubic kLineBare = {{0, 0}, {0, 0}, {10, 0}, {10, 0}};  // direction points on the anchors
const Cubic kLineThirds = {{0, 0}, {10.0 / 3, 0.0}, {20.0 / 3, 0.0}, {10, 0}};  // uniform speed
const Cubic kCusp = {{0, 0}, {10, 10}, {0, 10}, {10, 0}};        // speed 0 at t = 0.5, (5, 7.5)
const Cubic kLoop = {{0, 0}, {120, 100}, {-20, 100}, {100, 0}};  // crosses itself
const Cubic kPoint = {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
const Cubic kArch = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};  // highest at t = 0.5, y = 75

FPoint PointAt(const Cubic& c, double t) { return c.At(t); }

::testing::AssertionResult Near(const FPoint& a, const FPoint& b, double within) {
  const double d = std::hypot(a.x - b.x, a.y - b.y);
  if (d <= within) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << a.x << ", " << a.y << ") is " << d << " from (" << b.x << ", " << b.y << ")";
}

// Simpson's rule over the speed, with many more steps than needed: an
// independent route to the length.
double IntegratedLength(const Cubic& c) {
  const auto speed = [&](double t) {
    const double u = 1 - t;
    const double x =
        3 * (u * u * (c.p1.x - c.p0.x) + 2 * u * t * (c.p2.x - c.p1.x) + t * t * (c.p3.x - c.p2.x));
    const double y =
        3 * (u * u * (c.p1.y - c.p0.y) + 2 * u * t * (c.p2.y - c.p1.y) + t * t * (c.p3.y - c.p2.y));
    return std::hypot(x, y);
  };
  const int n = 200000;
  double sum = speed(0) + speed(1);
  for (int i = 1; i < n; ++i) sum += speed(double(i) / n) * (i % 2 ? 4 : 2);
  return sum / (3.0 * n);
}

TEST(Cubic, SplitTracesTheSameCurve) {
  // The worked example of the halving: (0,0) (0,0) (2.5,0) (5,0), then the rest.
  Cubic first, second;
  kLineBare.Split(0.5, first, second);
  EXPECT_EQ(first.p2, FPoint(2.5, 0.0));
  EXPECT_EQ(first.p3, FPoint(5.0, 0.0));
  EXPECT_EQ(second.p1, FPoint(7.5, 0.0));
  EXPECT_EQ(second.p3, FPoint(10.0, 0.0));
  // Random segments and parameters: each half at u is the whole at the
  // corresponding parameter.
  std::mt19937 random(24);
  std::uniform_real_distribution<double> coordinate(-100, 100), unit(0, 1);
  for (int i = 0; i < 500; ++i) {
    const Cubic c = {{coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)}};
    const double t = unit(random), u = unit(random);
    c.Split(t, first, second);
    EXPECT_TRUE(Near(PointAt(first, u), PointAt(c, t * u), 1e-9));
    EXPECT_TRUE(Near(PointAt(second, u), PointAt(c, t + (1 - t) * u), 1e-9));
    EXPECT_EQ(first.p0, c.p0);
    EXPECT_EQ(second.p3, c.p3);
    EXPECT_EQ(first.p3, second.p0);
  }
}

TEST(Cubic, LengthWithinTheTolerance) {
  struct Case {
    const char* name;
    Cubic c;
    double expected;  // and where it comes from
  };
  const Case cases[] = {
      {"line, points on anchors", kLineBare, 10.0},  // the chord
      {"line in thirds", kLineThirds, 10.0},
      {"quarter circle", kQuarter, IntegratedLength(kQuarter)},
      {"cusp", kCusp, IntegratedLength(kCusp)},
      {"loop", kLoop, IntegratedLength(kLoop)},
      {"zero length", kPoint, 0.0},
  };
  for (const Case& c : cases) {
    for (double tolerance : {1.0, 1e-3, 1e-7}) {
      EXPECT_NEAR(kav::CubicLength(c.c, tolerance), c.expected, tolerance + 1e-9)
          << c.name << " " << tolerance;
    }
  }
  // The one-segment quarter circle is within 0.03 % of the true radius, so
  // its length is that close to the circle's.
  EXPECT_NEAR(kav::CubicLength(kQuarter, 1e-6), 50 * kPi, 50 * kPi * 3e-4);
}

TEST(Cubic, ParameterAtLengthFindsTheArcLength) {
  struct Case {
    const char* name;
    Cubic c;
    double s;
    FPoint expected;
  };
  const double half = IntegratedLength(kQuarter) / 2;
  const double diagonal = 100 * (4 + 3 * kKappa) / 8;  // the midpoint, by symmetry
  const Case cases[] = {
      {"bare line, uneven speed", kLineBare, 3.0, {3, 0}},
      {"line in thirds", kLineThirds, 7.5, {7.5, 0.0}},
      {"quarter circle middle", kQuarter, half, {diagonal, diagonal}},
      {"before the start", kLineThirds, -1.0, {0, 0}},
      {"past the end", kLineThirds, 11.0, {10, 0}},
      {"zero length", kPoint, 1.0, {5, 5}},
  };
  for (const Case& c : cases) {
    const double t = kav::ParameterAtLength(c.c, c.s, 1e-6);
    EXPECT_TRUE(Near(PointAt(c.c, t), c.expected, 2e-6)) << c.name;
  }
}

TEST(Cubic, TangentFollowsTheDirectionOfTravel) {
  struct Case {
    const char* name;
    Cubic c;
    double t;
    FPoint expected;
  };
  const double r = 1 / std::sqrt(2.0);
  const Case cases[] = {
      {"line", kLineThirds, 0.4, {1, 0}},
      {"bare line start, speed 0", kLineBare, 0.0, {1, 0}},
      {"bare line end, speed 0", kLineBare, 1.0, {1, 0}},
      {"quarter circle start", kQuarter, 0.0, {0, 1}},
      {"quarter circle middle", kQuarter, 0.5, {-r, r}},
      {"cusp, leaving", kCusp, 0.5, {0, -1}},
      {"loop, over its top", kLoop, 0.5, {-1, 0}},
      {"zero length", kPoint, 0.3, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(Near(kav::TangentOnCubic(c.c, c.t), c.expected, 1e-12)) << c.name;
}

// The extremes where a coordinate's derivative, a quadratic, vanishes: an
// independent route to the tight bounds.
kav::Extent ExactExtent(const Cubic& c) {
  kav::Extent e;
  e.Add(c.p0);
  e.Add(c.p3);
  for (int axis = 0; axis < 2; ++axis) {
    const auto v = [&](const FPoint& p) { return axis == 0 ? p.x : p.y; };
    // d/dt = 3(a t² + b t + k) with these coefficients.
    const double a = -v(c.p0) + 3 * v(c.p1) - 3 * v(c.p2) + v(c.p3);
    const double b = 2 * (v(c.p0) - 2 * v(c.p1) + v(c.p2));
    const double k = v(c.p1) - v(c.p0);
    std::vector<double> roots;
    if (a == 0) {
      if (b != 0) roots.push_back(-k / b);
    } else if (const double d = b * b - 4 * a * k; d >= 0) {
      roots = {(-b + std::sqrt(d)) / (2 * a), (-b - std::sqrt(d)) / (2 * a)};
    }
    for (double t : roots)
      if (t > 0 && t < 1) e.Add(c.At(t));
  }
  return e;
}

TEST(Cubic, TightBoundsLieWithinTheToleranceOutside) {
  struct Case {
    const char* name;
    Cubic c;
    kav::Extent expected;
  };
  const Case cases[] = {
      {"quarter circle", kQuarter, {0, 0, 100, 100}},
      {"arch, top at 75", kArch, {0, 0, 100, 75}},
      {"horizontal line", kLineBare, {0, 0, 10, 0}},
      {"cusp", kCusp, {0, 0, 10, 7.5}},
      {"loop", kLoop, ExactExtent(kLoop)},
      {"zero length", kPoint, {5, 5, 5, 5}},
  };
  for (const Case& c : cases) {
    for (double tolerance : {2.0, 0.01, 1e-6}) {
      kav::Extent e;
      kav::AddTightBounds(c.c, tolerance, e);
      EXPECT_TRUE(e.left <= c.expected.left && e.left >= c.expected.left - tolerance)
          << c.name << e.left;
      EXPECT_TRUE(e.top <= c.expected.top && e.top >= c.expected.top - tolerance)
          << c.name << e.top;
      EXPECT_TRUE(e.right >= c.expected.right && e.right <= c.expected.right + tolerance)
          << c.name << e.right;
      EXPECT_TRUE(e.bottom >= c.expected.bottom && e.bottom <= c.expected.bottom + tolerance)
          << c.name << " " << tolerance << " " << e.bottom;
    }
  }
}

TEST(Cubic, NearestPointByItsKnownPlace) {
  struct Case {
    const char* name;
    Cubic c;
    FPoint q;
    double limit;
    bool found;
    FPoint point;
  };
  const double diagonal = 100 * (4 + 3 * kKappa) / 8;
  const Case cases[] = {
      {"quarter circle, on its axis", kQuarter, {200, 200}, 1e9, true, {diagonal, diagonal}},
      {"quarter circle, past its start", kQuarter, {100, -50}, 1e9, true, {100, 0}},
      {"quarter circle, on it", kQuarter, {diagonal, diagonal}, 1, true, {diagonal, diagonal}},
      {"line, above it", kLineBare, {3, 4}, 10, true, {3, 0}},
      {"line, beyond its end", kLineThirds, {13, 4}, 10, true, {10, 0}},
      {"line, out of reach", kLineThirds, {3, 4}, 3.9, false, {}},
      {"line, just in reach", kLineThirds, {3, 4}, 4, true, {3, 0}},
      {"zero length", kPoint, {8, 9}, 5, true, {5, 5}},
      {"cusp, at its point", kCusp, {5, 9}, 10, true, {5.0, 7.5}},
      {"loop, above its top", kLoop, {50, 200}, 1e9, true, {50, 75}},
  };
  for (const Case& c : cases) {
    double t = -1, d = -1;
    ASSERT_EQ(kav::NearestOnCubic(c.c, c.q, c.limit, t, d), c.found) << c.name;
    if (!c.found) {
      EXPECT_EQ(t, -1) << c.name;
      continue;
    }
    EXPECT_TRUE(Near(PointAt(c.c, t), c.point, 1e-6)) << c.name;
    EXPECT_NEAR(d, std::hypot(c.q.x - c.point.x, c.q.y - c.point.y), 1e-6) << c.name;
  }
  // The quarter circle's midpoint is t = 0.5 exactly, by symmetry.
  double t = 0, d = 0;
  ASSERT_TRUE(kav::NearestOnCubic(kQuarter, {200, 200}, 1e9, t, d));
  EXPECT_NEAR(t, 0.5, 1e-9);
}

// No sample of the curve lies nearer than the answer.
TEST(Cubic, NearestPointBeatsEverySample) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> coordinate(-100, 100);
  for (int i = 0; i < 200; ++i) {
    const Cubic c = {{coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)},
                     {coordinate(random), coordinate(random)}};
    const FPoint q = {coordinate(random), coordinate(random)};
    double t = 0, d = 0;
    ASSERT_TRUE(kav::NearestOnCubic(c, q, 1e9, t, d));
    for (int k = 0; k <= 2000; ++k) {
      const FPoint p = PointAt(c, k / 2000.0);
      ASSERT_GE(std::hypot(p.x - q.x, p.y - q.y), d - 1e-7) << i << " at " << k;
    }
  }
}

// Points that are not numbers, or whose differences leave the double range,
// end every walk at once instead of halving without end.
TEST(Cubic, SegmentsOutOfRangeEndTheWalks) {
  const double nan = std::nan(""), huge = 1.7e308;
  const Cubic cases[] = {
      {{0, 0}, {nan, 0.0}, {10, 10}, {20, 0}},
      {{-huge, 0.0}, {huge, huge}, {-huge, -huge}, {huge, 0.0}},
      {{0, 0}, {1, 1}, {2, 2}, {HUGE_VAL, 0.0}},
  };
  for (const Cubic& c : cases) {
    kav::Extent e;
    kav::AddTightBounds(c, 1e-9, e);
    (void)kav::CubicLength(c, 1e-9);
    (void)kav::ParameterAtLength(c, 5, 1e-9);
    double t = 0, d = 0;
    (void)kav::NearestOnCubic(c, {1, 1}, HUGE_VAL, t, d);
    EXPECT_TRUE(t >= 0 && t <= 1);
  }
  // A query so far off that every piece lies at the same rounded distance.
  double t = -1, d = -1;
  ASSERT_TRUE(kav::NearestOnCubic(kQuarter, {50.0, -6.9e78}, HUGE_VAL, t, d));
  EXPECT_DOUBLE_EQ(d, 6.9e78);
}

}  // namespace
