// Building and reading a path's tree, measuring and editing its curves.
#include <cmath>
#include <cstddef>
#include <vector>

#include "base/exception.h"
#include "interface/boundary.h"
#include "model/path_build.h"

using kav::Guard;

namespace {

// The handle must name a BuildPath, which is what KVPath_Create makes. Called only inside Guard
// bodies, where the null test has already passed.
kav::BuildPath& Of(KVPATH path) { return *kav::Unwrap<kav::BuildPath>(path); }

kav::FindFlags Mask(int flags) { return static_cast<kav::FindFlags>(flags); }

// Written as a negated comparison so that NaN fails along with zero and negative values; a plain
// tolerance <= 0.0 would let NaN through.
void RequireTolerance(double tolerance) {
  if (!(tolerance > 0.0)) kav::Fail(KV_ERROR_RESOLUTION);
}

// NaN and both infinities fail with KV_ERROR_INDEX, the code shared with a bad count or t.
void RequireFinite(double value) {
  if (!std::isfinite(value)) kav::Fail(KV_ERROR_INDEX);
}

KVPoint Out(const kav::FPoint& p) { return KVPoint{p.x, p.y}; }

// An empty extent is reported as four zeros, so its inner edge values never reach the host.
KVBounds Out(const kav::Extent& e) {
  return e.IsEmpty() ? KVBounds{0.0, 0.0, 0.0, 0.0} : KVBounds{e.left, e.top, e.right, e.bottom};
}

}  // namespace

extern "C" {

KV_API int KV_CALL KVPath_SetPageRect(KVPATH path, const RECT* rect) {
  return Guard([&] { Of(path).SetBounds(kav::Rect(*rect)); }, path, rect);
}

KV_API int KV_CALL KVPath_GetPageRect(KVPATH path, RECT* rect) {
  return Guard(
      [&] {
        // Read into a local first: if GetBounds throws, the host's rectangle is still as it was.
        kav::Rect r;
        Of(path).GetBounds(&r);
        *rect = r;
      },
      path, rect);
}

KV_API int KV_CALL KVPath_AddCurve(KVPATH path, const KVKnot* knots, int count, int flags) {
  return Guard(
      [&] {
        // Tested before the cast below, which would turn -1 into a huge size. A count of 0 passes
        // and appends from an empty array, though knots must still be non-null.
        if (count < 0) kav::Fail(KV_ERROR_INDEX);
        // Copied one by one: the host's struct and the model's value are
        // laid out alike but are different types.
        std::vector<kav::KnotValue> values;
        values.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
          const KVKnot& k = knots[i];
          values.push_back({{k.backward.x, k.backward.y},
                            {k.anchor.x, k.anchor.y},
                            {k.forward.x, k.forward.y},
                            k.flags});
        }
        // The path is first touched here, after all the knots are copied, so running out of memory
        // in the copy leaves it unchanged. The curve goes into the group that OpenGroup returns.
        kav::BuildPath& p = Of(path);
        kav::AppendCurve(p.OpenGroup(), values.data(), count, (flags & KV_CURVE_SELECTED) != 0,
                         (flags & KV_CURVE_CLOSED) != 0);
      },
      path, knots);
}

KV_API int KV_CALL KVPath_BeginGroup(KVPATH path, int selected) {
  return Guard([&] { Of(path).BeginGroup(kav::Flag(selected)); }, path);
}

KV_API int KV_CALL KVPath_EndGroup(KVPATH path) {
  return Guard([&] { Of(path).EndGroup(); }, path);
}

KV_API int KV_CALL KVPath_CountCurves(KVPATH path, int flags, int* count) {
  return Guard([&] { *count = kav::CountChosenCurves(Of(path), Mask(flags)); }, path, count);
}

// The index counts among the curves that flags choose, so it means the same curve only with the
// same flags and an unchanged path. KVPath_CountCurves with those flags tells how many there are.
KV_API int KV_CALL KVPath_GetCurve(KVPATH path, int flags, int index, KVCurveInfo* info) {
  return Guard(
      [&] {
        kav::CurvePlace place{};
        const kav::Curve& curve = kav::ChosenCurve(Of(path), Mask(flags), index, &place);
        *info = {
            curve.GetKnotCount(),
            (curve.IsSelected() ? KV_CURVE_SELECTED : 0) | (curve.IsClosed() ? KV_CURVE_CLOSED : 0),
            place.depth, place.group};
      },
      path, info);
}

