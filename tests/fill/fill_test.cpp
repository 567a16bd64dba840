#include "fill/fill.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "base/exception.h"
#include "fill/shapes.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"

namespace {

using kav::Curve;
using kav::CurvePointers;
using kav::Fill;
using kav::FPoint;
using kavtest::CodeOf;
using kavtest::MakePolygon;
using kavtest::MakeRect;

using Curves = std::vector<std::unique_ptr<Curve>>;

void Add(Fill& fill, const Curves& curves) {
  CurvePointers list;
  for (const auto& c : curves) list.Add(c.get());
  fill.AddCurves(list);
}

std::vector<double> Scan(Fill& fill, int x0, int y, int count) {
  std::vector<double> values(count, -1.0);
  fill.ScanLine(x0, y, values.data(), count);
  return values;
}

// count values: `value` on [from, to), 0 elsewhere.
std::vector<double> Row(int count, int from, int to, double value = 1.0) {
  std::vector<double> v(count, 0.0);
  for (int i = from; i < to; ++i) v[i] = value;
  return v;
}

TEST(Fill, SquaresGiveWholeAndHalfPixels) {
  struct Case {
    const char* name;
    int n;
    double left, right;
    std::vector<double> row15;  // x0 = 0, count 30
  };
  std::vector<double> half = Row(30, 11, 20);
  half[10] = half[20] = 0.5;  // the edges at 10.5 and 20.5 cover half a pixel
  const Case cases[] = {
      {"n=1 square 10..20", 1, 10.0, 20.0, Row(30, 10, 20)},
      {"n=4 square 10.5..20.5", 4, 10.5, 20.5, half},
      // Ten additions of 1/10 come to 0.9999999999999999; inside must be 1.
      {"n=10 square 10..20", 10, 10.0, 20.0, Row(30, 10, 20)},
      {"n=3 square 10.5..20.5", 3, 10.5, 20.5, half},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curves curves;
    curves.push_back(MakeRect(c.left, 10, c.right, 20));
    Fill fill;
    fill.SetAntiAliasing(c.n);
    Add(fill, curves);
    EXPECT_EQ(Scan(fill, 0, 15, 30), c.row15);
  }
}

TEST(Fill, NestedSquaresLeaveAHoleWhateverTheirDirections) {
  std::vector<double> expected = Row(30, 0, 30);
  for (int i = 10; i < 20; ++i) expected[i] = 0.0;
  for (bool outerReversed : {false, true}) {
    for (bool innerReversed : {false, true}) {
      SCOPED_TRACE(testing::Message() << outerReversed << innerReversed);
      Curves curves;
      curves.push_back(MakeRect(0, 0, 30, 30, outerReversed));
      curves.push_back(MakeRect(10, 10, 20, 20, innerReversed));
      Fill fill;
      Add(fill, curves);
      EXPECT_EQ(Scan(fill, 0, 15, 30), expected);
    }
  }
}

TEST(Fill, TheNonZeroRuleFillsWhereTheCurvesWindRound) {
  // Row 15 at n = 1 through the middle of each case, counted by hand from
  // the directions: under non-zero a hole only where the windings cancel.
  struct Case {
    const char* name;
    std::vector<std::vector<FPoint>> polygons;
    std::vector<double> evenOdd, nonZero;  // x0 = 0, count 30
  };
  const std::vector<FPoint> outer = {{0, 0}, {30, 0}, {30, 30}, {0, 30}};
  const std::vector<FPoint> inner = {{10, 10}, {20, 10}, {20, 20}, {10, 20}};
  const std::vector<FPoint> innerReversed = {{10, 10}, {10, 20}, {20, 20}, {20, 10}};
  const std::vector<FPoint> left = {{0, 0}, {20, 0}, {20, 30}, {0, 30}};
  const std::vector<FPoint> right = {{10, 0}, {30, 0}, {30, 30}, {10, 30}};
  const std::vector<FPoint> rightReversed = {{10, 0}, {10, 30}, {30, 30}, {30, 0}};
  // One curve round the outer square and then round the inner one the
  // same way, joined by a seam along x = 10 going down and back up.
  const std::vector<FPoint> twice = {{10, 0},  {30, 0},  {30, 30}, {0, 30},  {0, 0},  {10, 0},
                                     {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
  std::vector<double> hole = Row(30, 0, 30);
  for (int i = 10; i < 20; ++i) hole[i] = 0.0;
  const Case cases[] = {
      {"nested squares, same direction", {outer, inner}, hole, Row(30, 0, 30)},
      {"nested squares, opposite directions", {outer, innerReversed}, hole, hole},
      {"overlapping squares, same direction", {left, right}, hole, Row(30, 0, 30)},
      {"overlapping squares, opposite directions", {left, rightReversed}, hole, hole},
      {"one curve winding twice round the middle", {twice}, hole, Row(30, 0, 30)},
      {"a square twice", {inner, inner}, Row(30, 0, 0), Row(30, 10, 20)},
      {"a square and its reverse", {inner, innerReversed}, Row(30, 0, 0), Row(30, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curves curves;
    for (const auto& p : c.polygons) curves.push_back(MakePolygon(p));
    for (int option : {0, int(Fill::FillNonZero), Fill::FillNonZero | Fill::FillClosedOnly}) {
      SCOPED_TRACE(option);
      Fill fill;
      fill.SetAntiAliasing(1);
      fill.SetOption(option);
      Add(fill, curves);
      EXPECT_EQ(Scan(fill, 0, 15, 30), option ? c.nonZero : c.evenOdd);
    }
  }
}

TEST(Fill, AnOpenCurveIsClosedByALineUnlessClosedOnly) {
  const std::vector<FPoint> u = {{20, 0}, {0, 0}, {0, 20}, {20, 20}};  // open on the right
  struct Case {
    const char* name;
    bool closed;
    int option;
    bool filled;
  };
  const Case cases[] = {
      {"open", false, 0, true},
      {"open, closed only", false, Fill::FillClosedOnly, false},
      {"closed, closed only", true, Fill::FillClosedOnly, true},
      // The closing line runs from the last anchor back to the first, with
      // the curve, so the windings close too.
      {"open, non-zero", false, Fill::FillNonZero, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curves curves;
    curves.push_back(MakePolygon(u, c.closed));
    Fill fill;
    fill.SetOption(c.option);
    Add(fill, curves);
    for (int y = 0; y < 20; ++y) EXPECT_EQ(Scan(fill, 0, y, 25), Row(25, 0, c.filled ? 20 : 0));
  }
}

TEST(Fill, RowsOutsideTheShapeAndCurvesThatCannotCloseStayEmpty) {
  Curves curves;
  curves.push_back(MakePolygon({{5, 5}}, true));  // one knot
  curves.push_back(MakePolygon({}, true));        // none
  curves.push_back(MakeRect(10, 10, 20, 20));
  Fill fill;
  Add(fill, curves);
  for (int y : {0, 9}) EXPECT_EQ(Scan(fill, 0, y, 30), Row(30, 0, 0)) << y;
  EXPECT_EQ(Scan(fill, 0, 10, 30), Row(30, 10, 20));
  for (int y : {20, 21, 100}) EXPECT_EQ(Scan(fill, 0, y, 30), Row(30, 0, 0)) << y;

  Curves lone;
  lone.push_back(MakePolygon({{5, 5}}, false));
  Fill single;
  Add(single, lone);
  for (int y = 0; y < 10; ++y) EXPECT_EQ(Scan(single, 0, y, 10), Row(10, 0, 0)) << y;
}

TEST(Fill, CurvesWithoutFiniteCoordinatesContributeNothing) {
  // No piece of such a curve can be placed on a sub-scanline; flattening
  // it would never end. The others fill as if it were not there.
  Curves curves;
  curves.push_back(MakePolygon({{0, 0}, {double(NAN), 16.0}, {30, 30}}));
  curves.push_back(MakePolygon({{0, 12}, {30.0, double(INFINITY)}, {5, 18}}));
  curves.push_back(MakePolygon({{0, 0}, {4.0, 1e308}, {8, 0}}));  // beyond doubles at n = 4
  curves.push_back(MakeRect(10, 10, 20, 20));
  Fill fill;
  Add(fill, curves);
  for (int y : {9, 15, 19, 20})
    EXPECT_EQ(Scan(fill, 0, y, 30), Row(30, 10, y >= 10 && y < 20 ? 20 : 10)) << y;
}

TEST(Fill, WritesOnlyTheRequestedPixels) {
  Curves curves;
  curves.push_back(MakeRect(-5.5, 0, 40.25, 10));
  struct Case {
    int x0, count;
  };
  // Requests left of, across, inside, right of the shape, and empty ones.
  const Case cases[] = {{-20, 5}, {-8, 6}, {-3, 50}, {2, 7}, {38, 10}, {45, 4}, {3, 0}, {3, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x0 << " " << c.count);
    Fill fill;
    Add(fill, curves);
    const int pad = 4, count = c.count > 0 ? c.count : 0;
    std::vector<double> buffer(count + 2 * pad, 7.0);
    fill.ScanLine(c.x0, 5, buffer.data() + pad, c.count);
    for (int i = 0; i < pad; ++i) {
      EXPECT_EQ(buffer[i], 7.0);
      EXPECT_EQ(buffer[pad + count + i], 7.0);
    }
    for (int k = 0; k < count; ++k) {
      // Exact coverage of pixel x0 + k by [-5.5, 40.25].
      const double x = c.x0 + k;
      const double expected = std::fmax(0.0, std::fmin(x + 1, 40.25) - std::fmax(x, -5.5));
      EXPECT_EQ(buffer[pad + k], expected) << k;
    }
  }
}

TEST(Fill, CurvesAreReachedByTheFirstRowTheyReachInto) {
  struct Case {
    const char* name;
    double top, bottom;
    std::vector<int> rows;  // asked in this order
    std::vector<double> coverage;
  };
  const Case cases[] = {
      // Reached at row 9, whose lower half it covers.
      {"top at 9.5", 9.5, 12, {9, 10, 11, 12}, {0.5, 1, 1, 0}},
      // Between two whole rows: reached by the row it lies in.
      {"within row 10", 10.25, 10.75, {9, 10, 11}, {0, 0.5, 0}},
      // First asked at row 11: rows 9 and 10 of it are passed.
      {"first asked below its top", 9.5, 12, {11, 10, 11}, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Curves curves;
    curves.push_back(MakeRect(0, c.top, 4, c.bottom));
    Fill fill;
    Add(fill, curves);
    for (size_t r = 0; r < c.rows.size(); ++r)
      EXPECT_EQ(Scan(fill, 0, c.rows[r], 4), Row(4, 0, 4, c.coverage[r])) << c.rows[r];
  }
}

TEST(Fill, ConfigurationChecksItsArgumentsAndEndsWithTheFirstRow) {
  Fill fill;
  EXPECT_EQ(CodeOf([&] { fill.SetAntiAliasing(0); }), KV_ERROR_ANTI_ALIASING);
  // Work grows with the sub-scanlines of a row: beyond the most, refused.
  EXPECT_EQ(CodeOf([&] { fill.SetAntiAliasing(Fill::kMaxAntiAliasing + 1); }),
            KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(CodeOf([&] { fill.SetAntiAliasing(1 << 20); }), KV_ERROR_ANTI_ALIASING);
  EXPECT_EQ(fill.GetAntiAliasing(), 4);
  fill.SetAntiAliasing(Fill::kMaxAntiAliasing);
  EXPECT_EQ(fill.GetAntiAliasing(), Fill::kMaxAntiAliasing);
  EXPECT_EQ(CodeOf([&] { fill.ScanLine(0, 0, nullptr, 3); }), KV_ERROR_NULL_POINTER);
  EXPECT_FALSE(fill.IsStarted());
  fill.SetAntiAliasing(2);
  fill.SetOption(1);

  double value = 0;
  fill.ScanLine(0, 0, &value, 1);
  EXPECT_TRUE(fill.IsStarted());
  EXPECT_EQ(CodeOf([&] { fill.SetOption(0); }), KV_ERROR_ORDER);
  EXPECT_EQ(CodeOf([&] { fill.SetAntiAliasing(8); }), KV_ERROR_ORDER);
  EXPECT_EQ(CodeOf([&] { fill.SetAntiAliasing(0); }), KV_ERROR_ORDER);
  EXPECT_EQ(CodeOf([&] { fill.AddCurves(CurvePointers()); }), KV_ERROR_ORDER);
  EXPECT_EQ(fill.GetAntiAliasing(), 2);
  EXPECT_EQ(fill.GetOption(), 1);
}

TEST(Fill, ACurveAddedTwiceCancelsOut) {
  Curves curves;
  curves.push_back(MakeRect(0, 0, 8, 8));
  Fill fill;
  Add(fill, curves);
  Add(fill, curves);
  EXPECT_EQ(Scan(fill, 0, 4, 8), Row(8, 0, 0));
}

TEST(Fill, RunningOutOfMemoryLosesNoCrossing) {
  Curves curves;
  curves.push_back(MakeRect(1.5, 0, 6.25, 8));
  curves.push_back(MakeRect(3, 2, 4, 6));
  using Values = std::array<double, 8>;
  std::vector<Values> expectedRows(9);
  {
    Fill fill;
    Add(fill, curves);
    for (int y = 0; y < 9; ++y) fill.ScanLine(0, y, expectedRows[y].data(), 8);
  }
  // Nothing in the attempt but the filler allocates.
  CurvePointers list;
  for (const auto& c : curves) list.Add(c.get());
  const long failures = kavtest::ForEachFailingAllocation([&] {
    bool scanning = false;
    try {
      Fill fill;
      fill.AddCurves(list);
      scanning = true;
      for (int y = 0; y < 9; ++y) {
        Values row;
        row.fill(-1.0);
        try {
          fill.ScanLine(0, y, row.data(), 8);
        } catch (const std::bad_alloc&) {
          for (double v : row) EXPECT_EQ(v, 0.0) << y;
          fill.ScanLine(0, y, row.data(), 8);  // the retry gets the whole row
        }
        EXPECT_TRUE(row == expectedRows[y]) << y;
      }
    } catch (const std::bad_alloc&) {
      EXPECT_FALSE(scanning);  // a failing row is retried above, never lost
    }
  });
  EXPECT_GT(failures, 0);
}

TEST(Fill, AScanThatRunsOutOfMemoryLeavesTheFillerToBeConfigured) {
  // An open U and a square: with the option changed after the failed
  // first row, the U is closed by its line again.
  Curves curves;
  curves.push_back(MakePolygon({{20, 0}, {0, 0}, {0, 20}, {20, 20}}, false));
  curves.push_back(MakeRect(30, 0, 40, 20));
  CurvePointers list;
  for (const auto& c : curves) list.Add(c.get());
  const long failures = kavtest::ForEachFailingAllocation([&] {
    std::unique_ptr<Fill> fill;
    try {
      fill.reset(new Fill);
      fill->AddCurves(list);
      fill->SetOption(Fill::FillClosedOnly);
    } catch (const std::bad_alloc&) {
      return;  // before the scan
    }
    std::vector<double> row, square, none;
    try {
      row.assign(45, -1.0);
      square = Row(45, 30, 40);
      none = Row(45, 0, 0);
    } catch (const std::bad_alloc&) {
      return;
    }
    try {
      fill->ScanLine(0, 10, row.data(), 45);
    } catch (const std::bad_alloc&) {
      EXPECT_EQ(row, none);
      row.clear();
    }
    if (!row.empty()) {
      EXPECT_TRUE(fill->IsStarted());
      EXPECT_EQ(row, square);
      return;
    }
    row.assign(45, -1.0);
    EXPECT_FALSE(fill->IsStarted());
    fill->SetOption(0);
    fill->SetAntiAliasing(2);
    fill->AddCurves(CurvePointers());
    fill->ScanLine(0, 10, row.data(), 45);
    std::vector<double> both = Row(45, 0, 20);
    for (int i = 30; i < 40; ++i) both[i] = 1.0;
    EXPECT_EQ(row, both);
  });
  EXPECT_GT(failures, 0);
}

TEST(Fill, AResetFillerFillsAsANewOne) {
  // The first fill: a square, closed curves only, under the non-zero rule
  // at n = 1, left untouched, stopped halfway or scanned through. The
  // second: an open triangle, whose coverage shows its n and its closing line.
  Curves first, second;
  first.push_back(MakeRect(10, 10, 20, 20));
  second.push_back(MakePolygon({{2, 2}, {30, 9}, {5, 25}}, false));
  const auto rows = [](Fill& fill) {
    std::vector<std::vector<double>> out;
    for (int y = 0; y < 30; ++y) out.push_back(Scan(fill, 0, y, 32));
    return out;
  };
  Fill fresh;
  Add(fresh, second);
  const auto expected = rows(fresh);
  const struct {
    const char* name;
    int rowsScanned;
  } cases[] = {{"configured only", 0}, {"stopped halfway", 15}, {"scanned through", 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fill fill;
    fill.SetAntiAliasing(1);
    fill.SetOption(Fill::FillClosedOnly | Fill::FillNonZero);
    Add(fill, first);
    for (int y = 0; y < c.rowsScanned; ++y) Scan(fill, 0, y, 32);
    fill.Reset();
    EXPECT_FALSE(fill.IsStarted());
    EXPECT_EQ(fill.GetAntiAliasing(), 4);
    EXPECT_EQ(fill.GetOption(), 0);
    Add(fill, second);
    EXPECT_EQ(rows(fill), expected);
  }
}

TEST(Fill, SpansGiveTheRowInRunsOfEqualCoverage) {
  // Two routes to one row: per pixel, and as runs.
  std::mt19937 random(1219);
  Curves curves;
  curves.push_back(kavtest::MakeCurve(kavtest::EllipseKnots({40.3, 30.2}, 30, 22), true));
  curves.push_back(MakeRect(20, 20, 60.5, 40.25));
  curves.push_back(MakePolygon({{5, 5}, {70, 50}, {10, 55}}));
  for (int option : {0, int(Fill::FillNonZero)})
    for (int n : {1, 4, 16, 100}) {
      SCOPED_TRACE(testing::Message() << "option " << option << " n=" << n);
      Fill byPixel, byRun;
      for (Fill* f : {&byPixel, &byRun}) {
        f->SetOption(option);
        f->SetAntiAliasing(n);
        Add(*f, curves);
      }
      std::vector<kav::CoverageSpan> spans;
      for (int y = 0; y < 60; ++y) {
        const int x0 = -3 + y % 7, count = 50 + y % 30;
        const std::vector<double> values = Scan(byPixel, x0, y, count);
        byRun.ScanSpans(x0, y, count, spans);
        std::vector<double> fromSpans(count, 0.0);
        int next = x0;
        for (size_t i = 0; i < spans.size(); ++i) {
          const kav::CoverageSpan& s = spans[i];
          ASSERT_GE(s.x, next) << y;  // in order, not overlapping
          ASSERT_GT(s.length, 0) << y;
          ASSERT_LE(s.x + s.length, x0 + count) << y;
          EXPECT_GT(s.coverage, 0.0) << y;
          if (i > 0 && spans[i - 1].x + spans[i - 1].length == s.x) {
            EXPECT_NE(spans[i - 1].coverage, s.coverage) << y;  // runs are whole
          }
          for (int k = 0; k < s.length; ++k) fromSpans[std::size_t(s.x - x0 + k)] = s.coverage;
          next = s.x + s.length;
        }
        EXPECT_EQ(fromSpans, values) << y;
      }
    }
}

TEST(Fill, RowsAskedOverOtherPixelsGetTheirOwnCoverage) {
  // Parts wholly beside the pixels of one row are taken as their chords for
  // it; a later row asked over those pixels must still get the outline
  // itself. Two routes: one filler asked over changing pixels, one over
  // all of them every row; they take their lines apart, each within the
  // tolerance (1/16 of a pixel at n = 4) of the outline along every line,
  // so they agree to twice that, where a chord left standing for a whole
  // arc would be pixels off.
  Curves curves;
  curves.push_back(kavtest::MakeCurve(kavtest::EllipseKnots({30.3, 20.4}, 25, 17), true));
  curves.push_back(kavtest::MakeCurve(kavtest::EllipseKnots({31.1, 19.8}, 9, 12), true));
  for (int option : {0, int(Fill::FillNonZero)}) {
    SCOPED_TRACE(option);
    Fill narrow, wide;
    for (Fill* f : {&narrow, &wide}) {
      f->SetOption(option);
      Add(*f, curves);
    }
    for (int y = 0; y < 40; ++y) {
      const std::vector<double> all = Scan(wide, 0, y, 60);
      // Every third row over all the pixels, the others over a strip right
      // of the middle that the outer ellipse's left quarters lie beside.
      const bool whole = y % 3 == 2;
      const int x0 = whole ? 0 : 32, count = whole ? 60 : 10;
      const std::vector<double> part = Scan(narrow, x0, y, count);
      for (int k = 0; k < count; ++k)
        EXPECT_NEAR(part[std::size_t(k)], all[std::size_t(x0 + k)], 2.0 / 16) << y << " " << k;
    }
  }
}

TEST(Fill, FarCoordinatesFillTheRowsAskedAndNothingElse) {
  // Straight edges far out are crossed exactly; a segment whose direction
  // points lie far out gives a defined coverage. Either way a row costs what
  // its sub-scanlines ask (the test program's time limit would notice
  // otherwise).
  for (double reach : {1e3, 1e7, 1e15, 1e100, 1e300}) {
    SCOPED_TRACE(reach);
    Curves straight, bent;
    // A square reaching far to the left, up and down: its inside rows are whole.
    straight.push_back(MakeRect(-reach, -reach, 20.5, reach));
    // A triangle with a far apex: its near edges are exact.
    straight.push_back(MakePolygon({FPoint(30.0, 10.0), FPoint(40.0, 10.0), FPoint(35.0, reach)}));
    bent.push_back(kavtest::MakeCurve(
        {{{50, 5}, {50, 5}, {reach, -reach}}, {{60, 5}, {-reach, reach}, {60, 5}}}, false));
    for (int option : {0, int(Fill::FillNonZero)}) {
      SCOPED_TRACE(option);
      Fill fill, other;
      fill.SetOption(option);
      other.SetOption(option);
      Add(fill, straight);
      Add(other, bent);
      for (int y = 0; y < 32; ++y) {
        const std::vector<double> row = Scan(fill, 0, y, 45);
        std::vector<double> expected = Row(45, 0, 20);
        expected[20] = 0.5;
        if (y >= 10) {
          // The triangle's sides run from (30, 10) and (40, 10) to (35, reach):
          // its pixels at 35 ± 4 are whole from row 10 on for every reach here.
          for (int k = 31; k < 39; ++k) expected[std::size_t(k)] = 1.0;
        }
        for (int k : {0, 19, 20, 21, 29, 31, 34, 38, 41})
          EXPECT_EQ(row[std::size_t(k)], expected[std::size_t(k)]) << y << " " << k;
        for (double v : Scan(other, 0, y, 45)) {
          EXPECT_GE(v, 0.0) << y;
          EXPECT_LE(v, 1.0) << y;
        }
      }
    }
  }
}

// --- Against exact areas ---------------------------------------------------

// The area of a simple polygon inside the unit pixel at (px, py) and below
// y = from, by clipping it to those sides.
double PixelArea(const std::vector<FPoint>& polygon, int px, int py, double from = -INFINITY) {
  std::vector<FPoint> poly = polygon, next;
  auto clip = [&](auto inside, auto cross) {
    next.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ia = inside(a), ib = inside(b);
      if (ia) next.push_back(a);
      if (ia != ib) next.push_back(cross(a, b));
    }
    poly.swap(next);
  };
  auto atX = [](double x) {
    return
        [x](FPoint a, FPoint b) { return FPoint(x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)); };
  };
  auto atY = [](double y) {
    return
        [y](FPoint a, FPoint b) { return FPoint(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y); };
  };
  clip([&](FPoint p) { return p.x >= px; }, atX(px));
  clip([&](FPoint p) { return p.x <= px + 1; }, atX(px + 1));
  const double top = std::fmax(py, from);
  if (top >= py + 1) return 0.0;
  clip([&](FPoint p) { return p.y >= top; }, atY(top));
  clip([&](FPoint p) { return p.y <= py + 1; }, atY(py + 1));
  double area = 0;
  for (size_t i = 0; i < poly.size(); ++i) {
    const FPoint a = poly[i], b = poly[(i + 1) % poly.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return std::fabs(area) / 2;
}

bool Cross(FPoint a, FPoint b, FPoint c, FPoint d) {
  auto side = [](FPoint p, FPoint q, FPoint r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

bool IsSimple(const std::vector<FPoint>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j)
      if ((j + 1) % n != i && Cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
  return true;
}

constexpr double kPi = 3.14159265358979323846;

// A blob: anchors round a centre at random radii, handles along the circle's
// tangent; drawn again until its outline does not cross itself.
// Of 4 to 8 knots, or of knots knots.
std::vector<kavtest::KnotPoints> RandomBlob(std::mt19937& random, FPoint c, double radius,
                                            int knots = 0) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (;;) {
    const int count = knots > 0 ? knots : 4 + static_cast<int>(unit(random) * 5);
    std::vector<kavtest::KnotPoints> points;
    for (int i = 0; i < count; ++i) {
      const double angle = (i + 0.8 * unit(random)) * 2 * kPi / count;
      const double r = radius * (0.5 + 0.5 * unit(random));
      const FPoint a(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
      const double h = r * 2 * kPi / count * (0.1 + 0.3 * unit(random));
      const FPoint t(-std::sin(angle) * h, std::cos(angle) * h);
      points.push_back({a, a - t, a + t});
    }
    if (IsSimple(kavtest::Outline(points, 64))) return points;
  }
}

TEST(Fill, CoverageAgreesWithExactPixelAreas) {
  std::mt19937 random(20261218);
  struct Shape {
    const char* name;
    std::vector<kavtest::KnotPoints> knots;
  };
  std::vector<Shape> shapes = {
      {"circle r=12.3", kavtest::EllipseKnots({20.2, 19.7}, 12.3, 12.3)},
      {"circle r=4", kavtest::EllipseKnots({10.5, 10.25}, 4, 4)},
      {"circle r=8, top on a row", kavtest::EllipseKnots({15.3, 12.0}, 8, 8)},
      {"ellipse 17x6", kavtest::EllipseKnots({25.1, 12.6}, 17, 6)},
      {"ellipse 5x15", kavtest::EllipseKnots({12.3, 20.8}, 5, 15)},
      // Long shallow pieces at the top and bottom meet a sub-scanline far
      // from their ends.
      {"circle r=60", kavtest::EllipseKnots({70.3, 66.6}, 60, 60)},
      {"ellipse 90x9", kavtest::EllipseKnots({95.6, 14.2}, 90, 9)},
  };
  for (int i = 0; i < 6; ++i) shapes.push_back({"blob", RandomBlob(random, {22.5, 21.7}, 18)});
  // Enough segments that a row reaches only some of the edges its first row gave.
  for (int i = 0; i < 2; ++i)
    shapes.push_back({"blob of 24 knots", RandomBlob(random, {24.5, 24.2}, 20, 24)});

  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const std::vector<FPoint> outline = kavtest::Outline(shape.knots, 200);
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
    for (const FPoint& p : outline) {
      top = std::fmin(top, p.y), bottom = std::fmax(bottom, p.y);
      left = std::fmin(left, p.x), right = std::fmax(right, p.x);
    }
    const int x0 = static_cast<int>(std::floor(left)) - 1;
    const int count = static_cast<int>(std::ceil(right)) + 1 - x0;
    const int y0 = static_cast<int>(std::floor(top)) - 1;
    const int y1 = static_cast<int>(std::ceil(bottom)) + 1;
    std::vector<double> exactAreas;
    for (int y = y0; y < y1; ++y)
      for (int k = 0; k < count; ++k) exactAreas.push_back(PixelArea(outline, x0 + k, y));

    Curves curves;
    curves.push_back(kavtest::MakeCurve(shape.knots, true));
    // The outlines are simple: both rules fill them alike.
    for (int n : {4, 16})
      for (int option : {0, int(Fill::FillNonZero)}) {
        SCOPED_TRACE(testing::Message() << "n=" << n << " option " << option);
        Fill fill;
        fill.SetAntiAliasing(n);
        fill.SetOption(option);
        Add(fill, curves);
        double total = 0, exactTotal = 0, edgeError = 0, worst = 0;
        int edgePixels = 0;
        for (int y = y0; y < y1; ++y) {
          const std::vector<double> row = Scan(fill, x0, y, count);
          for (int k = 0; k < count; ++k) {
            const double exact = exactAreas[std::size_t((y - y0) * count + k)];
            total += row[k];
            exactTotal += exact;
            worst = std::fmax(worst, std::fabs(row[k] - exact));
            if (exact > 1e-12 && exact < 1 - 1e-12) {
              edgeError += std::fabs(row[k] - exact);
              ++edgePixels;
            }
          }
        }
        EXPECT_NEAR(total, exactTotal, 0.01 * exactTotal);
        ASSERT_GT(edgePixels, 0);
        EXPECT_LT(edgeError / edgePixels, 1.0 / n);
        // Each sub-scanline is sampled along its middle where the outline
        // actually crosses it, so no pixel is off by more than a part of one.
        EXPECT_LT(worst, 2.0 / n);
      }
  }
}

}  // namespace
