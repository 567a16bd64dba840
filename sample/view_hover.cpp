// The drawing view's hover mark: the anchor, direction point, curve or
// sub-group that a click at the pointer would take, marked before the click.
#include <algorithm>

#include "model/curve.h"
#include "model/find_result.h"
#include "model/parts.h"
#include "tools/events.h"
#include "view_commands.h"

namespace sample {

namespace {

constexpr int kHoverReach = 6;  // half the side of the square round a point
constexpr int kHoverWidth = 3;  // the pen along a curve

// What the tool's condition says the pointer is over, as find flags.
kav::FindFlags HoverMask(int condition) {
  using namespace kav;
  switch (condition) {
    case ConditionOverAnchor:
    case ConditionDeleteOverAnchor:
    case ConditionConvertOverPulled:
    case ConditionConvertOverCorner:
      return FindEnds | FindInnerKnot;
    case ConditionPenOverEnd:
    case ConditionPenOverStart:
      return FindEnds;
    case ConditionOverDirection:
    case ConditionDeleteOverDirection:
    case ConditionConvertOverSmooth:
    case ConditionConvertOverUnsmooth:
      return FindForward | FindBackward;
    // The selecting conditions come here too, because the mark for a curve runs along the whole
    // curve, not just the segment under the pointer.
    case ConditionOverSegment:
    case ConditionInsertOverSegment:
    case ConditionCutOverSegment:
    case ConditionSelectAll:
    case ConditionSelectNone:
    case ConditionSelectAlternate:
      return FindCurve;
    case ConditionOverSubGroup:
      return FindGroup;
    default:
      // No flags means nothing to mark, and FindHover returns before it searches.
      return 0;
  }
}

}  // namespace

// Compares device points exactly and in order. UpdateHover relies on this to leave the screen
// alone while the pointer moves within one part.
bool Hover::operator==(const Hover& other) const {
  if (kind != other.kind || points.size() != other.points.size()) return false;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].x != other.points[i].x || points[i].y != other.points[i].y) return false;
  return true;
}

// Searched as the tools search, at the top level of the path.
Hover SampleView::FindHover() const {
  Hover hover;
  const kav::ToolHolder& tools = member_->tools;
  const kav::FindFlags mask = HoverMask(tools.GetCondition());
  // While a tool drags, its condition names no part under the pointer.
  if (!mask || !pointerInside_) return hover;
  const kav::Graph& graph = member_->graph;
  const kav::Path& path = GetPath();
  kav::FindResult found;
  // The scroll offset that ZoomAbout adds is not added here, so pointer_ must already count from
  // the content's origin, not the window's.
  found.point = graph.DeviceToPath(pointer_.x, pointer_.y);
  if (!path.Find(found, graph, mask)) return hover;
  if (mask & kav::FindGroup) {
    // A sub-group moves whole: the box round all of it.
    if (found.groupIndex == kav::IndexNone) return hover;
    const kav::FRect box = path.GetSubGroup(found.groupIndex).GetBounds(kav::FindAll, 1.0);
    hover.kind = Hover::Box;
    hover.points.push_back(graph.PathToDevice(kav::FPoint{box.left, box.top}));
    hover.points.push_back(graph.PathToDevice(kav::FPoint{box.right, box.bottom}));
    return hover;
  }
  // The curve index is looked up in path itself below, so a hit that names a sub-group gets no
  // mark.
  if (found.groupIndex != kav::IndexNone) return hover;
  const kav::Curve& curve = path.GetCurve(found.curveIndex);
  if (found.flags & (kav::FindKnots)) {
    // The direction flags are tested first, forward before backward, and what is left is taken as
    // the knot's anchor.
    const int part = found.flags & kav::FindForward    ? kav::PartForward
                     : found.flags & kav::FindBackward ? kav::PartBackward
                                                       : kav::PartKnot;
    hover.kind = Hover::Point;
    hover.points.push_back(
        graph.PathToDevice(path.GetPoint(part, found.knotIndex, found.curveIndex)));
    return hover;
  }
  // A single knot has no segment to draw along.
  const int count = curve.GetKnotCount();
  if (count < 2) return hover;
  hover.kind = Hover::Curve;
  // A closed curve has one segment more, from the last knot back to the first. With 4 knots, an
  // open curve gives 3 segments and 10 points, a closed one 4 segments and 13 points; at i = 3 the
  // remainder (3 + 1) % 4 leads back to knot 0.
  const int segments = curve.IsClosed() ? count : count - 1;
  hover.points.push_back(graph.PathToDevice(curve.GetKnot(0)->GetAnchor()));
  for (int i = 0; i < segments; ++i) {
    const kav::Knot& from = *curve.GetKnot(i);
    const kav::Knot& to = *curve.GetKnot((i + 1) % count);
    hover.points.push_back(graph.PathToDevice(from.GetForward()));
    hover.points.push_back(graph.PathToDevice(to.GetBackward()));
    hover.points.push_back(graph.PathToDevice(to.GetAnchor()));
  }
  return hover;
}

