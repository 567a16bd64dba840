// The pen, driven as a host drives it: events through the tool holder on the
// built-in table's pen entry, on a graph over a device context, the path
// read back as a table after each stroke.
#include "tools/pen.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "kavrel.h"
#include "model/path.h"
#include "render/graph.h"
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

using kavtest::Load;

constexpr int PenEntry = 2;

// The host: a view of Size × Size pixels mapped one to one onto path units,
// on the built-in table's pen entry, or on a table of the pen alone.
struct Host : kavtest::ToolHost {
  explicit Host(const Bytes& start, int onlyOption = -1) : ToolHost(start, Size, Paper) {
    if (onlyOption >= 0)
      SelectOnly(kav::KindPen, onlyOption);
    else
      SelectEntry(PenEntry);
    Show();
  }
  // As the editor does it: every event inside a redraw sequence.
  void Send(int event, int x, int y, int key = 0) { SendShown(event, x, y, key); }
  void Click(int x, int y) {
    Send(kav::EventPress, x, y);
    Send(kav::EventRelease, x, y);
  }
};

using Step = kavtest::GestureStep;

// A step of a stroke: the reports after it, whether the tool can stop then,
// the keys down while it is handled and the key a key event sends.
Step PenStep(int event, int x, int y, int condition, bool operating, bool canStop,
             std::vector<int> held = {}, int key = 0) {
  return {event, x, y, condition, operating, key, std::move(held), canStop};
}

// What the strokes' steps mean.
constexpr unsigned PenRules =
    kavtest::StepHoldsListedKeys | kavtest::StepSaysStop | kavtest::StepLeavesCapture;

struct Stroke {
  const char* name;
  Bytes start;
  std::vector<Step> steps;
  Bytes end;
};

const Bytes Empty = Page();

