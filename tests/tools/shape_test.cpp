// The shape tool driven as a host drives it: events through the tool holder
// on a graph over a device context, the path read back as a table after
// each gesture, and the view compared with a fresh drawing of the path.
#include "tools/shape.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "formats/table.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/alloc_failure.h"
#include "support/code_of.h"
#include "support/gesture.h"
#include "support/keys.h"
#include "support/model_table.h"
#include "support/path_table.h"
#include "support/view.h"
#include "tool_host.h"
#include "tool_test.h"
#include "tools/tool_holder.h"

namespace {

using namespace tooltest;

// One record a line, so that a failure shows which knot differs.
std::string Show(const Bytes& table) {
  std::string out;
  for (std::size_t at = 0; at + kav::TableRecordSize <= table.size(); at += kav::TableRecordSize) {
    std::int32_t type;
    std::memcpy(&type, &table[at], 4);
    char line[200];
    if (type == kav::TableKnot) {
      double p[6];
      std::uint32_t flags;
      std::memcpy(p, &table[at + 4], 48);
      std::memcpy(&flags, &table[at + 52], 4);
      std::snprintf(line, sizeof line, "  knot (%.17g,%.17g) (%.17g,%.17g) (%.17g,%.17g) %x\n",
                    p[0], p[1], p[2], p[3], p[4], p[5], flags);
    } else {
      std::snprintf(line, sizeof line, "record %d %x\n", type, table[at + 4]);
    }
    out += line;
  }
  return out;
}

// A view of Size × Size pixels onto path units at 1 / scale.
struct Host : kavtest::ToolHost {
  Host(const Bytes& start, int option, int scale = 1)
      : ToolHost(start, Size, Paper, kav::MakeTool, scale) {
    SelectOnly(kav::KindShape, option);
  }
};

std::vector<COLORREF> FreshDrawing(const kav::Path& shown) {
  Host fresh(TableOf(shown), 0);
  fresh.Show();
  return fresh.view.Pixels();
}

using Step = kavtest::GestureStep;

struct Gesture {
  const char* name;
  int option;
  int scale;
  std::vector<Step> steps;
  std::vector<kav::FPoint> rectangle;  // the new curve's knots; none: no curve
};

// A curve that the new shape deselects, knots and all (configuration flag 0).
Table Start() {
  return Table().Begin(0, 0, Size, Size).Curve(true, false).Corner(150, 150, 3).Corner(180, 150, 3);
}

Bytes Unchanged() { return Start().End().bytes; }

Bytes WithRectangle(const std::vector<kav::FPoint>& knots) {
  Table t = Table()
                .Begin(0, 0, Size, Size)
                .Curve(false, false)
                .Corner(150, 150, 2)
                .Corner(180, 150, 2)
                .Curve(true, true);
  for (const kav::FPoint& k : knots) t.Corner(k.x, k.y, 3);
  return t.End().bytes;
}

std::vector<Gesture> Gestures() {
  const std::vector<Step> drag = {{EventPress, 10, 10, 0x70001, true},
                                  {EventDragStart, 10, 10, 0x70001, true},
                                  {EventMove, 25, 40, 0x70001, true},
                                  {EventMove, 30, 20, 0x70001, true},
                                  {EventRelease, 30, 20, 0x70000, false}};
  const std::vector<kav::FPoint> dragged = {{10, 10}, {10, 20}, {30, 20}, {30, 10}};
  const auto shifted = [](std::vector<Step> steps) {
    for (std::size_t i = 1; i < steps.size(); ++i) steps[i].key = VK_SHIFT;
    return steps;
  };
  return {
      {"ADragSpansARectangle", 0, 1, drag, dragged},
      // The frame is taken from the release, wherever the last move was.
      {"TheReleasePointMakesTheFrame",
       0,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventDragStart, 10, 10, 0x70001, true},
        {EventMove, 50, 50, 0x70001, true},
        {EventRelease, 30, 20, 0x70000, false}},
       dragged},
      // Binding 6 (Shift) on a table without alternates: the larger extent wins.
      {"ShiftMakesASquare", 0, 1, shifted(drag), {{10, 10}, {10, 30}, {30, 30}, {30, 10}}},
      {"OptionBit3MakesASquare", 8, 1, drag, {{10, 10}, {10, 30}, {30, 30}, {30, 10}}},
      // Up and to the left, the taller extent wins: x goes 30 left of 50.
      {"ASquareTowardsTheOriginTakesTheTallerSide",
       8,
       1,
       {{EventPress, 50, 50, 0x70001, true},
        {EventDragStart, 50, 50, 0x70001, true},
        {EventRelease, 40, 20, 0x70000, false}},
       {{20, 20}, {20, 50}, {50, 50}, {50, 20}}},
      // At half scale the release lies at (20.5, 15): the extent 10.5 counts
      // as 10, and only the shorter side is set from it.
      {"ASquareTakesTheWholeExtent",
       8,
       2,
       {{EventPress, 20, 20, 0x70001, true},
        {EventDragStart, 20, 20, 0x70001, true},
        {EventRelease, 41, 30, 0x70000, false}},
       {{10, 10}, {10, 20}, {20.5, 20.0}, {20.5, 10.0}}},
      {"TheCentreOptionMirrorsTheCorner", 4, 1, drag, {{-10, 0}, {-10, 20}, {30, 20}, {30, 0}}},
      {"CentreAndSquare", 0xC, 1, drag, {{-10, -10}, {-10, 30}, {30, 30}, {30, -10}}},
      {"AFrameOfNoSizeStillMakesFourKnots",
       0,
       1,
       {{EventPress, 40, 40, 0x70001, true},
        {EventDragStart, 40, 40, 0x70001, true},
        {EventRelease, 40, 40, 0x70000, false}},
       {{40, 40}, {40, 40}, {40, 40}, {40, 40}}},
      // A click starts spanning by clicks; the release after the finishing
      // press finds the tool idle.
      {"AClickSpansByClicks",
       0,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventRelease, 10, 10, 0x70001, true},
        {EventMove, 60, 60, 0x70001, true},
        {EventMove, 30, 20, 0x70001, true},
        {EventPress, 30, 20, 0x70000, false},
        {EventRelease, 30, 20, 0x70000, false}},
       dragged},
      {"ARightPressCancelsSpanning",
       0,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventRelease, 10, 10, 0x70001, true},
        {EventMove, 30, 20, 0x70001, true},
        {EventRightPress, 30, 20, 0x70000, false}},
       {}},
      {"EscapeCancelsAPress",
       0,
       1,
       {{EventPress, 10, 10, 0x70001, true}, {EventKeyDown, 10, 10, 0x70000, false, VK_ESCAPE}},
       {}},
      {"EscapeCancelsADrag",
       0,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventDragStart, 10, 10, 0x70001, true},
        {EventMove, 30, 20, 0x70001, true},
        {EventKeyDown, 30, 20, 0x70000, false, VK_ESCAPE}},
       {}},
      // Drag only: the press drags at once, and a click makes the frame
      // from the press to the release.
      {"DragOnlyFinishesAtTheRelease",
       1,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventMove, 20, 15, 0x70001, true},
        {EventRelease, 30, 20, 0x70000, false}},
       dragged},
      {"ClicksOnlyIgnoresTheRelease",
       2,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventDragStart, 10, 10, 0x70001, true},
        {EventRelease, 20, 20, 0x70001, true},
        {EventMove, 30, 20, 0x70001, true},
        {EventPress, 30, 20, 0x70000, false}},
       dragged},
      // Both style bits: either way, as style 0.
      {"GrabStyle3IsEither", 3, 1, drag, dragged},
      {"Grab3ClickSpans",
       3,
       1,
       {{EventPress, 10, 10, 0x70001, true},
        {EventRelease, 10, 10, 0x70001, true},
        {EventPress, 30, 20, 0x70000, false}},
       dragged},
      {"MovesWhileIdleChangeNothing",
       0,
       1,
       {{EventMove, 10, 10, 0x70000, false},
        {EventRelease, 10, 10, 0x70000, false},
        {EventRightPress, 10, 10, 0x70000, false},
        {EventCancel, 10, 10, 0x70000, false}},
       {}},
  };
}

