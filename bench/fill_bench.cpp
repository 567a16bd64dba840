// The scan-line filler on a 600 × 400 canvas: many small shapes, one large
// shape of thousands of segments, and a glyph-like shape with holes, every
// row of the canvas from top to bottom at n = 4 and n = 16. Where cairo is
// available its rasteriser fills the same paths (even-odd, default
// anti-aliasing, into an A8 surface) in the same program; each kavrel
// benchmark reports its time over cairo's as vs_cairo. Then the editor's
// fill command on random closed shapes of 8 to 256 pixels, each blended
// half-way into an RGB image, against cairo filling the same shapes with
// the same colour at half opacity into an RGB image (EditorFill, vs_cairo).
// Before the timings the program prints the mean (over edge pixels) and
// largest per-pixel difference of each against the exact pixel areas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "fill/fill.h"
#include "image.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/knot.h"
#include "model/parts.h"
#include "model/path.h"
#include "paint.h"

#ifdef KAV_HAVE_CAIRO
#include <cairo.h>
#endif

namespace {

using kav::FPoint;

constexpr int kWidth = 600, kHeight = 400;
constexpr double kPi = 3.14159265358979323846;

struct KnotPoints {
  FPoint anchor, backward, forward;
};
using Contour = std::vector<KnotPoints>;  // closed

struct Scene {
  const char* name;
  std::vector<Contour> contours;
  std::vector<std::unique_ptr<kav::Curve>> curves;
};

// A closed contour through points, each knot with handles along the
// tangent of the circle through it (round) or none (a polygon).
Contour Round(FPoint c, double rx, double ry, int knots, double wobble, int lobes) {
  Contour out;
  const double k = 4.0 / 3.0 * std::tan(kPi / (2.0 * knots));
  for (int i = 0; i < knots; ++i) {
    const double a = 2 * kPi * i / knots;
    const double r = 1.0 + wobble * std::sin(lobes * a);
    const FPoint p(c.x + rx * r * std::cos(a), c.y + ry * r * std::sin(a));
    const FPoint t(-rx * r * std::sin(a) * k, ry * r * std::cos(a) * k);
    out.push_back({p, p - t, p + t});
  }
  return out;
}

Contour Star(FPoint c, double outer, double inner, int points, double turn) {
  Contour out;
  for (int i = 0; i < 2 * points; ++i) {
    const double a = turn + kPi * i / points;
    const double r = i % 2 ? inner : outer;
    const FPoint p(c.x + r * std::cos(a), c.y + r * std::sin(a));
    out.push_back({p, p, p});
  }
  return out;
}

Contour Reversed(Contour c) {
  std::reverse(c.begin(), c.end());
  for (KnotPoints& k : c) std::swap(k.backward, k.forward);
  return c;
}

void Build(Scene& s) {
  for (const Contour& contour : s.contours) {
    std::unique_ptr<kav::Curve> curve(new kav::Curve);
    for (const KnotPoints& k : contour) {
      const int i = curve->AddKnot(k.anchor, kav::IndexAppend);
      kav::Knot& knot = *curve->GetKnot(i);
      knot.SetPoint(k.forward, kav::PartForward);
      knot.SetPoint(k.backward, kav::PartBackward);
      knot.SetFlags(knot.GetFlags() | kav::Knot::ForwardOut | kav::Knot::BackwardOut);
    }
    curve->SetClosed(true);
    s.curves.push_back(std::move(curve));
  }
}

bool Cross(FPoint a, FPoint b, FPoint c, FPoint d) {
  auto side = [](FPoint p, FPoint q, FPoint r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
  };
  return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

// The contour evaluated from the cubics, 32 points a segment.
std::vector<FPoint> Polygon(const Contour& c) {
  std::vector<FPoint> out;
  for (size_t i = 0; i < c.size(); ++i) {
    const KnotPoints& a = c[i];
    const KnotPoints& b = c[(i + 1) % c.size()];
    for (int k = 0; k < 32; ++k) {
      const double t = k / 32.0, u = 1 - t;
      const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
      out.push_back({w0 * a.anchor.x + w1 * a.forward.x + w2 * b.backward.x + w3 * b.anchor.x,
                     w0 * a.anchor.y + w1 * a.forward.y + w2 * b.backward.y + w3 * b.anchor.y});
    }
  }
  return out;
}

bool IsSimple(const Contour& c) {
  const std::vector<FPoint> p = Polygon(c);
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j)
      if ((j + 1) % n != i && Cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
  return true;
}

// A random closed shape about size pixels across: 4 to 8 anchors round a
// centre at random radii and angles, handles along the circle's tangent;
// drawn again until its outline does not cross itself.
Contour RandomShape(std::mt19937& random, FPoint c, double size) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double radius = size / 2;
  for (;;) {
    const int count = 4 + static_cast<int>(unit(random) * 5);
    Contour knots;
    for (int i = 0; i < count; ++i) {
      const double angle = (i + 0.8 * unit(random)) * 2 * kPi / count;
      const double r = radius * (0.55 + 0.45 * unit(random));
      const FPoint a(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
      const double h = r * 2 * kPi / count * (0.1 + 0.3 * unit(random));
      const FPoint t(-std::sin(angle) * h, std::cos(angle) * h);
      knots.push_back({a, a - t, a + t});
    }
    if (IsSimple(knots)) return knots;
  }
}

constexpr int kShapeSizes[] = {8, 16, 32, 64, 128, 256};

// Shapes of one size on a grid of the canvas, apart from each other, each
// at a random offset within its cell.
Scene& RandomShapes(int sizeIndex) {
  static std::vector<Scene> scenes = [] {
    std::vector<Scene> out(std::size(kShapeSizes));
    std::mt19937 random(271828);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (size_t i = 0; i < out.size(); ++i) {
      const int size = kShapeSizes[i];
      static char names[std::size(kShapeSizes)][24];
      std::snprintf(names[i], sizeof names[i], "shapes of %d px", size);
      out[i].name = names[i];
      const int cell = size + 6;
      for (int y = 0; y + cell <= kHeight; y += cell)
        for (int x = 0; x + cell <= kWidth; x += cell) {
          const FPoint c(x + cell / 2.0 + 2.0 * (unit(random) - 0.5),
                         y + cell / 2.0 + 2.0 * (unit(random) - 0.5));
          out[i].contours.push_back(RandomShape(random, c, size));
        }
      Build(out[i]);
    }
    return out;
  }();
  return scenes[static_cast<size_t>(sizeIndex)];
}

std::vector<Scene>& Scenes() {
  static std::vector<Scene> scenes = [] {
    std::vector<Scene> out(3);
    // Shapes on a grid, apart from each other, alternately round and starry.
    out[0].name = "small shapes";
    for (int row = 0; row < 12; ++row)
      for (int col = 0; col < 18; ++col) {
        const FPoint c(17.3 + col * 32.9, 17.1 + row * 32.7);
        if ((row + col) % 2)
          out[0].contours.push_back(Round(c, 13.1, 10.3, 4, 0.0, 0));
        else
          out[0].contours.push_back(Star(c, 14.2, 6.1, 5, 0.3 * col));
      }
    // A flower of 4000 cubic segments.
    out[1].name = "large shape";
    out[1].contours.push_back(Round({300.4, 200.3}, 250, 170, 4000, 0.12, 40));
    // An 'o'-like glyph with a bar: outer ring, two counters.
    out[2].name = "glyph";
    out[2].contours.push_back(Round({300.2, 200.1}, 160, 180, 12, 0.0, 0));
    out[2].contours.push_back(Reversed(Round({300.2, 120.7}, 100, 70, 8, 0.0, 0)));
    out[2].contours.push_back(Reversed(Round({300.2, 285.4}, 95, 65, 8, 0.0, 0)));
    for (Scene& s : out) Build(s);
    return out;
  }();
  return scenes;
}

// --- kavrel ------------------------------------------------------------------

void FillKavrel(const Scene& s, int n, std::vector<double>& canvas) {
  kav::Fill fill;
  fill.SetAntiAliasing(n);
  kav::CurvePointers list;
  for (const auto& c : s.curves) list.Add(c.get());
  fill.AddCurves(list);
  for (int y = 0; y < kHeight; ++y) fill.ScanLine(0, y, &canvas[y * kWidth], kWidth);
}

// --- cairo -------------------------------------------------------------------

#ifdef KAV_HAVE_CAIRO
struct CairoCanvas {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  ~CairoCanvas() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

void FillCairo(const Scene& s, CairoCanvas& canvas) {
  cairo_t* cr = canvas.cr;
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_new_path(cr);
  for (const Contour& c : s.contours) {
    cairo_move_to(cr, c[0].anchor.x, c[0].anchor.y);
    for (size_t i = 0; i < c.size(); ++i) {
      const KnotPoints& a = c[i];
      const KnotPoints& b = c[(i + 1) % c.size()];
      cairo_curve_to(cr, a.forward.x, a.forward.y, b.backward.x, b.backward.y, b.anchor.x,
                     b.anchor.y);
    }
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_surface_flush(canvas.surface);
}

std::vector<double> CairoCoverage(CairoCanvas& canvas) {
  std::vector<double> out(kWidth * kHeight);
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface);
  const int stride = cairo_image_surface_get_stride(canvas.surface);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) out[y * kWidth + x] = data[y * stride + x] / 255.0;
  return out;
}

double CairoSeconds(const Scene& s) {
  CairoCanvas canvas;
  int iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    FillCairo(s, canvas);
    ++iterations;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < 0.5);
  return elapsed / iterations;
}
#endif

// --- exact areas ---------------------------------------------------------------

// The signed area of every pixel under the contours, flattened finely by
// evaluating the cubics: each edge is cut at the pixel grid, and each piece
// adds its exact area to its own pixel and its height to the ones on its
// right. Contours never overlap here, so the even-odd coverage is the
// magnitude.
std::vector<double> ExactCoverage(const Scene& s) {
  std::vector<double> area((kWidth + 1) * kHeight, 0.0), cover((kWidth + 1) * kHeight, 0.0);
  auto addPiece = [&](FPoint a, FPoint b) {
    const double dy = b.y - a.y;
    if (dy == 0) return;
    const double my = (a.y + b.y) / 2, mx = (a.x + b.x) / 2;
    const int py = static_cast<int>(std::floor(my));
    if (py < 0 || py >= kHeight) return;
    int px = static_cast<int>(std::floor(mx));
    double inside = 1.0 - (mx - px);  // of the pixel's width, right of the piece
    if (px < 0) px = -1, inside = 0.0;
    if (px >= kWidth) return;
    if (px >= 0) area[py * (kWidth + 1) + px] += dy * inside;
    cover[py * (kWidth + 1) + px + 1] += dy;
  };
  auto addEdge = [&](FPoint a, FPoint b) {
    std::vector<double> cuts = {0.0, 1.0};
    auto cutAt = [&](double p0, double p1) {
      if (p0 == p1) return;
      for (double g = std::ceil(std::min(p0, p1)); g < std::max(p0, p1); ++g)
        cuts.push_back((g - p0) / (p1 - p0));
    };
    cutAt(a.x, b.x);
    cutAt(a.y, b.y);
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
      const FPoint p(a.x + (b.x - a.x) * cuts[i], a.y + (b.y - a.y) * cuts[i]);
      const FPoint q(a.x + (b.x - a.x) * cuts[i + 1], a.y + (b.y - a.y) * cuts[i + 1]);
      addPiece(p, q);
    }
  };
  for (const Contour& c : s.contours) {
    for (size_t i = 0; i < c.size(); ++i) {
      const KnotPoints& a = c[i];
      const KnotPoints& b = c[(i + 1) % c.size()];
      const double length = std::hypot(a.forward.x - a.anchor.x, a.forward.y - a.anchor.y) +
                            std::hypot(b.backward.x - a.forward.x, b.backward.y - a.forward.y) +
                            std::hypot(b.anchor.x - b.backward.x, b.anchor.y - b.backward.y);
      const int steps = std::max(8, static_cast<int>(std::ceil(length * 4)));
      FPoint previous = a.anchor;
      for (int k = 1; k <= steps; ++k) {
        const double t = double(k) / steps, u = 1 - t;
        const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        const FPoint p(w0 * a.anchor.x + w1 * a.forward.x + w2 * b.backward.x + w3 * b.anchor.x,
                       w0 * a.anchor.y + w1 * a.forward.y + w2 * b.backward.y + w3 * b.anchor.y);
        addEdge(previous, p);
        previous = p;
      }
    }
  }
  std::vector<double> out(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y) {
    double running = 0;
    for (int x = 0; x < kWidth; ++x) {
      running += cover[y * (kWidth + 1) + x];
      out[y * kWidth + x] = std::min(1.0, std::fabs(running + area[y * (kWidth + 1) + x]));
    }
  }
  return out;
}

