#include "steps/steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <new>
#include <ostream>
#include <vector>

#include "base/exception.h"
#include "fill/shapes.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "support/alloc_failure.h"

namespace kav {
std::ostream& operator<<(std::ostream& os, const FPoint& p) {
  return os << '(' << p.x << ',' << p.y << ')';
}
}  // namespace kav

namespace {

using kav::Curve;
using kav::CurvePointers;
using kav::FPoint;
using kav::Steps;
using kavtest::MakePolygon;
using Curves = std::vector<std::unique_ptr<Curve>>;
using Points = std::vector<FPoint>;

void Add(Steps& steps, const Curves& curves) {
  CurvePointers list;
  for (const auto& c : curves) list.Add(c.get());
  steps.AddCurves(list);
}

Points Walk(Steps& steps, size_t limit = 10000) {
  Points out;
  FPoint p;
  while (out.size() < limit && steps.NextPoint(p)) out.push_back(p);
  return out;
}

void ExpectNear(const Points& actual, const Points& expected) {
  ASSERT_EQ(actual.size(), expected.size()) << testing::PrintToString(actual);
  for (size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-12) << i;
  }
}

int CodeOf(void (*call)(Steps&), Steps& steps) {
  try {
    call(steps);
  } catch (const kav::Exception& e) {
    return e.code();
  }
  return 0;
}

TEST(Steps, WalksCornerToCornerOrCarried) {
  const Points line = {{0, 0}, {10, 0}};
  const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case {
    const char* name;
    Points knots;
    bool closed;
    double interval;
    int option;
    Points expected;
  };
  const Case cases[] = {
      // ceil(10/3) = 4 steps of 2.5 per run; each knot ends a run.
      {"two knots closed",
       line,
       true,
       3,
       0,
       {{0, 0},
        {2.5, 0.0},
        {5, 0},
        {7.5, 0.0},
        {10, 0},
        {10, 0},
        {7.5, 0.0},
        {5, 0},
        {2.5, 0.0},
        {0, 0}}},
      // Exactly 3 apart along both segments together.
      {"two knots closed, 0x7",
       line,
       true,
       3,
       0x7,
       {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {8, 0}, {5, 0}, {2, 0}}},
      // Every side in three steps of 10/3; each corner ends one run and starts the next.
      {"square",
       square,
       true,
       4,
       0,
       {{0, 0},
        {10 / 3.0, 0.0},
        {20 / 3.0, 0.0},
        {10, 0},
        {10, 0},
        {10.0, 10 / 3.0},
        {10.0, 20 / 3.0},
        {10, 10},
        {10, 10},
        {20 / 3.0, 10.0},
        {10 / 3.0, 10.0},
        {0, 10},
        {0, 10},
        {0.0, 20 / 3.0},
        {0.0, 10 / 3.0},
        {0, 0}}},
      // No corners: one run round the whole square, 40 in ten steps of 4.
      {"square, no corners",
       square,
       true,
       4,
       Steps::StepsNoCorners,
       {{0, 0},
        {4, 0},
        {8, 0},
        {10, 2},
        {10, 6},
        {10, 10},
        {6, 10},
        {2, 10},
        {0, 8},
        {0, 4},
        {0, 0}}},
      // The last run carried: 1 is missing at its end.
      {"square, no corners, last run carried",
       square,
       true,
       4.5,
       Steps::StepsNoCorners | Steps::StepsNoFitClosed,
       {{0, 0},
        {4.5, 0.0},
        {9, 0},
        {10.0, 3.5},
        {10, 8},
        {7.5, 10.0},
        {3, 10},
        {0.0, 8.5},
        {0, 4}}},
      // Runs of length 0 give their one place once each.
      {"coincident knots", {{3, 3}, {3, 3}}, true, 1, 0, {{3, 3}, {3, 3}}},
      // Open: the first anchor comes once, as the start of the first run.
      {"open corner",
       {{0, 0}, {10, 0}, {10, 10}},
       false,
       5,
       0,
       {{0, 0}, {5, 0}, {10, 0}, {10, 0}, {10, 5}, {10, 10}}},
      {"open corner, last run carried",
       {{0, 0}, {10, 0}, {10, 10}},
       false,
       4,
       Steps::StepsNoFitOpen,
       {{0, 0}, {10 / 3.0, 0.0}, {20 / 3.0, 0.0}, {10, 0}, {10, 0}, {10, 4}, {10, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curves curves;
    curves.push_back(MakePolygon(c.knots, c.closed));
    Steps steps;
    steps.SetInterval(c.interval);
    steps.SetOption(c.option);
    Add(steps, curves);
    ExpectNear(Walk(steps), c.expected);
  }
}

TEST(Steps, AClosedCurveStartsAtItsFirstCorner) {
  // Knot 0 has direction points, knots 1 and 2 have none: runs 1→2 and 2→0→1.
  std::vector<kavtest::KnotPoints> knots = {{{0, 0}, {-1, 1}, {1, -1}}, {{10, 0}}, {{10, 10}}};
  Curves curves;
  curves.push_back(kavtest::MakeCurve(knots, true));
  Steps steps;
  steps.SetInterval(1000);
  Add(steps, curves);
  const Points points = Walk(steps);
  ExpectNear(points, {{10, 0}, {10, 10}, {10, 10}, {10, 0}});
}

TEST(Steps, CarryContinuesIntoTheNextCurve) {
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {10, 0}}, true));
  curves.push_back(MakePolygon({{0, 5}, {10, 5}}, false));
  Steps steps;
  steps.SetInterval(3);
  steps.SetOption(0x7);
  Add(steps, curves);
  ExpectNear(Walk(steps, 7), {{0, 0}, {3, 0}, {6, 0}, {9, 0}, {8, 0}, {5, 0}, {2, 0}});
  EXPECT_EQ(steps.GetCarry(), 1.0);
  ExpectNear(Walk(steps), {{1, 5}, {4, 5}, {7, 5}});
  // The end lies exactly one interval on: no point there, nothing left to carry.
  EXPECT_EQ(steps.GetCarry(), 0.0);
}

