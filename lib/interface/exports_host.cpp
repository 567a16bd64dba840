// The host family of builds without real Win32: what the system would know,
// and device contexts over 32-bit pixels for the graphs to draw on.
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "interface/boundary.h"
#include "platform/win32gdi.h"

namespace {

// Use pixels in both cases: it points into owned, or at the host's memory when owned is null. The
// stride is the number of bytes from one row to the next.
struct HostSurface {
  std::unique_ptr<std::uint32_t[]> owned;  // null when the pixels are the host's
  std::uint8_t* pixels;
  int width, height, stride;
};

std::unordered_map<HDC, HostSurface>& Surfaces() {
  static std::unordered_map<HDC, HostSurface> surfaces;
  return surfaces;
}

HDC MakeSurface(HostSurface surface) {
  // A row needs 4 bytes per pixel: width 100 needs a stride of 400, while 399 / 4 = 99 fails.
  // Dividing avoids overflow in width * 4, and a negative stride fails as well.
  if (surface.width < 1 || surface.height < 1 || surface.stride / 4 < surface.width)
    kav::Fail(KV_ERROR_INDEX);
  HDC dc = CreateSurfaceDC(surface.pixels, surface.width, surface.height, surface.stride);
  if (!dc) kav::Fail(KV_ERROR_MEMORY_DC);
  try {
    // Moving the unique_ptr keeps the pixel block at its address, so the DC still points at it.
    Surfaces().emplace(dc, std::move(surface));
  } catch (...) {
    DeleteDC(dc);  // before its pixels go
    throw;
  }
  return dc;
}

const HostSurface& Find(HDC dc) {
  auto it = Surfaces().find(dc);
  if (it == Surfaces().end()) kav::Fail(KV_ERROR_INDEX);
  return it->second;
}

}  // namespace

extern "C" {

KV_API int KV_CALL KVHost_SetKeyState(int virtualKey, int down) {
  return kav::Guard([&] {
    if (virtualKey < 0 || virtualKey > 255) kav::Fail(KV_ERROR_INDEX);
    // The whole table is read, changed in one entry and set again, so the other keys keep their
    // state. 0x80 is the bit Win32 uses for a key held down.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[virtualKey] = kav::Flag(down) ? 0x80 : 0;
    SetKeyboardState(keys);
  });
}

KV_API int KV_CALL KVHost_CreateDC(int width, int height, HDC* dc) {
  if (dc) *dc = nullptr;
  return kav::Guard(
      [&] {
        // The limit of 32768 keeps width * 4 at 131072 or less, well inside an int.
        if (width < 1 || height < 1 || width > (1 << 15) || height > (1 << 15))
          kav::Fail(KV_ERROR_INDEX);
        HostSurface s;
        s.owned.reset(new std::uint32_t[(size_t)width * height]());
        s.pixels = reinterpret_cast<std::uint8_t*>(s.owned.get());
        s.width = width;
        s.height = height;
        s.stride = width * 4;
        *dc = MakeSurface(std::move(s));
      },
      dc);
}

// These pixels stay the host's and must outlive the DC.
KV_API int KV_CALL KVHost_CreateDCOnPixels(void* pixels, int width, int height, int strideBytes,
                                           HDC* dc) {
  if (dc) *dc = nullptr;
  return kav::Guard(
      [&] {
        *dc =
            MakeSurface({nullptr, static_cast<std::uint8_t*>(pixels), width, height, strideBytes});
      },
      static_cast<const void*>(pixels), dc);
}

KV_API int KV_CALL KVHost_GetDCSize(HDC dc, int* width, int* height) {
  return kav::Guard(
      [&] {
        const HostSurface& s = Find(dc);
        *width = s.width;
        *height = s.height;
      },
      static_cast<const void*>(dc), width, height);
}

KV_API int KV_CALL KVHost_ReadPixels(HDC dc, void* pixels, int strideBytes, int bufferBytes) {
  return kav::Guard(
      [&] {
        const HostSurface& s = Find(dc);
        const long long row = 4LL * s.width;
        // The last row needs no padding: width 10, height 3 and stride 64 ask for 64 * 2 + 40 =
        // 168 bytes.
        if (strideBytes < row || bufferBytes < (long long)strideBytes * (s.height - 1) + row)
          kav::Fail(KV_ERROR_BUFFER_TOO_SMALL);
        for (int y = 0; y < s.height; ++y)
          std::memcpy(static_cast<std::uint8_t*>(pixels) + (size_t)y * strideBytes,
                      s.pixels + (size_t)y * s.stride, (size_t)row);
      },
      static_cast<const void*>(dc), pixels);
}

KV_API void KV_CALL KVHost_DeleteDC(HDC dc) {
  auto it = Surfaces().find(dc);
  if (it == Surfaces().end()) return;
  // The DC goes first, because erasing the entry frees the pixels under it when they are owned.
  DeleteDC(dc);
  Surfaces().erase(it);
}

}  // extern "C"
