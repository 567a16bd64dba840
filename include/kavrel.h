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
