/*
 * Builds curves and nested sub-groups at the open end of a path, and reads, measures, transforms
 * and splits curves. The open group is found afresh from a depth count on each call, so no pointer
 * into the tree is kept. Queries over a whole tree go through ForEachChosenCurve or WalkGroups,
 * and geometry is taken from knot pairs as cubics by SegmentOf. An index counts positions in the
 * walk, so it names the same curve or sub-group only while the tree, the selection and the mask
 * stay as they were.
 */
#include "model/path_build.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

Group& BuildPath::OpenGroup() noexcept {
  Group* group = this;
  int depth = 0;
  // With openGroups at 3 but only two last sub-groups nested in each other, the loop stops at
  // depth 2 and the count drops to 2.
  while (depth < openGroups && group->GetSubGroupCount() > 0) {
    group = &group->GetSubGroup(group->GetSubGroupCount() - 1);
    ++depth;
  }
  openGroups = depth;
  return *group;
}

void BuildPath::BeginGroup(bool selected) {
  Group& parent = OpenGroup();
  std::unique_ptr<SubGroup> group(new SubGroup());
  group->SetSelected(selected);
  parent.AppendSubGroup(std::move(group));
  // Raised only after the append, so an exception above does not count a group that was never
  // added.
  ++openGroups;
}

void BuildPath::EndGroup() {
  // Called for its effect on openGroups: a sub-group removed since BeginGroup must not be closed
  // as if it still existed.
  OpenGroup();
  if (openGroups == 0) Fail(KV_ERROR_ORDER);
  --openGroups;
}

void AppendCurve(Group& group, const KnotValue* knots, int count, bool selected, bool closed) {
  std::unique_ptr<Curve> curve(new Curve());
  // Deselecting an empty curve touches no knot flag, so every knot keeps
  // the flags it is given.
  curve->SetSelected(selected);
  curve->SetClosed(closed);
  for (int i = 0; i < count; ++i) {
    const KnotValue& k = knots[i];
    const int at = curve->AddKnot(k.anchor, IndexAppend);
    Knot& knot = *curve->GetKnot(at);
    // Set as given, bit for bit: placing the knot may compute its anchor
    // (and turn a -0 into 0).
    knot.SetPoint(k.anchor, PartKnot);
    knot.SetPoint(k.backward, PartBackward);
    knot.SetPoint(k.forward, PartForward);
    // Replaces whatever flags AddKnot gave. The Out bits are not derived from the points here, so
    // the caller's word has to agree with them.
    knot.SetFlags(k.flags);
  }
  // The curve is handed over only when complete; an exception earlier frees it and leaves the
  // group untouched.
  group.AppendCurve(std::move(curve));
}

namespace {

// By whole deques where no filter looks at single curves, so that a host
// reading every curve in turn walks the sub-groups, not all curves before
// the one it asks for.
template <class G>
auto& FindChosen(G& root, FindFlags mask, int index, CurvePlace* place) {
  // The pointer type follows the constness of G. The call inside decltype is not evaluated, so a
  // root without curves is fine.
  decltype(&root.GetCurve(0)) found = nullptr;
  CurvePlace at{0, -1};
  // Counts down the chosen curves still to pass. With 3 curves in the root and index 5, it enters
  // the sub-groups as 2 and names the third curve found there.
  int rest = index;
  if (rest >= 0 && (mask & FindCurve)) {
    if (!(mask & (FindSelected | FindUnselected | FindClosed | FindOpen))) {
      if (rest < root.GetCurveCount()) found = &root.GetCurve(rest);
      rest -= root.GetCurveCount();
    } else {
      // FindGroup is masked out so that this walk ends with the root's own curves; the sub-groups
      // are searched below with what remains of rest.
      ForEachChosenCurve(root, mask & ~FindGroup, [&](auto& curve, CurvePlace) {
        if (rest-- > 0) return true;
        found = &curve;
        return false;
      });
    }
  }
  if (!found && rest >= 0 && (mask & FindGroup) && root.GetSubGroupCount() > 0) {
    int depth = -1, group = -1;
    bool admitted = false;
    WalkGroups(
        root,
        [&](G& g) {
          ++depth;
          if (depth == 0) return true;
          // Counted before the filter is asked, so a place's group index also counts sub-groups
          // that are not admitted and agrees with SubGroupFacts.
          ++group;
          // Decided at the top level and kept for everything nested below, whose own selection is
          // not looked at.
          if (depth == 1)
            admitted = Admits(mask, FindSelected, FindUnselected,
                              static_cast<const SubGroup&>(g).IsSelected());
          if (!admitted) return true;
          if (rest < g.GetCurveCount()) {
            found = &g.GetCurve(rest);
            at = {depth, group};
            return false;
          }
          rest -= g.GetCurveCount();
          return true;
        },
        [&](G&) { --depth; });
  }
  if (!found) Fail(KV_ERROR_INDEX);
  if (place) *place = at;
  return *found;
}

}  // namespace

