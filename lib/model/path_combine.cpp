/*
 * Turns the chosen curves and sub-groups into numbered operands made of cubic segments, passes
 * them to CombineRegions, and replaces them with curves built from the returned contours. Combine
 * first gathers and checks its input, then builds the result and reserves room, and only then
 * edits the path, so an earlier failure leaves the path untouched. CanCombine makes the same
 * choice of items but only counts closed curves and looks for open ones.
 */
#include "model/path_combine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/exception.h"
#include "base/ptr_deque.h"
#include "geometry/region_combine.h"
#include "kavrel.h"
#include "model/curve.h"
#include "model/group.h"
#include "model/knot.h"

namespace kav {

namespace {

bool Finite(const FPoint& p) noexcept { return std::isfinite(p.x) && std::isfinite(p.y); }

void AddContour(const Curve& curve, int operand, std::vector<OperandContour>& contours) {
  if (!curve.IsClosed()) Fail(KV_ERROR_NOT_COMBINABLE);
  OperandContour contour{{}, operand};
  for (int i = 0; i < curve.GetSegmentCount(); ++i) {
    const Knot& a = *curve.GetKnot(i);
    const Knot& b = *curve.GetNextKnot(i);
    const Cubic c{a.GetAnchor(), a.GetForward(), b.GetBackward(), b.GetAnchor()};
    if (!Finite(c.p0) || !Finite(c.p1) || !Finite(c.p2) || !Finite(c.p3))
      Fail(KV_ERROR_NOT_COMBINABLE);
    contour.segments.push_back(c);
  }
  // A curve without segments adds no contour, but the caller has already given it an operand
  // number.
  if (!contour.segments.empty()) contours.push_back(std::move(contour));
}

// The direction lines at a knot are in one line, pointing apart.
bool Continues(const FPoint& in, const FPoint& out) noexcept {
  const double a = std::hypot(in.x, in.y), b = std::hypot(out.x, out.y);
  if (a == 0 || b == 0) return false;
  const double cross = in.x * out.y - in.y * out.x, dot = in.x * out.x + in.y * out.y;
  // Dividing by both lengths makes the tolerance a bound of 1e-9 on the sine of the angle,
  // whatever the size of the vectors.
  return dot > 0 && std::fabs(cross) <= 1e-9 * a * b;
}

FPoint Leaving(const Cubic& c) noexcept {
  // A control point lying on the anchor gives no direction, so the next distinct point is used: p0
  // = p1 = (0,0) and p2 = (3,4) give (3,4). If all four coincide the result is zero, which
  // Continues rejects.
  return c.p1 != c.p0 ? c.p1 - c.p0 : c.p2 != c.p0 ? c.p2 - c.p0 : c.p3 - c.p0;
}
FPoint Arriving(const Cubic& c) noexcept {
  return c.p2 != c.p3 ? c.p3 - c.p2 : c.p1 != c.p3 ? c.p3 - c.p1 : c.p3 - c.p0;
}

// A closed curve through the contour's segments: knot i starts segment i.
std::unique_ptr<Curve> MakeCurve(const Contour& contour) {
  auto curve = std::make_unique<Curve>();
  const int n = int(contour.size());
  for (int i = 0; i < n; ++i) {
    const Cubic& out = contour[std::size_t(i)];
    // The previous segment, wrapping at the start: with n = 3, knot 0 takes segment 2. Only its p2
    // is stored, so its p3 must equal out.p0 for the shape to be kept.
    const Cubic& in = contour[std::size_t((i + n - 1) % n)];
    Knot& knot = *curve->GetKnot(curve->AddKnot(out.p0, IndexAppend));
    knot.SetPoint(out.p1, PartForward);
    knot.SetPoint(in.p2, PartBackward);
    std::uint32_t flags = 0;
    if (out.p1 != out.p0) flags |= Knot::ForwardOut;
    if (in.p2 != out.p0) flags |= Knot::BackwardOut;
    if (Continues(Arriving(in), Leaving(out))) flags |= Knot::Smooth;
    knot.SetFlags(flags);
  }
  curve->SetClosed(true);
  curve->SetSelected(true);
  return curve;
}

// The chosen items in walk order: onCurve(index, curve) for each top-level
// curve, then onSubGroup(index, subGroup) for each sub-group, that flags
// admit. Combine and CanCombine choose alike through here.
template <class OnCurve, class OnSubGroup>
void ForEachChosen(const Path& path, FindFlags flags, OnCurve onCurve, OnSubGroup onSubGroup) {
  if (flags & FindCurve)
    for (int i = 0; i < path.GetCurveCount(); ++i) {
      const Curve& c = path.Curves()[i];
      if (Admits(flags, FindSelected, FindUnselected, c.IsSelected()) &&
          Admits(flags, FindClosed, FindOpen, c.IsClosed()))
        onCurve(i, c);
    }
  if (flags & FindGroup)
    for (int i = 0; i < path.GetSubGroupCount(); ++i) {
      const SubGroup& top = path.SubGroups()[i];
      // FindClosed and FindOpen are not applied to sub-groups, so an open curve inside one still
      // reaches the callback.
      if (Admits(flags, FindSelected, FindUnselected, top.IsSelected())) onSubGroup(i, top);
    }
}

// f(curve) for every curve of group at any depth.
template <class F>
void ForEachCurveIn(const SubGroup& group, F f) {
  WalkGroups(group, [&](const Group& g) {
    for (int c = 0; c < g.GetCurveCount(); ++c) f(g.Curves()[c]);
    return true;
  });
}

}  // namespace

void Combine(Path& path, int operation, FindFlags flags) {
  // Removes the even-odd bit: 0x102 becomes 2, CombineFrontMinusBack. Any other stray bit makes
  // kind fall outside the range and fail.
  const int kind = operation & ~CombineEvenOdd;
  if (kind < 0 || kind >= CombineOperationCount) Fail(KV_ERROR_INDEX);

  std::vector<int> curves, subGroups;
  std::vector<OperandContour> contours;
  int operands = 0;
  ForEachChosen(
      path, flags,
      [&](int i, const Curve& c) {
        curves.push_back(i);
        AddContour(c, operands++, contours);
      },
      [&](int i, const SubGroup& top) {
        subGroups.push_back(i);
        // Taken once, before the walk, so all curves of the sub-group share one number. Two curves
        // and a sub-group of three curves give operands 0, 1 and 2 but five contours.
        const int operand = operands++;
        ForEachCurveIn(top, [&](const Curve& c) { AddContour(c, operand, contours); });
      });
  if (operands == 0) return;
  // Crossings are found relative to the drawing's size, which must be a
  // number too.
  FPoint lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
  for (const OperandContour& k : contours)
    for (const Cubic& c : k.segments)
      for (const FPoint& p : {c.p0, c.p1, c.p2, c.p3}) {
        lo = FPoint(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = FPoint(std::max(hi.x, p.x), std::max(hi.y, p.y));
      }
  // Finite points can still be too far apart: x from -1e308 to 1e308 overflows to infinity.
  // Without contours, lo and hi keep their infinite starting values, so the test is skipped.
  if (!contours.empty() && !(std::isfinite(hi.x - lo.x) && std::isfinite(hi.y - lo.y)))
    Fail(KV_ERROR_NOT_COMBINABLE);

  const std::vector<Contour> result =
      CombineRegions(contours, operands, RegionOperation(kind), (operation & CombineEvenOdd) != 0);
  std::unique_ptr<Curve> single;
  std::unique_ptr<SubGroup> group;
  if (result.size() == 1) {
    single = MakeCurve(result.front());
  } else if (!result.empty()) {
    group = std::make_unique<SubGroup>();
    group->Curves().Reserve(Room((long long)result.size()));
    for (const Contour& contour : result) group->Curves().Append(MakeCurve(contour));
  }
  path.Curves().Reserve(Room(path.GetCurveCount() + 1LL));
  path.SubGroups().Reserve(Room(path.GetSubGroupCount() + 1LL));

  // From here on nothing allocates.
  for (auto i = subGroups.rbegin(); i != subGroups.rend(); ++i) path.SubGroups().Remove(*i);
  for (auto i = curves.rbegin(); i != curves.rend(); ++i) path.Curves().Remove(*i);
  if (single) path.Curves().Append(std::move(single));
  if (group) path.SubGroups().Append(std::move(group));
}

bool CanCombine(const Path& path, FindFlags flags) noexcept {
  int closed = 0;
  bool open = false;
  auto take = [&](const Curve& c) {
    closed += c.IsClosed();
    open = open || !c.IsClosed();
  };
  ForEachChosen(
      path, flags, [&](int, const Curve& c) { take(c); },
      [&](int, const SubGroup& top) { ForEachCurveIn(top, take); });
  // Counts curves, not operands, so a single sub-group holding two closed curves is enough.
  return closed >= 2 && !open;
}

}  // namespace kav
