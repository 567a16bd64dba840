// A flat, ordered list of curves that lie elsewhere: what the filler and the
// stepper take from paths. The list never owns or frees a curve; the curves
// must outlive their entries.
#pragma once

#include <memory>
#include <vector>

#include "model/find_flags.h"

namespace kav {

class Curve;
class Group;

struct CurvePointersMember {
  std::vector<const Curve*> curves;
};

class CurvePointers {
 public:
  CurvePointers();
  ~CurvePointers();
  CurvePointers(const CurvePointers&) = delete;
  CurvePointers& operator=(const CurvePointers&) = delete;

  void Add(const Curve* curve) { member->curves.push_back(curve); }
  int GetCount() const noexcept { return static_cast<int>(member->curves.size()); }
  // index must be 0 … count−1.
  const Curve* Get(int index) const noexcept { return member->curves[index]; }
  // Keeps the order of the others.
  void Remove(int index) noexcept { member->curves.erase(member->curves.begin() + index); }
  // Drops the entries from count on, for owners that undo an append.
  void Truncate(int count) noexcept {
    member->curves.erase(member->curves.begin() + count, member->curves.end());
  }
  void Swap(CurvePointers& other) noexcept { member.swap(other.member); }

 private:
  std::unique_ptr<CurvePointersMember> member;
};

// Appends the curves of group that mask selects. With FindCurve, the
// group's own curves that pass the FindSelected/FindUnselected and
// FindClosed/FindOpen filters; with FindGroup, for each sub-group that the
// selection filter admits, all its curves and then those of its sub-groups,
// depth first, unfiltered. A failure leaves list as it was.
void CollectCurves(const Group& group, CurvePointers& list, FindFlags mask);

}  // namespace kav
