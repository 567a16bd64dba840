/**
 * @file kavrel.h
 * kavrel — editing vector paths made of cubic Bezier curves.
 *
 * The whole interface of the shared library: opaque handles, result codes and
 * flat functions. Every function returns a result code (KV_OK on success)
 * except the Destroy functions, which return nothing. No function lets an
 * exception or a C++ type cross this boundary.
 *
 * Conventions that hold for every function:
 *  - A null handle, a null input buffer or a null out-parameter gives
 *    KV_ERROR_NULL_POINTER, tested before anything else.
 *  - An out-parameter is written only when the call returns KV_OK.
 *  - Flag parameters are ints; any non-zero value is true. Boolean answers
 *    are stored as exactly 0 or 1.
 *  - The host owns every handle it creates and frees it with the matching
 *    Destroy; buffers passed in or out always belong to the host.
 *  - The library keeps process-wide state (configuration, the shared layer
 *    bitmaps) and takes no locks: call it from one thread at a time.
 *  - A call that fails part-way leaves the objects it touched valid and
 *    destroyable, though not necessarily unchanged.
 */
#ifndef KAVREL_H
#define KAVREL_H

#include <stdint.h>

#if defined(_WIN32)
#include <windows.h>
#define KV_CALL __stdcall
#define KV_API
#else
/** The calling convention of every function: __stdcall on Windows. */
#define KV_CALL
#if defined(KAVREL_BUILD)
#define KV_API __attribute__((visibility("default")))
#else
/** Marks the exported functions. */
#define KV_API
#endif
/* The three Win32 types the interface speaks of, for hosts without
 * <windows.h>: RECT is four signed 32-bit ints (left, top, right, bottom),
 * HDC a device context of the host device family below, COLORREF 0x00BBGGRR. */
#ifndef KAVREL_WIN32_TYPES
#define KAVREL_WIN32_TYPES
/** A rectangle as Win32 lays it out. */
typedef struct tagRECT {
  int32_t left;   /**< least x */
  int32_t top;    /**< least y, rows growing downwards */
  int32_t right;  /**< greatest x, exclusive for pixels */
  int32_t bottom; /**< greatest y, exclusive for pixels */
} RECT;
/** A device context: of the host family below on Linux. */
typedef struct HDC__* HDC;
/** A colour 0x00BBGGRR. */
typedef uint32_t COLORREF;
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/** Result codes. The numbers are part of the interface. */
enum {
  KV_OK = 0,                     /**< success */
  KV_ERROR_UNEXPECTED = 1,       /**< a failure of an unexpected kind */
  KV_ERROR_NO_MEMORY = 2,        /**< memory exhausted */
  KV_ERROR_DRAWING_BUSY = 3,     /**< the shared layers are held by another drawing */
  KV_ERROR_BUFFER_TOO_SMALL = 4, /**< output buffer too small */
  KV_ERROR_TRUNCATED = 5,        /**< input ends before the item being read */
  KV_ERROR_MALFORMED = 6,        /**< input malformed */
  KV_ERROR_NEWER_VERSION = 7,    /**< tagged data of a newer format version */
  KV_NO_FURTHER_POINT = 10,      /**< not a failure: the walk along the paths ended */
  KV_ERROR_NULL_POINTER = 11,    /**< a required handle, buffer or out-parameter is null */
  KV_ERROR_ANTI_ALIASING = 12,   /**< anti-aliasing factor below 1 */
  KV_ERROR_NULL_DC = 13,         /**< the graph was given a null device context */
  KV_ERROR_EMPTY_RECT = 14,      /**< rectangle of zero width or height */
  KV_ERROR_RESOLUTION = 15,      /**< resolution not greater than zero */
  KV_ERROR_REDRAW_RUNNING = 16,  /**< path or graph changed during a redraw sequence */
  KV_ERROR_NO_GRAPH = 17,        /**< redraw sequence started without a graph */
  KV_ERROR_INDEX = 20,           /**< index out of range */
  KV_ERROR_STEP_RESOLUTION = 21, /**< step resolution not greater than zero */
  KV_ERROR_STEP_INTERVAL = 22,   /**< step interval not greater than zero */
  KV_ERROR_ORDER = 23,           /**< call out of order for the object's state */
  KV_ERROR_TOOL_KIND = 24,       /**< tool table names an unknown tool kind */
  KV_ERROR_MEMORY_DC = 25,       /**< a memory device context could not be created */
  KV_ERROR_SELECT_OBJECT = 26,   /**< a drawing object could not be selected */
  KV_ERROR_LAYER_BITMAPS = 27,   /**< the shared layer bitmaps could not be created */
  KV_ERROR_NOT_COMBINABLE = 28   /**< a curve to combine is open or not made of finite numbers */
};

/* ---- Version -------------------------------------------------------------
 * The version of this header; KVGetVersion answers the version of the library
 * loaded, so a host can tell the two apart. A new major version may change
 * or remove functions; a new minor version only adds. */
/** The major version of this header: a new one may change or remove functions. */
#define KAVREL_VERSION_MAJOR 1
/** The minor version of this header: a new one only adds functions. */
#define KAVREL_VERSION_MINOR 0
/** The patch version of this header: a new one mends, adding nothing. */
#define KAVREL_VERSION_PATCH 0
/** The three numbers as text, "MAJOR.MINOR.PATCH". */
#define KAVREL_VERSION_STRING "1.0.0"

/** *major, *minor and *patch = the version of the library loaded; nothing
 * is written when any of them is null.
 * @param major receives the major version
 * @param minor receives the minor version
 * @param patch receives the patch version
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVGetVersion(int* major, int* minor, int* patch);

/* ---- Names for the numbers -------------------------------------------------
 * Every number a function takes or gives has a name here; the values are
 * part of the interface. */

/** Find flags: one word that chooses parts of a path (formats, bounds,
 * copying, filling, stepping, the path functions below). The low seven bits
 * name kinds of items; each bit above admits only items in one state, and a
 * pair with both bits admits nothing that has the state. */
enum {
  KV_FIND_INNER_KNOT = 0x1,          /**< anchors not at an end of an open curve */
  KV_FIND_FIRST_KNOT = 0x2,          /**< the first anchor of an open curve */
  KV_FIND_LAST_KNOT = 0x4,           /**< the last one (and a one-knot curve's) */
  KV_FIND_FORWARD = 0x8,             /**< forward direction points */
  KV_FIND_BACKWARD = 0x10,           /**< backward direction points */
  KV_FIND_CURVE = 0x20,              /**< segments; in walks, whole curves */
  KV_FIND_GROUP = 0x40,              /**< sub-groups as wholes */
  KV_FIND_SELECTED = 0x80,           /**< only selected items */
  KV_FIND_UNSELECTED = 0x100,        /**< only unselected items */
  KV_FIND_CLOSED = 0x200,            /**< only closed curves */
  KV_FIND_OPEN = 0x400,              /**< only open curves */
  KV_FIND_WITH_CONTROLS = 0x800,     /**< only knots with a direction point out */
  KV_FIND_WITHOUT_CONTROLS = 0x1000, /**< only knots with none out */
  KV_FIND_SMOOTH = 0x2000,           /**< only smooth knots */
  KV_FIND_CORNER = 0x4000,           /**< only knots that are not smooth */
  KV_FIND_ENDS = 0x6,                /**< both end anchors of open curves */
  KV_FIND_KNOTS = 0x1f,              /**< every point; in walks, knot by knot */
  KV_FIND_ALL = 0x7f                 /**< every kind: with no filter, the whole path */
};

/** Knot flags: the flag word of a knot (KVKnot.flags, and the path table). */
enum {
  KV_KNOT_SELECTED = 0x1,    /**< counts while its curve is selected */
  KV_KNOT_SMOOTH = 0x2,      /**< the two direction lines stay in one line */
  KV_KNOT_FORWARD_OUT = 0x4, /**< forward pulled out of the anchor */
  KV_KNOT_BACKWARD_OUT = 0x8 /**< backward pulled out of the anchor */
};

/** The path table: records of KV_TABLE_RECORD_SIZE bytes in the machine's
 * order, the type a 32-bit int at offset 0. A knot record holds the
 * backward, anchor and forward points as x, y doubles at the offsets below
 * and its flag word at KV_TABLE_KNOT_FLAGS; a curve record holds
 * KV_TABLE_CURVE_SELECTED and KV_TABLE_CURVE_CLOSED in byte 4, a sub-group
 * record KV_TABLE_GROUP_SELECTED; the path record the page rectangle as four
 * 32-bit ints from byte 4. Every other byte is zero. */
enum {
  KV_TABLE_BEGIN_PATH = 0,       /**< record type: the path and its page rectangle */
  KV_TABLE_KNOT = 1,             /**< record type: one knot of the curve begun last */
  KV_TABLE_BEGIN_CURVE = 2,      /**< record type: a curve, its knots follow */
  KV_TABLE_BEGIN_GROUP = 3,      /**< record type: a sub-group begins */
  KV_TABLE_END_GROUP = 4,        /**< record type: the sub-group begun last ends */
  KV_TABLE_END_PATH = 5,         /**< record type: the end of the table */
  KV_TABLE_RECORD_SIZE = 56,     /**< bytes per record */
  KV_TABLE_KNOT_BACKWARD = 4,    /**< byte offset of a knot's backward point (x, y) */
  KV_TABLE_KNOT_ANCHOR = 20,     /**< byte offset of a knot's anchor (x, y) */
  KV_TABLE_KNOT_FORWARD = 36,    /**< byte offset of a knot's forward point (x, y) */
  KV_TABLE_KNOT_FLAGS = 52,      /**< byte offset of a knot's flag word */
  KV_TABLE_CURVE_SELECTED = 0x1, /**< bit of byte 4 of a curve record */
  KV_TABLE_CURVE_CLOSED = 0x2,   /**< bit of byte 4 of a curve record */
  KV_TABLE_GROUP_SELECTED = 0x1  /**< bit of byte 4 of a sub-group record */
};

