// The drawing primitives: white ink into the graph's open layer, which
// holds the white pen and brush selected while it is open; and the rubber
// band, XORed straight onto the view. Every device coordinate handed to the
// platform lies within ±Graph::DeviceLimit, so no sum on the way (a mark's
// corners, an arrow's head, the platform's own) can overflow.
#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "base/exception.h"
#include "kavrel.h"
#include "render/graph.h"

namespace kav {

namespace {

constexpr double Limit = Graph::DeviceLimit;
// Pieces wholly beyond this cannot reach a device; a piece is drawn once it
// lies within Limit.
constexpr double Inner = Limit / 2;
// Halvings of one far segment: from the ends of the doubles to Limit takes
// about a thousand levels, with a few pieces alive on each.
constexpr int MaxPieces = 1 << 14;

// The open layer, or 23: drawing before BeginLayer or after Show has no
// bitmap to draw on.
GdiDC& Layer(const Graph& graph) {
  GdiDC* layer = graph.LayerDC();
  if (!layer) Fail(KV_ERROR_ORDER);
  return *layer;
}

HBRUSH StockBrush(int index) { return static_cast<HBRUSH>(GetStockObject(index)); }

// The platform's shapes fail only when they cannot allocate what they draw.
void Drawn(BOOL ok) {
  if (!ok) throw std::bad_alloc();
}

// False for a coordinate beyond the limit or not a number.
bool Within(const FPoint& d, double limit) {
  return std::fabs(d.x) <= limit && std::fabs(d.y) <= limit;
}

// The point between a and b at t, in halves so that no sum overflows.
FPoint Between(const FPoint& a, const FPoint& b, double t) {
  const FPoint ha(a.x * 0.5, a.y * 0.5), hb(b.x * 0.5, b.y * 0.5);
  return {2 * (ha.x + t * (hb.x - ha.x)), 2 * (ha.y + t * (hb.y - ha.y))};
}

// Cuts the line a-b to the square ±Limit (Liang and Barsky, on halved
// coordinates so that no difference overflows); false when nothing of it
// lies inside or an end is not finite.
bool ClipLine(FPoint& a, FPoint& b) {
  if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
    return false;
  if (Within(a, Limit) && Within(b, Limit)) return true;
  const double half = Limit / 2;
  const double ax = a.x * 0.5, ay = a.y * 0.5, dx = b.x * 0.5 - ax, dy = b.y * 0.5 - ay;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax + half, half - ax, ay + half, half - ay};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
  }
  if (t0 > t1) return false;
  const FPoint from = a, to = b;
  if (t0 > 0) a = Between(from, to, t0);
  if (t1 < 1) b = Between(from, to, t1);
  return true;
}

void Line(HDC dc, const FPoint& from, const FPoint& to) {
  FPoint a = from, b = to;
  if (!ClipLine(a, b)) return;
  const POINT p = RoundPoint(a), q = RoundPoint(b);
  Drawn(MoveToEx(dc, p.x, p.y, nullptr));
  Drawn(LineTo(dc, q.x, q.y));
}

void Bezier(HDC dc, const FPoint (&d)[4]) {
  const POINT points[4] = {RoundPoint(d[0]), RoundPoint(d[1]), RoundPoint(d[2]), RoundPoint(d[3])};
  Drawn(PolyBezier(dc, points, 4));
}

// A segment that reaches beyond the limit: halved until each piece lies
// within it or wholly beyond where a device could show it, so what can be
// seen keeps its shape. Pieces with a point that is not a number have no
// place, and infinite points halve into such pieces.
void FarBezier(HDC dc, const FPoint (&whole)[4]) {
  struct Piece {
    FPoint d[4];
  };
  std::vector<Piece> stack;
  stack.push_back({{whole[0], whole[1], whole[2], whole[3]}});
  for (int budget = MaxPieces; !stack.empty() && budget > 0; --budget) {
    const Piece piece = stack.back();
    stack.pop_back();
    const FPoint* d = piece.d;
    double left = d[0].x, right = d[0].x, top = d[0].y, bottom = d[0].y;
    bool located = true;
    for (int i = 0; i < 4; ++i) {
      located = located && !std::isnan(d[i].x) && !std::isnan(d[i].y);
      left = std::min(left, d[i].x), right = std::max(right, d[i].x);
      top = std::min(top, d[i].y), bottom = std::max(bottom, d[i].y);
    }
    if (!located || right < -Inner || left > Inner || bottom < -Inner || top > Inner) continue;
    if (Within(d[0], Limit) && Within(d[1], Limit) && Within(d[2], Limit) && Within(d[3], Limit)) {
      Bezier(dc, piece.d);
      continue;
    }
    // de Casteljau at one half
    const FPoint a = Between(d[0], d[1], 0.5), b = Between(d[1], d[2], 0.5),
                 c = Between(d[2], d[3], 0.5);
    const FPoint ab = Between(a, b, 0.5), bc = Between(b, c, 0.5);
    const FPoint mid = Between(ab, bc, 0.5);
    stack.push_back({{mid, bc, c, d[3]}});
    stack.push_back({{d[0], a, ab, mid}});
  }
}

}  // namespace

