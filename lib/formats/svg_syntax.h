// The small languages inside SVG attributes: numbers, lengths, transform
// lists, point lists and path data. Every parser reads only the text it is
// given and reads numbers the same way in every locale.
#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "geometry/point.h"

namespace kav {
namespace svg {

// SVG's affine map: (x, y) → (a·x + c·y + e, b·x + d·y + f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

  FPoint Apply(const FPoint& p) const noexcept {
    return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
  }
  // This map after inner: (*this)(inner(p)).
  Affine operator*(const Affine& inner) const noexcept {
    return {a * inner.a + c * inner.b,     b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,     b * inner.c + d * inner.d,
            a * inner.e + c * inner.f + e, b * inner.e + d * inner.f + f};
  }
  static Affine Translate(double x, double y) noexcept { return {1, 0, 0, 1, x, y}; }
  static Affine Scale(double x, double y) noexcept { return {x, 0, 0, y, 0, 0}; }
};

// Where path data, shapes and arcs go, in user units: subpaths of lines and
// cubic segments. CurveTo's points are the two control points and the end.
class Outline {
 public:
  virtual ~Outline() = default;
  virtual void MoveTo(const FPoint& p) = 0;
  virtual void LineTo(const FPoint& p) = 0;
  virtual void CurveTo(const FPoint& c1, const FPoint& c2, const FPoint& p) = 0;
  virtual void Close() = 0;
};

// Cubic pieces of an arc stay this close to the true ellipse, in the user
// units of the element that draws it.
constexpr double ArcTolerance = 0.01;

// A number of SVG's grammar at p: sign, digits with an optional point, an
// optional exponent. Returns the end of the number, or null when there is
// none or it overflows a double (a value too small for a double reads as 0).
const char* ScanNumber(const char* p, const char* end, double& value) noexcept;

// The whole path-data grammar of SVG 1.1 and 2 into out: quadratic segments
// become the equal cubic ones, arcs cubic pieces within ArcTolerance. Any
// error, also after good data, fails with code 6 (the caller then keeps
// nothing of what out received).
void ParsePathData(std::string_view text, Outline& out);

// The arc of the ellipse about center with radii rx, ry turned by phi
// (radians), from angle start through sweep (radians, its sign the
// direction), as cubic pieces; out's current point is the arc's start.
void AppendArc(Outline& out, const FPoint& center, double rx, double ry, double phi, double start,
               double sweep);

// A transform list (matrix, translate, scale, rotate, skewX, skewY) as one
// map, the first transform outermost. False on bad syntax, out untouched.
bool ParseTransform(std::string_view text, Affine& out) noexcept;

// A list of numbers in pairs, as polyline and polygon take them. Fails with
// code 6 on bad syntax or an odd count.
void ParsePoints(std::string_view text, std::vector<FPoint>& points);

// A length in user units (px): a number with px, pt, pc, mm, cm, in, em,
// ex or none, or a percentage of percentBase. False for anything else.
bool ParseLength(std::string_view text, double percentBase, double& value) noexcept;

// A list of numbers as viewBox takes it, exactly count of them.
bool ParseNumbers(std::string_view text, double* values, int count) noexcept;

// Two points the reader takes as one where a subpath closes: a last knot
// this near the first is the first knot again. The writer asks the same of
// what it prints, so that what it writes reads back as it was.
inline bool IsNear(double a, double b) noexcept {
  return std::fabs(a - b) <= 1e-9 * (1 + std::fabs(a));
}
inline bool IsNear(const FPoint& a, const FPoint& b) noexcept {
  return IsNear(a.x, b.x) && IsNear(a.y, b.y);
}

}  // namespace svg
}  // namespace kav
