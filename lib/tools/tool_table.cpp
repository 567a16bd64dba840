/*
 * Supplies the built-in tool table and makes the tool object for a kind. A holder picks a row by
 * entry and a pair by column, passes the kind to its maker only when it differs from the current
 * one, and then sets the option. For entry 1, column 2, it reads ints 20 and 21, which are kind 5
 * and option 0x40. Rectangle and ellipse share kind 7, so switching between them keeps the same
 * tool object.
 */
#include "tools/tool_table.h"

#include "tools/change_control.h"
#include "tools/cut.h"
#include "tools/delete_point.h"
#include "tools/insert_knot.h"
#include "tools/move.h"
#include "tools/pen.h"
#include "tools/select_knots.h"
#include "tools/shape.h"

namespace kav {

// clang-format off
const int BuiltInToolTable[BuiltInToolCount * ToolEntryInts] = {
  // column 0  1 Ctrl    2 Shift   3 Ctrl+Shift 4 A      5 S       6 D       7 F
  0, 0,        0, 0,     0, 0,     0, 0,     0, 0,       0, 0,     0, 0,     0, 0,      // nothing
  2, 0,        2, 0x80,  5, 0x40,  8, 0,     2, 1,       2, 2,     2, 0x44,  2, 0x18,   // move
  1, 0,        2, 0,     3, 0,     4, 0,     1, 0x100,   0, 0,     0, 0,     0, 0,      // pen
  3, 0,        2, 0,     4, 0,     5, 0,     3, 0x100,   3, 0x200, 0, 0,     0, 0,      // add point
  4, 0,        2, 0,     3, 0,     4, 0,     0, 0,       0, 0,     0, 0,     0, 0,      // delete point
  5, 0,        2, 0,     3, 0,     4, 0,     0, 0,       0, 0,     0, 0,     0, 0,      // convert
  6, 0,        2, 0,     3, 0,     4, 0,     6, 1,       0, 0,     0, 0,     0, 0,      // cut
  7, 0,        7, 4,     7, 8,     2, 0,     7, 1,       7, 2,     0, 0,     0, 0,      // rectangle
  7, 0x10,     7, 0x14,  7, 0x18,  2, 0,     7, 0x11,    7, 0x12,  0, 0,     0, 0,      // ellipse
  8, 0,        8, 0x300, 8, 0x100, 8, 0x200, 0, 0,       0, 0,     0, 0,     0, 0,      // select points
};
// clang-format on

std::unique_ptr<ToolBase> MakeTool(int kind) {
  // A new kind needs a case here as well as a place below KindCount, because the holder checks
  // both.
  switch (kind) {
    case KindNone:
      return std::make_unique<ToolNone>();
    case KindPen:
      return std::make_unique<ToolPen>();
    case KindMove:
      return std::make_unique<ToolMove>();
    case KindInsertKnot:
      return std::make_unique<ToolInsertKnot>();
    case KindDeletePoint:
      return std::make_unique<ToolDeletePoint>();
    case KindChangeControl:
      return std::make_unique<ToolChangeControl>();
    case KindCut:
      return std::make_unique<ToolCut>();
    case KindShape:
      return std::make_unique<ToolShape>();
    case KindSelectKnots:
      return std::make_unique<ToolSelectKnots>();
  }
  // The holder tests for null before it replaces its current tool, so the old tool stays in use.
  return nullptr;
}

}  // namespace kav
