// What needs painting, and the device contexts windows paint with.
#include <algorithm>

#include "platform/native/gdi.h"
#include "platform/native/user_internal.h"

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Grows into to the box around both, which may cover ground in neither: (0,0,10,10) and
// (20,20,30,30) give (0,0,30,30). Empty rectangles are left out, as their corners would stretch
// the box.
void Unite(RECT& into, const RECT& r) {
  if (Empty(r)) return;
  if (Empty(into)) {
    into = r;
    return;
  }
  into.left = std::min(into.left, r.left);
  into.top = std::min(into.top, r.top);
  into.right = std::max(into.right, r.right);
  into.bottom = std::max(into.bottom, r.bottom);
}

// Rectangles that do not meet give an inverted result, such as left 50 and right 40, which Empty
// recognizes.
RECT Clip(const RECT& r, const RECT& client) {
  return RECT{std::max(r.left, client.left), std::max(r.top, client.top),
              std::min(r.right, client.right), std::min(r.bottom, client.bottom)};
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!native::Alive(hwnd)) return FALSE;
  const RECT client = native::ClientArea(hwnd);
  Unite(hwnd->update, Clip(rect ? *rect : client, client));
  // The erase request is only ever added here, so a later call without it does not cancel one
  // still waiting.
  if (erase) hwnd->erase = true;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT*) {
  if (!native::Alive(hwnd)) return FALSE;
  // The update area is kept as one rectangle, so any validation clears it.
  hwnd->update = RECT{0, 0, 0, 0};
  hwnd->erase = false;
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL) {
  if (!native::Alive(hwnd)) return FALSE;
  // A scroll can leave the stored rectangle inverted, so an empty one is reported as all zeros.
  if (rect) *rect = Empty(hwnd->update) ? RECT{0, 0, 0, 0} : hwnd->update;
  return Empty(hwnd->update) ? FALSE : TRUE;
}

namespace {

// The surface follows the client area's size; what both sizes share stays.
void FitSurface(HWND hwnd) {
  const RECT client = native::ClientArea(hwnd);
  // At least one pixel each way, so a window with no client area still has a surface to draw into.
  const int width = std::max<int>(client.right, 1), height = std::max<int>(client.bottom, 1);
  if (width == hwnd->surfaceWidth && height == hwnd->surfaceHeight) return;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, 0xFFFFFF);
  for (int y = 0; y < std::min(height, hwnd->surfaceHeight); ++y)
    std::copy_n(hwnd->pixels.begin() + static_cast<std::ptrdiff_t>(y) * hwnd->surfaceWidth,
                std::min(width, hwnd->surfaceWidth),
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  // The old context draws into the old pixels: a new one replaces it.
  if (hwnd->dc) DeleteDC(hwnd->dc);
  hwnd->dc = nullptr;
  // The swap gives the window a different pixel buffer, so the context is dropped first; GetDC
  // makes the next one.
  hwnd->pixels.swap(pixels);
  hwnd->surfaceWidth = width;
  hwnd->surfaceHeight = height;
}

// Row y is taken from row y - dy: with dy = 3, row 5 comes from row 2 and rows 0 to 2 turn white.
// The result is built aside because source and target overlap.
void MovePixels(HWND hwnd, int dx, int dy) {
  FitSurface(hwnd);
  const int width = hwnd->surfaceWidth, height = hwnd->surfaceHeight;
  std::vector<std::uint32_t> moved(hwnd->pixels.size(), 0xFFFFFF);
  for (int y = 0; y < height; ++y) {
    const int from = y - dy;
    if (from < 0 || from >= height) continue;
    for (int x = 0; x < width; ++x) {
      const int source = x - dx;
      if (source >= 0 && source < width)
        moved[static_cast<std::size_t>(y) * width + x] =
            hwnd->pixels[static_cast<std::size_t>(from) * width + source];
    }
  }
  // In place: the window's device context draws into these very pixels.
  std::copy(moved.begin(), moved.end(), hwnd->pixels.begin());
}

}  // namespace

