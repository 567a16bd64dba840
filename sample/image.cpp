/*
 * Builds a white bitmap in a new block and swaps it in only once it is complete, so pixels, sizes
 * and header always describe the same image.
 */
#include "image.h"

#include <climits>
#include <cstring>

namespace sample {

namespace {

BITMAPINFO Info(int width, int height) {
  BITMAPINFO info;
  // Zero in biCompression is BI_RGB, for which biSizeImage may stay 0 too.
  std::memset(&info, 0, sizeof info);
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // rows run from top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 8 * Image::BytesPerPixel;
  return info;
}

}  // namespace

Image::Image() noexcept : info(Info(0, 0)) {}

Image::~Image() {
  if (pixels) GlobalFree(pixels);
}

bool Image::Create(int newWidth, int newHeight) {
  if (newWidth <= 0 || newHeight <= 0) return false;
  const long long used = static_cast<long long>(newWidth) * BytesPerPixel;
  // Rounded up to a multiple of four: a width of 3 uses 9 bytes and gets a row of 12.
  const long long row = (used + 3) / 4 * 4;
  // Dividing keeps the test itself from overflowing; a row that passes also fits the int rowSize.
  if (row > INT_MAX / newHeight) return false;
  const std::size_t size = static_cast<std::size_t>(row) * static_cast<std::size_t>(newHeight);
  BYTE* block = static_cast<BYTE*>(GlobalAlloc(GMEM_FIXED, size));
  if (!block) return false;
  for (int y = 0; y < newHeight; ++y) {
    BYTE* p = block + static_cast<std::size_t>(y) * static_cast<std::size_t>(row);
    std::memset(p, 255, static_cast<std::size_t>(used));
    // GMEM_FIXED alone does not clear the block, so the padding is zeroed here.
    std::memset(p + used, 0, static_cast<std::size_t>(row - used));
  }
  if (pixels) GlobalFree(pixels);
  pixels = block;
  width = newWidth;
  height = newHeight;
  rowSize = static_cast<int>(row);
  info = Info(width, height);
  return true;
}

}  // namespace sample
