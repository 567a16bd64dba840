// The search under the cursor, run on every mouse move: a miss and a hit
// found last, on paths of 1,000 to 100,000 knots, next to their limit, a
// linear scan that tests every knot's anchor against the point. The time per knot should stay flat,
// the search being one pass over the path, and a miss within 3× the scan.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "model/find_result.h"
#include "model/path.h"
#include "render/graph.h"

namespace {

constexpr int kKnotsPerCurve = 10;

// Straight curves of ten selected smooth knots with their direction points
// out, stacked on rows 20 units apart; the last curve lies alone at y = 390.
std::unique_ptr<kav::Path> MakePath(int knots) {
  auto path = std::make_unique<kav::Path>();
  const int curves = knots / kKnotsPerCurve;
  for (int c = 0; c < curves; ++c) {
    path->AppendCurve(std::make_unique<kav::Curve>());
    kav::Curve& curve = path->GetCurve(kav::IndexLast);
    const bool last = c == curves - 1;
    const double x0 = last ? 500 : 100 * ((c / 19) % 6);
    const double y = last ? 390 : 20 * (c % 19);
    for (int k = 0; k < kKnotsPerCurve; ++k) {
      const int i = curve.AddKnot(kav::FPoint(x0 + 10 * k, y), kav::IndexAppend);
      curve.GetKnot(i)->PullOut(kav::FPoint(x0 + 10 * k + 3, y), true);
    }
  }
  return path;
}

const kav::Path& PathOf(int knots) {
  static std::map<int, std::unique_ptr<kav::Path>> paths;
  std::unique_ptr<kav::Path>& p = paths[knots];
  if (!p) p = MakePath(knots);
  return *p;
}

void Search(benchmark::State& state, const kav::FPoint& point, bool found) {
  const int knots = static_cast<int>(state.range(0));
  const kav::Path& path = PathOf(knots);
  kav::Graph graph;
  graph.SetViewRect(kav::Rect(0, 0, 600, 400));
  graph.SetBoundRect(kav::Rect(0, 0, 600, 400));
  for (auto _ : state) {
    kav::FindResult result;
    result.point = point;
    if (path.Find(result, graph, kav::FindAll) != found) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations() * knots);
}

// The limit: every knot's anchor read once and tested against the square
// around the search point, nothing else.
void BM_LinearScan(benchmark::State& state) {
  const int knots = static_cast<int>(state.range(0));
  const kav::Path& path = PathOf(knots);
  const kav::FPoint q(55, 10);
  const double half = 3.5;
  const auto near = [&](const kav::FPoint& p) {
    return (p.x - half <= q.x) & (q.x < p.x + half) & (p.y - half <= q.y) & (q.y < p.y + half);
  };
  for (auto _ : state) {
    int hits = 0;
    for (int c = 0; c < path.GetCurveCount(); ++c) {
      const kav::Curve& curve = path.GetCurve(c);
      const kav::Knot* knot = curve.Knots().Data();
      const int n = curve.GetKnotCount();
      for (int k = 0; k < n; ++k) hits += near(knot[k].GetAnchor());
    }
    if (hits != 0) state.SkipWithError("wrong answer");
    benchmark::DoNotOptimize(hits);
  }
  state.SetItemsProcessed(state.iterations() * knots);
}

// Between two rows: no segment is near.
void BM_FindMiss(benchmark::State& state) { Search(state, kav::FPoint(55, 10), false); }
// Halfway along a segment of the last curve, after every knot and segment.
void BM_FindHitLast(benchmark::State& state) { Search(state, kav::FPoint(555, 393), true); }

BENCHMARK(BM_LinearScan)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FindMiss)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FindHitLast)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
