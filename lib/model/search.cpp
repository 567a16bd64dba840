// The search for the item under a point: knots, segments and sub-groups of
// one group level, in the order that lets the tools grab what they show on
// top. It reads the path and never changes it.
#include <algorithm>
#include <vector>

#include "model/curve.h"
#include "model/find_flags.h"
#include "model/find_result.h"
#include "model/group.h"
#include "model/knot.h"

namespace kav {

namespace {

constexpr FindFlags kKinds = 0x7f;
constexpr FindFlags kAnchors = FindInnerKnot | FindFirstKnot | FindLastKnot;

void SetKind(FindResult& result, FindFlags kind) noexcept {
  result.flags = (result.flags & ~kKinds) | (kind & kKinds);
}

// Exactly one bit of the pair, by state.
void SetState(FindResult& result, FindFlags whenOn, FindFlags whenOff, bool on) noexcept {
  result.flags = (result.flags & ~(whenOn | whenOff)) | StateBit(on, whenOn, whenOff);
}

double Min4(double a, double b, double c, double d) noexcept {
  return std::min(std::min(a, b), std::min(c, d));
}
double Max4(double a, double b, double c, double d) noexcept {
  return std::max(std::max(a, b), std::max(c, d));
}

// The first test of the segment hit walk, made on the knots before a walk is
// built: a point outside the control rectangle grown by half the size is
// dropped at once, so a search of a large path builds walks only for the few
// segments near the point. The same comparisons as Bezier::IsNear.
bool MayHit(const Knot& a, const Knot& b, const FPoint& q, const FPoint& size) noexcept {
  const FPoint& p0 = a.GetAnchor();
  const FPoint& p1 = a.GetForward();
  const FPoint& p2 = b.GetBackward();
  const FPoint& p3 = b.GetAnchor();
  return Min4(p0.x, p1.x, p2.x, p3.x) - size.x * 0.5 <= q.x &&
         q.x <= Max4(p0.x, p1.x, p2.x, p3.x) + size.x * 0.5 &&
         Min4(p0.y, p1.y, p2.y, p3.y) - size.y * 0.5 <= q.y &&
         q.y <= Max4(p0.y, p1.y, p2.y, p3.y) + size.y * 0.5;
}

// Whether q lies in the square of the anchor or of a direction point: what
// Knot::Find asks before any mask, flag or neighbour, so a knot that fails
// it is never found.
bool NearKnot(const Knot& k, const FPoint& q, const FindSizes& sizes) noexcept {
  return IsNear(q, k.GetAnchor(), sizes.anchor) || IsNear(q, k.GetForward(), sizes.direction) ||
         IsNear(q, k.GetBackward(), sizes.direction);
}

// The knots of a curve that may be found, seen in one walk over its block:
// the last knot near the point and the first segment whose box holds it.
// The exact searches then start there, as no knot after the one and no
// segment before the other can succeed.
struct Candidates {
  int lastKnot = -1;
  int firstSegment = -1;
};

Candidates Scan(const Curve& curve, const FPoint& q, const FindSizes& sizes, bool knots,
                bool segments) noexcept {
  Candidates found;
  const Knot* k = curve.Knots().Data();
  const int n = curve.GetKnotCount();
  const int segmentCount = segments ? curve.GetSegmentCount() : 0;
  for (int i = 0; i < n; ++i) {
    if (knots && NearKnot(k[i], q, sizes)) found.lastKnot = i;
    if (i < segmentCount && found.firstSegment < 0 &&
        MayHit(k[i], k[i + 1 == n ? 0 : i + 1], q, sizes.hit))
      found.firstSegment = i;
  }
  return found;
}

// The knot search of a curve; skipped says that the curve is the one named
// by result.skipCurve.
// The walk starts at knot from (the last when negative) and goes down.
bool FindKnotOf(const Curve& curve, FindResult& result, const FindSizes& sizes, FindFlags mask,
                bool skipped, int from = -1) {
  if (!curve.IsSelected()) {
    // Only the end anchors of an unselected curve can be found.
    if (!(mask & (FindEnds | FindCurve))) return false;
    mask &= ~(FindInnerKnot | FindForward | FindBackward | FindGroup);
  }
  if (!(mask & FindKnots)) return false;
  const FindFlags knotMask = mask & ~(FindCurve | FindGroup);
  const bool directions = (mask & (FindForward | FindBackward)) != 0;
  const KnotDeque& knots = curve.Knots();
  const int n = knots.Count();
  const bool closed = curve.IsClosed();
  // By position on both sides, so that a skip given as IndexLast, or as the
  // position AddKnot returned, names the same knot as the canonical index
  // a search reported.
  const int skip = skipped && (mask & FindEnds) ? ResolveIndex(result.skipKnot, n) : IndexNone;
  for (int i = from < 0 ? n - 1 : from; i >= 0; --i) {
    if (!NearKnot(knots[i], result.point, sizes)) continue;
    const FindFlags position = closed       ? FindInnerKnot
                               : i == n - 1 ? FindLastKnot
                               : i == 0     ? FindFirstKnot
                                            : FindInnerKnot;
    FindFlags m = knotMask;
    if (!(m & position)) {
      if (!directions) continue;
      // Only its direction points are asked for: an anchor whose position
      // the mask leaves out is never found through another anchor bit.
      m &= ~kAnchors;
    }
    if (i == skip) continue;
    const FindFlags kind = closed       ? FindInnerKnot
                           : n == 1     ? FindEnds
                           : i == 0     ? FindFirstKnot
                           : i == n - 1 ? FindLastKnot
                                        : FindInnerKnot;
    const bool previous =
        closed ? knots[i == 0 ? n - 1 : i - 1].IsSelected() : i > 0 && knots[i - 1].IsSelected();
    const bool next = closed ? knots[i == n - 1 ? 0 : i + 1].IsSelected()
                             : i < n - 1 && knots[i + 1].IsSelected();
    if (knots[i].Find(result, sizes, m, kind, previous, next)) {
      result.knotIndex = curve.Canonical(i);
      result.curveSelected = curve.IsSelected();
      return true;
    }
  }
  return false;
}

// The walk starts at segment from and goes up.
bool FindSegmentOf(const Curve& curve, FindResult& result, const FindSizes& sizes, FindFlags mask,
                   int from = 0) {
  if (!(mask & FindCurve)) return false;
  if (!Admits(mask, FindSelected, FindUnselected, curve.IsSelected()) ||
      !Admits(mask, FindClosed, FindOpen, curve.IsClosed()))
    return false;
  const KnotDeque& knots = curve.Knots();
  const int segments = curve.GetSegmentCount();
  for (int i = from; i < segments; ++i) {
    const Knot& a = knots[i];
    const Knot& b = knots[i + 1 == knots.Count() ? 0 : i + 1];
    if (!MayHit(a, b, result.point, sizes.hit)) continue;
    double param;
    if (curve.HitSegment(i, result.point, sizes.hit, param)) {
      SetKind(result, FindCurve);
      result.param = param;
      SetState(result, FindSelected, FindUnselected, curve.IsSelected());
      SetState(result, FindClosed, FindOpen, curve.IsClosed());
      result.knotIndex = i;
      return true;
    }
  }
  return false;
}

// The segments of the curves directly in group, selected curves first.
bool FindSegmentIn(const Group& group, FindResult& result, const FindSizes& sizes) {
  const CurveDeque& curves = group.Curves();
  for (const bool selected : {true, false}) {
    for (int i = 0; i < curves.Count(); ++i) {
      const Curve& curve = curves[i];
      if (curve.IsSelected() == selected && FindSegmentOf(curve, result, sizes, FindCurve)) {
        result.curveIndex = i;
        return true;
      }
    }
  }
  return false;
}

// A group on the path down from the sub-group being tested, and where its
// sub-groups stand: positions 0 … n−1 take the selected ones in order,
// n … 2n−1 the unselected ones.
struct Frame {
  const Group* group;
  int position;
  int child;  // the sub-group being searched
};

// The search of a sub-group's contents, as if each level ran the group
// search with FindCurve | FindGroup: at each level the segments of its
// curves, selected first, then its selected sub-groups, then its unselected
// ones, each searched whole before the next. The levels live on stack, on
// the heap. On a hit below the top, groupIndex is the index (within top) of
// the sub-group it lies in, which is what the outermost level writes last.
bool FindInside(const SubGroup& top, FindResult& result, const FindSizes& sizes,
                std::vector<Frame>& stack) {
  if (FindSegmentIn(top, result, sizes)) return true;
  if (top.GetSubGroupCount() == 0) return false;
  stack.clear();
  stack.push_back(Frame{&top, 0, IndexNone});
  while (!stack.empty()) {
    Frame& frame = stack.back();
    const int n = frame.group->GetSubGroupCount();
    if (frame.position == 2 * n) {
      stack.pop_back();
      continue;
    }
    const int position = frame.position++;
    const int index = position < n ? position : position - n;
    const SubGroup& child = frame.group->SubGroups()[index];
    if (child.IsSelected() != (position < n)) continue;
    frame.child = index;
    if (FindSegmentIn(child, result, sizes)) {
      result.groupIndex = stack.front().child;
      return true;
    }
    if (child.GetSubGroupCount() > 0) stack.push_back(Frame{&child, 0, IndexNone});
  }
  return false;
}

bool FindSubGroup(const SubGroup& subGroup, FindResult& result, const FindSizes& sizes,
                  FindFlags mask, std::vector<Frame>& stack) {
  if (!Admits(mask, FindSelected, FindUnselected, subGroup.IsSelected())) return false;
  if (!FindInside(subGroup, result, sizes, stack)) {
    result.flags &= ~kKinds;
    return false;
  }
  result.flags = FindGroup | StateBit(subGroup.IsSelected(), FindSelected, FindUnselected);
  return true;
}

}  // namespace

bool Knot::Find(FindResult& result, const FindSizes& sizes, FindFlags mask, FindFlags kind,
                bool previousSelected, bool nextSelected) const {
  const bool selected = IsSelected();
  const bool controls = (flags & (ForwardOut | BackwardOut)) != 0;
  const bool smooth = IsSmooth();
  if ((mask & kAnchors) && Admits(mask, FindSelected, FindUnselected, selected) &&
      Admits(mask, FindWithControls, FindWithoutControls, controls) &&
      Admits(mask, FindSmooth, FindCorner, smooth) &&
      IsNear(result.point, GetAnchor(), sizes.anchor)) {
    SetKind(result, kind);
    SetState(result, FindSelected, FindUnselected, selected);
    SetState(result, FindWithControls, FindWithoutControls, controls);
    SetState(result, FindSmooth, FindCorner, smooth);
    return true;
  }
  // Only where the drawing shows a direction point can it be found; the
  // state filters are for anchors.
  if ((mask & FindForward) && (selected || nextSelected) && (flags & ForwardOut) &&
      IsNear(result.point, GetForward(), sizes.direction)) {
    SetKind(result, FindForward);
  } else if ((mask & FindBackward) && (selected || previousSelected) && (flags & BackwardOut) &&
             IsNear(result.point, GetBackward(), sizes.direction)) {
    SetKind(result, FindBackward);
  } else {
    return false;
  }
  SetState(result, FindWithControls, FindWithoutControls, true);
  SetState(result, FindSmooth, FindCorner, smooth);
  return true;
}

bool Curve::Find(FindResult& result, const FindSizes& sizes, int curveIndex, FindFlags mask) const {
  return FindKnot(result, sizes, curveIndex, mask) || FindSegment(result, sizes, mask);
}

bool Curve::FindKnot(FindResult& result, const FindSizes& sizes, int curveIndex,
                     FindFlags mask) const {
  return FindKnotOf(*this, result, sizes, mask, curveIndex == result.skipCurve);
}

bool Curve::FindSegment(FindResult& result, const FindSizes& sizes, FindFlags mask) const {
  return FindSegmentOf(*this, result, sizes, mask);
}

bool Group::Find(FindResult& result, const FindSizes& sizes, FindFlags mask) const {
  const CurveDeque& curves = member->curves;
  const int skipCurve = ResolveIndex(result.skipCurve, curves.Count());
  // One walk over the curves and their knots stands for the knot passes and
  // the segment passes: any knot beats any segment, selected curves beat
  // unselected ones, and within each pass the lower curve index wins, so
  // the walk keeps the best of each kind and stops at a knot of a selected
  // curve. Trials run on copies: a search that fails changes nothing.
  const FindFlags knotMask = mask & ~(FindCurve | FindGroup);
  const FindFlags segmentMask = mask & ~(FindKnots | FindGroup);
  const bool knots = (mask & FindKnots) != 0;
  const bool segments = (mask & FindCurve) != 0;
  FindResult unselectedKnot, selectedSegment, unselectedSegment;
  int unselectedKnotCurve = IndexNone, selectedSegmentCurve = IndexNone,
      unselectedSegmentCurve = IndexNone;
  if (knots || segments) {
    for (int i = 0; i < curves.Count(); ++i) {
      const Curve& curve = curves[i];
      const bool selected = curve.IsSelected();
      const bool knotWanted = knots && (selected || unselectedKnotCurve == IndexNone);
      const bool segmentWanted =
          segments && unselectedKnotCurve == IndexNone &&
          (selected ? selectedSegmentCurve == IndexNone
                    : selectedSegmentCurve == IndexNone && unselectedSegmentCurve == IndexNone);
      if (!knotWanted && !segmentWanted) continue;
      const Candidates found = Scan(curve, result.point, sizes, knotWanted, segmentWanted);
      if (found.lastKnot >= 0) {
        FindResult trial = result;
        if (FindKnotOf(curve, trial, sizes, knotMask, i == skipCurve, found.lastKnot)) {
          trial.curveIndex = i;
          if (selected) {
            result = trial;
            return true;
          }
          unselectedKnot = trial;
          unselectedKnotCurve = i;
          continue;
        }
      }
      if (found.firstSegment >= 0) {
        FindResult trial = result;
        if (FindSegmentOf(curve, trial, sizes, segmentMask, found.firstSegment)) {
          trial.curveIndex = i;
          (selected ? selectedSegment : unselectedSegment) = trial;
          (selected ? selectedSegmentCurve : unselectedSegmentCurve) = i;
        }
      }
    }
  }
  if (unselectedKnotCurve != IndexNone) {
    result = unselectedKnot;
    return true;
  }
  if (selectedSegmentCurve != IndexNone) {
    result = selectedSegment;
    return true;
  }
  if (unselectedSegmentCurve != IndexNone) {
    result = unselectedSegment;
    return true;
  }
  if (mask & FindGroup) {
    const FindFlags groupMask = mask & ~(FindKnots | FindCurve);
    const SubGroupDeque& subGroups = member->subGroups;
    std::vector<Frame> stack;  // shared by the sub-groups; allocated only for nested ones
    for (const bool selected : {true, false}) {
      for (int i = 0; i < subGroups.Count(); ++i) {
        const SubGroup& subGroup = subGroups[i];
        if (subGroup.IsSelected() == selected &&
            FindSubGroup(subGroup, result, sizes, groupMask, stack)) {
          result.groupIndex = i;
          return true;
        }
      }
    }
  }
  result.flags &= ~kKinds;
  return false;
}

bool SubGroup::Find(FindResult& result, const FindSizes& sizes, FindFlags mask) const {
  std::vector<Frame> stack;
  return FindSubGroup(*this, result, sizes, mask, stack);
}

}  // namespace kav
