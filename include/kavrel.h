/*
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
#define KV_CALL
#if defined(KAVREL_BUILD)
#define KV_API __attribute__((visibility("default")))
#else
#define KV_API
#endif
/* The three Win32 types the interface speaks of, for hosts without
 * <windows.h>: RECT is four signed 32-bit ints (left, top, right, bottom),
 * HDC a device context of the host device family below, COLORREF 0x00BBGGRR. */
#ifndef KAVREL_WIN32_TYPES
#define KAVREL_WIN32_TYPES
typedef struct tagRECT {
  int32_t left, top, right, bottom;
} RECT;
typedef struct HDC__* HDC;
typedef uint32_t COLORREF;
#endif
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes. The numbers are part of the interface. */
enum {
  KV_OK = 0,
  KV_ERROR_UNEXPECTED = 1,        /* a failure of an unexpected kind */
  KV_ERROR_NO_MEMORY = 2,         /* memory exhausted */
  KV_ERROR_DRAWING_BUSY = 3,      /* the shared layers are held by another drawing */
  KV_ERROR_BUFFER_TOO_SMALL = 4,  /* output buffer too small */
  KV_ERROR_TRUNCATED = 5,         /* input ends before the item being read */
  KV_ERROR_MALFORMED = 6,         /* input malformed */
  KV_ERROR_NEWER_VERSION = 7,     /* tagged data of a newer format version */
  KV_NO_FURTHER_POINT = 10,       /* not a failure: the walk along the paths ended */
  KV_ERROR_NULL_POINTER = 11,     /* a required handle, buffer or out-parameter is null */
  KV_ERROR_ANTI_ALIASING = 12,    /* anti-aliasing factor below 1 */
  KV_ERROR_NULL_DC = 13,          /* the graph was given a null device context */
  KV_ERROR_EMPTY_RECT = 14,       /* rectangle of zero width or height */
  KV_ERROR_RESOLUTION = 15,       /* resolution not greater than zero */
  KV_ERROR_REDRAW_RUNNING = 16,   /* path or graph changed during a redraw sequence */
  KV_ERROR_NO_GRAPH = 17,         /* redraw sequence started without a graph */
  KV_ERROR_INDEX = 20,            /* index out of range */
  KV_ERROR_STEP_RESOLUTION = 21,  /* step resolution not greater than zero */
  KV_ERROR_STEP_INTERVAL = 22,    /* step interval not greater than zero */
  KV_ERROR_ORDER = 23,            /* call out of order for the object's state */
  KV_ERROR_TOOL_KIND = 24,        /* tool table names an unknown tool kind */
  KV_ERROR_MEMORY_DC = 25,        /* a memory device context could not be created */
  KV_ERROR_SELECT_OBJECT = 26,    /* a drawing object could not be selected */
  KV_ERROR_LAYER_BITMAPS = 27     /* the shared layer bitmaps could not be created */
};

/* ---- Version -------------------------------------------------------------
 * The version of this header; KVGetVersion answers the version of the library
 * loaded, so a host can tell the two apart. A new major version may change
 * or remove functions; a new minor version only adds. */
#define KAVREL_VERSION_MAJOR 1
#define KAVREL_VERSION_MINOR 0
#define KAVREL_VERSION_PATCH 0
#define KAVREL_VERSION_STRING "1.0.0"

/* *major, *minor and *patch = the library's version; KV_ERROR_NULL_POINTER
 * (nothing written) when any of them is null. */
KV_API int KV_CALL KVGetVersion(int* major, int* minor, int* patch);

/* ---- Configuration -------------------------------------------------------
 * Process-wide settings, read by the operations at the moment of use.
 * Integers 0..14 (0..13 key bindings: virtual-key code in bits 0-15, 0x10000
 * Shift, 0x20000 Ctrl, 0x40000 Alt, 0 disabled; 14 the paint operator
 * character of the Illustrator writer), flag 0 (deselecting a curve deselects
 * its knots), reals 0..1. A bad index gives KV_ERROR_INDEX; a null out-pointer
 * gives KV_ERROR_NULL_POINTER, tested first. A failed call changes nothing. */
