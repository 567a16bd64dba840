// The vocabulary between a host, the tool holder and the tools: event codes,
// tool kinds and the condition word a host reads for its cursor and hint.
#pragma once

namespace kav {

// Each event carries a device point in the view's coordinates and a key
// (the virtual-key code for EventKeyDown and EventKeyUp, else 0).
enum ToolEvent : int {
  EventDraw = 0,         // draw the path and the tool's feedback
  EventMove = 1,         // the pointer moved
  EventLeave = 2,        // the pointer left the visible area (made from EventMove)
  EventEnter = 3,        // the pointer is visible again (made from EventMove)
  EventPress = 4,        // left button down
  EventDragStart = 5,    // the press has become a drag
  EventRelease = 6,      // left button up, or a press that did not become a drag
  EventDoubleClick = 7,  // no tool reacts to it
  EventRightPress = 8,
  EventKeyDown = 9,
  EventKeyUp = 10,
  EventCancel = 11,  // abandon the operation (made from the cancel key)
  EventUndo = 12,    // the host has just undone one step of the path
  EventRedo = 13,    // the host has just redone one
  EventCount = 14
};

enum ToolKind : int {
  KindNone = 0,
  KindPen = 1,
  KindMove = 2,
  KindInsertKnot = 3,
  KindDeletePoint = 4,
  KindChangeControl = 5,
  KindCut = 6,
  KindShape = 7,
  KindSelectKnots = 8,
  KindCount = 9
};

// Condition word: the tool kind in the high 16 bits, its state below.
constexpr int Condition(int kind, int state) { return kind << 16 | state; }
constexpr int ConditionKind(int condition) { return condition >> 16 & 0xFFFF; }

enum ToolCondition : int {
  ConditionNone = 0,

  ConditionPenIdle = Condition(KindPen, 0),       // a press starts a new curve
  ConditionPenDrawing = Condition(KindPen, 1),    // a press adds a knot
  ConditionPenOverEnd = Condition(KindPen, 2),    // a press continues or joins that curve
  ConditionPenOverStart = Condition(KindPen, 3),  // a press closes the curve being drawn
  ConditionPenBreak = Condition(KindPen, 4),      // break key held
  ConditionPenOutside = Condition(KindPen, 5),    // drawing, cursor outside the view

  ConditionMoveIdle = Condition(KindMove, 0),
  ConditionMoveAnchor = Condition(KindMove, 1),     // pressed on or dragging an anchor
  ConditionMoveJoin = Condition(KindMove, 2),       // release joins two curves
  ConditionMoveClose = Condition(KindMove, 3),      // release closes the curve
  ConditionMoveDirection = Condition(KindMove, 4),  // pressed on or dragging a direction point
  ConditionMoveSegment = Condition(KindMove, 5),    // pressed on or dragging a segment
  ConditionMoveSubGroup = Condition(KindMove, 6),   // pressed on or dragging a sub-group
  ConditionOverAnchor = Condition(KindMove, 7),     // hovering
  ConditionOverDirection = Condition(KindMove, 8),
  ConditionOverSegment = Condition(KindMove, 9),
  ConditionOverSubGroup = Condition(KindMove, 10),
  ConditionMoveFrame = Condition(KindMove, 11),      // drawing a selection frame
  ConditionPullDirection = Condition(KindMove, 12),  // pulling a direction point out

  ConditionInsertIdle = Condition(KindInsertKnot, 0),
  ConditionInsertOverSegment = Condition(KindInsertKnot, 1),

  ConditionDeleteIdle = Condition(KindDeletePoint, 0),
  ConditionDeleteOverAnchor = Condition(KindDeletePoint, 1),
  ConditionDeleteOverDirection = Condition(KindDeletePoint, 2),

  ConditionConvertIdle = Condition(KindChangeControl, 0),
  ConditionConvertOverPulled = Condition(KindChangeControl, 1),    // anchor with a point out
  ConditionConvertOverCorner = Condition(KindChangeControl, 2),    // anchor without points out
  ConditionConvertOverSmooth = Condition(KindChangeControl, 3),    // point of a smooth knot
  ConditionConvertOverUnsmooth = Condition(KindChangeControl, 4),  // point of another knot

  ConditionCutIdle = Condition(KindCut, 0),
  ConditionCutOverSegment = Condition(KindCut, 1),

  ConditionShapeIdle = Condition(KindShape, 0),
  ConditionShapeDrawing = Condition(KindShape, 1),

  ConditionSelectIdle = Condition(KindSelectKnots, 0),
  ConditionSelectAll = Condition(KindSelectKnots, 1),        // a press would select every knot
  ConditionSelectNone = Condition(KindSelectKnots, 2),       // ... deselect every knot
  ConditionSelectAlternate = Condition(KindSelectKnots, 3),  // ... select alternately
};

}  // namespace kav
