// Boolean operations on drawings people make: the union of two round shapes
// of 1,000 knots each, and of 100 overlapping circles. Each is shown next to
// the time the filler needs to cover the same shapes once (every row of
// their box at n = 4), as vs_fill.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "fill/fill.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/knot.h"
#include "model/path.h"
#include "model/path_combine.h"

namespace {

using kav::FPoint;

constexpr double kPi = 3.14159265358979323846;

// Places the knots at equal angles, with the radius swinging between r * (1 - wobble) and r * (1 +
// wobble), lobes times per turn.
std::unique_ptr<kav::Curve> Round(FPoint c, double r, int knots, double wobble, int lobes) {
  auto curve = std::make_unique<kav::Curve>();
  // Handle length, as a fraction of the radius, that makes a cubic follow a circular arc of
  // 1/knots of a turn: about 0.552 for 4 knots, so 16.6 at radius 30.
  const double k = 4.0 / 3.0 * std::tan(kPi / (2.0 * knots));
  for (int i = 0; i < knots; ++i) {
    const double a = 2 * kPi * i / knots;
    const double ri = r * (1.0 + wobble * std::sin(lobes * a));
    const FPoint p(c.x + ri * std::cos(a), c.y + ri * std::sin(a));
    // Perpendicular to the radius, so exact for a circle; with a wobble it leaves out the slope of
    // the radius itself.
    const FPoint t(-ri * std::sin(a) * k, ri * std::cos(a) * k);
    kav::Knot& knot = *curve->GetKnot(curve->AddKnot(p, kav::IndexAppend));
    knot.SetPoint(p + t, kav::PartForward);
    knot.SetPoint(p - t, kav::PartBackward);
    knot.SetFlags(kav::Knot::Smooth | kav::Knot::ForwardOut | kav::Knot::BackwardOut);
  }
  curve->SetClosed(true);
  return curve;
}

// The centres lie about 82 apart, well under the radii of 135 to 165, so the outlines cross.
void TwoLargeShapes(kav::Path& path) {
  path.Curves().Append(Round({300, 200}, 150, 1000, 0.1, 17));
  path.Curves().Append(Round({380, 220}, 150, 1000, 0.1, 23));
}

// Ten by ten centres, 48 apart across and 28 down; with a diameter of 60, neighbours overlap in
// both directions.
void HundredCircles(kav::Path& path) {
  for (int i = 0; i < 100; ++i)
    path.Curves().Append(Round({60.0 + 48 * (i % 10), 60.0 + 28 * (i / 10)}, 30, 4, 0, 1));
}

double FillOnce(const kav::Path& path) {
  kav::CurvePointers list;
  for (int i = 0; i < path.GetCurveCount(); ++i) list.Add(path.Curves().At(i));
  kav::Fill fill;
  fill.AddCurves(list);
  std::vector<double> row(600);
  double sum = 0;
  for (int y = 0; y < 400; ++y) {
    fill.ScanLine(0, y, row.data(), 600);
    // One pixel of each row feeds the result, which the caller keeps alive.
    sum += row[300];
  }
  return sum;
}

template <void (*Make)(kav::Path&)>
void BM_Union(benchmark::State& state) {
  kav::Path source;
  Make(source);
  double fillSeconds = 0;
  {
    const int reps = 20;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) benchmark::DoNotOptimize(FillOnce(source));
    fillSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / reps;
  }
  double total = 0;
  long n = 0;
  for (auto _ : state) {
    // Each union needs shapes not yet combined, so they are rebuilt off the clock.
    state.PauseTiming();
    kav::Path path;
    Make(path);
    state.ResumeTiming();
    // This clock covers Combine alone, whereas the benchmark's own time also includes destroying
    // the path.
    const auto t0 = std::chrono::steady_clock::now();
    kav::Combine(path, kav::CombineUnite, kav::FindCurve);
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++n;
    benchmark::DoNotOptimize(path.GetCurveCount());
  }
  // Mean union time over mean fill time: 50 ms against 5 ms gives 10.
  state.counters["vs_fill"] = n ? total / n / fillSeconds : 0;
}

BENCHMARK(BM_Union<TwoLargeShapes>)
    ->Name("Union/two_1000_knot_shapes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Union<HundredCircles>)->Name("Union/100_circles")->Unit(benchmark::kMillisecond);

}  // namespace
