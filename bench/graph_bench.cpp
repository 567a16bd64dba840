// One drawing of nothing over a full-HD view: BeginLayer (clearing the
// layer) and Show (the exclusive-or transfer onto the 32-bit view), next to
// a plain copy of the view's bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "render/graph.h"

namespace {

constexpr int Width = 1920, Height = 1080;

void EmptyDrawing(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(Width * Height, 0xFFFFFF);
  HDC view = CreateSurfaceDC(pixels.data(), Width, Height, Width * 4);
  kav::Graph graph;
  graph.SetViewDC(view);
  graph.SetViewRect(kav::Rect(0, 0, Width, Height));
  graph.SetBoundRect(kav::Rect(0, 0, Width, Height));
  for (auto _ : state) {
    graph.BeginLayer();
    graph.Show();
    benchmark::DoNotOptimize(pixels.data());
  }
  graph.ViewDC().Release();
  DeleteDC(view);
  state.SetBytesProcessed(state.iterations() * Width * Height * 4LL);
}
BENCHMARK(EmptyDrawing)->Unit(benchmark::kMicrosecond);

void CopyOfTheViewBytes(benchmark::State& state) {
  std::vector<std::uint32_t> from(Width * Height, 0xFFFFFF), to(Width * Height);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * Width * Height * 4LL);
}
BENCHMARK(CopyOfTheViewBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
