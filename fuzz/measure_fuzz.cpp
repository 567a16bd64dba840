// The path functions on whatever path a table can hold: five doubles
// (tolerance, parameter, distance, and a query point) then the table. Each
// call gives one of its codes, never a crash or a hang; the tree reads back
// through the functions to the same table, before and after a split.
#include <cmath>
#include <cstring>

#include "reader_harness.h"

namespace {

void Expect(bool ok) {
  if (!ok) std::abort();
}

// Rebuilds source in target from what the reading functions say.
void CopyByReading(KVPATH source, KVPATH target) {
  int curves = 0, groups = 0, next = 0, depth = 0;
  Expect(KVPath_CountCurves(source, KV_FIND_ALL, &curves) == KV_OK);
  Expect(KVPath_CountGroups(source, &groups) == KV_OK);
  std::vector<KVKnot> knots;
  const auto addCurvesOf = [&](int group) {
    KVCurveInfo info;
    for (; next < curves; ++next) {
      Expect(KVPath_GetCurve(source, KV_FIND_ALL, next, &info) == KV_OK);
      if (info.group != group) return;
      knots.resize(std::size_t(info.knotCount) + 1);
      Expect(KVPath_GetKnots(source, KV_FIND_ALL, next, knots.data(), info.knotCount) == KV_OK);
      Expect(KVPath_AddCurve(target, knots.data(), info.knotCount, info.flags) == KV_OK);
    }
  };
  addCurvesOf(-1);
  for (int g = 0; g < groups; ++g) {
    KVGroupInfo info;
    Expect(KVPath_GetGroup(source, g, &info) == KV_OK);
    for (; depth >= info.depth; --depth) Expect(KVPath_EndGroup(target) == KV_OK);
    Expect(KVPath_BeginGroup(target, info.selected) == KV_OK);
    depth = info.depth;
    addCurvesOf(g);
  }
  Expect(next == curves);
}

void ReadsBack(KVPATH path) {
  RECT page;
  Expect(KVPath_GetPageRect(path, &page) == KV_OK);
  // A page of no area cannot be set; leave such paths to the table.
  if (page.right == page.left || page.bottom == page.top) return;
  KVPATH copy = nullptr;
  if (KVPath_Create(&copy) != KV_OK) std::abort();
  Expect(KVPath_SetPageRect(copy, &page) == KV_OK);
  CopyByReading(path, copy);
  Expect(harness::Table(copy) == harness::Table(path));
  KVPath_Destroy(copy);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHead = 5 * sizeof(double);
  if (size < kHead || size > 4096) return 0;
  double v[5];
  std::memcpy(v, data, kHead);
  const double tolerance = v[0], t = v[1], distance = v[2], x = v[3], y = v[4];
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  if (KVTableToPath(path, data + kHead, int(size - kHead)) == KV_OK) {
    const bool tolerable = tolerance > 0;
    int count = 0;
    Expect(KVPath_CountCurves(path, KV_FIND_ALL, &count) == KV_OK);
    for (int i = 0; i < count && i < 4; ++i) {
      double length;
      KVPoint p, u;
      KVNearest n;
      KVBounds b;
      Expect(KVPath_GetLength(path, KV_FIND_ALL, i, tolerance, &length) ==
             (tolerable ? KV_OK : KV_ERROR_RESOLUTION));
      const int at = KVPath_GetPointAtLength(path, KV_FIND_ALL, i, distance, tolerance, &p, &u);
      Expect(at == KV_OK || at == KV_ERROR_INDEX || at == KV_ERROR_RESOLUTION);
      const int near = KVPath_FindNearest(path, KV_FIND_ALL, x, y, HUGE_VAL, &n);
      Expect(near == KV_OK || near == KV_ERROR_INDEX);
      Expect(KVPath_GetBounds(path, KV_FIND_ALL, tolerance, &b) ==
             (tolerable ? KV_OK : KV_ERROR_RESOLUTION));
    }
    ReadsBack(path);
    int knot;
    const int split = KVPath_SplitSegment(path, KV_FIND_ALL, 0, 0, t, &knot);
    Expect(split == KV_OK || split == KV_ERROR_INDEX);
    const int moved = KVPath_Transform(path, KV_FIND_ALL, x, 0, 0, y, distance, t);
    Expect(moved == KV_OK || moved == KV_ERROR_INDEX);
    ReadsBack(path);
  }
  KVPath_Destroy(path);
  return 0;
}
