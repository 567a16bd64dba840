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

// The whole bytes of a monochrome run: set or cleared (keep 0, flip 0xFF
// or 0), or inverted. Runs of marks are a byte or two, so short ones go a
// byte at a time rather than through a call.
void MixWholeBytes(std::uint8_t* bytes, std::size_t n, std::uint8_t keep, std::uint8_t flip) {
  if (keep == 0 && n > 16) return (void)std::memset(bytes, flip, n);
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, bytes + i, 8);
    w = keep ? ~w : flip ? ~std::uint64_t(0) : 0;
    std::memcpy(bytes + i, &w, 8);
  }
  for (; i < n; ++i) bytes[i] = keep ? std::uint8_t(~bytes[i]) : flip;
}

}  // namespace

void Painter::Block(int top, int bottom, int left, int right) const {
  if (none_ || left >= right) return;
  std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(top) * stride_;
  switch (depth_) {
    case 1: {
      // The partial bytes at the ends through masks, worked out once.
      if (keep_ == 0xFF && flip_ == 0) return;
      const std::uint8_t keep = std::uint8_t(keep_), flip = std::uint8_t(flip_);
      const int first = left >> 3, last = (right - 1) >> 3;
      std::uint8_t head = BitsFrom(left & 7);
      const std::uint8_t tail = BitsTo((right - 1) & 7);
      if (first == last) head &= tail;
      for (int y = top; y < bottom; ++y, row += stride_) {
        MixByte(row[first], head);
        if (first == last) continue;
        if (last > first + 1)
          MixWholeBytes(row + first + 1, std::size_t(last - first - 1), keep, flip);
        MixByte(row[last], tail);
      }
      return;
    }
    case 24:
      for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) MixAt<24>(Address(x, y));
      return;
    default:
      for (int y = top; y < bottom; ++y, row += stride_) {
        std::uint32_t* pixels = reinterpret_cast<std::uint32_t*>(row) + left;
        const std::uint32_t keep = keep_, flip = flip_;
        for (int i = 0; i < right - left; ++i) pixels[i] = (pixels[i] & keep) ^ flip;
      }
  }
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
  const Painter painter(*dc, brush->color, R2_COPYPEN);
  const RECT r = Intersect(painter.Bounds(), {dc->ToDeviceX(left), dc->ToDeviceY(top),
                                              dc->ToDeviceX(right), dc->ToDeviceY(bottom)});
  painter.Block(r.top, r.bottom, r.left, r.right);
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
