#include "geometry/cubic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "geometry/bezier.h"

namespace kav {
namespace {

// A tolerance finer than this share of the segment's size would only chase
// rounding and could make the halving walks run for ever.
constexpr double kRelativeFloor = 1e-9;

double Dot(const FPoint& a, const FPoint& b) noexcept { return a.x * b.x + a.y * b.y; }
double Norm(const FPoint& a) noexcept { return std::hypot(a.x, a.y); }

FPoint SecondDerivative(const Cubic& c, double t) noexcept {
  const double u = 1.0 - t;
  const FPoint a = c.p2 - c.p1 * 2.0 + c.p0;
  const FPoint b = c.p3 - c.p2 * 2.0 + c.p1;
  return (a * u + b * t) * 6.0;
}

FPoint ThirdDerivative(const Cubic& c) noexcept {
  return (c.p3 - c.p2 * 3.0 + c.p1 * 3.0 - c.p0) * 6.0;
}

double PolygonLength(const FPoint& a, const FPoint& b, const FPoint& c, const FPoint& d) noexcept {
  return Distance(a, b) + Distance(b, c) + Distance(c, d);
}

bool Holds(const Extent& e, const Bezier& b) noexcept {
  return e.left <= b.GetMinX() && b.GetMaxX() <= e.right && e.top <= b.GetMinY() &&
         b.GetMaxY() <= e.bottom;
}

double DistanceToSegment(const FPoint& p, const FPoint& a, const FPoint& b) noexcept {
  const FPoint ab = b - a;
  const double squared = Dot(ab, ab);
  const double f = squared > 0.0 ? std::clamp(Dot(p - a, ab) / squared, 0.0, 1.0) : 0.0;
  return Distance(p, a + ab * f);
}

// No point of the piece lies closer to q than this. The piece lies in its
// control rectangle, and in the hull of its control points, which lies
// within r of the chord when both direction points do (distance to a
// segment is convex). The chord bound shrinks with the square of the
// piece's size, the rectangle's only with its size.
double LowerBound(const Bezier& b, const FPoint& q) noexcept {
  const double dx = std::max({b.GetMinX() - q.x, 0.0, q.x - b.GetMaxX()});
  const double dy = std::max({b.GetMinY() - q.y, 0.0, q.y - b.GetMaxY()});
  const FPoint a = b.GetStartPoint(), z = b.GetEndPoint();
  const double r = std::max(DistanceToSegment(b.GetStartControl(), a, z),
                            DistanceToSegment(b.GetEndControl(), a, z));
  return std::max(std::hypot(dx, dy), DistanceToSegment(q, a, z) - r);
}

// Whether halving the piece can still tell more than size: a piece whose
// extent is not a finite number (points out of range, or past the double
// range once subtracted) is not halved at all, so no walk runs away.
bool Wider(const Bezier& b, double size) noexcept {
  const double w = b.GetWidth(), h = b.GetHeight();
  return std::isfinite(w) && std::isfinite(h) && (w > size || h > size) && b.IsDivisible();
}

// Where q projects onto the piece's chord, as a parameter of the segment.
double ChordParameter(const Bezier& b, const FPoint& q) noexcept {
  const FPoint chord = b.GetEndPoint() - b.GetStartPoint();
  const double squared = Dot(chord, chord);
  double f = squared > 0.0 ? Dot(q - b.GetStartPoint(), chord) / squared : 0.0;
  f = std::clamp(f, 0.0, 1.0);
  return b.startParam + (b.endParam - b.startParam) * f;
}

// Within the piece the length lies between the chord and the control
// polygon; their mean is off by at most half their difference, so a piece
// is taken once that difference fits its share of the budget.
double WalkLength(const Cubic& c, double tolerance) {
  const double polygon = PolygonLength(c.p0, c.p1, c.p2, c.p3);
  const double budget = std::max(tolerance, kRelativeFloor * polygon);
  Bezier b(c.p0, c.p1, c.p2, c.p3);
  double total = 0.0;
  for (;;) {
    const double chord = Distance(b.GetStartPoint(), b.GetEndPoint());
    const double poly =
        PolygonLength(b.GetStartPoint(), b.GetStartControl(), b.GetEndControl(), b.GetEndPoint());
    const double span = b.endParam - b.startParam;
    if (!(poly - chord > 2.0 * budget * span) || !b.IsDivisible()) {
      total += 0.5 * (chord + poly);
      if (!b.Next()) return total;
    } else {
      b.Divide(0.5);
    }
  }
}

}  // namespace

void Extent::Add(const FPoint& p) noexcept {
  left = std::min(left, p.x);
  top = std::min(top, p.y);
  right = std::max(right, p.x);
  bottom = std::max(bottom, p.y);
}

FPoint TangentOnCubic(const Cubic& c, double t) noexcept {
  // Past a point where the speed vanishes the curve moves along the next
  // derivative that does not; arriving at the end, against it.
  FPoint d = c.Tangent(t);
  if (d == FPoint()) {
    d = SecondDerivative(c, t);
    if (t >= 1.0) d = -d;
  }
  if (d == FPoint()) d = ThirdDerivative(c);
  if (d == FPoint()) d = c.p3 - c.p0;
  const double n = Norm(d);
  return n > 0.0 ? d / n : FPoint();
}

void AddTightBounds(const Cubic& c, double tolerance, Extent& extent) {
  extent.Add(c.p0);
  extent.Add(c.p3);
  Bezier b(c.p0, c.p1, c.p2, c.p3);
  for (;;) {
    if (Holds(extent, b)) {
      if (!b.Next()) return;
    } else if (!Wider(b, tolerance)) {
      // The piece lies in its control rectangle, no wider than tolerance.
      extent.Add(b.GetStartControl());
      extent.Add(b.GetEndControl());
      if (!b.Next()) return;
    } else {
      b.Divide(0.5);
      extent.Add(b.GetEndPoint());  // on the curve
    }
  }
}

double CubicLength(const Cubic& c, double tolerance) { return WalkLength(c, tolerance); }

double ParameterAtLength(const Cubic& c, double s, double tolerance) {
  const double half = 0.5 * tolerance;
  const double length = WalkLength(c, 0.5 * half);
  if (!(s > 0.0) || !std::isfinite(length)) return 0.0;
  if (s >= length) return 1.0;
  // Newton's method on the length from the start, kept inside a bracket
  // that halves whenever a step would leave it.
  double lo = 0.0, hi = 1.0, t = s / length;
  for (int i = 0; i < 200 && hi - lo > 0.0; ++i) {
    Cubic first, second;
    c.Split(t, first, second);
    const double at = WalkLength(first, 0.5 * half);
    if (std::fabs(at - s) <= half) break;
    (at < s ? lo : hi) = t;
    const double speed = Norm(c.Tangent(t));
    double next = speed > 0.0 ? t - (at - s) / speed : lo;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (next == t) break;
    t = next;
  }
  return t;
}

bool NearestOnCubic(const Cubic& c, const FPoint& q, double limit, double& t, double& distance) {
  Bezier b(c.p0, c.p1, c.p2, c.p3);
  const double size = std::max(b.GetWidth(), b.GetHeight());
  const double least = kRelativeFloor * size;
  bool found = false;
  double bestT = 0.0, best = limit;
  const auto offer = [&](double u, const FPoint& p) {
    const double d = Distance(p, q);
    if (d < best || (!found && d <= best)) {
      found = true;
      best = d;
      bestT = u;
    }
  };
  // Newton's method on (B(t) − q)·B'(t) = 0 from the best so far.
  // Near the answer the distance is flat to rounding while the root of
  // (B(t) − q)·B'(t) still moves, so Newton's steps are judged at the end.
  const auto polish = [&] {
    if (!found) return;
    double u = bestT;
    for (int i = 0; i < 8; ++i) {
      const FPoint offset = c.At(u) - q;
      const FPoint d1 = c.Tangent(u);
      const double slope = Dot(d1, d1) + Dot(offset, SecondDerivative(c, u));
      if (!(slope > 0.0)) break;
      const double next = std::clamp(u - Dot(offset, d1) / slope, 0.0, 1.0);
      if (next == u) break;
      u = next;
    }
    const double d = Distance(c.At(u), q);
    if (d <= best + 1e-12 * (size + best)) {
      best = std::min(best, d);
      bestT = u;
    }
  };
  // A near answer first, so that the halving below drops most pieces at
  // once instead of refining the whole curve on its way to the nearest one.
  constexpr int kSamples = 16;
  for (int i = 0; i <= kSamples; ++i) offer(double(i) / kSamples, c.At(double(i) / kSamples));
  polish();
  for (;;) {
    // A piece that cannot come nearer by more than the accuracy asked for,
    // or by more than the rounding of distances this large, is dropped.
    const double bound = LowerBound(b, q);
    const double slack = least + 4 * std::numeric_limits<double>::epsilon() * best;
    if (found ? bound >= best - slack : bound > best) {
      if (!b.Next()) break;
    } else if (!Wider(b, least)) {
      const double u = ChordParameter(b, q);
      offer(u, c.At(u));
      if (!b.Next()) break;
    } else {
      b.Divide(0.5);
      offer(b.endParam, b.GetEndPoint());
    }
  }
  if (!found) return false;
  polish();
  t = bestT;
  distance = best;
  return true;
}

}  // namespace kav
