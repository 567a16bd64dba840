// The curve operations that walk its segments, on the Bézier subdivision.
#include <memory>
#include <utility>

#include "base/config.h"
#include "geometry/bezier.h"
#include "model/curve.h"
#include "model/find_flags.h"

namespace kav {

int Curve::InsertKnot(int mode, double t, int index) {
  const int i = RequireSegment(index);
  KnotDeque& knots = member->knots;
  // Everything that can fail comes before the first change; the room comes
  // first, as taking it moves the knots.
  knots.Reserve(knots.Count() + 1);
  Knot& first = knots[i];
  Knot& second = knots[NextIndex(i)];

  Bezier segment(first, second);
  segment.Divide(t);
  const FPoint p = segment.GetEndPoint();
  const FPoint firstForward = segment.GetStartControl();
  const FPoint newBackward = segment.GetEndControl();
  segment.Next();
  const FPoint newForward = segment.GetStartControl();
  const FPoint secondBackward = segment.GetEndControl();
  Knot knot;
  knot.SetPoint(p, PartKnot);
  knot.SetPoint(p, PartForward);
  knot.SetPoint(p, PartBackward);
  constexpr std::uint32_t kCurved = Knot::Smooth | Knot::ForwardOut | Knot::BackwardOut;
  if ((first.GetFlags() & Knot::ForwardOut) || (second.GetFlags() & Knot::BackwardOut)) {
    // The two pieces of the division draw exactly the old segment.
    first.SetPoint(firstForward, PartForward);
    knot.SetPoint(newBackward, PartBackward);
    knot.SetPoint(newForward, PartForward);
    second.SetPoint(secondBackward, PartBackward);
    knot.SetFlags(knot.GetFlags() | kCurved);
  } else if (mode == 1) {
    const double f = GetConfigDouble(ConfigInsertHandle);
    knot.SetPoint(p + (second.GetAnchor() - p) * f, PartForward);
    knot.SetPoint(p + (first.GetAnchor() - p) * f, PartBackward);
    knot.SetFlags(knot.GetFlags() | kCurved);
  }
  knots.InsertAt(i + 1, knot);
  return i + 1;
}

void Curve::OpenAt(double t, int index) {
  KnotDeque& knots = member->knots;
  // Room for the new knot and the copy that ends the curve, taken first so
  // that nothing after the insertion can fail.
  knots.Reserve(knots.Count() + 2);
  const int cut = InsertKnot(0, t, index);
  knots.Rotate(cut);
  SelectAllKnots(false);
  closed = false;
  Knot end;
  end.CopyFrom(knots[0]);
  end.SetSelected(true);
  knots.Append(end);
}

void Curve::SplitAt(double t, int index, Curve& newCurve) {
  KnotDeque& knots = member->knots;
  KnotDeque& tail = newCurve.member->knots;
  const int i = RequireSegment(index);
  // InsertKnot makes room for the new knot here; the copy that ends this
  // curve takes its place once the tail has moved out.
  tail.Reserve(tail.Count() + knots.Count() - i);
  const int cut = InsertKnot(0, t, i);
  knots.MoveTailTo(cut, tail);
  SetSelected(false);
  Knot end;
  end.CopyFrom(newCurve.member->knots[0]);
  end.SetSelected(false);
  knots.Append(end);
}

bool Curve::Touches(const FRect& rect) const {
  for (int i = 0; i < GetSegmentCount(); ++i)
    if (SegmentTouches(i, rect)) return true;
  return false;
}

void Curve::SelectInRect(int command, const FRect& rect) {
  const bool touched =
      (GetKnotCount() == 1 && rect.Contains(member->knots[0].GetAnchor())) || Touches(rect);
  if (touched) SetSelected(true);
  if (!selected) return;
  if (command == SelectOnly) SelectAllKnots(false);
  for (int i = 0; i < GetKnotCount(); ++i) member->knots[i].SelectInRect(command, rect);
}

FRect Curve::GetBounds(std::uint32_t flags, double resolution) const {
  FRect box(0.0, 0.0, 0.0, 0.0);
  if (flags & FindKnots) {
    for (int i = 0; i < GetKnotCount(); ++i) {
      const Knot& knot = member->knots[i];
      if (Admits(flags, FindSelected, FindUnselected, knot.IsSelected()))
        box.Union(knot.GetBounds(resolution));
    }
  } else if (flags & FindCurve) {
    const KnotDeque& knots = member->knots;
    for (int i = 0; i < GetSegmentCount(); ++i) {
      const Knot& a = knots[i];
      const Knot& b = knots[NextIndex(i)];
      box.Union(
          SegmentBounds(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor(), resolution));
    }
    // A curve of one knot has no segment but is drawn at its anchor (a
    // cross, a knot square): its outline is that point, as a segment of no
    // length would give.
    if (GetKnotCount() == 1) {
      const FPoint& a = knots[0].GetAnchor();
      box.Union(SegmentBounds(a, a, a, a, resolution));
    }
  }
  return box;
}

bool Curve::HitSegment(int index, const FPoint& q, const FPoint& size, double& param) const {
  const int i = RequireSegment(index);
  Bezier segment(member->knots[i], member->knots[NextIndex(i)]);
  return ::kav::HitSegment(segment, q, size, param);
}

bool Curve::SegmentTouches(int index, const FRect& rect) const {
  const int i = RequireSegment(index);
  Bezier segment(member->knots[i], member->knots[NextIndex(i)]);
  return SegmentTouchesRect(segment, rect);
}

FRect Curve::GetSegmentBounds(int index, double resolution) const {
  const int i = RequireSegment(index);
  const Knot& a = member->knots[i];
  const Knot& b = member->knots[NextIndex(i)];
  return SegmentBounds(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor(), resolution);
}

}  // namespace kav
