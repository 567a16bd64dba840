// One undo difference for a one-knot move, against a full copy of the
// path's table, on paths of 1,000 and 100,000 knots.
#include <benchmark/benchmark.h>

#include <vector>

#include "formats/path_difference.h"
#include "formats/table.h"
#include "model/path.h"

namespace {

// Curves of 100 knots each.
void Fill(kav::Path& path, int knots) {
  for (int c = 0; c < knots / 100; ++c) {
    const int curve = path.AddCurve(kav::IndexAppend);
    for (int k = 0; k < 100; ++k)
      path.GetCurve(curve).AddKnot(kav::FPoint(c * 3.0 + k, k * 0.5), kav::IndexAppend);
  }
}

void OneKnotMove(benchmark::State& state) {
  kav::Path before, after;
  Fill(before, int(state.range(0)));
  Fill(after, int(state.range(0)));
  after.GetCurve(after.GetCurveCount() / 2).GetKnot(50)->Offset(kav::FPoint(1.0, 0.0));
  std::vector<char> buffer(static_cast<std::size_t>(kav::DifferenceSize(before, after)));
  int written = 0;
  for (auto _ : state) {
    written = kav::CreateDifference(before, after, buffer.data(), int(buffer.size()));
    benchmark::DoNotOptimize(written);
  }
  state.counters["difference_bytes"] = written;
}
BENCHMARK(OneKnotMove)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void FullTableCopy(benchmark::State& state) {
  kav::Path path;
  Fill(path, int(state.range(0)));
  kav::TableWriter counter;
  path.Write(counter, kav::FindAll);
  std::vector<char> buffer(static_cast<std::size_t>(counter.GetLength()));
  for (auto _ : state) {
    kav::TableWriter writer;
    writer.SetBuffer(buffer.data(), int(buffer.size()));
    path.Write(writer, kav::FindAll);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["table_bytes"] = double(buffer.size());
}
BENCHMARK(FullTableCopy)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
