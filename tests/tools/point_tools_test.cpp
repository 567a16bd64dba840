// The four point tools (add point, delete point, convert direction point,
// cut), driven as a host drives them: events through the tool holder on a
// graph over a device context, with the keys a user holds, and the path
// read back as a table after each gesture.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <ostream>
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
#include "tools/change_control.h"
#include "tools/cut.h"
#include "tools/delete_point.h"
#include "tools/insert_knot.h"
#include "tools/tool_holder.h"

namespace {

using namespace tooltest;

// The host: a view of Size × Size pixels mapped one to one onto path units,
// a holder on the built-in table (entry) or on a table of one tool.
struct Host : kavtest::ToolHost {
  Host(const Bytes& start, int entry) : ToolHost(start, Size, Paper) { SelectEntry(entry); }
  Host(const Bytes& start, int kind, int option) : ToolHost(start, Size, Paper) {
    SelectOnly(kind, option);
  }
};

using Step = kavtest::GestureStep;

struct Gesture {
  const char* name;
  int entry;              // of the built-in table; -1: the one tool below
  int kind;               // the one tool's kind and option
  int option;             //
  std::vector<int> keys;  // held throughout
  Bytes start;
  std::vector<Step> steps;
  Bytes end;
  bool modified;
};

constexpr int AddPoint = 3, DeletePoint = 4, Convert = 5, Cut = 6;

// Knot flags: 1 selected, 2 smooth, 4 forward out, 8 backward out; so 3 a
// selected smooth knot without direction points, 0xF one with both out.
//
// A builder on the view's page, for the paths the cases compute; fixed
// paths are path text through Page(items).
Table Blank() { return Table().Begin(0, 0, Size, Size); }

// f, configuration real 0, of the way from (60,20) to the anchors at 20 and
// 100: 60 ± 40 × 0.5522847498307935.
constexpr double Near = 60 - 40 * 0.5522847498307935, Far = 60 + 40 * 0.5522847498307935;

std::vector<Gesture> Gestures() {
  const Bytes line = Page("curve selected / corner 20 20 2 / corner 100 20 2");
  const Bytes three = Page("curve selected / corner 20 20 2 / corner 60 20 2 / corner 100 20 2");
  // Both direction points of the first knot out along the line, the forward
  // one at (80,60).
  const auto smooth = [](std::uint32_t flags, std::uint32_t next = 2) {
    return Blank()
        .Curve(true, false)
        .Knot(40, 60, 60, 60, 80, 60, flags)
        .Corner(120, 60, next)
        .End()
        .bytes;
  };
  const auto corner = [](std::uint32_t flags, std::uint32_t next) {
    return Blank().Curve(true, false).Corner(60, 60, flags).Corner(120, 60, next).End().bytes;
  };
  const auto pulled = [](double bx, double by, double fx, double fy, std::uint32_t flags,
                         std::uint32_t next) {
    return Blank()
        .Curve(true, false)
        .Knot(bx, by, 60, 60, fx, fy, flags)
        .Corner(120, 60, next)
        .End()
        .bytes;
  };
  const Bytes triangle =
      Page("curve selected closed / corner 20 20 2 / corner 100 20 2 / corner 100 100 2");

  return {
      // Add point.
      {"AddPointOnAStraightSegmentGivesAKnotWithoutDirectionPoints",
       AddPoint,
       0,
       0,
       {},
       line,
       {{EventMove, 60, 20, 0x30001, false},
        {EventPress, 60, 20, 0x30001, true},
        {EventRelease, 60, 20, 0x30001, false}},
       Page("curve selected / corner 20 20 2 / corner 60 20 3 / corner 100 20 2"),
       true},
      {"AddPointWithAHeldGivesDirectionPointsAlongTheSegment",
       AddPoint,
       0,
       0,
       {'A'},
       line,
       {{EventMove, 60, 20, 0x30001, false},
        {EventPress, 60, 20, 0x30001, true},
        {EventRelease, 60, 20, 0x30001, false}},
       Blank()
           .Curve(true, false)
           .Corner(20, 20, 2)
           .Knot(Near, 20, 60, 20, Far, 20, 0xF)
           .Corner(100, 20, 2)
           .End()
           .bytes,
       true},
      // (20,60) (20,20) (100,20) (100,60) halved: (20,40) (40,30) | (60,30)
      // | (80,30) (100,40), the same curve in two pieces.
      {"AddPointOnACurvedSegmentSplitsItInPlace",
       AddPoint,
       0,
       0,
       {},
       Page("curve selected / knot 20 60 20 60 20 20 0x6 / knot 100 20 100 60 100 60 0xA"),
       {{EventMove, 60, 30, 0x30001, false},
        {EventPress, 60, 30, 0x30001, true},
        {EventRelease, 60, 30, 0x30001, false}},
       Page("curve selected / knot 20 60 20 60 20 40 0x6 / knot 40 30 60 30 80 30 0xF / knot 100 "
            "40 100 60 100 60 0xA"),
       true},
      // After the release the pointer is over the pulled forward point,
      // which only the move tool's hover finds.
      {"AddPointThenDragPullsTheNewKnotsPointsOutSymmetrically",
       AddPoint,
       0,
       0,
       {},
       line,
       {{EventPress, 60, 20, 0x30000, true},
        {EventDragStart, 60, 20, 0x2000C, true},
        {EventMove, 80, 40, 0x2000C, true},
        {EventRelease, 80, 40, 0x20008, false}},
       Page("curve selected / corner 20 20 2 / knot 40 0 60 20 80 40 0xF / corner 100 20 2"),
       true},
      {"AddPointCancelledAfterThePressKeepsTheKnot",
       AddPoint,
       0,
       0,
       {},
       line,
       {{EventPress, 60, 20, 0x30000, true}, {EventKeyDown, 60, 20, 0x30001, false, VK_ESCAPE}},
       Page("curve selected / corner 20 20 2 / corner 60 20 3 / corner 100 20 2"),
       true},
      // With S held (option 0x200) an anchor is the move tool's.
      {"AddPointWithSHeldDragsAnAnchorAsTheMoveTool",
       AddPoint,
       0,
       0,
       {'S'},
       line,
       {{EventMove, 100, 20, 0x20007, false},
        {EventPress, 100, 20, 0x20001, true},
        {EventDragStart, 100, 20, 0x20001, true},
        {EventMove, 110, 30, 0x20001, true},
        {EventRelease, 110, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 110 30 3"),
       true},
      {"AddPointOnNothingDrawsTheMoveToolsFrameAndIdlesAsItself",
       AddPoint,
       0,
       0,
       {},
       line,
       {{EventPress, 150, 150, 0x2000B, true}, {EventRelease, 150, 150, 0x30000, false}},
       Page("curve / corner 20 20 2 / corner 100 20 2"),
       true},

      // Delete point.
      {"DeletePointOnTheMiddleAnchorLeavesTwoKnots",
       DeletePoint,
       0,
       0,
       {},
       three,
       {{EventMove, 60, 20, 0x40001, false},
        {EventPress, 60, 20, 0x40001, false},
        {EventRelease, 60, 20, 0x40001, false},
        {EventMove, 150, 150, 0x40000, false}},
       Page("curve selected / corner 20 20 2 / corner 100 20 2"),
       true},
      // One knot left: open; none left: the curve stays, empty (which a
      // table does not carry; below).
      {"DeletePointOnAClosedTwoKnotCurveOpensItThenEmptiesIt",
       DeletePoint,
       0,
       0,
       {},
       Page("curve selected closed / corner 20 20 3 / corner 60 60 2"),
       {{EventPress, 60, 60, 0x40000, false},
        {EventMove, 20, 20, 0x40001, false},
        {EventPress, 20, 20, 0x40001, false},
        {EventMove, 20, 20, 0x40000, false}},
       Page(""),
       true},
      // Only the ends of an unselected curve are found: the first press
      // selects it (alone), the second deletes.
      {"DeletePointOnAnUnselectedCurvesEndFirstSelectsTheCurve",
       DeletePoint,
       0,
       0,
       {},
       Page("curve / corner 20 20 2 / corner 60 20 2 / corner 100 20 2 / curve selected / corner "
            "20 80 3 / corner 60 80 2"),
       {{EventMove, 100, 20, 0x40001, false},
        {EventPress, 100, 20, 0x40001, false},
        {EventPress, 100, 20, 0x40001, false}},
       Page("curve selected / corner 20 20 2 / corner 60 20 2 / curve / corner 20 80 2 / corner 60 "
            "80 2"),
       true},
      {"DeletePointOnADirectionPointRetractsItAndTheKnotStopsBeingSmooth",
       DeletePoint,
       0,
       0,
       {},
       smooth(0xF),
       {{EventMove, 80, 60, 0x40002, false}, {EventPress, 80, 60, 0x40002, false}},
       pulled(40, 60, 60, 60, 0x9, 2),
       true},
      // A segment is not the tool's own: the move tool drags the curve.
      {"DeletePointOnASegmentDragsItAsTheMoveTool",
       DeletePoint,
       0,
       0,
       {},
       line,
       {{EventMove, 60, 20, 0x20009, false},
        {EventPress, 60, 20, 0x20005, true},
        {EventDragStart, 60, 20, 0x20005, true},
        {EventMove, 70, 30, 0x20005, true},
        {EventRelease, 70, 30, 0x20009, false},
        {EventMove, 150, 150, 0x40000, false}},
       Page("curve selected / corner 30 30 2 / corner 110 30 2"),
       true},

      // Convert direction point, grab style 0 (drag).
      {"ConvertClickOnASmoothAnchorRetractsBoth",
       Convert,
       0,
       0,
       {},
       smooth(0xF),
       {{EventMove, 60, 60, 0x50001, false},
        {EventPress, 60, 60, 0x50001, true},
        {EventRelease, 60, 60, 0x50002, false}},
       corner(1, 2),
       true},
      // The press selects the unselected knot alone.
      {"ConvertDragOnACornerAnchorPullsOutASymmetricPair",
       Convert,
       0,
       0,
       {},
       corner(2, 3),
       {{EventMove, 60, 60, 0x50002, false},
        {EventPress, 60, 60, 0x50002, true},
        {EventDragStart, 60, 60, 0x2000C, true},
        {EventMove, 80, 70, 0x2000C, true},
        {EventRelease, 80, 70, 0x50003, false}},
       pulled(40, 50, 80, 70, 0xF, 2),
       true},
      {"ConvertCancelledAfterThePressKeepsTheCorner",
       Convert,
       0,
       0,
       {},
       smooth(0xF),
       {{EventPress, 60, 60, 0x50000, true}, {EventKeyDown, 60, 60, 0x50002, false, VK_ESCAPE}},
       corner(1, 2),
       true},
      {"ConvertClickOnACornerAnchorOnlySelectsIt",
       Convert,
       0,
       0,
       {},
       corner(2, 3),
       {{EventPress, 60, 60, 0x50000, true}, {EventRelease, 60, 60, 0x50002, false}},
       corner(3, 2),
       true},
      {"ConvertDragOnADirectionPointMovesItAlone",
       Convert,
       0,
       0,
       {},
       smooth(0xF),
       {{EventMove, 80, 60, 0x50003, false},
        {EventPress, 80, 60, 0x50003, true},
        {EventDragStart, 80, 60, 0x20004, true},
        {EventMove, 80, 80, 0x20004, true},
        {EventRelease, 80, 80, 0x50004, false}},
       pulled(40, 60, 80, 80, 0xD, 2),
       true},
      {"ConvertClickOnADirectionPointOnlyBreaksThePair",
       Convert,
       0,
       0,
       {},
       smooth(0xF),
       {{EventPress, 80, 60, 0x50000, true}, {EventRelease, 80, 60, 0x50004, false}},
       smooth(0xD),
       true},
      {"ConvertOverAnUnselectedCurvesEndShowsIdle",
       Convert,
       0,
       0,
       {},
       Page("curve / corner 20 20 2 / corner 60 20 2"),
       {{EventMove, 20, 20, 0x50000, false}, {EventMove, 40, 20, 0x20009, false}},
       Page("curve / corner 20 20 2 / corner 60 20 2"),
       false},
      {"ConvertOnNothingDrawsTheMoveToolsFrame",
       Convert,
       0,
       0,
       {},
       corner(3, 3),
       {{EventPress, 150, 150, 0x2000B, true}, {EventRelease, 150, 150, 0x50000, false}},
       Page("curve / corner 60 60 2 / corner 120 60 2"),
       true},
      // Grab style 1 (carry): the pulled points follow without the button.
      {"ConvertCarryOnACornerAnchorCarriesANewPairUntilThePress",
       -1,
       Convert,
       1,
       {},
       corner(3, 2),
       {{EventPress, 60, 60, 0x2000C, true},
        {EventRelease, 60, 60, 0x2000C, true},
        {EventMove, 80, 70, 0x2000C, true},
        {EventPress, 80, 70, 0x50003, false}},
       pulled(40, 50, 80, 70, 0xF, 2),
       true},
      {"ConvertCarryOnASmoothAnchorOnlyRetractsBoth",
       -1,
       Convert,
       1,
       {},
       smooth(0xF),
       {{EventPress, 60, 60, 0x50000, false}, {EventRelease, 60, 60, 0x50000, false}},
       corner(1, 2),
       true},
      {"ConvertCarryOnADirectionPointCarriesItAlone",
       -1,
       Convert,
       1,
       {},
       smooth(0xF),
       {{EventPress, 80, 60, 0x20004, true},
        {EventRelease, 80, 60, 0x20004, true},
        {EventMove, 80, 80, 0x20004, true},
        {EventPress, 80, 80, 0x50004, false}},
       pulled(40, 60, 80, 80, 0xD, 2),
       true},
      // Grab style 2 (either): a click starts carrying, a drag drags.
      {"ConvertEitherClickOnACornerAnchorCarriesANewPair",
       -1,
       Convert,
       2,
       {},
       corner(3, 2),
       {{EventPress, 60, 60, 0x50000, true},
        {EventRelease, 60, 60, 0x2000C, true},
        {EventMove, 80, 70, 0x2000C, true},
        {EventPress, 80, 70, 0x50003, false}},
       pulled(40, 50, 80, 70, 0xF, 2),
       true},
      {"ConvertEitherClickOnASmoothAnchorMakesACorner",
       -1,
       Convert,
       2,
       {},
       smooth(0xF),
       {{EventPress, 60, 60, 0x50000, true}, {EventRelease, 60, 60, 0x50002, false}},
       corner(1, 2),
       true},
      {"ConvertEitherClickOnADirectionPointCarriesIt",
       -1,
       Convert,
       2,
       {},
       smooth(0xF),
       {{EventPress, 80, 60, 0x50000, true},
        {EventRelease, 80, 60, 0x20004, true},
        {EventMove, 80, 80, 0x20004, true},
        {EventPress, 80, 80, 0x50004, false}},
       pulled(40, 60, 80, 80, 0xD, 2),
       true},
      {"ConvertEitherDragOnADirectionPointDragsIt",
       -1,
       Convert,
       2,
       {},
       smooth(0xF),
       {{EventPress, 80, 60, 0x50000, true},
        {EventDragStart, 80, 60, 0x20004, true},
        {EventMove, 80, 80, 0x20004, true},
        {EventRelease, 80, 80, 0x50004, false}},
       pulled(40, 60, 80, 80, 0xD, 2),
       true},

      // Cut. The tool never operates; its condition stays "over a segment"
      // once it has been.
      {"CutAnOpenCurveGivesTwoPiecesSharingTheCutPoint",
       Cut,
       0,
       0,
       {},
       line,
       {{EventMove, 150, 150, 0x60000, false},
        {EventMove, 60, 20, 0x60001, false},
        {EventPress, 60, 20, 0x60001, false},
        {EventRelease, 60, 20, 0x60001, false},
        {EventMove, 150, 150, 0x60001, false}},
       Page("curve / corner 20 20 2 / corner 60 20 2 / curve selected / corner 60 20 3 / corner "
            "100 20 2"),
       true},
      {"CutAClosedCurveOpensItAtTheCutPoint",
       Cut,
       0,
       0,
       {},
       triangle,
       {{EventPress, 60, 20, 0x60000, false}},
       Page("curve selected / corner 60 20 2 / corner 100 20 2 / corner 100 100 2 / corner 20 20 2 "
            "/ corner 60 20 3"),
       true},
      // A held: option 1.
      {"CutWithAHeldRemovesTheClosingSegmentWithoutAddingAKnot",
       Cut,
       0,
       0,
       {'A'},
       triangle,
       {{EventMove, 60, 60, 0x60001, false}, {EventPress, 60, 60, 0x60001, false}},
       Page("curve selected / corner 20 20 2 / corner 100 20 2 / corner 100 100 2"),
       true},
      {"CutWithAHeldSplitsAnOpenCurveBetweenTheSegmentsKnots",
       Cut,
       0,
       0,
       {'A'},
       three,
       {{EventMove, 80, 20, 0x60001, false}, {EventPress, 80, 20, 0x60001, false}},
       Page("curve selected / corner 20 20 2 / corner 60 20 2 / curve selected / corner 100 20 2"),
       true},
      {"CutOnNothingChangesNothing",
       Cut,
       0,
       0,
       {},
       line,
       {{EventPress, 150, 150, 0x60000, false}},
       line,
       false},
  };
}

void PrintTo(const Gesture& g, std::ostream* os) { *os << g.name; }

class PointGesture : public ::testing::TestWithParam<Gesture> {};

TEST_P(PointGesture, LeavesThePathAndReportsTheConditions) {
  const Gesture& g = GetParam();
  kavtest::KeysUp keysUp;
  std::unique_ptr<Host> host = g.entry >= 0 ? std::make_unique<Host>(g.start, g.entry)
                                            : std::make_unique<Host>(g.start, g.kind, g.option);
  if (g.keys.size() == 1) kavtest::SetKeysDown({g.keys[0]});
  kavtest::RunSteps(*host, g.steps, kavtest::StepChecksStop);
  EXPECT_EQ(Show(TableOf(host->path)), Show(g.end));
  EXPECT_EQ(host->holder.DidModify(), g.modified);
}

INSTANTIATE_TEST_SUITE_P(Point, PointGesture, ::testing::ValuesIn(Gestures()),
                         kavtest::GestureName());

// The last knot deleted: the curve stays in the group without knots, and
// the tool goes on drawing and searching around it.
TEST(DeletePoint, LeavesACurveWithoutKnotsInItsGroup) {
  Host host(Page("curve selected / corner 20 20 3"), DeletePoint);
  host.Send(EventPress, 20, 20);
  ASSERT_EQ(host.path.GetCurveCount(), 1);
  EXPECT_EQ(host.path.GetKnotCount(0), 0);
  EXPECT_TRUE(host.path.IsCurveSelected(0));
  host.Show();
  host.Send(EventMove, 20, 20);
  EXPECT_EQ(host.holder.GetCondition(), 0x40000);
  host.Send(EventPress, 20, 20);
  EXPECT_EQ(host.holder.GetCondition(), 0x2000B) << "nothing there: the move tool's frame";
  host.Send(EventRelease, 20, 20);
  EXPECT_FALSE(host.holder.IsOperating());
  EXPECT_EQ(host.path.GetCurveCount(), 1);
}

// Holds the keys of the binding that takes column c (1 Ctrl, 2 Shift,
// 3 Ctrl+Shift, 4..7 A, S, D, F); column 0 holds none.
void HoldColumn(int c) {
  switch (c) {
    case 1:
      kavtest::SetKeysDown({VK_CONTROL});
      break;
    case 2:
      kavtest::SetKeysDown({VK_SHIFT});
      break;
    case 3:
      kavtest::SetKeysDown({VK_CONTROL, VK_SHIFT});
      break;
    case 4:
      kavtest::SetKeysDown({'A'});
      break;
    case 5:
      kavtest::SetKeysDown({'S'});
      break;
    case 6:
      kavtest::SetKeysDown({'D'});
      break;
    case 7:
      kavtest::SetKeysDown({'F'});
      break;
    default:
      kavtest::SetKeysDown({});
      break;
  }
}

// The condition a tool of kind may report: its own, or the move tool's
// where it is built on it; only states that the kind has.
bool Consistent(int kind, int condition) {
  static const int lastState[] = {0, 5, 0xC, 1, 2, 4, 1, 1, 3};
  const int shown = condition >> 16, state = condition & 0xFFFF;
  const bool onMove = kind == kav::KindMove || kind == kav::KindInsertKnot ||
                      kind == kav::KindDeletePoint || kind == kav::KindChangeControl;
  if (shown != kind && !(onMove && shown == kav::KindMove)) return false;
  return state <= lastState[shown];
}

// Every column of the point tools' entries, each gesture on each kind of
// item of a populated path: the holder ends idle, on the entry and the
// column the held keys name, with that cell's tool and a condition of it.
TEST(PointTools, EveryColumnOfTheirEntriesEndsAGestureIdleAndConsistent) {
  const Bytes start = Page(
      "curve selected / knot 40 60 60 60 80 60 0xF / corner 120 60 2 / corner 160 60 3 / curve "
      "closed / corner 20 120 2 / corner 60 120 2 / corner 60 160 2 / group / curve selected / "
      "corner 120 120 3 / corner 160 160 3 / end");
  struct Spot {
    const char* name;
    int x, y;
  } const spots[] = {{"anchor", 60, 60},        {"direction point", 80, 60},
                     {"inner anchor", 120, 60}, {"segment", 140, 60},
                     {"other curve", 40, 120},  {"other curve's corner", 60, 120},
                     {"sub-group", 140, 140},   {"nothing", 100, 180}};
  kavtest::KeysUp keysUp;
  for (int entry = AddPoint; entry <= Cut; ++entry) {
    for (int column = 0; column < kav::ToolColumns; ++column) {
      const int* cell = &kav::BuiltInToolTable[entry * kav::ToolEntryInts + 2 * column];
      for (const Spot& spot : spots) {
        SCOPED_TRACE(testing::Message()
                     << "entry " << entry << " column " << column << " on " << spot.name);
        kavtest::SetKeysDown({});
        Host host(start, entry);
        HoldColumn(column);
        host.Send(EventMove, spot.x, spot.y);
        EXPECT_EQ(host.holder.GetCurrentIndex(), entry);
        EXPECT_EQ(host.holder.GetCurrentColumn(), column);
        EXPECT_EQ(host.holder.GetCurrentKind(), cell[0]);
        EXPECT_EQ(host.holder.GetToolOption(-1, -1), cell[1]);
        EXPECT_TRUE(Consistent(cell[0], host.holder.GetCondition()))
            << std::hex << host.holder.GetCondition();
        host.Send(EventPress, spot.x, spot.y);
        EXPECT_TRUE(Consistent(cell[0], host.holder.GetCondition()));
        host.Send(EventDragStart, spot.x, spot.y);
        host.Send(EventMove, spot.x + 10, spot.y + 7);
        EXPECT_TRUE(Consistent(cell[0], host.holder.GetCondition()));
        host.Send(EventRelease, spot.x + 10, spot.y + 7);
        EXPECT_FALSE(host.holder.IsOperating());
        EXPECT_FALSE(host.holder.IsCapturing());
        EXPECT_TRUE(host.holder.CanStop());
        EXPECT_EQ(host.holder.GetCurrentKind(), cell[0]);
        EXPECT_TRUE(Consistent(cell[0], host.holder.GetCondition()))
            << std::hex << host.holder.GetCondition();
        host.Show();
      }
    }
  }
}

// A knot kept from the press that the host took away before the drag: the
// drag fails with the index error, the tool stays operating, and a cancel
// still ends it.
TEST(PointTools, AStaleKnotFailsTheDragAndCancelStillEndsIt) {
  const Bytes line = Page("curve selected / corner 20 20 3 / corner 100 20 2");
  struct Case {
    int entry, x, y;
  } const cases[] = {{AddPoint, 60, 20}, {Convert, 20, 20}};
  for (const Case& c : cases) {
    Host host(line, c.entry);
    host.Send(EventPress, c.x, c.y);
    ASSERT_TRUE(host.holder.IsOperating()) << c.entry;
    host.path.DeleteCurve(0);
    EXPECT_EQ(kavtest::CodeOf([&] { host.Send(EventDragStart, c.x, c.y); }), KV_ERROR_INDEX)
        << c.entry;
    EXPECT_TRUE(host.holder.IsOperating()) << c.entry;
    host.holder.Cancel(&host.path, &host.graph);
    EXPECT_FALSE(host.holder.IsOperating()) << c.entry;
    EXPECT_EQ(host.holder.GetCondition(), c.entry << 16) << c.entry;
  }
}

// The pixels of a fresh view with path drawn by a redraw sequence, through
// the holder's current tool when there is one.
std::vector<COLORREF> Drawn(kav::Path& path, kav::ToolHolder* holder) {
  kavtest::View view(Size, Size, Paper);
  kav::Graph graph;
  graph.SetViewDC(view.dc());
  graph.SetViewRect({0, 0, Size, Size});
  graph.SetBoundRect({0, 0, Size, Size});
  kav::Redraw r;
  r.SetPath(&path);
  r.SetGraph(&graph);
  if (holder) r.SetTool(holder);
  r.Draw();
  r.End();
  return view.Pixels();
}

// Idle or in the middle of a gesture, each tool draws the path as it is.
TEST(PointTools, DrawThePathInEveryState) {
  const Bytes start =
      Page("curve selected / knot 40 60 60 60 80 60 0xF / corner 120 60 2 / corner 160 100 3");
  struct Case {
    const char* name;
    int entry;
    int press;  // 0: no press; 1 at (x, y)
    int x, y;
  } const cases[] = {
      {"add point idle", AddPoint, 0, 0, 0},
      {"add point after the press", AddPoint, 1, 100, 60},
      {"add point as the move tool", AddPoint, 1, 160, 100},
      {"delete point idle", DeletePoint, 0, 0, 0},
      {"delete point as the move tool", DeletePoint, 1, 100, 60},
      {"convert idle", Convert, 0, 0, 0},
      {"convert pressed on an anchor", Convert, 1, 60, 60},
      {"convert pressed on a direction point", Convert, 1, 80, 60},
      {"cut idle", Cut, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Host host(start, c.entry);
    if (c.press) host.Send(EventPress, c.x, c.y);
    EXPECT_EQ(host.holder.IsOperating(), c.press != 0) << c.name;
    const std::vector<COLORREF> plain = Drawn(host.path, nullptr);
    EXPECT_TRUE(Drawn(host.path, &host.holder) == plain) << c.name;
    EXPECT_FALSE(plain == std::vector<COLORREF>(plain.size(), Paper)) << c.name;
  }
}

}  // namespace