class ShapeGesture : public ::testing::TestWithParam<Gesture> {};

TEST_P(ShapeGesture, LeavesThePathAndReportsTheConditions) {
  const Gesture& g = GetParam();
  kavtest::KeysUp keysUp;
  Host host(Unchanged(), g.option, g.scale);
  kavtest::RunSteps(host, g.steps, kavtest::StepHoldsItsKey | kavtest::StepChecksStop);
  const Bytes expected = g.rectangle.empty() ? Unchanged() : WithRectangle(g.rectangle);
  EXPECT_EQ(Show(TableOf(host.path)), Show(expected));
  EXPECT_EQ(host.holder.DidModify(), !g.rectangle.empty());
}

INSTANTIATE_TEST_SUITE_P(Shape, ShapeGesture, ::testing::ValuesIn(Gestures()),
                         kavtest::GestureName());

// Quarters of one cubic each: anchors at the middles of the sides, the
// direction points 100 × 0.5522847498307935 / 2 = 27.614237491539672 from
// the anchors across and 50 × ... / 2 = 13.807118745769836 down, each knot
// smooth with both points out.
TEST(ShapeTool, AnEllipseIsFourSmoothQuarters) {
  kavtest::KeysUp keysUp;
  for (int option : {0x10, 0x11}) {
    Host host(Page(), option);
    host.Send(EventPress, 0, 0);
    host.Send(EventDragStart, 0, 0);
    host.Send(EventMove, 100, 50);
    host.Send(EventRelease, 100, 50);
    const double kx = 27.614237491539672, ky = 13.807118745769836;
    // The backward point is the forward one reflected through the anchor.
    Table t = Table().Begin(0, 0, Size, Size).Curve(true, true);
    const kav::FPoint quarters[][2] = {{{50.0, 0.0}, {50 - kx, 0.0}},
                                       {{0.0, 25.0}, {0.0, 25 + ky}},
                                       {{50.0, 50.0}, {50 + kx, 50.0}},
                                       {{100.0, 25.0}, {100.0, 25 - ky}}};
    for (const auto& q : quarters) {
      const kav::FPoint back = q[0] - (q[1] - q[0]);
      t.Knot(back.x, back.y, q[0].x, q[0].y, q[1].x, q[1].y, 0xF);
    }
    const Bytes expected = t.End().bytes;
    EXPECT_EQ(Show(TableOf(host.path)), Show(expected)) << option;
    EXPECT_EQ(host.holder.GetCondition(), 0x70000);
  }
}

