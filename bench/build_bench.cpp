// Building and reading back a path of 100,000 knots through the path
// functions of the interface, against writing and reading its path table:
// the functions should stay within three times the table's time.
#include <benchmark/benchmark.h>

#include <vector>

#include "kavrel.h"

namespace {

// Two shapes of 100,000 knots: 1,000 curves of 100 (the drawing of
// formats_bench, every third knot with a direction point out), and 100,000
// curves of one, where reading curve by curve costs the most.
struct Shape {
  int curves, knots;
};
Shape ShapeOf(const benchmark::State& state) { return {int(state.range(0)), int(state.range(1))}; }

std::vector<KVKnot> CurveKnots(int c, int count) {
  std::vector<KVKnot> knots(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    const double x = c % 600 + k * 0.37, y = k * 3.9;
    knots[k] = {{x, y}, {x, y}, {x, y}, KV_KNOT_SELECTED | KV_KNOT_SMOOTH};
    if (k % 3 == 0) {
      knots[k].forward = {x + 2, y + 1};
      knots[k].backward = {x - 2, y - 1};
      knots[k].flags |= KV_KNOT_FORWARD_OUT | KV_KNOT_BACKWARD_OUT;
    }
  }
  return knots;
}

KVPATH Drawing(Shape shape) {
  KVPATH path = nullptr;
  KVPath_Create(&path);
  const RECT page = {0, 0, 600, 400};
  KVPath_SetPageRect(path, &page);
  for (int c = 0; c < shape.curves; ++c) {
    const std::vector<KVKnot> knots = CurveKnots(c, shape.knots);
    KVPath_AddCurve(path, knots.data(), shape.knots, KV_CURVE_SELECTED);
  }
  return path;
}

void BuildAndReadBack(benchmark::State& state) {
  const Shape shape = ShapeOf(state);
  std::vector<std::vector<KVKnot>> curves;
  for (int c = 0; c < shape.curves; ++c) curves.push_back(CurveKnots(c, shape.knots));
  std::vector<KVKnot> back(static_cast<std::size_t>(shape.knots));
  for (auto _ : state) {
    KVPATH path = nullptr;
    KVPath_Create(&path);
    for (const std::vector<KVKnot>& knots : curves)
      KVPath_AddCurve(path, knots.data(), shape.knots, KV_CURVE_SELECTED);
    int count = 0;
    KVPath_CountCurves(path, KV_FIND_ALL, &count);
    for (int c = 0; c < count; ++c) {
      KVCurveInfo info;
      KVPath_GetCurve(path, KV_FIND_ALL, c, &info);
      KVPath_GetKnots(path, KV_FIND_ALL, c, back.data(), shape.knots);
    }
    benchmark::DoNotOptimize(back.data());
    KVPath_Destroy(path);
  }
  state.SetItemsProcessed(std::int64_t(state.iterations()) * shape.curves * shape.knots);
}

void TableWriteAndRead(benchmark::State& state) {
  const Shape shape = ShapeOf(state);
  KVPATH source = Drawing(shape);
  int size = 0;
  KVPathToTableSize(source, KV_FIND_ALL, &size);
  std::vector<char> table(static_cast<std::size_t>(size));
  for (auto _ : state) {
    KVPATH path = nullptr;
    KVPath_Create(&path);
    KVPathToTable(source, KV_FIND_ALL, table.data(), size);
    KVTableToPath(path, table.data(), size);
    benchmark::DoNotOptimize(table.data());
    KVPath_Destroy(path);
  }
  KVPath_Destroy(source);
  state.SetItemsProcessed(std::int64_t(state.iterations()) * shape.curves * shape.knots);
}

BENCHMARK(BuildAndReadBack)->Args({1000, 100})->Args({100000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(TableWriteAndRead)->Args({1000, 100})->Args({100000, 1})->Unit(benchmark::kMillisecond);

}  // namespace
