// The picture behind a document's path: a 24-bit device-independent bitmap
// whose rows run from top to bottom, in one fixed global memory block, laid
// out as StretchDIBits takes it. Each pixel is three bytes, blue, green and
// red; each row is padded with zero bytes to a multiple of four.
#pragma once

#include "platform/win32api.h"

namespace sample {

class Image {
 public:
  static constexpr int BytesPerPixel = 3;

  Image() noexcept;
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A white image of width × height pixels in place of the old one. False
  // when a side is not positive or the block cannot be had (also when it
  // would pass 2^31 − 1 bytes, beyond what GDI's int sizes address); the
  // old image then stays as it was.
  bool Create(int width, int height);

  int GetWidth() const noexcept { return width; }
  int GetHeight() const noexcept { return height; }
  int GetBytesPerPixel() const noexcept { return BytesPerPixel; }
  // Bytes from one row to the next, padding included; 0 before Create.
  int GetRowSize() const noexcept { return rowSize; }
  // The first byte of row y, 0 ≤ y < height (row 0 at the top).
  BYTE* GetRow(int y) noexcept { return pixels + static_cast<std::size_t>(y) * rowSize; }
  const BYTE* GetRow(int y) const noexcept {
    return pixels + static_cast<std::size_t>(y) * rowSize;
  }

  // For StretchDIBits with DIB_RGB_COLORS: the header (biHeight negative for
  // top-down rows) and the pixel block, null before Create.
  const BITMAPINFOHEADER& GetHeader() const noexcept { return info.bmiHeader; }
  const BITMAPINFO* GetInfo() const noexcept { return &info; }
  const void* GetPixels() const noexcept { return pixels; }

 private:
  BITMAPINFO info;         // the header; 24-bit pixels need no colour table
  BYTE* pixels = nullptr;  // a GMEM_FIXED block: its handle is its address
  int width = 0;
  int height = 0;
  int rowSize = 0;
};

}  // namespace sample