TEST(Steps, SingleKnotsAndEmptyCurves) {
  for (int option : {0, int(Steps::StepsNoSinglePoint)}) {
    SCOPED_TRACE(option);
    Curves curves;
    curves.push_back(MakePolygon({{4, 5}}, false));
    curves.push_back(MakePolygon({}, false));
    curves.push_back(MakePolygon({{6, 7}}, true));
    Steps steps;
    steps.SetInterval(1);
    steps.SetOption(option);
    Add(steps, curves);
    ExpectNear(Walk(steps), option ? Points{} : Points{{4, 5}, {6, 7}});
  }
}

TEST(Steps, SegmentsWithoutFiniteCoordinatesAreLeftOut) {
  // Knot 1 is not a number: the two segments at it give no polyline, the
  // runs they end are empty, and the last one is walked as usual.
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {double(NAN), 0.0}, {10, 0}, {20, 0}}, false));
  curves.push_back(MakePolygon({{0.0, double(INFINITY)}, {0, 5}}, false));
  Steps steps;
  steps.SetInterval(5);
  Add(steps, curves);
  ExpectNear(Walk(steps), {{10, 0}, {15, 0}, {20, 0}});
}

TEST(Steps, FittedPointsAreEvenlySpacedAlongThePolyline) {
  const Points polygon = {{0, 0}, {17.3, 2.1}, {23.9, 19.4}, {4.2, 27.7}, {-6.1, 11.3}};
  Curves curves;
  curves.push_back(MakePolygon(polygon, true));
  Steps steps;
  steps.SetInterval(3.7);
  steps.SetOption(Steps::StepsNoCorners);
  Add(steps, curves);
  const Points points = Walk(steps);

  // Where each point lies along the polygon, measured independently.
  std::vector<double> starts = {0};
  for (size_t i = 0; i < polygon.size(); ++i) {
    const FPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    starts.push_back(starts.back() + std::hypot(b.x - a.x, b.y - a.y));
  }
  const double length = starts.back();
  const double m = std::ceil(length / 3.7);
  ASSERT_EQ(points.size(), m + 1);
  EXPECT_EQ(points.front(), polygon[0]);
  EXPECT_EQ(points.back(), polygon[0]);
  auto along = [&](FPoint p, size_t index) {
    if (index == points.size() - 1) return length;
    for (size_t i = 0; i < polygon.size(); ++i) {
      const FPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      const double t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) /
                       ((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
      const FPoint q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      if (t >= -1e-12 && t <= 1 + 1e-12 && std::hypot(p.x - q.x, p.y - q.y) < 1e-9)
        return starts[i] + t * (starts[i + 1] - starts[i]);
    }
    ADD_FAILURE() << "off the polygon: " << p;
    return 0.0;
  };
  for (size_t i = 1; i < points.size(); ++i)
    EXPECT_NEAR(along(points[i], i) - along(points[i - 1], i - 1), length / m, 1e-9) << i;
}

TEST(Steps, CurvesAreFlattenedAtTheResolution) {
  // A quarter circle of radius 10: points on it within the flattening error.
  Curves curves;
  const double k = 4.0 * (std::sqrt(2.0) - 1.0) / 3.0 * 10;
  curves.push_back(
      kavtest::MakeCurve({{{10, 0}, {10, 0}, {10.0, k}}, {{0, 10}, {k, 10.0}, {0, 10}}}, false));
  for (double resolution : {0.25, 0.01}) {
    SCOPED_TRACE(resolution);
    Steps steps;
    steps.SetInterval(1);
    steps.SetResolution(resolution);
    Add(steps, curves);
    const Points points = Walk(steps);
    ASSERT_EQ(points.size(), 17u);  // ceil(15.7 / 1) = 16 steps
    for (const FPoint& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, resolution) << p;
    EXPECT_EQ(points.front(), FPoint(10, 0));
    EXPECT_EQ(points.back(), FPoint(0, 10));
  }
}

TEST(Steps, FarCoordinatesCostWhatThePointsTakenAsk) {
  // A segment is divided into a bounded number of pieces and its points
  // come as they are taken, so a host taking 300 of them waits for those
  // (the test program's time limit would notice otherwise). Where the
  // interval is lost in the coordinates' precision, the points that would
  // all fall on one place come once, and the walk still ends.
  for (int k : {2, 7, 15, 100, 300}) {
    SCOPED_TRACE(k);
    const double reach = std::pow(10.0, k);
    Curves curves;
    curves.push_back(kavtest::MakeCurve({{{-reach, -reach}, {-reach, -reach}, {reach, -reach}},
                                         {{reach, reach}, {-reach, reach}, {reach, reach}}},
                                        false));
    for (int option : {0, 0x7}) {
      SCOPED_TRACE(option);
      Steps steps;
      steps.SetInterval(15);
      steps.SetOption(option);
      Add(steps, curves);
      const Points first = Walk(steps, 300);
      // Only the smallest ends before, some 350 units long: fitted, its
      // start and 23 steps; carried, 23 points 15 apart.
      ASSERT_EQ(first.size(), k == 2 ? (option ? 23u : 24u) : 300u);
      EXPECT_EQ(first[0], FPoint(-reach, -reach));
      for (const FPoint& p : first) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p;
    }
    if (k >= 100) {
      Steps steps;
      steps.SetInterval(15);
      Add(steps, curves);
      const Points all = Walk(steps, 100000);
      EXPECT_LT(all.size(), 100000u);  // ended
      EXPECT_EQ(all.back(), FPoint(reach, reach));
    }
  }
}

TEST(Steps, AWalkBegunKeepsItsIntervalAndTheNextRunTakesTheNewOne) {
  // Two runs of 12 units (the corner at (12, 0) ends the first); interval 4
  // for the first, changed to 6 after its first point.
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {12, 0}, {12, 12}}, false));
  Steps steps;
  steps.SetInterval(4);
  Add(steps, curves);
  Points points = Walk(steps, 1);
  steps.SetInterval(6);
  for (const FPoint& p : Walk(steps)) points.push_back(p);
  ExpectNear(points, {{0, 0}, {4, 0}, {8, 0}, {12, 0}, {12, 0}, {12, 6}, {12, 12}});
}

