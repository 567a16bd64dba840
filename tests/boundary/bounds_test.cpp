// KVPath_GetOuterRect holds what it bounds: a knot far out, past where
// adding 1 changes a double, and a curve of a single knot in the outline.
#include <gtest/gtest.h>

#include <climits>

#include "kavrel.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/path_text.h"

namespace {

using kavtest::PathHandle;
using kavtest::Table;

RECT Outer(KVPATH path, int flags) {
  RECT r = {-1, -1, -1, -1};
  EXPECT_EQ(KVPath_GetOuterRect(path, &r, flags, 1.0), KV_OK);
  return r;
}

TEST(OuterRect, KnotBoxesPast2To53StillCount) {
  const struct {
    const char* name;
    double x, y;
    RECT knots;  // flags 0x1f: the box saturates at the int range
  } cases[] = {
      {"2^53 on both axes",
       9007199254740992.0,
       9007199254740992.0,
       {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
      {"-2^60 on x", -1152921504606846976.0, 10.0, {INT_MIN, 10, INT_MIN, 11}},
      {"1e300 on y", 5.0, 1e300, {5, INT_MAX, 6, INT_MAX}},
  };
  for (const auto& c : cases) {
    // One lone far knot and nothing else: an empty box would drop it.
    PathHandle path(Table().Begin(0, 0, 10, 10).Curve(true, false).Corner(c.x, c.y, 3).End());
    const RECT r = Outer(path.p, 0x1f);
    EXPECT_EQ(r.left, c.knots.left) << c.name;
    EXPECT_EQ(r.top, c.knots.top) << c.name;
    EXPECT_EQ(r.right, c.knots.right) << c.name;
    EXPECT_EQ(r.bottom, c.knots.bottom) << c.name;
  }
}

TEST(OuterRect, OutlinesPast2To53StillCount) {
  const double distant = 9007199254740992.0 * 128;  // 2^60
  const struct {
    const char* name;
    kavtest::Bytes outlier;  // a curve far out, beside one at (10, 10)-(20, 10)
    RECT outline;
  } cases[] = {
      {"a lone knot",
       Table().Curve(false, false).Corner(distant, distant, 2).bytes,
       {10, 10, INT_MAX, INT_MAX}},
      {"a level segment",
       Table().Curve(false, false).Corner(0, distant, 2).Corner(5, distant, 2).bytes,
       {0, 10, 20, INT_MAX}},
      {"an upright segment",
       Table().Curve(false, false).Corner(distant, 0, 2).Corner(distant, 5, 2).bytes,
       {10, 0, INT_MAX, 11}},
  };
  for (const auto& c : cases) {
    Table t = Table().Begin(0, 0, 200, 200).Curve(false, false).Corner(10, 10, 2).Corner(20, 10, 2);
    t.bytes.insert(t.bytes.end(), c.outlier.begin(), c.outlier.end());
    PathHandle path(t.End());
    const RECT r = Outer(path.p, 0x60);
    EXPECT_EQ(r.left, c.outline.left) << c.name;
    EXPECT_EQ(r.top, c.outline.top) << c.name;
    EXPECT_EQ(r.right, c.outline.right) << c.name;
    EXPECT_EQ(r.bottom, c.outline.bottom) << c.name;
  }
}

TEST(OuterRect, TheOutlineHoldsACurveOfOneKnot) {
  // A pen's first click leaves such a curve, away from everything else.
  PathHandle path(
      kavtest::PathText("page 0 0 200 200 / curve / corner 10 10 smooth / corner 20 10 smooth / "
                        "curve selected / corner 150.5 120"));
  for (int flags : {0x20, 0x60, 0x7f}) {
    const RECT r = Outer(path.p, flags);
    EXPECT_EQ(r.left, 10) << flags;
    EXPECT_EQ(r.top, 10) << flags;
    EXPECT_EQ(r.right, 152) << flags;
    EXPECT_EQ(r.bottom, 121) << flags;
  }
  // Alone in a sub-group it counts for the group's outline too.
  PathHandle grouped(
      kavtest::PathText("page 0 0 200 200 / group / curve / corner 7 9 smooth / end"));
  const RECT g = Outer(grouped.p, 0x40);
  EXPECT_EQ(g.left, 7);
  EXPECT_EQ(g.top, 9);
  EXPECT_EQ(g.right, 8);
  EXPECT_EQ(g.bottom, 10);
}

}  // namespace
