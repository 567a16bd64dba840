#include "geometry/bezier.h"

#include <algorithm>
#include <cmath>

namespace kav {

namespace {

constexpr double kLeastSpan = 0x1p-53;  // 2^-kMaxDepth
static_assert(Bezier::kMaxDepth == 53, "kLeastSpan follows kMaxDepth");

double Min4(double a, double b, double c, double d) noexcept {
  return std::min(std::min(a, b), std::min(c, d));
}
double Max4(double a, double b, double c, double d) noexcept {
  return std::max(std::max(a, b), std::max(c, d));
}

bool IsFinite(const FPoint& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

Bezier::Bezier(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3)
    : member(new BezierMember) {
  member->P0 = p0;
  member->P1 = p1;
  member->P2 = p2;
  member->P3 = p3;
}

Bezier::~Bezier() = default;

void Bezier::Divide(double t) {
  BezierMember& m = *member;
  const FPoint q01 = Interpolate(m.P0, m.P1, t);
  const FPoint q12 = Interpolate(m.P1, m.P2, t);
  const FPoint q23 = Interpolate(m.P2, m.P3, t);
  const FPoint q012 = Interpolate(q01, q12, t);
  const FPoint q123 = Interpolate(q12, q23, t);
  const FPoint q0123 = Interpolate(q012, q123, t);
  m.stack.push_back(StackData{q123, q23, m.P3, endParam});
  m.P1 = q01;
  m.P2 = q012;
  m.P3 = q0123;
  endParam = (1.0 - t) * startParam + t * endParam;
}

bool Bezier::Next() noexcept {
  BezierMember& m = *member;
  if (m.stack.empty()) return false;
  const StackData piece = m.stack.pop_back();
  m.P0 = m.P3;
  m.P1 = piece.control1;
  m.P2 = piece.control2;
  m.P3 = piece.end;
  startParam = endParam;
  endParam = piece.endParam;
  return true;
}

bool Bezier::IsDivisible() const noexcept { return endParam - startParam > kLeastSpan; }

double Bezier::GetMinX() const noexcept {
  return Min4(member->P0.x, member->P1.x, member->P2.x, member->P3.x);
}
double Bezier::GetMaxX() const noexcept {
  return Max4(member->P0.x, member->P1.x, member->P2.x, member->P3.x);
}
double Bezier::GetMinY() const noexcept {
  return Min4(member->P0.y, member->P1.y, member->P2.y, member->P3.y);
}
double Bezier::GetMaxY() const noexcept {
  return Max4(member->P0.y, member->P1.y, member->P2.y, member->P3.y);
}

FRect Bezier::GetControlRect() const noexcept {
  return FRect(GetMinX(), GetMinY(), GetMaxX(), GetMaxY());
}

bool Bezier::IsSmallerThan(const FPoint& size) const noexcept {
  return GetWidth() < size.x && GetHeight() < size.y;
}

bool Bezier::IsNear(const FPoint& point, const FPoint& size) const noexcept {
  return GetMinX() - size.x * 0.5 <= point.x && point.x <= GetMaxX() + size.x * 0.5 &&
         GetMinY() - size.y * 0.5 <= point.y && point.y <= GetMaxY() + size.y * 0.5;
}

bool Bezier::IsApartFrom(const FRect& rect) const noexcept {
  FRect r(rect);
  r.Normalize();
  const FRect c = GetControlRect();
  return std::max(c.left, r.left) > std::min(c.right, r.right) ||
         std::max(c.top, r.top) > std::min(c.bottom, r.bottom);
}

bool Bezier::Overlaps(const FRect& rect) const noexcept {
  const FRect c = GetControlRect();
  return c.left < rect.right && rect.left < c.right && c.top < rect.bottom && rect.top < c.bottom;
}

bool Bezier::IsWithinOneRow(double scale) const noexcept {
  return std::floor(scale * GetMaxY()) - std::floor(scale * GetMinY()) <= 1.0;
}

bool Bezier::CoversY(double y) const noexcept { return GetMinY() <= y && y <= GetMaxY(); }

bool Bezier::IsStraight() const noexcept {
  return member->P0 == member->P1 && member->P2 == member->P3;
}

double Bezier::GetEndDistance(const FPoint& point, const FPoint& size) const noexcept {
  return std::hypot((point.x - member->P3.x) / size.x, (point.y - member->P3.y) / size.y);
}

bool HitSegment(Bezier& segment, const FPoint& point, const FPoint& size, double& param) {
  // Nothing is smaller than a size that is not positive, and the distance in
  // units of it is not defined: such a walk could never record a hit.
  if (!(size.x > 0.0 && size.y > 0.0)) return false;
  double best = 2.0;
  double bestParam = -1.0;
  for (;;) {
    if (segment.IsNear(point, size)) {
      // Pieces shrink with every division, so a positive size is reached;
      // the depth bound matters only where the coordinates can no longer
      // resolve the size, and such a piece stands for a point.
      if (!segment.IsSmallerThan(size) && segment.IsDivisible()) {
        segment.Divide(0.5);
        continue;
      }
      const double d = segment.GetEndDistance(point, size);
      if (d < best) {
        best = d;
        bestParam = segment.endParam;
      }
    }
    if (!segment.Next()) break;
  }
  if (!(best < 2.0)) return false;
  param = bestParam;
  return true;
}

bool SegmentTouchesRect(Bezier& segment, const FRect& rect) {
  for (;;) {
    // A piece that keeps touching rect without its first half ever
    // overlapping it (a segment ending on the border, a rectangle of no
    // width) would be halved for ever: past the deepest division it counts
    // as not touching, being a point of the segment by then.
    if (!segment.IsApartFrom(rect) && segment.IsDivisible()) {
      segment.Divide(0.5);
      if (segment.Overlaps(rect)) return true;
    }
    if (!segment.Next()) return false;
  }
}

FRect SegmentBounds(const FPoint& p0, const FPoint& p1, const FPoint& p2, const FPoint& p3,
                    double tolerance) {
  // A tolerance that is not positive (or not a number) would shrink the
  // grown box below the curve and no piece would ever pass. Callers never
  // pass one; it is read as none.
  if (!(tolerance > 0.0)) tolerance = 0.0;
  // Subdivision cannot narrow a segment whose extent is not finite (a
  // coordinate that is infinite or not a number, or spread beyond the range
  // of doubles): every piece would fail. Its box covers its control points,
  // leaving out what is not a number.
  const FPoint points[] = {p0, p1, p2, p3};
  if (!IsFinite(p0) || !IsFinite(p1) || !IsFinite(p2) || !IsFinite(p3) ||
      !std::isfinite(Max4(p0.x, p1.x, p2.x, p3.x) - Min4(p0.x, p1.x, p2.x, p3.x)) ||
      !std::isfinite(Max4(p0.y, p1.y, p2.y, p3.y) - Min4(p0.y, p1.y, p2.y, p3.y))) {
    FRect hull(INFINITY, INFINITY, -INFINITY, -INFINITY);
    for (const FPoint& p : points) hull.Extend(p);  // Extend passes over NaN
    return hull;
  }

  FRect box(p0, p3);
  box.Normalize();
  if (box.left == box.right) box.right += tolerance;
  if (box.top == box.bottom) box.bottom += tolerance;
  // From 2^53 on a tolerance may not move an edge, and an empty box would
  // drop the segment from every union: the next double above still bounds it.
  if (tolerance > 0 && box.left == box.right) box.right = std::nextafter(box.right, INFINITY);
  if (tolerance > 0 && box.top == box.bottom) box.bottom = std::nextafter(box.bottom, INFINITY);

  // The walk of a Bezier, halving at 0.5, on a fixed stack: a piece at
  // depth d spans 2^-d of the segment, so it may still be halved while
  // d < kMaxDepth, and at most kMaxDepth pieces are ever pending.
  struct Pending {  // plain doubles: an FPoint would zero the whole stack on every call
    double x1, y1, x2, y2, x3, y3;
    int depth;
  };
  Pending stack[Bezier::kMaxDepth];
  int pending = 0;
  FPoint q0 = p0, q1 = p1, q2 = p2, q3 = p3;  // the current piece
  int depth = 0;

  // The box grows by the whole part of the tolerance only. Below 1 that is
  // nothing, and beyond 2^53 a growth by 1 is lost to rounding; a control
  // point on the right or bottom edge (a straight segment whose end control
  // sits on its end point) would then never lie inside the half-open box,
  // and the walk would halve such pieces for ever. So an upper edge that
  // the growth did not move counts as inside; where it moved, the test is
  // half-open. A piece at the deepest division is taken whole:
  // its control points join the box, which then still covers it.
  for (;;) {
    FRect grown(box);
    grown.Inflate(tolerance, tolerance);
    const bool closedX = !(grown.right > box.right);
    const bool closedY = !(grown.bottom > box.bottom);
    const auto inside = [&](const FPoint& p) {
      return grown.left <= p.x && (closedX ? p.x <= grown.right : p.x < grown.right) &&
             grown.top <= p.y && (closedY ? p.y <= grown.bottom : p.y < grown.bottom);
    };
    if ((inside(q1) && inside(q2)) || depth >= Bezier::kMaxDepth) {
      box.Extend(q1);
      box.Extend(q2);
      if (pending == 0) break;
      const Pending& next = stack[--pending];
      q0 = q3;
      q1 = FPoint(next.x1, next.y1);
      q2 = FPoint(next.x2, next.y2);
      q3 = FPoint(next.x3, next.y3);
      depth = next.depth;
    } else {
      const FPoint q01 = Interpolate(q0, q1, 0.5);
      const FPoint q12 = Interpolate(q1, q2, 0.5);
      const FPoint q23 = Interpolate(q2, q3, 0.5);
      const FPoint q012 = Interpolate(q01, q12, 0.5);
      const FPoint q123 = Interpolate(q12, q23, 0.5);
      const FPoint q0123 = Interpolate(q012, q123, 0.5);
      ++depth;
      stack[pending++] = Pending{q123.x, q123.y, q23.x, q23.y, q3.x, q3.y, depth};
      q1 = q01;
      q2 = q012;
      q3 = q0123;
      box.Extend(q3);
    }
  }
  return box;
}

}  // namespace kav