KV_API int KV_CALL KVConfig_SetInt(int index, int value);
KV_API int KV_CALL KVConfig_SetBool(int index, int value);
KV_API int KV_CALL KVConfig_SetDouble(int index, double value);
KV_API int KV_CALL KVConfig_GetInt(int index, int* value);
KV_API int KV_CALL KVConfig_GetBool(int index, int* value);
KV_API int KV_CALL KVConfig_GetDouble(int index, double* value);

/* ---- Path family -------------------------------------------------------
 * A path is the document: curves of knots, sub-groups of them, and a page
 * rectangle. The host owns each path it creates until KVPath_Destroy. */
typedef struct KVPATH__* KVPATH;

/* A new empty path in *path, or null with the failure's code
 * (KV_ERROR_NO_MEMORY). Its page rectangle starts as (0, 0, 0, 0). */
KV_API int KV_CALL KVPath_Create(KVPATH* path);
/* Destroys the path with all its curves, knots and sub-groups; null is
 * harmless. */
KV_API void KV_CALL KVPath_Destroy(KVPATH path);
/* *empty = 1 when the path holds no curve and no sub-group at its top level
 * (a curve without knots counts), else 0. */
KV_API int KV_CALL KVPath_IsEmpty(KVPATH path, int* empty);
/* *rect = the parts that flags chooses (the find flags as for the formats
 * below; knot boxes when a knot bit is set, else curve outlines within
 * resolution), rounded outward to whole units; (0, 0, 0, 0) when nothing is
 * chosen; edges beyond the int range stop at its ends. KV_ERROR_RESOLUTION
 * unless resolution > 0. */
KV_API int KV_CALL KVPath_GetOuterRect(KVPATH path, RECT* rect, int flags, double resolution);

/* Selection, grouping and their questions. "Selected" is the flag of a curve
 * at the path's top level or of a sub-group as a whole. Deselecting curves
 * also deselects their knots while configuration flag 0 is set. Answers are
 * 0 or 1. */
KV_API int KV_CALL KVPath_SelectAll(KVPATH path, int select);
/* Moves the selected curves, then the selected sub-groups, into one new
 * selected sub-group at the end; with fewer than two selected, nothing. */
KV_API int KV_CALL KVPath_PutInGroup(KVPATH path);
/* Deselects every top-level curve, then puts the contents of each selected
 * sub-group in its place: its curves after the path's curves, its
 * sub-groups after the path's sub-groups, with their own flags. */
KV_API int KV_CALL KVPath_Ungroup(KVPATH path);
/* At least two items selected. */
KV_API int KV_CALL KVPath_CanGroup(KVPATH path, int* can);
/* At least one sub-group selected. */
KV_API int KV_CALL KVPath_CanUngroup(KVPATH path, int* can);
/* At least one item selected. */
KV_API int KV_CALL KVPath_CanCopy(KVPATH path, int* can);

/* Copies. destination and source may be one path, and sub-groups nest as
 * deep as grouping took them (the 1,000 levels that the readers below
 * accept do not bound them). Running out of memory leaves destination
 * holding what had been copied. */
/* destination = the parts of source that flags chooses (as the path table
 * would hold them), with source's page rectangle. */
KV_API int KV_CALL KVPath_CopyParts(KVPATH destination, KVPATH source, int flags);
/* destination = an exact copy of source. KV_ERROR_EMPTY_RECT when source's
 * page rectangle has zero width or height; destination is then empty. */
KV_API int KV_CALL KVPath_CopyAll(KVPATH destination, KVPATH source);
/* destination = the selected parts of source: with byKnots, and some knot
 * of a selected curve selected, the runs of selected knots, each a curve;
 * otherwise the selected curves whole. Selected sub-groups come whole. */
KV_API int KV_CALL KVPath_Copy(KVPATH destination, KVPATH source, int byKnots);
/* destination = what KVPath_Copy with the same byKnots leaves of source. A
 * cut is KVPath_Copy into the clipboard, then KVPath_Cut(doc, doc, ...). */
KV_API int KV_CALL KVPath_Cut(KVPATH destination, KVPATH source, int byKnots);
/* Deselects everything in path and adds copies of the clipboard's contents
 * with their flags; a drawing wholly outside (0, 0)-(width, height) moves so
 * that its bounding box starts at (0, 0). KV_ERROR_EMPTY_RECT when the
 * clipboard's page rectangle has zero width or height. A failed paste
 * leaves path as it was. */
KV_API int KV_CALL KVPath_Paste(KVPATH path, KVPATH clipboard, int width, int height);