void PrintDifference(const char* who, const char* scene, const std::vector<double>& got,
                     const std::vector<double>& exact) {
  double sum = 0, largest = 0, total = 0, exactTotal = 0;
  int edge = 0;
  for (size_t i = 0; i < got.size(); ++i) {
    const double d = std::fabs(got[i] - exact[i]);
    total += got[i];
    exactTotal += exact[i];
    largest = std::max(largest, d);
    if (exact[i] > 1e-9 && exact[i] < 1 - 1e-9) {
      sum += d;
      ++edge;
    }
  }
  std::printf("%-13s %-14s mean %.4f  largest %.4f  over %6d edge pixels; area %+.3f %%\n", scene,
              who, sum / edge, largest, edge, 100.0 * (total - exactTotal) / exactTotal);
}

void PrintAccuracy() {
  std::printf("Per-pixel coverage against the exact areas:\n");
  std::vector<double> canvas(kWidth * kHeight);
  std::vector<const Scene*> all;
  for (const Scene& s : Scenes()) all.push_back(&s);
  for (int i = 0; i < int(std::size(kShapeSizes)); ++i) all.push_back(&RandomShapes(i));
  for (const Scene* scene : all) {
    const Scene& s = *scene;
    const std::vector<double> exact = ExactCoverage(s);
    for (int n : {4, 16}) {
      FillKavrel(s, n, canvas);
      char who[32];
      std::snprintf(who, sizeof who, "kavrel n=%d", n);
      PrintDifference(who, s.name, canvas, exact);
    }
#ifdef KAV_HAVE_CAIRO
    CairoCanvas cairo;
    FillCairo(s, cairo);
    PrintDifference("cairo", s.name, CairoCoverage(cairo), exact);
#endif
  }
  std::printf("\n");
}