// The outline is on the view while the shape is spanned, and gone once it
// is made or abandoned: the view then shows exactly the path.
TEST(ShapeTool, TheOutlineLeavesNoTrace) {
  struct Case {
    const char* name;
    int option;
    std::vector<kavtest::HeldEvent> steps;
  };
  const Case cases[] = {
      {"dragged rectangle",
       0,
       {{EventPress, 10, 10, 0},
        {EventDragStart, 10, 10, 0},
        {EventMove, 90, 60, 0},
        {EventMove, 60, 40, 0},
        {EventRelease, 60, 40, 0}}},
      {"dragged ellipse",
       0x10,
       {{EventPress, 10, 10, 0},
        {EventDragStart, 10, 10, 0},
        {EventMove, 90, 60, 0},
        {EventMove, 60, 40, 0},
        {EventRelease, 60, 40, 0}}},
      {"spanned by clicks, squared on the way",
       0,
       {{EventPress, 10, 10, 0},
        {EventRelease, 10, 10, 0},
        {EventMove, 90, 60, VK_SHIFT},
        {EventMove, 60, 40, 0},
        {EventPress, 60, 40, 0}}},
      {"right press",
       0x14,
       {{EventPress, 50, 50, 0},
        {EventRelease, 50, 50, 0},
        {EventMove, 80, 70, 0},
        {EventRightPress, 80, 70, 0}}},
      // The outline at the press has no size, and GDI leaves it out.
      {"cancelled at the press", 0, {{EventPress, 50, 50, 0}, {EventKeyDown, 50, 50, VK_ESCAPE}}},
      {"cancelled in a drag",
       0x10,
       {{EventPress, 10, 10, 0},
        {EventDragStart, 10, 10, 0},
        {EventMove, 90, 60, 0},
        {EventKeyDown, 90, 60, VK_ESCAPE}}},
  };
  for (const Case& c : cases) {
    kavtest::KeysUp keysUp;
    Host host(Unchanged(), c.option);
    host.Show();
    bool seen = false;
    kavtest::SendShownHolding(host, c.steps, [&](Host& h) {
      if (h.holder.IsOperating()) seen = seen || h.view.Pixels() != FreshDrawing(h.path);
    });
    EXPECT_EQ(seen, c.steps.size() > 2) << c.name << ": the outline while spanning";
    EXPECT_FALSE(host.holder.IsOperating()) << c.name;
    EXPECT_TRUE(host.view.Pixels() == FreshDrawing(host.path)) << c.name;
  }
}

// The outline is a solid line along the frame, nothing inside or outside.
TEST(ShapeTool, TheOutlineRunsAlongTheFrame) {
  kavtest::KeysUp keysUp;
  Host host(Page(), 0);
  host.Send(EventPress, 10, 10);
  host.Send(EventDragStart, 10, 10);
  host.Send(EventMove, 50, 40);
  const std::vector<std::string> ink = host.view.Ink(Paper);
  for (int i = 10; i < 50; ++i) EXPECT_EQ(ink[10][std::size_t(i)], '#') << i;
  for (int i = 10; i < 40; ++i) EXPECT_EQ(ink[std::size_t(i)][10], '#') << i;
  EXPECT_EQ(ink[20][20], '.');
  EXPECT_EQ(ink[5][20], '.');
  EXPECT_EQ(ink[60][60], '.');
}

