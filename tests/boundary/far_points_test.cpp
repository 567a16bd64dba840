// Knots, direction points and curves far outside any view (±1e12, ±1e300,
// infinities, not a number) drawn through the exports: every drawing
// succeeds and stays defined (the sanitizers stop at any overflow), a
// second drawing takes the first away exactly, nothing is drawn where
// nothing of it can be seen, and what can be seen keeps its place.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "kavrel.h"
#include "support/path_handle.h"
#include "support/path_table.h"
#include "support/view.h"
#include "support/view_graph.h"

namespace {

using kavtest::Bytes;
using kavtest::PathHandle;
using kavtest::Table;

constexpr int Size = 64;
constexpr COLORREF Paper = 0xFFFFFF;

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Far[] = {1e12, -1e12, 1e300, -1e300, Inf, -Inf, NaN};

struct Scene : kavtest::ViewGraph {
  explicit Scene(int mode, const RECT& viewRect = {0, 0, Size, Size},
                 const RECT& bound = {0, 0, Size, Size})
      : ViewGraph(Size, Size, Paper, viewRect, bound) {
    EXPECT_EQ(KVGraph_SetDrawMode(graph, mode), KV_OK);
  }
  int Draw(KVPATH path) {
    KVREDRAW r = nullptr;
    EXPECT_EQ(KVRedraw_Create(&r), KV_OK);
    KVRedraw_SetPath(r, path);
    KVRedraw_SetGraph(r, graph);
    const int code = KVRedraw_End(r);
    KVRedraw_Destroy(r);
    return code;
  }
};

bool Blank(const kavtest::View& view) {
  return view.Pixels() == std::vector<COLORREF>(std::size_t(Size) * Size, Paper);
}

// A selected curve with every mark: the first knot selected with both
// direction points out, at (ax, ay) and (fx, fy); its neighbour in view.
Bytes Marked(double ax, double ay, double fx, double fy) {
  return Table()
      .Begin(0, 0, Size, Size)
      .Curve(true, false)
      .Knot(2 * ax - fx, 2 * ay - fy, ax, ay, fx, fy, 0xF)
      .Corner(30, 30, 3)
      .End()
      .bytes;
}

TEST(FarPoints, EveryDrawingIsDefinedAndTakenAwayByTheNext) {
  for (const int mode : {0, 0x10, 0x01}) {  // plain, arrows, clipped to the view
    for (const double v : Far) {
      const struct {
        std::string name;
        Bytes table;
      } cases[] = {
          {"anchor x", Marked(v, 20, 25, 20)},
          {"anchor y", Marked(20, v, 20, 25)},
          {"direction point x", Marked(20, 20, v, 20)},
          {"direction point y", Marked(20, 20, 20, v)},
          {"everything", Marked(v, v, v, v)},
          {"one-knot cross",
           Table().Begin(0, 0, Size, Size).Curve(false, false).Corner(v, -v, 2).End().bytes},
          {"sub-group", Table()
                            .Begin(0, 0, Size, Size)
                            .Group(true)
                            .Curve(true, false)
                            .Corner(10, 10, 2)
                            .Knot(v, 10, 40, 10, 40, v, 0xE)
                            .GroupEnd()
                            .End()
                            .bytes},
      };
      for (const auto& c : cases) {
        const std::string what =
            c.name + " at " + std::to_string(v) + " mode " + std::to_string(mode);
        PathHandle path(c.table);
        Scene s(mode);
        ASSERT_EQ(s.Draw(path.p), KV_OK) << what;
        ASSERT_EQ(s.Draw(path.p), KV_OK) << what;
        EXPECT_TRUE(Blank(s.view)) << what << ": the second drawing left ink";
      }
    }
  }
}

TEST(FarPoints, NothingIsDrawnWhereNothingCanBeSeen) {
  for (const double v : Far) {
    // A selected knot with its points and a cross, all of them far out.
    PathHandle path(Table()
                        .Begin(0, 0, Size, Size)
                        .Curve(true, false)
                        .Knot(v, v, v, v, v, v, 0xF)
                        .Curve(false, false)
                        .Corner(-v, v, 2)
                        .End()
                        .bytes);
    Scene s(0x10);
    ASSERT_EQ(s.Draw(path.p), KV_OK) << v;
    EXPECT_TRUE(Blank(s.view)) << v;
  }
  // In view, but mapped beyond any device: the view rectangle reaches
  // beyond the int range's middle.
  PathHandle inView(Marked(0.5, 0.5, 0.75, 0.5));
  Scene huge(0x10, {0, 0, 2147483647, 2147483647}, {0, 0, 1, 1});
  ASSERT_EQ(huge.Draw(inView.p), KV_OK);
  EXPECT_TRUE(Blank(huge.view));
}

TEST(FarPoints, WhatCanBeSeenKeepsItsPlace) {
  for (const double v : {1e12, 1e300}) {
    // A direction line from (20, 20) towards a point far to the right runs
    // along row 20 to the edge of the view.
    PathHandle line(Marked(20, 20, v, 20));
    Scene s(0);
    ASSERT_EQ(s.Draw(line.p), KV_OK);
    const std::vector<std::string> ink = s.view.Ink(Paper);
    for (int x = 24; x < Size; ++x) EXPECT_EQ(ink[20][std::size_t(x)], '#') << v << " x " << x;
    EXPECT_EQ(ink[40][50], '.') << v;
    // A straight segment from (5, 50) to a far point on row 50.
    PathHandle segment(Table()
                           .Begin(0, 0, Size, Size)
                           .Curve(false, false)
                           .Corner(5, 50, 2)
                           .Corner(v, 50, 2)
                           .End()
                           .bytes);
    Scene t(0);
    ASSERT_EQ(t.Draw(segment.p), KV_OK);
    const std::vector<std::string> seg = t.view.Ink(Paper);
    for (int x = 5; x < Size; ++x) EXPECT_EQ(seg[50][std::size_t(x)], '#') << v << " x " << x;
    EXPECT_EQ(seg[49][30], '.') << v;
    EXPECT_EQ(seg[51][30], '.') << v;
  }
}

}  // namespace
