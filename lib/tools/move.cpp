/*
 * Selects and moves parts of a path through a state machine driven by MoveEvent. A press finds the
 * item under the pointer, adjusts the selection and lets the grab style choose the next state;
 * updates then apply the movement since the previous one, and finishing may join two curve ends.
 * Most moves are relative, so member->lastPoint has to advance with each update, whereas during a
 * selection frame it stays put as the fixed corner. Gestures end through Reset, which also renews
 * the hover condition.
 */
#include "tools/move.h"

#include "base/config.h"
#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/key_bindings.h"

namespace kav {

namespace {

// The result is kept in itemPart, which is later tested for FindEnds, FindLastKnot and
// FindForward, so those bits have to survive this mask. FindSelected is read from the full flags
// instead.
constexpr FindFlags KindBits = 0x7f;

// The condition for what was found: hovering over it, or holding it.
int ConditionFor(FindFlags kind, bool held) {
  switch (KindClass(kind)) {
    case PartKnot:
      return held ? ConditionMoveAnchor : ConditionOverAnchor;
    case PartControls:
      return held ? ConditionMoveDirection : ConditionOverDirection;
    case PartCurve:
      return held ? ConditionMoveSegment : ConditionOverSegment;
    case PartGroup:
      return held ? ConditionMoveSubGroup : ConditionOverSubGroup;
    default:
      return ConditionMoveIdle;
  }
}

}  // namespace

ToolMove::ToolMove(int kind) : ToolBase(kind), member(std::make_unique<ToolMoveMember>()) {}

ToolMove::~ToolMove() = default;

bool ToolMove::Search(FindResult& result, const FPoint& point, FindFlags mask) const {
  result.point = point;
  return path->Find(result, *graph, mask);
}

// An unselected end of an open curve at point, other than the grabbed one.
bool ToolMove::FindTarget(FindResult& result, const FPoint& point) const {
  result.skipCurve = itemCurve;
  result.skipKnot = itemKnot;
  // Selected ends travel with the grabbed one, so only unselected ends can be targets.
  return Search(result, point, FindEnds | FindUnselected);
}

bool ToolMove::IsEndAnchor() const {
  return KindClass(itemPart) == PartKnot && (itemPart & FindEnds) != 0;
}

bool ToolMove::Hover(const FPoint& point) {
  FindResult found;
  const bool hit = Search(found, point, FindAll);
  condition = hit ? ConditionFor(found.flags, false) : ConditionMoveIdle;
  return hit;
}

void ToolMove::Reset(const FPoint& point) {
  // Set before the search, so the gesture is over even if the hover fails. Reset moves nothing
  // back: the path stays as the last update left it.
  state = Idle;
  Hover(point);
}

void ToolMove::Press(const FPoint& point) {
  member->lastPoint = point;
  FindResult found;
  if (!Search(found, point, FindAll)) {
    // Indexed by the two-bit grab style, so the four entries cover its whole range.
    static constexpr int frameState[] = {FrameDragging, FrameCarrying, PressedNothing, Idle};
    state = frameState[GrabStyle()];
    if (state == Idle) {  // grab style 3 draws no frame
      Reset(point);
      return;
    }
    condition = ConditionMoveFrame;
    // A press that may still become a click shows no frame yet; the erase
    // of its first update draws one of no size, which GDI leaves out.
    member->framePoint = point;
    member->frameShown = false;
    if (state != PressedNothing) ShowFrame(true);
    return;
  }

  // Flagged before anything changes: a later step that fails (the hover of
  // a reset, say) must not hide the selection already changed.
  SetModified(true);
  itemPart = static_cast<unsigned char>(found.flags & KindBits);
  itemKnot = found.knotIndex;
  itemCurve = found.curveIndex;
  itemGroup = found.groupIndex;
  const int kind = KindClass(itemPart);
  // A direction point counts as already selected, so grab style 1 picks it up on the first click,
  // while an unselected anchor is only selected by that click and needs a second one.
  const bool was = kind == PartControls || (found.flags & FindSelected) != 0;
  const int command = SelectionCommand();

  bool now = true;
  // Pressing a selected item normally leaves the selection alone, so that a drag moves all of it.
  // With SelectToggle the command is applied anyway; if that deselects the item, now becomes false
  // and no move begins.
  if (!was || command == SelectToggle) {
    switch (kind) {
      case PartKnot:
        if (IsEndAnchor() && !path->IsCurveSelected(itemCurve))
          path->SelectCurve(command, itemCurve);
        path->SelectKnot(command, itemKnot, itemCurve);
        now = path->IsKnotSelected(itemKnot, itemCurve);
        break;
      case PartCurve:
        path->SelectCurve(command, itemCurve);
        now = path->IsCurveSelected(itemCurve);
        break;
      case PartGroup:
        path->SelectSubGroup(command, itemGroup);
        now = path->IsSubGroupSelected(itemGroup);
        break;
      default:
        break;
    }
  }

  // While the end lies on a target its knot is overwritten with a copy of the target's. This saved
  // knot restores its own direction points when the pointer moves off again, and is marked
  // selected because it replaces a selected knot.
  if (IsEndAnchor()) {
    path->CopyKnotFrom(member->savedKnot, itemKnot, itemCurve);
    member->savedKnot.SetSelected(true);
  }

  const int style = GrabStyle();
  if (style == 0 && now) {
    state = Dragging;
    Update(point);
  } else if (style == 1 && was && now) {
    state = Carrying;
    Update(point);
  } else if (style == 2 && now) {
    // The button decides the rest: a drag start moves either item, but a plain release picks up
    // only one that was selected before the press. A newly selected one goes back to idle.
    state = was ? PressedSelected : PressedNew;
  } else {
    Reset(point);
  }
  condition = ConditionFor(itemPart, true);
}

// Moves the grabbed end anchor to point, or onto an unselected end of an open
// curve that lies there; point may come back snapped to 45 degrees.
void ToolMove::UpdateEndAnchor(FPoint& point) {
  const int canonical = path->Canonical(itemKnot, itemCurve);
  const int neighbour = canonical == 0           ? IndexSecond
                        : canonical == IndexLast ? IndexSecondLast
                                                 : IndexNone;
  // The neighbour is the centre of the snap, so it has to stay still: if it is selected it moves
  // too, and the constraint is left out.
  if (neighbour != IndexNone && IsBindingHeld(ConfigMoveConstrain) &&
      !path->IsKnotSelected(neighbour, itemCurve)) {
    point = SnapTo45(point, path->GetPoint(PartKnot, neighbour, itemCurve));
  }
  // Shifts the whole selection by the step since the last update: from (10, 10) to (13, 14) that
  // is (3, 4). The grabbed knot is then written at an absolute position below; in the opposite
  // order it would be shifted again.
  path->OffsetSelectedKnots(point - member->lastPoint);

  FindResult target;
  if (FindTarget(target, point)) {
    Knot& copy = member->targetKnot;
    path->CopyKnotFrom(copy, target.knotIndex, target.curveIndex);
    // Where both are last ends (or both first), the target faces the other way.
    if (((itemPart & FindLastKnot) != 0) == ((target.flags & FindLastKnot) != 0)) copy.Reverse();
    path->CopyKnotTo(copy, itemKnot, itemCurve);
    condition =
        path->IsSameCurve(target.curveIndex, itemCurve) ? ConditionMoveClose : ConditionMoveJoin;
  } else {
    member->savedKnot.MoveTo(point, PartKnot);
    path->CopyKnotTo(member->savedKnot, itemKnot, itemCurve);
    condition = ConditionMoveAnchor;
  }
}

void ToolMove::Update(const FPoint& at) {
  SetModified(true);
  FPoint point = at;
  const int kind = KindClass(itemPart);
  // The option bits come back in place, hence the comparisons with 0x10 rather than 1.
  const int extra = ExtraMoves();
  const int segments = SegmentStyle();

  if (kind == PartKnot && IsEndAnchor()) {
    UpdateEndAnchor(point);
  } else if (kind == PartKnot || (kind == PartGroup && extra == 0x10)) {
    path->OffsetSelectedKnots(point - member->lastPoint);
  }
  if (kind == PartControls) {
    if (IsBindingHeld(ConfigMoveConstrain)) {
      point = SnapTo45(point, path->GetPoint(PartKnot, itemKnot, itemCurve));
    }
    // Placed absolutely, unlike the relative moves around it, so the direction point lands on the
    // pointer wherever it was before.
    path->MoveTo(point, itemPart & FindForward ? PartForward : PartBackward, itemKnot, itemCurve);
  }
  if (kind == PartCurve || (kind == PartGroup && extra == 0 && segments == 0)) {
    path->OffsetCurves(point, member->lastPoint, segments, itemKnot, itemCurve);
  }
  // With extra moves 0, a dragged curve takes the selected sub-groups along. With 0x10 a dragged
  // knot does so instead, and a dragged sub-group takes the selected knots.
  if (kind == PartGroup || (kind == PartKnot && extra == 0x10) ||
      (kind == PartCurve && extra == 0)) {
    path->OffsetSelectedSubGroups(point - member->lastPoint);
  }
  // Stores the snapped point, not the raw pointer; otherwise the next offset would start from a
  // place the item never reached.
  member->lastPoint = point;
}

void ToolMove::Finish(const FPoint& point) {
  SetModified(true);
  if (IsEndAnchor()) {
    FindResult target;
    // Searched afresh at the final point, since updates only preview a join by copying the
    // target's knot and keep no target index.
    if (FindTarget(target, point)) {
      path->JoinCurves(itemKnot, itemCurve, target.knotIndex, target.curveIndex,
                       (itemPart & FindLastKnot) != 0, true);
    }
  }
  Reset(point);
}

void ToolMove::ShowFrame(bool on) {
  if (member->frameShown == on) return;
  FRect frame(member->lastPoint, member->framePoint);
  frame.Normalize();
  // The same call draws and erases, so the corners must be identical both times. That is why
  // UpdateFrame hides the frame before it stores the new corner.
  graph->DrawFrame(frame, false, true);
  member->frameShown = on;
}

void ToolMove::UpdateFrame(const FPoint& point) {
  ShowFrame(false);
  member->framePoint = point;
  ShowFrame(true);
}

void ToolMove::EraseFrame() { ShowFrame(false); }

void ToolMove::FinishFrame(const FPoint& point) {
  EraseFrame();
  SetModified(true);
  path->SelectInRect(SelectionCommand(), FRect(member->lastPoint, member->framePoint));
  Reset(point);
}

void ToolMove::GrabDirection(const FPoint& point, bool forward, int knot, int curve, bool carry) {
  // Stands in for Press without a search or a selection change. As the part is no anchor, Finish
  // will join nothing.
  itemPart = static_cast<unsigned char>(forward ? FindForward : FindBackward);
  itemKnot = knot;
  itemCurve = curve;
  member->lastPoint = point;
  state = carry ? Carrying : Dragging;
  condition = ConditionMoveDirection;
  Update(point);
}

void ToolMove::OnEvent(int event, const FPoint& point, int) { MoveEvent(event, point); }

void ToolMove::MoveEvent(int event, const FPoint& point) {
  if (event == EventDraw) {
    Draw();
    return;
  }
  switch (state) {
    case Idle:
      if (event == EventMove) Hover(point);
      if (event == EventPress) Press(point);
      break;
    case PressedSelected:
    case PressedNew:
      if (event == EventDragStart) {
        state = Dragging;
        Update(point);
      } else if (event == EventRelease && state == PressedSelected) {
        state = Carrying;
        Update(point);
      } else if (event == EventRelease || event == EventCancel) {
        Reset(point);
      }
      break;
    // A drag ends on release, a carry on the next press. Grab style 1 starts carrying within the
    // press itself, so the release of that same click matches nothing here and is passed over.
    case Dragging:
    case Carrying:
      if (event == EventMove) {
        Update(point);
      } else if (event == (state == Dragging ? EventRelease : EventPress)) {
        Finish(point);
      } else if (event == EventCancel) {
        Reset(point);
      }
      break;
    case PressedNothing:
      if (event == EventDragStart || event == EventRelease) {
        // Both gestures draw the same frame and differ only in the event that closes it: a drag
        // start leads to a release, a click to another press.
        state = event == EventDragStart ? FrameDragging : FrameCarrying;
        UpdateFrame(point);
      } else if (event == EventCancel) {
        Reset(point);
      }
      break;
    case FrameDragging:
    case FrameCarrying:
      if (event == EventMove) {
        UpdateFrame(point);
      } else if (event == (state == FrameDragging ? EventRelease : EventPress)) {
        FinishFrame(point);
      } else if (event == EventCancel) {
        // Reset does not touch the frame, so it has to be erased first or it would stay on the
        // view.
        EraseFrame();
        Reset(point);
      }
      break;
    default:
      break;
  }
}

}  // namespace kav
