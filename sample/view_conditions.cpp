// The drawing view's lookups: the message of a failure code, and the hint
// and the cursor of a tool condition.
#include "kavrel.h"
#include "resources/ids.h"
#include "sample_view.h"
#include "tools/events.h"
#include "tools/move.h"
#include "tools/select_knots.h"
#include "tools/shape.h"

namespace sample {

namespace {

using namespace kav;

// Pairs a failure code, as kav::RunForCode returns it, with the string id of its message;
// ErrorText searches these rows on behalf of ShowError.
struct ErrorRow {
  int code;
  UINT text;
};
// Several codes may share a text: truncated and malformed data both read as a bad format. A code
// without a row still gets a message, the general one ErrorText falls back to, so a row is needed
// only where a more precise text exists.
constexpr ErrorRow kErrors[] = {
    {KV_ERROR_NO_MEMORY, IDS_ERROR_NO_MEMORY},
    {KV_ERROR_BUFFER_TOO_SMALL, IDS_ERROR_BUFFER_TOO_SMALL},
    {KV_ERROR_TRUNCATED, IDS_ERROR_BAD_FORMAT},
    {KV_ERROR_MALFORMED, IDS_ERROR_BAD_FORMAT},
    {KV_ERROR_NEWER_VERSION, IDS_ERROR_NEWER_FORMAT},
    {KV_ERROR_MEMORY_DC, IDS_ERROR_NO_DEVICE_CONTEXT},
    {KV_ERROR_LAYER_BITMAPS, IDS_ERROR_NO_BITMAP},
    {KV_ERROR_NOT_COMBINABLE, IDS_ERROR_NOT_COMBINABLE},
};

// Which of the tool's options changes a condition's hint.
enum class HintOption {
  // The row's text holds whatever the tool's option is.
  None,
  Toggles,  // the move tool's toggling option: every click toggles
  Ellipse,  // the shape tool draws ellipses: the second text
  // The row's own text serves only when the command is not in that table.
  Select,   // the point-selection tool's command: kSelectCommands
};

// One condition's hint: HintText finds the row by condition, then lets option decide between text,
// other and the select table.
struct HintRow {
  int condition;
  UINT text;
  // Read only for Toggles and Ellipse rows; the rest hold 0 here, so changing a row's option to
  // one of those two needs a real id as well.
  UINT other;  // with the option
  HintOption option;
};
// Each condition has one row, since the search stops at the first match and a second row would
// never be reached. The same conditions appear in kCursors, so a new one needs a row in both
// tables, or it shows no hint or sets no cursor.
constexpr HintRow kHints[] = {
    {ConditionPenIdle, IDS_HINT_PEN_IDLE, 0, HintOption::None},
    {ConditionPenDrawing, IDS_HINT_PEN_DRAWING, 0, HintOption::None},
    {ConditionPenOverEnd, IDS_HINT_JOIN, 0, HintOption::None},
    {ConditionMoveJoin, IDS_HINT_JOIN, 0, HintOption::None},
    {ConditionPenOverStart, IDS_HINT_CLOSE, 0, HintOption::None},
    {ConditionMoveClose, IDS_HINT_CLOSE, 0, HintOption::None},
    {ConditionPenBreak, IDS_HINT_PEN_BREAK, 0, HintOption::None},
    {ConditionMoveIdle, IDS_HINT_MOVE_IDLE, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionMoveAnchor, IDS_HINT_MOVE_ANCHOR, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionOverAnchor, IDS_HINT_MOVE_ANCHOR, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionMoveDirection, IDS_HINT_MOVE_DIRECTION, 0, HintOption::None},
    {ConditionOverDirection, IDS_HINT_MOVE_DIRECTION, 0, HintOption::None},
    {ConditionPullDirection, IDS_HINT_MOVE_DIRECTION, 0, HintOption::None},
    {ConditionConvertOverUnsmooth, IDS_HINT_MOVE_DIRECTION, 0, HintOption::None},
    {ConditionMoveSegment, IDS_HINT_MOVE_SEGMENT, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionOverSegment, IDS_HINT_MOVE_SEGMENT, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionMoveSubGroup, IDS_HINT_MOVE_GROUP, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionOverSubGroup, IDS_HINT_MOVE_GROUP, IDS_HINT_TOGGLE, HintOption::Toggles},
    {ConditionMoveFrame, IDS_HINT_MOVE_FRAME, 0, HintOption::None},
    {ConditionInsertIdle, IDS_HINT_INSERT, 0, HintOption::None},
    {ConditionInsertOverSegment, IDS_HINT_INSERT, 0, HintOption::None},
    {ConditionDeleteIdle, IDS_HINT_DELETE_IDLE, 0, HintOption::None},
    {ConditionDeleteOverAnchor, IDS_HINT_DELETE_ANCHOR, 0, HintOption::None},
    {ConditionDeleteOverDirection, IDS_HINT_DELETE_DIRECTION, 0, HintOption::None},
    {ConditionConvertIdle, IDS_HINT_CONVERT_IDLE, 0, HintOption::None},
    {ConditionConvertOverPulled, IDS_HINT_CONVERT_PULLED, 0, HintOption::None},
    {ConditionConvertOverCorner, IDS_HINT_CONVERT_CORNER, 0, HintOption::None},
    {ConditionConvertOverSmooth, IDS_HINT_CONVERT_SMOOTH, 0, HintOption::None},
    {ConditionCutIdle, IDS_HINT_CUT, 0, HintOption::None},
    {ConditionCutOverSegment, IDS_HINT_CUT, 0, HintOption::None},
    {ConditionShapeIdle, IDS_HINT_RECTANGLE_IDLE, IDS_HINT_ELLIPSE_IDLE, HintOption::Ellipse},
    {ConditionShapeDrawing, IDS_HINT_RECTANGLE_DRAWING, IDS_HINT_ELLIPSE_DRAWING,
     HintOption::Ellipse},
    {ConditionSelectIdle, IDS_HINT_TOGGLE_ALL, 0, HintOption::Select},
    {ConditionSelectAll, IDS_HINT_SELECT_ALL, 0, HintOption::None},
    {ConditionSelectNone, IDS_HINT_DESELECT_ALL, 0, HintOption::None},
    {ConditionSelectAlternate, IDS_HINT_ALTERNATE, 0, HintOption::None},
};

// The point-selection tool's commands while idle; any other command toggles.
struct SelectCommandRow {
  int command;
  UINT text;
};
// These are the texts that the conditions ConditionSelectAll, ConditionSelectNone and
// ConditionSelectAlternate have in kHints, so the hint reads the same whether the command comes
// from the option or from the condition.
constexpr SelectCommandRow kSelectCommands[] = {
    {ToolSelectKnots::CommandSelectAll, IDS_HINT_SELECT_ALL},
    {ToolSelectKnots::CommandDeselectAll, IDS_HINT_DESELECT_ALL},
    {ToolSelectKnots::CommandAlternate, IDS_HINT_ALTERNATE},
};

// A cursor of the editor's resources, or with system a system one.
struct CursorRow {
  int condition;
  int id;
  // Decides where SetCursorForCondition loads the id from: the system when true, the program's own
  // resources when false. A wrong flag looks the number up in the wrong place.
  bool system;
};
// Written as plain numbers because the IDC_ macros of the system cursors are pointers, which an
// int field of a constexpr table cannot hold; SetCursorForCondition turns them back with
// MAKEINTRESOURCEA.
constexpr int kArrowCursor = 32512;  // IDC_ARROW
constexpr int kCrossCursor = 32515;  // IDC_CROSS
constexpr CursorRow kCursors[] = {
    {ConditionPenIdle, IDC_PEN, false},
    {ConditionPenDrawing, IDC_PEN, false},
    {ConditionPenOverEnd, IDC_PEN_JOIN, false},
    {ConditionPenOverStart, IDC_PEN_JOIN, false},
    {ConditionPenBreak, IDC_PEN_BREAK, false},
    {ConditionMoveIdle, kArrowCursor, true},
    {ConditionMoveFrame, kArrowCursor, true},
    {ConditionInsertIdle, kArrowCursor, true},
    {ConditionDeleteIdle, kArrowCursor, true},
    {ConditionConvertIdle, kArrowCursor, true},
    {ConditionSelectIdle, kArrowCursor, true},
    {ConditionMoveAnchor, IDC_MOVE, false},
    {ConditionMoveSegment, IDC_MOVE, false},
    {ConditionMoveSubGroup, IDC_MOVE, false},
    {ConditionOverAnchor, IDC_MOVE, false},
    {ConditionOverSegment, IDC_MOVE, false},
    {ConditionOverSubGroup, IDC_MOVE, false},
    {ConditionMoveJoin, IDC_MOVE_JOIN, false},
    {ConditionMoveClose, IDC_MOVE_JOIN, false},
    {ConditionMoveDirection, IDC_MOVE_DIRECTION, false},
    {ConditionOverDirection, IDC_MOVE_DIRECTION, false},
    {ConditionPullDirection, IDC_MOVE_DIRECTION, false},
    {ConditionConvertOverUnsmooth, IDC_MOVE_DIRECTION, false},
    {ConditionInsertOverSegment, IDC_PEN_ADD, false},
    {ConditionDeleteOverAnchor, IDC_PEN_DELETE, false},
    {ConditionDeleteOverDirection, IDC_PEN_DELETE, false},
    {ConditionConvertOverPulled, IDC_CONVERT, false},
    {ConditionConvertOverCorner, IDC_CONVERT, false},
    {ConditionConvertOverSmooth, IDC_CONVERT_DIRECTION, false},
    {ConditionCutIdle, IDC_CUT, false},
    {ConditionCutOverSegment, IDC_CUT, false},
    {ConditionShapeIdle, kCrossCursor, true},
    {ConditionShapeDrawing, kCrossCursor, true},
    {ConditionSelectAll, IDC_SELECT_ALL_KNOTS, false},
    {ConditionSelectNone, IDC_DESELECT_KNOTS, false},
    {ConditionSelectAlternate, IDC_ALTERNATE_KNOTS, false},
};

}  // namespace

// A linear search, with no view state involved, so it can be called without a view.
UINT SampleView::ErrorText(int code) {
  for (const ErrorRow& row : kErrors)
    if (row.code == code) return row.text;
  return IDS_ERROR_FAILED;
}

// The option comes from the holder's current tool, so condition should be that same holder's, as
// ShowIdleStatus and AfterEvent pass it. For example, ConditionOverAnchor gives
// IDS_HINT_MOVE_ANCHOR, but IDS_HINT_TOGGLE while the move tool's option selects by toggling.
UINT SampleView::HintText(int condition, const kav::ToolHolder& tools) {
  // Each kind of row reads it as the tool its conditions come from does.
  const int option = tools.CurrentTool().GetOption();
  // Worked out before the row is known, so the option may belong to another tool; the result
  // counts only in Toggles rows.
  const bool toggles = ToolMove::SelectionCommand(option) == SelectToggle;
  for (const HintRow& row : kHints) {
    if (row.condition != condition) continue;
    switch (row.option) {
      case HintOption::None:
        return row.text;
      case HintOption::Toggles:
        return toggles ? row.other : row.text;
      case HintOption::Ellipse:
        return ToolShape::IsEllipse(option) ? row.other : row.text;
      // The idle condition alone does not tell which command a click would carry out, so the
      // option is decoded into one and looked up.
      case HintOption::Select: {
        const int command = ToolSelectKnots::Command(option);
        for (const SelectCommandRow& select : kSelectCommands)
          if (select.command == command) return select.text;
        // No entry for this command: it toggles, and the row's text, IDS_HINT_TOGGLE_ALL for
        // ConditionSelectIdle, says so.
        return row.text;
      }
    }
  }
  // An unlisted condition has no hint; 0 stands for that, not for a string.
  return 0;
}

// Returns the id and, through system, where it is to be loaded from; system is written on every
// call and must not be null. ConditionShapeIdle, for instance, gives 32515 with system true,
// ConditionPenIdle gives IDC_PEN with system false.
int SampleView::CursorId(int condition, bool* system) {
  *system = false;
  for (const CursorRow& row : kCursors) {
    if (row.condition != condition) continue;
    *system = row.system;
    return row.id;
  }
  // With 0 SetCursorForCondition sets nothing and returns false, which WindowProc passes on as its
  // answer to WM_SETCURSOR.
  return 0;
}

}  // namespace sample