/** The first argument of KVUndoRedoPath. */
enum {
  KV_REDO = 0, /**< rebuild the after state */
  KV_UNDO = 1  /**< rebuild the before state */
};

/** Configuration entries: integers (0..13 key bindings), the flag, the reals. */
enum {
  KV_CONFIG_CANCEL_KEY = 0,          /**< a matching key-down becomes KV_EVENT_CANCEL */
  KV_CONFIG_PEN_BREAK = 1,           /**< pen: held, a press ends or edits the curve */
  KV_CONFIG_PEN_CARRY = 2,           /**< pen: key-up lets the last knot's points follow */
  KV_CONFIG_PEN_CONSTRAIN = 3,       /**< pen: next knot at a multiple of 45 degrees */
  KV_CONFIG_MOVE_CONSTRAIN = 4,      /**< move: dragged end or point at 45 degrees */
  KV_CONFIG_DIRECTION_CONSTRAIN = 5, /**< pulling a direction point at 45 degrees */
  KV_CONFIG_SHAPE_SQUARE = 6,        /**< shape: square and circle */
  KV_CONFIG_ALTERNATE_TOOL_1 = 7,    /**< tool holder: alternate of column 1 ... */
  KV_CONFIG_ALTERNATE_TOOL_2 = 8,    /**< tool holder: alternate of column 2 */
  KV_CONFIG_ALTERNATE_TOOL_3 = 9,    /**< tool holder: alternate of column 3 */
  KV_CONFIG_ALTERNATE_TOOL_4 = 10,   /**< tool holder: alternate of column 4 */
  KV_CONFIG_ALTERNATE_TOOL_5 = 11,   /**< tool holder: alternate of column 5 */
  KV_CONFIG_ALTERNATE_TOOL_6 = 12,   /**< tool holder: alternate of column 6 */
  KV_CONFIG_ALTERNATE_TOOL_7 = 13,   /**< ... to column 7 */
  KV_CONFIG_PAINT_OPERATOR = 14,     /**< Illustrator writer: paint operator character */
  /** Illustrator writer, default 0: non-zero adds a PostScript prologue that
   * defines its operators, an EPSF header line and a showpage, so that
   * PostScript and EPS viewers draw the text */
  KV_CONFIG_AI_PROLOGUE = 15,
  KV_CONFIG_INT_COUNT = 16,     /**< integer entries */
  KV_CONFIG_DESELECT_KNOTS = 0, /**< flag: deselecting a curve deselects its knots */
  KV_CONFIG_BOOL_COUNT = 1,     /**< flag entries */
  KV_CONFIG_INSERT_HANDLE = 0,  /**< real: direction point fraction for added knots */
  KV_CONFIG_RESERVED = 1,       /**< real: kept and reported, read by nothing */
  KV_CONFIG_DOUBLE_COUNT = 2    /**< real entries */
};

/** Key bindings: a virtual-key code in bits 0-15 (0: the modifiers alone)
 * with these modifier bits; 0 disables a binding. */
enum {
  KV_BINDING_SHIFT = 0x10000,  /**< Shift held */
  KV_BINDING_CTRL = 0x20000,   /**< Ctrl held */
  KV_BINDING_ALT = 0x40000,    /**< Alt held */
  KV_BINDING_KEY_MASK = 0xFFFF /**< the virtual-key code's bits */
};

/** The virtual-key codes the default bindings and KVHost_SetKeyState speak of. */
enum {
  KV_KEY_SHIFT = 16, /**< either Shift key */
  KV_KEY_CTRL = 17,  /**< either Ctrl key */
  KV_KEY_ALT = 18,   /**< either Alt key */
  KV_KEY_ESCAPE = 27 /**< Escape */
};

/** Graph draw-mode bits; other bits are kept. */
enum {
  KV_DRAW_CLIP_TO_VIEW = 0x01,    /**< clip to the view rectangle */
  KV_DRAW_HIDE_MARKS = 0x02,      /**< no knot or direction point marks */
  KV_DRAW_HIDE_UNSELECTED = 0x04, /**< unselected curves are not drawn */
  KV_DRAW_ARROW = 0x10,           /**< forward direction points as arrows */
  KV_DRAW_NOTHING = 0x80          /**< nothing is drawn */
};

/** Graph part sizes: the part argument of KVGraph_SetPartsSize. */
enum {
  KV_PART_KNOT = 0,          /**< knot square, pixels */
  KV_PART_DIRECTION = 1,     /**< direction point disc, pixels */
  KV_PART_CROSS = 2,         /**< cross of a lone knot, pixels */
  KV_PART_ARROW_WIDTH = 3,   /**< pixels */
  KV_PART_ARROW_LENGTH = 4,  /**< pixels */
  KV_PART_KNOT_HIT = 5,      /**< anchor hit square, path units */
  KV_PART_DIRECTION_HIT = 6, /**< direction point hit square, path units */
  KV_PART_UNUSED = 7,        /**< kept, used by nothing */
  KV_PART_ARROW_HIT = 8,     /**< direction point hit square with arrows, path units */
  KV_PART_SEGMENT_HIT = 9,   /**< segment hit size, pixels */
  KV_PART_COUNT = 10         /**< part sizes */
};

/** Fill options (KVFill_SetOption). */
enum {
  KV_FILL_CLOSED_ONLY = 0x1, /**< open curves contribute nothing instead of being closed */
  KV_FILL_NON_ZERO = 0x2     /**< the non-zero winding rule instead of even-odd */
};

/** Steps options (KVSteps_SetOption); each switches a feature off. */
enum {
  KV_STEPS_NO_CORNERS = 0x1,     /**< knots without direction points end no run */
  KV_STEPS_NO_FIT_CLOSED = 0x2,  /**< a closed curve's last run carries on */
  KV_STEPS_NO_FIT_OPEN = 0x4,    /**< an open curve's last run carries on */
  KV_STEPS_NO_SINGLE_POINT = 0x8 /**< a curve of one knot gives nothing */
};

/** Tool events (KVTool_Entry). */
enum {
  KV_EVENT_DRAW = 0,         /**< draw the path and the tool's feedback */
  KV_EVENT_MOVE = 1,         /**< the pointer moved */
  KV_EVENT_LEAVE = 2,        /**< the pointer left the visible area */
  KV_EVENT_ENTER = 3,        /**< the pointer is visible again */
  KV_EVENT_PRESS = 4,        /**< left button down */
  KV_EVENT_DRAG_START = 5,   /**< the press has become a drag */
  KV_EVENT_RELEASE = 6,      /**< left button up */
  KV_EVENT_DOUBLE_CLICK = 7, /**< no tool reacts to it */
  KV_EVENT_RIGHT_PRESS = 8,  /**< right button down */
  KV_EVENT_KEY_DOWN = 9,     /**< key = virtual-key code */
  KV_EVENT_KEY_UP = 10,      /**< key = virtual-key code */
  KV_EVENT_CANCEL = 11,      /**< abandon the operation */
  KV_EVENT_UNDO = 12,        /**< the host has just undone a step of the path */
  KV_EVENT_REDO = 13,        /**< ... or redone one */
  KV_EVENT_COUNT = 14        /**< event codes */
};

/** Tool kinds, the cells of a tool table, and the built-in table. */
enum {
  KV_TOOL_NONE = 0,           /**< does nothing */
  KV_TOOL_PEN = 1,            /**< draws curves knot by knot */
  KV_TOOL_MOVE = 2,           /**< selects and moves */
  KV_TOOL_ADD_POINT = 3,      /**< puts knots into segments */
  KV_TOOL_DELETE_POINT = 4,   /**< takes knots and direction points away */
  KV_TOOL_CONVERT_POINT = 5,  /**< turns knots smooth or corner */
  KV_TOOL_CUT = 6,            /**< cuts curves at a point or a segment */
  KV_TOOL_SHAPE = 7,          /**< rectangles and ellipses */
  KV_TOOL_SELECT_POINTS = 8,  /**< selects knots curve by curve */
  KV_TOOL_KIND_COUNT = 9,     /**< tool kinds */
  KV_TOOL_COLUMNS = 8,        /**< (kind, option) cells per entry */
  KV_TOOL_ENTRY_INTS = 16,    /**< ints per entry */
  KV_TOOL_BUILT_IN_COUNT = 10 /**< entries of the built-in table */
};

/** Entries of the built-in tool table (KVTool_SelectTool). */
enum {
  KV_ENTRY_NONE = 0,          /**< no tool */
  KV_ENTRY_MOVE = 1,          /**< move tool */
  KV_ENTRY_PEN = 2,           /**< pen */
  KV_ENTRY_ADD_POINT = 3,     /**< add point */
  KV_ENTRY_DELETE_POINT = 4,  /**< delete point */
  KV_ENTRY_CONVERT_POINT = 5, /**< convert direction point */
  KV_ENTRY_CUT = 6,           /**< cut */
  KV_ENTRY_RECTANGLE = 7,     /**< rectangle */
  KV_ENTRY_ELLIPSE = 8,       /**< ellipse */
  KV_ENTRY_SELECT_POINTS = 9  /**< select points */
};

/** Option words of the tool table's cells, by tool. The move tool's bits
 * also hold where another tool acts as the move tool. */
