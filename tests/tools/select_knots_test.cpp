// The select-points tool driven as a host drives it: events through the
// tool holder on a graph over a device context, the path read back as a
// table after each gesture; and the built-in table as a whole.
#include "tools/select_knots.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/exception.h"
#include "edit/redraw.h"
#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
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

// A graph one to one over a view of Size × Size pixels, and a path; the
// holder stays without a tool until a Host selects one.
struct Scene : kavtest::ToolHost {
  explicit Scene(const Bytes& start) : ToolHost(start, Size, 0xFFFFFF) {}
};

// Every column the same tool, so that held keys reach the tool itself.
struct Host : Scene {
  Host(const Bytes& start, int option) : Scene(start) { SelectOnly(kav::KindSelectKnots, option); }
};

// Holds up to two keys (0: none).
void Hold(int a, int b = 0) {
  if (a && b)
    kavtest::SetKeysDown({a, b});
  else if (a)
    kavtest::SetKeysDown({a});
  else
    kavtest::SetKeysDown({});
}

using kavtest::Gesture;

// Curve A: five knots along y = 20, 30 apart, the curve selected as sel
// says, knot flags as given (3 selected, 2 not); curve B below, selected
// with its knots, which presses on A leave alone; a sub-group lower down.
Bytes Five(bool sel, std::vector<std::uint32_t> flags) {
  Table t = Table().Begin(0, 0, Size, Size).Curve(sel, false);
  for (std::size_t i = 0; i < flags.size(); ++i) t.Corner(20 + 30 * double(i), 20, flags[i]);
  return t.Curve(true, false)
      .Corner(20, 80, 3)
      .Corner(80, 80, 3)
      .Group(false)
      .Curve(true, false)
      .Corner(20, 150, 3)
      .Corner(80, 150, 3)
      .GroupEnd()
      .End()
      .bytes;
}

