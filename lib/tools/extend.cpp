/*
 * Runs the gestures shared by tools built on the move tool: pulling direction points out of a
 * knot, and handing events to the move tool itself. A starter such as PullOut or ActAsMove sets
 * extendState, OnEvent routes by it, and End clears it and calls Reset.
 */
#include "tools/extend.h"

#include "base/config.h"
#include "model/path.h"
#include "tools/key_bindings.h"

namespace kav {

void ToolExtend::Begin(int kind, const FPoint& point, bool forward, int knot, int curve) {
  extendState = kind;
  condition = ConditionPullDirection;
  extendForward = forward;
  extendKnot = knot;
  extendCurve = curve;
  // The target fields must be set by now: PullUpdate reads them, and the first pull happens at the
  // starting point without waiting for a move.
  PullUpdate(point);
}

void ToolExtend::PullOut(const FPoint& point, bool forward, int knot, int curve) {
  Begin(ExtendPull, point, forward, knot, curve);
}

void ToolExtend::CarryOut(const FPoint& point, bool forward, int knot, int curve) {
  Begin(ExtendCarry, point, forward, knot, curve);
}

void ToolExtend::PullUpdate(const FPoint& at) {
  FPoint point = at;
  if (IsBindingHeld(ConfigDirectionConstrain)) {
    point = SnapTo45(point, path->GetPoint(PartKnot, extendKnot, extendCurve));
  }
  SetModified(true);
  path->PullOut(point, extendForward, extendKnot, extendCurve);
}

void ToolExtend::ActAsMove(const FPoint& point) {
  extendState = ExtendMove;
  Press(point);
}

void ToolExtend::MoveDirection(const FPoint& point, bool forward, int knot, int curve, bool carry) {
  extendState = ExtendMove;
  SetModified(true);
  GrabDirection(point, forward, knot, curve, carry);
}

void ToolExtend::End(const FPoint& point) {
  extendState = ExtendNone;
  Reset(point);
}

void ToolExtend::OnEvent(int event, const FPoint& point, int) {
  switch (extendState) {
    case ExtendCarry:
    case ExtendPull:
      if (event == EventDraw) {
        Draw();
      } else if (event == EventMove) {
        PullUpdate(point);
      } else if (event == EventCancel ||
                 event == (extendState == ExtendPull ? EventRelease : EventPress)) {
        // A pull ends at the release, a carry at the next press, so a carry begun by a press
        // outlasts that press's own release.
        End(point);
      }
      break;
    case ExtendMove:
      MoveEvent(event, point);
      if (event == EventCancel || GetState() == Idle) End(point);
      break;
    default:  // the descendants handle their idle state themselves
      break;
  }
}

}  // namespace kav