/* Every point of the whole path, whatever is selected; the page rectangle
 * stays. A failed call moves nothing. */
KV_API int KV_CALL KVPath_Move(KVPATH path, double dx, double dy);
/* x becomes (page right - x), or y (page bottom - y). */
KV_API int KV_CALL KVPath_HReverse(KVPATH path);
KV_API int KV_CALL KVPath_VReverse(KVPATH path);

/* ---- Exchange formats ----------------------------------------------------
 * Three forms of a path in a host's buffer: the path table (fixed 56-byte
 * records in the machine's order, lossless), the tagged binary form
 * (big-endian, portable; the clipboard form "Kavrel Library") and Adobe
 * Illustrator text ("ADOBE AI3"). flags chooses what is written (the find
 * flags: 0x7f everything; 0x1f knots one by one, 0x20 whole curves, 0x40
 * sub-groups; 0x80 only selected items, 0x100 only unselected ones).
 *
 * Writing takes two calls: ...Size counts the bytes, then ...To... writes
 * them into a buffer of at least that size (KV_ERROR_BUFFER_TOO_SMALL
 * otherwise; the buffer's content is then unusable). Reading replaces the
 * path's page rectangle and its whole content; bad data gives
 * KV_ERROR_TRUNCATED, KV_ERROR_MALFORMED or (tagged form) KV_ERROR_NEWER_VERSION,
 * and leaves the path as far as the reader got. Sub-groups nested deeper
 * than 1,000 levels are refused as malformed. */
KV_API int KV_CALL KVPathToTableSize(KVPATH path, int flags, int* size);
KV_API int KV_CALL KVPathToTable(KVPATH path, int flags, void* buffer, int bufferSize);
KV_API int KV_CALL KVTableToPath(KVPATH path, const void* data, int size);
/* KV_ERROR_EMPTY_RECT when the path's page rectangle has zero width or
 * height: the tagged form stores points relative to it. */
KV_API int KV_CALL KVPathToTagSize(KVPATH path, int flags, int* size);
KV_API int KV_CALL KVPathToTag(KVPATH path, int flags, void* buffer, int bufferSize);
KV_API int KV_CALL KVTagToPath(KVPATH path, const void* data, int size);
KV_API int KV_CALL KVPathToAISize(KVPATH path, int flags, int* size);
KV_API int KV_CALL KVPathToAI(KVPATH path, int flags, void* buffer, int bufferSize);
KV_API int KV_CALL KVAIToPath(KVPATH path, const void* data, int size);

/* ---- Differences for undo and redo ---------------------------------------
 * A difference holds what separates two states of a path: the bytes in
 * which their path tables differ, between the longest common beginning and
 * end. From the after state it rebuilds the before state (undo), from the
 * before state the after state (redo). */

/* *size = the buffer KVCreateDifference needs for these two paths. */
KV_API int KV_CALL KVDifferenceSize(KVPATH before, KVPATH after, int* size);
/* Writes the difference at the start of buffer; *written = its size, 0 when
 * the two states are identical. KV_ERROR_BUFFER_TOO_SMALL when the buffer is
 * smaller than KVDifferenceSize says (its content is then unusable). */
KV_API int KV_CALL KVCreateDifference(KVPATH before, KVPATH after, void* buffer, int bufferSize, int* written);
/* Rebuilds one state in target from source and a difference of size bytes:
 * with undo (only its low byte counts) the before state from a source in the
 * after state, else the after state from a source in the before state.
 * target and source may be one path. A difference shorter than its header
 * gives KV_ERROR_TRUNCATED; one whose lengths do not fit its size, or a
 * source of another length than the difference leads away from, gives
 * KV_ERROR_MALFORMED; in both cases target is left untouched. */
KV_API int KV_CALL KVUndoRedoPath(int undo, KVPATH target, KVPATH source, const void* difference, int size);

/* ---- Graph family --------------------------------------------------------
 * A graph draws paths into the host's device context (the view DC, borrowed,
 * never deleted) through two process-wide monochrome layers, combined onto
 * the view by one exclusive-or transfer in the graph's colour. It maps the
 * bound rectangle (path units) onto the view rectangle (device pixels).
 * Defaults: colour 0xFFFFFF, draw mode 0, part sizes 7 6 7 8 10 7 6 7 8 6.
 * Draw mode bits: 0x01 clip to the view rectangle, 0x02 hide marks, 0x04 hide
 * unselected curves, 0x10 forward direction points as arrows, 0x80 draw
 * nothing; other bits are kept. Set the view DC and both rectangles before
 * drawing: a drawing without a view DC fails with KV_ERROR_NULL_DC. */