TEST(Steps, AResolutionFinerThanTheDeepestDivisionStillFinishes) {
  // The quarter circle of radius 10 again: at most 4096 pieces of it, each
  // some 0.004 long and so within 2e-7 of the cubic, whatever is asked; the
  // cubic itself strays up to 0.0028 from the circle.
  Curves curves;
  const double k = 4.0 * (std::sqrt(2.0) - 1.0) / 3.0 * 10;
  curves.push_back(
      kavtest::MakeCurve({{{10, 0}, {10, 0}, {10.0, k}}, {{0, 10}, {k, 10.0}, {0, 10}}}, false));
  for (double resolution : {1e-6, 1e-12, 1e-300}) {
    SCOPED_TRACE(resolution);
    Steps steps;
    steps.SetInterval(1);
    steps.SetResolution(resolution);
    EXPECT_EQ(steps.GetResolution(), resolution);  // taken, not refused
    Add(steps, curves);
    const Points points = Walk(steps);
    ASSERT_EQ(points.size(), 17u);
    for (const FPoint& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 10.0, 0.003) << p;
  }
}

TEST(Steps, SettingsAreCheckedAndTheEndRepeats) {
  Steps steps;
  FPoint p(-1, -2);
  EXPECT_EQ(CodeOf(
                [](Steps& s) {
                  FPoint q;
                  s.NextPoint(q);
                },
                steps),
            KV_ERROR_ORDER);  // no interval yet
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetInterval(0); }, steps), KV_ERROR_STEP_INTERVAL);
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetInterval(-1); }, steps), KV_ERROR_STEP_INTERVAL);
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetInterval(NAN); }, steps), KV_ERROR_STEP_INTERVAL);
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetResolution(-1); }, steps), KV_ERROR_STEP_RESOLUTION);
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetResolution(0); }, steps), KV_ERROR_STEP_RESOLUTION);
  EXPECT_EQ(CodeOf([](Steps& s) { s.SetResolution(NAN); }, steps), KV_ERROR_STEP_RESOLUTION);
  EXPECT_EQ(steps.GetInterval(), 0.0);
  EXPECT_EQ(steps.GetResolution(), 0.25);

  steps.SetInterval(5);
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {5, 0}}, false));
  Add(steps, curves);
  ExpectNear(Walk(steps), {{0, 0}, {5, 0}});
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(steps.NextPoint(p));
    EXPECT_EQ(p, FPoint(-1, -2));
  }
  // Curves added after the end are walked next.
  Curves more;
  more.push_back(MakePolygon({{1, 1}}, false));
  Add(steps, more);
  ExpectNear(Walk(steps), {{1, 1}});
}

