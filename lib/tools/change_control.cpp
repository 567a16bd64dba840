/*
 * Turns presses on anchors and direction points into conversions of their knot, and hands presses
 * elsewhere to the move tool. A press on either changes the path at once and, unless the grab
 * style is carry, waits in OnAnchor or OnDirection for a later event to choose between a drag, a
 * carry and a plain click. In Delegated the extension gets the events until it stops operating or
 * a cancel comes, and the tool is Idle again.
 */
#include "tools/change_control.h"

#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"

namespace kav {

void ToolChangeControl::OwnHover(const FPoint& point) {
  FindResult found;
  if (!Search(found, point, FindKnots)) {
    if (!ToolMove::Hover(point)) condition = ConditionConvertIdle;
    return;
  }
  // Stays idle over an anchor whose curve is not selected.
  condition = ConditionConvertIdle;
  if (KindClass(found.flags) == PartControls) {
    condition =
        found.flags & FindSmooth ? ConditionConvertOverSmooth : ConditionConvertOverUnsmooth;
  } else if (found.curveSelected) {
    condition =
        found.flags & FindWithControls ? ConditionConvertOverPulled : ConditionConvertOverCorner;
  }
}

void ToolChangeControl::ToIdle(const FPoint& point) {
  state = Idle;
  OwnHover(point);
}

void ToolChangeControl::OwnPress(const FPoint& point) {
  FindResult found;
  if (!Search(found, point, FindKnots)) {
    state = Delegated;
    ActAsMove(point);
    return;
  }
  toolKnot = found.knotIndex;
  toolCurve = found.curveIndex;
  const int style = GrabStyle();
  SetModified(true);  // before the path changes, in case a later step fails
  if (KindClass(found.flags) == PartKnot) {
    wasSelected = (found.flags & FindSelected) != 0;
    if (!wasSelected) path->SelectKnot(SelectOnly, toolKnot, toolCurve);
    // Read before the points are retracted, as the release must know whether this press made the
    // corner or found one.
    hadControls = path->HasOut(PartKnot, toolKnot, toolCurve);
    if (hadControls) path->SetOut(false, PartKnot, toolKnot, toolCurve);
    if (style != 1) {
      state = OnAnchor;
    } else if (!hadControls) {
      state = Delegated;
      CarryOut(point, true, toolKnot, toolCurve);
    }
    // A carry-style click that made a corner is the whole gesture.
  } else {
    forwardSide = (found.flags & FindForward) != 0;
    // Unlinked first, so that the partner stays put when MoveDirection applies the smooth rule.
    path->SetSmooth(false, toolKnot, toolCurve);
    if (style == 1) {
      state = Delegated;
      MoveDirection(point, forwardSide, toolKnot, toolCurve, true);
    } else {
      state = OnDirection;
    }
  }
}

void ToolChangeControl::OnEvent(int event, const FPoint& point, int key) {
  if (event == EventDraw && state != Delegated) {
    Draw();
    return;
  }
  switch (state) {
    case Idle:
      if (event == EventMove) OwnHover(point);
      if (event == EventPress) OwnPress(point);
      break;
    case OnAnchor:
      if (event == EventDragStart) {
        state = Delegated;
        PullOut(point, true, toolKnot, toolCurve);
      } else if (event == EventRelease && !hadControls && GrabStyle() == 2) {
        // With grab style 2, a first click on a pulled anchor leaves a corner; a second finds
        // hadControls false and carries out a new pair.
        state = Delegated;
        CarryOut(point, true, toolKnot, toolCurve);
      } else if (event == EventRelease || event == EventCancel) {
        ToIdle(point);
      }
      break;
    case OnDirection:
      if (event == EventDragStart) {
        state = Delegated;
        MoveDirection(point, forwardSide, toolKnot, toolCurve, false);
      } else if (event == EventRelease && GrabStyle() == 2) {
        state = Delegated;
        MoveDirection(point, forwardSide, toolKnot, toolCurve, true);
      } else if (event == EventRelease || event == EventCancel) {
        ToIdle(point);
      }
      break;
    default:
      ToolExtend::OnEvent(event, point, key);
      // Asked after the event, since handling it may have ended the extension's gesture.
      if (event == EventCancel || !ToolExtend::IsOperating()) ToIdle(point);
      break;
  }
}

}  // namespace kav
