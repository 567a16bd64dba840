// Rectangles: FRect in path units (doubles), Rect in device or page units
// (ints, laid out as the Win32 RECT). Neither is kept normalised; each
// operation says whether it normalises first.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/point.h"
#include "platform/win32gdi.h"

namespace kav {

struct tagFRECT {
  double left;
  double top;
  double right;
  double bottom;
};

// The operations both rectangle types share.
template <class T, class Base, class Point>
class RectBase : public Base {
 public:
  constexpr RectBase() noexcept : Base{T(), T(), T(), T()} {}
  constexpr RectBase(T l, T t, T r, T b) noexcept : Base{l, t, r, b} {}
  constexpr RectBase(const Base& b) noexcept : Base(b) {}

  void Normalize() noexcept {
    if (this->left > this->right) std::swap(this->left, this->right);
    if (this->top > this->bottom) std::swap(this->top, this->bottom);
  }

  // Replaces this rectangle by its intersection with other. A result of zero
  // width or height still succeeds; no overlap at all clears every field.
  bool Intersect(const Base& other) noexcept {
    RectBase o(other);
    o.Normalize();
    Normalize();
    this->left = std::max(this->left, o.left);
    this->top = std::max(this->top, o.top);
    this->right = std::min(this->right, o.right);
    this->bottom = std::min(this->bottom, o.bottom);
    if (this->right >= this->left && this->bottom >= this->top) return true;
    *static_cast<Base*>(this) = Base{T(), T(), T(), T()};
    return false;
  }

  // Zero width or zero height, whatever the orientation.
  bool IsEmpty() const noexcept { return this->right == this->left || this->bottom == this->top; }

  friend bool operator==(const RectBase& a, const RectBase& b) noexcept {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }
  friend bool operator!=(const RectBase& a, const RectBase& b) noexcept { return !(a == b); }

 protected:
  // The square of side n around c: exactly n positions per axis are inside
  // under the half-open containment.
  static RectBase SquareAround(const Point& c, int n) noexcept {
    const int half = n / 2;
    return RectBase(T(c.x - half), T(c.y - half), T(c.x - half + n), T(c.y - half + n));
  }
};

class FRect : public RectBase<double, tagFRECT, FPoint> {
 public:
  using RectBase::RectBase;
  constexpr FRect(const RectBase& r) noexcept : RectBase(r) {}
  constexpr FRect(const FPoint& topLeft, const FPoint& bottomRight) noexcept
      : RectBase(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}

  static FRect Square(const FPoint& c, int n) noexcept { return SquareAround(c, n); }

  // Grows to cover other; an empty rectangle on either side takes no part.
  // Inline, as Extend and Inflate: the bounds walks call them for every piece.
  void Union(const FRect& other) noexcept {
    if (other.IsEmpty()) return;
    if (IsEmpty()) {
      *this = other;
      return;
    }
    FRect o(other);
    o.Normalize();
    Normalize();
    left = std::min(left, o.left);
    top = std::min(top, o.top);
    right = std::max(right, o.right);
    bottom = std::max(bottom, o.bottom);
  }

  // Takes p in without normalising: starting from a rectangle whose sides
  // are all at one point, extending by further points gives their bounds.
  void Extend(const FPoint& p) noexcept {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }

  // Grows by whole amounts (truncated toward zero), in the same sense for an
  // inverted rectangle as for a normal one.
  void Inflate(double dx, double dy) noexcept {
    dx = std::trunc(dx);
    dy = std::trunc(dy);
    if (left > right) dx = -dx;
    if (top > bottom) dy = -dy;
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
  }

  // Touching edges do not overlap; neither rectangle is normalised.
  bool Overlaps(const FRect& b) const noexcept {
    return !(left >= b.right || b.top >= bottom || top >= b.bottom || b.left >= right);
  }

  // Half-open on each axis, either orientation: the lower edge is inside.
  bool Contains(const FPoint& p) const noexcept {
    const bool inX = left <= right ? (left <= p.x && p.x < right) : (right <= p.x && p.x < left);
    const bool inY = top <= bottom ? (top <= p.y && p.y < bottom) : (bottom <= p.y && p.y < top);
    return inX && inY;
  }

  // Outward to whole units: left and top down, right and bottom up; edges
  // past the int range held at its ends, NaN as 0.
  RECT RoundOut() const noexcept;
};

class Rect : public RectBase<int, RECT, POINT> {
 public:
  using RectBase::RectBase;
  constexpr Rect(const RectBase& r) noexcept : RectBase(r) {}

  static Rect Square(const POINT& c, int n) noexcept { return SquareAround(c, n); }
};

// p lies inside the square of side n around q.
inline bool IsNear(const FPoint& p, const FPoint& q, int n) noexcept {
  return FRect::Square(q, n).Contains(p);
}

}  // namespace kav
