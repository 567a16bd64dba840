/*
 * Gathers pointers to a group's curves into a flat list, first its own curves and then those
 * inside its sub-groups, each pass switched on by its own mask bit.
 */
#include "model/curve_pointers.h"

#include "model/curve.h"
#include "model/group.h"

namespace kav {

CurvePointers::CurvePointers() : member(new CurvePointersMember) {}
CurvePointers::~CurvePointers() = default;

void CollectCurves(const Group& group, CurvePointers& list, FindFlags mask) {
  const int before = list.GetCount();
  try {
    if (mask & FindCurve) {
      for (int i = 0; i < group.GetCurveCount(); ++i) {
        const Curve& curve = group.Curves()[i];
        if (Admits(mask, FindSelected, FindUnselected, curve.IsSelected()) &&
            Admits(mask, FindClosed, FindOpen, curve.IsClosed()))
          list.Add(&curve);
      }
    }
    if (mask & FindGroup) {
      for (int i = 0; i < group.GetSubGroupCount(); ++i) {
        const SubGroup& sub = group.SubGroups()[i];
        // The sub-group's flag decides for all its contents, so unselected curves inside a
        // selected one are still taken.
        if (!Admits(mask, FindSelected, FindUnselected, sub.IsSelected())) continue;
        WalkGroups(static_cast<const Group&>(sub), [&](const Group& g) {
          for (int c = 0; c < g.GetCurveCount(); ++c) list.Add(&g.Curves()[c]);
          return true;
        });
      }
    }
  } catch (...) {
    // With 3 entries before and 2 added, cutting at 3 drops just those 2.
    list.Truncate(before);
    throw;
  }
}

}  // namespace kav