enum {
  KV_MOVE_GRAB_DRAG = 0x0,            /**< bits 0-1: press, move, release */
  KV_MOVE_GRAB_CARRY = 0x1,           /**< click to pick up, click to put down */
  KV_MOVE_GRAB_EITHER = 0x2,          /**< by whether the press becomes a drag */
  KV_MOVE_GRAB_SELECT_ONLY = 0x3,     /**< presses only select */
  KV_MOVE_SEGMENT_SELECTED = 0x0,     /**< bits 2-3: a dragged segment moves the selected curves */
  KV_MOVE_SEGMENT_CURVE = 0x4,        /**< ... its own curve */
  KV_MOVE_SEGMENT_KNOTS = 0x8,        /**< ... its two knots */
  KV_MOVE_SEGMENT_NOTHING = 0xC,      /**< ... nothing */
  KV_MOVE_EXTRA = 0x10,               /**< bits 4-5: anchors carry sub-groups, groups knots */
  KV_MOVE_SELECT_ONLY = 0x00,         /**< bits 6-7: what a press does to the selection */
  KV_MOVE_SELECT_ADD = 0x40,          /**< adds to the selection */
  KV_MOVE_SELECT_TOGGLE = 0x80,       /**< toggles the item */
  KV_MOVE_SELECT_REMOVE = 0xC0,       /**< deselects the item */
  KV_PEN_NO_PREVIEW = 0x100,          /**< no preview segment */
  KV_ADD_POINT_DIRECTIONS = 0x100,    /**< knots in straight segments get direction points */
  KV_ADD_POINT_FIND_POINTS = 0x200,   /**< anchors and points are handed to the move gestures */
  KV_CUT_SEGMENT = 0x1,               /**< take the pressed segment out whole */
  KV_SHAPE_GRAB_EITHER = 0x0,         /**< bits 0-1: drag or clicks */
  KV_SHAPE_GRAB_DRAG = 0x1,           /**< drag only */
  KV_SHAPE_GRAB_CLICKS = 0x2,         /**< clicks only */
  KV_SHAPE_CENTER = 0x4,              /**< the press is the centre */
  KV_SHAPE_SQUARE = 0x8,              /**< always square or circle */
  KV_SHAPE_ELLIPSE = 0x10,            /**< clear: rectangle */
  KV_SELECT_POINTS_TOGGLE = 0x000,    /**< bits 8-9: per curve, all or none */
  KV_SELECT_POINTS_ALL = 0x100,       /**< select every knot */
  KV_SELECT_POINTS_NONE = 0x200,      /**< deselect every knot */
  KV_SELECT_POINTS_ALTERNATE = 0x300, /**< select every other knot */
  KV_SELECT_POINTS_SEGMENTS_ONLY = 0x400 /**< bit 10: only segments are looked for */
};

/** Condition words (KVTool_GetCondition): the tool kind in the high 16 bits,
 * its state below. */
#define KV_CONDITION(kind, state) ((int)((kind) << 16 | (state)))
/** The tool kind of a condition word. */
#define KV_CONDITION_KIND(condition) ((int)((condition) >> 16 & 0xFFFF))
/** The condition words of each tool, as KV_CONDITION(kind, state). */
enum {
  KV_CONDITION_NONE = 0,                        /**< no tool */
  KV_CONDITION_PEN_IDLE = 0x10000,              /**< a press starts a new curve */
  KV_CONDITION_PEN_DRAWING = 0x10001,           /**< a press adds a knot */
  KV_CONDITION_PEN_OVER_END = 0x10002,          /**< a press continues or joins that curve */
  KV_CONDITION_PEN_OVER_START = 0x10003,        /**< a press closes the curve being drawn */
  KV_CONDITION_PEN_BREAK = 0x10004,             /**< break key held */
  KV_CONDITION_PEN_OUTSIDE = 0x10005,           /**< drawing, pointer outside the view */
  KV_CONDITION_MOVE_IDLE = 0x20000,             /**< move tool, nothing under the pointer */
  KV_CONDITION_MOVE_ANCHOR = 0x20001,           /**< pressed on or dragging an anchor */
  KV_CONDITION_MOVE_JOIN = 0x20002,             /**< release joins two curves */
  KV_CONDITION_MOVE_CLOSE = 0x20003,            /**< release closes the curve */
  KV_CONDITION_MOVE_DIRECTION = 0x20004,        /**< pressed on or dragging a direction point */
  KV_CONDITION_MOVE_SEGMENT = 0x20005,          /**< pressed on or dragging a segment */
  KV_CONDITION_MOVE_GROUP = 0x20006,            /**< pressed on or dragging a sub-group */
  KV_CONDITION_OVER_ANCHOR = 0x20007,           /**< hovering */
  KV_CONDITION_OVER_DIRECTION = 0x20008,        /**< hovering over a direction point */
  KV_CONDITION_OVER_SEGMENT = 0x20009,          /**< hovering over a segment */
  KV_CONDITION_OVER_GROUP = 0x2000A,            /**< hovering over a sub-group */
  KV_CONDITION_MOVE_FRAME = 0x2000B,            /**< drawing a selection frame */
  KV_CONDITION_PULL_DIRECTION = 0x2000C,        /**< pulling a direction point out */
  KV_CONDITION_ADD_IDLE = 0x30000,              /**< add point, nothing under the pointer */
  KV_CONDITION_ADD_OVER_SEGMENT = 0x30001,      /**< add point over a segment */
  KV_CONDITION_DELETE_IDLE = 0x40000,           /**< delete point, nothing under the pointer */
  KV_CONDITION_DELETE_OVER_ANCHOR = 0x40001,    /**< delete point over an anchor */
  KV_CONDITION_DELETE_OVER_DIRECTION = 0x40002, /**< delete point over a direction point */
  KV_CONDITION_CONVERT_IDLE = 0x50000,          /**< convert, nothing under the pointer */
  KV_CONDITION_CONVERT_OVER_PULLED = 0x50001,   /**< anchor with a point out */
  KV_CONDITION_CONVERT_OVER_CORNER = 0x50002,   /**< anchor without points out */
  KV_CONDITION_CONVERT_OVER_SMOOTH = 0x50003,   /**< point of a smooth knot */
  KV_CONDITION_CONVERT_OVER_UNSMOOTH = 0x50004, /**< point of another knot */
  KV_CONDITION_CUT_IDLE = 0x60000,              /**< cut, nothing under the pointer */
  KV_CONDITION_CUT_OVER_SEGMENT = 0x60001,      /**< cut over a segment */
  KV_CONDITION_SHAPE_IDLE = 0x70000,            /**< shape, waiting for a press */
  KV_CONDITION_SHAPE_DRAWING = 0x70001,         /**< shape being spanned */
  KV_CONDITION_SELECT_IDLE = 0x80000,           /**< select points, nothing under the pointer */
  KV_CONDITION_SELECT_ALL = 0x80001,            /**< a press would select every knot */
  KV_CONDITION_SELECT_NONE = 0x80002,           /**< ... deselect every knot */
  KV_CONDITION_SELECT_ALTERNATE = 0x80003       /**< ... select every other knot */
};

/** A short English text for a result code ("unknown result" for a number
 * that is no code); the text is static and never freed.
 * @param code a result code
 * @return a static text, never null */
KV_API const char* KV_CALL KVResultText(int code);

/* ---- Configuration -------------------------------------------------------
 * Process-wide settings, read by the operations at the moment of use.
 * Integers KV_CONFIG_CANCEL_KEY .. KV_CONFIG_AI_PROLOGUE (the key bindings,
 * a virtual-key code with KV_BINDING_SHIFT, KV_BINDING_CTRL, KV_BINDING_ALT,
 * 0 disabled; then the paint operator character of the Illustrator writer,
 * and its prologue switch), the flag KV_CONFIG_DESELECT_KNOTS, the reals
 * KV_CONFIG_INSERT_HANDLE and KV_CONFIG_RESERVED. A bad index gives
 * KV_ERROR_INDEX; a null out-pointer gives KV_ERROR_NULL_POINTER, tested
 * first. A failed call changes nothing. */
/** Sets integer entry index (KV_CONFIG_CANCEL_KEY .. KV_CONFIG_AI_PROLOGUE).
 * @param index a KV_CONFIG_ integer entry
 * @param value the value, or receives it
 * @return KV_OK; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_SetInt(int index, int value);
/** Sets flag entry index (KV_CONFIG_DESELECT_KNOTS); any non-zero value is true.
 * @param index KV_CONFIG_DESELECT_KNOTS
 * @param value non-zero is true
 * @return KV_OK; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_SetBool(int index, int value);
/** Sets real entry index (KV_CONFIG_INSERT_HANDLE, KV_CONFIG_RESERVED).
 * @param index KV_CONFIG_INSERT_HANDLE or KV_CONFIG_RESERVED
 * @param value the value, or receives it
 * @return KV_OK; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_SetDouble(int index, double value);
/** Reads integer entry index into *value.
 * @param index a KV_CONFIG_ integer entry
 * @param value receives the value
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_GetInt(int index, int* value);
/** Reads flag entry index into *value as 0 or 1.
 * @param index KV_CONFIG_DESELECT_KNOTS
 * @param value receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_GetBool(int index, int* value);
/** Reads real entry index into *value.
 * @param index KV_CONFIG_INSERT_HANDLE or KV_CONFIG_RESERVED
 * @param value receives the value
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVConfig_GetDouble(int index, double* value);

/* ---- Path family -------------------------------------------------------
 * A path is the document: curves of knots, sub-groups of them, and a page
 * rectangle. The host owns each path it creates until KVPath_Destroy. */
/** A path handle: a kav::Path, owned by the host from KVPath_Create to KVPath_Destroy. */
typedef struct KVPATH__* KVPATH;

/** A new empty path in *path, or null with the failure's code
 * (KV_ERROR_NO_MEMORY). Its page rectangle starts as (0, 0, 0, 0).
 * @param path receives the new path
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Create(KVPATH* path);
/** Destroys the path with all its curves, knots and sub-groups; null is
 * harmless.
 * @param path the path */
