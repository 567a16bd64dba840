// Painting pixels and spans under the mix modes, FillRect, GetPixel and
// SetPixel. Monochrome runs go a byte or a word at a time: layers are
// monochrome and are painted whole.
#include "platform/native/gdi_pixels.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gdi {
namespace {

// Bits first to last of a monochrome row's byte, the leftmost pixel in the
// top bit.
std::uint8_t BitsFrom(int first) { return std::uint8_t(0xFF >> first); }
std::uint8_t BitsTo(int last) { return std::uint8_t(0xFF << (7 - last)); }

// What a mix does to one monochrome pixel, given the pen's bit: a function
// of the pixel's bit, so one of four: leave it, set it, clear it, flip it.
enum class BitMix { Keep, Set, Clear, Flip };

BitMix MonoMix(int rop2, std::uint32_t p) {
  const bool onZero = (Mix2(rop2, p, 0) & 1) != 0;
  const bool onOne = (Mix2(rop2, p, 0xFFFFFF) & 1) != 0;
  if (onZero == onOne) return onZero ? BitMix::Set : BitMix::Clear;
  return onOne ? BitMix::Keep : BitMix::Flip;
}

void MixBits(std::uint8_t& byte, std::uint8_t bits, BitMix mix) {
  switch (mix) {
    case BitMix::Set:
      byte |= bits;
      break;
    case BitMix::Clear:
      byte &= std::uint8_t(~bits);
      break;
    case BitMix::Flip:
      byte ^= bits;
      break;
    case BitMix::Keep:
      break;
  }
}

// A run of a monochrome row, pixels left to right − 1: the partial bytes
// at its ends through masks, the whole bytes between at once.
void MixMonoRun(std::uint8_t* row, int left, int right, BitMix mix) {
  if (mix == BitMix::Keep || left >= right) return;
  const int first = left >> 3, last = (right - 1) >> 3;
  if (first == last) {
    MixBits(row[first], std::uint8_t(BitsFrom(left & 7) & BitsTo((right - 1) & 7)), mix);
    return;
  }
  MixBits(row[first], BitsFrom(left & 7), mix);
  MixBits(row[last], BitsTo((right - 1) & 7), mix);
  std::uint8_t* whole = row + first + 1;
  const std::size_t n = std::size_t(last - first - 1);
  if (mix == BitMix::Flip) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t w;
      std::memcpy(&w, whole + i, 8);
      w = ~w;
      std::memcpy(whole + i, &w, 8);
    }
    for (; i < n; ++i) whole[i] = std::uint8_t(~whole[i]);
  } else {
    std::memset(whole, mix == BitMix::Set ? 0xFF : 0, n);
  }
}

}  // namespace

void MixSpan(const Dc& dc, int y, int left, int right, COLORREF color, int rop2) {
  const Bitmap& b = *dc.bitmap;
  const std::uint32_t p = Native(b, color);
  if (rop2 == R2_NOP) return;
  if (b.bitsPerPixel == 32 && rop2 == R2_COPYPEN) {
    std::uint32_t* row = reinterpret_cast<std::uint32_t*>(b.Row(y));
    std::fill(row + left, row + right, p);
    return;
  }
  if (b.bitsPerPixel == 1) {
    const BitMix mix = rop2 == R2_COPYPEN ? (p ? BitMix::Set : BitMix::Clear) : MonoMix(rop2, p);
    return MixMonoRun(b.Row(y), left, right, mix);
  }
  for (int x = left; x < right; ++x) Write(b, x, y, Mix2(rop2, p, Read(b, x, y)));
}

void PaintSpan(const Dc& dc, int y, int left, int right, COLORREF color, int rop2) {
  const RECT r = dc.Bounds();
  if (y < r.top || y >= r.bottom) return;
  left = std::max(left, (int)r.left);
  right = std::min(right, (int)r.right);
  if (left < right) MixSpan(dc, y, left, right, color, rop2);
}

// Lines are drawn a pixel at a time: on a layer the pixel is one bit.
void PaintPixel(const Dc& dc, int x, int y, COLORREF color, int rop2) {
  const Bitmap& b = *dc.bitmap;
  if (b.bitsPerPixel != 1) return PaintSpan(dc, y, x, x + 1, color, rop2);
  const RECT r = dc.Bounds();
  if (x < r.left || x >= r.right || y < r.top || y >= r.bottom || rop2 == R2_NOP) return;
  const std::uint32_t p = Native(b, color);
  const BitMix mix = rop2 == R2_COPYPEN ? (p ? BitMix::Set : BitMix::Clear) : MonoMix(rop2, p);
  MixBits(b.Row(y)[x >> 3], std::uint8_t(0x80 >> (x & 7)), mix);
}

}  // namespace gdi

using namespace gdi;

int FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle) {
  Dc* dc = ToDc(handle);
  Brush* brush = static_cast<Brush*>(ToObject(brushHandle, OBJ_BRUSH));
  if (!dc || !rect || !brush) return 0;
  if (brush->hollow) return 1;
  // Reversed sides fill the mirror image: from the second side (excluded)
  // back to the first (included).
  long long left = rect->left, right = rect->right, top = rect->top, bottom = rect->bottom;
  if (right < left) std::swap(left, right), ++left, ++right;
  if (bottom < top) std::swap(top, bottom), ++top, ++bottom;
  const RECT r = Intersect(dc->Bounds(), {dc->ToDeviceX(left), dc->ToDeviceY(top),
                                          dc->ToDeviceX(right), dc->ToDeviceY(bottom)});
  for (int y = r.top; y < r.bottom; ++y) MixSpan(*dc, y, r.left, r.right, brush->color, R2_COPYPEN);
  return 1;
}

COLORREF GetPixel(HDC handle, int x, int y) {
  Dc* dc = ToDc(handle);
  if (!dc || !PtVisible(handle, x, y)) return CLR_INVALID;
  return Swap(Read(*dc->bitmap, dc->ToDeviceX(x), dc->ToDeviceY(y)));
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  Dc* dc = ToDc(handle);
  if (!dc || !PtVisible(handle, x, y)) return CLR_INVALID;
  const int dx = dc->ToDeviceX(x), dy = dc->ToDeviceY(y);
  Write(*dc->bitmap, dx, dy, Native(*dc->bitmap, color));
  return Swap(Read(*dc->bitmap, dx, dy));
}
