#include "geometry/cubic.h"

#include <algorithm>
#include <cmath>

#include "geometry/bezier.h"

namespace kav {
namespace {

// A tolerance finer than this share of the segment's size would only chase
// rounding and could make the halving walks run for ever.
constexpr double kRelativeFloor = 1e-9;

double Dot(const FPoint& a, const FPoint& b) noexcept { return a.x * b.x + a.y * b.y; }
double Norm(const FPoint& a) noexcept { return std::hypot(a.x, a.y); }

FPoint Derivative(const Cubic& c, double t) noexcept {
  const double u = 1.0 - t;
  return ((c.p1 - c.p0) * (u * u) + (c.p2 - c.p1) * (2.0 * u * t) + (c.p3 - c.p2) * (t * t)) * 3.0;
}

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

// No point of the piece lies closer to q than its control rectangle does.
double DistanceToControlRect(const Bezier& b, const FPoint& q) noexcept {
  const double dx = std::max({b.GetMinX() - q.x, 0.0, q.x - b.GetMaxX()});
  const double dy = std::max({b.GetMinY() - q.y, 0.0, q.y - b.GetMaxY()});
  return std::hypot(dx, dy);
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
    if (poly - chord <= 2.0 * budget * span || !b.IsDivisible()) {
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

void SplitCubic(const Cubic& c, double t, Cubic& first, Cubic& second) noexcept {
  const FPoint q01 = Interpolate(c.p0, c.p1, t);
  const FPoint q12 = Interpolate(c.p1, c.p2, t);
  const FPoint q23 = Interpolate(c.p2, c.p3, t);
  const FPoint q012 = Interpolate(q01, q12, t);
  const FPoint q123 = Interpolate(q12, q23, t);
  const FPoint q0123 = Interpolate(q012, q123, t);
  const FPoint start = c.p0, end = c.p3;  // c may be first or second
  first = {start, q01, q012, q0123};
  second = {q0123, q123, q23, end};
}

FPoint PointOnCubic(const Cubic& c, double t) noexcept {
  Cubic first, second;
  SplitCubic(c, t, first, second);
  return first.p3;
}

FPoint TangentOnCubic(const Cubic& c, double t) noexcept {
  // Past a point where the speed vanishes the curve moves along the next
  // derivative that does not; arriving at the end, against it.
  FPoint d = Derivative(c, t);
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
    } else if ((b.GetWidth() <= tolerance && b.GetHeight() <= tolerance) || !b.IsDivisible()) {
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
  if (!(s > 0.0)) return 0.0;
  if (s >= length) return 1.0;
  // Newton's method on the length from the start, kept inside a bracket
  // that halves whenever a step would leave it.
  double lo = 0.0, hi = 1.0, t = s / length;
  for (int i = 0; i < 200 && hi - lo > 0.0; ++i) {
    Cubic first, second;
    SplitCubic(c, t, first, second);
    const double at = WalkLength(first, 0.5 * half);
    if (std::fabs(at - s) <= half) break;
    (at < s ? lo : hi) = t;
    const double speed = Norm(Derivative(c, t));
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
  const auto consider = [&](double u) {
    const double d = Distance(PointOnCubic(c, u), q);
    if (d < best || (!found && d <= best)) {
      found = true;
      best = d;
      bestT = u;
    }
  };
  consider(0.0);
  consider(1.0);
  for (;;) {
    if (DistanceToControlRect(b, q) > best) {
      if (!b.Next()) break;
    } else if (std::max(b.GetWidth(), b.GetHeight()) <= least || !b.IsDivisible()) {
      consider(ChordParameter(b, q));
      if (!b.Next()) break;
    } else {
      b.Divide(0.5);
    }
  }
  if (!found) return false;
  // Newton's method on (B(t) − q)·B'(t) = 0 sharpens the halving's answer.
  for (int i = 0; i < 8; ++i) {
    const FPoint offset = PointOnCubic(c, bestT) - q;
    const FPoint d1 = Derivative(c, bestT);
    const double slope = Dot(d1, d1) + Dot(offset, SecondDerivative(c, bestT));
    if (!(slope > 0.0)) break;
    const double next = std::clamp(bestT - Dot(offset, d1) / slope, 0.0, 1.0);
    const double d = Distance(PointOnCubic(c, next), q);
    if (!(d < best)) break;
    best = d;
    bestT = next;
  }
  t = bestT;
  distance = best;
  return true;
}

}  // namespace kav