KV_API void KV_CALL KVPath_Destroy(KVPATH path);
/** *empty = 1 when the path holds no curve and no sub-group at its top level
 * (a curve without knots counts), else 0.
 * @param path the path
 * @param empty receives 1 when empty, else 0
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_IsEmpty(KVPATH path, int* empty);
/** *rect = the parts that flags chooses (the find flags as for the formats
 * below; knot boxes when a knot bit is set, else curve outlines within
 * resolution), rounded outward to whole units; (0, 0, 0, 0) when nothing is
 * chosen; edges beyond the int range stop at its ends. KV_ERROR_RESOLUTION
 * unless resolution > 0.
 * @param path the path
 * @param rect receives the rectangle
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param resolution greater than 0, in path units
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_RESOLUTION; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_GetOuterRect(KVPATH path, RECT* rect, int flags, double resolution);

/** Selection, grouping and their questions. "Selected" is the flag of a curve
 * at the path's top level or of a sub-group as a whole. Deselecting curves
 * also deselects their knots while KV_CONFIG_DESELECT_KNOTS is set. Answers are
 * 0 or 1.
 * @param path the path
 * @param select non-zero selects, zero deselects
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_SelectAll(KVPATH path, int select);
/** Moves the selected curves, then the selected sub-groups, into one new
 * selected sub-group at the end; with fewer than two selected, nothing.
 * @param path the path
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY (nothing changed) */
KV_API int KV_CALL KVPath_PutInGroup(KVPATH path);
/** Deselects every top-level curve, then puts the contents of each selected
 * sub-group in its place: its curves after the path's curves, its
 * sub-groups after the path's sub-groups, with their own flags.
 * @param path the path
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY (nothing changed) */
KV_API int KV_CALL KVPath_Ungroup(KVPATH path);
/** At least two items selected.
 * @param path the path
 * @param can receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_CanGroup(KVPATH path, int* can);
/** At least one sub-group selected.
 * @param path the path
 * @param can receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_CanUngroup(KVPATH path, int* can);
/** At least one item selected.
 * @param path the path
 * @param can receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_CanCopy(KVPATH path, int* can);

/* Copies. destination and source may be one path, and sub-groups nest as
 * deep as grouping took them (the 1,000 levels that the readers below
 * accept do not bound them). Running out of memory leaves destination
 * holding what had been copied. */
/** destination = the parts of source that flags chooses (as the path table
 * would hold them), with source's page rectangle.
 * @param destination receives the copy
 * @param source copied from; unchanged unless it is destination
 * @param flags find flags choosing what is copied
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_CopyParts(KVPATH destination, KVPATH source, int flags);
/** destination = an exact copy of source. KV_ERROR_EMPTY_RECT when source's
 * page rectangle has zero width or height; destination is then empty.
 * @param destination receives the copy
 * @param source copied from; unchanged unless it is destination
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_CopyAll(KVPATH destination, KVPATH source);
/** destination = the selected parts of source: with byKnots, and some knot
 * of a selected curve selected, the runs of selected knots, each a curve;
 * otherwise the selected curves whole. Selected sub-groups come whole.
 * @param destination receives the copy
 * @param source copied from; unchanged unless it is destination
 * @param byKnots non-zero: copy runs of selected knots
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Copy(KVPATH destination, KVPATH source, int byKnots);
/** destination = what KVPath_Copy with the same byKnots leaves of source. A
 * cut is KVPath_Copy into the clipboard, then KVPath_Cut(doc, doc, ...).
 * @param destination receives the copy
 * @param source copied from; unchanged unless it is destination
 * @param byKnots non-zero: copy runs of selected knots
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Cut(KVPATH destination, KVPATH source, int byKnots);
/** Deselects everything in path and adds copies of the clipboard's contents
 * with their flags; a drawing wholly outside (0, 0)-(width, height) moves so
 * that its bounding box starts at (0, 0). KV_ERROR_EMPTY_RECT when the
 * clipboard's page rectangle has zero width or height. A failed paste
 * leaves path as it was.
 * @param path the path
 * @param clipboard the path pasted from; unchanged
 * @param width the visible area's width in path units
 * @param height the visible area's height in path units
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Paste(KVPATH path, KVPATH clipboard, int width, int height);

/** Every point of the whole path, whatever is selected; the page rectangle
 * stays. A failed call moves nothing.
 * @param path the path
 * @param dx added to every x
 * @param dy added to every y
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_Move(KVPATH path, double dx, double dy);
/** x becomes (page right - x), or y (page bottom - y).
 * @param path the path
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_HReverse(KVPATH path);
/** Mirrors the whole path top to bottom: y becomes (page bottom - y).
 * @param path the path
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_VReverse(KVPATH path);

/** Boolean operations. The top-level curves (with KV_FIND_CURVE in flags)
 * and sub-groups (with KV_FIND_GROUP) that the selection filters of flags
 * admit (KV_FIND_SELECTED, KV_FIND_UNSELECTED; KV_FIND_CLOSED takes only
 * the closed curves) are combined, each one operand, a
 * sub-group with every curve inside it; the last in walk order (curves, then
 * sub-groups) is the topmost. They are replaced by the outline of the
 * result, still cubic segments lying on the inputs: one closed curve, or a
 * sub-group of closed curves, selected, at the end of the path; nothing when
 * the result is empty. Nothing chosen changes nothing.
 * operation: KV_COMBINE_UNITE, _INTERSECT, _FRONT_MINUS_BACK (the topmost
 * minus the others), _BACK_MINUS_FRONT (the others minus the topmost) or
 * _EXCLUDE (where an odd number of operands cover), plus
 * KV_COMBINE_EVEN_ODD to take each operand's inside by the even-odd rule
 * instead of the non-zero rule. Crossings are found within 1e-10 of the
 * drawing's size. KV_ERROR_INDEX for an unknown operation,
 * KV_ERROR_NOT_COMBINABLE when a chosen curve is open or has a coordinate
 * that is not a finite number, or the chosen curves spread wider than a
 * double can measure; a failure leaves the path as it was. */
enum {
  KV_COMBINE_UNITE = 0,            /**< where any operand covers */
  KV_COMBINE_INTERSECT = 1,        /**< where every operand covers */
  KV_COMBINE_FRONT_MINUS_BACK = 2, /**< the topmost minus the others */
  KV_COMBINE_BACK_MINUS_FRONT = 3, /**< the others minus the topmost */
  KV_COMBINE_EXCLUDE = 4,          /**< where an odd number of operands cover */
  KV_COMBINE_EVEN_ODD = 0x100      /**< each operand's inside by the even-odd rule */
};
/** Combines the operands flags chooses by operation (a KV_COMBINE_ value,
 * with KV_COMBINE_EVEN_ODD or not), as the block above says.
 * @param path the path
 * @param operation a KV_COMBINE_ operation, with KV_COMBINE_EVEN_ODD or not
 * @param flags find flags choosing the operands
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX;
 *         KV_ERROR_NOT_COMBINABLE; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Combine(KVPATH path, int operation, int flags);

/* ---- Exchange formats ----------------------------------------------------
 * Three forms of a path in a host's buffer: the path table (fixed KV_TABLE_RECORD_SIZE-byte
 * records in the machine's order, lossless), the tagged binary form
 * (big-endian, portable; the clipboard form "Kavrel Library") and Adobe
 * Illustrator text ("ADOBE AI3"). flags chooses what is written (the find
 * flags: KV_FIND_ALL everything; KV_FIND_KNOTS knots one by one,
 * KV_FIND_CURVE whole curves, KV_FIND_GROUP sub-groups; KV_FIND_SELECTED only
 * selected items, KV_FIND_UNSELECTED only unselected ones).
 *
 * Writing takes two calls: ...Size counts the bytes, then ...To... writes
 * them into a buffer of at least that size (KV_ERROR_BUFFER_TOO_SMALL
 * otherwise; the buffer's content is then unusable). Reading replaces the
 * path's page rectangle and its whole content; bad data gives
 * KV_ERROR_TRUNCATED, KV_ERROR_MALFORMED or (tagged form) KV_ERROR_NEWER_VERSION,
 * and leaves the path as far as the reader got. Sub-groups nested deeper
 * than 1,000 levels are refused as malformed. */
/** *size = the bytes the path table of the parts flags chooses needs.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param size receives the bytes needed
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPathToTableSize(KVPATH path, int flags, int* size);
/** Writes the path table of the parts flags chooses into buffer.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param buffer the host's buffer, written from its start
 * @param bufferSize bytes the buffer holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL */
KV_API int KV_CALL KVPathToTable(KVPATH path, int flags, void* buffer, int bufferSize);
/** Replaces the path by the path table in data (size bytes).
 * @param path the path
 * @param data the bytes to read; read, never kept
 * @param size bytes of data
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_TRUNCATED; KV_ERROR_MALFORMED */
KV_API int KV_CALL KVTableToPath(KVPATH path, const void* data, int size);
/** KV_ERROR_EMPTY_RECT when the path's page rectangle has zero width or
 * height: the tagged form stores points relative to it.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param size receives the bytes needed
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT */
KV_API int KV_CALL KVPathToTagSize(KVPATH path, int flags, int* size);
/** Writes the tagged form of the parts flags chooses into buffer.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param buffer the host's buffer, written from its start
 * @param bufferSize bytes the buffer holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL; KV_ERROR_EMPTY_RECT */
KV_API int KV_CALL KVPathToTag(KVPATH path, int flags, void* buffer, int bufferSize);
/** Replaces the path by the tagged form in data (size bytes).
 * @param path the path
 * @param data the bytes to read; read, never kept
 * @param size bytes of data
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_TRUNCATED; KV_ERROR_MALFORMED;
 *         KV_ERROR_NEWER_VERSION */
KV_API int KV_CALL KVTagToPath(KVPATH path, const void* data, int size);
/** Illustrator text: KV_ERROR_EMPTY_RECT when the page rectangle is wider or
 * taller than an int, which no bounding box line can carry. Reading passes
 * over whatever it does not know; a file with a bounding box and a trailer
 * but no path operator it can use reads as an empty path (KV_OK, no curves,
 * no sub-groups, the box as the page rectangle).
 * *size = the bytes the Illustrator text of the parts flags chooses needs.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param size receives the bytes needed
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT */
KV_API int KV_CALL KVPathToAISize(KVPATH path, int flags, int* size);
/** Writes the Illustrator text of the parts flags chooses into buffer.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param buffer the host's buffer, written from its start
 * @param bufferSize bytes the buffer holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPathToAI(KVPATH path, int flags, void* buffer, int bufferSize);
/** Replaces the path by the Illustrator text in data (size bytes).
 * @param path the path
 * @param data the bytes to read; read, never kept
 * @param size bytes of data
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_TRUNCATED; KV_ERROR_MALFORMED */
KV_API int KV_CALL KVAIToPath(KVPATH path, const void* data, int size);

