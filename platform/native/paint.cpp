// What needs painting, and the device contexts windows paint with.
#include <algorithm>

#include "platform/native/user_internal.h"

namespace {

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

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

RECT Clip(const RECT& r, const RECT& client) {
  return RECT{std::max(r.left, client.left), std::max(r.top, client.top),
              std::min(r.right, client.right), std::min(r.bottom, client.bottom)};
}

}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!native::Alive(hwnd)) return FALSE;
  const RECT client = native::ClientArea(hwnd);
  Unite(hwnd->update, Clip(rect ? *rect : client, client));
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
  if (rect) *rect = Empty(hwnd->update) ? RECT{0, 0, 0, 0} : hwnd->update;
  return Empty(hwnd->update) ? FALSE : TRUE;
}

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT*, const RECT*, void*, LPRECT updateRect,
                   UINT flags) {
  if (!native::Alive(hwnd)) return ERROR;
  const RECT client = native::ClientArea(hwnd);
  // The strips that the moved contents uncover.
  RECT uncovered{0, 0, 0, 0};
  if (dx > 0) Unite(uncovered, RECT{0, 0, std::min(dx, client.right), client.bottom});
  if (dx < 0)
    Unite(uncovered, RECT{std::max(client.right + dx, 0), 0, client.right, client.bottom});
  if (dy > 0) Unite(uncovered, RECT{0, 0, client.right, std::min(dy, client.bottom)});
  if (dy < 0)
    Unite(uncovered, RECT{0, std::max(client.bottom + dy, 0), client.right, client.bottom});
  // Windows has no pixels to move yet, so all of the client area is stale.
  const RECT stale = dx || dy ? client : RECT{0, 0, 0, 0};
  if (flags & SW_INVALIDATE) InvalidateRect(hwnd, &stale, (flags & SW_ERASE) ? TRUE : FALSE);
  if (updateRect) *updateRect = uncovered;
  return Empty(uncovered) ? NULLREGION : SIMPLEREGION;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!native::Alive(hwnd) || !paint) return nullptr;
  *paint = PAINTSTRUCT{};
  paint->rcPaint = hwnd->update;
  paint->fErase = hwnd->erase ? TRUE : FALSE;
  hwnd->update = RECT{0, 0, 0, 0};
  hwnd->erase = false;
  paint->hdc = GetDC(hwnd);
  return paint->hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (paint && paint->hdc) ReleaseDC(hwnd, paint->hdc);
  return TRUE;
}

// Windows draw nothing yet: there are no pixels behind them.
HDC GetDC(HWND) { return nullptr; }
int ReleaseDC(HWND, HDC) { return 0; }
