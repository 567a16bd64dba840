// Pixel values of the software GDI's bitmaps and the mixes of pens,
// brushes and raster operations, shared by the files that paint.
#pragma once

#include <algorithm>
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

// One colour under a mix mode on one DC's bitmap, worked out once for a
// primitive so that its runs and pixels go straight to memory. Every mix
// of a fixed colour does to each bit of a pixel one of four things (keep,
// set, clear, flip), so it is a mask of bits kept and a mask XORed after.
class Painter {
 public:
  Painter(const Dc& dc, COLORREF color, int rop2);
  // A painter that leaves every pixel as it is: the gaps of a pen without any.
  Painter() = default;

  const RECT& Bounds() const { return bounds_; }
  bool Inside(int x, int y) const {
    return x >= bounds_.left && x < bounds_.right && y >= bounds_.top && y < bounds_.bottom;
  }
  // Pixels left to right - 1 of row y, cut to the bounds.
  void Span(int y, int left, int right) const {
    if (y < bounds_.top || y >= bounds_.bottom) return;
    left = std::max(left, (int)bounds_.left);
    right = std::min(right, (int)bounds_.right);
    // A mark's run on a layer lies in a byte or two: those here, at once.
    if (depth_ == 1 && left < right && (right - 1) >> 3 <= (left >> 3) + 1) {
      const std::ptrdiff_t at = Address(left, y), end = Address(right - 1, y);
      const std::uint8_t head = std::uint8_t(0xFF >> (left & 7));
      const std::uint8_t tail = std::uint8_t(0xFF << (7 - ((right - 1) & 7)));
      if (at >> 3 == end >> 3) return MixByteAt(at, head & tail);
      MixByteAt(at, head);
      return MixByteAt(end, tail);
    }
    Block(y, y + 1, left, right);
  }
  // Pixels left to right - 1 of rows top to bottom - 1, known to lie
  // inside the bounds.
  void Block(int top, int bottom, int left, int right) const;
  // The pixels of r, cut to the bounds.
  void Fill(const RECT& r) const {
    const RECT c = Intersect(bounds_, r);
    Block(c.top, c.bottom, c.left, c.right);
  }
  void Pixel(int x, int y) const {
    if (Inside(x, y)) PixelInside(x, y);
  }
  void PixelInside(int x, int y) const;

  // Pixels by address, for walks that step from pixel to pixel rather
  // than work out each place anew: the bit from the start of a monochrome
  // bitmap, the byte of a colour one. MixAt takes the bitmap's depth.
  int Depth() const { return depth_; }
  std::ptrdiff_t Address(int x, int y) const {
    return static_cast<std::ptrdiff_t>(y) * rowStep_ + static_cast<std::ptrdiff_t>(x) * columnStep_;
  }
  std::ptrdiff_t ColumnStep() const { return columnStep_; }
  std::ptrdiff_t RowStep() const { return rowStep_; }
  template <int Depth>
  void MixAt(std::ptrdiff_t address) const;
  // Monochrome: whether the mix inverts, so that twice undoes once.
  bool Inverts() const { return keep_ != 0 && flip_ != 0; }
  // Monochrome: the pixels of one byte (bits, the leftmost the top one) at
  // once, the byte that holds the pixel at address.
  void MixByteAt(std::ptrdiff_t address, std::uint8_t bits) const {
    MixByte(bits_[address >> 3], bits);
  }
  void MixByte(std::uint8_t& byte, std::uint8_t bits) const {
    byte = std::uint8_t((byte & ~(bits & ~keep_)) ^ (bits & flip_));
  }

 private:
  std::uint8_t* bits_ = nullptr;
  int depth_ = 1, stride_ = 0;
  std::ptrdiff_t columnStep_ = 0, rowStep_ = 0;
  RECT bounds_ = {0, 0, 0, 0};
  bool none_ = true;                     // R2_NOP: not even a write
  std::uint32_t keep_ = ~0u, flip_ = 0;  // the pixel becomes (pixel & keep) ^ flip
};

inline Painter::Painter(const Dc& dc, COLORREF color, int rop2)
    : bits_(dc.bitmap->bits),
      depth_(dc.bitmap->bitsPerPixel),
      stride_(dc.bitmap->stride),
      columnStep_(depth_ == 1 ? 1 : depth_ / 8),
      rowStep_(std::ptrdiff_t(dc.bitmap->stride) * (depth_ == 1 ? 8 : 1)),
      bounds_(dc.Bounds()),
      none_(rop2 == R2_NOP) {
  const std::uint32_t p = Native(*dc.bitmap, color);
  const std::uint32_t onZero = Mix2(rop2, p, 0), onOne = Mix2(rop2, p, 0xFFFFFF);
  if (depth_ == 1) {  // one bit: all of a byte's masks or none
    keep_ = (onZero ^ onOne) & 1 ? 0xFF : 0;
    flip_ = onZero & 1 ? 0xFF : 0;
  } else {
    keep_ = onZero ^ onOne;
    flip_ = onZero;
  }
}

template <>
inline void Painter::MixAt<1>(std::ptrdiff_t address) const {
  MixByteAt(address, std::uint8_t(0x80 >> (address & 7)));
}

template <>
inline void Painter::MixAt<24>(std::ptrdiff_t address) const {
  if (none_) return;
  std::uint8_t* p = bits_ + address;
  const std::uint32_t v = ((p[0] | (p[1] << 8) | (p[2] << 16)) & keep_) ^ flip_;
  p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8), p[2] = std::uint8_t(v >> 16);
}

template <>
inline void Painter::MixAt<32>(std::ptrdiff_t address) const {
  if (none_) return;
  std::uint32_t v;
  std::memcpy(&v, bits_ + address, 4);
  v = (v & keep_) ^ flip_;
  std::memcpy(bits_ + address, &v, 4);
}

inline void Painter::PixelInside(int x, int y) const {
  const std::ptrdiff_t at = Address(x, y);
  if (depth_ == 1) return MixAt<1>(at);
  if (depth_ == 24) return MixAt<24>(at);
  MixAt<32>(at);
}

}  // namespace gdi
