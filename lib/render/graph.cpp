/*
 * Collects a drawing in monochrome memory bitmaps and puts it on the host's view with one
 * exclusive-or blit. Both bitmaps, their size and the flag that admits one drawing at a time are
 * shared by all graphs, while rectangles, maps, part sizes and DCs belong to each graph.
 * BeginLayer sizes the bitmaps from the draw area and opens the first; BeginSecondLayer sets that
 * one aside and opens the other; MergeAndShow combines them and ends in Show, which clears the
 * flag. Each step works out the draw area afresh, so clip, view rectangle and draw mode must hold
 * still from BeginLayer to Show.
 */
#include "render/graph.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

namespace {

constexpr int DefaultPartsSize[PartsSizeCount] = {7, 6, 7, 8, 10, 7, 6, 7, 8, 6};

// One set per loaded library, used from one thread.
struct SharedLayers {
  std::unique_ptr<GdiObject> a, b;
  int width = 0, height = 0;
  int graphs = 0;
  bool drawing = false;
  const Graph* owner = nullptr;  // the graph whose drawing is open

  void Delete() noexcept {
    a.reset();
    b.reset();
    width = height = 0;
  }
};

SharedLayers& Shared() {
  static SharedLayers shared;
  return shared;
}

// The bitmaps stay while the area fits; otherwise both are made again at
// exactly the area's size.
void SizeLayers(const Rect& area) {
  SharedLayers& s = Shared();
  // An empty area still gets a bitmap of 1 x 1.
  const int w = std::max(1, std::abs(int(area.right - area.left)));
  const int h = std::max(1, std::abs(int(area.bottom - area.top)));
  // Both sides must fit: with 800 x 600 in place, an area of 1000 x 500 remakes both at 1000 x
  // 500, giving up height.
  if (s.a && s.b && s.width >= w && s.height >= h) return;
  s.Delete();
  // The holders first, so that no bitmap is made without one to free it.
  s.a = std::make_unique<GdiObject>();
  s.b = std::make_unique<GdiObject>();
  s.a->SetHandle(OBJ_BITMAP, CreateBitmap(w, h, 1, 1, nullptr));
  s.b->SetHandle(OBJ_BITMAP, CreateBitmap(w, h, 1, 1, nullptr));
  if (!s.a->handle() || !s.b->handle()) {
    s.Delete();
    Fail(KV_ERROR_LAYER_BITMAPS);
  }
  s.width = w;
  s.height = h;
}

}  // namespace

class GraphMember {
 public:
  GdiDC viewDC;
  Rect viewRect;
  Rect boundRect;
  int partsSize[PartsSizeCount];
};

Graph::Graph() : member(std::make_unique<GraphMember>()) {
  std::copy(std::begin(DefaultPartsSize), std::end(DefaultPartsSize), member->partsSize);
  ++Shared().graphs;
}

Graph::~Graph() {
  if (Shared().owner == this) CancelLayers();
  // The DCs go before the shared bitmaps below, since GDI does not delete a bitmap that is still
  // selected into a DC.
  layerDC.reset();
  heldLayerDC.reset();
  member->viewDC.Release();
  if (--Shared().graphs == 0) Shared().Delete();
}

void Graph::SetViewRect(const Rect& view) {
  if (view.IsEmpty()) Fail(KV_ERROR_EMPTY_RECT);
  member->viewRect = view;
  MakeMaps();
}

void Graph::SetBoundRect(const Rect& bound) {
  if (bound.IsEmpty()) Fail(KV_ERROR_EMPTY_RECT);
  member->boundRect = bound;
  MakeMaps();
}

void Graph::MakeMaps() {
  const Rect& v = member->viewRect;
  const Rect& b = member->boundRect;
  toDeviceX = AxisMap(b.left, b.right, v.left, v.right);
  toDeviceY = AxisMap(b.top, b.bottom, v.top, v.bottom);
  toPathX = AxisMap(v.left, v.right, b.left, b.right);
  toPathY = AxisMap(v.top, v.bottom, b.top, b.bottom);
}

const Rect& Graph::GetViewRect() const { return member->viewRect; }
const Rect& Graph::GetBoundRect() const { return member->boundRect; }

void Graph::SetViewDC(HDC dc) {
  if (!dc) Fail(KV_ERROR_NULL_DC);
  member->viewDC.AttachBorrowed(dc);
}

GdiDC& Graph::ViewDC() { return member->viewDC; }

void Graph::SetPartsSize(int index, int size) {
  if (index < 0 || index >= PartsSizeCount) Fail(KV_ERROR_INDEX);
  if (size < 0 || size > PartsSizeMax) Fail(KV_ERROR_INDEX);
  member->partsSize[index] = size;
}

int Graph::GetPartsSize(int index) const {
  if (index < 0 || index >= PartsSizeCount) Fail(KV_ERROR_INDEX);
  return member->partsSize[index];
}

POINT Graph::PathToDevice(const FPoint& p) const { return RoundPoint(MapToDevice(p)); }