/** SVG, in the same pattern: path units are points (1/72 inch), y points
 * down. Writing gives a standalone UTF-8 document whose viewBox is the page
 * rectangle and whose width and height are its size in pt; a sub-group of
 * two or more curves and nothing else becomes one path element, every other
 * sub-group a g, every other curve a path element of its own; numbers carry
 * at most four decimals. KV_ERROR_EMPTY_RECT when the page rectangle has
 * zero width or height, KV_ERROR_MALFORMED for a point that is not a finite
 * number.
 *
 * Reading takes UTF-8 SVG: path, rect, circle, ellipse, line, polyline,
 * polygon, g, nested svg with viewBox and preserveAspectRatio, transform,
 * use (of a symbol too), units of length; what cannot become curves (text,
 * images, paint, the contents of defs, clipPath, mask, pattern, marker) is
 * passed over, and display none hides. Each subpath becomes a curve (closed
 * by Z), an element with several subpaths a sub-group of them, each g,
 * nested svg and switch a sub-group; quadratic segments become the equal
 * cubic ones, arcs cubic pieces within 0.01 user units; everything read is
 * unselected. The page rectangle is the root's viewport, rounded outward to
 * whole points. The whole document is read before the path changes:
 * malformed XML, path data or point lists, elements nested more than 1,000
 * deep, entities that expand past bounds, and documents of more than
 * 2,097,152 knots, curves and groups give KV_ERROR_MALFORMED and leave the
 * path as it was. A transform that does not parse counts as none, as
 * renderers take it; so do lengths that do not parse.
 *
 * KVPathToSVGSize: *size = the bytes the SVG document of the parts flags
 * chooses needs.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param size receives the bytes needed
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT;
 *         KV_ERROR_MALFORMED; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPathToSVGSize(KVPATH path, int flags, int* size);
/** Writes the SVG document of the parts flags chooses into buffer.
 * @param path the path
 * @param flags find flags choosing the parts (KV_FIND_ALL: everything)
 * @param buffer the host's buffer, written from its start
 * @param bufferSize bytes the buffer holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL;
 *         KV_ERROR_EMPTY_RECT; KV_ERROR_MALFORMED; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPathToSVG(KVPATH path, int flags, void* buffer, int bufferSize);
/** Replaces the path by the SVG document in data (size bytes of UTF-8).
 * @param path the path
 * @param data the bytes to read; read, never kept
 * @param size bytes of data
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_MALFORMED (the path as it
 *         was); KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVSVGToPath(KVPATH path, const void* data, int size);

/* ---- Differences for undo and redo ---------------------------------------
 * A difference holds what separates two states of a path: the bytes in
 * which their path tables differ, between the longest common beginning and
 * end. From the after state it rebuilds the before state (undo), from the
 * before state the after state (redo). */

/** *size = a buffer size that always serves KVCreateDifference for these
 * two paths: both path tables and 32 bytes, 16 more than it needs.
 * @param before the state before the edit
 * @param after the state after the edit
 * @param size receives the bytes
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVDifferenceSize(KVPATH before, KVPATH after, int* size);
/** Writes the difference at the start of buffer; *written = its size, 0 when
 * the two states are identical. It needs 16 bytes plus both path tables
 * (KVPathToTableSize with KV_FIND_ALL), 16 fewer than KVDifferenceSize gives;
 * KV_ERROR_BUFFER_TOO_SMALL for less, a negative bufferSize included (the
 * buffer's content is then unusable).
 * @param before the state before the edit
 * @param after the state after the edit
 * @param buffer the host's buffer, written from its start
 * @param bufferSize bytes the buffer holds
 * @param written receives the bytes used
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVCreateDifference(KVPATH before, KVPATH after, void* buffer, int bufferSize,
                                      int* written);
/** Rebuilds one state in target from source and a difference of size bytes:
 * with undo (KV_UNDO; only its low byte counts) the before state from a source in the
 * after state, else the after state from a source in the before state.
 * target and source may be one path. A difference shorter than its header
 * gives KV_ERROR_TRUNCATED; one whose lengths do not fit its size, or a
 * source of another length than the difference leads away from, gives
 * KV_ERROR_MALFORMED; in both cases target is left untouched, and so it is
 * by any other failure (KV_ERROR_NO_MEMORY), so the step can be retried.
 * @param undo KV_UNDO or KV_REDO (only the low byte counts)
 * @param target receives the rebuilt state
 * @param source the path in the other state; it may be target
 * @param difference the difference; read, never kept
 * @param size bytes of the difference
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_TRUNCATED; KV_ERROR_MALFORMED;
 *         KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVUndoRedoPath(int undo, KVPATH target, KVPATH source, const void* difference,
                                  int size);

/* ---- Building, reading and measuring paths -------------------------------
 * A program's way to a path without bytes: curves of knots added at the end
 * of the path or of an open sub-group, read back by their index in walk
 * order, measured, transformed and split in doubles.
 *
 * The curves a flags word chooses are those KVFill_AddPath collects: with
 * KV_FIND_CURVE the path's own curves that the KV_FIND_SELECTED /
 * KV_FIND_UNSELECTED and KV_FIND_CLOSED / KV_FIND_OPEN bits admit, with
 * KV_FIND_GROUP every curve of each top-level sub-group that the selection
 * bits admit; KV_FIND_ALL chooses every curve. They are numbered 0, 1, ... in
 * walk order: the path's own curves, then each sub-group's curves before its
 * own sub-groups, depth first. Segment i of a curve runs from knot i to the
 * next knot; a closed curve of two or more knots has one more segment, from
 * its last knot back to the first.
 *
 * Numbers outside their range (an index, a parameter t outside 0..1, a
 * distance that is not a number, a matrix entry that is not finite) give
 * KV_ERROR_INDEX; a tolerance not greater than zero gives KV_ERROR_RESOLUTION.
 * A failed call changes nothing. */

/** A point in path units: x to the right, y downwards. */
typedef struct KVPoint {
  double x; /**< to the right */
  double y; /**< downwards */
} KVPoint;

/** A knot as a host sees it: the anchor the curve passes through, its two
 * direction points and its flag word (the KV_KNOT_ bits). A direction point
 * whose Out bit is clear lies on the anchor in the knots the library makes;
 * knots a host adds are stored exactly as given. */
typedef struct KVKnot {
  KVPoint backward; /**< third control point of the segment ending here */
  KVPoint anchor;   /**< the point on the curve */
  KVPoint forward;  /**< second control point of the segment starting here */
  /** KV_KNOT_SELECTED, KV_KNOT_SMOOTH, KV_KNOT_FORWARD_OUT, KV_KNOT_BACKWARD_OUT */
  uint32_t flags;
} KVKnot;

/** Bounds in path units; left <= right and top <= bottom. */
typedef struct KVBounds {
  double left;   /**< least x */
  double top;    /**< least y */
  double right;  /**< greatest x */
  double bottom; /**< greatest y */
} KVBounds;

/** The flags of a new curve (KVPath_AddCurve) and of a curve read back. */
enum {
  KV_CURVE_SELECTED = 0x1, /**< the curve is selected */
  KV_CURVE_CLOSED = 0x2    /**< a segment runs from its last knot back to the first */
};

/** What KVPath_GetCurve tells of a chosen curve. */
typedef struct KVCurveInfo {
  int knotCount; /**< knots in the curve */
  int flags;     /**< KV_CURVE_SELECTED, KV_CURVE_CLOSED */
  int depth;     /**< 0 directly in the path, 1 in a top-level sub-group, ... */
  int group;     /**< walk-order index of its innermost sub-group, -1 for the path */
} KVCurveInfo;

/** What KVPath_GetGroup tells of a sub-group. */
typedef struct KVGroupInfo {
  int selected;   /**< 1 when the sub-group is selected as a whole */
  int depth;      /**< 1 directly in the path */
  int parent;     /**< walk-order index of the enclosing sub-group, -1 for the path */
  int curveCount; /**< curves directly in it */
  int groupCount; /**< sub-groups directly in it */
} KVGroupInfo;

/** The answer of KVPath_FindNearest. */
typedef struct KVNearest {
  int curve;       /**< chosen-curve index; -1 when nothing lies within reach */
  int segment;     /**< segment of that curve (0 for a curve of one knot) */
  double t;        /**< parameter on the segment, 0..1 */
  double distance; /**< from the query point */
  KVPoint point;   /**< the nearest point */
} KVNearest;

/** Sets the page rectangle, the area the document covers (the formats store
 * it; KVPath_HReverse and KVPath_VReverse mirror about its edges). A new
 * path's is (0, 0, 0, 0).
 * @param path the path
 * @param rect the rectangle, in whole path units
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT (nothing
 *         changed) when right equals left or bottom equals top */
KV_API int KV_CALL KVPath_SetPageRect(KVPATH path, const RECT* rect);
/** Reads the page rectangle.
 * @param path the path
 * @param rect receives the rectangle
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_GetPageRect(KVPATH path, RECT* rect);
/** Adds a curve at the end of the innermost open sub-group, or of the path
 * when none is open. Its knots are stored exactly as given, flags and all,
 * so every path a path table holds can be built this way.
 * @param path the path
 * @param knots count knots, in order; read, never kept
 * @param count 0 or more (a curve without knots is kept, though no format
 *        writes it)
 * @param flags KV_CURVE_SELECTED and KV_CURVE_CLOSED; other bits are ignored
 * @return KV_OK; KV_ERROR_NULL_POINTER for a null path or knots;
 *         KV_ERROR_INDEX for a negative count; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_AddCurve(KVPATH path, const KVKnot* knots, int count, int flags);
/** Opens a new sub-group at the end of the innermost open sub-group (or of
 * the path); curves and sub-groups added until KVPath_EndGroup go into it.
 * The open sub-groups are the path's last sub-group, the last one in that,
 * and so on: an edit that takes them away leaves fewer open.
 * @param path the path
 * @param selected non-zero: the sub-group is selected as a whole
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_BeginGroup(KVPATH path, int selected);
/** Closes the innermost open sub-group.
 * @param path the path
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER when none is open */
KV_API int KV_CALL KVPath_EndGroup(KVPATH path);