// --- benchmarks ------------------------------------------------------------------

void BM_Kavrel(benchmark::State& state) {
  const Scene& s = Scenes()[state.range(0)];
  const int n = static_cast<int>(state.range(1));
  state.SetLabel(s.name);
  std::vector<double> canvas(kWidth * kHeight);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    FillKavrel(s, n, canvas);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(canvas.data());
  }
#ifdef KAV_HAVE_CAIRO
  static double cairo[3] = {0, 0, 0};
  if (cairo[state.range(0)] == 0) cairo[state.range(0)] = CairoSeconds(s);
  state.counters["vs_cairo"] = seconds / state.iterations() / cairo[state.range(0)];
#endif
}
BENCHMARK(BM_Kavrel)
    ->ArgsProduct({{0, 1, 2}, {4, 16}})
    ->ArgNames({"scene", "n"})
    ->Unit(benchmark::kMicrosecond);

#ifdef KAV_HAVE_CAIRO
void BM_Cairo(benchmark::State& state) {
  const Scene& s = Scenes()[state.range(0)];
  state.SetLabel(s.name);
  CairoCanvas canvas;
  for (auto _ : state) FillCairo(s, canvas);
}
BENCHMARK(BM_Cairo)->DenseRange(0, 2)->ArgName("scene")->Unit(benchmark::kMicrosecond);
#endif

