// The graph: a host's device context, the map between path units and its
// pixels, what to show, the colour and the sizes of marks, and the two
// process-wide monochrome layers every drawing is made on. A finished layer
// reaches the view by one exclusive-or transfer in the graph's colour, so
// drawing the same picture twice erases it.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

#include "geometry/point.h"
#include "geometry/rect.h"
#include "render/device.h"

namespace kav {

enum DrawMode {
  DrawClipToView = 0x01,
  DrawHideMarks = 0x02,
  DrawHideUnselected = 0x04,
  DrawArrow = 0x10,
  DrawNothing = 0x80
};

// The index of each part size. The knot, direction and arrow hit squares are
// path units; every other size is pixels.
enum PartSize {
  PartSizeKnot = 0,
  PartSizeDirection = 1,
  PartSizeCross = 2,
  PartSizeArrowWidth = 3,
  PartSizeArrowLength = 4,
  PartSizeKnotHit = 5,
  PartSizeDirectionHit = 6,
  PartSizeUnused = 7,  // kept, read by nothing
  PartSizeArrowHit = 8,
  PartSizeSegmentHit = 9
};
constexpr int PartsSizeCount = PartSizeSegmentHit + 1;
// Sizes a part may take, in pixels or path units: marks from nothing to far
// larger than any hit or mark needs, and small enough that a mark's corners
// stay far from the int range wherever it is drawn.
constexpr int PartsSizeMax = 4096;

class GraphMember;

// One axis of a map from one rectangle onto another: p from the span
// [from0, from1] onto [to0, to1], as (p - from0) * (to1 - to0) / (from1 -
// from0) + to0 in doubles. A span of zero length (a rectangle not set yet)
// maps everything onto to0.
class AxisMap {
 public:
  AxisMap() = default;
  AxisMap(int from0, int from1, int to0, int to1)
      : from0_(from0),
        to0_(to0),
        fromLength_(double(from1) - from0),
        toLength_(double(to1) - to0),
        sameLength_(fromLength_ == toLength_ && std::fabs(fromLength_) <= Exact) {}

  double operator()(double p) const {
    if (fromLength_ == 0) return to0_;
    const double t = p - from0_;
    // Spans of one length (the map at 1:1) leave an offset of up to 24
    // significant bits as it is: times a length of up to 29 bits it is an
    // exact double, which the division gives back exactly.
    if (sameLength_ && FewBits(t)) return t + to0_;
    return t * toLength_ / fromLength_ + to0_;
  }

 private:
  static constexpr double Exact = 1 << 29;
  // At most 24 significant bits (the low 29 of the 52 stored are clear),
  // and far from overflowing when multiplied.
  static bool FewBits(double t) {
    std::uint64_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    return (bits & 0x1FFFFFFF) == 0 && std::fabs(t) < 0x1p900;
  }
  double from0_ = 0, to0_ = 0, fromLength_ = 0, toLength_ = 0;
  bool sameLength_ = false;
};

class Graph {
 public:
  Graph();
  ~Graph();
  Graph(const Graph&) = delete;
  Graph& operator=(const Graph&) = delete;

  // 14 for a rectangle of zero width or height, which leaves the old one.
  // Reversed rectangles mirror the axis.
  void SetViewRect(const Rect& view);
  void SetBoundRect(const Rect& bound);
  const Rect& GetViewRect() const;
  const Rect& GetBoundRect() const;
  void SetDrawMode(int mode) { drawMode = mode; }
  int GetDrawMode() const { return drawMode; }
  // Puts back what was selected into the previous view DC (never deleting
  // the host's DC) and borrows the new one; 13 for a null DC.
  void SetViewDC(HDC dc);
  GdiDC& ViewDC();
  void SetColor(COLORREF c) { color = c & 0xFFFFFF; }
  // Ink XORed onto white then shows as c.
  void SetInvertColor(COLORREF c) { color = ~c & 0xFFFFFF; }
  COLORREF GetColor() const { return color; }
  // An index outside PartSizeKnot..PartSizeSegmentHit, or a size outside
  // 0..PartsSizeMax, gives KV_ERROR_INDEX and changes nothing.
  void SetPartsSize(int index, int size);
  int GetPartsSize(int index) const;