/** Counts the curves that flags chooses.
 * @param path the path
 * @param flags find flags choosing curves (KV_FIND_ALL: every curve)
 * @param count receives the number
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_CountCurves(KVPATH path, int flags, int* count);
/** Tells of chosen curve index: its knot count, flags and place in the tree.
 * @param path the path
 * @param flags find flags choosing curves
 * @param index 0 .. KVPath_CountCurves - 1
 * @param info receives the answer
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVPath_GetCurve(KVPATH path, int flags, int index, KVCurveInfo* info);
/** Copies the knots of chosen curve index into the host's array.
 * @param path the path
 * @param flags find flags choosing curves
 * @param index 0 .. KVPath_CountCurves - 1
 * @param knots receives KVCurveInfo.knotCount knots; nothing else is written
 * @param capacity knots the array holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX;
 *         KV_ERROR_BUFFER_TOO_SMALL (nothing written) when capacity is short */
KV_API int KV_CALL KVPath_GetKnots(KVPATH path, int flags, int index, KVKnot* knots, int capacity);
/** Counts the sub-groups at every depth.
 * @param path the path
 * @param count receives the number
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_CountGroups(KVPATH path, int* count);
/** Tells of sub-group index in walk order (a sub-group before the ones in
 * it, depth first); with the curves' KVCurveInfo.group this gives the
 * whole tree.
 * @param path the path
 * @param index 0 .. KVPath_CountGroups - 1
 * @param info receives the answer
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVPath_GetGroup(KVPATH path, int index, KVGroupInfo* info);

/** The tight bounds of the chosen curves: of every point on their segments
 * (the anchor of a curve of one knot), found by halving the segments until
 * a piece's control points lie within tolerance of it, so that each edge
 * lies at most tolerance outside the true one and never inside it.
 * (0, 0, 0, 0) when the curves have no knots.
 * @param path the path
 * @param flags find flags choosing curves
 * @param tolerance greater than 0, in path units
 * @param bounds receives the bounds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_RESOLUTION */
KV_API int KV_CALL KVPath_GetBounds(KVPATH path, int flags, double tolerance, KVBounds* bounds);
/** The bounds of the control points of the chosen curves' segments (the
 * anchors and the direction points that shape a segment); they hold the
 * tight bounds. (0, 0, 0, 0) when the curves have no knots.
 * @param path the path
 * @param flags find flags choosing curves
 * @param bounds receives the bounds
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVPath_GetControlBounds(KVPATH path, int flags, KVBounds* bounds);
/** Maps every point of the chosen curves, direction points included, by
 * the affine matrix [a b c d e f] as SVG and PostScript write it:
 * x' = a x + c y + e, y' = b x + d y + f. The page rectangle stays: it is
 * the host's to set. All chosen curves move, or none.
 * @param path the path
 * @param flags find flags choosing curves
 * @param a the matrix, six finite numbers
 * @param b the matrix
 * @param c the matrix
 * @param d the matrix
 * @param e the matrix (x offset)
 * @param f the matrix (y offset)
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX for a number that is
 *         not finite; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_Transform(KVPATH path, int flags, double a, double b, double c, double d,
                                    double e, double f);

/** The arc length of chosen curve index within tolerance (tolerances below
 * a billionth of a segment's control polygon count as that).
 * @param path the path
 * @param flags find flags choosing curves
 * @param index 0 .. KVPath_CountCurves - 1
 * @param tolerance greater than 0, in path units
 * @param length receives the length (0 for fewer than two knots)
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_RESOLUTION */
KV_API int KV_CALL KVPath_GetLength(KVPATH path, int flags, int index, double tolerance,
                                    double* length);
/** The point at arc length distance from the start of chosen curve index,
 * and the unit tangent there in the direction of travel. The distance is
 * clamped to 0 .. the curve's length; the point lies within tolerance of
 * it, measured along the curve. Where the curve stops and turns (a cusp)
 * the tangent is the direction it leaves in; a curve of one knot or of
 * coinciding points gives the tangent (0, 0).
 * @param path the path
 * @param flags find flags choosing curves
 * @param index 0 .. KVPath_CountCurves - 1
 * @param distance along the curve, in path units
 * @param tolerance greater than 0, in path units
 * @param point receives the point
 * @param tangent receives the unit tangent
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX (also for a curve
 *         without knots and a distance that is not a number);
 *         KV_ERROR_RESOLUTION */
KV_API int KV_CALL KVPath_GetPointAtLength(KVPATH path, int flags, int index, double distance,
                                           double tolerance, KVPoint* point, KVPoint* tangent);
/** The point of the chosen curves nearest to (x, y) within maxDistance,
 * found by halving each segment where its control points could hold a
 * nearer point, then sharpened by Newton's method: the distance is exact
 * to about a billionth of the segment's size. Of equally near points the
 * first in walk order wins. When nothing lies within maxDistance,
 * nearest->curve is -1 and the call still succeeds.
 * @param path the path
 * @param flags find flags choosing curves
 * @param x the query point
 * @param y the query point
 * @param maxDistance 0 or more; may be infinite
 * @param nearest receives the answer
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX for a negative or
 *         undefined maxDistance or query point */
KV_API int KV_CALL KVPath_FindNearest(KVPATH path, int flags, double x, double y,
                                      double maxDistance, KVNearest* nearest);
/** Splits segment of chosen curve index at parameter t into two segments
 * that trace the same curve: a new smooth knot (selected when both ends of
 * the segment are) comes after knot segment, and the two neighbouring
 * direction points shorten to match. The drawn curve does not change.
 * @param path the path
 * @param flags find flags choosing curves
 * @param index 0 .. KVPath_CountCurves - 1
 * @param segment 0 .. the curve's segment count - 1
 * @param t 0 .. 1
 * @param knot receives the new knot's index in the curve
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVPath_SplitSegment(KVPATH path, int flags, int index, int segment, double t,
                                       int* knot);

/* ---- Graph family --------------------------------------------------------
 * A graph draws paths into the host's device context (the view DC, borrowed,
 * never deleted) through two process-wide monochrome layers, combined onto
 * the view by one exclusive-or transfer in the graph's colour. It maps the
 * bound rectangle (path units) onto the view rectangle (device pixels).
 * Defaults: colour 0xFFFFFF, draw mode 0, part sizes 7 6 7 8 10 7 6 7 8 6
 * (KV_PART_KNOT .. KV_PART_SEGMENT_HIT). Draw mode: the KV_DRAW_ bits; other
 * bits are kept. Set the view DC and both rectangles before
 * drawing: a drawing without a view DC fails with KV_ERROR_NULL_DC. */
/** A graph handle, owned by the host from KVGraph_Create to KVGraph_Destroy. */
typedef struct KVGRAPH__* KVGRAPH;

/** Sets *graph to null, then to the new graph. Destroy with KVGraph_Destroy.
 * @param graph receives the new graph
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVGraph_Create(KVGRAPH* graph);
/** Frees the graph (null: nothing); the last graph also frees the layers.
 * @param graph the graph */
KV_API void KV_CALL KVGraph_Destroy(KVGRAPH graph);
/** KV_ERROR_EMPTY_RECT when right equals left or bottom equals top, leaving
 * the old rectangle; reversed rectangles mirror the axis.
 * @param graph the graph
 * @param rect the view in device pixels
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT */
KV_API int KV_CALL KVGraph_SetViewRect(KVGRAPH graph, const RECT* rect);
/** Sets the bound rectangle in path units, which the view rectangle shows;
 * KV_ERROR_EMPTY_RECT as KVGraph_SetViewRect.
 * @param graph the graph
 * @param rect the area of path units it shows
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_EMPTY_RECT */
KV_API int KV_CALL KVGraph_SetBoundRect(KVGRAPH graph, const RECT* rect);
/** Sets the draw mode: the KV_DRAW_ bits; other bits are kept.
 * @param graph the graph
 * @param mode draw-mode bits (KV_DRAW_)
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVGraph_SetDrawMode(KVGRAPH graph, int mode);
/** Reads the draw mode into *mode.
 * @param graph the graph
 * @param mode receives the draw mode
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVGraph_GetDrawMode(KVGRAPH graph, int* mode);
/** Puts back what the library selected into the previous view DC and borrows
 * dc (KV_ERROR_NULL_POINTER for null); the host keeps and deletes its DCs.
 * @param graph the graph
 * @param dc the view DC, borrowed
 * @return KV_OK; KV_ERROR_NULL_POINTER (for a null dc too) */
KV_API int KV_CALL KVGraph_SetViewDC(KVGRAPH graph, HDC dc);
/** The colour XORed onto the view where a drawing has ink.
 * @param graph the graph
 * @param color a colour 0x00BBGGRR
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVGraph_SetColor(KVGRAPH graph, COLORREF color);
/** Colour = ~color & 0xFFFFFF, so that ink on white shows as color.
 * @param graph the graph
 * @param color a colour 0x00BBGGRR
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVGraph_SetInvertColor(KVGRAPH graph, COLORREF color);
/** Part sizes KV_PART_KNOT .. KV_PART_SEGMENT_HIT; another index, or a size
 * outside 0..4096, gives KV_ERROR_INDEX and changes nothing.
 * @param graph the graph
 * @param part KV_PART_KNOT .. KV_PART_SEGMENT_HIT
 * @param size the size, 0..4096
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVGraph_SetPartsSize(KVGRAPH graph, int part, int size);
/** Reads part size part (KV_PART_KNOT .. KV_PART_SEGMENT_HIT) into *size.
 * @param graph the graph
 * @param part KV_PART_KNOT .. KV_PART_SEGMENT_HIT
 * @param size receives the size
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVGraph_GetPartsSize(KVGRAPH graph, int part, int* size);

/* ---- Fill family ---------------------------------------------------------
 * Coverage of pixel rows by the outline of paths, even-odd over all their
 * curves (or non-zero winding, by option KV_FILL_NON_ZERO), with n
 * sub-scanlines per row (anti-aliasing, 4 unless set). Path units are
 * pixels: row y covers y to y + 1. The filler keeps pointers to the curves
 * of every path added: the host keeps those paths alive and unchanged until
 * it destroys the filler. Configuring ends with the first
 * KVFill_ScanLine; afterwards it fails with KV_ERROR_ORDER. A failed call
 * changes nothing. */
