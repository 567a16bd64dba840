/*
 * Keeps an ordered list of curves and an ordered list of nested sub-groups, both held in member,
 * and carries out selection, editing, moving, cutting, copying and bounding on them. Methods that
 * take an index resolve it against the current count first; editing ones then fail before they
 * change anything, while selection commands and queries treat a bad index as naming nothing.
 * Commands for one knot or curve are handed on to that curve or knot. Work on a whole tree goes
 * through WalkGroups, and destruction lifts nested sub-groups out step by step, so depth never
 * costs call stack.
 */
#include "model/group.h"

#include "base/exception.h"
#include "kavrel.h"

namespace kav {

namespace {

// Without memory: each pass walks down the last sub-groups to one that holds
// none and destroys it. Costs a walk from the top per sub-group, so it only
// stands in when lifting runs out of memory.
void DestroyLeafByLeaf(SubGroupDeque& top) noexcept {
  while (!top.IsEmpty()) {
    SubGroupDeque* parent = &top;
    // Count() - 1 is valid throughout: the outer loop ensures that top holds something, and the
    // descent only enters a deque that is not empty.
    while (!(*parent)[parent->Count() - 1].SubGroups().IsEmpty()) {
      parent = &(*parent)[parent->Count() - 1].SubGroups();
    }
    // Removing a leaf may turn its holder into the next leaf. Three sub-groups nested in one
    // another thus take three passes, the innermost dying first.
    parent->Remove(parent->Count() - 1);
  }
}

// Destroys every sub-group of top without recursion: before a sub-group dies
// its own sub-groups are lifted into top, so no destructor ever meets a
// sub-group that still holds sub-groups, however deep the tree.
void DestroySubGroups(SubGroupDeque& top) noexcept {
  while (!top.IsEmpty()) {
    // last leaves top before its sub-groups come in, and dies at the end of the round with inner
    // already empty. With top [A, B] and B holding [C, D], this round leaves [A, C, D] and
    // destroys B alone. Each round destroys one sub-group, so the loop ends.
    std::unique_ptr<SubGroup> last = top.Release(top.Count() - 1);
    SubGroupDeque& inner = last->SubGroups();
    try {
      top.MoveAllToEnd(inner);  // leaves both as they were if it cannot grow
    } catch (...) {
      // inner has to be empty before last dies, or the destructor of last would start the same
      // work one call deeper.
      DestroyLeafByLeaf(inner);
    }
  }
}

// Cutting changes the selection before it reaches the curve, so the segment
// is checked first: a bad index then changes nothing.
void RequireSegment(const Curve& curve, int knot) {
  const int i = ResolveIndex(knot, curve.GetKnotCount());
  // A knot can exist and still start no segment: with 4 knots and 3 segments, index 3 resolves but
  // is refused here.
  if (i == IndexNone || i >= curve.GetSegmentCount()) Fail(KV_ERROR_INDEX);
}

bool Admitted(FindFlags flags, bool selected) noexcept {
  return Admits(flags, FindSelected, FindUnselected, selected);
}

// Calls f(curve) for every curve of group at any depth until f returns true.
template <class G, class F>
bool AnyCurve(G& group, F&& f) {
  bool found = false;
  WalkGroups(group, [&](G& g) {
    // found ends this loop, and its negation ends the walk, so f is not called again after the
    // first hit.
    for (int i = 0; i < g.GetCurveCount() && !found; ++i) found = f(g.Curves()[i]);
    return !found;
  });
  return found;
}

template <class G, class F>
void EveryCurve(G& group, F&& f) {
  AnyCurve(group, [&](auto& curve) {
    f(curve);
    // Answering false for each curve keeps AnyCurve from stopping early.
    return false;
  });
}

// The marquee command for a flag of a whole item.
bool MarqueeFlag(int command, bool on) noexcept {
  switch (command) {
    case SelectOnly:
    case SelectAdd:
      return true;
    case SelectToggle:
      return !on;
    case SelectRemove:
      return false;
    default:
      // Commands that concern no rectangle leave the flag as it is.
      return on;
  }
}

// One selection command on the flag of item index of a deque; SelectOnly's
// clearing has been done by the caller.
template <class T, class Set>
void SelectItem(const PtrDeque<T>& items, int command, int index, Set&& set) {
  const int i = ResolveIndex(index, items.Count());
  switch (command) {
    case SelectOnly:
    case SelectAdd:
    case SelectRemove:
      // With SelectOnly and an index that names nothing, the caller's clearing still stands and
      // nothing ends up selected.
      if (i != IndexNone) set(items[i], command != SelectRemove);
      break;
    case SelectToggle:
      if (i != IndexNone) set(items[i], !items[i].IsSelected());
      break;
    case SelectEvery:
    case SelectNothing:
      for (int k = 0; k < items.Count(); ++k) set(items[k], command == SelectEvery);
      break;
    default:
      break;
  }
}

}  // namespace

// Methods dereference member without a check, so it has to exist from construction on.
Group::Group() : member(std::make_unique<GroupMember>()) {}

// Runs while member is still alive. Left to the deque, nested sub-groups would be destroyed by one
// destructor inside another. The curves go afterwards, with member.
Group::~Group() { DestroySubGroups(member->subGroups); }

SubGroup& Group::RequireSubGroup(int index) const {
  const int i = ResolveIndex(index, GetSubGroupCount());
  if (i == IndexNone) Fail(KV_ERROR_INDEX);
  // The const of this method covers the pointer and not what it points to, so the element comes
  // out mutable; the const GetSubGroup narrows it again.
  return member->subGroups[i];
}

Curve& Group::RequireCurve(int index) const {
  const int i = ResolveIndex(index, GetCurveCount());
  if (i == IndexNone) Fail(KV_ERROR_INDEX);
  return member->curves[i];
}

Knot& Group::RequireKnot(int knot, int curve) const {
  Knot* k = RequireCurve(curve).GetKnot(knot);
  if (k == nullptr) Fail(KV_ERROR_INDEX);
  return *k;
}

void Group::AppendCurve(std::unique_ptr<Curve> curve) { member->curves.Append(std::move(curve)); }

void Group::AppendSubGroup(std::unique_ptr<SubGroup> subGroup) {
  member->subGroups.Append(std::move(subGroup));
}

int Group::AddCurve(int position) {
  const int count = GetCurveCount();
  int at;
  switch (position) {
    case IndexPrepend:
      at = 0;
      break;
    case IndexAppend:
    // IndexLast is kept out of the default case because an empty group has no last curve to insert
    // after, yet must accept its first one at 0.
    case IndexLast:
      at = count;
      break;
    case IndexOnly:  // after curve 0, which an empty group lacks: the first
      at = count == 0 ? 0 : 1;
      break;
    default: {
      const int i = ResolveIndex(position, count);
      if (i == IndexNone) Fail(KV_ERROR_INDEX);
      // With 3 curves, position 1 gives 2, between curves 1 and 2; position 2 gives 3, the end.
      at = i + 1;
    }
  }
  member->curves.InsertAt(at, std::make_unique<Curve>());
  return at;
}

std::unique_ptr<Curve> Group::RemoveCurve(int index) {
  const int i = ResolveIndex(index, GetCurveCount());
  if (i == IndexNone) Fail(KV_ERROR_INDEX);
  return member->curves.Release(i);
}

std::unique_ptr<SubGroup> Group::RemoveSubGroup(int index) {
  const int i = ResolveIndex(index, GetSubGroupCount());
  if (i == IndexNone) Fail(KV_ERROR_INDEX);
  return member->subGroups.Release(i);
}

// The returned pointer is dropped at once, which destroys the curve.
void Group::DeleteCurve(int index) { RemoveCurve(index); }

void Group::Clear() noexcept {
  member->curves.Clear();
  DestroySubGroups(member->subGroups);
}

bool Group::IsSameCurve(int a, int b) const noexcept {
  const int i = ResolveIndex(a, GetCurveCount());
  // Two different spellings can match, such as IndexLast and 2 among three curves. Two indices
  // that both name nothing do not count as the same.
  return i != IndexNone && i == ResolveIndex(b, GetCurveCount());
}

// Selection.

void Group::DeselectAll() {
  SetAllCurvesSelected(false);
  SetAllSubGroupsSelected(false);
}

void Group::SelectCurve(int command, int index) {
  if (command == SelectOnly) DeselectAll();
  SelectItem(member->curves, command, index, [](Curve& c, bool on) { c.SetSelected(on); });
}

void Group::SelectSubGroup(int command, int index) {
  // Curves are cleared as well, so SelectOnly leaves at most this one sub-group selected in the
  // group.
  if (command == SelectOnly) DeselectAll();
  SelectItem(member->subGroups, command, index, [](SubGroup& g, bool on) { g.SetSelected(on); });
}

void Group::SetAllCurvesSelected(bool on) {
  for (int i = 0; i < GetCurveCount(); ++i) member->curves[i].SetSelected(on);
}

void Group::SetAllSubGroupsSelected(bool on) noexcept {
  for (int i = 0; i < GetSubGroupCount(); ++i) member->subGroups[i].SetSelected(on);
}

bool Group::IsCurveSelected(int index) const noexcept {
  const int i = ResolveIndex(index, GetCurveCount());
  return i != IndexNone && member->curves[i].IsSelected();
}

bool Group::IsSubGroupSelected(int index) const noexcept {
  const int i = ResolveIndex(index, GetSubGroupCount());
  return i != IndexNone && member->subGroups[i].IsSelected();
}

int Group::CountSelectedCurves() const noexcept {
  int n = 0;
  for (int i = 0; i < GetCurveCount(); ++i) n += member->curves[i].IsSelected();
  return n;
}

int Group::CountSelectedSubGroups() const noexcept {
  int n = 0;
  for (int i = 0; i < GetSubGroupCount(); ++i) n += member->subGroups[i].IsSelected();
  return n;
}

int Group::CountSelectedKnots() const noexcept {
  int n = 0;
  for (int i = 0; i < GetCurveCount(); ++i) {
    const Curve& c = member->curves[i];
    // Knot bits in an unselected curve may be set but do not count.
    if (c.IsSelected()) n += c.CountSelectedKnots();
  }
  return n;
}

void Group::SelectInRect(int command, const FRect& rect) {
  if (command == SelectOnly) DeselectAll();
  for (int i = 0; i < GetCurveCount(); ++i) member->curves[i].SelectInRect(command, rect);
  for (int i = 0; i < GetSubGroupCount(); ++i) {
    SubGroup& g = member->subGroups[i];
    // A lone knot has no segment, so unlike a free curve it touches nothing.
    if (AnyCurve(g, [&](const Curve& c) { return c.Touches(rect); })) {
      // AnyCurve stops at the first touch, so a toggle flips the flag once however many curves are
      // touched. For SelectOnly the flags were cleared above, and a sub-group that is not touched
      // stays deselected.
      g.SetSelected(MarqueeFlag(command, g.IsSelected()));
    }
  }
}

// Knot and curve editing.

int Group::InsertKnot(int mode, double t, int knot, int curve) {
  return RequireCurve(curve).InsertKnot(mode, t, knot);
}

int Group::AddKnot(const FPoint& point, int knot, int curve) {
  return RequireCurve(curve).AddKnot(point, knot);
}

void Group::DeleteKnot(int knot, int curve) { RequireCurve(curve).DeleteKnot(knot); }

int Group::GetKnotCount(int curve) const { return RequireCurve(curve).GetKnotCount(); }

void Group::SelectKnot(int command, int knot, int curve) {
  // Resolved before the deselection, so a bad curve index fails with the selection intact.
  Curve& c = RequireCurve(curve);
  if (command == SelectOnly) DeselectAll();
  c.SelectKnot(command, knot);
}

bool Group::IsKnotSelected(int knot, int curve) const noexcept {
  // RequireCurve would call Fail for a bad index; this noexcept query answers false.
  const int i = ResolveIndex(curve, GetCurveCount());
  return i != IndexNone && member->curves[i].IsKnotSelected(knot);
}

void Group::SetSmooth(bool on, int knot, int curve) { RequireKnot(knot, curve).SetSmooth(on); }

void Group::SetOut(bool on, int part, int knot, int curve) {
  // Switching off also puts the direction point back on its anchor and clears the knot's smooth
  // flag; switching on only sets bits.
  RequireKnot(knot, curve).SetOut(on, part);
}

bool Group::HasOut(int part, int knot, int curve) const {
  return RequireKnot(knot, curve).HasOut(part);
}

int Group::Canonical(int knot, int curve) const { return RequireCurve(curve).Canonical(knot); }

FPoint Group::GetPoint(int part, int knot, int curve) const {
  return RequireKnot(knot, curve).GetPoint(part);
}

// Moving the anchor carries both direction points along. On a smooth knot, moving one direction
// point turns the other: with the anchor at (0, 0) and the other at length 5, a move to (10, 0)
// puts the other at (-5, 0).
void Group::MoveTo(const FPoint& point, int part, int knot, int curve) {
  RequireKnot(knot, curve).MoveTo(point, part);
}

void Group::PullOut(const FPoint& point, bool forwardSide, int knot, int curve) {
  RequireKnot(knot, curve).PullOut(point, forwardSide);
}

void Group::CopyKnotTo(const Knot& value, int knot, int curve) {
  // The knot's flags are replaced too, its selection bit among them.
  RequireKnot(knot, curve).CopyFrom(value);
}

void Group::CopyKnotFrom(Knot& value, int knot, int curve) const {
  value.CopyFrom(RequireKnot(knot, curve));
}

bool Group::IsClosed(int curve) const { return RequireCurve(curve).IsClosed(); }

void Group::SetClosed(bool on, int curve) { RequireCurve(curve).SetClosed(on); }

// Moving.

void Group::OffsetSelectedKnots(const FPoint& delta) noexcept {
  for (int i = 0; i < GetCurveCount(); ++i) member->curves[i].OffsetSelected(delta);
}

void Group::OffsetCurves(const FPoint& to, const FPoint& from, int kind, int knot, int curve) {
  const FPoint delta = to - from;
  switch (kind) {
    // Kind 0 never looks at knot or curve, so they need not name anything.
    case 0:
      for (int i = 0; i < GetCurveCount(); ++i) {
        Curve& c = member->curves[i];
        if (c.IsSelected()) c.Offset(delta);
      }
      break;
    case 1:
      RequireCurve(curve).Offset(delta);
      break;
    case 2:
      RequireCurve(curve).OffsetSegment(delta, knot);
      break;
    default:
      break;
  }
}

void Group::OffsetSelectedSubGroups(const FPoint& delta) {
  for (int i = 0; i < GetSubGroupCount(); ++i) {
    SubGroup& g = member->subGroups[i];
    // Flags inside the sub-group play no part; its curves move whole at every depth.
    if (g.IsSelected()) EveryCurve(g, [&](Curve& c) { c.Offset(delta); });
  }
}

void Group::Transform(const Matrix& m) {
  EveryCurve(*this, [&](Curve& c) { c.Transform(m); });
}

// Joining and cutting.

void Group::JoinCurves(int& knot, int& curveA, int otherKnot, int curveB, bool atEnd, bool merge) {
  int a = ResolveIndex(curveA, GetCurveCount());
  const int b = ResolveIndex(curveB, GetCurveCount());
  if (a == IndexNone || b == IndexNone) Fail(KV_ERROR_INDEX);
  // The answer is held in a local until the join has succeeded, so a failure leaves the caller's
  // knot and curveA as they were.
  const int joined = member->curves[a].Join(knot, otherKnot, atEnd, member->curves[b], merge);
  if (a != b) {
    member->curves.Remove(b);
    // Removing b moves later curves down by one: with a = 3 and b = 1, the joined curve is now at
    // 2. When a equals b the curve was joined to itself and nothing is removed.
    if (b < a) --a;
  }
  knot = joined;
  curveA = a;
}

void Group::CutCurveAt(double t, int knot, int curve) {
  Curve& c = RequireCurve(curve);
  RequireSegment(c, knot);
  if (c.IsClosed()) {
    SelectCurve(SelectOnly, curve);
    c.OpenAt(t, knot);
    return;
  }
  // Everything that can fail comes before the first change.
  auto part = std::make_unique<Curve>();
  // With room reserved, the final Append needs no memory; a failure there would lose the part
  // already cut off.
  member->curves.Reserve(GetCurveCount() + 1);
  // curve is resolved again here, so this has to come before the Append: afterwards IndexLast
  // would name the new part.
  SelectCurve(SelectOnly, curve);
  c.SplitAt(t, knot, *part);
  member->curves.Append(std::move(part));
}

void Group::RemoveSegment(int knot, int curve) {
  Curve& c = RequireCurve(curve);
  RequireSegment(c, knot);
  if (c.IsClosed()) {
    SelectCurve(SelectOnly, curve);
    c.OpenAfter(knot);
    return;
  }
  // Same order as in CutCurveAt: allocate, reserve, select, split, append.
  auto part = std::make_unique<Curve>();
  member->curves.Reserve(GetCurveCount() + 1);
  SelectCurve(SelectOnly, curve);
  c.SplitAfter(knot, *part);
  member->curves.Append(std::move(part));
}

// Whole contents.

void Group::CopyFrom(const Group& other) {
  // The copies grow apart from this group, so that other may be this group
  // or hold it, and join it at the end.
  Group copies;
  const auto join = [&] {
    // Both deques grow before either takes anything, so the sub-groups cannot fail to follow once
    // the curves have moved.
    member->curves.Reserve(GetCurveCount() + copies.GetCurveCount());
    member->subGroups.Reserve(GetSubGroupCount() + copies.GetSubGroupCount());
    member->curves.MoveAllToEnd(copies.member->curves);
    member->subGroups.MoveAllToEnd(copies.member->subGroups);
  };
  std::vector<Group*> targets;  // the copy of each group on the walk's stack
  try {
    WalkGroups(
        other,
        [&](const Group& source) {
          Group* target = &copies;
          // The stack is empty only at the root, whose curves go straight into copies. Each later
          // visit is a sub-group, which also makes the cast below valid.
          if (!targets.empty()) {
            auto copy = std::make_unique<SubGroup>();
            copy->SetSelected(static_cast<const SubGroup&>(source).IsSelected());
            // Taken before the move empties copy; the sub-group itself stays put, now owned by its
            // parent's copy.
            target = copy.get();
            targets.back()->AppendSubGroup(std::move(copy));
          }
          // Pushed for the root too, so that each leave has one entry to pop. While B inside A is
          // visited, the stack holds copies, A's copy and B's copy.
          targets.push_back(target);
          for (int i = 0; i < source.GetCurveCount(); ++i) {
            auto copy = std::make_unique<Curve>();
            copy->CopyFrom(source.member->curves[i]);
            target->AppendCurve(std::move(copy));
          }
          return true;
        },
        [&](const Group&) { targets.pop_back(); });
  } catch (...) {
    try {
      // Keeps what was copied so far. If this fails as well, the partial copies die with copies,
      // and the first error is the one passed on.
      join();
    } catch (...) {
    }
    throw;
  }
  join();
}

FRect Group::GetBounds(FindFlags flags, double resolution) const {
  FRect box;
  if (flags & (FindKnots | FindCurve)) {
    for (int i = 0; i < GetCurveCount(); ++i) {
      const Curve& c = member->curves[i];
      // The curve receives the flags whole and chooses between knots and segments itself.
      if (Admitted(flags, c.IsSelected())) box.Union(c.GetBounds(flags, resolution));
    }
  }
  if (flags & FindGroup) {
    for (int i = 0; i < GetSubGroupCount(); ++i) {
      const SubGroup& g = member->subGroups[i];
      if (!Admitted(flags, g.IsSelected())) continue;
      // What FindCurve | FindGroup gives at every level below: the tight
      // bounds of every curve, with no filter.
      EveryCurve(g, [&](const Curve& c) { box.Union(c.GetBounds(FindCurve, resolution)); });
    }
  }
  return box;
}

void SubGroup::CopyFrom(const SubGroup& other) {
  selected = other.selected;
  // The qualified name matters: a plain CopyFrom(other) would pick this overload again and never
  // end. The flag is already taken if copying the contents fails.
  Group::CopyFrom(other);
}

}  // namespace kav
