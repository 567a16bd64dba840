// Work that follows the rows and steps asked for, not the size of the
// coordinates: one segment with its control points at ±10^k, for k = 2 …
// 300, filled over 32 rows of 600 pixels (the segment closed by its chord,
// n = 4) and stepped for 300 points (interval 15, default resolution).
// The program first prints, for every k, the median time of each over
// repeated runs and how far the slowest k is from the fastest; then the
// benchmarks time a few k the usual way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "fill/fill.h"
#include "geometry/point.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/knot.h"
#include "model/parts.h"
#include "steps/steps.h"

namespace {

using kav::FPoint;

constexpr int kRows = 32, kWidth = 600, kSteps = 300;

// From (−10^k, −10^k) with its forward point at (10^k, −10^k) to (10^k, 10^k)
// with its backward point at (−10^k, 10^k): an S that sweeps the whole
// range, crossing the rows asked near the origin.
std::unique_ptr<kav::Curve> FarSegment(int k) {
  const double r = std::pow(10.0, k);
  std::unique_ptr<kav::Curve> curve(new kav::Curve);
  const int a = curve->AddKnot(FPoint(-r, -r), kav::IndexAppend);
  curve->GetKnot(a)->SetPoint(FPoint(r, -r), kav::PartForward);
  curve->GetKnot(a)->SetFlags(curve->GetKnot(a)->GetFlags() | kav::Knot::ForwardOut);
  const int b = curve->AddKnot(FPoint(r, r), kav::IndexAppend);
  curve->GetKnot(b)->SetPoint(FPoint(-r, r), kav::PartBackward);
  curve->GetKnot(b)->SetFlags(curve->GetKnot(b)->GetFlags() | kav::Knot::BackwardOut);
  return curve;
}

double FillRows(const kav::Curve& curve) {
  kav::Fill fill;
  kav::CurvePointers list;
  list.Add(&curve);
  fill.AddCurves(list);
  std::vector<double> row(kWidth);
  double sum = 0;
  for (int y = 0; y < kRows; ++y) {
    fill.ScanLine(-kWidth / 2, y - kRows / 2, row.data(), kWidth);
    sum += row[kWidth / 2];
  }
  return sum;
}

double TakeSteps(const kav::Curve& curve) {
  kav::Steps steps;
  kav::CurvePointers list;
  list.Add(&curve);
  steps.AddCurves(list);
  steps.SetInterval(15);
  FPoint p;
  double sum = 0;
  for (int i = 0; i < kSteps && steps.NextPoint(p); ++i) sum += p.x;
  return sum;
}

template <class Work>
double MedianMicroseconds(Work work) {
  constexpr int kRepetitions = 7, kIterations = 20;
  std::vector<double> times;
  volatile double sink = 0;
  for (int r = 0; r < kRepetitions; ++r) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kIterations; ++i) sink = sink + work();
    times.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
            .count() /
        kIterations);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void PrintFlatness() {
  std::printf("k: fill of %d rows / %d steps, median microseconds\n", kRows, kSteps);
  double fillLow = INFINITY, fillHigh = 0, stepsLow = INFINITY, stepsHigh = 0;
  for (int k = 2; k <= 300; ++k) {
    const std::unique_ptr<kav::Curve> curve = FarSegment(k);
    const double fill = MedianMicroseconds([&] { return FillRows(*curve); });
    const double steps = MedianMicroseconds([&] { return TakeSteps(*curve); });
    fillLow = std::min(fillLow, fill), fillHigh = std::max(fillHigh, fill);
    stepsLow = std::min(stepsLow, steps), stepsHigh = std::max(stepsHigh, steps);
    std::printf("%3d: %8.1f %8.1f%s", k, fill, steps, k % 4 == 1 ? "\n" : "   ");
  }
  std::printf("\nfill  %.1f to %.1f us (slowest / fastest %.2f)\n", fillLow, fillHigh,
              fillHigh / fillLow);
  std::printf("steps %.1f to %.1f us (slowest / fastest %.2f)\n\n", stepsLow, stepsHigh,
              stepsHigh / stepsLow);
}

void BM_FarFill(benchmark::State& state) {
  const std::unique_ptr<kav::Curve> curve = FarSegment(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(FillRows(*curve));
}
BENCHMARK(BM_FarFill)->Arg(2)->Arg(7)->Arg(30)->Arg(100)->Arg(300)->ArgName("k");

void BM_FarSteps(benchmark::State& state) {
  const std::unique_ptr<kav::Curve> curve = FarSegment(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TakeSteps(*curve));
}
BENCHMARK(BM_FarSteps)->Arg(2)->Arg(7)->Arg(30)->Arg(100)->Arg(300)->ArgName("k");

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintFlatness();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