/** A filler handle, owned by the host from KVFill_Create to KVFill_Destroy. */
typedef struct KVFILL__* KVFILL;

/** A new filler in *fill, or null with the failure's code.
 * @param fill receives the new filler
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVFill_Create(KVFILL* fill);
/** Destroys the filler, never the paths; null is harmless.
 * @param fill the filler */
KV_API void KV_CALL KVFill_Destroy(KVFILL fill);
/** Adds the curves of path that flags select: KV_FIND_CURVE its free curves, KV_FIND_GROUP those of
 * its sub-groups; KV_FIND_SELECTED/KV_FIND_UNSELECTED only selected/unselected ones,
 * KV_FIND_CLOSED/KV_FIND_OPEN only closed/open free curves. KV_ERROR_ORDER once scanning began.
 * @param fill the filler
 * @param path the path, kept alive and unchanged by the host while the filler lives
 * @param flags find flags choosing curves
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVFill_AddPath(KVFILL fill, KVPATH path, int flags);
/** factor sub-scanlines per row, each sampled along its middle; a row's work
 * grows with them, so KV_ERROR_ANTI_ALIASING below 1 or above 1024 (the old
 * value stays). KV_ERROR_ORDER once scanning began.
 * @param fill the filler
 * @param factor sub-scanlines per row, 1 to 1024
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ANTI_ALIASING; KV_ERROR_ORDER */
KV_API int KV_CALL KVFill_SetAntiAliasing(KVFILL fill, int factor);
/** Option bits: KV_FILL_CLOSED_ONLY (0x1) open curves contribute nothing
 * instead of being closed by a line from their last anchor to their first;
 * KV_FILL_NON_ZERO (0x2) the non-zero winding rule (a point is inside where
 * the curves, taken with their directions, wind round it a number of times
 * other than 0) instead of the default even-odd rule (inside where a ray
 * from it crosses them an odd number of times). Other bits are ignored.
 * KV_ERROR_ORDER once scanning began.
 * @param fill the filler
 * @param option option bits
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER */
KV_API int KV_CALL KVFill_SetOption(KVFILL fill, int option);
/** values[0 .. count-1] = coverage 0..1 of pixels x0 .. x0 + count - 1 of row y; nothing else is
 * written. Ask rows from top to bottom: crossings already used or passed do not come back. A row
 * costs work in proportion to its sub-scanlines and to the curves that reach it, whatever the size
 * of their coordinates. On KV_ERROR_NO_MEMORY the values are zeros and the filler is as before the
 * call (still to be configured, if no row had been scanned). count 0..2^24 (wider than any device):
 * a negative count gives KV_ERROR_BUFFER_TOO_SMALL and a larger one KV_ERROR_NO_MEMORY, both with
 * nothing written.
 * @param fill the filler
 * @param x0 the first pixel's x
 * @param y the row
 * @param values receives count coverages 0..1
 * @param count pixels to cover, 0..2^24
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_BUFFER_TOO_SMALL; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVFill_ScanLine(KVFILL fill, int x0, int y, double* values, int count);

/* ---- Steps family --------------------------------------------------------
 * Points spaced along the curves of paths, one per call. Runs end at knots
 * without direction points and at the end of each curve, and are walked with
 * the step shortened so both ends are included; option bits
 * KV_STEPS_NO_CORNERS (no runs ended at such knots), KV_STEPS_NO_FIT_CLOSED
 * and KV_STEPS_NO_FIT_OPEN (the last run of a closed or open curve walked
 * with the fixed step, carried on into the next) and KV_STEPS_NO_SINGLE_POINT
 * (a curve of one knot gives nothing instead of its anchor) switch that off.
 * The stepper
 * keeps pointers to the curves of every path added: the host keeps those
 * paths alive and unchanged until it destroys the stepper. A failed call
 * changes nothing. */
/** A stepper handle, owned by the host from KVSteps_Create to KVSteps_Destroy. */
typedef struct KVSTEPS__* KVSTEPS;

/** A new stepper in *steps (resolution 0.25, option 0, no interval), or null with the failure's
 * code.
 * @param steps receives the new stepper
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVSteps_Create(KVSTEPS* steps);
/** Destroys the stepper, never the paths; null is harmless.
 * @param steps the stepper */
KV_API void KV_CALL KVSteps_Destroy(KVSTEPS steps);
/** Adds the curves of path that flags select, as KVFill_AddPath; allowed between points too.
 * @param steps the stepper
 * @param path the path, kept alive and unchanged by the host while the stepper lives
 * @param flags find flags choosing curves
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVSteps_AddPath(KVSTEPS steps, KVPATH path, int flags);
/** Flattening size: a segment's pieces are halved until smaller than it both
 * ways; KV_ERROR_STEP_RESOLUTION unless greater than 0. The work is bounded
 * rather than the value refused: a segment is divided into at most 4096
 * pieces (segments up to 1024 units across reach the resolution before),
 * so any resolution finishes, and one finer than such a piece changes
 * nothing.
 * @param steps the stepper
 * @param resolution flattening size, greater than 0
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_STEP_RESOLUTION */
KV_API int KV_CALL KVSteps_SetResolution(KVSTEPS steps, double resolution);
/** Sets the option bits (the KV_STEPS_ bits).
 * @param steps the stepper
 * @param option option bits
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVSteps_SetOption(KVSTEPS steps, int option);
/** Distance between points; KV_ERROR_STEP_INTERVAL unless greater than 0.
 * @param steps the stepper
 * @param interval distance between points, greater than 0
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_STEP_INTERVAL */
KV_API int KV_CALL KVSteps_SetInterval(KVSTEPS steps, double interval);
/** The next point in *x, *y; KV_NO_FURTHER_POINT when none is left (x and y untouched),
 * KV_ERROR_ORDER before an interval is set. Points are made as they are taken, so a call costs the
 * points it hands out and the knots it passes, whatever the coordinates. A run keeps the interval
 * it began with. Where the interval is lost in the precision of coordinates far beyond it, the
 * points that would all fall on one place come once. On KV_ERROR_NO_MEMORY nothing is handed out or
 * lost.
 * @param steps the stepper
 * @param x receives the x of the next point
 * @param y receives the y of the next point
 * @return KV_OK; KV_NO_FURTHER_POINT; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER;
 *         KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVSteps_NextPoint(KVSTEPS steps, double* x, double* y);

/* ---- Tool family ---------------------------------------------------------
 * A tool holder turns the host's mouse and key events into edits of a path:
 * it owns one tool at a time, chosen by an entry of its tool table, and
 * takes the entry's alternate tool while an alternate binding
 * (KV_CONFIG_ALTERNATE_TOOL_1 .. KV_CONFIG_ALTERNATE_TOOL_7) is held,
 * switching only between operations. The path and graph are borrowed for
 * each call. Events are the KV_EVENT_ codes; x and y are device coordinates
 * of the view.
 *
 * A tool table is an array of entries of KV_TOOL_ENTRY_INTS ints: for
 * columns 0 .. KV_TOOL_COLUMNS - 1 the tool kind (KV_TOOL_NONE ..
 * KV_TOOL_SELECT_POINTS) and its option word (the KV_MOVE_, KV_PEN_,
 * KV_ADD_POINT_, KV_CUT_, KV_SHAPE_ and KV_SELECT_POINTS_ bits). Column 0 is
 * the entry's tool, column c the alternate of KV_CONFIG_ALTERNATE_TOOL_1 +
 * c - 1. A cell of another kind gives KV_ERROR_TOOL_KIND when it is switched
 * to and the holder keeps its tool. The condition word is a KV_CONDITION_
 * value: the kind in the high 16 bits and the tool's state below. */
/** A tool holder handle, owned by the host from KVTool_Create to KVTool_Destroy. */
typedef struct KVTOOL__* KVTOOL;

/** A new tool holder in *tool with the built-in tool table and no tool yet,
 * or null with the failure's code. The host owns it until KVTool_Destroy.
 * @param tool receives the new holder
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVTool_Create(KVTOOL* tool);
/** Destroys the tool holder and its tool, never the paths or graphs it was
 * given; null is harmless.
 * @param tool the tool holder */
KV_API void KV_CALL KVTool_Destroy(KVTOOL tool);
/** KV_ERROR_NULL_POINTER for a null path or graph, KV_ERROR_INDEX for an event
 * outside 0 .. KV_EVENT_COUNT - 1; a failing tool's code otherwise.
 * @param tool the tool holder
 * @param event a KV_EVENT_ code
 * @param path the path
 * @param graph the graph
 * @param x the pointer in device pixels of the view
 * @param y the pointer in device pixels of the view
 * @param key the virtual-key code of KV_EVENT_KEY_DOWN and KV_EVENT_KEY_UP, else 0
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_TOOL_KIND; a
 *         failing tool's or drawing's code */
KV_API int KV_CALL KVTool_Entry(KVTOOL tool, int event, KVPATH path, KVGRAPH graph, int x, int y,
                                int key);
