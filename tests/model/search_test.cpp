// The search for the item under a point: the squares of anchors and
// direction points, which knot of several wins, which direction points can
// be found, the first segment that passes, the order of the passes, the knot
// an end search passes over, sub-groups as wholes, and trees deeper than a
// call stack.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "formats/table.h"
#include "model/find_result.h"
#include "model/group.h"
#include "model/path.h"
#include "render/graph.h"
#include "support/path_table.h"
#include "support/path_text.h"

namespace {

using namespace kav;
using kavtest::Table;

constexpr int None = IndexNone;

// A graph whose path units are its pixels, with the default part sizes:
// anchors 7, direction points 6 (8 as arrows), segment tolerance 6.
struct Screen {
  // The view stays 600 by 400 while the bounds grow with scale: at scale 2 they span 1200 by 800
  // path units, so a pixel covers two units and the segment tolerance of 6 pixels becomes 12
  // units.
  explicit Screen(int drawMode = 0, int scale = 1) {
    graph.SetViewRect(Rect(0, 0, 600, 400));
    graph.SetBoundRect(Rect(0, 0, 600 * scale, 400 * scale));
    graph.SetDrawMode(drawMode);
  }
  Graph graph;
};

std::unique_ptr<Path> Read(const Table& table) {
  auto path = std::make_unique<Path>();
  TableReader reader;
  reader.SetBuffer(table.bytes.data(), int(table.bytes.size()));
  path->Read(reader);
  return path;
}

// The page every path here is drawn on, begun for the builder or with items
// in the text form.
Table Page() { return Table().Begin(0, 0, 600, 400); }
// In the text form a corner without flag words is a plain knot, selected and smooth. Flag words
// replace that default: "corner 100 100 smooth" is unselected, and "corner 100 150 selected" is a
// true corner, not smooth. A curve is unselected unless it says so. The expected flags in the rows
// below depend on this.
Table Page(const std::string& items) { return kavtest::PathText("page 0 0 600 400 / " + items); }

// Flags are compared as hex text so that a failing row prints its bits readably instead of as one
// decimal number.
std::string Hex(FindFlags f) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%x", unsigned(f));
  return buf;
}

// Flags of a knot as a table delivers them.
constexpr std::uint32_t Sel = Knot::Selected, Smo = Knot::Smooth, FOut = Knot::ForwardOut,
                        BOut = Knot::BackwardOut;

// State bits of results.
constexpr FindFlags Anchor = FindWithoutControls | FindSmooth;  // a plain knot of flags 3
constexpr FindFlags Pulled = FindWithControls | FindSmooth;     // a smooth knot pulled out

// One search and everything the result then holds.
struct Row {
  // Rows are written as aggregates, so the order of the fields matters and fields left off the end
  // keep their defaults. Those defaults are also what an untouched FindResult holds, which is why
  // a row expecting a miss can stop after flags 0.
  const char* why;
  Table path;
  FPoint point;
  FindFlags mask;
  bool found;
  FindFlags flags;
  int curve = None;
  int knot = None;
  // True in the rows where a knot or direction point of a selected curve is hit. It stays false
  // for a segment hit, even on a selected curve: there the selection is told by FindSelected in
  // flags.
  bool curveSelected = false;
  double param = 0.0;
  // Set when the hit lies inside a sub-group; curve, knot and param then describe the segment
  // inside it.
  int group = None;
  int drawMode = 0;
  int skipCurve = None;
  int skipKnot = None;
};

// Runs one row against a fresh path, graph and result, so rows cannot influence each other. Since
// the result starts from its defaults, a miss is checked for having set no index, and not just for
// returning false. The trace puts the row's description into any failure message.
void Check(const Row& row) {
  SCOPED_TRACE(row.why);
  const Screen screen(row.drawMode);
  const std::unique_ptr<Path> path = Read(row.path);
  FindResult result;
  result.point = row.point;
  result.skipCurve = row.skipCurve;
  result.skipKnot = row.skipKnot;
  EXPECT_EQ(path->Find(result, screen.graph, row.mask), row.found);
  EXPECT_EQ(Hex(result.flags), Hex(row.flags));
  EXPECT_EQ(result.groupIndex, row.group);
  EXPECT_EQ(result.curveIndex, row.curve);
  EXPECT_EQ(result.knotIndex, row.knot);
  // An exact comparison of doubles. The expected parameters are 0, 0.5 and 1, which binary
  // floating point holds exactly; a row with another parameter would need a tolerance.
  EXPECT_EQ(result.param, row.param);
  EXPECT_EQ(result.curveSelected, row.curveSelected);
  // What the caller put in stays.
  EXPECT_EQ(result.point, row.point);
  EXPECT_EQ(result.skipCurve, row.skipCurve);
  EXPECT_EQ(result.skipKnot, row.skipKnot);
}

// A selected open curve from (100, 100) to (200, 100), two plain knots.
const Table kLine = Page("curve selected / corner 100 100 / corner 200 100");

