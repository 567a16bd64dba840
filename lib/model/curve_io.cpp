// The walks that feed a curve to a writer and rebuild it from a reader.
#include "model/curve.h"
#include "model/path_to.h"

namespace kav {

void Curve::Write(PathTo& writer, FindFlags flags) const {
  const bool onlySelected = (flags & FindSelected) != 0;
  const bool onlyUnselected = (flags & FindUnselected) != 0;
  const int count = GetKnotCount();
  const auto put = [&](const Knot& k) {
    writer.WriteKnot(k.GetBackward(), k.GetAnchor(), k.GetForward(), k.GetFlags());
  };

  if (flags & FindCurve) {
    if ((onlySelected && !selected) || (onlyUnselected && selected) || count == 0) return;
    writer.BeginCurve(selected, closed);
    for (int i = 0; i < count; ++i) put(*member->knots.At(i));
    writer.EndCurve();
    return;
  }

  const auto dropped = [&](int i) {
    const bool on = selected && member->knots.At(i)->IsSelected();
    return (onlySelected && !on) || (onlyUnselected && on);
  };
  int lastDropped = -1;
  for (int i = 0; i < count; ++i)
    if (dropped(i)) lastDropped = i;
  const bool partial = lastDropped >= 0;
  // Starting a closed curve at its last dropped knot keeps a run that
  // crosses the closing segment in one piece.
  const int start = closed && partial ? lastDropped : 0;
  bool open = false;
  for (int visit = 0; visit < count; ++visit) {
    const int i = (start + visit) % count;
    if (dropped(i)) {
      if (open) writer.EndCurve();
      open = false;
      continue;
    }
    if (!open) writer.BeginCurve(selected, closed && !partial);
    open = true;
    put(*member->knots.At(i));
  }
  if (open) writer.EndCurve();
}

void Curve::Read(ToPath& reader) {
  reader.BeginCurve();
  KnotDeque& knots = member->knots;
  while (reader.AtKnot()) {
    // A new knot's points and flags, for readers that leave some unset.
    FPoint backward, anchor, forward;
    unsigned int flags = Knot::Selected | Knot::Smooth;
    reader.ReadKnot(backward, anchor, forward, flags);
    knots.Append(Knot(backward, anchor, forward, flags));
  }
  bool joinEnds = false;
  reader.EndCurve(selected, closed, joinEnds);

  // Formats that close a curve by repeating its first anchor deliver the
  // closing segment's backward direction on the repeated knot; it belongs
  // to the first knot.
  const int count = GetKnotCount();
  if (!joinEnds || count < 2) return;
  Knot& first = *member->knots.At(0);
  const Knot& last = *member->knots.At(count - 1);
  if (first.GetAnchor() != last.GetAnchor()) return;
  first.SetPoint(last.GetBackward(), PartBackward);
  first.SetSmooth(last.IsSmooth());
  if (last.GetFlags() & Knot::BackwardOut)
    first.SetFlags(first.GetFlags() | Knot::BackwardOut);
  else
    first.SetOut(false, PartBackward);
  DeleteKnot(IndexLast);
}

}  // namespace kav
