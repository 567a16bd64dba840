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

#if !defined(_WIN32)
/* ---- Host family (Linux and other non-Windows builds only) ---------------
 * Windows hosts have real GDI and USER; elsewhere the library brings its own,
 * and the host tells it what the system would know. */

/* Says whether a key is down, for the key bindings of the tools.
 * virtualKey is a Windows virtual-key code 0..255 (16 Shift, 17 Ctrl, 18 Alt);
 * KV_ERROR_INDEX outside that range. */
KV_API int KV_CALL KVHost_SetKeyState(int virtualKey, int down);
#endif

#ifdef __cplusplus
}
#endif

#endif /* KAVREL_H */