TEST(Search, AnchorSquaresAreHalfOpen) {
  // Size 7, half 3: q.x − 3 ≤ x < q.x − 3 + 7.
  const FindFlags first = FindFirstKnot | FindSelected | Anchor;
  // For the anchor at 100 the square runs from 97 up to but not including 104, so 97 and 103 hit
  // while 96 and 104 miss. The last knot is reported as IndexLast and not as 1, the form that Find
  // gives it whatever number the caller might use.
  const Row rows[] = {
      {"3 left, the left edge", kLine, {97, 100}, FindKnots, true, first, 0, 0, true},
      {"3 up, the upper edge", kLine, {100, 97}, FindKnots, true, first, 0, 0, true},
      {"3 right and 3 down", kLine, {103, 103}, FindKnots, true, first, 0, 0, true},
      {"4 left", kLine, {96, 100}, FindKnots, false, 0},
      {"4 right, the right edge", kLine, {104, 100}, FindKnots, false, 0},
      {"4 down, the lower edge", kLine, {100, 104}, FindKnots, false, 0},
      {"the last anchor, canonical IndexLast",
       kLine,
       {200, 100},
       FindKnots,
       true,
       FindLastKnot | FindSelected | Anchor,
       0,
       IndexLast,
       true},
  };
  for (const Row& row : rows) Check(row);
}

// Knot 0 (selected, forward pulled out to (150, 250)) and a plain knot.
const Table kForward = Page(
    "curve selected / knot 100 200 100 200 150 250 selected smooth forward / corner 300 200 "
    "smooth");

TEST(Search, DirectionPointSquaresFollowTheArrowSetting) {
  // Size 6, half 3: q.x − 3 ≤ x < q.x + 3; arrows are size 8: q.x − 4 ≤ x < q.x + 4.
  // A direction point leaves the selection bits alone (here 0).
  const FindFlags forward = FindForward | Pulled;
  // The column 146 tells the two sizes apart: the plain square of the point at 150 covers 147 up
  // to 153, the arrow's covers 146 up to 154. With DrawNothing set as well, the size falls back to
  // 6 and 146 misses again. Both squares leave out their right edge, so 153 misses the plain one
  // and 154 the arrow.
  const Row rows[] = {
      {"on the point", kForward, {150, 250}, FindKnots, true, forward, 0, 0, true},
      {"3 left", kForward, {147, 250}, FindKnots, true, forward, 0, 0, true},
      {"3 right", kForward, {153, 250}, FindKnots, false, 0},
      {"4 left", kForward, {146, 250}, FindKnots, false, 0},
      {"4 left of an arrow",
       kForward,
       {146, 250},
       FindKnots,
       true,
       forward,
       0,
       0,
       true,
       0.0,
       None,
       DrawArrow},
      {"4 right of an arrow",
       kForward,
       {154, 250},
       FindKnots,
       false,
       0,
       None,
       None,
       false,
       0.0,
       None,
       DrawArrow},
      {"arrows not shown while nothing is drawn",
       kForward,
       {146, 250},
       FindKnots,
       false,
       0,
       None,
       None,
       false,
       0.0,
       None,
       DrawArrow | DrawNothing},
      {"no direction bit in the mask", kForward, {150, 250}, FindEnds | FindCurve, false, 0},
      {"FindBackward alone does not take a forward point",
       kForward,
       {150, 250},
       FindBackward,
       false,
       0},
  };
  for (const Row& row : rows) Check(row);
}

// Three knots with both direction points out; only the last is selected.
Table Pulled3(bool closed) {
  // Every direction point has a place of its own, 20 units from its anchor in x and y, so squares
  // of size 6 or 7 do not overlap and each point of a row can hit one target at most.
  return Page()
      .Curve(true, closed)
      .Knot(80, 320, 100, 300, 120, 280, Smo | FOut | BOut)
      .Knot(180, 320, 200, 300, 220, 280, Smo | FOut | BOut)
      .Knot(280, 320, 300, 300, 320, 280, Sel | Smo | FOut | BOut)
      .End();
}

