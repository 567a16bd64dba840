// Drawing a path of many knots over a full-HD view: a plain drawing (one
// layer cleared, the marks drawn, the exclusive-or transfer onto the view)
// with 0, 1,000 and 10,000 knots of marks, and the redraw of an edit (two
// layers and their difference), next to their limit, a memcpy of the view's
// bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "edit/redraw.h"
#include "model/path.h"
#include "render/graph.h"

namespace {

constexpr int Width = 1920, Height = 1080;

// Curves of 100 knots across the view in rows, every knot selected with
// its direction points out, so that every mark is drawn.
void Fill(kav::Path& path, int knots) {
  for (int c = 0; c * 100 < knots; ++c) {
    kav::Curve& curve = path.GetCurve(path.AddCurve(kav::IndexAppend));
    const double y = 20 + (c * 37) % (Height - 40);
    for (int k = 0; k < 100; ++k) {
      kav::Knot& knot = *curve.GetKnot(curve.AddKnot({10.0 + k * 19, y}, kav::IndexAppend));
      knot.MoveTo({16.0 + k * 19, y - 8}, kav::PartForward);
    }
  }
}

struct Scene {
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(Width * Height, 0xFFFFFF);
  HDC view = CreateSurfaceDC(pixels.data(), Width, Height, Width * 4);
  kav::Graph graph;
  kav::Path path;
  explicit Scene(int knots) {
    graph.SetViewDC(view);
    graph.SetViewRect(kav::Rect(0, 0, Width, Height));
    graph.SetBoundRect(kav::Rect(0, 0, Width, Height));
    Fill(path, knots);
  }
  ~Scene() {
    graph.ViewDC().Release();
    DeleteDC(view);
  }
};

void PlainDrawing(benchmark::State& state) {
  Scene s(int(state.range(0)));
  for (auto _ : state) {
    kav::Redraw redraw;
    redraw.SetPath(&s.path);
    redraw.SetGraph(&s.graph);
    redraw.End();
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainDrawing)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void RedrawOfAnEdit(benchmark::State& state) {
  Scene s(int(state.range(0)));
  for (auto _ : state) {
    kav::Redraw redraw;
    redraw.SetPath(&s.path);
    redraw.SetGraph(&s.graph);
    redraw.DrawBefore();
    redraw.End();
    benchmark::DoNotOptimize(s.pixels.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RedrawOfAnEdit)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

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
