// A cubic Bézier segment as a plain value: four control points, evaluated
// and cut by de Casteljau's construction; and what a host measures on it:
// tight bounds, length, points at a length and the nearest point. The
// measuring walks subdivide by halving (geometry/bezier.h) and stop on tests
// of the control points, so each answer carries a tolerance.
#pragma once

#include <limits>

#include "geometry/point.h"

namespace kav {

struct Cubic {
  FPoint p0, p1, p2, p3;

  FPoint At(double t) const noexcept {
    const FPoint a = Interpolate(p0, p1, t), b = Interpolate(p1, p2, t), c = Interpolate(p2, p3, t);
    const FPoint ab = Interpolate(a, b, t), bc = Interpolate(b, c, t);
    return Interpolate(ab, bc, t);
  }
  // The derivative: the direction of travel at t.
  FPoint Tangent(double t) const noexcept {
    const FPoint a = p1 - p0, b = p2 - p1, c = p3 - p2;
    const double s = 1 - t;
    return (a * (s * s) + b * (2 * s * t) + c * (t * t)) * 3.0;
  }
  Cubic Reversed() const noexcept { return {p3, p2, p1, p0}; }

  // The two halves at t; together they trace the same points.
  void Split(double t, Cubic& left, Cubic& right) const noexcept {
    const FPoint a = Interpolate(p0, p1, t), b = Interpolate(p1, p2, t), c = Interpolate(p2, p3, t);
    const FPoint ab = Interpolate(a, b, t), bc = Interpolate(b, c, t);
    const FPoint m = Interpolate(ab, bc, t);
    left = {p0, a, ab, m};
    right = {m, bc, c, p3};
  }

  // The stretch from t0 to t1 (t0 < t1) as a segment of its own, its ends
  // evaluated exactly at t0 and t1.
  Cubic Part(double t0, double t1) const noexcept {
    if (t0 <= 0 && t1 >= 1) return *this;
    Cubic head, tail;
    Split(t1, head, tail);
    if (t0 <= 0) return head;
    Cubic before, part;
    head.Split(t0 / t1, before, part);
    part.p0 = At(t0);  // the same point the neighbouring stretch ends on
    return part;
  }
};

// Bounds in doubles; a point has zero width and height, and a new extent
// holds nothing (left > right).
struct Extent {
  double left = std::numeric_limits<double>::infinity();
  double top = std::numeric_limits<double>::infinity();
  double right = -std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();

  bool IsEmpty() const noexcept { return left > right; }
  void Add(const FPoint& p) noexcept;
};

// The unit tangent in the direction of travel at t. Where the derivative
// vanishes (a cusp, or a retracted direction point at an end) the direction
// the curve leaves in (or arrives from, at t = 1) is taken; (0, 0) for a
// segment whose four points coincide.
FPoint TangentOnCubic(const Cubic& c, double t) noexcept;

// Grows extent to hold every point of the segment; the result exceeds the
// segment's true bounds by at most tolerance (> 0) on each side.
void AddTightBounds(const Cubic& c, double tolerance, Extent& extent);

// The arc length within tolerance (> 0). Tolerances below a billionth of
// the control polygon's length count as that, so the walk stays finite.
double CubicLength(const Cubic& c, double tolerance);

// The parameter at arc length s from the start (s clamped to 0 .. length),
// within tolerance of s.
double ParameterAtLength(const Cubic& c, double s, double tolerance);

// The nearest point of the segment to q when it lies within limit: t and
// distance are written only then. Accurate to a billionth of the segment's
// size, then polished by Newton's method.
bool NearestOnCubic(const Cubic& c, const FPoint& q, double limit, double& t, double& distance);

}  // namespace kav
