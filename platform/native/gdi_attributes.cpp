// What a device context keeps between calls: mix mode, background and text
// colours, window and viewport origins, and the clip rectangle.
#include <algorithm>
#include <utility>

#include "platform/native/gdi_objects.h"

using namespace gdi;

int SetROP2(HDC handle, int mode) {
  Dc* dc = ToDc(handle);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  std::swap(dc->rop2, mode);
  return mode;
}

int GetROP2(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->rop2 : 0;
}

int SetBkMode(HDC handle, int mode) {
  Dc* dc = ToDc(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  std::swap(dc->bkMode, mode);
  return mode;
}

int GetBkMode(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->bkMode : 0;
}

COLORREF SetBkColor(HDC handle, COLORREF color) {
  Dc* dc = ToDc(handle);
  if (!dc) return CLR_INVALID;
  std::swap(dc->bkColor, color);
  return color;
}

COLORREF GetBkColor(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->bkColor : CLR_INVALID;
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  Dc* dc = ToDc(handle);
  if (!dc) return CLR_INVALID;
  std::swap(dc->textColor, color);
  return color;
}

COLORREF GetTextColor(HDC handle) {
  Dc* dc = ToDc(handle);
  return dc ? dc->textColor : CLR_INVALID;
}

namespace {
BOOL SetOrigin(HDC handle, POINT Dc::*which, int x, int y, LPPOINT old) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  if (old) *old = dc->*which;
  dc->*which = {x, y};
  return TRUE;
}
BOOL GetOrigin(HDC handle, POINT Dc::*which, LPPOINT origin) {
  Dc* dc = ToDc(handle);
  if (!dc || !origin) return FALSE;
  *origin = dc->*which;
  return TRUE;
}
}  // namespace

BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SetOrigin(dc, &Dc::windowOrg, x, y, old);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &Dc::windowOrg, origin); }
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old) {
  return SetOrigin(dc, &Dc::viewportOrg, x, y, old);
}
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &Dc::viewportOrg, origin); }

int GetClipBox(HDC handle, LPRECT rect) {
  Dc* dc = ToDc(handle);
  if (!dc || !rect) return ERROR;
  const RECT b = dc->Bounds();
  if (b.left >= b.right || b.top >= b.bottom) {
    *rect = {0, 0, 0, 0};
    return NULLREGION;
  }
  const int dx = dc->windowOrg.x - dc->viewportOrg.x, dy = dc->windowOrg.y - dc->viewportOrg.y;
  *rect = {b.left + dx, b.top + dy, b.right + dx, b.bottom + dy};
  return SIMPLEREGION;
}

BOOL PtVisible(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  const RECT b = dc->Bounds();
  const int dx = dc->ToDeviceX(x), dy = dc->ToDeviceY(y);
  return dx >= b.left && dx < b.right && dy >= b.top && dy < b.bottom;
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = ToDc(handle);
  if (!dc) return ERROR;
  RECT r = {dc->ToDeviceX(std::min(left, right)), dc->ToDeviceY(std::min(top, bottom)),
            dc->ToDeviceX(std::max(left, right)), dc->ToDeviceY(std::max(top, bottom))};
  dc->clip = dc->clipped ? Intersect(dc->clip, r) : r;
  if (dc->clip.left >= dc->clip.right || dc->clip.top >= dc->clip.bottom) dc->clip = {0, 0, 0, 0};
  dc->clipped = true;
  const RECT b = dc->Bounds();
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}

int SelectClipRgn(HDC handle, HRGN region) {
  Dc* dc = ToDc(handle);
  if (!dc) return ERROR;
  if (!region) {
    dc->clipped = false;
    return SIMPLEREGION;
  }
  Region* r = static_cast<Region*>(ToObject(region, OBJ_REGION));
  if (!r) return ERROR;
  dc->clipped = true;
  dc->clip = r->box;
  const RECT b = dc->Bounds();
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}