std::vector<Gesture> Gestures() {
  const Bytes none = Five(false, {2, 2, 2, 2, 2});
  const Bytes all = Five(true, {3, 3, 3, 3, 3});
  const Bytes cleared = Five(true, {2, 2, 2, 2, 2});
  // Of an unselected curve only the end anchors are found: these gestures
  // start with A selected.
  // (35, 20) lies on segment 0 of A, away from its anchors.
  return {
      {"ToggleDeselectsAllWhenTheFirstKnotIsSelected",
       0,
       Five(true, {3, 2, 3, 2, 2}),
       {{EventMove, 35, 20, 0x80002, false},
        {EventPress, 35, 20, 0x80001, false},
        {EventRelease, 35, 20, 0x80001, false}},
       cleared,
       true},
      {"ToggleSelectsAllAgain",
       0,
       cleared,
       {{EventMove, 35, 20, 0x80001, false}, {EventPress, 35, 20, 0x80002, false}},
       all,
       true},
      // A knot selected in an unselected curve does not count as selected.
      {"ToggleOnAnUnselectedCurveSelectsAll",
       0,
       Five(false, {3, 2, 2, 2, 2}),
       {{EventMove, 35, 20, 0x80001, false}, {EventPress, 35, 20, 0x80002, false}},
       all,
       true},
      {"SelectAll", 0x100, none, {{EventPress, 95, 20, 0x80001, false}}, all, true},
      {"DeselectAll", 0x200, all, {{EventPress, 95, 20, 0x80002, false}}, cleared, true},
      // Every other, from the first knot's state after the curve is selected.
      {"EveryOtherTwice",
       0x300,
       none,
       {{EventMove, 35, 20, 0x80003, false},
        {EventPress, 35, 20, 0x80003, false},
        {EventRelease, 35, 20, 0x80003, false}},
       Five(true, {3, 2, 3, 2, 3}),
       true},
      {"EveryOtherAgainInverts",
       0x300,
       Five(true, {3, 2, 3, 2, 3}),
       {{EventPress, 35, 20, 0x80003, false}},
       Five(true, {2, 3, 2, 3, 2}),
       true},
      // On an anchor the press is the move tool's: the anchor is selected
      // alone and dragged.
      {"OnAnAnchorItIsTheMoveTool",
       0,
       cleared,
       {{EventMove, 50, 20, 0x20007, false},
        {EventPress, 50, 20, 0x20001, true},
        {EventDragStart, 50, 20, 0x20001, true},
        {EventMove, 50, 30, 0x20001, true},
        {EventRelease, 50, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 50 30 3 / corner 80 20 2 / "
            "corner 110 20 2 / corner 140 20 2 / curve / corner 20 80 2 / corner 80 80 2 / "
            "group / curve selected / corner 20 150 3 / corner 80 150 3 / end"),
       true},
      // Segments only: the anchor is not looked for, the segment through it is.
      {"SegmentsOnlyTakesTheSegmentAtAnAnchor",
       0x400,
       cleared,
       {{EventMove, 50, 20, 0x80001, false},
        {EventPress, 50, 20, 0x80002, false},
        {EventRelease, 50, 20, 0x80002, false}},
       all,
       true},
      {"OnASubGroupItIsTheMoveTool",
       0,
       none,
       {{EventMove, 50, 150, 0x2000A, false},
        {EventPress, 50, 150, 0x20006, true},
        {EventDragStart, 50, 150, 0x20006, true},
        {EventMove, 50, 160, 0x20006, true},
        {EventRelease, 50, 160, 0x2000A, false}},
       Page("curve / corner 20 20 2 / corner 50 20 2 / corner 80 20 2 / corner 110 20 2 / "
            "corner 140 20 2 / curve / corner 20 80 2 / corner 80 80 2 / "
            "group selected / curve selected / corner 20 160 3 / corner 80 160 3 / end"),
       true},
      // On nothing, the move tool's frame: it selects what it touches.
      {"OnNothingItDrawsTheMoveToolsFrame",
       0,
       none,
       {{EventMove, 170, 100, 0x80000, false},
        {EventPress, 170, 10, 0x2000B, true},
        {EventDragStart, 170, 10, 0x2000B, true},
        {EventMove, 125, 30, 0x2000B, true},
        {EventRelease, 125, 30, 0x80000, false}},
       Page("curve selected / corner 20 20 2 / corner 50 20 2 / corner 80 20 2 / "
            "corner 110 20 2 / corner 140 20 3 / curve / corner 20 80 2 / corner 80 80 2 / "
            "group / curve selected / corner 20 150 3 / corner 80 150 3 / end"),
       true},
      {"CancelEndsTheMoveToolsDrag",
       0,
       cleared,
       {{EventPress, 50, 20, 0x20001, true},
        {EventDragStart, 50, 20, 0x20001, true},
        {EventMove, 50, 30, 0x20001, true},
        {EventKeyDown, 35, 25, 0x80001, false, VK_ESCAPE}},
       Page("curve selected / corner 20 20 2 / corner 50 30 3 / corner 80 20 2 / "
            "corner 110 20 2 / corner 140 20 2 / curve / corner 20 80 2 / corner 80 80 2 / "
            "group / curve selected / corner 20 150 3 / corner 80 150 3 / end"),
       true},
  };
}

class SelectGesture : public ::testing::TestWithParam<Gesture> {};

TEST_P(SelectGesture, LeavesThePathAndReportsTheConditions) {
  const Gesture& g = GetParam();
  kavtest::KeysUp keysUp;
  Host host(g.start, g.option);
  kavtest::RunGesture(host, g, 0);
}

INSTANTIATE_TEST_SUITE_P(SelectKnots, SelectGesture, ::testing::ValuesIn(Gestures()),
                         kavtest::GestureName());

// Entry 9 of the built-in table: the held alternates choose the command.
TEST(SelectKnotsTool, TheBuiltInEntryChoosesTheCommandByTheHeldKeys) {
  const struct {
    int key1, key2;
    int condition;
  } cases[] = {
      {0, 0, 0x80001},
      {VK_CONTROL, 0, 0x80003},
      {VK_SHIFT, 0, 0x80001},
      {VK_CONTROL, VK_SHIFT, 0x80002},
  };
  for (const auto& c : cases) {
    kavtest::KeysUp keysUp;
    Scene s(Five(false, {2, 2, 2, 2, 2}));
    kav::ToolHolder holder;
    holder.SelectTool(9, &s.path, &s.graph);
    Hold(c.key1, c.key2);
    holder.Entry(EventMove, &s.path, &s.graph, 35, 20, 0);
    EXPECT_EQ(holder.GetCondition(), c.condition) << c.key1 << "+" << c.key2;
    EXPECT_EQ(holder.GetCurrentKind(), kav::KindSelectKnots);
  }
}

// The draw event shows the path, idle and while acting as the move tool:
// a redraw through the holder paints what one without a tool paints.
TEST(SelectKnotsTool, DrawsThePathInEveryState) {
  kavtest::KeysUp keysUp;
  const auto paint = [](Scene& s, kav::ToolHolder* holder) {
    kav::Redraw r;
    r.SetPath(&s.path);
    r.SetGraph(&s.graph);
    r.SetTool(holder);
    r.Draw();
    r.End();
    return s.view.Pixels();
  };
  for (bool acting : {false, true}) {
    Host host(Five(true, {3, 2, 3, 2, 2}), 0);
    if (acting) {
      host.Send(EventPress, 50, 20);
      host.Send(EventDragStart, 50, 20);
      ASSERT_TRUE(host.holder.IsOperating());
    }
    Scene plain(TableOf(host.path));
    const std::vector<COLORREF> expected = paint(plain, nullptr);
    EXPECT_TRUE(expected != std::vector<COLORREF>(Size * Size, 0xFFFFFF));
    EXPECT_TRUE(paint(host, &host.holder) == expected) << acting;
  }
}

// Every entry and every column of the built-in table, as a host drives it:
// a press, a drag and a release over an anchor, a segment and empty space
// of a populated path. No gesture leaves the holder operating, and the
// holder reports the entry, the column's kind and a condition of that kind;
// a kind this build has no tool for is refused and changes nothing.
TEST(BuiltInTable, EveryCellFinishesAGestureAndReportsItself) {
  const int keys[kav::ToolColumns][2] = {
      {0, 0},   {VK_CONTROL, 0}, {VK_SHIFT, 0}, {VK_CONTROL, VK_SHIFT},
      {'A', 0}, {'S', 0},        {'D', 0},      {'F', 0}};
  const struct { int x, y; } places[] = {{50, 20}, {35, 20}, {170, 120}};
  for (int entry = 0; entry < kav::BuiltInToolCount; ++entry) {
    for (int column = 0; column < kav::ToolColumns; ++column) {
      const int kind = kav::BuiltInToolTable[entry * kav::ToolEntryInts + 2 * column];
      const int own = kav::BuiltInToolTable[entry * kav::ToolEntryInts];
      const auto exists = [](int k) { return k == kav::KindNone || kav::MakeTool(k) != nullptr; };
      for (const auto& at : places) {
        kavtest::KeysUp keysUp;
        Scene s(Five(true, {3, 2, 3, 2, 2}));
        kav::ToolHolder holder;
        const auto send = [&](int event, int x, int y) {
          holder.Entry(event, &s.path, &s.graph, x, y, 0);
        };
        const int code = kavtest::CodeOf([&] {
          holder.SelectTool(entry, &s.path, &s.graph);
          Hold(keys[column][0], keys[column][1]);
          send(EventMove, at.x, at.y);
        });
        if (!exists(own) || !exists(kind)) {
          EXPECT_EQ(code, KV_ERROR_TOOL_KIND) << entry << "/" << column;
          EXPECT_EQ(holder.GetCurrentIndex(), exists(own) ? entry : 0);
          EXPECT_EQ(holder.GetCurrentColumn(), 0);
          EXPECT_FALSE(holder.IsOperating());
          continue;
        }
        ASSERT_EQ(code, 0) << entry << "/" << column;
        ASSERT_EQ(holder.GetCurrentColumn(), column) << entry;
        ASSERT_EQ(holder.GetCurrentKind(), kind) << entry << "/" << column;
        send(EventPress, at.x, at.y);
        send(EventDragStart, at.x, at.y);
        send(EventMove, at.x + 7, at.y + 9);
        send(EventRelease, at.x + 7, at.y + 9);
        // A click-style operation (a carried item, a curve being drawn)
        // ends with the next press, or with a cancel.
        if (holder.IsOperating()) {
          send(EventPress, at.x + 7, at.y + 9);
          send(EventRelease, at.x + 7, at.y + 9);
        }
        if (holder.IsOperating()) holder.Cancel(&s.path, &s.graph);
        EXPECT_FALSE(holder.IsOperating()) << entry << "/" << column;
        EXPECT_FALSE(holder.IsCapturing()) << entry << "/" << column;
        EXPECT_TRUE(holder.CanStop()) << entry << "/" << column;
        EXPECT_EQ(holder.GetCurrentIndex(), entry);
        EXPECT_EQ(holder.GetCurrentKind(), kind) << entry << "/" << column;
        const int condition = holder.GetCondition();
        // The tools built on the move tool report its conditions while
        // they act as it; a tool that only draws reports 0.
        const int reported = condition >> 16;
        EXPECT_TRUE(reported == kind || (kind != kav::KindNone && reported == kav::KindMove))
            << entry << "/" << column << ": " << std::hex << condition;
        EXPECT_EQ(holder.GetToolOption(-1, -1),
                  kav::BuiltInToolTable[entry * kav::ToolEntryInts + 2 * column + 1]);
      }
    }
  }
}

}  // namespace
