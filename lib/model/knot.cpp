#include "model/knot.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/bezier.h"

namespace kav {

Knot::Knot(const FPoint& backward, const FPoint& anchor, const FPoint& forward,
           std::uint32_t flagsWord) noexcept
    : member{anchor, forward, backward}, flags(flagsWord) {
  UpdateLengths();
}

FPoint Knot::GetPoint(int part) const noexcept {
  switch (part) {
    case PartForward:
      return member.forward;
    case PartBackward:
      return member.backward;
    default:
      return member.anchor;
  }
}

void Knot::SetPoint(const FPoint& point, int part) noexcept {
  switch (part) {
    case PartKnot:
      member.anchor = point;
      break;
    case PartForward:
      member.forward = point;
      break;
    case PartBackward:
      member.backward = point;
      break;
  }
  UpdateLengths();
}

void Knot::MoveTo(const FPoint& point, int part) noexcept {
  switch (part) {
    case PartKnot:
    case PartAll:
      Offset(point - member.anchor);
      break;
    case PartForward:
      MoveDirection(member.forward, forwardLength, member.backward, backwardLength, point);
      flags |= ForwardOut;
      break;
    case PartBackward:
      MoveDirection(member.backward, backwardLength, member.forward, forwardLength, point);
      flags |= BackwardOut;
      break;
  }
}

// The smooth rule: the other direction point turns to the opposite side of
// the anchor and keeps its cached length, so no square root is taken for it;
// a length of 0 keeps it on the anchor.
void Knot::MoveDirection(FPoint& moved, double& movedLength, FPoint& other, double& otherLength,
                         const FPoint& point) noexcept {
  const FPoint v = point - member.anchor;
  movedLength = Distance(member.anchor, point);
  moved = point;
  if (IsSmooth() && movedLength > 0.0 && otherLength > 0.0) {
    other = member.anchor - v * (otherLength / movedLength);
    // Rounding may shift the turned point by an ulp; the cache follows it.
    otherLength = Distance(member.anchor, other);
  }
}

void Knot::Offset(const FPoint& delta) noexcept {
  member.anchor += delta;
  member.forward += delta;
  member.backward += delta;
  UpdateLengths();
}

void Knot::PullOut(const FPoint& point, bool forwardSide) noexcept {
  flags |= Smooth | ForwardOut | BackwardOut;
  const FPoint mirror = Reflect(point, member.anchor);
  member.forward = forwardSide ? point : mirror;
  member.backward = forwardSide ? mirror : point;
  UpdateLengths();
}

void Knot::SetOut(bool on, int part) noexcept {
  const bool forward =
      part == PartForward || part == PartKnot || part == PartControls || part == PartAll;
  const bool backward =
      part == PartBackward || part == PartKnot || part == PartControls || part == PartAll;
  if (on) {
    if (forward) flags |= ForwardOut;
    if (backward) flags |= BackwardOut;
    return;
  }
  if (forward) Retract(member.forward, forwardLength, ForwardOut);
  if (backward) Retract(member.backward, backwardLength, BackwardOut);
}

void Knot::Retract(FPoint& point, double& length, std::uint32_t outBit) noexcept {
  point = member.anchor;
  length = 0.0;
  flags &= ~(outBit | Smooth);
}

bool Knot::HasOut(int part) const noexcept {
  switch (part) {
    case PartKnot:
    case PartControls:
    case PartAll:
      return (flags & (ForwardOut | BackwardOut)) != 0;
    case PartForward:
      return (flags & ForwardOut) != 0;
    case PartBackward:
      return (flags & BackwardOut) != 0;
    default:
      return false;
  }
}

void Knot::SelectInRect(int command, const FRect& rect) noexcept {
  if (!rect.Contains(member.anchor)) return;
  switch (command) {
    case SelectOnly:
    case SelectAdd:
      flags |= Selected;
      break;
    case SelectToggle:
      flags ^= Selected;
      break;
    case SelectRemove:
      flags &= ~std::uint32_t(Selected);
      break;
  }
}

void Knot::Reverse() noexcept {
  std::swap(member.forward, member.backward);
  std::swap(forwardLength, backwardLength);
  const std::uint32_t out = flags & (ForwardOut | BackwardOut);
  flags &= ~std::uint32_t(ForwardOut | BackwardOut);
  if (out & ForwardOut) flags |= BackwardOut;
  if (out & BackwardOut) flags |= ForwardOut;
}

void Knot::CopyFrom(const Knot& other) noexcept {
  // The other knot's lengths are its distances already.
  member = other.member;
  flags = other.flags;
  forwardLength = other.forwardLength;
  backwardLength = other.backwardLength;
}

void Knot::Transform(const Matrix& m) noexcept {
  member.anchor = m.Apply(member.anchor);
  member.forward = m.Apply(member.forward);
  member.backward = m.Apply(member.backward);
  UpdateLengths();
}

FRect Knot::GetBounds(double resolution) const noexcept {
  const FPoint& a = member.anchor;
  const FPoint& f = member.forward;
  const FPoint& b = member.backward;
  FRect box(std::min({a.x, f.x, b.x}), std::min({a.y, f.y, b.y}), std::max({a.x, f.x, b.x}) + 1,
            std::max({a.y, f.y, b.y}) + 1);
  if (box.left == box.right) box.right += resolution;
  if (box.top == box.bottom) box.bottom += resolution;
  // From 2^53 on neither growth moves the edge, and an empty box would drop
  // the knot from every union: the next double above still bounds it.
  if (box.left == box.right) box.right = std::nextafter(box.right, INFINITY);
  if (box.top == box.bottom) box.bottom = std::nextafter(box.bottom, INFINITY);
  return box;
}

namespace {

// A direction point on its anchor, as most are, needs no square root; the
// result is hypot's own for a zero difference.
double LengthOf(const FPoint& anchor, const FPoint& point) noexcept {
  const double dx = point.x - anchor.x;
  const double dy = point.y - anchor.y;
  return dx == 0.0 && dy == 0.0 ? 0.0 : std::hypot(dx, dy);
}

}  // namespace

void Knot::UpdateLengths() noexcept {
  forwardLength = LengthOf(member.anchor, member.forward);
  backwardLength = LengthOf(member.anchor, member.backward);
}

// Declared with the segment, defined here: geometry knows nothing of knots.
Bezier::Bezier(const Knot& a, const Knot& b)
    : Bezier(a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()) {}

}  // namespace kav