typedef struct KVGRAPH__* KVGRAPH;

/* Sets *graph to null, then to the new graph. Destroy with KVGraph_Destroy. */
KV_API int KV_CALL KVGraph_Create(KVGRAPH* graph);
/* Frees the graph (null: nothing); the last graph also frees the layers. */
KV_API void KV_CALL KVGraph_Destroy(KVGRAPH graph);
/* KV_ERROR_EMPTY_RECT when right equals left or bottom equals top, leaving
 * the old rectangle; reversed rectangles mirror the axis. */
KV_API int KV_CALL KVGraph_SetViewRect(KVGRAPH graph, const RECT* rect);
KV_API int KV_CALL KVGraph_SetBoundRect(KVGRAPH graph, const RECT* rect);
KV_API int KV_CALL KVGraph_SetDrawMode(KVGRAPH graph, int mode);
KV_API int KV_CALL KVGraph_GetDrawMode(KVGRAPH graph, int* mode);
/* Puts back what the library selected into the previous view DC and borrows
 * dc (KV_ERROR_NULL_POINTER for null); the host keeps and deletes its DCs. */
KV_API int KV_CALL KVGraph_SetViewDC(KVGRAPH graph, HDC dc);
/* The colour XORed onto the view where a drawing has ink. */
KV_API int KV_CALL KVGraph_SetColor(KVGRAPH graph, COLORREF color);
/* Colour = ~color & 0xFFFFFF, so that ink on white shows as color. */
KV_API int KV_CALL KVGraph_SetInvertColor(KVGRAPH graph, COLORREF color);
/* Part sizes 0..9 (0 knot square, 1 direction point, 2 cross, 3 and 4 arrow
 * width and length, 5 and 6 knot and direction point hit squares, 7 unused,
 * 8 direction point hit square with arrows, 9 segment hit size); another
 * index gives KV_ERROR_INDEX and changes nothing. */
KV_API int KV_CALL KVGraph_SetPartsSize(KVGRAPH graph, int part, int size);
KV_API int KV_CALL KVGraph_GetPartsSize(KVGRAPH graph, int part, int* size);

/* ---- Fill family ---------------------------------------------------------
 * Coverage of pixel rows by the outline of paths, even-odd over all their
 * curves, with n sub-scanlines per row (anti-aliasing, 4 unless set). Path
 * units are pixels: row y covers y to y + 1. The filler keeps pointers to
 * the curves of every path added: the host keeps those paths alive and
 * unchanged until it destroys the filler. Configuring ends with the first
 * KVFill_ScanLine; afterwards it fails with KV_ERROR_ORDER. A failed call
 * changes nothing. */
typedef struct KVFILL__* KVFILL;

/* A new filler in *fill, or null with the failure's code. */
KV_API int KV_CALL KVFill_Create(KVFILL* fill);
/* Destroys the filler, never the paths; null is harmless. */
KV_API void KV_CALL KVFill_Destroy(KVFILL fill);
/* Adds the curves of path that flags select: 0x20 its free curves, 0x40 those of its sub-groups; 0x80/0x100 only selected/unselected ones, 0x200/0x400 only closed/open free curves. KV_ERROR_ORDER once scanning began. */
KV_API int KV_CALL KVFill_AddPath(KVFILL fill, KVPATH path, int flags);
/* factor sub-scanlines per row; KV_ERROR_ANTI_ALIASING below 1, KV_ERROR_ORDER once scanning began. */
KV_API int KV_CALL KVFill_SetAntiAliasing(KVFILL fill, int factor);
/* Option 0x1: open curves contribute nothing instead of being closed by a line. KV_ERROR_ORDER once scanning began. */
KV_API int KV_CALL KVFill_SetOption(KVFILL fill, int option);
/* values[0 .. count-1] = coverage 0..1 of pixels x0 .. x0 + count - 1 of row y; nothing else is written. Ask rows from top to bottom: crossings already used or passed do not come back. */
KV_API int KV_CALL KVFill_ScanLine(KVFILL fill, int x0, int y, double* values, int count);