const Curve& ChosenCurve(const Group& root, FindFlags mask, int index, CurvePlace* place) {
  return FindChosen(root, mask, index, place);
}

Curve& ChosenCurve(Group& root, FindFlags mask, int index) {
  return FindChosen(root, mask, index, nullptr);
}

int CountChosenCurves(const Group& root, FindFlags mask) {
  int count = 0;
  ForEachChosenCurve(root, mask, [&](const Curve&, CurvePlace) { return ++count, true; });
  return count;
}

int CountSubGroups(const Group& root) {
  // The walk enters the root first, which brings the count to 0 before any sub-group.
  int count = -1;
  WalkGroups(root, [&](const Group&) { return ++count, true; });
  return count;
}

GroupFacts SubGroupFacts(const Group& root, int index) {
  // The root is visited while next is -1, so an index of -1 would match it and cast it to a
  // SubGroup.
  if (index < 0) Fail(KV_ERROR_INDEX);
  GroupFacts facts{};
  bool found = false;
  int next = -1;
  std::vector<int> open;  // walk-order indices of the groups entered, the path as -1
  WalkGroups(
      root,
      [&](const Group& group) {
        // The stack holds the enclosing groups. If the root holds A and then C, and A holds B,
        // index 1 is B: the stack is {-1, 0}, giving depth 2 and parent 0. For C it is back to
        // {-1}: depth 1, parent -1.
        const int parent = open.empty() ? -1 : open.back();
        if (next == index) {
          facts = {static_cast<const SubGroup&>(group).IsSelected(), static_cast<int>(open.size()),
                   parent, group.GetCurveCount(), group.GetSubGroupCount()};
          found = true;
          return false;
        }
        open.push_back(next++);
        return true;
      },
      [&](const Group&) { open.pop_back(); });
  if (!found) Fail(KV_ERROR_INDEX);
  return facts;
}

KnotValue ReadKnot(const Knot& knot) noexcept {
  return {knot.GetBackward(), knot.GetAnchor(), knot.GetForward(), knot.GetFlags()};
}

Cubic SegmentOf(const Curve& curve, int index) {
  const Knot* a = curve.GetKnot(index);
  const Knot* b = curve.GetNextKnot(index);
  if (!a || !b) Fail(KV_ERROR_INDEX);
  return {a->GetAnchor(), a->GetForward(), b->GetBackward(), b->GetAnchor()};
}

Extent ChosenBounds(const Group& root, FindFlags mask, double tolerance) {
  // Stays as constructed when no curve is chosen or the chosen ones have no knots.
  Extent extent;
  ForEachChosenCurve(root, mask, [&](const Curve& curve, CurvePlace) {
    if (curve.GetKnotCount() == 1) extent.Add(curve.GetKnot(0)->GetAnchor());
    for (int s = 0; s < curve.GetSegmentCount(); ++s)
      AddTightBounds(SegmentOf(curve, s), tolerance, extent);
    return true;
  });
  return extent;
}

Extent ChosenControlBounds(const Group& root, FindFlags mask) {
  Extent extent;
  ForEachChosenCurve(root, mask, [&](const Curve& curve, CurvePlace) {
    if (curve.GetKnotCount() == 1) extent.Add(curve.GetKnot(0)->GetAnchor());
    for (int s = 0; s < curve.GetSegmentCount(); ++s) {
      const Cubic c = SegmentOf(curve, s);
      // A cubic lies within the hull of its four points, so this box covers the curve but may be
      // larger: for (0,0), (0,4), (4,4), (4,0) it is 4 high, while the curve reaches only 3.
      for (const FPoint& p : {c.p0, c.p1, c.p2, c.p3}) extent.Add(p);
    }
    return true;
  });
  return extent;
}

void TransformChosen(Group& root, FindFlags mask, const Matrix& m) {
  // Collected first: the walk may run out of memory, the transform cannot.
  std::vector<Curve*> curves;
  ForEachChosenCurve(root, mask, [&](Curve& curve, CurvePlace) {
    curves.push_back(&curve);
    return true;
  });
  for (Curve* curve : curves) curve->Transform(m);
}

