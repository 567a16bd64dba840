#include "paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fill/fill.h"
#include "geometry/rect.h"
#include "model/curve_pointers.h"
#include "model/find_flags.h"
#include "model/path.h"
#include "model/path_ops.h"
#include "steps/steps.h"

namespace sample {

namespace {

constexpr int DotRadius = 16;
constexpr double DotAlpha = 0.5;
constexpr double StepInterval = 15.0;
constexpr double FillAlpha = 0.5;
// The parts both commands take: every knot, curve and sub-group.
constexpr kav::FindFlags PaintedParts = kav::FindAll;
// The outer rectangle of the fill: the curves and sub-groups as drawn.
constexpr kav::FindFlags FilledBounds = kav::FindCurve | kav::FindGroup;

// Each byte moves towards the colour by alpha, truncated.
void Blend(BYTE* pixel, const Colour& colour, double alpha) {
  for (int i = 0; i < Image::BytesPerPixel; ++i)
    pixel[i] = static_cast<BYTE>(pixel[i] * (1.0 - alpha) + colour.bytes[i] * alpha);
}

// Opaque half-way inside 0.9 of the radius, fading linearly to nothing at it.
double DotAlphaAt(int dx, int dy) {
  const double r = std::sqrt(double(dx * dx + dy * dy)) / DotRadius;
  if (r <= 0.9) return DotAlpha;
  if (r >= 1.0) return 0.0;
  return (1.0 - r) * 10.0 * DotAlpha;
}

// Grows a to cover b; an empty rectangle takes no part (as UnionRect).
void Unite(RECT& a, const RECT& b) {
  if (b.right <= b.left || b.bottom <= b.top) return;
  if (a.right <= a.left || a.bottom <= a.top) {
    a = b;
    return;
  }
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
}

}  // namespace

Colour RandomColours::Next() {
  Colour c;
  for (BYTE& b : c.bytes) b = static_cast<BYTE>(engine() & 0xFF);
  return c;
}

RECT PaintDot(Image& image, const kav::FPoint& centre, const Colour& colour) {
  RECT square{0, 0, 0, 0};
  // A centre this far out (or not a number) leaves its square outside the
  // image, and truncating it could pass the int range.
  const double margin = 2.0 * DotRadius;
  if (!(centre.x > -margin && centre.x < image.GetWidth() + margin && centre.y > -margin &&
        centre.y < image.GetHeight() + margin))
    return square;
  const int ix = static_cast<int>(centre.x);
  const int iy = static_cast<int>(centre.y);
  kav::Rect r(ix - DotRadius, iy - DotRadius, ix + DotRadius, iy + DotRadius);
  if (!r.Intersect(RECT{0, 0, image.GetWidth(), image.GetHeight()}) || r.IsEmpty()) return square;
  for (int y = r.top; y < r.bottom; ++y) {
    BYTE* row = image.GetRow(y);
    for (int x = r.left; x < r.right; ++x) {
      const double alpha = DotAlphaAt(x - ix, y - iy);
      if (alpha > 0.0) Blend(row + x * Image::BytesPerPixel, colour, alpha);
    }
  }
  return r;
}

RECT DrawLines(const kav::Path& path, Image& image, RandomColours& colours) {
  kav::Steps steps;
  kav::CurvePointers curves;
  path.CollectCurves(curves, PaintedParts);
  steps.AddCurves(curves);
  steps.SetInterval(StepInterval);
  RECT dirty{0, 0, 0, 0};
  kav::FPoint point;
  while (steps.NextPoint(point)) Unite(dirty, PaintDot(image, point, colours.Next()));
  return dirty;
}

RECT FillPath(const kav::Path& path, Image& image, RandomColours& colours) {
  static FillRoom room;
  return FillPath(path, image, colours, room);
}

RECT FillPath(const kav::Path& path, Image& image, RandomColours& colours, FillRoom& room) {
  kav::Fill& fill = room.fill;
  kav::CurvePointers& curves = room.curves;
  std::vector<kav::CoverageSpan>& spans = room.spans;
  fill.Reset();
  curves.Truncate(0);
  path.CollectCurves(curves, PaintedParts);
  fill.AddCurves(curves);
  kav::Rect r = kav::GetOuterRect(path, FilledBounds, 1.0);
  // As IntersectRect: no overlap, or only an edge, leaves nothing at all.
  if (!r.Intersect(RECT{0, 0, image.GetWidth(), image.GetHeight()}) || r.IsEmpty()) r = kav::Rect();
  const int width = r.right - r.left;
  const Colour colour = colours.Next();
  // A run wholly inside moves each byte half-way to the colour: what Blend
  // gives at alpha one half, truncated, in whole numbers.
  static_assert(FillAlpha == 0.5, "the inside runs blend half-way");
  for (int y = r.top; y < r.bottom; ++y) {
    fill.ScanSpans(r.left, y, width, spans);
    BYTE* row = image.GetRow(y);
    for (const kav::CoverageSpan& s : spans) {
      BYTE* pixel = row + s.x * Image::BytesPerPixel;
      BYTE* const end = pixel + s.length * Image::BytesPerPixel;
      if (s.coverage == 1.0) {
        for (; pixel < end; pixel += Image::BytesPerPixel) {
          pixel[0] = static_cast<BYTE>((pixel[0] + colour.bytes[0]) >> 1);
          pixel[1] = static_cast<BYTE>((pixel[1] + colour.bytes[1]) >> 1);
          pixel[2] = static_cast<BYTE>((pixel[2] + colour.bytes[2]) >> 1);
        }
      } else {
        for (; pixel < end; pixel += Image::BytesPerPixel)
          Blend(pixel, colour, s.coverage * FillAlpha);
      }
    }
  }
  return r;
}

}  // namespace sample
