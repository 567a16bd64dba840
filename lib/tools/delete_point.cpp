#include "tools/delete_point.h"

#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"

namespace kav {

void ToolDeletePoint::OwnHover(const FPoint& point) {
  FindResult found;
  if (Search(found, point, FindKnots)) {
    condition = KindClass(found.flags) == PartKnot ? ConditionDeleteOverAnchor
                                                   : ConditionDeleteOverDirection;
  } else if (!ToolMove::Hover(point)) {
    condition = ConditionDeleteIdle;
  }
}

void ToolDeletePoint::OwnPress(const FPoint& point) {
  FindResult found;
  if (!Search(found, point, FindKnots)) {
    ActAsMove(point);
    state = Delegated;
    return;
  }
  const int knot = found.knotIndex;
  const int curve = found.curveIndex;
  SetModified(true);  // before the path changes, in case a later step fails
  if (KindClass(found.flags) == PartControls) {
    path->SetOut(false, found.flags & FindForward ? PartForward : PartBackward, knot, curve);
  } else if (found.curveSelected) {
    // A curve left without knots stays in its group, as an empty curve.
    path->DeleteKnot(knot, curve);
  } else {
    // Only the ends of an unselected curve are found: the first press on
    // one selects the curve, so that its knots show before they go.
    path->SelectCurve(SelectOnly, curve);
  }
}

void ToolDeletePoint::OnEvent(int event, const FPoint& point, int key) {
  if (state == Idle) {
    if (event == EventDraw) Draw();
    if (event == EventMove) OwnHover(point);
    if (event == EventPress) OwnPress(point);
    return;
  }
  ToolExtend::OnEvent(event, point, key);
  if (event == EventCancel || !ToolExtend::IsOperating()) {
    state = Idle;
    OwnHover(point);
  }
}

}  // namespace kav
