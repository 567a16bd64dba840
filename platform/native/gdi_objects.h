// The objects behind GDI handles, shared by the files of the software GDI.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/native/gdi.h"

namespace gdi {

struct Object {
  explicit Object(int kind) : type(kind) {}
  virtual ~Object() = default;
  int type;
  bool stock = false;
  int selections = 0;          // DCs that hold it
  bool deletePending = false;  // DeleteObject came while it was selected
};

struct Pen : Object {
  Pen() : Object(OBJ_PEN) {}
  int style = PS_SOLID;
  COLORREF color = 0;
};

struct Brush : Object {
  Brush() : Object(OBJ_BRUSH) {}
  bool hollow = false;
  COLORREF color = 0;
};

// Pixels of 1, 24 or 32 bits, rows from the top. Monochrome: bit 7 of the
// first byte is the leftmost pixel, 1 white.
struct Bitmap : Object {
  Bitmap() : Object(OBJ_BITMAP) {}
  int width = 0, height = 0, bitsPerPixel = 1, stride = 0;
  std::vector<std::uint8_t> storage;  // empty when the pixels belong to someone else
  std::uint8_t* bits = nullptr;
  bool dibSection = false;
  std::uint8_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// A polygon region, kept as the horizontal spans it covers, in the
// device units it was made in.
struct Region : Object {
  Region() : Object(OBJ_REGION) {}
  struct Span {
    int y, left, right;  // right exclusive
  };
  std::vector<Span> spans;  // empty for a rectangle, which is its box
  bool rectangular = false;
  RECT box = {0, 0, 0, 0};
};

struct Dc {
  int type = OBJ_MEMDC;
  bool surface = false;  // made by CreateSurfaceDC: the bitmap stays
  std::unique_ptr<Bitmap> surfaceBitmap;
  Bitmap* bitmap = nullptr;
  Pen* pen = nullptr;
  Brush* brush = nullptr;
  int rop2 = R2_COPYPEN, bkMode = OPAQUE;
  COLORREF bkColor = 0xFFFFFF, textColor = 0;
  POINT windowOrg = {0, 0}, viewportOrg = {0, 0}, position = {0, 0};
  int dotPhase = 0;  // where a dotted pen's pattern stands along a polyline
  bool clipped = false;
  RECT clip = {0, 0, 0, 0};  // device units, while clipped

  // Device coordinates stay within +-2^29, so sizes and sums of two fit an int.
  int ToDeviceX(long long x) const { return Clamp(x - windowOrg.x + viewportOrg.x); }
  int ToDeviceY(long long y) const { return Clamp(y - windowOrg.y + viewportOrg.y); }
  static int Clamp(long long v) {
    return (int)(v < -(1LL << 29) ? -(1LL << 29) : v > (1LL << 29) ? (1LL << 29) : v);
  }
  // Where drawing may land: the bitmap, cut by the clip rectangle.
  RECT Bounds() const;
};

Dc* ToDc(HDC handle);
Object* ToObject(HGDIOBJ handle, int type);

// Makes a new object a live handle, counted against GdiHandleQuota; null,
// the object freed, beyond the quota or without memory.
Object* RegisterObject(std::unique_ptr<Object> object);
template <class T>
T* Register(std::unique_ptr<T> object) {
  return static_cast<T*>(RegisterObject(std::move(object)));
}
Region* RegisterRegion(std::unique_ptr<Region> region);  // null beyond the quota

// The overlap of two rectangles, all zero when they do not overlap.
inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
  if (r.left >= r.right || r.top >= r.bottom) r = {0, 0, 0, 0};
  return r;
}

inline RECT Dc::Bounds() const {
  const RECT all = {0, 0, bitmap->width, bitmap->height};
  return clipped ? Intersect(all, clip) : all;
}

}  // namespace gdi
