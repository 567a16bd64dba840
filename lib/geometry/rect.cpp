/*
 * Grows double-precision rectangles, whose edges may be stored in either order, and converts them
 * to integer ones.
 */
#include "geometry/rect.h"

#include <cmath>

namespace kav {

void FRect::Union(const FRect& other) noexcept {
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

void FRect::Inflate(double dx, double dy) noexcept {
  // Only whole units count: 2.7 grows by 2, 0.9 by nothing.
  dx = std::trunc(dx);
  dy = std::trunc(dy);
  // Reversed edges move outward too: left 10, right 4, dx 2 give 12 and 2.
  if (left > right) dx = -dx;
  if (top > bottom) dy = -dy;
  left -= dx;
  right += dx;
  top -= dy;
  bottom += dy;
}

RECT FRect::RoundOut() const noexcept {
  RECT r;
  // Floor, not truncation, so -0.5 becomes -1.
  r.left = SaturatedInt(std::floor(left));
  r.top = SaturatedInt(std::floor(top));
  r.right = SaturatedInt(std::ceil(right));
  r.bottom = SaturatedInt(std::ceil(bottom));
  return r;
}

}  // namespace kav
