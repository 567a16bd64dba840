/*
 * Turns a press on a segment into one selection command for all knots of its curve, and passes
 * other presses to the move tool. CommandFor serves both hover and press, so the condition shown
 * is the command a press carries out. State 1 lasts while the base class owns the gesture.
 */
#include "tools/select_knots.h"

#include "model/find_result.h"
#include "model/knot.h"
#include "model/path.h"

namespace kav {

int ToolSelectKnots::CommandFor(int curve) const {
  switch (Command()) {
    case CommandSelectAll:
      return ConditionSelectAll;
    case CommandDeselectAll:
      return ConditionSelectNone;
    case CommandAlternate:
      return ConditionSelectAlternate;
    default:
      // The first knot decides for the whole curve: with knots on, off, off the press deselects
      // all.
      return path->IsKnotSelected(0, curve) ? ConditionSelectNone : ConditionSelectAll;
  }
}

int ToolSelectKnots::SegmentCurve(const FPoint& point) const {
  FindResult found;
  // Unless bit 10 is set, an anchor or direction point can be the hit, which yields IndexNone and
  // leaves the press to the move tool.
  if (!Search(found, point, Mask()) || KindClass(found.flags) != PartCurve) return IndexNone;
  return found.curveIndex;
}

void ToolSelectKnots::SelectHover(const FPoint& point) {
  const int curve = SegmentCurve(point);
  if (curve != IndexNone) {
    condition = CommandFor(curve);
  } else if (!Hover(point)) {
    condition = ConditionSelectIdle;
  }
}

void ToolSelectKnots::SelectPress(const FPoint& point) {
  const int curve = SegmentCurve(point);
  if (curve == IndexNone) {
    state = 1;  // first, so that a press that fails is still ended by the next event
    ActAsMove(point);
    return;
  }
  const int command = CommandFor(curve);  // before anything changes
  SetModified(true);  // before the selection changes: the hover after it may fail
  path->SelectCurve(SelectAdd, curve);
  if (command == ConditionSelectAll) {
    path->SelectKnot(SelectEvery, IndexNone, curve);
  } else if (command == ConditionSelectNone) {
    path->SelectKnot(SelectNothing, IndexNone, curve);
  } else {
    // Read before the loop overwrites knot 0. With five knots and the first unselected, the result
    // is on, off, on, off, on; the next press inverts it.
    bool on = !path->IsKnotSelected(0, curve);
    for (int i = 0, n = path->GetKnotCount(curve); i < n; ++i, on = !on) {
      path->SelectKnot(on ? SelectAdd : SelectRemove, i, curve);
    }
  }
  // What the next press on this curve would do.
  SelectHover(point);
}

void ToolSelectKnots::OnEvent(int event, const FPoint& point, int key) {
  if (state == 1) {
    ToolExtend::OnEvent(event, point, key);
    if (event == EventCancel || !ToolExtend::IsOperating()) {
      state = 0;
      SelectHover(point);
    }
    return;
  }
  if (event == EventDraw) {
    Draw();
  } else if (event == EventMove) {
    SelectHover(point);
  } else if (event == EventPress) {
    SelectPress(point);
  }
}

}  // namespace kav
