// Walking and growing the knots of a curve, against std::deque of the same
// owning pointers: drawing, filling and hit testing index every knot on each
// redraw, and the pen prepends or appends one knot per click.
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>

#include "model/curve.h"

namespace {

constexpr int kKnots = 4096;

void BM_CurveIndexWalk(benchmark::State& state) {
  kav::Curve curve;
  for (int i = 0; i < kKnots; ++i) curve.AddKnot(kav::FPoint(i, i & 7), kav::IndexPrepend);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < curve.GetKnotCount(); ++i) sum += curve.GetKnot(i)->GetAnchor().y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKnots);
}
BENCHMARK(BM_CurveIndexWalk);

void BM_StdDequeIndexWalk(benchmark::State& state) {
  std::deque<std::unique_ptr<kav::Knot>> knots;
  for (int i = 0; i < kKnots; ++i) {
    knots.emplace_front(new kav::Knot());
    knots.front()->MoveTo(kav::FPoint(i, i & 7), kav::PartKnot);
  }
  for (auto _ : state) {
    double sum = 0;
    for (std::size_t i = 0; i < knots.size(); ++i) sum += knots[i]->GetAnchor().y;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kKnots);
}
BENCHMARK(BM_StdDequeIndexWalk);

// A stroke drawn from its first knot: every knot goes in front.
void BM_CurvePrepend(benchmark::State& state) {
  for (auto _ : state) {
    kav::Curve curve;
    for (int i = 0; i < kKnots; ++i) curve.AddKnot(kav::FPoint(i, 0), kav::IndexPrepend);
    benchmark::DoNotOptimize(curve.GetKnotCount());
  }
  state.SetItemsProcessed(state.iterations() * kKnots);
}
BENCHMARK(BM_CurvePrepend);

void BM_StdDequePrepend(benchmark::State& state) {
  for (auto _ : state) {
    std::deque<std::unique_ptr<kav::Knot>> knots;
    for (int i = 0; i < kKnots; ++i) {
      knots.emplace_front(new kav::Knot());
      knots.front()->MoveTo(kav::FPoint(i, 0), kav::PartKnot);
    }
    benchmark::DoNotOptimize(knots.size());
  }
  state.SetItemsProcessed(state.iterations() * kKnots);
}
BENCHMARK(BM_StdDequePrepend);

// The smooth rule on a pulled-out knot, the inner step of dragging a
// direction point.
void BM_SmoothRule(benchmark::State& state) {
  kav::Knot knot;
  knot.PullOut(kav::FPoint(3, 4), true);
  double x = 0;
  for (auto _ : state) {
    knot.MoveTo(kav::FPoint(5 + x, 7.0), kav::PartForward);
    x += 0.001;
    benchmark::DoNotOptimize(knot.GetBackward());
  }
}
BENCHMARK(BM_SmoothRule);

}  // namespace
