// The segment walks of the curve layer, per segment, on a handful of shapes.
// Each iteration builds the segment afresh, as the curve layer does.
#include <benchmark/benchmark.h>

#include "geometry/bezier.h"

namespace {

using kav::Bezier;
using kav::FPoint;
using kav::FRect;

struct Shape {
  const char* name;
  FPoint p0, p1, p2, p3;
  FPoint onCurve;  // the point at t = 0.7, for hits
};

FPoint At(const Shape& s, double t) {
  const double u = 1 - t, b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
  return {b0 * s.p0.x + b1 * s.p1.x + b2 * s.p2.x + b3 * s.p3.x,
          b0 * s.p0.y + b1 * s.p1.y + b2 * s.p2.y + b3 * s.p3.y};
}

// Path units of a 600 × 400 page; the hit size is 6 pixels at 100 %.
Shape shapes[] = {
    {"straight", {100, 100}, {100, 100}, {500, 300}, {500, 300}, {}},
    {"gentle", {100, 200}, {230, 150}, {370, 160}, {500, 200}, {}},
    {"S-shaped", {100, 200}, {300, -50}, {300, 450}, {500, 200}, {}},
    {"loop", {150, 300}, {550, 50}, {50, 50}, {450, 300}, {}},
    {"near-degenerate", {300, 200}, {300.01, 200.0}, {300.0, 200.01}, {300.01, 200.01}, {}},
};

const Shape& ShapeOf(const benchmark::State& state) {
  Shape& s = shapes[state.range(0)];
  s.onCurve = At(s, 0.7);
  return s;
}

Bezier Make(const Shape& s) { return Bezier(s.p0, s.p1, s.p2, s.p3); }

void HitOnCurve(benchmark::State& state) {
  const Shape& s = ShapeOf(state);
  for (auto _ : state) {
    Bezier b = Make(s);
    double param = 0;
    benchmark::DoNotOptimize(kav::HitSegment(b, s.onCurve, {6, 6}, param));
    benchmark::DoNotOptimize(param);
  }
  state.SetLabel(s.name);
}

void HitNearMiss(benchmark::State& state) {
  // Inside the control rectangle but off the curve: the walk divides to the
  // hit size around the point and finds nothing.
  const Shape& s = ShapeOf(state);
  const FPoint q = {s.onCurve.x + 9, s.onCurve.y + 9};
  for (auto _ : state) {
    Bezier b = Make(s);
    double param = 0;
    benchmark::DoNotOptimize(kav::HitSegment(b, q, {6, 6}, param));
  }
  state.SetLabel(s.name);
}

void TouchesLate(benchmark::State& state) {
  // A small rectangle around the point at t = 0.7.
  const Shape& s = ShapeOf(state);
  const FRect r(s.onCurve.x - 2, s.onCurve.y - 2, s.onCurve.x + 2, s.onCurve.y + 2);
  for (auto _ : state) {
    Bezier b = Make(s);
    benchmark::DoNotOptimize(kav::SegmentTouchesRect(b, r));
  }
  state.SetLabel(s.name);
}

void TouchesAtTheEnd(benchmark::State& state) {
  // A rectangle whose edge runs through the end point: the walk goes to the
  // deepest division.
  const Shape& s = ShapeOf(state);
  const FRect r(s.p3.x, s.p3.y - 5, s.p3.x + 10, s.p3.y + 5);
  for (auto _ : state) {
    Bezier b = Make(s);
    benchmark::DoNotOptimize(kav::SegmentTouchesRect(b, r));
  }
  state.SetLabel(s.name);
}

void Bounds(benchmark::State& state) {
  const Shape& s = ShapeOf(state);
  const double tolerance = state.range(1) / 4.0;
  for (auto _ : state)
    benchmark::DoNotOptimize(kav::SegmentBounds(s.p0, s.p1, s.p2, s.p3, tolerance));
  state.SetLabel(s.name);
}

void Construct(benchmark::State& state) {
  const Shape& s = ShapeOf(state);
  for (auto _ : state) {
    Bezier b = Make(s);
    benchmark::DoNotOptimize(b.endParam);
  }
  state.SetLabel(s.name);
}

constexpr int kShapes = sizeof shapes / sizeof shapes[0];

BENCHMARK(Construct)->Arg(0);
BENCHMARK(HitOnCurve)->DenseRange(0, kShapes - 1);
BENCHMARK(HitNearMiss)->DenseRange(0, kShapes - 1);
BENCHMARK(TouchesLate)->DenseRange(0, kShapes - 1);
BENCHMARK(TouchesAtTheEnd)->DenseRange(0, kShapes - 1);
// Tolerance in quarters: 1 (the editor's), 1/2 and 1/4.
BENCHMARK(Bounds)->ArgsProduct({benchmark::CreateDenseRange(0, kShapes - 1, 1), {4, 2, 1}});

}  // namespace