// --- the editor's fill on random shapes ------------------------------------------

constexpr int kShapesTimed = 32;  // of each size, filled one after the other

std::vector<std::unique_ptr<kav::Path>>& ShapePaths(int sizeIndex) {
  static std::vector<std::vector<std::unique_ptr<kav::Path>>> paths(std::size(kShapeSizes));
  auto& out = paths[static_cast<size_t>(sizeIndex)];
  if (out.empty()) {
    const Scene& s = RandomShapes(sizeIndex);
    for (size_t i = 0; i < s.contours.size() && out.size() < kShapesTimed; ++i) {
      Scene one;
      one.contours.push_back(s.contours[i]);
      Build(one);
      std::unique_ptr<kav::Path> path(new kav::Path);
      path->SetBounds(kav::Rect(0, 0, kWidth, kHeight));
      path->AppendCurve(std::move(one.curves[0]));
      out.push_back(std::move(path));
    }
  }
  return out;
}

void EditorFill(int sizeIndex, sample::Image& image, sample::RandomColours& colours) {
  for (const auto& path : ShapePaths(sizeIndex)) sample::FillPath(*path, image, colours);
}

#ifdef KAV_HAVE_CAIRO
struct CairoImage {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  ~CairoImage() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

// Each shape as its own fill, in a colour of its own at half opacity.
void CairoFillShapes(int sizeIndex, CairoImage& image, sample::RandomColours& colours) {
  cairo_t* cr = image.cr;
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  const Scene& s = RandomShapes(sizeIndex);
  const size_t count = std::min<size_t>(s.contours.size(), kShapesTimed);
  for (size_t k = 0; k < count; ++k) {
    const Contour& c = s.contours[k];
    const sample::Colour colour = colours.Next();
    cairo_set_source_rgba(cr, colour.bytes[2] / 255.0, colour.bytes[1] / 255.0,
                          colour.bytes[0] / 255.0, 0.5);
    cairo_new_path(cr);
    cairo_move_to(cr, c[0].anchor.x, c[0].anchor.y);
    for (size_t i = 0; i < c.size(); ++i) {
      const KnotPoints& a = c[i];
      const KnotPoints& b = c[(i + 1) % c.size()];
      cairo_curve_to(cr, a.forward.x, a.forward.y, b.backward.x, b.backward.y, b.anchor.x,
                     b.anchor.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_surface_flush(image.surface);
}

double CairoShapesSeconds(int sizeIndex) {
  CairoImage image;
  sample::RandomColours colours;
  int iterations = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  do {
    CairoFillShapes(sizeIndex, image, colours);
    ++iterations;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < 0.3);
  return elapsed / iterations;
}
#endif

void BM_EditorFill(benchmark::State& state) {
  const int sizeIndex = static_cast<int>(state.range(0));
  state.SetLabel(RandomShapes(sizeIndex).name);
  sample::Image image;
  image.Create(kWidth, kHeight);
  sample::RandomColours colours;
  ShapePaths(sizeIndex);
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    EditorFill(sizeIndex, image, colours);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(image.GetRow(0));
  }
  state.counters["per_shape_us"] =
      1e6 * seconds / state.iterations() / static_cast<double>(ShapePaths(sizeIndex).size());
#ifdef KAV_HAVE_CAIRO
  // Measured again for every run, so each ratio has its peer from the same moment.
  state.counters["vs_cairo"] = seconds / state.iterations() / CairoShapesSeconds(sizeIndex);
#endif
}
BENCHMARK(BM_EditorFill)->DenseRange(0, 5)->ArgName("size")->Unit(benchmark::kMicrosecond);

#ifdef KAV_HAVE_CAIRO
void BM_CairoFill(benchmark::State& state) {
  const int sizeIndex = static_cast<int>(state.range(0));
  state.SetLabel(RandomShapes(sizeIndex).name);
  CairoImage image;
  sample::RandomColours colours;
  for (auto _ : state) CairoFillShapes(sizeIndex, image, colours);
}
BENCHMARK(BM_CairoFill)->DenseRange(0, 5)->ArgName("size")->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  PrintAccuracy();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