// The outline of the frame (10, 10)-(30, 20) alone on a fresh view.
std::vector<COLORREF> OutlineOnly(bool ellipse) {
  kavtest::View view(Size, Size, Paper);
  kav::Graph graph;
  graph.SetViewDC(view.dc());
  graph.SetViewRect({0, 0, Size, Size});
  graph.SetBoundRect({0, 0, Size, Size});
  graph.DrawFrame(kav::FRect(10, 10, 30, 20), ellipse, false);
  return view.Pixels();
}

// Memory running out while the shape is made: the error reaches the host,
// the path and its selection stay as they were, the tool is idle, and the
// outline is gone, unless it was its erasing that failed (then it stays
// whole, as it was before the failed drawing).
TEST(ShapeTool, RunningOutOfMemoryLeavesThePathAsItWas) {
  kavtest::KeysUp keysUp;
  for (int option : {0, 0x10}) {
    std::optional<Host> host;
    int failures = 0, code = KV_OK;
    bool failed = false;
    kavtest::ForEachFailingAllocation(
        [&] {
          host.reset();  // one view at a time
          host.emplace(Unchanged(), option);
          host->Show();
          host->SendShown(EventPress, 10, 10);
          host->SendShown(EventDragStart, 10, 10);
          host->SendShown(EventMove, 30, 20);
        },
        [&] {
          code = KV_OK;
          failed = kavtest::ThrowsBadAlloc(
              [&] { code = kavtest::CodeOf([&] { host->Send(EventRelease, 30, 20); }); });
        },
        [&](long k, bool) {
          if (code != KV_OK) {
            EXPECT_EQ(code, KV_ERROR_SELECT_OBJECT) << option << " " << k;
            failed = true;
          }
          EXPECT_FALSE(host->holder.IsOperating()) << option << " " << k;
          if (failed) {
            ++failures;
            EXPECT_EQ(TableOf(host->path), Unchanged()) << option << " " << k;
            EXPECT_FALSE(host->holder.DidModify()) << option << " " << k;
            host->Show();  // takes the path away again: what stays is the outline
            const std::vector<COLORREF> left = host->view.Pixels();
            EXPECT_TRUE(left == std::vector<COLORREF>(Size * Size, Paper) ||
                        left == OutlineOnly(option == 0x10))
                << option << " " << k;
          } else {
            EXPECT_EQ(host->path.GetCurveCount(), 2) << option << " " << k;
          }
        });
    EXPECT_GT(failures, 0) << option;
  }
}

// Entries 7 and 8 of the built-in table: one shape tool whose option the
// entry and the held alternate choose.
TEST(ShapeTool, TheBuiltInEntriesChooseTheShape) {
  kavtest::KeysUp keysUp;
  kav::Path path;
  kavtest::View view(Size, Size, Paper);
  kav::Graph graph;
  graph.SetViewDC(view.dc());
  graph.SetViewRect({0, 0, Size, Size});
  graph.SetBoundRect({0, 0, Size, Size});
  kav::ToolHolder holder;
  holder.SelectTool(7, &path, &graph);
  const kav::ToolBase* shape = &holder.CurrentTool();
  EXPECT_EQ(holder.GetCurrentKind(), kav::KindShape);
  holder.SelectTool(8, &path, &graph);
  EXPECT_EQ(&holder.CurrentTool(), shape);
  EXPECT_EQ(holder.GetToolOption(-1, -1), 0x10);
  kavtest::SetKeysDown({VK_CONTROL});  // column 1: centred ellipse
  holder.Entry(EventMove, &path, &graph, 50, 50, 0);
  EXPECT_EQ(holder.GetToolOption(-1, -1), 0x14);
  holder.Entry(EventPress, &path, &graph, 50, 50, 0);
  holder.Entry(EventDragStart, &path, &graph, 50, 50, 0);
  holder.Entry(EventRelease, &path, &graph, 60, 70, 0);
  ASSERT_EQ(path.GetCurveCount(), 1);
  EXPECT_EQ(path.GetPoint(kav::PartKnot, 0, 0), (kav::FPoint{50, 30}));
  EXPECT_EQ(path.GetPoint(kav::PartKnot, 1, 0), (kav::FPoint{40, 50}));
}

}  // namespace
