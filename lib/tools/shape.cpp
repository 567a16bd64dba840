#include "tools/shape.h"

#include <cmath>
#include <memory>
#include <utility>

#include "base/config.h"
#include "model/curve.h"
#include "model/knot.h"
#include "model/path.h"
#include "render/graph.h"
#include "tools/key_bindings.h"

namespace kav {

namespace {

// A quarter of an ellipse as one cubic: the direction points lie this
// fraction of the half axis from the anchors. Fixed, unlike the
// configurable fraction for knots put into straight segments.
constexpr double Kappa = 0.5522847498307935;

}  // namespace

ToolShape::ToolShape() : ToolBase(KindShape), member(std::make_unique<ToolShapeMember>()) {}

ToolShape::~ToolShape() = default;

FRect ToolShape::Frame(FPoint p) const {
  const FPoint& start = member->startPoint;
  if (GetOption(3, 4) != 0 || IsBindingHeld(ConfigShapeSquare)) {
    // Whole extents, truncated toward zero; the larger one wins.
    const double dx = std::trunc(std::fabs(start.x - p.x));
    const double dy = std::trunc(std::fabs(start.y - p.y));
    if (dx >= dy)
      p.y = start.y > p.y ? start.y - dx : start.y + dx;
    else
      p.x = start.x > p.x ? start.x - dy : start.x + dy;
  }
  const FPoint corner = GetOption(2, 3) != 0 ? start - (p - start) : start;
  FRect frame(corner, p);
  frame.Normalize();
  return frame;
}

void ToolShape::ShowOutline(bool on) {
  if (member->outlineShown == on) return;
  graph->DrawFrame(member->frameRect, IsEllipse(), false);
  member->outlineShown = on;
}

void ToolShape::Start(const FPoint& point) {
  static constexpr int byStyle[] = {Pressed, Dragging, Spanning, Pressed};
  member->startPoint = member->currentPoint = point;
  member->outlineShown = false;
  member->frameRect = Frame(point);
  // Drawn before the state changes: a view that cannot take the outline
  // leaves the tool idle, with nothing on the view to take away later.
  ShowOutline(true);
  state = byStyle[GetOption(0, 2)];
  condition = ConditionShapeDrawing;
}

void ToolShape::UpdateOutline(const FPoint& point) {
  ShowOutline(false);
  member->currentPoint = point;
  member->frameRect = Frame(point);
  ShowOutline(true);
}

// Idle first, so that a failure to erase still ends the gesture.
void ToolShape::End() {
  state = Idle;
  condition = ConditionShapeIdle;
  ShowOutline(false);
}

void ToolShape::Finish(const FPoint& point) {
  End();
  const FRect f = Frame(point);
  // Built apart and handed over whole: running out of memory leaves the
  // path and its selection as they were.
  auto curve = std::make_unique<Curve>();
  if (!IsEllipse()) {
    for (const FPoint& p : {FPoint{f.left, f.top}, FPoint{f.left, f.bottom},
                            FPoint{f.right, f.bottom}, FPoint{f.right, f.top}}) {
      curve->AddKnot(p, IndexLast);
    }
  } else {
    const double cx = (f.left + f.right) / 2, cy = (f.top + f.bottom) / 2;
    const double kx = std::fabs(f.right - f.left) * Kappa * 0.5;
    const double ky = std::fabs(f.bottom - f.top) * Kappa * 0.5;
    const struct {
      FPoint anchor, forward;
    } quarters[] = {{{cx, f.top}, {cx - kx, f.top}},
                    {{f.left, cy}, {f.left, cy + ky}},
                    {{cx, f.bottom}, {cx + kx, f.bottom}},
                    {{f.right, cy}, {f.right, cy - ky}}};
    for (const auto& q : quarters) {
      curve->GetKnot(curve->AddKnot(q.anchor, IndexLast))->PullOut(q.forward, true);
    }
  }
  curve->SetClosed(true);
  path->AppendCurve(std::move(curve));
  // The new curve, selected from the start, becomes the only selected item;
  // its own knots stay selected whatever configuration flag 0 says.
  for (int i = 0; i + 1 < path->GetCurveCount(); ++i) path->GetCurve(i).SetSelected(false);
  path->SetAllSubGroupsSelected(false);
  SetModified(true);
}

void ToolShape::OnEvent(int event, const FPoint& point, int) {
  if (event == EventDraw) {
    Draw();
    return;
  }
  switch (state) {
    case Idle:
      if (event == EventPress) Start(point);
      break;
    case Pressed:
      if (event == EventDragStart) {
        state = Dragging;
      } else if (event == EventRelease) {
        state = Spanning;
      } else if (event == EventCancel) {
        End();
      }
      break;
    case Dragging:
      if (event == EventMove) {
        UpdateOutline(point);
      } else if (event == EventRelease) {
        Finish(point);
      } else if (event == EventCancel) {
        End();
      }
      break;
    case Spanning:
      if (event == EventMove) {
        UpdateOutline(point);
      } else if (event == EventPress) {
        Finish(point);
      } else if (event == EventRightPress || event == EventCancel) {
        End();
      }
      break;
    default:
      break;
  }
}

}  // namespace kav
