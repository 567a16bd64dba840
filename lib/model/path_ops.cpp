#include "model/path_ops.h"

#include <cmath>
#include <memory>
#include <vector>

#include "base/exception.h"
#include "base/ptr_deque.h"
#include "kavrel.h"

namespace kav {

namespace {

// Moves the selected elements of from, in order, to the end of to, which
// must have room for them; the others stay in from, in order. Each element
// leaves the front and comes back at the end, so from never needs more room
// than it has, and nothing here allocates.
template <class T>
void MoveSelected(PtrDeque<T>& from, PtrDeque<T>& to) {
  for (int n = from.Count(); n > 0; --n) {
    std::unique_ptr<T> element = from.Release(0);
    PtrDeque<T>& target = element->IsSelected() ? to : from;
    target.Append(std::move(element));
  }
}

// Every element of from, in order, to the end of to, which must have room.
template <class T>
void MoveAll(PtrDeque<T>& from, PtrDeque<T>& to) {
  while (!from.IsEmpty()) to.Append(from.Release(0));
}

// Calls f(curve) for every curve of root at any depth. The groups are
// gathered before the first call, so running out of memory changes nothing.
template <class F>
void ForEveryCurve(Group& root, F&& f) {
  std::vector<Group*> groups;
  WalkGroups(root, [&](Group& g) {
    groups.push_back(&g);
    return true;
  });
  for (Group* g : groups)
    for (int i = 0; i < g->GetCurveCount(); ++i) f(g->Curves()[i]);
}

void TransformAll(Path& path, const Matrix& m) {
  ForEveryCurve(path, [&](Curve& c) { c.Transform(m); });
}

}  // namespace

void Group::PutInGroup() {
  const int curves = CountSelectedCurves();
  const int subGroups = CountSelectedSubGroups();
  if (curves + subGroups <= 1) return;
  // Room first; after it nothing can fail.
  auto group = std::make_unique<SubGroup>();
  group->Curves().Reserve(curves);
  group->SubGroups().Reserve(subGroups);
  member->subGroups.Reserve(Room(1LL + GetSubGroupCount() - subGroups));
  MoveSelected(member->curves, group->Curves());
  MoveSelected(member->subGroups, group->SubGroups());
  member->subGroups.Append(std::move(group));
}

void Group::Ungroup() {
  int taken = 0;
  long long curves = GetCurveCount(), subGroups = GetSubGroupCount();
  for (int i = 0; i < GetSubGroupCount(); ++i) {
    const SubGroup& g = member->subGroups[i];
    if (!g.IsSelected()) continue;
    ++taken;
    curves += g.GetCurveCount();
    subGroups += g.GetSubGroupCount() - 1;
  }
  SubGroupDeque dissolved;  // owns the taken sub-groups until they are empty
  if (taken > 0) {
    dissolved.Reserve(taken);
    member->curves.Reserve(Room(curves));
    member->subGroups.Reserve(Room(subGroups));
  }
  SetAllCurvesSelected(false);
  if (taken == 0) return;
  MoveSelected(member->subGroups, dissolved);
  for (int i = 0; i < dissolved.Count(); ++i) {
    MoveAll(dissolved[i].Curves(), member->curves);
    MoveAll(dissolved[i].SubGroups(), member->subGroups);
  }
}

void SelectAll(Path& path, bool on) {
  path.SetAllCurvesSelected(on);
  path.SetAllSubGroupsSelected(on);
}

bool CanGroup(const Group& group) noexcept {
  return group.CountSelectedCurves() + group.CountSelectedSubGroups() >= 2;
}

bool CanUngroup(const Group& group) noexcept { return group.CountSelectedSubGroups() > 0; }

bool CanCopy(const Group& group) noexcept {
  return group.CountSelectedCurves() > 0 || group.CountSelectedSubGroups() > 0;
}

void Paste(Path& path, const Path& clipboard, int width, int height) {
  const FRect drawn = clipboard.GetBounds(FindCurve | FindGroup, 1.0);
  FRect view(0.0, 0.0, double(width), double(height));
  Path pasted;
  pasted.CopyAll(clipboard);
  if (!view.Intersect(drawn)) {
    const FPoint delta(-drawn.left, -drawn.top);
    ForEveryCurve(pasted, [&](Curve& c) { c.Offset(delta); });
  }
  // The copies join the path by moving, not by copying them once more, and
  // after the room is there nothing can fail.
  path.Curves().Reserve(Room(0LL + path.GetCurveCount() + pasted.GetCurveCount()));
  path.SubGroups().Reserve(Room(0LL + path.GetSubGroupCount() + pasted.GetSubGroupCount()));
  SelectAll(path, false);
  MoveAll(pasted.Curves(), path.Curves());
  MoveAll(pasted.SubGroups(), path.SubGroups());
}

void Move(Path& path, double dx, double dy) { TransformAll(path, {1, 0, dx, 0, 1, dy}); }

void HReverse(Path& path) {
  Rect page;
  path.GetBounds(&page);
  TransformAll(path, {-1, 0, double(page.right), 0, 1, 0});
}

void VReverse(Path& path) {
  Rect page;
  path.GetBounds(&page);
  TransformAll(path, {1, 0, 0, 0, -1, double(page.bottom)});
}

Rect GetOuterRect(const Path& path, FindFlags flags, double resolution) {
  if (!(resolution > 0)) Fail(KV_ERROR_RESOLUTION);
  FRect box = path.GetBounds(flags, resolution);
  box.Normalize();
  return Rect(SaturatedInt(std::floor(box.left)), SaturatedInt(std::floor(box.top)),
              SaturatedInt(std::ceil(box.right)), SaturatedInt(std::ceil(box.bottom)));
}

}  // namespace kav