// Draws in XOR mode, so a second call with the same hover and the same origin erases the first.
// The caller sets the viewport origin for the scroll position; the pen, brush and mode of dc are
// put back before returning.
void SampleView::DrawHover(HDC dc, const Hover& hover) const {
  if (hover.kind == Hover::None) return;
  HPEN pen = CreatePen(PS_SOLID, hover.kind == Hover::Curve ? kHoverWidth : 1, kHoverPen);
  if (!pen) return;
  HGDIOBJ oldPen = SelectObject(dc, pen);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  const int oldMode = SetROP2(dc, R2_XORPEN);
  if (hover.kind == Hover::Point) {
    const POINT p = hover.points[0];
    // Rectangle leaves out its right and bottom edges, hence the + 1: a point at x = 50 gets a
    // square from 44 to 56, with the point in the middle.
    Rectangle(dc, p.x - kHoverReach, p.y - kHoverReach, p.x + kHoverReach + 1,
              p.y + kHoverReach + 1);
  } else if (hover.kind == Hover::Box) {
    const POINT a = hover.points[0], b = hover.points[1];
    Rectangle(dc, std::min(a.x, b.x) - kHoverReach, std::min(a.y, b.y) - kHoverReach,
              std::max(a.x, b.x) + kHoverReach + 1, std::max(a.y, b.y) + kHoverReach + 1);
  } else {
    // PolyBezier needs one starting point and three more for each segment, which is how FindHover
    // fills the list.
    PolyBezier(dc, hover.points.data(), static_cast<DWORD>(hover.points.size()));
  }
  SetROP2(dc, oldMode);
  SelectObject(dc, oldBrush);
  // The pen has to be out of dc before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// A search that fails (no memory) shows no mark.
void SampleView::UpdateHover() {
  if (!active_) {
    HideHover();
    return;
  }
  Hover next;
  kav::RunForCode([&] { next = FindHover(); });
  // hoverShown_ is tested as well, because HideHover leaves the old mark in hover_.
  if (hoverShown_ && next == hover_) return;
  if (!hoverShown_ && next.kind == Hover::None) return;
  ClientDC dc(hwnd_);
  const POINT scroll = GetScrollPosition();
  // The points count from the content's origin, as in Paint. With a vertical scroll of 40, a point
  // at y = 100 is drawn 60 pixels below the window's top.
  SetViewportOrgEx(dc.Handle(), -scroll.x, -scroll.y, nullptr);
  // The old mark is erased before hover_ is replaced, since only its own points can cancel it.
  if (hoverShown_) DrawHover(dc.Handle(), hover_);
  hover_ = std::move(next);
  hoverShown_ = hover_.kind != Hover::None;
  if (hoverShown_) DrawHover(dc.Handle(), hover_);
}

// Erases by drawing once more, so the mark must still be on the screen; where it is already gone,
// this would draw it.
void SampleView::HideHover() {
  if (!hoverShown_) return;
  ClientDC dc(hwnd_);
  const POINT scroll = GetScrollPosition();
  SetViewportOrgEx(dc.Handle(), -scroll.x, -scroll.y, nullptr);
  DrawHover(dc.Handle(), hover_);
  hoverShown_ = false;
}

}  // namespace sample
