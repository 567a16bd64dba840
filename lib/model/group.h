// Groups: an ordered list of curves followed by an ordered list of
// sub-groups, each again a group. A sub-group is selected, copied, bounded
// and moved as one unit; the path (model/path.h) is the group at the top.
//
// Sub-groups nest to any depth (each grouping adds a level, and data read in
// may nest thousands deep), so no operation here recurses: walks keep
// their own stack on the heap, and tearing a tree down needs no stack at all.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/ptr_deque.h"
#include "geometry/point.h"
#include "geometry/rect.h"
#include "model/curve.h"
#include "model/find_flags.h"
#include "model/knot.h"

namespace kav {

class Graph;
struct FindResult;
class FindSizes;
class CurvePointers;
class SubGroup;

using CurveDeque = PtrDeque<Curve>;
using SubGroupDeque = PtrDeque<SubGroup>;

struct GroupMember {
  CurveDeque curves;        // in drawing and storing order
  SubGroupDeque subGroups;  // after the curves, in order
};

// Curve and sub-group indices may be ordinary or special (model/ptr_deque.h),
// resolved against the count of their deque. An operation that needs an
// element fails with KV_ERROR_INDEX, changing nothing, when the index names
// none; the selection commands and IsCurveSelected, IsSubGroupSelected and
// IsKnotSelected instead take such an index as naming nothing. Selection never descends into
// sub-groups.
class Group {
 public:
  Group();
  virtual ~Group();
  Group(const Group&) = delete;
  Group& operator=(const Group&) = delete;

  // Contents.
  int GetCurveCount() const noexcept { return member->curves.Count(); }
  int GetSubGroupCount() const noexcept { return member->subGroups.Count(); }
  Curve& GetCurve(int index) { return RequireCurve(index); }
  const Curve& GetCurve(int index) const { return RequireCurve(index); }
  SubGroup& GetSubGroup(int index) { return RequireSubGroup(index); }
  const SubGroup& GetSubGroup(int index) const { return RequireSubGroup(index); }
  // No curve and no sub-group directly here; a curve without knots counts.
  bool IsEmpty() const noexcept { return member->curves.IsEmpty() && member->subGroups.IsEmpty(); }
  // The deques themselves, for the walks of other parts of the model.
  CurveDeque& Curves() noexcept { return member->curves; }
  const CurveDeque& Curves() const noexcept { return member->curves; }
  SubGroupDeque& SubGroups() noexcept { return member->subGroups; }
  const SubGroupDeque& SubGroups() const noexcept { return member->subGroups; }

  // Take ownership and add at the end; a failure to grow destroys the item.
  void AppendCurve(std::unique_ptr<Curve> curve);
  void AppendSubGroup(std::unique_ptr<SubGroup> subGroup);
  // A new empty curve (selected, open) at insertion position position:
  // IndexPrepend first, IndexAppend or IndexLast last, otherwise after the
  // curve that position names. Returns its index.
  int AddCurve(int position);
  // Out of the deque, to the caller.
  std::unique_ptr<Curve> RemoveCurve(int index);
  std::unique_ptr<SubGroup> RemoveSubGroup(int index);
  void DeleteCurve(int index);
  // Destroys every curve, then every sub-group.
  void Clear() noexcept;
  // Both indices name one curve.
  bool IsSameCurve(int a, int b) const noexcept;

  // Selection commands (SelectOnly … SelectNothing of model/knot.h).
  // SelectOnly first deselects every curve and sub-group here; SelectEvery
  // and SelectNothing act on every curve (or sub-group) and ignore index.
  void SelectCurve(int command, int index);
  void SelectSubGroup(int command, int index);
  void SetAllCurvesSelected(bool on);
  void SetAllSubGroupsSelected(bool on) noexcept;
  bool IsCurveSelected(int index) const noexcept;
  bool IsSubGroupSelected(int index) const noexcept;
  int CountSelectedCurves() const noexcept;
  int CountSelectedSubGroups() const noexcept;
  // Knots whose bit is set, in the selected curves directly here.
  int CountSelectedKnots() const noexcept;
  // Marquee: each curve does its own; a sub-group is touched when a segment
  // of a curve in it, at any depth, touches rect. rect is taken as given.
  void SelectInRect(int command, const FRect& rect);

  // Knot and curve editing, forwarded to the curve at index curve.
  int InsertKnot(int mode, double t, int knot, int curve);
  int AddKnot(const FPoint& point, int knot, int curve);
  void DeleteKnot(int knot, int curve);
  int GetKnotCount(int curve) const;
  // SelectOnly first deselects every curve and sub-group here.
  void SelectKnot(int command, int knot, int curve);
  bool IsKnotSelected(int knot, int curve) const noexcept;
  void SetSmooth(bool on, int knot, int curve);
  void SetOut(bool on, int part, int knot, int curve);
  bool HasOut(int part, int knot, int curve) const;
  int Canonical(int knot, int curve) const;
  FPoint GetPoint(int part, int knot, int curve) const;
  void MoveTo(const FPoint& point, int part, int knot, int curve);
  void PullOut(const FPoint& point, bool forwardSide, int knot, int curve);
  // The curve's knot takes a copy of value.
  void CopyKnotTo(const Knot& value, int knot, int curve);
  // value takes a copy of the curve's knot.
  void CopyKnotFrom(Knot& value, int knot, int curve) const;
  bool IsClosed(int curve) const;
  void SetClosed(bool on, int curve);

  // Moving.
  void OffsetSelectedKnots(const FPoint& delta) noexcept;
  // By to − from: kind 0 every selected curve here, kind 1 the whole curve
  // at index curve, kind 2 the segment of that curve starting at knot.
  void OffsetCurves(const FPoint& to, const FPoint& from, int kind, int knot, int curve);
  // Each selected sub-group with everything in it.
  void OffsetSelectedSubGroups(const FPoint& delta);
  // Everything at any depth, whatever is selected.
  void Transform(const Matrix& m);