TEST(Search, OnlyShownDirectionPointsAreFound) {
  // Forward is shown while its knot or the next is selected, backward while
  // its knot or the previous one is: as the drawing shows them.
  const Table open = Pulled3(false), closed = Pulled3(true);
  const FindFlags forward = FindForward | Pulled, backward = FindBackward | Pulled;
  // With knot 2 alone selected, the shown points are both of knot 2's, the forward of knot 1, and,
  // when the curve is closed, the backward of knot 0, whose previous knot is then knot 2. Knot 1
  // of three is both second and second last; the result names it IndexSecond. On the closed curve
  // the kind is FindInnerKnot, yet the index is still IndexLast.
  const Row rows[] = {
      {"knot 1 forward: the next knot is selected",
       open,
       {220, 280},
       FindKnots,
       true,
       forward,
       0,
       IndexSecond,
       true},
      {"knot 1 backward: neither it nor knot 0", open, {180, 320}, FindKnots, false, 0},
      {"knot 0 forward: neither it nor knot 1", open, {120, 280}, FindKnots, false, 0},
      {"knot 2 backward: it is selected",
       open,
       {280, 320},
       FindKnots,
       true,
       backward,
       0,
       IndexLast,
       true},
      {"knot 2 forward of an open curve",
       open,
       {320, 280},
       FindKnots,
       true,
       forward,
       0,
       IndexLast,
       true},
      {"knot 0 backward, open: no previous knot", open, {80, 320}, FindKnots, false, 0},
      {"knot 0 backward, closed: the last knot is previous",
       closed,
       {80, 320},
       FindKnots,
       true,
       backward,
       0,
       0,
       true},
      {"a closed curve's anchors are inner",
       closed,
       {300, 300},
       FindKnots,
       true,
       FindInnerKnot | FindSelected | Pulled,
       0,
       IndexLast,
       true},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, LaterKnotsWinAndAnAnchorBeatsItsOwnDirectionPoints) {
  const Table twins =
      Page("curve selected / corner 0 0 / corner 50 50 / corner 50 50 / corner 100 0");
  // Forward of knot 0 out onto its own anchor.
  const Table onItself = Page(
      "curve selected / knot 100 100 100 100 100 100 selected smooth forward / corner 200 100");
  // Backward of knot 1 out onto the anchor of knot 0.
  const Table onEarlier = Page(
      "curve selected / corner 100 100 / knot 100 100 200 100 200 100 selected smooth backward");
  // Two orders combine here: knots are tried from the last to the first, and within one knot the
  // anchor goes before its direction points. The knot's place in the curve therefore counts more
  // than the kind of target, as the third row shows. In the second row the forward point lies on
  // its own anchor and the result still says FindWithControls, because that bit follows the knot's
  // flag and not the distance.
  const Row rows[] = {
      {"knots 1 and 2 at one place: 2, IndexSecondLast of 4",
       twins,
       {50, 50},
       FindKnots,
       true,
       FindInnerKnot | FindSelected | Anchor,
       0,
       IndexSecondLast,
       true},
      {"the anchor before its forward point",
       onItself,
       {100, 100},
       FindKnots,
       true,
       FindFirstKnot | FindSelected | Pulled,
       0,
       0,
       true},
      {"knots from the last: knot 1's backward before knot 0's anchor",
       onEarlier,
       {100, 100},
       FindKnots,
       true,
       FindBackward | Pulled,
       0,
       IndexLast,
       true},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, AOneKnotCurveIsBothEndsAndTakenByFindLastKnot) {
  const Table one = Page("curve selected / corner 300 300");
  // The result carries both end bits, but the search does not treat them alike: a mask of
  // FindFirstKnot alone misses the knot. Code that looks for either end of a stroke has to ask for
  // FindLastKnot too, or it passes over strokes of a single knot.
  const FindFlags both = FindFirstKnot | FindLastKnot | FindSelected | Anchor;
  const Row rows[] = {
      {"kind 6, IndexOnly", one, {300, 300}, FindAll, true, both, 0, IndexOnly, true},
      {"FindLastKnot takes it", one, {300, 300}, FindLastKnot, true, both, 0, IndexOnly, true},
      {"FindFirstKnot does not", one, {300, 300}, FindFirstKnot, false, 0},
  };
  for (const Row& row : rows) Check(row);
}

// An unselected open curve of three unselected knots; the middle one has its
// forward point out at (200, 50), off the curve.
const Table kUnselected = Page(
    "curve / corner 100 100 smooth / knot 200 100 200 100 200 50 smooth forward / corner 300 100 "
    "smooth");

TEST(Search, AnUnselectedCurveShowsOnlyItsEnds) {
  const FindFlags segment = FindCurve | FindUnselected | FindOpen;
  // At (200, 100) segment 0 ends and segment 1 begins. Segments are tried in order, so the hit is
  // segment 0 at parameter 1.0 and not segment 1 at 0.0. The last row points straight at the first
  // anchor, yet a mask of FindInnerKnot alone finds nothing, since an unselected curve offers no
  // inner anchors.
  const Row rows[] = {
      {"first anchor",
       kUnselected,
       {100, 100},
       FindAll,
       true,
       FindFirstKnot | FindUnselected | Anchor,
       0,
       0},
      {"last anchor",
       kUnselected,
       {300, 100},
       FindAll,
       true,
       FindLastKnot | FindUnselected | Anchor,
       0,
       IndexLast},
      {"the middle anchor only as the end of segment 0",
       kUnselected,
       {200, 100},
       FindAll,
       true,
       segment,
       0,
       0,
       false,
       1.0},
      {"the middle anchor is no knot", kUnselected, {200, 100}, FindKnots, false, 0},
      {"nor its forward point", kUnselected, {200, 50}, FindAll, false, 0},
      {"inner anchors alone: nothing to look for",
       kUnselected,
       {100, 100},
       FindInnerKnot,
       false,
       0},
  };
  for (const Row& row : rows) Check(row);
}

// Knot 0 a selected corner, knot 1 unselected and smooth with both points
// out (forward at (230, 150)), knot 2 plain, knot 3 unselected.
const Table kStates = Page(
    "curve selected / corner 100 150 selected / knot 170 150 200 150 230 150 smooth forward "
    "backward / corner 300 150 / corner 400 150 smooth");

TEST(Search, StateFiltersApplyToAnchorsAndDescribeThem) {
  // A state bit in the mask is a demand on the anchor, so asking for selected and unselected
  // together can be met by none, while leaving both out admits either. Direction points are
  // exempt: knot 1 is unselected, smooth and has controls, failing all three filters of its row,
  // and its forward point at (230, 150) is found all the same. It is shown because knot 2, a plain
  // corner, is selected.
  const Row rows[] = {
      {"with controls",
       kStates,
       {200, 150},
       FindKnots | FindWithControls,
       true,
       FindInnerKnot | FindUnselected | Pulled,
       0,
       IndexSecond,
       true},
      {"without controls", kStates, {200, 150}, FindKnots | FindWithoutControls, false, 0},
      {"selected only", kStates, {200, 150}, FindKnots | FindSelected, false, 0},
      {"unselected only",
       kStates,
       {200, 150},
       FindKnots | FindUnselected,
       true,
       FindInnerKnot | FindUnselected | Pulled,
       0,
       IndexSecond,
       true},
      {"corners only", kStates, {200, 150}, FindKnots | FindCorner, false, 0},
      {"a corner",
       kStates,
       {100, 150},
       FindKnots | FindCorner,
       true,
       FindFirstKnot | FindSelected | FindWithoutControls | FindCorner,
       0,
       0,
       true},
      {"both bits of a pair admit nothing",
       kStates,
       {100, 150},
       FindKnots | FindSelected | FindUnselected,
       false,
       0},
      {"a direction point passes every filter",
       kStates,
       {230, 150},
       FindKnots | FindSelected | FindWithoutControls | FindCorner,
       true,
       FindForward | Pulled,
       0,
       IndexSecond,
       true},
      // Only the first anchor's position and forward points are asked for.
      {"an inner anchor is not taken through FindFirstKnot",
       kStates,
       {300, 150},
       FindForward | FindFirstKnot,
       false,
       0},
      {"the first anchor is",
       kStates,
       {100, 150},
       FindForward | FindFirstKnot,
       true,
       FindFirstKnot | FindSelected | FindWithoutControls | FindCorner,
       0,
       0,
       true},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, TheFirstSegmentThatPassesWins) {
  // Segment 1 runs through (50, 102); segment 0 passes 2 below it. Corner
  // segments are symmetric, so their midpoints lie at parameter 0.5.
  const Table twoWay = Page("curve selected / corner 0 100 / corner 100 100 / corner 0 104");
  const Table triangle =
      Page("curve selected closed / corner 100 200 / corner 160 200 / corner 160 260");
  const FindFlags open = FindCurve | FindSelected | FindOpen;
  const FindFlags closed = FindCurve | FindSelected | FindClosed;
  // A tolerance of 6 reaches 3 units to either side of a straight segment, that distance included:
  // y 103 hits the line at 100 and 104 misses. The triangle's closing segment runs from (160, 260)
  // back to (100, 200), with its midpoint at (130, 230); it counts as segment 2, the index of the
  // knot it starts from.
  const Row rows[] = {
      {"segment 0, though segment 1 is nearer",
       twoWay,
       {50, 102},
       FindCurve,
       true,
       open,
       0,
       0,
       false,
       0.5},
      {"3 off a straight segment: half the tolerance",
       kLine,
       {150, 103},
       FindCurve,
       true,
       open,
       0,
       0,
       false,
       0.5},
      {"4 off it", kLine, {150, 104}, FindCurve, false, 0},
      {"the closing segment comes last, its index is ordinary",
       triangle,
       {130, 230},
       FindCurve,
       true,
       closed,
       0,
       2,
       false,
       0.5},
      {"closed curves only",
       triangle,
       {130, 230},
       FindCurve | FindClosed,
       true,
       closed,
       0,
       2,
       false,
       0.5},
      {"open curves only", triangle, {130, 230}, FindCurve | FindOpen, false, 0},
      {"unselected curves only", triangle, {130, 230}, FindCurve | FindUnselected, false, 0},
      {"no segment without FindCurve", triangle, {130, 230}, FindKnots | FindGroup, false, 0},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, SelectedCurvesComeFirstAndAnyAnchorBeforeAnySegment) {
  // Curve 0 unselected, curve 1 selected, both starting at (100, 300).
  const Table sharedStart = Page(
      "curve / corner 100 300 smooth / corner 200 300 smooth / curve selected / corner 100 300 / "
      "corner 100 380");
  // A selected line, and an unselected curve starting on its middle.
  const Table onSegment = Page(
      "curve selected / corner 100 300 / corner 300 300 / curve / corner 200 300 smooth / corner "
      "200 380 smooth");
  // Two lines crossing at their midpoints (200, 350), the second selected.
  const Table cross = Page(
      "curve / corner 100 350 smooth / corner 300 350 smooth / curve selected / corner 200 300 / "
      "corner 200 400");
  // An unselected line through (150, 200), a selected line through both
  // (100, 300) and (150, 200), two unselected curves starting at (100, 300),
  // and a selected line through (150, 200) again.
  const Table twoUnselected = Page(
      "curve / corner 100 200 smooth / corner 200 200 smooth / curve selected / corner 50 400 / "
      "corner 250 0 / curve / corner 100 300 smooth / corner 100 380 smooth / curve / corner 100 "
      "300 smooth / corner 20 300 smooth / curve selected / corner 150 150 / corner 150 250");
  // The search makes its passes in the order selected anchors, unselected anchors, selected
  // segments, unselected segments, and the first hit ends it. Within one pass the curve with the
  // lower index wins, the reverse of the knots within a curve, where the later one does. In the
  // last document (150, 200) is the midpoint of curves 0, 1 and 4: curve 0 loses for being
  // unselected, and 1 comes before 4.
  const Row rows[] = {
      {"the selected curve's anchor",
       sharedStart,
       {100, 300},
       FindAll,
       true,
       FindFirstKnot | FindSelected | Anchor,
       1,
       0,
       true},
      {"unselected anchors only: the other one",
       sharedStart,
       {100, 300},
       FindAll | FindUnselected,
       true,
       FindFirstKnot | FindUnselected | Anchor,
       0,
       0},
      {"an unselected curve's anchor before a selected segment",
       onSegment,
       {200, 300},
       FindAll,
       true,
       FindFirstKnot | FindUnselected | Anchor,
       1,
       0},
      {"the selected curve's segment",
       cross,
       {200, 350},
       FindAll,
       true,
       FindCurve | FindSelected | FindOpen,
       1,
       0,
       false,
       0.5},
      {"nothing there", cross, {550, 50}, FindAll, false, 0},
      {"the first of two unselected anchors, past a selected segment",
       twoUnselected,
       {100, 300},
       FindAll,
       true,
       FindFirstKnot | FindUnselected | Anchor,
       2,
       0},
      {"the first of two selected segments, past an unselected one",
       twoUnselected,
       {150, 200},
       FindAll,
       true,
       FindCurve | FindSelected | FindOpen,
       1,
       0,
       false,
       0.5},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, EndSearchesPassOverTheSkippedKnotByPosition) {
  // Curve 0 ends where curve 1 ends.
  const Table meeting = Page(
      "curve selected / corner 100 100 / corner 200 100 / curve selected / corner 300 100 / corner "
      "200 100");
  // A stroke back at its start: knots 0 and 2 at one place.
  const Table loop = Page("curve selected / corner 100 100 / corner 200 150 / corner 100 100");
  const Table one = Page("curve selected / corner 300 300");
  const Table twins =
      Page("curve selected / corner 0 0 / corner 50 50 / corner 50 50 / corner 100 0");
  const FindFlags first = FindFirstKnot | FindSelected | Anchor;
  const FindFlags last = FindLastKnot | FindSelected | Anchor;
  const FindFlags inner = FindInnerKnot | FindSelected | Anchor;
  // Not const, because the loop below fills in the skip pair of each row before checking it. In
  // the document "loop" the end at knot 2 would be found first, as knots are tried from the last;
  // skipping it uncovers knot 0 at the same place, which is how a stroke finds its own start.
  Row rows[] = {
      {"no skip: curve 0 comes first",
       meeting,
       {200, 100},
       FindEnds,
       true,
       last,
       0,
       IndexLast,
       true},
      {"skip (0, IndexLast)", meeting, {200, 100}, FindEnds, true, last, 1, IndexLast, true},
      {"skip (0, 1), as AddKnot returned it",
       meeting,
       {200, 100},
       FindEnds,
       true,
       last,
       1,
       IndexLast,
       true},
      {"skip (0, 0): another knot", meeting, {200, 100}, FindEnds, true, last, 0, IndexLast, true},
      {"skip (1, IndexLast): another curve",
       meeting,
       {200, 100},
       FindEnds,
       true,
       last,
       0,
       IndexLast,
       true},
      {"closing a stroke: its first knot under its end",
       loop,
       {100, 100},
       FindEnds,
       true,
       first,
       0,
       0,
       true},
      {"the skipped curve as IndexLast", loop, {100, 100}, FindEnds, true, first, 0, 0, true},
      {"a one-knot stroke never finds itself", one, {300, 300}, FindEnds, false, 0},
      {"nor as IndexOnly", one, {300, 300}, FindEnds, false, 0},
      {"inner anchors are skipped under FindKnots",
       twins,
       {50, 50},
       FindKnots,
       true,
       inner,
       0,
       IndexSecond,
       true},
      {"but not without an end bit",
       twins,
       {50, 50},
       FindInnerKnot,
       true,
       inner,
       0,
       IndexSecondLast,
       true},
  };
  // Pair i belongs to row i, so a row added, removed or moved above needs the same change here.
  // The assertion below catches a difference in number, but not two pairs in the wrong order.
  // Plain numbers and symbolic indices are mixed on purpose of comparison: for a curve of two
  // knots, 1 and IndexLast must skip the same knot.
  const int skips[][2] = {
      {None, None},        {0, IndexLast},         {0, 1}, {0, 0},         {1, IndexLast},
      {0, IndexLast},      {IndexLast, IndexLast}, {0, 0}, {0, IndexOnly}, {0, IndexSecondLast},
      {0, IndexSecondLast}};
  static_assert(sizeof rows / sizeof rows[0] == sizeof skips / sizeof skips[0], "one per row");
  for (size_t i = 0; i < sizeof skips / sizeof skips[0]; ++i) {
    // In the last two rows the skipped knot is IndexSecondLast, number 2 of four. Under FindKnots,
    // which includes the end bits, it is passed over and knot 1 at the same place is found. Under
    // FindInnerKnot alone the skip has no effect and knot 2 is found.
    rows[i].skipCurve = skips[i][0];
    rows[i].skipKnot = skips[i][1];
    Check(rows[i]);
  }
}

// Sub-group 0 (selected) holds an unselected line along y = 100; sub-group 1
// (unselected) holds a selected sub-group with a line down x = 100.
const Table kGroups = Page(
    "group selected / curve / corner 100 100 smooth / corner 200 100 smooth / end / group / group "
    "selected / curve selected / corner 100 100 / corner 100 200 / end / end");

TEST(Search, ASubGroupIsFoundAsAWholeAtTheTopLevel) {
  // curveIndex, knotIndex and param are those of the inner segment.
  const FindFlags selected = FindGroup | FindSelected, unselected = FindGroup | FindUnselected;
  const Row rows[] = {
      {"a segment in sub-group 0",
       kGroups,
       {150, 100},
       FindAll,
       true,
       selected,
       0,
       0,
       false,
       0.5,
       0},
      {"a nested one: sub-group 1 by its own flag",
       kGroups,
       {100, 150},
       FindAll,
       true,
       unselected,
       0,
       0,
       false,
       0.5,
       1},
      {"an anchor in a sub-group only as a segment's end",
       kGroups,
       {200, 100},
       FindAll,
       true,
       selected,
       0,
       0,
       false,
       1.0,
       0},
      {"no anchor in a sub-group", kGroups, {200, 100}, FindKnots, false, 0},
      {"no segment in a sub-group without FindGroup", kGroups, {150, 100}, FindCurve, false, 0},
      {"unselected sub-groups only", kGroups, {150, 100}, FindAll | FindUnselected, false, 0},
      {"selected sub-groups only", kGroups, {100, 150}, FindAll | FindSelected, false, 0},
      {"FindGroup alone", kGroups, {100, 150}, FindGroup, true, unselected, 0, 0, false, 0.5, 1},
  };
  for (const Row& row : rows) Check(row);
}

// The point (350, 250) lies on the midpoint of segment 1 of the curve
// "bend" and of segment 0 of the curve "bar".
Table& Bend(Table& t, bool selected) {
  // The point is on this curve's second segment but on the first segment of "bar", both at
  // parameter 0.5. The knotIndex of a hit, 1 here and 0 there, therefore tells which of the two
  // was found; changing the corners would take that away.
  return t.Curve(selected, false).Corner(300, 200).Corner(350, 200).Corner(350, 300);
}
Table& Bar(Table& t, bool selected) {
  // Crosses "bend" at the searched point, so that both curves pass and the order of the search
  // alone decides between them.
  return t.Curve(selected, false).Corner(300, 250).Corner(400, 250);
}

TEST(Search, InsideASubGroupCurvesComeBeforeSubGroupsAndSelectedBeforeUnselected) {
  // Each document sets a target that should win against one that would win under a different
  // order. Here the outer sub-group's own curve is unselected and the nested curve is selected, so
  // the own curve can win only if curves go before sub-groups.
  Table curvesFirst = Page().Group(true);
  Bend(curvesFirst, false).Group(true);
  Bar(curvesFirst, true).GroupEnd().GroupEnd().End();
  // Here the selected curve has the higher index, so taking the curves simply in order would give
  // "bend".
  Table selectedCurve = Page().Group(true);
  Bend(selectedCurve, false);
  Bar(selectedCurve, true).GroupEnd().End();
  // Here the first inner sub-group is unselected though its curve is selected, and the second is
  // the opposite. The inner sub-group's flag has to decide, not the flag of the curve in it.
  Table selectedGroup = Page().Group(true).Group(false);
  Bend(selectedGroup, true).GroupEnd().Group(true);
  Bar(selectedGroup, false).GroupEnd().GroupEnd().End();
  const FindFlags whole = FindGroup | FindSelected;
  // The outer sub-group is number 0 and selected in all three documents, so flags and group agree
  // throughout. The winner shows in curve and knot: 0 and 1 is "bend" as the first curve, 1 and 0
  // is "bar" as the second, 0 and 0 is "bar" alone in its sub-group.
  const Row rows[] = {
      {"its own curve before its sub-group",
       curvesFirst,
       {350, 250},
       FindAll,
       true,
       whole,
       0,
       1,
       false,
       0.5,
       0},
      {"its selected curve before the unselected one",
       selectedCurve,
       {350, 250},
       FindAll,
       true,
       whole,
       1,
       0,
       false,
       0.5,
       0},
      {"its selected sub-group before the unselected one",
       selectedGroup,
       {350, 250},
       FindAll,
       true,
       whole,
       0,
       0,
       false,
       0.5,
       0},
  };
  for (const Row& row : rows) Check(row);
}

TEST(Search, ASubGroupSearchedAloneReportsItsInnerSubGroup) {
  const Screen screen;
  Table nested = Page().Group(true).Group(false);
  Bend(nested, true).GroupEnd().Group(true);
  Bar(nested, false).GroupEnd().GroupEnd().End();
  const std::unique_ptr<Path> path = Read(nested);
  // A reference into the path, so the path has to stay alive and unchanged for the searches below.
  const SubGroup& top = path->GetSubGroup(0);

  FindResult hit;
  hit.point = FPoint(350, 250);
  // Searched directly, a sub-group reports groupIndex relative to itself: the number of its own
  // child holding the hit. Searched through the path, the same point would give the number of the
  // top-level sub-group, 0.
  EXPECT_TRUE(top.Find(hit, screen.graph, FindGroup));
  EXPECT_EQ(Hex(hit.flags), Hex(FindGroup | FindSelected));
  EXPECT_EQ(hit.groupIndex, 1);  // its selected sub-group, searched first
  EXPECT_EQ(hit.knotIndex, 0);

  // Two levels down: the sub-group of this one that holds the hit (1),
  // not the one within that (0).
  Table deeper = Page().Group(true).Group(true).Curve(true, false).Corner(0, 0).Corner(9, 0);
  // The first child holds a short line near the origin that cannot be hit, so the way to the hit
  // is child 1 and then child 0. Different numbers on the two levels show which of them is
  // reported.
  deeper.GroupEnd().Group(false).Group(true);
  Bar(deeper, false).GroupEnd().GroupEnd().GroupEnd().End();
  const std::unique_ptr<Path> twoDown = Read(deeper);
  FindResult inner;
  inner.point = FPoint(350, 250);
  EXPECT_TRUE(twoDown->GetSubGroup(0).Find(inner, screen.graph, FindGroup));
  EXPECT_EQ(inner.groupIndex, 1);
  EXPECT_EQ(inner.curveIndex, 0);

  // Refused by its selection: nothing is touched.
  FindResult refused;
  refused.point = FPoint(350, 250);
  refused.flags = FindCurve | FindOpen;
  // The outer sub-group is selected, so a mask asking for unselected ones turns it away before the
  // search begins, and the flags keep even their kind bits. The search in vain further down also
  // returns false but clears them. After a false result, then, a caller cannot count on the kind
  // bits being cleared.
  EXPECT_FALSE(top.Find(refused, screen.graph, FindGroup | FindUnselected));
  EXPECT_EQ(Hex(refused.flags), Hex(FindCurve | FindOpen));

  // Searched in vain: the kind bits are cleared.
  FindResult missed;
  missed.point = FPoint(500, 50);
  missed.flags = FindCurve | FindOpen;
  EXPECT_FALSE(top.Find(missed, screen.graph, FindGroup));
  EXPECT_EQ(Hex(missed.flags), Hex(FindOpen));
  EXPECT_EQ(missed.groupIndex, None);
}

TEST(Search, AMissClearsTheKindBitsAndLeavesEverythingElse) {
  const Screen screen;
  // One document with a curve at the top level and one with sub-groups, so that the same rule is
  // checked for both ways through the search.
  for (const Table* table : {&kLine, &kGroups}) {
    const std::unique_ptr<Path> path = Read(*table);
    FindResult result;
    result.point = FPoint(500, 300);
    // With every bit set beforehand, the expected ~FindAll shows both halves of the rule at once:
    // each bit of FindAll is cleared and no other bit changes. The indices, param and
    // curveSelected get values unlike their defaults for the same reason. They outlive a miss, so
    // a result that is used again holds old indices and the return value must be checked first.
    result.flags = 0xffffffffu;
    result.groupIndex = 3;
    result.curveIndex = 4;
    result.knotIndex = 5;
    result.param = 0.25;
    result.curveSelected = true;
    EXPECT_FALSE(path->Find(result, screen.graph, FindAll));
    EXPECT_EQ(Hex(result.flags), Hex(~FindAll));
    EXPECT_EQ(result.groupIndex, 3);
    EXPECT_EQ(result.curveIndex, 4);
    EXPECT_EQ(result.knotIndex, 5);
    EXPECT_EQ(result.param, 0.25);
    EXPECT_TRUE(result.curveSelected);
  }
}

TEST(Search, ADirectionPointKeepsTheSelectionBitsItFinds) {
  const Screen screen;
  const std::unique_ptr<Path> path = Read(kForward);
  for (const FindFlags before : {FindSelected, FindUnselected, FindSelected | FindUnselected}) {
    FindResult result;
    result.point = FPoint(150, 250);
    // Each bit set here meets a different fate. FindGroup gives way to FindForward,
    // FindWithoutControls to FindWithControls and FindCorner to FindSmooth, while FindClosed stays
    // although this curve is open. After a direction point is hit, the open, closed and selection
    // bits may thus be left from an earlier search.
    result.flags = before | FindClosed | FindWithoutControls | FindCorner | FindGroup;
    EXPECT_TRUE(path->Find(result, screen.graph, FindKnots));
    // Kind and control bits replaced, Smooth by the knot, the rest kept.
    EXPECT_EQ(Hex(result.flags), Hex(before | FindClosed | FindForward | Pulled));
  }
}

TEST(Search, SizesComeFromTheGraph) {
  // The anchor and direction sizes are squares in path units and ignore the scale; hit is the
  // segment tolerance converted from pixels, so at scale 2 its 6 pixels become 12 units. DrawArrow
  // changes the direction size alone, from 6 to 8, and has no effect while DrawNothing is set.
  const struct {
    const char* why;
    int drawMode, scale, anchor, direction;
    FPoint hit;
  } cases[] = {
      {"defaults", 0, 1, 7, 6, {6, 6}},
      {"arrows", DrawArrow, 1, 7, 8, {6, 6}},
      {"arrows not shown", DrawArrow | DrawNothing, 1, 7, 6, {6, 6}},
      {"two path units a pixel: only the tolerance grows", 0, 2, 7, 6, {12, 12}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Screen screen(c.drawMode, c.scale);
    const FindSizes sizes(screen.graph);
    EXPECT_EQ(sizes.anchor, c.anchor);
    EXPECT_EQ(sizes.direction, c.direction);
    EXPECT_EQ(sizes.hit, c.hit);
  }
  // Four different values, so that a size taken from the wrong part would show. No arrows are
  // drawn here, hence the direction size is 3 and the arrow's 9 is not used.
  Screen custom;
  custom.graph.SetPartsSize(kav::PartSizeKnotHit, 11);
  custom.graph.SetPartsSize(kav::PartSizeDirectionHit, 3);
  custom.graph.SetPartsSize(kav::PartSizeArrowHit, 9);
  custom.graph.SetPartsSize(kav::PartSizeSegmentHit, 2);
  const FindSizes sizes(custom.graph);
  EXPECT_EQ(sizes.anchor, 11);
  EXPECT_EQ(sizes.direction, 3);
  EXPECT_EQ(sizes.hit, FPoint(2, 2));

  // Through a search: 5 off a line is within half of 12, not of 6; an
  // anchor's square stays 7 path units.
  const std::unique_ptr<Path> path = Read(kLine);
  const Screen scaled(0, 2), plain;
  FindResult offLine;
  offLine.point = FPoint(150, 105);
  EXPECT_TRUE(path->Find(offLine, scaled.graph, FindCurve));
  // The same result serves for a second search, so the flags of the first are cleared. Its indices
  // stay as they were, which does no harm since just the return value is checked.
  offLine.flags = 0;
  EXPECT_FALSE(path->Find(offLine, plain.graph, FindCurve));
  FindResult left;
  // A square grown with the scale to 14 units would take this point, 4 to the left of the anchor
  // at 100; the miss shows that it still begins at 97.
  left.point = FPoint(96, 100);
  EXPECT_FALSE(path->Find(left, scaled.graph, FindKnots));
}

// Far deeper than a call stack could take a level at a time (the Windows
// test programs run with 1 MB), with a curve off the point at every level.
constexpr int kDepth = 100000;

TEST(Search, DeepTreesAreSearchedWithoutRecursion) {
  Path path;
  Group* g = &path;
  for (int i = 0; i < kDepth; ++i) {
    auto s = std::make_unique<SubGroup>();
    // Selection changes from level to level, so the search meets both kinds on its way down.
    // Levels 0, 3, 6 and so on are unselected, and level 0 decides the flags expected below.
    s->SetSelected(i % 3 != 0);
    // Taken before the move, after which s is null. The group now owns the sub-group, and the raw
    // pointer stays good because the object itself does not move.
    SubGroup* next = s.get();
    g->AppendSubGroup(std::move(s));
    g = next;
    g->AppendCurve(std::make_unique<Curve>());
    g->GetCurve(0).AddKnot(FPoint(0, 0), IndexAppend);
    g->GetCurve(0).AddKnot(FPoint(10, 0), IndexAppend);
  }
  // After the loop g is the deepest sub-group, which already has a curve, so this one gets index
  // 1. It runs from (100, 300) to (300, 300), with the searched point (200, 300) at its midpoint,
  // parameter 0.5.
  g->AppendCurve(std::make_unique<Curve>());
  g->GetCurve(1).AddKnot(FPoint(100, 300), IndexAppend);
  g->GetCurve(1).AddKnot(FPoint(300, 300), IndexAppend);

  const Screen screen;
  FindResult hit;
  hit.point = FPoint(200, 300);
  EXPECT_TRUE(path.Find(hit, screen.graph, FindAll));
  EXPECT_EQ(Hex(hit.flags), Hex(FindGroup | FindUnselected));  // level 0 is unselected
  EXPECT_EQ(hit.groupIndex, 0);
  EXPECT_EQ(hit.curveIndex, 1);
  EXPECT_EQ(hit.param, 0.5);

  FindResult below;
  below.point = FPoint(200, 300);
  // Starts one level further down and has to report its direct child, though the hit lies at the
  // bottom of the tree.
  EXPECT_TRUE(path.GetSubGroup(0).Find(below, screen.graph, FindGroup));
  EXPECT_EQ(below.groupIndex, 0);  // its one sub-group

  FindResult miss;
  // The point lies 80 below the deepest line and far from the short ones, so no hit ends this
  // search early and the way back up is covered as well.
  miss.point = FPoint(200, 380);
  EXPECT_FALSE(path.Find(miss, screen.graph, FindAll));
  EXPECT_EQ(miss.groupIndex, None);
}

}  // namespace
