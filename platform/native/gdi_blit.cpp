// BitBlt and StretchDIBits: the raster operations from one bitmap onto
// another, with fast paths for the graph's layer transfers.
#include <algorithm>
#include <cstring>

#include "platform/native/gdi_pixels.h"

namespace gdi {
namespace {

// One BitBlt after clipping: the bitmaps, the operation and the colours a
// source pixel takes in the destination's format.
struct Blit {
  const Bitmap& dest;
  const Bitmap* source;  // null when the operation reads no source
  int table;             // the ternary raster operation, bits 16-23 of the code
  std::uint32_t pattern;
  int sx0, sy0;  // source pixel under the destination's device origin
  // Monochrome onto colour: 0 bits become the text colour, 1 bits the
  // background colour. Colour onto monochrome: the source's background
  // colour becomes 1, everything else 0.
  bool expand, reduce;
  std::uint32_t zero, one, sourceBk;
};

constexpr int kSourceInvert = 0x66;  // SRCINVERT
constexpr int kSourceCopy = 0xCC;    // SRCCOPY

// Any operation on one pixel: the general mix the fast paths must match.
void MixPixel(const Blit& b, int px, int py) {
  std::uint32_t s = 0;
  if (b.source) {
    s = Read(*b.source, px + b.sx0, py + b.sy0);
    if (b.expand) s = s ? b.one : b.zero;
    if (b.reduce) s = s == b.sourceBk ? 0xFFFFFF : 0;
  }
  Write(b.dest, px, py, Mix3(b.table, b.pattern, s, Read(b.dest, px, py)));
}

// For each byte of a layer, all ones in the words of its set pixels, the
// leftmost pixel in the top bit.
struct ByteMasks {
  std::uint32_t of[256][8];
  constexpr ByteMasks() : of() {
    for (int byte = 0; byte < 256; ++byte)
      for (int k = 0; k < 8; ++k) of[byte][k] = (byte & (0x80 >> k)) ? 0xFFFFFFFFu : 0;
  }
};
constexpr ByteMasks kByteMasks;

// Eight pixels of one layer byte: the set ones XORed with the ink, all
// eight with the top byte cleared, as the general mix leaves them. Without
// a branch, so that the compiler does the eight in vector registers.
inline void InvertEight(std::uint32_t* pixels, unsigned byte, std::uint32_t ink) {
  std::uint32_t eight[8];
  std::memcpy(eight, pixels, sizeof eight);
  for (int k = 0; k < 8; ++k) eight[k] = (eight[k] ^ (ink & kByteMasks.of[byte][k])) & 0xFFFFFF;
  std::memcpy(pixels, eight, sizeof eight);
}

// Whole bytes of a layer row XORed onto count pixels: layers are mostly
// empty, so 64 pixels without ink are one test, a byte without ink one more.
void InvertWholeBytes(std::uint32_t* pixels, const std::uint8_t* layer, int count,
                      std::uint32_t ink) {
  int px = 0;
  for (; px + 64 <= count; px += 64, layer += 8) {
    std::uint64_t word;
    std::memcpy(&word, layer, 8);
    if (word == 0) continue;
    for (int k = 0; k < 8; ++k)
      if (layer[k]) InvertEight(pixels + px + static_cast<std::ptrdiff_t>(8 * k), layer[k], ink);
  }
  for (; px + 8 <= count; px += 8, ++layer)
    if (*layer) InvertEight(pixels + px, *layer, ink);
}

// The graph's transfer of a layer onto a 32-bit bitmap, copied or inverted
// onto it: one test per pixel, no general mix; an inversion without ink in
// the zero bits goes a byte of the layer at a time where the bytes align.
void LayerOntoColourRow(const Blit& b, int py, int left, int right) {
  const std::uint8_t* srow = b.source->Row(py + b.sy0);
  std::uint32_t* drow = reinterpret_cast<std::uint32_t*>(b.dest.Row(py));
  const bool invert = b.table == kSourceInvert;
  const auto pixel = [&](int px) {
    const int s = px + b.sx0;
    const std::uint32_t v = (srow[s >> 3] & (0x80 >> (s & 7))) ? b.one : b.zero;
    drow[px] = invert ? (drow[px] ^ v) & 0xFFFFFF : v;
  };
  int px = left;
  if (invert && b.zero == 0) {  // unset bits change nothing
    for (; px < right && ((px + b.sx0) & 7); ++px) pixel(px);
    const int whole = (right - px) & ~7;
    if (whole > 0) InvertWholeBytes(drow + px, srow + ((px + b.sx0) >> 3), whole, b.one);
    px += whole > 0 ? whole : 0;
  }
  for (; px < right; ++px) pixel(px);
}

// A layer copied or inverted onto a layer with bytes aligned: 64 and then
// eight pixels at a time after the partial byte at the start. Gives the
// first pixel left for the general mix.
int LayerOntoLayerRow(const Blit& b, int py, int left, int right) {
  const std::uint8_t* srow = b.source->Row(py + b.sy0);
  std::uint8_t* drow = b.dest.Row(py);
  const bool invert = b.table == kSourceInvert;
  int px = left;
  for (; px < right && (px & 7); ++px) MixPixel(b, px, py);
  for (; px + 64 <= right; px += 64) {
    std::uint64_t v, d;
    std::memcpy(&v, srow + ((px + b.sx0) >> 3), 8);
    std::memcpy(&d, drow + (px >> 3), 8);
    d = invert ? d ^ v : v;
    std::memcpy(drow + (px >> 3), &d, 8);
  }
  for (; px + 8 <= right; px += 8) {
    const std::uint8_t v = srow[(px + b.sx0) >> 3];
    drow[px >> 3] = invert ? std::uint8_t(drow[px >> 3] ^ v) : v;
  }
  return px;
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL BitBlt(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
            int sourceY, DWORD rop) {
  Dc* dest = ToDc(destHandle);
  if (!dest) return FALSE;
  const int table = (rop >> 16) & 0xFF;
  const bool usesSource = ((table >> 2) & 0x33) != (table & 0x33);
  Dc* source = usesSource ? ToDc(sourceHandle) : nullptr;
  if (usesSource && !source) return FALSE;
  // A negative extent counts back from the given corner.
  if (width < 0) {
    if (width == -2147483647 - 1) return FALSE;
    x = Dc::Clamp((long long)x + width), sourceX = Dc::Clamp((long long)sourceX + width);
    width = -width;
  }
  if (height < 0) {
    if (height == -2147483647 - 1) return FALSE;
    y = Dc::Clamp((long long)y + height), sourceY = Dc::Clamp((long long)sourceY + height);
    height = -height;
  }
  const Bitmap& db = *dest->bitmap;
  int dx = dest->ToDeviceX(x), dy = dest->ToDeviceY(y);
  RECT r = Intersect(dest->Bounds(),
                     {dx, dy, Dc::Clamp((long long)dx + width), Dc::Clamp((long long)dy + height)});
  int sx0 = 0, sy0 = 0;
  if (source) {
    sx0 = Dc::Clamp((long long)source->ToDeviceX(sourceX) - dx);
    sy0 = Dc::Clamp((long long)source->ToDeviceY(sourceY) - dy);
    const Bitmap& sb = *source->bitmap;
    r = Intersect(r, {-sx0, -sy0, Dc::Clamp((long long)sb.width - sx0),
                      Dc::Clamp((long long)sb.height - sy0)});
  }
  if (r.left >= r.right) return TRUE;
  const Bitmap* sb = source ? source->bitmap : nullptr;
  const Blit blit = {db,
                     sb,
                     table,
                     dest->brush->hollow ? 0 : Native(db, dest->brush->color),
                     sx0,
                     sy0,
                     sb && sb->bitsPerPixel == 1 && db.bitsPerPixel != 1,
                     sb && sb->bitsPerPixel != 1 && db.bitsPerPixel == 1,
                     Swap(dest->textColor),
                     Swap(dest->bkColor),
                     sb ? Swap(source->bkColor) : 0};
  const bool layerTransfer =
      sb && sb->bitsPerPixel == 1 && (table == kSourceInvert || table == kSourceCopy);
  const bool ontoColour = layerTransfer && db.bitsPerPixel == 32;
  const bool ontoLayer = layerTransfer && db.bitsPerPixel == 1 && (sx0 & 7) == 0;
  for (int py = r.top; py < r.bottom; ++py) {
    if (ontoColour) {
      LayerOntoColourRow(blit, py, r.left, r.right);
      continue;
    }
    int px = ontoLayer ? LayerOntoLayerRow(blit, py, r.left, r.right) : r.left;
    for (; px < r.right; ++px) MixPixel(blit, px, py);
  }
  return TRUE;
}

int StretchDIBits(HDC handle, int destX, int destY, int destWidth, int destHeight, int sourceX,
                  int sourceY, int sourceWidth, int sourceHeight, const void* bits,
                  const BITMAPINFO* info, UINT usage, DWORD rop) {
  Dc* dc = ToDc(handle);
  if (!dc || !bits || !info || usage != DIB_RGB_COLORS) return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biCompression != BI_RGB || (h.biBitCount != 24 && h.biBitCount != 32) || h.biWidth < 1 ||
      h.biHeight == 0 || h.biHeight == -2147483647 - 1)
    return 0;
  if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0) return 0;
  const int imageHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
  const int bytes = h.biBitCount / 8;
  const long long stride = ((long long)h.biWidth * h.biBitCount + 31) / 32 * 4;
  const auto* base = static_cast<const std::uint8_t*>(bits);
  // The source rectangle counts from the bottom row, for top-down images too.
  const int top = imageHeight - sourceY - sourceHeight;
  const int table = (rop >> 16) & 0xFF;
  const Bitmap& db = *dc->bitmap;
  const std::uint32_t pattern = dc->brush->hollow ? 0 : Native(db, dc->brush->color);
  const int dx = dc->ToDeviceX(destX), dy = dc->ToDeviceY(destY);
  const RECT r = Intersect(dc->Bounds(), {dx, dy, Dc::Clamp((long long)dx + destWidth),
                                          Dc::Clamp((long long)dy + destHeight)});
  // Enlarging takes the source pixel under the destination pixel's centre,
  // a centre on a boundary going to the pixel before it; shrinking (the
  // default BLACKONWHITE mode) ANDs together the source pixels whose centres
  // fall on the destination pixel, by the same rule.
  const auto range = [](int i, int source, int dest, int& from, int& to) {
    if (source > dest) {                     // the source pixels whose centres fall on pixel i
      const auto first = [&](long long k) {  // the first j with (2j + 1) dest > 2 source k
        const long long n = 2LL * source * k - dest;
        return n < 0 ? 0 : (int)(n / (2LL * dest) + 1);
      };
      from = first(i);
      to = first(i + 1);
    } else {
      const long long n = (2LL * i + 1) * source, d = 2LL * dest;
      from = (int)((n + d - 1) / d) - 1;
      to = from + 1;
    }
  };
  const auto pixel = [&](int ix, int iy) -> std::uint32_t {
    const std::uint8_t* p =
        base + (h.biHeight < 0 ? iy : imageHeight - 1 - iy) * stride + (size_t)ix * bytes;
    return p[0] | (p[1] << 8) | (p[2] << 16);
  };
  for (int py = r.top; py < r.bottom; ++py) {
    int y0, y1;
    range(py - dy, sourceHeight, destHeight, y0, y1);
    for (int px = r.left; px < r.right; ++px) {
      int x0, x1;
      range(px - dx, sourceWidth, destWidth, x0, x1);
      std::uint32_t s = 0xFFFFFF;
      bool any = false;
      for (int iy = top + y0; iy < top + y1; ++iy)
        for (int ix = sourceX + x0; ix < sourceX + x1; ++ix)
          if (iy >= 0 && iy < imageHeight && ix >= 0 && ix < h.biWidth)
            s &= pixel(ix, iy), any = true;
      if (!any) continue;
      if (db.bitsPerPixel == 1) s = IsWhite(Swap(s)) ? 0xFFFFFF : 0;
      Write(db, px, py, Mix3(table, pattern, s, Read(db, px, py)));
    }
  }
  return r.bottom - r.top;
}