/* ---- Steps family --------------------------------------------------------
 * Points spaced along the curves of paths, one per call. Runs end at knots
 * without direction points and at the end of each curve, and are walked with
 * the step shortened so both ends are included; option bits 0x1 (no runs
 * ended at such knots), 0x2 and 0x4 (the last run of a closed or open curve
 * walked with the fixed step, carried on into the next) and 0x8 (a curve of
 * one knot gives nothing instead of its anchor) switch that off. The stepper
 * keeps pointers to the curves of every path added: the host keeps those
 * paths alive and unchanged until it destroys the stepper. A failed call
 * changes nothing. */
typedef struct KVSTEPS__* KVSTEPS;

/* A new stepper in *steps (resolution 0.25, option 0, no interval), or null with the failure's code. */
KV_API int KV_CALL KVSteps_Create(KVSTEPS* steps);
/* Destroys the stepper, never the paths; null is harmless. */
KV_API void KV_CALL KVSteps_Destroy(KVSTEPS steps);
/* Adds the curves of path that flags select, as KVFill_AddPath; allowed between points too. */
KV_API int KV_CALL KVSteps_AddPath(KVSTEPS steps, KVPATH path, int flags);
/* Flattening size; KV_ERROR_STEP_RESOLUTION unless greater than 0. */
KV_API int KV_CALL KVSteps_SetResolution(KVSTEPS steps, double resolution);
KV_API int KV_CALL KVSteps_SetOption(KVSTEPS steps, int option);
/* Distance between points; KV_ERROR_STEP_INTERVAL unless greater than 0. */
KV_API int KV_CALL KVSteps_SetInterval(KVSTEPS steps, double interval);
/* The next point in *x, *y; KV_NO_FURTHER_POINT when none is left (x and y untouched), KV_ERROR_ORDER before an interval is set. */
KV_API int KV_CALL KVSteps_NextPoint(KVSTEPS steps, double* x, double* y);

/* ---- Tool family ---------------------------------------------------------
 * A tool holder turns the host's mouse and key events into edits of a path:
 * it owns one tool at a time, chosen by an entry of its tool table, and
 * takes the entry's alternate tool while an alternate binding (configuration
 * integers 7..13) is held, switching only between operations. The path and
 * graph are borrowed for each call. Events 0..13: 0 draw, 1 move, 2 leave,
 * 3 enter, 4 press, 5 drag start, 6 release, 7 double click, 8 right press,
 * 9 key down, 10 key up (key = virtual-key code), 11 cancel, 12 undo,
 * 13 redo; x and y are device coordinates of the view.
 *
 * A tool table is an array of entries of 16 ints: for columns 0..7 the tool
 * kind (0 none, 1 pen, 2 move, 3 add point, 4 delete point, 5 convert
 * direction point, 6 cut, 7 shape, 8 select points) and its option word.
 * Column 0 is the entry's tool, column c the alternate of binding 6 + c.
 * A cell of a kind outside 0..8, or of a kind this build has no tool for
 * (so far every kind but 0), gives KV_ERROR_TOOL_KIND when it is switched to
 * and the holder keeps its tool. The condition word is the kind in the high
 * 16 bits and the tool's state below. */
typedef struct KVTOOL__* KVTOOL;

KV_API int KV_CALL KVTool_Create(KVTOOL* tool);
KV_API void KV_CALL KVTool_Destroy(KVTOOL tool);
/* KV_ERROR_NULL_POINTER for a null path or graph, KV_ERROR_INDEX for an event
 * outside 0..13; a failing tool's code otherwise. */
KV_API int KV_CALL KVTool_Entry(KVTOOL tool, int event, KVPATH path, KVGRAPH graph, int x, int y, int key);
KV_API int KV_CALL KVTool_CanStop(KVTOOL tool, int* canStop);
KV_API int KV_CALL KVTool_IsOperating(KVTOOL tool, int* operating);
KV_API int KV_CALL KVTool_IsCapturing(KVTOOL tool, int* capturing);
KV_API int KV_CALL KVTool_GetCondition(KVTOOL tool, int* condition);
/* The table entry in use (never the column). */
KV_API int KV_CALL KVTool_GetCurrentIndex(KVTOOL tool, int* index);
/* KV_ERROR_INDEX for an entry outside the table; an operating tool is
 * cancelled, then the entry's column 0 becomes current. */