// Knot flags: 2 smooth, 3 also selected, 0xE both direction points out and
// smooth, 0xF also selected. A knot the pen places is a smooth corner.
std::vector<Stroke> Strokes() {
  const std::vector<Step> twoClicks = {
      PenStep(EventPress, 20, 20, 0x10000, true, false),
      PenStep(EventRelease, 20, 20, 0x10001, true, true),
      PenStep(EventPress, 60, 20, 0x10001, true, false),
      PenStep(EventRelease, 60, 20, 0x10001, true, true),
  };
  const auto after = [&](std::vector<Step> more) {
    std::vector<Step> all = twoClicks;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Bytes twoKnots = Page("curve selected / corner 20 20 2 / corner 60 20 3");
  return {
      {"ThreeClicksMakeAnOpenCurveOfThreeKnots", Empty,
       after({PenStep(EventPress, 100, 20, 0x10001, true, false),
              PenStep(EventRelease, 100, 20, 0x10001, true, true),
              PenStep(EventRightPress, 100, 20, 0x10002, false, true)}),
       Page("curve selected / corner 20 20 2 / corner 60 20 2 / corner 100 20 3")},
      // Forward under the pointer, backward mirrored through the anchor.
      {"ADragAfterAPressPullsTheNewKnotsPointsOut",
       Empty,
       {PenStep(EventPress, 20, 20, 0x10000, true, false),
        PenStep(EventRelease, 20, 20, 0x10001, true, true),
        PenStep(EventPress, 60, 20, 0x10001, true, false),
        PenStep(EventDragStart, 60, 20, 0x2000C, true, false),
        PenStep(EventMove, 80, 40, 0x2000C, true, false),
        PenStep(EventRelease, 80, 40, 0x10001, true, true),
        PenStep(EventCancel, 80, 40, 0x10000, false, true)},
       Page("curve selected / corner 20 20 2 / knot 40 0 60 20 80 40 0xF")},
      {"APressOnTheStrokesFirstAnchorClosesTheCurve", Empty,
       after({PenStep(EventPress, 60, 60, 0x10001, true, false),
              PenStep(EventRelease, 60, 60, 0x10001, true, true),
              PenStep(EventMove, 21, 21, 0x10003, true, true),
              PenStep(EventPress, 21, 21, 0x10003, true, false),
              PenStep(EventRelease, 21, 21, 0x10000, false, true)}),
       Page("curve selected closed / corner 20 20 3 / corner 60 20 2 / corner 60 60 2")},
      // The end just placed is passed over, so a one-knot stroke cannot
      // close on itself.
      {"TheStrokesOwnEndIsNoTarget",
       Empty,
       {PenStep(EventPress, 20, 20, 0x10000, true, false),
        PenStep(EventRelease, 20, 20, 0x10001, true, true),
        PenStep(EventMove, 21, 20, 0x10001, true, true),
        PenStep(EventPress, 60, 20, 0x10001, true, false),
        PenStep(EventRelease, 60, 20, 0x10001, true, true),
        PenStep(EventMove, 61, 21, 0x10001, true, true),
        PenStep(EventRightPress, 61, 21, 0x10002, false, true)},
       twoKnots},
      // The joined knot takes its own points; the curve B is taken in,
      // reversed, and the pull after the press turns its points.
      {"APressOnAnotherCurvesEndJoinsItAndADragPullsThere",
       Page("curve / corner 140 20 2 / corner 100 20 2"),
       after({PenStep(EventMove, 101, 21, 0x10002, true, true),
              PenStep(EventPress, 101, 21, 0x10002, true, false),
              PenStep(EventDragStart, 101, 21, 0x10002, true, false),
              PenStep(EventMove, 110, 40, 0x2000C, true, false),
              PenStep(EventRelease, 110, 40, 0x10000, false, true)}),
       Page("curve selected / corner 20 20 2 / corner 60 20 2 / knot 90 0 100 20 110 40 0xF / "
            "corner 140 20 2")},
      {"StartingOnAFirstAnchorGrowsTheCurveBeforeItPullingBackward",
       Page("curve / corner 100 100 2 / corner 140 100 2"),
       {PenStep(EventMove, 100, 100, 0x10002, false, true),
        PenStep(EventPress, 100, 100, 0x10002, true, false),
        PenStep(EventRelease, 100, 100, 0x10001, true, true),
        PenStep(EventPress, 60, 100, 0x10001, true, false),
        PenStep(EventDragStart, 60, 100, 0x2000C, true, false),
        PenStep(EventMove, 50, 120, 0x2000C, true, false),
        PenStep(EventRelease, 50, 120, 0x10001, true, true),
        PenStep(EventRightPress, 50, 120, 0x10000, false, true)},
       Page("curve selected / knot 50 120 60 100 70 80 0xF / corner 100 100 2 / corner 140 100 2")},
      // (40, 9) from the last knot is 41 long and below 22.5 degrees.
      {"ShiftKeepsTheNextKnotOnTheLinesThroughTheLast",
       Empty,
       {PenStep(EventPress, 20, 20, 0x10000, true, false),
        PenStep(EventRelease, 20, 20, 0x10001, true, true),
        PenStep(EventMove, 60, 29, 0x10001, true, true, {VK_SHIFT}),
        PenStep(EventPress, 60, 29, 0x10001, true, false, {VK_SHIFT}),
        PenStep(EventRelease, 60, 29, 0x10001, true, true, {VK_SHIFT}),
        PenStep(EventRightPress, 60, 29, 0x10000, false, true)},
       Page("curve selected / corner 20 20 2 / corner 61 20 3")},
      // With Ctrl still down the idle pen gives way to the move tool.
      {"CtrlAndAClickOnEmptySpaceEndTheStroke", Empty,
       after({PenStep(EventKeyDown, 60, 20, 0x10004, true, true, {VK_CONTROL}, VK_CONTROL),
              PenStep(EventMove, 100, 100, 0x10004, true, true, {VK_CONTROL}),
              PenStep(EventPress, 100, 100, 0x20000, false, true, {VK_CONTROL}),
              PenStep(EventRelease, 100, 100, 0x20000, false, true, {VK_CONTROL})}),
       twoKnots},
      {"CtrlAndADragOnAKnotMoveItAndTheStrokeGoesOn", Empty,
       after({PenStep(EventKeyDown, 60, 20, 0x10004, true, true, {VK_CONTROL}, VK_CONTROL),
              PenStep(EventMove, 20, 20, 0x20007, true, true, {VK_CONTROL}),
              PenStep(EventPress, 20, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventDragStart, 20, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventMove, 30, 40, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventRelease, 30, 40, 0x10004, true, true, {VK_CONTROL}),
              PenStep(EventKeyUp, 100, 100, 0x10001, true, true, {}, VK_CONTROL),
              PenStep(EventPress, 100, 100, 0x10001, true, false),
              PenStep(EventRelease, 100, 100, 0x10001, true, true),
              PenStep(EventRightPress, 100, 100, 0x10002, false, true)}),
       Page("curve selected / corner 30 40 2 / corner 60 20 2 / corner 100 100 3")},
      // Cancel keeps what was moved and ends the stroke.
      {"ACancelDuringABreakModeDragEndsTheStroke", Empty,
       after({PenStep(EventKeyDown, 60, 20, 0x10004, true, true, {VK_CONTROL}, VK_CONTROL),
              PenStep(EventPress, 20, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventDragStart, 20, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventMove, 30, 40, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventKeyDown, 30, 40, 0x10002, false, true, {}, VK_ESCAPE)}),
       Page("curve selected / corner 30 40 3 / corner 60 20 2")},
      // Ctrl let go during the drag: the stroke does not wait in break
      // mode for a release that has passed.
      {"CtrlReleasedDuringTheDragResumesTheStrokeAfterIt", Empty,
       after({PenStep(EventKeyDown, 60, 20, 0x10004, true, true, {VK_CONTROL}, VK_CONTROL),
              PenStep(EventPress, 60, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventDragStart, 60, 20, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventKeyUp, 60, 20, 0x20001, true, false, {}, VK_CONTROL),
              PenStep(EventMove, 70, 30, 0x20001, true, false),
              PenStep(EventRelease, 70, 30, 0x10001, true, true),
              PenStep(EventPress, 100, 30, 0x10001, true, false),
              PenStep(EventRelease, 100, 30, 0x10001, true, true),
              PenStep(EventCancel, 100, 30, 0x10002, false, true)}),
       Page("curve selected / corner 20 20 2 / corner 70 30 2 / corner 100 30 3")},
      // Dragging the stroke's last end onto its first closes the curve, and
      // the stroke is over.
      {"CtrlAndADragThatClosesTheCurveEndTheStroke", Empty,
       after({PenStep(EventPress, 60, 60, 0x10001, true, false),
              PenStep(EventRelease, 60, 60, 0x10001, true, true),
              PenStep(EventKeyDown, 60, 60, 0x10004, true, true, {VK_CONTROL}, VK_CONTROL),
              PenStep(EventPress, 60, 60, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventDragStart, 60, 60, 0x20001, true, false, {VK_CONTROL}),
              PenStep(EventMove, 21, 21, 0x20003, true, false, {VK_CONTROL}),
              PenStep(EventRelease, 21, 21, 0x20007, false, true, {VK_CONTROL})}),
       Page("curve selected closed / corner 60 20 2 / corner 20 20 2")},
      // The key-up of Z with Shift down: the last knot's points follow until
      // the next press, which places no knot.
      {"ShiftZCarriesTheLastKnotsPointsUntilThePress", Empty,
       after({PenStep(EventKeyUp, 60, 20, 0x2000C, true, false, {VK_SHIFT}, 'Z'),
              PenStep(EventMove, 80, 40, 0x2000C, true, false),
              PenStep(EventPress, 80, 40, 0x10001, true, true),
              PenStep(EventRelease, 80, 40, 0x10001, true, true),
              PenStep(EventRightPress, 80, 40, 0x10000, false, true)}),
       Page("curve selected / corner 20 20 2 / knot 40 0 60 20 80 40 0xF")},
      {"ShiftZAgainPutsTheCarriedPointsDown", Empty,
       after({PenStep(EventKeyUp, 60, 20, 0x2000C, true, false, {VK_SHIFT}, 'Z'),
              PenStep(EventMove, 40, 40, 0x2000C, true, false),
              PenStep(EventKeyUp, 40, 40, 0x10001, true, true, {VK_SHIFT}, 'Z'),
              PenStep(EventMove, 100, 100, 0x10001, true, true),
              PenStep(EventPress, 100, 100, 0x10001, true, false),
              PenStep(EventRelease, 100, 100, 0x10001, true, true),
              PenStep(EventRightPress, 100, 100, 0x10002, false, true)}),
       Page("curve selected / corner 20 20 2 / knot 80 0 60 20 40 40 0xE / corner 100 100 3")},
      {"LeavingTheViewAndComingBack",
       Empty,
       {PenStep(EventPress, 20, 20, 0x10000, true, false),
        PenStep(EventRelease, 20, 20, 0x10001, true, true),
        PenStep(EventMove, 250, 50, 0x10005, true, true),
        PenStep(EventMove, 260, 50, 0x10005, true, true),
        PenStep(EventPress, 260, 50, 0x10005, true, true),
        PenStep(EventMove, 100, 50, 0x10001, true, true),
        PenStep(EventMove, 21, 21, 0x10001, true, true),
        PenStep(EventKeyDown, 21, 21, 0x10002, false, true, {}, VK_ESCAPE)},
       Page("curve selected / corner 20 20 3")},
  };
}

void PrintTo(const Stroke& s, std::ostream* out) { *out << s.name; }

class PenStroke : public ::testing::TestWithParam<Stroke> {};

TEST_P(PenStroke, LeavesThePathAndReportsTheConditions) {
  const Stroke& s = GetParam();
  kavtest::KeysUp keysUp;
  Host host(s.start);
  kavtest::RunSteps(host, s.steps, PenRules);
  EXPECT_EQ(Show(TableOf(host.path)), Show(s.end));
  // Every stroke here ends, and whatever its preview drew goes with it.
  EXPECT_FALSE(host.holder.IsOperating());
  EXPECT_TRUE(host.view.Pixels() == FreshDrawing(host.path));
}

INSTANTIATE_TEST_SUITE_P(Pen, PenStroke, ::testing::ValuesIn(Strokes()), kavtest::GestureName());

// The preview is on the view while tracking, with its end square, and not
// under option 0x100 or with the pointer outside.
TEST(PenPreview, ShowsWhileTrackingUnlessHidden) {
  for (int option : {0, 0x100}) {
    Host host(Empty, option);
    host.Click(20, 20);
    host.Send(EventMove, 100, 60);
    const bool shown = host.view.Pixels() != FreshDrawing(host.path);
    EXPECT_EQ(shown, option == 0) << option;
    if (option == 0) {
      const std::vector<std::string> ink = host.view.Ink(Paper);
      EXPECT_EQ(ink[40][60], '#') << "half-way along the segment";
      EXPECT_EQ(ink[57][103], '#') << "the square about the pointer";
      EXPECT_EQ(ink[62][101], '.') << "hollow";
    }
    host.Send(EventMove, 300, 60);
    EXPECT_EQ(host.holder.GetCondition(), 0x10005);
    EXPECT_TRUE(host.view.Pixels() == FreshDrawing(host.path)) << option;
    host.Send(EventMove, 100, 60);
    EXPECT_EQ(host.view.Pixels() != FreshDrawing(host.path), option == 0) << option;
  }
}

// After a pull the preview leaves the knot along its forward point: with the
// forward point straight below the anchor the segment starts downwards,
// where a straight preview to the pointer would run to the right.
TEST(PenPreview, StartsAlongThePulledDirection) {
  Host host(Empty, 0);
  host.Send(EventPress, 20, 20);
  host.Send(EventDragStart, 20, 20);
  host.Send(EventMove, 20, 100);
  host.Send(EventRelease, 20, 100);
  const std::vector<COLORREF> knotOnly = FreshDrawing(host.path);
  host.Send(EventMove, 180, 20);
  const std::vector<COLORREF> now = host.view.Pixels();
  // The preview alone: pixels that differ from the path's own drawing.
  auto differs = [&](int x, int y) {
    const std::size_t i = std::size_t(y) * Size + std::size_t(x);
    return now[i] != knotOnly[i];
  };
  bool below = false;
  for (int y = 26; y < 34; ++y)
    for (int x = 19; x < 24; ++x) below = below || differs(x, y);
  EXPECT_TRUE(below);
  bool right = false;
  for (int x = 26; x < 34; ++x) right = right || differs(x, 20);
  EXPECT_FALSE(right);
}

// The host's undo and redo as the editor does them: a copy of the path at
// every event after which the tool can stop and has changed it; an undo
// restores the copy before the latest and tells the tool, a redo the one
// after it.
struct History {
  Host& host;
  std::vector<Bytes> copies;
  std::size_t at = 0;

  explicit History(Host& h) : host(h), copies{TableOf(h.path)} {}
  void Send(int event, int x, int y) {
    host.Send(event, x, y);
    if (host.holder.CanStop() && host.holder.DidModify()) {
      host.holder.ClearModifiedFlag();
      copies.resize(at + 1);
      copies.push_back(TableOf(host.path));
      ++at;
    }
  }
  void Click(int x, int y) {
    Send(EventPress, x, y);
    Send(EventRelease, x, y);
  }
  void Undo(int x, int y) {
    Load(host.path, copies[--at]);
    host.Send(kav::EventUndo, x, y);
  }
  void Redo(int x, int y) {
    Load(host.path, copies[++at]);
    host.Send(kav::EventRedo, x, y);
  }
};

TEST(PenUndo, TheStrokeFollowsTheHostsUndoAndRedo) {
  const Bytes existing = Page("curve / corner 100 100 2 / corner 140 100 2");
  struct Case {
    const char* name;
    Bytes start;
    void (*play)(History&);
    int condition;  // at the end
    bool operating;
    Bytes end;
  };
  const Case cases[] = {
      {"undo after the second knot keeps the stroke on the first", Empty,
       [](History& h) {
         h.Click(20, 20);
         h.Click(60, 20);
         h.Undo(80, 80);
         EXPECT_EQ(h.host.holder.GetCondition(), 0x10001);
         h.Click(80, 80);
       },
       0x10001, true, Page("curve selected / corner 20 20 2 / corner 80 80 3")},
      {"a second undo ends the stroke", Empty,
       [](History& h) {
         h.Click(20, 20);
         h.Click(60, 20);
         h.Undo(80, 80);
         h.Undo(80, 80);
         h.Click(150, 150);  // a new stroke
       },
       0x10001, true, Page("curve selected / corner 150 150 3")},
      {"undo and redo in a row continue from the last knot again", Empty,
       [](History& h) {
         h.Click(20, 20);
         h.Click(60, 20);
         h.Click(100, 20);
         h.Undo(80, 80);
         h.Undo(80, 80);
         h.Redo(80, 80);
         h.Redo(80, 80);
         h.Click(100, 60);
       },
       0x10001, true,
       Page(
           "curve selected / corner 20 20 2 / corner 60 20 2 / corner 100 20 2 / corner 100 60 3")},
      // Growing before the first knot: the end knot stays knot 0.
      {"undo while growing before the first knot", existing,
       [](History& h) {
         h.Click(100, 100);
         h.Click(60, 100);
         h.Click(20, 100);
         h.Undo(60, 60);
         h.Click(60, 60);
       },
       0x10001, true,
       Page("curve selected / corner 60 60 3 / corner 60 100 2 / corner 100 100 2 / "
            "corner 140 100 2")},
      {"undo in break mode and outside", Empty,
       [](History& h) {
         h.Click(20, 20);
         h.Click(60, 20);
         h.Click(100, 20);
         kavtest::SetKeysDown({VK_CONTROL});
         h.host.Send(EventKeyDown, 100, 20, VK_CONTROL);
         h.Undo(100, 20);
         EXPECT_EQ(h.host.holder.GetCondition(), 0x10004);
         kavtest::SetKeysDown({});
         h.host.Send(EventKeyUp, 100, 20, VK_CONTROL);
         h.Send(EventMove, 300, 20);
         h.Undo(300, 20);
         EXPECT_EQ(h.host.holder.GetCondition(), 0x10005);
         h.Send(EventMove, 20, 100);
         h.Click(20, 100);
       },
       0x10001, true, Page("curve selected / corner 20 20 2 / corner 20 100 3")},
      // The continued curve's own step is not the stroke's: undoing the
      // stroke's only knot ends it, and the curve is as it was then.
      {"a continued stroke ends with its last knot undone", existing,
       [](History& h) {
         h.Click(140, 100);
         h.Click(180, 100);
         h.Undo(180, 150);
       },
       0x10000, false, Page("curve selected / corner 100 100 2 / corner 140 100 3")},
      // Nothing of the stroke is left to undo: it ends rather than keep
      // indices into what the host may take away next.
      {"undoing the continued curve's own step ends the stroke", existing,
       [](History& h) {
         h.Click(140, 100);
         h.Undo(180, 150);
       },
       0x10000, false, existing},
  };
  for (const Case& c : cases) {
    kavtest::KeysUp keysUp;
    Host host(c.start);
    History history(host);
    c.play(history);
    EXPECT_EQ(host.holder.GetCondition(), c.condition) << c.name;
    EXPECT_EQ(host.holder.IsOperating(), c.operating) << c.name;
    EXPECT_EQ(Show(TableOf(host.path)), Show(c.end)) << c.name;
  }
}

// A knot per undo step: the host records one after each release.
TEST(PenUndo, EachKnotIsOneStep) {
  Host host(Empty);
  History history(host);
  history.Click(20, 20);
  history.Click(60, 20);
  history.Click(100, 20);
  EXPECT_EQ(history.copies.size(), 4u);
  EXPECT_EQ(history.copies[2], Page("curve selected / corner 20 20 2 / corner 60 20 3"));
}

}  // namespace
