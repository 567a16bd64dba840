/*
 * Maps a result code to a fixed English phrase through one switch, with no state and no
 * allocation. The phrases are string literals, so a returned pointer stays valid for the whole run
 * and must not be freed.
 */
#include "base/result_text.h"

#include "kavrel.h"

namespace kav {

const char* ResultText(int code) noexcept {
  switch (code) {
    case KV_OK:
      return "success";
    // RunForCode gives this for anything thrown that is neither an Exception nor std::bad_alloc.
    case KV_ERROR_UNEXPECTED:
      return "unexpected failure";
    case KV_ERROR_NO_MEMORY:
      return "out of memory";
    case KV_ERROR_DRAWING_BUSY:
      return "another drawing holds the layers";
    case KV_ERROR_BUFFER_TOO_SMALL:
      return "buffer too small";
    case KV_ERROR_TRUNCATED:
      return "data ends too early";
    case KV_ERROR_MALFORMED:
      return "malformed data";
    case KV_ERROR_NEWER_VERSION:
      return "data of a newer format version";
    case KV_NO_FURTHER_POINT:
      return "no further point";
    case KV_ERROR_NULL_POINTER:
      return "null pointer";
    case KV_ERROR_ANTI_ALIASING:
      return "anti-aliasing factor below 1";
    case KV_ERROR_NULL_DC:
      return "null device context";
    case KV_ERROR_EMPTY_RECT:
      return "empty rectangle";
    case KV_ERROR_RESOLUTION:
      return "resolution not greater than zero";
    // Redraw's SetPath and SetGraph fail with this once the sequence has left Ready.
    case KV_ERROR_REDRAW_RUNNING:
      return "redraw sequence running";
    case KV_ERROR_NO_GRAPH:
      return "redraw sequence without a graph";
    // For example GetConfigInt(16), since its table ends at 15.
    case KV_ERROR_INDEX:
      return "index out of range";
    case KV_ERROR_STEP_RESOLUTION:
      return "step resolution not greater than zero";
    case KV_ERROR_STEP_INTERVAL:
      return "step interval not greater than zero";
    case KV_ERROR_ORDER:
      return "call out of order";
    case KV_ERROR_TOOL_KIND:
      return "unknown tool kind";
    case KV_ERROR_MEMORY_DC:
      return "memory device context not created";
    case KV_ERROR_SELECT_OBJECT:
      return "drawing object not selected";
    case KV_ERROR_LAYER_BITMAPS:
      return "layer bitmaps not created";
    case KV_ERROR_NOT_COMBINABLE:
      return "curves cannot be combined";
    // The parameter is a plain int, so a new code without its own case compiles and lands here.
    default:
      return "unknown result";
  }
}

}  // namespace kav
