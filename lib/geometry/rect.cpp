/*
 * Converts a rectangle's double edges to a Win32 integer RECT.
 */
#include "geometry/rect.h"

#include <cmath>

namespace kav {

RECT FRect::RoundOut() const noexcept {
  RECT r;
  // Floor comes first because SaturatedInt truncates toward zero: −0.5 must give −1, not 0.
  r.left = SaturatedInt(std::floor(left));
  r.top = SaturatedInt(std::floor(top));
  r.right = SaturatedInt(std::ceil(right));
  r.bottom = SaturatedInt(std::ceil(bottom));
  return r;
}

}  // namespace kav
