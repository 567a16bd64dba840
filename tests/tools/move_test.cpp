// The move tool and its direction-point extension, driven as a host drives
// them: events through the tool holder on a graph over a device context, the
// path read back as a table after each gesture.
#include "tools/move.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/config.h"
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
#include "tools/extend.h"
#include "tools/tool_holder.h"

namespace {

using namespace tooltest;

// The host: a view of Size × Size pixels mapped one to one onto path units.
struct Host : kavtest::ToolHost {
  // The maker decides which tool class stands behind the holder: the move cases take the default,
  // the extension cases pass MakeExtender and otherwise run on the same host.
  Host(const Bytes& start, int option, kav::ToolMaker maker = kav::MakeTool)
      : ToolHost(start, Size, Paper, maker) {
    // As the cases below use the option word, bits 0-1 choose the grab style (0 drag, 1 carry, 2
    // either), bits 2-3 the segment style, 0x10 the extra moves, and 0x80 makes a press toggle the
    // selection. Bits 8-10 matter to the Extender alone.
    SelectOnly(kav::KindMove, option);
  }
};

using kavtest::Gesture;

// Flags of the knots: 2 smooth, 3 selected and smooth; 0xF also both
// direction points out, 0xD the same without Smooth.
std::vector<Gesture> Gestures() {
  // The curve is selected but none of its knots is, so a press on an anchor has to change the
  // selection before it can drag anything.
  const Bytes line = Page("curve selected / corner 20 20 2 / corner 60 20 2 / corner 100 20 2");
  // A's last end over B's first end, which has both direction points out.
  const auto twoCurves = [](std::uint32_t targetFlags, double bx = 90, double by = 60) {
    // A's last knot starts at (60, 50) and B's first at (100, 50). A move to (99, 51) comes within
    // a pixel of B's end, so the dragged knot lands on (100, 50) exactly and takes the direction
    // points too; with the target flagged 0xF it stays at (99, 51). The default backward point
    // (90, 60) mirrors the forward point (110, 40), while 100, 50 puts it on the anchor, which
    // goes with flags 0x6: forward point out, backward point in.
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Corner(20, 50, 2)
        .Corner(60, 50, 3)
        .Curve(false, false)
        .Knot(bx, by, 100, 50, 110, 40, targetFlags)
        .Corner(140, 50, 2)
        .End()
        .bytes;
  };
  // The flags of the first knot decide what Shift does to the second. Unselected (2), it is the
  // fixed centre: the offset (40, 9) becomes (41, 0), so the end lands at 20 + 41 = 61, level with
  // its neighbour. Selected (3), it travels along, and both knots simply go down by 9.
  const auto corner = [](std::uint32_t firstFlags) {
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Corner(20, 20, firstFlags)
        .Corner(60, 20, 3)
        .End()
        .bytes;
  };
  // A frame from (90, 90) to (120, 110) takes in the knot at (100, 100) and nothing else. The
  // first curve starts out selected so that the cases also show the old selection being dropped on
  // completion, and kept when the frame is cancelled.
  const Bytes marquee = Page(
      "curve selected / corner 20 20 3 / corner 60 20 3 / "
      "curve / corner 100 100 2 / corner 140 100 2 / "
      "curve / corner 20 150 2 / corner 60 150 2");
  // Segment 0 of A runs from (20,20) to (60,20); B is selected as well, and
  // so is the sub-group.
  const auto segments = [](int ay, int by, int ky, int gy) {
    // Each argument is a height: ay for the two knots of the grabbed segment, ky for the third
    // knot of the same curve, by for curve B and gy for the sub-group. The drag goes 10 down, so
    // an expected table tells who moved by which heights grew: segments(30, 60, 30, 160) means all
    // of A and the sub-group, but not B. Style 2 separates ay from ky, which is why they are two
    // arguments.
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Corner(20, ay, 3)
        .Corner(60, ay, 3)
        .Corner(100, ky, 3)
        .Curve(true, false)
        .Corner(20, by, 2)
        .Corner(60, by, 2)
        .Group(true)
        .Curve(true, false)
        .Corner(150, gy, 3)
        .Corner(180, gy, 3)
        .GroupEnd()
        .End()
        .bytes;
  };
  // The anchor stays at (60, 60), and the arguments place the backward point, then the forward
  // one. With Shift the pointer at (100, 69) is (40, 9) off the anchor and 41 away, so the forward
  // point goes to (101, 60). The backward point stays at (35, 60) there, because 0xD lacks the
  // smooth bit.
  const auto direction = [](double bx, double by, double fx, double fy, std::uint32_t flags) {
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Knot(bx, by, 60, 60, fx, fy, flags)
        .Corner(120, 60, 2)
        .End()
        .bytes;
  };
  // A free curve, knot 1 unselected; G1 selected, G2 not.
  const auto groups = [](int k0, int k1, int g1, int g2) {
    // Again the arguments are heights, one for each knot of the free curve and one for each
    // sub-group. G2's knots carry the selected flag although the group does not, so a drag of the
    // selection must leave them at 150. Dragging G1 by 10 gives groups(30, 30, 110, 150) when the
    // free curve moves whole, and groups(30, 20, 110, 150) under 0x10, when just its selected knot
    // goes along.
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Corner(20, k0, 3)
        .Corner(60, k1, 2)
        .Group(true)
        .Curve(true, false)
        .Corner(100, g1, 3)
        .Corner(140, g1, 3)
        .GroupEnd()
        .Group(false)
        .Curve(true, false)
        .Corner(100, g2, 3)
        .Corner(140, g2, 3)
        .GroupEnd()
        .End()
        .bytes;
  };

  // A case gives its name, the option word, the path before, the steps, the path after, and a flag
  // that is false just where the path is to stay as it was. A step gives the event, the pointer,
  // the condition expected after it, whether the gesture is then still going on, and the key held,
  // if there is one. In the carrying cases the gesture outlasts the release and the next press
  // ends it, so the flag stays true across a release there.
  return {
      {"APressOnAnUnselectedAnchorSelectsOnlyItAndTheDragMovesIt",
       0,
       line,
       {{EventPress, 60, 20, 0x20001, true},
        {EventDragStart, 60, 20, 0x20001, true},
        {EventMove, 70, 30, 0x20001, true},
        {EventRelease, 70, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 70 30 3 / corner 100 20 2"),
       true},
      {"APressOnOneOfSeveralSelectedKnotsDragsThemTogether",
       0,
       Page("curve selected / corner 20 20 3 / corner 60 20 3 / corner 100 20 2"),
       {{EventPress, 60, 20, 0x20001, true},
        {EventDragStart, 60, 20, 0x20001, true},
        {EventMove, 65, 25, 0x20001, true},
        {EventRelease, 65, 25, 0x20007, false}},
       Page("curve selected / corner 25 25 3 / corner 65 25 3 / corner 100 20 2"),
       true},
      // The press that deselects leaves the tool idle at once; the click
      // on the unselected end adds it and drags it alone.
      {"ToggleDeselectsASelectedAnchorAndDragsAnUnselectedOne",
       0x80,
       Page("curve selected / corner 20 20 2 / corner 60 20 3 / corner 100 20 2"),
       {{EventPress, 60, 20, 0x20001, false},
        {EventRelease, 60, 20, 0x20001, false},
        {EventPress, 100, 20, 0x20001, true},
        {EventDragStart, 100, 20, 0x20001, true},
        {EventMove, 110, 30, 0x20001, true},
        {EventRelease, 110, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 60 20 2 / corner 110 30 3"),
       true},
      {"CarryFirstSelectsThenPicksUpAndPutsDown",
       1,
       line,
       {{EventPress, 60, 20, 0x20001, false},
        {EventRelease, 60, 20, 0x20001, false},
        {EventPress, 60, 20, 0x20001, true},
        {EventRelease, 60, 20, 0x20001, true},
        {EventMove, 70, 25, 0x20001, true},
        {EventMove, 80, 30, 0x20001, true},
        {EventPress, 80, 30, 0x20007, false},
        {EventRelease, 80, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 80 30 3 / corner 100 20 2"),
       true},
      // The knot takes the target's points while over it; the release
      // merges the two ends into the target's knot.
      {"AnEndDroppedOnAnotherCurvesEndJoinsThem",
       0,
       twoCurves(0xE),
       {{EventPress, 60, 50, 0x20001, true},
        {EventDragStart, 60, 50, 0x20001, true},
        {EventMove, 99, 51, 0x20002, true},
        {EventRelease, 99, 51, 0x20007, false}},
       Page("curve selected / corner 20 50 2 / knot 90 60 100 50 110 40 0xE / corner 140 50 2"),
       true},
      {"AnEndLeavesTheTargetAgainWithItsOwnPoints",
       0,
       twoCurves(0xE),
       {{EventPress, 60, 50, 0x20001, true},
        {EventDragStart, 60, 50, 0x20001, true},
        {EventMove, 99, 51, 0x20002, true},
        {EventMove, 80, 70, 0x20001, true},
        {EventRelease, 80, 70, 0x20007, false}},
       Page("curve selected / corner 20 50 2 / corner 80 70 3 / "
            "curve / knot 90 60 100 50 110 40 0xE / corner 140 50 2"),
       true},
      // A cancel keeps the knot where it is: on the target, with the
      // target's points, reversed when both ends are last ends.
      {"OverAFirstEndTheKnotTakesItsPoints",
       0,
       twoCurves(0x6, 100, 50),
       {{EventPress, 60, 50, 0x20001, true},
        {EventDragStart, 60, 50, 0x20001, true},
        {EventMove, 99, 51, 0x20002, true},
        {EventKeyDown, 99, 51, 0x20007, false, VK_ESCAPE}},
       Page("curve selected / corner 20 50 2 / knot 100 50 100 50 110 40 0x6 / "
            "curve / knot 100 50 100 50 110 40 0x6 / corner 140 50 2"),
       true},
      {"OverALastEndTheKnotTakesItsPointsReversed",
       0,
       Page("curve selected / corner 20 50 2 / corner 60 50 3 / "
            "curve / corner 140 80 2 / knot 100 50 100 50 110 40 0x6"),
       {{EventPress, 60, 50, 0x20001, true},
        {EventDragStart, 60, 50, 0x20001, true},
        {EventMove, 99, 51, 0x20002, true},
        {EventKeyDown, 99, 51, 0x20007, false, VK_ESCAPE}},
       Page("curve selected / corner 20 50 2 / knot 110 40 100 50 100 50 0xA / "
            "curve / corner 140 80 2 / knot 100 50 100 50 110 40 0x6"),
       true},
      // Its Selected bit is set though its curve is not: a selected end
      // that the drag does not carry along.
      {"AnEndOverASelectedEndDoesNotSnap",
       0,
       twoCurves(0xF),
       {{EventPress, 60, 50, 0x20001, true},
        {EventDragStart, 60, 50, 0x20001, true},
        {EventMove, 99, 51, 0x20001, true},
        {EventRelease, 99, 51, 0x20007, false}},
       Page("curve selected / corner 20 50 2 / corner 99 51 3 / "
            "curve / knot 90 60 100 50 110 40 0xF / corner 140 50 2"),
       true},
      {"TheFirstEndDroppedOnTheLastClosesTheCurve",
       0,
       Page("curve selected / corner 20 20 3 / corner 60 20 2 / corner 60 60 2"),
       {{EventPress, 20, 20, 0x20001, true},
        {EventDragStart, 20, 20, 0x20001, true},
        {EventMove, 59, 59, 0x20003, true},
        {EventRelease, 59, 59, 0x20007, false}},
       Page("curve selected closed / corner 60 60 2 / corner 60 20 2"),
       true},
      // (40, 9) from the neighbour is 41 long and below 22.5 degrees.
      {"ShiftKeepsAnEndOnTheLinesThroughItsUnselectedNeighbour",
       0,
       corner(2),
       {{EventPress, 60, 20, 0x20001, true},
        {EventDragStart, 60, 20, 0x20001, true, VK_SHIFT},
        {EventMove, 60, 29, 0x20001, true, VK_SHIFT},
        {EventRelease, 60, 29, 0x20000, false, VK_SHIFT}},
       Page("curve selected / corner 20 20 2 / corner 61 20 3"),
       true},
      {"ShiftLeavesAnEndFreeWhenItsNeighbourIsSelected",
       0,
       corner(3),
       {{EventPress, 60, 20, 0x20001, true},
        {EventDragStart, 60, 20, 0x20001, true, VK_SHIFT},
        {EventMove, 60, 29, 0x20001, true, VK_SHIFT},
        {EventRelease, 60, 29, 0x20007, false, VK_SHIFT}},
       Page("curve selected / corner 20 29 3 / corner 60 29 3"),
       true},
      {"AFrameWithSelectOnlySelectsWhatItTouches",
       0,
       marquee,
       {{EventPress, 90, 90, 0x2000B, true},
        {EventDragStart, 90, 90, 0x2000B, true},
        {EventMove, 120, 110, 0x2000B, true},
        {EventRelease, 120, 110, 0x20000, false}},
       Page("curve / corner 20 20 2 / corner 60 20 2 / "
            "curve selected / corner 100 100 3 / corner 140 100 2 / "
            "curve / corner 20 150 2 / corner 60 150 2"),
       true},
      {"CancelDuringAFrameSelectsNothing",
       0,
       marquee,
       {{EventPress, 90, 90, 0x2000B, true},
        {EventDragStart, 90, 90, 0x2000B, true},
        {EventMove, 120, 110, 0x2000B, true},
        {EventKeyDown, 120, 110, 0x20000, false, VK_ESCAPE}},
       marquee,
       false},
      {"ASegmentDragMovesEverySelectedCurveAndTheSubGroups",
       0,
       segments(20, 60, 20, 150),
       {{EventPress, 40, 20, 0x20005, true},
        {EventDragStart, 40, 20, 0x20005, true},
        {EventMove, 40, 30, 0x20005, true},
        {EventRelease, 40, 30, 0x20009, false}},
       segments(30, 70, 30, 160),
       true},
      {"SegmentStyle1MovesTheGrabbedCurveWhole",
       0x04,
       segments(20, 60, 20, 150),
       {{EventPress, 40, 20, 0x20005, true},
        {EventDragStart, 40, 20, 0x20005, true},
        {EventMove, 40, 30, 0x20005, true},
        {EventRelease, 40, 30, 0x20009, false}},
       segments(30, 60, 30, 160),
       true},
      {"SegmentStyle2MovesOnlyTheSegmentsTwoKnots",
       0x08,
       segments(20, 60, 20, 150),
       {{EventPress, 40, 20, 0x20005, true},
        {EventDragStart, 40, 20, 0x20005, true},
        {EventMove, 40, 30, 0x20005, true},
        {EventRelease, 40, 30, 0x20009, false}},
       Page("curve selected / corner 20 30 3 / corner 60 30 3 / corner 100 20 3 / "
            "curve selected / corner 20 60 2 / corner 60 60 2 / "
            "group selected / curve selected / corner 150 160 3 / corner 180 160 3 / end"),
       true},
      {"SegmentStyle3MovesNoCurve",
       0x0C,
       segments(20, 60, 20, 150),
       {{EventPress, 40, 20, 0x20005, true},
        {EventDragStart, 40, 20, 0x20005, true},
        {EventMove, 40, 30, 0x20005, true},
        {EventRelease, 40, 30, 0x20000, false}},
       segments(20, 60, 20, 160),
       true},
      {"ExtraMoves0x10KeepSubGroupsStillUnderASegment",
       0x10,
       segments(20, 60, 20, 150),
       {{EventPress, 40, 20, 0x20005, true},
        {EventDragStart, 40, 20, 0x20005, true},
        {EventMove, 40, 30, 0x20005, true},
        {EventRelease, 40, 30, 0x20009, false}},
       segments(30, 70, 30, 150),
       true},
      // Backward is 25 long; forward goes to (30, 40) off the anchor, 50
      // long, so backward turns to −(30, 40) / 2.
      {"ADirectionPointOfASmoothKnotTurnsTheOther",
       0,
       direction(35, 60, 80, 60, 0xF),
       {{EventPress, 80, 60, 0x20004, true},
        {EventDragStart, 80, 60, 0x20004, true},
        {EventMove, 90, 100, 0x20004, true},
        {EventRelease, 90, 100, 0x20008, false}},
       direction(45, 40, 90, 100, 0xF),
       true},
      {"ADirectionPointOfACornerMovesAlone",
       0,
       direction(35, 60, 80, 60, 0xD),
       {{EventPress, 80, 60, 0x20004, true},
        {EventDragStart, 80, 60, 0x20004, true},
        {EventMove, 90, 100, 0x20004, true},
        {EventRelease, 90, 100, 0x20008, false}},
       direction(35, 60, 90, 100, 0xD),
       true},
      {"ShiftKeepsADirectionPointOnTheLinesThroughItsAnchor",
       0,
       direction(35, 60, 80, 60, 0xD),
       {{EventPress, 80, 60, 0x20004, true},
        {EventDragStart, 80, 60, 0x20004, true, VK_SHIFT},
        {EventMove, 100, 69, 0x20004, true, VK_SHIFT},
        {EventRelease, 100, 69, 0x20000, false, VK_SHIFT}},
       direction(35, 60, 101, 60, 0xD),
       true},
      {"ASubGroupDragMovesTheSelectedSubGroupsAndFreeCurves",
       0,
       groups(20, 20, 100, 150),
       {{EventPress, 120, 100, 0x20006, true},
        {EventDragStart, 120, 100, 0x20006, true},
        {EventMove, 120, 110, 0x20006, true},
        {EventRelease, 120, 110, 0x2000A, false}},
       groups(30, 30, 110, 150),
       true},
      {"APressOnAnUnselectedSubGroupSelectsOnlyItAndDragsIt",
       0,
       groups(20, 20, 100, 150),
       {{EventPress, 120, 150, 0x20006, true},
        {EventDragStart, 120, 150, 0x20006, true},
        {EventMove, 120, 160, 0x20006, true},
        {EventRelease, 120, 160, 0x2000A, false}},
       Page("curve / corner 20 20 2 / corner 60 20 2 / "
            "group / curve selected / corner 100 100 3 / corner 140 100 3 / end / "
            "group selected / curve selected / corner 100 160 3 / corner 140 160 3 / end"),
       true},
      {"ExtraMoves0x10MoveTheSelectedKnotsWithASubGroup",
       0x10,
       groups(20, 20, 100, 150),
       {{EventPress, 120, 100, 0x20006, true},
        {EventDragStart, 120, 100, 0x20006, true},
        {EventMove, 120, 110, 0x20006, true},
        {EventRelease, 120, 110, 0x2000A, false}},
       groups(30, 20, 110, 150),
       true},
      {"ExtraMoves0x10MoveTheSelectedSubGroupsWithAnAnchor",
       0x10,
       groups(20, 20, 100, 150),
       {{EventPress, 20, 20, 0x20001, true},
        {EventDragStart, 20, 20, 0x20001, true},
        {EventMove, 20, 30, 0x20001, true},
        {EventRelease, 20, 30, 0x20007, false}},
       groups(30, 20, 110, 150),
       true},
      // Grab style 2: a press that becomes a drag drags; a click on a
      // selected item picks it up; a click on empty space starts a frame
      // that follows the pointer until the next press.
      {"EitherStyleDragsWhenThePressBecomesADrag",
       2,
       line,
       {{EventPress, 60, 20, 0x20001, true},
        {EventDragStart, 62, 22, 0x20001, true},
        {EventMove, 70, 30, 0x20001, true},
        {EventRelease, 70, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 70 30 3 / corner 100 20 2"),
       true},
      {"EitherStyleCarriesASelectedItemAfterAClick",
       2,
       Page("curve selected / corner 20 20 2 / corner 60 20 3 / corner 100 20 2"),
       {{EventPress, 60, 20, 0x20001, true},
        {EventRelease, 60, 20, 0x20001, true},
        {EventMove, 70, 30, 0x20001, true},
        {EventPress, 70, 30, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 70 30 3 / corner 100 20 2"),
       true},
      {"EitherStyleOnlySelectsAfterAClickOnAnUnselectedItem",
       2,
       line,
       {{EventPress, 60, 20, 0x20001, true},
        {EventRelease, 60, 20, 0x20007, false},
        {EventMove, 70, 30, 0x20000, false}},
       Page("curve selected / corner 20 20 2 / corner 60 20 3 / corner 100 20 2"),
       true},
      {"EitherStyleCarriesAFrameAfterAClickOnNothing",
       2,
       marquee,
       {{EventPress, 90, 90, 0x2000B, true},
        {EventRelease, 90, 90, 0x2000B, true},
        {EventMove, 120, 110, 0x2000B, true},
        {EventPress, 120, 110, 0x20000, false}},
       Page("curve / corner 20 20 2 / corner 60 20 2 / "
            "curve selected / corner 100 100 3 / corner 140 100 2 / "
            "curve / corner 20 150 2 / corner 60 150 2"),
       true},
      {"HoveringReportsWhatLiesUnderThePointerAndChangesNothing",
       0,
       groups(20, 20, 100, 150),
       {{EventMove, 20, 20, 0x20007, false},
        {EventMove, 40, 20, 0x20009, false},
        {EventMove, 120, 150, 0x2000A, false},
        {EventMove, 190, 190, 0x20000, false}},
       groups(20, 20, 100, 150),
       false},
  };
}

// The fixture keeps no state of its own; what a case needs comes in its parameter, and the test
// body builds a new host for it.
class MoveGesture : public ::testing::TestWithParam<Gesture> {};

// Runs one row of the table: the host starts from the row's path and option, and RunGesture plays
// the steps and compares against what the row expects.
TEST_P(MoveGesture, LeavesThePathAndReportsTheConditions) {
  const Gesture& g = GetParam();
  // Declared ahead of the host, so it is destroyed after it and covers the whole gesture,
  // including the steps that hold Shift or Escape.
  kavtest::KeysUp keysUp;
  Host host(g.start, g.option);
  // The move tool runs with both step flags, whereas the extension cases further down pass
  // StepHoldsItsKey alone.
  kavtest::RunGesture(host, g, kavtest::StepHoldsItsKey | kavtest::StepChecksStop);
}

// GoogleTest accepts only unique parameter names made of letters, digits and underscores, so a new
// case needs a name of that form that no other row has.
INSTANTIATE_TEST_SUITE_P(Move, MoveGesture, ::testing::ValuesIn(Gestures()),
                         kavtest::GestureName());

// Whatever a frame drew on the view it takes away again, so that the view
// shows exactly the path once the gesture is over.
TEST(MoveFrame, LeavesNoTraceOnTheView) {
  // One way for a frame to begin and end. The name serves the failure messages, because all cases
  // share a single test body.
  struct Case {
    const char* name;
    int option;
    // These steps carry no expected condition: event, pointer and held key, with 0 for no key.
    std::vector<kavtest::HeldEvent> steps;
  };
  // Every case presses at (90, 90), which is empty. The released one grows the frame to (150, 130)
  // and then shrinks it to (120, 110), so the larger outline has to be taken back as well as the
  // last one. The two short cases end without a move, which covers a frame that has no extent yet.
  const Case cases[] = {
      {"released",
       0,
       {{EventPress, 90, 90, 0},
        {EventDragStart, 90, 90, 0},
        {EventMove, 150, 130, 0},
        {EventMove, 120, 110, 0},
        {EventRelease, 120, 110, 0}}},
      {"cancelled",
       0,
       {{EventPress, 90, 90, 0},
        {EventDragStart, 90, 90, 0},
        {EventMove, 120, 110, 0},
        {EventKeyDown, 120, 110, VK_ESCAPE}}},
      {"carried",
       2,
       {{EventPress, 90, 90, 0},
        {EventRelease, 90, 90, 0},
        {EventMove, 120, 110, 0},
        {EventMove, 130, 140, 0},
        {EventPress, 130, 140, 0}}},
      {"cancelled before it became a frame",
       2,
       {{EventPress, 90, 90, 0}, {EventKeyDown, 90, 90, VK_ESCAPE}}},
      {"carried without moving",
       2,
       {{EventPress, 90, 90, 0}, {EventRelease, 90, 90, 0}, {EventPress, 90, 90, 0}}},
  };
  // The frames reach the knot at (100, 100), so a completed one changes the selection and with it
  // what the path looks like, while a cancelled one leaves the knot at (20, 20) selected.
  const Bytes start = Page(
      "curve selected / corner 20 20 3 / corner 60 20 2 / "
      "curve / corner 100 100 2 / corner 140 100 2");
  for (const Case& c : cases) {
    // Made anew for each case, ahead of the host, so a key held in the cancelled cases is not this
    // loop's concern in the next round.
    kavtest::KeysUp keysUp;
    Host host(start, c.option);
    host.Show();
    bool framed = false;
    // The callback gathers whether the condition was 0x2000B at some step. It has to look during
    // the gesture, since the condition has changed again by the end.
    kavtest::SendShownHolding(host, c.steps, [&](const Host& h) {
      framed = framed || h.holder.GetCondition() == 0x2000B;
    });
    // Guards the pixel check below: a gesture that never started a frame would leave no trace
    // either and pass for the wrong reason.
    EXPECT_TRUE(framed) << c.name;
    EXPECT_FALSE(host.holder.IsOperating()) << c.name;
    // Compared with a new drawing of the path as the gesture left it, not with the pixels from
    // before, because a completed frame legitimately changes the selection.
    EXPECT_TRUE(host.view.Pixels() == FreshDrawing(host.path)) << c.name;
  }
}

// While a frame is up it is on the view: the view differs from the path
// alone until the frame goes.
TEST(MoveFrame, IsDottedOnTheViewWhileItFollowsThePointer) {
  // With no curves on the page, any ink on the view can come only from the frame.
  const Bytes empty = Page();
  Host host(empty, 0);
  // Opaque, the gaps between the dots would take the XORed background too.
  SetBkMode(host.view.dc(), TRANSPARENT);
  // Taken before the press, to be compared with the view once the frame has gone.
  const std::vector<COLORREF> paper = host.view.Pixels();
  // The frame spans (10, 10) to (50, 40). No EventDragStart is sent: the press on empty space
  // already begins the frame, and the move stretches it.
  host.Send(EventPress, 10, 10);
  host.Send(EventMove, 50, 40);
  // Ink along the outline, with the gaps of a dotted pen, and none inside
  // or outside it.
  const std::vector<std::string> ink = host.view.Ink(Paper);
  // Each pair names one edge, with -1 for the coordinate that varies: {10, -1} walks along row 10,
  // the top edge, and {-1, 10} down column 10, the left edge.
  for (const auto& edge : {std::pair<int, int>{10, -1}, {-1, 10}}) {
    int inked = 0, gaps = 0;
    // Positions 12 to 37 lie inside both edges, which end at 50 across and at 40 down, so the
    // corners and the ends of the outline do not count.
    for (int i = 12; i < 38; ++i) {
      // Ink gives rows first, so the top edge reads ink[10][i] and the left edge ink[i][10]. The
      // cast is reached only for the index that is not -1.
      const char c = edge.first >= 0 ? ink[std::size_t(edge.first)][std::size_t(i)]
                                     : ink[std::size_t(i)][std::size_t(edge.second)];
      (c == '#' ? inked : gaps) += 1;
    }
    // The two checks work as a pair: a missing edge fails this one, and a solid edge fails the one
    // on gaps.
    EXPECT_GT(inked, 0);
    EXPECT_GT(gaps, 0);
  }
  // Row 20, column 20 is inside the frame, so a filled frame would fail here. The next two points
  // lie above the frame and beyond its far corner.
  EXPECT_EQ(ink[20][20], '.');
  EXPECT_EQ(ink[5][20], '.');
  EXPECT_EQ(ink[60][60], '.');
  host.Send(EventRelease, 50, 40);
  // The release removes the frame, and as there is nothing to select, the view must match the
  // first snapshot pixel for pixel.
  EXPECT_TRUE(host.view.Pixels() == paper);
}

// A press that only selects is a change the host records.
TEST(MoveTool, APressThatOnlySelectsCountsAsAModification) {
  // Neither the curve nor a knot is selected, so the press has something to change under each of
  // the options.
  const Bytes line = Page("curve / corner 20 20 2 / corner 60 20 2");
  // One option with the toggle bit and grab style 0, then grab styles 1, 2 and 3. They reach the
  // selection at different moments, some at the press and some with the gesture still open until
  // the release, but must agree on the result.
  for (int option : {0x80, 1, 2, 3}) {
    Host host(line, option);
    host.Send(EventPress, 20, 20);
    // Released where it was pressed and without a drag start, so no knot moves and the selection
    // is the sole change.
    host.Send(EventRelease, 20, 20);
    EXPECT_TRUE(host.holder.DidModify()) << option;
    EXPECT_FALSE(host.holder.IsOperating()) << option;
    // Selecting the knot selects its curve too, although the curve started out unselected.
    // Toggling gives the same table, because the knot was not selected before.
    EXPECT_EQ(Show(TableOf(host.path)),
              Show(Page("curve selected / corner 20 20 3 / corner 60 20 2")))
        << option;
  }
}

// A press on nothing with grab style 3 neither frames nor changes anything.
TEST(MoveTool, GrabStyle3OnNothingStaysIdle) {
  // The knot at (20, 20) is selected beforehand, so that a press which cleared the selection would
  // show up in the table.
  const Bytes line = Page("curve selected / corner 20 20 3 / corner 60 20 2");
  Host host(line, 3);
  const std::vector<COLORREF> before = host.view.Pixels();
  // Far from the curve, which lies along y = 20.
  host.Send(EventPress, 100, 100);
  EXPECT_FALSE(host.holder.IsOperating());
  // The same condition that the hovering case expects over empty space, so the press leaves no
  // gesture condition behind.
  EXPECT_EQ(host.holder.GetCondition(), 0x20000);
  EXPECT_FALSE(host.holder.DidModify());
  // The table carries the selection flags as well as the positions, so equality covers both.
  EXPECT_EQ(TableOf(host.path), line);
  EXPECT_TRUE(host.view.Pixels() == before);
}

// Cancel keeps what was moved.
TEST(MoveTool, CancelKeepsTheMove) {
  // The knot to be dragged is already selected, which leaves the move as the only difference
  // between the two tables.
  const Bytes line = Page("curve selected / corner 20 20 2 / corner 60 20 3");
  Host host(line, 0);
  host.Send(EventPress, 60, 20);
  host.Send(EventDragStart, 60, 20);
  host.Send(EventMove, 70, 25);
  // Called on the holder directly, where the gesture cases send Escape as a key event. It ends the
  // gesture without going back to the start: the knot stays at (70, 25), and the change still
  // counts as a modification.
  host.holder.Cancel(&host.path, &host.graph);
  EXPECT_FALSE(host.holder.IsOperating());
  EXPECT_TRUE(host.holder.DidModify());
  EXPECT_EQ(Show(TableOf(host.path)),
            Show(Page("curve selected / corner 20 20 2 / corner 70 25 3")));
}

// Indices kept from the press that no longer name anything: the event
// fails with the index error and changes nothing, and a cancel still ends
// the gesture.
TEST(MoveTool, AStaleItemFailsTheEventAndCancelStillEndsIt) {
  // Curve 1 has to be the one that is dragged, since deleting it leaves curve 0 in place and makes
  // index 1 run past the end.
  const Bytes two = Page(
      "curve selected / corner 20 20 2 / corner 60 20 3 / "
      "curve selected / corner 20 80 3 / corner 60 80 2");
  Host host(two, 0);
  // Lands on the second knot of curve 1. It is not selected, so the press first makes it the only
  // selected knot, which changes curve 0 as well.
  host.Send(EventPress, 60, 80);
  host.Send(EventDragStart, 60, 80);
  // Removed straight from the path while the gesture runs, so the tool is not told and keeps the
  // indices it noted at the press.
  host.path.DeleteCurve(1);
  // Read after the deletion, so that the comparisons below measure what the tool does and not the
  // deletion or the selection made by the press.
  const Bytes left = TableOf(host.path);
  // The move fails because the kept indices are checked against the path as it is now. The table
  // must stay equal, so the failure has to come before anything is moved.
  EXPECT_EQ(kavtest::CodeOf([&] { host.Send(EventMove, 70, 90); }), KV_ERROR_INDEX);
  EXPECT_EQ(TableOf(host.path), left);
  // Cancel must not depend on the kept item still being there; otherwise the host could not leave
  // the gesture after the failed event.
  host.holder.Cancel(&host.path, &host.graph);
  EXPECT_FALSE(host.holder.IsOperating());
  EXPECT_EQ(TableOf(host.path), left);
}

// An option that arrives in the middle of a gesture waits for its end.
TEST(MoveTool, RefusesANewOptionWhileOperating) {
  // Serves here only for its path and graph. The tool under test is a separate one that gets its
  // events directly, so its own SetOption can be called in mid-gesture.
  Host host(Page("curve selected / corner 20 20 3"), 0);
  kav::ToolMove tool;
  tool.Dispatch(EventPress, &host.path, &host.graph, 20, 20, 0);
  // An ASSERT, because the refusal below means nothing if the press did not start a gesture.
  ASSERT_TRUE(tool.IsOperating());
  // A refused option reports false and leaves the whole word at 0, so the rest of the gesture
  // keeps the settings it began with. The caller has to set it again afterwards, as the test does
  // after the release.
  EXPECT_FALSE(tool.SetOption(0x80));
  EXPECT_EQ(tool.GetOption(0, 32), 0);
  tool.Dispatch(EventRelease, &host.path, &host.graph, 20, 20, 0);
  EXPECT_TRUE(tool.SetOption(0x80));
  // GetOption takes a half-open range of bits and leaves them in place: 6, 8 means bits 6 and 7,
  // and the answer is 0x80 rather than 2.
  EXPECT_EQ(tool.GetOption(6, 8), 0x80);
}

// A tool built on the extension, as the pen and the point tools are: its
// idle press starts the gesture that option bits 8-10 name, at the last
// knot of curve 0 for the direction-point gestures.
class Extender : public kav::ToolExtend {
 public:
  // Uses the move tool's kind, so Host can select it the way it selects the real one.
  Extender() : ToolExtend(kav::KindMove) {}

 protected:
  // Splits events by state. Once a gesture is running, the base class gets all of them and decides
  // when it ends; while idle, this class only draws and waits for the press that starts the next
  // one.
  void OnEvent(int event, const kav::FPoint& point, int key) override {
    // Has to come first: in the carrying gestures the ending event is itself a press, which would
    // otherwise start a new gesture instead of finishing the current one.
    if (GetExtendState() != ExtendNone) {
      ToolExtend::OnEvent(event, point, key);
      return;
    }
    // Needs no return of its own, since the next line lets nothing but a press through.
    if (event == kav::EventDraw) Draw();
    if (event != EventPress) return;
    // The bits come back in place, so 0x300 is shifted down to 3. Values 5 to 7 match no case, and
    // the press then starts nothing.
    switch (GetOption(8, 11) >> 8) {
      case 0:
        ActAsMove(point);
        break;
      case 1:
        // The flag says which direction point follows the pointer: true is the forward one here,
        // while the CarryOut case passes false and leads with the backward one. PullOut lasts
        // until the release, CarryOut until the next press.
        PullOut(point, true, kav::IndexLast, 0);
        break;
      case 2:
        CarryOut(point, false, kav::IndexLast, 0);
        break;
      case 3:
        // The last argument chooses how the gesture ends: false, as here, at the release, and
        // true, as in case 4, at the next press after the button has been let go.
        MoveDirection(point, true, kav::IndexLast, 0, false);
        break;
      case 4:
        MoveDirection(point, false, kav::IndexLast, 0, true);
        break;
    }
  }
};

// Replaces the tool for KindMove alone and leaves the other kinds to the normal maker, so the
// holder still gets a real tool for each of them.
std::unique_ptr<kav::ToolBase> MakeExtender(int kind) {
  if (kind == kav::KindMove) return std::make_unique<Extender>();
  return kav::MakeTool(kind);
}

// The rows have the same layout as those of the move tool, but bits 8-10 of the option pick which
// of the Extender's gestures the first press starts.
std::vector<Gesture> ExtendGestures() {
  // The last knot, at (60, 60), is the one the direction-point gestures work on, and both of its
  // direction points start on the anchor.
  const Bytes two = Page("curve selected / corner 20 20 2 / corner 60 60 3");
  const auto pulled = [](double bx, double by, double fx, double fy, std::uint32_t flags) {
    // Places the direction points of the knot at (60, 60), backward first. When pulled, the other
    // point mirrors the pointer: (90, 100) is (30, 40) off the anchor, so the backward one goes to
    // (30, 20). Shift turns (40, 9) into (41, 0) and gives 101 and 19. When one point is moved by
    // itself, the other stays on the anchor, and its bit stays clear: 0x7 has only the forward
    // point out, 0xB only the backward one.
    return Table()
        .Begin(0, 0, Size, Size)
        .Curve(true, false)
        .Corner(20, 20, 2)
        .Knot(bx, by, 60, 60, fx, fy, flags)
        .End()
        .bytes;
  };
  // The first case releases at (60, 60), away from its last move, and still expects the points of
  // (90, 100), so a release ends the pull without following the pointer. The frame case goes up
  // and left, from (150, 150) to (10, 10), and must still take in both knots, whichever corner the
  // frame began at.
  return {
      {"PullingFollowsThePointerUntilRelease",
       0x100,
       two,
       {{EventPress, 60, 60, 0x2000C, true},
        {EventMove, 70, 80, 0x2000C, true},
        {EventMove, 90, 100, 0x2000C, true},
        {EventRelease, 60, 60, 0x20007, false}},
       pulled(30, 20, 90, 100, 0xF),
       true},
      {"PullingEndsOnCancel",
       0x100,
       two,
       {{EventPress, 60, 60, 0x2000C, true},
        {EventMove, 70, 80, 0x2000C, true},
        {EventKeyDown, 60, 60, 0x20007, false, VK_ESCAPE}},
       pulled(50, 40, 70, 80, 0xF),
       true},
      // Shift: (40, 9) is 41 long and below 22.5 degrees.
      {"ShiftKeepsPulledPointsOnTheLinesThroughTheAnchor",
       0x100,
       two,
       {{EventPress, 60, 60, 0x2000C, true},
        {EventMove, 100, 69, 0x2000C, true, VK_SHIFT},
        {EventRelease, 100, 69, 0x20000, false, VK_SHIFT}},
       pulled(19, 60, 101, 60, 0xF),
       true},
      {"CarryingFollowsWithoutTheButtonUntilThePress",
       0x200,
       two,
       {{EventPress, 60, 60, 0x2000C, true},
        {EventRelease, 60, 60, 0x2000C, true},
        {EventMove, 70, 80, 0x2000C, true},
        {EventPress, 70, 80, 0x20008, false}},
       pulled(70, 80, 50, 40, 0xF),
       true},
      {"ActingAsTheMoveToolEndsWithTheDrag",
       0,
       two,
       {{EventPress, 60, 60, 0x20001, true},
        {EventDragStart, 60, 60, 0x20001, true},
        {EventMove, 70, 65, 0x20001, true},
        {EventRelease, 70, 65, 0x20007, false}},
       Page("curve selected / corner 20 20 2 / corner 70 65 3"),
       true},
      {"ActingAsTheMoveToolOnNothingDrawsAFrame",
       0,
       two,
       {{EventPress, 150, 150, 0x2000B, true},
        {EventMove, 10, 10, 0x2000B, true},
        {EventRelease, 10, 10, 0x20000, false}},
       Page("curve selected / corner 20 20 3 / corner 60 60 3"),
       true},
      {"MovingOneDirectionPointFollowsUntilRelease",
       0x300,
       two,
       {{EventPress, 60, 60, 0x20004, true},
        {EventDragStart, 60, 60, 0x20004, true},
        {EventMove, 90, 100, 0x20004, true},
        {EventRelease, 90, 100, 0x20008, false}},
       pulled(60, 60, 90, 100, 0x7),
       true},
      {"CarryingOneDirectionPointFollowsUntilThePress",
       0x400,
       two,
       {{EventPress, 60, 60, 0x20004, true},
        {EventRelease, 60, 60, 0x20004, true},
        {EventMove, 30, 60, 0x20004, true},
        {EventPress, 30, 60, 0x20008, false}},
       pulled(30, 60, 60, 60, 0xB),
       true},
  };
}

// A type of its own, so that these cases form a separate suite from those of the move tool.
class ExtendGesture : public ::testing::TestWithParam<Gesture> {};

// The same run as for the move tool, with an Extender behind the holder.
TEST_P(ExtendGesture, LeavesThePathAndReportsTheConditions) {
  const Gesture& g = GetParam();
  kavtest::KeysUp keysUp;
  // The third argument replaces the default maker; without it the host would run the plain move
  // tool, and the option bits 8-10 would start none of these gestures.
  Host host(g.start, g.option, MakeExtender);
  kavtest::RunGesture(host, g, kavtest::StepHoldsItsKey);
}

// Case names need to be unique only within this suite, not across the move tool's table.
INSTANTIATE_TEST_SUITE_P(Extend, ExtendGesture, ::testing::ValuesIn(ExtendGestures()),
                         kavtest::GestureName());

// Acting as the move tool on a press that only selects: operating until the
// next event, but not capturing the mouse meanwhile.
TEST(ExtendTool, ActingAsMoveAfterAPlainSelectionOperatesWithoutCapturing) {
  // Neither knot is selected, so under the carry style the first press can only select.
  const Bytes two = Page("curve selected / corner 20 20 2 / corner 60 60 2");
  Host host(two, 1, MakeExtender);  // carry: a first click only selects
  host.Send(EventPress, 60, 60);
  // Used directly, the move tool is idle again right after such a press, as the carrying case
  // above expects. The extension instead keeps its own state until another event arrives.
  EXPECT_TRUE(host.holder.IsOperating());
  // A host that captures the mouse has to ask for this separately, because operating alone does
  // not imply it.
  EXPECT_FALSE(host.holder.IsCapturing());
  // Any pending state ends here without picking the knot up, and the selection made by the press
  // still counts as a modification.
  host.Send(EventRelease, 60, 60);
  EXPECT_FALSE(host.holder.IsOperating());
  EXPECT_TRUE(host.holder.DidModify());
}

}  // namespace