KV_API int KV_CALL KVPath_GetKnots(KVPATH path, int flags, int index, KVKnot* knots, int capacity) {
  return Guard(
      [&] {
        const kav::Curve& curve = kav::ChosenCurve(Of(path), Mask(flags), index);
        const int count = curve.GetKnotCount();
        // Capacity counts knots, not bytes. The test comes before the first write: a curve of 4
        // knots with capacity 3 fails and leaves the array untouched.
        if (capacity < count) kav::Fail(KV_ERROR_BUFFER_TOO_SMALL);
        for (int i = 0; i < count; ++i) {
          const kav::KnotValue k = kav::ReadKnot(*curve.GetKnot(i));
          knots[i] = {Out(k.backward), Out(k.anchor), Out(k.forward), k.flags};
        }
      },
      path, knots);
}

KV_API int KV_CALL KVPath_CountGroups(KVPATH path, int* count) {
  return Guard([&] { *count = kav::CountSubGroups(Of(path)); }, path, count);
}

KV_API int KV_CALL KVPath_GetGroup(KVPATH path, int index, KVGroupInfo* info) {
  return Guard(
      [&] {
        const kav::GroupFacts g = kav::SubGroupFacts(Of(path), index);
        *info = {kav::Answer(g.selected), g.depth, g.parent, g.curves, g.groups};
      },
      path, info);
}

KV_API int KV_CALL KVPath_GetBounds(KVPATH path, int flags, double tolerance, KVBounds* bounds) {
  return Guard(
      [&] {
        RequireTolerance(tolerance);
        *bounds = Out(kav::ChosenBounds(Of(path), Mask(flags), tolerance));
      },
      path, bounds);
}

KV_API int KV_CALL KVPath_GetControlBounds(KVPATH path, int flags, KVBounds* bounds) {
  return Guard([&] { *bounds = Out(kav::ChosenControlBounds(Of(path), Mask(flags))); }, path,
               bounds);
}

// The host's order is x' = a·x + c·y + e, y' = b·x + d·y + f, so the values are reordered for the
// model. For example 1, 0, 0, 1, 10, 5 becomes Matrix{1, 0, 10, 0, 1, 5} and takes (2, 3) to (12,
// 8).
KV_API int KV_CALL KVPath_Transform(KVPATH path, int flags, double a, double b, double c, double d,
                                    double e, double f) {
  return Guard(
      [&] {
        // All six are tested before the path changes; a single NaN would otherwise spread into the
        // chosen points.
        for (double v : {a, b, c, d, e, f}) RequireFinite(v);
        // The model's matrix writes x' = a·x + b·y + c, y' = d·x + e·y + f.
        kav::TransformChosen(Of(path), Mask(flags), kav::Matrix{a, c, e, b, d, f});
      },
      path);
}

KV_API int KV_CALL KVPath_GetLength(KVPATH path, int flags, int index, double tolerance,
                                    double* length) {
  return Guard(
      [&] {
        RequireTolerance(tolerance);
        *length = kav::CurveLength(kav::ChosenCurve(Of(path), Mask(flags), index), tolerance);
      },
      path, length);
}

KV_API int KV_CALL KVPath_GetPointAtLength(KVPATH path, int flags, int index, double distance,
                                           double tolerance, KVPoint* point, KVPoint* tangent) {
  return Guard(
      [&] {
        RequireTolerance(tolerance);
        // Only NaN is refused here; negative, overlong and infinite distances go on to
        // PointAtLength.
        if (std::isnan(distance)) kav::Fail(KV_ERROR_INDEX);
        const kav::Curve& curve = kav::ChosenCurve(Of(path), Mask(flags), index);
        kav::FPoint p, u;
        kav::PointAtLength(curve, distance, tolerance, p, u);
        *point = Out(p);
        *tangent = Out(u);
      },
      path, point, tangent);
}

KV_API int KV_CALL KVPath_FindNearest(KVPATH path, int flags, double x, double y,
                                      double maxDistance, KVNearest* nearest) {
  return Guard(
      [&] {
        // Zero and infinity are valid limits; NaN and negative values fail the comparison.
        if (!(maxDistance >= 0.0)) kav::Fail(KV_ERROR_INDEX);
        RequireFinite(x);
        RequireFinite(y);
        const kav::Nearest n = kav::FindNearest(Of(path), Mask(flags), {x, y}, maxDistance);
        *nearest = {n.curve, n.segment, n.t, n.distance, Out(n.point)};
      },
      path, nearest);
}

KV_API int KV_CALL KVPath_SplitSegment(KVPATH path, int flags, int index, int segment, double t,
                                       int* knot) {
  return Guard(
      [&] {
        // Both ends are allowed. NaN fails the comparisons and is refused too.
        if (!(t >= 0.0 && t <= 1.0)) kav::Fail(KV_ERROR_INDEX);
        kav::Curve& curve = kav::ChosenCurve(Of(path), Mask(flags), index);
        *knot = kav::SplitSegment(curve, segment, t);
      },
      path, knot);
}

}  // extern "C"