namespace native {

void ReleaseSurface(HWND hwnd) {
  // The context goes before the pixels it draws into. The zero sizes make the next FitSurface
  // build a fresh surface.
  if (hwnd->dc) DeleteDC(hwnd->dc);
  hwnd->dc = nullptr;
  hwnd->pixels.clear();
  hwnd->surfaceWidth = hwnd->surfaceHeight = 0;
}

}  // namespace native

// Both rectangle parameters and the region are ignored: the whole client area moves.
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT*, const RECT*, void*, LPRECT updateRect,
                   UINT flags) {
  if (!native::Alive(hwnd)) return ERROR;
  const RECT client = native::ClientArea(hwnd);
  MovePixels(hwnd, dx, dy);
  // What needed painting moves with the pixels.
  if (!Empty(hwnd->update)) {
    hwnd->update.left += dx;
    hwnd->update.right += dx;
    hwnd->update.top += dy;
    hwnd->update.bottom += dy;
    hwnd->update = Clip(hwnd->update, client);
  }
  // The strips that the moved contents uncover.
  RECT uncovered{0, 0, 0, 0};
  // In a client 100 wide, dx = 10 uncovers columns 0 to 9 and dx = -10 columns 90 to 99; a larger
  // shift is capped at the client's size. A diagonal scroll joins a full-height and a full-width
  // strip, so their box is the whole client area.
  if (dx > 0) Unite(uncovered, RECT{0, 0, std::min(dx, client.right), client.bottom});
  if (dx < 0)
    Unite(uncovered, RECT{std::max(client.right + dx, 0), 0, client.right, client.bottom});
  if (dy > 0) Unite(uncovered, RECT{0, 0, client.right, std::min(dy, client.bottom)});
  if (dy < 0)
    Unite(uncovered, RECT{0, std::max(client.bottom + dy, 0), client.right, client.bottom});
  if (flags & SW_INVALIDATE) InvalidateRect(hwnd, &uncovered, (flags & SW_ERASE) ? TRUE : FALSE);
  if (updateRect) *updateRect = uncovered;
  return Empty(uncovered) ? NULLREGION : SIMPLEREGION;
}

// Painting draws only into what needs it: the update rectangle clips the
// context until EndPaint.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!native::Alive(hwnd) || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = hwnd->update;
  const bool erase = hwnd->erase;
  // Cleared before any drawing or message, so that whatever is invalidated during painting waits
  // for the next paint.
  hwnd->update = RECT{0, 0, 0, 0};
  hwnd->erase = false;
  paint->hdc = GetDC(hwnd);
  if (!paint->hdc) return nullptr;
  HRGN clip = CreateRectRgn(paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right,
                            paint->rcPaint.bottom);
  // Must follow GetDC, which opens the whole client area. Selecting copies the region, so it can
  // be deleted right away.
  SelectClipRgn(paint->hdc, clip);
  DeleteObject(clip);
  // The background message goes out with the clip in place. fErase is true only if an erase was
  // due and the window answered 0, leaving the erasing to the painter.
  paint->fErase =
      erase && !SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0);
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (!native::Alive(hwnd)) return nullptr;
  // Comes first because a changed size discards the context; each window keeps one context that
  // all its callers share.
  FitSurface(hwnd);
  if (!hwnd->dc)
    hwnd->dc = CreateSurfaceDC(hwnd->pixels.data(), hwnd->surfaceWidth, hwnd->surfaceHeight,
                               hwnd->surfaceWidth * 4);
  if (!hwnd->dc) return nullptr;
  // The whole client area is open to a context fetched anew.
  SelectClipRgn(hwnd->dc, nullptr);
  ++hwnd->dcUsers;
  return hwnd->dc;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!native::Alive(hwnd) || !dc || dc != hwnd->dc || hwnd->dcUsers == 0) return 0;
  // Only the count drops; the context stays with the window, keeping its clip until the next
  // GetDC.
  --hwnd->dcUsers;
  return 1;
}