  // Halves go away from zero. Before a rectangle is set (zero extent) the
  // map has no scale: every point lands on the target rectangle's corner.
  POINT PathToDevice(const FPoint& p) const;
  // The same point before rounding, of any size (infinite or not a number
  // where p is).
  FPoint MapToDevice(const FPoint& p) const { return {toDeviceX(p.x), toDeviceY(p.y)}; }
  FPoint DeviceToPath(int x, int y) const;
  FPoint GetHitSize() const;  // PartSizeSegmentHit in path units, per axis
  Rect GetDrawArea() const;   // 13 without a view DC
  bool IsVisible(int x, int y) const;

  bool ShowsPath() const { return !(drawMode & DrawNothing); }
  bool ShowsMarks() const { return !(drawMode & (DrawHideMarks | DrawNothing)); }
  bool ShowsUnselected() const { return !(drawMode & (DrawHideUnselected | DrawNothing)); }
  bool ShowsArrow() const { return (drawMode & DrawArrow) && !(drawMode & DrawNothing); }
  static bool IsDrawing();

  // Layer steps: BeginLayer, optionally BeginSecondLayer, then MergeAndShow
  // (two layers) or Show (one); CancelLayers abandons them. A drawing needs
  // the view DC (KV_ERROR_NULL_DC without it); a second BeginLayer anywhere
  // in the process before the first drawing ends gives KV_ERROR_DRAWING_BUSY;
  // a step out of this order on this graph gives KV_ERROR_ORDER. A failure leaves the drawing flag
  // as it was before the step.
  void BeginLayer();
  void BeginSecondLayer();
  void MergeAndShow();
  void Show();
  void CancelLayers() noexcept;
  GdiDC* LayerDC() const { return layerDC.get(); }

  // Primitives (render/draw.cpp), in path units and white ink into the open
  // layer; 23 while no layer is open. Device coordinates handed to the
  // platform stay within ±DeviceLimit: a mark placed beyond it is not drawn
  // (no device shows that far), a line or segment that reaches beyond it is
  // cut to what lies inside, and points that are not numbers draw nothing.
  // A shape the platform cannot draw fails as memory exhaustion, the one
  // reason it has.
  static constexpr int DeviceLimit = 1 << 26;
  void DrawSegment(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3);
  void DrawKnotSquare(const FPoint& anchor, bool filled);
  void DrawDirection(const FPoint& anchor, const FPoint& direction);
  void DrawDirectionArrow(const FPoint& anchor, const FPoint& direction);
  void DrawCross(const FPoint& anchor);
  // The rubber band, XORed straight onto the view; drawing it twice
  // restores the view. 13 without a view DC.
  void DrawFrame(const FRect& rect, bool ellipse, bool dotted);

  // The process-wide layer size (0 x 0 while no bitmaps exist).
  static int LayerWidth();
  static int LayerHeight();
  // Deletes the shared bitmaps (the DLL at unload, programs at exit).
  static void ReleaseSharedLayers() noexcept;

 private:
  void OpenLayer(GdiObject& bitmap);
  // The maps between the two rectangles, made anew whenever one is set.
  void MakeMaps();

  // The white pen and brush of every primitive, selected into the open layer
  // when it opens rather than around each primitive: thousands of marks a
  // drawing would otherwise select and put back a pen each.
  GdiObject layerPen = GdiObject::Stock(OBJ_PEN, WHITE_PEN);
  GdiObject layerBrush = GdiObject::Stock(OBJ_BRUSH, WHITE_BRUSH);

  std::unique_ptr<GraphMember> member;
  // Here rather than in the member, so that the primitives map their many
  // points inline; points are mapped many times for each time a rectangle
  // changes.
  AxisMap toDeviceX, toDeviceY, toPathX, toPathY;
  COLORREF color = 0xFFFFFF;
  int drawMode = 0;
  std::unique_ptr<GdiDC> layerDC;
  std::unique_ptr<GdiDC> heldLayerDC;
};

}  // namespace kav