TEST(Steps, RunningOutOfMemoryLosesNoPoint) {
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {10, 0}, {10, 10}}, true));
  curves.push_back(kavtest::MakeCurve(kavtest::EllipseKnots({20, 20}, 5, 3), true));
  curves.push_back(MakePolygon({{1, 2}}, false));
  auto configure = [](Steps& steps) {
    steps.SetInterval(2.5);
    steps.SetOption(0x2);
  };
  Points expected;
  {
    Steps steps;
    configure(steps);
    Add(steps, curves);
    expected = Walk(steps);
  }
  CurvePointers list;
  for (const auto& c : curves) list.Add(c.get());
  std::vector<FPoint> got(expected.size() + 1);
  const long failures = kavtest::ForEachFailingAllocation([&] {
    size_t count = 0;
    bool walking = false;
    try {
      Steps steps;
      configure(steps);
      steps.AddCurves(list);
      walking = true;
      for (;;) {
        FPoint p(-7, -7);
        bool more;
        try {
          more = steps.NextPoint(p);
        } catch (const std::bad_alloc&) {
          EXPECT_EQ(p, FPoint(-7, -7));
          more = steps.NextPoint(p);  // the same call again continues
        }
        if (!more || count == got.size()) break;
        got[count++] = p;
      }
    } catch (const std::bad_alloc&) {
      EXPECT_FALSE(walking);
      return;
    }
    ASSERT_EQ(count, expected.size());
    for (size_t i = 0; i < count; ++i) EXPECT_EQ(got[i], expected[i]) << i;
  });
  EXPECT_GT(failures, 0);
}

}  // namespace
