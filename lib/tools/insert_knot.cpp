/*
 * Splits a segment under a press and lets the base class do the rest. An idle press ends in
 * Inserted if it hit a segment, otherwise in Delegated with the move tool started. A drag start
 * after an insertion also leads to Delegated, where the base class receives the events until it
 * stops operating or a cancel arrives.
 */
#include "tools/insert_knot.h"

#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"

namespace kav {

void ToolInsertKnot::OwnHover(const FPoint& point) {
  FindResult found;
  const FindFlags mask = FindsKnotsToo() ? FindKnots | FindCurve : FindCurve;
  if (Search(found, point, mask) && KindClass(found.flags) == PartCurve) {
    condition = ConditionInsertOverSegment;
  } else if (!ToolMove::Hover(point)) {
    condition = ConditionInsertIdle;
  }
}

void ToolInsertKnot::OwnPress(const FPoint& point) {
  FindResult found;
  const FindFlags mask = FindsKnotsToo() ? FindKnots | FindCurve : FindCurve;
  if (!Search(found, point, mask) || KindClass(found.flags) != PartCurve) {
    ActAsMove(point);
    state = Delegated;
    return;
  }
  SetModified(true);  // before the path changes, in case a later step fails
  path->SelectCurve(SelectAdd, found.curveIndex);
  toolKnot = path->InsertKnot(StraightGetsDirections() ? 1 : 0, found.param, found.knotIndex,
                              found.curveIndex);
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
        // Set before PullOut, so that if the pull fails the next event already takes the default
        // branch, where a cancel returns to idle.
        state = Delegated;
        PullOut(point, true, toolKnot, toolCurve);
      } else if (event == EventRelease || event == EventCancel) {
        state = Idle;
        OwnHover(point);
      }
      break;
    default:
      ToolExtend::OnEvent(event, point, key);
      // A press that left the base class idle at once is noticed here, on the next event.
      if (event == EventCancel || !ToolExtend::IsOperating()) {
        state = Idle;
        OwnHover(point);
      }
      break;
  }
}

}  // namespace kav