void Graph::DrawSegment(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  GdiDC& layer = Layer(*this);
  const FPoint d[4] = {MapToDevice(p0), MapToDevice(p1), MapToDevice(p2), MapToDevice(p3)};
  if (Within(d[0], Limit) && Within(d[1], Limit) && Within(d[2], Limit) && Within(d[3], Limit))
    Bezier(layer.hdc(), d);
  else
    FarBezier(layer.hdc(), d);
}

void Graph::DrawKnotSquare(const FPoint& anchor, bool filled) {
  HDC dc = Layer(*this).hdc();
  const FPoint d = MapToDevice(anchor);
  if (!Within(d, Limit)) return;
  const POINT p = RoundPoint(d);
  const int side = GetPartsSize(PartSizeKnot);
  const Rect outer = Rect::Square(p, side);
  Drawn(FillRect(dc, &outer, StockBrush(WHITE_BRUSH)));
  if (filled) return;
  // What the ring encloses is blanked, lines beneath included.
  const Rect inner = Rect::Square(p, side - 2);
  Drawn(FillRect(dc, &inner, StockBrush(BLACK_BRUSH)));
}

void Graph::DrawDirection(const FPoint& anchor, const FPoint& direction) {
  GdiDC& layer = Layer(*this);
  const FPoint q = MapToDevice(direction);
  if (Within(q, Limit)) {
    const Rect disc = Rect::Square(RoundPoint(q), GetPartsSize(PartSizeDirection));
    Drawn(Ellipse(layer.hdc(), disc.left, disc.top, disc.right, disc.bottom));
  }
  Line(layer.hdc(), MapToDevice(anchor), q);
}

void Graph::DrawDirectionArrow(const FPoint& anchor, const FPoint& direction) {
  GdiDC& layer = Layer(*this);
  const FPoint p = MapToDevice(anchor), q = MapToDevice(direction);
  if (Within(q, Limit)) {
    // On whole pixels where both ends have them, as the head is placed.
    const POINT pi = RoundPoint(p), qi = RoundPoint(q);
    double dx = double(qi.x) - pi.x, dy = double(qi.y) - pi.y;
    if (!Within(p, Limit)) dx = q.x * 0.5 - p.x * 0.5, dy = q.y * 0.5 - p.y * 0.5;
    // A forward point on its anchor has no direction: its arrow points right.
    const double theta =
        (dx == 0 && dy == 0) || std::isnan(dx) || std::isnan(dy) ? 0.0 : std::atan2(dy, dx);
    const double length = GetPartsSize(PartSizeArrowLength);
    const double width = GetPartsSize(PartSizeArrowWidth);
    const FPoint head[3] = {
        {0.6 * length, 0.0}, {-0.4 * length, -0.5 * width}, {-0.4 * length, 0.5 * width}};
    POINT corners[3];
    for (int i = 0; i < 3; ++i) {
      const POINT r = RoundPoint(Rotate(head[i], theta));
      corners[i].x = r.x + qi.x;
      corners[i].y = r.y + qi.y;
    }
    GdiObject region(OBJ_REGION, CreatePolygonRgn(corners, 3, ALTERNATE));
    if (!region.handle()) throw std::bad_alloc();
    Drawn(FillRgn(layer.hdc(), static_cast<HRGN>(region.handle()), StockBrush(WHITE_BRUSH)));
  }
  Line(layer.hdc(), p, q);
}

void Graph::DrawCross(const FPoint& anchor) {
  HDC dc = Layer(*this).hdc();
  const FPoint d = MapToDevice(anchor);
  if (!Within(d, Limit)) return;
  const Rect box = Rect::Square(RoundPoint(d), GetPartsSize(PartSizeCross));
  Drawn(MoveToEx(dc, box.left, box.top, nullptr));
  Drawn(LineTo(dc, box.right, box.bottom));
  Drawn(MoveToEx(dc, box.left, box.bottom - 1, nullptr));
  Drawn(LineTo(dc, box.right, box.top - 1));
}

void Graph::DrawFrame(const FRect& rect, bool ellipse, bool dotted) {
  GdiDC& view = ViewDC();
  HDC dc = view.hdc();
  if (!dc) Fail(KV_ERROR_NULL_DC);
  // Corners far out are held at the limit, which keeps every edge that can
  // be seen where it was; a corner that is not a number has no frame, and
  // the erase draws none either.
  const FPoint a = MapToDevice({rect.left, rect.top}), b = MapToDevice({rect.right, rect.bottom});
  if (std::isnan(a.x) || std::isnan(a.y) || std::isnan(b.x) || std::isnan(b.y)) return;
  const auto held = [](double v) { return RoundToInt(std::min(std::max(v, -Limit), Limit)); };
  GdiObject brush = GdiObject::Stock(OBJ_BRUSH, NULL_BRUSH);
  GdiObject pen(OBJ_PEN, CreatePen(dotted ? PS_DOT : PS_SOLID, 1, 0xFFFFFF));
  if (!pen.handle()) throw std::bad_alloc();
  const int mode = SetROP2(dc, R2_XORPEN);
  try {
    view.Select(brush);
    view.Select(pen);
    if (ellipse)
      Drawn(Ellipse(dc, held(a.x), held(a.y), held(b.x), held(b.y)));
    else
      Drawn(Rectangle(dc, held(a.x), held(a.y), held(b.x), held(b.y)));
  } catch (...) {
    SetROP2(dc, mode);
    throw;
  }
  SetROP2(dc, mode);
  // The destructors put the host's pen and brush back and delete ours.
}

}  // namespace kav
