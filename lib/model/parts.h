// Part codes: one point of a knot, or a kind of item, in the knot operations
// and as the class of what a search found.
#pragma once

namespace kav {

constexpr int PartKnot = 7;       // the anchor; moving it moves the whole knot
constexpr int PartForward = 8;    // the forward direction point
constexpr int PartBackward = 16;  // the backward direction point
constexpr int PartControls = 24;  // both direction points
constexpr int PartAll = 31;       // every point of the knot
constexpr int PartCurve = 32;     // a segment or a whole curve
constexpr int PartGroup = 64;     // a sub-group

}  // namespace kav
