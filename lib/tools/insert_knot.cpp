/*
 * Splits the segment under the pointer on a press and lets a drag that follows pull out the new
 * knot's direction points, while a press elsewhere goes to the move tool's machine. OnEvent runs a
 * small state of its own above ToolExtend's: once delegated, events pass down until the extension
 * stops operating or a cancel arrives.
 */
#include "tools/insert_knot.h"

#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"
#include "render/graph.h"

namespace kav {

namespace {

bool FindAt(const Path& path, const Graph& graph, const FPoint& point, FindFlags mask,
            FindResult& result) {
  result.point = point;
  return path.Find(result, graph, mask);
}

}  // namespace

void ToolInsertKnot::OwnHover(const FPoint& point) {
  FindResult found;
  const FindFlags mask = GetOption(9, 10) ? FindKnots | FindCurve : FindCurve;
  if (FindAt(*path, *graph, point, mask, found) && KindClass(found.flags) == PartCurve) {
    condition = ConditionInsertOverSegment;
  } else if (!ToolMove::Hover(point)) {
    condition = ConditionInsertIdle;
  }
}

void ToolInsertKnot::OwnPress(const FPoint& point) {
  FindResult found;
  // With bit 9 set an anchor can be the hit, which then fails the PartCurve test below and goes to
  // the move tool instead of splitting the segment.
  const FindFlags mask = GetOption(9, 10) ? FindKnots | FindCurve : FindCurve;
  if (!FindAt(*path, *graph, point, mask, found) || KindClass(found.flags) != PartCurve) {
    ActAsMove(point);
    state = Delegated;
    return;
  }
  SetModified(true);  // before the path changes, in case a later step fails
  path->SelectCurve(SelectAdd, found.curveIndex);
  toolKnot =
      path->InsertKnot(GetOption(8, 9) ? 1 : 0, found.param, found.knotIndex, found.curveIndex);
  path->SelectKnot(SelectAdd, toolKnot, found.curveIndex);
  toolCurve = found.curveIndex;
  state = Inserted;
}

void ToolInsertKnot::OnEvent(int event, const FPoint& point, int key) {
  switch (state) {
    case Idle:
      if (event == EventDraw) Draw();
      if (event == EventMove) OwnHover(point);
      if (event == EventPress) OwnPress(point);
      break;
    case Inserted:
      if (event == EventDraw) {
        Draw();
      } else if (event == EventDragStart) {
        // The inserted knot's indices serve this one call; from here the extension tracks the
        // pull.
        state = Delegated;
        PullOut(point, true, toolKnot, toolCurve);
      } else if (event == EventRelease || event == EventCancel) {
        state = Idle;
        OwnHover(point);
      }
      break;
    default:
      ToolExtend::OnEvent(event, point, key);
      // Tested after the extension has had the event, so the release that ends a pull also
      // restores this tool's hover.
      if (event == EventCancel || !ToolExtend::IsOperating()) {
        state = Idle;
        OwnHover(point);
      }
      break;
  }
}

}  // namespace kav
