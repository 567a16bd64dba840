// Over the test's own pixels, through the host family of the native shared
// library (whose GDI is its own, not this program's).
#include <cstdint>

#include "support/view_common.h"

namespace kavtest {

struct View::Parts {
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
};

namespace {
std::uint32_t Word(COLORREF c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }
}  // namespace

View::View(int width, int height, COLORREF paper)
    : width_(width), height_(height), parts_(new Parts) {
  parts_->pixels.assign(size_t(width) * height, Word(paper));
  KVHost_CreateDCOnPixels(parts_->pixels.data(), width, height, width * 4, &dc_);
}

View::~View() {
  KVHost_DeleteDC(dc_);
  delete parts_;
}

void View::Fill(int left, int top, int right, int bottom, COLORREF colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) parts_->pixels[size_t(y) * width_ + x] = Word(colour);
}

COLORREF View::At(int x, int y) const {
  const std::uint32_t w = parts_->pixels[size_t(y) * width_ + x];
  return (w & 0xFF) << 16 | (w & 0xFF00) | (w >> 16 & 0xFF);
}

}  // namespace kavtest
