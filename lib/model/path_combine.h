// The Path menu's boolean operations: closed curves of a path combined into
// the outline of their union, intersection, difference or exclusion.
#pragma once

#include "model/find_flags.h"
#include "model/path.h"

namespace kav {

enum CombineOperation : int {
  CombineUnite = 0,
  CombineIntersect = 1,
  CombineFrontMinusBack = 2,  // the topmost chosen item minus the others
  CombineBackMinusFront = 3,  // the others minus the topmost
  CombineExclude = 4,         // where an odd number of the items cover
  CombineOperationCount = 5,
};
// Added to the operation: each item's inside by the even-odd rule instead of
// the non-zero rule.
constexpr int CombineEvenOdd = 0x100;

// The chosen items are the top-level curves (with FindCurve) and sub-groups
// (with FindGroup) that the selection filters of flags admit, and of the
// curves those that FindClosed or FindOpen admits, in walk order:
// curves, then sub-groups; the last is the topmost. Each is one operand, a
// sub-group with every curve inside it. They are replaced by the result:
// one curve, or a sub-group of curves when there are several, selected and
// at the end of the path; nothing when the result is empty. Nothing chosen
// changes nothing.
//
// KV_ERROR_INDEX for an unknown operation; KV_ERROR_NOT_COMBINABLE when a
// chosen curve is open or has a point that is not a finite number, or when
// the chosen curves spread wider than a double can measure. Every failure
// leaves the path as it was.
void Combine(Path& path, int operation, FindFlags flags);

// Combine with these flags would take two closed curves or more and refuse
// nothing: every curve in a chosen sub-group is closed.
bool CanCombine(const Path& path, FindFlags flags) noexcept;

}  // namespace kav
