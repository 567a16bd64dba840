// Drawing the model through a graph: segments, then the marks that show the
// selection. Only draws; nothing in the path changes.
#include "model/curve.h"
#include "model/group.h"
#include "model/knot.h"
#include "render/graph.h"

namespace kav {

namespace {

// Sub-groups nest to any depth, so both walks keep their stack on the heap.
// Nested sub-groups come before a group's own curves.
void DrawSelectedSubGroup(const SubGroup& root, Graph& graph) {
  const bool marks = graph.ShowsMarks();
  WalkGroups(
      root, [](const Group&) { return true; },
      [&](const Group& group) {
        for (int c = 0; c < group.GetCurveCount(); ++c) {
          const Curve& curve = group.Curves()[c];
          curve.DrawSegments(graph);
          if (!marks) continue;
          for (int k = 0; k < curve.GetKnotCount(); ++k)
            graph.DrawKnotSquare(curve.Knots()[k].GetAnchor(), true);
        }
      });
}

void DrawUnselectedSubGroup(const SubGroup& root, Graph& graph) {
  const bool marks = graph.ShowsMarks();
  WalkGroups(
      root, [](const Group&) { return true; },
      [&](const Group& group) {
        for (int c = 0; c < group.GetCurveCount(); ++c) {
          const Curve& curve = group.Curves()[c];
          if (curve.GetKnotCount() > 1)
            curve.DrawSegments(graph);
          else if (marks && curve.GetKnotCount() == 1)
            graph.DrawCross(curve.Knots()[0].GetAnchor());
        }
      });
}

}  // namespace

void Knot::DrawDirections(Graph& graph, bool previousSelected, bool nextSelected) const {
  if (!graph.ShowsMarks()) return;
  if ((previousSelected || IsSelected()) && (flags & BackwardOut))
    graph.DrawDirection(member.anchor, member.backward);
  if ((nextSelected || IsSelected()) && (flags & ForwardOut)) {
    if (graph.ShowsArrow())
      graph.DrawDirectionArrow(member.anchor, member.forward);
    else
      graph.DrawDirection(member.anchor, member.forward);
  }
}

// A closed curve of one knot has no segment, as everywhere else in the model.
void Curve::DrawSegments(Graph& graph) const {
  const int segments = GetSegmentCount();
  const KnotDeque& knots = member->knots;
  for (int i = 0; i < segments; ++i) {
    const Knot& a = knots[i];
    const Knot& b = knots[i + 1 < knots.Count() ? i + 1 : 0];
    graph.DrawSegment(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor());
  }
}

void Curve::Draw(Graph& graph) const {
  if (!graph.ShowsPath() || !(selected || graph.ShowsUnselected())) return;
  DrawSegments(graph);
  if (!graph.ShowsMarks()) return;
  const KnotDeque& knots = member->knots;
  const int count = knots.Count();
  if (selected) {
    for (int i = 0; i < count; ++i) {
      const Knot* previous = GetKnot(PrevIndex(i));
      const Knot* next = GetKnot(NextIndex(i));
      knots[i].DrawDirections(graph, previous && previous->IsSelected(),
                              next && next->IsSelected());
    }
  } else if (count == 1) {
    graph.DrawCross(knots[0].GetAnchor());
  }
}

void Group::Draw(Graph& graph) const {
  if (!graph.ShowsPath()) return;
  const CurveDeque& curves = member->curves;
  for (int c = 0; c < curves.Count(); ++c) curves[c].Draw(graph);
  const SubGroupDeque& subGroups = member->subGroups;
  for (int g = 0; g < subGroups.Count(); ++g) {
    const SubGroup& subGroup = subGroups[g];
    if (subGroup.IsSelected())
      DrawSelectedSubGroup(subGroup, graph);
    else if (graph.ShowsUnselected())
      DrawUnselectedSubGroup(subGroup, graph);
  }
  if (!graph.ShowsMarks()) return;
  // Last, so that a hollow square blanks the lines beneath it.
  for (int c = 0; c < curves.Count(); ++c) {
    const Curve& curve = curves[c];
    if (!curve.IsSelected()) continue;
    for (int k = 0; k < curve.GetKnotCount(); ++k) {
      const Knot& knot = curve.Knots()[k];
      graph.DrawKnotSquare(knot.GetAnchor(), knot.IsSelected());
    }
  }
}

}  // namespace kav
