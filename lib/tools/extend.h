// The move tool with one more gesture: pulling a knot's two direction points
// out of its anchor, symmetric about it, with the button held or without it.
// The pen and the point tools derive from it; what they do not handle
// themselves they hand to the move tool's machine (ActAsMove, MoveDirection).
#pragma once

#include "geometry/point.h"
#include "tools/move.h"

namespace kav {

class ToolExtend : public ToolMove {
 public:
  enum ExtendState {
    ExtendNone = 0,  // nothing of its own; the descendant is in charge
    ExtendCarry = 1,
    ExtendPull = 2,
    ExtendMove = 3,  // the move tool's machine has the events
  };

  bool IsOperating() const override { return extendState != ExtendNone; }
  bool IsCapturing() const override {
    return extendState != ExtendNone && (extendState != ExtendMove || GetState() != Idle);
  }

  // The direction points of the knot follow point, the forward one when
  // forward, the backward one otherwise, the other mirrored: with the button
  // held until release (PullOut), or without it until the next press.
  void PullOut(const FPoint& point, bool forward, int knot, int curve);
  void CarryOut(const FPoint& point, bool forward, int knot, int curve);
  // Hands the press and the events after it to the move tool's machine.
  void ActAsMove(const FPoint& point);
  // One direction point alone follows the pointer, by the smooth rule; the
  // condition says so (0x20004) as the move tool's own drag of one does.
  void MoveDirection(const FPoint& point, bool forward, int knot, int curve, bool carry);
  void End(const FPoint& point);

  int GetExtendState() const noexcept { return extendState; }

 protected:
  explicit ToolExtend(int kind) : ToolMove(kind) {}
  // By extendState: nothing at all while it is 0, since the descendants
  // handle their own idle state.
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  void Begin(int kind, const FPoint& point, bool forward, int knot, int curve);
  void PullUpdate(const FPoint& point);

  int extendState = ExtendNone;
  int extendKnot = IndexNone;
  int extendCurve = IndexNone;
  bool extendForward = true;
};

}  // namespace kav
