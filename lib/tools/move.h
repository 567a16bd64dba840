// The selection and move tool: a click selects anchors, curves and
// sub-groups, a drag moves them, moves one direction point or draws a
// selection frame, and an end anchor dropped on an end of an open curve joins
// the two curves (or closes its own). The pen and the point tools build on it
// through ToolExtend (tools/extend.h).
#pragma once

#include <memory>

#include "base/ptr_deque.h"
#include "geometry/point.h"
#include "model/find_flags.h"
#include "model/knot.h"
#include "tools/tool_base.h"

namespace kav {

struct FindResult;

struct ToolMoveMember {
  FPoint lastPoint;   // the pointer at the press and after each update; the frame's fixed corner
  FPoint framePoint;  // the frame's moving corner
  Knot savedKnot;     // the grabbed end anchor's knot as it was at the press
  Knot targetKnot;    // the end it lies on, made with the tool so that no update allocates
  bool frameShown = false;  // the selection frame is on the view (its drawing did not fail)
};

// Option word:
//   bits 0-1 grab style: 0 drag, 1 carry (click to pick up, click to put
//            down), 2 either, by whether the press becomes a drag; 3 only
//            selects (a press on nothing does nothing);
//   bits 2-3 what a dragged segment moves: 0 every selected free curve,
//            1 its own curve, 2 its two knots, 3 nothing;
//   bits 4-5 extra moves (0 or 0x10, see Update);
//   bits 6-7 the selection command a press applies.
//
// Between events the tool keeps only indices into the path's top group and
// checks them no more. If the host changes the path under a gesture without
// cancelling it, an index that names nothing any longer makes the next
// update (or the join) fail with KV_ERROR_INDEX before it changes anything;
// the gesture stays open, and a cancel ends it.
class ToolMove : public ToolBase {
 public:
  enum State {
    Idle = 0,
    PressedSelected = 1,  // grab style 2, on an item that was selected
    PressedNew = 2,       // grab style 2, on an item the press selected
    Dragging = 3,
    Carrying = 4,
    PressedNothing = 5,  // grab style 2, on empty space
    FrameDragging = 6,
    FrameCarrying = 7,
  };

  ToolMove() : ToolMove(KindMove) {}
  ~ToolMove() override;

  bool IsOperating() const override { return state != Idle; }
  bool IsCapturing() const override { return state != Idle; }

  // The hover condition for point; whether something lies there.
  bool Hover(const FPoint& point);
  void Press(const FPoint& point);
  // Back to idle, with the hover condition for point.
  void Reset(const FPoint& point);
  void Update(const FPoint& point);
  void Finish(const FPoint& point);
  void UpdateFrame(const FPoint& point);
  void EraseFrame();
  void FinishFrame(const FPoint& point);

  int GetState() const noexcept { return state; }

  // The selection command (bits 6-7) of an option word, as SelectCommand.
  static int SelectionCommand(int word) { return OptionBits(word, 6, 8) >> 6; }

 protected:
  // The tools built on this one start with their own kind's condition.
  explicit ToolMove(int kind);
  void OnEvent(int event, const FPoint& point, int key) override;
  // The move machine itself, for tools that hand it their events.
  void MoveEvent(int event, const FPoint& point);
  // Grabs one direction point and starts dragging (or carrying) it.
  void GrabDirection(const FPoint& point, bool forward, int knot, int curve, bool carry);
  // What mask admits at point, into result (its skip fields as the caller
  // set them); whether anything lies there.
  bool Search(FindResult& result, const FPoint& point, FindFlags mask) const;

 private:
  int SelectionCommand() const { return SelectionCommand(option); }
  int GrabStyle() const { return GetOption(0, 2); }
  int SegmentStyle() const { return GetOption(2, 4) >> 2; }
  int ExtraMoves() const { return GetOption(4, 6); }
  bool FindTarget(FindResult& result, const FPoint& point) const;
  bool IsEndAnchor() const;
  void UpdateEndAnchor(FPoint& point);
  // Draws or erases the selection frame unless it is so already.
  void ShowFrame(bool on);

  std::unique_ptr<ToolMoveMember> member;
  int itemKnot = IndexNone;
  int itemCurve = IndexNone;
  int itemGroup = IndexNone;
  unsigned char itemPart = 0;  // the kind bits of what was grabbed
  int state = Idle;
};

}  // namespace kav
