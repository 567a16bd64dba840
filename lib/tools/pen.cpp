#include "tools/pen.h"

#include "base/config.h"
#include "model/find_result.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/key_bindings.h"

namespace kav {

ToolPen::ToolPen() : ToolExtend(KindPen), member(std::make_unique<ToolPenMember>()) {}

ToolPen::~ToolPen() = default;

// An end anchor of an open curve at point; the stroke's own end knot is
// passed over when asked.
bool ToolPen::FindEnd(FindResult& result, const FPoint& point, bool skipStrokeEnd) const {
  if (skipStrokeEnd) {
    result.skipCurve = strokeCurve;
    result.skipKnot = strokeKnot;
  }
  return Search(result, point, FindEnds);
}

// With the constrain key held, point on a multiple of 45 degrees about the
// end knot's anchor.
FPoint ToolPen::Constrained(const FPoint& point) const {
  if (!IsBindingHeld(ConfigPenConstrain)) return point;
  return SnapTo45(point, path->GetPoint(PartKnot, strokeKnot, strokeCurve));
}

void ToolPen::IdleHover(const FPoint& point) {
  strokeKnot = strokeCurve = IndexNone;
  FindResult found;
  condition = FindEnd(found, point, false) ? ConditionPenOverEnd : ConditionPenIdle;
}

void ToolPen::Reset(const FPoint& point) {
  state = Idle;
  IdleHover(point);
}

void ToolPen::Start(const FPoint& point) {
  FindResult found;
  const bool hit = FindEnd(found, point, false);
  state = Placed;
  strokeSteps = 0;
  SetModified(true);  // before the path changes, in case a later step fails
  if (hit) {
    strokeCurve = found.curveIndex;
    strokeKnot = found.knotIndex;
    path->SelectCurve(SelectOnly, strokeCurve);
    path->SelectKnot(SelectOnly, strokeKnot, strokeCurve);
    // Not the first knot: a one-knot curve grows after its knot.
    strokeAtEnd = path->Canonical(strokeKnot, strokeCurve) != 0;
  } else {
    strokeSteps = 1;
    strokeCurve = path->AddCurve(IndexLast);
    path->SelectCurve(SelectOnly, IndexLast);
    strokeKnot = path->AddKnot(point, IndexLast, IndexLast);
    strokeAtEnd = true;
  }
}

void ToolPen::Track(const FPoint& point) {
  if (IsBindingHeld(ConfigPenBreak)) {
    state = Break;
    condition = ConditionPenBreak;
    return;
  }
  if (outside) {
    state = Outside;
    condition = ConditionPenOutside;
    return;
  }
  const FPoint p = Constrained(point);
  FindResult found;
  const bool hit = FindEnd(found, p, true);
  // The preview first: an end knot that no longer exists fails here, before
  // the state changes.
  FPoint preview[4];
  const bool endFirst = path->Canonical(strokeKnot, strokeCurve) == 0;
  preview[0] = path->GetPoint(PartKnot, strokeKnot, strokeCurve);
  preview[1] = path->GetPoint(endFirst ? PartBackward : PartForward, strokeKnot, strokeCurve);
  if (hit) {
    const bool foundFirst = path->Canonical(found.knotIndex, found.curveIndex) == 0;
    preview[2] =
        path->GetPoint(foundFirst ? PartBackward : PartForward, found.knotIndex, found.curveIndex);
    preview[3] = path->GetPoint(PartKnot, found.knotIndex, found.curveIndex);
  } else {
    preview[2] = preview[3] = p;
  }
  for (int i = 0; i < 4; ++i) member->previewPoints[i] = preview[i];
  condition = !hit                                               ? ConditionPenDrawing
              : path->IsSameCurve(found.curveIndex, strokeCurve) ? ConditionPenOverStart
                                                                 : ConditionPenOverEnd;
  state = Tracking;
}

void ToolPen::AddKnot(const FPoint& point) {
  // The state changes once the path has: a failure leaves the stroke
  // tracking.
  const FPoint p = Constrained(point);
  FindResult found;
  const bool hit = FindEnd(found, p, true);
  SetModified(true);  // before the path changes, in case a later step fails
  if (hit) {
    path->JoinCurves(strokeKnot, strokeCurve, found.knotIndex, found.curveIndex, strokeAtEnd,
                     false);
    state = Joined;
  } else {
    strokeKnot = path->AddKnot(p, strokeKnot, strokeCurve);
    ++strokeSteps;
    state = Placed;
  }
  path->SelectKnot(SelectOnly, strokeKnot, strokeCurve);
}

void ToolPen::BreakPress(const FPoint& point) {
  FindResult found;
  if (!Search(found, point, FindAll)) {
    Reset(point);
    return;
  }
  curveCountMark = path->GetCurveCount();
  ActAsMove(point);
  state = BreakMoving;
  AfterMove(EventPress, point);
}

// After the move part has had an event. The stroke goes on only while its
// indices still hold: no curve went in a join and its own did not close.
// Once the move part has finished, tracking resumes, which stays in break
// mode while the break key is held; a key released during the drag would
// otherwise leave the stroke in break mode with no key to end it.
void ToolPen::AfterMove(int event, const FPoint& point) {
  if (event == EventCancel || path->GetCurveCount() != curveCountMark ||
      path->IsClosed(strokeCurve)) {
    Reset(point);
    return;
  }
  // A press that only selected leaves the move part idle at once.
  if (GetExtendState() != ExtendNone && GetState() == ToolMove::Idle) End(point);
  if (GetExtendState() == ExtendNone) Track(point);
}

// The host has undone the stroke's latest step: a knot at the stroke's end
// went away, so the end knot is the last one again (or still the first).
// A stroke without steps left is over. A stroke that continued a curve has
// no step of its own, so an undo that finds none left ends it too rather
// than keep indices into what the host may undo next.
void ToolPen::StepBack(const FPoint& point) {
  if (strokeKnot != 0) strokeKnot = IndexLast;
  if (strokeSteps-- <= 1) {
    Reset(point);
  } else {
    Track(point);
  }
}

void ToolPen::StepForward(const FPoint& point) {
  if (strokeKnot != 0) strokeKnot = IndexLast;
  ++strokeSteps;
  Track(point);
}

void ToolPen::DrawPreview() {
  const FPoint* p = member->previewPoints;
  graph->DrawSegment(p[0], p[1], p[2], p[3]);
  graph->DrawKnotSquare(p[3], false);
}

void ToolPen::OnEvent(int event, const FPoint& point, int key) {
  if (event == EventDraw) {
    Draw();
    if (state == Tracking && !HidesPreview()) DrawPreview();
    return;
  }
  if (state == Tracking || state == Break || state == Outside) {
    if (event == EventUndo) {
      StepBack(point);
      return;
    }
    if (event == EventRedo) {
      StepForward(point);
      return;
    }
  }
  switch (state) {
    case Idle:
      OnIdle(event, point);
      break;
    case Placed:
      OnPlaced(event, point);
      break;
    case Joined:
      OnJoined(event, point);
      break;
    case Tracking:
      OnTracking(event, point, key);
      break;
    case CarryingEnd:
    case PullingNew:
    case PullingJoined:
      OnExtending(event, point, key);
      break;
    case Break:
      OnBreak(event, point, key);
      break;
    case Outside:
      OnOutside(event, point);
      break;
    case BreakMoving:
      OnBreakMoving(event, point, key);
      break;
    default:
      break;
  }
}

void ToolPen::OnIdle(int event, const FPoint& point) {
  if (event == EventMove) IdleHover(point);
  if (event == EventPress) Start(point);
}

void ToolPen::OnPlaced(int event, const FPoint& point) {
  if (event == EventDragStart) {
    state = PullingNew;
    PullOut(point, strokeAtEnd, strokeKnot, strokeCurve);
  } else if (event == EventRelease) {
    Track(point);
  } else if (event == EventCancel) {
    Reset(point);
  }
}

void ToolPen::OnJoined(int event, const FPoint& point) {
  if (event == EventMove) {
    state = PullingJoined;
    PullOut(point, strokeAtEnd, strokeKnot, strokeCurve);
  } else if (event == EventRelease || event == EventCancel) {
    Reset(point);
  }
}

void ToolPen::OnTracking(int event, const FPoint& point, int key) {
  switch (event) {
    case EventMove:
      Track(point);
      break;
    case EventLeave:
      state = Outside;
      condition = ConditionPenOutside;
      break;
    case EventPress:
      AddKnot(point);
      break;
    case EventKeyDown:
      if (BindingMatches(ConfigPenBreak, key)) {
        state = Break;
        condition = ConditionPenBreak;
      } else if (BindingMatches(ConfigPenConstrain, key)) {
        Track(point);
      }
      break;
    case EventKeyUp:
      if (BindingMatches(ConfigPenCarry, key)) {
        state = CarryingEnd;
        CarryOut(point, strokeAtEnd, strokeKnot, strokeCurve);
      } else {
        Track(point);
      }
      break;
    case EventRightPress:
    case EventCancel:
      Reset(point);
      break;
    default:
      break;
  }
}

void ToolPen::OnExtending(int event, const FPoint& point, int key) {
  ToolExtend::OnEvent(event, point, key);
  if (event == EventKeyUp) {
    // The carry key again puts the points down where they are.
    if (state == CarryingEnd && BindingMatches(ConfigPenCarry, key)) {
      End(point);
      Track(point);
    }
  } else if (event == EventCancel) {
    Reset(point);
  } else if (GetExtendState() == ExtendNone) {
    if (state == PullingJoined) {
      Reset(point);
    } else {
      Track(point);
    }
  }
}

void ToolPen::OnBreak(int event, const FPoint& point, int key) {
  if (event == EventMove) {
    if (!ToolMove::Hover(point)) condition = ConditionPenBreak;
  } else if (event == EventPress) {
    BreakPress(point);
  } else if (event == EventKeyUp && BindingMatches(ConfigPenBreak, key)) {
    Track(point);
  } else if (event == EventCancel) {
    Reset(point);
  }
}

void ToolPen::OnOutside(int event, const FPoint& point) {
  if (event == EventEnter) {
    Track(point);
  } else if (event == EventCancel) {
    Reset(point);
  }
}

void ToolPen::OnBreakMoving(int event, const FPoint& point, int key) {
  ToolExtend::OnEvent(event, point, key);
  AfterMove(event, point);
}

}  // namespace kav