/** *canStop = 1 when the host may record an undo step now.
 * @param tool the tool holder
 * @param canStop receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_CanStop(KVTOOL tool, int* canStop);
/** *operating = 1 while the tool is in the middle of a gesture.
 * @param tool the tool holder
 * @param operating receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_IsOperating(KVTOOL tool, int* operating);
/** *capturing = 1 while the tool wants the mouse captured.
 * @param tool the tool holder
 * @param capturing receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_IsCapturing(KVTOOL tool, int* capturing);
/** *condition = the condition word (a KV_CONDITION_ value).
 * @param tool the tool holder
 * @param condition receives the condition word
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_GetCondition(KVTOOL tool, int* condition);
/** The table entry in use (never the column).
 * @param tool the tool holder
 * @param index receives the entry in use
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_GetCurrentIndex(KVTOOL tool, int* index);
/** KV_ERROR_INDEX for an entry outside the table; an operating tool is
 * cancelled, then the entry's column 0 becomes current.
 * @param tool the tool holder
 * @param index the table entry (KV_ENTRY_ for the built-in table)
 * @param path the path
 * @param graph the graph
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_TOOL_KIND */
KV_API int KV_CALL KVTool_SelectTool(KVTOOL tool, int index, KVPATH path, KVGRAPH graph);
/** Abandons the tool's operation, as KV_EVENT_CANCEL does.
 * @param tool the tool holder
 * @param path the path
 * @param graph the graph
 * @return KV_OK; KV_ERROR_NULL_POINTER; a failing tool's code */
KV_API int KV_CALL KVTool_Cancel(KVTOOL tool, KVPATH path, KVGRAPH graph);
/** Null restores the built-in table of KV_TOOL_BUILT_IN_COUNT entries
 * (KV_ENTRY_NONE .. KV_ENTRY_SELECT_POINTS). Otherwise the holder keeps
 * the pointer (the host keeps the table alive and count entries long) and
 * reads it at each switch; the index becomes 0, the tool stays. A negative
 * count with a table gives KV_ERROR_BUFFER_TOO_SMALL and changes nothing.
 * @param tool the tool holder
 * @param table KV_TOOL_ENTRY_INTS ints per entry, kept by the holder; null: the built-in table
 * @param count entries in the table, 0 or more
 * @return KV_OK; KV_ERROR_NULL_POINTER for a null tool; KV_ERROR_BUFFER_TOO_SMALL */
KV_API int KV_CALL KVTool_SetToolTable(KVTOOL tool, const int* table, int count);
/** *modified = 1 when the tools changed the path, its selection or a knot
 * since the flag was last cleared: the flag passes to an alternate or newly
 * selected tool, and a tool event that fails leaves what it changed flagged.
 * A host records an undo step when KVTool_CanStop and this hold, then
 * clears the flag.
 * @param tool the tool holder
 * @param modified receives 0 or 1
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_DidModify(KVTOOL tool, int* modified);
/** Clears the flag KVTool_DidModify reads.
 * @param tool the tool holder
 * @return KV_OK; KV_ERROR_NULL_POINTER */
KV_API int KV_CALL KVTool_ClearModifiedFlag(KVTOOL tool);
/** Checks a range of option bits (a negative first counts as 0, a negative
 * last as 32): KV_OK when first < last, else KV_ERROR_INDEX. The bits
 * themselves do not cross this interface: they are the option of the table
 * cell in use, which a host that needs them reads from its own table (set
 * with KVTool_SetToolTable) at the entry of KVTool_GetCurrentIndex.
 * @param tool the tool holder
 * @param first the first bit of the range
 * @param last one past the last bit
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVTool_GetToolOption(KVTOOL tool, int first, int last);

/* ---- Redraw family -------------------------------------------------------
 * One update of a view: the path before an edit into one layer, after it
 * into the other, and only their difference XORed onto the view. Steps in
 * order: PrepareBefore, DrawBefore or SkipBefore, (the host edits), then
 * PrepareAfter, DrawAfter or SkipAfter, End; or for a plain drawing
 * PrepareDraw, Draw or SkipDraw, End. Every step runs the earlier ones it
 * needs; a step out of order gives KV_ERROR_ORDER and changes nothing;
 * opening a layer without a graph gives KV_ERROR_NO_GRAPH. A sequence begun
 * while another is open stays inactive and shows nothing. With a tool holder
 * set, its tool draws each phase with its feedback. The sequence keeps the
 * path, graph and holder until they are replaced. */
/** A redraw sequence handle, owned by the host from KVRedraw_Create to KVRedraw_Destroy. */
typedef struct KVREDRAW__* KVREDRAW;

/** A new redraw sequence in *redraw, or null with the failure's code. The
 * host owns it until KVRedraw_Destroy.
 * @param redraw receives the new sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVRedraw_Create(KVREDRAW* redraw);
/** Cancels a sequence left running: the view stays untouched.
 * @param redraw the redraw sequence */
KV_API void KV_CALL KVRedraw_Destroy(KVREDRAW redraw);
/** KV_ERROR_REDRAW_RUNNING after the first step.
 * @param redraw the redraw sequence
 * @param path the path, kept until replaced
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_REDRAW_RUNNING */
KV_API int KV_CALL KVRedraw_SetPath(KVREDRAW redraw, KVPATH path);
/** Sets the graph the sequence draws with; the sequence keeps it.
 * @param redraw the redraw sequence
 * @param graph the graph, kept until replaced
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_REDRAW_RUNNING */
KV_API int KV_CALL KVRedraw_SetGraph(KVREDRAW redraw, KVGRAPH graph);
/** Null draws the path alone.
 * @param redraw the redraw sequence
 * @param tool the tool holder, or null
 * @return KV_OK; KV_ERROR_NULL_POINTER for a null redraw */
KV_API int KV_CALL KVRedraw_SetTool(KVREDRAW redraw, KVTOOL tool);
/** Opens the first layer for the state before the edit.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_PrepareBefore(KVREDRAW redraw);
/** Draws the state before the edit into the first layer.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH; a
 *         drawing's code */
KV_API int KV_CALL KVRedraw_DrawBefore(KVREDRAW redraw);
/** Leaves the first layer empty.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_SkipBefore(KVREDRAW redraw);
/** Opens the second layer for the state after the edit.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_PrepareAfter(KVREDRAW redraw);
/** Draws the state after the edit into the second layer.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH; a
 *         drawing's code */
KV_API int KV_CALL KVRedraw_DrawAfter(KVREDRAW redraw);
/** Leaves the second layer empty.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_SkipAfter(KVREDRAW redraw);
/** Opens the one layer of a plain drawing.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_PrepareDraw(KVREDRAW redraw);
/** Draws the path into the layer of a plain drawing.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH; a
 *         drawing's code */
KV_API int KV_CALL KVRedraw_Draw(KVREDRAW redraw);
/** Leaves the layer of a plain drawing empty.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH */
KV_API int KV_CALL KVRedraw_SkipDraw(KVREDRAW redraw);
/** Runs the missing steps and shows; KV_ERROR_ORDER once ended.
 * @param redraw the redraw sequence
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_ORDER; KV_ERROR_NO_GRAPH; a
 *         drawing's code (KV_ERROR_NULL_DC, KV_ERROR_MEMORY_DC,
 *         KV_ERROR_SELECT_OBJECT, KV_ERROR_LAYER_BITMAPS) */
KV_API int KV_CALL KVRedraw_End(KVREDRAW redraw);

#if !defined(_WIN32)
/* ---- Host family (Linux and other non-Windows builds only) ---------------
 * Windows hosts have real GDI and USER; elsewhere the library brings its own,
 * and the host tells it what the system would know. */

/** Says whether a key is down, for the key bindings of the tools.
 * virtualKey is a Windows virtual-key code 0..255 (KV_KEY_SHIFT, KV_KEY_CTRL, KV_KEY_ALT);
 * KV_ERROR_INDEX outside that range.
 * @param virtualKey a virtual-key code 0..255
 * @param down non-zero: the key is down
 * @return KV_OK; KV_ERROR_INDEX */
KV_API int KV_CALL KVHost_SetKeyState(int virtualKey, int down);

/* Device contexts for KVGraph_SetViewDC over 32-bit pixels: each pixel a
 * 32-bit word 0x00RRGGBB (in memory blue, green, red, unused), rows from the
 * top, strideBytes apart (at least 4 * width). Width and height below 1 or a
 * short stride give KV_ERROR_INDEX, and so does a DC not made by this
 * family where one is expected. */
/** A DC over new pixels, all 0 (black), which the DC owns.
 * @param width width in pixels
 * @param height height in pixels
 * @param dc receives the new DC
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVHost_CreateDC(int width, int height, HDC* dc);
/** A DC over the host's pixels, which must outlive it and stay the host's.
 * @param pixels the host's pixels
 * @param width width in pixels
 * @param height height in pixels
 * @param strideBytes bytes from one row to the next
 * @param dc receives the new DC
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_NO_MEMORY */
KV_API int KV_CALL KVHost_CreateDCOnPixels(void* pixels, int width, int height, int strideBytes,
                                           HDC* dc);
/** The DC's size in pixels.
 * @param dc a device context
 * @param width receives the width
 * @param height receives the height
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX */
KV_API int KV_CALL KVHost_GetDCSize(HDC dc, int* width, int* height);
/** Copies the DC's pixels into the host's buffer of bufferBytes, rows
 * strideBytes apart; KV_ERROR_BUFFER_TOO_SMALL (nothing copied) when the
 * stride or the buffer cannot hold them.
 * @param dc a device context
 * @param pixels the host's pixels
 * @param strideBytes bytes from one row to the next
 * @param bufferBytes bytes the pixel buffer holds
 * @return KV_OK; KV_ERROR_NULL_POINTER; KV_ERROR_INDEX; KV_ERROR_BUFFER_TOO_SMALL */
KV_API int KV_CALL KVHost_ReadPixels(HDC dc, void* pixels, int strideBytes, int bufferBytes);
/** Deletes a DC of this family (null: nothing). Detach it from every graph
 * first (or destroy those graphs).
 * @param dc a device context */
KV_API void KV_CALL KVHost_DeleteDC(HDC dc);
#endif

#ifdef __cplusplus
}
#endif

#endif /* KAVREL_H */
