// Pixel values of the software GDI's bitmaps and the mixes of pens,
// brushes and raster operations, shared by the files that paint.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/native/gdi_objects.h"

namespace gdi {

inline std::uint32_t Swap(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Monochrome takes the nearer of black and white.
inline bool IsWhite(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) >= 383; }

// A pixel value in the bitmap's own terms: 0x00RRGGBB, or 0 / 0xFFFFFF for
// monochrome, so that one bitwise mix serves every format.
inline std::uint32_t Native(const Bitmap& b, COLORREF c) {
  if (b.bitsPerPixel == 1) return IsWhite(c) ? 0xFFFFFF : 0;
  return Swap(c);
}

inline std::uint32_t Read(const Bitmap& b, int x, int y) {
  const std::uint8_t* row = b.Row(y);
  switch (b.bitsPerPixel) {
    case 1:
      return (row[x >> 3] & (0x80 >> (x & 7))) ? 0xFFFFFF : 0;
    case 24:
      return row[x * 3] | (row[x * 3 + 1] << 8) | (row[x * 3 + 2] << 16);
    default: {
      std::uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      return v & 0xFFFFFF;
    }
  }
}

inline void Write(const Bitmap& b, int x, int y, std::uint32_t v) {
  std::uint8_t* row = b.Row(y);
  switch (b.bitsPerPixel) {
    case 1:
      if (v & 1)
        row[x >> 3] |= 0x80 >> (x & 7);
      else
        row[x >> 3] &= ~(0x80 >> (x & 7));
      break;
    case 24:
      row[x * 3] = (std::uint8_t)v;
      row[x * 3 + 1] = (std::uint8_t)(v >> 8);
      row[x * 3 + 2] = (std::uint8_t)(v >> 16);
      break;
    default: {
      v &= 0xFFFFFF;
      std::memcpy(row + x * 4, &v, 4);
    }
  }
}

// A mix mode of SetROP2 on pen p and destination d.
inline std::uint32_t Mix2(int rop2, std::uint32_t p, std::uint32_t d) {
  const int t = rop2 - 1;
  std::uint32_t r = 0;
  if (t & 1) r |= ~p & ~d;
  if (t & 2) r |= ~p & d;
  if (t & 4) r |= p & ~d;
  if (t & 8) r |= p & d;
  return r & 0xFFFFFF;
}

// A ternary raster operation on pattern p, source s and destination d.
inline std::uint32_t Mix3(int table, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  std::uint32_t r = 0;
  for (int i = 0; i < 8; ++i) {
    if (!(table & (1 << i))) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

}  // namespace gdi
