// The drawing primitives: white ink into the graph's open layer, with pens
// and brushes selected for one primitive and put back after it; and the
// rubber band, XORed straight onto the view.
#include <cmath>

#include "base/exception.h"
#include "kavrel.h"
#include "render/graph.h"

namespace kav {

namespace {

// The open layer, or 23: drawing before BeginLayer or after Show has no
// bitmap to draw on.
GdiDC& Layer(const Graph& graph) {
  GdiDC* layer = graph.LayerDC();
  if (!layer) Fail(KV_ERROR_ORDER);
  return *layer;
}

HBRUSH StockBrush(int index) { return static_cast<HBRUSH>(GetStockObject(index)); }

void LineOnLayer(HDC dc, const POINT& from, const POINT& to) {
  MoveToEx(dc, from.x, from.y, nullptr);
  LineTo(dc, to.x, to.y);
}

}  // namespace

void Graph::DrawSegment(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3) {
  GdiDC& layer = Layer(*this);
  GdiObject pen = GdiObject::Stock(OBJ_PEN, WHITE_PEN);
  layer.Select(pen);
  const POINT points[4] = {PathToDevice(p0), PathToDevice(p1), PathToDevice(p2), PathToDevice(p3)};
  PolyBezier(layer.hdc(), points, 4);
}

void Graph::DrawKnotSquare(const FPoint& anchor, bool filled) {
  HDC dc = Layer(*this).hdc();
  const POINT p = PathToDevice(anchor);
  const int side = GetPartsSize(0);
  const Rect outer = Rect::Square(p, side);
  FillRect(dc, &outer, StockBrush(WHITE_BRUSH));
  if (filled) return;
  // What the ring encloses is blanked, lines beneath included.
  const Rect inner = Rect::Square(p, side - 2);
  FillRect(dc, &inner, StockBrush(BLACK_BRUSH));
}

void Graph::DrawDirection(const FPoint& anchor, const FPoint& direction) {
  GdiDC& layer = Layer(*this);
  GdiObject brush = GdiObject::Stock(OBJ_BRUSH, WHITE_BRUSH);
  GdiObject pen = GdiObject::Stock(OBJ_PEN, WHITE_PEN);
  layer.Select(brush);
  layer.Select(pen);
  const POINT q = PathToDevice(direction);
  const Rect disc = Rect::Square(q, GetPartsSize(1));
  Ellipse(layer.hdc(), disc.left, disc.top, disc.right, disc.bottom);
  LineOnLayer(layer.hdc(), PathToDevice(anchor), q);
}

void Graph::DrawDirectionArrow(const FPoint& anchor, const FPoint& direction) {
  GdiDC& layer = Layer(*this);
  const POINT p = PathToDevice(anchor), q = PathToDevice(direction);
  const double length = GetPartsSize(4);
  const double width = GetPartsSize(3);
  // A forward point on its anchor has no direction: its arrow points right.
  const double theta =
      p.x == q.x && p.y == q.y ? 0.0 : std::atan2(double(q.y - p.y), double(q.x - p.x));
  const FPoint head[3] = {
      {0.6 * length, 0.0}, {-0.4 * length, -0.5 * width}, {-0.4 * length, 0.5 * width}};
  POINT corners[3];
  for (int i = 0; i < 3; ++i) {
    const POINT r = RoundPoint(Rotate(head[i], theta));
    corners[i].x = r.x + q.x;
    corners[i].y = r.y + q.y;
  }
  GdiObject region(OBJ_REGION, CreatePolygonRgn(corners, 3, ALTERNATE));
  if (region.handle())
    FillRgn(layer.hdc(), static_cast<HRGN>(region.handle()), StockBrush(WHITE_BRUSH));
  GdiObject pen = GdiObject::Stock(OBJ_PEN, WHITE_PEN);
  layer.Select(pen);
  LineOnLayer(layer.hdc(), p, q);
}

void Graph::DrawCross(const FPoint& anchor) {
  GdiDC& layer = Layer(*this);
  GdiObject pen = GdiObject::Stock(OBJ_PEN, WHITE_PEN);
  layer.Select(pen);
  const Rect box = Rect::Square(PathToDevice(anchor), GetPartsSize(2));
  HDC dc = layer.hdc();
  MoveToEx(dc, box.left, box.top, nullptr);
  LineTo(dc, box.right, box.bottom);
  MoveToEx(dc, box.left, box.bottom - 1, nullptr);
  LineTo(dc, box.right, box.top - 1);
}

void Graph::DrawFrame(const FRect& rect, bool ellipse, bool dotted) {
  GdiDC& view = ViewDC();
  HDC dc = view.hdc();
  if (!dc) Fail(KV_ERROR_NULL_DC);
  GdiObject brush = GdiObject::Stock(OBJ_BRUSH, NULL_BRUSH);
  GdiObject pen(OBJ_PEN, CreatePen(dotted ? PS_DOT : PS_SOLID, 1, 0xFFFFFF));
  const int mode = SetROP2(dc, R2_XORPEN);
  try {
    view.Select(brush);
    view.Select(pen);
  } catch (...) {
    SetROP2(dc, mode);
    throw;
  }
  const POINT a = PathToDevice({rect.left, rect.top}), b = PathToDevice({rect.right, rect.bottom});
  if (ellipse)
    Ellipse(dc, a.x, a.y, b.x, b.y);
  else
    Rectangle(dc, a.x, a.y, b.x, b.y);
  SetROP2(dc, mode);
  // The destructors put the host's pen and brush back and delete ours.
}

}  // namespace kav
