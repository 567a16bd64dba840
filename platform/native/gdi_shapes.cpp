// Lines, rectangles, ellipses, Bezier curves and polygon regions of the
// software GDI, drawn by the rules real GDI follows.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

#include "platform/native/gdi_objects.h"

namespace gdi {
namespace {

// Dotted pens: three pixels on, three off; dashed: 18 on, 6 off. The gaps
// take the background colour in OPAQUE mode.
bool PenInks(int style, long phase) {
  if (style == PS_DOT) return phase % 6 < 3;
  if (style == PS_DASH) return phase % 24 < 18;
  return true;
}

void PenPixel(const Dc& dc, int x, int y, long phase) {
  if (PenInks(dc.pen->style, phase))
    PaintPixel(dc, x, y, dc.pen->color, dc.rop2);
  else if (dc.bkMode == OPAQUE)
    PaintPixel(dc, x, y, dc.bkColor, dc.rop2);
}

long long CeilDiv(long long n, long long d) {  // d > 0
  return n >= 0 ? (n + d - 1) / d : -((-n) / d);
}

// A line of device pixels from (x0, y0) towards (x1, y1), the last pixel
// left out. Along the longer axis every step is a pixel; the other axis is
// rounded to nearest, a tie going to the smaller coordinate.
void DeviceLine(Dc& dc, int x0, int y0, int x1, int y1) {
  const long long dx = (long long)x1 - x0, dy = (long long)y1 - y0;
  const long long n = std::max(std::llabs(dx), std::llabs(dy));
  const long phase = dc.dotPhase;
  dc.dotPhase = (int)((dc.dotPhase + n) % 24);
  if (n == 0 || dc.pen->style == PS_NULL) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const long long major0 = xMajor ? x0 : y0, minor0 = xMajor ? y0 : x0;
  const long long step = (xMajor ? dx : dy) > 0 ? 1 : -1, minorDelta = xMajor ? dy : dx;
  // Only the steps whose major coordinate lies inside the bounds can paint.
  const RECT b = dc.Bounds();
  const long long lo = xMajor ? b.left : b.top, hi = (xMajor ? b.right : b.bottom) - 1;
  long long first = 0, last = n - 1;
  if (step > 0) {
    first = std::max(first, lo - major0);
    last = std::min(last, hi - major0);
  } else {
    first = std::max(first, major0 - hi);
    last = std::min(last, major0 - lo);
  }
  for (long long t = first; t <= last; ++t) {
    const long long major = major0 + step * t;
    const long long minor = minor0 + CeilDiv(2 * minorDelta * t - n, 2 * n);
    if (minor < -0x40000000LL || minor > 0x40000000LL) continue;
    const int x = (int)(xMajor ? major : minor), y = (int)(xMajor ? minor : major);
    PenPixel(dc, x, y, phase + (long)(t % 24));
  }
}

RECT Normalised(const Dc& dc, int left, int top, int right, int bottom) {
  left = dc.ToDeviceX(left), right = dc.ToDeviceX(right);
  top = dc.ToDeviceY(top), bottom = dc.ToDeviceY(bottom);
  return {std::min(left, right), std::min(top, bottom), std::max(left, right),
          std::max(top, bottom)};
}

// Ellipses. GDI walks one quadrant of the ellipse whose axes end at the
// centres of the box's outermost pixels, in doubled coordinates from the
// centre (so that the centre and the semi-axes a = w - 1, b = h - 1 are
// whole numbers, and every pixel centre has the parity of a and of b).
// The walk starts at the end of the horizontal axis, (a, b & 1), and steps
// up, left or diagonally, as the integer ellipse algorithm of Bresenham
// does: it looks at F = x^2 b^2 + y^2 a^2 - a^2 b^2 at the diagonal
// neighbour; when that lies inside the ellipse it takes the upper
// neighbour instead if its |F| is strictly smaller, when outside the left
// neighbour likewise. The walk ends at the first step that would cross the
// vertical axis, which need not be the top: tall narrow boxes leave their
// top and bottom rows empty, as GDI does. The brush fills, in each row the
// quadrant reaches, everything between the walk's outermost points; the pen
// runs once round the mirrored quadrants, a closed path of 8-connected
// pixels from the right end of the horizontal axis, upwards first.
// This is the rule GDI's pictures show: it matches them pixel for pixel in
// every box up to 64 x 64 and in boxes of hundreds and thousands of pixels,
// where the midpoint rule with the same axes misses by a pixel near the
// ends of the axes of flat and narrow ellipses (tests/gdi_compare).

// Larger boxes fail: a^2 b^2 would not fit in 64 bits.
constexpr int MaxEllipse = 1 << 15;

struct QuadrantPoint {
  int x, y;  // doubled offsets from the centre, x >= 0 falling, y >= 0 rising
};

std::vector<QuadrantPoint> Quadrant(int w, int h) {
  const long long a = w - 1, b = h - 1;
  const auto f = [&](long long x, long long y) {
    return x * x * b * b + y * y * a * a - a * a * b * b;
  };
  std::vector<QuadrantPoint> points;
  long long x = a, y = b & 1;
  points.push_back({(int)x, (int)y});
  for (;;) {
    long long nx = x - 2, ny = y + 2;  // the diagonal step
    const long long d = f(nx, ny);
    if (d < 0 && f(x, ny) + d < 0)
      nx = x;
    else if (d > 0 && f(nx, y) + d > 0)
      ny = y;
    if (nx < 0) return points;
    x = nx, y = ny;
    points.push_back({(int)x, (int)y});
  }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT old) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->position;
  dc->position = {x, y};
  dc->dotPhase = 0;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  dc->dotPhase = 0;  // each line starts its own pattern
  DeviceLine(*dc, dc->ToDeviceX(dc->position.x), dc->ToDeviceY(dc->position.y), dc->ToDeviceX(x),
             dc->ToDeviceY(y));
  dc->position = {x, y};
  return TRUE;
}

BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT box = Normalised(*dc, left, top, right, bottom);
  const int w = box.right - box.left, h = box.bottom - box.top;
  const Brush& brush = *dc->brush;
  const RECT bounds = dc->Bounds();  // rows outside it paint nothing
  const int firstRow = std::max(box.top, bounds.top), endRow = std::min(box.bottom, bounds.bottom);
  if (dc->pen->style == PS_NULL) {
    if (!brush.hollow)
      for (int y = firstRow; y < std::min(endRow, box.bottom - 1); ++y)
        PaintSpan(*dc, y, box.left, box.right - 1, brush.color, dc->rop2);
    return TRUE;
  }
  if (w == 0 || h == 0 || (w == 1 && h == 1)) return TRUE;  // GDI draws no single pixel
  if (!brush.hollow)
    for (int y = std::max(firstRow, box.top + 1); y < std::min(endRow, box.bottom - 1); ++y)
      PaintSpan(*dc, y, box.left + 1, box.right - 1, brush.color, dc->rop2);
  // The frame as one closed polyline, so a dotted pen runs round it.
  const int r = box.right - 1, b = box.bottom - 1;
  dc->dotPhase = 0;
  if (w == 1 || h == 1) {
    DeviceLine(*dc, box.left, box.top, r, b);
    PenPixel(*dc, r, b, (long)(dc->dotPhase));
    return TRUE;
  }
  DeviceLine(*dc, box.left, box.top, r, box.top);
  DeviceLine(*dc, r, box.top, r, b);
  DeviceLine(*dc, r, b, box.left, b);
  DeviceLine(*dc, box.left, b, box.left, box.top);
  return TRUE;
}

