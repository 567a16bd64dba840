#include "model/curve.h"

#include <utility>

#include "base/config.h"
#include "base/exception.h"
#include "kavrel.h"

namespace kav {

Curve::Curve() : member(new CurveMember()) {}
Curve::~Curve() = default;

int Curve::NextIndex(int index) const noexcept {
  const int i = Resolve(index);
  if (i == IndexNone) return IndexNone;
  if (i + 1 < GetKnotCount()) return i + 1;
  return closed ? 0 : IndexNone;
}

int Curve::PrevIndex(int index) const noexcept {
  const int i = Resolve(index);
  if (i == IndexNone) return IndexNone;
  if (i > 0) return i - 1;
  return closed ? IndexLast : IndexNone;
}

int Curve::Canonical(int index) const noexcept {
  const int count = GetKnotCount();
  if (index >= 0 && index > count - 1) return IndexNone;
  // Not a position at all: like an index past the end, it names nothing.
  if (index < 0 && index != IndexLast && index != IndexAppend && index != IndexPrepend &&
      index != IndexSecond && index != IndexSecondLast && index != IndexOnly)
    return IndexNone;
  if (count == 1) {
    if (index == IndexSecond || index == IndexSecondLast) return IndexNone;
    if (index == 0 || index == IndexLast) return IndexOnly;
  }
  if (count >= 2 && index == 0) return 0;
  // The last is tested first: in a curve of two knots, 1 is IndexLast.
  if (index == count - 1) return IndexLast;
  if (index == 1) return IndexSecond;
  if (index == count - 2) return IndexSecondLast;
  return index;
}

void Curve::SetSelected(bool on) {
  selected = on;
  if (!on && GetConfigBool(ConfigDeselectKnots)) SelectAllKnots(false);
}

bool Curve::IsKnotSelected(int index) const noexcept {
  const Knot* knot = GetKnot(index);
  return selected && knot != nullptr && knot->IsSelected();
}

int Curve::CountSelectedKnots() const noexcept {
  int n = 0;
  for (int i = 0; i < GetKnotCount(); ++i) n += member->knots[i].IsSelected() ? 1 : 0;
  return n;
}

int Curve::AddKnot(const FPoint& point, int index) {
  const int count = GetKnotCount();
  const int c = Canonical(index);
  int position;
  switch (c) {
    case 0:
    case IndexPrepend:
      position = 0;
      break;
    case IndexLast:
    case IndexOnly:
    case IndexAppend:
      position = count;
      break;
    default: {
      // Any other position means after the element it names.
      const int i = ResolveIndex(c, count);
      if (i == IndexNone) Fail(KV_ERROR_INDEX);
      position = i + 1;
    }
  }
  Knot knot;
  knot.MoveTo(point, PartKnot);
  member->knots.InsertAt(position, knot);
  return position;
}

void Curve::DeleteKnot(int index) {
  member->knots.Remove(Require(index));
  if (GetKnotCount() == 1) closed = false;
}

void Curve::SelectKnot(int command, int index) {
  SetSelected(true);
  Knot* knot = GetKnot(index);
  switch (command) {
    case SelectOnly:
      SelectAllKnots(false);
      if (knot) knot->SetSelected(true);
      break;
    case SelectAdd:
      if (knot) knot->SetSelected(true);
      break;
    case SelectToggle:
      if (knot) knot->SetSelected(!knot->IsSelected());
      break;
    case SelectRemove:
      if (knot) knot->SetSelected(false);
      break;
    case SelectEvery:
      SelectAllKnots(true);
      break;
    case SelectNothing:
      SelectAllKnots(false);
      break;
  }
}

void Curve::SelectAllKnots(bool on) noexcept {
  for (int i = 0; i < GetKnotCount(); ++i) member->knots[i].SetSelected(on);
}

void Curve::Offset(const FPoint& delta) noexcept {
  for (int i = 0; i < GetKnotCount(); ++i) member->knots[i].Offset(delta);
}

void Curve::OffsetSelected(const FPoint& delta) noexcept {
  if (!selected) return;
  for (int i = 0; i < GetKnotCount(); ++i) {
    Knot& knot = member->knots[i];
    if (knot.IsSelected()) knot.Offset(delta);
  }
}

void Curve::OffsetSegment(const FPoint& delta, int index) {
  const int i = Require(index);
  Knot* next = GetNextKnot(i);
  member->knots[i].Offset(delta);
  // A closed curve of one knot has no segment; its knot moves once.
  if (next != nullptr && next != member->knots.At(i)) next->Offset(delta);
}

void Curve::Reverse() noexcept {
  for (int i = 0; i < GetKnotCount(); ++i) member->knots[i].Reverse();
  member->knots.Reverse();
}

int Curve::Join(int index, int otherIndex, bool atEnd, Curve& other, bool merge) {
  Require(index);
  other.Require(otherIndex);
  const int d = other.Canonical(otherIndex);
  // Other's joining knot must end up first when appending, last when
  // prepending.
  bool reversed = false;
  if ((!atEnd && d == 0) || (atEnd && d != 0)) {
    other.Reverse();
    reversed = true;
    otherIndex = d != 0 ? 0 : IndexLast;
  }

  if (&other == this) {
    // Merging a knot with itself would delete the only knot of a one-knot
    // curve; there is nothing to join then.
    if (merge && Resolve(index) != Resolve(otherIndex)) {
      member->knots[Require(index)].CopyFrom(member->knots[Require(otherIndex)]);
      DeleteKnot(otherIndex);
    }
    if (GetKnotCount() < 2) return index;
    closed = true;
    return merge ? index : otherIndex;
  }

  const int target = Require(index);
  const int joining = other.Require(otherIndex);
  const int count = GetKnotCount();
  const int otherCount = other.GetKnotCount();
  // The one step that can fail comes first: when it throws, both curves are
  // as they were.
  try {
    if (atEnd)
      member->knots.MoveAllToEnd(other.member->knots);
    else
      member->knots.MoveAllToFront(other.member->knots);
  } catch (...) {
    if (reversed) other.Reverse();
    throw;
  }
  if (!merge) return atEnd ? count : otherCount - 1;
  // The joining knot now sits beside this curve's end knot: fold it in.
  const int kept = atEnd ? target : target + otherCount;
  const int moved = atEnd ? count + joining : joining;
  member->knots[kept].CopyFrom(member->knots[moved]);
  member->knots.Remove(moved);
  if (otherCount == 1) return index;
  return atEnd ? count - 1 : otherCount - 1;
}

void Curve::CopyFrom(const Curve& other) {
  // Copies are made before anything changes, so running out of memory
  // leaves this curve as it was; other may be this curve.
  KnotDeque copies;
  const int n = other.GetKnotCount();
  copies.Reserve(n);
  for (int i = 0; i < n; ++i) copies.Append(other.member->knots[i]);
  member->knots.Reserve(GetKnotCount() + n);
  const bool otherClosed = other.closed;
  SetSelected(other.selected);
  closed = otherClosed;
  member->knots.MoveAllToEnd(copies);
}

void Curve::Transform(const Matrix& m) noexcept {
  for (int i = 0; i < GetKnotCount(); ++i) member->knots[i].Transform(m);
}

void Curve::OpenAfter(int index) {
  const int next = NextIndex(Require(index));
  if (next != IndexNone) member->knots.Rotate(next);
  closed = false;
}

void Curve::SplitAfter(int index, Curve& newCurve) {
  member->knots.MoveTailTo(Require(index) + 1, newCurve.member->knots);
}

int Curve::GetSegmentCount() const noexcept {
  const int n = GetKnotCount();
  if (n < 2) return 0;
  return closed ? n : n - 1;
}

int Curve::Require(int index) const {
  const int i = Resolve(index);
  if (i == IndexNone) Fail(KV_ERROR_INDEX);
  return i;
}

int Curve::RequireSegment(int index) const {
  const int i = Require(index);
  if (GetKnotCount() < 2 || (!closed && i == GetKnotCount() - 1)) Fail(KV_ERROR_INDEX);
  return i;
}

}  // namespace kav
