// Boolean operations on regions bounded by closed cubic contours. The
// result's contours are made of stretches of the input segments, cut where
// contours cross, so they stay cubic Béziers and lie on the inputs exactly.
#pragma once

#include <vector>

#include "geometry/cubic.h"

namespace kav {

enum class RegionOperation {
  Unite,           // inside some operand
  Intersect,       // inside every operand
  FrontMinusBack,  // inside the last operand and no other
  BackMinusFront,  // inside some operand before the last, outside the last
  Exclude,         // inside an odd number of operands
};

// One closed contour of an operand: segment i ends where segment i + 1
// starts, and the last where the first starts.
struct OperandContour {
  std::vector<Cubic> segments;
  int operand;  // 0 … operands − 1; the last is the front
};

using Contour = std::vector<Cubic>;

// The boundary of the region that op gives, each operand's inside taken by
// the non-zero rule or, with evenOdd, the even-odd rule over its own
// contours. Every contour returned is closed and has the region on its left
// (on the side of (−dy, dx) for a direction of travel (dx, dy)), so the
// result fills alike under either rule.
//
// Tolerance: crossings are found to within 1e-10 of the drawing's size (the
// larger side of the box of all control points) and ends closer than 1e-8 of
// it are one point; stretches shorter than that are merged into their
// neighbours. The work per pair of segments is bounded (kMaxPairSteps
// subdivisions); in all it grows with the square of the segment count.
std::vector<Contour> CombineRegions(const std::vector<OperandContour>& contours, int operands,
                                    RegionOperation op, bool evenOdd);

constexpr int kMaxPairSteps = 1 << 13;

}  // namespace kav
