// One cubic Bézier segment as four points, and what a host measures on it:
// the split at a parameter, points and tangents, tight bounds, length and
// the nearest point. The walks subdivide by halving (geometry/bezier.h) and
// stop on tests of the control points, so each answer carries a tolerance.
#pragma once

#include <limits>

#include "geometry/point.h"

namespace kav {

struct Cubic {
  FPoint p0;  // start anchor
  FPoint p1;  // start control (forward direction point)
  FPoint p2;  // end control (backward direction point)
  FPoint p3;  // end anchor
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

// de Casteljau at t: first traces the segment from 0 to t, second from t to
// 1; together they draw exactly the same curve. t is taken as given.
void SplitCubic(const Cubic& c, double t, Cubic& first, Cubic& second) noexcept;

FPoint PointOnCubic(const Cubic& c, double t) noexcept;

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