FPoint Graph::DeviceToPath(int x, int y) const { return {toPathX(x), toPathY(y)}; }

FPoint Graph::GetHitSize() const {
  const int s = member->partsSize[PartSizeSegmentHit];
  // Subtracting the mapped origin leaves only the scale. With a view 0..100 over a bound 0..1000,
  // a size of 6 gives 60 - 0 = 60 path units; a mirrored axis gives -60, hence the absolute value.
  const FPoint a = DeviceToPath(s, s), o = DeviceToPath(0, 0);
  return {std::abs(a.x - o.x), std::abs(a.y - o.y)};
}

Rect Graph::GetDrawArea() const {
  HDC dc = member->viewDC.hdc();
  if (!dc) Fail(KV_ERROR_NULL_DC);
  Rect area;
  GetClipBox(dc, &area);
  if (drawMode & DrawClipToView) {
    Rect view = member->viewRect;
    view.Normalize();
    area.Normalize();
    // No overlap yields the zero rectangle, so the blits then transfer nothing.
    if (!area.Intersect(view) || area.left > area.right || area.top > area.bottom) area = Rect();
  }
  return area;
}

bool Graph::IsVisible(int x, int y) const {
  HDC dc = member->viewDC.hdc();
  return dc && PtVisible(dc, x, y);
}

bool Graph::IsDrawing() { return Shared().drawing; }

void Graph::OpenLayer(GdiObject& bitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc) Fail(KV_ERROR_MEMORY_DC);
  layerDC->AttachOwned(dc);
  layerDC->Select(bitmap);
  layerDC->Select(layerPen);
  layerDC->Select(layerBrush);
  const Rect area = GetDrawArea();
  // Primitives keep using view coordinates: with area.left at 200, x = 200 lands in column 0 of
  // the bitmap, which is only as wide as the area needs.
  SetWindowOrgEx(dc, area.left, area.top, nullptr);
  // The bitmaps are reused, so ink from the previous drawing has to be blacked out.
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void Graph::BeginLayer() {
  SharedLayers& s = Shared();
  if (s.drawing) Fail(KV_ERROR_DRAWING_BUSY);
  SizeLayers(GetDrawArea());
  layerDC = std::make_unique<GdiDC>();
  try {
    OpenLayer(*s.a);
  } catch (...) {
    layerDC.reset();
    throw;
  }
  // Set only once the layer is open, so a failure above leaves other graphs free to draw.
  s.drawing = true;
  s.owner = this;
}

void Graph::BeginSecondLayer() {
  if (!layerDC) Fail(KV_ERROR_ORDER);
  // The held layer is only read from now on; the ink moves to the new one.
  layerDC->Deselect(OBJ_PEN);
  layerDC->Deselect(OBJ_BRUSH);
  heldLayerDC = std::move(layerDC);
  layerDC = std::make_unique<GdiDC>();
  OpenLayer(*Shared().b);
}

void Graph::MergeAndShow() {
  if (!layerDC || !heldLayerDC) Fail(KV_ERROR_ORDER);
  const Rect area = GetDrawArea();
  // Ink present in both layers cancels to black, so Show leaves those pixels of the view alone;
  // with an old and a new picture, only the differences change.
  BitBlt(layerDC->hdc(), area.left, area.top, std::abs(area.right - area.left),
         std::abs(area.bottom - area.top), heldLayerDC->hdc(), area.left, area.top, SRCINVERT);
  heldLayerDC.reset();
  Show();
}

void Graph::Show() {
  if (!layerDC) Fail(KV_ERROR_ORDER);
  HDC view = member->viewDC.hdc();
  if (!view) Fail(KV_ERROR_NULL_DC);
  SetBkMode(view, TRANSPARENT);
  // A monochrome source blitted to a colour DC takes the background colour for its 1 bits and the
  // text colour for its 0 bits. Ink therefore XORs the graph's colour onto the view, and blank
  // pixels XOR 0, which changes nothing.
  SetBkColor(view, color);
  SetTextColor(view, 0);
  const Rect area = GetDrawArea();
  BitBlt(view, area.left, area.top, std::abs(area.right - area.left),
         std::abs(area.bottom - area.top), layerDC->hdc(), area.left, area.top, SRCINVERT);
  layerDC.reset();
  Shared().drawing = false;
  Shared().owner = nullptr;
}

// Ends this graph's drawing. A graph without an open drawing leaves another
// graph's alone: clearing the flag under it would let a second drawing take
// bitmap A while the first still holds it selected.
void Graph::CancelLayers() noexcept {
  if (Shared().owner == this || !Shared().owner) {
    Shared().drawing = false;
    Shared().owner = nullptr;
  }
  layerDC.reset();
  heldLayerDC.reset();
}

int Graph::LayerWidth() { return Shared().width; }
int Graph::LayerHeight() { return Shared().height; }

void Graph::ReleaseSharedLayers() noexcept { Shared().Delete(); }

}  // namespace kav