KV_API int KV_CALL KVTool_SelectTool(KVTOOL tool, int index, KVPATH path, KVGRAPH graph);
KV_API int KV_CALL KVTool_Cancel(KVTOOL tool, KVPATH path, KVGRAPH graph);
/* Null restores the built-in table of 10 entries. Otherwise the holder keeps
 * the pointer (the host keeps the table alive and count entries long) and
 * reads it at each switch; the index becomes 0, the tool stays. */
KV_API int KV_CALL KVTool_SetToolTable(KVTOOL tool, const int* table, int count);
KV_API int KV_CALL KVTool_DidModify(KVTOOL tool, int* modified);
KV_API int KV_CALL KVTool_ClearModifiedFlag(KVTOOL tool);
/* Checks a range of option bits (a negative first counts as 0, a negative
 * last as 32): KV_OK when first < last, else KV_ERROR_INDEX. The bits
 * themselves do not cross this interface: they are the option of the table
 * cell in use, which a host that needs them reads from its own table (set
 * with KVTool_SetToolTable) at the entry of KVTool_GetCurrentIndex. */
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
typedef struct KVREDRAW__* KVREDRAW;

KV_API int KV_CALL KVRedraw_Create(KVREDRAW* redraw);
/* Cancels a sequence left running: the view stays untouched. */
KV_API void KV_CALL KVRedraw_Destroy(KVREDRAW redraw);
/* KV_ERROR_REDRAW_RUNNING after the first step. */
KV_API int KV_CALL KVRedraw_SetPath(KVREDRAW redraw, KVPATH path);
KV_API int KV_CALL KVRedraw_SetGraph(KVREDRAW redraw, KVGRAPH graph);
/* Null draws the path alone. */
KV_API int KV_CALL KVRedraw_SetTool(KVREDRAW redraw, KVTOOL tool);
KV_API int KV_CALL KVRedraw_PrepareBefore(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_DrawBefore(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_SkipBefore(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_PrepareAfter(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_DrawAfter(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_SkipAfter(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_PrepareDraw(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_Draw(KVREDRAW redraw);
KV_API int KV_CALL KVRedraw_SkipDraw(KVREDRAW redraw);
/* Runs the missing steps and shows; KV_ERROR_ORDER once ended. */
KV_API int KV_CALL KVRedraw_End(KVREDRAW redraw);

#if !defined(_WIN32)
/* ---- Host family (Linux and other non-Windows builds only) ---------------
 * Windows hosts have real GDI and USER; elsewhere the library brings its own,
 * and the host tells it what the system would know. */

/* Says whether a key is down, for the key bindings of the tools.
 * virtualKey is a Windows virtual-key code 0..255 (16 Shift, 17 Ctrl, 18 Alt);
 * KV_ERROR_INDEX outside that range. */
KV_API int KV_CALL KVHost_SetKeyState(int virtualKey, int down);

/* Device contexts for KVGraph_SetViewDC over 32-bit pixels: each pixel a
 * 32-bit word 0x00RRGGBB (in memory blue, green, red, unused), rows from the
 * top, strideBytes apart (at least 4 * width). Width and height below 1 or a
 * short stride give KV_ERROR_INDEX, and so does a DC not made by this
 * family where one is expected. */
/* A DC over new pixels, all 0 (black), which the DC owns. */
KV_API int KV_CALL KVHost_CreateDC(int width, int height, HDC* dc);
/* A DC over the host's pixels, which must outlive it and stay the host's. */
KV_API int KV_CALL KVHost_CreateDCOnPixels(void* pixels, int width, int height, int strideBytes, HDC* dc);
/* The DC's size in pixels. */
KV_API int KV_CALL KVHost_GetDCSize(HDC dc, int* width, int* height);
/* Copies the DC's pixels into the host's buffer of bufferBytes, rows
 * strideBytes apart; KV_ERROR_BUFFER_TOO_SMALL (nothing copied) when the
 * stride or the buffer cannot hold them. */
KV_API int KV_CALL KVHost_ReadPixels(HDC dc, void* pixels, int strideBytes, int bufferBytes);
/* Deletes a DC of this family (null: nothing). Detach it from every graph
 * first (or destroy those graphs). */
KV_API void KV_CALL KVHost_DeleteDC(HDC dc);
#endif

#ifdef __cplusplus
}
#endif

#endif /* KAVREL_H */
