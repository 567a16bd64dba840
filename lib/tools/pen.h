// The pen: draws curves knot by knot. A press on empty space starts a new
// curve, a press on an end of an open curve continues it; every further
// press adds a knot, a drag right after it pulls out the knot's direction
// points, and a press on an end joins the stroke to that curve or closes its
// own. While the break key is held a press edits as the move tool does, or
// ends the stroke on empty space. The stroke follows the host's undo and
// redo, one knot per event.
#pragma once

#include <memory>

#include "geometry/point.h"
#include "tools/extend.h"

namespace kav {

struct FindResult;

struct ToolPenMember {
  // The preview segment: start anchor, start direction point, end direction
  // point, end anchor.
  FPoint previewPoints[4];
};

// Option word: bit 8 (0x100) hides the preview segment. In break mode the
// move tool's bits apply to the same word.
//
// Between events the stroke keeps only the indices of its curve and end
// knot. If the host changes the path under an open stroke other than by the
// undo and redo it reports, an index that names nothing any longer makes the
// next event that needs it fail with KV_ERROR_INDEX before the path or the
// pen's state changes; a cancel still ends the stroke.
class ToolPen : public ToolExtend {
 public:
  enum State {
    Idle = 0,
    Placed = 1,         // a knot was just placed, button still down
    Joined = 2,         // the stroke was just joined or closed, button still down
    Tracking = 3,       // the preview follows the pointer
    CarryingEnd = 4,    // the end knot's direction points follow without the button
    PullingNew = 5,     // pulling the new knot's direction points
    PullingJoined = 6,  // pulling the joined knot's direction points
    Break = 7,          // break key held
    Outside = 8,        // pointer outside the view
    BreakMoving = 9,    // break mode, acting as the move tool
  };

  ToolPen();
  ~ToolPen() override;

  bool IsOperating() const override { return state != Idle; }
  bool IsCapturing() const override { return state != Idle && state != Break && state != Outside; }
  // Also while tracking, so that the host records a step after each knot.
  bool CanStop() const override { return !IsCapturing() || state == Tracking; }

  // Ends the stroke (what was drawn stays) with the idle condition for point.
  void Reset(const FPoint& point);
  // Follows the pointer after a knot: break mode, outside, or the preview
  // towards point and the condition for what lies there.
  void Track(const FPoint& point);

  int GetPenState() const noexcept { return state; }
  int GetStrokeKnot() const noexcept { return strokeKnot; }
  int GetStrokeCurve() const noexcept { return strokeCurve; }

 protected:
  void OnEvent(int event, const FPoint& point, int key) override;

 private:
  bool HidesPreview() const { return GetOption(8, 9) != 0; }
  // OnEvent's handlers, one per state; the pulling and carrying states
  // share the extension's.
  void OnIdle(int event, const FPoint& point);
  void OnPlaced(int event, const FPoint& point);
  void OnJoined(int event, const FPoint& point);
  void OnTracking(int event, const FPoint& point, int key);
  void OnExtending(int event, const FPoint& point, int key);
  void OnBreak(int event, const FPoint& point, int key);
  void OnOutside(int event, const FPoint& point);
  void OnBreakMoving(int event, const FPoint& point, int key);
  bool FindEnd(FindResult& result, const FPoint& point, bool skipStrokeEnd) const;
  FPoint Constrained(const FPoint& point) const;
  void IdleHover(const FPoint& point);
  void Start(const FPoint& point);
  void AddKnot(const FPoint& point);
  void BreakPress(const FPoint& point);
  void AfterMove(int event, const FPoint& point);
  void StepBack(const FPoint& point);
  void StepForward(const FPoint& point);
  void DrawPreview();

  std::unique_ptr<ToolPenMember> member;
  int state = Idle;
  int strokeSteps = 0;     // steps of the open stroke that the host may undo
  int curveCountMark = 0;  // free curves of the top group at a break-mode press
  int strokeKnot = IndexNone;
  int strokeCurve = IndexNone;
  bool strokeAtEnd = true;  // knots go after the last knot, pulling forward points
};

}  // namespace kav
