// Points in path units: doubles, x to the right and y downwards.
#pragma once

#include <cmath>

#include "platform/win32gdi.h"

namespace kav {

struct tagFPOINT {
  double x;
  double y;
};

class FPoint : public tagFPOINT {
 public:
  constexpr FPoint() noexcept : tagFPOINT{0.0, 0.0} {}
  constexpr FPoint(double px, double py) noexcept : tagFPOINT{px, py} {}
  constexpr FPoint(int px, int py) noexcept : tagFPOINT{double(px), double(py)} {}
  constexpr FPoint(const tagFPOINT& p) noexcept : tagFPOINT(p) {}

  FPoint& operator+=(const FPoint& p) noexcept {
    x += p.x;
    y += p.y;
    return *this;
  }
  FPoint& operator-=(const FPoint& p) noexcept {
    x -= p.x;
    y -= p.y;
    return *this;
  }
  friend FPoint operator+(FPoint a, const FPoint& b) noexcept { return a += b; }
  friend FPoint operator-(FPoint a, const FPoint& b) noexcept { return a -= b; }
  FPoint operator-() const noexcept { return {-x, -y}; }
  friend FPoint operator*(const FPoint& a, double f) noexcept { return {a.x * f, a.y * f}; }
  friend FPoint operator/(const FPoint& a, double f) noexcept { return {a.x / f, a.y / f}; }
  friend bool operator==(const FPoint& a, const FPoint& b) noexcept {
    return a.x == b.x && a.y == b.y;
  }
  friend bool operator!=(const FPoint& a, const FPoint& b) noexcept { return !(a == b); }
};

// a + (b - a)·t, per coordinate.
inline FPoint Interpolate(const FPoint& a, const FPoint& b, double t) noexcept {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

inline double Distance(const FPoint& a, const FPoint& b) noexcept {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// From a towards b at distance d (beyond b when d > |b − a|); a itself when a == b.
inline FPoint PointAtDistance(const FPoint& a, const FPoint& b, double d) noexcept {
  const double length = Distance(a, b);
  return length != 0.0 ? Interpolate(a, b, d / length) : a;
}

// The mirror of a through p.
inline FPoint Reflect(const FPoint& a, const FPoint& p) noexcept {
  return {2.0 * p.x - a.x, 2.0 * p.y - a.y};
}

// Rotates the vector v by theta radians.
inline FPoint Rotate(const FPoint& v, double theta) noexcept {
  const double c = std::cos(theta), s = std::sin(theta);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Moves q about the origin o onto the nearest multiple of 45 degrees, keeping
// its distance; a direction exactly half-way goes to the larger multiple.
FPoint SnapTo45(const FPoint& q, const FPoint& o) noexcept;

// Toward zero, with values past the int range held at its ends and NaN as
// 0: coordinates from outside data can be anything, and converting such a
// double to int is undefined.
inline int SaturatedInt(double v) noexcept {
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return 2147483647;
  if (v <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(v);
}

// Half away from zero: 2.5 → 3, −2.5 → −3, −0.4 → 0; saturated.
inline int RoundToInt(double v) noexcept { return SaturatedInt(v >= 0 ? v + 0.5 : v - 0.5); }

inline POINT RoundPoint(const FPoint& p) noexcept {
  POINT r;
  r.x = RoundToInt(p.x);
  r.y = RoundToInt(p.y);
  return r;
}

// The linear map of p from rectangle s onto rectangle d, not rounded. The
// callers never pass an empty s (empty view and bound rectangles are refused),
// so the division is not guarded here.
inline FPoint MapPoint(const FPoint& p, const RECT& s, const RECT& d) noexcept {
  return {(p.x - s.left) * (double(d.right) - d.left) / (double(s.right) - s.left) + d.left,
          (p.y - s.top) * (double(d.bottom) - d.top) / (double(s.bottom) - s.top) + d.top};
}

}  // namespace kav
