// An undo step as the editor records it after a one-knot move (and after a
// knot added or taken away), next to its limit, one write of the path's
// table, on paths of 1,000 and 100,000 knots; and the library's own
// difference of two paths, which writes both tables, for comparison. The
// editor's step should stay within 1.5× the table write.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "formats/path_difference.h"
#include "formats/table.h"
#include "history/path_steps.h"
#include "model/path.h"

namespace {

// Curves of 100 knots each.
void Fill(kav::Path& path, int knots) {
  path.SetBounds(kav::Rect(0, 0, 600, 400));
  for (int c = 0; c < knots / 100; ++c) {
    const int curve = path.AddCurve(kav::IndexAppend);
    for (int k = 0; k < 100; ++k)
      path.GetCurve(curve).AddKnot(kav::FPoint(c * 3.0 + k, k * 0.5), kav::IndexAppend);
  }
}

// The knot in the middle of the path, moved one way and back, so that every
// step records a difference of one record.
kav::Knot& MiddleKnot(kav::Path& path) {
  return *path.GetCurve(path.GetCurveCount() / 2).GetKnot(50);
}

void EditorStep(benchmark::State& state) {
  kav::Path path;
  Fill(path, int(state.range(0)));
  auto history = std::make_unique<history::History>();
  history::PathRecorder lastState;
  lastState.Take(path);
  double dx = 1.0;
  for (auto _ : state) {
    MiddleKnot(path).Offset(kav::FPoint(dx, 0.0));
    dx = -dx;
    if (!lastState.Record(*history, path)) state.SkipWithError("nothing recorded");
    // The history's own growth, by one small record a step, is not the
    // step's: start a fresh one now and then without timing it.
    if (state.iterations() % 4096 == 0) {
      state.PauseTiming();
      history = std::make_unique<history::History>();
      state.ResumeTiming();
    }
  }
  state.counters["table_bytes"] = double(lastState.Table().size());
}
BENCHMARK(EditorStep)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A step that changes the table's length: a knot added after the middle
// one, and taken away again on the next step.
void EditorStepAddingAKnot(benchmark::State& state) {
  kav::Path path;
  Fill(path, int(state.range(0)));
  auto history = std::make_unique<history::History>();
  history::PathRecorder lastState;
  lastState.Take(path);
  kav::Curve& curve = path.GetCurve(path.GetCurveCount() / 2);
  bool add = true;
  for (auto _ : state) {
    if (add)
      curve.AddKnot(kav::FPoint(0.5, 0.5), 50);
    else
      curve.DeleteKnot(51);
    add = !add;
    if (!lastState.Record(*history, path)) state.SkipWithError("nothing recorded");
    if (state.iterations() % 4096 == 0) {
      state.PauseTiming();
      history = std::make_unique<history::History>();
      state.ResumeTiming();
    }
  }
  state.counters["table_bytes"] = double(lastState.Table().size());
}
BENCHMARK(EditorStepAddingAKnot)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void OneTableWrite(benchmark::State& state) {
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
BENCHMARK(OneTableWrite)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The library's difference of two paths (both tables written, into a
// buffer of both tables' size).
void LibraryDifference(benchmark::State& state) {
  kav::Path before, after;
  Fill(before, int(state.range(0)));
  Fill(after, int(state.range(0)));
  MiddleKnot(after).Offset(kav::FPoint(1.0, 0.0));
  std::vector<char> buffer(static_cast<std::size_t>(kav::DifferenceSize(before, after)));
  int written = 0;
  for (auto _ : state) {
    written = kav::CreateDifference(before, after, buffer.data(), int(buffer.size()));
    benchmark::DoNotOptimize(written);
  }
  state.counters["difference_bytes"] = written;
}
BENCHMARK(LibraryDifference)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
