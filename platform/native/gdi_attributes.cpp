// What a device context keeps between calls: mix mode, background and text
// colours, window and viewport origins, and the clip rectangle.
#include <algorithm>
#include <utility>

#include "platform/native/gdi_objects.h"

namespace gdi {

// Device units, right and bottom exclusive. The clip is cut to the bitmap on every call rather
// than when it is set, so the result fits whatever bitmap the context holds now.
RECT Dc::Bounds() const {
  RECT all = {0, 0, bitmap->width, bitmap->height};
  return clipped ? Intersect(all, clip) : all;
}

}  // namespace gdi

using namespace gdi;

namespace {
// The attribute's old value, value stored in its place; fail, and nothing
// stored, for a handle that is no device context or a value GDI refuses.
template <class T>
T SetAttribute(HDC handle, T Dc::*which, T value, bool valid, T fail) {
  Dc* dc = ToDc(handle);
  if (!dc || !valid) return fail;
  // After the swap the parameter holds the old value, which is what the setters return.
  std::swap(dc->*which, value);
  return value;
}
template <class T>
T GetAttribute(HDC handle, T Dc::*which, T fail) {
  const Dc* dc = ToDc(handle);
  return dc ? dc->*which : fail;
}
}  // namespace

int SetROP2(HDC handle, int mode) {
  // Valid modes start at 1, so a returned 0 can only mean failure.
  return SetAttribute(handle, &Dc::rop2, mode, mode >= R2_BLACK && mode <= R2_WHITE, 0);
}
int GetROP2(HDC handle) { return GetAttribute(handle, &Dc::rop2, 0); }

int SetBkMode(HDC handle, int mode) {
  return SetAttribute(handle, &Dc::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE, 0);
}
int GetBkMode(HDC handle) { return GetAttribute(handle, &Dc::bkMode, 0); }

COLORREF SetBkColor(HDC handle, COLORREF color) {
  // The type is named because CLR_INVALID is a plain integer literal, whose own type need not
  // deduce to the same T as COLORREF.
  return SetAttribute<COLORREF>(handle, &Dc::bkColor, color, true, CLR_INVALID);
}
COLORREF GetBkColor(HDC handle) {
  return GetAttribute<COLORREF>(handle, &Dc::bkColor, CLR_INVALID);
}

COLORREF SetTextColor(HDC handle, COLORREF color) {
  return SetAttribute<COLORREF>(handle, &Dc::textColor, color, true, CLR_INVALID);
}
COLORREF GetTextColor(HDC handle) {
  return GetAttribute<COLORREF>(handle, &Dc::textColor, CLR_INVALID);
}

namespace {
BOOL SetOrigin(HDC handle, POINT Dc::*which, int x, int y, LPPOINT old) {
  Dc* dc = ToDc(handle);
  if (!dc) return FALSE;
  // The old origin is copied out before the new one overwrites it; a null old just skips this.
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
  // The inverse of the logical to device mapping: with window origin 10 and viewport origin 4,
  // device 0 comes back as logical 6, since 6 - 10 + 4 = 0.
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
  // Corners may come in either order: left 20 and right 5 span 5 to 20. The clip is stored in
  // device units, so moving an origin later does not shift it.
  RECT r = {dc->ToDeviceX(std::min(left, right)), dc->ToDeviceY(std::min(top, bottom)),
            dc->ToDeviceX(std::max(left, right)), dc->ToDeviceY(std::max(top, bottom))};
  dc->clip = dc->clipped ? Intersect(dc->clip, r) : r;
  // An empty result is stored as a zero rectangle with clipped still set, which shuts out all
  // drawing; clearing clipped would open the whole bitmap instead.
  if (dc->clip.left >= dc->clip.right || dc->clip.top >= dc->clip.bottom) dc->clip = {0, 0, 0, 0};
  dc->clipped = true;
  const RECT b = dc->Bounds();
  // Judged from Bounds, not from the clip alone: a non-empty clip lying wholly off the bitmap also
  // gives NULLREGION.
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}

int SelectClipRgn(HDC handle, HRGN region) {
  Dc* dc = ToDc(handle);
  if (!dc) return ERROR;
  if (!region) {
    // The old rectangle may stay in clip, since Bounds ignores it while clipped is false.
    dc->clipped = false;
    return SIMPLEREGION;
  }
  Region* r = static_cast<Region*>(ToObject(region, OBJ_REGION));
  // Checked before anything is stored, so a bad handle leaves the previous clip in force.
  if (!r) return ERROR;
  dc->clipped = true;
  // Replaces the old clip instead of narrowing it as IntersectClipRect does. No origin is applied,
  // and the box is copied, so later clipping does not need the region.
  dc->clip = r->box;
  const RECT b = dc->Bounds();
  return b.left < b.right && b.top < b.bottom ? SIMPLEREGION : NULLREGION;
}
