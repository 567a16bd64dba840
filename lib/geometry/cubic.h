// A cubic Bézier segment as a plain value: four control points, evaluated
// and cut by de Casteljau's construction.
#pragma once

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

}  // namespace kav
