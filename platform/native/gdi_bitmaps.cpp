// Bitmaps of the software GDI: monochrome, 24- and 32-bit, and DIB sections.
#include <cstring>
#include <new>

#include "platform/native/gdi_objects.h"

namespace gdi {
namespace {

// Allocates zeroed pixel storage for the three creation calls, which check or adapt their
// arguments first and then pass the bitmap to Register for a handle. In a Bitmap, bits points at
// the top row on screen and stride leads to the row below, so a bottom-up DIB section has a
// negative stride over the same storage.
std::unique_ptr<Bitmap> NewBitmap(int width, int height, int bitsPerPixel) {
  if (width < 1 || height < 1) return nullptr;
  // Rows are padded to 4 bytes: 33 monochrome pixels take 8 bytes, three 24-bit pixels take 12.
  const long long stride = bitsPerPixel == 1    ? ((width + 31) / 32) * 4LL
                           : bitsPerPixel == 24 ? (width * 3LL + 3) & ~3LL
                                                : width * 4LL;
  if (stride * height > (1LL << 30)) return nullptr;  // a gigabyte is no drawing surface
  try {
    auto b = std::make_unique<Bitmap>();
    b->width = width;
    b->height = height;
    b->bitsPerPixel = bitsPerPixel;
    b->stride = (int)stride;
    b->storage.assign((size_t)(stride * height), 0);
    b->bits = b->storage.data();
    return b;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 24 && bitsPerPixel != 32))
    return nullptr;
  // As GDI does, a negative size counts by its magnitude.
  if (width == -2147483647 - 1 || height == -2147483647 - 1) return nullptr;
  width = width < 0 ? -width : width;
  height = height < 0 ? -height : height;
  std::unique_ptr<Bitmap> b = NewBitmap(width, height, (int)bitsPerPixel);
  if (!b) return nullptr;
  if (bits) {
    // The caller's rows are padded to 16 bits, not 32, hence the copy row by row: 17 monochrome
    // pixels use 3 bytes of a 4-byte row.
    const int rowBytes = (int)((width * bitsPerPixel + 15) / 16 * 2);
    const int used = (int)((width * bitsPerPixel + 7) / 8);
    for (int y = 0; y < height; ++y)
      std::memcpy(b->Row(y), static_cast<const std::uint8_t*>(bits) + (size_t)y * rowBytes, used);
  }
  return reinterpret_cast<HBITMAP>(Register(std::move(b)));
}

HBITMAP CreateCompatibleBitmap(HDC handle, int width, int height) {
  Dc* dc = ToDc(handle);
  if (!dc) return nullptr;
  // A 24-bit bitmap in the DC also leads to a 32-bit one.
  const int bpp = dc->bitmap->bitsPerPixel == 1 && !dc->surface ? 1 : 32;
  return reinterpret_cast<HBITMAP>(Register(NewBitmap(width, height, bpp)));
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
  // Cleared first, so every failure below leaves the caller a null pointer.
  if (bits) *bits = nullptr;
  if ((dc && !ToDc(dc)) || !info || usage != DIB_RGB_COLORS) return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || h.biPlanes != 1 || (h.biBitCount != 24 && h.biBitCount != 32) ||
      h.biHeight == 0 || h.biHeight == -2147483647 - 1)
    return nullptr;
  const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  std::unique_ptr<Bitmap> b = NewBitmap(h.biWidth, height, h.biBitCount);
  if (!b) return nullptr;
  b->dibSection = true;
  if (h.biHeight > 0) {  // bottom-up: the first row in memory is the last on screen
    // With 3 rows of 8 bytes, bits starts at byte 16 and steps back by 8.
    b->bits = b->storage.data() + (size_t)(height - 1) * b->stride;
    b->stride = -b->stride;
  }
  Bitmap* made = Register(std::move(b));
  // The caller gets the lowest address, not the top row, so bottom-up pixels appear in DIB order.
  if (made && bits) *bits = made->storage.data();
  return reinterpret_cast<HBITMAP>(made);
}
