#include "geometry/point.h"

namespace kav {

FPoint SnapTo45(const FPoint& q, const FPoint& o) noexcept {
  constexpr double kTurnPlusEighth = 6.675884388878311;  // 2π + π/8
  constexpr double kQuarterPi = 0.7853981633974483;
  const double a = (q == o) ? 0.0 : std::atan2(q.y - o.y, q.x - o.x);
  // Shifting by π/8 before cutting down to a multiple of π/4 rounds to the
  // nearest multiple; the extra turn keeps the dividend positive for fmod.
  double b = a + kTurnPlusEighth;
  b -= std::fmod(b, kQuarterPi);
  const double d = Distance(q, o);
  return {o.x + std::cos(b) * d, o.y + std::sin(b) * d};
}

}  // namespace kav
