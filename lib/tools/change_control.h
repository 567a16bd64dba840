// The convert-direction-point tool: a click on an anchor makes its knot a
// corner, a drag from an anchor pulls out a new symmetric pair of direction
// points, and a drag on a direction point moves it alone, breaking the
// smooth link to its partner. Elsewhere it acts as the move tool.
#pragma once

#include "geometry/point.h"
#include "tools/extend.h"

namespace kav {

// No option bits of its own: its own gestures read the move tool's grab
// style (bits 0-1: 0 drag, 1 carry, 2 either), and the move tool's bits
// apply where it acts as the move tool.
//
// The knot pressed is kept by index until the gesture ends, unchecked, as the
// move tool keeps its item: if the host takes it away meanwhile, the drag that
// needs it fails with KV_ERROR_INDEX and the tool operates on until a cancel.
class ToolChangeControl : public ToolExtend {
 public:
  enum State {
    Idle = 0,
    OnAnchor = 1,     // pressed on an anchor, the button still down
    OnDirection = 2,  // pressed on a direction point, the button still down
    Delegated = 3     // the extension (pulling, or the move tool) has the events
  };

  ToolChangeControl() : ToolExtend(KindChangeControl) {}

  bool IsOperating() const override {
    return state != Idle && (state != Delegated || ToolExtend::IsOperating());
  }
  bool IsCapturing() const override {
    return state != Idle && (state != Delegated || ToolExtend::IsCapturing());
  }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  int GrabStyle() const { return GetOption(0, 2); }
  void OwnHover(const FPoint& point);
  void OwnPress(const FPoint& point);
  void ToIdle(const FPoint& point);

  int state = Idle;
  int toolKnot = IndexNone;  // the knot pressed
  int toolCurve = IndexNone;
  bool hadControls = false;  // the pressed anchor had a direction point out
  bool wasSelected = false;  // its knot was selected before the press
  bool forwardSide = false;  // the pressed direction point is the forward one
};

}  // namespace kav
