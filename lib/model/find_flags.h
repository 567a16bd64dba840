// The find flags: one word that chooses parts of a path. The low seven bits
// name kinds of items, the bits above name states. As a mask a kind bit lets
// items of that kind be taken and a state bit admits only items in that
// state; in a search result the kind bits say what was found and the state
// bits describe it.
#pragma once

#include <cstdint>

#include "model/parts.h"

namespace kav {

using FindFlags = std::uint32_t;

// Kinds.
constexpr FindFlags FindInnerKnot = 0x1;  // anchors not at an end of an open curve
constexpr FindFlags FindFirstKnot = 0x2;  // the first anchor of an open curve
constexpr FindFlags FindLastKnot = 0x4;   // the last one (and the only one of a one-knot curve)
constexpr FindFlags FindForward = 0x8;
constexpr FindFlags FindBackward = 0x10;
constexpr FindFlags FindCurve = 0x20;  // segments, or whole curves in walks
constexpr FindFlags FindGroup = 0x40;  // sub-groups as wholes

// States, in pairs; a pair with both bits admits nothing that has the state,
// with neither bit everything.
constexpr FindFlags FindSelected = 0x80;
constexpr FindFlags FindUnselected = 0x100;
constexpr FindFlags FindClosed = 0x200;  // curves
constexpr FindFlags FindOpen = 0x400;
constexpr FindFlags FindWithControls = 0x800;  // knots with a direction point pulled out
constexpr FindFlags FindWithoutControls = 0x1000;
constexpr FindFlags FindSmooth = 0x2000;  // knots by their Smooth flag
constexpr FindFlags FindCorner = 0x4000;

// Named masks.
constexpr FindFlags FindEnds = FindFirstKnot | FindLastKnot;                            // 0x6
constexpr FindFlags FindKnots = FindEnds | FindInnerKnot | FindForward | FindBackward;  // 0x1f
constexpr FindFlags FindAll = FindKnots | FindCurve | FindGroup;                        // 0x7f

// The part code of the kind bits, tested from knots up: an anchor bit gives
// PartKnot, a direction-point bit PartControls, then PartCurve, then
// PartGroup; 0 when no kind bit is set.
constexpr int KindClass(FindFlags flags) noexcept {
  return (flags & FindEnds) || (flags & FindInnerKnot) ? PartKnot
         : flags & (FindForward | FindBackward)        ? PartControls
         : flags & FindCurve                           ? PartCurve
         : flags & FindGroup                           ? PartGroup
                                                       : 0;
}

// Whether a mask's state pair admits an item: onlyOn admits only items in the
// state, onlyOff only items out of it (e.g. FindSelected, FindUnselected).
constexpr bool Admits(FindFlags mask, FindFlags onlyOn, FindFlags onlyOff, bool on) noexcept {
  return (mask & (on ? onlyOff : onlyOn)) == 0;
}

// The bit of a pair that describes an item in a result.
constexpr FindFlags StateBit(bool on, FindFlags whenOn, FindFlags whenOff) noexcept {
  return on ? whenOn : whenOff;
}

}  // namespace kav
