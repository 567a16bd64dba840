/*
 * Looks up the segment under the pointer on moves and presses: a move only sets the condition,
 * while a press changes the path at once.
 */
#include "tools/cut.h"

#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/path.h"
#include "render/graph.h"

namespace kav {

void ToolCut::OnEvent(int event, const FPoint& point, int) {
  if (event == EventDraw) {
    Draw();
    return;
  }
  if (event != EventMove && event != EventPress) return;
  FindResult found;
  found.point = point;
  // A miss returns before SetModified, so a press away from the segments leaves the path alone.
  if (!path->Find(found, *graph, FindCurve)) return;
  if (event == EventMove) {
    condition = ConditionCutOverSegment;
    return;
  }
  SetModified(true);  // before the path changes, in case the change fails half-way
  if (GetOption(0, 1))
    path->RemoveSegment(found.knotIndex, found.curveIndex);
  else
    path->CutCurveAt(found.param, found.knotIndex, found.curveIndex);
}

}  // namespace kav
