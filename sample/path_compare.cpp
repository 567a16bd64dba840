#include "path_compare.h"

#include <cmath>
#include <vector>

#include "formats/path_difference.h"
#include "model/curve.h"
#include "model/curve_pointers.h"
#include "model/group.h"
#include "model/path_ops.h"

namespace sample {

namespace {

void Unselect(kav::Path& path) {
  kav::WalkGroups(static_cast<kav::Group&>(path), [](kav::Group& group) {
    for (int i = 0; i < group.GetCurveCount(); ++i) {
      kav::Curve& curve = group.GetCurve(i);
      for (int k = 0; k < curve.GetKnotCount(); ++k) curve.GetKnot(k)->SetSelected(false);
      curve.SetSelected(false);
    }
    group.SetAllSubGroupsSelected(false);
    return true;
  });
}

// Within a thousandth of a unit: the editor's clipboard form keeps points
// as fixed-point fractions of the page, a little off the source's doubles.
bool Near(const kav::FPoint& p, const kav::FPoint& q) {
  constexpr double kSame = 1e-3;
  return std::fabs(p.x - q.x) < kSame && std::fabs(p.y - q.y) < kSame;
}

bool SameKnots(const kav::Curve& a, const kav::Curve& b) {
  if (a.GetKnotCount() != b.GetKnotCount() || a.IsClosed() != b.IsClosed()) return false;
  for (int k = 0; k < a.GetKnotCount(); ++k) {
    const kav::Knot& p = *a.GetKnot(k);
    const kav::Knot& q = *b.GetKnot(k);
    if (!(Near(p.GetAnchor(), q.GetAnchor()) && Near(p.GetForward(), q.GetForward()) &&
          Near(p.GetBackward(), q.GetBackward())))
      return false;
  }
  return true;
}

bool Same(const kav::Path& a, const kav::Path& b) {
  std::vector<char> bytes(static_cast<std::size_t>(kav::DifferenceSize(a, b)));
  return kav::CreateDifference(a, b, bytes.data(), static_cast<int>(bytes.size())) == 0;
}

}  // namespace

// Compared as the undo history compares states, once the selection is gone
// from both copies.
bool DiffersOnlyInSelection(const kav::Path& before, const kav::Path& after) {
  if (Same(before, after)) return false;
  kav::Path a, b;
  a.CopyAll(before);
  b.CopyAll(after);
  Unselect(a);
  Unselect(b);
  return Same(a, b);
}

bool LandsOnItself(const kav::Path& path, const kav::Path& pasted) {
  kav::CurvePointers existing, incoming;
  path.CollectCurves(existing, kav::FindCurve | kav::FindGroup);
  pasted.CollectCurves(incoming, kav::FindCurve | kav::FindGroup);
  if (incoming.GetCount() == 0) return false;
  for (int i = 0; i < incoming.GetCount(); ++i) {
    bool found = false;
    for (int j = 0; j < existing.GetCount() && !found; ++j)
      found = SameKnots(*incoming.Get(i), *existing.Get(j));
    if (!found) return false;
  }
  return true;
}

// A paste in the window it was copied from would hide behind its source;
// each repeat steps once more, as a stack of pastes does. The steps are
// bounded, since a drawing may hold many copies of one curve.
void OffsetOffItself(const kav::Path& path, kav::Path& pasted) {
  constexpr double kStep = 10.0;
  for (int i = 0; i < 64 && LandsOnItself(path, pasted); ++i) kav::Move(pasted, kStep, kStep);
}

}  // namespace sample
