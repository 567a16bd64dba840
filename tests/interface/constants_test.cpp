// The names of the public header against the values the library's own code
// acts on, so that a host naming a number gets what the library means by it;
// and the texts of the result codes.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "base/config.h"
#include "base/result_text.h"
#include "fill/fill.h"
#include "formats/table.h"
#include "kavrel.h"
#include "model/find_flags.h"
#include "model/knot.h"
#include "render/graph.h"
#include "steps/steps.h"
#include "tools/events.h"
#include "tools/tool_table.h"

namespace {

// Unary plus compares the values, not enumerations of different types.
static_assert(+KV_FIND_INNER_KNOT == +kav::FindInnerKnot &&
              +KV_FIND_FIRST_KNOT == +kav::FindFirstKnot &&
              +KV_FIND_LAST_KNOT == +kav::FindLastKnot && +KV_FIND_FORWARD == +kav::FindForward &&
              +KV_FIND_BACKWARD == +kav::FindBackward && +KV_FIND_CURVE == +kav::FindCurve &&
              +KV_FIND_GROUP == +kav::FindGroup && +KV_FIND_SELECTED == +kav::FindSelected &&
              +KV_FIND_UNSELECTED == +kav::FindUnselected && +KV_FIND_CLOSED == +kav::FindClosed &&
              +KV_FIND_OPEN == +kav::FindOpen && +KV_FIND_WITH_CONTROLS == +kav::FindWithControls &&
              +KV_FIND_WITHOUT_CONTROLS == +kav::FindWithoutControls &&
              +KV_FIND_SMOOTH == +kav::FindSmooth && +KV_FIND_CORNER == +kav::FindCorner &&
              +KV_FIND_ENDS == +kav::FindEnds && +KV_FIND_KNOTS == +kav::FindKnots &&
              +KV_FIND_ALL == +kav::FindAll);

// The pairs are joined with &&, so one value moved on either side stops the build before a test
// can run.
static_assert(+KV_KNOT_SELECTED == +kav::Knot::Selected && +KV_KNOT_SMOOTH == +kav::Knot::Smooth &&
              +KV_KNOT_FORWARD_OUT == +kav::Knot::ForwardOut &&
              +KV_KNOT_BACKWARD_OUT == +kav::Knot::BackwardOut);

// The public names say GROUP where the library says SubGroup. The record size is pinned beside the
// record kinds because code that steps through a table by one header and fills it by the other
// would lose its place if the two sizes differed.
static_assert(+KV_TABLE_BEGIN_PATH == +kav::TableBeginPath && +KV_TABLE_KNOT == +kav::TableKnot &&
              +KV_TABLE_BEGIN_CURVE == +kav::TableBeginCurve &&
              +KV_TABLE_BEGIN_GROUP == +kav::TableBeginSubGroup &&
              +KV_TABLE_END_GROUP == +kav::TableEndSubGroup &&
              +KV_TABLE_END_PATH == +kav::TableEndPath &&
              +KV_TABLE_RECORD_SIZE == +kav::TableRecordSize);

// Besides single settings this pins the three counts, for integers, booleans and doubles, so a
// setting that raises a count in one header has to be added to the other before the build passes.
// The alternate tools are pinned at the ends of their range, 1 and 7.
static_assert(+KV_CONFIG_CANCEL_KEY == +kav::ConfigCancelKey &&
              +KV_CONFIG_PEN_BREAK == +kav::ConfigPenBreak &&
              +KV_CONFIG_PEN_CARRY == +kav::ConfigPenCarry &&
              +KV_CONFIG_PEN_CONSTRAIN == +kav::ConfigPenConstrain &&
              +KV_CONFIG_MOVE_CONSTRAIN == +kav::ConfigMoveConstrain &&
              +KV_CONFIG_DIRECTION_CONSTRAIN == +kav::ConfigDirectionConstrain &&
              +KV_CONFIG_SHAPE_SQUARE == +kav::ConfigShapeSquare &&
              +KV_CONFIG_ALTERNATE_TOOL_1 == +kav::ConfigAlternateTool1 &&
              +KV_CONFIG_ALTERNATE_TOOL_7 == +kav::ConfigAlternateTool7 &&
              +KV_CONFIG_PAINT_OPERATOR == +kav::ConfigPaintOperator &&
              +KV_CONFIG_AI_PROLOGUE == +kav::ConfigAIPrologue &&
              +KV_CONFIG_INT_COUNT == +kav::ConfigIntCount &&
              +KV_CONFIG_DESELECT_KNOTS == +kav::ConfigDeselectKnots &&
              +KV_CONFIG_BOOL_COUNT == +kav::ConfigBoolCount &&
              +KV_CONFIG_INSERT_HANDLE == +kav::ConfigInsertHandle &&
              +KV_CONFIG_RESERVED == +kav::ConfigReserved &&
              +KV_CONFIG_DOUBLE_COUNT == +kav::ConfigDoubleCount);
static_assert(+KV_BINDING_SHIFT == +kav::BindingShift && +KV_BINDING_CTRL == +kav::BindingCtrl &&
              +KV_BINDING_ALT == +kav::BindingAlt);

// The last pair differs in name as well as prefix: KV_PART_COUNT stands for PartsSizeCount, a
// count and not a drawing flag like the ones before it.
static_assert(+KV_DRAW_CLIP_TO_VIEW == +kav::DrawClipToView &&
              +KV_DRAW_HIDE_MARKS == +kav::DrawHideMarks &&
              +KV_DRAW_HIDE_UNSELECTED == +kav::DrawHideUnselected &&
              +KV_DRAW_ARROW == +kav::DrawArrow && +KV_DRAW_NOTHING == +kav::DrawNothing &&
              +KV_PART_COUNT == +kav::PartsSizeCount);

// The library declares this option inside the class Fill and the step options below inside Steps,
// so whoever renumbers them there is led to the public copy by a failed build.
static_assert(+KV_FILL_CLOSED_ONLY == +kav::Fill::FillClosedOnly);
static_assert(+KV_STEPS_NO_CORNERS == +kav::Steps::StepsNoCorners &&
              +KV_STEPS_NO_FIT_CLOSED == +kav::Steps::StepsNoFitClosed &&
              +KV_STEPS_NO_FIT_OPEN == +kav::Steps::StepsNoFitOpen &&
              +KV_STEPS_NO_SINGLE_POINT == +kav::Steps::StepsNoSinglePoint);

// The count is pinned with the events: an array sized by one header and indexed by the other stays
// in range only while both agree. A new event goes into both headers and needs its own pair here,
// since an equal count does not prove an equal order.
static_assert(+KV_EVENT_DRAW == +kav::EventDraw && +KV_EVENT_MOVE == +kav::EventMove &&
              +KV_EVENT_LEAVE == +kav::EventLeave && +KV_EVENT_ENTER == +kav::EventEnter &&
              +KV_EVENT_PRESS == +kav::EventPress && +KV_EVENT_DRAG_START == +kav::EventDragStart &&
              +KV_EVENT_RELEASE == +kav::EventRelease &&
              +KV_EVENT_DOUBLE_CLICK == +kav::EventDoubleClick &&
              +KV_EVENT_RIGHT_PRESS == +kav::EventRightPress &&
              +KV_EVENT_KEY_DOWN == +kav::EventKeyDown && +KV_EVENT_KEY_UP == +kav::EventKeyUp &&
              +KV_EVENT_CANCEL == +kav::EventCancel && +KV_EVENT_UNDO == +kav::EventUndo &&
              +KV_EVENT_REDO == +kav::EventRedo && +KV_EVENT_COUNT == +kav::EventCount);

// Several tools carry different names on the two sides: ADD_POINT is KindInsertKnot, CONVERT_POINT
// is KindChangeControl and SELECT_POINTS is KindSelectKnots. The last three pairs fix the shape of
// the tool table, which the entry test below relies on when it steps by KV_TOOL_ENTRY_INTS.
static_assert(+KV_TOOL_NONE == +kav::KindNone && +KV_TOOL_PEN == +kav::KindPen &&
              +KV_TOOL_MOVE == +kav::KindMove && +KV_TOOL_ADD_POINT == +kav::KindInsertKnot &&
              +KV_TOOL_DELETE_POINT == +kav::KindDeletePoint &&
              +KV_TOOL_CONVERT_POINT == +kav::KindChangeControl && +KV_TOOL_CUT == +kav::KindCut &&
              +KV_TOOL_SHAPE == +kav::KindShape &&
              +KV_TOOL_SELECT_POINTS == +kav::KindSelectKnots &&
              +KV_TOOL_KIND_COUNT == +kav::KindCount && +KV_TOOL_COLUMNS == +kav::ToolColumns &&
              +KV_TOOL_ENTRY_INTS == +kav::ToolEntryInts &&
              +KV_TOOL_BUILT_IN_COUNT == +kav::BuiltInToolCount);

// The first half builds a condition from a tool kind and a number and must land on the library's
// constant; the second goes the other way and gets the tool kind back out of a condition. Together
// they tie the macros to the packing that the named constants use.
static_assert(KV_CONDITION(KV_TOOL_PEN, 3) == kav::ConditionPenOverStart &&
              KV_CONDITION_KIND(KV_CONDITION_SELECT_ALTERNATE) == KV_TOOL_SELECT_POINTS);
// Public ADD is the library's Insert and public GROUP its SubGroup, so a new condition has to be
// matched by meaning, not by searching for the same word.
static_assert(+KV_CONDITION_PEN_IDLE == +kav::ConditionPenIdle &&
              +KV_CONDITION_PEN_DRAWING == +kav::ConditionPenDrawing &&
              +KV_CONDITION_PEN_OVER_END == +kav::ConditionPenOverEnd &&
              +KV_CONDITION_PEN_OVER_START == +kav::ConditionPenOverStart &&
              +KV_CONDITION_PEN_BREAK == +kav::ConditionPenBreak &&
              +KV_CONDITION_PEN_OUTSIDE == +kav::ConditionPenOutside &&
              +KV_CONDITION_MOVE_IDLE == +kav::ConditionMoveIdle &&
              +KV_CONDITION_MOVE_ANCHOR == +kav::ConditionMoveAnchor &&
              +KV_CONDITION_MOVE_JOIN == +kav::ConditionMoveJoin &&
              +KV_CONDITION_MOVE_CLOSE == +kav::ConditionMoveClose &&
              +KV_CONDITION_MOVE_DIRECTION == +kav::ConditionMoveDirection &&
              +KV_CONDITION_MOVE_SEGMENT == +kav::ConditionMoveSegment &&
              +KV_CONDITION_MOVE_GROUP == +kav::ConditionMoveSubGroup &&
              +KV_CONDITION_OVER_ANCHOR == +kav::ConditionOverAnchor &&
              +KV_CONDITION_OVER_DIRECTION == +kav::ConditionOverDirection &&
              +KV_CONDITION_OVER_SEGMENT == +kav::ConditionOverSegment &&
              +KV_CONDITION_OVER_GROUP == +kav::ConditionOverSubGroup &&
              +KV_CONDITION_MOVE_FRAME == +kav::ConditionMoveFrame &&
              +KV_CONDITION_PULL_DIRECTION == +kav::ConditionPullDirection &&
              +KV_CONDITION_ADD_IDLE == +kav::ConditionInsertIdle &&
              +KV_CONDITION_ADD_OVER_SEGMENT == +kav::ConditionInsertOverSegment &&
              +KV_CONDITION_DELETE_IDLE == +kav::ConditionDeleteIdle &&
              +KV_CONDITION_DELETE_OVER_ANCHOR == +kav::ConditionDeleteOverAnchor &&
              +KV_CONDITION_DELETE_OVER_DIRECTION == +kav::ConditionDeleteOverDirection &&
              +KV_CONDITION_CONVERT_IDLE == +kav::ConditionConvertIdle &&
              +KV_CONDITION_CONVERT_OVER_PULLED == +kav::ConditionConvertOverPulled &&
              +KV_CONDITION_CONVERT_OVER_CORNER == +kav::ConditionConvertOverCorner &&
              +KV_CONDITION_CONVERT_OVER_SMOOTH == +kav::ConditionConvertOverSmooth &&
              +KV_CONDITION_CONVERT_OVER_UNSMOOTH == +kav::ConditionConvertOverUnsmooth &&
              +KV_CONDITION_CUT_IDLE == +kav::ConditionCutIdle &&
              +KV_CONDITION_CUT_OVER_SEGMENT == +kav::ConditionCutOverSegment &&
              +KV_CONDITION_SHAPE_IDLE == +kav::ConditionShapeIdle &&
              +KV_CONDITION_SHAPE_DRAWING == +kav::ConditionShapeDrawing &&
              +KV_CONDITION_SELECT_IDLE == +kav::ConditionSelectIdle &&
              +KV_CONDITION_SELECT_ALL == +kav::ConditionSelectAll &&
              +KV_CONDITION_SELECT_NONE == +kav::ConditionSelectNone &&
              +KV_CONDITION_SELECT_ALTERNATE == +kav::ConditionSelectAlternate);

// The move tool's selection command sits in bits 6-7 as its number.
static_assert(KV_MOVE_SELECT_ADD >> 6 == kav::SelectAdd &&
              KV_MOVE_SELECT_TOGGLE >> 6 == kav::SelectToggle &&
              KV_MOVE_SELECT_REMOVE >> 6 == kav::SelectRemove);

// The built-in table's entries hold the tools their names say.
TEST(Constants, BuiltInEntriesHoldTheToolsTheyName) {
  // An entry's place in the table, then the two leading integers expected there.
  struct Case {
    int entry, kind, option;
  };
  // Rectangle and ellipse share the kind KV_TOOL_SHAPE and are told apart by the option alone,
  // which is why the option is compared as well as the kind.
  const Case cases[] = {
      {KV_ENTRY_NONE, KV_TOOL_NONE, 0},
      {KV_ENTRY_MOVE, KV_TOOL_MOVE, 0},
      {KV_ENTRY_PEN, KV_TOOL_PEN, 0},
      {KV_ENTRY_ADD_POINT, KV_TOOL_ADD_POINT, 0},
      {KV_ENTRY_DELETE_POINT, KV_TOOL_DELETE_POINT, 0},
      {KV_ENTRY_CONVERT_POINT, KV_TOOL_CONVERT_POINT, 0},
      {KV_ENTRY_CUT, KV_TOOL_CUT, 0},
      {KV_ENTRY_RECTANGLE, KV_TOOL_SHAPE, 0},
      {KV_ENTRY_ELLIPSE, KV_TOOL_SHAPE, KV_SHAPE_ELLIPSE},
      {KV_ENTRY_SELECT_POINTS, KV_TOOL_SELECT_POINTS, 0},
  };
  for (const Case& c : cases) {
    // The table is one flat array of integers. Entry e begins e * KV_TOOL_ENTRY_INTS integers in,
    // with the kind first and the option second. Whatever follows those two in an entry is not
    // looked at.
    const int* cell = kav::BuiltInToolTable + c.entry * KV_TOOL_ENTRY_INTS;
    EXPECT_EQ(cell[0], c.kind) << "entry " << c.entry;
    EXPECT_EQ(cell[1], c.option) << "entry " << c.entry;
  }
}

// Every code has its own text; numbers that are no code share one.
TEST(Constants, EveryResultCodeHasItsOwnText) {
  // A new result code has to be added by hand: the loop can only test what is listed.
  // KV_NO_FURTHER_POINT belongs here although its name has no ERROR in it, since it too needs a
  // text.
  const int codes[] = {KV_OK,
                       KV_ERROR_UNEXPECTED,
                       KV_ERROR_NO_MEMORY,
                       KV_ERROR_DRAWING_BUSY,
                       KV_ERROR_BUFFER_TOO_SMALL,
                       KV_ERROR_TRUNCATED,
                       KV_ERROR_MALFORMED,
                       KV_ERROR_NEWER_VERSION,
                       KV_NO_FURTHER_POINT,
                       KV_ERROR_NULL_POINTER,
                       KV_ERROR_ANTI_ALIASING,
                       KV_ERROR_NULL_DC,
                       KV_ERROR_EMPTY_RECT,
                       KV_ERROR_RESOLUTION,
                       KV_ERROR_REDRAW_RUNNING,
                       KV_ERROR_NO_GRAPH,
                       KV_ERROR_INDEX,
                       KV_ERROR_STEP_RESOLUTION,
                       KV_ERROR_STEP_INTERVAL,
                       KV_ERROR_ORDER,
                       KV_ERROR_TOOL_KIND,
                       KV_ERROR_MEMORY_DC,
                       KV_ERROR_SELECT_OBJECT,
                       KV_ERROR_LAYER_BITMAPS,
                       KV_ERROR_NOT_COMBINABLE};
  // Holding strings and not pointers makes the set compare contents, so two codes with equal words
  // are caught even when the words are stored twice.
  std::set<std::string> texts;
  for (int code : codes) {
    const std::string text = kav::ResultText(code);
    // The set alone would miss a single code without a text, because the first fallback to go in
    // is still new; only a second would clash. Comparing with the fallback catches the first.
    EXPECT_NE(text, "unknown result") << code;
    EXPECT_TRUE(texts.insert(text).second) << "shared text: " << text;
  }
  // The list holds a negative number, a large one and several small ones, so a lookup cannot get
  // by with testing one end. A new code that takes one of these numbers has to leave this list and
  // join the one above.
  for (int other : {-1, 8, 9, 18, 19, 29, 1000})
    EXPECT_STREQ(kav::ResultText(other), "unknown result");
}

}  // namespace