  // Joins an end of curve B to the end of curve A at knot (or closes A when
  // both name one curve). knot receives the curve's answer; a different
  // curve B, left empty, is destroyed, and curveA receives A's index after
  // that.
  void JoinCurves(int& knot, int& curveA, int otherKnot, int curveB, bool atEnd, bool merge);
  // Cuts the curve at parameter t of the segment that starts at knot: a
  // closed curve opens there; an open one keeps the part before the cut,
  // deselected, and the part after it becomes a new selected curve at the
  // end of this group.
  void CutCurveAt(double t, int knot, int curve);
  // The same for the whole segment after knot, which disappears.
  void RemoveSegment(int knot, int curve);

  // Appends copies of other's curves, then of its sub-groups (with their
  // flags and contents), in order. other may be this group or hold it. On
  // running out of memory the copies made so far stay.
  void CopyFrom(const Group& other);
  // The write walk: with any of FindKnots | FindCurve the free curves (each
  // by Curve::Write), with FindGroup the sub-groups that the selection
  // filters keep, each written whole. Sub-groups are walked without
  // recursion.
  void Write(PathTo& writer, FindFlags flags) const;
  // The read walk: replaces the contents by what the reader delivers, curves
  // asked for before sub-groups. The reader bounds the nesting; the walk
  // keeps its own stack on the heap.
  void Read(ToPath& reader);

  // The union of the bounds of the parts that flags (find flags) choose:
  // curves by their own flag, then their knots or segments; sub-groups by
  // their flag, each with the tight bounds of everything in it.
  FRect GetBounds(FindFlags flags, double resolution) const;

  // Grouping (model/path_ops.cpp). PutInGroup moves the selected curves,
  // then the selected sub-groups, in order and with their flags, into one
  // new selected sub-group at the end; with fewer than two selected it does
  // nothing. Ungroup deselects every curve here, then replaces each selected
  // sub-group by its contents: its curves go to the end of the curves, its
  // sub-groups to the end of the sub-groups. Both change everything or, on
  // running out of memory, nothing.
  void PutInGroup();
  void Ungroup();

  // The item under result.point (model/find_result.h) that mask admits, in
  // six passes, the first success ending the search: the knots of selected
  // curves, of unselected curves, the segments of selected curves, of
  // unselected ones, then the selected sub-groups, the unselected ones.
  // A hit in a sub-group reports it as a whole. On failure the kind bits of
  // result.flags are cleared. The path's search is this one.
  bool Find(FindResult& result, const FindSizes& sizes, FindFlags mask) const;

  // Appends the curves of this group that mask selects. With FindCurve, the
  // group's own curves that pass the FindSelected/FindUnselected and
  // FindClosed/FindOpen filters; with FindGroup, for each sub-group that the
  // selection filter admits, all its curves and then those of its sub-groups,
  // depth first, unfiltered. A failure leaves list as it was.
  void CollectCurves(CurvePointers& list, FindFlags mask) const;

  // Into the graph's open layer (render/draw_model.cpp): the free curves,
  // the sub-groups, then the knot squares of the selected free curves.
  void Draw(Graph& graph) const;

 protected:
  // Exchanges every curve and sub-group with other; cannot fail.
  void SwapContents(Group& other) noexcept { member.swap(other.member); }

 private:
  Curve& RequireCurve(int index) const;
  SubGroup& RequireSubGroup(int index) const;
  Knot& RequireKnot(int knot, int curve) const;
  void DeselectAll();

  std::unique_ptr<GroupMember> member;
};

class SubGroup : public Group {
 public:
  // Empty and selected.
  SubGroup() = default;

  bool IsSelected() const noexcept { return selected; }
  void SetSelected(bool on) noexcept { selected = on; }

  // Takes other's flag, then appends copies of its contents.
  void CopyFrom(const SubGroup& other);
  using Group::CopyFrom;

  // The sub-group as a whole, when mask's selection filters admit it: hit
  // when a segment of any curve in it, at any depth, is. The result then
  // carries FindGroup and its selection state alone; curveIndex, knotIndex
  // and param are those of the inner hit. Walks the tree without recursion.
  bool Find(FindResult& result, const FindSizes& sizes, FindFlags mask) const;

 private:
  bool selected = true;
};

// Walks root and every group under it in the order of every walk: a group's
// curves belong to its visit, and its sub-groups follow one by one, each
// walked whole before the next. enter(group) comes before the group's
// sub-groups and returns false to stop the whole walk; leave(group) comes
// after its last one. Every group but root is a SubGroup. The stack lives on
// the heap, one entry per level, so depth costs no call stack. Returns false
// when enter stopped the walk.
template <class G, class Enter, class Leave>
bool WalkGroups(G& root, Enter&& enter, Leave&& leave) {
  if (!enter(root)) return false;
  if (root.GetSubGroupCount() == 0) {  // the common case needs no stack
    leave(root);
    return true;
  }
  std::vector<std::pair<G*, int>> stack;  // a group and its next sub-group
  stack.emplace_back(&root, 0);
  while (!stack.empty()) {
    G& group = *stack.back().first;
    const int next = stack.back().second;
    if (next < group.GetSubGroupCount()) {
      ++stack.back().second;
      G& child = group.SubGroups()[next];
      if (!enter(child)) return false;
      stack.emplace_back(&child, 0);
    } else {
      leave(group);
      stack.pop_back();
    }
  }
  return true;
}

template <class G, class Enter>
bool WalkGroups(G& root, Enter&& enter) {
  return WalkGroups(root, std::forward<Enter>(enter), [](G&) {});
}

}  // namespace kav
