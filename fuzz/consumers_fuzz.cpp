// A drawing read from outside bytes, then used as a host uses it: bounded,
// drawn through a graph onto a device context, filled, stepped along,
// copied, cut and pasted. The first byte chooses the modes. Every call
// answers with a code and finishes, whatever the coordinates; the path stays
// whole.
#include <climits>

#include "reader_harness.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Draws the path through a graph onto a small device context. The low bits of mode pick the draw
// flags, and any code but KV_OK aborts.
void Draw(KVPATH path, std::uint8_t mode, const RECT& bounds) {
  HDC dc = nullptr;
  KVGRAPH graph = nullptr;
  KVREDRAW redraw = nullptr;
  if (KVHost_CreateDC(kWidth, kHeight, &dc) != KV_OK || KVGraph_Create(&graph) != KV_OK ||
      KVRedraw_Create(&redraw) != KV_OK)
    std::abort();
  const RECT view = {0, 0, kWidth, kHeight};
  // A drawing without width or height has no usable rectangle of its own, so the view stands in as
  // the bound rectangle.
  const bool empty = bounds.right <= bounds.left || bounds.bottom <= bounds.top;
  if (KVGraph_SetViewDC(graph, dc) != KV_OK || KVGraph_SetViewRect(graph, &view) != KV_OK ||
      KVGraph_SetBoundRect(graph, empty ? &view : &bounds) != KV_OK ||
      KVGraph_SetDrawMode(graph, mode & (KV_DRAW_CLIP_TO_VIEW | KV_DRAW_HIDE_MARKS |
                                         KV_DRAW_HIDE_UNSELECTED | KV_DRAW_ARROW)) != KV_OK ||
      KVRedraw_SetPath(redraw, path) != KV_OK || KVRedraw_SetGraph(redraw, graph) != KV_OK)
    std::abort();
  const int code = KVRedraw_PrepareDraw(redraw) | KVRedraw_Draw(redraw) | KVRedraw_End(redraw);
  if (code != KV_OK) std::abort();
  // Released in reverse order of creation: the redraw was given the graph, and the graph the
  // device context.
  KVRedraw_Destroy(redraw);
  KVGraph_Destroy(graph);
  KVHost_DeleteDC(dc);
}

// Scans up to 32 rows of the filled path. The top three bits of mode give an anti-aliasing value
// from 1 to 8 (0xA0 gives 1 + 5 = 6), and bits further down choose the fill options.
void Fill(KVPATH path, std::uint8_t mode, const RECT& bounds) {
  KVFILL fill = nullptr;
  if (KVFill_Create(&fill) != KV_OK) std::abort();
  if (KVFill_AddPath(fill, path, KV_FIND_CURVE | KV_FIND_GROUP) != KV_OK ||
      KVFill_SetAntiAliasing(fill, 1 + (mode >> 5)) != KV_OK ||
      KVFill_SetOption(fill, (mode >> 2) & (KV_FILL_CLOSED_ONLY | KV_FILL_NON_ZERO)) != KV_OK)
    std::abort();
  // Each scan line overwrites this one row of kWidth values. The row number is compared as a long
  // long because bounds.top may lie near INT_MAX: with a top of INT_MAX - 2 just three rows are
  // scanned.
  double row[kWidth];
  // The rows from the drawing's top, as far as an int reaches.
  for (int y = 0; y < 32 && (long long)bounds.top + y <= INT_MAX; ++y)
    if (KVFill_ScanLine(fill, bounds.left, bounds.top + y, row, kWidth) != KV_OK) std::abort();
  KVFill_Destroy(fill);
}

void Step(KVPATH path, std::uint8_t mode) {
  KVSTEPS steps = nullptr;
  if (KVSteps_Create(&steps) != KV_OK) std::abort();
  if (KVSteps_AddPath(steps, path, KV_FIND_CURVE | KV_FIND_GROUP) != KV_OK ||
      KVSteps_SetOption(steps, mode & 0xf) != KV_OK || KVSteps_SetInterval(steps, 1.5) != KV_OK)
    std::abort();
  // The cap keeps the run short whatever the path's length: at an interval of 1.5, an outline a
  // million units long would otherwise take hundreds of thousands of calls.
  for (int i = 0; i < 300; ++i) {
    double x, y;
    const int code = KVSteps_NextPoint(steps, &x, &y);
    // Running out of points is the normal end, so it is tested before other codes count as
    // failures.
    if (code == KV_NO_FURTHER_POINT) break;
    if (code != KV_OK) std::abort();
  }
  KVSteps_Destroy(steps);
}

// Copies from the path, pastes the copy back into it, then cuts from the result into the same clip
// path. Bit 0 of mode goes to the copy and bit 1 to the cut. The clip's table is checked here, the
// path's own by the caller.
void CopyCutPaste(KVPATH path, std::uint8_t mode) {
  KVPATH clip = nullptr;
  if (KVPath_Create(&clip) != KV_OK) std::abort();
  if (KVPath_Copy(clip, path, mode & 1) != KV_OK) std::abort();
  const int pasted = KVPath_Paste(path, clip, kWidth, kHeight);
  // An empty rectangle is the one refusal accepted from a paste.
  if (pasted != KV_OK && pasted != KV_ERROR_EMPTY_RECT) std::abort();
  if (KVPath_Cut(clip, path, mode & 2) != KV_OK) std::abort();
  harness::ReadsBack(harness::Table(clip));
  KVPath_Destroy(clip);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > (1u << 16)) return 0;
  const std::uint8_t mode = data[0];
  KVPATH path = nullptr;
  if (KVPath_Create(&path) != KV_OK) return 0;
  // A table the reader refuses ends the run quietly; the consumers only see paths that were read
  // with success.
  if (KVTableToPath(path, data + 1, int(size - 1)) == KV_OK) {
    RECT bounds;
    if (KVPath_GetOuterRect(path, &bounds, KV_FIND_ALL, 1.0) != KV_OK) std::abort();
    Draw(path, mode, bounds);
    Fill(path, mode, bounds);
    Step(path, mode);
    // Comes after the other consumers because it changes the path, and the bounds given to Draw
    // and Fill were measured before that.
    CopyCutPaste(path, mode);
    harness::ReadsBack(harness::Table(path));
  }
  KVPath_Destroy(path);
  return 0;
}
