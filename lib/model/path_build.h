// Building a path's tree curve by curve and reading it back by walk order,
// and the measuring and editing a host does on the curves that find flags
// choose, all through the public operations of the model.
#pragma once

#include <cstdint>

#include "geometry/cubic.h"
#include "geometry/point.h"
#include "model/curve.h"
#include "model/find_flags.h"
#include "model/group.h"
#include "model/knot.h"
#include "model/path.h"

namespace kav {

// A path that also remembers how many sub-groups a host's building has
// opened: the last sub-group of the path, the last one in that, and so on.
// Edits that take those sub-groups away leave fewer open.
class BuildPath : public Path {
 public:
  // The innermost open sub-group, or the path; shortens the count to the
  // chain of last sub-groups that exists.
  Group& OpenGroup() noexcept;
  // A new sub-group at the end of the open group, itself open from now on.
  void BeginGroup(bool selected);
  // KV_ERROR_ORDER when no sub-group is open.
  void EndGroup();

 private:
  int openGroups = 0;
};

// A knot by value, as a host hands it over: stored exactly as given.
struct KnotValue {
  FPoint backward, anchor, forward;
  std::uint32_t flags;
};

// Appends a curve of these knots, with these flags, to group. Changes
// nothing on failure.
void AppendCurve(Group& group, const KnotValue* knots, int count, bool selected, bool closed);

// Where a chosen curve lies in the tree: depth 0 directly in the path,
// group -1 there, else the walk-order index of its innermost sub-group.
struct CurvePlace {
  int depth;
  int group;
};

// Calls visit(curve, place) for each curve that mask chooses, in walk
// order, as the filler collects them: with FindCurve the path's own curves
// that the FindSelected/FindUnselected and FindClosed/FindOpen filters
// admit; with FindGroup every curve of each sub-group at the top that the
// selection filter admits. visit returns false to stop.
template <class G, class Visit>
void ForEachChosenCurve(G& root, FindFlags mask, Visit&& visit) {
  if (mask & FindCurve) {
    for (int c = 0; c < root.GetCurveCount(); ++c) {
      auto& curve = root.GetCurve(c);
      if (Admits(mask, FindSelected, FindUnselected, curve.IsSelected()) &&
          Admits(mask, FindClosed, FindOpen, curve.IsClosed()) && !visit(curve, CurvePlace{0, -1}))
        return;
    }
  }
  if (!(mask & FindGroup) || root.GetSubGroupCount() == 0) return;
  int depth = -1, index = -1;
  bool admitted = false;
  WalkGroups(
      root,
      [&](G& group) {
        ++depth;
        if (depth == 0) return true;
        ++index;
        if (depth == 1)
          admitted = Admits(mask, FindSelected, FindUnselected,
                            static_cast<const SubGroup&>(group).IsSelected());
        if (!admitted) return true;
        for (int c = 0; c < group.GetCurveCount(); ++c)
          if (!visit(group.GetCurve(c), CurvePlace{depth, index})) return false;
        return true;
      },
      [&](G&) { --depth; });
}

// The chosen curve at index, or KV_ERROR_INDEX.
const Curve& ChosenCurve(const Group& root, FindFlags mask, int index, CurvePlace* place = nullptr);
Curve& ChosenCurve(Group& root, FindFlags mask, int index);
int CountChosenCurves(const Group& root, FindFlags mask);

// A sub-group by walk-order index (every sub-group counts).
struct GroupFacts {
  bool selected;
  int depth;   // 1 directly in the path
  int parent;  // -1 for the path
  int curves;
  int groups;
};
int CountSubGroups(const Group& root);
// KV_ERROR_INDEX for an index that names none.
GroupFacts SubGroupFacts(const Group& root, int index);

KnotValue ReadKnot(const Knot& knot) noexcept;

// Segment index of curve: from knot index to the next knot.
Cubic SegmentOf(const Curve& curve, int index);

// The tight bounds of the chosen curves' segments (a lone knot's anchor),
// each within tolerance; and the bounds of the points that shape them.
Extent ChosenBounds(const Group& root, FindFlags mask, double tolerance);
Extent ChosenControlBounds(const Group& root, FindFlags mask);

// Every point of every chosen curve; all of them or, on running out of
// memory, none.
void TransformChosen(Group& root, FindFlags mask, const Matrix& m);

double CurveLength(const Curve& curve, double tolerance);
// The point and unit tangent at arc length s (clamped to the curve).
// KV_ERROR_INDEX for a curve without knots.
void PointAtLength(const Curve& curve, double s, double tolerance, FPoint& point, FPoint& tangent);

struct Nearest {
  int curve = -1;  // chosen-curve index; -1 when nothing lies within reach
  int segment = 0;
  double t = 0.0;
  double distance = 0.0;
  FPoint point;
};
Nearest FindNearest(const Group& root, FindFlags mask, const FPoint& q, double limit);

// Splits segment index of curve at t with Cubic::Split: the new smooth knot
// comes after knot index and the drawn curve stays. Returns its index.
int SplitSegment(Curve& curve, int index, double t);

}  // namespace kav