BOOL Ellipse(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT box = Normalised(*dc, left, top, right, bottom);
  const Brush& brush = *dc->brush;
  const bool pen = dc->pen->style != PS_NULL;
  const long long wide = (long long)box.right - box.left, tall = (long long)box.bottom - box.top;
  if (wide <= 0 || tall <= 0) return TRUE;
  dc->dotPhase = 0;
  if (wide <= 2 || tall <= 2) {  // no room for a curve: GDI draws the box's frame
    const int r = box.right - 1, b = box.bottom - 1;
    if (pen) {  // the frame has no inside
      DeviceLine(*dc, r, box.top, box.left, box.top);
      DeviceLine(*dc, box.left, box.top, box.left, b);
      DeviceLine(*dc, box.left, b, r, b);
      DeviceLine(*dc, r, b, r, box.top);
    } else if (!brush.hollow) {
      // As Rectangle without a pen, one pixel smaller; only the visible rows.
      const RECT bounds = dc->Bounds();
      for (int y = std::max(box.top, bounds.top); y < std::min(b, (int)bounds.bottom); ++y)
        PaintSpan(*dc, y, box.left, r, brush.color, dc->rop2);
    }
    return TRUE;
  }
  if (wide > MaxEllipse || tall > MaxEllipse) return FALSE;
  const int w = (int)wide, h = (int)tall;
  std::vector<QuadrantPoint> quadrant;
  try {
    quadrant = Quadrant(w, h);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  const auto column = [&](int x2) { return box.left + (w - 1 + x2) / 2; };
  const auto row = [&](int y2) { return box.top + (h - 1 - y2) / 2; };
  if (!brush.hollow) {
    // The first point of each row is its outermost; the axis row once.
    for (size_t i = 0; i < quadrant.size(); ++i) {
      const QuadrantPoint p = quadrant[i];
      if (i > 0 && quadrant[i - 1].y == p.y) continue;
      PaintSpan(*dc, row(p.y), column(-p.x), column(p.x) + 1, brush.color, dc->rop2);
      if (p.y > 0) PaintSpan(*dc, row(-p.y), column(-p.x), column(p.x) + 1, brush.color, dc->rop2);
    }
  }
  if (!pen) return TRUE;
  // Round the four mirror images, a pixel met twice in a row painted once.
  const size_t n = quadrant.size();
  const int startX = column(quadrant[0].x), startY = row(quadrant[0].y);
  int lastX = startX, lastY = startY;
  long phase = 0;
  PenPixel(*dc, startX, startY, phase++);
  for (size_t k = 1; k < 4 * n; ++k) {
    const size_t i = k % n, q = k / n;  // quadrants anticlockwise, every other one backwards
    const QuadrantPoint p = quadrant[q % 2 ? n - 1 - i : i];
    const int x = column(q == 1 || q == 2 ? -p.x : p.x), y = row(q >= 2 ? -p.y : p.y);
    if ((x == lastX && y == lastY) || (k == 4 * n - 1 && x == startX && y == startY)) continue;
    PenPixel(*dc, x, y, phase++);
    lastX = x, lastY = y;
  }
  return TRUE;
}

namespace {

struct FPt {
  double x, y;
};

// The squared distance of p from the chord from a to b (len2 its squared
// length, not 0): from the nearer end where p lies beyond one, so that a
// control point out past an end on the chord's own line still counts.
double ChordDistance2(FPt p, FPt a, FPt b, double len2) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double along = (p.x - a.x) * dx + (p.y - a.y) * dy;
  if (along < 0) return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
  if (along > len2) return (p.x - b.x) * (p.x - b.x) + (p.y - b.y) * (p.y - b.y);
  const double cross = (p.x - b.x) * dy - (p.y - b.y) * dx;
  return cross * cross / len2;
}

// Flattens one cubic by halving until both control points lie within one
// pixel of the chord, the flatness at which GDI's curves agree best with
// ours; depth 16 ends the halving far below pixel size for any curve on a
// 32-bit canvas.
void Flatten(FPt p0, FPt p1, FPt p2, FPt p3, int depth, std::vector<FPt>& out) {
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double len2 = dx * dx + dy * dy;
  bool flat = len2 >= 1e-12 && ChordDistance2(p1, p0, p3, len2) <= 1 &&
              ChordDistance2(p2, p0, p3, len2) <= 1;
  if (len2 < 1e-12)
    flat = std::hypot(p1.x - p0.x, p1.y - p0.y) <= 1 && std::hypot(p2.x - p0.x, p2.y - p0.y) <= 1;
  if (flat || depth >= 16) {
    out.push_back(p3);
    return;
  }
  const FPt a = {(p0.x + p1.x) / 2, (p0.y + p1.y) / 2}, b = {(p1.x + p2.x) / 2, (p1.y + p2.y) / 2},
            c = {(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
  const FPt ab = {(a.x + b.x) / 2, (a.y + b.y) / 2}, bc = {(b.x + c.x) / 2, (b.y + c.y) / 2};
  const FPt mid = {(ab.x + bc.x) / 2, (ab.y + bc.y) / 2};
  Flatten(p0, a, ab, mid, depth + 1, out);
  Flatten(mid, bc, c, p3, depth + 1, out);
}

int Round(double v) { return (int)std::floor(v + 0.5); }

}  // namespace

BOOL PolyBezier(HDC handle, const POINT* points, DWORD count) {
  Dc* dc = ToDc(handle);
  if (!dc || !points || count < 4 || (count - 1) % 3 != 0) return FALSE;
  std::vector<FPt> path;
  try {
    path.push_back({(double)dc->ToDeviceX(points[0].x), (double)dc->ToDeviceY(points[0].y)});
    for (DWORD i = 1; i + 2 < count; i += 3) {
      FPt p[3];
      for (int k = 0; k < 3; ++k)
        p[k] = {(double)dc->ToDeviceX(points[i + k].x), (double)dc->ToDeviceY(points[i + k].y)};
      Flatten(path.back(), p[0], p[1], p[2], 0, path);
      path.back() = p[2];  // the end is exact
    }
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
  dc->dotPhase = 0;
  int x = Round(path[0].x), y = Round(path[0].y);
  for (size_t i = 1; i < path.size(); ++i) {
    const int nx = Round(path[i].x), ny = Round(path[i].y);
    if (nx == x && ny == y) continue;
    DeviceLine(*dc, x, y, nx, ny);
    x = nx, y = ny;
  }
  return TRUE;
}

namespace {

// Taller polygons fail, as a region of spans that tall would not fit memory.
constexpr long long MaxPolygonRows = 1 << 20;

// Spans of the pixels whose top-left corners lie inside the polygon
// (even-odd), a corner on a left or top edge inside, on a right or bottom
// edge outside.
bool PolygonSpans(const std::vector<POINT>& p, std::vector<Region::Span>& spans) {
  int top = p[0].y, bottom = p[0].y;
  for (const POINT& q : p) top = std::min(top, (int)q.y), bottom = std::max(bottom, (int)q.y);
  if ((long long)bottom - top > MaxPolygonRows) return false;
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
    const double yc = y;
    xs.clear();
    for (size_t i = 0; i < p.size(); ++i) {
      const POINT a = p[i], b = p[(i + 1) % p.size()];
      if (a.y == b.y) continue;
      if (yc < std::min(a.y, b.y) || yc >= std::max(a.y, b.y)) continue;
      // Differences in doubles: the corners may lie at both ends of the int range.
      xs.push_back(a.x + (yc - a.y) * ((double)b.x - a.x) / ((double)b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int from = (int)std::ceil(xs[i]), to = (int)std::ceil(xs[i + 1]);
      if (from < to) spans.push_back({y, from, to});
    }
  }
  return true;
}

}  // namespace

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  if (!points || count < 2 || (fillMode != ALTERNATE && fillMode != WINDING)) return nullptr;
  std::unique_ptr<Region> region(new (std::nothrow) Region);
  if (!region) return nullptr;
  try {
    if (!PolygonSpans(std::vector<POINT>(points, points + count), region->spans)) return nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!region->spans.empty()) {
    RECT box = {region->spans[0].left, region->spans[0].y, region->spans[0].right,
                region->spans[0].y + 1};
    for (const Region::Span& s : region->spans) {
      box.left = std::min(box.left, s.left);
      box.right = std::max(box.right, s.right);
      box.bottom = s.y + 1;
    }
    region->box = box;
  }
  return reinterpret_cast<HRGN>(RegisterRegion(std::move(region)));
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  std::unique_ptr<Region> region(new (std::nothrow) Region);
  if (!region) return nullptr;
  const int l = std::min(left, right), r = std::max(left, right);
  const int t = std::min(top, bottom), b = std::max(top, bottom);
  region->rectangular = true;
  if (l < r && t < b) region->box = {l, t, r, b};
  return reinterpret_cast<HRGN>(RegisterRegion(std::move(region)));
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brushHandle) {
  Dc* dc = ToDc(handle);
  Region* region = static_cast<Region*>(ToObject(regionHandle, OBJ_REGION));
  Brush* brush = static_cast<Brush*>(ToObject(brushHandle, OBJ_BRUSH));
  if (!dc || !region || !brush) return FALSE;
  if (brush->hollow) return TRUE;
  // Regions are in logical units here.
  const auto paint = [&](long long y, long long left, long long right) {
    PaintSpan(*dc, dc->ToDeviceY(y), dc->ToDeviceX(left), dc->ToDeviceX(right), brush->color,
              R2_COPYPEN);
  };
  if (region->rectangular) {  // only its visible rows
    const RECT& r = region->box;
    const RECT b = dc->Bounds();
    const long long offset = (long long)dc->viewportOrg.y - dc->windowOrg.y;
    const long long end = std::min<long long>(r.bottom, b.bottom - offset);
    for (long long y = std::max<long long>(r.top, b.top - offset); y < end; ++y)
      paint(y, r.left, r.right);
  }
  for (const Region::Span& s : region->spans) paint(s.y, s.left, s.right);
  return TRUE;
}
