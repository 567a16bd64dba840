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

// A run of a monochrome row, pixels left to right - 1: the partial bytes
// at its ends through masks, the whole bytes between at once. keep and
// flip are 0 or 0xFF: the bits kept, and the bits flipped after.
void MixMonoRun(std::uint8_t* row, int left, int right, std::uint8_t keep, std::uint8_t flip) {
  if (keep == 0xFF && flip == 0) return;
  const auto mix = [&](std::uint8_t& byte, std::uint8_t bits) {
    byte = std::uint8_t((byte & ~(bits & ~keep)) ^ (bits & flip));
  };
  const int first = left >> 3, last = (right - 1) >> 3;
  if (first == last) {
    mix(row[first], std::uint8_t(BitsFrom(left & 7) & BitsTo((right - 1) & 7)));
    return;
  }
  mix(row[first], BitsFrom(left & 7));
  mix(row[last], BitsTo((right - 1) & 7));
  std::uint8_t* whole = row + first + 1;
  const std::size_t n = std::size_t(last - first - 1);
  if (keep == 0) {
    std::memset(whole, flip, n);
    return;
  }
  std::size_t i = 0;  // keep and flip: every bit inverted
  for (; i + 8 <= n; i += 8) {
    std::uint64_t w;
    std::memcpy(&w, whole + i, 8);
    w = ~w;
    std::memcpy(whole + i, &w, 8);
  }
  for (; i < n; ++i) whole[i] = std::uint8_t(~whole[i]);
}

}  // namespace

Painter::Painter(const Dc& dc, COLORREF color, int rop2)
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

void Painter::Span(int y, int left, int right) const {
  if (y < bounds_.top || y >= bounds_.bottom) return;
  left = std::max(left, (int)bounds_.left);
  right = std::min(right, (int)bounds_.right);
  if (left < right) SpanInside(y, left, right);
}

void Painter::SpanInside(int y, int left, int right) const {
  if (none_ || left >= right) return;
  std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(y) * stride_;
  switch (depth_) {
    case 1:
      return MixMonoRun(row, left, right, std::uint8_t(keep_), std::uint8_t(flip_));
    case 24:
      for (int x = left; x < right; ++x) MixAt<24>(Address(x, y));
      return;
    default: {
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
  for (int y = r.top; y < r.bottom; ++y) painter.SpanInside(y, r.left, r.right);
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