double CurveLength(const Curve& curve, double tolerance) {
  const int segments = curve.GetSegmentCount();
  double total = 0.0;
  // Each segment gets an equal share of the tolerance so that the errors add up to no more than
  // the whole: 0.1 over 4 segments is 0.025 each.
  for (int s = 0; s < segments; ++s)
    total += CubicLength(SegmentOf(curve, s), tolerance / segments);
  return total;
}

void PointAtLength(const Curve& curve, double s, double tolerance, FPoint& point, FPoint& tangent) {
  if (curve.GetKnotCount() == 0) Fail(KV_ERROR_INDEX);
  const int segments = curve.GetSegmentCount();
  if (segments == 0) {
    point = curve.GetKnot(0)->GetAnchor();
    tangent = FPoint();
    return;
  }
  // Half the tolerance for the segments before, half for the one it is on.
  const double share = 0.5 * tolerance / segments;
  double before = 0.0;
  for (int i = 0; i < segments; ++i) {
    const Cubic c = SegmentOf(curve, i);
    const double length = CubicLength(c, share);
    // With segments of length 10 and 5, s = 12 passes the first and asks for length 2 on the
    // second. The last segment takes any s beyond the end.
    if (s - before <= length || i == segments - 1) {
      const double t = ParameterAtLength(c, s - before, 0.5 * tolerance);
      point = c.At(t);
      tangent = TangentOnCubic(c, t);
      return;
    }
    before += length;
  }
}

Nearest FindNearest(const Group& root, FindFlags mask, const FPoint& q, double limit) {
  Nearest best;
  int index = -1;
  const auto offer = [&](int segment, double t, double d, const FPoint& p) {
    // The first candidate may lie exactly at limit; later ones must be strictly nearer, so of
    // equal distances the earliest in walk order stays.
    if (best.curve >= 0 ? d < best.distance : d <= limit) best = {index, segment, t, d, p};
  };
  ForEachChosenCurve(root, mask, [&](const Curve& curve, CurvePlace) {
    // Raised for curves without knots too, so that the result can be given to ChosenCurve with the
    // same mask.
    ++index;
    if (curve.GetKnotCount() == 1) {
      const FPoint anchor = curve.GetKnot(0)->GetAnchor();
      offer(0, 0.0, Distance(anchor, q), anchor);
    }
    for (int s = 0; s < curve.GetSegmentCount(); ++s) {
      const Cubic c = SegmentOf(curve, s);
      double t = 0.0, d = 0.0;
      // Once something is found, its distance becomes the reach for the remaining segments.
      if (NearestOnCubic(c, q, best.curve >= 0 ? best.distance : limit, t, d))
        offer(s, t, d, c.At(t));
    }
    return true;
  });
  return best;
}

int SplitSegment(Curve& curve, int index, double t) {
  if (index < 0 || index >= curve.GetSegmentCount()) Fail(KV_ERROR_INDEX);
  Cubic first, second;
  // Split and selection are both taken before the insertion, which changes the knots they are read
  // from.
  SegmentOf(curve, index).Split(t, first, second);
  const bool selected =
      curve.GetKnot(index)->IsSelected() && curve.GetNextKnot(index)->IsSelected();
  // The curve's own insertion places the knot; the points are then those of
  // the split, which nothing after this line can fail to set.
  const int at = curve.InsertKnot(0, t, index);
  // Looked up only after InsertKnot, since adding a knot may move the others in memory.
  Knot& before = *curve.GetKnot(index);
  Knot& knot = *curve.GetKnot(at);
  Knot& after = *curve.GetNextKnot(at);
  // A bit is set only for a point off its anchor. For a segment from (0,0) to (8,0) with its
  // control points on the anchors, a split at 0.5 gives the new knot (4,0) direction points (2,0)
  // and (6,0), both out, while the end knots gain no bit.
  const auto out = [](const FPoint& p, const FPoint& anchor, std::uint32_t bit) {
    return p != anchor ? bit : 0u;
  };
  // SetPoint instead of MoveTo: the smooth rule could turn the neighbour's other direction point
  // and so bend the adjoining segment.
  before.SetPoint(first.p1, PartForward);
  before.SetFlags(before.GetFlags() | out(first.p1, first.p0, Knot::ForwardOut));
  after.SetPoint(second.p2, PartBackward);
  after.SetFlags(after.GetFlags() | out(second.p2, second.p3, Knot::BackwardOut));
  knot.SetPoint(first.p3, PartKnot);
  knot.SetPoint(first.p2, PartBackward);
  knot.SetPoint(second.p1, PartForward);
  knot.SetFlags(Knot::Smooth | (selected ? Knot::Selected : 0u) |
                out(first.p2, first.p3, Knot::BackwardOut) |
                out(second.p1, first.p3, Knot::ForwardOut));
  return at;
}

}  // namespace kav
